#include "ui/forms/Btl_waitfordatasplash.h"

#include "ui/forms/Btl_busyguards.h"

TWaitForDataSplashDLG* WaitForDataSplashDLG = nullptr;

namespace {

const UnicodeString kSection = u"ids_BTL";

}  // namespace

TWaitForDataSplashDLG::TWaitForDataSplashDLG(TComponent* owner) : TForm(owner), fLabel(nullptr) {
  Build(I18N_Value(kSection, u"kIDS_WaitForData"));
}

TWaitForDataSplashDLG::TWaitForDataSplashDLG(bool waitForData, TComponent* owner) : TForm(owner), fLabel(nullptr) {
  I18N_SetSect(kSection);
  Build(I18N_Value(waitForData ? u"kIDS_WaitForData" : u"kIDS_Wait"));
}

TWaitForDataSplashDLG::TWaitForDataSplashDLG(const UnicodeString& text, TComponent* owner)
    : TForm(owner), fLabel(nullptr) {
  Build(text);
}

void TWaitForDataSplashDLG::Build(const UnicodeString& text) {
  SetName(u"WaitForDataSplashDLG");
  SetBorderStyle(bsNone);
  SetPosition(poScreenCenter);
  SetColor(clBtnFace);
  SetClientWidth(379);
  SetClientHeight(69);
  SetOnShow(TNotifyEvent(this, &TWaitForDataSplashDLG::FormShow));
  SetOnHide(TNotifyEvent(this, &TWaitForDataSplashDLG::FormHide));

  fLabel = new TLabel(this);
  fLabel->SetName(u"fLabel");
  fLabel->SetParent(this);
  fLabel->SetAlign(alClient);
  fLabel->SetAlignment(taCenter);
  fLabel->SetLayout(tlCenter);
  // A longer text than the designed ones wraps instead of being cut at both edges.
  fLabel->SetWordWrap(true);
  fLabel->SetParentColor(false);
  fLabel->SetTransparent(false);
  fLabel->SetColor(clWhite);
  fLabel->Font()->SetName(u"Arial");
  fLabel->Font()->SetHeight(-19);
  fLabel->SetCursor(crHourGlass);
  fLabel->SetCaption(text);
}

void TWaitForDataSplashDLG::FormShow(TObject*) { BTL::AHourGlassCursor::Disable(); }

void TWaitForDataSplashDLG::FormHide(TObject*) { BTL::AHourGlassCursor::Enable(); }
