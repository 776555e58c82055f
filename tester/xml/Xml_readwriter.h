// The add-in's XML engine: parses a text into a flat node list in document order (each
// element with its guid, the guid of its parent and its attributes, then its text, CDATA
// and comment children as entries "#text", "#cdata-section", "#comment") and builds a
// document back from such a list by following the parent guids. A large document can
// instead be kept as parsed and its elements read in place, as the list would hold them.
// Elements read without a guid (or with an empty one) get a new one, 36 upper-case
// hexadecimal characters in groups 8-4-4-4-12; their children carry it as parent guid.
// Made for one task and deleted afterwards; used on the UI thread only (all engines share
// the temporary file "Temp_XML_File.xml").
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/xml/Xml_xmldoc.h"
#include "tester/xml/Xml_node.h"

namespace XML {

class TDLG_XMLReadWriter {
 public:
  // No diagnostic node tree is built: owner and showNodeTree are taken for the callers'
  // sake and change nothing.
  explicit TDLG_XMLReadWriter(System::Classes::TComponent* owner = nullptr, bool showNodeTree = false);
  ~TDLG_XMLReadWriter();
  TDLG_XMLReadWriter(const TDLG_XMLReadWriter&) = delete;
  TDLG_XMLReadWriter& operator=(const TDLG_XMLReadWriter&) = delete;

  // Parses the bytes (a file's or a reply's, as received) and replaces the node list. False
  // when the text is not well-formed XML (anything before the declaration, a DOCTYPE, an
  // undefined entity, bytes invalid for the encoding included) or the temporary file cannot
  // be written; with showErrors a warning box (text 600020010 and the quoted reason) tells so.
  // Nodes read before a failure stay in the list. Never raises.
  bool LoadXml(const AnsiString& text, bool showErrors);
  // A copy of the nodes of the last load.
  CNodes GetNodes() const { return fNodes; }
  // The nodes of the last load, moved out (the engine's list is empty afterwards).
  CNodes TakeNodes() { return std::exchange(fNodes, CNodes()); }

  // LoadXml without the node list (it is left empty): the document is kept for
  // ForEachElement.
  bool LoadDocument(const AnsiString& text, bool showErrors);
  // The elements of the document LoadDocument kept.
  size_t ElementCount() const { return fElementCount; }
  // Each element of that document in document order, as LoadXml would list it (an element
  // without guid is given a new one each time); stops when the visit returns false, and then
  // returns false.
  bool ForEachElement(const std::function<bool(const CElementView&)>& visit) const;

  // A document built from the nodes: a node with an empty parent guid becomes the document
  // element (a later one replaces it), a node whose parent guid names an element made
  // before becomes that element's last child, any other node is left out with its subtree.
  // Every attribute of a node is written as a plain attribute. Empty on any failure (an
  // invalid name, no document element ...). Never raises.
  UnicodeString WriteXml(const UnicodeString& version, const UnicodeString& encoding, const UnicodeString& standalone,
                         CNodes nodes);

  // A new guid in the form the engine gives to elements read without one.
  static UnicodeString NewGuid();
  // "<temporary folder>QUORVATIX_M/Temp_XML_File.xml".
  static UnicodeString TempFileName();

 private:
  bool Load(const AnsiString& text, bool showErrors, bool listNodes);
  void ReadTree(const _di_IXMLNode& root);
  size_t ReadNode(const _di_IXMLNode& element, const UnicodeString& parentGuid);
  int ReadAttributes(const _di_IXMLNode& element, CAttributes& attributes, CNode& node, int expected);
  struct SharedNameSlot;
  // The one shared copy of an element or attribute name of the loaded document.
  SharedNameSlot& SharedName(const UnicodeString& name);
  static void WriteAttributes(const _di_IXMLNode& element, const CNode& node);

  std::unique_ptr<TXMLDocument> XMLDocument;
  CNodes fNodes;
  size_t fElementCount = 0;  // of the document LoadDocument kept
  // Open addressing on the address of the document's own copy of the name; dropped with
  // each load.
  struct SharedNameSlot {
    const UnicodeString* key = nullptr;
    std::shared_ptr<const UnicodeString> name;
    int attributeCount = 0;  // of the last element of that name read
  };
  std::vector<SharedNameSlot> fSharedNames;
  size_t fSharedNameCount = 0;
};

}  // namespace XML
