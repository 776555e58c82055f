// The add-in's progress window: the library's progress dialog with the add-in's button
// texts, one preset per task, steps that run the message loop and turn Cancel into
// EProgressException, and F1 for the add-in's help.
#pragma once

#include "host/awu/Awe_formcreator.h"
#include "ui/forms/Btl_progressdlg.h"

class TDLG_PROGRESSBAR : public TProgressDLG {
  PLATFORM_COMPONENT_CLASS(TDLG_PROGRESSBAR, TProgressDLG, "TDLG_PROGRESSBAR")
 public:
  explicit TDLG_PROGRESSBAR(TComponent* owner);
  ~TDLG_PROGRESSBAR() override;

  // Presets: maximum, Cancel raising and shown, caption "QUORVATIX M", the task's text.
  void PrepareDetectTester();
  void PrepareReadTester(int max);
  void PrepareLoadXml(int max);
  void PrepareReadLanguageFile();
  void PrepareReadSequences();
  void PrepareWriteTester();
  void PrepareTranslations(int max);
  void PrepareConvertNodes(int max);
  void PrepareDatabaseImport(int max);
  void PrepareMeasurementTransfer(int max);
  void PrepareResultAssignment(int max);
  void PrepareSequencesStart(int max);
  void PrepareExport(int max);
  void PrepareMissingParameters(int max);
  void PrepareSequencesTransfer(int max);

  void Start();
  void Stop();
  void SetInfoText(const UnicodeString& text);
  // One on, messages (the first step after Start, then at most every 15 ms of platform
  // time), then the cancel test.
  void Step();
  // As Step, but the bar stays below three quarters of the maximum.
  void StepBelowThreeQuarters();
  void SetPositionNoCancel(int position);
  void StepNoCancel();

  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormShow(TObject* Sender);
  void fBtn_CancelClick(TObject* Sender);
  void FormHide(TObject* Sender);
  void fTimerTimer(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

  TCTL_Label* FLabel0;
  TCTL_Label* FLabel3;

 private:
  bool fStepMessagesDue = true;
  uint64_t fLastStepMessagesMs = 0;
  void PrepareTask(int max, int textId, const UnicodeString& text2 = UnicodeString());
};

extern TDLG_PROGRESSBAR* DLG_PROGRESSBAR;
