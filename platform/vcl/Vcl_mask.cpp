/*
 * Keeps an edit's text fitted to a mask of digit positions. SetEditMask parses the mask into a
 * position count, an alignment and a blank character; Fit then turns any text into exactly that
 * many characters. Text from code goes through SetText and the CM_TEXTCHANGED message to the
 * widget, while typed text comes from the widget through UserTextChanged, which writes the fitted
 * form back. With a position count of 0 the methods fall through to the base class.
 */
#include "platform/vcl/Vcl_mask.h"

#include <QLineEdit>

#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Mask {

void TCustomMaskEdit::SetEditMask(const UnicodeString& mask) {
  editMask_ = mask;
  positions_ = 0;
  rightAligned_ = false;
  keepLiterals_ = true;
  blank_ = u'_';
  // "mask;keep-literals;blank"
  UnicodeString rest = mask;
  UnicodeString fields[3];
  // "99999999;0; " splits into "99999999", "0" and " ". The third field takes all that is left
  // without looking for another semicolon, so a semicolon can itself be the blank. Missing fields
  // stay empty and leave the defaults set above.
  for (int f = 0; f < 3; ++f) {
    const int at = f < 2 ? rest.Pos(u";") : 0;
    if (at == 0) {
      fields[f] = rest;
      break;
    }
    fields[f] = rest.SubString(1, at - 1);
    rest = rest.SubString(at + 1, rest.Length());
  }
  UnicodeString m = fields[0];
  if (!m.IsEmpty() && m[1] == u'!') {
    rightAligned_ = true;
    m = m.SubString(2, m.Length());
  }
  int n = 0;
  // One character other than '9' or '0' sets the count back to 0, which leaves the whole mask
  // unapplied: "!9999" gives 4, "!99/99/00" gives 0.
  for (int i = 1; i <= m.Length(); ++i) {
    if (m[i] != u'9' && m[i] != u'0') {
      n = 0;
      break;
    }
    ++n;
  }
  positions_ = n;
  // Any non-empty field other than "0" keeps the literals.
  if (!fields[1].IsEmpty()) keepLiterals_ = fields[1] != u"0";
  if (!fields[2].IsEmpty()) blank_ = fields[2][1];
  // Text that was there before the mask is fitted to the new positions and shown at once.
  if (Applied()) {
    text_ = Fit(text_, false);
    PushEditText();
  }
}

// Drops blanks first, and also non-digits when typed, then cuts and pads. With four positions and
// '!', "25" becomes "  25" and "12345" becomes "1234". Since blanks are dropped, fitting a fitted
// text again gives the same result.
UnicodeString TCustomMaskEdit::Fit(const UnicodeString& text, bool typed) const {
  UnicodeString content;
  for (int i = 1; i <= text.Length() && content.Length() < positions_; ++i) {
    const System::WideChar c = text[i];
    if (c == blank_ || (typed && (c < u'0' || c > u'9'))) continue;
    content += c;
  }
  // The loop above stops at positions_ characters, so the pad length is never negative.
  UnicodeString pad = UnicodeString::StringOfChar(blank_, positions_ - content.Length());
  return rightAligned_ ? pad + content : content + pad;
}

UnicodeString TCustomMaskEdit::GetText() const {
  if (!Applied() || keepLiterals_) return TCustomEdit::GetText();
  UnicodeString out;
  for (int i = 1; i <= text_.Length(); ++i)
    if (text_[i] != blank_) out += text_[i];
  return out;
}

void TCustomMaskEdit::SetText(const UnicodeString& text) {
  if (!Applied()) return TCustomEdit::SetText(text);
  const UnicodeString fitted = Fit(text, false);
  // Compared after fitting, so setting "25" over a shown "  25" sends no change message.
  if (fitted == text_) return;
  text_ = fitted;
  // The message leads to CMTextChanged, which pushes text_ into the widget.
  Perform(Vcl::Controls::CM_TEXTCHANGED);
}

void TCustomMaskEdit::PushEditText() {
  auto* w = dynamic_cast<QLineEdit*>(QtWidget());
  if (!w) return;
  // setText emits textChanged before it returns, so the flag has to be up around the call.
  syncing_ = true;
  // The fitted text already fills every position; a limit of that length would block any
  // insertion.
  if (Applied()) w->setMaxLength(32767);  // typing inserts; the text is fitted afterwards
  if (Vcl::Detail::U(w->text()) != text_) w->setText(Vcl::Detail::Q(text_));
  syncing_ = false;
}

void TCustomMaskEdit::InitWidget() {
  TCustomEdit::InitWidget();
  // A text set before the widget existed is shown from here.
  if (Applied()) PushEditText();
}

void TCustomMaskEdit::CMTextChanged(Winapi::Messages::TMessage& m) {
  TCustomEdit::CMTextChanged(m);
  if (Applied()) PushEditText();
}

void TCustomMaskEdit::UserTextChanged(const UnicodeString& text) {
  if (!Applied()) return TCustomEdit::UserTextChanged(text);
  const UnicodeString fitted = Fit(text, true);
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget()); w && Vcl::Detail::U(w->text()) != fitted) {
    // The caret stays behind the content typed so far.
    int caret = 0;
    // Finds the last character that is not a blank: 3 for "150     ", 4 for "  16", 0 when all are
    // blanks. Setting the text moves the caret to the end, so it is put back afterwards.
    for (int i = 1; i <= fitted.Length(); ++i)
      if (fitted[i] != blank_) caret = i;
    syncing_ = true;
    w->setText(Vcl::Detail::Q(fitted));
    w->setCursorPosition(caret);
    syncing_ = false;
  }
  // The base class gets the fitted text, not what the widget held after the key.
  TCustomEdit::UserTextChanged(fitted);
}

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
  // EditMask and Text may be set in either order: SetText fits to an applied mask, and SetEditMask
  // fits the text already present.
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
