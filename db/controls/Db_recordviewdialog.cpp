/*
 * Builds the form in code and lets a field list builder fill its grid panel with the rows of one
 * dataset. Execute restores size and check boxes from the class statics, calls RefreshGrid if the
 * dataset differs from the one held, shows the form modally and stores the settings back. While
 * the form is open, a click on either check box rebuilds the rows through RefreshGrid. The builder
 * reports an entered edit to DoFieldEnter, which fills or hides the day distance panel.
 */
#include "db/controls/Db_recordviewdialog.h"

#include "db/datasets/Db_fieldlistbuilder.h"
#include "db/datasets/Db_fieldutils.h"
#include "platform/textrepo/TextRepo.h"
#include "ui/controls/Btl_controlhelpers.h"
#include "ui/forms/Btl_formparts.h"

TDB_RecordViewDialog* DB_RecordViewDialog = nullptr;
BTL::GAuto_FormCreator<TDB_RecordViewDialog> gDB_RecordViewDialog(DB_RecordViewDialog, false, false);

// Starting values for the first showing in the process; Execute overwrites all four once the modal
// loop has ended.
int TDB_RecordViewDialog::smHeight = 500;
int TDB_RecordViewDialog::smWidth = 500;
bool TDB_RecordViewDialog::smFieldSorting = false;
bool TDB_RecordViewDialog::smFieldNames = false;

namespace {

using BTL::Part;

}  // namespace

TDB_RecordViewDialog::TDB_RecordViewDialog(TComponent* owner) : TForm(owner) {
  SetName(u"DB_RecordViewDialog");
  SetCaption(u"Alle Felder des aktuellen Datensatzes");
  SetBorderStyle(bsSizeToolWin);
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);

  fMainMenu = new TMainMenu(this);
  fMainMenu->SetName(u"fMainMenu");
  fCloseMenu = new TMenuItem(this);
  fCloseMenu->SetName(u"fCloseMenu");
  fCloseMenu->SetCaption(u"Schließen");
  fCloseMenu->SetDefault(true);
  // Escape closes the dialog through this shortcut, as the form has no cancel button.
  fCloseMenu->SetShortCut(VK_ESCAPE);
  fCloseMenu->SetOnClick(TNotifyEvent(this, &TDB_RecordViewDialog::fCloseMenuClick));
  fMainMenu->Items()->Add(fCloseMenu);
  SetMenu(fMainMenu);
  SetClientWidth(484);
  SetClientHeight(265);

  fTopPanel = Part<TPanel>(this, this, u"fTopPanel", 0, 0, 484, 46);
  fTopPanel->SetAlign(alTop);
  fTopPanel->SetCaption(u"");
  fTopPanel->SetShowCaption(false);
  fTopPanel->SetBevelOuter(bvNone);
  fFieldSortingCheckBox = Part<TCheckBox>(this, fTopPanel, u"fFieldSortingCheckBox", 8, 4, 300, 17);
  fFieldSortingCheckBox->SetCaption(u"Nach Feldnamen bzw. Spaltenbezeichnung sortiert");
  fFieldSortingCheckBox->SetOnClick(TNotifyEvent(this, &TDB_RecordViewDialog::fFieldSortingCheckBoxClick));
  fFieldNameCheckBox = Part<TCheckBox>(this, fTopPanel, u"fFieldNameCheckBox", 8, 24, 300, 17);
  fFieldNameCheckBox->SetCaption(u"Feldnamen statt Spaltenbezeichnung");
  fFieldNameCheckBox->SetOnClick(TNotifyEvent(this, &TDB_RecordViewDialog::fFieldNameCheckBoxClick));

  // The right edge lies at 318 + 160 = 478, 6 pixels inside the width of 484, and the right anchor
  // keeps that gap when the form is resized.
  fDateToTodayPlusDaysPanel = Part<TPanel>(this, fTopPanel, u"fDateToTodayPlusDaysPanel", 318, 10, 160, 25);
  fDateToTodayPlusDaysPanel->SetCaption(u"");
  fDateToTodayPlusDaysPanel->SetShowCaption(false);
  fDateToTodayPlusDaysPanel->SetBevelOuter(bvNone);
  fDateToTodayPlusDaysPanel->SetAnchors(TAnchors() << akTop << akRight);
  fDateToTodayPlusDaysPanel->SetVisible(false);
  fDateToTodayPlusDaysLabel = Part<TLabel>(this, fDateToTodayPlusDaysPanel, u"fDateToTodayPlusDaysLabel", 4, 6, 40, 13);
  fDateToTodayPlusDaysLabel->SetCaption(u"Heute +");
  fDateToTodayPlusDays = Part<TEdit>(this, fDateToTodayPlusDaysPanel, u"fDateToTodayPlusDays", 50, 2, 70, 21);
  fDateToTodayPlusDays->SetReadOnly(true);
  fDateToTodayPlusDays->SetText(UnicodeString());
  fDaysLabel = Part<TLabel>(this, fDateToTodayPlusDaysPanel, u"fDaysLabel", 126, 6, 30, 13);
  fDaysLabel->SetCaption(u"Tage");

  fScrollBox = Part<Vcl::Forms::TScrollBox>(this, this, u"fScrollBox", 0, 46, 484, 219);
  fScrollBox->SetAlign(alClient);
  // The width is the sum of the two absolute columns set below, 260 + 600 = 860; the height starts
  // at 0 because there are no rows yet.
  fGridPanel = Part<TGridPanel>(this, fScrollBox, u"fGridPanel", 0, 0, 860, 0);
  fGridPanel->SetAlign(alTop);
  fGridPanel->SetCaption(u"");
  fGridPanel->SetShowCaption(false);
  fGridPanel->SetBevelOuter(bvNone);
  {
    TColumnCollection* columns = fGridPanel->ColumnCollection();
    columns->BeginUpdate();
    // Removes the columns the panel comes with, so that exactly the two added here remain.
    columns->Clear();
    TColumnItem* left = columns->Add();
    left->SetSizeStyle(ssAbsolute);
    left->SetValue(260);
    TColumnItem* right = columns->Add();
    right->SetSizeStyle(ssAbsolute);
    right->SetValue(600);
    columns->EndUpdate();
  }

  SetOnHelp(THelpEvent(this, &TDB_RecordViewDialog::FormHelp));
  // The builder works on fGridPanel, so the panel has to exist by now.
  FieldList = std::make_unique<DB::CFieldListBuilder>(fGridPanel);
}

// Deletes the last control until none is left, and clears the global pointer only if it refers to
// this object, so a short-lived second dialog leaves it alone.
TDB_RecordViewDialog::~TDB_RecordViewDialog() {
  // The rows' edits go with the form; the builder's data source after them.
  while (fGridPanel->ControlCount() > 0) delete fGridPanel->Controls(fGridPanel->ControlCount() - 1);
  FieldList.reset();
  if (DB_RecordViewDialog == this) DB_RecordViewDialog = nullptr;
}

void TDB_RecordViewDialog::AfterConstruction() {
  TForm::AfterConstruction();
  // Without a loaded repository the German captions from the constructor stay.
  if (!_g_IDS) return;
  TVR_IDS& ids = *_g_IDS;
  // The section has to be selected before the lookups below, which pass only the key.
  ids.SetSect(u"ids_DB");
  SetCaption(ids.ValueS(u"IDS_DB_DLG_RecViewDlg_Title"));
  fFieldSortingCheckBox->SetCaption(ids.ValueS(u"IDS_DB_DLG_RecViewDlg_fldSortChk"));
  fFieldNameCheckBox->SetCaption(ids.ValueS(u"IDS_DB_DLG_RecViewDlg_fldNameChk"));
  fDateToTodayPlusDaysLabel->SetCaption(ids.ValueS(u"IDS_DB_DLG_RecViewDlg_PlusLbl"));
  fDaysLabel->SetCaption(ids.ValueS(u"IDS_DB_DLG_RecViewDlg_DaysLbl"));
  fCloseMenu->SetCaption(ids.ValueS(u"IDS_DB_DLG_RecViewDlg_CloseMen"));
}

// Datasets are compared by address, and the pointer is kept after the call without ownership.
void TDB_RecordViewDialog::Execute(TDataSet* dataSet) {
  SetHeight(smHeight);
  SetWidth(smWidth);
  // Set before the dataset so the clicks rebuild nothing while the dialog is
  // hidden.
  fFieldSortingCheckBox->SetChecked(smFieldSorting);
  fFieldNameCheckBox->SetChecked(smFieldNames);
  if (dataSet != DataSet) {
    DataSet = dataSet;
    RefreshGrid();
  }
  ShowModal();
  smHeight = Height();
  smWidth = Width();
  smFieldSorting = fFieldSortingCheckBox->Checked();
  smFieldNames = fFieldNameCheckBox->Checked();
}

// Refresh builds the rows from the options, so these are copied from the check boxes first.
void TDB_RecordViewDialog::RefreshGrid() {
  FieldList->Sorted = fFieldSortingCheckBox->Checked();
  FieldList->UseFieldNames = fFieldNameCheckBox->Checked();
  FieldList->OnFieldEnter = TNotifyEvent(this, &TDB_RecordViewDialog::DoFieldEnter);
  FieldList->Refresh(DataSet);
}

void TDB_RecordViewDialog::DoFieldEnter(TObject* sender) {
  auto* edit = dynamic_cast<Vcl::Dbctrls::TDBEdit*>(sender);
  TField* field = edit ? edit->Field() : nullptr;
  // A sender that is no TDBEdit, or an edit without a field, arrives here as null and takes the
  // hiding branch, so the field can be used below.
  if (!DB::IsDateField(field)) {
    fDateToTodayPlusDaysPanel->SetVisible(false);
    return;
  }
  if (field->IsNull()) {
    // No date, no distance.
    fDateToTodayPlusDays->SetText(UnicodeString());
  } else {
    // Past dates count negative: yesterday gives "-1" and tomorrow "1".
    fDateToTodayPlusDays->SetText(IntToStr(DB::DaysFromToday(field->AsDateTime())));
  }
  fDateToTodayPlusDaysPanel->SetVisible(true);
}

void TDB_RecordViewDialog::fFieldSortingCheckBoxClick(TObject*) {
  if (Visible()) RefreshGrid();
}

void TDB_RecordViewDialog::fFieldNameCheckBoxClick(TObject*) {
  if (Visible()) RefreshGrid();
}

void TDB_RecordViewDialog::fCloseMenuClick(TObject*) { Close(); }

// Returning true with callHelp off marks the request as handled, so the VCL starts no help of its
// own; data carries the help context.
bool TDB_RecordViewDialog::FormHelp(int, intptr_t data, bool& callHelp) {
  callHelp = false;
  BTL::ExecHelp(this, int(data));
  return true;
}
