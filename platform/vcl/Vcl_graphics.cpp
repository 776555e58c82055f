/*
 * Gives Windows-style fonts, pens, brushes, canvases and bitmaps a Qt implementation, turning
 * their settings into Qt objects at the moment something is painted. A canvas paints through a
 * painter lent to it between BeginPaint and EndPaint, or else opens its own on the image it was
 * given; with neither, a drawing operation leaves no pixels. A bitmap owns an image and a canvas
 * that points at that same image, so drawing on the canvas edits the bitmap directly. Objects
 * report changes to their owner through an onChange_ callback. Font substitutes and the sets of
 * live canvases and bitmaps are shared by the whole process and guarded by mutexes.
 */
#include "platform/vcl/Vcl_graphics.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_streams.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/win/Win_resources.h"

namespace Vcl::Graphics {

namespace {

QString Q(const UnicodeString& s) { return QString::fromUtf16(s.c_str(), s.Length()); }

// Windows' MulDiv: a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
  // A zero divisor gives -1 instead of a division fault.
  if (c == 0) return -1;
  // The product is formed in 64 bits, so two large int factors don't overflow before the division.
  long long p = (long long)a * b;
  long long q = p / c, r = p % c;
  // The direction comes from the signs of p and c, not from q, because q may already be 0. For
  // MulDiv(-1, 1, 2), q is 0 and r is -1; 2 >= 2 holds, so the result is -1.
  if (2 * std::llabs(r) >= std::llabs(c)) q += ((p < 0) != (c < 0)) ? -1 : 1;
  return int(q);
}

// Text in the font "Symbol" stands for the glyphs of the Symbol encoding: the letters for
// Greek ('W' Omega, 'm' mu), some signs and the upper half for mathematical signs. The
// text is drawn as those characters in the face the font maps to.
bool IsSymbolFont(const TFont& font) { return font.Name().CompareIC(u"Symbol") == 0; }

UnicodeString SymbolText(const UnicodeString& text) {
  // A zero entry means there is no replacement, and the character stays as it is. The index is the
  // character minus 0x20, so 'W' (0x57) reads entry 0x37, which is 0x03A9.
  static const char16_t kLow[0x5F] = {
      // 0x20 .. 0x3F
      0, 0, 0x2200, 0, 0x2203, 0, 0, 0x220B, 0, 0, 0x2217, 0, 0, 0x2212, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      // 0x40 .. 0x5F
      0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B,
      0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8,
      0x0396, 0, 0x2234, 0, 0x22A5, 0,
      // 0x60 .. 0x7E
      0, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB,
      0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8,
      0x03B6, 0, 0, 0, 0x223C};
  static const char16_t kHigh[0x60] = {
      // 0xA0 .. 0xBF
      0, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190,
      0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260,
      0x2261, 0x2248, 0x2026, 0, 0, 0,
      // 0xC0 .. 0xDF
      0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282,
      0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0, 0, 0, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4,
      0x21D0, 0x21D1, 0x21D2, 0x21D3,
      // 0xE0 .. 0xFF
      0x25CA, 0x2329, 0, 0, 0, 0x2211, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x232A, 0x222B, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, 0, 0};
  UnicodeString r(text);
  // Characters are replaced in place, one for one, so the text keeps its length. Those outside
  // both table ranges pass through, which leaves text already written in real Greek letters
  // unchanged.
  for (char16_t& c : r.str()) {
    char16_t m = 0;
    if (c >= 0x20 && c <= 0x7E) m = kLow[c - 0x20];
    else if (c >= 0xA0 && c <= 0xFF) m = kHigh[c - 0xA0];
    if (m) c = m;
  }
  return r;
}

// The characters a text of the font shows.
UnicodeString Shown(const TFont& font, const UnicodeString& text) {
  return IsSymbolFont(font) ? SymbolText(text) : text;
}

// Qt's fonts and palette need a QGuiApplication. With a plain QCoreApplication, or no application
// object at all, the cast gives null and callers take a path without them.
bool HaveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

struct Substitutes {
  std::mutex lock;
  std::map<UnicodeString, UnicodeString> map;  // by upper-case name
};
Substitutes& Subs() {
  // Allocated once and never deleted, so the table can still be used while other static objects
  // are being destroyed at exit.
  static auto* s = new Substitutes;
  return *s;
}

// The light Windows scheme, for system colours without a palette.
TColor ClassicSystemColor(int index) {
  // The values are 0xBBGGRR, with red in the low byte: 0xFF9933 is red 0x33, green 0x99, blue
  // 0xFF, a light blue. Indexes without an entry, such as 25, give black.
  switch (index) {
    case 0: return 0xC8C8C8;   // scroll bar
    case 1: return 0x000000;   // background
    case 2: return 0xD1B499;   // active caption
    case 3: return 0xDBCDBF;   // inactive caption
    case 4: return 0xF0F0F0;   // menu
    case 5: return 0xFFFFFF;   // window
    case 6: return 0x646464;   // window frame
    case 7: return 0x000000;   // menu text
    case 8: return 0x000000;   // window text
    case 9: return 0x000000;   // caption text
    case 10: return 0xB4B4B4;  // active border
    case 11: return 0xFCF7F4;  // inactive border
    case 12: return 0xABABAB;  // app work space
    case 13: return 0xFF9933;  // highlight
    case 14: return 0xFFFFFF;  // highlight text
    case 15: return 0xF0F0F0;  // button face
    case 16: return 0xA0A0A0;  // button shadow
    case 17: return 0x6D6D6D;  // gray text
    case 18: return 0x000000;  // button text
    case 19: return 0x000000;  // inactive caption text
    case 20: return 0xFFFFFF;  // button highlight
    case 21: return 0x696969;  // 3D dark shadow
    case 22: return 0xE3E3E3;  // 3D light
    case 23: return 0x000000;  // info text
    case 24: return 0xE1FFFF;  // info background
    case 26: return 0xCC6600;  // hot light
    case 27: return 0xEAD1B9;  // gradient active caption
    case 28: return 0xF2E4D7;  // gradient inactive caption
    case 29: return 0xFF9933;  // menu highlight
    case 30: return 0xF0F0F0;  // menu bar
    default: return 0x000000;
  }
}

// Maps a system colour index to the place in Qt's palette that plays the same part. On false, role
// has not been set, so the caller may read it only after true. Inactive captions and grayed text
// differ from their active forms by the group, not just the role.
bool PaletteRole(int index, QPalette::ColorGroup& group, QPalette::ColorRole& role) {
  group = QPalette::Active;
  switch (index) {
    case 0: role = QPalette::Button; return true;
    case 1: role = QPalette::Window; return true;
    case 2: case 27: role = QPalette::Highlight; return true;
    case 3: case 28: group = QPalette::Inactive; role = QPalette::Highlight; return true;
    case 4: case 30: role = QPalette::Window; return true;
    case 5: role = QPalette::Base; return true;
    case 6: role = QPalette::Shadow; return true;
    case 7: role = QPalette::WindowText; return true;
    case 8: role = QPalette::Text; return true;
    case 9: role = QPalette::HighlightedText; return true;
    case 10: case 11: role = QPalette::Mid; return true;
    case 12: role = QPalette::Dark; return true;
    case 13: case 29: role = QPalette::Highlight; return true;
    case 14: role = QPalette::HighlightedText; return true;
    case 15: role = QPalette::Button; return true;
    case 16: role = QPalette::Mid; return true;
    case 17: group = QPalette::Disabled; role = QPalette::Text; return true;
    case 18: role = QPalette::ButtonText; return true;
    case 19: group = QPalette::Inactive; role = QPalette::HighlightedText; return true;
    case 20: role = QPalette::Light; return true;
    case 21: role = QPalette::Shadow; return true;
    case 22: role = QPalette::Midlight; return true;
    case 23: role = QPalette::ToolTipText; return true;
    case 24: role = QPalette::ToolTipBase; return true;
    case 26: role = QPalette::Link; return true;
    default: return false;
  }
}

}  // namespace

TColor ColorToRGB(TColor color) {
  // These two markers name no actual colour, so they are settled as black before the system colour
  // test.
  if (color == clNone || color == clDefault) return clBlack;
  if (!IsSystemColor(color)) return color;
  // The low byte of a system colour is its index into the scheme.
  int index = int(uint32_t(color) & 0xFF);
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
  // The palette is read on each call, so a changed application palette shows at the next painting.
  // Without a GUI, or for an index the palette doesn't cover, the fixed table answers.
  if (HaveGui() && PaletteRole(index, group, role)) return FromQColor(QGuiApplication::palette().color(group, role));
  return ClassicSystemColor(index);
}

UnicodeString ShownText(const TFont& font, const UnicodeString& text) { return Shown(font, text); }

QColor ToQColor(TColor color) {
  TColor c = ColorToRGB(color);
  // System colours are resolved first, then the bytes are taken from red upwards: 0xD1B499 becomes
  // red 0x99, green 0xB4, blue 0xD1.
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Alpha is dropped, so a translucent colour comes back as its plain RGB value.
TColor FromQColor(const QColor& color) { return TColor(color.red() | (color.green() << 8) | (color.blue() << 16)); }

UnicodeString FontSubstitute(const UnicodeString& name) {
  Substitutes& s = Subs();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.map.find(name.UpperCase());
  // The lookup goes one step only: a substitute that has a substitute of its own is not followed
  // further. A name without an entry is returned as given.
  return it == s.map.end() ? name : it->second;
}

void SetFontSubstitute(const UnicodeString& name, const UnicodeString& substitute) {
  Substitutes& s = Subs();
  std::lock_guard<std::mutex> guard(s.lock);
  // An empty substitute removes the entry, so the name stands for itself again.
  if (substitute.IsEmpty())
    s.map.erase(name.UpperCase());
  else
    s.map[name.UpperCase()] = substitute;
}

// ---------------------------------------------------------------------------
void TGraphicsObject::Changed() {
  if (onChange_) onChange_(this);
}

// Size is not stored: Height keeps the size.
void TFont::Publish(System::Typinfo::TPublisher<TFont>& p) {
  p.Prop(u"Charset", &TFont::Charset, &TFont::SetCharset).Type(u"TFontCharset");
  p.Prop(u"Color", &TFont::Color, &TFont::SetColor).Type(u"TColor");
  p.Prop(u"Height", &TFont::Height, &TFont::SetHeight);
  p.Prop(u"Name", &TFont::Name, &TFont::SetName).Type(u"TFontName");
  p.Prop(u"Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
  p.Prop(u"Size", &TFont::Size, &TFont::SetSize).Stored(false);
  p.Prop(u"Style", &TFont::Style, &TFont::SetStyle);
}

TFont::TFont() : name_(u"Tahoma") {}

void TFont::SetName(const UnicodeString& name) {
  // An empty name is ignored and the font keeps the face it had.
  if (name == name_ || name.IsEmpty()) return;
  name_ = name;
  Changed();
}

// Derived from the pixel height on each call, with the sign turned. At 96 pixels per inch a height
// of -11 gives MulDiv(-11, 72, 96) = -8, so the size is 8; a positive height reads back as a
// negative size.
int TFont::Size() const { return -MulDiv(height_, 72, pixelsPerInch_); }

// Stores the size as a negative height, the form that excludes leading. 8 points at 96 pixels per
// inch is 768 / 72, rounded to 11, so the height becomes -11. Comparing and notifying are left to
// SetHeight.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, pixelsPerInch_, 72)); }

void TFont::SetHeight(int pixels) {
  if (pixels == height_) return;
  height_ = pixels;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetCharset(TFontCharset charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  Changed();
}

void TFont::SetPixelsPerInch(int ppi) {
  // Height stays in pixels, so it is Size that shifts: a height of -11 reads as 8 points at 96 and
  // as 4 at 192. Refusing zero and negative values keeps the divisor in Size valid.
  if (ppi > 0) pixelsPerInch_ = ppi;
}

void TFont::Assign(TPersistent* source) {
  if (auto* f = dynamic_cast<TFont*>(source)) {
    if (f == this) return;
    name_ = f->name_;
    // The resolution itself is not copied. When the two differ, the point size is kept and the
    // height is recomputed: 8 points from a font at 96 pixels per inch becomes -16 in a font at
    // 144.
    height_ = f->pixelsPerInch_ == pixelsPerInch_ ? f->height_ : -MulDiv(f->Size(), pixelsPerInch_, 72);
    style_ = f->style_;
    charset_ = f->charset_;
    pitch_ = f->pitch_;
    color_ = f->color_;
    Changed();
    return;
  }
  // A source of another kind is left to the base class.
  TPersistent::Assign(source);
}

QFont TFont::ToQFont() const {
  QFont f(Q(FontSubstitute(name_)));
  // A negative height is used as it is, without its sign. A positive one is cut to four fifths, so
  // 20 becomes 16; max keeps heights 0 and 1 at one pixel, since Qt refuses a pixel size of zero.
  int px = height_ < 0 ? -height_ : std::max(1, height_ * 4 / 5);  // a positive height includes the leading
  f.setPixelSize(std::max(1, px));
  f.setBold(style_.Contains(fsBold));
  f.setItalic(style_.Contains(fsItalic));
  f.setUnderline(style_.Contains(fsUnderline));
  f.setStrikeOut(style_.Contains(fsStrikeOut));
  if (pitch_ == fpFixed) f.setFixedPitch(true);
  return f;
}

void TPen::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  Changed();
}
void TPen::SetWidth(int w) {
  if (w == width_) return;
  width_ = w;
  Changed();
}
void TPen::SetStyle(TPenStyle s) {
  if (s == style_) return;
  style_ = s;
  Changed();
}
void TPen::SetMode(TPenMode m) {
  if (m == mode_) return;
  mode_ = m;
  Changed();
}
void TPen::Assign(TPersistent* source) {
  if (auto* p = dynamic_cast<TPen*>(source)) {
    color_ = p->color_;
    width_ = p->width_;
    style_ = p->style_;
    mode_ = p->mode_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TBrush::SetColor(TColor c) {
  // Setting the colour a clear brush already has is still a change, because it makes the brush
  // solid again. To end up with a clear brush, set the colour first and the style afterwards.
  if (c == color_ && style_ != bsClear) return;
  color_ = c;
  if (style_ == bsClear) style_ = bsSolid;
  Changed();
}
void TBrush::SetStyle(TBrushStyle s) {
  if (s == style_) return;
  style_ = s;
  Changed();
}
void TBrush::Assign(TPersistent* source) {
  if (auto* b = dynamic_cast<TBrush*>(source)) {
    color_ = b->color_;
    style_ = b->style_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

// ---------------------------------------------------------------------------
namespace {

QPainter::CompositionMode CompositionOf(TPenMode m) {
  switch (m) {
    case pmXor:
    case pmNot: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    // Modes without a case of their own paint normally, with the new colour over the old.
    default: return QPainter::CompositionMode_SourceOver;
  }
}

Qt::BrushStyle BrushStyleOf(TBrushStyle s) {
  switch (s) {
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

Qt::PenStyle PenStyleOf(TPenStyle s) {
  switch (s) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

}  // namespace

// One painting operation: the borrowed painter (state saved and restored) or a painter on
// the image.
class TCanvas::Painter {
 public:
  // A lent painter comes before the image. If there is neither, or no GUI application, p_ stays
  // null, and callers must test the object before using it. The pen's mode becomes the composition
  // mode of the whole operation, so it affects fills and text as well as lines.
  explicit Painter(const TCanvas& c) : canvas_(c) {
    ++c.paintCount_;
    if (c.painter_) {
      p_ = c.painter_;
      // The owner of the lent painter gets it back unchanged: restore in the destructor undoes the
      // font, mode, pen, brush and clip set during the operation.
      p_->save();
    } else if (c.image_ && !c.image_->isNull() && HaveGui()) {
      own_.begin(c.image_);
      p_ = &own_;
    }
    if (!p_) return;
    p_->setFont(c.font_->ToQFont());
    p_->setCompositionMode(CompositionOf(c.pen_->Mode()));
  }
  ~Painter() {
    if (!p_) return;
    if (p_ == &own_) {
      // The painter must be finished before the callback runs, so that the callback finds the
      // completed image and no active painter on it. Painting through a lent painter doesn't
      // trigger the callback.
      own_.end();
      if (canvas_.overlay_ && canvas_.overlayDrawn_) canvas_.overlayDrawn_();
    } else {
      p_->restore();
    }
  }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  QPainter* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void UsePen() const {
    TPenMode mode = canvas_.pen_->Mode();
    bool toggles = canvas_.overlay_ && p_ == &own_ && (mode == pmXor || mode == pmNotXor || mode == pmNot);
    // On an overlay the pen's own colour is replaced by white for these modes. With pmXor, white
    // flips all the colour bits, so 0x336699 becomes 0xCC9966, and drawing the same line again
    // brings 0x336699 back.
    QPen pen(toggles ? QColor(Qt::white) : ToQColor(canvas_.pen_->Color()));
    // Widths of 0 and below count as 1; Qt would treat a width of 0 as a special pen that ignores
    // scaling.
    pen.setWidth(std::max(1, canvas_.pen_->Width()));
    pen.setStyle(PenStyleOf(canvas_.pen_->Style()));
    p_->setPen(pen);
  }
  void UseBrush() const {
    p_->setBrush(QBrush(ToQColor(canvas_.brush_->Color()), BrushStyleOf(canvas_.brush_->Style())));
  }

 private:
  const TCanvas& canvas_;
  QPainter* p_ = nullptr;
  QPainter own_;
};

namespace {
// Canvases and bitmaps by address, for their handles (bitmaps may be made on any thread).
template <class T>
struct LiveSet {
  std::mutex lock;
  std::set<const T*> items;
};
LiveSet<TCanvas>& LiveCanvases() {
  // Never deleted, so a canvas destroyed late during exit can still take itself out of the set.
  static auto* s = new LiveSet<TCanvas>;
  return *s;
}
}  // namespace

TCanvas::TCanvas() : font_(new TFont), pen_(new TPen), brush_(new TBrush) {
  std::lock_guard<std::mutex> g(LiveCanvases().lock);
  LiveCanvases().items.insert(this);
}

TCanvas::~TCanvas() {
  {
    // The canvas leaves the set before its parts are deleted, so FromHandle can't return one that
    // is half destroyed.
    std::lock_guard<std::mutex> g(LiveCanvases().lock);
    LiveCanvases().items.erase(this);
  }
  delete font_;
  delete pen_;
  delete brush_;
}

// The handle is the address of whatever the canvas currently paints on. It therefore changes at
// BeginPaint and EndPaint, and a handle taken while painting no longer finds the canvas
// afterwards.
void* TCanvas::Handle() const { return painter_ ? static_cast<void*>(painter_) : static_cast<void*>(image_); }

TCanvas* TCanvas::FromHandle(void* handle) {
  if (!handle) return nullptr;
  std::lock_guard<std::mutex> g(LiveCanvases().lock);
  // The handle is only compared, never dereferenced, so an outdated or foreign value simply gives
  // null.
  for (const TCanvas* c : LiveCanvases().items)
    if (c->Handle() == handle) return const_cast<TCanvas*>(c);
  return nullptr;
}

QImage* TCanvas::Surface() const {
  // A lent painter counts only if it paints on an image. If it paints on something else the result
  // is null, even when the canvas has an image of its own.
  if (painter_ && painter_->device() && painter_->device()->devType() == QInternal::Image)
    return static_cast<QImage*>(painter_->device());
  return painter_ ? nullptr : image_;
}

bool TCanvas::HandleAllocated() const { return painter_ || (image_ && !image_->isNull()); }

// The painter is borrowed: the canvas doesn't delete it, and it must stay alive until EndPaint.
void TCanvas::BeginPaint(QPainter* painter) { painter_ = painter; }
void TCanvas::SetOverlaySurface(QImage* image, std::function<void()> drawn) {
  image_ = image;
  // Passing a null image switches the overlay behaviour off again.
  overlay_ = image != nullptr;
  overlayDrawn_ = std::move(drawn);
}
void TCanvas::EndPaint() { painter_ = nullptr; }
void TCanvas::Changed() {
  if (onChange_) onChange_(this);
}

TSize TCanvas::TextExtent(const UnicodeString& text) const {
  if (!HaveGui()) {
    // No font database: an estimate from the pixel height.
    int px = std::abs(font_->Height());
    // The length is multiplied in before the division, so fractions of a pixel per character add
    // up. With a pixel height of 11, ten characters give 10 * 131 / 20 = 65 wide, and the height
    // is 11 + 2 + 1 = 14.
    return TSize(text.Length() * (px * 11 + 10) / 20, px + px / 5 + 1);
  }
  QFontMetrics fm(font_->ToQFont());
  return TSize(fm.horizontalAdvance(Q(Shown(*font_, text))), fm.height());
}

void TCanvas::TextOut(int x, int y, const UnicodeString& text) {
  Painter p(*this);
  if (!p) return;
  QFontMetrics fm(p->font());
  QString s = Q(Shown(*font_, text));
  // The text gets a filled background unless the brush is clear.
  if (brush_->Style() != bsClear)
    p->fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), ToQColor(brush_->Color()));
  p->setPen(ToQColor(font_->Color()));
  // The y given is the top of the text, while Qt places text by its baseline, hence the added
  // ascent.
  p->drawText(x, y + fm.ascent(), s);
  // The pen position moves to the end of the text, so a following LineTo starts there.
  penPos_ = TPoint(x + fm.horizontalAdvance(s), y);
  Changed();
}

void TCanvas::TextRect(const TRect& r, int x, int y, const UnicodeString& text) {
  Painter p(*this);
  if (!p) return;
  QRect clip(r.Left, r.Top, r.Width(), r.Height());
  if (brush_->Style() != bsClear) p->fillRect(clip, ToQColor(brush_->Color()));
  // The clip is intersected with the one already set, so a lent painter can't be made to draw
  // outside its owner's area. It ends with this operation.
  p->setClipRect(clip, Qt::IntersectClip);
  QFontMetrics fm(p->font());
  p->setPen(ToQColor(font_->Color()));
  p->drawText(x, y + fm.ascent(), Q(Shown(*font_, text)));
  Changed();
}

void TCanvas::FillRect(const TRect& r) {
  // A clear brush leaves before a Painter exists, so an overlay callback isn't run for a fill that
  // draws nothing.
  if (brush_->Style() == bsClear) return;
  Painter p(*this);
  if (!p) return;
  p->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()),
              QBrush(ToQColor(brush_->Color()), BrushStyleOf(brush_->Style())));
  Changed();
}

void TCanvas::FrameRect(const TRect& r) {
  if (r.IsEmpty()) return;
  Painter p(*this);
  if (!p) return;
  QColor c = ToQColor(brush_->Color());
  p->fillRect(QRect(r.Left, r.Top, r.Width(), 1), c);
  // Right and Bottom lie just outside the rectangle, so the last row and column are one less. The
  // frame is one pixel thick and takes the brush's colour, not the pen's.
  p->fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), c);
  p->fillRect(QRect(r.Left, r.Top, 1, r.Height()), c);
  p->fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), c);
  Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Painter p(*this);
  if (!p) return;
  if (brush_->Style() != bsClear) p->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ToQColor(brush_->Color()));
  if (pen_->Style() != psClear && x2 > x1 && y2 > y1) {
    p.UsePen();
    p->setBrush(Qt::NoBrush);
    int w = std::max(1, pen_->Width());
    // Qt centres the stroke on the path, so the path is moved in by half the width and the outline
    // stays inside the rectangle. From 0 to 10 with width 3, the path runs from 1.5 to 8.5 and the
    // stroke covers exactly 0 to 10.
    p->drawRect(QRectF(x1 + w / 2.0, y1 + w / 2.0, x2 - x1 - w, y2 - y1 - w));
  }
  Changed();
}

void TCanvas::LineTo(int x, int y) {
  {
    Painter p(*this);
    if (p && pen_->Style() != psClear) {
      p.UsePen();
      if (pen_->Width() <= 1) {
        // Windows leaves out the end point.
        QPoint a(penPos_.X, penPos_.Y), b(x, y);
        // Equal points have length 0, which the step below would divide by; nothing is drawn for
        // them.
        if (a != b) {
          QPointF d = QPointF(b - a);
          double len = std::hypot(d.x(), d.y());
          // Steps back one pixel along the line. From (0, 0) to (10, 0) the drawn end is (9, 0);
          // from (0, 0) to (3, 4), with length 5, it is (2.4, 3.2).
          QPointF end = QPointF(b) - d / len;
          p->drawLine(QPointF(a), end);
        }
      } else {
        p->drawLine(penPos_.X, penPos_.Y, x, y);
      }
    }
  }
  // The position moves even when nothing was drawn, so a clear pen still advances through a chain
  // of lines. The block above has already closed the painter by now.
  penPos_ = TPoint(x, y);
  Changed();
}

void TCanvas::DrawFocusRect(const TRect& r) {
  Painter p(*this);
  if (!p) return;
  QPen pen(Qt::black);
  pen.setStyle(Qt::DotLine);
  p->setPen(pen);
  p->setBrush(Qt::NoBrush);
  // Qt's outline with a one-pixel pen covers one pixel more than the size given, so both sides are
  // shortened by 1 to stay within r.
  p->drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}

TColor TCanvas::Pixels(int x, int y) const {
  const QImage* img = image_;
  if (!img && painter_ && painter_->device() && painter_->device()->devType() == QInternal::Image)
    img = static_cast<const QImage*>(painter_->device());
  // Positions outside the image, and devices whose pixels can't be read as an image, give clNone.
  if (!img || !img->valid(x, y)) return clNone;
  return FromQColor(img->pixelColor(x, y));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
  // With its own image the canvas writes the pixel directly. This needs no GUI application, and
  // the pen's mode has no influence on it.
  if (image_ && !painter_) {
    if (image_->valid(x, y)) image_->setPixelColor(x, y, ToQColor(color));
    Changed();
    return;
  }
  Painter p(*this);
  if (!p) return;
  p->fillRect(QRect(x, y, 1, 1), ToQColor(color));
  Changed();
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  Painter p(*this);
  if (!p) return;
  // The graphic receives the painter that is already open, because a QImage takes only one active
  // painter at a time.
  graphic->Paint(*p.operator->(), TRect(x, y, x + graphic->Width(), y + graphic->Height()));
  Changed();
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  Painter p(*this);
  if (!p) return;
  graphic->Paint(*p.operator->(), r);
  Changed();
}

// ---------------------------------------------------------------------------
void TGraphic::SetSize(int w, int h) {
  SetWidth(w);
  SetHeight(h);
}

void TGraphic::SetTransparent(bool t) {
  if (t == transparent_) return;
  transparent_ = t;
  Changed();
}

void TGraphic::Changed() {
  if (onChange_) onChange_(this);
}

void TGraphic::LoadFromFile(const UnicodeString& fileName) {
  System::Classes::TFileStream f(fileName, System::Classes::fmOpenRead | System::Classes::fmShareDenyWrite);
  // The stream method does the decoding, so a graphic class that supplies its own stream format
  // gets file loading from it.
  LoadFromStream(&f);
}

void TGraphic::SaveToFile(const UnicodeString& fileName) const {
  System::Classes::TFileStream f(fileName, System::Classes::fmCreate);
  SaveToStream(&f);
}

// ---------------------------------------------------------------------------
namespace {

LiveSet<TBitmap>& LiveBitmaps() {
  static auto* s = new LiveSet<TBitmap>;
  return *s;
}

// The bytes from the stream's position to its end.
QByteArray RestOf(System::Classes::TStream* stream) {
  // Takes everything up to the end and leaves the stream there, so a picture read this way has to
  // be the last thing in its stream. At the end already, the result is empty and decoding it then
  // fails.
  QByteArray data;
  int64_t n = stream->Size() - stream->Position();
  if (n <= 0) return data;
  data.resize(qsizetype(n));
  stream->ReadBuffer(data.data(), int(n));
  return data;
}

void Write(System::Classes::TStream* stream, const QByteArray& data) {
  if (!data.isEmpty()) stream->WriteBuffer(data.constData(), int(data.size()));
}

// As a colour to monochrome blit: the background colour becomes white, all else black.
QImage ToMonochrome(const QImage& src, TColor background) {
  QImage img = src.convertToFormat(QImage::Format_ARGB32);
  // Going through ToQColor puts the bytes in QRgb order: a TColor of 0x0000FF, which is red,
  // becomes the key 0xFF0000. Alpha is masked off on both sides of the comparison.
  const QRgb key = ToQColor(background).rgb() & 0xFFFFFF;
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      line[x] = (line[x] & 0xFFFFFF) == key ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
  }
  // The result holds just two colours but stays in 32-bit format, so code that walks the rows as
  // QRgb works on it too.
  return img;
}

}  // namespace

TBitmap::TBitmap() : image_(new QImage), canvas_(new TCanvas) {
  // The canvas keeps this pointer for the bitmap's lifetime. Methods that change the picture
  // therefore assign through *image_; putting a new object in image_ would leave the canvas with
  // the old one.
  canvas_->SetImage(image_);
  std::lock_guard<std::mutex> g(LiveBitmaps().lock);
  LiveBitmaps().items.insert(this);
}

TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

TBitmap::~TBitmap() {
  {
    std::lock_guard<std::mutex> g(LiveBitmaps().lock);
    LiveBitmaps().items.erase(this);
  }
  // The canvas goes first, because it still points at the image.
  delete canvas_;
  delete image_;
}

TBitmap* TBitmap::FromHandle(void* handle) {
  auto* b = static_cast<const TBitmap*>(handle);
  std::lock_guard<std::mutex> g(LiveBitmaps().lock);
  // The handle is a bitmap's own address, looked up in the set before anything is read through it.
  // An address that isn't a live bitmap gives null.
  return LiveBitmaps().items.count(b) ? const_cast<TBitmap*>(b) : nullptr;
}

int TBitmap::Width() const { return width_; }
int TBitmap::Height() const { return height_; }

void TBitmap::SetSize(int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  if (w == Width() && h == Height()) return;
  // The size is kept apart from the image because an image with a zero side is null and reports 0
  // by 0. A bitmap set to 10 by 0 still answers 10 for its width, so width and height can be set
  // one after the other.
  width_ = w;
  height_ = h;
  QImage next;
  if (w > 0 && h > 0) {
    next = QImage(w, h, QImage::Format_ARGB32);
    // Added area is white; the part common to the old and new sizes is copied over it from the top
    // left corner.
    next.fill(Qt::white);
    if (!image_->isNull()) {
      for (int y = 0; y < std::min(h, image_->height()); ++y)
        for (int x = 0; x < std::min(w, image_->width()); ++x) next.setPixel(x, y, image_->pixel(x, y));
    }
  }
  *image_ = next;
  Changed();
}

// The picture is stored as ARGB32, the layout that Paint relies on when it reads rows as QRgb. A
// null image empties the bitmap and sets its size to 0 by 0. A monochrome bitmap stays so: the new
// picture is reduced at once, with the canvas brush's colour turning white.
void TBitmap::SetImage(const QImage& image) {
  *image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
  width_ = image_->width();
  height_ = image_->height();
  if (Monochrome()) *image_ = ToMonochrome(*image_, canvas_->Brush()->Color());
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat f) {
  if (f == pixelFormat_) return;
  pixelFormat_ = f;
  // Only the change to pf1bit touches the pixels. Going back to another format doesn't bring the
  // lost colours back.
  if (f == pf1bit && !image_->isNull()) *image_ = ToMonochrome(*image_, canvas_->Brush()->Color());
  Changed();
}

void TBitmap::SetMonochrome(bool m) {
  if (m == Monochrome()) return;
  SetPixelFormat(m ? pf1bit : pfDevice);
}

void TBitmap::SetTransparentMode(TTransparentMode m) {
  if (m == transparentMode_) return;
  transparentMode_ = m;
  Changed();
}

TColor TBitmap::TransparentColor() const {
  if (transparentMode_ == tmFixed) return transparentColor_;
  if (image_->isNull()) return clDefault;
  // Unless a colour was fixed, the bottom left pixel decides, so drawing over that corner also
  // changes which colour is transparent.
  return FromQColor(QColor::fromRgb(image_->pixel(0, image_->height() - 1)));
}

void TBitmap::SetTransparentColor(TColor c) {
  transparentColor_ = c;
  // Setting a colour also fixes it; otherwise TransparentColor would go on reading the corner
  // pixel.
  transparentMode_ = tmFixed;
  Changed();
}

void TBitmap::Mask(TColor transparentColor) {
  if (!image_->isNull()) *image_ = ToMonochrome(*image_, transparentColor);
  // The format is set directly, because SetPixelFormat would reduce the picture a second time by
  // the brush's colour. With a red brush, the white and black mask would then turn black all over.
  pixelFormat_ = pf1bit;
  Changed();
}

void TBitmap::Assign(TPersistent* source) {
  if (source == this) return;
  // Bitmaps are tested before graphics in general, since a TBitmap is also a TGraphic and would
  // otherwise lose its format and transparency settings. Pixels are copied, so the two bitmaps can
  // be drawn on separately.
  if (auto* b = dynamic_cast<TBitmap*>(source)) {
    *image_ = b->Image().copy();
    width_ = b->width_;
    height_ = b->height_;
    pixelFormat_ = b->pixelFormat_;
    alphaFormat_ = b->alphaFormat_;
    transparentMode_ = b->transparentMode_;
    transparentColor_ = b->transparentColor_;
    SetTransparent(b->Transparent());
    Changed();
    return;
  }
  if (auto* g = dynamic_cast<TGraphic*>(source)) {
    SetImage(g->ToImage());
    SetTransparent(g->Transparent());
    return;
  }
  // Assigning null empties the bitmap but leaves its format and transparency settings.
  if (!source) {
    SetImage(QImage());
    return;
  }
  TGraphic::Assign(source);
}

void TBitmap::LoadFromFile(const UnicodeString& fileName) {
  System::Classes::TFileStream f(fileName, System::Classes::fmOpenRead | System::Classes::fmShareDenyWrite);
  QImage img;
  // No format is named, so Qt recognises it from the data, and a file may hold other kinds of
  // picture than a stream, which must hold a BMP. If reading fails, the exception comes before
  // SetImage and the old picture stays.
  if (!img.loadFromData(RestOf(&f))) throw System::Classes::EInvalidGraphic(u"Cannot read the picture " + fileName);
  SetImage(img);
}

void TBitmap::LoadFromStream(System::Classes::TStream* stream) {
  QImage img;
  if (!img.loadFromData(RestOf(stream), "BMP")) throw System::Classes::EInvalidGraphic(u"Bitmap image is not valid");
  SetImage(img);
}

void TBitmap::SaveToStream(System::Classes::TStream* stream) const {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  // RGB32 has no alpha, so transparency is not saved. An empty bitmap can't be saved and raises
  // EInvalidGraphic.
  QImage out = image_->isNull() ? QImage() : image_->convertToFormat(QImage::Format_RGB32);
  if (out.isNull() || !out.save(&buffer, "BMP")) throw System::Classes::EInvalidGraphic(u"Cannot write the bitmap");
  // The picture is encoded in memory first, so a failed encoding writes nothing to the stream.
  Write(stream, data);
}

void TBitmap::LoadFromResourceName(System::NativeUInt instance, const UnicodeString& name) {
  HMODULE module = reinterpret_cast<HMODULE>(instance);
  HRSRC r = FindResourceW(module, name.c_str(), RT_BITMAP);
  if (!r) throw System::Classes::EResNotFound(u"Resource " + name + u" not found");
  QImage img;
  const auto* data = static_cast<const uchar*>(LockResource(LoadResource(module, r)));
  if (!img.loadFromData(data, int(SizeofResource(module, r))))
    throw System::Classes::EInvalidGraphic(u"Bitmap image is not valid");
  SetImage(img);
}

void TBitmap::Paint(QPainter& painter, const TRect& r) const {
  if (image_->isNull()) return;
  QRect target(r.Left, r.Top, r.Width(), r.Height());
  if (!Transparent()) {
    painter.drawImage(target, *image_);
    return;
  }
  // The transparent colour's pixels are left out.
  QImage keyed = image_->copy();
  const QRgb key = ToQColor(TransparentColor()).rgb() & 0xFFFFFF;
  for (int y = 0; y < keyed.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x)
      if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
  }
  painter.drawImage(target, keyed);
}

QImage TBitmap::ToImage() const { return image_->copy(); }

}  // namespace Vcl::Graphics
