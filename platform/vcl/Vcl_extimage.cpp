/*
 * Paints a picture inside a control and keeps the two in step. The image owns its picture and
 * listens to its OnChange, so a new graphic takes on the transparency, resizes the control under
 * AutoSize and causes a repaint. The other setters store a flag and invalidate; Paint works out
 * size and position afresh from the flags.
 */
#include "platform/vcl/Vcl_extimage.h"

#include <QPainter>
#include <algorithm>

namespace Vcl::Extctrls {

using Vcl::Graphics::TGraphic;

namespace {
const Vcl::Controls::TAnchors kDefaultAnchors = Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;
}  // namespace

void TImage::Publish(System::Typinfo::TPublisher<TImage>& p) {
  // These defaults repeat the initial values of the class, so a change to one needs the same
  // change to the other.
  p.Prop(u"Align", &TImage::Align, &TImage::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TImage::Anchors, &TImage::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(false);
  p.Prop(u"Center", &TImage::Center, &TImage::SetCenter).Default(false);
  p.Prop(u"Proportional", &TImage::Proportional, &TImage::SetProportional).Default(false);
  p.Prop(u"Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
  p.Prop(u"Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false);
  p.Prop(u"Visible", &TImage::Visible, &TImage::SetVisible).Default(true);
}

TImage::TImage(System::Classes::TComponent* owner) : TGraphicControl(owner), picture_(new Vcl::Graphics::TPicture) {
  SetBounds(Left(), Top(), 105, 105);
  picture_->SetOnChange(System::Classes::TNotifyEvent(this, &TImage::PictureChanged));
}

TImage::~TImage() { delete picture_; }

void TImage::SetTransparent(bool v) {
  transparent_ = v;
  if (TGraphic* g = picture_->Graphic()) g->SetTransparent(v);
  Invalidate();
}

void TImage::SetStretch(bool v) {
  stretch_ = v;
  Invalidate();
}

void TImage::SetCenter(bool v) {
  center_ = v;
  Invalidate();
}

void TImage::SetProportional(bool v) {
  proportional_ = v;
  Invalidate();
}

void TImage::SetAutoSize(bool v) {
  autoSize_ = v;
  // A picture without a size leaves the control's bounds alone instead of shrinking it to nothing.
  if (v && picture_->Width() > 0 && picture_->Height() > 0)
    SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
}

void TImage::PictureChanged(System::TObject*) {
  TGraphic* g = picture_->Graphic();
  // Setting only a differing value means that a change notice raised by this call would not set it
  // again and recurse.
  if (g && g->Transparent() != transparent_) g->SetTransparent(transparent_);
  if (autoSize_ && picture_->Width() > 0 && picture_->Height() > 0)
    SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
  Invalidate();
}

void TImage::Paint() {
  TGraphic* g = picture_->Graphic();
  if (!g || g->Empty() || !Canvas()->Handle()) return;
  const int w = Width(), h = Height(), pw = g->Width(), ph = g->Height();
  // Proportional alone only shrinks: a picture that already fits is drawn at its own size below.
  // Together with Stretch it also enlarges.
  if (stretch_ || (proportional_ && (pw > w || ph > h))) {
    int dw = w, dh = h;
    if (proportional_) {
      // The largest size of the picture's proportions that fits.
      if (static_cast<long long>(pw) * h > static_cast<long long>(ph) * w) {
        // The picture is relatively wider than the control, so the width limits it: 200x100 in
        // 105x105 gives a height of 100 * 105 / 200 = 52. The 64-bit products keep large sizes
        // from overflowing.
        dh = static_cast<int>(static_cast<long long>(ph) * w / pw);
      } else {
        dw = static_cast<int>(static_cast<long long>(pw) * h / ph);
      }
    }
    const int x = center_ ? (w - dw) / 2 : 0, y = center_ ? (h - dh) / 2 : 0;
    Canvas()->StretchDraw(System::Types::TRect(x, y, x + dw, y + dh), g);
    return;
  }
  // Centring a picture larger than the control gives a negative offset, such as (105 - 205) / 2 =
  // -50, which keeps its middle in view.
  const int x = center_ ? (w - pw) / 2 : 0, y = center_ ? (h - ph) / 2 : 0;
  Canvas()->Draw(x, y, g);
}

}  // namespace Vcl::Extctrls
