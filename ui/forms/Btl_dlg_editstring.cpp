#include "ui/forms/Btl_dlg_editstring.h"

#include "platform/textrepo/TextRepo.h"
#include "ui/controls/Btl_controlhelpers.h"
#include "ui/forms/Btl_formparts.h"

TDLG_EditString* DLG_EditString = nullptr;
BTL::GAuto_FormCreator<TDLG_EditString> gDLG_EditString(DLG_EditString, false, false);

namespace {

TPanel* NewPanel(TWinControl* parent, const UnicodeString& name, TAlign align, int top, int height) {
  TPanel* panel = BTL::NewPanel(parent, name, align, top, height);
  panel->SetBevelOuter(bvNone);
  return panel;
}

TButton* NewButton(TForm* owner, TWinControl* parent, const UnicodeString& name, int left,
                   const UnicodeString& caption) {
  auto* button = new TButton(owner);
  button->SetName(name);
  button->SetParent(parent);
  button->SetBounds(left, 8, 75, 25);
  button->SetCaption(caption);
  button->SetAnchors(TAnchors() << akRight << akBottom);
  return button;
}

}  // namespace

TDLG_EditString::TDLG_EditString(TComponent* owner) : TForm(owner) {
  SetName(u"DLG_EditString");
  SetCaption(u"Edit");
  SetBorderIcons(TBorderIcons() << biSystemMenu);
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  SetClientWidth(280);
  SetClientHeight(107);
  SetOnShow(TNotifyEvent(this, &TDLG_EditString::FormShow));

  // Bottom-aligned panels stack from the lowest up.
  fPanel_Bottom = NewPanel(this, u"fPanel_Bottom", alBottom, 66, 41);
  fPanel_Edit = NewPanel(this, u"fPanel_Edit", alBottom, 28, 38);
  fPanel_Label = NewPanel(this, u"fPanel_Label", alClient, 0, 28);

  fLabel = new TLabel(this);
  fLabel->SetName(u"fLabel");
  fLabel->SetParent(fPanel_Label);
  fLabel->SetAutoSize(false);
  fLabel->SetBounds(9, 6, 247, 21);
  fLabel->SetAnchors(TAnchors() << akLeft << akTop << akRight);
  fLabel->SetCaption(UnicodeString());
  fLabel->Font()->SetName(u"Segoe UI");
  fLabel->Font()->SetHeight(-12);
  fLabel->Font()->SetStyle(TFontStyles() << fsBold);

  fEdit = new TCTL_Edit(this);
  fEdit->SetName(u"fEdit");
  fEdit->SetParent(fPanel_Edit);
  fEdit->SetBounds(9, 6, 247, 21);
  fEdit->SetAnchors(TAnchors() << akLeft << akTop << akRight);
  fEdit->SetText(UnicodeString());
  fEdit->SetOnChange(TNotifyEvent(this, &TDLG_EditString::fEdit_StringChange));

  fBtn_Ok = NewButton(this, fPanel_Bottom, u"fBtn_Ok", 5, u"OK");
  fBtn_Ok->SetDefault(true);
  fBtn_Ok->SetModalResult(mrOk);
  fBtn_Cancel = NewButton(this, fPanel_Bottom, u"fBtn_Cancel", 93, u"Abbrechen");
  fBtn_Cancel->SetCancel(true);
  fBtn_Cancel->SetModalResult(mrCancel);
  fBtn_Help = NewButton(this, fPanel_Bottom, u"fBtn_Help", 181, u"Hilfe");
  fBtn_Help->SetOnClick(TNotifyEvent(this, &TDLG_EditString::fBtn_HelpClick));

  fOkLeft = fBtn_Ok->Left();
  fCancelLeft = fBtn_Cancel->Left();
}

void TDLG_EditString::AfterConstruction() {
  TForm::AfterConstruction();
  if (!_g_IDS) return;
  fBtn_Ok->SetCaption(_g_IDS->ValueS(u"ids_QH", u"IDS_OK"));
  fBtn_Cancel->SetCaption(_g_IDS->ValueS(u"ids_QH", u"IDS_CANCEL"));
}

void TDLG_EditString::FormShow(TObject*) {
  SetActiveControl(fEdit);
  const bool help = HelpContext() != 0;
  fBtn_Help->SetVisible(help);
  // Placed from the designed positions, so showing the form again moves nothing further.
  const int shift = help ? 0 : fBtn_Help->Left() - fCancelLeft;
  fBtn_Ok->SetLeft(fOkLeft + shift);
  fBtn_Cancel->SetLeft(fCancelLeft + shift);
  fPanel_Label->SetVisible(!fLabel->Caption().IsEmpty());
  // The client area holds the shown panels exactly (the form's size counts no frame).
  const int height = (fPanel_Label->Visible() ? fPanel_Label->Height() : 0) + fPanel_Edit->Height() +
                     fPanel_Bottom->Height();
  Constraints()->SetMinHeight(0);
  Constraints()->SetMaxHeight(0);
  SetClientHeight(height);
  Constraints()->SetMinHeight(Height());
  Constraints()->SetMaxHeight(Height());
}

void TDLG_EditString::fEdit_StringChange(TObject*) {
  const UnicodeString text = fEdit->Text();
  bool differs;
  if (CaseSensitive) {
    differs = text != fInitialText;
  } else {
    differs = AnsiUpperCase(text) != AnsiUpperCase(fInitialText);
  }
  fBtn_Ok->SetEnabled(!(text.IsEmpty() && !AllowEmpty) && (AllowUnchanged || differs));
}

void TDLG_EditString::fBtn_HelpClick(TObject*) { BTL::ExecHelp(this, 0); }

bool TDLG_EditString::Execute(UnicodeString& text) {
  fInitialText = text;
  SetString(text);
  fEdit_StringChange(fEdit);  // the flags may have changed since the last use
  const bool ok = ShowModal() == mrOk;
  if (ok) text = GetString();
  fLabel->SetCaption(UnicodeString());
  return ok;
}

bool TDLG_EditString::Execute(AnsiString& text) {
  UnicodeString wide = text;
  const bool ok = Execute(wide);
  if (ok) text = AnsiString(wide);
  return ok;
}

bool TDLG_EditString::Execute(const UnicodeString& caption, UnicodeString& text, UnicodeString label) {
  SetCaption(caption);
  fLabel->SetCaption(label);
  return Execute(text);
}

bool TDLG_EditString::Execute(const UnicodeString& caption, AnsiString& text, AnsiString label) {
  SetCaption(caption);
  fLabel->SetCaption(UnicodeString(label));
  return Execute(text);
}
