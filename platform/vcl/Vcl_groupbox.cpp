/*
 * Draws an etched frame broken by a caption, and keeps child controls clear of both.
 * AdjustClientRect and Paint each derive the caption's height from the font, so a font change has
 * to move the children as well as repaint, while a new caption needs just a repaint. The publisher
 * table gives the concrete class its named properties and events.
 */
#include "platform/vcl/Vcl_groupbox.h"

#include <QPainter>

#include <algorithm>

#include "platform/vcl/Vcl_graphics.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Stdctrls {

namespace {
constexpr Vcl::Controls::TAnchors kDefaultAnchors =
    Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;
// kFrame is the thickness of the shadow and highlight lines together. kCaptionGap serves twice: as
// the space at either side of the caption text and as the space between the caption's line and the
// children.
constexpr int kFrame = 2, kCaptionIndent = 8, kCaptionGap = 2;
}  // namespace

using Vcl::Graphics::ToQColor;

void TGroupBox::Publish(System::Typinfo::TPublisher<TGroupBox>& p) {
  p.Prop(u"Align", &TGroupBox::Align, &TGroupBox::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TGroupBox::Anchors, &TGroupBox::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Caption", &TGroupBox::Caption, &TGroupBox::SetCaption).Type(u"TCaption");
  p.Prop(u"Color", &TGroupBox::Color, &TGroupBox::SetColor).Type(u"TColor");
  p.Prop(u"Enabled", &TGroupBox::Enabled, &TGroupBox::SetEnabled).Default(true);
  p.Prop(u"Font", &TGroupBox::Font, &TGroupBox::SetFont);
  p.Prop(u"ParentColor", &TGroupBox::ParentColor, &TGroupBox::SetParentColor).Default(true);
  p.Prop(u"ParentFont", &TGroupBox::ParentFont, &TGroupBox::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TGroupBox::PopupMenu, &TGroupBox::SetPopupMenu);
  p.Prop(u"ShowHint", &TGroupBox::ShowHint, &TGroupBox::SetShowHint);
  p.Prop(u"TabOrder", &TGroupBox::TabOrder, &TGroupBox::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TGroupBox::TabStop, &TGroupBox::SetTabStop).Default(false);
  p.Prop(u"Visible", &TGroupBox::Visible, &TGroupBox::SetVisible).Default(true);
  p.Prop(u"OnClick", &TGroupBox::OnClick, &TGroupBox::SetOnClick);
  p.Prop(u"OnDblClick", &TGroupBox::OnDblClick, &TGroupBox::SetOnDblClick);
  p.Prop(u"OnEnter", &TGroupBox::OnEnter, &TGroupBox::SetOnEnter);
  p.Prop(u"OnExit", &TGroupBox::OnExit, &TGroupBox::SetOnExit);
  p.Prop(u"OnMouseDown", &TGroupBox::OnMouseDown, &TGroupBox::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TGroupBox::OnMouseMove, &TGroupBox::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TGroupBox::OnMouseUp, &TGroupBox::SetOnMouseUp).Type(u"TMouseEvent");
}

TCustomGroupBox::TCustomGroupBox(System::Classes::TComponent* owner) : TCustomControl(owner) {
  // csOpaque holds because Paint fills the whole control first; a Paint that left gaps would have
  // to drop it.
  controlStyle_ << Vcl::Controls::csAcceptsControls << Vcl::Controls::csOpaque;
  SetBounds(0, 0, 185, 105);
}

void TCustomGroupBox::AdjustClientRect(System::Types::TRect& rect) const {
  Canvas()->SetFont(Font());
  // Measures "0" instead of the caption, so the strip stays reserved when the caption is empty.
  // With a height of 13, a box of 185 by 105 leaves 2, 15, 183, 103.
  int captionHeight = Canvas()->TextHeight(u"0");
  rect = System::Types::TRect(rect.Left + kFrame, rect.Top + std::max(captionHeight, kFrame) + kCaptionGap,
                              rect.Right - kFrame, rect.Bottom - kFrame);
  // A box smaller than its frame gives an empty rectangle, never an inverted one.
  if (rect.Right < rect.Left) rect.Right = rect.Left;
  if (rect.Bottom < rect.Top) rect.Bottom = rect.Top;
}

void TCustomGroupBox::Paint() {
  QPainter* p = static_cast<QPainter*>(Canvas()->Handle());
  if (!p) return;
  Canvas()->SetFont(Font());
  p->setFont(Font()->ToQFont());
  QFontMetrics fm(p->font());
  const QString text = Vcl::Detail::Q(GetText());
  const int th = fm.height();
  p->fillRect(QRect(0, 0, Width(), Height()), ToQColor(Color()));
  // The etched frame: a shadow line with a highlight line just inside it.
  QRect frame(0, th / 2, Width() - 1, Height() - th / 2 - 1);
  // drawRect outlines one pixel more than the given width and height, hence the -1. At 185 by 105
  // with th = 13 the shadow covers x 0 to 183 and y 6 to 103; the highlight is the same outline
  // moved one pixel right and down, ending at 184, 104.
  p->setPen(ToQColor(Vcl::Graphics::clBtnShadow));
  p->drawRect(frame.adjusted(0, 0, -1, -1));
  p->setPen(ToQColor(Vcl::Graphics::clBtnHighlight));
  p->drawRect(frame.adjusted(1, 1, 0, 0));
  if (text.isEmpty()) return;
  QRect caption(kCaptionIndent, 0, fm.horizontalAdvance(text) + 2 * kCaptionGap, th);
  // Must follow the frame: the fill wipes out the piece of the top edge behind the caption.
  p->fillRect(caption, ToQColor(Color()));
  p->setPen(ToQColor(Enabled() ? Font()->Color() : Vcl::Graphics::clGrayText));
  p->drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void TCustomGroupBox::CMTextChanged(Winapi::Messages::TMessage& m) {
  TCustomControl::CMTextChanged(m);
  Invalidate();
}

void TCustomGroupBox::CMFontChanged(Winapi::Messages::TMessage& m) {
  TCustomControl::CMFontChanged(m);
  // The children's area starts below a line of this font, so they are placed again before the
  // repaint.
  Realign();
  Invalidate();
}

}  // namespace Vcl::Stdctrls
