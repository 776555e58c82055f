#include "import/module/Qm_pwrinsttester.h"

namespace QUORV_M {

QHRO::AwCEI_TRI_Result* CMPwrInstTester::WriteResultRecord(int32_t, const UnicodeString&, const UnicodeString&,
                                                           TDateTime, double, double, double, const AnsiString&,
                                                           const AnsiString&, const AnsiString&, const AnsiString&,
                                                           const AnsiString&, const AnsiString&, const AnsiString&,
                                                           const AnsiString&, const AnsiString&, const AnsiString&,
                                                           const AnsiString&) {
  return nullptr;
}

int32_t CMPwrInstTester::TestResultCode(const AnsiString&, const AnsiString&) { return 0; }

void CMPwrInstTester::CollectResult(QHRO::AwCEI_TRI_Result*, bool, const CParameter&) {}

void CMPwrInstTester::HandOverResult(QHRO::AwCEI_TRI_Result*, CParameter) {}

void CMPwrInstTester::AddLocationResults(const CParameter&) {}

AW::CPwrInstResult CMPwrInstTester::MainResultOf(QHRO::AwCEI_TRI_Result*) { return AW::CPwrInstResult(); }

}  // namespace QUORV_M
