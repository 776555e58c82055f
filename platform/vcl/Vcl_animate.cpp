/*
 * Publishes the animation control's properties by name and records playback settings. Publish
 * pairs each property with its getter, its setter and, except for FileName, a default, while Play
 * writes the same fields as the setters.
 */
#include "platform/vcl/Vcl_animate.h"

namespace Vcl::Comctrls {

namespace {
const Vcl::Controls::TAnchors kDefaultAnchors = Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;
}  // namespace

void TAnimate::Publish(System::Typinfo::TPublisher<TAnimate>& p) {
  p.Prop(u"Active", &TAnimate::Active, &TAnimate::SetActive).Default(false);
  p.Prop(u"Align", &TAnimate::Align, &TAnimate::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TAnimate::Anchors, &TAnimate::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"AutoSize", &TAnimate::AutoSize, &TAnimate::SetAutoSize).Default(true);
  p.Prop(u"Center", &TAnimate::Center, &TAnimate::SetCenter).Default(true);
  p.Prop(u"FileName", &TAnimate::FileName, &TAnimate::SetFileName);
  // The defaults of the three frame settings repeat the field initialisers in the class (0, 1 and
  // 0), so change both together.
  p.Prop(u"Repetitions", &TAnimate::Repetitions, &TAnimate::SetRepetitions).Default(0);
  p.Prop(u"StartFrame", &TAnimate::StartFrame, &TAnimate::SetStartFrame).Default(1);
  p.Prop(u"StopFrame", &TAnimate::StopFrame, &TAnimate::SetStopFrame).Default(0);
  p.Prop(u"Transparent", &TAnimate::Transparent, &TAnimate::SetTransparent).Default(true);
  p.Prop(u"Visible", &TAnimate::Visible, &TAnimate::SetVisible).Default(true);
}

TAnimate::TAnimate(System::Classes::TComponent* owner) : TWinControl(owner) {
  SetBounds(Left(), Top(), 100, 80);
}

void TAnimate::Play(int fromFrame, int toFrame, int count) {
  // Overwrites the published values: after Play(3, 9, 2) StartFrame reads 3 and StopFrame 9, even
  // once Stop is called.
  startFrame_ = fromFrame;
  stopFrame_ = toFrame;
  repetitions_ = count;
  active_ = true;
}

}  // namespace Vcl::Comctrls
