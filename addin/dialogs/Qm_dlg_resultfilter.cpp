/*
 * Lets the user choose which measurement results to import by ticking rows in a grid bound to a
 * SQLite table. Execute is the way in: it copies the caller's list, opens the working copy,
 * inserts a row per result, opens the grid's query and blocks in ShowModal. Tick changes run as
 * SQL on UniQuery, after which the grid's own dataset is refreshed so that the display follows.
 * After OK, the ticked k_id values are looked up in fMap, which leads back to the result entries.
 * UniQuery is one scratch query shared by all these steps, so a new statement replaces the
 * previous one.
 */
#include "addin/dialogs/Qm_dlg_resultfilter.h"

#include "addin/Qm_codetexts.h"
#include "addin/Qm_i18n.h"
#include "addin/dialogs/Qm_dlgbuild.h"
#include "addin/dialogs/Qm_workcopy.h"
#include "host/awu/Awe_formcreator.h"
#include "host/awu/Awu_addin.h"
#include "host/records/Qhro_all.h"
#include "io/Btl_ini_language.h"
#include "platform/win/Win_keys.h"

// Null by constant initialisation, so it has a defined value before gDLG_ResultFilter below is
// constructed with it.
TDLG_ResultFilter* DLG_ResultFilter = nullptr;

namespace {

AWE::GAuto_FormCreator<TDLG_ResultFilter> gDLG_ResultFilter(DLG_ResultFilter, false, false);

// One designed grid column. Through the member pointer, BuildForm stores the created column in its
// named field and SetupFields finds it again.
struct ColumnDesign {
  Cxgrid::TcxGridDBColumn* TDLG_ResultFilter::*member;
  const char16_t* name;
  const char16_t* field;
  // Shown until SetupFields replaces it with the text for textId; it stays if the query has no
  // such field.
  const char16_t* caption;
  int width;
  int textId;
};
// The columns are created in this order. Field lookup by name ignores case, so ColDate here
// matches colDate in the table.
const ColumnDesign kColumns[] = {
    {&TDLG_ResultFilter::fcxViewColDoImport, u"fcxViewColDoImport", u"ColDoImport", u"Importieren", 99, 700020222},
    {&TDLG_ResultFilter::fcxViewColDate, u"fcxViewColDate", u"ColDate", u"Datum", 146, 700020223},
    {&TDLG_ResultFilter::fcxViewColNumber, u"fcxViewColNumber", u"ColNumber", u"Nr.", 51, 700020224},
    {&TDLG_ResultFilter::fcxViewColGroupNo, u"fcxViewColGroupNo", u"ColGroupNo", u"Gruppe", 66, 700020225},
    {&TDLG_ResultFilter::fcxViewColParentDsg, u"fcxViewColParentDsg", u"ColParentDsg", u"Objekt-Bezeichnung", 158,
     700020226},
    {&TDLG_ResultFilter::fcxViewColParentNo, u"fcxViewColParentNo", u"ColParentNo", u"Objekt-Nr.", 90, 700020227},
    {&TDLG_ResultFilter::fcxViewColResultDsg, u"fcxViewColResultDsg", u"ColResultDsg", u"Ergebnis-Bezeichnung", 281,
     700020228},
    {&TDLG_ResultFilter::fcxViewColResultValue, u"fcxViewColResultValue", u"ColResultValue", u"Wert", 109,
     700020229},
    {&TDLG_ResultFilter::fcxViewColUnit, u"fcxViewColUnit", u"ColUnit", u"Einheit", 63, 700020230},
};

constexpr int kIdsCountRecords = 700020231;

using QUORV_M::Dlg::T;
using QUORV_M::Dlg::Make;

void Warn(const UnicodeString& text) { MessageDlg(text, mtWarning, TMsgDlgButtons() << mbOK, 0); }

}  // namespace

// BuildForm has to run first, since it creates the cxLocalizer used right after it. Without a
// current add-in, the ini name is used with no folder in front.
TDLG_ResultFilter::TDLG_ResultFilter(TComponent* owner) : TForm(owner) {
  BuildForm();
  AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn();
  cxLocalizer->SetFileName((addIn ? addIn->GetDataPath(true) : UnicodeString()) + u"CXLOCALIZATION.ini");
  cxLocalizer->SetLocale(1031);
  cxLocalizer->SetActive(true);
  // Pos counts from 1 and gives 0 for no match, so en_GB anywhere in the text replaces the locale
  // set above.
  if (BTL::ReadLanguage(UnicodeString()).Pos(u"en_GB") > 0) cxLocalizer->SetLocale(1033);
}

// The components made in BuildForm have this form as owner, and the owner deletes them, so nothing
// is freed by hand.
TDLG_ResultFilter::~TDLG_ResultFilter() = default;

// The order matters: connection, queries, data sources, then navigator and grid, because the later
// objects are handed pointers to the earlier ones.
void TDLG_ResultFilter::BuildForm() {
  SetName(u"DLG_ResultFilter");
  Font()->SetName(u"Tahoma");
  Font()->SetSize(8);
  SetCaption(u"Filter der Messungen");
  SetBorderStyle(bsSizeable);
  SetPosition(poMainFormCenter);
  // Lets the form see F1 before the focused control does.
  SetKeyPreview(true);
  SetClientWidth(1049);
  SetClientHeight(490);
  SetOnKeyDown(TKeyEvent(this, &TDLG_ResultFilter::FormKeyDown));

  // Data.
  SQLiteUniProvider = new Uni::TSQLiteUniProvider(this);
  SQLiteUniProvider->SetName(u"SQLiteUniProvider");
  UniConnection = new Uni::TUniConnection(this);
  UniConnection->SetName(u"UniConnection");
  UniConnection->SetProviderName(u"SQLite");
  // Statements are not committed one by one; the commit on disconnect set next is what keeps the
  // ticks in the file.
  UniConnection->SetAutoCommit(false);
  UniConnection->SetCommitOnDisconnect(true);
  UniQueryGrid = new Uni::TUniQuery(this);
  UniQueryGrid->SetName(u"UniQueryGrid");
  UniQueryGrid->SetConnection(UniConnection);
  // Only the text is set here; Execute opens the query once the table is filled.
  UniQueryGrid->SQL()->Add(u"select * from tblResults");
  UniQuery = new Uni::TUniQuery(this);
  UniQuery->SetName(u"UniQuery");
  UniQuery->SetConnection(UniConnection);
  DataSourceGrid = new Data::Db::TDataSource(this);
  DataSourceGrid->SetName(u"DataSourceGrid");
  // Typing in the grid must not start an edit of the dataset; ticks change through the update in
  // fcxGridDBDBTableViewMouseUp.
  DataSourceGrid->SetAutoEdit(false);
  DataSourceGrid->SetDataSet(UniQueryGrid);
  DataSourceTemp = new Data::Db::TDataSource(this);
  DataSourceTemp->SetName(u"DataSourceTemp");
  DataSourceTemp->SetDataSet(UniQuery);
  cxLocalizer = new Cxlocalizer::TcxLocalizer(this);
  cxLocalizer->SetName(u"cxLocalizer");

  // Top: navigator and record count, on the form itself.
  cxDBNavigator = Make<Cxdbnavigator::TcxDBNavigator>(this, this, u"cxDBNavigator", 4, 4, 150, 25);
  cxDBNavigator->SetDataSource(DataSourceGrid);
  QUORV_M::SetupWorkCopyNavigator(cxDBNavigator);
  cxDBNavigator->SetCaption(u"");
  fBtn_CountRecords = Make<TSpeedButton>(this, this, u"fBtn_CountRecords", 160, 4, 25, 25);
  fBtn_CountRecords->SetCaption(u"#");
  fBtn_CountRecords->SetHint(u"Datens\u00E4tze z\u00E4hlen...");
  fBtn_CountRecords->SetShowHint(true);
  fBtn_CountRecords->SetOnClick(TNotifyEvent(this, &TDLG_ResultFilter::fBtn_CountRecordsClick));

  // Bottom: the buttons, right-aligned.
  fP_Bottom = Make<TPanel>(this, this, u"fP_Bottom", 0, 449, 1049, 41);
  // Top 449 plus height 41 gives the client height of 490. The grid starts at 33 and is 416 high,
  // so it ends at 449, where this panel begins.
  fP_Bottom->SetAlign(alBottom);
  fP_Bottom->SetBevelOuter(Vcl::Extctrls::bvNone);
  // A panel takes its name as caption by default, which would otherwise show here.
  fP_Bottom->SetCaption(u"");
  const TAnchors right = TAnchors() << akTop << akRight;
  fBt_DeselctAll = Make<TButton>(this, fP_Bottom, u"fBt_DeselctAll", 643, 8, 105, 25);
  fBt_DeselctAll->SetCaption(u"Alles abw\u00E4hlen");
  fBt_DeselctAll->SetAnchors(right);
  fBt_DeselctAll->SetOnClick(TNotifyEvent(this, &TDLG_ResultFilter::fBt_DeselctAllClick));
  fBt_SelectAll = Make<TButton>(this, fP_Bottom, u"fBt_SelectAll", 754, 8, 105, 25);
  fBt_SelectAll->SetCaption(u"Alles ausw\u00E4hlen");
  fBt_SelectAll->SetAnchors(right);
  fBt_SelectAll->SetOnClick(TNotifyEvent(this, &TDLG_ResultFilter::fBt_SelectAllClick));
  fB_Ok = Make<TButton>(this, fP_Bottom, u"fB_Ok", 880, 8, 75, 25);
  fB_Ok->SetCaption(u"OK");
  fB_Ok->SetAnchors(right);
  // The modal result closes the dialog without a click handler, and Execute tests for exactly this
  // value.
  fB_Ok->SetModalResult(mrOk);
  fB_Cancel = Make<TButton>(this, fP_Bottom, u"fB_Cancel", 964, 8, 75, 25);
  fB_Cancel->SetCaption(u"Abbrechen");
  fB_Cancel->SetAnchors(right);
  fB_Cancel->SetCancel(true);
  fB_Cancel->SetModalResult(mrCancel);

  // The grid.
  const QUORV_M::CWorkCopyGrid grid = QUORV_M::MakeWorkCopyGrid(this, DataSourceGrid, 33, 1049, 416);
  cxStyle_Header = grid.headerStyle;
  fcxGrid = grid.grid;
  fcxGridDBDBTableView = grid.view;
  fcxGridDBDBTableView->OptionsView()->SetIndicator(true);
  fcxGridDBDBTableView->OptionsBehavior()->SetDragScrolling(false);
  fcxGridDBDBTableView->SetOnMouseUp(TMouseEvent(this, &TDLG_ResultFilter::fcxGridDBDBTableViewMouseUp));
  fcxGridDBDBTableView->SetOnCellClick(
      Cxgrid::TcxGridCellClickEvent(this, &TDLG_ResultFilter::fcxGridDBDBTableViewCellClick));
  for (const ColumnDesign& c : kColumns) {
    Cxgrid::TcxGridDBColumn* column = fcxGridDBDBTableView->CreateColumn();
    // fcxGridDBDBTableViewMouseUp recognises the tick column by this name, so a rename must be
    // made in both places.
    column->SetName(c.name);
    column->DataBinding()->SetFieldName(c.field);
    column->SetCaption(c.caption);
    column->SetWidth(c.width);
    this->*c.member = column;
  }
  fcxViewColDoImport->SetPropertiesClass(Cxcheckbox::TcxCheckBoxProperties::StaticClass());
  fcxGridLevel = fcxGrid->Levels()->Add();
  fcxGridLevel->SetName(u"fcxGridLevel");
  fcxGridLevel->SetGridView(fcxGridDBDBTableView);
}

void TDLG_ResultFilter::Prepare(const UnicodeString& sql) {
  UniQuery->SQL()->Clear();
  UniQuery->SQL()->Add(sql);
}

bool TDLG_ResultFilter::Execute(CResults& results) {
  // Keys start again at 1 on each run, so entries of an earlier run must go.
  fMap.clear();
  fResults = results;
  // Emptied up front, which is why Cancel can simply return; the failure paths copy fResults back.
  results.clear();
  try {
    if (!QUORV_M::OpenWorkCopy(UniConnection)) {
      results = fResults;
      return false;
    }
    // The rows must exist before the grid's query reads them, and SetupFields needs that query's
    // fields.
    FillResultTable();
    UniQueryGrid->Execute();
    SetupFields();
  } catch (const Exception& e) {
    Warn(e.Message);
    results = fResults;
    return false;
  }
  if (ShowModal() != mrOk) return false;
  // Collected apart from results, so an exception halfway through reading cannot hand the caller a
  // partial list.
  CResults chosen;
  try {
    Prepare(u"select k_id, colDoImport from tblResults where colDoImport = 1");
    UniQuery->Execute();
    for (UniQuery->First(); !UniQuery->Eof(); UniQuery->Next()) {
      if (!UniQuery->FieldByName(u"colDoImport")->AsBoolean()) continue;
      // With ticks on k_id 1 and 3, this picks the first and third entries of the list handed in.
      auto found = fMap.find(UniQuery->FieldByName(u"k_id")->AsInteger());
      if (found != fMap.end()) chosen.push_back(found->second);
    }
    UniQuery->Close();
  } catch (const Exception& e) {
    Warn(e.Message);
    results = fResults;
    return false;
  }
  // Also reached with nothing ticked: the list is then empty but the answer is still true, unlike
  // Cancel.
  results = std::move(chosen);
  return true;
}

void TDLG_ResultFilter::FillResultTable() {
  try {
    for (size_t q = 0; q < fResults.size(); ++q) {
      const QUORV_M::CEI_TRI_ResultWithParameter& item = fResults[q];
      QHRO::AwCEI_TRI_Result* r = item.result;
      // Caught by this function's own handler, so a null record ends the fill with a warning and
      // the rows before it stay.
      if (!r) throw Exception(u"No result record");
      // Number and name from the parameter serve only when the record has no parent object;
      // otherwise both are overwritten below.
      UnicodeString no = item.parameter.parentNo, name = item.parameter.parentName;
      if (QHRO::AwAEI_FacilityTreePart* parent = r->GetObject2()) {
        if (auto* object = dynamic_cast<QHRO::AwAEI_Object*>(parent)) {
          no = object->GetF_NO();
          name = object->GetF_DSGN();
        } else {
          // Other kinds of parent are read by field name, since the typed getters are used on
          // AwAEI_Object only.
          no = parent->GetAString(parent->GetFieldNo(u"F_NO"));
          name = parent->GetAString(parent->GetFieldNo(u"F_DSGN"));
        }
      }
      const UnicodeString date = DateToStr(r->GetF_DATE()) + u" " + TimeToStr(r->GetF_TIME());
      UnicodeString designation = QUORV_M::MeasuringCodeText(r->GetF_STD_MEASURING());
      // A measuring code without a text of its own falls back to the record's designation.
      if (designation.IsEmpty()) designation = r->GetF_DSGN();
      // Index 0 becomes 1. The same number serves as k_id, colNumber and fMap key, which ties a
      // grid row to its result.
      const int number = int(q) + 1;
      Prepare(
          u"insert into tblResults (k_id, colDoImport, colDate, colNumber, colGroupNo, colParentDsg, colParentNo, "
          u"colResultDsg, colResultValue, colUnit) values (:k_id, :colDoImport, :colDate, :colNumber, :colGroupNo, "
          u":colParentDsg, :colParentNo, :colResultDsg, :colResultValue, :colUnit)");
      UniQuery->ParamByName(u"k_id")->SetAsInteger(number);
      UniQuery->ParamByName(u"colDoImport")->SetAsBoolean(true);
      UniQuery->ParamByName(u"colDate")->SetAsString(date);
      UniQuery->ParamByName(u"colNumber")->SetAsString(IntToStr(number));
      UniQuery->ParamByName(u"colGroupNo")->SetAsString(IntToStr(r->GetF_GROUPING_NO()));
      UniQuery->ParamByName(u"colParentDsg")->SetAsString(name);
      UniQuery->ParamByName(u"colParentNo")->SetAsString(no);
      UniQuery->ParamByName(u"colResultDsg")->SetAsString(designation);
      UniQuery->ParamByName(u"colResultValue")->SetAsString(UnicodeString(r->GetF_VALUE()));
      UniQuery->ParamByName(u"colUnit")->SetAsString(UnicodeString(r->GetF_UNIT()));
      UniQuery->Execute();
      // Entered only after the insert succeeded, so the map has no entry without a row.
      fMap[number] = item;
    }
  } catch (const Exception& e) {
    Warn(e.Message);
  }
}

void TDLG_ResultFilter::SetupFields() {
  // k_id has no column.
  for (const ColumnDesign& c : kColumns) {
    Data::Db::TField* f = UniQueryGrid->FindField(c.field);
    // FindField gives null for a missing field where FieldByName would raise, so such a column
    // just keeps its designed caption.
    if (!f) continue;
    f->SetDisplayLabel(T(c.textId));
    Cxgrid::TcxGridDBColumn* column = this->*c.member;
    column->SetVisible(true);
    column->SetCaption(T(c.textId));
  }
}

void TDLG_ResultFilter::MarkAll(bool state) {
  // Without a where clause the update reaches every row, whichever one is focused.
  Prepare(u"update tblResults set colDoImport = :colDoImport");
  UniQuery->ParamByName(u"colDoImport")->SetAsBoolean(state);
  UniQuery->Execute();
  // The grid's dataset holds rows it has already read and would go on showing the old ticks.
  UniQueryGrid->Refresh();
}

void TDLG_ResultFilter::fBt_SelectAllClick(TObject*) { MarkAll(true); }

void TDLG_ResultFilter::fBt_DeselctAllClick(TObject*) { MarkAll(false); }

void TDLG_ResultFilter::fcxGridDBDBTableViewMouseUp(TObject*, TMouseButton, TShiftState, int X, int Y) {
  auto* hit = dynamic_cast<Cxgrid::TcxGridRecordCellHitTest*>(fcxGridDBDBTableView->GetHitTest(X, Y));
  // Clicks on headers, empty space or other columns end here and change nothing.
  if (!hit || hit->HitTestCode() != Cxgrid::htCell || !hit->Item() ||
      hit->Item()->Name().Pos(u"fcxViewColDoImport") == 0)
    return;
  const UnicodeString cellText = hit->ViewInfo()->Text();
  Data::Db::TField* numberField = UniQueryGrid->FindField(u"colNumber");
  if (!numberField) return;
  // Taken from the dataset's current record, so it relies on the click having already moved the
  // focus to that row.
  const int number = numberField->AsInteger();
  // The new state is the opposite of the shown text: True gives false, while False or an empty
  // text gives true.
  const bool state = UpperCase(cellText) != u"TRUE";
  Prepare(u"update tblResults set colDoImport = :colDoImport where colNumber = :colNumber");
  UniQuery->ParamByName(u"colDoImport")->SetAsBoolean(state);
  UniQuery->ParamByName(u"colNumber")->SetAsInteger(number);
  UniQuery->Execute();
  DataSourceGrid->DataSet()->Refresh();
}

void TDLG_ResultFilter::fcxGridDBDBTableViewCellClick(Cxgrid::TcxCustomGridTableView*,
                                                      Cxgrid::TcxGridTableDataCellViewInfo*, TMouseButton,
                                                      TShiftState, bool&) {}

void TDLG_ResultFilter::fBtn_CountRecordsClick(TObject*) {
  // Counts the rows in the grid's dataset, ticked or not.
  const int count = DataSourceGrid->DataSet() ? DataSourceGrid->DataSet()->RecordCount() : 0;
  MessageDlg(T(kIdsCountRecords) + IntToStr(count), mtCustom, TMsgDlgButtons() << mbOK, 0);
}

void TDLG_ResultFilter::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key != VK_F1) return;
  if (AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn()) addIn->ShowHelp(0);
}
