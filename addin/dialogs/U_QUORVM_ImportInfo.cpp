/*
 * Builds one information form and shows it as different kinds of page. The constructor creates the
 * controls of all kinds once, and the public methods go through ShowPage, which switches
 * visibility, sets the text and runs the form modally. Because the form keeps its state between
 * calls, ShowPage sets the visibility of the box and all three buttons each time.
 */
#include "addin/dialogs/U_QUORVM_ImportInfo.h"

#include "addin/dialogs/Qm_dlgbuild.h"

TDLG_ImportInfo* DLG_ImportInfo = nullptr;

namespace {

using namespace QUORV_M::Dlg;

AWE::GAuto_FormCreator<TDLG_ImportInfo> gDLG_ImportInfo(DLG_ImportInfo, false, false);

constexpr int kIDS_Caption = 700020144, kIDS_DontShowAgain = 700020145, kIDS_Next = 700020131,
              kIDS_Cancel = 300030115;

}  // namespace

TDLG_ImportInfo::TDLG_ImportInfo(TComponent* owner) : TForm(owner) {
  QUORV_M::Dlg::SetUpDialog(this, u"DLG_ImportInfo", bsSingle, TBorderIcons() << biSystemMenu, 464, 364);

  fRE_Info = Make<TRichEdit>(this, this, u"fRE_Info", 0, 0, 464, 323);
  fRE_Info->SetAlign(alTop);
  fRE_Info->SetEnabled(false);
  fRE_Info->SetReadOnly(true);
  fRE_Info->SetColor(clWhite);
  fRE_Info->Font()->SetColor(clBlack);
  fRE_Info->Font()->SetHeight(-13);
  fRE_Info->SetScrollBars(Vcl::Stdctrls::TScrollStyle::ssVertical);
  fRE_Info->SetTabStop(false);

  fPnl_Bottom = Make<TPanel>(this, this, u"fPnl_Bottom", 0, 323, 464, 41);
  fPnl_Bottom->SetAlign(alBottom);
  fPnl_Bottom->SetBevelOuter(bvNone);
  fPnl_Bottom->SetCaption(u"");
  fCB_DontShowAgain = Make<TCheckBox>(this, fPnl_Bottom, u"fCB_DontShowAgain", 8, 12, 280, 17);
  fPnl_Buttons = Make<TPanel>(this, fPnl_Bottom, u"fPnl_Buttons", 294, 0, 170, 41);
  fPnl_Buttons->SetAlign(alRight);
  fPnl_Buttons->SetBevelOuter(bvNone);
  fPnl_Buttons->SetCaption(u"");
  fcxBtn_OK = Make<Cxbuttons::TcxButton>(this, fPnl_Buttons, u"fcxBtn_OK", 8, 8, 75, 25);
  fcxBtn_OK->SetDefault(true);
  fcxBtn_OK->SetModalResult(mrOk);
  // Shares its place and its default role with fcxBtn_OK; ShowPage makes exactly one of the two
  // visible.
  fcxBtn_Finish = Make<Cxbuttons::TcxButton>(this, fPnl_Buttons, u"fcxBtn_Finish", 8, 8, 75, 25);
  fcxBtn_Finish->SetDefault(true);
  fcxBtn_Finish->SetModalResult(mrOk);
  fcxBtn_Finish->SetCaption(u"&Fertigstellen");
  fcxBtn_Finish->SetVisible(false);
  fcxBtn_Cancel = Make<Cxbuttons::TcxButton>(this, fPnl_Buttons, u"fcxBtn_Cancel", 89, 8, 75, 25);
  fcxBtn_Cancel->SetCancel(true);
  // Cancel gets no modal result of its own, unlike the other two buttons, so that the handler can
  // keep the page open.
  fcxBtn_Cancel->SetOnClick(TNotifyEvent(this, &TDLG_ImportInfo::fcxBtn_CancelClick));

  SetCaption(T(kIDS_Caption) + u"QUORVATIX M");
  fCB_DontShowAgain->SetCaption(T(kIDS_DontShowAgain));
  fcxBtn_OK->SetCaption(T(kIDS_Next));
  fcxBtn_Cancel->SetCaption(T(kIDS_Cancel));
}

int TDLG_ImportInfo::ShowPage(const UnicodeString& text, bool withBox, bool finish) {
  fCB_DontShowAgain->SetVisible(withBox);
  fcxBtn_OK->SetVisible(!finish);
  fcxBtn_Cancel->SetVisible(!finish);
  fcxBtn_Finish->SetVisible(finish);
  fRE_Info->Lines()->SetText(text);
  // Comes after the visibility changes, because a hidden control cannot take the focus.
  SetActiveControl(finish ? fcxBtn_Finish : fcxBtn_OK);
  return ShowModal();
}

bool TDLG_ImportInfo::ExecuteWithDontShowAgain(const UnicodeString& text, bool& show) {
  // The box is the inverse of show: show = true starts unticked, and ticking it before Next turns
  // show to false.
  fCB_DontShowAgain->SetChecked(!show);
  if (ShowPage(text, true, false) != mrOk) return false;
  show = !fCB_DontShowAgain->Checked();
  return true;
}

bool TDLG_ImportInfo::ExecuteNextCancel(const UnicodeString& text) { return ShowPage(text, false, false) == mrOk; }

// The modal result is dropped, so Finish and closing the window look the same to the caller.
void TDLG_ImportInfo::ShowFinish(const UnicodeString& text) { ShowPage(text, false, true); }

void TDLG_ImportInfo::fcxBtn_CancelClick(TObject*) {
  // Without confirmation no modal result is set and the page stays open.
  if (CancelConfirmed()) SetModalResult(mrCancel);
}

void TDLG_ImportInfo::FormKeyDown(TObject*, WORD& Key, TShiftState) { HelpOnF1(Key); }
