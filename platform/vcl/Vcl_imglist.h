// Image lists: equally sized images, each with the mask of its transparent part.
//
// An image is kept as a 32-bit QImage whose alpha holds the mask (0 where the mask is white).
// Add and AddMasked cut a wider bitmap into images of the list's width, left to right (a
// rest narrower than the width is dropped, as is a bitmap narrower than it); rows below
// the list's height are cut off, missing ones stay transparent. Changing Width or Height
// clears the list. OnChange follows every change, once per BeginUpdate/EndUpdate bracket.
#pragma once

#include <vector>

#include "platform/rtl/Rtl_classes.h"
#include "platform/vcl/Vcl_graphics.h"

#include <QImage>

namespace Vcl::Imglist {

using System::UnicodeString;
using System::Classes::TComponent;
using System::Classes::TNotifyEvent;
using Vcl::Graphics::TBitmap;
using Vcl::Graphics::TCanvas;
using Vcl::Graphics::TColor;

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType { itImage, itMask };
PLATFORM_ENUM_TYPEINFO(TDrawingStyle, dsFocus, dsSelected, dsNormal, dsTransparent)

class PLATFORM_API TCustomImageList : public TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCustomImageList, TComponent, "TCustomImageList")
 public:
  // 16 × 16, no images.
  explicit TCustomImageList(TComponent* owner);
  // The size constructor (no owner).
  TCustomImageList(int width, int height);
  ~TCustomImageList() override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int w);
  void SetHeight(int h);
  void SetSize(int w, int h);
  int Count() const { return int(images_.size()); }
  // Whether images carry masks (default true); without, they are drawn opaque.
  bool Masked() const { return masked_; }
  void SetMasked(bool m);
  TDrawingStyle DrawingStyle() const { return drawingStyle_; }
  void SetDrawingStyle(TDrawingStyle s);
  // The colour behind the images when drawn with dsNormal; clNone draws transparently.
  TColor BkColor() const { return bkColor_; }
  void SetBkColor(TColor c);

  // The image cut into cells of the list's width; mask white = transparent (null mask: the
  // image's own alpha). Returns the index of the first added image, -1 when none fitted.
  int Add(TBitmap* image, TBitmap* mask);
  // As Add, with the pixels of maskColor transparent (clDefault: the image's bottom-left pixel).
  int AddMasked(TBitmap* image, TColor maskColor);
  void Delete(int index);
  void Replace(int index, TBitmap* image, TBitmap* mask);
  void Clear();
  // Draws image index at x, y (nothing for an index out of range); disabled images are
  // drawn greyed.
  void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true);
  void Draw(TCanvas* canvas, int x, int y, int index, TDrawingStyle style, TImageType type, bool enabled = true);
  // The image drawn onto the bitmap, which takes the list's size (keeping what was there
  // under transparent pixels). False for an index out of range.
  bool GetBitmap(int index, TBitmap* image);
  // The image with its mask as alpha (an empty image out of range).
  QImage Image(int index) const;

  void BeginUpdate();
  void EndUpdate();
  TNotifyEvent OnChange() const { return onChange_; }
  void SetOnChange(TNotifyEvent e) { onChange_ = e; }

 protected:
  virtual void Change();

 private:
  int Insert(const QImage& image, const QImage* mask);
  int width_ = 16;
  int height_ = 16;
  bool masked_ = true;
  TDrawingStyle drawingStyle_ = dsNormal;
  TColor bkColor_ = Vcl::Graphics::clNone;
  std::vector<QImage> images_;
  int updates_ = 0;
  bool changed_ = false;
  TNotifyEvent onChange_;
};

class PLATFORM_API TImageList : public TCustomImageList {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TImageList, TCustomImageList, "TImageList")
 public:
  explicit TImageList(TComponent* owner) : TCustomImageList(owner) {}
  TImageList(int width, int height) : TCustomImageList(width, height) {}
};

}  // namespace Vcl::Imglist

namespace Vcl::Controls {
using Vcl::Imglist::TImageList;
}
