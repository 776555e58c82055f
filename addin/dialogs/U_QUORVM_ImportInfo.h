// The information page of the add-in's workflows: a page text in a rich edit with one of
// three button sets (Next/Cancel with or without the do-not-show-again box, or Finish).
#pragma once

#include "host/awu/Awe_formcreator.h"
#include "platform/Platform.h"
#include "platform/dx/Dx_buttons.h"
#include "platform/vcl/Vcl_richedit.h"

class TDLG_ImportInfo : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_ImportInfo, TForm, "TDLG_ImportInfo")
 public:
  explicit TDLG_ImportInfo(TComponent* owner);

  // Next: true, show := the box is not ticked. Cancel or closing the window: false, show unchanged.
  bool ExecuteWithDontShowAgain(const UnicodeString& text, bool& show);
  // True when the user pressed Next.
  bool ExecuteNextCancel(const UnicodeString& text);
  // The closing page with Finish only.
  void ShowFinish(const UnicodeString& text);

  void fcxBtn_CancelClick(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

  TRichEdit* fRE_Info;
  TPanel* fPnl_Bottom;
  TCheckBox* fCB_DontShowAgain;
  TPanel* fPnl_Buttons;
  Cxbuttons::TcxButton* fcxBtn_OK;
  Cxbuttons::TcxButton* fcxBtn_Finish;
  Cxbuttons::TcxButton* fcxBtn_Cancel;

 private:
  // Shows the page with the controls of its kind; the modal result.
  int ShowPage(const UnicodeString& text, bool withBox, bool finish);
};

extern TDLG_ImportInfo* DLG_ImportInfo;
