// The library's find dialog: a search text, "entire word" and "match case" options and the
// direction (up or down). Ok ("Suchen") is enabled only while the text is not empty.
#pragma once

#include "platform/Platform.h"
#include "ui/forms/Btl_formcreators.h"

namespace BTL {
class CFormExtension;
}

class TFindDLG : public TForm {
  PLATFORM_COMPONENT_CLASS(TFindDLG, TForm, "TFindDLG")
 public:
  explicit TFindDLG(TComponent* owner);
  ~TFindDLG() override;

  TLabel* fL_Edit;
  TEdit* fEdit;
  TCheckBox* fCB_EntireWord;
  TCheckBox* fCB_MatchCase;
  TRadioGroup* fRG_UpDown;
  TButton* fBtn_Ok;
  TButton* fBtn_Cancel;
  TButton* fBtn_Help;

  void fEditChange(TObject* Sender);
  // Shows the dialog modally; true exactly when the user confirmed.
  bool Execute();
  void UpdateControls();

  UnicodeString getFindText() const { return fEdit->Text(); }
  void setFindText(const UnicodeString& text) { fEdit->SetText(text); }
  bool getEntireWord() const { return fCB_EntireWord->Checked(); }
  void setEntireWord(bool v) { fCB_EntireWord->SetChecked(v); }
  bool getMatchCase() const { return fCB_MatchCase->Checked(); }
  void setMatchCase(bool v) { fCB_MatchCase->SetChecked(v); }
  // Forward is item 1 ("Abw&ärts").
  bool getForward() const { return fRG_UpDown->ItemIndex() == 1; }
  void setForward(bool v) { fRG_UpDown->SetItemIndex(v ? 1 : 0); }

  // The form's companion (caption line, help wiring); owned.
  BTL::CFormExtension* fFormExtension = nullptr;
  // The caption's info part for the form's caption line.
  UnicodeString fInfoCaption;
};

extern TFindDLG* FindDLG;
extern BTL::GAuto_FormCreator<TFindDLG> gFindDLG;
