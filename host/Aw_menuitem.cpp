#include "host/Aw_menuitem.h"

#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"

namespace AW {

void ACommandReceiver::OnCommand(int) {}

void ACommandReceiver::OnMenuItemClick(CMenuItem*, int command) { OnCommand(command); }

namespace {

CHostFunction& NewLinkSlot() {
  static CHostFunction slot("CMenuItem", "NewLink");
  return slot;
}

}  // namespace

CMenuItem::CMenuItem(int32_t handle, int createFlag) : FHandle(handle) {
  if (createFlag == 1 && handle == 0) FHandle = LinkNew(NewLinkSlot(), this);
}

CMenuItem::CMenuItem(ACommandReceiver* receiver, int command, const UnicodeString& caption, int menu, int position)
    : FReceiver(receiver) {
  FHandle = LinkNew(NewLinkSlot(), this);
  SetCommand(command);
  SetCaption(caption);
  if (menu != 0 && position != 0) InsertIn(menu, position);
}

CMenuItem::~CMenuItem() noexcept(false) {
  static CHostFunction delLink("CMenuItem", "DelLink");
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
    if (item->GetOwner() == 0) delete item;
  } catch (...) {
  }
}

void CMenuItem::InsertIn(int menu, int position) {
  static CHostFunction slot("CMenuItem", "InsertIn");
  slot.Required<HostFn::InsertIn>()(FHandle, menu, position);
}

void CMenuItem::Add(CMenuItem* child) {
  static CHostFunction slot("CMenuItem", "Add");
  slot.Required<HostFn::Add>()(FHandle, child ? child->FHandle : 0);
}

Vcl::Menus::TMenuItem* CMenuItem::GetMenuItem() {
  static CHostFunction slot("CMenuItem", "GetMenuItem");
  return static_cast<Vcl::Menus::TMenuItem*>(slot.Required<HostFn::GetMenuItem>()(FHandle));
}

int32_t CMenuItem::GetOwner() {
  static CHostFunction slot("CMenuItem", "GetOwner");
  return slot.Required<HostFn::GetOwner>()(FHandle);
}

void CMenuItem::SetCommand(int command) {
  static CHostFunction slot("CMenuItem", "SetCommand");
  slot.Required<HostFn::SetCommand>()(FHandle, command);
}

int CMenuItem::GetCommand() {
  static CHostFunction slot("CMenuItem", "GetCommand");
  return slot.Required<HostFn::GetCommand>()(FHandle);
}

void CMenuItem::SetCaption(UnicodeString caption) {
  static CHostFunction slot("CMenuItem", "SetCaption");
  slot.Required<HostFn::SetCaption>()(FHandle, caption.c_str());
}

void CMenuItem::SetEnabled(bool enabled) {
  static CHostFunction slot("CMenuItem", "SetEnabled");
  slot.Required<HostFn::SetEnabled>()(FHandle, enabled);
}

void CMenuItem::Click() {
  if (!FReceiver) return;
  int command = GetCommand();
  FReceiver->OnMenuItemClick(this, command);
}

namespace {

void ClickEntry(void* obj) {
  GuardEntry([&] {
    if (obj) static_cast<CMenuItem*>(obj)->Click();
  });
}

[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction(&DelObjectEntry<CMenuItem>, "CMenuItem", "DelObject");
  KW::RegisterFunction(&NewObjectEntry<CMenuItem>, "CMenuItem", "NewObject");
  KW::RegisterFunction(&ClickEntry, "CMenuItem", "Click");
  RegisterClass("AW::CMenuItem", &FactoryOf<CMenuItem>);
  return true;
}();

}  // namespace

}  // namespace AW
