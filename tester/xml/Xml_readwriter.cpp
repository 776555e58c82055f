#include "tester/xml/Xml_readwriter.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "addin/Qm_i18n.h"
#include "io/Btl_strm_stream.h"
#include "platform/win/Win_guid.h"
#include "system/Btl_pathnames.h"
#include "ui/draw/Btl_msgbox.h"

namespace XML {

namespace {

constexpr int kIdsNotReadableAsXml = 600020010;
constexpr int kMbOkWarning = 0x30;  // MB_OK | MB_ICONWARNING

// Creates or truncates the file (raises when that cannot be done).
void CreateEmptyFile(const UnicodeString& path) { BTL::CFileStream file(path, System::Sysutils::fmCreate); }

// Deletes the file; a missing one is no error, a read-only one is made writable first.
void DeleteFileForced(const UnicodeString& path) {
  using namespace System::Sysutils;
  if (!FileExists(path, false)) return;
  const int attr = FileGetAttr(path, false);
  if (attr != -1 && (attr & faReadOnly)) FileSetAttr(path, attr & ~faReadOnly, false);
  DeleteFile(path);
}

}  // namespace

TDLG_XMLReadWriter::TDLG_XMLReadWriter(System::Classes::TComponent*, bool) : XMLDocument(new TXMLDocument(nullptr)) {
  Xml::Xmldoc::TXMLDocOptions options;
  options << Xml::Xmldoc::doAttrNull << Xml::Xmldoc::doAutoPrefix;
  XMLDocument->SetOptions(options);
  XMLDocument->SetDOMVendor(u"MSXML");
}

TDLG_XMLReadWriter::~TDLG_XMLReadWriter() = default;

UnicodeString TDLG_XMLReadWriter::TempFileName() {
  return BTL::GetTempPathW() + u"QUORVATIX_M" + System::Sysutils::PathDelim + u"Temp_XML_File.xml";
}

UnicodeString TDLG_XMLReadWriter::NewGuid() {
  GUID guid{};
  CoCreateGuid(&guid);
  WideChar text[40] = {};
  StringFromGUID2(guid, text, 40);
  UnicodeString s(text);
  if (s.Length() > 0 && s[1] == u'{') s = s.SubString(2, s.Length() - 1);
  if (s.Length() > 0 && s[s.Length()] == u'}') s = s.SubString(1, s.Length() - 1);
  return s.UpperCase();
}

bool TDLG_XMLReadWriter::LoadXml(const AnsiString& text, bool showErrors) { return Load(text, showErrors, true); }

bool TDLG_XMLReadWriter::LoadDocument(const AnsiString& text, bool showErrors) {
  return Load(text, showErrors, false);
}

bool TDLG_XMLReadWriter::Load(const AnsiString& text, bool showErrors, bool listNodes) {
  UnicodeString warning;
  try {
    warning = QUORV_M::Ci18n().GetString(kIdsNotReadableAsXml);
  } catch (...) {
  }
  fNodes.clear();
  fElementCount = 0;
  fSharedNames.clear();
  fSharedNameCount = 0;
  const UnicodeString path = TempFileName();
  bool ok = false;
  UnicodeString message;
  try {
    XMLDocument->SetActive(false);
    // The temporary file is claimed as before (no load without it); the bytes are parsed
    // where they are.
    CreateEmptyFile(path);
    XMLDocument->LoadFromBytes(text.str());
    if (listNodes) ReadTree(XMLDocument->DocumentElement());
    else fElementCount = XMLDocument->ElementCount();
    ok = true;
  } catch (System::Sysutils::Exception& e) {
    message = e.Message;
  } catch (...) {
  }
  // A later write starts from the document in hand or an empty one, never from the file.
  XMLDocument->SetFileName(UnicodeString());
  try {
    DeleteFileForced(path);
  } catch (...) {
  }
  if (ok) return true;
  if (!message.IsEmpty()) warning += u"\"" + message + u"\"";
  if (showErrors) {
    try {
      BTL::MessageBox1(warning, kMbOkWarning);
    } catch (System::Sysutils::Exception&) {
    }
  }
  return false;
}

// Document order without recursion: an element, then its children in order.
void TDLG_XMLReadWriter::ReadTree(const _di_IXMLNode& root) {
  if (!root) return;
  struct Frame {
    _di_IXMLNodeList children;
    int next;
    size_t index;  // of the element's node in the list
  };
  std::vector<Frame> stack;
  stack.push_back({root->ChildNodes(), 0, ReadNode(root, UnicodeString())});
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next >= top.children->Count()) {
      stack.pop_back();
      continue;
    }
    const _di_IXMLNode child = top.children->Nodes(top.next++);
    const Xml::Xmlintf::TNodeType type = child->NodeType();
    if (type == Xml::Xmlintf::ntElement) {
      const size_t parent = top.index;
      const size_t index = ReadNode(child, fNodes[parent].GetGuid());
      stack.push_back({child->ChildNodes(), 0, index});
    } else if (type == Xml::Xmlintf::ntText || type == Xml::Xmlintf::ntCData || type == Xml::Xmlintf::ntComment) {
      try {
        fNodes[top.index].AddAttribute(child->NodeName(), child->Text(), uint8_t(type));
      } catch (System::Sysutils::Exception&) {
      }
    }
    // Processing instructions inside elements carry nothing for the list.
  }
}

// Appends the element's node (guid given one when it has none) and returns its index. The
// parent's guid is the one its node got (the element was given it when it had none).
size_t TDLG_XMLReadWriter::ReadNode(const _di_IXMLNode& element, const UnicodeString& parentGuid) {
  CNode& node = fNodes.emplace_back();
  const UnicodeString& name = element->NodeNameText();
  const SharedNameSlot& named = SharedName(name);
  node.SetName(named.name);
  node.SetParentGuid(parentGuid);
  CAttributes& attributes = node.MutableAttributes();
  // Elements of one name mostly carry as many attributes.
  const int guidAt = ReadAttributes(element, attributes, node, named.attributeCount);
  SharedName(name).attributeCount = attributes.Count();
  if (node.GetGuid().IsEmpty()) {
    const UnicodeString guid = NewGuid();
    try {
      element->SetAttribute(u"guid", guid);
      if (guidAt >= 0) attributes.Item(guidAt).SetValue(AnsiString(guid));
      else attributes.Add(u"guid", guid, XML::kNodeAttribute);
    } catch (System::Sysutils::Exception&) {
    }
    node.SetGuid(guid);
  }
  return fNodes.size() - 1;
}

// The element's attributes into the list; the node's guid is the "guid" attribute's text as
// it stands. Returns the index of that attribute, -1 without one.
int TDLG_XMLReadWriter::ReadAttributes(const _di_IXMLNode& element, CAttributes& attributes, CNode& node,
                                       int expected) {
  int guidAt = -1;
  attributes.Reserve(expected + 1);
  element->ForEachAttribute([&](const UnicodeString& name, std::string_view utf8) {
    UnicodeString value = AttributeValueText(utf8);
    if (guidAt < 0 && name.view() == u"guid") {
      guidAt = attributes.Count();
      node.SetGuid(value);
    }
    attributes.Add(SharedName(name).name, std::move(value), XML::kNodeAttribute);
  });
  return guidAt;
}

bool TDLG_XMLReadWriter::ForEachElement(const std::function<bool(const CElementView&)>& visit) const {
  if (fElementCount == 0) return true;
  // The guids of the element visited last and of those enclosing it, by depth.
  std::vector<UnicodeString> guids;
  static const UnicodeString kNoParent;
  return XMLDocument->ForEachElement([&](const TXMLDocument::TElementInfo& element) {
    const size_t depth = size_t(element.depth);
    if (guids.size() <= depth) guids.resize(depth + 1);
    UnicodeString& guid = guids[depth];
    guid = UnicodeString();
    for (const auto& a : element.attributes) {
      if (a.name->view() != std::u16string_view(u"guid", 4)) continue;
      guid = AttributeValueText(a.utf8);
      break;
    }
    if (guid.IsEmpty()) guid = NewGuid();
    CElementView view;
    view.name = element.name;
    view.guid = &guid;
    view.parentGuid = depth ? &guids[depth - 1] : &kNoParent;
    view.attributes = element.attributes;
    return visit(view);
  });
}

TDLG_XMLReadWriter::SharedNameSlot& TDLG_XMLReadWriter::SharedName(const UnicodeString& name) {
  if ((fSharedNameCount + 1) * 2 > fSharedNames.size()) {
    std::vector<SharedNameSlot> grown(fSharedNames.empty() ? 64 : fSharedNames.size() * 2);
    const size_t mask = grown.size() - 1;
    for (SharedNameSlot& slot : fSharedNames) {
      if (!slot.key) continue;
      size_t i = (reinterpret_cast<uintptr_t>(slot.key) >> 4) & mask;
      while (grown[i].key) i = (i + 1) & mask;
      grown[i] = std::move(slot);
    }
    fSharedNames.swap(grown);
  }
  const size_t mask = fSharedNames.size() - 1;
  for (size_t i = (reinterpret_cast<uintptr_t>(&name) >> 4) & mask;; i = (i + 1) & mask) {
    SharedNameSlot& slot = fSharedNames[i];
    if (slot.key == &name) return slot;
    if (!slot.key) {
      slot.key = &name;
      slot.name = std::make_shared<const UnicodeString>(name);
      ++fSharedNameCount;
      return slot;
    }
  }
}

void TDLG_XMLReadWriter::WriteAttributes(const _di_IXMLNode& element, const CNode& node) {
  const CAttributes& attributes = node.Attributes();
  for (int i = 0; i < attributes.Count(); ++i)
    element->SetAttribute(attributes.GetItem(i).GetName(), attributes.GetItem(i).GetValue());
}

UnicodeString TDLG_XMLReadWriter::WriteXml(const UnicodeString& version, const UnicodeString& encoding,
                                           const UnicodeString& standalone, CNodes nodes) {
  UnicodeString result;
  try {
    XMLDocument->SetActive(true);
    XMLDocument->SetVersion(version);
    XMLDocument->SetEncoding(encoding);
    XMLDocument->SetStandAlone(standalone);
    std::map<UnicodeString, _di_IXMLNode> elements;
    for (const CNode& node : nodes) {
      if (node.GetParentGuid().IsEmpty()) {
        _di_IXMLNode element = XMLDocument->CreateElement(node.GetName(), UnicodeString());
        WriteAttributes(element, node);
        elements[node.GetGuid()] = element;
        XMLDocument->SetDocumentElement(element);
        continue;
      }
      auto parent = elements.find(node.GetParentGuid());
      if (parent == elements.end()) continue;
      _di_IXMLNode element = parent->second->AddChild(node.GetName());
      WriteAttributes(element, node);
      elements[node.GetGuid()] = element;
    }
    if (!XMLDocument->DocumentElement()) return UnicodeString();
    XMLDocument->SaveToXML(result);
  } catch (...) {
    result = UnicodeString();
  }
  return result;
}

}  // namespace XML
