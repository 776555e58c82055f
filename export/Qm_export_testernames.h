// Command 208: the host's employees into the tester's list of testing persons (list 24).
#pragma once

#include <vector>

#include "addin/Qm_dlg_progressbar.h"
#include "host/awu/Awe_formcreator.h"
#include "host/records/Qhro_database.h"
#include "platform/Platform.h"

namespace QUORV_M {

using System::AnsiString;

class CDriver;

struct CEmployee {
  AnsiString No;    // F_NO
  AnsiString Name;  // first name, a blank when there is one, last name
};

class CExport_TesterNames : public QHRO::AwCDatabase {
 public:
  CExport_TesterNames();
  ~CExport_TesterNames() override;
  CExport_TesterNames(const CExport_TesterNames&) = delete;
  CExport_TesterNames& operator=(const CExport_TesterNames&) = delete;

  void Execute();
  // True when at least one employee was read.
  bool CollectEmployees();
  bool SendNames();
  bool TransferNames(bool clearFirst);

  CDriver* Driver = nullptr;
  AWE::GAuto_FormPtr<TDLG_PROGRESSBAR> Progress{false};
  std::vector<CEmployee> Employees;
};

}  // namespace QUORV_M
