// The clipboard: Clipboard() is the process-wide TClipboard over Qt's clipboard (under the
// offscreen platform Qt keeps it inside the process). Without a QApplication the text is
// kept by the object itself, so code that copies still works and can be read back.
#pragma once

#include "platform/rtl/Rtl_object.h"
#include "platform/rtl/Rtl_string.h"

namespace Vcl::Clipbrd {

using System::UnicodeString;

class PLATFORM_API TClipboard : public System::TObject {
 public:
  TClipboard() = default;
  TClipboard(const TClipboard&) = delete;
  TClipboard& operator=(const TClipboard&) = delete;

  // The text on the clipboard; empty when it holds none.
  UnicodeString AsText() const;
  // Replaces the clipboard's contents by the text.
  void SetAsText(const UnicodeString& text);
  void Clear();
  // Whether the clipboard holds text.
  bool HasText() const;

 private:
  UnicodeString text_;  // without a QApplication
};

// Built on first use; never freed by callers.
PLATFORM_API TClipboard* Clipboard();

}  // namespace Vcl::Clipbrd
