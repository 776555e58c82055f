// The export's missing-parameters dialog: one grid row per value the export still lacks;
// the user supplies values row by row in the grid or for all rows of one kind at once, typed
// or picked from a list. The rows live in the table tblRecordTable of the local SQLite working
// copy, the value lists in its lookup tables; OK hands the values back in the records.
#pragma once

#include <vector>

#include "addin/Qm_dlg_progressbar.h"
#include "export/Qm_missingparameter.h"
#include "platform/Platform.h"
#include "platform/data/Data_uniquery.h"
#include "platform/dx/Dx_dbeditors.h"
#include "platform/dx/Dx_editors.h"
#include "platform/dx/Dx_grid.h"
#include "platform/vcl/Vcl_buttons.h"
#include "platform/vcl/Vcl_groupbox.h"
#include "tester/files/Qm_jsonlist.h"

class TDLG_MissingParameter : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_MissingParameter, TForm, "TDLG_MissingParameter")
 public:
  using CRecords = std::vector<QUORV_M::CMissingParameter>;
  using CMap = QUORV_M::CDefList::Map;

  explicit TDLG_MissingParameter(TComponent* owner);
  ~TDLG_MissingParameter() override;

  // True when closed with OK: the records then hold the applied values (unit included; empty
  // where none was applied). Otherwise the records stay as they were.
  bool Execute(TDLG_PROGRESSBAR* progress, CRecords& records, CMap rcdKinds, CMap rcdTypes, CMap characteristics,
               CMap equipKinds);

  // The texts of a parameter kind (0 to 8) and of a tester object type; empty for others.
  static UnicodeString ParameterKindText(int kind);
  static UnicodeString ObjectTypeText(int type);
  // The value as stored for the kind: kind 2 turns its first "," into "."; the kind's unit is
  // appended when the value does not contain it yet.
  static UnicodeString ValueWithUnit(int kind, const UnicodeString& value);

  void FillLookupTables(const CMap& rcdKinds, const CMap& rcdTypes, const CMap& characteristics);
  void FillRecordTable(TDLG_PROGRESSBAR* progress);
  // The value (with the kind's unit) into row id of the table and record id of the list.
  void ApplyValue(int kind, int id, const UnicodeString& value);
  void UpdateEditorStates();
  void ShowGridEdit(const System::Types::TRect& cell, const Variant& value);
  void ShowGridLookup(const System::Types::TRect& cell, const Variant& value, int kind);
  void LoadLookupList(Cxdblookupcombobox::TcxLookupComboBox* box, const UnicodeString& text, int kind);

  void fB_OkClick(TObject* Sender);
  void fBtn_CountRecordsClick(TObject* Sender);
  void fcxGridDBDBTableViewCellClick(Cxgrid::TcxCustomGridTableView* Sender,
                                     Cxgrid::TcxGridTableDataCellViewInfo* ACellViewInfo, TMouseButton AButton,
                                     TShiftState AShift, bool& AHandled);
  void fCB_AllDtaClick(TObject* Sender);
  void fCB_OnlyselctedClick(TObject* Sender);
  void fcxParameterTypPropertiesChange(TObject* Sender);
  void fsp_refreshDataClick(TObject* Sender);
  void fcxMaskEditKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void fcxMaskEditKeyPress(TObject* Sender, WideChar& Key);
  void fcxMaskEditPropertiesChange(TObject* Sender);
  void cxLookupComboBoxPropertiesChange(TObject* Sender);
  void fcxLookupComboBoxPropertiesPopup(TObject* Sender);
  void fcxLookupComboBox_TempPropertiesPopup(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormResize(TObject* Sender);

  TPanel* fP_Bottom;
  Cxdbnavigator::TcxDBNavigator* cxDBNavigator;
  TSpeedButton* fBtn_CountRecords;
  TGroupBox* fGB_Choice;
  TCheckBox* fCB_AllDta;
  TCheckBox* fCB_Onlyselcted;
  TLabel* fL_Parameter;
  TLabel* fL_Eingabe;
  Cxcombobox::TcxComboBox* fcxParameterTyp;
  Cxmaskedit::TcxMaskEdit* fcxMaskEdit;
  Cxdblookupcombobox::TcxLookupComboBox* fcxLookupComboBox;
  TSpeedButton* fsp_refreshData;
  Cxmaskedit::TcxMaskEdit* fcxMaskEditGrid;
  Cxdblookupcombobox::TcxLookupComboBox* fcxLookupComboBox_Temp;
  Cxstyles::TcxStyle* cxStyle_Header;
  Cxgrid::TcxGrid* fcxGrid;
  Cxgrid::TcxGridLevel* fcxGridLevel;
  Cxgrid::TcxGridDBTableView* fcxGridDBDBTableView;
  Cxgrid::TcxGridDBColumn* fcxViewColumn_id;
  Cxgrid::TcxGridDBColumn* fcxViewColumn_FacilityNo;
  Cxgrid::TcxGridDBColumn* fcxViewColumn_FacilityName;
  Cxgrid::TcxGridDBColumn* fcxViewColumn_ObjectDBNo;
  Cxgrid::TcxGridDBColumn* fcxViewColumn_ObjectNo;
  Cxgrid::TcxGridDBColumn* fcxViewColumn_ObjectName;
  Cxgrid::TcxGridDBColumn* fcxViewColumn_ObjectTypeStr;
  Cxgrid::TcxGridDBColumn* fcxViewColumn_ParameterType;
  Cxgrid::TcxGridDBColumn* fcxViewColumn_Parameter;
  Cxgrid::TcxGridDBColumn* fcxViewColumn_Value;
  TButton* fB_Ok;
  TButton* fB_Cancel;
  Cxlocalizer::TcxLocalizer* cxLocalizer;
  Uni::TUniConnection* UniConnection;
  Uni::TSQLiteUniProvider* SQLiteUniProvider;
  Uni::TUniQuery* UniQueryGrid;
  Uni::TUniQuery* UniQueryTemp;
  Uni::TUniQuery* UniQueryComboBox;
  Data::Db::TDataSource* DataSourceGrid;
  Data::Db::TDataSource* DataSourceTemp;
  Data::Db::TDataSource* DataSourceComboBox;

  const CRecords& Records() const { return fRecords; }
  int InputMode() const { return fInputMode; }

 private:
  void BuildForm();
  void SetTexts();
  void SetupColumns();
  // The statement as the query's only line.
  static void Prepare(Uni::TUniQuery* query, const UnicodeString& sql);
  // Kind and id of the one selected row; false unless exactly one row is selected.
  bool SelectedRow(int& kind, int& id);
  void ApplyToSelectedRow(const UnicodeString& text);

  CRecords fRecords;
  int fInputMode = 0;
};

extern TDLG_MissingParameter* DLG_MissingParameter;
