/*
 * Shows the modal search dialog and hands its entries to fFind, which either searches the records
 * or adds the term as a filter. The constructor builds the form with German captions, and
 * AfterConstruction replaces them when text resources are loaded. Execute shows the dialog and
 * then chooses DoFilter or DoFind; Repeat searches at once with the term still in the edit field
 * and opens the dialog only if there is none. Without fFind, both searching and filtering return
 * false.
 */
#include "db/filter/Db_dlg_easyfind.h"

#include "db/access/Db_sqlselectbuilder.h"
#include "db/filter/Db_find.h"
#include "io/Btl_ci18n.h"
#include "ui/controls/Btl_controlhelpers.h"
#include "ui/controls/Btl_formextension.h"
#include "ui/forms/Btl_busyguards.h"
#include "ui/forms/Btl_formparts.h"

TDLG_EasyFind* DLG_EasyFind = nullptr;
BTL::GAuto_FormCreator<TDLG_EasyFind> gDLG_EasyFind(DLG_EasyFind, false, false);

namespace {

const int kHelpContext = 16000;
// Message-box flag of the information icon.
const int kInformation = 64;

using BTL::Part;

}  // namespace

TDLG_EasyFind::TDLG_EasyFind(TComponent* owner) : TForm(owner) {
  SetName(u"DLG_EasyFind");
  SetCaption(u"Suchen");
  SetBorderStyle(bsDialog);
  SetBorderIcons(TBorderIcons());
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  SetClientWidth(396);
  SetClientHeight(159);

  fL_Edit = Part<TLabel>(this, this, u"fL_Edit", 8, 12, 76, 13);
  fL_Edit->SetCaption(u"Suchen &nach:");
  fEdit = Part<TEdit>(this, this, u"fEdit", 88, 8, 208, 21);
  fEdit->SetText(UnicodeString());
  fEdit->SetOnChange(TNotifyEvent(this, &TDLG_EasyFind::fEditChange));
  // The label's accelerator, Alt+N, moves the focus to the edit field.
  fL_Edit->SetFocusControl(fEdit);

  fBtn_Ok = Part<TButton>(this, this, u"fBtn_Ok", 306, 8, 82, 25);
  fBtn_Ok->SetCaption(u"&Suchen");
  fBtn_Ok->SetDefault(true);
  fBtn_Ok->SetModalResult(mrOk);
  // Disabled until fEditChange sees a text, so the dialog cannot be confirmed with an empty term.
  fBtn_Ok->SetEnabled(false);
  fBtn_Cancel = Part<TButton>(this, this, u"fBtn_Cancel", 306, 39, 82, 25);
  fBtn_Cancel->SetCaption(u"Abbrechen");
  fBtn_Cancel->SetCancel(true);
  fBtn_Cancel->SetModalResult(mrCancel);
  fBtn_Cancel->SetOnClick(TNotifyEvent(this, &TDLG_EasyFind::fBtn_CancelClick));
  fBtn_Help = Part<TButton>(this, this, u"fBtn_Help", 306, 70, 82, 25);
  fBtn_Help->SetCaption(u"&Hilfe");

  fCB_EntireWord = Part<TCheckBox>(this, this, u"fCB_EntireWord", 8, 40, 140, 17);
  fCB_EntireWord->SetCaption(u"Als &Wort");
  fCB_EntireWord->SetChecked(false);
  fCB_MatchCase = Part<TCheckBox>(this, this, u"fCB_MatchCase", 8, 60, 140, 17);
  fCB_MatchCase->SetCaption(u"&Groß-/Kleinschreibung");
  fCB_MatchCase->SetChecked(false);

  fRG_UpDown = Part<TRadioGroup>(this, this, u"fRG_UpDown", 156, 34, 140, 44);
  fRG_UpDown->SetCaption(u"Suchrichtung");
  fRG_UpDown->SetColumns(2);
  fRG_UpDown->Items()->Add(u"A&ufwärts");
  fRG_UpDown->Items()->Add(u"Abw&ärts");
  // Index 0 is up and 1 is down; SetFindValues relies on this order, so translated items must keep
  // it.
  fRG_UpDown->SetItemIndex(1);

  fCB_CurrColSearch = Part<TCheckBox>(this, this, u"fCB_CurrColSearch", 8, 90, 288, 17);
  fCB_CurrColSearch->SetCaption(u"Nur in &aktueller Spalte suchen");
  fCB_CurrColSearch->SetChecked(true);
  fCB_CurrColSearch->SetOnClick(TNotifyEvent(this, &TDLG_EasyFind::fCB_CurrColSearchClick));
  fCB_FilterOn = Part<TCheckBox>(this, this, u"fCB_FilterOn", 8, 110, 288, 17);
  fCB_FilterOn->SetCaption(u"&Filtern statt Suchen");
  fCB_FilterOn->SetChecked(true);
  // UpdateControls enables this box and the next one once the current field turns out to be
  // filterable.
  fCB_FilterOn->SetEnabled(false);
  fCB_ClearLastFilter = Part<TCheckBox>(this, this, u"fCB_ClearLastFilter", 8, 132, 380, 17);
  fCB_ClearLastFilter->SetCaption(u"&Vor dem Filtern, zuerst die letzte Filtereinstellung aufheben.");
  fCB_ClearLastFilter->SetChecked(true);
  fCB_ClearLastFilter->SetEnabled(false);

  fFormExtension = new BTL::CFormExtension(this);
  fFormExtension->setHelpControl(fBtn_Help);
  // A help context that is already set is kept.
  if (HelpContext() == 0) SetHelpContext(kHelpContext);
  SetOnShow(TNotifyEvent(this, &TDLG_EasyFind::FormShow));
  SetOnHelp(THelpEvent(this, &TDLG_EasyFind::FormHelp));
}

TDLG_EasyFind::~TDLG_EasyFind() { delete fFormExtension; }

void TDLG_EasyFind::AfterConstruction() {
  TForm::AfterConstruction();
  // Without text resources the captions of the constructor stay.
  if (!_g_IDS) return;
  TVR_IDS& ids = *_g_IDS;
  // The section has to be chosen first, because the ValueS calls pass only the key.
  ids.SetSect(u"ids_DB");
  SetCaption(ids.ValueS(u"IDS_DLG_EASYFIND_Title"));
  // Must follow SetCaption, so that the extension gets the translated title.
  fFormExtension->setOriginalCaption(Caption());
  fL_Edit->SetCaption(ids.ValueS(u"IDS_DLG_EASYFIND_SearchTerm"));
  fBtn_Ok->SetCaption(ids.ValueS(u"DB_IDS_OK"));
  fBtn_Cancel->SetCaption(ids.ValueS(u"DB_IDS_CANCEL"));
  fBtn_Help->SetCaption(ids.ValueS(u"DB_IDS_HELP"));
  fCB_EntireWord->SetCaption(ids.ValueS(u"IDS_DLG_EASYFIND_WholeWord"));
  fCB_MatchCase->SetCaption(ids.ValueS(u"IDS_DLG_EASYFIND_MatchCase"));
  fRG_UpDown->SetCaption(ids.ValueS(u"IDS_DLG_EASYFIND_RG_UpDown"));
  // Replacing the items can lose the selection, so the index is read before and put back only if
  // the new list is long enough: index 1 needs at least two items.
  const int index = fRG_UpDown->ItemIndex();
  TStringList items;
  items.SetDelimiter(u',');
  // Strict, so only commas separate: "Go up,Go down" gives two items, where the spaces would
  // otherwise split it further.
  items.SetStrictDelimiter(true);
  items.SetDelimitedText(ids.ValueS(u"IDS_DLG_EASYFIND_RG_ItLst"));
  fRG_UpDown->SetItems(&items);
  if (index < fRG_UpDown->Items()->Count()) fRG_UpDown->SetItemIndex(index);
  fCB_CurrColSearch->SetCaption(ids.ValueS(u"IDS_DLG_EASYFIND_CurrColSearch"));
  fCB_FilterOn->SetCaption(ids.ValueS(u"IDS_DLG_EASYFIND_FilterOn"));
  fCB_ClearLastFilter->SetCaption(ids.ValueS(u"IDS_DLG_EASYFIND_ClearLastFilt"));
}

bool TDLG_EasyFind::Execute() {
  fCB_FilterOn->SetChecked(fCB_ClearLastFilter->Checked());
  UpdateControls();
  // Sets the OK button for a text left from the last run or given by SetFindText. The handler
  // ignores its sender, so null will do.
  fEditChange(nullptr);
  if (ShowModal() != mrOk) return false;
  // The filter box counts only together with the current-column search; any other combination is a
  // plain search.
  if (fCB_CurrColSearch->Checked() && fCB_FilterOn->Checked()) return DoFilter();
  return DoFind();
}

bool TDLG_EasyFind::Repeat() {
  if (fEdit->Text().IsEmpty()) return Execute();
  // Searches even if the last run of the dialog filtered; SetFindValues reads the options as they
  // were left.
  return DoFind();
}

void TDLG_EasyFind::SetFindValues() {
  if (!fFind) return;
  fFind->setFindTextW(fEdit->Text());
  fFind->setEntireWord(fCB_EntireWord->Checked());
  // The box asks for matching case while the finder stores ignoring it, hence the negation.
  fFind->setIgnoreCase(!fCB_MatchCase->Checked());
  fFind->setForward(fRG_UpDown->ItemIndex() == 1);
  fFind->setCurrColSearch(fCB_CurrColSearch->Checked());
}

bool TDLG_EasyFind::DoFind() {
  // Tested before SetFindValues, so a search still running does not have its settings changed.
  if (!fFind || fFind->IsBusy()) return false;
  SetFindValues();
  bool found = false;
  {
    // The inner block ends the hourglass before a message box appears.
    BTL::CHourGlassCursor hourglass(true);
    found = fFind->Search();
  }
  // A cancelled search can also end without a hit, so it is told apart before "not found" is
  // shown.
  if (!found) {
    // The term is only ever an argument of the message, never its format.
    if (fFind->IsCancelled())
      Ci18nRep::MessageBox1_VASect(u"ids_BTL", u"kIDS_RecordFindCanceled", kInformation);
    else
      Ci18nRep::MessageBox1_VASect(u"ids_BTL", u"kIDS_NotFound", kInformation, fEdit->Text());
  }
  return found;
}

// Does not use SetFindValues: term and options travel as arguments.
bool TDLG_EasyFind::DoFilter() {
  if (!fFind) return false;
  const DB::EFilterRemoval removal = fCB_ClearLastFilter->Checked() ? DB::frAllConditions : DB::frNothing;
  const bool rows = fFind->AddFindFilter(fEdit->Text(), !fCB_MatchCase->Checked(), fCB_EntireWord->Checked(), removal);
  if (!rows) Ci18nRep::MessageBox1_VASect(u"ids_BTL", u"kIDS_NotFound", kInformation, fEdit->Text());
  return rows;
}

void TDLG_EasyFind::SetFindText(const UnicodeString& text) { fEdit->SetText(text); }

UnicodeString TDLG_EasyFind::GetFindText() const { return fEdit->Text(); }

void TDLG_EasyFind::UpdateControls() {
  // Needs the current-column search and a filterable current field. If the dataset has an SQL
  // builder, that must be in use too; a dataset without a builder is not ruled out. The test of
  // fFind here also protects the getDataSet call below.
  bool filterable = fCB_CurrColSearch->Checked() && fFind && fFind->IsCurFieldFilterable();
  if (filterable)
    if (DB::ASQLSelectBuilder* builder = DB::ASQLSelectBuilder::Get(fFind->getDataSet()))
      filterable = builder->IsUsed();
  fCB_FilterOn->SetEnabled(filterable);
  fCB_ClearLastFilter->SetEnabled(filterable);
  // Unchecked as well as disabled, because Execute and DoFilter read Checked and not Enabled. If
  // the field becomes filterable again, the boxes are enabled but stay unchecked.
  if (!filterable) {
    fCB_FilterOn->SetChecked(false);
    fCB_ClearLastFilter->SetChecked(false);
  }
}

// Puts the focus on the term each time the dialog is shown, whichever control had it last.
void TDLG_EasyFind::FormShow(TObject*) { SetActiveControl(fEdit); }

// With callHelp false the VCL does not start its own help after ExecHelp; the result true marks
// the request as handled.
bool TDLG_EasyFind::FormHelp(int, intptr_t data, bool& callHelp) {
  callHelp = false;
  BTL::ExecHelp(this, int(data));
  return true;
}

void TDLG_EasyFind::fEditChange(TObject*) { fBtn_Ok->SetEnabled(!fEdit->Text().IsEmpty()); }

void TDLG_EasyFind::fCB_CurrColSearchClick(TObject*) { UpdateControls(); }

// The button's modal result closes the dialog; this handler additionally passes the cancellation
// on to the finder.
void TDLG_EasyFind::fBtn_CancelClick(TObject*) {
  if (fFind) fFind->UserCancel();
}
