#include "platform/vcl/Vcl_clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/vcl/Vcl_imaging.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Clipbrd {

using Vcl::Graphics::TBitmap;
using Vcl::Graphics::TGraphic;
using Vcl::Graphics::TMetafile;
using Vcl::Graphics::TPicture;

namespace {

QClipboard* QtClipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// The image on Qt's clipboard (null when none).
QImage QtImage() {
  QClipboard* c = QtClipboard();
  const QMimeData* data = c ? c->mimeData() : nullptr;
  if (!data || !data->hasImage()) return QImage();
  return qvariant_cast<QImage>(data->imageData());
}

}  // namespace

TClipboard::TClipboard() = default;
TClipboard::~TClipboard() = default;

TGraphic* TClipboard::Held() const {
  if (!graphic_) return nullptr;
  if (QClipboard* c = QtClipboard(); c && c->mimeData() != offered_) return nullptr;
  return graphic_.get();
}

UnicodeString TClipboard::AsText() const {
  if (QClipboard* c = QtClipboard()) return Vcl::Detail::U(c->text());
  return text_;
}

void TClipboard::SetAsText(const UnicodeString& text) {
  graphic_.reset();
  if (QClipboard* c = QtClipboard())
    c->setText(Vcl::Detail::Q(text));
  else
    text_ = text;
}

void TClipboard::Clear() {
  graphic_.reset();
  if (QClipboard* c = QtClipboard())
    c->clear();
  else
    text_ = UnicodeString();
}

bool TClipboard::HasText() const {
  if (QClipboard* c = QtClipboard()) {
    const QMimeData* data = c->mimeData();
    return data && data->hasText();
  }
  return !text_.IsEmpty();
}

bool TClipboard::HasFormat(unsigned short format) const {
  TGraphic* held = Held();
  const bool metafile = dynamic_cast<TMetafile*>(held) != nullptr;
  switch (format) {
    case CF_TEXT:
    case CF_UNICODETEXT: return HasText();
    case CF_BITMAP: return (held && !metafile) || (!held && !QtImage().isNull());
    case CF_METAFILEPICT:
    case CF_ENHMETAFILE: return metafile;
    case CF_PICTURE: return held || !QtImage().isNull();
    default: return false;
  }
}

void TClipboard::Assign(System::Classes::TPersistent* source) {
  TGraphic* graphic = nullptr;
  if (auto* picture = dynamic_cast<TPicture*>(source))
    graphic = picture->Graphic();
  else if (auto* g = dynamic_cast<TGraphic*>(source))
    graphic = g;
  else if (source)
    return TPersistent::Assign(source);
  if (!graphic || graphic->Empty()) {
    Clear();
    return;
  }
  std::unique_ptr<TGraphic> copy(Vcl::Graphics::NewGraphicLike(graphic));
  if (!copy) copy = std::make_unique<TBitmap>();
  copy->Assign(graphic);
  text_ = UnicodeString();
  offered_ = nullptr;
  if (QClipboard* c = QtClipboard()) {
    auto* data = new QMimeData();
    data->setImageData(copy->ToImage());
    c->setMimeData(data);
    offered_ = c->mimeData();
  }
  graphic_ = std::move(copy);
}

void TClipboard::AssignTo(System::Classes::TPersistent* dest) {
  TGraphic* held = Held();
  if (auto* picture = dynamic_cast<TPicture*>(dest)) {
    if (held) {
      picture->Assign(held);
      return;
    }
    const QImage image = QtImage();
    if (image.isNull()) {
      picture->Assign(nullptr);
      return;
    }
    TBitmap bitmap;
    bitmap.SetImage(image);
    picture->Assign(&bitmap);
    return;
  }
  if (auto* graphic = dynamic_cast<TGraphic*>(dest)) {
    if (held) {
      graphic->Assign(held);
      return;
    }
    TBitmap bitmap;
    bitmap.SetImage(QtImage());
    graphic->Assign(&bitmap);
    return;
  }
  TPersistent::AssignTo(dest);
}

TClipboard* Clipboard() {
  static TClipboard* clipboard = new TClipboard();
  return clipboard;
}

}  // namespace Vcl::Clipbrd
