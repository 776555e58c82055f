/*
 * Puts the two-way scope question on a small form and carries the answer over to later calls. The
 * constructor builds the controls; Execute ticks the stored answer, shows the form and writes back
 * after OK. The scope passed in is not read, as the settings decide the tick.
 */
#include "addin/dialogs/U_QUORVM_ExportChoice.h"

#include "addin/Qm_inifile.h"
#include "addin/dialogs/Qm_dlgbuild.h"

namespace {

using namespace QUORV_M::Dlg;

constexpr int kIDS_Caption = 700020133, kIDS_Question = 700020248, kIDS_OnlyRcds = 700020134,
              kIDS_Distributors = 700020135, kIDS_Ok = 300030125, kIDS_Cancel = 300030115;

}  // namespace

TTDLG_ExportChoice::TTDLG_ExportChoice(TComponent* owner) : TForm(owner) {
  QUORV_M::Dlg::SetUpDialog(this, u"TDLG_ExportChoice", bsSingle, TBorderIcons(), 330, 133);

  Label1 = Make<TLabel>(this, this, u"Label1", 8, 8, 314, 13);
  fRG_ExportChoice = Make<TRadioGroup>(this, this, u"fRG_ExportChoice", 8, 26, 314, 66);
  fRG_ExportChoice->SetCaption(u"");
  fB_OK = Make<TButton>(this, this, u"fB_OK", 166, 100, 75, 25);
  fB_OK->SetDefault(true);
  fB_OK->SetModalResult(mrOk);
  fB_Cancel = Make<TButton>(this, this, u"fB_Cancel", 247, 100, 75, 25);
  // Lets Esc press this button, which matters on a form without a close box.
  fB_Cancel->SetCancel(true);
  fB_Cancel->SetModalResult(mrCancel);

  SetCaption(T(kIDS_Caption));
  Label1->SetCaption(T(kIDS_Question));
  TStrings* items = fRG_ExportChoice->Items();
  items->Clear();
  items->Add(T(kIDS_OnlyRcds));
  items->Add(T(kIDS_Distributors));
  fB_OK->SetCaption(T(kIDS_Ok));
  fB_Cancel->SetCaption(T(kIDS_Cancel));
}

bool TTDLG_ExportChoice::Execute(int& scope) {
  QUORV_M::CIniFile ini;
  // The setting is a flag and the group an index: true ticks item 0, false item 1. The scope == 0
  // below must stay the exact inverse.
  fRG_ExportChoice->SetItemIndex(ini.FChoiceExportOnlyRcdOrDistributor ? 0 : 1);
  if (ShowModal() != mrOk) return false;
  scope = fRG_ExportChoice->ItemIndex();
  ini.SetChoiceExportOnlyRcdOrDistributor(scope == 0);
  ini.Store();
  return true;
}

void TTDLG_ExportChoice::FormKeyDown(TObject*, WORD& Key, TShiftState) { HelpOnF1(Key); }
