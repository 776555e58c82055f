// Converters of the tester module's voltage, earth-battery, leakage-current and dielectric-
// strength measurements, and the records made from a measurement's rotating-field check and
// from its RCD wave-signal parameter.
#include "import/module/Qm_pwrinsttester_conva.h"

namespace QUORV_M {

namespace {

bool Has(const UnicodeString& text, const char16_t* part) { return text.Pos(part) > 0; }

// 1 when the text says "true", 2 when it says "false", else 0 (any case).
int32_t Verdict(const AnsiString& passed) {
  const UnicodeString text = UnicodeString(passed).LowerCase();
  if (Has(text, u"true")) return 1;
  if (Has(text, u"false")) return 2;
  return 0;
}

// Voltage against PE by the measurement's conductor pair.
int32_t VoltageAgainstPe(int32_t conductorCode) {
  switch (conductorCode) {
    case 2: return 100106;
    case 3: return 100107;
    case 4: return 100108;
    case 5: return 100102;
    case 7: return 100109;
    case 8: return 100110;
    case 9: return 100111;
    case 10: return 100103;
    case 11: return 100105;
    case 12: return 100104;
    default: return 100101;
  }
}

}  // namespace

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertVoltage(CMeasurementObject& measurement, int32_t index,
                                                        TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  if (c.Has("UL3L1") || c.Has("UL1L3"))
    c.Take(100104, u"");
  else if (c.Has("UL1L2") || c.Has("UL2L1"))
    c.Take(100103, u"");
  else if (c.Has("UL2L3") || c.Has("UL3L2"))
    c.Take(100105, u"");
  else if (c.Variable() == AnsiString("U"))
    c.Take(100000, u"");
  else if (c.Has("ULN"))
    c.Take(100100, u"");
  else if (c.Has("ULPE"))
    c.Take(VoltageAgainstPe(conductorCode), u"");
  else if (c.Has("UNPE"))
    c.Take(100102, u"");
  else if (c.Has("USPE"))
    c.Take(100150, u"");
  else if (c.Has("F"))
    c.Take(100001, u"");
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertEarthBattery(CMeasurementObject& measurement, int32_t index,
                                                             TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  if (c.Has("REZANGE") || c.Has("RE_BAT"))
    c.Take(90000, u"");
  else if (c.Has("U(S)") || c.Has("U_BAT (S)"))  // the probe voltage S in both spellings
    c.TakeExtraField(6, u"U(S)", u"U(S) ");
  else if (c.Has("U(H)") || c.Has("U_BAT (H)"))
    c.TakeExtraField(7, u"U(H)", u"U(H) ");
  else if (c.Has("F(M)"))
    c.Take(100001, u"");
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertLeakageCurrent(CMeasurementObject& measurement, int32_t index,
                                                               TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  if (c.Has("IL"))
    c.TakeExtraField(4, u"Fehlerstrom", u"");
  else if (c.Has("F"))
    c.Take(100001, u"");
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertHighVoltage(CMeasurementObject& measurement, int32_t index,
                                                            TDateTime testDateTime) {
  CResultConversion c(*this, measurement, index, testDateTime);
  if (c.Has("UMAX"))
    c.TakeExtraField(13, u"Vorzugebende Prüfspannung bei der Prüfung auf Spannungsfestigkeit", u"UMAX ");
  else if (c.Has("I"))
    c.TakeExtraField(14, u"Abschaltstrom bei der Prüfung auf Spannungsfestigkeit", u"");
  else if (c.Has("F"))
    c.TakeExtraField(15, u"Phi", u"");
  return c.Finish();
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertRotatingField(CMeasurementObject& measurement, int32_t index,
                                                              TDateTime testDateTime) {
  for (const CStr_VERIFICATION& check : measurement.verifications) {
    const UnicodeString variable = UnicodeString(check.variable).UpperCase();
    int32_t code = 0;
    if (Has(variable, u"ZAEHLERANLAUF"))
      code = 1000008;
    else if (Has(variable, u"DREHFELD"))
      code = 10001;
    else if (Has(variable, u"BREAK"))
      code = 1000017;
    else
      continue;
    QHRO::AwCEI_TRI_Result* record = QHRO::AwCEI_TRI_Result::CreateRecord(&database);
    if (!record) continue;
    record->SetF_STD_MEASURING(code);
    record->SetF_VALUE(check.setpoint + " " + check.value);
    // The check's own verdict.
    record->SetF_TEST_RSLT(Verdict(check.passed));
    record->SetF_LOWER_LIMIT(AnsiString());
    record->SetF_UPPER_LIMIT(AnsiString());
    SetTestMoment(record, testDateTime);
    record->SetF_COMMENT("DREHFELD ");
    record->SetF_HIDDEN_CAPTION(index == 0);
    return record;
  }
  return nullptr;
}

QHRO::AwCEI_TRI_Result* CMPwrInstTester::ConvertRcdWaveSignal(CMeasurementObject& measurement, int32_t index,
                                                              TDateTime testDateTime) {
  const CStr_PARAMETER* wave = nullptr;
  for (const CStr_PARAMETER& parameter : measurement.parameters) {
    if (parameter.description.UpperCase().Pos("RCD - WELLE SIGNAL") > 0) {
      wave = &parameter;
      break;
    }
  }
  if (!wave) return nullptr;
  const UnicodeString key = UnicodeString(wave->description) + u" - " + UnicodeString(wave->value) + u" - " +
                            System::Sysutils::DateTimeToStr(testDateTime);
  if (!resultKeys.emplace(key, key).second) return nullptr;
  QHRO::AwCEI_TRI_Result* record = QHRO::AwCEI_TRI_Result::CreateRecord(&database);
  if (!record) return nullptr;
  UnicodeString caption = wave->description;
  UnicodeString text;
  DefExtraValueField(16, caption, text);
  record->SetF_COMMENT("RCD - WELLE SIGNAL ");
  record->SetF_STD_MEASURING(1000016);
  record->SetF_VALUE(wave->description + ": " + wave->value);
  SetTestMoment(record, testDateTime);
  record->SetF_HIDDEN_CAPTION(index == 0);
  return record;
}

}  // namespace QUORV_M
