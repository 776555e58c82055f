/*
 * Builds the list form in code and shows the given texts below a fixed head line. ShowTexts
 * refills the memo before it opens the form, so one form can be shown again with a different list.
 */
#include "addin/dialogs/U_QUORVM_Info.h"

#include "addin/dialogs/Qm_dlgbuild.h"

namespace {

using namespace QUORV_M::Dlg;

constexpr int kIDS_Head = 300030050;

}  // namespace

TDLG_Info::TDLG_Info(TComponent* owner) : TForm(owner) {
  SetName(u"DLG_Info");
  Font()->SetName(u"Tahoma");
  Font()->SetSize(8);
  SetCaption(u"Information");
  SetPosition(poScreenCenter);
  // The form sees keys before the focused control does, so F1 reaches FormKeyDown also while the
  // memo has the focus.
  SetKeyPreview(true);
  SetClientWidth(468);
  SetClientHeight(421);
  SetOnKeyDown(TKeyEvent(this, &TDLG_Info::FormKeyDown));

  Panel1 = Make<TPanel>(this, this, u"Panel1", 0, 380, 468, 41);
  Panel1->SetAlign(alBottom);
  Panel1->SetBevelOuter(bvNone);
  Panel1->SetCaption(u"");
  fB_Ok = Make<TButton>(this, Panel1, u"fB_Ok", 385, 8, 75, 25);
  fB_Ok->SetAnchors(TAnchors() << akTop << akRight);
  fB_Ok->SetCaption(u"Ok");
  fB_Ok->SetModalResult(mrOk);
  fB_Ok->SetDefault(true);
  fMemo = Make<TMemo>(this, this, u"fMemo", 0, 0, 468, 380);
  fMemo->SetAlign(alClient);
  fMemo->SetReadOnly(true);
  // A long text is not broken into several lines, which is why the horizontal scroll bar is
  // needed.
  fMemo->SetWordWrap(false);
  fMemo->SetScrollBars(Vcl::Stdctrls::TScrollStyle::ssBoth);
}

void TDLG_Info::ShowTexts(std::vector<UnicodeString> texts) {
  fMemo->Lines()->BeginUpdate();
  fMemo->Lines()->Clear();
  fMemo->Lines()->Add(T(kIDS_Head));
  for (const UnicodeString& text : texts) fMemo->Lines()->Add(text);
  fMemo->Lines()->EndUpdate();
  ShowModal();
}

void TDLG_Info::FormKeyDown(TObject*, WORD& Key, TShiftState) { HelpOnF1(Key); }
