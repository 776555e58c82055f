// Host menu items and the receivers of their commands.
#pragma once

#include <cstdint>

#include "host/Aw_hostabi.h"

namespace Vcl::Menus {
class TMenuItem;
}

namespace AW {

using System::UnicodeString;

class CMenuItem;

// The add-in side of a menu click.
class ACommandReceiver {
 public:
  virtual void OnCommand(int command);
  // Passes the command to OnCommand.
  virtual void OnMenuItemClick(CMenuItem* item, int command);

 protected:
  ~ACommandReceiver() = default;
};

// Proxy of one host menu item (host class "CMenuItem").
class CMenuItem {
 public:
  // Proxy rule: create flag 1 with handle 0 links a new host item; no receiver.
  CMenuItem(int32_t handle, int createFlag);
  // A new host item with command and caption; inserted into a host menu only when both the
  // menu number and the position are not 0.
  CMenuItem(ACommandReceiver* receiver, int command, const UnicodeString& caption, int menu, int position);
  virtual ~CMenuItem() noexcept(false);
  CMenuItem(const CMenuItem&) = delete;
  CMenuItem& operator=(const CMenuItem&) = delete;

  static CMenuItem* Create(ACommandReceiver* receiver, int command, const UnicodeString& caption, int menu,
                           int position);
  // A new sub-item of this item (through "Add", never inserted into a host menu).
  CMenuItem* AddItem(ACommandReceiver* receiver, int command, const UnicodeString& caption);
  // Deletes the item when the host reports no owner; errors of the deletion are swallowed.
  static void DeleteIfNotOwned(CMenuItem* item);

  void InsertIn(int menu, int position);
  void Add(CMenuItem* child);
  Vcl::Menus::TMenuItem* GetMenuItem();
  int32_t GetOwner();
  void SetCommand(int command);
  int GetCommand();
  void SetCaption(UnicodeString caption);
  void SetEnabled(bool enabled);

  // The host's click: the receiver gets the item and its command.
  void Click();

  ACommandReceiver* Receiver() const { return FReceiver; }
  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

 private:
  int32_t FHandle = 0;
  ACommandReceiver* FReceiver = nullptr;
};

}  // namespace AW
