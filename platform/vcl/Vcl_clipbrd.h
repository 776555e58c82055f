// The clipboard: Clipboard() is the process-wide TClipboard over Qt's clipboard (under the
// offscreen platform Qt keeps it inside the process). Without a QApplication the text is
// kept by the object itself, so code that copies still works and can be read back.
//
// Pictures: Assign(picture or graphic) keeps a copy of the graphic (its class kept) and puts
// its pixels on Qt's clipboard as an image. A raster graphic offers CF_BITMAP, a metafile
// CF_ENHMETAFILE and CF_METAFILEPICT; both offer CF_PICTURE. An image put there by anybody
// else offers CF_BITMAP and CF_PICTURE. A picture or a graphic assigned from the clipboard
// takes what it holds: a picture the kept graphic (or a bitmap of the image), a graphic the
// pixels; with no picture on the clipboard it is cleared.
#pragma once

#include <memory>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_string.h"

namespace Vcl::Graphics {
class TGraphic;
}

namespace Vcl::Clipbrd {

using System::UnicodeString;

// Clipboard formats (the Windows numbers; CF_PICTURE stands for any picture).
constexpr unsigned short CF_TEXT = 1, CF_BITMAP = 2, CF_METAFILEPICT = 3, CF_UNICODETEXT = 13,
                         CF_ENHMETAFILE = 14, CF_PICTURE = 0xC0A0;

class PLATFORM_API TClipboard : public System::Classes::TPersistent {
  PLATFORM_CLASS(TClipboard, System::Classes::TPersistent, "TClipboard")
 public:
  TClipboard();
  ~TClipboard() override;
  TClipboard(const TClipboard&) = delete;
  TClipboard& operator=(const TClipboard&) = delete;

  // The text on the clipboard; empty when it holds none.
  UnicodeString AsText() const;
  // Replaces the clipboard's contents by the text.
  void SetAsText(const UnicodeString& text);
  void Clear();
  // Whether the clipboard holds text.
  bool HasText() const;
  // Whether the clipboard holds data of the format (CF_TEXT and CF_UNICODETEXT: text).
  bool HasFormat(unsigned short format) const;
  // A picture or a graphic onto the clipboard (its contents replaced); null clears it.
  void Assign(System::Classes::TPersistent* source) override;

 protected:
  void AssignTo(System::Classes::TPersistent* dest) override;

 private:
  // The graphic kept by Assign while Qt's clipboard still holds what it put there.
  Vcl::Graphics::TGraphic* Held() const;
  UnicodeString text_;  // without a QApplication
  std::unique_ptr<Vcl::Graphics::TGraphic> graphic_;
  const void* offered_ = nullptr;  // the mime data handed to Qt with graphic_
};

// Built on first use; never freed by callers.
PLATFORM_API TClipboard* Clipboard();

}  // namespace Vcl::Clipbrd
