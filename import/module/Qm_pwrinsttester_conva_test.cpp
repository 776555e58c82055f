/*
 * Runs the converters on hand-made tester results against a simulated host and checks the records
 * and the host calls that come out. The fixture builds measurements and reads two sources: the
 * fields of the returned record and the logged declarations of extra value fields. A rule table
 * and a unit table drive one loop each, while the remaining tests cover comments, the duplicate
 * filter, the verdict and the hand-over to the host's test. The module keeps its duplicate keys
 * between calls, so a loop that reuses a result has to clear resultKeys first.
 */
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

// Owns the measurements for the length of a test, since the converters get them by reference. The
// module starts each test with import kind 0, conductor code 1 and factor code 81000, and a test
// changes just what it is about.
class ConvertersA : public ModuleImportTest {
 protected:
  void SetUp() override {
    ModuleImportTest::SetUp();
    // Captions of measuring codes come in the host database's language (German here).
    const std::string de = "AddIn_QUORVATIX_M_de.ids";
    // Without this file the captions taken from MeasuringCodeText would not be the German ones the
    // rule table expects, such as 18 Ersatz-Isolationswiderstand REISO. The battery-probe captions
    // come from the add-in's own texts and are expected in English.
    tree.Write("Suite/AddIns/Data/IDS/" + de, ReadBytes(SourceRoot() + "/data/ids/" + de));
    module->importKind = 0;
    module->conductorCode = 1;
    module->factorCode = 81000;
    module->currentMeasurementNo = 1;
  }

  // The defaults describe a passed result with value 1, no unit and no limits, so a rule case
  // needs to name the variable only. Without a unit ConvertUnits has nothing to change.
  static CStr_RESULT Result(const char* variable, const char* value = "1", const char* unit = "",
                            const char* lower = "", const char* lowerUnit = "", const char* upper = "",
                            const char* upperUnit = "") {
    CStr_RESULT r;
    r.variable = variable;
    r.value = value;
    r.unit = unit;
    r.lowerlimit = lower;
    r.lowerlimitunit = lowerUnit;
    r.upperlimit = upper;
    r.upperlimitunit = upperUnit;
    r.passed = "true";
    return r;
  }
  // Each measurement sits in its own heap object, so a reference handed out earlier stays valid
  // when the vector grows; tests that hold two at once rely on it.
  CMeasurementObject& Measurement(std::vector<CStr_RESULT> results) {
    measurements.push_back(std::make_unique<CMeasurementObject>(nullptr));
    CMeasurementObject& m = *measurements.back();
    m.type = "X";
    m.passed = "true";
    m.results = std::move(results);
    return m;
  }
  // The extra value fields declared so far, as "number caption".
  static std::vector<std::string> Declared() {
    std::vector<std::string> out;
    const std::string name = "CM_PwrInstTester.DefExtraValueField ";
    // The log lists host calls as text, with the handle between the call's name and the field
    // number. Calls to other functions are skipped, and the order of declaration is kept.
    for (const std::string& call : Tavero::CHostFunctions::Instance().Calls()) {
      auto at = call.find(name);
      if (at == std::string::npos) continue;
      std::string rest = call.substr(at + name.size());
      // With a handle of 7, the rest of the call reads "7 9 Riso L+N-PE", and cutting past the
      // first blank leaves "9 Riso L+N-PE".
      out.push_back(rest.substr(rest.find(' ') + 1));  // without the handle
    }
    return out;
  }
  static std::string Field(AW::ARoObject* record, const char16_t* name) {
    return S(record->GetAString(record->GetFieldNo(UnicodeString(name))));
  }
  static std::string S(const UnicodeString& text) { return System::UTF8String(text).c_str(); }

  std::vector<std::unique_ptr<CMeasurementObject>> measurements;
  // The whole part counts days and the fraction is the time of day, so 46054 and 0.5 show up
  // separately in the hand-over test at the end.
  const TDateTime when = TDateTime(46054.5);  // 01.02.2026 12:00
};

// One result through one converter: its code, its comment prefix and the extra value field
// declared for it ("number caption", empty: none).
struct RuleCase {
  Converter convert;
  const char* name;
  const char* variable;
  int code;
  const char* prefix;
  const char* declared;
  // Conductor and factor go into the module before the call. A factor other than 81000 appears in
  // rows of the trip test, and in one ConvertImd row, which proves with 81004 that its TA rule
  // ignores factorCode.
  int conductor;
  int factor;
};

// Yields two initializers, the member pointer and its name as a string, so the name printed in a
// failure cannot differ from the converter called.
#define CONV(name) &CMPwrInstTester::name, #name

// Many variables hold the triggers of two rules and so pin down which comes first: RLO OFFSET must
// give 30000, but RLO- OFFSET the extra field 0. Lower-case names show that the case does not
// matter, and rows with code 0 show that a record is written even when no code is found. A newly
// inserted rule needs a row that pairs it with its successor.
const RuleCase kRules[] = {
    // Insulation resistance: conductors named in the variable, then the conductor code.
    {CONV(ConvertInsulationResistance), "RISO LPE L1PE", 70107, "", "", 1, 81000},
    {CONV(ConvertInsulationResistance), "UISO LPE", 70207, "", "", 1, 81000},
    {CONV(ConvertInsulationResistance), "LPE", 0, "", "", 1, 81000},
    {CONV(ConvertInsulationResistance), "riso l1pe", 70108, "L1PE ", "", 1, 81000},
    {CONV(ConvertInsulationResistance), "UISO L1PE", 70208, "L1PE ", "", 1, 81000},
    {CONV(ConvertInsulationResistance), "L1PE", 0, "L1PE ", "", 1, 81000},
    {CONV(ConvertInsulationResistance), "RISO UISO L2PE", 70109, "L2PE ", "", 1, 81000},
    {CONV(ConvertInsulationResistance), "UISO L2PE", 70209, "L2PE ", "", 1, 81000},
    {CONV(ConvertInsulationResistance), "RISO L3PE", 70110, "L3PE ", "", 1, 81000},
    {CONV(ConvertInsulationResistance), "UISO L3PE", 70210, "L3PE ", "", 1, 81000},
    {CONV(ConvertInsulationResistance), "RISO NPE", 70105, "", "", 13, 81000},
    {CONV(ConvertInsulationResistance), "UISO NPE", 70205, "", "", 1, 81000},
    {CONV(ConvertInsulationResistance), "RISO", 70107, "", "", 1, 81000},
    {CONV(ConvertInsulationResistance), "RISO", 70106, "", "", 6, 81000},
    {CONV(ConvertInsulationResistance), "RISO", 70102, "", "", 10, 81000},
    {CONV(ConvertInsulationResistance), "RISO UISO", 70103, "", "", 12, 81000},
    {CONV(ConvertInsulationResistance), "RISO", 1000009, "", "9 Riso L+N-PE", 13, 81000},
    {CONV(ConvertInsulationResistance), "RISO", 0, "", "", 14, 81000},
    {CONV(ConvertInsulationResistance), "UISO", 70207, "", "", 1, 81000},
    {CONV(ConvertInsulationResistance), "UISO", 70213, "", "", 9, 81000},
    {CONV(ConvertInsulationResistance), "UISO", 1000010, "", "10 Iso. Spannung L+N-PE", 13, 81000},
    {CONV(ConvertInsulationResistance), "R", 0, "", "", 13, 81000},
    // The two other insulation families.
    {CONV(ConvertReiso), "REISO UEISO", 1000018, "", "18 Ersatz-Isolationswiderstand REISO", 1, 81000},
    {CONV(ConvertReiso), "UEISO", 1000019, "", "19 Prüfspannung UEISO", 1, 81000},
    {CONV(ConvertReiso), "EISO", 0, "", "", 1, 81000},
    {CONV(ConvertUiso), "IISO UISO", 1000020, "", "20 Isolationsstrom IISO", 1, 81000},
    {CONV(ConvertUiso), "uiso", 1000021, "", "21 Isolationsprüfspannung UISO", 1, 81000},
    {CONV(ConvertUiso), "ISO", 0, "", "", 1, 81000},
    // Low resistance.
    {CONV(ConvertLowResistance), "RLO+ RLO-", 1000011, "RLO+ ", "11 Niederohmwiderstand RLO+", 1, 81000},
    {CONV(ConvertLowResistance), "RLO- OFFSET", 1000000, "OFFSET ", "0 OFFSET", 1, 81000},
    {CONV(ConvertLowResistance), "RLO-", 1000012, "RLO- ", "12 Niederohmwiderstand RLO-", 1, 81000},
    {CONV(ConvertLowResistance), "RLO OFFSET", 30000, "", "", 1, 81000},
    {CONV(ConvertLowResistance), "offset i", 1000000, "OFFSET ", "0 OFFSET", 1, 81000},
    {CONV(ConvertLowResistance), "I", 130000, "", "", 1, 81000},
    {CONV(ConvertLowResistance), "R", 0, "", "", 1, 81000},
    // Insulation monitoring.
    {CONV(ConvertImd), "RLPE UL1PE", 70107, "", "", 1, 81000},
    {CONV(ConvertImd), "UL1PE UL2PE", 100106, "", "", 1, 81000},
    {CONV(ConvertImd), "UL2PE UL1L2", 100107, "", "", 1, 81000},
    {CONV(ConvertImd), "UL1L2 ILPE", 100103, "", "", 1, 81000},
    {CONV(ConvertImd), "ILPE F", 1000005, "I L-PE ", "5 I L-PE", 1, 81000},
    {CONV(ConvertImd), "imd dauer TA", 1000001, "IMD Dauer ", "1 IMD Dauer", 1, 81000},
    {CONV(ConvertImd), "F TA", 100001, "", "", 1, 81000},
    {CONV(ConvertImd), "TA", 81000, "", "", 1, 81004},
    {CONV(ConvertImd), "IMD", 0, "", "", 1, 81000},
    // Residual-current monitor.
    {CONV(ConvertRcm), "UIDN RE", 82003, "UIDN ", "", 1, 81000},
    {CONV(ConvertRcm), "UI?N", 82003, "UIDN ", "", 1, 81000},
    {CONV(ConvertRcm), "RE ULN", 90000, "", "", 1, 81000},
    {CONV(ConvertRcm), "ULN F", 100100, "", "", 1, 81000},
    {CONV(ConvertRcm), "F", 100001, "", "", 1, 81000},
    {CONV(ConvertRcm), "UL", 0, "", "", 1, 81000},
    // Residual voltage.
    {CONV(ConvertResidualVoltage), "tu URES", 1000002, "tU ", "2 Entladezeit tU", 1, 81000},
    {CONV(ConvertResidualVoltage), "URES", 1000003, "URES ", "3 Restspannung URES", 1, 81000},
    {CONV(ConvertResidualVoltage), "U F", 100000, "", "", 1, 81000},
    {CONV(ConvertResidualVoltage), "F", 100001, "", "", 1, 81000},
    {CONV(ConvertResidualVoltage), "T", 0, "", "", 1, 81000},
    // Earth resistance.
    {CONV(ConvertEarthResistance), "RE_BAT", 90000, "", "", 1, 81000},
    {CONV(ConvertEarthResistance), "UE ULN", 90004, "", "", 1, 81000},
    {CONV(ConvertEarthResistance), "ULN UIDN", 100100, "", "", 1, 81000},
    {CONV(ConvertEarthResistance), "UIDN F", 82003, "UIDN ", "", 1, 81000},
    {CONV(ConvertEarthResistance), "F", 100001, "", "", 1, 81000},
    {CONV(ConvertEarthResistance), "U_BAT (S)", 1000022, "U_BAT (S)", "22 Probe voltage U(S)", 1, 81000},
    {CONV(ConvertEarthResistance), "u_bat (h)", 1000023, "U_BAT (H)", "23 Auxiliary earth electrode voltage U(H)", 1,
     81000},
    {CONV(ConvertEarthResistance), "U", 0, "", "", 1, 81000},
    // Line impedance.
    {CONV(ConvertLineImpedance), "ZLN OFFSET", 1000000, "ZLN-OFFSET ", "0 OFFSET", 1, 81000},
    {CONV(ConvertLineImpedance), "ZLN IK", 60000, "", "", 1, 81000},
    {CONV(ConvertLineImpedance), "ZLN", 60003, "", "", 7, 81000},
    {CONV(ConvertLineImpedance), "ZLN", 60004, "", "", 8, 81000},
    {CONV(ConvertLineImpedance), "ZLN", 60005, "", "", 9, 81000},
    {CONV(ConvertLineImpedance), "ZLN", 60000, "", "", 13, 81000},
    {CONV(ConvertLineImpedance), "IK ULN", 60001, "", "", 1, 81000},
    {CONV(ConvertLineImpedance), "ULN DU", 100100, "", "", 1, 81000},
    {CONV(ConvertLineImpedance), "DU OFFSET", 1000000, "DU-OFFSET ", "0 OFFSET", 1, 81000},
    {CONV(ConvertLineImpedance), "?U F", 121000, "DU ", "", 1, 81000},
    {CONV(ConvertLineImpedance), "DU", 121000, "DU ", "", 1, 81000},
    {CONV(ConvertLineImpedance), "OFFSET F", 1000000, "OFFSET ", "0 OFFSET", 1, 81000},
    {CONV(ConvertLineImpedance), "F", 100001, "", "", 1, 81000},
    {CONV(ConvertLineImpedance), "Z", 0, "", "", 1, 81000},
    // Loop impedance.
    {CONV(ConvertLoopImpedance), "ZLPE IK", 50000, "", "", 1, 81000},
    {CONV(ConvertLoopImpedance), "ZLPE", 50005, "", "", 2, 81000},
    {CONV(ConvertLoopImpedance), "Z-", 50006, "", "", 3, 81000},
    {CONV(ConvertLoopImpedance), "Z+", 50007, "", "", 4, 81000},
    {CONV(ConvertLoopImpedance), "ZLPE", 50000, "", "", 7, 81000},
    {CONV(ConvertLoopImpedance), "IK ULN", 50001, "", "", 1, 81000},
    {CONV(ConvertLoopImpedance), "ULN F", 100100, "", "", 1, 81000},
    {CONV(ConvertLoopImpedance), "F", 100001, "", "", 1, 81000},
    {CONV(ConvertLoopImpedance), "Z", 0, "", "", 1, 81000},
    // RCD trip current: "UIDN" holds "ID" and is taken first.
    {CONV(ConvertRcdTripCurrent), "UIDN", 82003, "", "", 1, 81000},
    {CONV(ConvertRcdTripCurrent), "UI?N", 82003, "", "", 1, 81000},
    {CONV(ConvertRcdTripCurrent), "ID RE", 82002, "", "", 1, 81000},
    {CONV(ConvertRcdTripCurrent), "I?", 82002, "", "", 1, 81000},
    {CONV(ConvertRcdTripCurrent), "RE ULN", 90000, "", "", 1, 81000},
    {CONV(ConvertRcdTripCurrent), "ULN F", 100100, "", "", 1, 81000},
    {CONV(ConvertRcdTripCurrent), "F", 100001, "", "", 1, 81000},
    {CONV(ConvertRcdTripCurrent), "I", 0, "", "", 1, 81000},
    // RCD trip test: "TA" takes the measurement's factor code.
    {CONV(ConvertRcdTripTest), "UIDN TA", 82003, "", "", 1, 81001},
    {CONV(ConvertRcdTripTest), "UI?N", 82003, "", "", 1, 81001},
    {CONV(ConvertRcdTripTest), "TA RE", 81001, "", "", 1, 81001},
    {CONV(ConvertRcdTripTest), "ta", 81002, "", "", 1, 81002},
    {CONV(ConvertRcdTripTest), "TA", 81000, "", "", 1, 81000},
    {CONV(ConvertRcdTripTest), "RE ULN", 90000, "", "", 1, 81000},
    {CONV(ConvertRcdTripTest), "ULN F", 100100, "", "", 1, 81000},
    {CONV(ConvertRcdTripTest), "F", 100001, "", "", 1, 81000},
    {CONV(ConvertRcdTripTest), "T", 0, "", "", 1, 81000},
    // "ZST", meter and clamp.
    {CONV(ConvertZst), "ZST ULN", 70003, "", "", 1, 81000},
    {CONV(ConvertZst), "ULN F", 100100, "", "", 1, 81000},
    {CONV(ConvertZst), "F", 100001, "", "", 1, 81000},
    {CONV(ConvertZst), "Z", 0, "", "", 1, 81000},
    {CONV(ConvertMeter), "P ULN", 130003, "PTEST ", "", 1, 81000},
    {CONV(ConvertMeter), "ULN F", 100100, "", "", 1, 81000},
    {CONV(ConvertMeter), "F", 100001, "", "", 1, 81000},
    {CONV(ConvertMeter), "U", 0, "", "", 1, 81000},
    {CONV(ConvertClamp), "ZANGE IL", 130000, "ZANGE ", "", 1, 81000},
    {CONV(ConvertClamp), "IL U", 130000, "IL ", "", 1, 81000},
    {CONV(ConvertClamp), "U S", 120000, "U", "", 1, 81000},
    {CONV(ConvertClamp), "S", 120002, "S", "", 1, 81000},
    {CONV(ConvertClamp), "I", 0, "", "", 1, 81000},
};

TEST_F(ConvertersA, EveryRuleInFirstMatchOrder) {
  // The summary ends each expected comment, so an empty prefix can be told from a lost comment.
  module->parameterSummary = u"UN=230V";
  for (const RuleCase& c : kRules) {
    SCOPED_TRACE(std::string(c.name) + " \"" + c.variable + "\" conductor " + std::to_string(c.conductor));
    // Leaves just the current row's declarations for the check at the end of the loop.
    Tavero::CHostFunctions::Instance().ClearLog();
    // Value and time are the same in all rows and variables recur, RISO for one, so without this
    // the second such row would be dropped and return null.
    module->resultKeys.clear();
    module->conductorCode = c.conductor;
    module->factorCode = c.factor;
    CMeasurementObject& m = Measurement({Result(c.variable)});
    QHRO::AwCEI_TRI_Result* r = (module.get()->*c.convert)(m, 0, when);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetF_STD_MEASURING(), c.code);
    EXPECT_EQ(Field(r, u"F_COMMENT"), std::string(c.prefix) + "UN=230V");
    std::vector<std::string> declared = Declared();
    // An empty text in the row means no declaration at all, so an unwanted one fails the check
    // too.
    EXPECT_EQ(declared, *c.declared ? std::vector<std::string>{c.declared} : std::vector<std::string>{});
  }
}

// Units are brought to the converter's unit where a unit text holds the trigger and spells a
// unit of the table; the limits follow their own unit texts.
TEST_F(ConvertersA, UnitsOfTheConvertedQuantities) {
  // The rows show what survives a conversion: the sign in >999 stays in front of 0.999, and ---
  // and OK keep their text while the unit becomes MOhm. The unit's first letter is case-sensitive,
  // 5000000 mOhm being 0.005 MOhm. Ohm/m and VA contain a trigger but are not converted and stay
  // as they are.
  struct Case {
    Converter convert;
    const char* name;
    CStr_RESULT result;
    const char* value;
    const char* unit;
    // A limit follows its own unit: 0.5 kA becomes 500 while an absent limit stays empty, and 0.25
    // kOhm, exactly 0.00025 MOhm, is expected as 0.0002.
    const char* lower;
    const char* upper;
  } cases[] = {
      {CONV(ConvertInsulationResistance), Result("RISO", "1500", "kOhm", "2", "MOhm", "500", "kOhm"), "1.5", "MOhm",
       "2", "0.5"},
      {CONV(ConvertInsulationResistance), Result("RISO", ">999", "kOhm"), ">0.999", "MOhm", "", ""},
      {CONV(ConvertInsulationResistance), Result("RISO", "2500000", "OHM"), "2.5", "MOhm", "", ""},
      {CONV(ConvertInsulationResistance), Result("RISO", "5000000", "mOhm"), "0.005", "MOhm", "", ""},
      {CONV(ConvertInsulationResistance), Result("RISO", "250", "Ohm/m"), "250", "Ohm/m", "", ""},
      {CONV(ConvertInsulationResistance), Result("RISO", "250", ""), "250", "", "", ""},
      {CONV(ConvertInsulationResistance), Result("UISO", "500", "V", "0.25", "kOhm"), "500", "V", "0.0002", ""},
      {CONV(ConvertInsulationResistance), Result("RISO", "---", "kOhm"), "---", "MOhm", "", ""},
      {CONV(ConvertInsulationResistance), Result("RISO", "OK", "kOhm"), "OK", "MOhm", "", ""},
      {CONV(ConvertReiso), Result("REISO", "2", "MOhm"), "2000", "kOhm", "", ""},
      {CONV(ConvertReiso), Result("UEISO", "2", "MOhm"), "2", "MOhm", "", ""},
      {CONV(ConvertImd), Result("RLPE", "500", "kOhm"), "0.5", "MOhm", "", ""},
      {CONV(ConvertImd), Result("X", "500", "kOhm"), "0.5", "MOhm", "", ""},
      {CONV(ConvertImd), Result("ILPE", "5", "mA"), "5", "mA", "", ""},
      {CONV(ConvertLineImpedance), Result("IK", "1.2", "kA", "", "", "0.5", "kA"), "1200", "A", "", "500"},
      {CONV(ConvertLineImpedance), Result("ZLN", "250", "mOhm"), "250", "mOhm", "", ""},
      {CONV(ConvertLoopImpedance), Result("ZLPE", "250", "mOhm", "", "", "1.5", "Ohm"), "0.25", "Ohm", "", "1.5"},
      {CONV(ConvertLoopImpedance), Result("IK", "800", "mA"), "0.8", "A", "", ""},
      {CONV(ConvertLoopImpedance), Result("ULN", "230", "V"), "230", "V", "", ""},
      {CONV(ConvertRcdTripCurrent), Result("ID", "0.03", "A", "", "", "0.03", "A"), "30", "mA", "", "30"},
      {CONV(ConvertRcdTripCurrent), Result("UIDN", "0.03", "A"), "0.03", "A", "", ""},
      {CONV(ConvertRcdTripCurrent), Result("ID", "2", "VA"), "2", "VA", "", ""},
      {CONV(ConvertZst), Result("ZST", "2", "MOhm"), "2000", "kOhm", "", ""},
      {CONV(ConvertRcm), Result("RE", "2", "kOhm"), "2", "kOhm", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + S(c.result.variable) + " " + S(c.result.value) + " " + S(c.result.unit));
    // Needed because the key leaves out the unit: RISO with 250 occurs once in Ohm/m and once
    // without a unit, and the second would come back null.
    module->resultKeys.clear();
    CMeasurementObject& m = Measurement({c.result});
    QHRO::AwCEI_TRI_Result* r = (module.get()->*c.convert)(m, 0, when);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(S(r->GetF_VALUE()), c.value);
    EXPECT_EQ(S(r->GetF_UNIT()), c.unit);
    EXPECT_EQ(S(r->GetF_LOWER_LIMIT()), c.lower);
    EXPECT_EQ(S(r->GetF_UPPER_LIMIT()), c.upper);
  }
}

TEST_F(ConvertersA, CommentsAndCaptions) {
  // The word is in lower case and must still bring the ramp suffix into the captions, while the
  // comment keeps its spelling.
  module->parameterSummary = u"UN=230V rampe";
  CMeasurementObject& m = Measurement({Result("RLO+"), Result("RLO-", "2"), Result("RLO", "3")});
  EXPECT_EQ(Field(module->ConvertLowResistance(m, 0, when), u"F_COMMENT"), "RLO+ UN=230V rampe");
  EXPECT_EQ(Field(module->ConvertLowResistance(m, 1, when), u"F_COMMENT"), "RLO- UN=230V rampe");
  EXPECT_EQ(Field(module->ConvertLowResistance(m, 2, when), u"F_COMMENT"), "UN=230V rampe");
  // RLO takes the standard code 30000 and declares nothing, so three conversions leave two
  // entries.
  EXPECT_EQ(Declared(), (std::vector<std::string>{"11 Niederohmwiderstand RLO+ (mit Rampenverlauf)",
                                                  "12 Niederohmwiderstand RLO- (mit Rampenverlauf)"}));

  // Kind 2: the variable alone, also where the rule has a prefix.
  module->importKind = 2;
  // XYZ meets no rule of ConvertRcm; its record is still written, with the variable as the
  // comment.
  CMeasurementObject& second = Measurement({Result("UIDN", "5"), Result("XYZ", "6")});
  EXPECT_EQ(Field(module->ConvertRcm(second, 0, when), u"F_COMMENT"), "UIDN");
  EXPECT_EQ(Field(module->ConvertRcm(second, 1, when), u"F_COMMENT"), "XYZ");
}

// The duplicate filter holds for the whole run, across measurements and converters; the
// extra value field is declared again for every duplicate.
TEST_F(ConvertersA, DuplicatesOfTheRunAreDropped) {
  // Results 0 and 1 share the key of TU, 40 and the time; result 2 differs in its value and is
  // kept.
  CMeasurementObject& first = Measurement({Result("TU", "40"), Result("TU", "40"), Result("TU", "41")});
  CMeasurementObject& second = Measurement({Result("TU", "40"), Result("tu", "40")});
  EXPECT_NE(module->ConvertResidualVoltage(first, 0, when), nullptr);
  EXPECT_EQ(module->ConvertResidualVoltage(first, 1, when), nullptr);
  EXPECT_NE(module->ConvertResidualVoltage(first, 2, when), nullptr);
  EXPECT_EQ(module->ConvertResidualVoltage(second, 0, when), nullptr);
  // TU also meets the U rule of ConvertClamp, but the key was claimed by another converter and the
  // result is dropped.
  EXPECT_EQ(module->ConvertClamp(second, 0, when), nullptr);
  EXPECT_NE(module->ConvertResidualVoltage(second, 1, when), nullptr);        // the key keeps the case
  EXPECT_NE(module->ConvertResidualVoltage(second, 0, when + 1.0), nullptr);  // another day
  // Six calls of ConvertResidualVoltage, two of them for dropped results, each declared field 2;
  // ConvertClamp declares none here.
  EXPECT_EQ(Declared().size(), 6u);
  // The four keys are TU 40, TU 41, tu 40 and TU 40 a day later.
  EXPECT_EQ(module->resultKeys.size(), 4u);
}

TEST_F(ConvertersA, VerdictAndCaptionFlag) {
  // Verdict 1 or 2 needs both texts to agree, in whatever case; a disagreement, two empty texts or
  // an unknown word gives 0.
  struct Case {
    const char* resultPassed;
    const char* measurementPassed;
    int verdict;
  } cases[] = {{"TRUE", "true", 1}, {"false", "False", 2}, {"true", "false", 0}, {"", "", 0}, {"n/a", "n/a", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.resultPassed) + " / " + c.measurementPassed);
    // Different values keep the three results apart for the duplicate filter, whose key does not
    // contain passed.
    std::vector<CStr_RESULT> results = {Result("ZST", "1"), Result("ZST", "2"), Result("ZST", "3")};
    for (CStr_RESULT& r : results) r.passed = c.resultPassed;
    CMeasurementObject& m = Measurement(results);
    // Measurement fills in true, so the case's text has to be set after it.
    m.passed = c.measurementPassed;
    for (int i = 0; i < 3; ++i) {
      QHRO::AwCEI_TRI_Result* r = module->ConvertZst(m, i, when);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->GetF_TEST_RSLT(), c.verdict);
      EXPECT_EQ(r->GetBoolean(r->GetFieldNo(u"F_HIDDEN_CAPTION")), i == 0);
    }
    // The next case converts the same variable, values and time again.
    module->resultKeys.clear();
  }
}

// What the host's test keeps of converted results: the extra value fields the converters
// declared, then the values handed over for the records of one insulation measurement, its
// duplicate dropped (its field declared again, which the host ignores).
TEST_F(ConvertersA, ConvertedResultsReachTheHostsTest) {
  module->parameterSummary = u"UN=230V";
  // Code 13 sends RISO and UISO to the extra fields 9 and 10.
  module->conductorCode = 13;
  // The third result lacks the limits of the first but has its variable, value and time, so it is
  // a duplicate. Zange is found as ZANGE after upper-casing.
  CMeasurementObject& m = Measurement({Result("RISO", "1500", "kOhm", "1", "MOhm"), Result("UISO", "500", "V"),
                                       Result("RISO", "1500", "kOhm"), Result("Zange", "2", "A")});
  // With the measurement still passed, the two texts disagree and the verdict is 0, seen in the
  // second AddResult 2000 line.
  m.results[1].passed = "false";
  CParameter location;
  // The location text comes back at the head of each record's block as AddResult 1002.
  location.values[10] = u"C1";
  // The conversion at index 2 yields null, which CollectResult ignores, so three of the four
  // results are left.
  for (int i = 0; i < 3; ++i) module->CollectResult(module->ConvertInsulationResistance(m, i, when), i == 0, location);
  module->CollectResult(module->ConvertClamp(m, 3, when), false, location);
  ASSERT_EQ(module->results.size(), 3u);
  for (const CEI_TRI_ResultWithParameter& entry : module->results)
    module->HandOverResult(entry.result, entry.parameter);

  // Declarations come first because the converters ran before the hand-over. Each record then
  // gives its own block, in the order collected. The 2002 line occurs only in the first block,
  // whose record alone has a lower limit, 1 MOhm; the last two lines of a block hold the time of
  // day and the date taken from when.
  EXPECT_EQ(Tavero::DumpTestCalls(u"Test 1"),
            "DefExtraValueField 9 0 0 Riso L+N-PE|\n"
            "DefExtraValueField 10 0 0 Iso. Spannung L+N-PE|\n"
            "AddResult 1002 -1 0 C1|\n"
            "AddResult 1000009 -1 0 1.5|MOhm\n"
            "AddResult 2000 -1 0 1|\n"
            "AddResult 2002 -1 0 1|\n"
            "AddResult 1006 -1 0 0.5|\n"
            "AddResult 1005 -1 0 46054|\n"
            "AddResult 1002 -1 0 C1|\n"
            "AddResult 1000010 -1 0 500|V\n"
            "AddResult 2000 -1 0 0|\n"
            "AddResult 1006 -1 0 0.5|\n"
            "AddResult 1005 -1 0 46054|\n"
            "AddResult 1002 -1 0 C1|\n"
            "AddResult 130000 -1 0 2|A\n"
            "AddResult 2000 -1 0 1|\n"
            "AddResult 1006 -1 0 0.5|\n"
            "AddResult 1005 -1 0 46054|\n");
}

}  // namespace
