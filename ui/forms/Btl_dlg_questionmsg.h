// A yes/no/cancel question from the host's texts, with an optional detail text below it.
// Escape answers No.
#pragma once

#include "platform/Platform.h"
#include "ui/controls/Btl_formextension.h"
#include "ui/forms/Btl_formcreators.h"

class TDLG_QuestionMsg : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_QuestionMsg, TForm, "TDLG_QuestionMsg")
 public:
  // Caption: the Application's title; with a loaded text repository the buttons take
  // "IDS_YES", "IDS_NO" and "IDS_CANCEL" of "ids_QH".
  explicit TDLG_QuestionMsg(TComponent* owner);
  // Frees the form extension.
  ~TDLG_QuestionMsg() override;

  // The question is the host text (section, question key); an empty detail key hides and
  // clears the memo, any other shows the host text (section, detail key) in it. Returns
  // mrYes, mrNo or mrCancel.
  int Execute(const UnicodeString& section, const UnicodeString& questionKey, const UnicodeString& detailKey);

  TPanel* fPanel_Question;
  TLabel* fLabel;
  TPanel* Panel1;
  TMemo* fMemo;
  TPanel* fPanel1;
  TButton* fBtn_Yes;
  TButton* fBtn_No;
  TButton* fBtn_Cancel;

 private:
  BTL::CFormExtension* fFormExtension;
};

extern TDLG_QuestionMsg* DLG_QuestionMsg;
extern BTL::GAuto_FormCreator<TDLG_QuestionMsg> gDLG_QuestionMsg;
