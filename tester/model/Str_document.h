// One whole tester document: its root element, the tester's identity, configuration and
// selection lists, and the installation tree. The members are destroyed in reverse order, so
// the tree's nodes go first.
#pragma once

#include "tester/model/Str_database.h"
#include "tester/xml/Str_configuration.h"
#include "tester/xml/Str_selectionlists.h"
#include "tester/xml/Str_testdevice.h"

namespace QUORV_M {

// Attributes of the document's root element.
struct CStr_Root {
  AnsiString version;
  AnsiString date;
  AnsiString language;
  AnsiString country;
};

class CCompleteXMLObject {
 public:
  CCompleteXMLObject() = default;
  CCompleteXMLObject(const CCompleteXMLObject&) = delete;
  CCompleteXMLObject& operator=(const CCompleteXMLObject&) = delete;

  CStr_Root root;
  CStr_TESTDEVICE testDevice;
  CConfigurationObject configuration;
  CSelectionListsObject selectionLists;
  CDatabaseObject database;
};

}  // namespace QUORV_M
