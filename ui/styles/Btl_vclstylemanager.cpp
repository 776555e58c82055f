#include "ui/styles/Btl_vclstylemanager.h"

#include "platform/Platform.h"
#include "platform/vcl/Vcl_themes.h"

namespace VclStyles {

using Vcl::Themes::StyleServices;
using Vcl::Themes::TStyleManager;

namespace {

// The focus leaves the active form's control before its windows are rebuilt.
void ClearActiveControl() {
  if (!Screen) return;
  if (TCustomForm* form = Screen->ActiveCustomForm()) form->SetActiveControl(nullptr);
}

}  // namespace

int CVclStyleManager::GetStyleNames(TStrings* list) {
  if (!list) return -1;
  list->Clear();
  auto names = TStyleManager::StyleNames();
  for (int i = 0; i < names.Length(); ++i) list->Add(names[i]);
  return GetStyleIndex(list);
}

int CVclStyleManager::GetStyleIndex(TStrings* list) {
  auto* active = TStyleManager::ActiveStyle();
  if (!active || !list) return -1;
  return list->IndexOf(active->Name());
}

bool CVclStyleManager::Exists(const UnicodeString& styleName) { return TStyleManager::Style(styleName) != nullptr; }

bool CVclStyleManager::IsValidStyle(const UnicodeString& fileName) {
  if (fileName.IsEmpty() || !FileExists(fileName)) return false;
  return TStyleManager::IsValidStyle(fileName);
}

bool CVclStyleManager::LoadAndSetStyle(const UnicodeString& fileName) {
  if (fileName.IsEmpty() || !FileExists(fileName)) return false;
  Vcl::Themes::TStyleInfo info;
  if (!TStyleManager::IsValidStyle(fileName, info)) return false;
  ClearActiveControl();
  if (!TStyleManager::TrySetStyle(info.Name, false)) {
    try {
      TStyleManager::SetStyle(TStyleManager::LoadFromFile(fileName));
    } catch (const Vcl::Themes::EStyleEngineException&) {
      return false;  // the file changed since it was checked
    }
  }
  return true;
}

void CVclStyleManager::SetStyle(const UnicodeString& styleName) {
  ClearActiveControl();
  TStyleManager::TrySetStyle(styleName, true);
}

void CVclStyleManager::TrySetStyle(const UnicodeString& styleName) { SetStyle(styleName); }

UnicodeString CVclStyleManager::GetStyleName() {
  auto* active = TStyleManager::ActiveStyle();
  return active ? active->Name() : UnicodeString();
}

bool CVclStyleManager::IsCustomStyle() {
  auto* services = StyleServices();
  return services && services->Enabled() && !services->GetIsSystemStyle();
}

TColor CVclStyleManager::GetSystemColor(TColor color) {
  if (!IsCustomStyle()) return color;
  return StyleServices()->GetSystemColor(color);
}

bool CVclStyleManager::GetSystemColors(TColor& color1, TColor& color2) {
  if (!IsCustomStyle()) return false;
  color1 = StyleServices()->GetSystemColor(color1);
  color2 = StyleServices()->GetSystemColor(color2);
  return true;
}

void CVclStyleManager::UnRegisterSysPopupStyleHook() {
  TStyleManager::SetSystemHooks(TStyleManager::SystemHooks() >> Vcl::Themes::shMenus);
  Vcl::Themes::TCustomStyleEngine::UnRegisterSysStyleHook(u"#32768",
                                                          Vcl::Themes::TSysPopupStyleHook::StaticClass());
}

}  // namespace VclStyles
