/*
 * Keeps a list of equally sized ARGB32 cells and draws them as pictures, masks or greyed pictures.
 * Adding goes through Insert, which cuts a wide bitmap into cells and turns the mask into
 * transparent pixels, so no separate mask is stored. Edits end in Change, which raises OnChange
 * or, between BeginUpdate and EndUpdate, only notes that something changed.
 */
#include "platform/vcl/Vcl_imglist.h"

#include <QPainter>

#include <algorithm>

namespace Vcl::Imglist {

using Vcl::Graphics::clDefault;
using Vcl::Graphics::clNone;
using Vcl::Graphics::ToQColor;

void TCustomImageList::Publish(System::Typinfo::TPublisher<TCustomImageList>& p) {
  p.Prop(u"Width", &TCustomImageList::Width, &TCustomImageList::SetWidth).Default(16);
  p.Prop(u"Height", &TCustomImageList::Height, &TCustomImageList::SetHeight).Default(16);
  p.Prop(u"Masked", &TCustomImageList::Masked, &TCustomImageList::SetMasked).Default(true);
  p.Prop(u"DrawingStyle", &TCustomImageList::DrawingStyle, &TCustomImageList::SetDrawingStyle).Default(dsNormal);
  p.Prop(u"OnChange", &TCustomImageList::OnChange, &TCustomImageList::SetOnChange);
}

void TImageList::Publish(System::Typinfo::TPublisher<TImageList>&) {}

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

TCustomImageList::TCustomImageList(int width, int height) : TComponent(nullptr) {
  // At least 1 is needed: with a width of 0 the cell loop in Insert would never end.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

TCustomImageList::~TCustomImageList() = default;

void TCustomImageList::SetWidth(int w) { SetSize(w, height_); }
void TCustomImageList::SetHeight(int h) { SetSize(width_, h); }

void TCustomImageList::SetSize(int w, int h) {
  w = std::max(1, w);
  h = std::max(1, h);
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  // Stored cells are not rescaled, so a new size empties the list.
  images_.clear();
  Change();
}

void TCustomImageList::SetMasked(bool m) {
  if (m == masked_) return;
  masked_ = m;
  Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle s) {
  if (s == drawingStyle_) return;
  drawingStyle_ = s;
  Change();
}

void TCustomImageList::SetBkColor(TColor c) {
  if (c == bkColor_) return;
  bkColor_ = c;
  Change();
}

int TCustomImageList::Insert(const QImage& source, const QImage* mask) {
  if (source.isNull() || source.width() < width_) return -1;
  const QImage src = source.convertToFormat(QImage::Format_ARGB32);
  const QImage msk = mask && !mask->isNull() ? mask->convertToFormat(QImage::Format_ARGB32) : QImage();
  const int first = Count();
  // Only full cells are taken: with a width of 16, a source 40 wide gives two cells and its last 8
  // columns are left out. Rows missing from a shorter source stay transparent.
  for (int cell = 0; (cell + 1) * width_ <= src.width(); ++cell) {
    QImage img(width_, height_, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < std::min(height_, src.height()); ++y) {
      const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y)) + cell * width_;
      auto* d = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < width_; ++x) {
        QRgb px = s[x];
        int mx = cell * width_ + x;
        // The mask is read at the source position, not the cell's. A grey of 128 or more clears
        // the pixel; beyond the edge of a smaller mask the pixel is kept.
        if (!msk.isNull() && msk.valid(mx, y) && qGray(msk.pixel(mx, y)) >= 128) px = 0;  // white: transparent
        d[x] = px;
      }
    }
    images_.push_back(img);
  }
  if (Count() == first) return -1;
  Change();
  return first;
}

int TCustomImageList::Add(TBitmap* image, TBitmap* mask) {
  if (!image) return -1;
  return Insert(image->Image(), mask ? &mask->Image() : nullptr);
}

int TCustomImageList::AddMasked(TBitmap* image, TColor maskColor) {
  if (!image || image->Empty()) return -1;
  if (maskColor == clDefault) maskColor = image->Canvas()->Pixels(0, image->Height() - 1);
  TBitmap mask;
  // Mask changes the bitmap it is called on, hence the copy. It turns white where maskColor was,
  // which Insert reads as transparent.
  mask.Assign(image);
  mask.Mask(maskColor);
  return Insert(image->Image(), &mask.Image());
}

void TCustomImageList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  images_.erase(images_.begin() + index);
  Change();
}

void TCustomImageList::Replace(int index, TBitmap* image, TBitmap* mask) {
  if (index < 0 || index >= Count() || !image) return;
  // A temporary list does the cutting and masking. Only its first cell is used, and as it has no
  // handler, the one event comes from the Change below.
  TCustomImageList one(width_, height_);
  if (one.Add(image, mask) < 0) return;
  images_[size_t(index)] = one.images_.front();
  Change();
}

void TCustomImageList::Clear() {
  if (images_.empty()) return;
  images_.clear();
  Change();
}

QImage TCustomImageList::Image(int index) const {
  if (index < 0 || index >= Count()) return QImage();
  if (masked_) return images_[size_t(index)];
  // Unmasked lists draw the whole cell.
  QImage opaque = images_[size_t(index)].copy();
  for (int y = 0; y < opaque.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(opaque.scanLine(y));
    // Sets alpha to 255 in the copy only, so the transparency returns when Masked is set again. A
    // pixel cleared by the mask shows as black.
    for (int x = 0; x < opaque.width(); ++x) line[x] |= 0xFF000000u;
  }
  return opaque;
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) {
  Draw(canvas, x, y, index, drawingStyle_, itImage, enabled);
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, TDrawingStyle style, TImageType type,
                            bool enabled) {
  if (!canvas || index < 0 || index >= Count()) return;
  // QImage detaches when written to, so the edits below do not reach the stored cell.
  QImage img = Image(index);
  if (type == itMask) {
    // The mask: black where the image shows, white where it is transparent.
    for (int yy = 0; yy < img.height(); ++yy) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(yy));
      for (int xx = 0; xx < img.width(); ++xx) line[xx] = qAlpha(line[xx]) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
  } else if (!enabled) {
    // Greyed and lightened.
    for (int yy = 0; yy < img.height(); ++yy) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(yy));
      for (int xx = 0; xx < img.width(); ++xx) {
        // Maps grey 0 to 255 onto 128 to 255: black gives 128, white 128 + 127 = 255. Alpha is
        // kept, so the shape stays the same.
        int g = 128 + qGray(line[xx]) / 2;
        line[xx] = qRgba(g, g, g, qAlpha(line[xx]));
      }
    }
  }
  TBitmap cell;
  // The background goes under the finished picture, greyed or not; masks and the other styles do
  // without it.
  if (style == dsNormal && bkColor_ != clNone && type == itImage) {
    QImage under(img.size(), QImage::Format_ARGB32);
    under.fill(ToQColor(bkColor_));
    QPainter p(&under);
    p.drawImage(0, 0, img);
    p.end();
    img = under;
  }
  cell.SetImage(img);
  canvas->Draw(x, y, &cell);
}

bool TCustomImageList::GetBitmap(int index, TBitmap* image) {
  if (!image || index < 0 || index >= Count()) return false;
  image->SetSize(width_, height_);
  Draw(image->Canvas(), 0, 0, index, dsTransparent, itImage, true);
  return true;
}

void TCustomImageList::BeginUpdate() { ++updates_; }

void TCustomImageList::EndUpdate() {
  // Calls nest: after two BeginUpdate the first EndUpdate goes from 2 to 1 and stays silent, and
  // the second raises one event for all changes noted. A surplus EndUpdate does nothing.
  if (updates_ > 0 && --updates_ == 0 && changed_) {
    changed_ = false;
    Change();
  }
}

void TCustomImageList::Change() {
  if (updates_ > 0) {
    changed_ = true;
    return;
  }
  if (onChange_) onChange_(this);
}

}  // namespace Vcl::Imglist
