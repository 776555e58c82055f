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

}  // namespace

bool CXml_Import::ReadMeasurementElement(const CXml_Element& element, CStr_DBBase* parent, CCompleteXMLObject&,
                                         CStr_DBBase*& made) {
  const std::u16string_view name = element.GetName().view();
  auto read = [&](const auto& attribute) { return ReadAttribute(attribute, element); };

  if (name == u"MEASUREMENT"sv) {
    auto measurement = std::make_unique<CMeasurementObject>(parent);
    measurement->guid = read(u"guid");
    if (measurement->guid.IsEmpty()) measurement->guid = AnsiString(NewGuidString());
    measurement->id = read(u"id");
    measurement->txt = read(u"txt");
    measurement->type = read(u"type");
    measurement->testdate = read(u"testdate");
    measurement->tester = read(u"tester");
    measurement->completed = read(u"completed");
    measurement->passed = read(u"passed");
    measurement->placeholder = false;
    made = measurement.release();
  } else if (name == u"PARAMETER"sv || name == u"TRANSLATEABLEPARAMETER"sv || name == u"UNTRANSLATEABLEPARAMETER"sv) {
    CStr_PARAMETER parameter;
    parameter.selectionlist = read(u"selectionlist");
    parameter.description = read(u"description");
    if (parameter.selectionlist.IsEmpty() && !parameter.description.IsEmpty())
      parameter.selectionlist = parameter.description;
    parameter.value = read(u"value");
    if (CMeasurementObject* owner = AsMeasurement(parent)) owner->parameters.push_back(std::move(parameter));
  } else if (name == u"RESULT"sv) {
    CStr_RESULT result;
    result.variable = read(u"variable");
    result.value = read(u"value");
    result.unit = read(u"unit");
    result.lowerlimit = read(u"lowerlimit");
    result.lowerlimitunit = result.unit;
    result.upperlimit = read(u"upperlimit");
    result.upperlimitunit = result.unit;
    result.value = NormaliseOhm(result.value);
    result.lowerlimit = NormaliseOhm(result.lowerlimit);
    result.upperlimit = NormaliseOhm(result.upperlimit);
    // These testers write the unit into the measured text itself.
    if (GetUnitInMeasuredText()) {
      SplitInto(result.value, result.unit);
      SplitInto(result.lowerlimit, result.lowerlimitunit);
      SplitInto(result.upperlimit, result.upperlimitunit);
    }
    result.lowertolerance = read(u"lowertolerance");
    result.uppertolerance = read(u"uppertolerance");
    result.setpoint = read(u"setpoint");
    result.passed = read(u"passed");
    if (CMeasurementObject* owner = AsMeasurement(parent)) owner->results.push_back(std::move(result));
  } else if (name == u"VERIFICATION"sv) {
    CStr_VERIFICATION verification;
    verification.variable = read(u"variable");
    verification.value = read(u"value");
    verification.setpoint = read(u"setpoint");
    verification.passed = read(u"passed");
    if (CMeasurementObject* owner = AsMeasurement(parent)) owner->verifications.push_back(std::move(verification));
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
