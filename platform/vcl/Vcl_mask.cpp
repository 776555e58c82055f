#include "platform/vcl/Vcl_mask.h"

#include "platform/vcl/Vcl_menus.h"

namespace Vcl::Mask {

void TMaskEdit::Publish(System::Typinfo::TPublisher<TMaskEdit>& p) {
  constexpr Vcl::Controls::TAnchors anchors = Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;
  p.Prop(u"Align", &TMaskEdit::Align, &TMaskEdit::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TMaskEdit::Anchors, &TMaskEdit::SetAnchors).Default(anchors);
  p.Prop(u"Color", &TMaskEdit::Color, &TMaskEdit::SetColor).Type(u"TColor").Default(Vcl::Graphics::clWindow);
  p.Prop(u"EditMask", &TMaskEdit::EditMask, &TMaskEdit::SetEditMask).Type(u"TEditMask");
  p.Prop(u"Enabled", &TMaskEdit::Enabled, &TMaskEdit::SetEnabled).Default(true);
  p.Prop(u"Font", &TMaskEdit::Font, &TMaskEdit::SetFont);
  p.Prop(u"MaxLength", &TMaskEdit::MaxLength, &TMaskEdit::SetMaxLength).Default(0);
  p.Prop(u"ParentColor", &TMaskEdit::ParentColor, &TMaskEdit::SetParentColor).Default(false);
  p.Prop(u"ParentFont", &TMaskEdit::ParentFont, &TMaskEdit::SetParentFont).Default(true);
  p.Prop(u"PasswordChar", &TMaskEdit::PasswordChar, &TMaskEdit::SetPasswordChar).Default(System::WideChar(0));
  p.Prop(u"PopupMenu", &TMaskEdit::PopupMenu, &TMaskEdit::SetPopupMenu);
  p.Prop(u"ReadOnly", &TMaskEdit::ReadOnly, &TMaskEdit::SetReadOnly).Default(false);
  p.Prop(u"ShowHint", &TMaskEdit::ShowHint, &TMaskEdit::SetShowHint);
  p.Prop(u"TabOrder", &TMaskEdit::TabOrder, &TMaskEdit::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TMaskEdit::TabStop, &TMaskEdit::SetTabStop).Default(true);
  p.Prop(u"Text", &TMaskEdit::Text, &TMaskEdit::SetText).Type(u"TMaskedText");
  p.Prop(u"Visible", &TMaskEdit::Visible, &TMaskEdit::SetVisible).Default(true);
  p.Prop(u"OnChange", &TMaskEdit::OnChange, &TMaskEdit::SetOnChange);
  p.Prop(u"OnClick", &TMaskEdit::OnClick, &TMaskEdit::SetOnClick);
  p.Prop(u"OnDblClick", &TMaskEdit::OnDblClick, &TMaskEdit::SetOnDblClick);
  p.Prop(u"OnEnter", &TMaskEdit::OnEnter, &TMaskEdit::SetOnEnter);
  p.Prop(u"OnExit", &TMaskEdit::OnExit, &TMaskEdit::SetOnExit);
  p.Prop(u"OnKeyDown", &TMaskEdit::OnKeyDown, &TMaskEdit::SetOnKeyDown).Type(u"TKeyEvent");
  p.Prop(u"OnKeyPress", &TMaskEdit::OnKeyPress, &TMaskEdit::SetOnKeyPress).Type(u"TKeyPressEvent");
  p.Prop(u"OnKeyUp", &TMaskEdit::OnKeyUp, &TMaskEdit::SetOnKeyUp).Type(u"TKeyEvent");
  p.Prop(u"OnMouseDown", &TMaskEdit::OnMouseDown, &TMaskEdit::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TMaskEdit::OnMouseMove, &TMaskEdit::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TMaskEdit::OnMouseUp, &TMaskEdit::SetOnMouseUp).Type(u"TMouseEvent");
}

}  // namespace Vcl::Mask
