// A menu item of the saved-filter submenu: a click loads and applies its filter.
#pragma once

#include "platform/Platform.h"

namespace DB {

class AFilterManager;

class TFilterMenuItem : public Vcl::Menus::TMenuItem {
  PLATFORM_COMPONENT_CLASS(TFilterMenuItem, Vcl::Menus::TMenuItem, "TFilterMenuItem")
 public:
  using UnicodeString = System::UnicodeString;

  explicit TFilterMenuItem(System::Classes::TComponent* owner) : TFilterMenuItem(owner, nullptr, UnicodeString()) {}
  // Captioned with the display name; the manager stays the caller's.
  TFilterMenuItem(System::Classes::TComponent* owner, AFilterManager* manager, const UnicodeString& name);

  // Loads and applies the filter without notifying; checked when that worked.
  void DoClick(System::TObject* Sender);

  AFilterManager* getManager() const { return fManager; }
  const UnicodeString& getName() const { return fName; }

 private:
  AFilterManager* fManager;
  UnicodeString fName;
};

}  // namespace DB
