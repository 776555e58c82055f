// The import's question whether the imported data are a new test or an extension of the
// installation's existing test.
#pragma once

#include "host/awu/Awe_formcreator.h"
#include "platform/Platform.h"

class TDLG_Msg : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_Msg, TForm, "TDLG_Msg")
 public:
  explicit TDLG_Msg(TComponent* owner);

  // 0 new test, 1 extension; -1 when the dialog closed any other way (the caller treats
  // that as an extension).
  int Execute();

  void fB_NewTestClick(TObject* Sender);
  void fB_OldTestClick(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

  TLabel* fL_which;
  TButton* fB_NewTest;
  TButton* fB_OldTest;

 private:
  int fAnswer = -1;
};
