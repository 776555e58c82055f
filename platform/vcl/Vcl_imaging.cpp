/*
 * Loads, saves, resizes and paints pictures, and lets one holder switch between picture classes.
 * Raster loading runs from the rest of a stream through the virtual Decode into SetImage, and
 * raster saving ends in WriteImage; data that cannot be decoded or encoded raises EInvalidGraphic.
 * New pixels are announced through Changed, which TIcon overrides to discard an outdated handle.
 * TPicture owns its graphic: a loaded or copied one is filled first and then given to Take, which
 * hooks its change event. A metafile receives its recording when the canvas drawing into it is
 * destroyed.
 */
#include "platform/vcl/Vcl_imaging.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPicture>

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_files.h"
#include "platform/rtl/Rtl_streams.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/win/Win_icons.h"

namespace Vcl::Graphics {

namespace {

using System::Classes::EInvalidGraphic;

// Takes everything from the current position to the end, so a picture has to be the last thing in
// its stream. With nothing left it returns an empty array, which the decoders reject.
QByteArray RestOf(TStream* stream) {
  QByteArray data;
  int64_t n = stream->Size() - stream->Position();
  if (n <= 0) return data;
  data.resize(qsizetype(n));
  stream->ReadBuffer(data.data(), int(n));
  return data;
}

QImage Read(const QByteArray& data, const char* format) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  QImage img = reader.read();
  if (img.isNull()) throw EInvalidGraphic(u"The picture is not a valid " + UnicodeString(format) + u" image");
  return img.convertToFormat(QImage::Format_ARGB32);
}

// Encodes into memory first, so a picture that cannot be encoded adds nothing to the stream. A
// negative quality keeps the writer's default.
void WriteImage(TStream* stream, const QImage& image, const char* format, int quality = -1) {
  if (image.isNull()) throw EInvalidGraphic(u"An empty picture cannot be written");
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(quality);
  if (!writer.write(image))
    throw EInvalidGraphic(u"The picture cannot be written as " + UnicodeString(format) + u": " +
                          UnicodeString(writer.errorString().toStdU16String().c_str()));
  stream->WriteBuffer(data.constData(), int(data.size()));
}

QImage OverWhite(const QImage& image) {
  QImage flat(image.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter p(&flat);
  p.drawImage(0, 0, image);
  return flat;
}

}  // namespace

// ---------------------------------------------------------------------------
void TRasterImage::SetSize(int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  if (w == Width() && h == Height()) return;
  QImage next;
  // Both sides must be positive to get pixels: SetSize(5, 0) leaves a null image. Old pixels keep
  // their place from the top left, so going from 6 × 4 to 4 × 4 drops the two right columns.
  if (w > 0 && h > 0) {
    next = QImage(w, h, QImage::Format_ARGB32);
    next.fill(Qt::transparent);
    QPainter p(&next);
    // Copies colour and alpha as they are instead of blending them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (!image_.isNull()) p.drawImage(0, 0, image_);
  }
  image_ = next;
  Changed();
}

void TRasterImage::SetImage(const QImage& image) {
  image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
  Changed();
}

// Goes through ToImage, so a metafile is rendered at its own size first. A null source fails the
// cast and reaches the check below it, which empties the image but leaves the Transparent flag as
// it was.
void TRasterImage::Assign(TPersistent* source) {
  if (source == this) return;
  if (auto* g = dynamic_cast<TGraphic*>(source)) {
    SetImage(g->ToImage());
    SetTransparent(g->Transparent());
    return;
  }
  if (!source) {
    SetImage(QImage());
    return;
  }
  TGraphic::Assign(source);
}

QImage TRasterImage::Decode(const QByteArray& data) { return Read(data, Format()); }

// Decode throws before SetImage is reached, so a failed load keeps the present image.
void TRasterImage::LoadFromStream(TStream* stream) { SetImage(Decode(RestOf(stream))); }

void TRasterImage::SaveToStream(TStream* stream) const { WriteImage(stream, image_, Format()); }

void TRasterImage::Paint(QPainter& painter, const TRect& r) const {
  if (!image_.isNull()) painter.drawImage(QRect(r.Left, r.Top, r.Width(), r.Height()), image_);
}

void TJPEGImage::SaveToStream(TStream* stream) const {
  WriteImage(stream, image_.isNull() ? image_ : OverWhite(image_), "jpeg", quality_);
}

// ---------------------------------------------------------------------------
const char* TWICImage::Format() const {
  switch (format_) {
    case wifBmp: return "bmp";
    case wifJpeg: return "jpeg";
    case wifGif: return "gif";
    case wifTiff: return "tiff";
    case wifPng: return "png";
    default: return "";
  }
}

QImage TWICImage::Decode(const QByteArray& data) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // Asked before read(), since the reader may report no format once the image has been consumed.
  const QByteArray f = reader.format();
  QImage img = reader.read();
  // Thrown before format_ is set, so a failed load also keeps the former ImageFormat.
  if (img.isNull()) throw EInvalidGraphic(u"The picture's format is not known");
  if (f == "bmp")
    format_ = wifBmp;
  else if (f == "png")
    format_ = wifPng;
  else if (f == "jpeg" || f == "jpg")
    format_ = wifJpeg;
  else if (f == "gif")
    format_ = wifGif;
  else if (f == "tiff" || f == "tif")
    format_ = wifTiff;
  else
    format_ = wifOther;
  return img.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------------------
TIcon::TIcon() = default;

TIcon::~TIcon() { DropHandle(); }

void TIcon::DropHandle() {
  if (handle_) DestroyIcon(handle_);
  handle_ = nullptr;
}

// SetImage and SetSize arrive here through the virtual call; Handle() makes a new handle from the
// new pixels when next asked.
void TIcon::Changed() {
  // The pixels changed: a handle made before shows the old ones.
  if (!ownChange_) DropHandle();
  TRasterImage::Changed();
}

void TIcon::SetSize(int w, int h) {
  // Without an image only the reported size changes, and no event is raised.
  if (image_.isNull()) {
    size_ = TSize(std::max(0, w), std::max(0, h));
    return;
  }
  TRasterImage::SetSize(w, h);
}

HICON TIcon::Handle() {
  if (!handle_ && !image_.isNull()) handle_ = Win::CreateIconFromImage(image_);
  return handle_;
}

void TIcon::SetHandle(HICON icon) {
  // Without this return, DropHandle would destroy the very handle that is to be kept.
  if (icon == handle_) return;
  QImage img;
  Win::IconImage(icon, img);
  DropHandle();
  image_ = img;
  handle_ = icon;
  ownChange_ = true;
  TRasterImage::Changed();
  ownChange_ = false;
}

// Handle() makes one first if needed. Clearing handle_ without DestroyIcon passes the ownership
// on; the image stays, and a later Handle() makes a fresh one.
HICON TIcon::ReleaseHandle() {
  HICON h = Handle();
  handle_ = nullptr;
  return h;
}

void TIcon::Assign(TPersistent* source) {
  if (auto* icon = dynamic_cast<TIcon*>(source)) {
    if (icon == this) return;
    // The size is copied for the sake of empty icons. The handle is not shared: this icon makes
    // its own from the copied image.
    size_ = icon->size_;
  }
  TRasterImage::Assign(source);
}

QImage TIcon::Decode(const QByteArray& data) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);  // ".ico" first, PNG and BMP icons too
  QImage img = reader.read();
  if (img.isNull()) throw EInvalidGraphic(u"Icon image is not valid");
  return img.convertToFormat(QImage::Format_ARGB32);
}

void TIcon::LoadFromStream(TStream* stream) { SetImage(Decode(RestOf(stream))); }

// ---------------------------------------------------------------------------
TMetafile::TMetafile() = default;
// Defined here, where QPicture is complete, because unique_ptr needs the full type to delete it
// and the header only declares it.
TMetafile::~TMetafile() = default;

// Changes the size the recording is measured against, not the recording: a larger width makes the
// same drawing come out narrower in a given rectangle.
void TMetafile::SetWidth(int w) {
  if (w == width_) return;
  width_ = std::max(0, w);
  Changed();
}

void TMetafile::SetHeight(int h) {
  if (h == height_) return;
  height_ = std::max(0, h);
  Changed();
}

void TMetafile::Clear() {
  picture_.reset();
  Changed();
}

void TMetafile::Assign(TPersistent* source) {
  if (source == this) return;
  if (auto* m = dynamic_cast<TMetafile*>(source)) {
    picture_ = m->picture_ ? std::make_unique<QPicture>(*m->picture_) : nullptr;
    width_ = m->width_;
    height_ = m->height_;
    enhanced_ = m->enhanced_;
    Changed();
    return;
  }
  if (auto* g = dynamic_cast<TGraphic*>(source)) {
    width_ = g->Width();
    height_ = g->Height();
    // The recording is handed over by the canvas's destructor, which runs at the return below and
    // also calls Changed.
    TMetafileCanvas c(this, nullptr);
    c.StretchDraw(TRect(0, 0, width_, height_), g);
    return;
  }
  if (!source) {
    width_ = height_ = 0;
    Clear();
    return;
  }
  TGraphic::Assign(source);
}

void TMetafile::LoadFromStream(TStream*) {
  throw EInvalidGraphic(u"Metafiles (EMF, WMF) cannot be read here");
}

void TMetafile::SaveToStream(TStream*) const {
  throw EInvalidGraphic(u"Metafiles (EMF, WMF) cannot be written here");
}

void TMetafile::Paint(QPainter& painter, const TRect& r) const {
  if (!picture_ || width_ <= 0 || height_ <= 0) return;
  painter.save();
  // Translating before scaling keeps r.Left and r.Top unscaled. A 10 × 10 metafile in a 20 × 20
  // rectangle gets the scale 2, so a recorded x of 5 lands at r.Left + 10.
  painter.translate(r.Left, r.Top);
  painter.scale(double(r.Width()) / width_, double(r.Height()) / height_);
  painter.drawPicture(0, 0, *picture_);
  painter.restore();
}

QImage TMetafile::ToImage() const {
  if (width_ <= 0 || height_ <= 0) return QImage();
  QImage img(width_, height_, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  Paint(p, TRect(0, 0, width_, height_));
  return img;
}

// Records into a picture of its own, so the metafile keeps its old recording until the destructor
// runs. The metafile is held by a plain pointer and must outlive the canvas.
TMetafileCanvas::TMetafileCanvas(TMetafile* metafile, void*)
    : metafile_(metafile), picture_(std::make_unique<QPicture>()), painter_(std::make_unique<QPainter>()) {
  painter_->begin(picture_.get());
  BeginPaint(painter_.get());
}

TMetafileCanvas::~TMetafileCanvas() {
  // The order matters: the canvas lets go of the painter, end() completes the recording, and then
  // the picture can move. Without a metafile the recording is discarded.
  EndPaint();
  painter_->end();
  if (metafile_) {
    metafile_->picture_ = std::move(picture_);
    metafile_->Changed();
  }
}

// ---------------------------------------------------------------------------
TGraphic* NewGraphicLike(const TGraphic* g) {
  // A class missing from this list makes SetGraphic throw, so a new graphic class has to be added
  // here. The caller owns the result.
  if (dynamic_cast<const TBitmap*>(g)) return new TBitmap;
  if (dynamic_cast<const TPngImage*>(g)) return new TPngImage;
  if (dynamic_cast<const TJPEGImage*>(g)) return new TJPEGImage;
  if (dynamic_cast<const TIcon*>(g)) return new TIcon;
  if (dynamic_cast<const TWICImage*>(g)) return new TWICImage;
  if (auto* m = dynamic_cast<const TMetafile*>(g)) {
    auto* copy = new TMetafile;
    copy->SetEnhanced(m->Enhanced());
    return copy;
  }
  return nullptr;
}

TPicture::TPicture() = default;

TPicture::~TPicture() { delete graphic_; }

// Takes ownership and deletes the former graphic, so pointers got earlier from Graphic(), Bitmap()
// or Icon() are dead afterwards. The handler is attached here, after any loading, so a load raises
// OnChange once.
void TPicture::Take(TGraphic* graphic) {
  delete graphic_;
  graphic_ = graphic;
  if (graphic_) graphic_->SetOnChange(TNotifyEvent(this, &TPicture::Changed));
  Changed();
}

void TPicture::Changed(System::TObject*) {
  if (onChange_) onChange_(this);
}

void TPicture::SetGraphic(TGraphic* graphic) {
  if (graphic == graphic_) return;
  if (!graphic) {
    Take(nullptr);
    return;
  }
  // The copy is finished before Take, so an unknown class or a failing Assign leaves the present
  // graphic in place.
  std::unique_ptr<TGraphic> copy(NewGraphicLike(graphic));
  if (!copy) throw EInvalidGraphic(u"Unknown picture class " + graphic->ClassName());
  copy->Assign(graphic);
  Take(copy.release());
}

// Not a plain getter: with no graphic or one of another class it installs an empty bitmap, which
// discards the old picture and raises OnChange.
TBitmap* TPicture::Bitmap() {
  if (!dynamic_cast<TBitmap*>(graphic_)) Take(new TBitmap);
  return static_cast<TBitmap*>(graphic_);
}

TIcon* TPicture::Icon() {
  if (!dynamic_cast<TIcon*>(graphic_)) Take(new TIcon);
  return static_cast<TIcon*>(graphic_);
}

void TPicture::LoadFromFile(const UnicodeString& fileName) {
  UnicodeString ext = System::Sysutils::ExtractFileExt(fileName).LowerCase();
  std::unique_ptr<TGraphic> g;
  if (ext == u".bmp")
    g = std::make_unique<TBitmap>();
  else if (ext == u".png")
    g = std::make_unique<TPngImage>();
  else if (ext == u".jpg" || ext == u".jpeg")
    g = std::make_unique<TJPEGImage>();
  else if (ext == u".ico")
    g = std::make_unique<TIcon>();
  else if (ext == u".emf" || ext == u".wmf") {
    auto m = std::make_unique<TMetafile>();
    m->SetEnhanced(ext == u".emf");
    g = std::move(m);
  } else if (ext == u".gif" || ext == u".tif" || ext == u".tiff")
    g = std::make_unique<TWICImage>();
  else
    throw EInvalidGraphic(u"Unknown picture file extension (" + ext + u")");
  // Loads into the new object, so if this throws the present graphic stays.
  g->LoadFromFile(fileName);
  Take(g.release());
}

void TPicture::SaveToFile(const UnicodeString& fileName) const {
  if (graphic_) graphic_->SaveToFile(fileName);
}

void TPicture::LoadFromStream(TStream* stream) {
  // The class by the first bytes.
  unsigned char head[8] = {};
  // The first bytes are only looked at: the position goes back because the graphic has to read its
  // data from the start.
  int64_t pos = stream->Position();
  int n = stream->Read(head, sizeof head);
  stream->SetPosition(pos);
  std::unique_ptr<TGraphic> g;
  // The checks of n keep the zero filled rest of head out of the match: the three bytes 0, 0, 1
  // alone would otherwise pass as an icon. Unmatched data, GIF or TIFF for example, goes to
  // TWICImage, where Qt finds the format.
  if (n >= 2 && head[0] == 'B' && head[1] == 'M')
    g = std::make_unique<TBitmap>();
  else if (n >= 4 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G')
    g = std::make_unique<TPngImage>();
  else if (n >= 2 && head[0] == 0xFF && head[1] == 0xD8)
    g = std::make_unique<TJPEGImage>();
  else if (n >= 4 && head[0] == 0 && head[1] == 0 && head[2] == 1 && head[3] == 0)
    g = std::make_unique<TIcon>();
  else
    g = std::make_unique<TWICImage>();
  g->LoadFromStream(stream);
  Take(g.release());
}

void TPicture::SaveToStream(TStream* stream) const {
  if (graphic_) graphic_->SaveToStream(stream);
}

void TPicture::Assign(TPersistent* source) {
  if (!source) {
    SetGraphic(nullptr);
    return;
  }
  if (auto* p = dynamic_cast<TPicture*>(source)) {
    if (p != this) SetGraphic(p->graphic_);
    return;
  }
  if (auto* g = dynamic_cast<TGraphic*>(source)) {
    SetGraphic(g);
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace Vcl::Graphics
