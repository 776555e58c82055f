// The flat record form of an XML document: an element (CNode) with its name, its guid, the
// guid of its enclosing element and its attributes (CAttributes). Text, CDATA and comment
// children are kept as attributes named by their DOM node name ("#text", "#cdata-section").
// Plain copyable values; a copy is deep.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "platform/xml/Xml_xmldoc.h"

namespace XML {

using System::AnsiString;
using System::UnicodeString;

// DOM Level 1 node type codes carried by an attribute entry.
enum : uint8_t {
  kNodeAttribute = 2,
  kNodeText = 3,
  kNodeCData = 4,
  kNodeComment = 8,
};

class CAttribute {
 public:
  CAttribute() = default;
  CAttribute(UnicodeString name, UnicodeString value, uint8_t nodeType);
  // The name is shared with other entries (it never changes; SetName gives the entry its own).
  CAttribute(const std::shared_ptr<const UnicodeString>& name, UnicodeString&& value, uint8_t nodeType)
      : fSharedName(name), fValue(std::move(value)), fNodeType(nodeType) {}

  const UnicodeString& GetName() const { return fSharedName ? *fSharedName : fName; }
  const UnicodeString& GetValue() const { return fValue; }
  uint8_t GetNodeType() const { return fNodeType; }

  void SetName(const UnicodeString& name) {
    fName = name;
    fSharedName.reset();
  }
  // The 8-bit text is widened through the system's 8-bit code page.
  void SetValue(const AnsiString& value);
  void SetNodeType(uint8_t nodeType) { fNodeType = nodeType; }

 private:
  std::shared_ptr<const UnicodeString> fSharedName;  // when set, the name
  UnicodeString fName;
  UnicodeString fValue;
  uint8_t fNodeType = 0;
};

// Attributes in insertion order: the element's own, then its content children.
class CAttributes {
 public:
  CAttributes() = default;

  void Add(UnicodeString name, UnicodeString value, uint8_t nodeType);
  void Add(const std::shared_ptr<const UnicodeString>& name, UnicodeString&& value, uint8_t nodeType) {
    fItems.emplace_back(name, std::move(value), nodeType);
  }
  void Clear() { fItems.clear(); }
  // Room for that many entries in all.
  void Reserve(int count) { fItems.reserve(count > 0 ? size_t(count) : 0); }
  std::deque<CAttribute> GetItems() const { return std::deque<CAttribute>(fItems.begin(), fItems.end()); }

  int Count() const { return int(fItems.size()); }
  // 0-based; an index outside the list raises EListError.
  const CAttribute& GetItem(int index) const;
  // The first entry of that name, or null.
  const CAttribute* Find(std::u16string_view name) const;
  const CAttribute* Find(const char16_t* name) const { return Find(std::u16string_view(name)); }
  const CAttribute* Find(const UnicodeString& name) const { return Find(name.view()); }
  // The entry at the index, changeable; the index is in range.
  CAttribute& Item(int index) { return fItems[size_t(index)]; }

 private:
  std::vector<CAttribute> fItems;
};

class CNode {
 public:
  CNode() = default;
  CNode(const UnicodeString& name, const UnicodeString& guid, const UnicodeString& parentGuid);

  const UnicodeString& GetName() const { return fSharedName ? *fSharedName : fName; }
  const UnicodeString& GetGuid() const { return fGuid; }
  const UnicodeString& GetParentGuid() const { return fParentGuid; }
  void SetName(const UnicodeString& name) {
    fName = name;
    fSharedName.reset();
  }
  void SetName(UnicodeString&& name) {
    fName = std::move(name);
    fSharedName.reset();
  }
  // The name is shared with other nodes (it never changes).
  void SetName(const std::shared_ptr<const UnicodeString>& name) {
    fName = UnicodeString();
    fSharedName = name;
  }
  void SetGuid(const UnicodeString& guid) { fGuid = guid; }
  void SetParentGuid(const UnicodeString& parentGuid) { fParentGuid = parentGuid; }

  CAttributes GetAttributes() const { return fAttributes; }
  // The node's own list, read in place.
  const CAttributes& Attributes() const { return fAttributes; }
  void SetAttributes(CAttributes attributes) { fAttributes = std::move(attributes); }
  // The node's own list, to be filled in place.
  CAttributes& MutableAttributes() { return fAttributes; }
  void AddAttribute(const UnicodeString& name, const UnicodeString& value, uint8_t nodeType);

 private:
  std::shared_ptr<const UnicodeString> fSharedName;  // when set, the name
  UnicodeString fName;
  UnicodeString fGuid;
  UnicodeString fParentGuid;
  CAttributes fAttributes;
};

// The nodes of one document in document order: an element before those it encloses.
using CNodes = std::deque<CNode>;

// An attribute value as the node list holds it: ASCII widened as it stands, anything else
// through the system's 8-bit code page (characters it lacks do not survive).
UnicodeString AttributeValueText(std::string_view utf8);

// One element of a loaded document read in place, valid while it is visited: what its
// CNode holds without the content entries, the values still as the document's UTF-8 (a
// document has no two attributes of one name on an element).
struct CElementView {
  using Attribute = Xml::Xmldoc::TXMLDocument::TElementInfo::Attribute;
  const UnicodeString* name = nullptr;
  const UnicodeString* guid = nullptr;  // a new one when the element has none
  const UnicodeString* parentGuid = nullptr;
  std::span<const Attribute> attributes;

  // The attribute of that name, or null. Names are asked mostly in the order the
  // attributes stand in: the search starts after the one found last.
  const Attribute* Find(std::u16string_view attribute) const {
    const size_t count = attributes.size();
    for (size_t k = 0, i = next < count ? next : 0; k < count; ++k, i = i + 1 < count ? i + 1 : 0) {
      const std::u16string_view name = attributes[i].name->view();
      if (name.size() != attribute.size() ||
          std::memcmp(name.data(), attribute.data(), attribute.size() * sizeof(char16_t)) != 0)
        continue;
      next = i + 1;
      return &attributes[i];
    }
    return nullptr;
  }

  mutable size_t next = 0;
};

}  // namespace XML
