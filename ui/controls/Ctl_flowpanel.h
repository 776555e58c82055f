// TCTL_FlowPanel: a flow panel with toolbar-like defaults and button settings kept for the
// application (the panel itself does not act on them).
#pragma once

#include "platform/vcl/Vcl_extctrls.h"

class TCTL_FlowPanel : public Vcl::Extctrls::TFlowPanel {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_FlowPanel, Vcl::Extctrls::TFlowPanel, "TCTL_FlowPanel")
 public:
  explicit TCTL_FlowPanel(System::Classes::TComponent* owner);

  int ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(int v) { FButtonHeight = v; }
  int ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int v) { FButtonWidth = v; }
  bool Flat() const { return FFlat; }
  void SetFlat(bool v) { FFlat = v; }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v) { FTransparent = v; }
  bool Customizable() const { return FCustomizable; }
  void SetCustomizable(bool v) { FCustomizable = v; }

 private:
  int FButtonHeight = 22;
  int FButtonWidth = 23;
  bool FFlat = true;
  bool FTransparent = false;
  bool FCustomizable = false;
};
