// Section readers of the measurements and reports below the installation tree: a MEASUREMENT
// or REPORT makes a tree node; parameters, results and checks are records kept by the
// measurement that directly encloses them, and dropped anywhere else.
#include <memory>

#include "addin/Qm_devicemodel.h"
#include "addin/Qm_values.h"
#include "tester/model/Str_measurement.h"
#include "tester/model/Str_nodes.h"
#include "tester/xml/Qm_xmlimport.h"

namespace QUORV_M {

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

bool CXml_Import::ReadMeasurementElement(const XML::CNode& node, CStr_DBBase* parent, CCompleteXMLObject&,
                                         CStr_DBBase*& made) {
  const UnicodeString name = node.GetName();
  const XML::CAttributes& attributes = node.Attributes();
  auto read = [&](const char* attribute) { return ReadAttribute(attribute, attributes); };

  if (name == "MEASUREMENT") {
    auto measurement = std::make_unique<CMeasurementObject>(parent);
    measurement->guid = read("guid");
    if (measurement->guid.IsEmpty()) measurement->guid = AnsiString(NewGuidString());
    measurement->id = read("id");
    measurement->txt = read("txt");
    measurement->type = read("type");
    measurement->testdate = read("testdate");
    measurement->tester = read("tester");
    measurement->completed = read("completed");
    measurement->passed = read("passed");
    measurement->placeholder = false;
    made = measurement.release();
  } else if (name == "PARAMETER" || name == "TRANSLATEABLEPARAMETER" || name == "UNTRANSLATEABLEPARAMETER") {
    CStr_PARAMETER parameter;
    parameter.selectionlist = read("selectionlist");
    parameter.description = read("description");
    if (parameter.selectionlist.IsEmpty() && !parameter.description.IsEmpty())
      parameter.selectionlist = parameter.description;
    parameter.value = read("value");
    if (CMeasurementObject* owner = AsMeasurement(parent)) owner->parameters.push_back(parameter);
  } else if (name == "RESULT") {
    CStr_RESULT result;
    result.variable = read("variable");
    result.value = read("value");
    result.unit = read("unit");
    result.lowerlimit = read("lowerlimit");
    result.lowerlimitunit = result.unit;
    result.upperlimit = read("upperlimit");
    result.upperlimitunit = result.unit;
    result.value = NormaliseOhm(result.value);
    result.lowerlimit = NormaliseOhm(result.lowerlimit);
    result.upperlimit = NormaliseOhm(result.upperlimit);
    // These testers write the unit into the measured text itself.
    if (IsQ724Device(GetDeviceOrderNumber())) {
      SplitInto(result.value, result.unit);
      SplitInto(result.lowerlimit, result.lowerlimitunit);
      SplitInto(result.upperlimit, result.upperlimitunit);
    }
    result.lowertolerance = read("lowertolerance");
    result.uppertolerance = read("uppertolerance");
    result.setpoint = read("setpoint");
    result.passed = read("passed");
    if (CMeasurementObject* owner = AsMeasurement(parent)) owner->results.push_back(result);
  } else if (name == "VERIFICATION") {
    CStr_VERIFICATION verification;
    verification.variable = read("variable");
    verification.value = read("value");
    verification.setpoint = read("setpoint");
    verification.passed = read("passed");
    if (CMeasurementObject* owner = AsMeasurement(parent)) owner->verifications.push_back(verification);
  }
  return true;
}

bool CXml_Import::ReadReport(const XML::CNode& node, CStr_DBBase* parent, CCompleteXMLObject&, CStr_DBBase*& made) {
  const XML::CAttributes& attributes = node.Attributes();
  auto read = [&](const char* attribute) { return ReadAttribute(attribute, attributes); };
  auto report = std::make_unique<CStr_REPORT>(parent);
  report->dbno = read("dbno");
  report->guid = read("guid");
  if (report->guid.IsEmpty()) report->guid = AnsiString(NewGuidString());
  report->id = read("id");
  report->txt = read("txt");
  report->type = read("type");
  report->testdate = read("testdate");
  report->tester = read("tester");
  report->testing = read("testing");
  report->passed = read("passed");
  report->notpassed = read("notpassed");
  made = report.release();
  return true;
}

}  // namespace QUORV_M
