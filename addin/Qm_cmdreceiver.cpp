/*
 * Puts the add-in's items into the host menus, takes them out again and carries out the shell
 * commands. CreateMenus passes this object along with each item, and a click comes back through
 * OnCommand with the item's id. The submenu's own command refreshes the enabled state of the
 * sub-items from the files and the help that the current add-in reports. The item pointers are the
 * shared state: CreateMenus fills them, DeleteMenus empties them and EnableSubItems skips the
 * empty ones.
 */
#include "addin/Qm_cmdreceiver.h"

#include "addin/Qm_dlg_settings.h"
#include "addin/Qm_i18n.h"
#include "host/awu/Awe_formcreator.h"
#include "host/awu/Awu_addin.h"
#include "host/awu/Awu_dlg_info.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/win/Win_resources.h"
#include "platform/win/Win_shellexec.h"

namespace QUORV_M {

const WideChar* const kMenuLabel = u"QUORVATIX M";

namespace {

UnicodeString Text(EIDS id) { return Ci18n().GetString(id); }

void LoadPicture(AW::CMenuItem* item, const WideChar* resource) {
  item->GetMenuItem()->Bitmap()->LoadFromResourceName(HInstance(), resource);
}

bool Exists(const UnicodeString& fileName) {
  return !fileName.IsEmpty() && System::Sysutils::FileExists(fileName);
}

}  // namespace

CCmdReceiver::CCmdReceiver() = default;

CCmdReceiver::~CCmdReceiver() { DeleteMenus(); }

// Runs on detaching and again from the destructor, so the pointers are cleared and the second run
// cannot reach items already given back. Only the top-level items are handed to DeleteIfNotOwned;
// the pointers to sub-items are just forgotten.
void CCmdReceiver::DeleteMenus() {
  for (AW::CMenuItem* item : FSubmenu) AW::CMenuItem::DeleteIfNotOwned(item);
  for (AW::CMenuItem* item : FSettings) AW::CMenuItem::DeleteIfNotOwned(item);
  for (AW::CMenuItem* item : {FImport, FExport, FXmlExport, FTesterNames}) AW::CMenuItem::DeleteIfNotOwned(item);
  for (auto* items : {FSubmenu, FHints, FManual, FHelp, FInfo})
    for (int i = 0; i < kSubmenus; ++i) items[i] = nullptr;
  FSettings[0] = FSettings[1] = nullptr;
  FImport = FExport = FXmlExport = FTesterNames = nullptr;
}

void CCmdReceiver::CreateMenus() {
  const UnicodeString label = kMenuLabel;
  const UnicodeString info = Text(kIDS_InfoItem);
  const UnicodeString hints = Text(kIDS_HintsItem);
  const UnicodeString manual = Text(kIDS_ManualItem);
  const UnicodeString help = Text(kIDS_HelpItem);
  const UnicodeString settings = label + u" - " + Text(kIDS_SettingsCaption);
  // The ellipsis of the ANSI code page.
  const UnicodeString workflow = label + UnicodeString(AnsiString("\x85"));

  FSettings[0] = AW::CMenuItem::Create(this, kCmdSettings, settings, 2, 5);
  FSettings[1] = AW::CMenuItem::Create(this, kCmdSettings, settings, 36, 5);
  FImport = AW::CMenuItem::Create(this, kCmdImport, workflow, 36, 3);
  FExport = AW::CMenuItem::Create(this, kCmdExport, workflow, 36, 4);
  FXmlExport = AW::CMenuItem::Create(this, kCmdXmlExport, workflow, 5, 4);
  FTesterNames = AW::CMenuItem::Create(this, kCmdTesterNames, workflow, 9, 4);
  // One submenu per host menu, so an index means the same menu in FSubmenu and in the sub-item
  // arrays: index 1 is menu 20 in each.
  static const int kSubmenuMenus[kSubmenus] = {2, 20, 36};
  for (int i = 0; i < kSubmenus; ++i) FSubmenu[i] = AW::CMenuItem::Create(this, kCmdSubmenu, label, kSubmenuMenus[i], 7);

  // Needs the submenus made just before. The order of the calls is the order the user sees: hints,
  // manual, help, information.
  for (int i = 0; i < kSubmenus; ++i) {
    FHints[i] = FSubmenu[i]->AddItem(this, kCmdHints, hints);
    FManual[i] = FSubmenu[i]->AddItem(this, kCmdManual, manual);
    FHelp[i] = FSubmenu[i]->AddItem(this, kCmdHelp, help);
    FInfo[i] = FSubmenu[i]->AddItem(this, kCmdInfo, info);
  }
  for (AW::CMenuItem* item : FInfo) LoadPicture(item, u"BMP_INFO");
  for (AW::CMenuItem* item : FManual) LoadPicture(item, u"BMP_MANUAL");
  for (AW::CMenuItem* item : FHelp) LoadPicture(item, u"BMP_HELP");
  for (AW::CMenuItem* item : FHints) LoadPicture(item, u"BMP_HINTS");
}

// Without a current add-in the three flags are false and the items are disabled. The null checks
// let the command arrive before CreateMenus or after DeleteMenus.
void CCmdReceiver::EnableSubItems() {
  AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn();
  const bool manual = addIn && Exists(addIn->GetManualFileName());
  const bool help = addIn && addIn->HasHelp();
  const bool hints = addIn && Exists(addIn->GetHintsFileName());
  for (int i = 0; i < kSubmenus; ++i) {
    if (FManual[i]) FManual[i]->SetEnabled(manual);
    if (FHelp[i]) FHelp[i]->SetEnabled(help);
    if (FHints[i]) FHints[i]->SetEnabled(hints);
  }
}

void CCmdReceiver::OpenDocument(const UnicodeString& fileName) {
  // The shell's answer is not looked at: a missing file opens nothing.
  ::ShellExecuteW(nullptr, u"open", fileName.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CCmdReceiver::OnCommand(int command) {
  AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn();
  switch (command) {
    case kCmdSubmenu:
      EnableSubItems();
      break;
    case kCmdInfo: {
      // The form pointer lives for this case only, so each command gets a new dialog and none
      // stays behind; the settings dialog below works alike.
      AWE::GAuto_FormPtr<TINFO_DLG> dialog(false);
      dialog->Execute();
      break;
    }
    case kCmdHints:
      // The file whose presence enables the item.
      if (addIn) OpenDocument(addIn->GetHintsFileName());
      break;
    case kCmdManual:
      if (addIn) OpenDocument(addIn->GetManualFileName());
      break;
    case kCmdHelp:
      if (addIn) addIn->ShowHelp(0);
      break;
    case kCmdSettings: {
      BTL::GAuto_FormPtr<TDLG_Settings> dialog(false);
      dialog->Execute(0, false);
      break;
    }
    default:
      break;
  }
}

}  // namespace QUORV_M
