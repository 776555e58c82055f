// The library's layer over the VCL style manager: lists, checks, switches and reports VCL
// styles, translates system colours by the active style. Main thread only.
#pragma once

#include "platform/rtl/Rtl_string.h"
#include "platform/vcl/Vcl_colors.h"

namespace System::Classes {
class TStrings;
}

namespace VclStyles {

using System::UnicodeString;
using Vcl::Graphics::TColor;

class CVclStyleManager {
 public:
  CVclStyleManager() = delete;

  // Fills the list with the known style names; the index of the active one.
  static int GetStyleNames(System::Classes::TStrings* list);
  // The list's index of the active style's name; -1 when there is none.
  static int GetStyleIndex(System::Classes::TStrings* list);
  static bool Exists(const UnicodeString& styleName);
  // False for an empty path or a missing file without asking the style manager.
  static bool IsValidStyle(const UnicodeString& fileName);
  // Makes the style of the file active, loading the file only when no style of its name
  // is loaded; false (nothing changed, nothing shown) for an empty path, a missing or an
  // invalid file.
  static bool LoadAndSetStyle(const UnicodeString& fileName);
  // Switches to the named style; an unknown name shows the style manager's error box.
  static void SetStyle(const UnicodeString& styleName);
  static void TrySetStyle(const UnicodeString& styleName);
  static UnicodeString GetStyleName();
  static bool IsCustomStyle();
  static TColor GetSystemColor(TColor color);
  static bool GetSystemColors(TColor& color1, TColor& color2);
  static void UnRegisterSysPopupStyleHook();
};

}  // namespace VclStyles
