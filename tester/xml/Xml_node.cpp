#include "tester/xml/Xml_node.h"

namespace XML {

CAttribute::CAttribute(UnicodeString name, UnicodeString value, uint8_t nodeType)
    : fName(std::move(name)), fValue(std::move(value)), fNodeType(nodeType) {}

void CAttribute::SetValue(const AnsiString& value) { fValue = UnicodeString(value); }

void CAttributes::Add(UnicodeString name, UnicodeString value, uint8_t nodeType) {
  fItems.emplace_back(std::move(name), std::move(value), nodeType);
}

const CAttribute& CAttributes::GetItem(int index) const {
  if (index < 0 || index >= Count())
    throw EListError(UnicodeString(u"List index out of bounds: ") + UnicodeString(index));
  return fItems[size_t(index)];
}

const CAttribute* CAttributes::Find(std::u16string_view name) const {
  for (const CAttribute& a : fItems)
    if (a.GetName().view() == name) return &a;
  return nullptr;
}

CNode::CNode(const UnicodeString& name, const UnicodeString& guid, const UnicodeString& parentGuid)
    : fName(name), fGuid(guid), fParentGuid(parentGuid) {}

void CNode::AddAttribute(const UnicodeString& name, const UnicodeString& value, uint8_t nodeType) {
  fAttributes.Add(name, value, nodeType);
}

}  // namespace XML
