/*
 * Shows a modal form with three import sources and turns the confirmed one into a choice number
 * and a file name. Execute drives it: it presets the form from the settings, runs it, then stores
 * the choice and, for the two sources with a file, asks for the name in a loop. The click handlers
 * just tick a button or set the modal result, so settings and file dialogs come into play only
 * after the form has closed with OK. The form's FileName carries the proposed name into the file
 * dialogs and the chosen one back.
 */
#include "addin/dialogs/U_QUORVM_Choice.h"

#include "addin/Qm_hostfiles.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/dialogs/Qm_dlgbuild.h"
#include "host/awu/Awe_formcreator.h"
#include "host/awu/Awu_addin.h"
#include "platform/win/Win_keys.h"
#include "system/Btl_pathnames.h"
#include "tester/files/Qm_testerfiles.h"
#include "ui/draw/Btl_msgbox.h"

TDLG_Choice* DLG_Choice = nullptr;

namespace {

AWE::GAuto_FormCreator<TDLG_Choice> gDLG_Choice(DLG_Choice, false, false);

constexpr int kHelpContext = 150000;
constexpr int kIdsCaption = 700020201, kIdsInfo = 600020008;
constexpr int kIdsTester = 600020004, kIdsTesterInfo = 600020005, kIdsTesterFileInfo = 600020006;
constexpr int kIdsFile = 600020007;
constexpr int kIdsOk = 700020131, kIdsCancel = 300030115, kIdsHelp = 700020132;
constexpr int kIdsSaveTitle = 300002000, kIdsOverwrite1 = 300002100, kIdsOverwrite2 = 300002101;
constexpr int kIdsCancelQuestion = 300001100;

constexpr int kMbYesNoQuestion = 0x24;  // MB_YESNO | MB_ICONQUESTION
constexpr int kMbYesNoWarning = 0x34;   // MB_YESNO | MB_ICONWARNING
// The message box's result for Yes. Both questions compare with it, so any other result counts as
// No.
constexpr int kIdYes = 6;

using QUORV_M::Dlg::T;
using QUORV_M::Dlg::Make;

// Does nothing without a current add-in, so the help button and F1 then have no effect.
void ShowAddInHelp(int context) {
  if (AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn()) addIn->ShowHelp(context);
}

}  // namespace

// Builds the form in code: controls first, then the texts in the host's language, then the help
// data. The controls are created with the form as owner and go with it, so the destructor has
// nothing to free.
TDLG_Choice::TDLG_Choice(TComponent* owner) : TForm(owner) {
  QUORV_M::Dlg::SetUpDialog(this, u"DLG_Choice", bsSingle, TBorderIcons() << biSystemMenu, 445, 370);

  fRE_Info = Make<TRichEdit>(this, this, u"fRE_Info", 0, 0, 445, 97);
  fRE_Info->SetAlign(alTop);
  fRE_Info->SetColor(clWhite);
  fRE_Info->SetReadOnly(true);
  // Keeps the Tab key from stopping at the read-only text.
  fRE_Info->SetTabStop(false);
  fRE_Info->SetScrollBars(Vcl::Stdctrls::TScrollStyle::ssVertical);

  GroupBox1 = Make<Cxgroupbox::TcxGroupBox>(this, this, u"GroupBox1", 8, 105, 429, 220);
  GroupBox1->SetCaption(u"");
  fcxRB_Tester2DB1 = Make<Cxradiobutton::TcxRadioButton>(this, GroupBox1, u"fcxRB_Tester2DB1", 12, 22, 405, 17);
  fcxRB_Tester2DB1->SetOnDblClick(TNotifyEvent(this, &TDLG_Choice::fcxRB_Tester2DB1DblClick));
  Lbl_Tester2DB1 = Make<TLabel>(this, GroupBox1, u"Lbl_Tester2DB1", 30, 42, 385, 39);
  // Without AutoSize the label stays 385 by 39 and a long text wraps inside it instead of running
  // into the next button.
  Lbl_Tester2DB1->SetAutoSize(false);
  Lbl_Tester2DB1->SetWordWrap(true);
  // A label cannot be ticked, so its clicks are passed on to the radio button above it.
  Lbl_Tester2DB1->SetOnClick(TNotifyEvent(this, &TDLG_Choice::Lbl_Tester2DB1Click));
  Lbl_Tester2DB1->SetOnDblClick(TNotifyEvent(this, &TDLG_Choice::Lbl_Tester2DB1DblClick));
  fcxRB_Tester2DB2 = Make<Cxradiobutton::TcxRadioButton>(this, GroupBox1, u"fcxRB_Tester2DB2", 12, 90, 405, 17);
  fcxRB_Tester2DB2->SetOnDblClick(TNotifyEvent(this, &TDLG_Choice::fcxRB_Tester2DB2DblClick));
  Lbl_Tester2DB2 = Make<TLabel>(this, GroupBox1, u"Lbl_Tester2DB2", 30, 110, 385, 39);
  Lbl_Tester2DB2->SetAutoSize(false);
  Lbl_Tester2DB2->SetWordWrap(true);
  Lbl_Tester2DB2->SetOnClick(TNotifyEvent(this, &TDLG_Choice::Lbl_Tester2DB2Click));
  Lbl_Tester2DB2->SetOnDblClick(TNotifyEvent(this, &TDLG_Choice::Lbl_Tester2DB2DblClick));
  fcxRB_File2DB = Make<Cxradiobutton::TcxRadioButton>(this, GroupBox1, u"fcxRB_File2DB", 12, 162, 405, 17);
  fcxRB_File2DB->SetOnDblClick(TNotifyEvent(this, &TDLG_Choice::fcxRB_File2DBDblClick));
  // Just the state after construction; Execute ticks the stored source before the form is shown.
  fcxRB_Tester2DB2->SetChecked(true);

  // The buttons are 75 wide with gaps of 6, as in 200 + 75 + 6 = 281. The last one ends at 362 +
  // 75 = 437, level with the group box (8 + 429).
  fcxBtn_OK = Make<Cxbuttons::TcxButton>(this, this, u"fcxBtn_OK", 200, 336, 75, 25);
  fcxBtn_OK->SetDefault(true);
  fcxBtn_OK->SetModalResult(mrOk);
  fcxBtn_Cancel = Make<Cxbuttons::TcxButton>(this, this, u"fcxBtn_Cancel", 281, 336, 75, 25);
  // Cancel has a click handler instead of a modal result because it may have to ask first. The Esc
  // key triggers the same click and so asks as well.
  fcxBtn_Cancel->SetCancel(true);
  fcxBtn_Cancel->SetOnClick(TNotifyEvent(this, &TDLG_Choice::fcxBtn_CancelClick));
  fcxBtn_Help = Make<Cxbuttons::TcxButton>(this, this, u"fcxBtn_Help", 362, 336, 75, 25);
  fcxBtn_Help->SetOnClick(TNotifyEvent(this, &TDLG_Choice::fcxBtn_HelpClick));

  fOpenDialog = new TOpenDialog(this);
  fOpenDialog->SetName(u"fOpenDialog");
  fOpenDialog->SetFilter(u"TVR (*.tvr)|*.tvr|XML (*.xml)|*.xml|ETC(*.etc)|*.etc");
  fSaveDialog = new TSaveDialog(this);
  fSaveDialog->SetName(u"fSaveDialog");
  fSaveDialog->SetFilter(u"TVR-Datei (*.tvr)|*.tvr");

  SetCaption(T(kIdsCaption) + u"QUORVATIX M");
  fRE_Info->SetText(T(kIdsInfo));
  fcxRB_Tester2DB1->SetCaption(T(kIdsTester));
  Lbl_Tester2DB1->SetCaption(T(kIdsTesterInfo));
  // Both tester buttons carry the same caption; only the labels below them tell the two apart.
  fcxRB_Tester2DB2->SetCaption(T(kIdsTester));
  Lbl_Tester2DB2->SetCaption(T(kIdsTesterFileInfo));
  fcxRB_File2DB->SetCaption(T(kIdsFile));
  fcxBtn_OK->SetCaption(T(kIdsOk));
  fcxBtn_Cancel->SetCaption(T(kIdsCancel));
  fcxBtn_Help->SetCaption(T(kIdsHelp));
  if (AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn()) SetHelpFile(addIn->GetHelpFileName());
  SetHelpContext(kHelpContext);
}

TDLG_Choice::~TDLG_Choice() = default;

bool TDLG_Choice::Execute(int& choice, UnicodeString& fileName) {
  QUORV_M::CIniFile ini;
  FileName = ini.FLastChoiceFilePathName;
  // Only an empty setting gets the default name. A stored name is proposed even when its file no
  // longer exists.
  if (FileName.IsEmpty()) FileName = BTL::GetTempPathW() + u"QUORVATIX_M" + PathDelim + u"QUORVATIX M" + u".tvr";
  // The default branch serves the stored 0 and also values outside the range, so a 7 or -1 in the
  // settings ticks the first source.
  switch (ini.FLastImportChoice) {
    case 1: fcxRB_Tester2DB2->SetChecked(true); break;
    case 2: fcxRB_File2DB->SetChecked(true); break;
    default: fcxRB_Tester2DB1->SetChecked(true); break;
  }
  // Nothing has been stored up to here, so a cancelled dialog leaves the settings as they were.
  if (ShowModal() != mrOk) return false;

  if (fcxRB_Tester2DB1->Checked()) {
    // The stored file name is not touched, so a later use with a file still proposes the earlier
    // one.
    choice = 0;
    ini.SetLastImportChoice(0);
    ini.Store();
    fileName = QUORV_M::GetTempExchangeFileName(true);
    return true;
  }
  // The source is stored as soon as it is confirmed, also when the file dialog is cancelled.
  const int picked = fcxRB_Tester2DB2->Checked() ? 1 : 2;
  ini.SetLastImportChoice(picked);
  ini.Store();
  // After a cancelled file dialog the caller's choice and fileName keep their values and the
  // stored file name stays the old one, even if FileName has changed meanwhile.
  if (!(picked == 1 ? AskSaveFile() : AskOpenFile())) return false;
  fileName = FileName;
  ini.SetLastChoiceFilePathName(FileName);
  ini.Store();
  choice = picked;
  return true;
}

// Repeats until a name is accepted or the dialog is cancelled. After a No the next round starts
// from the name just refused, because FileName already holds it.
bool TDLG_Choice::AskSaveFile() {
  for (;;) {
    fSaveDialog->SetTitle(T(kIdsSaveTitle));
    fSaveDialog->SetFileName(FileName);
    fSaveDialog->SetInitialDir(ExtractFilePath(FileName));
    if (!fSaveDialog->Execute()) return false;
    FileName = fSaveDialog->FileName();
    // Pos gives 0 only when ".tvr" occurs nowhere: "other.xml" becomes "other.xml.tvr",
    // "dump.tvr.old" stays. This comes before the existence test, so the question is about the
    // file that will be written.
    if (FileName.Pos(u".tvr") == 0) FileName += u".tvr";
    if (!FileExists(FileName)) return true;
    if (BTL::MessageBox1(T(kIdsOverwrite1) + FileName + T(kIdsOverwrite2), kMbYesNoWarning) == kIdYes) return true;
  }
}

// Asks again without a message while the chosen file does not exist. The name is taken as typed,
// with no extension added.
bool TDLG_Choice::AskOpenFile() {
  for (;;) {
    fOpenDialog->SetFileName(FileName);
    fOpenDialog->SetInitialDir(ExtractFilePath(FileName));
    if (!fOpenDialog->Execute()) return false;
    FileName = fOpenDialog->FileName();
    if (FileExists(FileName)) return true;
  }
}

void TDLG_Choice::Lbl_Tester2DB1Click(TObject*) {
  if (!fcxRB_Tester2DB1->Checked()) fcxRB_Tester2DB1->SetChecked(true);
}

void TDLG_Choice::Lbl_Tester2DB2Click(TObject*) {
  if (!fcxRB_Tester2DB2->Checked()) fcxRB_Tester2DB2->SetChecked(true);
}

// The first click of a double click has already ticked the button, so confirming is all that is
// left. The other double-click handlers rely on the same order.
void TDLG_Choice::Lbl_Tester2DB1DblClick(TObject*) { SetModalResult(mrOk); }

void TDLG_Choice::Lbl_Tester2DB2DblClick(TObject*) { SetModalResult(mrOk); }

void TDLG_Choice::fcxRB_Tester2DB1DblClick(TObject*) { SetModalResult(mrOk); }

void TDLG_Choice::fcxRB_Tester2DB2DblClick(TObject*) { SetModalResult(mrOk); }

void TDLG_Choice::fcxRB_File2DBDblClick(TObject*) { SetModalResult(mrOk); }

void TDLG_Choice::fcxBtn_CancelClick(TObject*) {
  // The setting is read first, so the question appears only when it is on. On No the modal result
  // stays unset and the dialog remains open.
  if (QUORV_M::ShowWarningAfterCancel() && BTL::MessageBox1(T(kIdsCancelQuestion), kMbYesNoQuestion) != kIdYes)
    return;
  SetModalResult(mrCancel);
}

void TDLG_Choice::fcxBtn_HelpClick(TObject*) { ShowAddInHelp(HelpContext()); }

// F1 asks for context 0, whereas the help button uses the form's own context.
void TDLG_Choice::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_F1) ShowAddInHelp(0);
}
