// Master styles: one name choosing a VCL style (by name or from a style file), the primary
// and the global skin of the look-and-feel objects, and a light or dark design that picks
// the light or "_DARK" variant of the bitmap resources.
//
// The registry maps names (ordinal, case-sensitive order) to styles; an entry keeps its
// address for the life of the process. Numbers only grow: every registration, including
// one that overwrites an existing name, takes the next number, so no two styles share one
// and GetMasterStyleID tells any change of style apart. Until a style is set the current
// one is an empty default (number 0, plain resource names).
//
// After each change the registered component handlers are called (by component address),
// then the application's handler.
#pragma once

#include <map>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_closure.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/vcl/Vcl_colors.h"

namespace System::Classes {
class TStrings;
}
namespace Vcl::Menus {
class TMenuItem;
}
namespace Cxlookandfeels {
class TcxLookAndFeel;
}

namespace VclStyles {

using System::UnicodeString;
using System::Classes::TComponent;
using System::Classes::TStrings;
using Vcl::Menus::TMenuItem;

enum EStyleDesign : int { kSD_Light = 0, kSD_Dark = 1 };

class CStyleInfo;
using OnStyleChangedT = System::TClosure<void(const CStyleInfo& style)>;

class CStyleInfo {
 public:
  CStyleInfo();
  CStyleInfo(const UnicodeString& vclStyleName, EStyleDesign design);
  CStyleInfo(const UnicodeString& vclStyleName, const UnicodeString& primarySkinName, EStyleDesign design);
  CStyleInfo(const UnicodeString& vclStyleName, const UnicodeString& primarySkinName,
             const UnicodeString& skinName, EStyleDesign design);

  int mID = 0;
  UnicodeString mName;
  UnicodeString mVclStyleName;
  UnicodeString mPrimarySkinName;
  UnicodeString mSkinName;
  UnicodeString mFileName;
  UnicodeString mResourceNameFormat;
  EStyleDesign mDesign = kSD_Light;

  // The style can be applied here: its VCL style is loaded or its file is a valid style file.
  bool Exists() const;
  // The base name put into mResourceNameFormat ("X" or "X_DARK").
  UnicodeString BuildStyleResourceName(const UnicodeString& baseName) const;
  static UnicodeString BuildStyleResourceName(const UnicodeString& baseName, EStyleDesign design);
  static void RegisterNotification(TComponent* component, OnStyleChangedT handler);
  static void UnRegisterNotification(TComponent* component);
  // The current master style.
  static CStyleInfo* Get();
};

using CStyleInfoMap = std::map<UnicodeString, CStyleInfo>;

// Per-component style-change handlers (one per component).
class CStyleChangedNotification {
 public:
  using CMap = std::map<TComponent*, OnStyleChangedT>;
  static void Register(TComponent* component, OnStyleChangedT handler);
  static void UnRegister(TComponent* component);
  // Calls every handler in the order of the components' addresses. A handler may register
  // or unregister components meanwhile: one unregistered before its turn is not called.
  static void Notify(const CStyleInfo& style);
  static CMap& Map();
};

class CMasterStyleManager : public System::TObject {
  PLATFORM_CLASS(CMasterStyleManager, System::TObject, "CMasterStyleManager")
 public:
  CMasterStyleManager() {}

  // State (built on first use).
  static CStyleInfo& DefaultStyleInfo();
  static CStyleInfo*& StyleInfo();
  static UnicodeString& mDirectoryName();
  static CStyleInfoMap& StyleMap();
  static bool& UseDevExSkin();
  static OnStyleChangedT& OnStyleChanged();

  static void RegisterDefaultStyles(bool useDevExSkin);
  static void RegisterFromDirectory(const UnicodeString& folder);
  static void RegisterStyle(const UnicodeString& name, const CStyleInfo& info);
  static void RegisterStyle(const UnicodeString& name, const UnicodeString& vclStyleName,
                            const UnicodeString& primarySkinName, EStyleDesign design);
  static void RegisterStyle(const UnicodeString& name, const UnicodeString& vclStyleName,
                            const UnicodeString& primarySkinName, const UnicodeString& skinName,
                            EStyleDesign design);
  // Applies the style of that exact name; null (and nothing done) when there is none.
  static CStyleInfo* SetStyle(const UnicodeString& name);
  static const CStyleInfo* FindStyleInfo(const UnicodeString& name);
  static const CStyleInfo* FindVclStyleInfo(const UnicodeString& vclStyleName);
  static CStyleInfo* GetStyleInfo();
  // The active VCL style's name.
  static UnicodeString GetStyleName();
  static int GetStyleNames(TStrings* list);
  static int GetStyleIndex(TStrings* list);
  static void AddStyleMenusTo(TMenuItem* item);
  static void SerOnStyleChanged(OnStyleChangedT handler);

 private:
  void MasterMenuClick(System::TObject* sender);
  void StyleItemClick(System::TObject* sender);
};

void Init();
void RegisterDefaultMasterStyles();
void RegisterFromDirectory(const UnicodeString& folder);
void RegisterMasterStyle(const UnicodeString& name, const UnicodeString& vclStyleName,
                         const UnicodeString& primarySkinName, EStyleDesign design);
void RegisterMasterStyle(const UnicodeString& name, const UnicodeString& vclStyleName,
                         const UnicodeString& primarySkinName, const UnicodeString& skinName, EStyleDesign design);
void AddMasterStyleMenusTo(TMenuItem* item);
int GetMasterStyleNames(TStrings* list);
int GetMasterStyleIndex(TStrings* list);
bool SetMasterStyle(const UnicodeString& name);
UnicodeString GetMasterStyleName();
int GetMasterStyleID();
CStyleInfo* GetMasterStyleInfo();
// Whether the current master style has the dark design.
bool IsMasterStyleDark();
UnicodeString BuildMasterStyleResourceName(const UnicodeString& baseName);
UnicodeString BuildMasterStyleResourceName(const UnicodeString& baseName, EStyleDesign design);

int GetVclStyleNames(TStrings* list);
int GetVclStyleIndex(TStrings* list);
void SetVclStyle(const UnicodeString& name);
UnicodeString GetVclStyleName();
Vcl::Graphics::TColor GetVclSystemColor(Vcl::Graphics::TColor color);
bool GetVclSystemColors(Vcl::Graphics::TColor& color1, Vcl::Graphics::TColor& color2);
void UnRegisterSysPopupStyleHook();

int GetDevExPrimarySkinNames(TStrings* list);
int GetDevExPrimarySkinIndex(TStrings* list);
void SetDevExPrimarySkin(const UnicodeString& name);
UnicodeString GetDevExPrimarySkinName();
void SubscribePrimarySkinLookAndFeel(Cxlookandfeels::TcxLookAndFeel* lookAndFeel);

int GetDevExSkinNames(TStrings* list);
int GetDevExSkinIndex(TStrings* list);
void SetDevExSkin(const UnicodeString& name);
UnicodeString GetDevExSkinName();
void SuppressDevExSkin(Cxlookandfeels::TcxLookAndFeel* lookAndFeel);

}  // namespace VclStyles
