#include "ui/forms/Btl_finddlg.h"

#include "ui/controls/Btl_formextension.h"
#include "ui/forms/Btl_formparts.h"

TFindDLG* FindDLG = nullptr;
BTL::GAuto_FormCreator<TFindDLG> gFindDLG(FindDLG, false, false);

namespace {

// The text of a key in "ids_QH" when the host's repository is loaded, else the fallback.
UnicodeString QhText(const UnicodeString& key, const UnicodeString& fallback) {
  return _g_IDS ? _g_IDS->ValueS(u"ids_QH", key) : fallback;
}

using BTL::Part;

}  // namespace

TFindDLG::TFindDLG(TComponent* owner) : TForm(owner) {
  SetName(u"FindDLG");
  SetCaption(u"Suchen");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  SetClientWidth(381);
  SetClientHeight(107);

  fEdit = Part<TEdit>(this, this, u"fEdit", 82, 8, 204, 21);
  fEdit->SetText(u"");
  fEdit->SetTabOrder(0);
  fEdit->SetOnChange(TNotifyEvent(this, &TFindDLG::fEditChange));
  fL_Edit = Part<TLabel>(this, this, u"fL_Edit", 4, 12, 75, 13);
  fL_Edit->SetCaption(u"Suchen &nach:");
  fL_Edit->SetFocusControl(fEdit);
  fCB_EntireWord = Part<TCheckBox>(this, this, u"fCB_EntireWord", 4, 40, 140, 17);
  fCB_EntireWord->SetCaption(u"Als &Wort");
  fCB_MatchCase = Part<TCheckBox>(this, this, u"fCB_MatchCase", 4, 64, 140, 17);
  fCB_MatchCase->SetCaption(u"&Groß-/Kleinschreibung");
  fRG_UpDown = Part<TRadioGroup>(this, this, u"fRG_UpDown", 149, 40, 137, 41);
  fRG_UpDown->SetCaption(u"Suchrichtung");
  fRG_UpDown->SetColumns(2);
  fRG_UpDown->Items()->Add(u"A&ufwärts");
  fRG_UpDown->Items()->Add(u"Abw&ärts");
  fRG_UpDown->SetItemIndex(1);
  fBtn_Ok = Part<TButton>(this, this, u"fBtn_Ok", 296, 8, 75, 25);
  fBtn_Ok->SetCaption(u"&Suchen");
  fBtn_Ok->SetDefault(true);
  fBtn_Ok->SetEnabled(false);
  fBtn_Ok->SetModalResult(mrOk);
  fBtn_Cancel = Part<TButton>(this, this, u"fBtn_Cancel", 296, 40, 75, 25);
  fBtn_Cancel->SetCaption(u"Abbrechen");
  fBtn_Cancel->SetCancel(true);
  fBtn_Cancel->SetModalResult(mrCancel);
  fBtn_Help = Part<TButton>(this, this, u"fBtn_Help", 296, 73, 75, 25);
  fBtn_Help->SetCaption(u"&Hilfe");

  fFormExtension = new BTL::CFormExtension(this);
  fFormExtension->setHelpControl(fBtn_Help);

  fBtn_Ok->SetCaption(QhText(u"IDS_FIND", fBtn_Ok->Caption()));
  fBtn_Cancel->SetCaption(QhText(u"IDS_CANCEL", fBtn_Cancel->Caption()));
  fBtn_Help->SetCaption(QhText(u"IDS_HELP", fBtn_Help->Caption()));
}

TFindDLG::~TFindDLG() {
  delete fFormExtension;
  if (FindDLG == this) FindDLG = nullptr;
}

void TFindDLG::fEditChange(TObject*) { fBtn_Ok->SetEnabled(!fEdit->Text().IsEmpty()); }

bool TFindDLG::Execute() {
  fFormExtension->SetInfoCaption(fInfoCaption);
  UpdateControls();
  return ShowModal() == mrOk;
}

void TFindDLG::UpdateControls() { fFormExtension->UpdateControls(); }
