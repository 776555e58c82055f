/*
 * Keeps measuring contexts and fonts in one table under one mutex; a handle is the address of the
 * object the table owns. SelectObject links a font to a context by its handle, and DeleteObject
 * refuses a font that is still linked, so a link leads to a live font. GetTextExtentPoint32W
 * copies the linked font under the lock and then measures with it on a temporary canvas.
 */
#include "platform/win/Win_gdiobj.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "platform/vcl/Vcl_graphics.h"

namespace {

using Vcl::Graphics::TCanvas;
using Vcl::Graphics::TFont;

// The defaults describe the stock font; CreateFontW keeps the default face when it is given none.
struct Font {
  int height = -11;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  System::UnicodeString face = u"Tahoma";
};

struct Context {
  HGDIOBJ selected = nullptr;  // null: the stock font
};

// The stock font lies outside the fonts map, so it is neither counted nor erased, and lookups must
// allow for its address separately.
struct Table {
  std::mutex lock;
  std::map<HDC, std::unique_ptr<Context>> contexts;
  std::map<HGDIOBJ, std::unique_ptr<Font>> fonts;
  Font stock;
};

Table& Objects() {
  static Table t;
  return t;
}

// A null string gives an empty one, so a null driver simply fails the comparison in CreateICW.
std::u16string Upper(LPCWSTR s) {
  std::u16string r;
  for (; s && *s; ++s) r += (*s >= u'a' && *s <= u'z') ? char16_t(*s - 32) : *s;
  return r;
}

HDC NewContext() {
  Table& t = Objects();
  std::lock_guard g(t.lock);
  auto c = std::make_unique<Context>();
  // The key is read before the move, which leaves c empty.
  HDC dc = reinterpret_cast<HDC>(c.get());
  t.contexts[dc] = std::move(c);
  return dc;
}

}  // namespace

HDC CreateICW(LPCWSTR driver, LPCWSTR, LPCWSTR, const void*) {
  if (Upper(driver) != u"DISPLAY") {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return NewContext();
}

HDC CreateCompatibleDC(HDC) { return NewContext(); }

// A font selected into the context is not freed with it; it only becomes free for DeleteObject.
BOOL DeleteDC(HDC dc) {
  Table& t = Objects();
  std::lock_guard g(t.lock);
  if (!t.contexts.erase(dc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

// The unnamed parameters, such as width, escapement and character set, have no effect on the font.
HFONT CreateFontW(int height, int, int, int, int weight, DWORD italic, DWORD underline, DWORD strikeOut, DWORD,
                  DWORD, DWORD, DWORD, DWORD, LPCWSTR face) {
  auto f = std::make_unique<Font>();
  // Height 0 is the default size.
  f->height = height == 0 ? -11 : height;
  // Weights reduce to two: 0 and FW_NORMAL (400) are regular, FW_BOLD (700) is bold.
  f->bold = weight >= 600;
  f->italic = italic != 0;
  f->underline = underline != 0;
  f->strikeOut = strikeOut != 0;
  if (face && *face) f->face = System::UnicodeString(face);
  Table& t = Objects();
  std::lock_guard g(t.lock);
  HGDIOBJ h = f.get();
  t.fonts[h] = std::move(f);
  return static_cast<HFONT>(h);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  Table& t = Objects();
  std::lock_guard g(t.lock);
  auto c = t.contexts.find(dc);
  // A null object passes and selects the stock font, just as the stock handle does.
  if (c == t.contexts.end() || (object && !t.fonts.count(object) && object != &t.stock)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The stock font is returned by address, not as null, so the result can be told from a failure
  // and passed back later to restore it.
  HGDIOBJ old = c->second->selected ? c->second->selected : &t.stock;
  c->second->selected = object == &t.stock ? nullptr : object;
  return old;
}

BOOL DeleteObject(HGDIOBJ object) {
  Table& t = Objects();
  std::lock_guard g(t.lock);
  if (object == &t.stock) return TRUE;  // stock objects stay
  auto f = t.fonts.find(object);
  if (f == t.fonts.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Without this check a context would keep a handle that is gone from the map, and fonts.at()
  // would throw when measuring.
  for (auto& [dc, c] : t.contexts)
    if (c->selected == object) return FALSE;
  t.fonts.erase(f);
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size) {
  if (!size || count < 0 || (!text && count > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A copy, so the lock can end before the canvas work and another thread may delete the font
  // meanwhile.
  Font font;
  {
    Table& t = Objects();
    std::lock_guard g(t.lock);
    auto c = t.contexts.find(dc);
    if (c == t.contexts.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    font = c->second->selected ? *t.fonts.at(c->second->selected) : t.stock;
  }
  TCanvas canvas;
  TFont* f = canvas.Font();
  f->SetName(font.face);
  f->SetHeight(font.height);
  Vcl::Graphics::TFontStyles style;
  if (font.bold) style << Vcl::Graphics::fsBold;
  if (font.italic) style << Vcl::Graphics::fsItalic;
  if (font.underline) style << Vcl::Graphics::fsUnderline;
  if (font.strikeOut) style << Vcl::Graphics::fsStrikeOut;
  f->SetStyle(style);
  // The length comes from count, so the text needs no NUL; a null text gets here only with count
  // 0.
  System::UnicodeString s(std::u16string_view(text ? text : u"", size_t(count)));
  System::Types::TSize ext = canvas.TextExtent(s);
  size->cx = ext.cx;
  size->cy = ext.cy;
  return TRUE;
}

int Win::GdiObjectCount() {
  Table& t = Objects();
  std::lock_guard g(t.lock);
  return int(t.contexts.size() + t.fonts.size());
}
