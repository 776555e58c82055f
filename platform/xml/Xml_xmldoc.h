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
// Node handles (_di_IXMLNode) keep their document alive: a handle stays valid after the
// document component was deactivated or reloaded (it then refers to the old document).
#pragma once

#include <memory>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_set.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/rtl/Rtl_variant.h"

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
struct NodeRef;
}  // namespace Detail

// One node of a document: element, attribute, text, CDATA section, comment or processing
// instruction.
class PLATFORM_API IXMLNode {
 public:
  explicit IXMLNode(std::unique_ptr<Detail::NodeRef> ref);
  ~IXMLNode();
  IXMLNode(const IXMLNode&) = delete;
  IXMLNode& operator=(const IXMLNode&) = delete;

  TNodeType NodeType() const;
  // Qualified name of an element or attribute, the target of a processing instruction,
  // "#text", "#cdata-section", "#comment" for content.
  UnicodeString NodeName() const;
  // The value of an attribute or content node; Null for an element.
  Variant NodeValue() const;
  // The value as text; for an element its text content (the concatenated text and CDATA
  // of its descendants).
  UnicodeString Text() const;
  // The enclosing element, null for the document element and for nodes not in the tree.
  _di_IXMLNode ParentNode() const;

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

  const Detail::NodeRef& Ref() const { return *ref_; }

 private:
  std::unique_ptr<Detail::NodeRef> ref_;
};

// The child or attribute nodes of a node, a snapshot taken when the list was asked for.
class PLATFORM_API IXMLNodeList {
 public:
  IXMLNodeList() = default;
  int Count() const { return int(nodes_.size()); }
  // 0-based; EXMLDocError outside the list.
  _di_IXMLNode Nodes(int index) const;
  _di_IXMLNode Get(int index) const { return Nodes(index); }
  void Append(_di_IXMLNode node) { nodes_.push_back(std::move(node)); }

 private:
  std::vector<_di_IXMLNode> nodes_;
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
