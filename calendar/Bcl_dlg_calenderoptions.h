// The calendar options dialog: the switches of "BCL.ini" and the three holiday tables of
// the holidays data module in grids.
#pragma once

#include "db/controls/Ctl_dbnavigator.h"
#include "platform/Platform.h"
#include "platform/dx/Dx_grid.h"
#include "platform/vcl/Vcl_buttons.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_groupbox.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_tabs.h"
#include "ui/forms/Btl_formcreators.h"

namespace BCL {

class TDLG_CalenderOptions : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_CalenderOptions, TForm, "TDLG_CalenderOptions")
 public:
  explicit TDLG_CalenderOptions(TComponent* owner);

  // True when the user confirmed; then the settings are written and the tables saved.
  bool Execute();
  void ReadOptions();
  void WriteOptions();
  void fBtn_HelpClick(TObject* Sender);
  void fBtn_CalcHolidaysResetClick(TObject* Sender);
  void fBtn_FixedHolidaysResetClick(TObject* Sender);
  // F1 opens the help like the Help button.
  void FormKeyDown(TObject* Sender, WORD& Key, System::Classes::TShiftState Shift);
  // Captions, hints and column captions from the text repository.
  void AfterConstruction() override;

  Vcl::Comctrls::TPageControl* fPC_Main;
  Vcl::Comctrls::TTabSheet* fTS_General;
  Vcl::Stdctrls::TGroupBox* fGB_IntervalCalculation;
  Vcl::Stdctrls::TCheckBox* fCB_ChristianHoliday;
  Vcl::Stdctrls::TCheckBox* fCB_NationalHoliday;
  Vcl::Stdctrls::TCheckBox* fCB_Weekend;
  Vcl::Stdctrls::TCheckBox* fCB_PrivateHoliday;
  Vcl::Stdctrls::TGroupBox* fGB_DateShifting;
  Vcl::Stdctrls::TRadioButton* fRBtn_Increment;
  Vcl::Stdctrls::TRadioButton* fRBtn_Decrement;
  Vcl::Comctrls::TTabSheet* fTS_CalcHolidays;
  TCTL_DBNavigator* fDBNavigator_CalcHolidays;
  Vcl::Buttons::TSpeedButton* fBtn_CalcHolidaysReset;
  Cxgrid::TcxGrid* fDBGrid_CalcHolidays;
  Cxgrid::TcxGridDBTableView* fDBGrid_CalcHolidaysView;
  Vcl::Comctrls::TTabSheet* fTS_FixedHolidays;
  TCTL_DBNavigator* fDBNavigator_FixedHolidays;
  Vcl::Buttons::TSpeedButton* fBtn_FixedHolidaysReset;
  Cxgrid::TcxGrid* fDBGrid_FixHolidays;
  Cxgrid::TcxGridDBTableView* fDBGrid_FixHolidaysView;
  Vcl::Comctrls::TTabSheet* fTS_PrivateHolidays;
  TCTL_DBNavigator* fDBNavigator_PrivateHolidays;
  Cxgrid::TcxGrid* fDBGrid_PrivateHolidays;
  Cxgrid::TcxGridDBTableView* fDBGrid_PrivateHolidaysView;
  Vcl::Extctrls::TPanel* fPanel_Bottom;
  Vcl::Stdctrls::TButton* fBtn_Ok;
  Vcl::Stdctrls::TButton* fBtn_Cancel;
  Vcl::Stdctrls::TButton* fBtn_Help;
  Data::Db::TDataSource* fDS_CalcHolidays;
  Data::Db::TDataSource* fDS_FixedHolidays;
  Data::Db::TDataSource* fDS_PrivateHolidays;
};

extern TDLG_CalenderOptions* DLG_CalenderOptions;
extern BTL::GAuto_FormCreator<TDLG_CalenderOptions> gDLG_CalenderOptions;

}  // namespace BCL
