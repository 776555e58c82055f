#include "import/Quorv_m_import.h"

#include "platform/Platform.h"

namespace QUORV_M {

CImport::CImport() = default;

CImport::~CImport() = default;

void CImport::Execute() { throw System::Sysutils::Exception(u"CImport is not part of this build"); }

}  // namespace QUORV_M
