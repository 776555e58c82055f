#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/module/Qm_moduleimport_testhost.h"
#include "tester/model/Str_measurement.h"

namespace {

using namespace QxTest;
using namespace QUORV_M;

using Converter = QHRO::AwCEI_TRI_Result* (CMPwrInstTester::*)(CMeasurementObject&, int, TDateTime);

std::string S(const UnicodeString& text) { return Text(text); }
AnsiString A(const char* text) { return AnsiString(UnicodeString(System::UTF8String(text))); }

class ConvertersB : public ModuleImportTest {
 protected:
  void SetUp() override {
    ModuleImportTest::SetUp();
    module->importKind = 0;
    module->conductorCode = 1;
    module->parameterSummary = u"Leiter=L1-N; ";
    module->currentMeasurementNo = 3;
  }

  static CStr_RESULT Result(const char* variable, const char* value = "230", const char* unit = "V") {
    CStr_RESULT r;
    r.variable = A(variable);
    r.value = value;
    r.unit = unit;
    r.passed = "true";
    return r;
  }
  CMeasurementObject& Measurement(std::vector<CStr_RESULT> results) {
    measurements.push_back(std::make_unique<CMeasurementObject>(nullptr));
    CMeasurementObject& m = *measurements.back();
    m.passed = "true";
    m.results = std::move(results);
    return m;
  }
  static CStr_VERIFICATION Check(const char* variable, const char* setpoint, const char* value, const char* passed) {
    return CStr_VERIFICATION{variable, value, setpoint, passed};
  }
  static CStr_PARAMETER Parameter(const char* description, const char* value) {
    return CStr_PARAMETER{A(description), A(description), A(value)};
  }
  // The extra value fields declared so far, as "number caption".
  static std::vector<std::string> Declared() {
    std::vector<std::string> out;
    const std::string name = "CM_PwrInstTester.DefExtraValueField ";
    for (const std::string& call : Tavero::CHostFunctions::Instance().Calls()) {
      const auto at = call.find(name);
      if (at == std::string::npos) continue;
      const std::string rest = call.substr(at + name.size());
      out.push_back(rest.substr(rest.find(' ') + 1));  // without the handle
    }
    return out;
  }
  static std::string Field(AW::ARoObject* record, const char16_t* name) {
    return S(record->GetAString(record->GetFieldNo(UnicodeString(name))));
  }
  static bool Hidden(AW::ARoObject* record) { return record->GetBoolean(record->GetFieldNo(u"F_HIDDEN_CAPTION")); }

  std::vector<std::unique_ptr<CMeasurementObject>> measurements;
  const TDateTime when = TDateTime(46054.5);  // 01.02.2026 12:00
};

#define CONV(name) &CMPwrInstTester::name, #name

// One result through one converter: the code, the comment prefix and the extra value field
// declared ("number caption"; empty: none).
struct RuleCase {
  Converter convert;
  const char* name;
  const char* variable;
  int conductor;
  int code;
  const char* prefix;
  const char* declared;
};

const RuleCase kRules[] = {
    // Voltage: the line pairs before the bare "U", conductor pairs against PE.
    {CONV(ConvertVoltage), "UL3L1", 1, 100104, "", ""},
    {CONV(ConvertVoltage), "UL1L3 UL1L2", 1, 100104, "", ""},
    {CONV(ConvertVoltage), "ul1l2", 1, 100103, "", ""},
    {CONV(ConvertVoltage), "UL2L1 UL2L3", 1, 100103, "", ""},
    {CONV(ConvertVoltage), "UL2L3", 1, 100105, "", ""},
    {CONV(ConvertVoltage), "UL3L2", 1, 100105, "", ""},
    {CONV(ConvertVoltage), "U", 1, 100000, "", ""},
    {CONV(ConvertVoltage), "u", 1, 100000, "", ""},
    {CONV(ConvertVoltage), "U ", 1, 0, "", ""},
    {CONV(ConvertVoltage), "ULN ULPE", 1, 100100, "", ""},
    {CONV(ConvertVoltage), "ULPE", 1, 100101, "", ""},
    {CONV(ConvertVoltage), "ULPE", 2, 100106, "", ""},
    {CONV(ConvertVoltage), "ULPE", 3, 100107, "", ""},
    {CONV(ConvertVoltage), "ULPE", 4, 100108, "", ""},
    {CONV(ConvertVoltage), "ULPE", 5, 100102, "", ""},
    {CONV(ConvertVoltage), "ULPE", 6, 100101, "", ""},
    {CONV(ConvertVoltage), "ULPE", 7, 100109, "", ""},
    {CONV(ConvertVoltage), "ULPE", 8, 100110, "", ""},
    {CONV(ConvertVoltage), "ULPE", 9, 100111, "", ""},
    {CONV(ConvertVoltage), "ULPE", 10, 100103, "", ""},
    {CONV(ConvertVoltage), "ULPE", 11, 100105, "", ""},
    {CONV(ConvertVoltage), "ULPE", 12, 100104, "", ""},
    {CONV(ConvertVoltage), "ULPE", 13, 100101, "", ""},
    {CONV(ConvertVoltage), "UNPE USPE", 7, 100102, "", ""},
    {CONV(ConvertVoltage), "USPE", 1, 100150, "", ""},
    {CONV(ConvertVoltage), "F", 1, 100001, "", ""},
    {CONV(ConvertVoltage), "XYZ", 1, 0, "", ""},
    // Earth with clamp or battery probe: the probe voltages pair as S and H.
    {CONV(ConvertEarthBattery), "REZANGE U(S)", 1, 90000, "", ""},
    {CONV(ConvertEarthBattery), "RE_BAT", 1, 90000, "", ""},
    {CONV(ConvertEarthBattery), "U(S) U(H)", 1, 1000006, "U(S) ", "6 U(S)"},
    {CONV(ConvertEarthBattery), "U_BAT (S)", 1, 1000006, "U(S) ", "6 U(S)"},
    {CONV(ConvertEarthBattery), "u(h)", 1, 1000007, "U(H) ", "7 U(H)"},
    {CONV(ConvertEarthBattery), "U_BAT (H)", 1, 1000007, "U(H) ", "7 U(H)"},
    {CONV(ConvertEarthBattery), "F(M)", 1, 100001, "", ""},
    {CONV(ConvertEarthBattery), "F", 1, 0, "", ""},
    // Leakage current.
    {CONV(ConvertLeakageCurrent), "IL F", 1, 1000004, "", "4 Fehlerstrom"},
    {CONV(ConvertLeakageCurrent), "F", 1, 100001, "", ""},
    {CONV(ConvertLeakageCurrent), "I", 1, 0, "", ""},
    // Dielectric strength.
    {CONV(ConvertHighVoltage), "UMAX I", 1, 1000013, "UMAX ",
     "13 Vorzugebende Prüfspannung bei der Prüfung auf Spannungsfestigkeit"},
    {CONV(ConvertHighVoltage), "I F", 1, 1000014, "", "14 Abschaltstrom bei der Prüfung auf Spannungsfestigkeit"},
    {CONV(ConvertHighVoltage), "F", 1, 1000015, "", "15 Phi"},
    {CONV(ConvertHighVoltage), "U", 1, 0, "", ""},
};

TEST_F(ConvertersB, EveryRuleInFirstMatchOrder) {
  for (const RuleCase& c : kRules) {
    SCOPED_TRACE(std::string(c.name) + " " + c.variable + " conductor " + std::to_string(c.conductor));
    Tavero::CHostFunctions::Instance().ClearLog();
    module->resultKeys.clear();
    module->conductorCode = c.conductor;
    QHRO::AwCEI_TRI_Result* r = (module.get()->*c.convert)(Measurement({Result(c.variable)}), 0, when);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetF_STD_MEASURING(), c.code);
    EXPECT_EQ(Field(r, u"F_COMMENT"), std::string(c.prefix) + "Leiter=L1-N; ");
    const std::vector<std::string> declared = Declared();
    if (*c.declared) {
      EXPECT_EQ(declared, std::vector<std::string>{c.declared});
    } else {
      EXPECT_TRUE(declared.empty());
    }
    // No unit of these quantities is converted.
    EXPECT_EQ(S(r->GetF_VALUE()), "230");
    EXPECT_EQ(S(r->GetF_UNIT()), "V");
  }
}

TEST_F(ConvertersB, KindTwoCommentIsTheBareVariable) {
  module->importKind = 2;
  struct Case {
    Converter convert;
    const char* name;
    const char* variable;
  } cases[] = {
      {CONV(ConvertEarthBattery), "U_BAT (H)"}, {CONV(ConvertHighVoltage), "Umax"}, {CONV(ConvertVoltage), "ULN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QHRO::AwCEI_TRI_Result* r = (module.get()->*c.convert)(Measurement({Result(c.variable)}), 0, when);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Field(r, u"F_COMMENT"), c.variable);
  }
}

// A result equal in variable, value and test date-time to one taken in the run gives no
// record, in the same or a later measurement; its extra value field is declared each time.
TEST_F(ConvertersB, DuplicatesOfTheRunAreDroppedAfterTheirDeclaration) {
  CMeasurementObject& first = Measurement({Result("IL", "0.2"), Result("IL", "0.2"), Result("IL", "0.3")});
  CMeasurementObject& second = Measurement({Result("IL", "0.2")});
  EXPECT_NE(module->ConvertLeakageCurrent(first, 0, when), nullptr);
  EXPECT_EQ(module->ConvertLeakageCurrent(first, 1, when), nullptr);
  EXPECT_NE(module->ConvertLeakageCurrent(first, 2, when), nullptr);
  EXPECT_EQ(module->ConvertLeakageCurrent(second, 0, when), nullptr);
  EXPECT_NE(module->ConvertLeakageCurrent(second, 0, when + 1.0 / 24), nullptr);
  EXPECT_EQ(Declared().size(), 5u);
  EXPECT_EQ(module->resultKeys.size(), 3u);
}

TEST_F(ConvertersB, VerdictAndCaptionFlag) {
  struct Case {
    const char* resultPassed;
    const char* measurementPassed;
    int verdict;
  } cases[] = {{"TRUE", "true", 1}, {"true", "false", 0}, {"False", "false", 2}, {"", "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resultPassed);
    module->resultKeys.clear();
    CMeasurementObject& m = Measurement({Result("ULN"), Result("F")});
    m.passed = c.measurementPassed;
    for (CStr_RESULT& r : m.results) r.passed = c.resultPassed;
    for (int i = 0; i < 2; ++i) {
      QHRO::AwCEI_TRI_Result* r = module->ConvertVoltage(m, i, when);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->GetF_TEST_RSLT(), c.verdict);
      EXPECT_EQ(Hidden(r), i == 0);
      EXPECT_EQ(r->GetF_GROUPING_NO(), 3);
    }
  }
}

// The first check that names a rotating field, meter start or break; its own verdict.
TEST_F(ConvertersB, RotatingFieldFromTheFirstMatchingCheck) {
  struct Case {
    const char* what;
    std::vector<CStr_VERIFICATION> checks;
    int code;  // 0: no record
    const char* value;
    int verdict;
  } cases[] = {
      {"break before rotating field",
       {Check("BREAK", "L1", "offen", "false"), Check("Drehfeld", "rechts", "ok", "true")},
       1000017,
       "L1 offen",
       2},
      {"rotating field", {Check("Sichtprüfung", "", "", "true"), Check("drehfeld", "rechts", "ok", "TRUE")}, 10001,
       "rechts ok", 1},
      {"meter start first", {Check("ZAEHLERANLAUF DREHFELD", "", "ja", "")}, 1000008, " ja", 0},
      {"none", {Check("Sichtprüfung", "x", "y", "true")}, 0, "", 0},
      {"no checks", {}, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMeasurementObject& m = Measurement({Result("ULN"), Result("F")});
    m.verifications = c.checks;
    m.results[1].passed = "false";  // the results' verdicts do not count
    for (int i : {0, 1}) {
      QHRO::AwCEI_TRI_Result* r = module->ConvertRotatingField(m, i, when);
      if (!c.code) {
        EXPECT_EQ(r, nullptr);
        continue;
      }
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->GetF_STD_MEASURING(), c.code);
      EXPECT_EQ(S(r->GetF_VALUE()), c.value);
      EXPECT_EQ(r->GetF_TEST_RSLT(), c.verdict);
      EXPECT_EQ(Field(r, u"F_COMMENT"), "DREHFELD ");
      EXPECT_EQ(S(r->GetF_UPPER_LIMIT()), "");
      EXPECT_EQ(S(r->GetF_LOWER_LIMIT()), "");
      EXPECT_EQ(S(r->GetF_UNIT()), "");
      EXPECT_EQ(r->GetF_GROUPING_NO(), 0);
      EXPECT_EQ(double(r->GetF_DATE()), 46054.0);
      EXPECT_EQ(double(r->GetF_TIME()), 0.5);
      EXPECT_EQ(Hidden(r), i == 0);
    }
  }
  EXPECT_TRUE(module->resultKeys.empty());
  EXPECT_TRUE(Declared().empty());
}

TEST_F(ConvertersB, WaveSignalOncePerRunForTheSameParameterAndMoment) {
  CMeasurementObject& m = Measurement({Result("IDN"), Result("TA"), Result("F")});
  m.parameters = {Parameter("Nennstrom", "16"), Parameter("RCD - Welle Signal", "Halbwelle"),
                  Parameter("rcd - welle signal", "Gleich")};
  QHRO::AwCEI_TRI_Result* r = module->ConvertRcdWaveSignal(m, 0, when);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetF_STD_MEASURING(), 1000016);
  EXPECT_EQ(S(r->GetF_VALUE()), "RCD - Welle Signal: Halbwelle");
  EXPECT_EQ(Field(r, u"F_COMMENT"), "RCD - WELLE SIGNAL ");
  EXPECT_EQ(double(r->GetF_DATE()) + double(r->GetF_TIME()), 46054.5);
  EXPECT_EQ(S(r->GetF_UNIT()), "");
  EXPECT_EQ(r->GetF_TEST_RSLT(), 0);
  EXPECT_TRUE(Hidden(r));
  EXPECT_EQ(Declared(), std::vector<std::string>{"16 RCD - Welle Signal"});

  EXPECT_EQ(module->ConvertRcdWaveSignal(m, 1, when), nullptr);
  CMeasurementObject& later = Measurement({Result("IDN")});
  later.parameters = {Parameter("RCD - Welle Signal", "Halbwelle")};
  EXPECT_EQ(module->ConvertRcdWaveSignal(later, 0, when), nullptr);
  EXPECT_EQ(Declared().size(), 1u);

  // Another moment is another record; without a test date both date fields stay clear.
  QHRO::AwCEI_TRI_Result* undated = module->ConvertRcdWaveSignal(later, 1, TDateTime(0.0));
  ASSERT_NE(undated, nullptr);
  EXPECT_FALSE(Hidden(undated));
  EXPECT_EQ(double(undated->GetF_DATE()), 0.0);
  EXPECT_EQ(double(undated->GetF_TIME()), 0.0);

  CMeasurementObject& none = Measurement({Result("IDN")});
  none.parameters = {Parameter("Welle", "Halbwelle")};
  EXPECT_EQ(module->ConvertRcdWaveSignal(none, 0, when), nullptr);
  EXPECT_EQ(Declared().size(), 2u);
}

}  // namespace
