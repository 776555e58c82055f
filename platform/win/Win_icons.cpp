/*
 * Keeps icons as ARGB images in a table under a mutex, with running numbers as handles. Icons made
 * from bitmaps, files or resources all enter it through Win::CreateIconFromImage, and DrawIconEx
 * gets its image back through Win::IconImage. An icon stays in the table until DestroyIcon.
 * LoadIconW differs from the other makers in that it shares one handle per resource.
 */
#include "platform/win/Win_icons.h"

#include <QImageReader>
#include <QPainter>

#include <map>
#include <mutex>

#include "platform/rtl/Rtl_string.h"
#include "platform/vcl/Vcl_graphics.h"
#include "platform/win/Win_resources.h"

// Gives the handle its pointer type only; the value is a number and is not dereferenced here.
struct HICON__ {};

namespace {

struct IconTable {
  std::mutex lock;
  uintptr_t next = 0x1000;
  std::map<HICON, QImage> icons;
};

IconTable& Icons() {
  // Never freed, so the table can still be used while static objects are being destroyed.
  static auto* t = new IconTable;
  return *t;
}

// file must not be null, as a string is built from it; the callers test that first.
QString FileName(LPCWSTR file) { return QString::fromStdU16String(std::u16string(file)); }

// The images of an icon file (".ico": every image; ".png"/".bmp": one), none for others.
std::vector<QImage> ReadIcons(const QString& file) {
  std::vector<QImage> out;
  const QString lower = file.toLower();
  // The suffix alone decides the format, in any letter case; the reader then has to accept the
  // content as that format.
  QByteArray format;
  if (lower.endsWith(u".ico"))
    format = "ico";
  else if (lower.endsWith(u".png"))
    format = "png";
  else if (lower.endsWith(u".bmp"))
    format = "bmp";
  else
    return out;
  QImageReader reader(file, format);
  if (!reader.canRead()) return out;
  // imageCount() can be 0 or less when the count is not known, so at least one read is tried.
  const int n = format == "ico" ? std::max(1, reader.imageCount()) : 1;
  for (int i = 0; i < n; ++i) {
    // The reader already stands at the first image; jumping starts with the second.
    if (i > 0 && !reader.jumpToImage(i)) break;
    QImage img = reader.read();
    // An unreadable image ends the list but keeps those read before it.
    if (img.isNull()) break;
    out.push_back(img.convertToFormat(QImage::Format_ARGB32));
  }
  return out;
}

// A sheet of paper with a folded corner.
QImage DocumentIcon() {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setPen(QColor(96, 96, 96));
  p.setBrush(Qt::white);
  const QPoint sheet[] = {{6, 2}, {20, 2}, {26, 8}, {26, 29}, {6, 29}};
  p.drawPolygon(sheet, 5);
  p.drawLine(20, 2, 20, 8);
  p.drawLine(20, 8, 26, 8);
  p.setPen(QColor(160, 160, 160));
  // Four lines of writing, at y 13, 17, 21 and 25.
  for (int y = 13; y <= 25; y += 4) p.drawLine(10, y, 22, y);
  return img;
}

}  // namespace

namespace Win {

HICON CreateIconFromImage(const QImage& image) {
  // Callers can pass on the result of a failed load unchecked: a null image becomes a null handle.
  if (image.isNull()) return nullptr;
  IconTable& t = Icons();
  std::lock_guard<std::mutex> g(t.lock);
  auto h = reinterpret_cast<HICON>(t.next);
  t.next += 0x10;
  t.icons[h] = image.convertToFormat(QImage::Format_ARGB32);
  return h;
}

bool IconImage(HICON icon, QImage& image) {
  IconTable& t = Icons();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.icons.find(icon);
  if (it == t.icons.end()) return false;
  // QImage shares its data until one side writes, so this is cheap and the caller's image outlives
  // DestroyIcon.
  image = it->second;
  return true;
}

int IconHandleCount() {
  IconTable& t = Icons();
  std::lock_guard<std::mutex> g(t.lock);
  return int(t.icons.size());
}

}  // namespace Win

HICON CreateIconIndirect(PICONINFO info) {
  auto* colour = info ? Vcl::Graphics::TBitmap::FromHandle(info->hbmColor) : nullptr;
  if (!colour || colour->Empty()) {
    SetLastError(ERROR_INVALID_BITMAP_HANDLE);
    return nullptr;
  }
  QImage img = colour->Image().convertToFormat(QImage::Format_ARGB32);
  // One pixel with alpha above 0 counts as alpha data. Unless the bitmap's AlphaFormat is
  // afIgnored, the image is then used as it is and the mask is not looked at.
  bool hasAlpha = false;
  for (int y = 0; y < img.height() && !hasAlpha; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(line[x]) != 0) {
        hasAlpha = true;
        break;
      }
  }
  auto* mask = Vcl::Graphics::TBitmap::FromHandle(info->hbmMask);
  if (!hasAlpha || colour->AlphaFormat() == Vcl::Graphics::afIgnored) {
    // Opaque colour, the mask's white pixels transparent.
    for (int y = 0; y < img.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x) {
        // Without a mask, or outside a mask smaller than the image, a pixel counts as opaque.
        bool clear = mask && mask->Image().valid(x, y) && qGray(mask->Image().pixel(x, y)) >= 128;
        // A hidden 0xFF336699 becomes 0x00336699, which lets DI_IMAGE bring the colour back later.
        line[x] = clear ? (line[x] & 0x00FFFFFFu) : (line[x] | 0xFF000000u);  // hidden, colour kept
      }
    }
  }
  return Win::CreateIconFromImage(img);
}

BOOL DestroyIcon(HICON icon) {
  IconTable& t = Icons();
  std::lock_guard<std::mutex> g(t.lock);
  if (!t.icons.erase(icon)) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT flags) {
  auto* canvas = Vcl::Graphics::TCanvas::FromHandle(dc);
  if (!canvas) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  QImage img;
  if (!Win::IconImage(icon, img)) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  // DI_NORMAL is both bits together, so this branch is for exactly one of them. DI_IMAGE makes
  // every pixel opaque; DI_MASK paints black where the icon shows and white elsewhere. With both
  // bits or neither, the icon's own alpha applies.
  if ((flags & DI_NORMAL) == DI_IMAGE || (flags & DI_NORMAL) == DI_MASK) {
    const bool maskOnly = (flags & DI_NORMAL) == DI_MASK;
    for (int yy = 0; yy < img.height(); ++yy) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(yy));
      for (int xx = 0; xx < img.width(); ++xx)
        line[xx] = maskOnly ? (qAlpha(line[xx]) ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) : (line[xx] | 0xFF000000u);
    }
  }
  Vcl::Graphics::TBitmap b;
  b.SetImage(img);
  b.SetAlphaFormat(Vcl::Graphics::afDefined);
  // A size of 0 or less means the image's own: at x 10 with cx 0, a 32 pixel wide icon spans 10 to
  // 42.
  canvas->StretchDraw(System::Types::TRect(x, y, x + (cx > 0 ? cx : img.width()), y + (cy > 0 ? cy : img.height())),
                      &b);
  return TRUE;
}

HICON ExtractIconW(HINSTANCE, LPCWSTR file, UINT index) {
  if (!file) return nullptr;
  std::vector<QImage> icons = ReadIcons(FileName(file));
  // This index asks for the number of images, returned in place of a handle: 3 for a file with
  // three. It is not an icon to draw or destroy.
  if (index == UINT(-1)) return reinterpret_cast<HICON>(uintptr_t(icons.size()));
  if (index >= icons.size()) return nullptr;
  return Win::CreateIconFromImage(icons[index]);
}

HICON ExtractIconA(HINSTANCE instance, LPCSTR file, UINT index) {
  if (!file) return nullptr;
  // A named local, so that its characters last through the call.
  System::UnicodeString wide(file);
  return ExtractIconW(instance, wide.c_str(), index);
}

UINT ExtractIconExW(LPCWSTR file, int index, HICON* large, HICON* small, UINT count) {
  if (!file) return 0;
  std::vector<QImage> icons = ReadIcons(FileName(file));
  if (index == -1 && !large && !small) return UINT(icons.size());
  // Index -1 together with an output array ends here too.
  if (index < 0) return 0;
  UINT got = 0;
  // Stops at the end of the file's images: with 5 of them, index 3 and count 4, the result is 2
  // and later array entries are left untouched. Either array may be null.
  for (UINT i = 0; i < count && size_t(index) + i < icons.size(); ++i, ++got) {
    const QImage& img = icons[size_t(index) + i];
    if (large) large[i] = Win::CreateIconFromImage(img);
    if (small)
      small[i] = Win::CreateIconFromImage(
          img.size() == QSize(16, 16) ? img : img.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  return got;
}

HICON ExtractAssociatedIconW(HINSTANCE instance, LPWSTR path, WORD* index) {
  if (index) *index = 0;
  // A null path, another file type or an ".ico" without a readable image falls through to the
  // drawn document icon.
  if (path && FileName(path).toLower().endsWith(u".ico"))
    if (HICON icon = ExtractIconW(instance, path, 0)) return icon;
  return Win::CreateIconFromImage(DocumentIcon());
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  HRSRC res = FindResourceW(instance, name, RT_GROUP_ICON);
  if (!res) res = FindResourceW(instance, name, RT_ICON);
  if (!res) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  static std::mutex lock;
  static auto* shared = new std::map<HRSRC, HICON>;
  // Held from the lookup to the store, so two threads loading the same resource get the same
  // handle. The icon table's lock is taken inside this one, never the other way round.
  std::lock_guard g(lock);
  if (auto f = shared->find(res); f != shared->end()) {
    QImage image;
    // The shared icon may have been destroyed since. Handle numbers are not reused, so a stale one
    // is not found and the icon is loaded anew.
    if (Win::IconImage(f->second, image)) return f->second;
    shared->erase(f);
  }
  const auto* data = static_cast<const char*>(LockResource(LoadResource(instance, res)));
  QImage image;
  // fromRawData does not copy, so the resource bytes must stay in place until the load returns. A
  // failed load leaves the image null, which ends in the error below.
  if (data) image.loadFromData(QByteArray::fromRawData(data, int(SizeofResource(instance, res))), "ico");
  HICON icon = Win::CreateIconFromImage(image);
  if (!icon) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  (*shared)[res] = icon;
  return icon;
}
