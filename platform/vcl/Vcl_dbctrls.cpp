/*
 * Binds edit, check, combo, lookup and navigator controls to datasets through a data link that
 * each control owns. When the record changes, the link calls back and the control shows the field;
 * the showing_ flag of the edit and combo box keeps that redisplay from counting as user input. A
 * user change first asks the link for edit state, then marks it modified, and leaving the control
 * calls UpdateRecord, which sends the value back through UpdateData. The lookup controls hold two
 * links, one to the list they read and one to the bound field, and a reading_ flag stops list
 * walks from feeding back. The navigator turns link events into enabled states and button clicks
 * into dataset calls.
 */
#include "platform/vcl/Vcl_dbctrls.h"

#include <algorithm>
#include <functional>

#include "platform/rtl/Rtl_strutils.h"
#include "platform/vcl/Vcl_dialogs.h"
#include "platform/vcl/Vcl_menus.h"

namespace Vcl::Dbctrls {

namespace {

// Binds a control's data link to a data source; the free notification moves with it.
void LinkDataSource(TComponent* control, Data::Db::TDataLink* link, TDataSource* source) {
  // The old source loses its registration before the link moves, because afterwards
  // link->DataSource() no longer names it. Passing the same source again removes and then renews
  // the registration, and a null source leaves the control unbound.
  if (TDataSource* old = link->DataSource()) old->RemoveFreeNotification(control);
  link->SetDataSource(source);
  if (source) source->FreeNotification(control);
}

// True, and the link let go of it, when the component going is the link's data source.
bool ForgetFreedDataSource(Data::Db::TDataLink* link, TComponent* component, System::Classes::TOperation operation) {
  // A null link, a link without a source, or a notice about some other component gives false and
  // changes nothing.
  if (operation != System::Classes::opRemove || !link || !link->DataSource() ||
      component != static_cast<TComponent*>(link->DataSource()))
    return false;
  // The source is being destroyed, so the link must drop its pointer now or it would be left
  // dangling.
  link->SetDataSource(nullptr);
  return true;
}

}  // namespace

// Published properties in the VCL's order.
void TDBEdit::Publish(System::Typinfo::TPublisher<TDBEdit>& p) {
  // In the VCL's streaming a Default is the value at which a property is left out of the form, so
  // each one has to agree with the value a newly built control holds. Changing a default in a
  // constructor means changing it here too.
  p.Prop(u"Align", &TDBEdit::Align, &TDBEdit::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TDBEdit::Anchors, &TDBEdit::SetAnchors)
      .Default(Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop);
  p.Prop(u"Color", &TDBEdit::Color, &TDBEdit::SetColor).Type(u"TColor").Default(Vcl::Graphics::clWindow);
  p.Prop(u"DataField", &TDBEdit::DataField, &TDBEdit::SetDataField);
  p.Prop(u"DataSource", &TDBEdit::DataSource, &TDBEdit::SetDataSource);
  p.Prop(u"Enabled", &TDBEdit::Enabled, &TDBEdit::SetEnabled).Default(true);
  // Field has a getter only and follows from DataSource and DataField, so it is marked as not
  // stored.
  p.Prop(u"Field", &TDBEdit::Field).Stored(false);
  p.Prop(u"Font", &TDBEdit::Font, &TDBEdit::SetFont);
  p.Prop(u"MaxLength", &TDBEdit::MaxLength, &TDBEdit::SetMaxLength).Default(0);
  p.Prop(u"ParentColor", &TDBEdit::ParentColor, &TDBEdit::SetParentColor).Default(false);
  p.Prop(u"ParentFont", &TDBEdit::ParentFont, &TDBEdit::SetParentFont).Default(true);
  p.Prop(u"PasswordChar", &TDBEdit::PasswordChar, &TDBEdit::SetPasswordChar).Default(System::WideChar(0));
  p.Prop(u"PopupMenu", &TDBEdit::PopupMenu, &TDBEdit::SetPopupMenu);
  p.Prop(u"ReadOnly", &TDBEdit::ReadOnly, &TDBEdit::SetReadOnly).Default(false);
  p.Prop(u"ShowHint", &TDBEdit::ShowHint, &TDBEdit::SetShowHint);
  p.Prop(u"TabOrder", &TDBEdit::TabOrder, &TDBEdit::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TDBEdit::TabStop, &TDBEdit::SetTabStop).Default(true);
  p.Prop(u"Visible", &TDBEdit::Visible, &TDBEdit::SetVisible).Default(true);
  p.Prop(u"OnChange", &TDBEdit::OnChange, &TDBEdit::SetOnChange);
  p.Prop(u"OnClick", &TDBEdit::OnClick, &TDBEdit::SetOnClick);
  p.Prop(u"OnDblClick", &TDBEdit::OnDblClick, &TDBEdit::SetOnDblClick);
  p.Prop(u"OnEnter", &TDBEdit::OnEnter, &TDBEdit::SetOnEnter);
  p.Prop(u"OnExit", &TDBEdit::OnExit, &TDBEdit::SetOnExit);
  p.Prop(u"OnKeyDown", &TDBEdit::OnKeyDown, &TDBEdit::SetOnKeyDown).Type(u"TKeyEvent");
  p.Prop(u"OnKeyPress", &TDBEdit::OnKeyPress, &TDBEdit::SetOnKeyPress).Type(u"TKeyPressEvent");
  p.Prop(u"OnKeyUp", &TDBEdit::OnKeyUp, &TDBEdit::SetOnKeyUp).Type(u"TKeyEvent");
  p.Prop(u"OnMouseDown", &TDBEdit::OnMouseDown, &TDBEdit::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TDBEdit::OnMouseMove, &TDBEdit::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TDBEdit::OnMouseUp, &TDBEdit::SetOnMouseUp).Type(u"TMouseEvent");
}

TDBEdit::TDBEdit(TComponent* owner) : TCustomEdit(owner), link_(new TFieldDataLink) {
  // With csSetCaption set, the VCL copies a component's name into its text; here the text must
  // come from the field.
  controlStyle_ >> Vcl::Controls::csSetCaption;
  controlStyle_ << Vcl::Controls::csReplicatable;
  link_->SetControl(this);
  link_->SetOnDataChange(System::Classes::TNotifyEvent(this, &TDBEdit::DataChange));
  link_->SetOnUpdateData(System::Classes::TNotifyEvent(this, &TDBEdit::UpdateData));
}

// The window goes before the link, because messages sent while it is being destroyed can still
// reach Dispatch or DoExit, and both use link_.
TDBEdit::~TDBEdit() {
  DestroyHandle();
  delete link_;
}

void TDBEdit::SetDataSource(TDataSource* source) {
  LinkDataSource(this, link_, source);
}

void TDBEdit::Notification(TComponent* component, System::Classes::TOperation operation) {
  TCustomEdit::Notification(component, operation);
  ForgetFreedDataSource(link_, component, operation);
}

// Shows the bound field's text, or an empty text when there is no field. SetText can lead to
// Change, which would mark the link modified; showing_ prevents this, so merely moving to another
// record does not count as an edit.
void TDBEdit::DataChange(System::TObject*) {
  showing_ = true;
  try {
    SetText(Field() ? Field()->Text() : UnicodeString());
  } catch (...) {
    // The flag has to be reset on failure as well, otherwise later typing would never be reported
    // to the link.
    showing_ = false;
    throw;
  }
  showing_ = false;
  // Text that has just been loaded from the field counts as unedited.
  SetModified(false);
}

// The text goes through the field's own text conversion, which may reject it by throwing. Without
// a field there is nothing to store.
void TDBEdit::UpdateData(System::TObject*) {
  if (TField* f = Field()) f->SetText(Text());
}

// The base runs first, so an event handler may replace the key or set it to 0, and the test then
// sees the final key. Printable characters, backspace (8), Ctrl+V (22) and Ctrl+X (24) alter the
// text and need edit state; Ctrl+C (3) passes without it. In an unbound control the key is kept
// even though Edit fails.
void TDBEdit::KeyPress(System::WideChar& key) {
  TCustomEdit::KeyPress(key);
  if (key >= 32 || key == 8 || key == 22 || key == 24) {
    if (!link_->Edit() && Field()) key = 0;  // the dataset cannot edit: the text stays
  }
}

// Edit state is requested before the base handles the text, because entering it can show the
// record again, and that redisplay must not come after the user's text.
void TDBEdit::UserTextChanged(const UnicodeString& text) {
  if (Field()) link_->Edit();
  TCustomEdit::UserTextChanged(text);
}

void TDBEdit::Change() {
  // Changes made by DataChange run with showing_ set and are not passed to the link; the base
  // still hears of them.
  if (!showing_) link_->Modified();
  TCustomEdit::Change();
}

// The field is updated before the base handles the exit, so an exit handler already sees the new
// value. If storing throws, the base call is not reached.
void TDBEdit::DoExit() {
  link_->UpdateRecord();
  TCustomEdit::DoExit();
}

void TDBEdit::Dispatch(void* message) {
  auto& m = *static_cast<Winapi::Messages::TMessage*>(message);
  // Answers a query for the control's link with the pointer itself. The control keeps ownership,
  // so the pointer is valid only as long as the control lives.
  if (m.Msg == Vcl::Controls::CM_GETDATALINK) {
    m.Result = reinterpret_cast<LRESULT>(link_);
    return;
  }
  TCustomEdit::Dispatch(message);
}

// --- data-aware check box

namespace {
// The first element of a ";" list, trimmed.
UnicodeString FirstOfValueList(const UnicodeString& list) {
  // Pos counts from 1 and gives 0 when there is no semicolon, in which case the whole list is the
  // element. For " Yes ;Y" end is 6, SubString(1, 5) gives " Yes " and the result is "Yes".
  const int end = list.Pos(u";");
  return System::Sysutils::Trim(end > 0 ? list.SubString(1, end - 1) : list);
}
}  // namespace

// Walks the semicolon-separated list and compares each trimmed element with the text, ignoring
// case. An empty list matches nothing, not even an empty text, because the loop never starts.
bool TDBCheckBox::ValueInList(const UnicodeString& list, const UnicodeString& text) {
  int pos = 1;
  const int n = list.Length();
  while (pos <= n) {
    // end stops on the semicolon or one past the last character. For "True;Yes" the first pass has
    // pos 1 and end 5, the second pos 6 and end 9, which cuts out three characters, "Yes".
    int end = pos;
    while (end <= n && list[end] != u';') ++end;
    if (System::Sysutils::SameText(System::Sysutils::Trim(list.SubString(pos, end - pos)), text)) return true;
    pos = end + 1;
  }
  return false;
}

void TDBCheckBox::Publish(System::Typinfo::TPublisher<TDBCheckBox>& p) {
  p.Prop(u"Align", &TDBCheckBox::Align, &TDBCheckBox::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Alignment", &TDBCheckBox::Alignment, &TDBCheckBox::SetAlignment).Default(System::Classes::taRightJustify);
  p.Prop(u"AllowGrayed", &TDBCheckBox::AllowGrayed, &TDBCheckBox::SetAllowGrayed).Default(false);
  p.Prop(u"Anchors", &TDBCheckBox::Anchors, &TDBCheckBox::SetAnchors)
      .Default(Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop);
  p.Prop(u"Caption", &TDBCheckBox::Caption, &TDBCheckBox::SetCaption).Type(u"TCaption");
  p.Prop(u"Color", &TDBCheckBox::Color, &TDBCheckBox::SetColor).Type(u"TColor");
  p.Prop(u"DataField", &TDBCheckBox::DataField, &TDBCheckBox::SetDataField);
  p.Prop(u"DataSource", &TDBCheckBox::DataSource, &TDBCheckBox::SetDataSource);
  p.Prop(u"Enabled", &TDBCheckBox::Enabled, &TDBCheckBox::SetEnabled).Default(true);
  p.Prop(u"Font", &TDBCheckBox::Font, &TDBCheckBox::SetFont);
  p.Prop(u"ParentColor", &TDBCheckBox::ParentColor, &TDBCheckBox::SetParentColor).Default(true);
  p.Prop(u"ParentFont", &TDBCheckBox::ParentFont, &TDBCheckBox::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TDBCheckBox::PopupMenu, &TDBCheckBox::SetPopupMenu);
  p.Prop(u"ReadOnly", &TDBCheckBox::ReadOnly, &TDBCheckBox::SetReadOnly).Default(false);
  p.Prop(u"ShowHint", &TDBCheckBox::ShowHint, &TDBCheckBox::SetShowHint);
  p.Prop(u"TabOrder", &TDBCheckBox::TabOrder, &TDBCheckBox::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TDBCheckBox::TabStop, &TDBCheckBox::SetTabStop).Default(true);
  p.Prop(u"ValueChecked", &TDBCheckBox::ValueChecked, &TDBCheckBox::SetValueChecked);
  p.Prop(u"ValueUnchecked", &TDBCheckBox::ValueUnchecked, &TDBCheckBox::SetValueUnchecked);
  p.Prop(u"Visible", &TDBCheckBox::Visible, &TDBCheckBox::SetVisible).Default(true);
  p.Prop(u"OnClick", &TDBCheckBox::OnClick, &TDBCheckBox::SetOnClick);
  p.Prop(u"OnEnter", &TDBCheckBox::OnEnter, &TDBCheckBox::SetOnEnter);
  p.Prop(u"OnExit", &TDBCheckBox::OnExit, &TDBCheckBox::SetOnExit);
  p.Prop(u"OnKeyDown", &TDBCheckBox::OnKeyDown, &TDBCheckBox::SetOnKeyDown).Type(u"TKeyEvent");
  p.Prop(u"OnKeyPress", &TDBCheckBox::OnKeyPress, &TDBCheckBox::SetOnKeyPress).Type(u"TKeyPressEvent");
  p.Prop(u"OnKeyUp", &TDBCheckBox::OnKeyUp, &TDBCheckBox::SetOnKeyUp).Type(u"TKeyEvent");
  p.Prop(u"OnMouseDown", &TDBCheckBox::OnMouseDown, &TDBCheckBox::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TDBCheckBox::OnMouseMove, &TDBCheckBox::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TDBCheckBox::OnMouseUp, &TDBCheckBox::SetOnMouseUp).Type(u"TMouseEvent");
}

TDBCheckBox::TDBCheckBox(TComponent* owner) : TCustomCheckBox(owner), link_(new TFieldDataLink) {
  controlStyle_ << Vcl::Controls::csReplicatable;
  SetState(Vcl::Stdctrls::cbUnchecked);
  link_->SetControl(this);
  // From here on the link drives the box: DataChange sets its state from the field, and UpdateData
  // turns the state back into a field value.
  link_->SetOnDataChange(System::Classes::TNotifyEvent(this, &TDBCheckBox::DataChange));
  link_->SetOnUpdateData(System::Classes::TNotifyEvent(this, &TDBCheckBox::UpdateData));
}

TDBCheckBox::~TDBCheckBox() {
  // As in the edit, messages during window destruction may still need link_, so it is deleted
  // afterwards.
  DestroyHandle();
  delete link_;
}

void TDBCheckBox::SetDataSource(TDataSource* source) {
  LinkDataSource(this, link_, source);
}

void TDBCheckBox::Notification(TComponent* component, System::Classes::TOperation operation) {
  TCustomCheckBox::Notification(component, operation);
  ForgetFreedDataSource(link_, component, operation);
}

// The list decides which field texts count as checked, so the state is worked out again from the
// field at once. DataChange ignores its sender, which is why null will do.
void TDBCheckBox::SetValueChecked(const UnicodeString& v) {
  valueChecked_ = v;
  DataChange(nullptr);
}

void TDBCheckBox::SetValueUnchecked(const UnicodeString& v) {
  valueUnchecked_ = v;
  DataChange(nullptr);
}

// Maps the field to a box state. No field gives unchecked, whereas a field holding null gives
// grayed.
Vcl::Stdctrls::TCheckBoxState TDBCheckBox::FieldState() const {
  TField* f = Field();
  if (!f || f->IsNull()) return f ? Vcl::Stdctrls::cbGrayed : Vcl::Stdctrls::cbUnchecked;
  // Boolean fields are read directly and take no notice of the two value lists.
  if (f->DataType() == Data::Db::ftBoolean)
    return f->AsBoolean() ? Vcl::Stdctrls::cbChecked : Vcl::Stdctrls::cbUnchecked;
  // The checked list is tried first, so a value present in both lists shows as checked, and one in
  // neither shows as grayed. With "Yes;Y" as checked and "No;N" as unchecked, "y" is checked, "N"
  // is unchecked and "Maybe" is grayed.
  const UnicodeString text = f->Text();
  if (ValueInList(valueChecked_, text)) return Vcl::Stdctrls::cbChecked;
  if (ValueInList(valueUnchecked_, text)) return Vcl::Stdctrls::cbUnchecked;
  return Vcl::Stdctrls::cbGrayed;
}

void TDBCheckBox::DataChange(System::TObject*) { SetState(FieldState()); }

// The reverse of FieldState: grayed clears the field to null, a Boolean field takes the checked
// flag, and other fields take the first element of the matching list. With ValueChecked "Yes;Y" a
// tick stores "Yes", although "Y" is also recognised on reading.
void TDBCheckBox::UpdateData(System::TObject*) {
  TField* f = Field();
  if (!f) return;
  if (State() == Vcl::Stdctrls::cbGrayed)
    f->Clear();
  else if (f->DataType() == Data::Db::ftBoolean)
    f->SetAsBoolean(Checked());
  else
    f->SetText(FirstOfValueList(Checked() ? valueChecked_ : valueUnchecked_));
}

void TDBCheckBox::Click() {
  // While clicksDisabled_ is set, a state change does not go on to the base's click handling.
  if (!clicksDisabled_) TCustomCheckBox::Click();
}

// Edit comes first because entering edit state can show the field's state again; toggling before
// that would lose the user's change. Modified follows, so that UpdateRecord has something to
// store.
void TDBCheckBox::Toggle() {
  if (!link_->Edit()) return;  // the dataset cannot edit: the state stays
  TCustomCheckBox::Toggle();
  link_->Modified();
}

void TDBCheckBox::DoExit() {
  // Stores the box state before the exit handlers run, so they see the updated field.
  link_->UpdateRecord();
  TCustomCheckBox::DoExit();
}

void TDBCheckBox::Dispatch(void* message) {
  auto& m = *static_cast<Winapi::Messages::TMessage*>(message);
  if (m.Msg == Vcl::Controls::CM_GETDATALINK) {
    m.Result = reinterpret_cast<LRESULT>(link_);
    return;
  }
  TCustomCheckBox::Dispatch(message);
}
// ---

// --- lookup controls

// The link to the list dataset: opening, closing and changes read the entries again; a move
// of the cursor goes to ListLinkDataChanged.
class ListDataLink : public Data::Db::TDataLink {
 public:
  explicit ListDataLink(TDBLookupControl* control) : control_(control) {}

 protected:
  void ActiveChanged() override { control_->ReadListEntries(); }
  void DataSetChanged() override { control_->ReadListEntries(); }
  void DataSetScrolled(int) override {
    // Reading the entries and locating a key both move the list cursor. Without this test those
    // moves would be taken for a choice and overwrite the key.
    if (!control_->reading_) control_->ListLinkDataChanged();
  }
  void LayoutChanged() override { control_->ReadListEntries(); }

 private:
  TDBLookupControl* control_;
};

// The link to the bound field's dataset: opening, closing and layout changes find the field
// again; a change of the record, of the field or of a lookup field's key fields shows the
// record's key.
class BoundDataLink : public Data::Db::TDataLink {
 public:
  explicit BoundDataLink(TDBLookupControl* control) : control_(control) { SetVisualControl(true); }

 protected:
  void ActiveChanged() override { control_->UpdateDataFields(); }
  void LayoutChanged() override { control_->UpdateDataFields(); }
  void RecordChanged(TField* field) override {
    TField* bound = control_->field_;
    // A null field means that the record as a whole may have changed, so the key is read again,
    // just as for the bound field itself.
    if (!field || field == bound) return control_->DataLinkRecordChanged();
    // A lookup field shows something derived from other fields of its record, so a change to one
    // of its key fields changes the selection too, although the lookup field itself was not
    // reported.
    if (TField* lookup = control_->LookupField()) {
      std::vector<TField*> keys;
      lookup->DataSet()->GetFieldList(keys, lookup->KeyFields());
      if (std::find(keys.begin(), keys.end(), field) != keys.end()) control_->DataLinkRecordChanged();
    }
  }

 private:
  TDBLookupControl* control_;
};

// lookupSource_ has no owner and is freed in the destructor. It stands ready to wrap the dataset
// of a lookup field, because a link is attached to a data source and not to a dataset.
TDBLookupControl::TDBLookupControl(TComponent* owner)
    : TCustomControl(owner),
      listLink_(new ListDataLink(this)),
      dataLink_(new BoundDataLink(this)),
      lookupSource_(new TDataSource(nullptr)) {
  SetColor(Vcl::Graphics::clWindow);
  SetTabStop(true);
}

// A null link pointer is the sign of teardown that the update methods test, so each pointer is
// cleared right after its delete. lookupSource_ goes last, because the list link may still be
// attached to it until then.
TDBLookupControl::~TDBLookupControl() {
  delete listLink_;
  listLink_ = nullptr;
  delete dataLink_;
  dataLink_ = nullptr;
  delete lookupSource_;
}

// The new source is always remembered, but UpdateListFields attaches it only when the bound field
// is not a lookup field.
void TDBLookupControl::SetListSource(TDataSource* source) {
  if (listSource_) listSource_->RemoveFreeNotification(this);
  listSource_ = source;
  if (source) source->FreeNotification(this);
  UpdateListFields();
}

void TDBLookupControl::SetListField(const UnicodeString& name) {
  listField_ = name;
  ReadListEntries();
}

void TDBLookupControl::SetKeyField(const UnicodeString& name) {
  keyField_ = name;
  ReadListEntries();
}

// Gives the bound field if it is a lookup field, otherwise null. Where the list, the key name and
// the text name come from, and where a choice is written, all depend on this answer.
TField* TDBLookupControl::LookupField() const {
  return field_ && field_->FieldKind() == Data::Db::fkLookup ? field_ : nullptr;
}

// A lookup field brings its own key and result names, which take precedence over KeyField and
// ListField.
UnicodeString TDBLookupControl::ActiveKeyField() const {
  TField* lookup = LookupField();
  return lookup ? lookup->LookupKeyFields() : keyField_;
}

UnicodeString TDBLookupControl::ActiveListField() const {
  TField* lookup = LookupField();
  return lookup ? lookup->LookupResultField() : listField_;
}

// An open list dataset is not enough: without both a key name and a text name no entries can be
// read.
bool TDBLookupControl::ListActive() const {
  return listLink_->Active() && !ActiveListField().IsEmpty() && !ActiveKeyField().IsEmpty();
}

void TDBLookupControl::ListLinkDataChanged() {
  // Only a control without a data source follows the list's cursor. With one, the key belongs to
  // the bound record and must not change because the list moved.
  if (!ListActive() || dataLink_->DataSource()) return;
  if (TField* key = listLink_->DataSet()->FindField(ActiveKeyField())) SetKeyValue(key->Value());
}

void TDBLookupControl::UpdateListFields() {
  if (!listLink_ || !dataLink_) return;  // going
  if (TField* lookup = LookupField()) {
    // The dataset is set before the link is attached, so the link meets a source that already has
    // its data.
    lookupSource_->SetDataSet(lookup->LookupDataSet());
    listLink_->SetDataSource(lookupSource_);
  } else {
    listLink_->SetDataSource(listSource_);
  }
  // Reads explicitly as well, since the field names may have changed while the link's source
  // stayed the same and sent no event.
  ReadListEntries();
}

// Moves the list dataset's cursor to the current key and tells whether it was found. A null or
// empty key is not searched for, and an exception from the search counts as not found.
bool TDBLookupControl::LocateKey() {
  if (!ListActive() || keyValue_.IsNull() || keyValue_.IsEmpty()) return false;
  // Holds off ListLinkDataChanged and ReadListEntries while Locate moves the cursor.
  reading_ = true;
  try {
    const bool found = listLink_->DataSet()->Locate(ActiveKeyField(), keyValue_, {});
    reading_ = false;
    return found;
  } catch (...) {
    reading_ = false;
    return false;
  }
}

// --- the bound field
TDataSource* TDBLookupControl::DataSource() const { return dataLink_->DataSource(); }

// The field is looked up again explicitly, so field_ never keeps pointing into the previous
// source's dataset.
void TDBLookupControl::SetDataSource(TDataSource* source) {
  if (TDataSource* old = dataLink_->DataSource()) old->RemoveFreeNotification(this);
  dataLink_->SetDataSource(source);
  if (source) source->FreeNotification(this);
  UpdateDataFields();
}

void TDBLookupControl::SetDataField(const UnicodeString& name) {
  dataField_ = name;
  UpdateDataFields();
}

void TDBLookupControl::UpdateDataFields() {
  if (!listLink_ || !dataLink_) return;  // going
  // The field is known only while the dataset is open and a name is set; an unknown name gives
  // null. It must be found before UpdateListFields, which asks whether it is a lookup field, and
  // the key is read last, when the list is in place.
  field_ = dataLink_->Active() && !dataField_.IsEmpty() ? dataLink_->DataSet()->FindField(dataField_) : nullptr;
  UpdateListFields();
  DataLinkRecordChanged();
}

void TDBLookupControl::DataLinkRecordChanged() {
  if (!listLink_ || !dataLink_) return;  // going
  if (!dataLink_->DataSource()) return;  // a plain picker keeps its key
  // A data source without a usable field selects nothing, unlike a plain picker, which keeps its
  // key.
  if (!field_) return SetKeyValue(System::Variant::Null());
  // A lookup field's own value is the text looked up, so the key is taken from its key fields in
  // the bound record.
  if (TField* lookup = LookupField())
    SetKeyValue(lookup->DataSet()->FieldValues(lookup->KeyFields()));
  else
    SetKeyValue(field_->Value());
}

// The control's own ReadOnly always refuses, and a plain picker is otherwise free to change. For a
// lookup field the dataset is asked instead of the field, because the choice is written to the key
// fields and not to the lookup field.
bool TDBLookupControl::CanPick() const {
  if (readOnly_) return false;
  if (!dataLink_->DataSource()) return true;
  if (!field_ || dataLink_->ReadOnly()) return false;
  return LookupField() ? field_->DataSet()->CanModify() : field_->CanModify();
}

// Takes a choice made by the user. With a bound field the value is written to the record, and the
// link's RecordChanged then brings it back as the key; only a plain picker sets the key directly.
// If picking or editing is refused, nothing changes and no click follows.
void TDBLookupControl::SelectKeyValue(const System::Variant& value) {
  if (!CanPick()) return;
  if (field_) {
    if (!dataLink_->Edit()) return;
    if (TField* lookup = LookupField())
      lookup->DataSet()->SetFieldValues(lookup->KeyFields(), value);
    else
      field_->SetValue(value);
  } else {
    SetKeyValue(value);
  }
  // The click comes last, so that its handler finds the new value in place.
  Click();
}
// ---

void TDBLookupControl::ReadListEntries() {
  // Walking the dataset raises link events that lead back here; reading_ ends that recursion. The
  // null test covers teardown.
  if (reading_ || !listLink_) return;
  // A record being edited is read once it is posted.
  if (ListActive() && listLink_->DataSet()->State() != Data::Db::dsBrowse) return;
  // Clearing happens even when the list is closed, so stale entries disappear. Entries added
  // through AddListEntry are dropped here as well.
  entries_.clear();
  if (ListActive()) {
    Data::Db::TDataSet* ds = listLink_->DataSet();
    TField* key = ds->FindField(ActiveKeyField());
    TField* text = ds->FindField(ActiveListField());
    // If either field name is unknown to the dataset, the list stays empty and the cursor is not
    // touched.
    if (key && text) {
      reading_ = true;
      // Keeps other controls on the same dataset from following the walk. It has to be paired with
      // EnableControls on both the normal and the exception path.
      ds->DisableControls();
      try {
        // The walk leaves the cursor at the end, so the bookmark taken here restores the user's
        // position. An empty bookmark is not used.
        const Data::Db::TBookmark mark = ds->GetBookmark();
        for (ds->First(); !ds->Eof(); ds->Next()) entries_.push_back({key->Value(), text->DisplayText()});
        if (mark.Length() > 0) ds->GotoBookmark(mark);
      } catch (...) {
        ds->EnableControls();
        reading_ = false;
        throw;
      }
      // Controls are enabled while reading_ is still set: the change notice this sends would
      // otherwise start another read, which would end in yet another notice.
      ds->EnableControls();
      reading_ = false;
    }
  }
  Invalidate();
}

void TDBLookupControl::Notification(TComponent* component, System::Classes::TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation != System::Classes::opRemove || !listLink_) return;
  // The two tests are independent, because one data source may serve as both the list source and
  // the bound source.
  if (component == listSource_) {
    listSource_ = nullptr;
    UpdateListFields();
  }
  if (component == dataLink_->DataSource()) {
    dataLink_->SetDataSource(nullptr);
    // field_ belongs to the dataset behind the departing source, so it is dropped too.
    // UpdateListFields then sees no lookup field and goes back to ListSource.
    field_ = nullptr;
    UpdateListFields();
  }
}

void TDBLookupControl::SetKeyValue(const System::Variant& value) {
  keyValue_ = value;
  KeyValueChanged();
}

void TDBLookupControl::KeyValueChanged() { Invalidate(); }

// Duplicate keys are accepted; SelectedEntry then finds the first one. The entry lasts until the
// next read or clear of the list.
void TDBLookupControl::AddListEntry(const System::Variant& key, const UnicodeString& text) {
  entries_.push_back({key, text});
  Invalidate();
}

void TDBLookupControl::ClearListEntries() {
  entries_.clear();
  Invalidate();
}

// Searches from the front and returns the index of the entry whose key equals the current key, or
// -1. With keys 10, 20, 20 and current key 20 the result is 1; a null or empty key matches
// nothing.
int TDBLookupControl::SelectedEntry() const {
  if (keyValue_.IsNull() || keyValue_.IsEmpty()) return -1;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (System::VarCompareValue(entries_[i].key, keyValue_) == System::vrEqual) return int(i);
  return -1;
}

UnicodeString TDBLookupControl::SelectedDisplayText() const {
  int i = SelectedEntry();
  return i >= 0 ? entries_[size_t(i)].text : UnicodeString();
}

void TDBLookupComboBox::Publish(System::Typinfo::TPublisher<TDBLookupComboBox>& p) {
  p.Prop(u"DataField", &TDBLookupComboBox::DataField, &TDBLookupComboBox::SetDataField);
  p.Prop(u"DataSource", &TDBLookupComboBox::DataSource, &TDBLookupComboBox::SetDataSource);
  p.Prop(u"DropDownRows", &TDBLookupComboBox::DropDownRows, &TDBLookupComboBox::SetDropDownRows).Default(7);
  p.Prop(u"Enabled", &TDBLookupComboBox::Enabled, &TDBLookupComboBox::SetEnabled).Default(true);
  p.Prop(u"Font", &TDBLookupComboBox::Font, &TDBLookupComboBox::SetFont);
  p.Prop(u"KeyField", &TDBLookupComboBox::KeyField, &TDBLookupComboBox::SetKeyField);
  p.Prop(u"ListField", &TDBLookupComboBox::ListField, &TDBLookupComboBox::SetListField);
  p.Prop(u"ListSource", &TDBLookupComboBox::ListSource, &TDBLookupComboBox::SetListSource);
  p.Prop(u"ReadOnly", &TDBLookupComboBox::ReadOnly, &TDBLookupComboBox::SetReadOnly).Default(false);
  p.Prop(u"TabOrder", &TDBLookupComboBox::TabOrder, &TDBLookupComboBox::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"Visible", &TDBLookupComboBox::Visible, &TDBLookupComboBox::SetVisible).Default(true);
  p.Prop(u"OnClick", &TDBLookupComboBox::OnClick, &TDBLookupComboBox::SetOnClick);
}

TDBLookupComboBox::TDBLookupComboBox(TComponent* owner) : TDBLookupControl(owner) { SetBounds(0, 0, 145, 21); }

void TDBLookupComboBox::DropDown() {
  if (dropped_) return;
  dropped_ = true;
  // The highlight starts on the current entry, or at -1 when the key is not in the list.
  listIndex_ = SelectedEntry();
  Invalidate();
}

void TDBLookupComboBox::CloseUp(bool accept) {
  if (!dropped_) return;
  // Cleared before the choice is made, because SelectKeyValue runs the click handler; a CloseUp
  // called from there then returns at once.
  dropped_ = false;
  // The list may have been read again while it was down, so the index is checked against the
  // present count. An index of -1 closes without choosing.
  if (accept && listIndex_ >= 0 && listIndex_ < ListEntryCount()) SelectKeyValue(Entries()[size_t(listIndex_)].key);
  listIndex_ = -1;
  Invalidate();
}

void TDBLookupComboBox::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  // The key event runs first, so a handler can change the key or swallow it by setting it to 0.
  TDBLookupControl::KeyDown(key, shift);
  const int count = ListEntryCount();
  if (key == VK_F4 || (key == VK_DOWN && shift.Contains(System::Classes::ssAlt))) {
    if (dropped_)
      CloseUp(true);
    else
      DropDown();
    key = 0;
  } else if (key == VK_DOWN || key == VK_UP) {
    int at = dropped_ ? listIndex_ : SelectedEntry();
    // Clamps at both ends: with 3 entries, Down from 2 stays at 2 and Up from 0 stays at 0, while
    // Down from -1 gives 0. With no entries Down gives -1, which is why the count is tested before
    // the index is used.
    at = key == VK_DOWN ? std::min(at + 1, count - 1) : std::max(at - 1, 0);
    if (count > 0) {
      if (dropped_) {
        // In the open list arrows only move the highlight, and the value is written on closing. In
        // the closed box each arrow press selects straight away.
        listIndex_ = at;
        Invalidate();
      } else {
        SelectKeyValue(Entries()[size_t(at)].key);
      }
    }
    key = 0;
  } else if (dropped_ && (key == VK_RETURN || key == VK_ESCAPE)) {
    // Enter accepts the highlighted entry and Escape discards it. While the list is closed both
    // keys pass through unchanged.
    CloseUp(key == VK_RETURN);
    key = 0;
  }
}

void TDBLookupComboBox::Paint() {
  Vcl::Graphics::TCanvas* c = Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  c->Brush()->SetColor(Vcl::Graphics::clGray);
  c->FrameRect(ClientRect());
  c->Brush()->SetStyle(Vcl::Graphics::bsClear);
  // An open list shows the highlighted entry, which has not been stored yet; otherwise the text
  // belonging to the current key is shown.
  const UnicodeString shown = dropped_ && listIndex_ >= 0 ? Entries()[size_t(listIndex_)].text : SelectedDisplayText();
  // Centres the text vertically: a box 21 high with text 13 high starts it at (21 - 13) / 2 = 4.
  c->TextOut(3, (Height() - c->TextHeight(u"Ag")) / 2, shown);
}

void TDBLookupListBox::Publish(System::Typinfo::TPublisher<TDBLookupListBox>& p) {
  p.Prop(u"Enabled", &TDBLookupListBox::Enabled, &TDBLookupListBox::SetEnabled).Default(true);
  p.Prop(u"Font", &TDBLookupListBox::Font, &TDBLookupListBox::SetFont);
  p.Prop(u"TabOrder", &TDBLookupListBox::TabOrder, &TDBLookupListBox::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"Visible", &TDBLookupListBox::Visible, &TDBLookupListBox::SetVisible).Default(true);
  p.Prop(u"OnClick", &TDBLookupListBox::OnClick, &TDBLookupListBox::SetOnClick);
}

TDBLookupListBox::TDBLookupListBox(TComponent* owner) : TDBLookupControl(owner) { SetBounds(0, 0, 121, 97); }

void TDBLookupListBox::Paint() {
  Vcl::Graphics::TCanvas* c = Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  const int h = c->TextHeight(u"Ag") + 2;
  // Found once before the loop, because SelectedEntry searches the whole list.
  const int selected = SelectedEntry();
  for (size_t i = 0; i < Entries().size(); ++i) {
    // Rows begin one pixel in, to leave room for the frame. With h at 15, row 0 covers 1 to 16 and
    // row 1 covers 16 to 31.
    System::Types::TRect r(1, 1 + int(i) * h, Width() - 1, 1 + int(i + 1) * h);
    const bool sel = int(i) == selected;
    c->Brush()->SetColor(sel ? Vcl::Graphics::clHighlight : Color());
    // Both colours are set again for every row, otherwise the rows after the selected one would
    // keep the highlight colours.
    c->Font()->SetColor(sel ? Vcl::Graphics::clHighlightText : Font()->Color());
    c->TextRect(r, r.Left + 2, r.Top + 1, Entries()[i].text);
  }
  // The frame is drawn last, on top of whatever the rows have painted at the edges.
  c->Brush()->SetColor(Vcl::Graphics::clGray);
  c->FrameRect(ClientRect());
}
// ---

// --- data-aware combo box
void TDBComboBox::Publish(System::Typinfo::TPublisher<TDBComboBox>& p) {
  p.Prop(u"Style", &TDBComboBox::Style, &TDBComboBox::SetStyle).Default(Vcl::Stdctrls::csDropDown);
  p.Prop(u"Anchors", &TDBComboBox::Anchors, &TDBComboBox::SetAnchors)
      .Default(Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop);
  p.Prop(u"DataField", &TDBComboBox::DataField, &TDBComboBox::SetDataField);
  p.Prop(u"DataSource", &TDBComboBox::DataSource, &TDBComboBox::SetDataSource);
  p.Prop(u"DropDownCount", &TDBComboBox::DropDownCount, &TDBComboBox::SetDropDownCount).Default(8);
  p.Prop(u"Enabled", &TDBComboBox::Enabled, &TDBComboBox::SetEnabled).Default(true);
  p.Prop(u"Font", &TDBComboBox::Font, &TDBComboBox::SetFont);
  p.Prop(u"Items", &TDBComboBox::Items, &TDBComboBox::SetItems);
  p.Prop(u"ReadOnly", &TDBComboBox::ReadOnly, &TDBComboBox::SetReadOnly).Default(false);
  p.Prop(u"TabOrder", &TDBComboBox::TabOrder, &TDBComboBox::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"Visible", &TDBComboBox::Visible, &TDBComboBox::SetVisible).Default(true);
  p.Prop(u"OnChange", &TDBComboBox::OnChange, &TDBComboBox::SetOnChange);
  p.Prop(u"OnClick", &TDBComboBox::OnClick, &TDBComboBox::SetOnClick);
  p.Prop(u"OnSelect", &TDBComboBox::OnSelect, &TDBComboBox::SetOnSelect);
}

TDBComboBox::TDBComboBox(TComponent* owner) : TCustomComboBox(owner), link_(new TFieldDataLink) {
  controlStyle_ << Vcl::Controls::csReplicatable;
  link_->SetControl(this);
  link_->SetOnDataChange(System::Classes::TNotifyEvent(this, &TDBComboBox::DataChange));
  link_->SetOnUpdateData(System::Classes::TNotifyEvent(this, &TDBComboBox::UpdateData));
}

TDBComboBox::~TDBComboBox() {
  DestroyHandle();
  delete link_;
}

void TDBComboBox::SetDataSource(TDataSource* source) {
  LinkDataSource(this, link_, source);
}

void TDBComboBox::Notification(TComponent* component, System::Classes::TOperation operation) {
  TCustomComboBox::Notification(component, operation);
  ForgetFreedDataSource(link_, component, operation);
}

// Select and Change test showing_, so showing the field's text does not ask for edit state or mark
// the link modified.
void TDBComboBox::DataChange(System::TObject*) {
  showing_ = true;
  try {
    SetText(Field() ? Field()->Text() : UnicodeString());
  } catch (...) {
    showing_ = false;
    throw;
  }
  showing_ = false;
}

void TDBComboBox::UpdateData(System::TObject*) {
  if (TField* f = Field()) f->SetText(GetText());
}

namespace {
// Puts the field's dataset into edit state for a value the user gave and keeps that value
// in the box (going into edit state shows the record again); false when it cannot edit.
bool EditFor(TDBComboBox* box, TFieldDataLink* link, const std::function<void()>& restore) {
  // An unbound box accepts the user's value without involving the link.
  if (!box->Field()) return true;
  if (!link->Edit()) return false;
  // The order matters: Edit may overwrite the box, restore brings the user's value back, and only
  // then is the link told that the box holds something to store.
  restore();
  link->Modified();
  return true;
}
}  // namespace

void TDBComboBox::Select() {
  if (!showing_) {
    // Index and text are saved before EditFor, because entering edit state runs DataChange, which
    // replaces them with the field's old value.
    const int index = ItemIndex();
    const UnicodeString text = GetText();
    const bool ok = EditFor(this, link_, [&] {
      showing_ = true;
      // Restoring by index keeps the exact item when two items have the same text; an index of -1
      // means there is only the text to restore.
      if (index >= 0)
        SetItemIndex(index);
      else
        SetText(text);
      showing_ = false;
    });
    // When editing is refused, the field's value is shown again and the base is not told of a
    // selection.
    if (!ok) return DataChange(nullptr);
  }
  TCustomComboBox::Select();
}

// Works like Select, but typed text need not match an item, so only the text is saved and
// restored.
void TDBComboBox::Change() {
  if (!showing_) {
    const UnicodeString text = GetText();
    const bool ok = EditFor(this, link_, [&] {
      showing_ = true;
      SetText(text);
      showing_ = false;
    });
    if (!ok) return DataChange(nullptr);
  }
  TCustomComboBox::Change();
}

void TDBComboBox::DoExit() {
  // Storing comes before the base call, so the exit handler reads the updated field.
  link_->UpdateRecord();
  TCustomComboBox::DoExit();
}

void TDBComboBox::Dispatch(void* message) {
  auto& m = *static_cast<Winapi::Messages::TMessage*>(message);
  if (m.Msg == Vcl::Controls::CM_GETDATALINK) {
    m.Result = reinterpret_cast<LRESULT>(link_);
    return;
  }
  TCustomComboBox::Dispatch(message);
}
// ---

// --- navigator

namespace {

// The three tables run in parallel and are indexed by TNavigateBtn, so a new or moved button has
// to change in the same place in all of them.
constexpr const char16_t* kNavCaptions[kNavButtonCount] = {u"|<", u"<",      u">", u">|",     u"+", u"-",
                                                           u"^",  u"\u2713", u"x", u"\u21BB", u"A", u"C"};
constexpr const char16_t* kNavNames[kNavButtonCount] = {u"First",  u"Prior",   u"Next",         u"Last",
                                                        u"Insert", u"Delete",  u"Edit",         u"Post",
                                                        u"Cancel", u"Refresh", u"ApplyUpdates", u"CancelUpdates"};
constexpr const char16_t* kNavHints[kNavButtonCount] = {
    u"First record", u"Prior record", u"Next record", u"Last record",  u"Insert record", u"Delete record",
    u"Edit record",  u"Post edit",    u"Cancel edit", u"Refresh data", u"Apply updates", u"Cancel updates"};

// Covers the buttons from nbFirst to nbRefresh and leaves out the two for cached updates, whose
// clicks do nothing but raise the event.
TNavButtonSet DefaultNavButtons() {
  TNavButtonSet s;
  for (int i = nbFirst; i <= nbRefresh; ++i) s << TNavigateBtn(i);
  return s;
}

}  // namespace

// Active changes, record moves and state changes of the navigator's dataset.
class NavDataLink : public Data::Db::TDataLink {
 public:
  explicit NavDataLink(TDBNavigator* navigator) : navigator_(navigator) {}

 protected:
  void ActiveChanged() override { navigator_->ActiveChanged(); }
  void DataSetChanged() override { navigator_->DataChanged(); }
  void EditingChanged() override { navigator_->EditingChanged(); }

 private:
  TDBNavigator* navigator_;
};

// Keeps a change of the button's name from replacing its symbol caption.
TNavButton::TNavButton(TComponent* owner) : TSpeedButton(owner) { controlStyle_ >> Vcl::Controls::csSetCaption; }

void TDBNavigator::Publish(System::Typinfo::TPublisher<TDBNavigator>& p) {
  p.Prop(u"Align", &TDBNavigator::Align, &TDBNavigator::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TDBNavigator::Anchors, &TDBNavigator::SetAnchors)
      .Default(Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop);
  p.Prop(u"ConfirmDelete", &TDBNavigator::ConfirmDelete, &TDBNavigator::SetConfirmDelete).Default(true);
  p.Prop(u"DataSource", &TDBNavigator::DataSource, &TDBNavigator::SetDataSource);
  p.Prop(u"Enabled", &TDBNavigator::Enabled, &TDBNavigator::SetEnabled).Default(true);
  p.Prop(u"Flat", &TDBNavigator::Flat, &TDBNavigator::SetFlat).Default(false);
  p.Prop(u"Hints", &TDBNavigator::Hints, &TDBNavigator::SetHints);
  p.Prop(u"ShowHint", &TDBNavigator::ShowHint, &TDBNavigator::SetShowHint);
  p.Prop(u"TabOrder", &TDBNavigator::TabOrder, &TDBNavigator::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TDBNavigator::TabStop, &TDBNavigator::SetTabStop).Default(false);
  p.Prop(u"Visible", &TDBNavigator::Visible, &TDBNavigator::SetVisible).Default(true);
  // The constructor starts from the same set, so the default and the initial value agree.
  p.Prop(u"VisibleButtons", &TDBNavigator::VisibleButtons, &TDBNavigator::SetVisibleButtons)
      .Default(DefaultNavButtons());
  p.Prop(u"OnClick", &TDBNavigator::OnClick, &TDBNavigator::SetOnClick).Type(u"ENavClick");
}

TDBNavigator::TDBNavigator(TComponent* owner)
    : TCustomPanel(owner), link_(new NavDataLink(this)), hints_(new System::Classes::TStringList) {
  visible_ = DefaultNavButtons();
  Vcl::Controls::TControlStyle style = ControlStyle();
  // The panel holds only its own buttons, so other controls may not be dropped on it, and its name
  // is not used as a caption.
  style >> Vcl::Controls::csAcceptsControls >> Vcl::Controls::csSetCaption;
  SetControlStyle(style);
  SetBevelOuter(Vcl::Extctrls::bvNone);
  SetBevelInner(Vcl::Extctrls::bvNone);
  SetShowCaption(false);
  for (int i = 0; i < kNavButtonCount; ++i) {
    // The navigator owns the buttons, so they are freed along with it and the destructor does not
    // delete them.
    auto* b = new TNavButton(this);
    b->index_ = TNavigateBtn(i);
    b->SetName(kNavNames[i]);
    b->SetCaption(kNavCaptions[i]);
    b->SetHint(kNavHints[i]);
    b->SetVisible(visible_.Contains(TNavigateBtn(i)));
    // Buttons start disabled; DataChanged and EditingChanged enable them once an open dataset is
    // attached.
    b->SetEnabled(false);
    b->SetOnClick(System::Classes::TNotifyEvent(this, &TDBNavigator::ClickHandler));
    b->SetParent(this);
    buttons_[i] = b;
  }
  // Connected only after the loop, because HintsChanged writes to all the buttons. SetBounds also
  // comes after it, so that the layout finds every button.
  hints_->SetOnChange(System::Classes::TNotifyEvent(this, &TDBNavigator::HintsChanged));
  SetBounds(Left(), Top(), 241, 25);
}

TDBNavigator::~TDBNavigator() {
  delete link_;
  // ForgetFreedDataSource accepts a null link, so clearing the pointer guards against use after
  // the delete.
  link_ = nullptr;
  // Detached first, so that the list cannot call HintsChanged while it is being destroyed.
  hints_->SetOnChange(nullptr);
  delete hints_;
}

TDataSource* TDBNavigator::DataSource() const { return link_->DataSource(); }

void TDBNavigator::SetDataSource(TDataSource* source) {
  LinkDataSource(this, link_, source);
  // Updates the buttons at once, also when the new source is null and they all have to be
  // disabled.
  ActiveChanged();
}

void TDBNavigator::Notification(TComponent* component, System::Classes::TOperation operation) {
  TCustomPanel::Notification(component, operation);
  if (ForgetFreedDataSource(link_, component, operation)) ActiveChanged();
}

// Reports no children, so the buttons, which the constructor creates anyway, are not written to
// the form and created twice on loading.
void TDBNavigator::GetChildren(System::Classes::TGetChildProc, TComponent*) {}

void TDBNavigator::SetVisibleButtons(TNavButtonSet buttons) {
  visible_ = buttons;
  // Visibility is set before LayoutButtons, which shares out the width by counting visible
  // buttons.
  for (int i = 0; i < kNavButtonCount; ++i) buttons_[i]->SetVisible(visible_.Contains(TNavigateBtn(i)));
  LayoutButtons();
  Invalidate();
}

void TDBNavigator::SetFlat(bool v) {
  if (flat_ == v) return;
  flat_ = v;
  for (TNavButton* b : buttons_) b->SetFlat(v);
}

void TDBNavigator::SetHints(System::Classes::TStrings* hints) {
  // Assigning the navigator's own list to itself needs no work. A null list clears the hints, and
  // HintsChanged then brings back the standard ones.
  if (hints == hints_) return;
  if (hints)
    hints_->Assign(hints);
  else
    hints_->Clear();
}

void TDBNavigator::HintsChanged(System::TObject*) {
  for (int i = 0; i < kNavButtonCount; ++i) {
    // Missing or empty lines fall back to the standard hint. With the lines "" and "Back", the
    // first button keeps "First record", the second shows "Back" and the rest keep their own.
    const UnicodeString h = i < hints_->Count() ? hints_->Strings(i) : UnicodeString();
    buttons_[i]->SetHint(h.IsEmpty() ? UnicodeString(kNavHints[i]) : h);
  }
}

void TDBNavigator::SetBounds(int left, int top, int width, int height) {
  TCustomPanel::SetBounds(left, top, width, height);
  LayoutButtons();
}

void TDBNavigator::LayoutButtons() {
  // Bounds can be set before the constructor has created the buttons; there is nothing to lay out
  // then.
  if (!buttons_[0]) return;
  int count = 0;
  for (TNavButton* b : buttons_)
    if (b->Visible()) ++count;
  // Also prevents the division by zero below.
  if (count == 0) return;
  const int w = Width() / count;
  // The pixels left over by the division go one each to the first visible buttons, so the row
  // fills the width exactly. At width 241 with ten buttons, w is 24 and extra is 1: the first is
  // 25 wide and the other nine are 24.
  int extra = Width() - w * count;
  int x = 0;
  for (TNavButton* b : buttons_) {
    if (!b->Visible()) {
      // A hidden button gets zero width at the current position and does not move the ones after
      // it.
      b->SetBounds(x, 0, 0, Height());
      continue;
    }
    const int bw = w + (extra > 0 ? 1 : 0);
    if (extra > 0) --extra;
    b->SetBounds(x, 0, bw, Height());
    x += bw;
  }
}

void TDBNavigator::ClickHandler(System::TObject* sender) {
  if (auto* b = dynamic_cast<TNavButton*>(sender)) BtnClick(b->Index());
}

// Carries out the button's action if the source is active, then raises the event. The event also
// comes when no dataset is open, but not if the action throws.
void TDBNavigator::BtnClick(TNavigateBtn index) {
  TDataSource* source = DataSource();
  if (source && source->State() != Data::Db::dsInactive) {
    Data::Db::TDataSet* ds = source->DataSet();
    switch (index) {
      case nbFirst:
        ds->First();
        break;
      case nbPrior:
        ds->Prior();
        break;
      case nbNext:
        ds->Next();
        break;
      case nbLast:
        ds->Last();
        break;
      case nbInsert:
        ds->Insert();
        break;
      case nbEdit:
        ds->Edit();
        break;
      case nbPost:
        ds->Post();
        break;
      case nbCancel:
        ds->Cancel();
        break;
      case nbRefresh:
        ds->Refresh();
        break;
      case nbDelete:
        // Asks first unless ConfirmDelete is off. Anything but OK keeps the record, though the
        // click event below is still raised.
        if (!confirmDelete_ ||
            Vcl::Dialogs::MessageDlg(u"Delete record?", Vcl::Dialogs::mtConfirmation,
                                     Vcl::Dialogs::TMsgDlgButtons() << Vcl::Dialogs::mbOK << Vcl::Dialogs::mbCancel,
                                     0) == Vcl::Controls::mrOk)
          ds->Delete();
        break;
      case nbApplyUpdates:
      case nbCancelUpdates:
        break;
    }
  }
  // At design time the event stays silent, so that form code does not run in the designer.
  if (!ComponentState().Contains(System::Classes::csDesigning) && onNavClick_) onNavClick_(this, index);
}

// Sets the buttons that depend on the cursor position and on whether there are records: backward
// moves stop at the beginning, forward moves at the end, and deleting needs a modifiable dataset
// that is not empty.
void TDBNavigator::DataChanged() {
  // Every later use of the dataset is guarded by this flag through &&, so DataSet() is not touched
  // while the link is inactive.
  const bool active = Enabled() && link_->Active();
  const bool up = active && !link_->Bof();
  const bool down = active && !link_->Eof();
  buttons_[nbFirst]->SetEnabled(up);
  buttons_[nbPrior]->SetEnabled(up);
  buttons_[nbNext]->SetEnabled(down);
  buttons_[nbLast]->SetEnabled(down);
  buttons_[nbDelete]->SetEnabled(active && link_->DataSet()->CanModify() && !link_->DataSet()->IsEmpty());
  buttons_[nbApplyUpdates]->SetEnabled(false);
  buttons_[nbCancelUpdates]->SetEnabled(false);
  Invalidate();
}

// Sets the buttons that depend on the edit state. Insert stays available during an edit, Post and
// Cancel need one, and Refresh needs only an open dataset that is not being edited.
void TDBNavigator::EditingChanged() {
  const bool active = Enabled() && link_->Active();
  const bool canModify = active && link_->DataSet()->CanModify();
  const bool editing = active && link_->Editing();
  buttons_[nbInsert]->SetEnabled(canModify);
  buttons_[nbEdit]->SetEnabled(canModify && !editing);
  buttons_[nbPost]->SetEnabled(canModify && editing);
  buttons_[nbCancel]->SetEnabled(canModify && editing);
  buttons_[nbRefresh]->SetEnabled(active && !editing);
  Invalidate();
}

// The two methods cover different buttons, so opening, closing or swapping the dataset needs both.
void TDBNavigator::ActiveChanged() {
  DataChanged();
  EditingChanged();
}

void TDBNavigator::CMEnabledChanged(Winapi::Messages::TMessage& message) {
  TCustomPanel::CMEnabledChanged(message);
  // Both update methods take Enabled() into account, so switching the navigator on or off has to
  // work out the buttons again.
  ActiveChanged();
}
// ---

}  // namespace Vcl::Dbctrls
