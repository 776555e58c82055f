// Converters of the tester module's measurements into host results: the steps they all share
// (units, extra value fields, the duplicate filter, comment, writer, verdict) and the rule
// chains of insulation, low resistance, monitoring devices, earth, line and loop impedance,
// RCD, "ZST", meter and clamp measurements.
#include "import/module/Qm_pwrinsttester_conva.h"

#include "addin/Qm_codetexts.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_values.h"

namespace QUORV_M {

namespace {

// Code 1000000 + N files a value under extra value field N of the host's tester module.
constexpr int32_t kExtraFieldBase = 1000000;

// Captions of the two battery-probe voltages, in the user's language.
constexpr int kIDS_BatteryProbeS = 700020105;
constexpr int kIDS_BatteryProbeH = 700020106;

}  // namespace

// ---------------------------------------------------------------------------
// The steps every converter shares.

CResultConversion::CResultConversion(CMPwrInstTester& module, CMeasurementObject& measurement, int32_t index,
                                     TDateTime testDateTime)
    : module(module),
      measurement(measurement),
      index(index),
      testDateTime(testDateTime),
      result(measurement.results.at(size_t(index))),
      variable(result.variable.UpperCase()) {
  // The unit texts are copied out of the result because ConvertUnits rewrites them. Finish passes
  // both forms to the writer: these converted texts and the untouched ones in result. An index
  // outside results has already ended in std::out_of_range by now, a negative one too, since the
  // cast turns it into a huge size_t.
  unit = result.unit;
  lowerUnit = result.lowerlimitunit;
  upperUnit = result.upperlimitunit;
}

// Pos counts from 1 and gives 0 when the text is absent. This is a plain substring search, so UIDN
// also answers to ID and OFFSET to F; the rule chains below depend on testing the longer text
// first. The text passed in must be upper case, as the variable is.
bool CResultConversion::Has(const char* text) const { return variable.Pos(text) > 0; }

void CResultConversion::Take(int32_t stdCode, const UnicodeString& commentPrefix) {
  code = stdCode;
  prefix = commentPrefix;
}

void CResultConversion::TakeExtraField(int32_t number, const UnicodeString& caption,
                                       const UnicodeString& commentPrefix) {
  UnicodeString name = caption;
  UnicodeString text;
  // The declaration goes out here, ahead of the duplicate check in Finish, so a result that is
  // later dropped has still declared its field. Number 9 gives code 1000009.
  module.DefExtraValueField(number, name, text);
  Take(kExtraFieldBase + number, commentPrefix);
}

// Each of the three unit texts is tested and converted on its own, because a limit may come in
// another unit than the value: 1500 kOhm with a lower limit of 2 MOhm becomes 1.5 and 2 MOhm, with
// factors 0.001 and 1. A text without the trigger keeps its factor of 1.
void CResultConversion::ConvertUnits(const char* trigger, const UnicodeString& target) {
  auto convert = [&](UnicodeString& text, double& factor) {
    if (AnsiString(text).UpperCase().Pos(trigger) > 0) factor = ConvertUnitFactor(text, target);
  };
  convert(unit, valueFactor);
  convert(lowerUnit, lowerFactor);
  convert(upperUnit, upperFactor);
}

QHRO::AwCEI_TRI_Result* CResultConversion::Finish() {
  const CStr_RESULT& r = result;
  // The key takes the variable in its original case, the value text and the moment as text. Unit,
  // limits and converter are left out, so the same variable, value and time count as one result
  // wherever in the run they turn up.
  const UnicodeString key = UnicodeString(r.variable) + u" - " + UnicodeString(r.value) + u" - " +
                            System::Sysutils::DateTimeToStr(testDateTime);
  // emplace both tests and claims the key. The key stays claimed even if the host creates no
  // record below, so a second try with the same result also ends in null.
  if (!module.resultKeys.emplace(key, key).second) return nullptr;
  const UnicodeString comment = module.importKind == 2 ? UnicodeString(r.variable) : prefix + module.parameterSummary;
  QHRO::AwCEI_TRI_Result* record =
      module.WriteResultRecord(code, unit, comment, testDateTime, lowerFactor, upperFactor, valueFactor, r.variable,
                               r.value, r.unit, r.lowerlimit, r.lowerlimitunit, r.upperlimit, r.upperlimitunit,
                               r.lowertolerance, r.uppertolerance, r.setpoint, r.passed);
  if (!record) return nullptr;
  record->SetF_TEST_RSLT(module.TestResultCode(r.passed, measurement.passed));
  // Tied to the index and not to the first record written: when result 0 is dropped as a
  // duplicate, the records of the results after it still get false.
  record->SetF_HIDDEN_CAPTION(index == 0);
  return record;
}

// ---------------------------------------------------------------------------
// Rule chains.

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertInsulationResistance(CMeasurementObject& measurement, int32_t index,
                                                                     TDateTime testDateTime) {
  // Conductor pairs named in the variable; code 0 when it names neither quantity.
  static const struct {
    // Rows are tried from the top and the first pair found decides, before the conductor code is
    // looked at: RISO LPE L1PE gives 70107, and RISO NPE gives 70105 even with conductor code 13.
    // L1PE does not contain LPE, so the first row does not catch it.
    const char* pair;
    int32_t riso;
    int32_t uiso;
    const char16_t* prefix;
  } kNamedPairs[] = {{"LPE", 70107, 70207, u""},
                     {"L1PE", 70108, 70208, u"L1PE "},
                     {"L2PE", 70109, 70209, u"L2PE "},
                     {"L3PE", 70110, 70210, u"L3PE "},
                     {"NPE", 70105, 70205, u""}};
  // By conductor code 1..12; 13 (L+N-PE) has an extra field of its own.
  static constexpr int32_t kRiso[12] = {70107, 70108, 70109, 70110, 70105, 70106,
                                        70111, 70112, 70113, 70102, 70104, 70103};
  // Entry for entry 100 above kRiso; both tables must keep the same conductor order because
  // byConductor indexes them alike.
  static constexpr int32_t kUiso[12] = {70207, 70208, 70209, 70210, 70205, 70206,
                                        70211, 70212, 70213, 70202, 70204, 70203};
  auto byConductor = [&](const int32_t(&codes)[12]) {
    return conductorCode >= 1 && conductorCode <= 12 ? codes[conductorCode - 1] : 0;
  };

  CResultConversion c(*this, measurement, index, testDateTime);
  // Stands before the rules because a named pair returns from inside the loop. A voltage in V
  // lacks the trigger and passes unchanged.
  c.ConvertUnits("OHM", u"MOhm");
  for (const auto& row : kNamedPairs) {
    if (!c.Has(row.pair)) continue;
    // RISO wins when both quantities are named. With neither, the code is 0 but the row's prefix
    // still goes into the comment, as for a bare L1PE.
    c.Take(c.Has("RISO") ? row.riso : c.Has("UISO") ? row.uiso : 0, row.prefix);
    return c.Finish();
  }
  if (c.Has("RISO")) {
    if (conductorCode == 13)
      c.TakeExtraField(9, u"Riso L+N-PE", u"");
    else
      c.Take(byConductor(kRiso), u"");
  } else if (c.Has("UISO")) {
    if (conductorCode == 13)
      c.TakeExtraField(10, u"Iso. Spannung L+N-PE", u"");
    else
      c.Take(byConductor(kUiso), u"");
  }
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertReiso(CMeasurementObject& measurement, int32_t index,
                                                      TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  // Only the REISO branch converts units: 2 MOhm becomes 2000 kOhm there, while UEISO keeps the
  // unit as read.
  if (c.Has("REISO")) {
    c.TakeExtraField(18, MeasuringCodeText(1000018), u"");
    c.ConvertUnits("OHM", u"kOhm");
  } else if (c.Has("UEISO")) {
    c.TakeExtraField(19, MeasuringCodeText(1000019), u"");
  }
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertUiso(CMeasurementObject& measurement, int32_t index,
                                                     TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  if (c.Has("IISO"))
    c.TakeExtraField(20, MeasuringCodeText(1000020), u"");
  else if (c.Has("UISO"))
    c.TakeExtraField(21, MeasuringCodeText(1000021), u"");
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertLowResistance(CMeasurementObject& measurement, int32_t index,
                                                              TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  // The suffix goes into the captions of fields 11 and 12 only, not into the comment, where the
  // summary already carries the word.
  const UnicodeString suffix =
      parameterSummary.UpperCase().Pos(u"RAMPE") > 0 ? UnicodeString(u" (mit Rampenverlauf)") : UnicodeString();
  if (c.Has("RLO+"))
    c.TakeExtraField(11, MeasuringCodeText(1000011) + suffix, u"RLO+ ");
  else if (c.Has("RLO-") && c.Has("OFFSET"))
    c.TakeExtraField(0, u"OFFSET", u"OFFSET ");
  else if (c.Has("RLO-"))
    c.TakeExtraField(12, MeasuringCodeText(1000012) + suffix, u"RLO- ");
  else if (c.Has("RLO"))
    c.Take(30000, u"");
  else if (c.Has("OFFSET"))
    c.TakeExtraField(0, u"OFFSET", u"OFFSET ");
  else if (c.Has("I"))
    c.Take(130000, u"");
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertImd(CMeasurementObject& measurement, int32_t index,
                                                    TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  // The longer names come before the single letter F. TA takes the fixed code 81000 here and does
  // not look at factorCode, unlike the trip test.
  if (c.Has("RLPE"))
    c.Take(70107, u"");
  else if (c.Has("UL1PE"))
    c.Take(100106, u"");
  else if (c.Has("UL2PE"))
    c.Take(100107, u"");
  else if (c.Has("UL1L2"))
    c.Take(100103, u"");
  else if (c.Has("ILPE"))
    c.TakeExtraField(5, u"I L-PE", u"I L-PE ");
  else if (c.Has("IMD DAUER"))
    c.TakeExtraField(1, u"IMD Dauer", u"IMD Dauer ");
  else if (c.Has("F"))
    c.Take(100001, u"");
  else if (c.Has("TA"))
    c.Take(81000, u"");
  // Runs whatever rule held, even none: an unmatched variable with 500 kOhm is written as 0.5 MOhm
  // under code 0.
  c.ConvertUnits("OHM", u"MOhm");
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertRcm(CMeasurementObject& measurement, int32_t index,
                                                    TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  // The question mark is an ordinary character to Pos, not a wildcard, so UI?N matches just that
  // spelling.
  if (c.Has("UIDN") || c.Has("UI?N"))
    c.Take(82003, u"UIDN ");
  else if (c.Has("RE"))
    c.Take(90000, u"");
  else if (c.Has("ULN"))
    c.Take(100100, u"");
  else if (c.Has("F"))
    c.Take(100001, u"");
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertResidualVoltage(CMeasurementObject& measurement, int32_t index,
                                                                TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  // TU and URES both contain U and would end up under 100000 if the U rule came first.
  if (c.Has("TU"))
    c.TakeExtraField(2, MeasuringCodeText(1000002), u"tU ");
  else if (c.Has("URES"))
    c.TakeExtraField(3, MeasuringCodeText(1000003), u"URES ");
  else if (c.Has("U"))
    c.Take(100000, u"");
  else if (c.Has("F"))
    c.Take(100001, u"");
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertEarthResistance(CMeasurementObject& measurement, int32_t index,
                                                                TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  if (c.Has("RE"))
    c.Take(90000, u"");
  else if (c.Has("UE"))
    c.Take(90004, u"");
  else if (c.Has("ULN"))
    c.Take(100100, u"");
  else if (c.Has("UIDN") || c.Has("UI?N"))
    c.Take(82003, u"UIDN ");
  else if (c.Has("F"))
    c.Take(100001, u"");
  else if (c.Has("U_BAT (S)"))
    c.TakeExtraField(22, Ci18n().GetString(kIDS_BatteryProbeS), u"U_BAT (S)");
  else if (c.Has("U_BAT (H)"))
    c.TakeExtraField(23, Ci18n().GetString(kIDS_BatteryProbeH), u"U_BAT (H)");
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertLineImpedance(CMeasurementObject& measurement, int32_t index,
                                                              TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  // The three OFFSET branches of this chain declare the same field 0 with the same caption; the
  // comment prefix alone tells them apart. An impedance keeps its unit, whereas the current below
  // is brought to A.
  if (c.Has("ZLN")) {
    if (c.Has("OFFSET"))
      c.TakeExtraField(0, u"OFFSET", u"ZLN-OFFSET ");
    else
      c.Take(conductorCode == 7 ? 60003 : conductorCode == 8 ? 60004 : conductorCode == 9 ? 60005 : 60000, u"");
  } else if (c.Has("IK")) {
    c.Take(60001, u"");
    c.ConvertUnits("A", u"A");
  } else if (c.Has("ULN")) {
    c.Take(100100, u"");
  } else if (c.Has("DU") || c.Has("?U")) {
    if (c.Has("OFFSET"))
      c.TakeExtraField(0, u"OFFSET", u"DU-OFFSET ");
    else
      c.Take(121000, u"DU ");
  } else if (c.Has("OFFSET")) {
    // Has to precede the F rule, because OFFSET itself contains an F.
    c.TakeExtraField(0, u"OFFSET", u"OFFSET ");
  } else if (c.Has("F")) {
    c.Take(100001, u"");
  }
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertLoopImpedance(CMeasurementObject& measurement, int32_t index,
                                                              TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  if (c.Has("ZLPE") || c.Has("Z-") || c.Has("Z+")) {
    // Conductor codes 2, 3 and 4 have codes of their own, and any other value falls back to 50000.
    // Unlike the line impedance, the value is brought to Ohm, so 250 mOhm is written as 0.25.
    c.Take(conductorCode == 2 ? 50005 : conductorCode == 3 ? 50006 : conductorCode == 4 ? 50007 : 50000, u"");
    c.ConvertUnits("OHM", u"Ohm");
  } else if (c.Has("IK")) {
    c.Take(50001, u"");
    c.ConvertUnits("A", u"A");
  } else if (c.Has("ULN")) {
    c.Take(100100, u"");
  } else if (c.Has("F")) {
    c.Take(100001, u"");
  }
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertRcdTripCurrent(CMeasurementObject& measurement, int32_t index,
                                                               TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  if (c.Has("UIDN") || c.Has("UI?N")) {
    c.Take(82003, u"");
  } else if (c.Has("ID") || c.Has("I?")) {
    c.Take(82002, u"");
    // The trigger A is also found in a unit such as VA; ConvertUnitFactor leaves that one as it
    // is, so 2 VA stays 2 VA while 0.03 A becomes 30 mA.
    c.ConvertUnits("A", u"mA");
  } else if (c.Has("RE")) {
    c.Take(90000, u"");
  } else if (c.Has("ULN")) {
    c.Take(100100, u"");
  } else if (c.Has("F")) {
    c.Take(100001, u"");
  }
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertRcdTripTest(CMeasurementObject& measurement, int32_t index,
                                                            TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  // TA takes the module's factorCode, which has to be set for the measurement before this call; a
  // left-over value would file the result under another code.
  if (c.Has("UIDN") || c.Has("UI?N"))
    c.Take(82003, u"");
  else if (c.Has("TA"))
    c.Take(factorCode, u"");
  else if (c.Has("RE"))
    c.Take(90000, u"");
  else if (c.Has("ULN"))
    c.Take(100100, u"");
  else if (c.Has("F"))
    c.Take(100001, u"");
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertZst(CMeasurementObject& measurement, int32_t index,
                                                    TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  if (c.Has("ZST")) {
    c.Take(70003, u"");
    c.ConvertUnits("OHM", u"kOhm");
  } else if (c.Has("ULN")) {
    c.Take(100100, u"");
  } else if (c.Has("F")) {
    c.Take(100001, u"");
  }
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertMeter(CMeasurementObject& measurement, int32_t index,
                                                      TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  if (c.Has("P"))
    c.Take(130003, u"PTEST ");
  else if (c.Has("ULN"))
    c.Take(100100, u"");
  else if (c.Has("F"))
    c.Take(100001, u"");
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertClamp(CMeasurementObject& measurement, int32_t index,
                                                      TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  // ZANGE and IL share code 130000 and differ only in the comment prefix.
  if (c.Has("ZANGE"))
    c.Take(130000, u"ZANGE ");
  else if (c.Has("IL"))
    c.Take(130000, u"IL ");
  else if (c.Has("U"))
    c.Take(120000, u"U");
  else if (c.Has("S"))
    c.Take(120002, u"S");
  return c.Finish();
}

}  // namespace QUORV_M
