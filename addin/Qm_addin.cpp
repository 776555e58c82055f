/*
 * Connects the add-in object to its host: a factory makes it, start-up puts up the menus, rewrites
 * the settings file and provides the temporary folder, and commands or text requests start the
 * workflows. The "Import" request and the import command end in the same private method, so both
 * meet the same rights checks. Command ids without a case here go on to CCmdReceiver, which is how
 * the settings dialog opens. BeforeDelete takes back the menus and the tester identity on
 * detaching.
 */
#include "addin/Qm_addin.h"

#include <new>

#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/Qm_rights.h"
#include "export/Quorv_m_export.h"
#include "host/Aw_registerclass.h"
#include "import/Quorv_m_import.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/win/Win_files.h"
#include "platform/win/Win_messagebox.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_driver.h"

namespace QUORV_M {

const WideChar* const kAddInName = u"BKT::QUORVATIX_M";
const char* const kAddInTypeName = "QUORV_M::CAddIn";

namespace {

constexpr int kMinSendPause = 250;

// A workflow object on the stack: run once, gone also when the run throws.
template <class T>
void Run() {
  T workflow;
  workflow.Execute();
}

// The cast to AW::AAddIn* comes before the conversion to void*, because a caller casts the pointer
// back to exactly that base and CAddIn has a second one. A failed allocation and a throwing
// constructor both give null, so no exception leaves the factory.
void* NewCAddIn(int32_t hostValue) {
  try {
    return static_cast<AW::AAddIn*>(new (std::nothrow) CAddIn(hostValue));
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

// One warning box: the head, the refused right, the foot.
void ShowRefusedRight(int rightId) {
  Ci18n texts;
  const UnicodeString text =
      texts.GetString(kIDS_RightsMissingHead) + texts.GetString(rightId) + texts.GetString(kIDS_RightsMissingFoot);
  using Vcl::Forms::Application;
  if (Application) Application->MessageBox(text, Application->Title(), MB_OK | MB_ICONWARNING);
}

void RegisterCAddIn() { AW::RegisterClass(kAddInTypeName, &NewCAddIn); }

CAddIn::CAddIn(int32_t hostValue) : AWU::AAddIn(hostValue) {}

CAddIn::~CAddIn() = default;

void CAddIn::BeforeDelete() {
  DeleteMenus();
  Detail::ResetTesterIdentity();
}

UnicodeString CAddIn::GetAddInName() { return kAddInName; }

void CAddIn::ExecuteOptionsDialog() { OnCommand(kCmdSettings); }

int32_t CAddIn::OnReceiveFrom(NativeInt, UnicodeString* request, NativeInt) {
  if (!request) return 0;
  if (*request == u"Options") {
    ExecuteOptionsDialog();
    return 1;
  }
  if (*request == u"Import") {
    RunImport();
    return 1;
  }
  return 0;
}

void CAddIn::OnInit() {
  CreateMenus();
  {
    CIniFile ini;
    const bool active = ini.FAddInIsActive;
    int pause = ini.FSendSleepTimeBetweenLines;
    // A change of the flag makes Store write every key of the file.
    ini.SetAddInIsActive(!active);
    ini.Store();
    if (pause < kMinSendPause) pause = kMinSendPause;
    ini.SetSendSleepTimeBetweenLines(pause);
    // Restores the flag that the first Store left inverted on disk. With pause 100 and flag 1, the
    // file holds flag 0 after the first Store, then pause 250 and flag 1 after the second.
    ini.SetAddInIsActive(active);
    ini.Store();
  }
  const UnicodeString temp = GetTesterTempFolder();
  if (!System::Sysutils::DirectoryExists(temp)) ::CreateDirectoryW(temp.c_str(), nullptr);
}

void CAddIn::AddSupportFiles(BTL::CStringList& files) {
  for (const UnicodeString& file : {GetTempExchangeFileName(true), GetTempExchangeFileName(false),
                                    GetTempSequencesFileName()})
    if (System::Sysutils::FileExists(file)) files.Add(file);
}

bool CAddIn::ImportAllowed() {
  // The testing right is asked first and a refusal ends the check, so a user without both rights
  // sees one box.
  if (!HasTestingRight()) {
    ShowRefusedRight(kIDS_RightTesting);
    return false;
  }
  if (!HasImportRight()) {
    ShowRefusedRight(kIDS_RightImport);
    return false;
  }
  return true;
}

void CAddIn::RunImport() {
  if (ImportAllowed()) Run<CImport>();
}

void CAddIn::OnCommand(int command) {
  switch (command) {
    case kCmdImport:
      RunImport();
      return;
    case kCmdExport:
      if (HasExportRight()) Run<CExport>();
      else ShowRefusedRight(kIDS_RightExport);
      return;
    case kCmdTesterNames:
      Run<CExport_TesterNames>();
      return;
    case kCmdXmlExport:
      Run<CMExport>();
      return;
    default:
      CCmdReceiver::OnCommand(command);
  }
}

}  // namespace QUORV_M
