/*
 * Builds the options form entirely in code and runs it as a modal dialog. The constructor creates
 * the controls with built-in captions and binds three grids to the tables of the holidays data
 * module; AfterConstruction then replaces the captions with repository texts. Execute copies the
 * ini settings into the controls, shows the form and, on mrOk, copies them back and saves the
 * tables. The two kinds of data behave differently: check boxes and radio buttons take effect in
 * WriteOptions, while grid edits and the Reset buttons change the shared datasets at once, before
 * the user has confirmed.
 */
#include "calendar/Bcl_dlg_calenderoptions.h"

#include "calendar/Bcl_calender.h"
#include "calendar/Bcl_dm_holidays.h"
#include "calendar/Bcl_inifile.h"
#include "platform/textrepo/TextRepo.h"
#include "ui/controls/Btl_controlhelpers.h"

namespace BCL {

TDLG_CalenderOptions* DLG_CalenderOptions = nullptr;
BTL::GAuto_FormCreator<TDLG_CalenderOptions> gDLG_CalenderOptions(DLG_CalenderOptions, false, false);

namespace {

using Vcl::Buttons::TSpeedButton;
using Vcl::Comctrls::TPageControl;
using Vcl::Comctrls::TTabSheet;
using Vcl::Extctrls::TPanel;
using Vcl::Stdctrls::TButton;
using Vcl::Stdctrls::TCheckBox;
using Vcl::Stdctrls::TGroupBox;
using Vcl::Stdctrls::TRadioButton;

// Passed on as the form's HelpContext; the dialog test expects the same number in the recorded
// help calls.
constexpr int kHelpContext = 1200000;

// Creates a control whose owner frees it and whose parent displays it; the two usually differ, as
// the form owns controls that sit in panels, pages and group boxes. An empty caption is not
// applied, so a caller that wants a blank caption has to set it afterwards.
template <class T>
T* Make(TComponent* owner, TWinControl* parent, const UnicodeString& name, int left, int top, int width, int height,
        const UnicodeString& caption = UnicodeString()) {
  auto* control = new T(owner);
  control->SetName(name);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  if (!caption.IsEmpty()) control->SetCaption(caption);
  return control;
}

// Does not go through Make because a tab sheet gets its place and size from the page control it is
// attached to. Pages appear in the order of these calls.
TTabSheet* NewPage(TComponent* owner, TPageControl* pages, const UnicodeString& name, const UnicodeString& caption) {
  auto* page = new TTabSheet(owner);
  page->SetName(name);
  page->SetPageControl(pages);
  page->SetCaption(caption);
  return page;
}

// The width allows 25 pixels for each visible button: seven buttons give 175, and with nbInsert as
// the eighth 200. Changing the button set means changing the width as well.
TCTL_DBNavigator* NewNavigator(TComponent* owner, TWinControl* parent, const UnicodeString& name,
                               Data::Db::TDataSource* source, bool insert) {
  using namespace Vcl::Dbctrls;
  auto* nav = Make<TCTL_DBNavigator>(owner, parent, name, 4, 4, insert ? 200 : 175, 25);
  TNavButtonSet buttons = TNavButtonSet() << nbFirst << nbPrior << nbNext << nbLast << nbDelete << nbPost << nbCancel;
  if (insert) buttons << nbInsert;
  nav->SetVisibleButtons(buttons);
  nav->SetDataSource(source);
  nav->SetShowHint(true);
  return nav;
}

// Creates a grid with one table view and hands the view back through the reference parameter,
// since later code needs it for captions and refreshes. Columns are created in the order of
// fields, so that list fixes their index: in {F_Date, F_Dsgn, LU_Category, LU_Active} the category
// is column 2.
Cxgrid::TcxGrid* NewGrid(TComponent* owner, TWinControl* parent, const UnicodeString& name,
                         Data::Db::TDataSource* source, Cxgrid::TcxGridDBTableView*& view,
                         std::initializer_list<const char16_t*> fields) {
  auto* grid = Make<Cxgrid::TcxGrid>(owner, parent, name, 4, 34, 340, 150);
  grid->SetAnchors(TAnchors() << akLeft << akTop << akRight << akBottom);
  view = new Cxgrid::TcxGridDBTableView(owner);
  // For the grid fDBGrid_CalcHolidays this gives fDBGrid_CalcHolidaysView, the name of the
  // matching member.
  view->SetName(name + u"View");
  view->DataController()->SetDataSource(source);
  view->OptionsView()->SetColumnAutoWidth(true);
  view->OptionsView()->SetGroupByBox(false);
  for (const char16_t* field : fields) {
    Cxgrid::TcxGridDBColumn* column = view->CreateColumn();
    column->DataBinding()->SetFieldName(field);
    const UnicodeString f(field);
    if (f == u"F_Date" || f == u"F_DateBegin")
      column->SetPropertiesClass(Cxcalendar::TcxDateEditProperties::StaticClass());
  }
  // A grid displays its views through levels; without this link the view would exist but stay
  // invisible.
  grid->Levels()->Add()->SetGridView(view);
  return grid;
}

// Uses _g_IDS without a null check, so it may be called only after the caller has tested the
// pointer, as AfterConstruction does.
UnicodeString Repo(const char16_t* section, const char16_t* key) { return _g_IDS->ValueS(section, key); }

// One repository text carries the hints of a whole navigator, separated by commas. Position
// decides which button gets which hint, counted over the navigator's button indexes rather than
// the visible buttons. By VCL rules a blank also separates entries here, so a hint of several
// words has to be quoted in the text.
void SetNavHints(TCTL_DBNavigator* nav, const char16_t* key) {
  System::Classes::TStringList hints;
  hints.SetDelimiter(u',');
  hints.SetDelimitedText(Repo(u"ids_DB", key));
  nav->Hints()->SetDelimiter(u',');
  nav->SetHints(&hints);
}

// One table serves all three views, because a field that a view lacks yields a null column and is
// skipped. The private holidays view, for example, picks up three of the six entries: F_Dsgn,
// F_DateBegin and F_DateEnd.
void SetColumnCaptions(Cxgrid::TcxGridDBTableView* view) {
  static const struct {
    const char16_t* field;
    const char16_t* key;
  } kCaptions[] = {{u"F_Date", u"IDS_FL_Date"},           {u"F_Dsgn", u"IDS_FL_Dsgn"},
                   {u"LU_Category", u"IDS_FL_Category"},  {u"LU_Active", u"IDS_FL_Active"},
                   {u"F_DateBegin", u"IDS_FL_DateBegin"}, {u"F_DateEnd", u"IDS_FL_DateEnd"}};
  for (const auto& c : kCaptions)
    if (Cxgrid::TcxGridDBColumn* column = view->GetColumnByFieldName(c.field))
      column->SetCaption(Repo(u"ids_BCL", c.key));
}

}  // namespace

// The order matters in places: data sources must exist before the navigators and grids that
// receive them, and a container before its children. The German captions remain in use when no
// text repository is available.
TDLG_CalenderOptions::TDLG_CalenderOptions(TComponent* owner) : TForm(owner) {
  SetName(u"DLG_CalenderOptions");
  SetCaption(u"Kalender");
  SetPosition(poScreenCenter);
  SetHelpContext(kHelpContext);
  SetClientWidth(362);
  SetClientHeight(262);
  Constraints()->SetMinWidth(378);
  Constraints()->SetMinHeight(272);
  // Lets the form see keys before the focused control does, so FormKeyDown catches F1 wherever the
  // focus is.
  SetKeyPreview(true);
  SetOnKeyDown(TKeyEvent(this, &TDLG_CalenderOptions::FormKeyDown));

  // These are the data module's own datasets, not copies. What the user changes in a grid is
  // therefore visible to other users of the module while the dialog is still open.
  TDM_Holidays* dm = gDM_Holidays;
  fDS_CalcHolidays = new Data::Db::TDataSource(this);
  fDS_CalcHolidays->SetName(u"fDS_CalcHolidays");
  fDS_CalcHolidays->SetDataSet(dm->fDB_CDS_CalcHoliday);
  fDS_FixedHolidays = new Data::Db::TDataSource(this);
  fDS_FixedHolidays->SetName(u"fDS_FixedHolidays");
  fDS_FixedHolidays->SetDataSet(dm->fDB_CDS_FixedHoliday);
  fDS_PrivateHolidays = new Data::Db::TDataSource(this);
  fDS_PrivateHolidays->SetName(u"fDS_PrivateHolidays");
  fDS_PrivateHolidays->SetDataSet(dm->fDB_CDS_PrivateHoliday);

  // The bottom panel takes 41 of the 262 client pixels, which leaves the 221 that the page control
  // fills through alClient.
  fPanel_Bottom = Make<TPanel>(this, this, u"fPanel_Bottom", 0, 221, 362, 41);
  fPanel_Bottom->SetAlign(alBottom);
  fPanel_Bottom->SetBevelOuter(bvNone);
  // Needed because Make ignores an empty caption and a VCL panel otherwise shows its component
  // name.
  fPanel_Bottom->SetCaption(u"");
  fBtn_Ok = Make<TButton>(this, fPanel_Bottom, u"fBtn_Ok", 114, 8, 75, 25, u"Ok");
  fBtn_Ok->SetDefault(true);
  // A modal result on the button closes the form without a click handler; Execute tests for
  // exactly this value.
  fBtn_Ok->SetModalResult(mrOk);
  fBtn_Cancel = Make<TButton>(this, fPanel_Bottom, u"fBtn_Cancel", 197, 8, 75, 25, u"Abbrechen");
  fBtn_Cancel->SetCancel(true);
  fBtn_Cancel->SetModalResult(mrCancel);
  fBtn_Help = Make<TButton>(this, fPanel_Bottom, u"fBtn_Help", 280, 8, 75, 25, u"Hilfe");
  fBtn_Help->SetOnClick(TNotifyEvent(this, &TDLG_CalenderOptions::fBtn_HelpClick));
  for (TButton* b : {fBtn_Ok, fBtn_Cancel, fBtn_Help}) b->SetAnchors(TAnchors() << akRight << akBottom);

  fPC_Main = Make<TPageControl>(this, this, u"fPC_Main", 0, 0, 362, 221);
  fPC_Main->SetAlign(alClient);

  fTS_General = NewPage(this, fPC_Main, u"fTS_General", u"Allgemein");
  fGB_IntervalCalculation =
      Make<TGroupBox>(this, fTS_General, u"fGB_IntervalCalculation", 8, 8, 170, 120, u"Berücksichtigung");
  fCB_ChristianHoliday = Make<TCheckBox>(this, fGB_IntervalCalculation, u"fCB_ChristianHoliday", 10, 20, 150, 17,
                                         u"Christliche Feiertage");
  fCB_NationalHoliday =
      Make<TCheckBox>(this, fGB_IntervalCalculation, u"fCB_NationalHoliday", 10, 44, 150, 17, u"Nationale Feiertage");
  fCB_Weekend = Make<TCheckBox>(this, fGB_IntervalCalculation, u"fCB_Weekend", 10, 68, 150, 17, u"Wochenende");
  fCB_PrivateHoliday =
      Make<TCheckBox>(this, fGB_IntervalCalculation, u"fCB_PrivateHoliday", 10, 92, 150, 17, u"Urlaub");
  fGB_DateShifting = Make<TGroupBox>(this, fTS_General, u"fGB_DateShifting", 186, 8, 160, 72, u"Terminverlegung");
  // Both radio buttons share this group box as parent, which is what makes them exclude each
  // other.
  fRBtn_Increment =
      Make<TRadioButton>(this, fGB_DateShifting, u"fRBtn_Increment", 10, 20, 140, 17, u"Nach einem Feiertag");
  fRBtn_Decrement =
      Make<TRadioButton>(this, fGB_DateShifting, u"fRBtn_Decrement", 10, 44, 140, 17, u"Vor einem Feiertag");

  fTS_CalcHolidays = NewPage(this, fPC_Main, u"fTS_CalcHolidays", u"Berechnete Feiertage");
  // Passing false leaves out the insert button, so this navigator can delete and edit calculated
  // rows but not add one.
  fDBNavigator_CalcHolidays =
      NewNavigator(this, fTS_CalcHolidays, u"fDBNavigator_CalcHolidays", fDS_CalcHolidays, false);
  fBtn_CalcHolidaysReset =
      Make<TSpeedButton>(this, fTS_CalcHolidays, u"fBtn_CalcHolidaysReset", 290, 4, 50, 25, u"Reset");
  fBtn_CalcHolidaysReset->SetFlat(true);
  fBtn_CalcHolidaysReset->SetOnClick(TNotifyEvent(this, &TDLG_CalenderOptions::fBtn_CalcHolidaysResetClick));
  fDBGrid_CalcHolidays = NewGrid(this, fTS_CalcHolidays, u"fDBGrid_CalcHolidays", fDS_CalcHolidays,
                                 fDBGrid_CalcHolidaysView, {u"F_Date", u"F_Dsgn", u"LU_Category", u"LU_Active"});

  fTS_FixedHolidays = NewPage(this, fPC_Main, u"fTS_FixedHolidays", u"Feste Feiertage");
  fDBNavigator_FixedHolidays =
      NewNavigator(this, fTS_FixedHolidays, u"fDBNavigator_FixedHolidays", fDS_FixedHolidays, true);
  fBtn_FixedHolidaysReset =
      Make<TSpeedButton>(this, fTS_FixedHolidays, u"fBtn_FixedHolidaysReset", 290, 4, 50, 25, u"Reset");
  fBtn_FixedHolidaysReset->SetFlat(true);
  fBtn_FixedHolidaysReset->SetOnClick(TNotifyEvent(this, &TDLG_CalenderOptions::fBtn_FixedHolidaysResetClick));
  fDBGrid_FixHolidays = NewGrid(this, fTS_FixedHolidays, u"fDBGrid_FixHolidays", fDS_FixedHolidays,
                                fDBGrid_FixHolidaysView, {u"F_Date", u"F_Dsgn", u"LU_Category", u"LU_Active"});

  // Unlike the other two table pages, this one has no Reset button.
  fTS_PrivateHolidays = NewPage(this, fPC_Main, u"fTS_PrivateHolidays", u"Urlaub");
  fDBNavigator_PrivateHolidays =
      NewNavigator(this, fTS_PrivateHolidays, u"fDBNavigator_PrivateHolidays", fDS_PrivateHolidays, true);
  fDBGrid_PrivateHolidays = NewGrid(this, fTS_PrivateHolidays, u"fDBGrid_PrivateHolidays", fDS_PrivateHolidays,
                                    fDBGrid_PrivateHolidaysView, {u"F_DateBegin", u"F_DateEnd", u"F_Dsgn"});

  fPC_Main->SetActivePage(fTS_General);
}

// The VCL calls this once the constructor has finished, so every control pointer used below is
// set. Without a repository it returns early and the built-in captions stay.
void TDLG_CalenderOptions::AfterConstruction() {
  TForm::AfterConstruction();
  if (!_g_IDS) return;
  SetCaption(Repo(u"ids_DB", u"IDS_DB_Calend_Title"));
  fBtn_Ok->SetCaption(Repo(u"ids_QH", u"IDS_OK"));
  fBtn_Cancel->SetCaption(Repo(u"ids_QH", u"IDS_CANCEL"));
  fBtn_Help->SetCaption(Repo(u"ids_QH", u"IDS_HELP"));
  fTS_General->SetCaption(Repo(u"ids_DB", u"IDS_DB_Calend_TS_General"));
  fGB_IntervalCalculation->SetCaption(Repo(u"ids_DB", u"IDS_DB_Calend_GBIntervalCalc"));
  fGB_IntervalCalculation->SetHint(Repo(u"ids_DB", u"IDS_DB_Calend_GBIntervalHint"));
  fCB_ChristianHoliday->SetCaption(Repo(u"ids_DB", u"IDS_DB_Calend_CBChristian"));
  fCB_ChristianHoliday->SetHint(Repo(u"ids_DB", u"IDS_DB_Calend_CBChristianHnt"));
  fCB_NationalHoliday->SetCaption(Repo(u"ids_DB", u"IDS_DB_Calend_CBNational"));
  fCB_NationalHoliday->SetHint(Repo(u"ids_DB", u"IDS_DB_Calend_CBNationalHnt"));
  fCB_Weekend->SetCaption(Repo(u"ids_DB", u"IDS_DB_Calend_CBWeekend"));
  fCB_Weekend->SetHint(Repo(u"ids_DB", u"IDS_DB_Calend_CBWeekendHnt"));
  fCB_PrivateHoliday->SetCaption(Repo(u"ids_DB", u"IDS_DB_Calend_CBPrivate"));
  fCB_PrivateHoliday->SetHint(Repo(u"ids_DB", u"IDS_DB_Calend_CBPrivateHnt"));
  fGB_DateShifting->SetCaption(Repo(u"ids_DB", u"IDS_DB_Calend_GBDateShift"));
  fRBtn_Increment->SetCaption(Repo(u"ids_DB", u"IDS_DB_Calend_BtnIncrement"));
  fRBtn_Increment->SetHint(Repo(u"ids_DB", u"IDS_DB_Calend_BtnIncrementHnt"));
  fRBtn_Decrement->SetCaption(Repo(u"ids_DB", u"IDS_DB_Calend_BtnDecrement"));
  fRBtn_Decrement->SetHint(Repo(u"ids_DB", u"IDS_DB_Calend_BtnDecrementHnt"));
  fTS_CalcHolidays->SetCaption(Repo(u"ids_DB", u"IDS_DB_Calend_TS_CalcHolidays"));
  SetNavHints(fDBNavigator_CalcHolidays, u"IDS_DB_Calend_CalcNavHints");
  fBtn_CalcHolidaysReset->SetCaption(Repo(u"ids_DB", u"IDS_DB_Calend_BtnCalcHolidRst"));
  fTS_FixedHolidays->SetCaption(Repo(u"ids_DB", u"IDS_DB_Calend_TS_FixedHolid"));
  SetNavHints(fDBNavigator_FixedHolidays, u"IDS_DB_Calend_NavHints");
  fBtn_FixedHolidaysReset->SetCaption(Repo(u"ids_DB", u"IDS_DB_Calend_BtnFixHolidRst"));
  fTS_PrivateHolidays->SetCaption(Repo(u"ids_DB", u"IDS_DB_Calend_TS_PrivateHolid"));
  SetNavHints(fDBNavigator_PrivateHolidays, u"IDS_DB_Calend_NavHints");
  SetColumnCaptions(fDBGrid_CalcHolidaysView);
  SetColumnCaptions(fDBGrid_FixHolidaysView);
  SetColumnCaptions(fDBGrid_PrivateHolidaysView);
}

// Any result other than mrOk, including closing the window by its frame, returns false and
// discards the state of the check boxes and radio buttons. Table edits already posted to the
// datasets are not undone here, so the caller has to deal with them.
bool TDLG_CalenderOptions::Execute() {
  ReadOptions();
  // Repeated from the constructor because the same form object can be shown again after the user
  // left it on another page.
  fPC_Main->SetActivePage(fTS_General);
  if (ShowModal() != mrOk) return false;
  WriteOptions();
  return true;
}

void TDLG_CalenderOptions::ReadOptions() {
  CIniFile* ini = CIniFile::Instance();
  fCB_ChristianHoliday->SetChecked(ini->ChristianHolidays());
  fCB_NationalHoliday->SetChecked(ini->NationalHolidays());
  fCB_Weekend->SetChecked(ini->Weekend());
  fCB_PrivateHoliday->SetChecked(ini->PrivateHolidays());
  // One stored flag drives both radio buttons: false checks fRBtn_Increment, true checks
  // fRBtn_Decrement, so exactly one is selected on opening.
  const bool before = ini->BeforeHoliday();
  fRBtn_Decrement->SetChecked(before);
  fRBtn_Increment->SetChecked(!before);
}

void TDLG_CalenderOptions::WriteOptions() {
  CIniFile* ini = CIniFile::Instance();
  ini->setChristianHolidays(fCB_ChristianHoliday->Checked());
  ini->setNationalHolidays(fCB_NationalHoliday->Checked());
  ini->setWeekend(fCB_Weekend->Checked());
  ini->setPrivateHolidays(fCB_PrivateHoliday->Checked());
  // Reading one button is enough, as the other one is its opposite.
  ini->setBeforeHoliday(fRBtn_Decrement->Checked());
  // Pending rows must be posted before SaveTables. The state test is required because Post raises
  // an exception in the VCL when the dataset is not being edited.
  TDM_Holidays* dm = gDM_Holidays;
  // A row still being edited in a grid is part of what was confirmed.
  for (Data::Db::TDataSet* ds : {static_cast<Data::Db::TDataSet*>(dm->fDB_CDS_CalcHoliday),
                                 static_cast<Data::Db::TDataSet*>(dm->fDB_CDS_FixedHoliday),
                                 static_cast<Data::Db::TDataSet*>(dm->fDB_CDS_PrivateHoliday)})
    if (ds->State() == Data::Db::dsEdit || ds->State() == Data::Db::dsInsert) ds->Post();
  dm->SaveTables();
}

// Ignores the sender, which lets FormKeyDown call it directly with the form.
void TDLG_CalenderOptions::fBtn_HelpClick(TObject*) { BTL::ExecHelp(this, HelpContext()); }

void TDLG_CalenderOptions::FormKeyDown(TObject*, WORD& Key, System::Classes::TShiftState) {
  if (Key != VK_F1) return;
  // Marks the key as handled, so the focused control does not process F1 a second time. The shift
  // state is not examined, so Shift+F1 works too.
  Key = 0;
  fBtn_HelpClick(this);
}

// Regenerates the table immediately, independent of OK. The inner block destroys the temporary
// calender before the grid rereads its rows.
void TDLG_CalenderOptions::fBtn_CalcHolidaysResetClick(TObject*) {
  {
    CCalender calender;
    calender.ResetCalculated();
  }
  fDBGrid_CalcHolidaysView->DataController()->Refresh();
}

// Same sequence as for the calculated table, applied to the fixed holidays and their own grid.
void TDLG_CalenderOptions::fBtn_FixedHolidaysResetClick(TObject*) {
  {
    CCalender calender;
    calender.ResetFixed();
  }
  fDBGrid_FixHolidaysView->DataController()->Refresh();
}

}  // namespace BCL
