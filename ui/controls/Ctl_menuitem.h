// TCTL_MenuItem: a menu item with four data members for the application (the library sets
// them and reads none).
#pragma once

#include <cstdint>

#include "platform/rtl/Rtl_variant.h"
#include "platform/vcl/Vcl_menus.h"

class TCTL_MenuItem : public Vcl::Menus::TMenuItem {
  PLATFORM_COMPONENT_CLASS(TCTL_MenuItem, Vcl::Menus::TMenuItem, "TCTL_MenuItem")
 public:
  explicit TCTL_MenuItem(System::Classes::TComponent* owner) : TMenuItem(owner) {}

  int32_t FIndex = -1;
  int64_t FID = 0;
  System::Variant FValue;
  int32_t FFlags = 0;
};
