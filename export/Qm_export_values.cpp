// Values in the tester's vocabulary, the missing-parameter checks and the history entry.
#include "export/Quorv_m_export.h"

namespace QUORV_M {

AnsiString CExport::AmpereText(const AnsiString& current) { return current; }
AnsiString CExport::MilliAmpereText(const AnsiString& current) { return current; }
AnsiString CExport::RcdKindText(const AnsiString&) { return {}; }
AnsiString CExport::RcdTypeFromCode(int, const AnsiString&) { return {}; }
AnsiString CExport::TesterCharacteristic(const AnsiString& designation) { return designation; }
bool CExport::IsNoneEntry(const AnsiString&) { return false; }
void CExport::RaiseMissingParameters(CStr_DBBase*) {}
void CExport::AddHistoryEntry(QHRO::AwCEI_Facility*) {}
void CExport::ReserveFreeTreeNo(QHRO::AwCEI_Facility*) {}
bool CExport::TreeNoExists(const UnicodeString&) { return false; }
QHRO::AwCEI_FacilityTree* CExport::LoadFacilityTree(__int64) { return nullptr; }
void CExport::SaveFacility(QHRO::AwCEI_Facility*) {}

}  // namespace QUORV_M
