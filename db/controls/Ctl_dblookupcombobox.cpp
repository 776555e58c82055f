/*
 * Ties a lookup combo box to the buttons beside it. The box owns the button object and passes on
 * its bounds, key presses, enabled and visible changes and the published button properties. The
 * button object in turn asks the box for data source, field and read-only state, so both work on
 * one binding. Clear and refresh act on the box's own key value while it is only a picker over a
 * list; otherwise they take the inherited path.
 */
#include "db/controls/Ctl_dblookupcombobox.h"

#include "platform/rtl/Rtl_palette.h"

// ---------------------------------------------------------------------------
// The buttons

TCTL_DBLookupComboBox::CButtons::CButtons(TCTL_DBLookupComboBox* box) : DB::ADBControlButtons(box), fComboBox(box) {}

// Asking for the dataset as well lets DoRefresh use ListSource()->DataSet() without a test of its
// own.
bool TCTL_DBLookupComboBox::CButtons::IsListOnly() const {
  return !fComboBox->DataSource() && fComboBox->ListSource() && fComboBox->ListSource()->DataSet();
}

void TCTL_DBLookupComboBox::CButtons::DoClearField() {
  // Without a data source there is no bound field to clear, so the box's key value is emptied
  // instead.
  if (IsListOnly())
    fComboBox->SetKeyValue(Variant::Null());
  else
    DB::ADBControlButtons::DoClearField();
}

void TCTL_DBLookupComboBox::CButtons::DoRefresh() {
  if (!IsListOnly()) return DB::ADBControlButtons::DoRefresh();
  // The key is copied first because the next line overwrites it. With key 2 selected the box goes
  // 2, null, reload, 2, so the last call sets the key afresh against the reloaded list.
  const Variant key = fComboBox->KeyValue();
  fComboBox->SetKeyValue(Variant::Null());
  fComboBox->ListSource()->DataSet()->Refresh();
  fComboBox->SetKeyValue(key);
}

bool TCTL_DBLookupComboBox::CButtons::getReadOnly() { return fComboBox->ReadOnly(); }

bool TCTL_DBLookupComboBox::CButtons::getEnabled() {
  // A picker without a data source has no bound dataset whose state could rule the buttons, so a
  // list source is enough. Once a data source is set, the inherited rule decides.
  if (!fComboBox->DataSource() && fComboBox->ListSource()) return true;
  return DB::ADBControlButtons::getEnabled();
}

Data::Db::TDataSource* TCTL_DBLookupComboBox::CButtons::getDataSource() { return fComboBox->DataSource(); }

Data::Db::TField* TCTL_DBLookupComboBox::CButtons::getField() { return fComboBox->Field(); }

// ---------------------------------------------------------------------------
// The box

TCTL_DBLookupComboBox::TCTL_DBLookupComboBox(TComponent* owner)
    : TDBLookupComboBox(owner), fButtons(new CButtons(this)) {}

TCTL_DBLookupComboBox::~TCTL_DBLookupComboBox() {
  // The member is nulled before the delete, so a resize or state message that arrives while the
  // buttons go down finds null and skips them.
  CButtons* buttons = fButtons;
  fButtons = nullptr;
  delete buttons;
}

void TCTL_DBLookupComboBox::Loaded() {
  TDBLookupComboBox::Loaded();
  fButtons->Loaded();
}

void TCTL_DBLookupComboBox::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  // The buttons see the key first. A handler that uses it up sets it to 0, and the combo box then
  // never gets it.
  fButtons->KeyDown(key, shift);
  if (key != 0) TDBLookupComboBox::KeyDown(key, shift);
}

void TCTL_DBLookupComboBox::SetBounds(int left, int top, int width, int height) {
  TDBLookupComboBox::SetBounds(left, top, width, height);
  if (fButtons) fButtons->SetButtonBounds(left, top, width, height);
}

void TCTL_DBLookupComboBox::CMEnabledChanged(Winapi::Messages::TMessage& message) {
  // Inherited handling comes first, so the buttons are updated after the box has dealt with its
  // new state.
  TDBLookupComboBox::CMEnabledChanged(message);
  if (fButtons) fButtons->UpdateButtons();
}

void TCTL_DBLookupComboBox::CMVisibleChanged(Winapi::Messages::TMessage& message) {
  TDBLookupComboBox::CMVisibleChanged(message);
  if (fButtons) fButtons->UpdateButtons();
}

// Unlike the message handlers this has no null test, so it may be called only while the button
// object exists.
void TCTL_DBLookupComboBox::UpdateButtons() { fButtons->UpdateButtons(); }

void TCTL_DBLookupComboBox::Publish(System::Typinfo::TPublisher<TCTL_DBLookupComboBox>& p) {
  using T = TCTL_DBLookupComboBox;
  p.Prop(u"VisibleButtons", &T::getVisibleButtons, &T::setVisibleButtons).Default(EControlButtons());
  p.Prop(u"OnEllipsisButtonClick", &T::getOnEllipsisButtonClick, &T::setOnEllipsisButtonClick)
      .Type(u"FPtr_ControlButtonClick");
  p.Prop(u"OnOpenButtonClick", &T::getOnOpenButtonClick, &T::setOnOpenButtonClick).Type(u"FPtr_ControlButtonClick");
  p.Prop(u"OnClearButtonClick", &T::getOnClearButtonClick, &T::setOnClearButtonClick).Type(u"FPtr_ControlButtonClick");
  p.Prop(u"OnRefreshButtonClick", &T::getOnRefreshButtonClick, &T::setOnRefreshButtonClick)
      .Type(u"FPtr_ControlButtonClick");
  p.Prop(u"OnButtonClick", &T::getOnButtonClick, &T::setOnButtonClick).Type(u"FPtr_ControlButtonClickEx");
  p.Prop(u"Hint_Ellipsis", &T::getHint_Ellipsis, &T::setHint_Ellipsis);
  p.Prop(u"Hint_Clear", &T::getHint_Clear, &T::setHint_Clear);
  p.Prop(u"Hint_Open", &T::getHint_Open, &T::setHint_Open);
  p.Prop(u"Hint_Calculate", &T::getHint_Calculate, &T::setHint_Calculate);
  p.Prop(u"Hint_Options", &T::getHint_Options, &T::setHint_Options);
  p.Prop(u"Hint_Check", &T::getHint_Check, &T::setHint_Check);
  p.Prop(u"Hint_Refresh", &T::getHint_Refresh, &T::setHint_Refresh);
}

namespace Ctl_dblookupcombobox {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TCTL_DBLookupComboBox::StaticClass()}); }
}  // namespace Ctl_dblookupcombobox
