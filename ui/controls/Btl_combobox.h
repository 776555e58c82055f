// Selecting items of a VCL combo box by index, text, object or item data with a fallback
// index, and reading the item data that the combo box's window holds (CB_GETITEMDATA: the
// item's object, pointer-sized).
//
// To select k: ItemIndex = k when -1 <= k < the item count, else -1.
#pragma once

#include "platform/Platform.h"

namespace BTL {

using System::NativeInt;
using System::TObject;
using System::UnicodeString;
using Vcl::Stdctrls::TComboBox;

// Selects index when -1 <= index < count, else the default.
void SetComboBoxItemIndex(TComboBox* comboBox, int index, int defaultIndex);
// Selects index when 0 <= index < count, else as the form with the text.
void SetComboBoxItemIndex(TComboBox* comboBox, int index, const UnicodeString& text, int defaultIndex);
// The first item with the text (none for an empty text), else the default.
void SetComboBoxItemIndex(TComboBox* comboBox, const UnicodeString& text, int defaultIndex);
// The first item with the object, else the default.
void SetComboBoxItemIndex(TComboBox* comboBox, TObject* object, int defaultIndex);
void SetComboBoxItemIndexOfItemData(TComboBox* comboBox, NativeInt itemData, int defaultIndex);

// Through the window (created when it does not exist yet); no range check: an index
// outside the items gives CB_ERR (-1).
TObject* GetComboBoxObject(TComboBox* comboBox, int index);
NativeInt GetComboBoxItemData(TComboBox* comboBox, int index);
// Of the selected item: null, -1 or the default when none is selected.
TObject* GetComboBoxObject(TComboBox* comboBox);
NativeInt GetComboBoxItemData(TComboBox* comboBox);
NativeInt GetComboBoxItemDataDef(TComboBox* comboBox, NativeInt defaultData);
// The first item whose data is the object (whole pointers compared) / the data; -1 when none.
int GetIndexOfObject(TComboBox* comboBox, TObject* object);
int GetIndexOfItemData(TComboBox* comboBox, NativeInt itemData);

}  // namespace BTL
