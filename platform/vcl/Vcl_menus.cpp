/*
 * Models menus as trees of items and mirrors them into Qt actions and menus. A menu owns one
 * invisible root item, the only item that points back to the menu; changes climb the tree to it
 * through GetParentMenu. Each setter updates the item's existing Qt action and then tells the
 * menu, whose main-menu form rebuilds its bar only for structural changes. Qt objects are made on
 * demand by QtAction, and a triggered action comes back through Click. Shortcuts are found by
 * searching the tree, with text conversion in both directions resting on one key-name function.
 */
#include "platform/vcl/Vcl_menus.h"

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

#include <algorithm>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_themes.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/vcl/Vcl_widgets.h"

namespace Vcl::Menus {

using Vcl::Detail::Q;

namespace {

struct KeyName {
  WORD key;
  const char16_t* name;
};

constexpr KeyName kKeyNames[] = {
    {VK_BACK, u"BkSp"},        {VK_TAB, u"Tab"},          {VK_ESCAPE, u"Esc"},      {VK_RETURN, u"Enter"},
    {VK_SPACE, u"Space"},      {VK_PRIOR, u"PgUp"},       {VK_NEXT, u"PgDn"},       {VK_END, u"End"},
    {VK_HOME, u"Home"},        {VK_LEFT, u"Left"},        {VK_UP, u"Up"},           {VK_RIGHT, u"Right"},
    {VK_DOWN, u"Down"},        {VK_INSERT, u"Ins"},       {VK_DELETE, u"Del"},      {VK_ADD, u"Num +"},
    {VK_SUBTRACT, u"Num -"},   {VK_MULTIPLY, u"Num *"},   {VK_DIVIDE, u"Num /"},    {VK_DECIMAL, u"Num ."},
    {VK_OEM_PLUS, u"+"},       {VK_OEM_MINUS, u"-"},      {VK_OEM_COMMA, u","},     {VK_OEM_PERIOD, u"."},
};

// An empty result marks a key without a name, which both text conversions treat as no shortcut.
// Letters and digits have key codes equal to their characters; VK_F1 + 5 gives "F6".
UnicodeString KeyText(WORD key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return UnicodeString(System::WideChar(key));
  if (key >= VK_F1 && key <= VK_F1 + 23) return u"F" + UnicodeString(std::to_string(key - VK_F1 + 1).c_str());
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
    return u"Num " + UnicodeString(System::WideChar(u'0' + (key - VK_NUMPAD0)));
  for (const KeyName& k : kKeyNames)
    if (k.key == key) return k.name;
  return UnicodeString();
}

bool StartsIC(const UnicodeString& text, const char16_t* prefix) {
  UnicodeString p(prefix);
  return text.Length() >= p.Length() && text.SubString(1, p.Length()).CompareIC(p) == 0;
}

}  // namespace

TShortCut ShortCut(WORD key, TShiftState shift) {
  // The modifiers live above the low byte, so a larger key code would be mistaken for them; 0
  // means no shortcut.
  if (key & 0xFF00) return 0;
  TShortCut s = key;
  if (shift.Contains(System::Classes::ssShift)) s |= scShift;
  if (shift.Contains(System::Classes::ssCtrl)) s |= scCtrl;
  if (shift.Contains(System::Classes::ssAlt)) s |= scAlt;
  return s;
}

void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift) {
  key = shortCut & 0xFF;
  shift = TShiftState();
  if (shortCut & scShift) shift << System::Classes::ssShift;
  if (shortCut & scCtrl) shift << System::Classes::ssCtrl;
  if (shortCut & scAlt) shift << System::Classes::ssAlt;
}

UnicodeString ShortCutToText(TShortCut shortCut) {
  UnicodeString name = KeyText(WORD(shortCut & 0xFF));
  // Modifiers alone give no text, since a shortcut needs a named key.
  if (name.IsEmpty()) return UnicodeString();
  UnicodeString prefix;
  if (shortCut & scShift) prefix += u"Shift+";
  if (shortCut & scCtrl) prefix += u"Ctrl+";
  if (shortCut & scAlt) prefix += u"Alt+";
  return prefix + name;
}

// Strips modifier prefixes in any order and case, then looks the rest up as a key name.
// "Ctrl+Shift+F5" leaves "F5" with two modifiers, and "Ctrl++" leaves "+", which is VK_OEM_PLUS.
TShortCut TextToShortCut(const UnicodeString& text) {
  UnicodeString rest = text;
  TShortCut mods = 0;
  for (;;) {
    if (StartsIC(rest, u"Shift+")) {
      mods |= scShift;
      // Strings count from 1, so the rest after the six characters of "Shift+" starts at 7.
      rest = rest.SubString(7, rest.Length());
    } else if (StartsIC(rest, u"Ctrl+")) {
      mods |= scCtrl;
      rest = rest.SubString(6, rest.Length());
    } else if (StartsIC(rest, u"Alt+")) {
      mods |= scAlt;
      rest = rest.SubString(5, rest.Length());
    } else {
      break;
    }
  }
  if (rest.IsEmpty()) return 0;
  // Tries each key code against KeyText, so a name written by ShortCutToText is also read back.
  for (int key = 1; key < 256; ++key) {
    UnicodeString name = KeyText(WORD(key));
    if (!name.IsEmpty() && name.CompareIC(rest) == 0) return TShortCut(key | mods);
  }
  return 0;
}

// A doubled prefix stands for one literal character and a single one is dropped: "&Save && E&xit"
// becomes "Save & Exit".
UnicodeString StripHotkey(const UnicodeString& caption) {
  UnicodeString out;
  for (int i = 1; i <= caption.Length(); ++i) {
    if (caption[i] == cHotkeyPrefix) {
      if (i < caption.Length() && caption[i + 1] == cHotkeyPrefix) {
        out += cHotkeyPrefix;
        // Skips the second character of the pair, or it would be taken for a prefix of its own.
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

// ---------------------------------------------------------------------------
// Published properties in the VCL's order.
void TMenuItem::Publish(System::Typinfo::TPublisher<TMenuItem>& p) {
  p.Prop(u"AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck).Default(false);
  p.Prop(u"Bitmap", &TMenuItem::Bitmap, &TMenuItem::SetBitmap);
  p.Prop(u"Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
  p.Prop(u"Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
  p.Prop(u"Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
  p.Prop(u"GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex)
      .Type(System::Typinfo::TypeInfoOf<uint8_t>())
      .Default(0);
  p.Prop(u"HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext).Type(u"THelpContext").Default(0);
  p.Prop(u"Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
  p.Prop(u"ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex).Type(u"TImageIndex").Default(-1);
  p.Prop(u"RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false);
  p.Prop(u"ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Type(u"TShortCut").Default(0);
  p.Prop(u"Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
  p.Prop(u"OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick);
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  Destroying();
  // Leaves the parent first, so the parent's list never holds a dead item.
  if (parent_) parent_->Remove(this);
  Clear();
  delete bitmap_;
  // Qt objects are touched only while the application object exists; a menu may outlive it.
  if (QCoreApplication::instance()) {
    delete action_;
    Vcl::Detail::DeleteWidget(qmenu_);
  }
}

void TMenuItem::Changed(bool structure) {
  // The action is brought up to date before the menu hears of the change, so a rebuild sees the
  // new state.
  SyncAction();
  if (TMenu* m = GetParentMenu()) m->MenuChanged(this, structure);
}

void TMenuItem::SetCaption(const UnicodeString& c) {
  if (c == caption_) return;
  caption_ = c;
  Changed(false);
}

void TMenuItem::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  // Checking a radio item unchecks the checked radio items of the same group under the same
  // parent. Unchecking one touches no sibling, so a group may have none checked.
  if (v && radioItem_ && parent_)
    for (TMenuItem* sib : parent_->items_)
      if (sib != this && sib->radioItem_ && sib->groupIndex_ == groupIndex_ && sib->checked_) {
        // Written directly, so the menu is told once for the clicked item and not again for each
        // sibling.
        sib->checked_ = false;
        sib->SyncAction();
      }
  Changed(false);
}

void TMenuItem::SetRadioItem(bool v) {
  if (v == radioItem_) return;
  radioItem_ = v;
  Changed(false);
}

void TMenuItem::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Changed(false);
}

void TMenuItem::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  // Counts as structural, unlike the other property changes, so a main menu's bar is rebuilt.
  Changed(true);
}

void TMenuItem::SetShortCut(TShortCut s) {
  if (s == shortCut_) return;
  shortCut_ = s;
  Changed(false);
}

Vcl::Graphics::TBitmap* TMenuItem::Bitmap() {
  if (!bitmap_) bitmap_ = new Vcl::Graphics::TBitmap;
  return bitmap_;
}

void TMenuItem::SetBitmap(Vcl::Graphics::TBitmap* bitmap) {
  // The picture is assigned to the item's own bitmap and the argument stays the caller's. Null
  // empties that bitmap but keeps the object, so pointers from Bitmap() stay valid.
  if (bitmap)
    Bitmap()->Assign(bitmap);
  else if (bitmap_)
    bitmap_->SetSize(0, 0);
  Changed(false);
}

void TMenuItem::Click() {
  if (!enabled_) return;
  // Toggled before the handler runs, so the handler sees the new state.
  if (autoCheck_) SetChecked(!checked_);
  if (onClick_) onClick_(this);
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw EMenuError(u"Menu index out of range");
  return items_[size_t(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Add(const std::vector<TMenuItem*>& items) {
  for (TMenuItem* i : items) Add(i);
}

// All checks come before the first change, so a throw leaves both items as they were. An index
// equal to Count appends.
void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) return;
  if (item->parent_) throw EMenuError(u"Menu inserted twice");
  if (index < 0 || index > Count()) throw EMenuError(u"Menu index out of range");
  // Walks from this item up to the root; finding the new item on the way would close a loop, and
  // GetParentMenu would never end.
  for (TMenuItem* p = this; p; p = p->parent_)
    if (p == item) throw EMenuError(u"Menu inserted into itself");
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  Changed(true);
}

// Detaches the item without freeing it, unlike Clear. Items throws for an index out of range.
void TMenuItem::Delete(int index) {
  TMenuItem* item = Items(index);
  items_.erase(items_.begin() + index);
  item->parent_ = nullptr;
  if (!ComponentState().Contains(System::Classes::csDestroying)) Changed(true);
}

void TMenuItem::Remove(TMenuItem* item) {
  int i = IndexOf(item);
  if (i < 0) throw EMenuError(u"Menu item not found");
  Delete(i);
}

void TMenuItem::Clear() {
  while (!items_.empty()) {
    TMenuItem* item = items_.back();
    items_.pop_back();
    // Unlinked before it is freed, because its destructor would otherwise call Remove on this
    // item.
    item->parent_ = nullptr;
    TObject::Free(item);
  }
  if (!ComponentState().Contains(System::Classes::csDestroying)) Changed(true);
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : int(it - items_.begin());
}

void TMenuItem::SetMenuIndex(int index) {
  if (!parent_) return;
  TMenuItem* p = parent_;
  int cur = p->IndexOf(this);
  // An index out of range moves the item to the nearest end.
  index = std::clamp(index, 0, p->Count() - 1);
  if (cur == index) return;
  p->items_.erase(p->items_.begin() + cur);
  // The index counts in the list without this item, so it is the final place: moving A of A B C D
  // to 2 gives B C A D.
  p->items_.insert(p->items_.begin() + index, this);
  p->Changed(true);
}

TMenuItem* TMenuItem::Find(const UnicodeString& caption) const {
  // Both captions lose their hotkey marks, so "&Open" finds "Open". Only direct children are
  // searched and the first match wins.
  UnicodeString want = StripHotkey(caption);
  for (TMenuItem* i : items_)
    if (StripHotkey(i->caption_).CompareIC(want) == 0) return i;
  return nullptr;
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* i = this;
  while (i->parent_) i = i->parent_;
  return i->menu_;
}

void TMenuItem::SyncAction() {
  // An item with a submenu is represented by that menu's own action. With neither made yet there
  // is nothing to update; QtAction syncs after creating one.
  QAction* a = qmenu_ ? qmenu_->menuAction() : action_;
  if (!a) return;
  QString text = Q(caption_);
  // Qt menus show the part after a tab in the shortcut column. It is text only: no QAction
  // shortcut is set, and IsShortCut finds the key.
  if (shortCut_) text += QLatin1Char('\t') + Q(ShortCutToText(shortCut_));
  // A separator with a text is drawn as a titled section by some styles.
  a->setText(IsLine() ? QString() : text);
  a->setSeparator(IsLine());
  // Qt shows a check mark only on checkable actions, so a plain item becomes checkable while it is
  // checked.
  a->setCheckable(checked_ || autoCheck_ || radioItem_);
  a->setChecked(checked_);
  a->setEnabled(enabled_);
  a->setVisible(visible_);
  if (bitmap_ && !bitmap_->Empty())
    a->setIcon(QIcon(QPixmap::fromImage(bitmap_->Image())));
  else
    a->setIcon(QIcon());
}

void TMenuItem::FillMenu() {
  if (!qmenu_) return;
  // clear deletes only actions the menu owns; the items' actions have no such parent and are
  // merely taken out.
  qmenu_->clear();
  for (TMenuItem* i : items_) qmenu_->addAction(i->QtAction());
}

// Switches the item between a plain action and a submenu as its children come and go, deleting the
// other form. A pointer returned earlier is therefore dead after such a switch and must be fetched
// again.
QAction* TMenuItem::QtAction() {
  if (items_.empty()) {
    if (qmenu_) {
      Vcl::Detail::DeleteWidget(qmenu_);
      qmenu_ = nullptr;
    }
    if (!action_) {
      action_ = new QAction();
      // The action is also the connection's context, so the connection ends with it. Guarded keeps
      // an exception of the click handler out of Qt's dispatch.
      QObject::connect(action_, &QAction::triggered, action_, [this] { Vcl::Loop::Guarded(this, [this] { Click(); }); });
    }
  } else {
    if (action_) {
      delete action_;
      action_ = nullptr;
    }
    if (!qmenu_) {
      qmenu_ = new QMenu();
      // Filled again each time it opens, so items added or removed since the last time show up.
      QObject::connect(qmenu_, &QMenu::aboutToShow, qmenu_, [this] {
        Vcl::Themes::StyleMenuWindow(qmenu_);
        FillMenu();
      });
    }
    FillMenu();
  }
  SyncAction();
  return qmenu_ ? qmenu_->menuAction() : action_;
}

// ---------------------------------------------------------------------------
void TMenu::Publish(System::Typinfo::TPublisher<TMenu>& p) { p.Prop(u"Items", &TMenu::Items); }

void TPopupMenu::Publish(System::Typinfo::TPublisher<TPopupMenu>& p) {
  p.Prop(u"AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
  p.Prop(u"OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup);
}

// The root is owned by the menu and freed with its components.
TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(this)) { items_->menu_ = this; }

TMenu::~TMenu() {
  Destroying();
  // The root is freed later by the base destructor; without the link its teardown cannot notify a
  // menu that is half gone.
  items_->menu_ = nullptr;
}

void TMenu::MenuChanged(TMenuItem*, bool) {}

TMenuItem* TMenu::FindShortCut(TShortCut shortCut) const {
  // Items without a shortcut hold 0 and would match.
  if (!shortCut) return nullptr;
  std::vector<TMenuItem*> stack{items_};
  while (!stack.empty()) {
    TMenuItem* i = stack.back();
    stack.pop_back();
    // A disabled or hidden item takes its whole submenu out of the search; the root is exempt.
    if (i != items_ && (!i->Enabled() || !i->Visible())) continue;
    if (i != items_ && i->ShortCut() == shortCut) return i;
    // Pushed backwards so that they are popped in menu order, which makes the first matching item
    // win.
    for (int k = i->Count() - 1; k >= 0; --k) stack.push_back(i->Items(k));
  }
  return nullptr;
}

bool TMenu::IsShortCut(WORD key, TShiftState shift) {
  TMenuItem* item = FindShortCut(ShortCut(key, shift));
  if (!item) return false;
  item->Click();
  return true;
}

void TMainMenu::MenuChanged(TMenuItem*, bool structure) {
  // Other changes have already reached the bar through the item's action.
  if (structure && form_) form_->MenuChanged();
}

void TMainMenu::FillMenuBar(QMenuBar* bar) {
  bar->clear();
  for (int i = 0; i < Items()->Count(); ++i) bar->addAction(Items()->Items(i)->QtAction());
}

void TPopupMenu::DoPopup(System::TObject* sender) {
  if (onPopup_) onPopup_(sender);
}

void TPopupMenu::Popup(int x, int y) {
  // Runs before the driver shows the menu, so the handler can still add, hide or enable items.
  DoPopup(this);
  CurrentUiDriver()->Popup(this, x, y);
}

// The new menu has no parent and belongs to the caller, while the actions in it stay the items'
// own. It lists the top level as it is now; submenus refill when they open.
QMenu* TPopupMenu::NewQtMenu() {
  auto* m = new QMenu();
  Vcl::Themes::StyleMenuWindow(m);
  for (int i = 0; i < Items()->Count(); ++i) m->addAction(Items()->Items(i)->QtAction());
  return m;
}

void TPopupMenu::Notification(TComponent* component, System::Classes::TOperation operation) {
  TMenu::Notification(component, operation);
  // The component is only referred to, so the pointer is dropped when that component goes away.
  if (operation == System::Classes::opRemove && component == popupComponent_) popupComponent_ = nullptr;
}

TMenuItem* NewItem(const UnicodeString& caption, TShortCut shortCut, bool checked, bool enabled, TNotifyEvent onClick,
                   int helpContext, const UnicodeString& name) {
  // Without an owner the item is the caller's until it is inserted; the parent's Clear then frees
  // it.
  auto* item = new TMenuItem(nullptr);
  item->SetName(name);
  item->SetCaption(caption);
  item->SetShortCut(shortCut);
  item->SetChecked(checked);
  item->SetEnabled(enabled);
  item->SetOnClick(onClick);
  item->SetHelpContext(helpContext);
  return item;
}

TMenuItem* NewLine() {
  auto* item = new TMenuItem(nullptr);
  // A caption of "-" is the VCL's mark for a separator.
  item->SetCaption(u"-");
  return item;
}

}  // namespace Vcl::Menus
