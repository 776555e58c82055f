// TCTL_i18n: a component with empty translation hooks that derived components fill.
#pragma once

#include "platform/rtl/Rtl_classes.h"

class TCTL_i18n : public System::Classes::TComponent {
  PLATFORM_COMPONENT_CLASS(TCTL_i18n, System::Classes::TComponent, "TCTL_i18n")
 public:
  explicit TCTL_i18n(System::Classes::TComponent* owner) : TComponent(owner) {}

  // DoExecute / DoApply with the component as Sender.
  void Execute() { DoExecute(this); }
  void Apply() { DoApply(this); }
  // Once after being read from a form at run time (not in the designer): InsertMenuItems.
  void Loaded() override;
  void InsertMenuItems() {}

  virtual void DoExecute(System::TObject* Sender) { (void)Sender; }
  virtual void DoSave(System::TObject* Sender) { (void)Sender; }
  virtual void DoApply(System::TObject* Sender) { (void)Sender; }
};
