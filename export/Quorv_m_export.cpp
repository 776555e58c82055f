#include "export/Quorv_m_export.h"

#include "platform/Platform.h"

namespace QUORV_M {

namespace {
[[noreturn]] void NotInThisBuild(const char16_t* className) {
  throw System::Sysutils::Exception(System::UnicodeString(className) + u" is not part of this build");
}
}  // namespace

CExport::CExport() = default;
CExport::~CExport() = default;
void CExport::Execute() { NotInThisBuild(u"CExport"); }

CExport_TesterNames::CExport_TesterNames() = default;
CExport_TesterNames::~CExport_TesterNames() = default;
void CExport_TesterNames::Execute() { NotInThisBuild(u"CExport_TesterNames"); }

CMExport::CMExport() = default;
CMExport::~CMExport() = default;
void CMExport::Execute() { NotInThisBuild(u"CMExport"); }

}  // namespace QUORV_M
