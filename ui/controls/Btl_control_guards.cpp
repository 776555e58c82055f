/*
 * Each guard records a control's or menu item's state in its constructor, changes it, and writes
 * the recorded value back in its destructor. For controls the work is split: the base class
 * records and restores, while the derived constructor body, which runs after the base constructor,
 * makes the change. Two free functions deal with forms: one tests whether a form touches the
 * desktop, the other climbs the parent chain.
 */
#include "ui/controls/Btl_control_guards.h"

namespace BTL {

namespace {

// Restoring runs in destructors: errors are dropped while an exception unwinds, and never
// leave the destructor.
template <class F>
void Restore(F&& f) noexcept {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

// A null control records false here, but the destructor then skips the write.
AResetVisibleControl::AResetVisibleControl(TControl* control)
    : fControl(control), fVisible(control && control->Visible()) {}

AResetVisibleControl::~AResetVisibleControl() {
  if (fControl) Restore([&] { fControl->SetVisible(fVisible); });
}

CShowControl::CShowControl(TControl* control) : AResetVisibleControl(control) {
  if (fControl) fControl->SetVisible(true);
}

CHideControl::CHideControl(TControl* control) : AResetVisibleControl(control) {
  if (fControl) fControl->SetVisible(false);
}

AResetEnableControl::AResetEnableControl(TControl* control)
    : fControl(control), fEnabled(control && control->Enabled()) {}

AResetEnableControl::~AResetEnableControl() {
  if (fControl) Restore([&] { fControl->SetEnabled(fEnabled); });
}

CEnableControl::CEnableControl(TControl* control) : AResetEnableControl(control) {
  if (fControl) fControl->SetEnabled(true);
}

CDisableControl::CDisableControl(TControl* control) : AResetEnableControl(control) {
  if (fControl) fControl->SetEnabled(false);
}

CDisableMenu::CDisableMenu(TMenuItem* item) : fItem(item), fEnabled(item && item->Enabled()) {
  if (fItem) fItem->SetEnabled(false);
}

CDisableMenu::~CDisableMenu() {
  if (fItem) Restore([&] { fItem->SetEnabled(fEnabled); });
}

void MakeFullyVisible(TForm* form) {
  if (!form || !Screen) return;
  const TRect bounds = form->BoundsRect();
  const TRect desktop = Screen->DesktopRect();
  // The strict comparisons demand shared area: with the desktop starting at 0, a form 400 wide at
  // Left -400 has Right 0 and counts as off, while Left -399 gives Right 1 and stays.
  if (bounds.Bottom > desktop.Top && bounds.Left < desktop.Right && bounds.Top < desktop.Bottom &&
      bounds.Right > desktop.Left)
    return;
  form->MakeFullyVisible(nullptr);
}

TForm* GetFormOf(TWinControl* control) {
  if (!control) return nullptr;
  while (control->Parent()) control = control->Parent();
  return dynamic_cast<TForm*>(control);
}

}  // namespace BTL
