// Pictures beside the bitmap: PNG, JPEG, icons, WIC images, metafiles and TPicture.
//
// The raster classes keep a QImage and read and write their format through Qt's image
// readers and writers (BMP, PNG, JPEG, ICO, GIF, TIFF through Qt's plugins); what cannot be
// read or written raises EInvalidGraphic. PNG keeps alpha; JPEG has none (transparent pixels
// are written over white).
//
// TMetafile records what a TMetafileCanvas draws (a QPicture) and replays it scaled into
// any rectangle. EMF and WMF files cannot be read or written here: its streams and files
// raise EInvalidGraphic.
//
// A new TIcon is empty with the size 32 × 32 (the size a handle or conversion takes until an
// image is loaded). Its handle (HICON, Win_icons.h) is made from its image on demand and
// belongs to the icon; an icon given a handle owns that handle from then on.
#pragma once

#include <memory>

#include "platform/vcl/Vcl_graphics.h"

#include <QImage>

class QPicture;
struct HICON__;

namespace Vcl::Graphics {

using System::Classes::TStream;

// Raster pictures of one file format (ours, the base of the classes below).
class PLATFORM_API TRasterImage : public TGraphic {
  PLATFORM_CLASS(TRasterImage, TGraphic, "TRasterImage")
 public:
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  void SetWidth(int w) override { SetSize(w, Height()); }
  void SetHeight(int h) override { SetSize(Width(), h); }
  // Keeps the pixels that fit; new ones are transparent.
  void SetSize(int w, int h) override;
  // From any graphic: its pixels.
  void Assign(TPersistent* source) override;
  void LoadFromStream(TStream* stream) override;
  void SaveToStream(TStream* stream) const override;
  const QImage& Image() const { return image_; }
  void SetImage(const QImage& image);
  void Paint(QPainter& painter, const TRect& rect) const override;
  QImage ToImage() const override { return image_; }

 protected:
  // Qt's name of the file format ("png", "jpeg", ...).
  virtual const char* Format() const = 0;
  // Reads the stream's bytes; the base decodes them in Format().
  virtual QImage Decode(const QByteArray& data);
  QImage image_;
};

class PLATFORM_API TPngImage : public TRasterImage {
  PLATFORM_CLASS(TPngImage, TRasterImage, "TPngImage")
 protected:
  const char* Format() const override { return "png"; }
};

class PLATFORM_API TJPEGImage : public TRasterImage {
  PLATFORM_CLASS(TJPEGImage, TRasterImage, "TJPEGImage")
 public:
  // 1 to 100, default 90.
  int CompressionQuality() const { return quality_; }
  void SetCompressionQuality(int q) { quality_ = std::clamp(q, 1, 100); }
  void SaveToStream(TStream* stream) const override;

 protected:
  const char* Format() const override { return "jpeg"; }

 private:
  int quality_ = 90;
};

enum TWICImageFormat { wifBmp, wifPng, wifJpeg, wifGif, wifTiff, wifWMPhoto, wifOther };

// A picture in any format Qt reads; it is written in ImageFormat (the format read last,
// PNG for a new one).
class PLATFORM_API TWICImage : public TRasterImage {
  PLATFORM_CLASS(TWICImage, TRasterImage, "TWICImage")
 public:
  TWICImageFormat ImageFormat() const { return format_; }
  // wifWMPhoto and wifOther cannot be written.
  void SetImageFormat(TWICImageFormat f) { format_ = f; }

 protected:
  const char* Format() const override;
  QImage Decode(const QByteArray& data) override;

 private:
  TWICImageFormat format_ = wifPng;
};

class PLATFORM_API TIcon : public TRasterImage {
  PLATFORM_CLASS(TIcon, TRasterImage, "TIcon")
 public:
  TIcon();
  ~TIcon() override;
  TIcon(const TIcon&) = delete;
  TIcon& operator=(const TIcon&) = delete;

  int Width() const override { return image_.isNull() ? size_.cx : image_.width(); }
  int Height() const override { return image_.isNull() ? size_.cy : image_.height(); }
  bool Empty() const override { return image_.isNull(); }
  void SetSize(int w, int h) override;
  // The icon's handle, made from its image when it has none (null when empty).
  HICON__* Handle();
  // Takes the handle's image and ownership of the handle (the former one is destroyed).
  void SetHandle(HICON__* icon);
  // The handle, which the caller now owns.
  HICON__* ReleaseHandle();
  void Assign(TPersistent* source) override;
  // The first image of an ICO file (or any image Qt reads).
  void LoadFromStream(TStream* stream) override;

 protected:
  const char* Format() const override { return "ico"; }
  QImage Decode(const QByteArray& data) override;
  void Changed() override;

 private:
  void DropHandle();
  TSize size_{32, 32};
  HICON__* handle_ = nullptr;
  bool ownChange_ = false;
};

// Recorded drawing, replayed scaled (no EMF/WMF files).
class PLATFORM_API TMetafile : public TGraphic {
  PLATFORM_CLASS(TMetafile, TGraphic, "TMetafile")
 public:
  TMetafile();
  ~TMetafile() override;
  TMetafile(const TMetafile&) = delete;
  TMetafile& operator=(const TMetafile&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetWidth(int w) override;
  void SetHeight(int h) override;
  bool Enhanced() const { return enhanced_; }
  void SetEnhanced(bool e) { enhanced_ = e; }
  // Removes what was recorded.
  void Clear();
  // From another metafile: its recording; from a raster graphic: that picture drawn.
  void Assign(TPersistent* source) override;
  // EInvalidGraphic: EMF and WMF cannot be read or written here.
  void LoadFromStream(TStream* stream) override;
  void SaveToStream(TStream* stream) const override;
  void Paint(QPainter& painter, const TRect& rect) const override;
  // The recording replayed onto a transparent image of the metafile's size.
  QImage ToImage() const override;

 private:
  friend class TMetafileCanvas;
  std::unique_ptr<QPicture> picture_;
  int width_ = 0;
  int height_ = 0;
  bool enhanced_ = true;
};

// A canvas that records into a metafile; freeing it completes the metafile (its drawing
// replaces what the metafile held). The reference device is not used.
class PLATFORM_API TMetafileCanvas : public TCanvas {
  PLATFORM_CLASS(TMetafileCanvas, TCanvas, "TMetafileCanvas")
 public:
  TMetafileCanvas(TMetafile* metafile, void* referenceDevice);
  ~TMetafileCanvas() override;
  TMetafileCanvas(const TMetafileCanvas&) = delete;
  TMetafileCanvas& operator=(const TMetafileCanvas&) = delete;

 private:
  TMetafile* metafile_;
  std::unique_ptr<QPicture> picture_;
  std::unique_ptr<QPainter> painter_;
};

// Holds one graphic of any class. LoadFromFile picks the class by extension (".bmp",
// ".png", ".jpg"/".jpeg", ".ico", ".emf"/".wmf", ".gif"/".tif"/".tiff" as TWICImage;
// another raises EInvalidGraphic); LoadFromStream by content.
class PLATFORM_API TPicture : public TPersistent {
  PLATFORM_CLASS(TPicture, TPersistent, "TPicture")
 public:
  TPicture();
  ~TPicture() override;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  TGraphic* Graphic() const { return graphic_; }
  // A copy of the graphic (of its class); null clears.
  void SetGraphic(TGraphic* graphic);
  // The graphic as a bitmap: a graphic of another class is replaced by an empty bitmap.
  TBitmap* Bitmap();
  void SetBitmap(TBitmap* bitmap) { SetGraphic(bitmap); }
  TIcon* Icon();
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }
  void LoadFromFile(const UnicodeString& fileName);
  void SaveToFile(const UnicodeString& fileName) const;
  void LoadFromStream(TStream* stream);
  void SaveToStream(TStream* stream) const;
  // From a picture or a graphic (a copy); null clears.
  void Assign(TPersistent* source) override;
  TNotifyEvent OnChange() const { return onChange_; }
  void SetOnChange(TNotifyEvent e) { onChange_ = e; }

 private:
  void Take(TGraphic* graphic);
  void Changed(System::TObject* sender = nullptr);
  TGraphic* graphic_ = nullptr;
  TNotifyEvent onChange_;
};

// A new empty graphic of the same class as graphic (null for an unknown class).
PLATFORM_API TGraphic* NewGraphicLike(const TGraphic* graphic);

}  // namespace Vcl::Graphics
