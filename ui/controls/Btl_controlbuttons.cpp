/*
 * Builds and runs the row of buttons beside a control. The Buttons array has one slot per
 * EControlButton value, null when that button is not in the visible set, and the same index
 * selects the look, the hint and the button's Tag. Loaded creates, places, orders and updates the
 * buttons; later changes come in through the setters and the owner's calls. Mouse clicks go
 * through DoButtonClick, where OnButtonClickEx can suppress the action, while keys and the
 * Do...Click methods go straight to RunAction.
 */
#include "ui/controls/Btl_controlbuttons.h"

#include "ui/controls/Ctl_buttons.h"

namespace BTL {

using System::Classes::TComponentStateElem;
using Vcl::Stdctrls::TCustomEdit;

namespace {

struct ButtonLook {
  const char16_t* caption;
  EIcon icon;
};

// Indexed by EControlButton, so the entries must stay in the order of the enum.
constexpr ButtonLook kLooks[7] = {
    {u"...", EIcon::None},      {u"", EIcon::Clear}, {u"", EIcon::Open},    {u"", EIcon::Calculate},
    {u"", EIcon::Options},      {u"", EIcon::Check}, {u"", EIcon::Refresh},
};

}  // namespace

AControlButtons::AControlButtons(TWinControl* control) : Control(control) {}

AControlButtons::~AControlButtons() { Buttons.fill(nullptr); }

// The buttons must exist before they can be placed or ordered. UpdateButtons comes last because it
// applies getEnabled, which a derived class may override, over the plain Enabled that
// CreateButtons used.
void AControlButtons::Loaded() {
  CreateButtons();
  SetButtonBounds(Control->Left(), Control->Top(), Control->Width(), Control->Height());
  SetButtonTabOrders();
  UpdateButtons();
}

// Brings the slots in line with VisibleButtons and may be called repeatedly: unwanted buttons are
// deleted, existing ones are kept with their handlers and hints, and missing ones are made.
void AControlButtons::CreateButtons() {
  for (int i = 0; i < 7; ++i) {
    auto b = EControlButton(i);
    if (!VisibleButtons.Contains(b)) {
      TControl* button = Buttons[i];
      // The slot is cleared before the delete, so nothing that runs during destruction finds a
      // dying button in it. For an empty slot the delete does nothing.
      Buttons[i] = nullptr;
      delete button;
      continue;
    }
    if (Buttons[i]) {
      Buttons[i]->SetVisible(Control->Visible());
      continue;
    }
    TControl* button = CreateButton(b, kLooks[i].caption, kLooks[i].icon);
    Buttons[i] = button;
    // DoButtonClick reads this Tag back to learn which button was clicked.
    button->SetTag(i);
    button->SetVisible(Control->Visible());
    button->SetEnabled(Control->Enabled());
    button->SetParent(Control->Parent());
    button->SetOnClick(System::Classes::TNotifyEvent(this, &AControlButtons::DoButtonClick));
    if (auto* w = dynamic_cast<TWinControl*>(button)) w->SetTabStop(Control->TabStop());
    // A control whose caption equals its name takes the new name as caption: keep the caption.
    const UnicodeString caption = button->Caption();
    button->SetName(Control->Name() + u"_B" + IntToStr(i));
    if (button->Caption() != caption) button->SetCaption(caption);
    button->SetHint(Hints[i]);
    button->SetShowHint(!Hints[i].IsEmpty());
  }
}

void AControlButtons::SetButtonBounds(int left, int top, int width, int height) {
  if (Control->ComponentState().Contains(System::Classes::csLoading)) return;
  CLayoutInfo info;
  GetLayoutInfo(info);
  // For a control at Left 10 and Width 100 with XOffset 1, the first button starts at 111 and the
  // next at 111 + 21 + 0 = 132. Empty slots take no room.
  int x = left + width + info.XOffset;
  const int y = top + info.YOffset;
  (void)height;
  for (TControl* button : Buttons) {
    if (!button) continue;
    // Repeated on every placement, so the buttons follow a control that has moved to another
    // parent.
    button->SetParent(Control->Parent());
    button->SetVisible(Control->Visible());
    button->SetBounds(x, y, info.ButtonWidth, info.ButtonHeight);
    x += info.ButtonWidth + info.Gap;
  }
}

void AControlButtons::SetButtonTabOrders() {
  auto state = Control->ComponentState();
  if (state.Contains(System::Classes::csLoading) || state.Contains(System::Classes::csDestroying) ||
      state.Contains(System::Classes::csDesigning) || !Control->TabStop())
    return;
  int order = Control->TabOrder();
  // A null slot fails the cast and uses up no number: with the control at 3, three existing
  // buttons get 4, 5 and 6 whichever slots they occupy.
  for (TControl* button : Buttons)
    if (auto* w = dynamic_cast<TWinControl*>(button)) w->SetTabOrder(++order);
}

void AControlButtons::UpdateButtons() {
  const bool visible = Control->Visible();
  const bool enabled = getEnabled();
  for (TControl* button : Buttons) {
    if (!button) continue;
    button->SetVisible(visible);
    button->SetEnabled(enabled);
  }
}

bool AControlButtons::Usable(EControlButton button) const { return Buttons[button] && Buttons[button]->Enabled(); }

// An early return leaves the key as it was, so the control can still handle it itself, for example
// Delete in an edit without a clear button.
void AControlButtons::KeyDown(WORD& key, System::Classes::TShiftState) {
  if (getReadOnly()) return;
  switch (key) {
    case VK_F2:
      if (!Usable(kCB_Ellipsis)) return;
      DoEllipsisClick();
      break;
    case VK_F4:
      if (!Usable(kCB_Open)) return;
      DoOpenClick();
      break;
    case VK_F5:
      if (!Usable(kCB_Options)) return;
      DoOptionsClick();
      break;
    case VK_DELETE:
      if (!Usable(kCB_Clear)) return;
      DoClearClick();
      break;
    default: return;
  }
  key = 0;
}

// Handlers receive the control as sender, not the button. Clear and refresh fall back to a virtual
// default when no handler is set; the check button has no action here, so its click can be noticed
// only through OnButtonClickEx.
void AControlButtons::RunAction(EControlButton button) {
  switch (button) {
    case kCB_Ellipsis:
      if (OnEllipsisClick) OnEllipsisClick(Control);
      break;
    case kCB_Clear:
      if (OnClearClick)
        OnClearClick(Control);
      else
        DoClearField();
      break;
    case kCB_Open:
      if (OnOpenClick) OnOpenClick(Control);
      break;
    case kCB_Calculate:
      if (OnCalculateClick) OnCalculateClick(Control);
      break;
    case kCB_Options:
      if (OnOptionsClick) OnOptionsClick(Control);
      break;
    case kCB_Check: break;
    case kCB_Refresh:
      if (OnRefreshClick)
        OnRefreshClick(Control);
      else
        DoRefresh();
      break;
  }
}

void AControlButtons::DoButtonClick(System::TObject* sender) {
  if (!Control->Enabled()) return;
  auto* button = dynamic_cast<TComponent*>(sender);
  if (!button) return;
  const auto which = EControlButton(button->Tag());
  // A Tag outside the enum is dropped here, before it reaches the handler.
  if (which < kCB_Ellipsis || which > kCB_Refresh) return;
  // The handler gets this flag by reference; setting it to false cancels both the button's event
  // and its default action.
  bool doDefault = true;
  if (OnButtonClickEx) OnButtonClickEx(Control, which, doDefault);
  if (doDefault) RunAction(which);
}

void AControlButtons::DoEllipsisClick() { RunAction(kCB_Ellipsis); }
void AControlButtons::DoOpenClick() { RunAction(kCB_Open); }
void AControlButtons::DoCalculateClick() { RunAction(kCB_Calculate); }
void AControlButtons::DoOptionsClick() { RunAction(kCB_Options); }
void AControlButtons::DoClearClick() { RunAction(kCB_Clear); }
void AControlButtons::DoRefreshClick() { RunAction(kCB_Refresh); }

void AControlButtons::setVisibleButtons(EControlButtons buttons) {
  VisibleButtons = buttons;
  CreateButtons();
  SetButtonBounds(Control->Left(), Control->Top(), Control->Width(), Control->Height());
}

void AControlButtons::setHint(EControlButton button, const UnicodeString& hint) {
  Hints[button] = hint;
  if (TControl* b = Buttons[button]) {
    b->SetHint(hint);
    b->SetShowHint(true);
  }
}

void AControlButtons::SetDefaultDbHints() {
  // Without a loaded repository the present hints stay. With one, the new texts go into Hints
  // alone, and CreateButtons hands them to buttons it makes afterwards.
  if (!_g_IDS) return;
  I18N_SetSect(u"ids_BTL");
  Hints[kCB_Ellipsis] = _g_IDS->ValueS(u"kIDS_DbCBH_Ellipsis");
  Hints[kCB_Clear] = _g_IDS->ValueS(u"kIDS_DbCBH_Clear");
  Hints[kCB_Open] = _g_IDS->ValueS(u"kIDS_DbCBH_Open");
  Hints[kCB_Refresh] = _g_IDS->ValueS(u"kIDS_DbCBH_Refresh");
}

void AControlButtons::DoClearField() {
  if (auto* edit = dynamic_cast<TCustomEdit*>(Control)) edit->Clear();
}

TControl* AControlButtons::CreateButton(EControlButton, const UnicodeString& caption, EIcon icon) {
  auto* button = new TCTL_BitBtn(Control);
  button->setKind2(EBitBtnKind::Icon);
  button->setIcon(icon);
  button->SetSpacing(0);
  button->SetLayout(Vcl::Buttons::blGlyphLeft);
  button->SetCaption(caption);
  return button;
}

void AControlButtons::GetLayoutInfo(CLayoutInfo& info) {
  info.XOffset = 1;
  info.YOffset = 0;
  info.Gap = 0;
  info.ButtonWidth = 21;
  info.ButtonHeight = 21;
  if (auto* edit = dynamic_cast<TCustomEdit*>(Control); edit && edit->BorderStyle() == Vcl::Forms::bsNone) {
    info.XOffset = 2;
    // A height of 17 gives (17 - 21) / 2 = -2, so the button starts two pixels above the edit. The
    // division truncates toward zero: a height of 20 gives 0.
    if (edit->Height() <= 21) info.YOffset = (edit->Height() - 21) / 2;
  }
}

bool AControlButtons::getReadOnly() {
  auto* edit = dynamic_cast<TCustomEdit*>(Control);
  return edit && edit->ReadOnly();
}

bool AControlButtons::getEnabled() { return Control->Enabled(); }

}  // namespace BTL
