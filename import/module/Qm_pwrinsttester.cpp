/*
 * Answers the host's calls on the tester module that lie outside the conversion of measurements,
 * and puts the module's class on offer to the host while the program's globals are built. Caption,
 * version and help come from the add-in current at the time of the call, with an empty text or no
 * action when there is none. Import3 sets up the state of a run and hands control to Import2.
 * ReadFromTester goes from detection over the read text to the saved container, and shares driver
 * with Init and the destructor, which delete it.
 */
#include "import/module/Qm_pwrinsttester.h"

#include "addin/Qm_dlg_settings.h"
#include "addin/Qm_i18n.h"
#include "host/Aw_addin.h"
#include "host/awu/Awu_addin.h"
#include "import/Quorv_m_import.h"
#include "platform/win/Win_shellexec.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_detection.h"
#include "tester/link/Qm_driver.h"

namespace QUORV_M {

namespace {

// "The help document ... was not found", followed by its path.
constexpr EIDS kIDS_HelpDocumentMissing = EIDS(300003000);

using CMetaModule = AW::GMetaModule<CMPwrInstTester>;

// The module's meta object: listed with the framework and its class queued for the host,
// once, when the module loads.
CMetaModule& MetaModule() {
  static CMetaModule meta;
  return meta;
}

[[maybe_unused]] const bool kMetaModuleMade = (MetaModule(), true);


}  // namespace

void ResetPwrInstTesterCreatedForTests() { CMetaModule::Created() = false; }

CMPwrInstTester::CMPwrInstTester(int32_t handle) : AW::AM_PwrInstTester(handle, 1) {}

CMPwrInstTester::~CMPwrInstTester() {
  delete driver;
  driver = nullptr;
}

UnicodeString CMPwrInstTester::GetCaption() {
  AW::AAddIn* addIn = AW::GetCurrentAddIn();
  return addIn ? addIn->GetCaption() : UnicodeString();
}

UnicodeString CMPwrInstTester::GetVersionText() {
  AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn();
  return addIn ? addIn->GetFileVersion() : UnicodeString();
}

void CMPwrInstTester::Init() {
  // A link left from before Init would be lost otherwise.
  delete driver;
  driver = nullptr;
}

void CMPwrInstTester::ExecuteHelp(int) {
  AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn();
  if (!addIn) return;
  const UnicodeString help = addIn->GetHelpFileName();
  if (!help.IsEmpty() && System::Sysutils::FileExists(help)) {
    ::ShellExecuteW(nullptr, u"open", help.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return;
  }
  MessageDlg(Ci18n().GetString(kIDS_HelpDocumentMissing) + addIn->GetManualFileName(), mtError,
             TMsgDlgButtons() << mbOK, 0);
}

void CMPwrInstTester::ExecuteOptionsDialog() {
  BTL::GAuto_FormPtr<TDLG_Settings> dialog(false);
  dialog->Execute(0, false);
}

int CMPwrInstTester::Import3(int kind) {
  CopyDefaultTranslations();
  results.clear();
  importKind = kind;
  // The kind is stored and the old results are dropped before this check, so kind 3 returns 0 but
  // still leaves results empty and importKind at 3.
  if (kind < 0 || kind > 2) return 0;
  return Import2(kind == 1);
}

bool CMPwrInstTester::GetTesterInfo(AW::CTesterInfo* info) {
  if (!info) return false;
  *info = g_TesterInfo;
  return true;
}

bool CMPwrInstTester::ReadFromTester() {
  if (!DetectTester(driver, progress, false, false)) return false;
  UnicodeString text;
  if (!ReadTesterData(text, driver, progress)) return false;
  return SaveTesterContainer(AnsiString(text), fileName);
}

}  // namespace QUORV_M
