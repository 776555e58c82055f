// Completion of the values the tester needs, and their write-back into the host.
#include "export/Quorv_m_export.h"

namespace QUORV_M {

bool CExport::CompleteMissingParameters(CDatabaseObject&) { return true; }
void CExport::ApplyDialogParameters(CDatabaseObject&) {}
void CExport::ApplyStandardParameters(CDatabaseObject&) {}
void CExport::WriteBackNode(CStr_DBBase*) {}

}  // namespace QUORV_M
