/*
 * Keeps the glyph of both button classes in step with the chosen icon and the master style. The
 * property writers store their fields first and then call LoadButtonGlyph, which does nothing
 * unless ShowsIcon holds and otherwise notes the style number in FStyleID. CreateWnd and Paint go
 * through UpdateButtonGlyph, which compares that number and reloads only on a difference.
 */
#include "ui/controls/Ctl_buttons.h"

#include "ui/styles/Btl_masterstyle.h"

using System::Classes::TComponent;
using System::Classes::TShiftState;

// The pointer parameter only selects the overload and is never read. The type info is built on the
// first call and shared afterwards; names and ordinals have to follow the enum's order.
const System::Typinfo::TTypeInfo* PlatformTypeInfo(EBitBtnKind*) {
  static const System::Typinfo::TTypeInfo* info =
      System::Typinfo::Detail::EnumType(u"EBitBtnKind", u"Custom, Icon", {0, 1});
  return info;
}

const System::Typinfo::TTypeInfo* PlatformTypeInfo(ESpeedButtonKind*) {
  static const System::Typinfo::TTypeInfo* info =
      System::Typinfo::Detail::EnumType(u"ESpeedButtonKind", u"Custom, Separator, Icon", {0, 1, 2});
  return info;
}

// ---------------------------------------------------------------------------
void TCTL_BitBtn::Publish(System::Typinfo::TPublisher<TCTL_BitBtn>& p) {
  // The defaults have to equal the fields' initial values, because streaming leaves out a property
  // that is at its default.
  p.Prop(u"Kind2", &TCTL_BitBtn::Kind2, &TCTL_BitBtn::setKind2).Default(int(EBitBtnKind::Custom));
  p.Prop(u"Icon", &TCTL_BitBtn::Icon, &TCTL_BitBtn::setIcon).Default(int(BTL::EIcon::None));
}

TCTL_BitBtn::TCTL_BitBtn(TComponent* owner) : TBitBtn(owner) {}

TCTL_BitBtn::~TCTL_BitBtn() = default;

// A caller may set the VCL Kind to bkOK while Kind2 is still Icon; the first test then keeps the
// icon from replacing that kind's glyph.
bool TCTL_BitBtn::ShowsIcon() const {
  return Kind() == Vcl::Buttons::bkCustom && FKind2 == EBitBtnKind::Icon && FIcon != BTL::EIcon::None;
}

void TCTL_BitBtn::setKind2(EBitBtnKind value) {
  if (value == FKind2) return;
  FKind2 = value;
  if (value == EBitBtnKind::Icon) {
    // Has to come before the load, since ShowsIcon is false for any other Kind.
    SetKind(Vcl::Buttons::bkCustom);
    LoadButtonGlyph();
  }
}

void TCTL_BitBtn::setIcon(BTL::EIcon value) {
  if (value == FIcon) return;
  FIcon = value;
  if (value != BTL::EIcon::None) {
    SetKind(Vcl::Buttons::bkCustom);
    // Written directly instead of through setKind2, so the glyph loads once, below, and with the
    // new icon.
    FKind2 = EBitBtnKind::Icon;
  }
  LoadButtonGlyph();
}

void TCTL_BitBtn::LoadButtonGlyph() {
  if (!ShowsIcon()) return;
  FStyleID = VclStyles::GetMasterStyleID();
  // The loader fills the glyph bitmap and returns how many button states it holds side by side,
  // which the button needs to cut out the right one.
  SetNumGlyphs(BTL::LoadIconFromResource(Glyph(), FIcon));
}

void TCTL_BitBtn::UpdateButtonGlyph() {
  if (ShowsIcon() && VclStyles::GetMasterStyleID() != FStyleID) LoadButtonGlyph();
}

void TCTL_BitBtn::CreateWnd() {
  TBitBtn::CreateWnd();
  // The style may have changed between loading the glyph and creating the window.
  UpdateButtonGlyph();
}

// ---------------------------------------------------------------------------
void TCTL_SpeedButton::Publish(System::Typinfo::TPublisher<TCTL_SpeedButton>& p) {
  p.Prop(u"Kind", &TCTL_SpeedButton::Kind, &TCTL_SpeedButton::setKind).Default(int(ESpeedButtonKind::Custom));
  p.Prop(u"Icon", &TCTL_SpeedButton::Icon, &TCTL_SpeedButton::setIcon).Default(int(BTL::EIcon::None));
  p.Prop(u"OnClickEx", &TCTL_SpeedButton::OnClickEx, &TCTL_SpeedButton::SetOnClickEx).Type(u"ClickExEventT");
}

TCTL_SpeedButton::TCTL_SpeedButton(TComponent* owner) : TSpeedButton(owner) {}

TCTL_SpeedButton::~TCTL_SpeedButton() = default;

bool TCTL_SpeedButton::ShowsIcon() const { return FKind == ESpeedButtonKind::Icon && FIcon != BTL::EIcon::None; }

void TCTL_SpeedButton::setKind(ESpeedButtonKind value) {
  if (value == FKind) return;
  FKind = value;
  switch (value) {
    case ESpeedButtonKind::Custom: break;
    case ESpeedButtonKind::Separator:
      SetCaption(u"");
      SetEnabled(false);
      SetFlat(true);
      SetTransparent(true);
      // FIcon is kept, so a later change to Icon loads that icon again, though the button stays
      // disabled and without a caption.
      SetGlyph(nullptr);
      SetShowHint(false);
      break;
    case ESpeedButtonKind::Icon: LoadButtonGlyph(); break;
  }
}

void TCTL_SpeedButton::setIcon(BTL::EIcon value) {
  if (value == FIcon) return;
  FIcon = value;
  // Bypasses setKind, whose Icon case would load the glyph a second time.
  if (value != BTL::EIcon::None) FKind = ESpeedButtonKind::Icon;
  LoadButtonGlyph();
}

void TCTL_SpeedButton::LoadButtonGlyph() {
  if (!ShowsIcon()) return;
  FStyleID = VclStyles::GetMasterStyleID();
  SetNumGlyphs(BTL::LoadIconFromResource(Glyph(), FIcon));
  // When the reload comes from Paint, this asks for one more paint; that one finds FStyleID up to
  // date and loads nothing, so the repainting ends.
  Invalidate();
}

void TCTL_SpeedButton::UpdateButtonGlyph() {
  if (ShowsIcon() && VclStyles::GetMasterStyleID() != FStyleID) LoadButtonGlyph();
}

void TCTL_SpeedButton::Paint() {
  // Runs before the inherited painting, so this very paint already shows the new glyph.
  UpdateButtonGlyph();
  TSpeedButton::Paint();
}

void TCTL_SpeedButton::Click() {
  TSpeedButton::Click();
  if (FOnClickEx) {
    FOnClickEx(this, FShift);
    // A later Click from code then reports an empty set and not the keys of an old mouse press.
    FShift = TShiftState();
  }
}

void TCTL_SpeedButton::MouseDown(Vcl::Controls::TMouseButton button, TShiftState shift, int x, int y) {
  // Stored before the inherited handling, so a click raised from within it already sees this
  // press.
  FShift = shift;
  TSpeedButton::MouseDown(button, shift, x, y);
}

void TCTL_SpeedButton::MouseUp(Vcl::Controls::TMouseButton button, TShiftState shift, int x, int y) {
  TSpeedButton::MouseUp(button, shift, x, y);
}
