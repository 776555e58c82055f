#include "tester/xml/Xml_node.h"

namespace XML {

UnicodeString AttributeValueText(std::string_view utf8) {
  UnicodeString value;
  std::u16string& units = value.str();
  units.resize(utf8.size());
  unsigned char seen = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    seen |= c;
    units[i] = c;
  }
  if (seen < 0x80) return value;
  value = UnicodeString(System::UTF8String(std::string(utf8)));
  for (char16_t c : value.view())
    if (c >= 0x80) return UnicodeString(AnsiString(value));
  return value;
}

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
