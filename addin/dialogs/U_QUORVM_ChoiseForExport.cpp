/*
 * Asks which of three trees an export should take and hands the answer back as a radio-button
 * index. The constructor builds the controls and loads their texts once; Execute then sets the
 * tick, runs the form modally and reads the tick back after OK.
 */
#include "addin/dialogs/U_QUORVM_ChoiseForExport.h"

#include "addin/dialogs/Qm_dlgbuild.h"

namespace {

using namespace QUORV_M::Dlg;

constexpr int kIDS_Caption = 700020126, kIDS_Info = 700020127, kIDS_InstallationTree = 700020128,
              kIDS_BondingTree = 700020129, kIDS_BothTrees = 700020130, kIDS_Ok = 300030125,
              kIDS_Cancel = 300030115;

}  // namespace

TDLG_ChoiseForExport::TDLG_ChoiseForExport(TComponent* owner) : TForm(owner) {
  QUORV_M::Dlg::SetUpDialog(this, u"DLG_ChoiseForExport", bsSingle, TBorderIcons() << biSystemMenu, 458, 211);

  fRE_Info = Make<TRichEdit>(this, this, u"fRE_Info", 0, 0, 458, 57);
  fRE_Info->SetAlign(alTop);
  fRE_Info->SetBorderStyle(bsNone);
  // Disabled, read-only and out of the tab order, the rich edit serves as a plain text block that
  // never takes the focus.
  fRE_Info->SetEnabled(false);
  fRE_Info->SetReadOnly(true);
  fRE_Info->SetScrollBars(Vcl::Stdctrls::TScrollStyle::ssVertical);
  fRE_Info->SetTabStop(false);
  fRG_ChoisForExport = Make<TRadioGroup>(this, this, u"fRG_ChoisForExport", 8, 63, 442, 100);
  fRG_ChoisForExport->SetCaption(u"");
  fB_Ok = Make<TButton>(this, this, u"fB_Ok", 294, 176, 75, 25);
  fB_Ok->SetModalResult(mrOk);
  fB_Cancel = Make<TButton>(this, this, u"fB_Cancel", 375, 176, 75, 25);
  fB_Cancel->SetModalResult(mrCancel);

  SetCaption(T(kIDS_Caption));
  fRE_Info->Lines()->Clear();
  fRE_Info->Lines()->Add(T(kIDS_Info));
  TStrings* items = fRG_ChoisForExport->Items();
  items->Clear();
  // The order of these calls defines the numbers Execute returns, so reordering them changes what
  // callers receive.
  items->Add(T(kIDS_InstallationTree));
  items->Add(T(kIDS_BondingTree));
  items->Add(T(kIDS_BothTrees));
  fB_Ok->SetCaption(T(kIDS_Ok));
  fB_Cancel->SetCaption(T(kIDS_Cancel));
}

bool TDLG_ChoiseForExport::Execute(int& item) {
  // Set on each call, so a form shown twice does not keep its earlier tick.
  fRG_ChoisForExport->SetItemIndex(item);
  if (ShowModal() != mrOk) return false;
  item = fRG_ChoisForExport->ItemIndex();
  return true;
}

void TDLG_ChoiseForExport::FormKeyDown(TObject*, WORD& Key, TShiftState) { HelpOnF1(Key); }
