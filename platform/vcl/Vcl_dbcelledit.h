// Editing a dataset's field through a grid cell: the checks, the writes and the editor
// controls the data grids share. An editor shows over one cell; its owner gets the keys that
// end the edit (Enter, Esc, and for the text editor the row keys Up and Down) and the loss of
// the focus.
#pragma once

#include <functional>

#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_stdctrls.h"

namespace Vcl::Dbgrids {

// A lookup field with its lookup dataset.
PLATFORM_API bool IsLookupField(const Data::Db::TField* field);
PLATFORM_API bool IsBooleanField(const Data::Db::TField* field);
// Whether a grid may write the field of its open dataset: the dataset can be modified and so
// can the field (a lookup field: every one of its key fields).
PLATFORM_API bool FieldEditable(Data::Db::TDataSet* ds, Data::Db::TField* field);
// The dataset in edit or insert state.
PLATFORM_API bool IsEditingState(const Data::Db::TDataSet* ds);
// Puts the link's dataset into edit state as its data source allows (AutoEdit); true when the
// dataset is editing afterwards.
PLATFORM_API bool BeginFieldEdit(Data::Db::TDataLink* link);
// The lookup dataset's result values in its order; its cursor stays where it was.
PLATFORM_API void FillLookupValues(Data::Db::TField* field, System::Classes::TStrings* items);
// The key of the result value into the lookup field's key fields, edit state first; false
// when the value has no key or the dataset does not edit.
PLATFORM_API bool ChooseLookupValue(Data::Db::TDataLink* link, Data::Db::TField* field,
                                    const System::UnicodeString& value);
// The text into the field, edit state first; false when the dataset does not edit.
PLATFORM_API bool SetFieldText(Data::Db::TDataLink* link, Data::Db::TField* field, const System::UnicodeString& text);

// What an editor tells its owner: a key that ends the edit (VK_RETURN, VK_ESCAPE, VK_UP,
// VK_DOWN), or 0 when the focus left it.
using TCellEditDone = std::function<void(WORD key)>;

// The drop-down list of a lookup cell (Enter and Esc end the edit).
class PLATFORM_API TLookupCellEdit : public Vcl::Stdctrls::TComboBox {
  PLATFORM_CLASS(TLookupCellEdit, Vcl::Stdctrls::TComboBox, "TLookupCellEdit")
 public:
  explicit TLookupCellEdit(System::Classes::TComponent* owner);
  TCellEditDone onDone;
  // While false, leaving the editor tells nobody.
  bool shown = false;

 protected:
  bool WantsKey(WORD key) const override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  void DoExit() override;
};

// The text editor of a cell (Enter, Esc, Up and Down end the edit).
class PLATFORM_API TTextCellEdit : public Vcl::Stdctrls::TEdit {
  PLATFORM_CLASS(TTextCellEdit, Vcl::Stdctrls::TEdit, "TTextCellEdit")
 public:
  explicit TTextCellEdit(System::Classes::TComponent* owner);
  TCellEditDone onDone;
  bool shown = false;

 protected:
  bool WantsKey(WORD key) const override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  void DoExit() override;
};

}  // namespace Vcl::Dbgrids
