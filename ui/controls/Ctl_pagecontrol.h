// TCTL_PageControl: a page control whose tab index cannot leave the active page without a tab.
#pragma once

#include "platform/vcl/Vcl_tabs.h"

class TCTL_PageControl : public Vcl::Comctrls::TPageControl {
  PLATFORM_COMPONENT_CLASS(TCTL_PageControl, Vcl::Comctrls::TPageControl, "TCTL_PageControl")
 public:
  explicit TCTL_PageControl(System::Classes::TComponent* owner) : TPageControl(owner) {}

  // With an active page only 0 <= index < PageCount passes; without one any index does.
  void SetTabIndex(int index) override;

  // Kept for the application; the library does not read it.
  int FUserData = 0;
};
