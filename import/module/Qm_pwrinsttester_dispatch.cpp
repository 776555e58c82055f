// The tester-module road's measurement dispatch: the location block of a measurement, its
// parameter summary, conductor and factor codes, and one converter per result chosen by the
// measurement's function text.
#include <initializer_list>
#include <iterator>

#include "addin/Qm_dlg_settings.h"
#include "addin/Qm_hostfiles.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/Qm_rights.h"
#include "addin/Qm_values.h"
#include "import/module/Qm_pwrinsttester.h"
#include "import/module/Qm_pwrinsttester_dispatch.h"
#include "platform/vcl/Vcl_dialogs.h"
#include "tester/model/Str_measurement.h"
#include "tester/model/Str_nodes.h"
#include "ui/forms/Btl_formcreators.h"

namespace QUORV_M {

namespace {

// Case-sensitive, so callers that want to ignore case convert the text first. Pos counts from 1
// and gives 0 for a missing part.
bool Has(const UnicodeString& text, const char16_t* part) { return text.Pos(part) > 0; }

constexpr int kIDS_NameAsDash = 700020242;
constexpr int kIDS_RotatingField = 600020003;
// The key under which EnsureRotatingFieldMeasuring looks up the host's entry and, if need be,
// inserts it.
constexpr int32_t kRotatingFieldCode = 10001;
constexpr int kSettingsPage = 2;

// "Import-Export no as" and "Import-Export name as", read when needed.
int NoAs() { return CIniFile().FImportExportNoAs; }
int NameAs() { return CIniFile().FImportExportNameAs; }

// The node's number: its id (0) or its txt (1); empty for any other setting.
UnicodeString Designation(const CStr_DBBase& node) {
  switch (NoAs()) {
    case 0: return node.id;
    case 1: return node.txt;
    default: return UnicodeString();
  }
}

// The node's name: "-" (0), its id (1) or its txt (2); empty for any other setting.
UnicodeString NameOf(const CStr_DBBase& node) {
  switch (NameAs()) {
    case 0: return u"-";
    case 1: return node.id;
    case 2: return node.txt;
    default: return UnicodeString();
  }
}

// The host's object kind of the node above a measurement.
int32_t ObjectKind(int32_t type) {
  // Asked for the direct parent only, not for the node where the walk upwards ends. A building, a
  // machine or a bonding node gives 0.
  switch (type) {
    case kNodeDistributionCabinet: return 7;
    case kNodeCircuit: return 5;
    case kNodeRcd:
    case kNodeRcm: return 6;
    case kNodeElectricalEquipment:
    case kNodeGrounding:
    case kNodeImd: return 4;
    case kNodeMeasuringPoint: return 3;
    default: return 0;
  }
}

// Takes out the first unit only: "30mA" becomes "30", and "30mA 0.03mA" becomes "30 0.03mA".
UnicodeString WithoutMilliAmpere(const AnsiString& current) { return ReplaceFirst(current, u"mA", u""); }

// The protective-device and cable details of a structural node (none for other nodes).
void AddDetails(const CStr_DBBase& node, CParameter& block) {
  // The casts below rely on GetType naming the node's real class. The four kinds that write
  // details also end the walk in BuildLocationParameter, so one block never mixes the details of
  // two nodes.
  switch (node.GetType()) {
    case kNodeCircuit: {
      const auto& c = static_cast<const CStr_CIRCUIT&>(node);
      block.values[0] = c.typeofconduction;
      block.values[1] = c.numberofconduction;
      block.values[2] = c.crosssection;
      // A circuit with a nominal fault current is entered like an RCD, in slots 6 to 8, and slots
      // 3 and 4 stay empty. Characteristic C, current 13 and fault current "30mA 0.03mA" give
      // 6=13, 7="30 0.03mA", 8=C; a circuit with B and 16 alone gives 3=B, 4=16.
      if (c.nominalfaultcurrent.IsEmpty()) {
        block.values[3] = c.characteristic;
        block.values[4] = c.nominalcurrent;
      } else {
        block.values[8] = c.characteristic;
        block.values[6] = c.nominalcurrent;
        block.values[7] = WithoutMilliAmpere(c.nominalfaultcurrent);
      }
      break;
    }
    case kNodeElectricalEquipment: {
      const auto& e = static_cast<const CStr_ELECTRICALEQUIPMENT&>(node);
      block.values[0] = e.typeofconduction;
      block.values[1] = e.numberofconduction;
      block.values[2] = e.crosssection;
      break;
    }
    case kNodeRcd: {
      const auto& r = static_cast<const CStr_RCD&>(node);
      block.values[5] = r.type;
      block.values[6] = r.nominalcurrent;
      block.values[7] = WithoutMilliAmpere(r.nominalfaultcurrent);
      block.values[8] = r.characteristic;
      break;
    }
    case kNodeRcm: {
      const auto& r = static_cast<const CStr_RCM&>(node);
      block.values[5] = r.type;
      block.values[6] = r.nominalcurrent;
      block.values[7] = WithoutMilliAmpere(r.nominalfaultcurrent);
      // No characteristic is read for this kind, so the slot gets a fixed dash.
      block.values[8] = u"-";
      break;
    }
    default: break;
  }
}

// The first parameter whose upper-cased list name holds one of the texts.
const CStr_PARAMETER* FindParameter(const std::vector<CStr_PARAMETER>& parameters,
                                    std::initializer_list<const char16_t*> names) {
  // The search ends at the first parameter with a fitting name, even if its value turns out to be
  // unreadable; a later one of the same name is not tried. The pointer refers into the caller's
  // vector and is valid only as long as that is unchanged.
  for (const CStr_PARAMETER& parameter : parameters) {
    const UnicodeString name = UnicodeString(parameter.selectionlist).UpperCase();
    for (const char16_t* part : names)
      if (Has(name, part)) return &parameter;
  }
  return nullptr;
}

// Message 700020242: Yes goes on, No opens the settings (going on when they are saved),
// anything else ends the run.
void AskAboutDashNames() {
  using namespace Vcl::Dialogs;
  const int answer =
      MessageDlg(Ci18n().GetString(kIDS_NameAsDash), mtWarning, TMsgDlgButtons() << mbYes << mbNo << mbCancel, 0);
  if (answer == mrYes) return;
  if (answer == mrNo) {
    BTL::GAuto_FormPtr<TDLG_Settings> dialog(false);
    if (dialog->Execute(kSettingsPage, false)) return;
  }
  // The exception passes through BuildLocationParameter and ImportMeasurement, so the measurement
  // at hand collects nothing. The tests compare this message text, so it has to stay as it is.
  throw System::Sysutils::Exception(u"DO_CANCEL");
}

// What follows the converter of a row.
enum class EAfter { nothing, rotatingField, rotatingFieldIfEnsured };

using Converter = QHRO::AwCEI_TRI_Result* (CMPwrInstTester::*)(CMeasurementObject&, int32_t, TDateTime);

// Contained texts match at any position, so the order of the rows carries meaning. URES, ZAEHLER
// and UISO stand before the single letter U, which would take them otherwise, and RCM-UIDN stands
// before IDN. RE, RLO and IL compare whole, since such short texts also occur inside others: RE is
// part of REISO. A new row has to be placed with this in mind, and it shifts the row numbers the
// tests expect.
struct CDispatchRow {
  bool equals;               // the whole text, else contained
  const char16_t* texts[2];  // either one matches; the second may be null
  Converter converter;       // null: nothing for each result
  EAfter after;              // after the last result
};

// First match decides; no match, no converter.
const CDispatchRow kDispatchRows[] = {
    {false, {u"RISO", nullptr}, &CMPwrInstTester::ConvertInsulationResistance, EAfter::nothing},
    {true, {u"RLO", u"RLO-25A"}, &CMPwrInstTester::ConvertLowResistance, EAfter::nothing},
    {false, {u"IMD", nullptr}, &CMPwrInstTester::ConvertImd, EAfter::nothing},
    {false, {u"RCM-UIDN", nullptr}, &CMPwrInstTester::ConvertRcm, EAfter::nothing},
    {false, {u"URES", nullptr}, &CMPwrInstTester::ConvertResidualVoltage, EAfter::nothing},
    {true, {u"RE", nullptr}, &CMPwrInstTester::ConvertEarthResistance, EAfter::nothing},
    {false, {u"ZLN", nullptr}, &CMPwrInstTester::ConvertLineImpedance, EAfter::nothing},
    {false, {u"ZLPE", u"ZLOOP"}, &CMPwrInstTester::ConvertLoopImpedance, EAfter::nothing},
    {false, {u"IF", nullptr}, &CMPwrInstTester::ConvertRcdTripCurrent, EAfter::nothing},
    {false, {u"IDN", u"I?N"}, &CMPwrInstTester::ConvertRcdTripTest, EAfter::nothing},
    {false, {u"ZST", nullptr}, &CMPwrInstTester::ConvertZst, EAfter::nothing},
    {false, {u"ZAEHLER", nullptr}, &CMPwrInstTester::ConvertMeter, EAfter::rotatingField},
    {false, {u"ZANGE", nullptr}, &CMPwrInstTester::ConvertClamp, EAfter::nothing},
    {false, {u"UISO", nullptr}, &CMPwrInstTester::ConvertUiso, EAfter::nothing},
    {false, {u"U", nullptr}, &CMPwrInstTester::ConvertVoltage, EAfter::rotatingFieldIfEnsured},
    {true, {u"RE-BAT", nullptr}, &CMPwrInstTester::ConvertEarthBattery, EAfter::nothing},
    {true, {u"IL", nullptr}, &CMPwrInstTester::ConvertLeakageCurrent, EAfter::nothing},
    {true, {u"HV-AC", nullptr}, &CMPwrInstTester::ConvertHighVoltage, EAfter::nothing},
    // One rotating-field record per measurement, after its last result.
    {false, {u"PRCD", nullptr}, nullptr, EAfter::rotatingField},
    {false, {u"REISO", nullptr}, &CMPwrInstTester::ConvertReiso, EAfter::nothing},
};

// Expects the text already upper-cased, as the table's texts are.
bool Matches(const CDispatchRow& row, const UnicodeString& functionText) {
  for (const char16_t* text : row.texts) {
    if (!text) continue;
    if (row.equals ? functionText == text : Has(functionText, text)) return true;
  }
  return false;
}

}  // namespace

// Counts from 1 so that 0 is free for "no row"; ImportMeasurement takes the 1 off again to index
// the table.
int DispatchRowOf(const AnsiString& functionText) {
  const UnicodeString text = UnicodeString(functionText.UpperCase());
  for (size_t k = 0; k < std::size(kDispatchRows); ++k)
    if (Matches(kDispatchRows[k], text)) return int(k) + 1;
  return 0;
}

// Resets the per-measurement members, builds the location block, reads the date and then walks the
// results in order. The converters run as members of this object, after the summary and the codes
// have been set for the measurement.
void CMPwrInstTester::ImportMeasurement(CMeasurementObject& measurement) {
  // A measurement without results never enters the loop below and ends with these values, so
  // nothing of the preceding measurement remains.
  parameterSummary = UnicodeString();
  conductorCode = 0;
  factorCode = 81000;
  // Built before the first record is collected, because the question about dash names may throw
  // from here. It also runs for a measurement without results, which therefore still counts for
  // the tester and building flags.
  const CParameter location = BuildLocationParameter(measurement);
  TDateTime testDateTime = 0.0;
  if (!measurement.testdate.IsEmpty()) {
    // An unreadable date such as "gestern" does not stop the import; the results get the date 0,
    // as they do for an empty one.
    try {
      testDateTime = ParseDateTime(measurement.testdate);
    } catch (System::Sysutils::Exception&) {
      testDateTime = 0.0;
    }
  }

  const int row = DispatchRowOf(measurement.type);
  // Stays null for a function text without a row. Its results are still walked, as the wave signal
  // below does not depend on the table.
  const CDispatchRow* rule = row > 0 ? &kDispatchRows[row - 1] : nullptr;
  const int count = int(measurement.results.size());
  for (int i = 0; i < count; ++i) {
    const bool first = i == 0;
    // Done once per measurement, as the parameters are the same for all its results. A missing or
    // unreadable conductor gives code 1 here, not the 0 set above.
    if (first) {
      parameterSummary = ParameterSummary(measurement.parameters);
      conductorCode = ConductorCode(measurement.parameters, 1);
      factorCode = FactorCode(measurement.parameters);
    }
    if (rule && rule->converter) CollectResult((this->*rule->converter)(measurement, i, testDateTime), first, location);
    // With a single result, first and last coincide and the rotating-field record is also marked
    // as first.
    if (rule && i == count - 1) {
      // The short circuit keeps the host out of it for the meter and PRCD rows. Only the voltage
      // row calls EnsureRotatingFieldMeasuring, and only at its last result; if that answers
      // false, the record is left out and the rest stays.
      const bool rotating = rule->after == EAfter::rotatingField ||
                            (rule->after == EAfter::rotatingFieldIfEnsured && EnsureRotatingFieldMeasuring());
      if (rotating) CollectResult(ConvertRotatingField(measurement, i, testDateTime), first, location);
    }
    // Comes last in each round, so its record follows that of the converter: two RISO results with
    // a wave parameter are collected as 70111, 1000016, 70111.
    if (!measurement.parameters.empty())
      CollectResult(ConvertRcdWaveSignal(measurement, i, testDateTime), first, location);
  }
}

// Besides returning the block, this updates state that lasts for the run: testerName and
// sameTester, buildingName and sameBuildingName, and nameQuestionAsked. Calling it again for a
// measurement is therefore not free of effects.
CParameter CMPwrInstTester::BuildLocationParameter(CMeasurementObject& measurement) {
  CParameter block;
  // 1. The measurement text, bracketed except for kind 2; an autosave name is dropped.
  UnicodeString text = measurement.txt;
  // Compared in lower case, so "AutoSave 3" and "x_AUTOSAVE" are both dropped. An emptied text
  // gets no brackets either.
  if (Has(text.LowerCase(), u"autosave")) text = UnicodeString();
  if (importKind != 2 && !text.IsEmpty()) text = u"[" + text + u"] ";
  block.values[16] = text;

  // 2. One tester for the whole run?
  const UnicodeString tester = measurement.tester;
  // An empty testerName means that no tester has been seen yet, so the first non-empty name
  // becomes the one compared with.
  if (testerName.IsEmpty()) {
    sameTester = true;
    testerName = tester;
  }
  // Once a name is held the flag can only fall. The comparison is exact: "Anna" followed by "anna"
  // clears it for the rest of the run.
  if (testerName != tester) sameTester = false;

  // 3. The node above the measurement.
  CStr_DBBase* parent = measurement.GetParent();
  if (parent) {
    block.parentNo = Designation(*parent);
    block.parentName = NameOf(*parent);
    if (!nameQuestionAsked && (importKind == 0 || importKind == 2) && block.parentName == u"-") {
      // Set before the dialog opens, so the run asks once whatever the answer is.
      nameQuestionAsked = true;
      AskAboutDashNames();
    }
    // Taken from the direct parent, though the walk below may end further up: a busbar under a
    // building gives 0 while slot 13 holds the building.
    block.code = ObjectKind(parent->GetType());
  }

  // 4. Up to the first structural node; the nodes passed through only name the path.
  for (CStr_DBBase* node = parent; node; node = node->GetParent()) {
    // Kinds 1 and 2 get the path and the designations without device and cable details.
    if (importKind != 1 && importKind != 2) AddDetails(*node, block);
    const UnicodeString txt = node->txt;
    // Each ancestor goes in front: a busbar "Schiene" below "PA" in the building "Haus" ends as
    // "Haus.PA.Schiene". The path uses txt whatever the two mappings say.
    block.values[9] = block.values[9].IsEmpty() ? txt : txt + u"." + block.values[9];
    switch (node->GetType()) {
      case kNodeDistributionCabinet: block.values[11] = Designation(*node); return block;
      case kNodeMachine: block.values[15] = Designation(*node); return block;
      case kNodeCircuit:
        block.values[10] = Designation(*node);
        block.choices10.push_back(block.values[10]);
        return block;
      case kNodeBuilding: {
        // The building is entered by name; the other structural nodes below are entered by number.
        block.values[13] = NameOf(*node);
        // Works like the tester flag, but is reached only when no other structural node lies
        // between. A measurement below a cabinet ends at the cabinet and leaves both building
        // members untouched.
        if (buildingName.IsEmpty()) {
          sameBuildingName = true;
          buildingName = block.values[13];
        }
        if (buildingName != block.values[13]) sameBuildingName = false;
        return block;
      }
      case kNodeElectricalEquipment:
      case kNodeGrounding:
      case kNodeImd:
      case kNodeMeasuringPoint: block.values[14] = Designation(*node); return block;
      case kNodeRcd:
      case kNodeRcm:
        block.values[12] = Designation(*node);
        block.choices12.push_back(block.values[12]);
        return block;
      default: break;
    }
  }
  // Reached without a parent or when no node up to the root is structural, as below a customer
  // alone. The path collected so far is kept.
  return block;
}

UnicodeString CMPwrInstTester::ParameterSummary(const std::vector<CStr_PARAMETER>& parameters) {
  UnicodeString summary;
  for (const CStr_PARAMETER& parameter : parameters)
    summary += UnicodeString(parameter.selectionlist) + u"=" + UnicodeString(parameter.value) + u"; ";
  // Works on the finished summary, so the values are covered as well as the names.
  summary = ReplaceAll(summary, u"I?N", u"IDN");
  summary = ReplaceAll(summary, u"U?N", u"UDN");
  AbbreviateParameterNames(summary);
  return summary;
}

void CMPwrInstTester::AbbreviateParameterNames(UnicodeString& text) {
  struct CShortName {
    int id;
    const char16_t* code;
  };
  static const CShortName names[] = {{700020250, u"UN"},  {700020251, u"UL"},  {700020252, u"IN"},
                                     {700020253, u"Ch."}, {700020254, u"IDN"}, {700020255, u"Art"},
                                     {700020256, u"Qu."}, {700020257, u"LAnz."}};
  // Without rfReplaceAll only the first occurrence of a long name is shortened: "Nennstrom=16;
  // Nennstrom=20; " becomes "IN=16; Nennstrom=20; ".
  for (const CShortName& name : names) {
    const UnicodeString longName = Ci18nDB().GetString(name.id);
    // A text missing from the language file shortens nothing.
    if (!longName.IsEmpty()) text = StringReplace(text, longName, name.code, TReplaceFlags() << rfIgnoreCase);
  }
  // The leading blank belongs to the text removed: "Grenzwert RISO" becomes "Grenzwert", and "Mode
  // RISO" with two blanks keeps one of them.
  for (const char16_t* family : {u" RISO", u" RLO", u" STKR", u" RCD"})
    text = StringReplace(text, family, u"", TReplaceFlags() << rfReplaceAll << rfIgnoreCase);
}

// The two arrays belong together by index. "L+N-PE" has to stand before "N-PE", which it contains:
// it gives 13, and behind "N-PE" it would give 5. The value is compared with its case, so "l1-n"
// gives the default.
int CMPwrInstTester::ConductorCode(const std::vector<CStr_PARAMETER>& parameters, int defaultCode) {
  static const char16_t* const conductors[] = {u"L+N-PE", u"L-PE", u"L1-PE", u"L2-PE", u"L3-PE", u"N-PE", u"L-N",
                                               u"L1-N",   u"L2-N", u"L3-N",  u"L1-L2", u"L2-L3", u"L1-L3"};
  static const int codes[] = {13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const CStr_PARAMETER* parameter = FindParameter(parameters, {u"LEITER"});
  if (!parameter) return defaultCode;
  const UnicodeString value = parameter->value;
  for (size_t k = 0; k < std::size(conductors); ++k)
    if (Has(value, conductors[k])) return codes[k];
  return defaultCode;
}

// "0.5 +" has to stand before "0.5x", because "0.5 + 0.5x" holds both and is to give 81006, not
// 81002. A missing parameter or an unknown factor such as "3x" gives 81000, the code of "1.0x".
int CMPwrInstTester::FactorCode(const std::vector<CStr_PARAMETER>& parameters) {
  static const char16_t* const factors[] = {u"0.5 +", u"0.5x", u"1.0x", u"1.5x", u"2.0x", u"5.0x", u"10.0x"};
  static const int codes[] = {81006, 81002, 81000, 81006, 81003, 81001, 81004};
  const CStr_PARAMETER* parameter = FindParameter(parameters, {u"FAKTOR", u"FACTOR"});
  if (!parameter) return 81000;
  const UnicodeString value = parameter->value;
  for (size_t k = 0; k < std::size(factors); ++k)
    if (Has(value, factors[k])) return codes[k];
  return 81000;
}

// Answers whether the host has the rotating-field entry afterwards. Without the right to create
// one it answers false before any transaction starts.
bool CMPwrInstTester::EnsureRotatingFieldMeasuring() {
  AW::CRoDatabase host(0, 1);
  if (!HasCreatePrivilege(QHRO::ecAwCEI_LuStdMeasuring, &host)) return false;
  host.ClearCaches();
  host.StartTransaction();
  try {
    AW::CRoKey key;
    key << kRotatingFieldCode;
    AW::CRoFieldNos fieldNos;
    fieldNos << 0;
    // Only the presence counts. An existing entry is left as it is, even if its text or value type
    // differs from what would be inserted.
    bool present = host.LoadRecord(QHRO::ecAwCEI_LuStdMeasuring, key, fieldNos) != nullptr;
    if (!present) {
      const UnicodeString sql = BuildStdMeasuringInsertSql(kRotatingFieldCode, Ci18n().GetString(kIDS_RotatingField),
                                                           u"", u"", u"", false, 3);
      // A refused insert need not throw: its flag becomes the answer, and the commit below still
      // closes the transaction.
      present = host.ExecSQL(sql, true);
    }
    host.Commit();
    return present;
  } catch (System::Sysutils::Exception& e) {
    // The transaction is closed before the error goes on. Callers get the message in a plain
    // Exception, whatever derived type was caught.
    host.Rollback();
    throw System::Sysutils::Exception(e.Message);
  }
}

}  // namespace QUORV_M
