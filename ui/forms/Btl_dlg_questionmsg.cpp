#include "ui/forms/Btl_dlg_questionmsg.h"

#include "platform/textrepo/TextRepo.h"
#include "ui/forms/Btl_formparts.h"

TDLG_QuestionMsg* DLG_QuestionMsg = nullptr;
BTL::GAuto_FormCreator<TDLG_QuestionMsg> gDLG_QuestionMsg(DLG_QuestionMsg, false, false);

namespace {

using BTL::NewPanel;

TButton* NewButton(TForm* owner, TWinControl* parent, const UnicodeString& name, int left,
                   const UnicodeString& caption, TModalResult result) {
  auto* button = new TButton(owner);
  button->SetName(name);
  button->SetParent(parent);
  button->SetBounds(left, 8, 75, 25);
  button->SetCaption(caption);
  button->SetModalResult(result);
  return button;
}

const TAnchors kAllSides = TAnchors() << akLeft << akTop << akRight << akBottom;

}  // namespace

TDLG_QuestionMsg::TDLG_QuestionMsg(TComponent* owner) : TForm(owner), fFormExtension(nullptr) {
  SetName(u"DLG_QuestionMsg");
  SetBorderStyle(bsDialog);
  SetPosition(poMainFormCenter);
  Font()->SetName(u"Segoe UI");
  Font()->SetHeight(-12);
  SetClientWidth(429);
  SetClientHeight(190);
  SetCaption(Application ? Application->Title() : UnicodeString());

  fPanel_Question = NewPanel(this, u"fPanel_Question", alTop, 0, 41);
  fPanel_Question->SetColor(clWindow);
  fPanel1 = NewPanel(this, u"fPanel1", alBottom, 149, 41);
  Panel1 = NewPanel(this, u"Panel1", alClient, 41, 108);
  Panel1->SetColor(clWindow);

  fLabel = new TLabel(this);
  fLabel->SetName(u"fLabel");
  fLabel->SetParent(fPanel_Question);
  fLabel->SetAutoSize(false);
  fLabel->SetBounds(20, 13, 378, 15);
  fLabel->SetAnchors(kAllSides);
  fLabel->SetCaption(UnicodeString());
  fLabel->Font()->SetStyle(TFontStyles() << fsBold);

  fMemo = new TMemo(this);
  fMemo->SetName(u"fMemo");
  fMemo->SetParent(Panel1);
  fMemo->SetBounds(20, 6, 378, 96);
  fMemo->SetAnchors(kAllSides);
  fMemo->SetBorderStyle(bsNone);
  fMemo->SetReadOnly(true);
  fMemo->SetText(UnicodeString());

  fBtn_Yes = NewButton(this, fPanel1, u"fBtn_Yes", 160, u"Ja", mrYes);
  fBtn_Yes->SetDefault(true);
  fBtn_No = NewButton(this, fPanel1, u"fBtn_No", 248, u"Nein", mrNo);
  fBtn_No->SetCancel(true);
  fBtn_Cancel = NewButton(this, fPanel1, u"fBtn_Cancel", 336, u"Abbrechen", mrCancel);

  fFormExtension = BTL::CFormExtension::Create(this);
  if (_g_IDS) {
    fBtn_Yes->SetCaption(_g_IDS->ValueS(u"ids_QH", u"IDS_YES"));
    fBtn_No->SetCaption(_g_IDS->ValueS(u"ids_QH", u"IDS_NO"));
    fBtn_Cancel->SetCaption(_g_IDS->ValueS(u"ids_QH", u"IDS_CANCEL"));
  }
}

TDLG_QuestionMsg::~TDLG_QuestionMsg() { fFormExtension->Free(); }

int TDLG_QuestionMsg::Execute(const UnicodeString& section, const UnicodeString& questionKey,
                              const UnicodeString& detailKey) {
  fLabel->SetCaption(I18N_Value(section, questionKey));
  if (detailKey.IsEmpty()) {
    fMemo->SetVisible(false);
    fMemo->Clear();
  } else {
    fMemo->SetText(I18N_Value(section, detailKey));
    fMemo->SetVisible(true);
  }
  return ShowModal();
}
