/*
 * Ties an add-in object to a menu item of the host. Calls go out with the item's handle through
 * host functions held in static slots; a click comes back through the "Click" entry and ends at
 * the receiver. The add-in's own code links a new item, while the host's entries can also wrap a
 * handle that exists already. A handle of 0 means that there is no link to release.
 */
#include "host/Aw_menuitem.h"

#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"

namespace AW {

void ACommandReceiver::OnCommand(int) {}

// A receiver can override this to learn which item was clicked, or just OnCommand when the command
// number is enough.
void ACommandReceiver::OnMenuItemClick(CMenuItem*, int command) { OnCommand(command); }

namespace {

THostFunction<"CMenuItem", "NewLink">& NewLinkSlot() {
  static THostFunction<"CMenuItem", "NewLink"> slot;
  return slot;
}

}  // namespace

CMenuItem::CMenuItem(int32_t handle, int createFlag) : FHandle(handle) {
  // Only flag 1 with handle 0 links a new item: (0, 1) asks the host for a handle, (7, 1) and (7,
  // 0) take over 7, and (0, 0) stays unlinked.
  if (createFlag == 1 && handle == 0) FHandle = LinkNew(NewLinkSlot(), this);
}

CMenuItem::CMenuItem(ACommandReceiver* receiver, int command, const UnicodeString& caption, int menu, int position)
    : FReceiver(receiver) {
  // Linked first, because the setters below pass the handle to the host.
  FHandle = LinkNew(NewLinkSlot(), this);
  SetCommand(command);
  SetCaption(caption);
  // A 0 for either value leaves the item outside any menu; AddItem relies on this and adds it to
  // its parent instead.
  if (menu != 0 && position != 0) InsertIn(menu, position);
}

// ReleaseLink can raise when the host lacks "DelLink"; in a destructor left noexcept by default,
// that would end the process.
CMenuItem::~CMenuItem() noexcept(false) {
  static THostFunction<"CMenuItem", "DelLink"> delLink;
  ReleaseLink(delLink, FHandle);
}

CMenuItem* CMenuItem::Create(ACommandReceiver* receiver, int command, const UnicodeString& caption, int menu,
                             int position) {
  return new CMenuItem(receiver, command, caption, menu, position);
}

CMenuItem* CMenuItem::AddItem(ACommandReceiver* receiver, int command, const UnicodeString& caption) {
  CMenuItem* item = new CMenuItem(receiver, command, caption, 0, 0);
  Add(item);
  return item;
}

void CMenuItem::DeleteIfNotOwned(CMenuItem* item) {
  if (!item) return;
  try {
    // An item with an owner is left alone. If asking for the owner raises, the item is not deleted
    // and the error is swallowed.
    if (item->GetOwner() == 0) delete item;
  } catch (...) {
  }
}

void CMenuItem::InsertIn(int menu, int position) {
  static THostFunction<"CMenuItem", "InsertIn"> slot;
  slot.Required()(FHandle, menu, position);
}

void CMenuItem::Add(CMenuItem* child) {
  static THostFunction<"CMenuItem", "Add"> slot;
  // A null child is passed on as handle 0.
  slot.Required()(FHandle, child ? child->FHandle : 0);
}

Vcl::Menus::TMenuItem* CMenuItem::GetMenuItem() {
  static THostFunction<"CMenuItem", "GetMenuItem"> slot;
  return static_cast<Vcl::Menus::TMenuItem*>(slot.Required()(FHandle));
}

int32_t CMenuItem::GetOwner() {
  static THostFunction<"CMenuItem", "GetOwner"> slot;
  return slot.Required()(FHandle);
}

void CMenuItem::SetCommand(int command) {
  static THostFunction<"CMenuItem", "SetCommand"> slot;
  slot.Required()(FHandle, command);
}

int CMenuItem::GetCommand() {
  static THostFunction<"CMenuItem", "GetCommand"> slot;
  return slot.Required()(FHandle);
}

void CMenuItem::SetCaption(UnicodeString caption) {
  static THostFunction<"CMenuItem", "SetCaption"> slot;
  slot.Required()(FHandle, caption.c_str());
}

void CMenuItem::SetEnabled(bool enabled) {
  static THostFunction<"CMenuItem", "SetEnabled"> slot;
  slot.Required()(FHandle, enabled);
}

void CMenuItem::Click() {
  if (!FReceiver) return;
  // Read from the host at each click, so a later SetCommand takes effect.
  int command = GetCommand();
  FReceiver->OnMenuItemClick(this, command);
}

namespace {

void ClickEntry(void* obj) {
  GuardEntry([&] {
    if (obj) static_cast<CMenuItem*>(obj)->Click();
  });
}

// Runs at load, which puts the entries and the factory in place without a call from elsewhere.
// "NewObject" passes create flag 0 and the factory 1, so only the factory can link a new item.
[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction<"CMenuItem", "DelObject">(&DelObjectEntry<CMenuItem>);
  KW::RegisterFunction<"CMenuItem", "NewObject">(&NewObjectEntry<CMenuItem>);
  KW::RegisterFunction<"CMenuItem", "Click">(&ClickEntry);
  RegisterClass("AW::CMenuItem", &FactoryOf<CMenuItem>);
  return true;
}();

}  // namespace

}  // namespace AW
