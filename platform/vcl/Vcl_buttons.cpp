/*
 * Draws and drives two buttons that show a glyph beside a caption. Both paint by the same path: a
 * GlyphState is chosen from the button's state, GlyphCell cuts that cell out of the strip, LayOut
 * places glyph and caption, and both are shifted while the button looks pushed in. TBitBtn leaves
 * bevel, focus and clicks to a QPushButton, whereas TSpeedButton has no window and tracks pressed_
 * and down_ itself through MouseDown, MouseUp and SetDown. Each button owns its bitmap from
 * constructor to destructor.
 */
#include "platform/vcl/Vcl_buttons.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Buttons {

using Vcl::Detail::Q;
using Vcl::Detail::VclWidget;
using namespace Vcl::Graphics;

namespace {

constexpr Vcl::Controls::TAnchors kDefaultAnchors =
    Vcl::Controls::TAnchors() << Vcl::Controls::akLeft << Vcl::Controls::akTop;

// The values double as cell numbers in the strip, 0 for up to 3 for exclusive, so their order must
// stay.
enum GlyphState { gsUp, gsDisabled, gsClicked, gsExclusive };

// One state of a glyph strip with the transparent colour keyed out; a disabled state the
// strip does not hold is a greyed copy of the first.
QImage GlyphCell(const TBitmap* glyph, int numGlyphs, GlyphState state) {
  if (!glyph || glyph->Empty()) return QImage();
  const QImage& all = glyph->Image();
  int n = std::clamp(numGlyphs, 1, 4);
  int cellWidth = all.width() / n;
  // A strip with fewer pixels than cells, such as width 3 with 4 glyphs, gives 3 / 4 = 0; it is
  // then treated as a single cell.
  if (cellWidth == 0) {
    n = 1;
    cellWidth = all.width();
  }
  // A state beyond the strip falls back to cell 0: with 2 glyphs, gsClicked (2) shows the up
  // picture. With 3 glyphs, gsExclusive (3) falls back too, and the next line moves it to the
  // clicked cell.
  int index = int(state) < n ? int(state) : 0;
  if (state == gsExclusive && n == 3) index = gsClicked;
  // ARGB32 holds one QRgb per pixel, which the cast of scanLine below relies on, and has the alpha
  // channel that the keyed pixels need.
  QImage cell = all.copy(index * cellWidth, 0, cellWidth, all.height()).convertToFormat(QImage::Format_ARGB32);
  const QRgb key = all.pixel(0, all.height() - 1) & 0xFFFFFF;
  const bool grey = state == gsDisabled && index == 0;
  for (int y = 0; y < cell.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
    for (int x = 0; x < cell.width(); ++x) {
      if ((line[x] & 0xFFFFFF) == key) {
        line[x] = 0;
      } else if (grey) {
        // Maps grey 0..255 to 128..255, which pales the picture but keeps its shading: qRgb(0, 0,
        // 200) has qGray 31, so g = 128 + 15 = 143.
        int g = 128 + qGray(line[x]) / 2;
        line[x] = qRgba(g, g, g, qAlpha(line[x]));
      }
    }
  }
  return cell;
}

// Where glyph and caption go in a rectangle of the given size.
struct FaceLayout {
  QPoint glyph, text;
};

// Centres glyph and caption as one block along the layout's axis and each by itself across it.
// Area 100 x 30, glyph 16 x 16, text 40 x 14, spacing 4 and blGlyphLeft give total 60 and x 20, so
// the glyph lands at (20, 7) and the text at (40, 8).
FaceLayout LayOut(QSize area, QSize glyph, QSize text, TButtonLayout layout, int spacing) {
  // With only one of the two present there is no gap to keep, and spacing would push it off
  // centre.
  if (glyph.isEmpty() || text.isEmpty()) spacing = 0;
  FaceLayout f;
  if (layout == blGlyphLeft || layout == blGlyphRight) {
    int total = glyph.width() + spacing + text.width();
    int x = (area.width() - total) / 2;
    int gy = (area.height() - glyph.height()) / 2, ty = (area.height() - text.height()) / 2;
    if (layout == blGlyphLeft) {
      f.glyph = QPoint(x, gy);
      f.text = QPoint(x + glyph.width() + spacing, ty);
    } else {
      f.text = QPoint(x, ty);
      f.glyph = QPoint(x + text.width() + spacing, gy);
    }
  } else {
    int total = glyph.height() + spacing + text.height();
    int y = (area.height() - total) / 2;
    int gx = (area.width() - glyph.width()) / 2, tx = (area.width() - text.width()) / 2;
    if (layout == blGlyphTop) {
      f.glyph = QPoint(gx, y);
      f.text = QPoint(tx, y + glyph.height() + spacing);
    } else {
      f.text = QPoint(tx, y);
      f.glyph = QPoint(gx, y + text.height() + spacing);
    }
  }
  return f;
}

struct KindInfo {
  const char16_t* caption;
  Vcl::Controls::TModalResult result;
};

// Indexed by TBitBtnKind, so the rows must follow the enumerators' order from bkCustom to bkAll.
constexpr KindInfo kKinds[] = {
    {u"", Vcl::Controls::mrNone},       {u"OK", Vcl::Controls::mrOk},         {u"Cancel", Vcl::Controls::mrCancel},
    {u"&Help", Vcl::Controls::mrNone},  {u"&Yes", Vcl::Controls::mrYes},      {u"&No", Vcl::Controls::mrNo},
    {u"&Close", Vcl::Controls::mrClose}, {u"Abort", Vcl::Controls::mrAbort},  {u"&Retry", Vcl::Controls::mrRetry},
    {u"&Ignore", Vcl::Controls::mrIgnore}, {u"&All", Vcl::Controls::mrAll},
};

}  // namespace

// ---------------------------------------------------------------------------
// The push button's bevel and focus frame are Qt's; glyph and caption are laid out here.
class BitBtnWidget : public VclWidget<QPushButton> {
 public:
  BitBtnWidget(TBitBtn* button, QWidget* parent) : VclWidget<QPushButton>(button, parent) {}

 protected:
  // Takes text and icon out of the style option so that the style draws just the frame, then
  // paints glyph and caption over it. The class stays outside the unnamed namespace because
  // TBitBtn's friend declaration names Vcl::Buttons::BitBtnWidget, which opens glyph_ and the
  // layout fields to it.
  void paintEvent(QPaintEvent*) override {
    auto* button = dynamic_cast<TBitBtn*>(control);
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    opt.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
    if (!button) return;
    GlyphState state = !isEnabled() ? gsDisabled : isDown() ? gsClicked : gsUp;
    QImage glyph = GlyphCell(button->glyph_, button->numGlyphs_, state);
    QString caption = text();
    QFontMetrics fm(font());
    // Measured with the same mnemonic flag that drawItemText gets, so the & of &Yes adds no width.
    QSize textSize = caption.isEmpty() ? QSize() : fm.size(Qt::TextShowMnemonic, caption);
    FaceLayout f = LayOut(size(), glyph.size(), textSize, button->layout_, button->spacing_);
    if (isDown()) {
      QPoint shift(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
      f.glyph += shift;
      f.text += shift;
    }
    if (!glyph.isNull()) p.drawImage(f.glyph, glyph);
    if (!caption.isEmpty())
      style()->drawItemText(&p, QRect(f.text, textSize), Qt::AlignLeft | Qt::TextShowMnemonic, palette(),
                            isEnabled(), caption, QPalette::ButtonText);
  }
};

void TBitBtn::Publish(System::Typinfo::TPublisher<TBitBtn>& p) {
  p.Prop(u"Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph);
  p.Prop(u"Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom);
  p.Prop(u"Layout", &TBitBtn::Layout, &TBitBtn::SetLayout).Default(blGlyphLeft);
  p.Prop(u"NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs).Type(u"TNumGlyphs").Default(1);
  p.Prop(u"Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4);
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), glyph_(new TBitmap) {}

TBitBtn::~TBitBtn() {
  // The widget's paintEvent reads glyph_, so the widget goes before the bitmap is deleted.
  DestroyHandle();
  delete glyph_;
}

void TBitBtn::SetKind(TBitBtnKind kind) {
  // Keeps kind_ a valid row of kKinds, which is indexed below without a further check.
  if (kind < bkCustom || kind > bkAll) return;
  kind_ = kind;
  // bkCustom resets nothing: after bkCancel, the modal result mrCancel and the Cancel flag stay.
  if (kind == bkCustom) return;
  SetModalResult(kKinds[kind].result);
  SetDefault(kind == bkOK || kind == bkYes);
  SetCancel(kind == bkCancel || kind == bkNo);
  if (GetText().IsEmpty()) SetCaption(kKinds[kind].caption);
}

// Null empties the bitmap instead of dropping it, so glyph_ is never null during the button's life
// and Glyph() keeps returning the same object.
void TBitBtn::SetGlyph(TBitmap* glyph) {
  if (glyph)
    glyph_->Assign(glyph);
  else
    glyph_->SetSize(0, 0);
  Invalidate();
}

void TBitBtn::SetNumGlyphs(TNumGlyphs n) {
  if (n < 1 || n > 4) return;
  numGlyphs_ = n;
  Invalidate();
}

void TBitBtn::SetSpacing(int v) {
  spacing_ = v;
  Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout v) {
  layout_ = v;
  Invalidate();
}

QWidget* TBitBtn::CreateWidget(const TCreateParams&, QWidget* parent) {
  auto* w = new BitBtnWidget(this, parent);
  w->routesMouse = false;
  w->setAutoDefault(false);
  // With w as the context object the connection ends with the widget, so the captured button is
  // not called through it afterwards.
  QObject::connect(w, &QPushButton::clicked, w, [this] { Vcl::Loop::Guarded(this, [this] { Click(); }); });
  return w;
}

// ---------------------------------------------------------------------------
void TSpeedButton::Publish(System::Typinfo::TPublisher<TSpeedButton>& p) {
  p.Prop(u"AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
  p.Prop(u"Anchors", &TSpeedButton::Anchors, &TSpeedButton::SetAnchors).Default(kDefaultAnchors);
  // GroupIndex comes ahead of Down: SetDown forces false while the group is 0, so code that
  // assigns the properties in this order can set Down to true.
  p.Prop(u"GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
  p.Prop(u"Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
  p.Prop(u"Caption", &TSpeedButton::Caption, &TSpeedButton::SetCaption).Type(u"TCaption");
  p.Prop(u"Enabled", &TSpeedButton::Enabled, &TSpeedButton::SetEnabled).Default(true);
  p.Prop(u"Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
  p.Prop(u"Font", &TSpeedButton::Font, &TSpeedButton::SetFont);
  p.Prop(u"Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
  p.Prop(u"Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout).Default(blGlyphLeft);
  p.Prop(u"NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Type(u"TNumGlyphs").Default(1);
  p.Prop(u"ParentFont", &TSpeedButton::ParentFont, &TSpeedButton::SetParentFont).Default(true);
  p.Prop(u"ShowHint", &TSpeedButton::ShowHint, &TSpeedButton::SetShowHint);
  p.Prop(u"Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).Default(4);
  p.Prop(u"Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent).Default(true);
  p.Prop(u"Visible", &TSpeedButton::Visible, &TSpeedButton::SetVisible).Default(true);
  p.Prop(u"OnClick", &TSpeedButton::OnClick, &TSpeedButton::SetOnClick);
  p.Prop(u"OnDblClick", &TSpeedButton::OnDblClick, &TSpeedButton::SetOnDblClick);
  p.Prop(u"OnMouseDown", &TSpeedButton::OnMouseDown, &TSpeedButton::SetOnMouseDown).Type(u"TMouseEvent");
  p.Prop(u"OnMouseMove", &TSpeedButton::OnMouseMove, &TSpeedButton::SetOnMouseMove).Type(u"TMouseMoveEvent");
  p.Prop(u"OnMouseUp", &TSpeedButton::OnMouseUp, &TSpeedButton::SetOnMouseUp).Type(u"TMouseEvent");
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), glyph_(new TBitmap) {
  SetBounds(0, 0, 23, 22);
  SetColor(clBtnFace);
}

TSpeedButton::~TSpeedButton() { delete glyph_; }

void TSpeedButton::SetFlat(bool v) {
  flat_ = v;
  Invalidate();
}

void TSpeedButton::SetTransparent(bool v) {
  transparent_ = v;
  Invalidate();
}

void TSpeedButton::SetGlyph(TBitmap* glyph) {
  if (glyph)
    glyph_->Assign(glyph);
  else
    glyph_->SetSize(0, 0);
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(TNumGlyphs n) {
  if (n < 1 || n > 4) return;
  numGlyphs_ = n;
  Invalidate();
}

void TSpeedButton::SetSpacing(int v) {
  spacing_ = v;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout v) {
  layout_ = v;
  Invalidate();
}

void TSpeedButton::SetGroupIndex(int v) {
  groupIndex_ = v;
  if (v == 0) SetDown(false);
}

// Putting one button down raises the down buttons of the same group under the same parent.
// Siblings are changed through the field, not through SetDown, since raising a button affects no
// other. AllowAllUp is not consulted here but in MouseUp, so code can raise a group's last down
// button.
void TSpeedButton::SetDown(bool v) {
  if (groupIndex_ == 0) v = false;
  if (v == down_) return;
  down_ = v;
  if (v && Parent()) {
    Vcl::Controls::TWinControl* parent = Parent();
    for (int i = 0; i < parent->ControlCount(); ++i) {
      auto* other = dynamic_cast<TSpeedButton*>(parent->Controls(i));
      if (other && other != this && other->groupIndex_ == groupIndex_ && other->down_) {
        other->down_ = false;
        other->Invalidate();
      }
    }
  }
  Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == Vcl::Controls::mbLeft && Enabled()) {
    pressed_ = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // pressed_ tells that the press began on this button while it was enabled; a release without it
  // changes nothing here.
  if (button == Vcl::Controls::mbLeft && pressed_) {
    pressed_ = false;
    // The right and bottom edges are exclusive: 40 x 30 takes x 0..39 and y 0..29. A release
    // outside leaves down_ alone but still ends the pressed look.
    bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
    if (inside && groupIndex_ != 0) {
      if (!down_)
        SetDown(true);
      else if (allowAllUp_)
        SetDown(false);
    }
    Invalidate();
  }
  TGraphicControl::MouseUp(button, shift, x, y);
}

void TSpeedButton::Paint() {
  TCanvas* c = Canvas();
  c->SetFont(Font());
  const bool sunken = pressed_ || down_;
  const TRect r(0, 0, Width(), Height());
  if (!transparent_) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(down_ && !pressed_ ? clBtnHighlight : Color());
    c->FillRect(r);
  }
  // One path round the border: left and top edges in the first colour, right and bottom in the
  // second. Highlight at the top left looks raised, shadow there looks sunken.
  if (!flat_ || sunken) {
    c->Pen()->SetColor(sunken ? clBtnShadow : clBtnHighlight);
    c->MoveTo(0, r.Bottom - 1);
    c->LineTo(0, 0);
    c->LineTo(r.Right - 1, 0);
    c->Pen()->SetColor(sunken ? clBtnHighlight : cl3DDkShadow);
    c->LineTo(r.Right - 1, r.Bottom - 1);
    c->LineTo(-1, r.Bottom - 1);
  }
  // The order matters: a disabled button shows the disabled cell even while down, and a held one
  // the clicked cell rather than the exclusive one.
  GlyphState state = !Enabled() ? gsDisabled : pressed_ ? gsClicked : down_ ? gsExclusive : gsUp;
  QImage glyph = GlyphCell(glyph_, numGlyphs_, state);
  UnicodeString caption = GetText();
  UnicodeString shown;
  // Each & is dropped and the character after it taken as it is: "Save && E&xit" becomes "Save &
  // Exit". An & at the very end has no follower and stays. Indexing starts at 1.
  for (int i = 1; i <= caption.Length(); ++i) {
    if (caption[i] == u'&' && i < caption.Length()) ++i;
    shown += caption[i];
  }
  QSize textSize = shown.IsEmpty() ? QSize() : QSize(c->TextWidth(shown), c->TextHeight(shown));
  FaceLayout f = LayOut(QSize(Width(), Height()), glyph.size(), textSize, layout_, spacing_);
  if (sunken) {
    f.glyph += QPoint(1, 1);
    f.text += QPoint(1, 1);
  }
  if (!glyph.isNull()) {
    TBitmap cell;
    cell.Image() = glyph;
    c->Draw(f.glyph.x(), f.glyph.y(), &cell);
  }
  if (!shown.IsEmpty()) {
    // The clear brush keeps the text from painting a background over the face. The colour follows
    // the enabled state, so the one in Font is not used for the caption.
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(Enabled() ? clBtnText : clGrayText);
    c->TextOut(f.text.x(), f.text.y(), shown);
  }
}

}  // namespace Vcl::Buttons
