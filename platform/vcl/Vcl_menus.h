// Menus: TMainMenu (a form's menu bar), TPopupMenu, their TMenuItem trees and short-cuts.
//
// An item owns its sub-items (Clear and the destructor free them; Delete and Remove only
// detach). Captions use "&" for the accelerator and "-" for a separator line. A realised
// item is a QAction (with a QMenu when it has sub-items) owned by the item; the form's menu
// bar is rebuilt when the items change. Short-cuts are handled by the form's key handling
// (TCustomForm::IsShortCut), not by Qt; the menu shows their texts.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/rtl/Rtl_classes.h"
#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_graphics.h"

class QAction;
class QMenu;
class QMenuBar;

namespace Vcl::Menus {

using System::UnicodeString;
using System::Classes::TComponent;
using System::Classes::TNotifyEvent;
using System::Classes::TShiftState;

using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;
constexpr System::WideChar cHotkeyPrefix = u'&';

// key | scShift | scCtrl | scAlt (only those three shift keys count).
PLATFORM_API TShortCut ShortCut(WORD key, TShiftState shift);
PLATFORM_API void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift);
// "Ctrl+S", "Shift+Del", "F3", "Esc", "Shift+Ctrl+N"; "" for a key without a name.
PLATFORM_API UnicodeString ShortCutToText(TShortCut shortCut);
// The reverse, ignoring case; 0 when the text names no key.
PLATFORM_API TShortCut TextToShortCut(const UnicodeString& text);
// The caption without its "&" markers ("&&" stays one "&").
PLATFORM_API UnicodeString StripHotkey(const UnicodeString& caption);

using System::Sysutils::Exception;
PLATFORM_DECLARE_EXCEPTION(EMenuError, Exception);

class TMenu;

class PLATFORM_API TMenuItem : public TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TMenuItem, TComponent, "TMenuItem")
 public:
  explicit TMenuItem(TComponent* owner);
  // Leaves its parent and frees its sub-items.
  ~TMenuItem() override;

  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& c);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool v);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int v) { groupIndex_ = v; }
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool v) { autoCheck_ = v; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut s);
  UnicodeString Hint() const { return hint_; }
  void SetHint(const UnicodeString& h) { hint_ = h; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int i) { imageIndex_ = i; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int id) { helpContext_ = id; }
  // Made on first use; the item owns it.
  Vcl::Graphics::TBitmap* Bitmap();
  void SetBitmap(Vcl::Graphics::TBitmap* bitmap);
  bool IsLine() const { return caption_ == u"-"; }
  // The item's default mark (shown bold); kept, nothing else follows from it.
  bool Default() const { return default_; }
  void SetDefault(bool v) { default_ = v; }

  TNotifyEvent OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent e) { onClick_ = e; }
  // When enabled: toggles an AutoCheck item, then OnClick.
  virtual void Click();

  int Count() const { return int(items_.size()); }
  // Out of range raises EMenuError.
  TMenuItem* Items(int index) const;
  TMenuItem* operator[](int index) const { return Items(index); }
  TMenuItem* Parent() const { return parent_; }
  void Add(TMenuItem* item);
  void Add(const std::vector<TMenuItem*>& items);
  void Insert(int index, TMenuItem* item);
  // Takes the item at index out (not freed).
  void Delete(int index);
  void Remove(TMenuItem* item);
  // Frees all sub-items.
  void Clear();
  int IndexOf(const TMenuItem* item) const;
  int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }
  void SetMenuIndex(int index);
  // The sub-item with this caption, ignoring case and "&"; null when none.
  TMenuItem* Find(const UnicodeString& caption) const;
  // The menu whose tree holds the item; null when none.
  TMenu* GetParentMenu() const;

  // The item's Qt action (made on first use; with a QMenu when it has sub-items).
  QAction* QtAction();

 private:
  friend class TMenu;
  void Changed(bool structure);
  void SyncAction();
  void FillMenu();

  UnicodeString caption_;
  bool checked_ = false, radioItem_ = false, autoCheck_ = false, enabled_ = true, visible_ = true, default_ = false;
  int groupIndex_ = 0, imageIndex_ = -1, helpContext_ = 0;
  TShortCut shortCut_ = 0;
  UnicodeString hint_;
  Vcl::Graphics::TBitmap* bitmap_ = nullptr;
  TNotifyEvent onClick_;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
  TMenu* menu_ = nullptr;  // set on a menu's root item
  QAction* action_ = nullptr;
  QMenu* qmenu_ = nullptr;
};

class PLATFORM_API TMenu : public TComponent {
  PLATFORM_PUBLISHED_CLASS(TMenu, TComponent, "TMenu")
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;
  // The root item; its sub-items are the menu's entries.
  TMenuItem* Items() const { return items_; }
  // Clicks the enabled, visible item (at any depth, under enabled parents) with this short-cut.
  bool IsShortCut(WORD key, TShiftState shift);
  // The item of a short-cut; null when none.
  TMenuItem* FindShortCut(TShortCut shortCut) const;

 protected:
  friend class TMenuItem;
  virtual void MenuChanged(TMenuItem* item, bool structure);

 private:
  TMenuItem* items_;
};

class PLATFORM_API TMainMenu : public TMenu {
  PLATFORM_COMPONENT_CLASS(TMainMenu, TMenu, "TMainMenu")
 public:
  explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
  // For the form: the window whose bar shows this menu.
  void SetForm(Vcl::Forms::TCustomForm* form) { form_ = form; }
  Vcl::Forms::TCustomForm* Form() const { return form_; }
  // Puts the visible top items into a Qt menu bar.
  void FillMenuBar(QMenuBar* bar);

 protected:
  void MenuChanged(TMenuItem* item, bool structure) override;

 private:
  Vcl::Forms::TCustomForm* form_ = nullptr;
};

class PLATFORM_API TPopupMenu : public TMenu {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TPopupMenu, TMenu, "TPopupMenu")
 public:
  explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}
  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool v) { autoPopup_ = v; }
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* c) { popupComponent_ = c; }
  TNotifyEvent OnPopup() const { return onPopup_; }
  void SetOnPopup(TNotifyEvent e) { onPopup_ = e; }
  // DoPopup (OnPopup), then the UI driver shows the menu at the screen point.
  virtual void Popup(int x, int y);
  // A Qt menu with the visible items (the caller owns it).
  QMenu* NewQtMenu();

 protected:
  virtual void DoPopup(System::TObject* sender);
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  bool autoPopup_ = true;
  TComponent* popupComponent_ = nullptr;
  TNotifyEvent onPopup_;
};

PLATFORM_API TMenuItem* NewItem(const UnicodeString& caption, TShortCut shortCut, bool checked, bool enabled,
                                TNotifyEvent onClick, int helpContext, const UnicodeString& name);
PLATFORM_API TMenuItem* NewLine();

}  // namespace Vcl::Menus
