#include "tester/xml/Xml_node.h"

namespace XML {

CAttribute::CAttribute(const UnicodeString& name, const UnicodeString& value, uint8_t nodeType)
    : fName(name), fValue(value), fNodeType(nodeType) {}

void CAttribute::SetValue(const AnsiString& value) { fValue = UnicodeString(value); }

void CAttributes::Add(const UnicodeString& name, const UnicodeString& value, uint8_t nodeType) {
  fItems.emplace_back(name, value, nodeType);
}

const CAttribute& CAttributes::GetItem(int index) const {
  if (index < 0 || index >= Count())
    throw EListError(UnicodeString(u"List index out of bounds: ") + UnicodeString(index));
  return fItems[size_t(index)];
}

CNode::CNode(const UnicodeString& name, const UnicodeString& guid, const UnicodeString& parentGuid)
    : fName(name), fGuid(guid), fParentGuid(parentGuid) {}

void CNode::AddAttribute(const UnicodeString& name, const UnicodeString& value, uint8_t nodeType) {
  fAttributes.Add(name, value, nodeType);
}

}  // namespace XML
