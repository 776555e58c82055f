/*
 * Keeps a speed button's enabled state in step with a dataset. The button's data link reports
 * activation, data and editing changes, and its three handlers all lead to UpdateEnabled, which
 * works the state out anew from the dataset and ButtonKind. The data source is held by both the
 * button and the link, so changes must go through setDataSource.
 */
#include "db/controls/Ctl_dbspeedbutton.h"

#include "platform/rtl/Rtl_palette.h"

void TCTL_DBSpeedButton::Publish(System::Typinfo::TPublisher<TCTL_DBSpeedButton>& p) {
  p.Prop(u"DataSource", &TCTL_DBSpeedButton::getDataSource, &TCTL_DBSpeedButton::setDataSource);
  p.Prop(u"ButtonKind", &TCTL_DBSpeedButton::getButtonKind, &TCTL_DBSpeedButton::setButtonKind).Default(kDBSBK_None);
}

TCTL_DBSpeedButton::TCTL_DBSpeedButton(System::Classes::TComponent* owner) : TCTL_SpeedButton(owner) {
  FDataLink = new DB::CDataLink(nullptr, true);
  FDataLink->OnActiveChanged = DB::TDataLinkActiveEvent(this, &TCTL_DBSpeedButton::ActiveChange);
  FDataLink->OnDataSetChanged = DB::TDataLinkEvent(this, &TCTL_DBSpeedButton::DataChange);
  FDataLink->OnEditingChanged = DB::TDataLinkEvent(this, &TCTL_DBSpeedButton::EditingChange);
}

TCTL_DBSpeedButton::~TCTL_DBSpeedButton() {
  // The link's events point at this button, so the link must not outlive it.
  delete FDataLink;
  FDataLink = nullptr;
}

void TCTL_DBSpeedButton::setDataSource(Data::Db::TDataSource* source) {
  if (FDataSource && FDataSource != source) FDataSource->RemoveFreeNotification(this);
  FDataSource = source;
  if (source) source->FreeNotification(this);
  FDataLink->SetDataSource(source);
  UpdateEnabled();
}

void TCTL_DBSpeedButton::Notification(System::Classes::TComponent* component, System::Classes::TOperation operation) {
  TCTL_SpeedButton::Notification(component, operation);
  // Clearing through the setter detaches the link as well and recomputes the enabled state.
  if (operation == System::Classes::opRemove && FDataSource &&
      component == static_cast<System::Classes::TComponent*>(FDataSource))
    setDataSource(nullptr);
}

void TCTL_DBSpeedButton::UpdateEnabled() {
  if (!FDataLink) return;
  Data::Db::TDataSet* ds = FDataLink->DataSet();
  // False whenever there is no dataset, so the cases below may use ds once canModify or browsing
  // holds. An empty modifiable dataset in browse state enables Insert only; one with records in
  // edit state enables Edit only.
  const bool canModify = FDataLink->Active() && ds && ds->CanModify();
  const bool browsing = canModify && ds->State() == Data::Db::dsBrowse;
  switch (ButtonKind) {
    case kDBSBK_Insert:
      SetEnabled(browsing);
      break;
    case kDBSBK_Edit:
      SetEnabled(canModify && !ds->IsEmpty());
      break;
    case kDBSBK_Dup:
      SetEnabled(browsing && !ds->IsEmpty());
      break;
    case kDBSBK_None:
      break;
  }
}

void TCTL_DBSpeedButton::ActiveChange(Data::Db::TDataSet*, bool) { UpdateEnabled(); }
void TCTL_DBSpeedButton::DataChange(Data::Db::TDataSet*) { UpdateEnabled(); }
void TCTL_DBSpeedButton::EditingChange(Data::Db::TDataSet*) { UpdateEnabled(); }

namespace Ctl_dbspeedbutton {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TCTL_DBSpeedButton::StaticClass()}); }
}  // namespace Ctl_dbspeedbutton
