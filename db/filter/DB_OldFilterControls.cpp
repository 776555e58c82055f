/*
 * Builds one condition row by cloning template controls and filling their lists from the
 * generator. The order of the steps matters, because the chosen field label decides the operators,
 * the kinds and the sort of value editor. Afterwards the change handlers drive the row: a new
 * field or kind replaces the value editor and refills the other lists. On a change of kind the old
 * value is carried over in the fRemembered fields, while Assign puts a stored state into the
 * existing controls.
 */
#include "db/filter/DB_OldFilterControls.h"

#include "db/filter/U_db_dlg_oldfiltergenerator.h"
#include "ui/controls/Btl_combobox.h"

namespace DB {

namespace {

// The result is a number in the shape of a pointer, meant for the object slot of a list item. It
// must never be dereferenced; GetKind turns it back into the number.
System::TObject* KindObject(int kind) { return reinterpret_cast<System::TObject*>(static_cast<intptr_t>(kind)); }

}  // namespace

TFilterEdit::TFilterEdit(System::Classes::TComponent* owner, TDB_DLG_OldFilterGenerator* dialog)
    : TCTL_Edit(owner), fDialog(dialog) {}

TFilterLookupCB::TFilterLookupCB(System::Classes::TComponent* owner)
    : TDBLookupComboBox(owner), fListDataSource(new Data::Db::TDataSource(this)) {}

TFilterLookupCB::~TFilterLookupCB() {
  // The list source is detached first, so that the base class holds no link to the data source
  // when it is deleted.
  SetListSource(nullptr);
  delete fListDataSource;
}

COldFilterConditionControls::COldFilterConditionControls(TDB_DLG_OldFilterGenerator* dialog, TLabel* groupLabelTemplate,
                                                         int groupId, EOldFilterConditionType kind,
                                                         const UnicodeString* fieldLabel, int top,
                                                         TComboBox* joinTemplate, TWinControl* valueTemplate,
                                                         TComboBox* kindTemplate, TComboBox* opTemplate,
                                                         TComboBox* fieldTemplate)
    : GroupId(groupId), fDialog(dialog), fRememberedKey(System::Variant::Null()) {
  TDB_OldFilterGenerator* generator = Generator();
  try {
    fGroupLabel = new TLabel(groupLabelTemplate->Owner());
    Place(fGroupLabel, groupLabelTemplate, top + 2);
    fGroupLabel->SetCaption(groupId == 0 ? UnicodeString() : System::Sysutils::IntToStr(groupId));
    fGroupLabel->SetVisible(true);

    fFieldBox = NewCombo(fieldTemplate, top);
    TStrings* fields = fFieldBox->Items();
    generator->GetFieldLabels(fields);
    // Runs downwards because Delete moves the later items up; an upward loop would skip the item
    // after each deleted one.
    for (int i = fields->Count() - 1; i >= 0; --i)
      if (generator->GetValueType(fields->Strings(i)) == 0) fields->Delete(i);
    // A label that is not in the list gives -1, no selection. Without a label the first field is
    // taken, if there is one.
    fFieldBox->SetItemIndex(fieldLabel ? fields->IndexOf(*fieldLabel) : (fields->Count() > 0 ? 0 : -1));
    fFieldBox->SetVisible(true);
    fFieldBox->SetOnChange(System::Classes::TNotifyEvent(this, &COldFilterConditionControls::FieldChanged));

    const UnicodeString label = fFieldBox->Text();

    fOpBox = NewCombo(opTemplate, top);
    generator->GetOpLabels(label, fOpBox->Items(), kind);
    BTL::SetComboBoxItemIndex(fOpBox, 0, -1);
    fOpBox->SetVisible(true);

    fKindBox = NewCombo(kindTemplate, top);
    generator->GetExpTypeLabels(label, fKindBox->Items());
    BTL::SetComboBoxItemIndex(fKindBox, KindObject(kind), fKindBox->Items()->Count() > 1 ? 1 : -1);
    fKindBox->SetVisible(true);
    fKindBox->SetOnChange(System::Classes::TNotifyEvent(this, &COldFilterConditionControls::KindChanged));

    // NewValueEditor may turn this copy into 3. For a field of value type 9, kind 1 and a
    // FilterKind other than SQL, editorKind comes back as 3 and the kind box is moved from 1 to 3.
    int editorKind = kind;
    fValueEditor = NewValueEditor(label, editorKind, valueTemplate, top);
    // A lookup editor compares keys: the kind box says so.
    if (editorKind == 3 && editorKind != kind)
      BTL::SetComboBoxItemIndex(fKindBox, KindObject(3), fKindBox->ItemIndex());
    fValueEditor->SetVisible(true);

    fJoinBox = NewCombo(joinTemplate, top);
    generator->GetJoinLabels(fJoinBox->Items());
    BTL::SetComboBoxItemIndex(fJoinBox, 0, -1);
  } catch (...) {
    // No destructor runs for an object whose constructor throws, so the controls made so far are
    // freed here; the others are still null.
    FreeControls();
    throw;
  }
}

COldFilterConditionControls::~COldFilterConditionControls() { FreeControls(); }

// The controls also belong to the owner of the templates, so a row must be destroyed before that
// owner frees its components.
void COldFilterConditionControls::FreeControls() {
  delete fJoinBox;
  fJoinBox = nullptr;
  delete fValueEditor;
  fValueEditor = nullptr;
  delete fKindBox;
  fKindBox = nullptr;
  delete fOpBox;
  fOpBox = nullptr;
  delete fFieldBox;
  fFieldBox = nullptr;
  delete fGroupLabel;
  fGroupLabel = nullptr;
}

TDB_OldFilterGenerator* COldFilterConditionControls::Generator() const { return fDialog->getGenerator(); }

// Leaves the control hidden, so that the caller can fill it before showing it. The height stays
// the control's own, since the template may be of another control type.
void COldFilterConditionControls::Place(TControl* control, TControl* templ, int top) const {
  control->SetVisible(false);
  auto* parent = dynamic_cast<TWinControl*>(templ->Owner());
  control->SetParent(parent ? parent : templ->Parent());
  control->SetBounds(templ->Left(), top, templ->Width(), control->Height());
  control->SetAnchors(templ->Anchors());
  control->SetTag(fDialog->GetRowCount());
}

COldFilterConditionControls::TComboBox* COldFilterConditionControls::NewCombo(TComboBox* templ, int top) const {
  auto* combo = new TComboBox(templ->Owner());
  combo->SetStyle(Vcl::Stdctrls::csDropDownList);
  Place(combo, templ, top);
  return combo;
}

// The value type picks the editor: 8 gives a fixed list, 9 a lookup combo, the rest free text.
// Type 9 gets free text too when the kind is 1 or 2 and FilterKind is SQL. The control passed as
// like may be the template or the editor about to be replaced.
COldFilterConditionControls::TWinControl* COldFilterConditionControls::NewValueEditor(const UnicodeString& fieldLabel,
                                                                                      int& kind, TWinControl* like,
                                                                                      int top) const {
  TDB_OldFilterGenerator* generator = Generator();
  const int type = generator->GetValueType(fieldLabel);
  TComponent* owner = like->Owner();
  TWinControl* editor;
  if (type == 8) {
    auto* combo = new TComboBox(owner);
    combo->SetStyle(Vcl::Stdctrls::csDropDownList);
    Place(combo, like, top);
    generator->GetValueLabels(fieldLabel, combo->Items());
    BTL::SetComboBoxItemIndex(combo, 0, -1);
    editor = combo;
  } else if (type == 9 && !((kind == 1 || kind == 2) && generator->FilterKind == EFilterKind::SQL)) {
    auto* combo = new TFilterLookupCB(owner);
    Place(combo, like, top);
    kind = 3;
    try {
      BindLookup(combo, fieldLabel);
    } catch (...) {
      delete combo;
      throw;
    }
    editor = combo;
  } else {
    auto* edit = new TFilterEdit(owner, fDialog);
    Place(edit, like, top);
    editor = edit;
  }
  return editor;
}

void COldFilterConditionControls::BindLookup(TFilterLookupCB* combo, const UnicodeString& fieldLabel) const {
  TDB_OldFilterGenerator* generator = Generator();
  TField* field = generator->GetFieldByLabel(fieldLabel);
  if (!field) return;
  Data::Db::TDataSource* list = combo->getListDataSource();
  list->SetAutoEdit(false);
  list->SetDataSet(field->LookupDataSet());
  list->SetEnabled(true);
  combo->SetListSource(list);
  combo->SetListField(field->LookupResultField());
  combo->SetKeyField(field->LookupKeyFields());
  // Presets the key of the record the user stands on. This comes last, when list and key field are
  // set; without an active dataset or a field of that name no key is preset.
  if (Data::Db::TDataSource* source = generator->getDataSource())
    if (Data::Db::TDataSet* ds = source->DataSet())
      if (ds->Active())
        if (TField* key = ds->FindField(field->KeyFields())) combo->SetKeyValue(key->Value());
}

void COldFilterConditionControls::RebuildValueEditor(int kind) {
  const UnicodeString label = fFieldBox->Text();
  TWinControl* old = fValueEditor;
  // The new editor is made while the old one still exists: it copies owner and position from it,
  // and an exception here leaves the row as it was. The kind may come back as 3.
  TWinControl* editor = NewValueEditor(label, kind, old, old->Top());
  editor->SetTabOrder(old->TabOrder());
  fValueEditor = editor;
  delete old;
  editor->SetVisible(true);
  editor->SetEnabled(kind != 0);

  RefillOperators(GetKind());

  TDB_OldFilterGenerator* generator = Generator();
  // The handler is off during the refill, so that KindChanged cannot start another rebuild from
  // within this one.
  fKindBox->SetOnChange(System::Classes::TNotifyEvent());
  generator->GetExpTypeLabels(label, fKindBox->Items());
  TStrings* kinds = fKindBox->Items();
  // The new list may lack the wanted kind. Kind 2, for example, then falls back to 1, next to 3,
  // and at last to -1, no selection.
  int at = kinds->IndexOfObject(KindObject(kind));
  if (at < 0) at = kinds->IndexOfObject(KindObject(1));
  if (at < 0) at = kinds->IndexOfObject(KindObject(3));
  fKindBox->SetItemIndex(at);
  fKindBox->SetOnChange(System::Classes::TNotifyEvent(this, &COldFilterConditionControls::KindChanged));
}

void COldFilterConditionControls::RefillOperators(int kind) {
  const UnicodeString noted = fOpBox->Text();
  Generator()->GetOpLabels(fFieldBox->Text(), fOpBox->Items(), EOldFilterConditionType(kind));
  BTL::SetComboBoxItemIndex(fOpBox, noted, 0);
}

void COldFilterConditionControls::FieldChanged(System::TObject*) { RebuildValueEditor(GetKind()); }

void COldFilterConditionControls::KindChanged(System::TObject*) {
  // The state is read off the present editor instead of being stored. Kinds 1 and 2 share an
  // editor, so a step from 1 to 2 finds state 1 and returns below with the typed text intact.
  const int state = !fValueEditor->Enabled() ? 0 : dynamic_cast<TFilterLookupCB*>(fValueEditor) ? 3 : 1;
  const int kind = GetKind();
  if (state == kind) return;
  if (kind == 0) {
    fValueEditor->SetEnabled(false);
    RefillOperators(0);
    return;
  }
  if ((kind == 1 || kind == 2) && state == 1) return;
  // The rebuild deletes the old editor, so its value must be taken before.
  RememberValue();
  RebuildValueEditor(kind);
  RestoreValue();
}

void COldFilterConditionControls::RememberValue() {
  if (auto* combo = dynamic_cast<TComboBox*>(fValueEditor)) {
    fRememberedText = combo->Text();
    fRememberedIndex = combo->ItemIndex();
    fRememberedKey = System::Variant::Null();
  } else if (auto* lookup = dynamic_cast<TFilterLookupCB*>(fValueEditor)) {
    fRememberedText = lookup->Text();
    fRememberedKey = lookup->KeyValue();
    fRememberedIndex = -1;
  } else {
    fRememberedText = fValueEditor->Text();
    fRememberedIndex = 0;
    fRememberedKey = System::Variant::Null();
  }
}

void COldFilterConditionControls::RestoreValue() {
  if (auto* combo = dynamic_cast<TComboBox*>(fValueEditor)) {
    BTL::SetComboBoxItemIndex(combo, fRememberedIndex, fRememberedText, 0);
  } else if (auto* lookup = dynamic_cast<TFilterLookupCB*>(fValueEditor)) {
    // A null key means that the old editor was no lookup combo or had no key; the key preset by
    // BindLookup then stays.
    if (!fRememberedKey.IsEmpty() && !fRememberedKey.IsNull()) lookup->SetKeyValue(fRememberedKey);
  } else {
    fValueEditor->SetText(fRememberedText);
  }
}

int COldFilterConditionControls::GetKind() const {
  const int i = fKindBox->ItemIndex();
  if (i < 0 || i >= fKindBox->Items()->Count()) return -1;
  return int(reinterpret_cast<intptr_t>(fKindBox->Items()->Objects(i)));
}

// Neither the field box nor the type of the editor changes here, so the row must already have been
// built for the field of the state.
void COldFilterConditionControls::Assign(const TDB_OldFilterGenerator::CState& state) {
  GroupId = state.GroupId;
  fGroupLabel->SetCaption(GroupId == 0 ? UnicodeString() : System::Sysutils::IntToStr(GroupId));
  BTL::SetComboBoxItemIndex(fOpBox, state.OpLabel, -1);
  BTL::SetComboBoxItemIndex(fJoinBox, state.JoinLabel, -1);
  fValueEditor->SetEnabled(state.ExpType != 0);
  fKindBox->SetOnChange(System::Classes::TNotifyEvent());
  BTL::SetComboBoxItemIndex(fKindBox, KindObject(state.ExpType), -1);
  fKindBox->SetOnChange(System::Classes::TNotifyEvent(this, &COldFilterConditionControls::KindChanged));
  if (auto* combo = dynamic_cast<TComboBox*>(fValueEditor)) {
    BTL::SetComboBoxItemIndex(combo, state.ItemIndexValue, state.Value, 0);
  } else if (auto* lookup = dynamic_cast<TFilterLookupCB*>(fValueEditor)) {
    // Only with ExpType 3 is the stored value a key that the combo can look up.
    if (state.ExpType == 3) lookup->SetKeyValue(System::Variant(state.Value));
  } else {
    fValueEditor->SetText(state.Value);
  }
}

}  // namespace DB
