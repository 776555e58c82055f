// Section readers of the measurements and reports below the installation tree: a MEASUREMENT
// or REPORT makes a tree node; parameters, results and checks are records kept by the
// measurement that directly encloses them, and dropped anywhere else.
#include <memory>
#include <utility>

#include "addin/Qm_devicemodel.h"
#include "addin/Qm_values.h"
#include "tester/model/Str_measurement.h"
#include "tester/model/Str_nodes.h"
#include "tester/xml/Qm_xmlimport.h"

namespace QUORV_M {

using namespace std::string_view_literals;

namespace {

// The enclosing element's node when it is a measurement.
CMeasurementObject* AsMeasurement(CStr_DBBase* parent) {
  if (parent == nullptr || parent->GetType() != kNodeMeasurement) return nullptr;
  return static_cast<CMeasurementObject*>(parent);
}

// A measured text split into its value and its unit, both stored.
void SplitInto(AnsiString& value, AnsiString& unit) {
  const std::pair<UnicodeString, UnicodeString> parts = SplitValueAndUnit(UnicodeString(value));
  value = AnsiString(parts.first);
  unit = AnsiString(parts.second);
}

// The ohm sign spelled out in place; ASCII text has none.
void NormaliseOhmIn(AnsiString& text) {
  for (char c : text.view())
    if (static_cast<unsigned char>(c) >= 0x80) {
      text = CXml_Import::NormaliseOhm(text);
      return;
    }
}

}  // namespace

bool CXml_Import::ReadMeasurementElement(const CXml_Element& element, CStr_DBBase* parent, CCompleteXMLObject&,
                                         CStr_DBBase*& made) {
  const std::u16string_view name = element.GetName().view();
  // Fields are read in place; a record nobody keeps is not read.
  auto read = [&](AnsiString& field, const auto& attribute) { ReadAttributeTo(field, attribute, element); };
  CMeasurementObject* owner = AsMeasurement(parent);

  if (name == u"MEASUREMENT"sv) {
    auto measurement = std::make_unique<CMeasurementObject>(parent);
    read(measurement->guid, u"guid");
    if (measurement->guid.IsEmpty()) measurement->guid = AnsiString(NewGuidString());
    read(measurement->id, u"id");
    read(measurement->txt, u"txt");
    read(measurement->type, u"type");
    read(measurement->testdate, u"testdate");
    read(measurement->tester, u"tester");
    read(measurement->completed, u"completed");
    read(measurement->passed, u"passed");
    measurement->placeholder = false;
    made = measurement.release();
  } else if (!owner) {
    // Parameters, results and checks outside a measurement are dropped.
  } else if (name == u"PARAMETER"sv || name == u"TRANSLATEABLEPARAMETER"sv || name == u"UNTRANSLATEABLEPARAMETER"sv) {
    CStr_PARAMETER& parameter = owner->parameters.emplace_back();
    read(parameter.selectionlist, u"selectionlist");
    read(parameter.description, u"description");
    if (parameter.selectionlist.IsEmpty() && !parameter.description.IsEmpty())
      parameter.selectionlist = parameter.description;
    read(parameter.value, u"value");
  } else if (name == u"RESULT"sv) {
    CStr_RESULT& result = owner->results.emplace_back();
    read(result.variable, u"variable");
    read(result.value, u"value");
    read(result.unit, u"unit");
    read(result.lowerlimit, u"lowerlimit");
    result.lowerlimitunit = result.unit;
    read(result.upperlimit, u"upperlimit");
    result.upperlimitunit = result.unit;
    NormaliseOhmIn(result.value);
    NormaliseOhmIn(result.lowerlimit);
    NormaliseOhmIn(result.upperlimit);
    // These testers write the unit into the measured text itself.
    if (GetUnitInMeasuredText()) {
      SplitInto(result.value, result.unit);
      SplitInto(result.lowerlimit, result.lowerlimitunit);
      SplitInto(result.upperlimit, result.upperlimitunit);
    }
    read(result.lowertolerance, u"lowertolerance");
    read(result.uppertolerance, u"uppertolerance");
    read(result.setpoint, u"setpoint");
    read(result.passed, u"passed");
  } else if (name == u"VERIFICATION"sv) {
    CStr_VERIFICATION& verification = owner->verifications.emplace_back();
    read(verification.variable, u"variable");
    read(verification.value, u"value");
    read(verification.setpoint, u"setpoint");
    read(verification.passed, u"passed");
  }
  return true;
}

bool CXml_Import::ReadReport(const CXml_Element& element, CStr_DBBase* parent, CCompleteXMLObject&, CStr_DBBase*& made) {
  auto read = [&](const auto& attribute) { return ReadAttribute(attribute, element); };
  auto report = std::make_unique<CStr_REPORT>(parent);
  report->dbno = read(u"dbno");
  report->guid = read(u"guid");
  if (report->guid.IsEmpty()) report->guid = AnsiString(NewGuidString());
  report->id = read(u"id");
  report->txt = read(u"txt");
  report->type = read(u"type");
  report->testdate = read(u"testdate");
  report->tester = read(u"tester");
  report->testing = read(u"testing");
  report->passed = read(u"passed");
  report->notpassed = read(u"notpassed");
  made = report.release();
  return true;
}

}  // namespace QUORV_M
