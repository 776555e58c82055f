// Scoped guards that show, hide, enable or disable a control or disable a menu item for
// their lifetime and put the former state back on every exit; a helper that brings back a
// form lying wholly off the desktop, and the form a control lies on. With a null control or
// item a guard does nothing. User-interface thread only; the control must outlive its guard.
#pragma once

#include "platform/Platform.h"

namespace BTL {

// Puts the control's Visible back as it was at construction.
class AResetVisibleControl {
 public:
  explicit AResetVisibleControl(TControl* control);
  ~AResetVisibleControl();
  AResetVisibleControl(const AResetVisibleControl&) = delete;
  AResetVisibleControl& operator=(const AResetVisibleControl&) = delete;

 protected:
  TControl* fControl;
  bool fVisible;
};

class CShowControl : public AResetVisibleControl {
 public:
  explicit CShowControl(TControl* control);
};

class CHideControl : public AResetVisibleControl {
 public:
  explicit CHideControl(TControl* control);
};

// Puts the control's Enabled back as it was at construction.
class AResetEnableControl {
 public:
  explicit AResetEnableControl(TControl* control);
  ~AResetEnableControl();
  AResetEnableControl(const AResetEnableControl&) = delete;
  AResetEnableControl& operator=(const AResetEnableControl&) = delete;

 protected:
  TControl* fControl;
  bool fEnabled;
};

class CEnableControl : public AResetEnableControl {
 public:
  explicit CEnableControl(TControl* control);
};

class CDisableControl : public AResetEnableControl {
 public:
  explicit CDisableControl(TControl* control);
};

// Disables the menu item; puts its Enabled back at the end.
class CDisableMenu {
 public:
  explicit CDisableMenu(TMenuItem* item);
  ~CDisableMenu();
  CDisableMenu(const CDisableMenu&) = delete;
  CDisableMenu& operator=(const CDisableMenu&) = delete;

 private:
  TMenuItem* fItem;
  bool fEnabled;
};

// A form whose bounds do not overlap the screen's desktop at all is moved onto it (the
// form's own MakeFullyVisible); a form that is only partly off the desktop stays.
void MakeFullyVisible(TForm* form);
// The control at the top of the Parent chain when it is a TForm; null otherwise.
TForm* GetFormOf(TWinControl* control);

}  // namespace BTL
