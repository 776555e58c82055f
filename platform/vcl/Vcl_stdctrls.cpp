/*
 * Implements labels, edits, memos, buttons, check boxes, radio buttons, combo boxes and list boxes
 * over Qt. Apart from the label, which paints itself on a canvas, each control keeps its state in
 * its own fields, and CreateWidget and InitWidget build a Qt widget and load that state into it.
 * Setters change the field first and then the widget if there is one; a dynamic_cast that gives
 * null means there is none of that kind. User input comes back through Qt signals, which update
 * the fields and fire the events inside Guarded. Where a write to the widget could be taken for
 * user input, syncing_ is raised around it and the signal handlers return early.
 */
#include "platform/vcl/Vcl_stdctrls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Stdctrls {

using Vcl::Detail::Q;
using Vcl::Detail::U;
using Vcl::Detail::VclWidget;
using Vcl::Loop::Guarded;

namespace {

// The anchors a control has unless told otherwise.
constexpr Vcl::Controls::TAnchors kDefaultAnchors =
    Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;

// The break goes between lines and not after the last one: the lines "a" and "b" give "a\r\nb",
// and an empty list gives an empty string.
UnicodeString JoinLines(const TStrings* lines) {
  UnicodeString out;
  for (int i = 0; i < lines->Count(); ++i) {
    if (i) out += u"\r\n";
    out += lines->Strings(i);
  }
  return out;
}

// The pair has to be replaced before the single return. The other way round "a\r\nb" would become
// "a\n\nb" and show an extra blank line.
QString ToQtLines(const UnicodeString& text) {
  QString s = Q(text);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Published properties in the VCL's order.
void TLabel::Publish(System::Typinfo::TPublisher<TLabel>& p) {
  p.Prop(u"Align", &TLabel::Align, &TLabel::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Alignment", &TLabel::Alignment, &TLabel::SetAlignment).Default(System::Classes::taLeftJustify);
  p.Prop(u"Anchors", &TLabel::Anchors, &TLabel::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).Default(true);
  p.Prop(u"Caption", &TLabel::Caption, &TLabel::SetCaption).Type(u"TCaption");
  p.Prop(u"Color", &TLabel::Color, &TLabel::SetColor).Type(u"TColor");
  p.Prop(u"Enabled", &TLabel::Enabled, &TLabel::SetEnabled).Default(true);
  p.Prop(u"FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
  p.Prop(u"Font", &TLabel::Font, &TLabel::SetFont);
  p.Prop(u"ParentColor", &TLabel::ParentColor, &TLabel::SetParentColor).Default(true);
  p.Prop(u"ParentFont", &TLabel::ParentFont, &TLabel::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TLabel::PopupMenu, &TLabel::SetPopupMenu);
  p.Prop(u"ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar).Default(true);
  p.Prop(u"ShowHint", &TLabel::ShowHint, &TLabel::SetShowHint);
  p.Prop(u"Transparent", &TLabel::Transparent, &TLabel::SetTransparent);
  p.Prop(u"Layout", &TLabel::Layout, &TLabel::SetLayout).Default(tlTop);
  p.Prop(u"Visible", &TLabel::Visible, &TLabel::SetVisible).Default(true);
  p.Prop(u"WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap).Default(false);
  p.Prop(u"OnClick", &TLabel::OnClick, &TLabel::SetOnClick);
  p.Prop(u"OnDblClick", &TLabel::OnDblClick, &TLabel::SetOnDblClick);
  p.Prop(u"OnMouseDown", &TLabel::OnMouseDown, &TLabel::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TLabel::OnMouseMove, &TLabel::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TLabel::OnMouseUp, &TLabel::SetOnMouseUp).Type(u"TMouseEvent");
}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  controlStyle_ << Vcl::Controls::csReplicatable;
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
}

// AdjustBounds does nothing while autoSize_ is off, so switching it off keeps the present size,
// and switching it on fits the label at once.
void TCustomLabel::SetAutoSize(bool v) {
  if (v == autoSize_) return;
  autoSize_ = v;
  AdjustBounds();
}

// Only repaints. The alignment matters for the bounds the next time AdjustBounds runs, where it
// decides which edge stays in place.
void TCustomLabel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}

void TCustomLabel::SetLayout(Vcl::Stdctrls::TTextLayout l) {
  layout_ = l;
  Invalidate();
}

void TCustomLabel::SetTransparent(bool v) {
  transparent_ = v;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool v) {
  if (v == wordWrap_) return;
  wordWrap_ = v;
  AdjustBounds();
  Invalidate();
}

// The hotkey mark is part of the measured text or not, depending on this flag, so the bounds are
// fitted again before the repaint.
void TCustomLabel::SetShowAccelChar(bool v) {
  showAccelChar_ = v;
  AdjustBounds();
  Invalidate();
}

// The label only borrows the target. It asks to be told when the target is freed, so that
// Notification can clear the pointer, and first withdraws the same request from the former target.
// Null is allowed and just unlinks.
void TCustomLabel::SetFocusControl(TWinControl* c) {
  if (focusControl_) focusControl_->RemoveFreeNotification(this);
  focusControl_ = c;
  if (c) c->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, System::Classes::TOperation operation) {
  TGraphicControl::Notification(component, operation);
  // The cast gives both sides the same base type for the comparison. Without this reset
  // focusControl_ would point to a freed control.
  if (operation == System::Classes::opRemove && focusControl_ && component == static_cast<TComponent*>(focusControl_))
    focusControl_ = nullptr;
}

UnicodeString TCustomLabel::DisplayText() const {
  return showAccelChar_ ? Vcl::Menus::StripHotkey(GetText()) : GetText();
}

void TCustomLabel::CMTextChanged(TMessage& m) {
  TGraphicControl::CMTextChanged(m);
  AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& m) {
  TGraphicControl::CMFontChanged(m);
  AdjustBounds();
}

// Fits the bounds to the text. With word wrap the width stays and the height follows; without it
// the width follows the longest line and the height the number of lines. Nothing happens while the
// component is loading, so the bounds being read are not overwritten halfway through.
void TCustomLabel::AdjustBounds() {
  if (!autoSize_ || ComponentState().Contains(System::Classes::csLoading)) return;
  Canvas()->SetFont(Font());
  UnicodeString text = DisplayText();
  // A sample with a tall letter and a descender gives the line height, so that an empty caption
  // still keeps the height of one line.
  int h = Canvas()->TextHeight(u"Wg");
  if (wordWrap_) {
    // QFontMetrics needs a running GUI application; without one the wrapped label keeps its
    // bounds.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QFontMetrics fm(Font()->ToQFont());
    // The width is at least 1, so a label of no width still gets a valid rectangle, and the height
    // of 100000 only leaves room for the text to wrap freely.
    QRect r = fm.boundingRect(QRect(0, 0, std::max(1, Width()), 100000), Qt::TextWordWrap, Q(text));
    SetBounds(Left(), Top(), Width(), std::max(h, r.height()));
    return;
  }
  int lines = 1;
  int w = 0;
  UnicodeString rest = text;
  // Cuts the text at each line feed and drops a carriage return left at the end of a piece. For
  // "ab\r\ncd" the feed is at 4, the first piece "ab\r" becomes "ab", the rest is "cd", and lines
  // ends at 2. The last piece has no feed and ends the loop.
  for (;;) {
    int br = rest.Pos(u"\n");
    UnicodeString line = br ? rest.SubString(1, br - 1) : rest;
    if (!line.IsEmpty() && line[line.Length()] == u'\r') line = line.SubString(1, line.Length() - 1);
    w = std::max(w, Canvas()->TextWidth(line));
    if (!br) break;
    rest = rest.SubString(br + 1, rest.Length());
    ++lines;
  }
  // Keeps the edge that the alignment refers to. With Left 100, Width 60 and a new width of 40,
  // right alignment moves Left to 120 so the right edge stays at 160; centring moves it to 110.
  int newLeft = Left();
  if (alignment_ == System::Classes::taRightJustify) newLeft = Left() + Width() - w;
  if (alignment_ == System::Classes::taCenter) newLeft = Left() + (Width() - w) / 2;
  SetBounds(newLeft, Top(), w, h * lines);
}

void TCustomLabel::Paint() {
  Vcl::Graphics::TCanvas* c = Canvas();
  c->SetFont(Font());
  // A transparent label leaves out the fill, so what lies behind it stays visible.
  if (!transparent_) {
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
  }
  QPainter* p = static_cast<QPainter*>(c->Handle());
  // Without a painter or a GUI application no text can be drawn, so painting ends after the
  // background.
  if (!p || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  // The painter belongs to the canvas, so the font and pen set here are undone by the restore
  // below.
  p->save();
  p->setFont(Font()->ToQFont());
  p->setPen(Vcl::Graphics::ToQColor(Enabled() ? Font()->Color() : Vcl::Graphics::clGrayText));
  int flags = 0;
  switch (alignment_) {
    case System::Classes::taRightJustify: flags |= Qt::AlignRight; break;
    case System::Classes::taCenter: flags |= Qt::AlignHCenter; break;
    default: flags |= Qt::AlignLeft; break;
  }
  switch (layout_) {
    case tlCenter: flags |= Qt::AlignVCenter; break;
    case tlBottom: flags |= Qt::AlignBottom; break;
    default: flags |= Qt::AlignTop; break;
  }
  if (wordWrap_) flags |= Qt::TextWordWrap;
  // Uses the same DisplayText that AdjustBounds measured, with its line breaks turned into the
  // plain feeds Qt breaks lines at.
  p->drawText(QRect(0, 0, Width(), Height()), flags, ToQtLines(DisplayText()));
  p->restore();
}

// ---------------------------------------------------------------------------
void TEdit::Publish(System::Typinfo::TPublisher<TEdit>& p) {
  p.Prop(u"Align", &TEdit::Align, &TEdit::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TEdit::Anchors, &TEdit::SetAnchors).Default(kDefaultAnchors);
  // Repeats the colour that the TCustomEdit constructor sets.
  p.Prop(u"Color", &TEdit::Color, &TEdit::SetColor).Type(u"TColor").Default(Vcl::Graphics::clWindow);
  p.Prop(u"Enabled", &TEdit::Enabled, &TEdit::SetEnabled).Default(true);
  p.Prop(u"Font", &TEdit::Font, &TEdit::SetFont);
  p.Prop(u"MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength).Default(0);
  p.Prop(u"ParentColor", &TEdit::ParentColor, &TEdit::SetParentColor).Default(false);
  p.Prop(u"ParentFont", &TEdit::ParentFont, &TEdit::SetParentFont).Default(true);
  p.Prop(u"PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar).Default(WideChar(0));
  p.Prop(u"PopupMenu", &TEdit::PopupMenu, &TEdit::SetPopupMenu);
  p.Prop(u"ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly).Default(false);
  p.Prop(u"ShowHint", &TEdit::ShowHint, &TEdit::SetShowHint);
  p.Prop(u"TabOrder", &TEdit::TabOrder, &TEdit::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TEdit::TabStop, &TEdit::SetTabStop).Default(true);
  p.Prop(u"Text", &TEdit::Text, &TEdit::SetText).Type(u"TCaption");
  p.Prop(u"Visible", &TEdit::Visible, &TEdit::SetVisible).Default(true);
  p.Prop(u"OnChange", &TEdit::OnChange, &TEdit::SetOnChange);
  p.Prop(u"OnClick", &TEdit::OnClick, &TEdit::SetOnClick);
  p.Prop(u"OnDblClick", &TEdit::OnDblClick, &TEdit::SetOnDblClick);
  p.Prop(u"OnEnter", &TEdit::OnEnter, &TEdit::SetOnEnter);
  p.Prop(u"OnExit", &TEdit::OnExit, &TEdit::SetOnExit);
  p.Prop(u"OnKeyDown", &TEdit::OnKeyDown, &TEdit::SetOnKeyDown).Type(u"TKeyEvent");
  p.Prop(u"OnKeyPress", &TEdit::OnKeyPress, &TEdit::SetOnKeyPress).Type(u"TKeyPressEvent");
  p.Prop(u"OnKeyUp", &TEdit::OnKeyUp, &TEdit::SetOnKeyUp).Type(u"TKeyEvent");
  p.Prop(u"OnMouseDown", &TEdit::OnMouseDown, &TEdit::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TEdit::OnMouseMove, &TEdit::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TEdit::OnMouseUp, &TEdit::SetOnMouseUp).Type(u"TMouseEvent");
}

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  // A single line has a fixed height; TCustomMemo takes this style out again.
  controlStyle_ << Vcl::Controls::csFixedHeight;
  SetBounds(0, 0, 121, 21);
  SetColor(Vcl::Graphics::clWindow);
  SetTabStop(true);
}

void TCustomEdit::Change() {
  if (onChange_) onChange_(this);
}

// Takes over text that the widget already shows. It writes text_ directly, so there is no
// CM_TEXTCHANGED and nothing is pushed back to the widget. The text counts as modified here, while
// a change by the program, in CMTextChanged, clears that mark; both fire OnChange.
void TCustomEdit::UserTextChanged(const UnicodeString& text) {
  text_ = text;
  modified_ = true;
  Change();
}

QWidget* TCustomEdit::CreateWidget(const TCreateParams& params, QWidget* parent) {
  auto* w = new VclWidget<QLineEdit>(this, parent);
  w->routesMouse = false;
  // Centring is tested first and wins if both bits are set. With neither bit the widget keeps Qt's
  // left alignment.
  if (params.Style & ES_CENTER)
    w->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  else if (params.Style & ES_RIGHT)
    w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The widget is also the context object of the connection, so the connection ends with it. The
  // flag holds back changes that InitWidget and CMTextChanged make themselves.
  QObject::connect(w, &QLineEdit::textChanged, w, [this](const QString& t) {
    if (syncing_) return;
    Guarded(this, [&] { UserTextChanged(U(t)); });
  });
  return w;
}

// The border takes 2 pixels on each side, so the initial size of 121 by 21 leaves 117 by 17. The
// result never goes below 0 for a tiny control.
System::Types::TRect TCustomEdit::ClientRect() const {
  if (borderStyle_ == Vcl::Forms::bsNone) return TWinControl::ClientRect();
  return System::Types::TRect(0, 0, std::max(0, Width() - 4), std::max(0, Height() - 4));
}

// Serves the memo as well, which inherits it: only the cast that matches the actual widget
// succeeds, and with no widget the style waits for InitWidget.
void TCustomEdit::SetBorderStyle(Vcl::Forms::TBorderStyle s) {
  borderStyle_ = s;
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) w->setFrame(s != Vcl::Forms::bsNone);
  if (auto* w = dynamic_cast<QPlainTextEdit*>(QtWidget()))
    w->setFrameShape(s != Vcl::Forms::bsNone ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TCustomEdit::InitWidget() {
  auto* w = static_cast<QLineEdit*>(QtWidget());
  // Setting the text emits textChanged, and so can a maximum length that cuts it. Under the flag,
  // loading the widget neither marks the text as modified nor fires OnChange.
  syncing_ = true;
  w->setText(Q(GetText()));
  // 0 means no limit of its own, for which Qt's default of 32767 is used.
  w->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
  w->setReadOnly(readOnly_);
  w->setEchoMode(passwordChar_ ? QLineEdit::Password : QLineEdit::Normal);
  w->setFrame(borderStyle_ != Vcl::Forms::bsNone);
  // Comes last because setting the text or cutting it resets the cursor and the selection.
  w->setSelection(selStart_, selLength_);
  syncing_ = false;
}

// Runs when the program changes the text. The widget is updated under syncing_, so that Change is
// called once from here and not a second time through textChanged.
void TCustomEdit::CMTextChanged(TMessage& m) {
  TWinControl::CMTextChanged(m);
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) {
    syncing_ = true;
    w->setText(Q(GetText()));
    syncing_ = false;
  }
  modified_ = false;
  Change();
}

void TCustomEdit::SetMaxLength(int n) {
  maxLength_ = std::max(0, n);
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) w->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void TCustomEdit::SetReadOnly(bool v) {
  readOnly_ = v;
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) w->setReadOnly(v);
  if (auto* w = dynamic_cast<QPlainTextEdit*>(QtWidget())) w->setReadOnly(v);
}

void TCustomEdit::SetPasswordChar(WideChar c) {
  passwordChar_ = c;
  // The character only switches the mode on or off; what the user sees is Qt's own mask character,
  // not the one given.
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) w->setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal);
}

int TCustomEdit::SelStart() const {
  // During a selection the cursor may stand at its end, so the start is asked for separately. With
  // characters 1 to 4 selected from left to right the cursor is at 4, but the result is 1.
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) return w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
  return selStart_;
}

// Any position is accepted and pulled into 0 to the text length. Setting it drops the selection,
// so callers set the start first and the length after it.
void TCustomEdit::SetSelStart(int pos) {
  selStart_ = std::clamp(pos, 0, GetText().Length());
  selLength_ = 0;
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) w->setCursorPosition(selStart_);
}

int TCustomEdit::SelLength() const {
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) return int(w->selectedText().size());
  return selLength_;
}

void TCustomEdit::SetSelLength(int n) {
  // Reads the start from the widget, since the user may have moved the cursor after selStart_ was
  // stored.
  int start = SelStart();
  selStart_ = start;
  // The selection cannot run past the text: with 10 characters, a start of 7 and n = 5 the length
  // becomes 3.
  selLength_ = std::clamp(n, 0, GetText().Length() - start);
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) w->setSelection(selStart_, selLength_);
}

// SelStart counts from 0 and SubString from 1, hence the + 1. For "hello" with start 1 and length
// 3, SubString(2, 3) gives "ell".
UnicodeString TCustomEdit::SelText() const { return GetText().SubString(SelStart() + 1, SelLength()); }

void TCustomEdit::SelectAll() {
  selStart_ = 0;
  selLength_ = GetText().Length();
  if (auto* w = dynamic_cast<QLineEdit*>(QtWidget())) w->selectAll();
}

// ---------------------------------------------------------------------------
void TMemo::Publish(System::Typinfo::TPublisher<TMemo>& p) {
  p.Prop(u"Align", &TMemo::Align, &TMemo::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TMemo::Anchors, &TMemo::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Color", &TMemo::Color, &TMemo::SetColor).Type(u"TColor").Default(Vcl::Graphics::clWindow);
  p.Prop(u"Enabled", &TMemo::Enabled, &TMemo::SetEnabled).Default(true);
  p.Prop(u"Font", &TMemo::Font, &TMemo::SetFont);
  // The text of a memo is published as Lines, because lines_ is where it is kept.
  p.Prop(u"Lines", &TMemo::Lines, &TMemo::SetLines);
  p.Prop(u"MaxLength", &TMemo::MaxLength, &TMemo::SetMaxLength).Default(0);
  p.Prop(u"ParentColor", &TMemo::ParentColor, &TMemo::SetParentColor).Default(false);
  p.Prop(u"ParentFont", &TMemo::ParentFont, &TMemo::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TMemo::PopupMenu, &TMemo::SetPopupMenu);
  p.Prop(u"ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly).Default(false);
  p.Prop(u"ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars).Default(TScrollStyle::ssNone);
  p.Prop(u"ShowHint", &TMemo::ShowHint, &TMemo::SetShowHint);
  p.Prop(u"TabOrder", &TMemo::TabOrder, &TMemo::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TMemo::TabStop, &TMemo::SetTabStop).Default(true);
  p.Prop(u"Visible", &TMemo::Visible, &TMemo::SetVisible).Default(true);
  p.Prop(u"WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns).Default(true);
  p.Prop(u"WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs).Default(false);
  p.Prop(u"WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap).Default(true);
  p.Prop(u"OnChange", &TMemo::OnChange, &TMemo::SetOnChange);
  p.Prop(u"OnClick", &TMemo::OnClick, &TMemo::SetOnClick);
  p.Prop(u"OnDblClick", &TMemo::OnDblClick, &TMemo::SetOnDblClick);
  p.Prop(u"OnEnter", &TMemo::OnEnter, &TMemo::SetOnEnter);
  p.Prop(u"OnExit", &TMemo::OnExit, &TMemo::SetOnExit);
  p.Prop(u"OnKeyDown", &TMemo::OnKeyDown, &TMemo::SetOnKeyDown).Type(u"TKeyEvent");
  p.Prop(u"OnKeyPress", &TMemo::OnKeyPress, &TMemo::SetOnKeyPress).Type(u"TKeyPressEvent");
  p.Prop(u"OnKeyUp", &TMemo::OnKeyUp, &TMemo::SetOnKeyUp).Type(u"TKeyEvent");
  p.Prop(u"OnMouseDown", &TMemo::OnMouseDown, &TMemo::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TMemo::OnMouseMove, &TMemo::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TMemo::OnMouseUp, &TMemo::SetOnMouseUp).Type(u"TMouseEvent");
}

// The memo owns its line list and listens to it, so an edit made through Lines reaches the widget
// the same way as a new text does.
TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), lines_(new TStringList) {
  controlStyle_ >> Vcl::Controls::csFixedHeight;
  SetBounds(0, 0, 185, 89);
  lines_->SetOnChange(TNotifyEvent(this, &TCustomMemo::LinesChanged));
}

TCustomMemo::~TCustomMemo() {
  // The widget has to go while lines_ is still there, because its textChanged handler writes to
  // that list.
  DestroyHandle();
  delete lines_;
}

// The lines are the only store of the text; it is joined anew on each call, so reading it in a
// loop over a long memo is costly.
UnicodeString TCustomMemo::GetText() const { return JoinLines(lines_); }

void TCustomMemo::SetText(const UnicodeString& text) {
  // Setting the same text again does not touch the list, so it fires no OnChange and leaves the
  // cursor alone.
  if (text == GetText()) return;
  lines_->SetText(text);
}

void TCustomMemo::LinesChanged(System::TObject*) {
  // While the user types, the list is being filled from the widget. Pushing it back would replace
  // the whole document, and with it the cursor position and the undo history.
  if (fromWidget_) return;
  PushLines();
  // Leads to CMTextChanged, which clears the modified mark and fires OnChange.
  Perform(Vcl::Controls::CM_TEXTCHANGED);
}

void TCustomMemo::CMTextChanged(TMessage& m) {
  // Goes past TCustomEdit to TWinControl. The edit's version clears the modified mark and calls
  // Change itself, so OnChange would fire twice.
  TWinControl::CMTextChanged(m);
  SetModified(false);
  Change();
}

void TCustomMemo::PushLines() {
  if (auto* w = dynamic_cast<QPlainTextEdit*>(QtWidget())) {
    syncing_ = true;
    w->setPlainText(ToQtLines(GetText()));
    syncing_ = false;
  }
}

QWidget* TCustomMemo::CreateWidget(const TCreateParams&, QWidget* parent) {
  auto* w = new VclWidget<QPlainTextEdit>(this, parent);
  w->routesMouse = false;
  // A user edit replaces the whole list with the widget's text. fromWidget_ tells LinesChanged to
  // stay out of it, so the modified mark and Change are dealt with here.
  QObject::connect(w, &QPlainTextEdit::textChanged, w, [this, w] {
    if (syncing_) return;
    Guarded(this, [&] {
      fromWidget_ = true;
      try {
        lines_->SetText(U(w->toPlainText()));
      } catch (...) {
        // Reset on failure too. If the flag stayed set, LinesChanged would ignore later changes
        // the program makes to the lines.
        fromWidget_ = false;
        throw;
      }
      fromWidget_ = false;
      SetModified(true);
      Change();
    });
  });
  return w;
}

void TCustomMemo::CreateWnd() {
  TCustomEdit::CreateWnd();
  // Has to follow the base call, since PushDisabledScrolling does nothing until there is a widget.
  PushDisabledScrolling();
}

void TCustomMemo::CMEnabledChanged(TMessage& m) {
  TCustomEdit::CMEnabledChanged(m);
  PushDisabledScrolling();
}

// Lets the user scroll a disabled memo that has scroll bars. Disabling a Qt widget disables its
// children too, so the widget stays enabled and only the viewport with the text is disabled.
// Without scroll bars the whole widget follows Enabled.
void TCustomMemo::PushDisabledScrolling() {
  auto* w = dynamic_cast<QPlainTextEdit*>(QtWidget());
  if (!w) return;
  const bool keepBars = !Enabled() && scrollBars_ != TScrollStyle::ssNone;
  w->setEnabled(keepBars || Enabled());
  w->viewport()->setEnabled(!keepBars);
  // A disabled memo that keeps its bars must not take the focus, though its widget counts as
  // enabled. Otherwise TabStop decides whether Tab reaches it or just a click.
  w->setFocusPolicy(keepBars ? Qt::NoFocus : TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
}

// Does not call the TCustomEdit version, which treats the widget as a QLineEdit. SetScrollBars and
// SetWordWrap run it again on a live widget, so each step has to be repeatable.
void TCustomMemo::InitWidget() {
  auto* w = static_cast<QPlainTextEdit*>(QtWidget());
  PushLines();
  w->setReadOnly(ReadOnly());
  w->setLineWrapMode(wordWrap_ ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  // The bars are either on all the time or off, never shown by need, so the room for the text does
  // not change while typing.
  w->setHorizontalScrollBarPolicy(scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth ? Qt::ScrollBarAlwaysOn
                                                                                          : Qt::ScrollBarAlwaysOff);
  w->setVerticalScrollBarPolicy(scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth ? Qt::ScrollBarAlwaysOn
                                                                                      : Qt::ScrollBarAlwaysOff);
  // Qt asks the opposite question: Tab moves the focus unless the memo wants to insert it.
  w->setTabChangesFocus(!wantTabs_);
  w->setFrameShape(BorderStyle() != Vcl::Forms::bsNone ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TCustomMemo::SetScrollBars(TScrollStyle s) {
  scrollBars_ = s;
  if (!QtWidget()) return;
  InitWidget();
  // Whether a disabled memo keeps its widget enabled depends on scrollBars_, so this is worked out
  // again after the change.
  PushDisabledScrolling();
}

void TCustomMemo::SetWordWrap(bool v) {
  wordWrap_ = v;
  if (QtWidget()) InitWidget();
}

// Return and Tab are claimed only if the matching option is on, Escape is never claimed, and other
// keys are.
bool TCustomMemo::WantsKey(WORD key) const {
  if (key == VK_RETURN) return wantReturns_;
  if (key == VK_TAB) return wantTabs_;
  return key != VK_ESCAPE;
}

// ---------------------------------------------------------------------------
TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TButton::Publish(System::Typinfo::TPublisher<TButton>& p) {
  p.Prop(u"Align", &TButton::Align, &TButton::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TButton::Anchors, &TButton::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
  p.Prop(u"Caption", &TButton::Caption, &TButton::SetCaption).Type(u"TCaption");
  p.Prop(u"Default", &TButton::Default, &TButton::SetDefault).Default(false);
  p.Prop(u"Enabled", &TButton::Enabled, &TButton::SetEnabled).Default(true);
  p.Prop(u"Font", &TButton::Font, &TButton::SetFont);
  p.Prop(u"ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Type(u"TModalResult").Default(0);
  p.Prop(u"ParentFont", &TButton::ParentFont, &TButton::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TButton::PopupMenu, &TButton::SetPopupMenu);
  p.Prop(u"ShowHint", &TButton::ShowHint, &TButton::SetShowHint);
  p.Prop(u"TabOrder", &TButton::TabOrder, &TButton::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TButton::TabStop, &TButton::SetTabStop).Default(true);
  p.Prop(u"Visible", &TButton::Visible, &TButton::SetVisible).Default(true);
  p.Prop(u"OnClick", &TButton::OnClick, &TButton::SetOnClick);
  p.Prop(u"OnEnter", &TButton::OnEnter, &TButton::SetOnEnter);
  p.Prop(u"OnExit", &TButton::OnExit, &TButton::SetOnExit);
  p.Prop(u"OnKeyDown", &TButton::OnKeyDown, &TButton::SetOnKeyDown).Type(u"TKeyEvent");
  p.Prop(u"OnKeyPress", &TButton::OnKeyPress, &TButton::SetOnKeyPress).Type(u"TKeyPressEvent");
  p.Prop(u"OnKeyUp", &TButton::OnKeyUp, &TButton::SetOnKeyUp).Type(u"TKeyEvent");
  p.Prop(u"OnMouseDown", &TButton::OnMouseDown, &TButton::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TButton::OnMouseMove, &TButton::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TButton::OnMouseUp, &TButton::SetOnMouseUp).Type(u"TMouseEvent");
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 75, 25); }

void TButton::SetDefault(bool v) {
  default_ = v;
  if (auto* w = dynamic_cast<QPushButton*>(QtWidget())) w->setDefault(v);
}

void TButton::Click() {
  // The form gets its modal result before the inherited Click runs, so code called from there
  // finds it set and can still change it. A button without a parent form, or with mrNone, leaves
  // this out.
  if (modalResult_ != Vcl::Controls::mrNone)
    if (Vcl::Forms::TCustomForm* form = Vcl::Forms::GetParentForm(this)) form->SetModalResult(modalResult_);
  TButtonControl::Click();
}

QWidget* TButton::CreateWidget(const TCreateParams&, QWidget* parent) {
  auto* w = new VclWidget<QPushButton>(this, parent);
  w->routesMouse = false;
  // Qt makes push buttons in a dialog default buttons as they get the focus; this turns that off,
  // so default_ alone decides.
  w->setAutoDefault(false);
  QObject::connect(w, &QPushButton::clicked, w, [this] { Guarded(this, [this] { Click(); }); });
  return w;
}

void TButton::InitWidget() {
  auto* w = static_cast<QPushButton*>(QtWidget());
  w->setText(Q(GetText()));
  // Loads what SetDefault stored while there was no widget.
  w->setDefault(default_);
}

// A new caption goes straight to the live widget; before there is one, InitWidget picks it up from
// GetText.
void TButton::CMTextChanged(TMessage& m) {
  TButtonControl::CMTextChanged(m);
  if (auto* w = dynamic_cast<QPushButton*>(QtWidget())) w->setText(Q(GetText()));
}

// ---------------------------------------------------------------------------
void TCheckBox::Publish(System::Typinfo::TPublisher<TCheckBox>& p) {
  p.Prop(u"Align", &TCheckBox::Align, &TCheckBox::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment).Default(System::Classes::taRightJustify);
  // Published ahead of State: SetState turns cbGrayed into cbUnchecked while graying is off, so a
  // grayed state needs this property set first.
  p.Prop(u"AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed).Default(false);
  p.Prop(u"Anchors", &TCheckBox::Anchors, &TCheckBox::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Caption", &TCheckBox::Caption, &TCheckBox::SetCaption).Type(u"TCaption");
  p.Prop(u"Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).Default(false);
  p.Prop(u"Color", &TCheckBox::Color, &TCheckBox::SetColor).Type(u"TColor");
  p.Prop(u"Enabled", &TCheckBox::Enabled, &TCheckBox::SetEnabled).Default(true);
  p.Prop(u"Font", &TCheckBox::Font, &TCheckBox::SetFont);
  p.Prop(u"ParentColor", &TCheckBox::ParentColor, &TCheckBox::SetParentColor).Default(true);
  p.Prop(u"ParentFont", &TCheckBox::ParentFont, &TCheckBox::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TCheckBox::PopupMenu, &TCheckBox::SetPopupMenu);
  p.Prop(u"ShowHint", &TCheckBox::ShowHint, &TCheckBox::SetShowHint);
  p.Prop(u"State", &TCheckBox::State, &TCheckBox::SetState).Default(cbUnchecked);
  p.Prop(u"TabOrder", &TCheckBox::TabOrder, &TCheckBox::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TCheckBox::TabStop, &TCheckBox::SetTabStop).Default(true);
  p.Prop(u"Visible", &TCheckBox::Visible, &TCheckBox::SetVisible).Default(true);
  p.Prop(u"OnClick", &TCheckBox::OnClick, &TCheckBox::SetOnClick);
  p.Prop(u"OnEnter", &TCheckBox::OnEnter, &TCheckBox::SetOnEnter);
  p.Prop(u"OnExit", &TCheckBox::OnExit, &TCheckBox::SetOnExit);
  p.Prop(u"OnKeyDown", &TCheckBox::OnKeyDown, &TCheckBox::SetOnKeyDown).Type(u"TKeyEvent");
  p.Prop(u"OnKeyPress", &TCheckBox::OnKeyPress, &TCheckBox::SetOnKeyPress).Type(u"TKeyPressEvent");
  p.Prop(u"OnKeyUp", &TCheckBox::OnKeyUp, &TCheckBox::SetOnKeyUp).Type(u"TKeyEvent");
  p.Prop(u"OnMouseDown", &TCheckBox::OnMouseDown, &TCheckBox::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TCheckBox::OnMouseMove, &TCheckBox::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TCheckBox::OnMouseUp, &TCheckBox::SetOnMouseUp).Type(u"TMouseEvent");
}

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 97, 17); }

// The one place where the state changes. A grayed state that is not allowed becomes unchecked, and
// a state that is already set ends the call with no event. A real change calls Click, whether it
// came from the user or from the program.
void TCustomCheckBox::SetState(TCheckBoxState s) {
  if (s == cbGrayed && !allowGrayed_) s = cbUnchecked;
  if (s == state_) return;
  state_ = s;
  PushState();
  Click();
}

void TCustomCheckBox::SetAllowGrayed(bool v) {
  allowGrayed_ = v;
  // A box left grayed would hold a state it no longer allows. The move to unchecked goes through
  // SetState, so it also calls Click.
  if (!v && state_ == cbGrayed) SetState(cbUnchecked);
  if (auto* w = dynamic_cast<QCheckBox*>(QtWidget())) w->setTristate(v);
}

// With graying the round is unchecked, grayed, checked, unchecked; without it the box goes between
// unchecked and checked. A grayed box goes on to checked.
void TCustomCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCustomCheckBox::PushState() {
  auto* w = dynamic_cast<QCheckBox*>(QtWidget());
  if (!w) return;
  syncing_ = true;
  w->setCheckState(state_ == cbChecked ? Qt::Checked : state_ == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
  syncing_ = false;
}

namespace {
// A check box's widget: once Qt has handled a left button release (and toggled the box), the
// release reaches the control's WndProc as WM_LBUTTONUP.
class CheckBoxWidget : public VclWidget<QCheckBox> {
 public:
  using VclWidget<QCheckBox>::VclWidget;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The base handler can run an OnClick that destroys this widget. The QPointer turns null in
    // that case, and the code below then leaves without touching a member.
    QPointer<QWidget> alive(this);
    VclWidget<QCheckBox>::mouseReleaseEvent(e);
    if (!alive || !control || e->button() != Qt::LeftButton) return;
    const QPoint p = e->position().toPoint();
    TWinControl* c = control;
    Guarded(c, [&] {
      // Packs the point as Windows does, x in the low word and y in the high word: (5, 3) gives
      // 0x00030005. The masks keep a negative x from spilling into the word for y.
      c->Perform(WM_LBUTTONUP, 0, LPARAM((p.x() & 0xFFFF) | ((p.y() & 0xFFFF) << 16)));
    });
  }
};
}  // namespace

QWidget* TCustomCheckBox::CreateWidget(const TCreateParams&, QWidget* parent) {
  auto* w = new CheckBoxWidget(this, parent);
  w->routesMouse = false;
  QObject::connect(w, &QCheckBox::clicked, w, [this] {
    if (syncing_) return;
    // By now Qt has already changed the widget by itself. The next state is worked out from state_
    // instead, and writing it back makes the two agree.
    Guarded(this, [this] {
      Toggle();
      PushState();  // the VCL's order of states, not Qt's
    });
  });
  return w;
}

void TCustomCheckBox::InitWidget() {
  auto* w = static_cast<QCheckBox*>(QtWidget());
  w->setText(Q(GetText()));
  // Set along with the state, so a click on a new widget already follows allowGrayed_.
  w->setTristate(allowGrayed_);
  PushState();
}

void TCustomCheckBox::CMTextChanged(TMessage& m) {
  TButtonControl::CMTextChanged(m);
  if (auto* w = dynamic_cast<QCheckBox*>(QtWidget())) w->setText(Q(GetText()));
}

// ---------------------------------------------------------------------------
// The items of an owner-drawn combo box's list: painted by the box's DrawItem.
class ComboItemDelegate : public QStyledItemDelegate {
 public:
  // The Qt parent owns the delegate; the combo box is only borrowed and has to outlive it, which
  // holds because its destructor destroys the widget first.
  ComboItemDelegate(TCustomComboBox* combo, QObject* parent) : QStyledItemDelegate(parent), combo_(combo) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect& r = option.rect;
    TOwnerDrawState state;
    if (option.state & QStyle::State_Selected) state << odSelected;
    if (option.state & QStyle::State_HasFocus) state << odFocused;
    if (!(option.state & QStyle::State_Enabled)) state << odDisabled;
    painter->save();
    // QRect counts its right and bottom pixel in, while TRect leaves them out. A row from 0 with
    // width 100 has right() = 99, so + 1 gives the edge 100.
    combo_->PaintItem(painter, index.row(), System::Types::TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), state);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    int height = combo_->ItemHeight();
    // Only the variable style asks for each item. The handler starts from ItemHeight, so an item
    // it leaves alone gets the common height, and a result of 0 or less is raised to 1.
    if (combo_->Style() == csOwnerDrawVariable) Guarded(combo_, [&] { combo_->MeasureItem(index.row(), height); });
    return QSize(option.rect.width(), std::max(1, height));
  }

 private:
  TCustomComboBox* combo_;
};

class ComboWidget : public VclWidget<QComboBox> {
 public:
  ComboWidget(TCustomComboBox* c, QWidget* parent) : VclWidget<QComboBox>(c, parent), combo_(c) {}
  void showPopup() override {
    // DropDown runs before the list is shown, so a handler can still fill or change the items for
    // this opening.
    Guarded(combo_, [this] { combo_->DropDown(); });
    open_ = true;
    QComboBox::showPopup();
  }
  // Qt also calls this while the box is hidden with its form; only a list that dropped down
  // closes up.
  void hidePopup() override {
    QComboBox::hidePopup();
    if (!open_) return;
    // Cleared before the handler runs, so that a hidePopup called from inside it does not report
    // CloseUp a second time.
    open_ = false;
    Guarded(combo_, [this] { combo_->CloseUp(); });
  }

 protected:
  // The wheel turns the selection of the focused combo box only; otherwise it goes on to
  // the parent (a scroll box scrolls), as the VCL sends it to the focused control.
  void wheelEvent(QWheelEvent* e) override {
    if (!hasFocus()) return e->ignore();
    QComboBox::wheelEvent(e);
  }
  // An owner-drawn box: the frame and the button by the style, the field by DrawItem.
  void paintEvent(QPaintEvent* e) override {
    // Other styles are left wholly to Qt.
    if (!combo_->OwnerDraws()) return VclWidget<QComboBox>::paintEvent(e);
    QStylePainter p(this);
    QStyleOptionComboBox o;
    initStyleOption(&o);
    o.currentText.clear();
    o.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, o);
    const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, this);
    TOwnerDrawState state;
    state << odComboBoxEdit;
    // The field is drawn as selected only while the box has the focus and the list is closed; with
    // the list open the highlight belongs to the row in the list.
    if (hasFocus() && !view()->isVisible()) state << odSelected << odFocused;
    if (!isEnabled()) state << odDisabled;
    p.save();
    // Keeps a DrawItem handler from painting over the frame and the arrow button.
    p.setClipRect(r);
    // The index is -1 when nothing is selected, so a handler has to expect it. The + 1 turns Qt's
    // inclusive edges into exclusive ones.
    combo_->PaintItem(&p, combo_->ItemIndex(), System::Types::TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), state);
    p.restore();
  }

 private:
  TCustomComboBox* combo_;
  bool open_ = false;
};

// Items last, after the events (so the style is set before the items when read in order).
void TComboBox::Publish(System::Typinfo::TPublisher<TComboBox>& p) {
  p.Prop(u"Align", &TComboBox::Align, &TComboBox::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Style", &TComboBox::Style, &TComboBox::SetStyle).Default(csDropDown);
  p.Prop(u"Anchors", &TComboBox::Anchors, &TComboBox::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Color", &TComboBox::Color, &TComboBox::SetColor).Type(u"TColor").Default(Vcl::Graphics::clWindow);
  p.Prop(u"DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount).Default(8);
  p.Prop(u"Enabled", &TComboBox::Enabled, &TComboBox::SetEnabled).Default(true);
  p.Prop(u"Font", &TComboBox::Font, &TComboBox::SetFont);
  p.Prop(u"ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight).Default(16);
  p.Prop(u"ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex).Default(-1);
  p.Prop(u"ParentColor", &TComboBox::ParentColor, &TComboBox::SetParentColor).Default(false);
  p.Prop(u"ParentFont", &TComboBox::ParentFont, &TComboBox::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TComboBox::PopupMenu, &TComboBox::SetPopupMenu);
  p.Prop(u"ShowHint", &TComboBox::ShowHint, &TComboBox::SetShowHint);
  p.Prop(u"Sorted", &TComboBox::Sorted, &TComboBox::SetSorted).Default(false);
  p.Prop(u"TabOrder", &TComboBox::TabOrder, &TComboBox::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TComboBox::TabStop, &TComboBox::SetTabStop).Default(true);
  p.Prop(u"Text", &TComboBox::Text, &TComboBox::SetText).Type(u"TCaption");
  p.Prop(u"Visible", &TComboBox::Visible, &TComboBox::SetVisible).Default(true);
  p.Prop(u"OnChange", &TComboBox::OnChange, &TComboBox::SetOnChange);
  p.Prop(u"OnClick", &TComboBox::OnClick, &TComboBox::SetOnClick);
  p.Prop(u"OnCloseUp", &TComboBox::OnCloseUp, &TComboBox::SetOnCloseUp);
  p.Prop(u"OnDblClick", &TComboBox::OnDblClick, &TComboBox::SetOnDblClick);
  p.Prop(u"OnDrawItem", &TComboBox::OnDrawItem, &TComboBox::SetOnDrawItem).Type(u"TDrawItemEvent");
  p.Prop(u"OnDropDown", &TComboBox::OnDropDown, &TComboBox::SetOnDropDown);
  p.Prop(u"OnEnter", &TComboBox::OnEnter, &TComboBox::SetOnEnter);
  p.Prop(u"OnExit", &TComboBox::OnExit, &TComboBox::SetOnExit);
  p.Prop(u"OnKeyDown", &TComboBox::OnKeyDown, &TComboBox::SetOnKeyDown).Type(u"TKeyEvent");
  p.Prop(u"OnKeyPress", &TComboBox::OnKeyPress, &TComboBox::SetOnKeyPress).Type(u"TKeyPressEvent");
  p.Prop(u"OnKeyUp", &TComboBox::OnKeyUp, &TComboBox::SetOnKeyUp).Type(u"TKeyEvent");
  p.Prop(u"OnMeasureItem", &TComboBox::OnMeasureItem, &TComboBox::SetOnMeasureItem).Type(u"TMeasureItemEvent");
  p.Prop(u"OnSelect", &TComboBox::OnSelect, &TComboBox::SetOnSelect);
  p.Prop(u"Items", &TComboBox::Items, &TComboBox::SetItems);
}

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner), items_(new TStringList), canvas_(new Vcl::Graphics::TCanvas) {
  SetBounds(0, 0, 145, 21);
  SetColor(Vcl::Graphics::clWindow);
  SetTabStop(true);
  // Connected last, when the box is set up; from here on a change to the items refreshes the
  // widget through ItemsChanged.
  items_->SetOnChange(TNotifyEvent(this, &TCustomComboBox::ItemsChanged));
}

TCustomComboBox::~TCustomComboBox() {
  // The widget goes first, because painting it and its rows uses items_ and canvas_, which are
  // freed next.
  DestroyHandle();
  delete items_;
  delete canvas_;
}

void TCustomComboBox::SetItemHeight(int h) {
  if (h <= 0 || h == itemHeight_) return;
  itemHeight_ = h;
  // A new layout makes the list ask the delegate for its row heights again. Other styles just
  // store the value, as their rows are sized by Qt.
  if (auto* w = dynamic_cast<QComboBox*>(QtWidget()); w && OwnerDraws()) w->view()->doItemsLayout();
}

void TCustomComboBox::SetOnDrawItem(TDrawItemEvent e) {
  onDrawItem_ = e;
  if (QWidget* w = QtWidget()) w->update();
}

// A handler takes over the drawing completely, background included. Otherwise the row is filled
// with the brush that PaintItem has prepared and the text goes on top.
void TCustomComboBox::DrawItem(int index, const System::Types::TRect& rect, TOwnerDrawState state) {
  if (onDrawItem_) {
    onDrawItem_(this, index, rect, state);
    return;
  }
  canvas_->FillRect(rect);
  // An index outside the list, such as -1 for an empty field, leaves just the background.
  if (index < 0 || index >= items_->Count()) return;
  const UnicodeString text = items_->Strings(index);
  // A clear brush keeps the text from painting a background of its own; PaintItem sets the brush
  // back to solid for the next item.
  canvas_->Brush()->SetStyle(Vcl::Graphics::bsClear);
  // Centres the text in height, 2 pixels from the left: a row of 16 with a text height of 12
  // starts 2 below the top.
  canvas_->TextOut(rect.Left + 2, rect.Top + (rect.Height() - canvas_->TextHeight(text)) / 2, text);
}

void TCustomComboBox::MeasureItem(int index, int& height) {
  if (onMeasureItem_) onMeasureItem_(this, index, height);
}

// Both the rows of the list and the closed field are drawn through here, on one shared canvas.
// Font, brush style and colour are therefore set for each call, or the highlight of one row would
// carry over to the next.
void TCustomComboBox::PaintItem(QPainter* painter, int index, const System::Types::TRect& rect,
                                TOwnerDrawState state) {
  canvas_->SetFont(Font());
  canvas_->Brush()->SetStyle(Vcl::Graphics::bsSolid);
  const bool selected = state.Contains(odSelected);
  canvas_->Brush()->SetColor(selected ? Vcl::Graphics::clHighlight : Color());
  if (selected) canvas_->Font()->SetColor(Vcl::Graphics::clHighlightText);
  // The canvas draws on Qt's painter only between BeginPaint and EndPaint, so the handler has to
  // finish its drawing within the call.
  canvas_->BeginPaint(painter);
  Guarded(this, [&] { DrawItem(index, rect, state); });
  canvas_->EndPaint();
}

void TCustomComboBox::Change() {
  if (onChange_) onChange_(this);
}

void TCustomComboBox::Select() {
  // OnSelect takes the place of OnChange for a choice from the list. A box with both handlers
  // fires OnChange only for typed text.
  if (onSelect_)
    onSelect_(this);
  else
    Change();
}

void TCustomComboBox::DropDown() {
  if (onDropDown_) onDropDown_(this);
}

void TCustomComboBox::CloseUp() {
  if (onCloseUp_) onCloseUp_(this);
}

namespace {
// Styles without an edit: the text is the selected item's.
bool IsListStyle(TComboBoxStyle s) { return s == csDropDownList || s == csOwnerDrawFixed || s == csOwnerDrawVariable; }
}  // namespace

UnicodeString TCustomComboBox::GetText() const {
  // With a list style text_ is not consulted, so the text follows the item even if its string is
  // changed in the list.
  if (IsListStyle(style_)) return itemIndex_ >= 0 ? items_->Strings(itemIndex_) : UnicodeString();
  return text_;
}

void TCustomComboBox::SetText(const UnicodeString& text) {
  int i = items_->IndexOf(text);
  // A list style can show nothing but its items. A text that is not among them gives -1 and so
  // clears the selection.
  if (IsListStyle(style_)) {
    SetItemIndex(i);
    return;
  }
  // An edit style takes any text, but the index is set just for an exact match. If IndexOf finds
  // "Red" for "red", the comparison fails and the index is -1, so the typed case stays.
  itemIndex_ = i >= 0 && items_->Strings(i) == text ? i : -1;
  TWinControl::SetText(text);
  if (auto* w = dynamic_cast<QComboBox*>(QtWidget())) {
    syncing_ = true;
    // The index goes first, because changing it makes Qt replace the text in the edit.
    w->setCurrentIndex(itemIndex_);
    w->setEditText(Q(text));
    syncing_ = false;
  }
}

void TCustomComboBox::SetItemIndex(int index) {
  // An index out of range is no error; it means no selection.
  if (index < -1 || index >= items_->Count()) index = -1;
  itemIndex_ = index;
  text_ = index >= 0 ? items_->Strings(index) : UnicodeString();
  // Just updates the widget: a selection set by the program fires neither Click nor OnChange, in
  // contrast to UserSelected.
  PushIndex();
}

void TCustomComboBox::SetStyle(TComboBoxStyle s) {
  if (s == style_) return;
  style_ = s;
  // Whether the box can be edited and whether it has a drawing delegate is settled in
  // CreateWidget, so a new style needs a new widget.
  RecreateWnd();
}

void TCustomComboBox::Clear() {
  items_->Clear();
  itemIndex_ = -1;
  // ItemsChanged resets just the index, so a typed text would outlive the items if it were not
  // emptied here.
  text_ = UnicodeString();
  PushIndex();
}

void TCustomComboBox::DeleteSelected() {
  if (itemIndex_ < 0) return;
  items_->Delete(itemIndex_);
  // After the deletion the old index would mean the following item, so the selection is dropped
  // and the text with it.
  SetItemIndex(-1);
}

// --- item data
void TCustomComboBox::DefaultHandler(void* message) {
  auto& m = *static_cast<TMessage*>(message);
  if (m.Msg == CB_GETITEMDATA) {
    // Read as a signed number, so that a caller passing -1 fails the range test and gets CB_ERR
    // instead of reaching the list.
    const intptr_t i = intptr_t(m.WParam);
    // The item data is the object pointer stored next to the string. An item without an object
    // gives 0, which differs from CB_ERR.
    m.Result = i >= 0 && i < items_->Count() ? reinterpret_cast<LRESULT>(items_->Objects(int(i))) : CB_ERR;
    return;
  }
  TWinControl::DefaultHandler(message);
}
// ---

void TCustomComboBox::ItemsChanged(System::TObject*) {
  // The index stays on its position, not on its string. With 5 items and index 4, removing one
  // leaves 4 items and resets it to -1; inserting above it makes it mean another item.
  if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
  PushItems();
}

void TCustomComboBox::PushItems() {
  auto* w = dynamic_cast<QComboBox*>(QtWidget());
  if (!w) return;
  syncing_ = true;
  w->clear();
  for (int i = 0; i < items_->Count(); ++i) w->addItem(Q(items_->Strings(i)));
  syncing_ = false;
  // Clearing and refilling makes Qt choose a current item of its own, the first one added, so the
  // real index is put back at the end.
  PushIndex();
}

void TCustomComboBox::PushIndex() {
  auto* w = dynamic_cast<QComboBox*>(QtWidget());
  if (!w) return;
  syncing_ = true;
  w->setCurrentIndex(itemIndex_);
  // After the index, which overwrites the edit. This keeps a typed text that matches no item when
  // the list is rebuilt.
  if (w->isEditable()) w->setEditText(Q(text_));
  syncing_ = false;
}

// The widget already shows the choice, so only the fields are updated. They are set before the
// events, so that handlers read the new index and text; Click comes before Select.
void TCustomComboBox::UserSelected(int index) {
  itemIndex_ = index;
  text_ = index >= 0 && index < items_->Count() ? items_->Strings(index) : UnicodeString();
  Click();
  Select();
}

// Typing can land on an item or leave it: the index follows exact matches and is -1 in between.
// Only OnChange fires, without Click or OnSelect.
void TCustomComboBox::UserEdited(const UnicodeString& text) {
  text_ = text;
  int i = items_->IndexOf(text);
  itemIndex_ = i >= 0 && items_->Strings(i) == text ? i : -1;
  Change();
}

QWidget* TCustomComboBox::CreateWidget(const TCreateParams&, QWidget* parent) {
  auto* w = new ComboWidget(this, parent);
  w->routesMouse = false;
  w->setEditable(style_ == csDropDown || style_ == csSimple);
  // By default Qt adds typed text to its list on Return. That item would be missing from items_,
  // and the indexes of the two lists would no longer agree.
  w->setInsertPolicy(QComboBox::NoInsert);
  // Owned by the view and so replaced along with it when the style changes.
  if (OwnerDraws()) w->view()->setItemDelegate(new ComboItemDelegate(this, w->view()));
  // Qt emits activated only for a choice by the user, even if the same item is picked again, and
  // not when the program sets the index.
  QObject::connect(w, qOverload<int>(&QComboBox::activated), w, [this](int i) {
    if (syncing_) return;
    Guarded(this, [&] { UserSelected(i); });
  });
  if (QLineEdit* edit = w->lineEdit())  // typing only, not a new selection's text
    QObject::connect(edit, &QLineEdit::textEdited, w, [this](const QString& t) {
      if (syncing_) return;
      Guarded(this, [&] { UserEdited(U(t)); });
    });
  return w;
}

void TCustomComboBox::InitWidget() {
  auto* w = static_cast<QComboBox*>(QtWidget());
  // Qt is given at least one visible row, even if the count is 0 or negative.
  w->setMaxVisibleItems(std::max(1, dropDownCount_));
  PushItems();
}

bool TCustomComboBox::WantsKey(WORD key) const {
  // While the list is open Return and Escape are needed to accept or close it. With the list
  // closed no key is claimed.
  if (auto* w = dynamic_cast<QComboBox*>(QtWidget()); w && w->view() && w->view()->isVisible())
    return key == VK_RETURN || key == VK_ESCAPE;
  return false;
}

// ---------------------------------------------------------------------------
void TListBox::Publish(System::Typinfo::TPublisher<TListBox>& p) {
  p.Prop(u"Align", &TListBox::Align, &TListBox::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Anchors", &TListBox::Anchors, &TListBox::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Color", &TListBox::Color, &TListBox::SetColor).Type(u"TColor").Default(Vcl::Graphics::clWindow);
  p.Prop(u"Enabled", &TListBox::Enabled, &TListBox::SetEnabled).Default(true);
  p.Prop(u"Font", &TListBox::Font, &TListBox::SetFont);
  p.Prop(u"ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight);
  p.Prop(u"Items", &TListBox::Items, &TListBox::SetItems);
  p.Prop(u"MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect).Default(false);
  p.Prop(u"ParentColor", &TListBox::ParentColor, &TListBox::SetParentColor).Default(false);
  p.Prop(u"ParentFont", &TListBox::ParentFont, &TListBox::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TListBox::PopupMenu, &TListBox::SetPopupMenu);
  p.Prop(u"ShowHint", &TListBox::ShowHint, &TListBox::SetShowHint);
  p.Prop(u"Sorted", &TListBox::Sorted, &TListBox::SetSorted).Default(false);
  p.Prop(u"TabOrder", &TListBox::TabOrder, &TListBox::SetTabOrder).Type(u"TTabOrder").Default(-1);
  p.Prop(u"TabStop", &TListBox::TabStop, &TListBox::SetTabStop).Default(true);
  p.Prop(u"Visible", &TListBox::Visible, &TListBox::SetVisible).Default(true);
  p.Prop(u"OnClick", &TListBox::OnClick, &TListBox::SetOnClick);
  p.Prop(u"OnDblClick", &TListBox::OnDblClick, &TListBox::SetOnDblClick);
  p.Prop(u"OnEnter", &TListBox::OnEnter, &TListBox::SetOnEnter);
  p.Prop(u"OnExit", &TListBox::OnExit, &TListBox::SetOnExit);
  p.Prop(u"OnKeyDown", &TListBox::OnKeyDown, &TListBox::SetOnKeyDown).Type(u"TKeyEvent");
  p.Prop(u"OnKeyPress", &TListBox::OnKeyPress, &TListBox::SetOnKeyPress).Type(u"TKeyPressEvent");
  p.Prop(u"OnKeyUp", &TListBox::OnKeyUp, &TListBox::SetOnKeyUp).Type(u"TKeyEvent");
  p.Prop(u"OnMouseDown", &TListBox::OnMouseDown, &TListBox::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TListBox::OnMouseMove, &TListBox::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TListBox::OnMouseUp, &TListBox::SetOnMouseUp).Type(u"TMouseEvent");
}

TCustomListBox::TCustomListBox(TComponent* owner) : TWinControl(owner), items_(new TStringList) {
  controlStyle_ >> Vcl::Controls::csSetCaption;
  SetBounds(0, 0, 121, 97);
  SetColor(Vcl::Graphics::clWindow);
  SetTabStop(true);
  items_->SetOnChange(TNotifyEvent(this, &TCustomListBox::ItemsChanged));
}

TCustomListBox::~TCustomListBox() {
  // Destroyed ahead of the items, so no signal of the widget can reach a freed list.
  DestroyHandle();
  delete items_;
}

void TCustomListBox::SetItemIndex(int index) {
  if (index < -1 || index >= items_->Count()) index = -1;
  itemIndex_ = index;
  // With single selection the flags follow the index, so they are rebuilt with one entry set or
  // none. With multiple selection the index is just the current row, and the flags stay as they
  // are.
  if (!multiSelect_) {
    selected_.assign(size_t(items_->Count()), false);
    if (index >= 0) selected_[size_t(index)] = true;
  }
  if (auto* w = dynamic_cast<QListWidget*>(QtWidget())) {
    // Without the flag the new row would arrive as currentRowChanged and fire Click for a change
    // the program made.
    syncing_ = true;
    w->setCurrentRow(index);
    syncing_ = false;
  }
}

void TCustomListBox::SetItemHeight(int h) {
  if (h <= 0) return;
  itemHeight_ = h;
  // The height sits in the size hint of each item, so the rows are rebuilt to take it over.
  PushItems();
}

void TCustomListBox::SetMultiSelect(bool v) {
  multiSelect_ = v;
  if (auto* w = dynamic_cast<QListWidget*>(QtWidget()))
    w->setSelectionMode(v ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TCustomListBox::Selected(int index) const {
  if (index < 0 || index >= items_->Count()) throw System::Classes::EListError(u"List index out of bounds");
  // A live widget knows what the user has selected, so it is asked first; the stored flags answer
  // while there is none.
  if (auto* w = dynamic_cast<QListWidget*>(QtWidget())) return w->item(index) && w->item(index)->isSelected();
  return size_t(index) < selected_.size() && selected_[size_t(index)];
}

void TCustomListBox::SetSelected(int index, bool v) {
  if (index < 0 || index >= items_->Count()) throw System::Classes::EListError(u"List index out of bounds");
  // The flags may be shorter than the list, so they are brought to its size before the index is
  // used below.
  selected_.resize(size_t(items_->Count()), false);
  // With single selection a new row has to release the former one, which SetItemIndex does.
  // Deselecting goes on below and clears just this row.
  if (!multiSelect_ && v) {
    SetItemIndex(index);
    return;
  }
  selected_[size_t(index)] = v;
  if (auto* w = dynamic_cast<QListWidget*>(QtWidget())) {
    syncing_ = true;
    w->item(index)->setSelected(v);
    syncing_ = false;
  }
}

int TCustomListBox::SelCount() const {
  // The count has a meaning only with multiple selection; -1 tells a caller that this mode is off,
  // as opposed to 0 for nothing selected.
  if (!multiSelect_) return -1;
  int n = 0;
  for (int i = 0; i < items_->Count(); ++i) n += Selected(i) ? 1 : 0;
  return n;
}

void TCustomListBox::Clear() {
  items_->Clear();
  itemIndex_ = -1;
}

void TCustomListBox::ItemsChanged(System::TObject*) {
  if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
  // Flags keep their positions when the list changes; added rows start unselected and flags past
  // the end are dropped.
  selected_.resize(size_t(items_->Count()), false);
  PushItems();
}

void TCustomListBox::PushItems() {
  auto* w = dynamic_cast<QListWidget*>(QtWidget());
  if (!w) return;
  syncing_ = true;
  w->clear();
  for (int i = 0; i < items_->Count(); ++i) {
    // Created with the list as parent, the item is inserted at the end and owned by the list, so
    // clear() above frees the earlier ones.
    auto* item = new QListWidgetItem(Q(items_->Strings(i)), w);
    item->setSizeHint(QSize(0, itemHeight_));
    if (multiSelect_ && size_t(i) < selected_.size() && selected_[size_t(i)]) item->setSelected(true);
  }
  // Clearing the widget lost its current row. It is restored still under the flag, so a rebuild
  // does not call Click.
  w->setCurrentRow(itemIndex_);
  syncing_ = false;
}

// Reached through currentRowChanged, so moving with the arrow keys counts as a click too, while
// clicking the current row again does not come here.
void TCustomListBox::UserSelected(int row) {
  itemIndex_ = row;
  Click();
}

QWidget* TCustomListBox::CreateWidget(const TCreateParams&, QWidget* parent) {
  auto* w = new VclWidget<QListWidget>(this, parent);
  w->routesMouse = false;
  // Lets Qt measure one row and use it for the rest, which fits because PushItems gives each row
  // the same height.
  w->setUniformItemSizes(true);
  QObject::connect(w, &QListWidget::currentRowChanged, w, [this](int row) {
    if (syncing_) return;
    Guarded(this, [&] { UserSelected(row); });
  });
  QObject::connect(w, &QListWidget::itemDoubleClicked, w, [this] { Guarded(this, [this] { DblClick(); }); });
  return w;
}

void TCustomListBox::InitWidget() {
  auto* w = static_cast<QListWidget*>(QtWidget());
  w->setSelectionMode(multiSelect_ ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  PushItems();
}

// Return and Escape are left alone; arrows, letters and the rest are claimed for the list.
bool TCustomListBox::WantsKey(WORD key) const { return key != VK_RETURN && key != VK_ESCAPE; }

// ---------------------------------------------------------------------------
// Radio buttons.
void TRadioButton::Publish(System::Typinfo::TPublisher<TRadioButton>& p) {
  p.Prop(u"Align", &TRadioButton::Align, &TRadioButton::SetAlign).Default(Vcl::Controls::alNone);
  p.Prop(u"Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment).Default(System::Classes::taRightJustify);
  p.Prop(u"Anchors", &TRadioButton::Anchors, &TRadioButton::SetAnchors).Default(kDefaultAnchors);
  p.Prop(u"Caption", &TRadioButton::Caption, &TRadioButton::SetCaption).Type(u"TCaption");
  p.Prop(u"Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
  p.Prop(u"Color", &TRadioButton::Color, &TRadioButton::SetColor).Type(u"TColor");
  p.Prop(u"Enabled", &TRadioButton::Enabled, &TRadioButton::SetEnabled).Default(true);
  p.Prop(u"Font", &TRadioButton::Font, &TRadioButton::SetFont);
  p.Prop(u"ParentColor", &TRadioButton::ParentColor, &TRadioButton::SetParentColor).Default(true);
  p.Prop(u"ParentFont", &TRadioButton::ParentFont, &TRadioButton::SetParentFont).Default(true);
  p.Prop(u"PopupMenu", &TRadioButton::PopupMenu, &TRadioButton::SetPopupMenu);
  p.Prop(u"ShowHint", &TRadioButton::ShowHint, &TRadioButton::SetShowHint);
  p.Prop(u"TabOrder", &TRadioButton::TabOrder, &TRadioButton::SetTabOrder).Type(u"TTabOrder").Default(-1);
  // A button starts unchecked and out of the tab order; SetChecked turns the tab stop on for the
  // checked one.
  p.Prop(u"TabStop", &TRadioButton::TabStop, &TRadioButton::SetTabStop).Default(false);
  p.Prop(u"Visible", &TRadioButton::Visible, &TRadioButton::SetVisible).Default(true);
  p.Prop(u"OnClick", &TRadioButton::OnClick, &TRadioButton::SetOnClick);
  p.Prop(u"OnDblClick", &TRadioButton::OnDblClick, &TRadioButton::SetOnDblClick);
  p.Prop(u"OnEnter", &TRadioButton::OnEnter, &TRadioButton::SetOnEnter);
  p.Prop(u"OnExit", &TRadioButton::OnExit, &TRadioButton::SetOnExit);
  p.Prop(u"OnKeyDown", &TRadioButton::OnKeyDown, &TRadioButton::SetOnKeyDown).Type(u"TKeyEvent");
  p.Prop(u"OnKeyPress", &TRadioButton::OnKeyPress, &TRadioButton::SetOnKeyPress).Type(u"TKeyPressEvent");
  p.Prop(u"OnKeyUp", &TRadioButton::OnKeyUp, &TRadioButton::SetOnKeyUp).Type(u"TKeyEvent");
  p.Prop(u"OnMouseDown", &TRadioButton::OnMouseDown, &TRadioButton::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TRadioButton::OnMouseMove, &TRadioButton::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TRadioButton::OnMouseUp, &TRadioButton::SetOnMouseUp).Type(u"TMouseEvent");
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 113, 17);
  SetTabStop(false);
}

// Checks this button and clears the others under the same parent. The clearing calls come back
// here with false and leave at the test for v, so they reach no siblings and call no Click. If A
// is checked and B is set, B is stored, A is cleared, and then Click runs once, for B.
void TRadioButton::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  // Only the checked button of a group is a tab stop, so Tab enters the group there.
  SetTabStop(v);
  PushState();
  if (!v) return;
  if (TWinControl* parent = Parent())
    for (int i = 0; i < parent->ControlCount(); ++i)
      if (auto* other = dynamic_cast<TRadioButton*>(parent->Controls(i)); other && other != this)
        other->SetChecked(false);
  // Comes last, when the other buttons are cleared, so a handler finds exactly one button of the
  // group checked.
  Click();
}

void TRadioButton::PushState() {
  auto* w = dynamic_cast<QRadioButton*>(QtWidget());
  if (!w) return;
  syncing_ = true;
  w->setChecked(checked_);
  syncing_ = false;
}

QWidget* TRadioButton::CreateWidget(const TCreateParams&, QWidget* parent) {
  auto* w = new VclWidget<QRadioButton>(this, parent);
  w->routesMouse = false;
  // The group is ours (one per parent control), not Qt's.
  w->setAutoExclusive(false);
  QObject::connect(w, &QRadioButton::clicked, w, [this] {
    if (syncing_) return;
    Guarded(this, [this] {
      // Returns at once if the button is already checked, so a repeated click calls no Click. Qt
      // has toggled the widget off by then, which is why the state is pushed again.
      SetChecked(true);
      PushState();  // a click on a checked button leaves it checked
    });
  });
  return w;
}

void TRadioButton::InitWidget() {
  auto* w = static_cast<QRadioButton*>(QtWidget());
  w->setText(Q(GetText()));
  // Loads a state set before the widget existed, without a Click.
  PushState();
}

void TRadioButton::CMTextChanged(TMessage& m) {
  TButtonControl::CMTextChanged(m);
  if (auto* w = dynamic_cast<QRadioButton*>(QtWidget())) w->setText(Q(GetText()));
}

}  // namespace Vcl::Stdctrls
