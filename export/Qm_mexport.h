// Command 209: the machines of the host's inventory list, under their customers, sent to a
// tester of the Q724 family.
#pragma once

#include "addin/Qm_dlg_progressbar.h"
#include "host/awu/Awe_formcreator.h"
#include "host/records/Qhro_all.h"
#include "platform/Platform.h"
#include "tester/xml/Xml_node.h"

namespace QUORV_M {

using System::AnsiString;
using System::UnicodeString;

class CDatabaseObject;
class CDriver;
class CStr_DBBase;

class CMExport : public QHRO::AwCDatabase {
 public:
  CMExport();
  ~CMExport() override;
  CMExport(const CMExport&) = delete;
  CMExport& operator=(const CMExport&) = delete;

  void Execute();
  // True when at least one machine device was met.
  bool CollectMachines(CDatabaseObject& database);
  bool AddMachine(QHRO::AwCDevice* device, CDatabaseObject& database);
  CStr_DBBase* GetCustomerNode(QHRO::AwCCustomer* customer, CDatabaseObject& database);
  void AddMachineNode(CStr_DBBase* customer, QHRO::AwCDevice* device, CDatabaseObject& database);
  QHRO::AwCDevice* LoadDevice(__int64 id);
  XML::CAttributes BuildNodeAttributes(int type, CStr_DBBase* node);
  bool SendExportFile(const UnicodeString& path, bool flag);
  void ShowMissingDesignation(const AnsiString& deviceNo, const AnsiString& text, const AnsiString& customerAcronym,
                              const AnsiString& deviceNoAgain);

  CDriver* Driver = nullptr;
  AWE::GAuto_FormPtr<TDLG_PROGRESSBAR> Progress{false};
};

}  // namespace QUORV_M
