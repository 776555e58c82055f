#include "ui/styles/Btl_masterstyle.h"

#include <memory>
#include <vector>

#include "platform/Platform.h"
#include "platform/rtl/Rtl_processcache.h"
#include "ui/styles/Btl_skinmanager.h"
#include "ui/styles/Btl_vclstylemanager.h"

namespace VclStyles {

namespace {

UnicodeString FormatOf(EStyleDesign design) { return design == kSD_Dark ? u"%s_DARK" : u"%s"; }

// The base name put into a format with one "%s".
UnicodeString PutInto(const UnicodeString& format, const UnicodeString& baseName) {
  int at = format.Pos(u"%s");
  if (at == 0) return format;
  return format.SubString(1, at - 1) + baseName + format.SubString(at + 2, format.Length());
}

// The add-in's style table and choice hold while it stays attached (until the process caches
// are dropped): an add-in attached again numbers its styles from 1 again.
template <class T>
using Attached = System::ProcessCaches::TCached<T, false>;

int& LastID() {
  static Attached<int> id;
  return id.Get([] { return 0; });
}

struct DefaultStyle {
  const char16_t* name;
  const char16_t* primarySkin;
  EStyleDesign design;
};

// In registration order (the numbers 1 to 51).
const DefaultStyle kDefaultStyles[] = {
    {u"Amakrits", u"Darkroom", kSD_Dark},
    {u"Amethyst Kamri", u"VisualStudio2013Light", kSD_Light},
    {u"Aqua Graphite", u"Darkroom", kSD_Dark},
    {u"Aqua Light Slate", u"Black", kSD_Light},
    {u"Auric", u"Darkroom", kSD_Dark},
    {u"Carbon", u"Darkroom", kSD_Dark},
    {u"Charcoal Dark Slate", u"Darkroom", kSD_Dark},
    {u"Cobalt XEMedia", u"Darkroom", kSD_Dark},
    {u"Copper", u"Office2013LightGray", kSD_Light},
    {u"CopperDark", u"MetropolisDark", kSD_Dark},
    {u"Coral", u"Office2013DarkGray", kSD_Light},
    {u"Cyan Dusk", u"VisualStudio2013Light", kSD_Light},
    {u"Cyan Night", u"Foggy", kSD_Light},
    {u"Diamond", u"Office2013DarkGray", kSD_Light},
    {u"Emerald", u"Office2013DarkGray", kSD_Light},
    {u"Emerald Light Slate", u"Office2013DarkGray", kSD_Light},
    {u"Glossy", u"Darkroom", kSD_Dark},
    {u"Glow", u"VisualStudio2013Dark", kSD_Dark},
    {u"Golden Graphite", u"VisualStudio2013Dark", kSD_Dark},
    {u"Iceberg Classico", u"VisualStudio2013Blue", kSD_Light},
    {u"Jet", u"VisualStudio2013Dark", kSD_Dark},
    {u"Lavender Classico", u"Sharp", kSD_Light},
    {u"Light", nullptr, kSD_Light},
    {u"Luna", u"Seven", kSD_Light},
    {u"Metropolis UI Black", u"VisualStudio2013Dark", kSD_Dark},
    {u"Metropolis UI Blue", u"Blueprint", kSD_Light},
    {u"Metropolis UI Dark", u"VisualStudio2013Dark", kSD_Dark},
    {u"Metropolis UI Green", u"Springtime", kSD_Light},
    {u"Obsidian", u"Darkroom", kSD_Light},
    {u"Onyx Blue", u"VisualStudio2013Dark", kSD_Light},
    {u"Radiant", nullptr, kSD_Light},
    {u"Ruby Graphite", u"VisualStudio2013Dark", kSD_Dark},
    {u"Sapphire Kamri", u"VisualStudio2013Blue", kSD_Light},
    {u"Silver", u"Foggy", kSD_Light},
    {u"Sky", u"TheBezier", kSD_Light},
    {u"Slate Classico", u"Office2013DarkGray", kSD_Light},
    {u"Smokey Quartz Kamri", u"Caramel", kSD_Light},
    {u"Sterling", u"Office2013LightGray", kSD_Light},
    {u"Tablet Light", u"Silver", kSD_Light},
    {u"TabletDark", u"VisualStudio2013Dark", kSD_Dark},
    {u"Turquoise Gray", u"Office2016Colorful", kSD_Light},
    {u"Vapor", u"HighContrast", kSD_Dark},
    {u"Zircon", nullptr, kSD_Light},
    {u"Zircon SE", nullptr, kSD_Light},
    {u"Windows", nullptr, kSD_Light},
    {u"Windows10", nullptr, kSD_Light},
    {u"Windows10 Blue", u"Blueprint", kSD_Dark},
    {u"Windows10 Dark", u"HighContrast", kSD_Dark},
    {u"Windows10 Green", u"Springtime", kSD_Dark},
    {u"Windows10 Purple", u"Lilian", kSD_Dark},
    {u"Windows10 SlateGray", u"Darkroom", kSD_Dark},
};

CMasterStyleManager* MenuHandlerInstance() {
  static auto* instance = new CMasterStyleManager;  // lives as long as the process
  return instance;
}

}  // namespace

// ---------------------------------------------------------------------------
CStyleInfo::CStyleInfo() : mResourceNameFormat(FormatOf(kSD_Light)) {}

CStyleInfo::CStyleInfo(const UnicodeString& vclStyleName, EStyleDesign design)
    : CStyleInfo(vclStyleName, u"VCLStyle", u"VCLStyle", design) {}

CStyleInfo::CStyleInfo(const UnicodeString& vclStyleName, const UnicodeString& primarySkinName, EStyleDesign design)
    : CStyleInfo(vclStyleName, primarySkinName, u"VCLStyle", design) {}

CStyleInfo::CStyleInfo(const UnicodeString& vclStyleName, const UnicodeString& primarySkinName,
                       const UnicodeString& skinName, EStyleDesign design)
    : mVclStyleName(vclStyleName),
      mPrimarySkinName(primarySkinName),
      mSkinName(skinName),
      mResourceNameFormat(FormatOf(design)),
      mDesign(design) {}

bool CStyleInfo::Exists() const {
  return CVclStyleManager::Exists(mVclStyleName) || CVclStyleManager::IsValidStyle(mFileName);
}

UnicodeString CStyleInfo::BuildStyleResourceName(const UnicodeString& baseName) const {
  return PutInto(mResourceNameFormat, baseName);
}

UnicodeString CStyleInfo::BuildStyleResourceName(const UnicodeString& baseName, EStyleDesign design) {
  return PutInto(FormatOf(design), baseName);
}

void CStyleInfo::RegisterNotification(TComponent* component, OnStyleChangedT handler) {
  CStyleChangedNotification::Register(component, handler);
}

void CStyleInfo::UnRegisterNotification(TComponent* component) { CStyleChangedNotification::UnRegister(component); }

CStyleInfo* CStyleInfo::Get() { return CMasterStyleManager::GetStyleInfo(); }

// ---------------------------------------------------------------------------
CStyleChangedNotification::CMap& CStyleChangedNotification::Map() {
  static auto* map = new CMap;
  return *map;
}

void CStyleChangedNotification::Register(TComponent* component, OnStyleChangedT handler) {
  Map()[component] = handler;
}

void CStyleChangedNotification::UnRegister(TComponent* component) { Map().erase(component); }

void CStyleChangedNotification::Notify(const CStyleInfo& style) {
  std::vector<TComponent*> components;
  for (auto& [component, handler] : Map()) components.push_back(component);
  for (TComponent* component : components) {
    auto it = Map().find(component);
    if (it == Map().end()) continue;
    OnStyleChangedT handler = it->second;
    if (handler) handler(style);
  }
}

// ---------------------------------------------------------------------------
CStyleInfo& CMasterStyleManager::DefaultStyleInfo() {
  static auto* info = new CStyleInfo;
  return *info;
}

CStyleInfo*& CMasterStyleManager::StyleInfo() {
  static auto* current = new Attached<CStyleInfo*>;
  return current->Get([] { return &DefaultStyleInfo(); });
}

UnicodeString& CMasterStyleManager::mDirectoryName() {
  static auto* folder = new Attached<UnicodeString>;
  return folder->Get([] { return UnicodeString(); });
}

// The tables of earlier attachments stay (a style info taken from one stays valid).
CStyleInfoMap& CMasterStyleManager::StyleMap() {
  static auto* map = new System::ProcessCaches::TCachedObject<CStyleInfoMap, false>;
  return map->Get([] { return std::make_unique<CStyleInfoMap>(); });
}

bool& CMasterStyleManager::UseDevExSkin() {
  static auto* use = new Attached<bool>;
  return use->Get([] { return false; });
}

OnStyleChangedT& CMasterStyleManager::OnStyleChanged() {
  static auto* handler = new Attached<OnStyleChangedT>;
  return handler->Get([] { return OnStyleChangedT(); });
}

void CMasterStyleManager::RegisterDefaultStyles(bool useDevExSkin) {
  UseDevExSkin() = useDevExSkin;
  for (const DefaultStyle& s : kDefaultStyles) {
    if (s.primarySkin)
      RegisterStyle(s.name, CStyleInfo(s.name, s.primarySkin, s.design));
    else
      RegisterStyle(s.name, CStyleInfo(s.name, s.design));
  }
}

void CMasterStyleManager::RegisterFromDirectory(const UnicodeString& folder) {
  mDirectoryName() = folder;
  if (!DirectoryExists(folder)) return;
  auto files = System::Ioutils::TDirectory::GetFiles(folder, u"*.vsf");
  for (int i = 0; i < files.Length(); ++i) {
    const UnicodeString& path = files[i];
    UnicodeString name = ExtractFileName(path);
    for (int at = name.Length(); at >= 1; --at) {
      if (name[at] == u'.') {
        name = name.SubString(1, at - 1);
        break;
      }
    }
    auto it = StyleMap().find(name);
    if (it != StyleMap().end()) {
      it->second.mFileName = path;
      continue;
    }
    UnicodeString upper = AnsiUpperCase(name);
    EStyleDesign design = (upper.Pos(u"DARK") > 0 || upper.Pos(u"BLACK") > 0) ? kSD_Dark : kSD_Light;
    CStyleInfo info(name, design);
    info.mFileName = path;
    RegisterStyle(name, info);
  }
  if (!StyleMap().empty() && StyleMap().find(u"Windows") == StyleMap().end())
    RegisterStyle(u"Windows", CStyleInfo(u"Windows", kSD_Light));
}

void CMasterStyleManager::RegisterStyle(const UnicodeString& name, const CStyleInfo& info) {
  CStyleInfo copy = info;
  copy.mID = ++LastID();
  copy.mName = name;
  auto it = StyleMap().find(name);
  if (it != StyleMap().end())
    it->second = copy;
  else
    StyleMap().emplace(name, copy);
}

void CMasterStyleManager::RegisterStyle(const UnicodeString& name, const UnicodeString& vclStyleName,
                                        const UnicodeString& primarySkinName, EStyleDesign design) {
  RegisterStyle(name, CStyleInfo(vclStyleName, primarySkinName, design));
}

void CMasterStyleManager::RegisterStyle(const UnicodeString& name, const UnicodeString& vclStyleName,
                                        const UnicodeString& primarySkinName, const UnicodeString& skinName,
                                        EStyleDesign design) {
  RegisterStyle(name, CStyleInfo(vclStyleName, primarySkinName, skinName, design));
}

CStyleInfo* CMasterStyleManager::SetStyle(const UnicodeString& name) {
  if (StyleMap().empty()) return nullptr;
  auto it = StyleMap().find(name);
  if (it == StyleMap().end()) return nullptr;
  CStyleInfo* style = &it->second;
  StyleInfo() = style;
  if (!style->mFileName.IsEmpty())
    CVclStyleManager::LoadAndSetStyle(style->mFileName);
  else
    CVclStyleManager::TrySetStyle(style->mVclStyleName);
  if (UseDevExSkin()) {
    CPrimarySkinManager::SetSkin(style->mPrimarySkinName);
    CSkinManager::SetSkin(style->mSkinName);
  }
  CStyleChangedNotification::Notify(*style);
  if (OnStyleChanged()) OnStyleChanged()(*style);
  return style;
}

const CStyleInfo* CMasterStyleManager::FindStyleInfo(const UnicodeString& name) {
  auto it = StyleMap().find(name);
  return it == StyleMap().end() ? nullptr : &it->second;
}

const CStyleInfo* CMasterStyleManager::FindVclStyleInfo(const UnicodeString& vclStyleName) {
  auto it = StyleMap().find(vclStyleName);
  if (it != StyleMap().end() && it->second.mVclStyleName == vclStyleName) return &it->second;
  for (auto& [name, info] : StyleMap())
    if (info.mVclStyleName == vclStyleName) return &info;
  return nullptr;
}

CStyleInfo* CMasterStyleManager::GetStyleInfo() { return StyleInfo(); }

UnicodeString CMasterStyleManager::GetStyleName() { return CVclStyleManager::GetStyleName(); }

int CMasterStyleManager::GetStyleNames(TStrings* list) {
  if (!list) return -1;
  list->Clear();
  for (auto& [name, info] : StyleMap())
    if (info.Exists()) list->Add(name);
  return GetStyleIndex(list);
}

int CMasterStyleManager::GetStyleIndex(TStrings* list) {
  if (!list || StyleInfo()->mName.IsEmpty()) return -1;
  return list->IndexOf(StyleInfo()->mName);
}

void CMasterStyleManager::AddStyleMenusTo(TMenuItem* item) {
  if (!item) return;
  CMasterStyleManager* handler = MenuHandlerInstance();
  item->SetOnClick(TNotifyEvent(handler, &CMasterStyleManager::MasterMenuClick));
  for (auto& [name, info] : StyleMap()) {
    if (!info.Exists()) continue;
    auto* sub = new TMenuItem(nullptr);
    sub->SetCaption(name);
    sub->SetOnClick(TNotifyEvent(handler, &CMasterStyleManager::StyleItemClick));
    sub->SetRadioItem(true);
    sub->SetGroupIndex(0);
    item->Add(sub);
  }
}

void CMasterStyleManager::SerOnStyleChanged(OnStyleChangedT handler) { OnStyleChanged() = handler; }

void CMasterStyleManager::MasterMenuClick(System::TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item) return;
  if (TMenuItem* current = item->Find(StyleInfo()->mName)) current->SetChecked(true);
}

void CMasterStyleManager::StyleItemClick(System::TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item) return;
  UnicodeString caption = item->Caption();
  if (int at = caption.Pos(u"&")) caption.Delete(at, 1);
  SetStyle(caption);
}

// ---------------------------------------------------------------------------
void Init() {
  CSkinManager::InitVclStyleAdapter();
  RegisterDefaultMasterStyles();
}

void RegisterDefaultMasterStyles() { CMasterStyleManager::RegisterDefaultStyles(false); }

void RegisterFromDirectory(const UnicodeString& folder) { CMasterStyleManager::RegisterFromDirectory(folder); }

void RegisterMasterStyle(const UnicodeString& name, const UnicodeString& vclStyleName,
                         const UnicodeString& primarySkinName, EStyleDesign design) {
  CMasterStyleManager::RegisterStyle(name, vclStyleName, primarySkinName, design);
}

void RegisterMasterStyle(const UnicodeString& name, const UnicodeString& vclStyleName,
                         const UnicodeString& primarySkinName, const UnicodeString& skinName, EStyleDesign design) {
  CMasterStyleManager::RegisterStyle(name, vclStyleName, primarySkinName, skinName, design);
}

void AddMasterStyleMenusTo(TMenuItem* item) { CMasterStyleManager::AddStyleMenusTo(item); }
int GetMasterStyleNames(TStrings* list) { return CMasterStyleManager::GetStyleNames(list); }
int GetMasterStyleIndex(TStrings* list) { return CMasterStyleManager::GetStyleIndex(list); }

bool SetMasterStyle(const UnicodeString& name) {
  if (name.IsEmpty()) return false;
  return CMasterStyleManager::SetStyle(name) != nullptr;
}

UnicodeString GetMasterStyleName() { return CMasterStyleManager::GetStyleInfo()->mName; }
int GetMasterStyleID() { return CMasterStyleManager::GetStyleInfo()->mID; }
CStyleInfo* GetMasterStyleInfo() { return CMasterStyleManager::GetStyleInfo(); }
bool IsMasterStyleDark() { return CMasterStyleManager::GetStyleInfo()->mDesign == kSD_Dark; }

UnicodeString BuildMasterStyleResourceName(const UnicodeString& baseName) {
  return CMasterStyleManager::GetStyleInfo()->BuildStyleResourceName(baseName);
}

UnicodeString BuildMasterStyleResourceName(const UnicodeString& baseName, EStyleDesign design) {
  return CStyleInfo::BuildStyleResourceName(baseName, design);
}

int GetVclStyleNames(TStrings* list) { return CVclStyleManager::GetStyleNames(list); }
int GetVclStyleIndex(TStrings* list) { return CVclStyleManager::GetStyleIndex(list); }
void SetVclStyle(const UnicodeString& name) { CVclStyleManager::SetStyle(name); }
UnicodeString GetVclStyleName() { return CVclStyleManager::GetStyleName(); }
Vcl::Graphics::TColor GetVclSystemColor(Vcl::Graphics::TColor color) { return CVclStyleManager::GetSystemColor(color); }
bool GetVclSystemColors(Vcl::Graphics::TColor& color1, Vcl::Graphics::TColor& color2) {
  return CVclStyleManager::GetSystemColors(color1, color2);
}
void UnRegisterSysPopupStyleHook() { CVclStyleManager::UnRegisterSysPopupStyleHook(); }

int GetDevExPrimarySkinNames(TStrings* list) { return CPrimarySkinManager::GetSkinNames(list); }
int GetDevExPrimarySkinIndex(TStrings* list) { return CPrimarySkinManager::GetSkinIndex(list); }
void SetDevExPrimarySkin(const UnicodeString& name) { CPrimarySkinManager::SetSkin(name); }
UnicodeString GetDevExPrimarySkinName() { return CPrimarySkinManager::GetSkinName(); }
void SubscribePrimarySkinLookAndFeel(Cxlookandfeels::TcxLookAndFeel* lookAndFeel) {
  CPrimarySkinManager::SubscribeLookAndFeel(lookAndFeel);
}

int GetDevExSkinNames(TStrings* list) { return CSkinManager::GetSkinNames(list); }
int GetDevExSkinIndex(TStrings* list) { return CSkinManager::GetSkinIndex(list); }
void SetDevExSkin(const UnicodeString& name) { CSkinManager::SetSkin(name); }
UnicodeString GetDevExSkinName() { return CSkinManager::GetSkinName(); }
void SuppressDevExSkin(Cxlookandfeels::TcxLookAndFeel* lookAndFeel) { CSkinManager::SuppressDevExSkin(lookAndFeel); }

}  // namespace VclStyles
