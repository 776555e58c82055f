#include "export/Quorv_m_export.h"

#include "addin/Qm_devicemodel.h"
#include "tester/link/Qm_driver.h"

namespace QUORV_M {

CExport::CExport() : QHRO::AwCDatabase(0) {}

CExport::~CExport() { delete Driver; }

bool CExport::IsQ724Family() const { return IsQ724Device(g_TesterOrderNo); }

void CExport::Execute() {}

bool CExport::SendExportFile(const UnicodeString&, bool) { return false; }

}  // namespace QUORV_M
