// The host's "CMenuItem": one VCL menu item per handle, placed into the main form's menus
// ("InsertIn") or under another item ("Add"); a click reaches the add-in's "CMenuItem.Click".
#include <algorithm>

#include "platform/vcl/Vcl_menus.h"
#include "tavero/Host.h"
#include "tavero/Host_menus.h"

namespace Tavero {

using System::Sysutils::Exception;
using Vcl::Menus::TMenuItem;

// Keeps one twin with its own TMenuItem per linked add-in object and lets the add-in place, label
// and enable it by handle. The entry functions find the twin through the current host; a click
// goes the other way, from the item's event through the clicker to the add-in. Owner has to follow
// each move, since DelLink finds sub-items by it. The constructor makes the item without a VCL
// owner, so the destructor must free it.
CMenuItemTwin::CMenuItemTwin(void* addInObject) : CHostObject("CMenuItem", addInObject) {
  FClicker = new CMenuClicker(this);
  Item = new TMenuItem(nullptr);
  Item->SetOnClick(System::Classes::TNotifyEvent(FClicker, &CMenuClicker::Clicked));
}

// A TMenuItem frees the items still in it when it is destroyed, so the children are taken out
// first; Delete only unhooks an item.
CMenuItemTwin::~CMenuItemTwin() {
  // Sub-items stay with their own twins.
  while (Item->Count() > 0) Item->Delete(Item->Count() - 1);
  // Leaves the parent's list before being freed. The clicker goes last because the item's click
  // event points at it.
  if (Item->Parent()) Item->Parent()->Remove(Item);
  delete Item;
  delete FClicker;
}

void CMenuClicker::Clicked(System::TObject*) {
  CHost& host = CHost::Current();
  auto click = host.Entry<"CMenuItem", "Click">();
  if (click && FTwin->AddInObject) click(FTwin->AddInObject);
}

namespace {

CMenuItemTwin& Twin(int32_t handle) { return CHost::Current().ObjectAs<CMenuItemTwin>(handle); }

int32_t NewLink(int32_t context, void* obj) {
  CHost& host = CHost::Current();
  if (context != host.Context()) throw Exception(u"CMenuItem.NewLink with a foreign host context");
  int32_t handle = host.NewHandle(std::make_unique<CMenuItemTwin>(obj));
  LogCall("CMenuItem.NewLink", {handle});
  return handle;
}

void DelLink(int32_t handle) {
  LogCall("CMenuItem.DelLink", {handle});
  CHost& host = CHost::Current();
  Twin(handle);
  // Sub-items belong to the host: their add-in objects go through "DelObject".
  auto delObject = host.Entry<"CMenuItem", "DelObject">();
  for (int32_t other : host.Handles()) {
    // Releasing an item and calling the add-in can take further handles away, so each one is
    // tested again before use.
    if (!host.HasObject(other)) continue;
    auto* sub = dynamic_cast<CMenuItemTwin*>(&host.Object(other));
    if (!sub || sub->Owner != handle) continue;
    // Read before the release, because sub must not be used afterwards.
    void* obj = sub->AddInObject;
    host.ReleaseHandle(other);
    if (delObject && obj) delObject(obj);
  }
  host.ReleaseHandle(handle);
}

void InsertIn(int32_t handle, int32_t menu, int32_t position) {
  LogCall("CMenuItem.InsertIn", {handle, menu, position});
  CMenuItemTwin& twin = Twin(handle);
  TMenuItem* hostMenu = CHost::Current().HostMenu(menu);
  if (!hostMenu) throw Exception(UnicodeString(u"the host has no menu ") + UnicodeString(std::to_string(menu).c_str()));
  if (twin.Item->Parent()) twin.Item->Parent()->Remove(twin.Item);
  // The item has left its old parent by now, so Count excludes it. In a menu of 5 other items,
  // position 99 becomes 5 (appended) and -1 becomes 0.
  int index = std::clamp(int(position), 0, hostMenu->Count());
  hostMenu->Insert(index, twin.Item);
  // Without this reset, DelLink of a former parent item would still delete this one.
  twin.Owner = 0;
}

void Add(int32_t handle, int32_t child) {
  LogCall("CMenuItem.Add", {handle, child});
  CMenuItemTwin& parent = Twin(handle);
  CMenuItemTwin& sub = Twin(child);
  if (sub.Item->Parent()) sub.Item->Parent()->Remove(sub.Item);
  parent.Item->Add(sub.Item);
  // Ties the child to the parent's lifetime: DelLink of the parent now deletes the child's add-in
  // object too.
  sub.Owner = handle;
}

void* GetMenuItem(int32_t handle) {
  LogCall("CMenuItem.GetMenuItem", {handle});
  return Twin(handle).Item;
}

int32_t GetOwner(int32_t handle) {
  LogCall("CMenuItem.GetOwner", {handle});
  return Twin(handle).Owner;
}

void SetCommand(int32_t handle, int32_t command) {
  LogCall("CMenuItem.SetCommand", {handle, command});
  Twin(handle).Command = command;
}

int32_t GetCommand(int32_t handle) {
  LogCall("CMenuItem.GetCommand", {handle});
  return Twin(handle).Command;
}

void SetCaption(int32_t handle, const System::WideChar* caption) {
  // Tested before the log call, which already converts the text.
  if (!caption) throw Exception(u"CMenuItem.SetCaption without a text");
  LogCall("CMenuItem.SetCaption", std::to_string(handle) + " " + System::UTF8String(UnicodeString(caption)).c_str());
  Twin(handle).Item->SetCaption(caption);
}

void SetEnabled(int32_t handle, bool enabled) {
  LogCall("CMenuItem.SetEnabled", {handle, enabled ? 1 : 0});
  Twin(handle).Item->SetEnabled(enabled);
}

void Install(CHost&) {
  auto& f = CHostFunctions::Instance();
  f.Add<"CMenuItem", "NewLink">(&NewLink);
  f.Add<"CMenuItem", "DelLink">(&DelLink);
  f.Add<"CMenuItem", "InsertIn">(&InsertIn);
  f.Add<"CMenuItem", "Add">(&Add);
  f.Add<"CMenuItem", "GetMenuItem">(&GetMenuItem);
  f.Add<"CMenuItem", "GetOwner">(&GetOwner);
  f.Add<"CMenuItem", "SetCommand">(&SetCommand);
  f.Add<"CMenuItem", "GetCommand">(&GetCommand);
  f.Add<"CMenuItem", "SetCaption">(&SetCaption);
  f.Add<"CMenuItem", "SetEnabled">(&SetEnabled);
}

[[maybe_unused]] const bool kInstalled = RegisterHostUnit("CMenuItem", &Install);

}  // namespace

// Returns the first match in the order of Handles(). Command starts at 0, so a search for 0 also
// finds an item whose command was not set.
TMenuItem* FindMenuItemByCommand(int command) {
  CHost& host = CHost::Current();
  for (int32_t handle : host.Handles())
    if (auto* twin = dynamic_cast<CMenuItemTwin*>(&host.Object(handle)); twin && twin->Command == command)
      return twin->Item;
  return nullptr;
}

}  // namespace Tavero
