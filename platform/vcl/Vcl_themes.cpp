/*
 * Holds the registered styles in one process-wide registry and puts the chosen one on the Qt
 * application as a palette. A style file is an ini file that ReadStyleFile turns into a name and a
 * QPalette; LoadFromFile registers it without activating it, and SetStyle hands it to Apply, which
 * also rebuilds the open forms' windows. The registry owns the styles, so the handles and pointers
 * given out last until it is reset. It also keeps the system hook set and the hook classes by
 * control class name.
 */
#include "platform/vcl/Vcl_themes.h"

#include <QApplication>
#include <QMetaEnum>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/rtl/Rtl_files.h"
#include "platform/rtl/Rtl_inifiles.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Themes {

namespace {

// A TColor keeps red in its low byte and blue in the third, the reverse of the usual RRGGBB:
// 0xFF9933 gives red 0x33, green 0x99, blue 0xFF.
QColor QColorOf(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
TColor TColorOf(const QColor& c) { return TColor(c.red() | (c.green() << 8) | (c.blue() << 16)); }

// The palette role a system colour reads (as ColorToRGB reads the application palette).
bool RoleOf(int index, QPalette::ColorGroup& group, QPalette::ColorRole& role) {
  group = QPalette::Active;
  // Several system colours share a role, so one palette entry drives them all. Index 25 and those
  // above 30 have no role, and GetSystemColor then returns its argument unchanged.
  switch (index) {
    case 0: case 15: role = QPalette::Button; return true;
    case 1: case 4: case 30: role = QPalette::Window; return true;
    case 2: case 13: case 27: case 29: role = QPalette::Highlight; return true;
    case 3: case 28: group = QPalette::Inactive; role = QPalette::Highlight; return true;
    case 5: role = QPalette::Base; return true;
    case 6: case 21: role = QPalette::Shadow; return true;
    case 7: role = QPalette::WindowText; return true;
    case 8: role = QPalette::Text; return true;
    case 9: case 14: role = QPalette::HighlightedText; return true;
    case 10: case 11: case 16: role = QPalette::Mid; return true;
    case 12: role = QPalette::Dark; return true;
    case 17: group = QPalette::Disabled; role = QPalette::Text; return true;
    case 18: role = QPalette::ButtonText; return true;
    case 19: group = QPalette::Inactive; role = QPalette::HighlightedText; return true;
    case 20: role = QPalette::Light; return true;
    case 22: role = QPalette::Midlight; return true;
    case 23: role = QPalette::ToolTipText; return true;
    case 24: role = QPalette::ToolTipBase; return true;
    case 26: role = QPalette::Link; return true;
    default: return false;
  }
}

QColor Mix(const QColor& a, const QColor& b) {
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// Takes the midpoint of active window text and window: black on 0xF0 gives 120 per channel. It
// must run after the other colours are set, both to read the final ones and because setColor
// without a group also overwrites the disabled group.
void GreyDisabledText(QPalette& p) {
  QColor grey = Mix(p.color(QPalette::Active, QPalette::WindowText), p.color(QPalette::Active, QPalette::Window));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, grey);
}

// The light scheme of the system style (the classic Windows colours).
QPalette SystemPalette() {
  QColor face(0xF0, 0xF0, 0xF0);
  QPalette p(face, face);
  p.setColor(QPalette::WindowText, Qt::black);
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::ButtonText, Qt::black);
  p.setColor(QPalette::Light, Qt::white);
  p.setColor(QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
  p.setColor(QPalette::Mid, QColor(0xA0, 0xA0, 0xA0));
  p.setColor(QPalette::Dark, QColor(0xAB, 0xAB, 0xAB));
  p.setColor(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
  p.setColor(QPalette::Highlight, QColor(0x33, 0x99, 0xFF));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
  p.setColor(QPalette::ToolTipText, Qt::black);
  p.setColor(QPalette::Link, QColor(0x00, 0x66, 0xCC));
  // These two follow the general Highlight and HighlightedText calls, which set all groups and
  // would otherwise overwrite them.
  p.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xBF, 0xCD, 0xDB));
  p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
  GreyDisabledText(p);
  return p;
}

struct LoadedStyle {
  TStyleInfo info;
  QPalette palette;
};

// Reads a style file; false when it is no style file of ours.
bool ReadStyleFile(const UnicodeString& fileName, LoadedStyle& out) {
  if (fileName.IsEmpty() || !System::Sysutils::FileExists(fileName)) return false;
  std::ifstream in(System::UTF8String(fileName).c_str(), std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A NUL byte marks a binary file, which is turned away before the ini parser sees it.
  if (bytes.find('\0') != std::string::npos) return false;
  System::Inifiles::TMemIniFile ini(fileName);
  // Filled locally and moved to out only at the end, so a failed read leaves the caller's value as
  // it was.
  LoadedStyle s;
  s.info.Name = ini.ReadString(u"Style", u"Name", u"").Trim();
  // The name is the one required entry, since styles are looked up by it.
  if (s.info.Name.IsEmpty()) return false;
  s.info.Author = ini.ReadString(u"Style", u"Author", u"");
  s.info.AuthorEMail = ini.ReadString(u"Style", u"AuthorEMail", u"");
  s.info.AuthorURL = ini.ReadString(u"Style", u"AuthorURL", u"");
  s.info.Version = ini.ReadString(u"Style", u"Version", u"");

  std::map<QPalette::ColorRole, QColor> roles;
  QMetaEnum meta = QMetaEnum::fromType<QPalette::ColorRole>();
  // The keys of the Palette section are Qt's own role names, such as Window or ButtonText; absent
  // or blank ones are skipped.
  for (int i = 0; i < meta.keyCount(); ++i) {
    auto role = QPalette::ColorRole(meta.value(i));
    // NColorRoles is the number of roles, not a role.
    if (role >= QPalette::NColorRoles) continue;
    UnicodeString text = ini.ReadString(u"Palette", Vcl::Detail::U(QString::fromLatin1(meta.key(i))), u"").Trim();
    if (text.IsEmpty()) continue;
    try {
      roles[role] = QColorOf(Vcl::Graphics::StringToColor(text) & 0xFFFFFF);
    } catch (const System::Sysutils::Exception&) {
      // A single unreadable colour rejects the whole file.
      return false;
    }
  }
  QPalette p = SystemPalette();
  auto window = roles.find(QPalette::Window);
  auto button = roles.find(QPalette::Button);
  // Given a window or button colour, the base palette is derived from it, so that roles the file
  // leaves out suit it instead of keeping the light system colours. If just one of the two is
  // given, it serves for both.
  if (window != roles.end() || button != roles.end()) {
    QColor w = window != roles.end() ? window->second : button->second;
    QColor b = button != roles.end() ? button->second : w;
    p = QPalette(b, w);
  }
  // Colours named in the file go on last and win over derived ones.
  for (const auto& [role, color] : roles) p.setColor(role, color);
  GreyDisabledText(p);
  s.palette = p;
  out = std::move(s);
  return true;
}

// active points into styles and is never null after construction. The styles are held by
// unique_ptr, so their addresses stay put when the vector grows.
struct Registry {
  std::vector<std::unique_ptr<TCustomStyleServices>> styles;
  TCustomStyleServices* active = nullptr;
  TSystemHooks hooks = TSystemHooks() << shMenus << shDialogs << shToolTips;
  std::map<UnicodeString, TSysStyleHookClass> sysHooks;

  Registry() { Reset(); }
  // Frees every loaded style, which makes earlier handles invalid, and starts again with the
  // system style as first entry.
  void Reset() {
    styles.clear();
    TStyleInfo info;
    info.Name = u"Windows";
    styles.push_back(std::make_unique<TCustomStyleServices>(info, SystemPalette(), true));
    active = styles.front().get();
    hooks = TSystemHooks() << shMenus << shDialogs << shToolTips;
    sysHooks.clear();
    // Lookups use upper-case keys; this one has no letters, so it matches as written.
    sysHooks[u"#32768"] = TSysPopupStyleHook::StaticClass();
  }
};

// Allocated once and never deleted, so it can still be used while static objects are being
// destroyed at exit.
Registry& Reg() {
  static auto* r = new Registry;
  return *r;
}

// Puts the style on the application and rebuilds the forms' windows with it.
void Apply(TCustomStyleServices* style) {
  // Recorded before the application check, so the active style changes even without a
  // QApplication.
  Reg().active = style;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return;
  // Fusion draws from the palette, which native styles may partly ignore. It is set only when
  // another style is in use.
  if (QApplication::style()->name().compare(u"fusion", Qt::CaseInsensitive) != 0) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  }
  QApplication::setPalette(style->Palette());
  if (!Vcl::Forms::Screen) return;
  // The forms are copied first, so the loop does not depend on Screen's list while windows are
  // rebuilt. Forms without a handle are passed over.
  std::vector<Vcl::Forms::TCustomForm*> forms;
  for (int i = 0; i < Vcl::Forms::Screen->CustomFormCount(); ++i) forms.push_back(Vcl::Forms::Screen->CustomForms(i));
  for (auto* form : forms)
    if (form->HandleAllocated()) form->RecreateWnd();
}

}  // namespace

TCustomStyleServices::TCustomStyleServices(const TStyleInfo& info, const QPalette& palette, bool systemStyle)
    : info_(info), palette_(std::make_unique<QPalette>(palette)), system_(systemStyle) {}

// Defined here, where QPalette is a complete type, as the unique_ptr needs in order to delete it.
TCustomStyleServices::~TCustomStyleServices() = default;

// Only a custom style translates: index 5, for instance, gives its Base colour. Under the system
// style, and for colours that are not system colours, the argument comes back as it is.
TColor TCustomStyleServices::GetSystemColor(TColor color) const {
  if (system_ || !Vcl::Graphics::IsSystemColor(color)) return color;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
  if (!RoleOf(int(uint32_t(color) & 0xFF), group, role)) return color;
  return TColorOf(palette_->color(group, role));
}

// Dark means that the text is lighter than the window. The system style has black on 0xF0, so it
// is not.
bool TCustomStyleServices::IsDark() const {
  return palette_->color(QPalette::Active, QPalette::Window).lightness() <
         palette_->color(QPalette::Active, QPalette::WindowText).lightness();
}

System::DynamicArray<UnicodeString> TStyleManager::StyleNames() {
  System::DynamicArray<UnicodeString> names;
  names.set_length(int(Reg().styles.size()));
  for (size_t i = 0; i < Reg().styles.size(); ++i) names[int(i)] = Reg().styles[i]->Name();
  return names;
}

// Returns null for an unknown name, which SetStyle turns into an exception and LoadFromFile reads
// as a free name.
TCustomStyleServices* TStyleManager::Style(const UnicodeString& name) {
  for (auto& s : Reg().styles)
    if (s->Name() == name) return s.get();
  return nullptr;
}

TCustomStyleServices* TStyleManager::ActiveStyle() { return Reg().active; }

bool TStyleManager::IsCustomStyleActive() { return !Reg().active->IsSystemStyle(); }

void TStyleManager::SetStyle(const UnicodeString& name) {
  TCustomStyleServices* style = Style(name);
  if (!style) throw EStyleNotFound(u"Style '" + name + u"' not found");
  Apply(style);
}

void TStyleManager::SetStyle(TStyleServicesHandle handle) {
  // The handle is only compared, never dereferenced, so an unknown or null one ends in the
  // exception.
  for (auto& s : Reg().styles)
    if (s.get() == handle) return Apply(s.get());
  throw EStyleNotFound(UnicodeString(u"Style not found"));
}

bool TStyleManager::TrySetStyle(const UnicodeString& name, bool showErrors) {
  try {
    SetStyle(name);
    return true;
  } catch (EStyleEngineException& e) {
    if (showErrors && Vcl::Forms::Application) Vcl::Forms::Application->ShowException(&e);
    return false;
  }
}

bool TStyleManager::IsValidStyle(const UnicodeString& fileName) {
  TStyleInfo info;
  return IsValidStyle(fileName, info);
}

bool TStyleManager::IsValidStyle(const UnicodeString& fileName, TStyleInfo& info) {
  LoadedStyle s;
  if (!ReadStyleFile(fileName, s)) return false;
  info = s.info;
  return true;
}

// Both checks come before the push, so a failed load leaves the registry unchanged. The name
// "Windows" is already taken by the system style. The registry keeps ownership of the returned
// style.
TStyleServicesHandle TStyleManager::LoadFromFile(const UnicodeString& fileName) {
  LoadedStyle s;
  if (!ReadStyleFile(fileName, s)) throw EInvalidStyle(u"Invalid style file: " + fileName);
  if (Style(s.info.Name)) throw EDuplicateStyleException(u"Style '" + s.info.Name + u"' already registered");
  Reg().styles.push_back(std::make_unique<TCustomStyleServices>(s.info, s.palette, false));
  return Reg().styles.back().get();
}

TSystemHooks TStyleManager::SystemHooks() { return Reg().hooks; }

void TStyleManager::SetSystemHooks(TSystemHooks hooks) { Reg().hooks = hooks; }

void TStyleManager::ResetForTesting() {
  Reg().Reset();
  // Needed after Reset, since the application may still carry the palette of a style that is gone.
  Apply(Reg().active);
}

// Upper-casing makes the class name case-insensitive here, on removal and on lookup. Registering a
// name again replaces its hook.
void TCustomStyleEngine::RegisterSysStyleHook(const UnicodeString& sysControlClass, TSysStyleHookClass hookClass) {
  Reg().sysHooks[sysControlClass.UpperCase()] = hookClass;
}

void TCustomStyleEngine::UnRegisterSysStyleHook(const UnicodeString& sysControlClass, TSysStyleHookClass hookClass) {
  auto it = Reg().sysHooks.find(sysControlClass.UpperCase());
  // The class must match too, so unregistering a hook that has since been replaced leaves the
  // newer one in place.
  if (it != Reg().sysHooks.end() && it->second == hookClass) Reg().sysHooks.erase(it);
}

TSysStyleHookClass TCustomStyleEngine::SysStyleHook(const UnicodeString& sysControlClass) {
  auto it = Reg().sysHooks.find(sysControlClass.UpperCase());
  return it == Reg().sysHooks.end() ? nullptr : it->second;
}

// The result is the style active now; after a SetStyle, ask again.
TCustomStyleServices* StyleServices() { return Reg().active; }

}  // namespace Vcl::Themes
