// TCTL_DBSpeedButton: a speed button bound to a data source whose enabled state follows the
// dataset for one kind of action: insert (a modifiable dataset in browse state), edit (a
// modifiable, non-empty one) or duplicate (both). Kind None leaves the enabled state alone.
#pragma once

#include "db/datasets/Db_datalinks.h"
#include "ui/controls/Ctl_buttons.h"

enum EDBSpeedButtonKind { kDBSBK_None = 0, kDBSBK_Insert = 1, kDBSBK_Edit = 2, kDBSBK_Dup = 3 };
PLATFORM_ENUM_TYPEINFO(EDBSpeedButtonKind, kDBSBK_None, kDBSBK_Insert, kDBSBK_Edit, kDBSBK_Dup)

class TCTL_DBSpeedButton : public TCTL_SpeedButton {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_DBSpeedButton, TCTL_SpeedButton, "TCTL_DBSpeedButton")
 public:
  explicit TCTL_DBSpeedButton(System::Classes::TComponent* owner);
  ~TCTL_DBSpeedButton() override;

  Data::Db::TDataSource* getDataSource() const { return FDataSource; }
  void setDataSource(Data::Db::TDataSource* source);
  // Takes effect at the next data event or setDataSource.
  EDBSpeedButtonKind ButtonKind = kDBSBK_None;
  EDBSpeedButtonKind getButtonKind() const { return ButtonKind; }
  void setButtonKind(EDBSpeedButtonKind kind) { ButtonKind = kind; }

  void UpdateEnabled();

 protected:
  void Notification(System::Classes::TComponent* component, System::Classes::TOperation operation) override;

 private:
  void ActiveChange(Data::Db::TDataSet* dataSet, bool active);
  void DataChange(Data::Db::TDataSet* dataSet);
  void EditingChange(Data::Db::TDataSet* dataSet);
  Data::Db::TDataSource* FDataSource = nullptr;
  DB::CDataLink* FDataLink = nullptr;
};

namespace Ctl_dbspeedbutton {
// Puts TCTL_DBSpeedButton on the palette page "TVR_DB".
void Register();
}  // namespace Ctl_dbspeedbutton
