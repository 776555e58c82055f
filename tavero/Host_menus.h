// The host twin of a menu item.
#pragma once

#include "platform/rtl/Rtl_object.h"
#include "tavero/Host.h"

namespace Tavero {

class CMenuItemTwin;

class CMenuClicker : public System::TObject {
 public:
  explicit CMenuClicker(CMenuItemTwin* twin) : FTwin(twin) {}
  void Clicked(System::TObject* sender);

 private:
  CMenuItemTwin* FTwin;
};

class CMenuItemTwin : public CHostObject {
 public:
  explicit CMenuItemTwin(void* addInObject);
  ~CMenuItemTwin() override;
  Vcl::Menus::TMenuItem* Item = nullptr;  // owned, also while it hangs in a menu
  int32_t Command = 0;
  int32_t Owner = 0;  // handle of the parent item; 0 in a host menu or alone

 private:
  CMenuClicker* FClicker;
};

// The host menu item of a linked item with this command (null when none).
Vcl::Menus::TMenuItem* FindMenuItemByCommand(int command);

}  // namespace Tavero
