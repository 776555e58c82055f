/*
 * Shows the progress of the add-in's long operations and lets the user cancel them. An operation
 * calls one of the Prepare methods for its range and title, then Start, then a step method per
 * unit of work, and Stop. The steps also run the message loop, which repaints the dialog and
 * delivers the Cancel click. That click only records the wish; the next cancelling step turns it
 * into an exception in the operation's own call stack.
 */
#include "addin/Qm_dlg_progressbar.h"

#include "addin/Qm_i18n.h"
#include "host/awu/Awu_addin.h"
#include "platform/rtl/Rtl_clock.h"
#include "platform/win/Win_keys.h"
#include "ui/forms/Btl_busyguards.h"

TDLG_PROGRESSBAR* DLG_PROGRESSBAR = nullptr;

namespace {
AWE::GAuto_FormCreator<TDLG_PROGRESSBAR> gDLG_PROGRESSBAR(DLG_PROGRESSBAR, false, false);

const UnicodeString kCaption = u"QUORVATIX M";
// Step runs the message loop at most this often (platform ms): a repaint per step shows nothing.
constexpr uint64_t kStepMessagesMs = 15;

void ProcessMessages() { BTL::Detail::ProgressProcessMessages(); }

TCTL_Label* NewLabel(TComponent* owner, TWinControl* parent, const char16_t* name, int left, int top) {
  auto* label = new TCTL_Label(owner);
  label->SetName(name);
  label->SetParent(parent);
  label->SetLeft(left);
  label->SetTop(top);
  label->SetCaption(u"...");
  label->Font()->SetName(u"Tahoma");
  label->Font()->SetHeight(-12);
  return label;
}

}  // namespace

TDLG_PROGRESSBAR::TDLG_PROGRESSBAR(TComponent* owner) : TProgressDLG(owner) {
  SetName(u"DLG_PROGRESSBAR");
  SetCaption(u"DLG_PROGRESSBAR");
  SetKeyPreview(true);
  SetClientWidth(362);
  // The height of fPanel4 is taken off the full 163.
  SetClientHeight(163 - fPanel4->Height());

  fProgressBar->SetBounds(8, 12, 339, 12);
  FLabel0 = NewLabel(this, fPanel1, u"FLabel0", 8, 8);
  FLabel0->Font()->SetStyle(TFontStyles() << fsBold);
  FLabel3 = NewLabel(this, fPanel3, u"FLabel3", 296, 1);
  FLabel3->SetAlignment(taRightJustify);
  FLabel3->SetAnchors(TAnchors() << akTop << akRight);
  FLabel3->Font()->SetColor(clBlue);
  fLabel2->Font()->SetColor(clBlue);
  fBtn_Cancel->SetLeft(300);

  QUORV_M::Ci18n texts;
  fBtn_Ok->SetCaption(texts.GetString(QUORV_M::kIDS_ProgressFinish));
  fBtn_Cancel->SetCaption(texts.GetString(QUORV_M::kIDS_ProgressCancel));

  // The add-in's handlers in place of the base's.
  fBtn_Cancel->SetOnClick(TNotifyEvent(this, &TDLG_PROGRESSBAR::fBtn_CancelClick));
  fTimer->SetOnTimer(TNotifyEvent(this, &TDLG_PROGRESSBAR::fTimerTimer));
  SetOnShow(TNotifyEvent(this, &TDLG_PROGRESSBAR::FormShow));
  SetOnHide(TNotifyEvent(this, &TDLG_PROGRESSBAR::FormHide));
  SetOnClose(TCloseEvent(this, &TDLG_PROGRESSBAR::FormClose));
  SetOnKeyDown(TKeyEvent(this, &TDLG_PROGRESSBAR::FormKeyDown));
}

TDLG_PROGRESSBAR::~TDLG_PROGRESSBAR() = default;

void TDLG_PROGRESSBAR::PrepareTask(int max, int textId, const UnicodeString& text2) {
  // Common path of the Prepare methods, which differ in range and title. Those that run the
  // message loop afterwards get their title painted at once; the others leave that to Start.
  Prepare(max, true, true, kCaption, QUORV_M::Ci18n().GetString(textId), text2, nullptr, 0);
  FLabel3->SetCaption(u"");
}

void TDLG_PROGRESSBAR::PrepareDetectTester() {
  PrepareTask(20, QUORV_M::kIDS_ProgressSearchTester, u" ");
  ProcessMessages();
}
void TDLG_PROGRESSBAR::PrepareReadTester(int max) {
  PrepareTask(max, QUORV_M::kIDS_ProgressReadTester);
  ProcessMessages();
}
void TDLG_PROGRESSBAR::PrepareLoadXml(int max) {
  PrepareTask(max, QUORV_M::kIDS_ProgressLoadDataFile);
  ProcessMessages();
}
void TDLG_PROGRESSBAR::PrepareReadLanguageFile() {
  PrepareTask(1000, QUORV_M::kIDS_ProgressReadLanguageFile);
  ProcessMessages();
}
void TDLG_PROGRESSBAR::PrepareReadSequences() {
  PrepareTask(1000, QUORV_M::kIDS_ProgressReadSequences);
  ProcessMessages();
}
void TDLG_PROGRESSBAR::PrepareWriteTester() {
  PrepareTask(1000, QUORV_M::kIDS_ProgressSendTester);
  ProcessMessages();
}
void TDLG_PROGRESSBAR::PrepareTranslations(int max) { PrepareTask(max, QUORV_M::kIDS_ProgressReadTranslations); }
void TDLG_PROGRESSBAR::PrepareConvertNodes(int max) { PrepareTask(max, QUORV_M::kIDS_ProgressConvertNodes); }
void TDLG_PROGRESSBAR::PrepareDatabaseImport(int max) {
  PrepareTask(max, QUORV_M::kIDS_ProgressWriteDatabase);
  // The import uses the extra panel for its running texts, so the panel is shown, the dialog gets
  // its height set, and both labels are emptied after PrepareTask has filled the dialog.
  SetShowPanel(fPanel3, true);
  SetHeight(140);
  fLabel2->SetCaption(u"");
  FLabel3->SetCaption(u"");
  ProcessMessages();
}
void TDLG_PROGRESSBAR::PrepareMeasurementTransfer(int max) {
  PrepareTask(max, QUORV_M::kIDS_ProgressTransferMeasurements);
}
void TDLG_PROGRESSBAR::PrepareResultAssignment(int max) { PrepareTask(max, QUORV_M::kIDS_ProgressAssignResults); }
void TDLG_PROGRESSBAR::PrepareSequencesStart(int max) { PrepareTask(max, QUORV_M::kIDS_ProgressSequencesPhase1); }
void TDLG_PROGRESSBAR::PrepareExport(int max) { PrepareTask(max, QUORV_M::kIDS_ProgressExportInstallation); }
void TDLG_PROGRESSBAR::PrepareMissingParameters(int max) {
  PrepareTask(max, QUORV_M::kIDS_ProgressMissingParameters);
}
void TDLG_PROGRESSBAR::PrepareSequencesTransfer(int max) { PrepareTask(max, QUORV_M::kIDS_ProgressSequencesPhase2); }

void TDLG_PROGRESSBAR::Start() {
  BTL::CHourGlassCursorAppStart cursor(true);
  TProgressDLG::Start(0);
  ProcessMessages();
  // Makes the first Step run the message loop whatever the clock says, so the bar moves visibly
  // from the start.
  fStepMessagesDue = true;
}

void TDLG_PROGRESSBAR::Stop() {
  TProgressDLG::Stop();
  fTimer->SetEnabled(false);
}

void TDLG_PROGRESSBAR::SetInfoText(const UnicodeString& text) {
  fLabel2->SetCaption(text);
  ProcessMessages();
}

void TDLG_PROGRESSBAR::Step() {
  // The position advances on every call, but messages run at intervals. With the first step at 100
  // ms, those at 105 and 110 skip the loop and one at 116 runs it again. A Cancel click is
  // therefore seen at the next run of the loop.
  fProgressBar->SetPosition(GetPosition() + 1);
  const uint64_t now = System::Clock::TickMs();
  if (fStepMessagesDue || now - fLastStepMessagesMs >= kStepMessagesMs) {
    // Both fields are updated before the loop runs, because a timer message handled there calls
    // Step again; the nested call then finds a fresh time and does not normally start another
    // loop.
    fStepMessagesDue = false;
    fLastStepMessagesMs = now;
    ProcessMessages();
  }
  ThrowIfUserCancel();
}

void TDLG_PROGRESSBAR::StepBelowThreeQuarters() {
  // The product is formed in 64 bits so that a large maximum cannot overflow. A maximum of 1000
  // gives 750: the bar climbs to 750 and waits there, while messages and the cancel check go on
  // with every call.
  const int limit = int((long long)GetMax() * 3 / 4);
  if (GetPosition() < limit) fProgressBar->SetPosition(GetPosition() + 1);
  ProcessMessages();
  ThrowIfUserCancel();
}

void TDLG_PROGRESSBAR::SetPositionNoCancel(int position) {
  // For work that must not be broken off: a Cancel click handled here stays recorded and takes
  // effect at the next cancelling step.
  fProgressBar->SetPosition(position);
  ProcessMessages();
}

void TDLG_PROGRESSBAR::StepNoCancel() { SetPositionNoCancel(GetPosition() + 1); }

void TDLG_PROGRESSBAR::FormClose(TObject* Sender, TCloseAction& Action) { TProgressDLG::FormClose(Sender, Action); }

// The host's captions and the cursor switch of the base stay off: the add-in's captions hold.
void TDLG_PROGRESSBAR::FormShow(TObject*) {}

void TDLG_PROGRESSBAR::fBtn_CancelClick(TObject*) {
  // Nothing is raised here, since this handler runs inside the message loop. The timer is stopped
  // so that it makes no further steps.
  fUserCancel = true;
  fTimer->SetEnabled(false);
  ProcessMessages();
}

void TDLG_PROGRESSBAR::FormHide(TObject* Sender) { TProgressDLG::FormHide(Sender); }

void TDLG_PROGRESSBAR::fTimerTimer(TObject*) {
  // A cancel must not leave through the message loop: the timer just stops, the next step
  // of the operation raises.
  try {
    // Each tick counts as a full step, so the bar also moves while the operation itself makes no
    // call but messages are still handled.
    Step();
  } catch (EProgressException) {
    fTimer->SetEnabled(false);
  }
}

void TDLG_PROGRESSBAR::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  // Keys other than F1 are left untouched, and without a current add-in F1 does nothing.
  if (Key != VK_F1) return;
  if (AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn()) addIn->ShowHelp(0);
}
