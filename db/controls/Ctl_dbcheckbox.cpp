/*
 * Takes over both directions between the check box and its field: a data change turns the field
 * into a state through GetFieldState, and an update turns the state back into a field value. Both
 * go through the field link that the constructor gets from the base class by message. WndProc adds
 * the user click event on top of the inherited mouse handling.
 */
#include "db/controls/Ctl_dbcheckbox.h"

#include "db/datasets/Db_fieldutils.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/rtl/Rtl_strutils.h"

using Vcl::Stdctrls::cbChecked;
using Vcl::Stdctrls::cbGrayed;
using Vcl::Stdctrls::cbUnchecked;

namespace {

// The first element of a ";" list, trimmed.
System::UnicodeString FirstValue(const System::UnicodeString& list) {
  // Pos counts from 1 and gives 0 when there is no separator. "Yes ; Y" gives 5, so characters 1
  // to 4 are taken and trimmed to "Yes"; "; No" gives 1 and an empty text.
  const int end = list.Pos(u";");
  return System::Sysutils::Trim(end > 0 ? list.SubString(1, end - 1) : list);
}

}  // namespace

void TCTL_DBCheckBox::Publish(System::Typinfo::TPublisher<TCTL_DBCheckBox>& p) {
  p.Prop(u"ValueGrayed", &TCTL_DBCheckBox::getValueGrayed, &TCTL_DBCheckBox::SetValueGrayed);
  p.Prop(u"OnUserClick", &TCTL_DBCheckBox::getOnUserClick, &TCTL_DBCheckBox::setOnUserClick)
      .Type(u"FPtr_ControlButtonClick");
}

TCTL_DBCheckBox::TCTL_DBCheckBox(TComponent* owner) : TDBCheckBox(owner) {
  Data::Db::TFieldDataLink* link = GetDataLink();
  link->SetOnDataChange(System::Classes::TNotifyEvent(this, &TCTL_DBCheckBox::DataChange));
  link->SetOnUpdateData(System::Classes::TNotifyEvent(this, &TCTL_DBCheckBox::UpdateData));
}

Data::Db::TFieldDataLink* TCTL_DBCheckBox::GetDataLink() {
  return reinterpret_cast<Data::Db::TFieldDataLink*>(Perform(Vcl::Controls::CM_GETDATALINK));
}

void TCTL_DBCheckBox::SetValueGrayed(const UnicodeString& value) {
  fValueGrayed = value;
  GetDataLink()->Modified();
}

bool TCTL_DBCheckBox::ValueMatch(const UnicodeString& list, const UnicodeString& text) {
  return ValueInList(list, text);
}

Vcl::Stdctrls::TCheckBoxState TCTL_DBCheckBox::GetFieldState() {
  Data::Db::TField* field = Field();
  if (!field) return cbUnchecked;
  if (field->DataType() == Data::Db::ftBoolean) {
    if (field->IsNull()) return cbGrayed;
    return field->AsBoolean() ? cbChecked : cbUnchecked;
  }
  const UnicodeString text = field->IsNull() ? UnicodeString() : field->Text();
  // The grayed list is asked first, so a text such as "2" that stands in both lists shows grayed,
  // not checked.
  if (ValueMatch(fValueGrayed, text)) return cbGrayed;
  if (ValueMatch(ValueChecked(), text)) return cbChecked;
  return cbUnchecked;
}

void TCTL_DBCheckBox::DataChange(System::TObject*) { SetState(GetFieldState()); }

void TCTL_DBCheckBox::UpdateData(System::TObject*) {
  Data::Db::TField* field = Field();
  if (!field) return;
  if (field->DataType() == Data::Db::ftBoolean) {
    if (State() == cbGrayed)
      field->Clear();
    else
      field->SetAsBoolean(State() == cbChecked);
    return;
  }
  const UnicodeString text = FirstValue(State() == cbUnchecked ? ValueUnchecked()
                                        : State() == cbChecked ? ValueChecked()
                                                               : fValueGrayed);
  // "NULL" means clearing only for an integer field; a text field stores the word itself.
  if (text.IsEmpty() || (DB::IsIntegerField(field) && text == u"NULL"))
    field->Clear();
  else
    field->SetText(text);
}

void TCTL_DBCheckBox::WndProc(Winapi::Messages::TMessage& message) {
  // The inherited handling runs first, so a handler of OnUserClick already sees the toggled state.
  TDBCheckBox::WndProc(message);
  if (!OnUserClick || message.Msg != WM_LBUTTONUP) return;
  // The earlier setting is kept and put back, also when SetFocus throws, so a suspension begun by
  // a caller survives.
  const bool disabled = ClicksDisabled();
  SetClicksDisabled(true);
  try {
    if (CanFocus()) SetFocus();
  } catch (...) {
    SetClicksDisabled(disabled);
    throw;
  }
  SetClicksDisabled(disabled);
  if (Focused()) OnUserClick(this);
}

void TCTL_DBCheckBox::Click() { TDBCheckBox::Click(); }

namespace Ctl_dbcheckbox {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TCTL_DBCheckBox::StaticClass()}); }
}  // namespace Ctl_dbcheckbox
