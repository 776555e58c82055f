// XML documents: TXMLDocument and its nodes (IXMLNode, IXMLNodeList) over pugixml.
//
// Reading decodes by byte-order mark, else by the encoding the declaration names (UTF-8,
// UTF-16, ISO-8859-1, windows-1252), else as UTF-8; the parse is strict XML 1.0: bytes
// invalid for the encoding, characters XML does not allow, anything before the declaration,
// a DOCTYPE, an undefined entity, a second document element or text outside it, duplicate
// attributes and malformed names fail with EDOMParseError naming line and column.
// Names keep their prefixes; no namespace processing. Whitespace-only text is dropped.
// Text, CDATA sections and comments are child nodes "#text", "#cdata-section", "#comment"
// with the DOM Level 1 node types; attributes keep document order.
// Writing never indents unless doNodeAutoIndent is set; names and values that XML cannot
// carry raise EXMLDocError when they are set.
//
// The nodes are a view over the parsed tree: a node object is made the first time a list
// or the document hands it out and then stays for the life of the document; names and values
// become UnicodeString on the first ask (a name once per document). Node and list handles
// (_di_IXMLNode, _di_IXMLNodeList) keep their document alive: a handle stays valid after the
// document component was deactivated or reloaded (it then refers to the old document).
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_set.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/rtl/Rtl_variant.h"

namespace pugi {
struct xml_node_struct;
struct xml_attribute_struct;
}  // namespace pugi

namespace Xml::Xmldoc {
class TXMLDocument;
}  // namespace Xml::Xmldoc

namespace Xml::Xmlintf {

using System::UnicodeString;
using System::Variant;

// DOM Level 1 numbering.
enum TNodeType {
  ntReserved = 0,
  ntElement = 1,
  ntAttribute = 2,
  ntText = 3,
  ntCData = 4,
  ntEntityRef = 5,
  ntEntity = 6,
  ntProcessingInstr = 7,
  ntComment = 8,
  ntDocument = 9,
  ntDocType = 10,
  ntDocFragment = 11,
  ntNotation = 12,
};

using System::Sysutils::Exception;
PLATFORM_DECLARE_EXCEPTION(EXMLDocError, Exception);

// A parse failure: the reason, its 1-based line and column (characters) in the decoded
// text. The message reads "<reason> (line L, column C)".
class PLATFORM_API EDOMParseError : public EXMLDocError {
 public:
  EDOMParseError(const UnicodeString& reason, int line, int linePos);
  System::UnicodeString ClassName() const override { return u"EDOMParseError"; }
  UnicodeString Reason() const { return reason_; }
  int Line() const { return line_; }
  int LinePos() const { return linePos_; }

 private:
  UnicodeString reason_;
  int line_ = 0;
  int linePos_ = 0;
};

class IXMLNode;
class IXMLNodeList;
using _di_IXMLNode = std::shared_ptr<IXMLNode>;
using _di_IXMLNodeList = std::shared_ptr<IXMLNodeList>;

namespace Detail {
struct DocState;
struct NameEntry;
}  // namespace Detail

// One node of a document: element, attribute, text, CDATA section, comment or processing
// instruction. Made by its document only.
class PLATFORM_API IXMLNode {
 public:
  IXMLNode(Detail::DocState* state, pugi::xml_node_struct* node, pugi::xml_attribute_struct* attribute,
           IXMLNode* parent);
  ~IXMLNode();
  IXMLNode(const IXMLNode&) = delete;
  IXMLNode& operator=(const IXMLNode&) = delete;

  TNodeType NodeType() const;
  // Qualified name of an element or attribute, the target of a processing instruction,
  // "#text", "#cdata-section", "#comment" for content.
  UnicodeString NodeName() const;
  // The same without a copy: the document's own text, valid while the document lives.
  const UnicodeString& NodeNameText() const;
  // The value of an attribute or content node; Null for an element.
  Variant NodeValue() const;
  // The value as text; for an element its text content (the concatenated text and CDATA
  // of its descendants).
  UnicodeString Text() const;
  // The enclosing element, null for the document element and for nodes not in the tree.
  _di_IXMLNode ParentNode() const;

  // The node's own lists, kept up to date by AddChild and SetAttribute; empty for nodes
  // that cannot have children or attributes.
  _di_IXMLNodeList ChildNodes() const;
  _di_IXMLNodeList AttributeNodes() const;

  bool HasAttribute(const UnicodeString& name) const;
  // The attribute's value as text; a missing one gives Null with doAttrNull, else "".
  Variant GetAttribute(const UnicodeString& name) const;
  // Sets (or adds, at the end) an attribute of an element; EXMLDocError for a name that is
  // not an XML name, a value with characters XML cannot carry, or a node other than an element.
  void SetAttribute(const UnicodeString& name, const Variant& value);
  // Appends a new element as last child; EXMLDocError for an invalid name.
  _di_IXMLNode AddChild(const UnicodeString& name);

  // Same node of the same document.
  bool IsSame(const _di_IXMLNode& other) const;

  // Each attribute of an element in document order, without node objects: its name (the
  // document's one copy) and its value as UTF-8 (valid until the document changes). Nothing
  // for other nodes.
  int AttributeCount() const;
  template <class F>
  void ForEachAttribute(F&& visit) const {
    using V = std::remove_reference_t<F>;
    VisitAttributes([](void* f, const UnicodeString& name, std::string_view utf8) { (*static_cast<V*>(f))(name, utf8); },
                    const_cast<void*>(static_cast<const void*>(&visit)));
  }

 private:
  friend struct Detail::DocState;
  friend class Xml::Xmldoc::TXMLDocument;

  using AttributeVisit = void (*)(void* context, const UnicodeString& name, std::string_view utf8);
  void VisitAttributes(AttributeVisit visit, void* context) const;
  const UnicodeString& Value() const;
  IXMLNodeList& Children() const;
  IXMLNodeList& Attributes() const;

  Detail::DocState* state_;
  pugi::xml_node_struct* node_;
  pugi::xml_attribute_struct* attribute_;  // set for attribute nodes
  IXMLNode* parent_;
  mutable Detail::NameEntry* name_ = nullptr;  // the document's copy of the name
  mutable UnicodeString value_;
  mutable bool hasValue_ = false;
  mutable IXMLNodeList* children_ = nullptr;
  mutable IXMLNodeList* attributes_ = nullptr;
};

// The child or attribute nodes of a node, owned by its document.
class PLATFORM_API IXMLNodeList {
 public:
  explicit IXMLNodeList(Detail::DocState* state) : state_(state) {}
  IXMLNodeList(const IXMLNodeList&) = delete;
  IXMLNodeList& operator=(const IXMLNodeList&) = delete;

  int Count() const { return count_; }
  // 0-based; EXMLDocError outside the list.
  _di_IXMLNode Nodes(int index) const;
  _di_IXMLNode Get(int index) const { return Nodes(index); }

 private:
  friend class IXMLNode;
  friend struct Detail::DocState;
  friend class Xml::Xmldoc::TXMLDocument;

  IXMLNode* const* begin() const { return items_; }
  IXMLNode* const* end() const { return items_ + count_; }
  void Reserve(int capacity);
  void Append(IXMLNode* node);
  void Remove(IXMLNode* node);

  Detail::DocState* state_;
  IXMLNode** items_ = nullptr;  // held by the document
  int count_ = 0;
  int capacity_ = 0;
};

}  // namespace Xml::Xmlintf

namespace Xml::Xmldoc {

using namespace Xml::Xmlintf;

enum TXMLDocOption {
  doNodeAutoCreate,
  doNodeAutoIndent,
  doAttrNull,
  doAutoPrefix,
  doNamespaceDecl,
  doAutoSave,
};
using TXMLDocOptions = System::Set<TXMLDocOption, doNodeAutoCreate, doAutoSave>;

class PLATFORM_API TXMLDocument : public System::Classes::TComponent {
  PLATFORM_CLASS(TXMLDocument, System::Classes::TComponent, "TXMLDocument")

 public:
  explicit TXMLDocument(System::Classes::TComponent* owner);
  ~TXMLDocument() override;

  // Default: doNodeAutoCreate, doAttrNull, doAutoPrefix, doNamespaceDecl.
  TXMLDocOptions Options() const { return options_; }
  void SetOptions(TXMLDocOptions options);
  // Kept for the callers that name one; there is one implementation.
  UnicodeString DOMVendor() const { return vendor_; }
  void SetDOMVendor(const UnicodeString& vendor) { vendor_ = vendor; }
  // Used by doNodeAutoIndent (default two blanks).
  UnicodeString NodeIndentStr() const { return indent_; }
  void SetNodeIndentStr(const UnicodeString& indent) { indent_ = indent; }

  // The file that activating parses (the document in hand stays until then).
  UnicodeString FileName() const { return fileName_; }
  void SetFileName(const UnicodeString& fileName);

  bool Active() const;
  // true: parses FileName when set (EDOMParseError, EFOpenError), else starts an empty
  // document; false: drops the document.
  void SetActive(bool active);
  // FileName := path, then active.
  void LoadFromFile(const UnicodeString& path);
  // Parses the bytes as a file's content.
  void LoadFromBytes(const std::string& bytes);

  // An element as the element walk hands it out: its name (the document's one copy), its
  // depth below the document element (0 for that) and its attributes in document order,
  // each with its name (the document's copy) and its value as UTF-8. Valid for the visit.
  struct TElementInfo {
    struct Attribute {
      const UnicodeString* name;
      std::string_view utf8;
    };
    const UnicodeString* name = nullptr;
    int depth = 0;
    std::span<const Attribute> attributes;
  };
  // The document element and every element below it in document order, without node
  // objects. Stops when the visit returns false, and then returns false.
  template <class F>
  bool ForEachElement(F&& visit) const {
    using V = std::remove_reference_t<F>;
    return VisitElements([](void* f, const TElementInfo& e) -> bool { return (*static_cast<V*>(f))(e); },
                         const_cast<void*>(static_cast<const void*>(&visit)));
  }
  // The elements ForEachElement visits; 0 when inactive.
  size_t ElementCount() const;

  // The XML declaration's values ("" when absent). Setting one on an inactive document
  // activates it; "" removes encoding or standalone.
  UnicodeString Version() const;
  UnicodeString Encoding() const;
  UnicodeString StandAlone() const;
  void SetVersion(const UnicodeString& value);
  void SetEncoding(const UnicodeString& value);
  void SetStandAlone(const UnicodeString& value);

  // Null when there is none (or the document is inactive).
  _di_IXMLNode DocumentElement() const;
  // Makes the node (an element of this document not in the tree) the document element;
  // the previous one leaves the tree.
  void SetDocumentElement(const _di_IXMLNode& element);
  // A new element of this document, not yet in the tree; EXMLDocError for an invalid name.
  _di_IXMLNode CreateElement(const UnicodeString& tagName, const UnicodeString& namespaceURI);
  _di_IXMLNode CreateNode(const UnicodeString& name, TNodeType type = ntElement,
                          const UnicodeString& data = UnicodeString());

  // The document as text (declaration, top-level nodes, the document element);
  // EXMLDocError when inactive.
  void SaveToXML(UnicodeString& xml) const;

 private:
  using ElementVisit = bool (*)(void* context, const TElementInfo& element);
  bool VisitElements(ElementVisit visit, void* context) const;
  std::shared_ptr<Detail::DocState> Need();
  std::shared_ptr<Detail::DocState> state_;
  TXMLDocOptions options_;
  UnicodeString vendor_;
  UnicodeString indent_ = u"  ";
  UnicodeString fileName_;
};

}  // namespace Xml::Xmldoc

using Xml::Xmldoc::TXMLDocument;
using Xml::Xmlintf::_di_IXMLNode;
using Xml::Xmlintf::_di_IXMLNodeList;
