// The add-in object: its name in the host, its start-up (menus, settings, temporary folder),
// the host's requests by text, the support files and the workflow commands 206 to 209; the
// shell commands go to the command receiver. The module builds one at load
// (addin/module); the host can create more through the registered factory.
#pragma once

#include "addin/Qm_cmdreceiver.h"
#include "host/awu/Awu_addin.h"

namespace QUORV_M {

using System::NativeInt;

// "BKT::QUORVATIX_M".
extern const WideChar* const kAddInName;
// "QUORV_M::CAddIn": the type name the factory is registered under.
extern const char* const kAddInTypeName;

// Texts naming a refused right in the warning box (between its head and its foot).
constexpr int kIDS_RightImport = 600020092;
constexpr int kIDS_RightExport = 600020093;
constexpr int kIDS_RightTesting = 600020094;

// The warning box of a refused right (one of the texts above), as the commands show it.
void ShowRefusedRight(int rightId);

class CAddIn : public AWU::AAddIn, public CCmdReceiver {
 public:
  // The factory's argument is not used.
  explicit CAddIn(int32_t hostValue = 0);
  ~CAddIn() override;
  // The add-in detaches: its menu items and the identity of the last tester go with it.
  void BeforeDelete() override;

  UnicodeString GetAddInName() override;
  bool HasOptionsDialog() override { return true; }
  // The settings dialog (command 205).
  void ExecuteOptionsDialog() override;
  bool HasTesterDetection() override { return false; }
  // "Options": the settings dialog; "Import": the import with its rights checks (1 also when
  // refused). Exact case; any other text: 0.
  int32_t OnReceiveFrom(NativeInt, UnicodeString* request, NativeInt) override;
  // Menus, then the settings file rewritten whole (the send pause at least 250 ms), then the
  // temporary folder.
  void OnInit() override;
  // The exchange files of the temporary folder that exist: import, export, sequences.
  void AddSupportFiles(BTL::CStringList& files) override;
  // 206 import, 207 export (after their rights checks; a refusal is shown in one warning
  // box), 208 tester names, 209 machine export; everything else to the command receiver.
  void OnCommand(int command) override;

 private:
  bool ImportAllowed();
  void RunImport();
};

// Registers the factory of CAddIn under kAddInTypeName.
void RegisterCAddIn();

}  // namespace QUORV_M
