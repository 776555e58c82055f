/*
 * Asks one question with two buttons and returns which one was pressed. Each button's handler
 * stores its answer in fAnswer and sets mrOk, which ends the ShowModal call in Execute.
 */
#include "addin/dialogs/U_QUORVM_Msg.h"

#include "addin/dialogs/Qm_dlgbuild.h"

namespace {

using namespace QUORV_M::Dlg;

constexpr int kIDS_Which = 700020164, kIDS_NewTest = 700020165, kIDS_OldTest = 700020166;
constexpr int kHelpContext = 112000;

}  // namespace

TDLG_Msg::TDLG_Msg(TComponent* owner) : TForm(owner) {
  QUORV_M::Dlg::SetUpDialog(this, u"DLG_Msg", bsSingle, TBorderIcons(), 270, 132);

  fL_which = Make<TLabel>(this, this, u"fL_which", 8, 8, 200, 13);
  fL_which->SetCaption(u"Um welche Pr\u00FCfung handelt sich ?");
  fB_NewTest = Make<TButton>(this, this, u"fB_NewTest", 2, 32, 265, 41);
  fB_NewTest->SetCaption(u"Eine neue Pr\u00FCfung");
  fB_NewTest->Font()->SetStyle(TFontStyles() << fsBold);
  fB_NewTest->Font()->SetColor(clBlue);
  fB_NewTest->SetOnClick(TNotifyEvent(this, &TDLG_Msg::fB_NewTestClick));
  fB_OldTest = Make<TButton>(this, this, u"fB_OldTest", 2, 83, 265, 41);
  fB_OldTest->SetCaption(u"Eine Erweiterung der bestehenden Pr\u00FCfung");
  fB_OldTest->Font()->SetStyle(TFontStyles() << fsBold);
  fB_OldTest->SetOnClick(TNotifyEvent(this, &TDLG_Msg::fB_OldTestClick));

  SetCaption(u"QUORVATIX M");
  // Without a current add-in no help file is set, and the form still works as a question.
  if (AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn()) SetHelpFile(addIn->GetChmFileName());
  SetHelpContext(kHelpContext);
  // These texts by id replace the German captions given while the controls were built.
  fL_which->SetCaption(T(kIDS_Which));
  fB_NewTest->SetCaption(T(kIDS_NewTest));
  fB_OldTest->SetCaption(T(kIDS_OldTest));
}

int TDLG_Msg::Execute() {
  // Clears the answer of an earlier run on the same form. A close without mrOk gives -1 as well.
  fAnswer = -1;
  return ShowModal() == mrOk ? fAnswer : -1;
}

void TDLG_Msg::fB_NewTestClick(TObject*) {
  fAnswer = 0;
  SetModalResult(mrOk);
}

void TDLG_Msg::fB_OldTestClick(TObject*) {
  fAnswer = 1;
  SetModalResult(mrOk);
}

void TDLG_Msg::FormKeyDown(TObject*, WORD& Key, TShiftState) { HelpOnF1(Key); }
