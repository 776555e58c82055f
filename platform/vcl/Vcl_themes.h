// VCL styles. A style is a Qt style plus a QPalette; the active one is set on the
// application, so system colours (ColorToRGB) and every form follow it. Switching styles
// recreates the windows of the forms that have one, as the VCL does.
//
// "Windows", the system style (Fusion, light palette), always exists and is active until
// another style is set. Other styles come from style files "*.vsf", a text format of ours:
//   [Style]
//   Name=Sea.Dark
//   Author=...   AuthorEMail=...   AuthorURL=...   Version=1.0
//   [Palette]
//   Window=$00302820        (QPalette role names; colours as $00BBGGRR)
// Window and Button given: the other roles are derived from them; listed roles win.
// A file is valid when it is text (no NUL byte) with a non-empty [Style] Name. The binary
// style files of the original platform cannot be read (they are not valid here).
// Without a window system styles are plain objects: the active style is recorded only.
#pragma once

#include <memory>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_dynarray.h"
#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_set.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/vcl/Vcl_colors.h"

class QPalette;

namespace Vcl::Themes {

using System::UnicodeString;
using Vcl::Graphics::TColor;

using System::Sysutils::Exception;
PLATFORM_DECLARE_EXCEPTION(EStyleEngineException, Exception);
PLATFORM_DECLARE_EXCEPTION(EDuplicateStyleException, EStyleEngineException);
PLATFORM_DECLARE_EXCEPTION(EStyleNotFound, EStyleEngineException);
PLATFORM_DECLARE_EXCEPTION(EInvalidStyle, EStyleEngineException);

struct TStyleInfo {
  UnicodeString Name;
  UnicodeString Author;
  UnicodeString AuthorEMail;
  UnicodeString AuthorURL;
  UnicodeString Version;
};

// One style: its description and palette.
class PLATFORM_API TCustomStyleServices : public System::TObject {
  PLATFORM_CLASS(TCustomStyleServices, System::TObject, "TCustomStyleServices")
 public:
  TCustomStyleServices(const TStyleInfo& info, const QPalette& palette, bool systemStyle);
  ~TCustomStyleServices() override;

  UnicodeString Name() const { return info_.Name; }
  const TStyleInfo& Info() const { return info_; }
  // Styles are always enabled here.
  bool Enabled() const { return true; }
  bool IsSystemStyle() const { return system_; }
  bool GetIsSystemStyle() const { return system_; }
  // A system colour (clBtnFace ...) as this style shows it; any other colour unchanged.
  // The system style returns every colour unchanged.
  TColor GetSystemColor(TColor color) const;
  const QPalette& Palette() const { return *palette_; }
  // Whether the window colour is darker than its text.
  bool IsDark() const;

 private:
  TStyleInfo info_;
  std::unique_ptr<QPalette> palette_;
  bool system_;
};

using TStyleServicesHandle = void*;

enum TSystemHook : unsigned char { shMenus, shDialogs, shToolTips };
using TSystemHooks = System::Set<TSystemHook, shMenus, shToolTips>;

// The style manager: static members only.
class PLATFORM_API TStyleManager {
 public:
  TStyleManager() = delete;

  // The names of the loaded styles: "Windows" first, then in the order they were loaded.
  static System::DynamicArray<UnicodeString> StyleNames();
  // The style of that name (exact case), or null.
  static TCustomStyleServices* Style(const UnicodeString& name);
  static TCustomStyleServices* ActiveStyle();
  static bool IsCustomStyleActive();

  // Makes the named style active; an unknown name raises EStyleNotFound.
  static void SetStyle(const UnicodeString& name);
  // Makes a loaded style active (a handle from LoadFromFile); an unknown handle raises
  // EStyleNotFound.
  static void SetStyle(TStyleServicesHandle handle);
  // SetStyle by name: false when the style is unknown (after an error box through
  // Application->ShowException when showErrors).
  static bool TrySetStyle(const UnicodeString& name, bool showErrors = true);

  // Whether the file is a style file (see above); fills info when it is.
  static bool IsValidStyle(const UnicodeString& fileName);
  static bool IsValidStyle(const UnicodeString& fileName, TStyleInfo& info);
  // Loads a style file: EInvalidStyle when it is not valid, EDuplicateStyleException when
  // a style of its name is loaded already. The style is not made active.
  static TStyleServicesHandle LoadFromFile(const UnicodeString& fileName);

  static TSystemHooks SystemHooks();
  static void SetSystemHooks(TSystemHooks hooks);

  // For tests: only "Windows" loaded and active again, all hooks on.
  static void ResetForTesting();
};

// Style hooks of system windows, by window class.
class PLATFORM_API TSysStyleHook : public System::TObject {
  PLATFORM_CLASS(TSysStyleHook, System::TObject, "TSysStyleHook")
};
class PLATFORM_API TSysPopupStyleHook : public TSysStyleHook {
  PLATFORM_CLASS(TSysPopupStyleHook, TSysStyleHook, "TSysPopupStyleHook")
};
using TSysStyleHookClass = System::TMetaClass*;

class PLATFORM_API TCustomStyleEngine {
 public:
  TCustomStyleEngine() = delete;
  // Registered at start: "#32768" (popup menus) → TSysPopupStyleHook.
  static void RegisterSysStyleHook(const UnicodeString& sysControlClass, TSysStyleHookClass hookClass);
  static void UnRegisterSysStyleHook(const UnicodeString& sysControlClass, TSysStyleHookClass hookClass);
  // The hook class of a window class, or null.
  static TSysStyleHookClass SysStyleHook(const UnicodeString& sysControlClass);
};

// The active style.
PLATFORM_API TCustomStyleServices* StyleServices();

}  // namespace Vcl::Themes
