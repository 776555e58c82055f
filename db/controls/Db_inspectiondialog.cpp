/*
 * Builds and runs a modal window that inspects a dataset: one field, all fields of the record,
 * filter and sorting, the SQL statements and a free query. The Execute overloads set CurrentField,
 * DataSet and Grid, the state the pages work from, and each runs Prepare, a rebinding if the
 * target changed, UpdateDataSetPages, ShowModal and SaveSettings in that order. The list of all
 * fields is filled when its page is first opened. Size and check boxes outlast a showing through
 * the settings of the process. Text for the free query passes CheckReadingStatement before it is
 * opened.
 */
#include "db/controls/Db_inspectiondialog.h"

#include "db/access/Db_iquery.h"
#include "db/controls/C_db_testpointedit.h"
#include "db/controls/Ctl_dbgrid.h"
#include "db/controls/Db_gridutils.h"
#include "db/datasets/Db_fieldutils.h"
#include "db/datasets/Db_realquery.h"
#include "platform/rtl/Rtl_datetime.h"
#include "platform/textrepo/TextRepo.h"
#include "ui/controls/Btl_controlhelpers.h"
#include "ui/forms/Btl_formparts.h"

TDB_InspectionDialog* DB_InspectionDialog = nullptr;
BTL::GAuto_FormCreator<TDB_InspectionDialog> gDB_InspectionDialog(DB_InspectionDialog, false, false);

namespace {

using Data::Db::TField;
using Data::Db::TFieldType;

// Kept for the process between openings.
struct Settings {
  int height = 500;
  int width = 500;
  bool singleFieldNames = false;
  bool showAllFields = false;
  bool sorted = false;
  bool fieldNames = false;
};

// A static inside the function is created at the first call, so it does not depend on the order in
// which globals are initialized. All instances of the dialog share it.
Settings& Remembered() {
  static Settings settings;
  return settings;
}

using BTL::Part;

// The owner frees the page, while control decides where it shows, so the same helper serves the
// outer and the nested SQL page control. Pages appear in the order of the calls.
TTabSheet* Page(TComponent* owner, TPageControl* control, const UnicodeString& name, const UnicodeString& caption) {
  auto* page = new TTabSheet(owner);
  page->SetName(name);
  page->SetPageControl(control);
  page->SetCaption(caption);
  return page;
}

TMemo* SqlMemo(TComponent* owner, TTabSheet* page, const UnicodeString& name) {
  // The size is only a start value, as alClient makes the memo fill its page.
  auto* memo = Part<TMemo>(owner, page, name, 0, 0, 100, 100);
  memo->SetAlign(alClient);
  memo->SetReadOnly(true);
  memo->SetScrollBars(TScrollStyle::ssBoth);
  // Keeps the line structure of a statement; long lines are reached with the scroll bar.
  memo->SetWordWrap(false);
  return memo;
}

// The date panel: "Heute +", the read-only edit, "Tage".
TPanel* DatePanel(TComponent* owner, TWinControl* parent, const UnicodeString& suffix, int left, int top,
                  TLabel*& plus, TEdit*& edit, TLabel*& days) {
  // The suffix keeps the component names apart, because both panels have the same owner and an
  // owner accepts a name only once.
  auto* panel = Part<TPanel>(owner, parent, u"fDateToTodayPlusDaysPanel" + suffix, left, top, 150, 24);
  panel->SetBevelOuter(bvNone);
  panel->SetCaption(u"");
  // Stays hidden until ShowDayDifference finds a date field.
  panel->SetVisible(false);
  plus = Part<TLabel>(owner, panel, u"fDatePlusLabel" + suffix, 0, 4, 44, 13);
  plus->SetCaption(u"Heute +");
  edit = Part<TEdit>(owner, panel, u"fDateToTodayPlusDays" + suffix, 46, 0, 60, 21);
  edit->SetReadOnly(true);
  edit->SetText(u"");
  days = Part<TLabel>(owner, panel, u"fDateDaysLabel" + suffix, 110, 4, 36, 13);
  days->SetCaption(u"Tage");
  return panel;
}

// A filter or sorting text on one line.
UnicodeString OneLine(const UnicodeString& text) {
  std::u16string out;
  for (char16_t c : text.str()) {
    // Dropping the CR lets a CR LF pair give one blank: "A=1\r\nAND B=2" becomes "A=1 AND B=2".
    if (c == u'\r') continue;
    out += c == u'\n' ? u' ' : c;
  }
  // A break at the end has become a blank by now, and Trim takes it off.
  return UnicodeString(std::move(out)).Trim();
}

// ASCII characters only. CheckReadingStatement uses it to find where the first word ends.
bool IsWordChar(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$';
}

}  // namespace

namespace DB {

void CheckReadingStatement(const UnicodeString& sql) {
  const std::u16string& s = sql.str();
  const size_t n = s.size();
  size_t i = 0;
  // npos means that only blanks and comments have been seen so far.
  size_t start = std::u16string::npos;
  while (i < n) {
    const char16_t c = s[i];
    // The skip ends on the line feed, which the last branch then treats as a blank. start stays
    // untouched, so a leading comment does not hide the first word.
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
      while (i < n && s[i] != u'\n') ++i;
    } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
      const size_t end = s.find(u"*/", i + 2);
      if (end == std::u16string::npos) throw EDatabaseError(u"The statement ends inside a comment");
      i = end + 2;
    } else if (c == u'\'' || c == u'"') {
      // A quote may be the first character of the statement. The word found there is then empty
      // and the text is refused.
      if (start == std::u16string::npos) start = i;
      // A literal or a quoted name; a doubled quote stays inside.
      for (++i;; ++i) {
        if (i >= n) throw EDatabaseError(u"The statement ends inside a quoted text");
        if (s[i] == c) {
          // In 'it''s' the second quote of the pair is stepped over and the text goes on. A single
          // quote ends it.
          if (i + 1 < n && s[i + 1] == c) {
            ++i;
            continue;
          }
          break;
        }
      }
      // The inner loop stops on the closing quote; without this step it would open a new quoted
      // text.
      ++i;
    } else if (c == u';') {
      throw EDatabaseError(u"Only one statement may run here: the text holds a \";\"");
    } else {
      // Blanks and control characters up to the space do not start a statement.
      if (start == std::u16string::npos && c > u' ') start = i;
      ++i;
    }
  }
  if (start == std::u16string::npos) throw EDatabaseError(u"The query text is empty");
  // The word runs up to the first other character. "(SELECT 1)" gives an empty word and is
  // refused, and "SELECTED" is compared as a whole and fails too.
  size_t end = start;
  while (end < n && IsWordChar(s[end])) ++end;
  const UnicodeString word = UnicodeString(s.substr(start, end - start));
  if (word.CompareIC(u"SELECT") != 0 && word.CompareIC(u"WITH") != 0)
    throw EDatabaseError(u"Only a query that starts with SELECT or WITH may run here");
}

}  // namespace DB

// Creates all controls in code, owned by the form. The captions set here are the German ones that
// remain when AfterConstruction finds no text table.
TDB_InspectionDialog::TDB_InspectionDialog(TComponent* owner) : TForm(owner) {
  SetName(u"DB_InspectionDialog");
  SetCaption(u"DB-Inspection");
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  // Only the design size; Prepare sets the remembered outer size before each showing.
  SetClientWidth(532);
  SetClientHeight(401);

  fMainMenu = new TMainMenu(this);
  fMainMenu->SetName(u"fMainMenu");
  fCloseMenu = new TMenuItem(this);
  fCloseMenu->SetName(u"fCloseMenu");
  fCloseMenu->SetCaption(u"Schließen");
  fCloseMenu->SetDefault(true);
  // Escape closes the window through the menu item.
  fCloseMenu->SetShortCut(Vcl::Menus::ShortCut(VK_ESCAPE, {}));
  fCloseMenu->SetOnClick(TNotifyEvent(this, &TDB_InspectionDialog::fCloseMenuClick));
  fDbQueryMenu = new TMenuItem(this);
  fDbQueryMenu->SetName(u"fDbQueryMenu");
  fDbQueryMenu->SetCaption(u"DB-Abfrage");
  fDbQueryOpen = new TMenuItem(this);
  fDbQueryOpen->SetName(u"fDbQueryOpen");
  fDbQueryOpen->SetCaption(u"Öffnen");
  fDbQueryOpen->SetOnClick(TNotifyEvent(this, &TDB_InspectionDialog::fDbQueryOpenClick));
  fDbQueryMenu->Add(fDbQueryOpen);
  fMainMenu->Items()->Add(fCloseMenu);
  fMainMenu->Items()->Add(fDbQueryMenu);
  SetMenu(fMainMenu);

  // The source that follows the inspected dataset. The field value reads through it, and the free
  // query uses it as its master.
  fDataSource = new TDataSource(this);
  fDataSource->SetName(u"fDataSource");

  fPageControl = Part<TPageControl>(this, this, u"fPageControl", 0, 0, 532, 401);
  fPageControl->SetAlign(alClient);
  fPageControl->SetOnChange(TNotifyEvent(this, &TDB_InspectionDialog::fPageControlChange));

  // One field.
  fSingleFieldTabSheet = Page(this, fPageControl, u"fSingleFieldTabSheet", u"Feld");
  fSingleFieldTopPanel = Part<TPanel>(this, fSingleFieldTabSheet, u"fSingleFieldTopPanel", 0, 0, 524, 120);
  // The panel takes the top edge and the list below, with alClient, fills what remains. The other
  // pages with a top part are laid out in the same way.
  fSingleFieldTopPanel->SetAlign(alTop);
  fSingleFieldTopPanel->SetBevelOuter(bvNone);
  fSingleFieldTopPanel->SetCaption(u"");
  fFieldNameLabel = Part<TLabel>(this, fSingleFieldTopPanel, u"fFieldNameLabel", 8, 8, 110, 13);
  fFieldNameLabel->SetCaption(u"Feldname:");
  fFieldName = Part<TLabel>(this, fSingleFieldTopPanel, u"fFieldName", 124, 8, 300, 13);
  fDisplayLabelLabel = Part<TLabel>(this, fSingleFieldTopPanel, u"fDisplayLabelLabel", 8, 28, 110, 13);
  fDisplayLabelLabel->SetCaption(u"Spaltenbezeichnung:");
  fDisplayLabel = Part<TLabel>(this, fSingleFieldTopPanel, u"fDisplayLabel", 124, 28, 300, 13);
  fFieldValue = Part<TDB_TestPointEdit>(this, fSingleFieldTopPanel, u"fFieldValue", 8, 48, 120, 21);
  fFieldValue->SetReadOnly(true);
  fFieldValue->SetDataSource(fDataSource);
  fDateToTodayPlusDaysPanel1 = DatePanel(this, fSingleFieldTopPanel, u"1", 8, 72, fDatePlusLabel1,
                                         fDateToTodayPlusDays1, fDateDaysLabel1);
  fSingleFieldNameCheckBox = Part<TCheckBox>(this, fSingleFieldTopPanel, u"fSingleFieldNameCheckBox", 8, 98, 300, 17);
  fSingleFieldNameCheckBox->SetCaption(u"Feldnamen statt Spaltenbezeichnung");
  fSingleFieldNameCheckBox->SetOnClick(TNotifyEvent(this, &TDB_InspectionDialog::fSingleFieldNameCheckBoxClick));
  fSingleFieldNameListBox = Part<TListBox>(this, fSingleFieldTabSheet, u"fSingleFieldNameListBox", 0, 120, 524, 200);
  fSingleFieldNameListBox->SetAlign(alClient);
  // Sorting means that a line's index says nothing about the field's index, so the field is found
  // through the object stored with the line.
  fSingleFieldNameListBox->SetSorted(true);
  fSingleFieldNameListBox->SetOnClick(TNotifyEvent(this, &TDB_InspectionDialog::fSingleFieldNameListBoxClick));

  // All fields of the record.
  fAllFieldsTabSheet = Page(this, fPageControl, u"fAllFieldsTabSheet", u"Felder");
  fAllFieldsTopPanel = Part<TPanel>(this, fAllFieldsTabSheet, u"fAllFieldsTopPanel", 0, 0, 524, 96);
  fAllFieldsTopPanel->SetAlign(alTop);
  fAllFieldsTopPanel->SetBevelOuter(bvNone);
  fAllFieldsTopPanel->SetCaption(u"");
  fShowAllFieldsCheckBox = Part<TCheckBox>(this, fAllFieldsTopPanel, u"fShowAllFieldsCheckBox", 8, 6, 320, 17);
  fShowAllFieldsCheckBox->SetCaption(u"A&lle Felder der Datenmenge anzeigen");
  fShowAllFieldsCheckBox->SetOnClick(TNotifyEvent(this, &TDB_InspectionDialog::fShowAllFieldsCheckBoxClick));
  fFieldSortingCheckBox = Part<TCheckBox>(this, fAllFieldsTopPanel, u"fFieldSortingCheckBox", 8, 26, 320, 17);
  fFieldSortingCheckBox->SetCaption(u"&Nach Feldnamen bzw. Spaltenbezeichnung sortiert");
  fFieldSortingCheckBox->SetOnClick(TNotifyEvent(this, &TDB_InspectionDialog::fFieldSortingCheckBoxClick));
  fFieldNameCheckBox = Part<TCheckBox>(this, fAllFieldsTopPanel, u"fFieldNameCheckBox", 8, 46, 320, 17);
  fFieldNameCheckBox->SetCaption(u"Feldna&men statt Spaltenbezeichnung");
  fFieldNameCheckBox->SetOnClick(TNotifyEvent(this, &TDB_InspectionDialog::fFieldNameCheckBoxClick));
  fDateToTodayPlusDaysPanel2 = DatePanel(this, fAllFieldsTopPanel, u"2", 8, 68, fDatePlusLabel2,
                                         fDateToTodayPlusDays2, fDateDaysLabel2);
  fAllFieldsScrollBox =
      Part<Vcl::Forms::TScrollBox>(this, fAllFieldsTabSheet, u"fAllFieldsScrollBox", 0, 96, 524, 250);
  fAllFieldsScrollBox->SetAlign(alClient);
  // Starts without height. FieldList is given this panel and puts the generated rows on it, while
  // the scroll box around it gives access to the part that does not fit.
  fAllFieldsGridPanel = Part<TGridPanel>(this, fAllFieldsScrollBox, u"fAllFieldsGridPanel", 0, 0, 860, 0);
  fAllFieldsGridPanel->SetBevelOuter(bvNone);
  fAllFieldsGridPanel->SetCaption(u"");
  {
    // Brings the collection to exactly two columns, however many a new panel has.
    Vcl::Extctrls::TColumnCollection* columns = fAllFieldsGridPanel->ColumnCollection();
    while (columns->Count() > 2) columns->Delete(columns->Count() - 1);
    while (columns->Count() < 2) columns->Add();
    // Together 860, the width given to the panel above.
    const int widths[] = {260, 600};
    for (int i = 0; i < 2; ++i) {
      auto* column = static_cast<Vcl::Extctrls::TColumnItem*>(columns->Items(i));
      // Absolute sizes keep the columns from being treated as shares of the panel's width.
      column->SetSizeStyle(Vcl::Extctrls::ssAbsolute);
      column->SetValue(widths[i]);
    }
  }

  // The dataset.
  fDataSetTabSheet = Page(this, fPageControl, u"fDataSetTabSheet", u"Datenmenge");
  fFilterLabel = Part<TLabel>(this, fDataSetTabSheet, u"fFilterLabel", 8, 8, 80, 13);
  fFilterLabel->SetCaption(u"Filter:");
  fFilter = Part<TEdit>(this, fDataSetTabSheet, u"fFilter", 8, 24, 508, 21);
  fFilter->SetReadOnly(true);
  // Anchored on both sides, the edit grows with the window.
  fFilter->SetAnchors(TAnchors() << akLeft << akTop << akRight);
  fSortingLabel = Part<TLabel>(this, fDataSetTabSheet, u"fSortingLabel", 8, 52, 80, 13);
  fSortingLabel->SetCaption(u"Sortierung:");
  fSorting = Part<TEdit>(this, fDataSetTabSheet, u"fSorting", 8, 68, 508, 21);
  fSorting->SetReadOnly(true);
  fSorting->SetAnchors(TAnchors() << akLeft << akTop << akRight);
  fCountRecordsButton = Part<TButton>(this, fDataSetTabSheet, u"fCountRecordsButton", 8, 100, 200, 25);
  fCountRecordsButton->SetCaption(u"Anzahl der Datensätze  ermitteln");
  fCountRecordsButton->SetOnClick(TNotifyEvent(this, &TDB_InspectionDialog::fCountRecordsButtonClick));

  // The query's statements.
  fSqlTabSheet = Page(this, fPageControl, u"fSqlTabSheet", u"SQL");
  fSqlPageControl = Part<TPageControl>(this, fSqlTabSheet, u"fSqlPageControl", 0, 0, 524, 370);
  fSqlPageControl->SetAlign(alClient);
  fSqlSelectTabSheet = Page(this, fSqlPageControl, u"fSqlSelectTabSheet", u"SQL-Select");
  fSqlInsertTabSheet = Page(this, fSqlPageControl, u"fSqlInsertTabSheet", u"SQL-Insert");
  fSqlUpdateTabSheet = Page(this, fSqlPageControl, u"fSqlUpdateTabSheet", u"SQL-Update");
  fSqlDeleteTabSheet = Page(this, fSqlPageControl, u"fSqlDeleteTabSheet", u"SQL-Delete");
  fSqlSelect = SqlMemo(this, fSqlSelectTabSheet, u"fSqlSelect");
  fSqlInsert = SqlMemo(this, fSqlInsertTabSheet, u"fSqlInsert");
  fSqlUpdate = SqlMemo(this, fSqlUpdateTabSheet, u"fSqlUpdate");
  fSqlDelete = SqlMemo(this, fSqlDeleteTabSheet, u"fSqlDelete");

  // The free query.
  fDbQueryTabSheet = Page(this, fPageControl, u"fDbQueryTabSheet", u"DB-Abfrage");
  fSqlEdit = Part<TMemo>(this, fDbQueryTabSheet, u"fSqlEdit", 0, 0, 524, 173);
  fSqlEdit->SetAlign(alTop);
  fSqlEdit->SetScrollBars(TScrollStyle::ssBoth);
  fSqlEdit->SetWordWrap(false);
  fDbQuery = new DB::TDB_RealQuery(this);
  fDbQuery->SetName(u"fDbQuery");
  // Set on the query itself; fDbQueryOpenClick checks the statement's text in addition.
  fDbQuery->SetReadOnly(true);
  fDbQuery->SetReadOnlyStatement(true);
  fDbQueryDataSource = new TDataSource(this);
  fDbQueryDataSource->SetName(u"fDbQueryDataSource");
  // The free query has its own data source, so its result does not disturb the inspected dataset's
  // binding.
  fDbQueryDataSource->SetDataSet(fDbQuery);
  auto* splitter = new Vcl::Extctrls::TSplitter(this);
  splitter->SetName(u"fDbQuerySplitter");
  splitter->SetAlign(alTop);
  // The memo ends at 173 and the splitter is 3 high, so the grid begins at 176. Bounds are set
  // before the parent because the top position decides the order of controls aligned to the top:
  // the splitter has to lie below the memo to resize it.
  splitter->SetBounds(0, 173, 524, 3);
  splitter->SetParent(fDbQueryTabSheet);
  fDbQueryGrid = Part<TCTL_DBGrid>(this, fDbQueryTabSheet, u"fDbQueryGrid", 0, 176, 524, 190);
  fDbQueryGrid->SetAlign(alClient);
  fDbQueryGrid->SetDataSource(fDbQueryDataSource);

  SetOnHelp(THelpEvent(this, &TDB_InspectionDialog::FormHelp));

  // Not owned by the form as the controls are, so the destructor has to delete it. It must exist
  // before the first Execute, since Prepare may clear it.
  FieldList = new DB::CFieldListBuilder(fAllFieldsGridPanel);
  fPageControl->SetActivePage(fAllFieldsTabSheet);
  fSqlPageControl->SetActivePage(fSqlSelectTabSheet);
}

// This body runs before the TForm destructor frees the owned components, so the panel still exists
// here.
TDB_InspectionDialog::~TDB_InspectionDialog() {
  // The generated rows go before the panel they stand on.
  delete FieldList;
  FieldList = nullptr;
}

// Replaces the built-in captions with those of the text table if there is one.
void TDB_InspectionDialog::AfterConstruction() {
  TForm::AfterConstruction();
  if (_g_IDS) {
    TVR_IDS& ids = *_g_IDS;
    // The section has to be chosen before the first lookup, because ValueS is given only the key.
    ids.SetSect(u"ids_DB");
    auto text = [&](const char16_t* key) { return ids.ValueS(key); };
    fSingleFieldTabSheet->SetCaption(text(u"IDS_DB_DLG_Inspect_TSSingleField"));
    fFieldNameLabel->SetCaption(text(u"IDS_DB_DLG_Inspect_LblFldNameLbl"));
    fDisplayLabelLabel->SetCaption(text(u"IDS_DB_DLG_Inspect_LblDispLblLbl"));
    // Both date panels share one text for each label, so the single-field page and the page of all
    // fields read alike.
    for (TLabel* plus : {fDatePlusLabel1, fDatePlusLabel2}) plus->SetCaption(text(u"IDS_DB_DLG_RecViewDlg_PlusLbl"));
    for (TLabel* days : {fDateDaysLabel1, fDateDaysLabel2}) days->SetCaption(text(u"IDS_DB_DLG_RecViewDlg_DaysLbl"));
    fSingleFieldNameCheckBox->SetCaption(text(u"IDS_DB_DLG_Inspect_ChkFieldName"));
    fAllFieldsTabSheet->SetCaption(text(u"IDS_DB_DLG_Inspect_TSAllFields"));
    fShowAllFieldsCheckBox->SetCaption(text(u"IDS_DB_DLG_Inspect_ChkFields"));
    fFieldSortingCheckBox->SetCaption(text(u"IDS_DB_DLG_Inspect_ChkSorting"));
    fFieldNameCheckBox->SetCaption(text(u"IDS_DB_DLG_Inspect_ChkFieldName"));
    fDataSetTabSheet->SetCaption(text(u"IDS_DB_DLG_Inspect_TSDataSet"));
    fFilterLabel->SetCaption(text(u"IDS_DB_DLG_Inspect_LblFilter"));
    fSortingLabel->SetCaption(text(u"IDS_DB_DLG_Inspect_LblSorting"));
    fCountRecordsButton->SetCaption(text(u"IDS_DB_DLG_Inspect_BtnRecCount"));
    fSqlTabSheet->SetCaption(text(u"IDS_DB_DLG_Inspect_TSSql"));
    fSqlSelectTabSheet->SetCaption(text(u"IDS_DB_DLG_Inspect_TSSQLSelect"));
    fSqlInsertTabSheet->SetCaption(text(u"IDS_DB_DLG_Inspect_TSSQLInsert"));
    fSqlUpdateTabSheet->SetCaption(text(u"IDS_DB_DLG_Inspect_TSSQLUpdate"));
    fSqlDeleteTabSheet->SetCaption(text(u"IDS_DB_DLG_Inspect_TSSQLDelete"));
    fDbQueryTabSheet->SetCaption(text(u"IDS_DB_DLG_Inspect_TSDBQuery"));
    fCloseMenu->SetCaption(text(u"IDS_DB_DLG_Inspect_CloseMen"));
    fDbQueryMenu->SetCaption(text(u"IDS_DB_DLG_Inspect_DBQueryMen"));
    fDbQueryOpen->SetCaption(text(u"IDS_DB_DLG_Inspect_QueryOpenMen"));
  }
  I18N_SetSect(u"ids_QH");
}

// Rebinds only when the field differs from the one shown last; otherwise the binding of the
// previous showing stays. A null field after another one gives no dataset and an empty list.
void TDB_InspectionDialog::Execute(TField* field, bool withAllFields) {
  Prepare(withAllFields);
  if (field != CurrentField) {
    CurrentField = field;
    DataSet = field ? field->DataSet() : nullptr;
    // Without a grid, RefreshAllFields lists the fields of the dataset.
    Grid = nullptr;
    BindDataSet();
  }
  // Done at every opening, as filter, sorting and SQL can change while the dataset stays the same.
  UpdateDataSetPages();
  ShowModal();
  // ShowModal returns once the window is closed, so the size and check boxes are the ones the user
  // left.
  SaveSettings();
}

void TDB_InspectionDialog::Execute(TDataSet* dataSet, bool withAllFields) {
  Prepare(withAllFields);
  if (dataSet != DataSet) {
    // The first field becomes the current one. Null or a dataset without fields gives none, and
    // the page then shows "?".
    CurrentField = dataSet && dataSet->FieldCount() > 0 ? dataSet->Fields(0) : nullptr;
    DataSet = dataSet;
    Grid = nullptr;
    BindDataSet();
  }
  UpdateDataSetPages();
  ShowModal();
  SaveSettings();
}

void TDB_InspectionDialog::Execute(TDBGrid* grid, bool withAllFields) {
  Prepare(withAllFields);
  // The tests run from left to right, so the grid and its data source are known to exist before
  // they are used. They also guarantee a dataset for the block.
  if (grid != Grid && grid && grid->DataSource() && grid->DataSource()->DataSet()) {
    // May be null, for example when the dataset is not active; ShowCurrentField handles that.
    CurrentField = DB::GetSelectedField(grid);
    DataSet = grid->DataSource()->DataSet();
    // With the grid kept, RefreshAllFields builds its list from the grid instead of the dataset.
    Grid = grid;
    BindDataSet();
  }
  UpdateDataSetPages();
  ShowModal();
  SaveSettings();
}

// Runs before the window is visible. Setting a check box can fire its click handler, and those
// handlers do nothing while the form is hidden, so the remembered values come in without a refresh
// for each of them.
void TDB_InspectionDialog::Prepare(bool withAllFields) {
  const Settings& s = Remembered();
  SetHeight(s.height);
  SetWidth(s.width);
  fPageControl->SetActivePage(fSingleFieldTabSheet);
  fSingleFieldNameCheckBox->SetChecked(s.singleFieldNames);
  fShowAllFieldsCheckBox->SetChecked(s.showAllFields);
  fFieldSortingCheckBox->SetChecked(s.sorted);
  fFieldNameCheckBox->SetChecked(s.fieldNames);
  fAllFieldsTabSheet->SetTabVisible(withAllFields);
  // Removes the rows of an earlier showing. The list then counts as empty, and fPageControlChange
  // fills it again when the page is next offered and opened.
  if (!withAllFields) FieldList->Clear();
}

void TDB_InspectionDialog::SaveSettings() {
  Settings& s = Remembered();
  s.height = Height();
  s.width = Width();
  s.singleFieldNames = fSingleFieldNameCheckBox->Checked();
  // The three check boxes belong to the page of all fields; when it was not offered, the
  // remembered values stay as they are.
  if (fAllFieldsTabSheet->TabVisible()) {
    s.showAllFields = fShowAllFieldsCheckBox->Checked();
    s.sorted = fFieldSortingCheckBox->Checked();
    s.fieldNames = fFieldNameCheckBox->Checked();
  }
}

// The data source comes first, because ShowCurrentField sets a field name that the edit resolves
// through it.
void TDB_InspectionDialog::BindDataSet() {
  fDataSource->SetDataSet(DataSet);
  FillFieldList();
  ShowCurrentField();
}

void TDB_InspectionDialog::FillFieldList() {
  TStrings* items = fSingleFieldNameListBox->Items();
  if (!DataSet) {
    items->Clear();
    return;
  }
  // The check box switches between field names and column labels. Either way the lines are
  // expected to carry their field as object.
  if (fSingleFieldNameCheckBox->Checked())
    DB::GetFieldNames(DataSet->Fields(), items);
  else
    DB::GetFieldDisplayLabels(DataSet->Fields(), items);
  // Searching by object finds the line whatever text it shows and wherever sorting put it. -1
  // leaves no line selected.
  fSingleFieldNameListBox->SetItemIndex(CurrentField ? items->IndexOfObject(CurrentField) : -1);
}

void TDB_InspectionDialog::ShowCurrentField() {
  if (!CurrentField) {
    fFieldName->SetCaption(u"?");
    fDisplayLabel->SetCaption(u"?");
    // Unbinds the edit, so no value of the previous field remains next to the "?".
    fFieldValue->SetDataField(u"");
    fFieldValue->SetWidth(60);
    fDateToTodayPlusDaysPanel1->SetVisible(false);
    return;
  }
  fFieldName->SetCaption(CurrentField->FieldName());
  fDisplayLabel->SetCaption(CurrentField->DisplayLabel());
  fFieldValue->SetDataField(CurrentField->FieldName());
  // Undoes the right anchor that a string field may have set before, so the fixed widths below do
  // not stretch with the window.
  fFieldValue->SetAnchors(TAnchors() << akLeft << akTop);
  UpdateDatePanel();

  const TFieldType type = CurrentField->DataType();
  // The width for types that none of the branches names.
  int width = 120;
  if (type == Data::Db::ftLargeint) {
    width = 80;
  } else if (type == Data::Db::ftSmallint || type == Data::Db::ftInteger || type == Data::Db::ftWord ||
             type == Data::Db::ftAutoInc || type == Data::Db::ftShortint || type == Data::Db::ftByte ||
             type == Data::Db::ftLongWord) {
    width = 60;
  } else if (type == Data::Db::ftFloat || type == Data::Db::ftCurrency || type == Data::Db::ftBCD ||
             type == Data::Db::ftFMTBcd || type == Data::Db::ftExtended || type == Data::Db::ftSingle) {
    width = 60;
  } else if (DB::IsDateTimeField(type)) {
    width = 120;
  } else if (DB::IsStringField(type)) {
    // Leaves the same margin on both sides: with a panel of 524 and a left edge of 8 the width is
    // 524 - 16 = 508.
    width = fSingleFieldTopPanel->Width() - 2 * fFieldValue->Left();
    fFieldValue->SetWidth(width);
    // The right anchor follows the width, so it preserves the margin just computed when the window
    // is resized. The return keeps the fixed width at the end from replacing it.
    fFieldValue->SetAnchors(TAnchors() << akLeft << akTop << akRight);
    return;
  }
  fFieldValue->SetWidth(width);
}

// Serves both date panels. No field or a field of another type hides the panel. A date field
// without a value shows it with an empty number.
void TDB_InspectionDialog::ShowDayDifference(TField* field, TEdit* edit, TPanel* panel) {
  if (!field || !DB::IsDateTimeField(field)) {
    panel->SetVisible(false);
    return;
  }
  // Set before the panel appears, so the number of an earlier field is not shown.
  edit->SetText(field->IsNull() ? UnicodeString() : UnicodeString(DB::DaysFromToday(field->AsDateTime())));
  panel->SetVisible(true);
}

void TDB_InspectionDialog::UpdateDatePanel() {
  ShowDayDifference(CurrentField, fDateToTodayPlusDays1, fDateToTodayPlusDaysPanel1);
}

// Called when an edit in the generated list is entered. A sender that is no TDBEdit gives a null
// field, which hides the panel.
void TDB_InspectionDialog::DoFieldEnter(TObject* sender) {
  auto* edit = dynamic_cast<Vcl::Dbctrls::TDBEdit*>(sender);
  ShowDayDifference(edit ? edit->Field() : nullptr, fDateToTodayPlusDays2, fDateToTodayPlusDaysPanel2);
}

void TDB_InspectionDialog::UpdateDataSetPages() {
  // Null for a dataset that is not a query. The SQL page, the free query and its menu are then
  // hidden, as they need a statement or a connection.
  DB::AIQuery* query = DataSet ? DB::AIQuery::Get(DataSet) : nullptr;
  if (!query) {
    fDbQueryMenu->SetVisible(false);
    fSqlTabSheet->SetTabVisible(false);
    fDbQueryTabSheet->SetTabVisible(false);
    // The filter text of a plain dataset counts only while filtering is switched on.
    fFilter->SetText(DataSet && DataSet->Filtered() ? DataSet->Filter() : UnicodeString());
    fSorting->SetText(u"");
    // Keeps the statements of a query inspected earlier from staying in the memos.
    for (TMemo* memo : {fSqlSelect, fSqlInsert, fSqlUpdate, fSqlDelete}) memo->Lines()->Clear();
    return;
  }
  fDbQueryMenu->SetVisible(true);
  fSqlTabSheet->SetTabVisible(true);
  fDbQueryTabSheet->SetTabVisible(true);
  // The edits have a single line, so line breaks in the clauses are turned into blanks.
  fFilter->SetText(OneLine(query->GetSelectFilter()));
  fSorting->SetText(OneLine(query->GetSorting()));
  fSqlSelect->Lines()->Assign(query->getSQL());
  fSqlInsert->Lines()->Assign(query->getSQLInsert());
  fSqlUpdate->Lines()->Assign(query->getSQLUpdate());
  fSqlDelete->Lines()->Assign(query->getSQLDelete());
  // The connection is left alone while a free query is still open.
  if (!fDbQuery->Active()) fDbQuery->SetConnection(query->getConnection());
}

// The options have to be copied from the check boxes before Refresh, which builds the rows by
// them.
void TDB_InspectionDialog::RefreshAllFields() {
  FieldList->ShowAllFields = fShowAllFieldsCheckBox->Checked();
  FieldList->Sorted = fFieldSortingCheckBox->Checked();
  FieldList->UseFieldNames = fFieldNameCheckBox->Checked();
  // Connects the new rows with DoFieldEnter, so that entering a date shows its distance from
  // today.
  FieldList->OnFieldEnter = TNotifyEvent(this, &TDB_InspectionDialog::DoFieldEnter);
  if (Grid)
    FieldList->Refresh(Grid);
  else
    FieldList->Refresh(DataSet);
}

void TDB_InspectionDialog::fPageControlChange(TObject*) {
  TTabSheet* page = fPageControl->ActivePage();
  // Builds the rows only when the page is opened and still empty; coming back to it keeps them.
  if (fAllFieldsTabSheet->TabVisible() && page == fAllFieldsTabSheet && FieldList->IsEmpty()) {
    RefreshAllFields();
  } else if (page == fDbQueryTabSheet && !fDbQuery->Active()) {
    DB::AIQuery* query = DataSet ? DB::AIQuery::Get(DataSet) : nullptr;
    if (query) fDbQuery->SetConnection(query->getConnection());
    // Links the free query to the inspected dataset as its master. This is done only while the
    // query is closed, before the user can open it.
    fDbQuery->SetMasterSource(fDataSource);
  }
}

void TDB_InspectionDialog::fSingleFieldNameCheckBoxClick(TObject*) {
  if (Visible()) FillFieldList();
}

void TDB_InspectionDialog::fSingleFieldNameListBoxClick(TObject*) {
  // Also ignores clicks reported while the form is being prepared.
  if (!Visible()) return;
  const int index = fSingleFieldNameListBox->ItemIndex();
  if (index < 0) return;
  // The cast relies on FillFieldList, which fills the list with fields as objects.
  auto* field = static_cast<TField*>(fSingleFieldNameListBox->Items()->Objects(index));
  // Clicking the current line again needs no new binding.
  if (field == CurrentField) return;
  CurrentField = field;
  ShowCurrentField();
}

void TDB_InspectionDialog::fShowAllFieldsCheckBoxClick(TObject*) {
  if (Visible()) RefreshAllFields();
}

void TDB_InspectionDialog::fFieldSortingCheckBoxClick(TObject*) {
  if (Visible()) RefreshAllFields();
}

void TDB_InspectionDialog::fFieldNameCheckBoxClick(TObject*) {
  if (Visible()) RefreshAllFields();
}

void TDB_InspectionDialog::fCountRecordsButtonClick(TObject*) {
  if (!DataSet) return;
  DB::AIQuery* query = DB::AIQuery::Get(DataSet);
  // A query does its own counting with CountRecords; other datasets report their RecordCount.
  const int count = query ? query->CountRecords() : DataSet->RecordCount();
  // The result is shown on the button itself.
  fCountRecordsButton->SetCaption(UnicodeString(count));
}

void TDB_InspectionDialog::fDbQueryOpenClick(TObject*) {
  // The old result is closed before the statement is replaced.
  fDbQuery->Close();
  fDbQuery->SQL()->Assign(fSqlEdit->Lines());
  // Checks the text the query now holds, which is what Open runs. If it throws, the query stays
  // closed and the new text remains in it.
  DB::CheckReadingStatement(fDbQuery->SQL()->Text());
  fDbQuery->Open();
}

// Ends ShowModal, after which Execute saves the settings.
void TDB_InspectionDialog::fCloseMenuClick(TObject*) { Close(); }

bool TDB_InspectionDialog::FormHelp(int, intptr_t data, bool& callHelp) {
  // Help is shown by ExecHelp, so the default call is switched off and the request is reported as
  // handled.
  callHelp = false;
  BTL::ExecHelp(this, int(data));
  return true;
}
