// The check list box: a list box with a check box per item.
//
// States live in the control per item index (a new item is unchecked and enabled; states stay
// at their index when items are inserted or deleted before them). A user's click on an item's
// check box, or the space key on the current item, toggles an enabled item (unchecked ->
// grayed when AllowGrayed, else checked; checked -> unchecked; grayed -> checked) and calls
// ClickCheck (OnClickCheck); a click makes its item current first. Checked and State set from
// code fire nothing.
//
// Items are painted by DrawItem on Canvas: the check box left of the item's text rectangle,
// then OnDrawItem with the text rectangle when set, else the caption on the brush colour.
#pragma once

#include <vector>

#include "platform/vcl/Vcl_stdctrls.h"

namespace Vcl::Checklst {

using System::Classes::TComponent;
using System::Classes::TNotifyEvent;
using System::Types::TRect;
using Vcl::Stdctrls::TCheckBoxState;
using Vcl::Stdctrls::TDrawItemEvent;
using Vcl::Stdctrls::TListBoxStyle;
using Vcl::Stdctrls::TOwnerDrawState;

class CheckListDelegate;
class CheckListMouse;

class PLATFORM_API TCustomCheckListBox : public Vcl::Stdctrls::TCustomListBox {
  PLATFORM_CLASS(TCustomCheckListBox, Vcl::Stdctrls::TCustomListBox, "TCustomCheckListBox")
 public:
  explicit TCustomCheckListBox(TComponent* owner);
  ~TCustomCheckListBox() override;

  // EListError "List index out of bounds (n)" outside the items.
  bool Checked(int index) const { return State(index) == Vcl::Stdctrls::cbChecked; }
  void SetChecked(int index, bool v) { SetState(index, v ? Vcl::Stdctrls::cbChecked : Vcl::Stdctrls::cbUnchecked); }
  TCheckBoxState State(int index) const;
  void SetState(int index, TCheckBoxState state);
  bool ItemEnabled(int index) const;
  void SetItemEnabled(int index, bool enabled);
  // Whether a user's toggle passes through the grayed state.
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool v) { allowGrayed_ = v; }
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle s);
  Vcl::Graphics::TCanvas* Canvas() const { return canvas_; }
  // The width of the check box column left of an item's text.
  int CheckWidth() const { return 16; }

  TDrawItemEvent OnDrawItem() const { return onDrawItem_; }
  void SetOnDrawItem(TDrawItemEvent e);
  TNotifyEvent OnClickCheck() const { return onClickCheck_; }
  void SetOnClickCheck(TNotifyEvent e) { onClickCheck_ = e; }

 protected:
  // A user toggled an item's check box: fires OnClickCheck.
  virtual void ClickCheck();
  // Paints an item; rect is its text area (the check box lies left of it).
  virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
  // The user's toggle of an item (nothing for a disabled item or control); a click or the
  // space key comes here.
  virtual void ToggleItem(int index);
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  QWidget* CreateWidget(const Vcl::Controls::TCreateParams& params, QWidget* parent) override;
  void ItemsChanged(System::TObject* sender) override;

 private:
  friend class CheckListDelegate;
  friend class CheckListMouse;
  struct ItemState {
    TCheckBoxState state = Vcl::Stdctrls::cbUnchecked;
    bool enabled = true;
  };
  void CheckIndex(int index) const;
  void RepaintItems();
  std::vector<ItemState> states_;
  bool allowGrayed_ = false;
  TListBoxStyle style_ = Vcl::Stdctrls::lbStandard;
  Vcl::Graphics::TCanvas* canvas_;
  TDrawItemEvent onDrawItem_;
  TNotifyEvent onClickCheck_;
};

class PLATFORM_API TCheckListBox : public TCustomCheckListBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCheckListBox, TCustomCheckListBox, "TCheckListBox")
 public:
  explicit TCheckListBox(TComponent* owner) : TCustomCheckListBox(owner) {}
};

}  // namespace Vcl::Checklst
