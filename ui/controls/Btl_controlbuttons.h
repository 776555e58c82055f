// A row of up to seven small buttons right of a control (as a rule an edit): ellipsis,
// clear, open, calculate, options, check and refresh. The buttons are siblings of the
// control (same parent, owned by the control), follow its bounds, visibility, enabled state
// and tab order, answer F2 / F4 / F5 / Delete on the control, and turn their clicks into the
// control's events or a default action.
//
// The owner control calls Loaded from its Loaded, SetButtonBounds from its SetBounds,
// UpdateButtons when its visibility or enabled state changes, and KeyDown from its KeyDown.
// Derived classes (data-aware controls) override the virtual operations.
#pragma once

#include <array>

#include "ui/controls/Btl_icons.h"

enum EControlButton { kCB_Ellipsis, kCB_Clear, kCB_Open, kCB_Calculate, kCB_Options, kCB_Check, kCB_Refresh };
PLATFORM_ENUM_TYPEINFO(EControlButton, kCB_Ellipsis, kCB_Clear, kCB_Open, kCB_Calculate, kCB_Options, kCB_Check,
                       kCB_Refresh)
using EControlButtons = System::Set<EControlButton, kCB_Ellipsis, kCB_Refresh>;
PLATFORM_SET_TYPEINFO(EControlButtons)

using FPtr_ControlButtonClick = System::TClosure<void(System::TObject* Sender)>;
using FPtr_ControlButtonClickEx =
    System::TClosure<void(System::TObject* iSender, EControlButton iButton, bool& oDoDefaultClickAction)>;

namespace BTL {

using Vcl::Controls::TControl;
using Vcl::Controls::TWinControl;

class AControlButtons : public System::TObject {
 public:
  struct CLayoutInfo {
    int XOffset = 0;  // between the control's right edge and the first button
    int YOffset = 0;  // added to the control's top
    int Gap = 0;      // between buttons
    int ButtonWidth = 0;
    int ButtonHeight = 0;
  };

  explicit AControlButtons(TWinControl* control);
  // Forgets the buttons; the control owns and frees them.
  ~AControlButtons() override;

  // Creates the buttons of the visible set, places them, orders their tab stops and
  // updates their state.
  virtual void Loaded();
  // Places the buttons for these control bounds (nothing while the control loads).
  void SetButtonBounds(int left, int top, int width, int height);
  // Tab orders right after the control's, in button order (only when the control is a tab stop).
  void SetButtonTabOrders();
  // Visible as the control, enabled as getEnabled.
  void UpdateButtons();
  // F2 ellipsis, F4 open, F5 options, Delete clear, when that button exists and is enabled
  // and the control is not read-only; a used key becomes 0.
  void KeyDown(WORD& key, System::Classes::TShiftState shift);
  // OnClick of every button.
  void DoButtonClick(System::TObject* sender);
  void DoEllipsisClick();
  void DoOpenClick();
  void DoCalculateClick();
  void DoOptionsClick();
  void DoClearClick();
  void DoRefreshClick();
  void CreateButtons();

  EControlButtons getVisibleButtons() const { return VisibleButtons; }
  void setVisibleButtons(EControlButtons buttons);
  UnicodeString getHint(EControlButton button) const { return Hints[button]; }
  void setHint(EControlButton button, const UnicodeString& hint);
  // The hints of ellipsis, clear, open and refresh from the host's texts (section "ids_BTL"),
  // when the text repository is loaded.
  void SetDefaultDbHints();

  TControl* getButton(EControlButton button) const { return Buttons[button]; }

  TWinControl* Control;
  std::array<TControl*, 7> Buttons{};
  EControlButtons VisibleButtons;
  FPtr_ControlButtonClick OnEllipsisClick;
  FPtr_ControlButtonClick OnOpenClick;
  FPtr_ControlButtonClick OnCalculateClick;
  FPtr_ControlButtonClick OnOptionsClick;
  FPtr_ControlButtonClick OnClearClick;
  FPtr_ControlButtonClick OnRefreshClick;
  FPtr_ControlButtonClickEx OnButtonClickEx;
  std::array<UnicodeString, 7> Hints;

 protected:
  // Empties the control when it is an edit.
  virtual void DoClearField();
  virtual void DoRefresh() {}
  // A TCTL_BitBtn owned by the control showing the icon and caption.
  virtual TControl* CreateButton(EControlButton button, const UnicodeString& caption, BTL::EIcon icon);
  // XOffset 1, YOffset 0, Gap 0, 21 x 21 buttons; a borderless edit: XOffset 2, and when it
  // is at most 21 high the buttons are centred on it.
  virtual void GetLayoutInfo(CLayoutInfo& info);
  // The ReadOnly of an edit; false for other controls.
  virtual bool getReadOnly();
  virtual bool getEnabled();

 private:
  // The button's own action (with its event or default).
  void RunAction(EControlButton button);
  bool Usable(EControlButton button) const;
};

}  // namespace BTL
