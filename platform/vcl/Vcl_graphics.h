// Fonts, pens, brushes, canvases and a minimal bitmap over Qt's painting.
//
// TFont keeps its height in pixels (negative: the character height without internal
// leading); Size is derived from it with the font's PixelsPerInch (Size = -Height * 72 /
// PixelsPerInch, rounded), so whichever of the two was set last decides. A font maps to a
// QFont of that pixel size; the face goes through the font substitutes (SetFontSubstitute),
// which the test main uses to pin DejaVu Sans for Tahoma, Arial and MS Sans Serif.
//
// TCanvas paints with a QPainter: on a control inside its paint event (the control hands the
// painter to its canvas for the length of Paint), or on a TBitmap's QImage. Text metrics
// are Qt's real font metrics of the canvas font. Without a window system (no
// QGuiApplication) metrics are estimated and nothing is painted.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_geometry.h"
#include "platform/rtl/Rtl_set.h"
#include "platform/vcl/Vcl_colors.h"
#include "platform/win/Win_types.h"

class QPainter;
class QImage;
class QFont;
class QColor;
namespace System::Classes {
class TStream;
}

constexpr uint8_t ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, OEM_CHARSET = 255;

namespace Vcl::Graphics {

using System::UnicodeString;
using System::Classes::TNotifyEvent;
using System::Classes::TPersistent;
using System::Types::TPoint;
using System::Types::TRect;
using System::Types::TSize;

using TFontCharset = uint8_t;
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = System::Set<TFontStyle, fsBold, fsStrikeOut>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
PLATFORM_ENUM_TYPEINFO(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
PLATFORM_SET_TYPEINFO(TFontStyles)
PLATFORM_ENUM_TYPEINFO(TFontPitch, fpDefault, fpVariable, fpFixed)
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

// A system colour (0xFF0000nn) as its RGB value in the active palette; other colours as they
// are. clNone and clDefault give black.
PLATFORM_API TColor ColorToRGB(TColor color);

// The face used for a font name (the name itself unless a substitute is set).
PLATFORM_API UnicodeString FontSubstitute(const UnicodeString& name);
// Sets (or, with an empty substitute, removes) the face used for a font name.
PLATFORM_API void SetFontSubstitute(const UnicodeString& name, const UnicodeString& substitute);

// Base of fonts, pens and brushes: OnChange after each change.
class PLATFORM_API TGraphicsObject : public TPersistent {
  PLATFORM_CLASS(TGraphicsObject, TPersistent, "TGraphicsObject")
 public:
  TNotifyEvent OnChange() const { return onChange_; }
  void SetOnChange(TNotifyEvent e) { onChange_ = e; }

 protected:
  virtual void Changed();

 private:
  TNotifyEvent onChange_;
};

class PLATFORM_API TFont : public TGraphicsObject {
  PLATFORM_PUBLISHED_CLASS(TFont, TGraphicsObject, "TFont")
 public:
  // Tahoma, 8 points (-11 pixels at 96 pixels per inch), clWindowText, no style.
  TFont();

  UnicodeString Name() const { return name_; }
  void SetName(const UnicodeString& name);
  int Size() const;
  void SetSize(int points);
  int Height() const { return height_; }
  void SetHeight(int pixels);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset charset);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch pitch);
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int ppi);

  // From another TFont: face, height (the size when the pixel densities differ), style,
  // charset, pitch and colour; one OnChange.
  void Assign(TPersistent* source) override;

  // The Qt font of this description.
  QFont ToQFont() const;

 private:
  UnicodeString name_;
  int height_ = -11;
  TColor color_ = clWindowText;
  TFontStyles style_;
  TFontCharset charset_ = DEFAULT_CHARSET;
  TFontPitch pitch_ = fpDefault;
  int pixelsPerInch_ = 96;
};

class PLATFORM_API TPen : public TGraphicsObject {
  PLATFORM_CLASS(TPen, TGraphicsObject, "TPen")
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  int Width() const { return width_; }
  void SetWidth(int w);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle s);
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode m);
  void Assign(TPersistent* source) override;

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
};

class PLATFORM_API TBrush : public TGraphicsObject {
  PLATFORM_CLASS(TBrush, TGraphicsObject, "TBrush")
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle s);
  void Assign(TPersistent* source) override;

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

class TBitmap;
class TGraphic;

class PLATFORM_API TCanvas : public TPersistent {
  PLATFORM_CLASS(TCanvas, TPersistent, "TCanvas")
 public:
  TCanvas();
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TFont* Font() const { return font_; }
  void SetFont(TFont* font) { font_->Assign(font); }
  TPen* Pen() const { return pen_; }
  void SetPen(TPen* pen) { pen_->Assign(pen); }
  TBrush* Brush() const { return brush_; }
  void SetBrush(TBrush* brush) { brush_->Assign(brush); }
  TPoint PenPos() const { return penPos_; }
  void SetPenPos(TPoint p) { penPos_ = p; }
  // An id of the device context while the canvas paints (null otherwise).
  void* Handle() const;
  // Whether the canvas has a surface to paint on now.
  bool HandleAllocated() const;
  // Paints on a device context (BeginPaint, a WM_PAINT's WParam); null lets it go.
  void SetHandle(HDC dc) { painter_ = reinterpret_cast<QPainter*>(dc); }

  TSize TextExtent(const UnicodeString& text) const;
  int TextWidth(const UnicodeString& text) const { return TextExtent(text).cx; }
  int TextHeight(const UnicodeString& text) const { return TextExtent(text).cy; }
  // Text with its top left corner at x, y; the background filled with the brush unless bsClear.
  void TextOut(int x, int y, const UnicodeString& text);
  // TextOut clipped to the rectangle, which is filled with the brush first (unless bsClear).
  void TextRect(const TRect& rect, int x, int y, const UnicodeString& text);
  // Brush colour over the rectangle (nothing with bsClear).
  void FillRect(const TRect& rect);
  // A one-pixel frame in the brush colour.
  void FrameRect(const TRect& rect);
  // Outline with the pen, inside filled with the brush.
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void MoveTo(int x, int y) { penPos_ = TPoint(x, y); }
  // A pen line from the pen position up to (not including) x, y; the pen moves there.
  void LineTo(int x, int y);
  void DrawFocusRect(const TRect& rect);
  // The colour at a point; clNone outside the surface or when none can be read.
  TColor Pixels(int x, int y) const;
  void SetPixels(int x, int y, TColor color);
  // Any picture at its size / scaled into the rectangle; a transparent one leaves out its
  // transparent pixels.
  void Draw(int x, int y, TGraphic* graphic);
  void StretchDraw(const TRect& rect, TGraphic* graphic);

  TNotifyEvent OnChange() const { return onChange_; }
  void SetOnChange(TNotifyEvent e) { onChange_ = e; }

  // For the controls and the bitmap: the surface the canvas paints on. A painter is
  // borrowed (the caller ends it); an image gets a painter per operation.
  void BeginPaint(QPainter* painter);
  void EndPaint();
  void SetImage(QImage* image) { image_ = image; }
  // The canvas whose Handle() is handle (null for none): for the device-context functions.
  static TCanvas* FromHandle(void* handle);
  // The image the canvas paints on (a bitmap's, or the paint device when it is an image).
  QImage* Surface() const;
  // A painter set up with the pen and brush for one operation; null when there is no surface.
  class Painter;
  // Inside the layer: a surface kept over a window (a grid's overlay). The pen of the XOR
  // modes toggles white there (so the mark inverts what it lies over), and drawn() runs after
  // each operation on the image.
  void SetOverlaySurface(QImage* image, std::function<void()> drawn);
  // Counts the painting operations made on this canvas (a caller can tell that nothing was
  // drawn between two of its own).
  unsigned long PaintCount() const { return paintCount_; }

 protected:
  virtual void Changed();

 private:
  friend class Painter;
  TFont* font_;
  TPen* pen_;
  TBrush* brush_;
  TPoint penPos_;
  QPainter* painter_ = nullptr;
  QImage* image_ = nullptr;
  bool overlay_ = false;
  std::function<void()> overlayDrawn_;
  TNotifyEvent onChange_;
  mutable unsigned long paintCount_ = 0;
};

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TAlphaFormat { afIgnored, afDefined, afPremultiplied };
enum TTransparentMode { tmAuto, tmFixed };

// Base of the pictures (bitmaps, PNG, JPEG, icons, metafiles). Files and streams go through
// Qt's image readers and writers; what cannot be read or written raises EInvalidGraphic.
// Assign copies pixels across the raster classes (a class that cannot take another raises
// EConvertError through TPersistent).
class PLATFORM_API TGraphic : public TPersistent {
  PLATFORM_CLASS(TGraphic, TPersistent, "TGraphic")
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int w) = 0;
  virtual void SetHeight(int h) = 0;
  virtual void SetSize(int w, int h);
  virtual bool Empty() const { return Width() == 0 || Height() == 0; }
  bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool t);
  // The file's bytes through LoadFromStream / SaveToStream (EFOpenError / EFCreateError).
  virtual void LoadFromFile(const UnicodeString& fileName);
  virtual void SaveToFile(const UnicodeString& fileName) const;
  virtual void LoadFromStream(System::Classes::TStream* stream) = 0;
  virtual void SaveToStream(System::Classes::TStream* stream) const = 0;
  TNotifyEvent OnChange() const { return onChange_; }
  void SetOnChange(TNotifyEvent e) { onChange_ = e; }

  // For the canvas: paints the picture scaled into the rectangle.
  virtual void Paint(QPainter& painter, const TRect& rect) const = 0;
  // The pixels (an empty image when there are none).
  virtual QImage ToImage() const = 0;

 protected:
  virtual void Changed();

 private:
  bool transparent_ = false;
  TNotifyEvent onChange_;
};

// A bitmap holding a QImage (32-bit ARGB) with a canvas that paints on it. Streams and files
// are BMP (LoadFromFile reads whatever Qt reads). Transparent drawing leaves out the pixels
// of the transparent colour: with tmAuto the colour of the bottom-left pixel, with tmFixed
// TransparentColor.
class PLATFORM_API TBitmap : public TGraphic {
  PLATFORM_CLASS(TBitmap, TGraphic, "TBitmap")
 public:
  TBitmap();
  TBitmap(int width, int height);
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const override;
  int Height() const override;
  void SetWidth(int w) override { SetSize(w, Height()); }
  void SetHeight(int h) override { SetSize(Width(), h); }
  // Keeps the pixels that still fit; new pixels are white. A side may be 0 (no pixels then;
  // the other side is kept).
  void SetSize(int w, int h) override;
  TPixelFormat PixelFormat() const { return pixelFormat_; }
  // pf1bit makes the bitmap monochrome: pixels of the canvas brush colour become white, all
  // others black (as a colour to monochrome copy with that background colour).
  void SetPixelFormat(TPixelFormat f);
  TAlphaFormat AlphaFormat() const { return alphaFormat_; }
  void SetAlphaFormat(TAlphaFormat f) { alphaFormat_ = f; }
  bool Monochrome() const { return pixelFormat_ == pf1bit; }
  void SetMonochrome(bool m);
  TTransparentMode TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(TTransparentMode m);
  // tmAuto: the bottom-left pixel (clDefault when empty); tmFixed: the colour set.
  TColor TransparentColor() const;
  // Setting a colour switches to tmFixed.
  void SetTransparentColor(TColor c);
  // A monochrome mask of the same size: white where the pixel has colour transparentColor,
  // black elsewhere.
  void Mask(TColor transparentColor);
  TCanvas* Canvas() const { return canvas_; }
  // The bitmap's handle for the icon functions (HBITMAP): stands for this bitmap.
  void* Handle() const { return const_cast<TBitmap*>(this); }
  static TBitmap* FromHandle(void* handle);
  // Copies the pixels of any raster graphic (an icon, PNG, JPEG ...); metafiles paint into
  // a bitmap of their size.
  void Assign(TPersistent* source) override;
  void LoadFromFile(const UnicodeString& fileName) override;
  void LoadFromStream(System::Classes::TStream* stream) override;
  void SaveToStream(System::Classes::TStream* stream) const override;
  // A bitmap resource of the module (Win_resources.h); EResNotFound when there is none.
  void LoadFromResourceName(System::NativeUInt instance, const UnicodeString& name);
  template <class H>
    requires std::is_pointer_v<H>
  void LoadFromResourceName(H instance, const UnicodeString& name) {
    LoadFromResourceName(reinterpret_cast<System::NativeUInt>(instance), name);
  }
  QImage& Image() { return *image_; }
  const QImage& Image() const { return *image_; }
  // Replaces the pixels (converted to 32-bit ARGB).
  void SetImage(const QImage& image);

  void Paint(QPainter& painter, const TRect& rect) const override;
  QImage ToImage() const override;

 private:
  QImage* image_;  // null while a side is 0
  int width_ = 0;
  int height_ = 0;
  TCanvas* canvas_;
  TPixelFormat pixelFormat_ = pfDevice;
  TAlphaFormat alphaFormat_ = afIgnored;
  TTransparentMode transparentMode_ = tmAuto;
  TColor transparentColor_ = clDefault;
};

// Qt colour of a TColor (system colours resolved).
PLATFORM_API QColor ToQColor(TColor color);
PLATFORM_API TColor FromQColor(const QColor& color);
// The characters a text shows in the font (a "Symbol" font maps letters to its glyphs).
PLATFORM_API UnicodeString ShownText(const TFont& font, const UnicodeString& text);

}  // namespace Vcl::Graphics
