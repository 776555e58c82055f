// The add-in's items in the host menus and the commands of the shell: the submenu with
// hints, manual, help and information in host menus 2, 20 and 36, the settings in 2 and 36,
// and the four workflow items (import, export, XML export, tester names), whose commands
// the add-in object carries out.
#pragma once

#include "host/Aw_menuitem.h"

namespace QUORV_M {

using System::UnicodeString;

enum ECommand {
  kCmdSubmenu = 200,
  kCmdInfo = 201,
  kCmdHints = 202,
  kCmdManual = 203,
  kCmdHelp = 204,
  kCmdSettings = 205,
  kCmdImport = 206,
  kCmdExport = 207,
  kCmdTesterNames = 208,
  kCmdXmlExport = 209,
};

// "QUORVATIX M": the add-in's label in the menus.
extern const WideChar* const kMenuLabel;

class CCmdReceiver : public AW::ACommandReceiver {
 public:
  CCmdReceiver();
  // Gives the nine top-level items back unless the host owns them; the sub-items go with
  // their submenus.
  virtual ~CCmdReceiver();
  CCmdReceiver(const CCmdReceiver&) = delete;
  CCmdReceiver& operator=(const CCmdReceiver&) = delete;

  // Puts all items into the host menus; once, at start-up.
  void CreateMenus();
  // Gives the items back as the destructor does (the add-in detaches from its host).
  void DeleteMenus();
  // 200: the sub-items enabled by what exists; 201 about dialog; 202 hints file; 203 manual;
  // 204 help; 205 settings dialog. Other ids do nothing.
  void OnCommand(int command) override;

 private:
  void EnableSubItems();
  static void OpenDocument(const UnicodeString& fileName);

  static constexpr int kSubmenus = 3;
  AW::CMenuItem* FSubmenu[kSubmenus] = {};
  AW::CMenuItem* FHints[kSubmenus] = {};
  AW::CMenuItem* FManual[kSubmenus] = {};
  AW::CMenuItem* FHelp[kSubmenus] = {};
  AW::CMenuItem* FInfo[kSubmenus] = {};
  AW::CMenuItem* FSettings[2] = {};
  AW::CMenuItem* FImport = nullptr;
  AW::CMenuItem* FExport = nullptr;
  AW::CMenuItem* FXmlExport = nullptr;
  AW::CMenuItem* FTesterNames = nullptr;
};

}  // namespace QUORV_M
