// Placeholders of the section readers for the device, configuration, selection lists,
// measurements and reports, until those readers land.
#include "tester/xml/Qm_xmlimport.h"

namespace QUORV_M {

bool CXml_Import::ReadRoot(const XML::CNode&, CStr_DBBase*, CCompleteXMLObject&, CStr_DBBase*&) { return true; }

bool CXml_Import::ReadTestDevice(const XML::CNode&, CStr_DBBase*, CCompleteXMLObject&, CStr_DBBase*&) {
  return true;
}

bool CXml_Import::ReadConfigElement(const XML::CNode&, CStr_DBBase*, CCompleteXMLObject&, CStr_DBBase*&) {
  return true;
}

bool CXml_Import::ReadSelectionListElement(const XML::CNode&, CStr_DBBase*, CCompleteXMLObject&, CStr_DBBase*&) {
  return true;
}

bool CXml_Import::ReadMeasurementElement(const XML::CNode&, CStr_DBBase*, CCompleteXMLObject&, CStr_DBBase*&) {
  return true;
}

bool CXml_Import::ReadReport(const XML::CNode&, CStr_DBBase*, CCompleteXMLObject&, CStr_DBBase*&) { return true; }

}  // namespace QUORV_M
