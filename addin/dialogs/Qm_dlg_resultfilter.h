// The result filter of the import: the measurement results in a grid with a tick per row,
// all ticked at first; OK leaves the ticked results in the caller's list. The rows live in
// the table tblResults of the local SQLite working copy; every click is a statement on it.
#pragma once

#include <map>
#include <vector>

#include "import/database/Qm_resultparameter.h"
#include "platform/Platform.h"
#include "platform/data/Data_uniquery.h"
#include "platform/dx/Dx_dbeditors.h"
#include "platform/dx/Dx_editors.h"
#include "platform/dx/Dx_grid.h"
#include "platform/vcl/Vcl_buttons.h"

class TDLG_ResultFilter : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_ResultFilter, TForm, "TDLG_ResultFilter")
 public:
  using CResults = std::vector<QUORV_M::CEI_TRI_ResultWithParameter>;

  explicit TDLG_ResultFilter(TComponent* owner);
  ~TDLG_ResultFilter() override;

  // Takes the results out of the list and shows them. True when closed with OK: the list then
  // holds the ticked results in their order (empty when none is ticked). Cancel leaves the
  // list empty; a failure warns and gives the list back as it was handed in.
  bool Execute(CResults& results);
  // One row per working-list result; a failing insert warns and ends the fill.
  void FillResultTable();

  void fBt_SelectAllClick(TObject* Sender);
  void fBt_DeselctAllClick(TObject* Sender);
  void fcxGridDBDBTableViewMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void fcxGridDBDBTableViewCellClick(Cxgrid::TcxCustomGridTableView* Sender,
                                     Cxgrid::TcxGridTableDataCellViewInfo* ACellViewInfo, TMouseButton AButton,
                                     TShiftState AShift, bool& AHandled);
  void fBtn_CountRecordsClick(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

  TPanel* fP_Bottom;
  Cxdbnavigator::TcxDBNavigator* cxDBNavigator;
  TSpeedButton* fBtn_CountRecords;
  Cxgrid::TcxGrid* fcxGrid;
  Cxgrid::TcxGridLevel* fcxGridLevel;
  Cxstyles::TcxStyle* cxStyle_Header;
  Cxgrid::TcxGridDBTableView* fcxGridDBDBTableView;
  Cxgrid::TcxGridDBColumn* fcxViewColDoImport;
  Cxgrid::TcxGridDBColumn* fcxViewColDate;
  Cxgrid::TcxGridDBColumn* fcxViewColNumber;
  Cxgrid::TcxGridDBColumn* fcxViewColGroupNo;
  Cxgrid::TcxGridDBColumn* fcxViewColParentDsg;
  Cxgrid::TcxGridDBColumn* fcxViewColParentNo;
  Cxgrid::TcxGridDBColumn* fcxViewColResultDsg;
  Cxgrid::TcxGridDBColumn* fcxViewColResultValue;
  Cxgrid::TcxGridDBColumn* fcxViewColUnit;
  TButton* fBt_DeselctAll;
  TButton* fBt_SelectAll;
  TButton* fB_Ok;
  TButton* fB_Cancel;
  Cxlocalizer::TcxLocalizer* cxLocalizer;
  Uni::TUniConnection* UniConnection;
  Uni::TSQLiteUniProvider* SQLiteUniProvider;
  Uni::TUniQuery* UniQueryGrid;
  Uni::TUniQuery* UniQuery;
  Data::Db::TDataSource* DataSourceGrid;
  Data::Db::TDataSource* DataSourceTemp;

  const CResults& Results() const { return fResults; }

 private:
  void BuildForm();
  void SetupFields();
  void MarkAll(bool state);
  // The statement as the scratch query's only line, its parameters cleared for setting.
  void Prepare(const UnicodeString& sql);

  CResults fResults;
  std::map<int, QUORV_M::CEI_TRI_ResultWithParameter> fMap;
};

extern TDLG_ResultFilter* DLG_ResultFilter;
