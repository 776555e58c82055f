/*
 * Decides whether a grid cell's field may be edited, writes the new value, and supplies the two
 * in-place editors. Both write functions go through BeginFieldEdit, so a field is changed only
 * once its dataset is in edit or insert state. The editors do not write to the dataset themselves:
 * they report the ending key, or 0 for lost focus, through onDone.
 */
#include "platform/vcl/Vcl_dbcelledit.h"

#include <algorithm>
#include <vector>

#include "platform/win/Win_keys.h"

namespace Vcl::Dbgrids {

using Data::Db::TDataSet;
using Data::Db::TField;

bool IsLookupField(const TField* field) {
  return field && field->FieldKind() == Data::Db::fkLookup && field->LookupDataSet();
}

bool IsBooleanField(const TField* field) { return field && field->DataType() == Data::Db::ftBoolean; }

bool IsEditingState(const TDataSet* ds) {
  return ds && (ds->State() == Data::Db::dsEdit || ds->State() == Data::Db::dsInsert);
}

bool FieldEditable(TDataSet* ds, TField* field) {
  if (!ds || !ds->Active() || !field || !ds->CanModify() || field->ReadOnly()) return false;
  // For a lookup field the key fields are what gets written, so they are asked here in place of
  // the field itself.
  if (IsLookupField(field)) {
    std::vector<TField*> keys;
    ds->GetFieldList(keys, field->KeyFields());
    // all_of is true for an empty list, so without this check a lookup field with no key fields
    // would count as editable.
    if (keys.empty()) return false;
    return std::all_of(keys.begin(), keys.end(), [](TField* k) { return k->CanModify(); });
  }
  return field->CanModify();
}

bool BeginFieldEdit(Data::Db::TDataLink* link) {
  if (!link->Editing()) link->Edit();
  // The state is read again because Edit may leave the dataset as it was, for instance when the
  // data source does not allow automatic editing.
  return IsEditingState(link->DataSet());
}

void FillLookupValues(TField* field, System::Classes::TStrings* items) {
  items->BeginUpdate();
  items->Clear();
  TDataSet* lookup = IsLookupField(field) ? field->LookupDataSet() : nullptr;
  if (!lookup || !lookup->Active()) {
    items->EndUpdate();
    return;
  }
  // Walking through the records would otherwise make controls attached to the lookup dataset
  // follow each step. Both this call and BeginUpdate are undone on the exception path too.
  lookup->DisableControls();
  try {
    const Data::Db::TBookmark at = lookup->GetBookmark();
    TField* result = lookup->FieldByName(field->LookupResultField());
    for (lookup->First(); !lookup->Eof(); lookup->Next()) items->Add(result->DisplayText());
    // Goes back to the record that was current before the walk, provided there was one and its
    // bookmark still holds.
    if (!at.IsEmpty() && lookup->BookmarkValid(at)) lookup->GotoBookmark(at);
  } catch (...) {
    lookup->EnableControls();
    items->EndUpdate();
    throw;
  }
  lookup->EnableControls();
  items->EndUpdate();
}

bool ChooseLookupValue(Data::Db::TDataLink* link, TField* field, const System::UnicodeString& value) {
  if (!IsLookupField(field)) return false;
  // The search runs backwards, from the shown value to its key, and comes before the edit state: a
  // value without a key leaves the dataset's state alone.
  const System::Variant key =
      field->LookupDataSet()->Lookup(field->LookupResultField(), System::Variant(value), field->LookupKeyFields());
  if (System::Variants::VarIsNull(key) || System::Variants::VarIsEmpty(key)) return false;
  if (!BeginFieldEdit(link)) return false;
  // The value read from the lookup dataset's key fields goes into this dataset's KeyFields, so the
  // two field lists must correspond in order.
  link->DataSet()->SetFieldValues(field->KeyFields(), key);
  return true;
}

bool SetFieldText(Data::Db::TDataLink* link, TField* field, const System::UnicodeString& text) {
  if (!field || !BeginFieldEdit(link)) return false;
  field->SetText(text);
  return true;
}

// ---------------------------------------------------------------------------
TLookupCellEdit::TLookupCellEdit(System::Classes::TComponent* owner) : TComboBox(owner) {
  SetStyle(Vcl::Stdctrls::csDropDownList);
  // The editor starts hidden and outside the tab order; its owner shows it over a cell when an
  // edit begins.
  SetTabStop(false);
  SetVisible(false);
}

bool TLookupCellEdit::WantsKey(WORD key) const {
  // Must name the same keys that KeyDown acts on.
  return key == VK_RETURN || key == VK_ESCAPE || TComboBox::WantsKey(key);
}

void TLookupCellEdit::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  TComboBox::KeyDown(key, shift);
  if (key == VK_RETURN || key == VK_ESCAPE) {
    const WORD pressed = key;
    // The key is cleared before the owner is told, so it counts as used up whatever onDone does;
    // the copy keeps its code for the call. A key the base class has already set to 0 is not
    // reported.
    key = 0;
    if (onDone) onDone(pressed);
  }
}

void TLookupCellEdit::DoExit() {
  TComboBox::DoExit();
  // The owner can clear shown before it hides the editor itself, so that the loss of focus is not
  // reported as a second end of the edit.
  if (shown && onDone) onDone(0);
}

// ---------------------------------------------------------------------------
TTextCellEdit::TTextCellEdit(System::Classes::TComponent* owner) : TEdit(owner) {
  SetTabStop(false);
  SetVisible(false);
  SetBorderStyle(Vcl::Forms::bsNone);
}

bool TTextCellEdit::WantsKey(WORD key) const {
  return key == VK_RETURN || key == VK_ESCAPE || key == VK_UP || key == VK_DOWN || TEdit::WantsKey(key);
}

void TTextCellEdit::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  TEdit::KeyDown(key, shift);
  // Up and Down end the edit as well, so the owner can move to another row; a single-line edit has
  // no lines of its own to move between.
  if (key == VK_RETURN || key == VK_ESCAPE || key == VK_UP || key == VK_DOWN) {
    const WORD pressed = key;
    key = 0;
    if (onDone) onDone(pressed);
  }
}

void TTextCellEdit::DoExit() {
  TEdit::DoExit();
  // The same rule as in the lookup editor: 0 stands for lost focus, and nothing is reported while
  // shown is false.
  if (shown && onDone) onDone(0);
}

}  // namespace Vcl::Dbgrids
