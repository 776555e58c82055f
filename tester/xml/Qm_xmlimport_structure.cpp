// The DATABASE element and the installation tree's structure elements.
#include <memory>

#include "addin/Qm_values.h"
#include "tester/model/Str_nodes.h"
#include "tester/xml/Qm_xmlimport.h"

namespace QUORV_M {

using namespace std::string_view_literals;

namespace {

// Reads the named attributes of one element through the import's reader.
class CFieldReader {
 public:
  // Only references are held, so a reader must not outlive the element it was made for. The
  // import's methods create one on the stack for each element.
  CFieldReader(const CXml_Import& import, const CXml_Element& element) : fImport(import), fElement(element) {}
  // Taking the name as a character array lets call sites pass plain u"..." literals. The value
  // comes back through ReadAttribute, which also applies the translations, so the builders below
  // need not care about them.
  template <size_t N>
  AnsiString operator()(const char16_t (&name)[N]) const {
    return fImport.ReadAttribute(name, fElement);
  }

 private:
  const CXml_Import& fImport;
  const CXml_Element& fElement;
};

// An absent and an empty attribute both read as empty, and both lead to a new guid. The node is
// not registered here: the guid map uses the element's guid, which can differ from the one made up
// here.
void ReadGuid(CStr_DBBase& node, const CFieldReader& read) {
  node.guid = read(u"guid");
  if (node.guid.IsEmpty()) node.guid = AnsiString(NewGuidString());
}

// Keeps the first number of the text and drops the rest, such as the unit. A comparison sign
// stays, as in "<0.5", and an empty text gives an empty result.
AnsiString CrossSection(const CFieldReader& read) {
  return AnsiString(ExtractFirstNumber(UnicodeString(read(u"crosssection"))));
}

// "dbno", "guid", "id", "txt" in this order, a new guid when the element has none.
void ReadKeys(CStr_DBBase& node, const CFieldReader& read) {
  node.dbno = read(u"dbno");
  ReadGuid(node, read);
  node.id = read(u"id");
  node.txt = read(u"txt");
}

// "guid", "dbno", "id", "txt": the order of the earthing and monitoring elements.
void ReadKeysGuidFirst(CStr_DBBase& node, const CFieldReader& read) {
  ReadGuid(node, read);
  node.dbno = read(u"dbno");
  node.id = read(u"id");
  node.txt = read(u"txt");
}

// For types with no fields beyond the four keys and the comment. T needs a constructor taking the
// parent and must derive from CStr_DBBase so that the pointer converts on return.
template <class T>
std::unique_ptr<CStr_DBBase> Plain(CStr_DBBase* parent, const CFieldReader& read) {
  auto node = std::make_unique<T>(parent);
  ReadKeys(*node, read);
  node->comment = read(u"comment");
  return node;
}

// Unlike Plain, this does not read a comment, so a "comment" attribute on these elements is
// ignored.
template <class T>
std::unique_ptr<CStr_DBBase> GuidFirst(CStr_DBBase* parent, const CFieldReader& read) {
  auto node = std::make_unique<T>(parent);
  ReadKeysGuidFirst(*node, read);
  return node;
}

// The keys are read one by one because ReadKeys would give a customer without a guid a new one.
std::unique_ptr<CStr_DBBase> Customer(CStr_DBBase* parent, const CFieldReader& read) {
  auto node = std::make_unique<CStr_CUSTOMER>(parent);
  node->dbno = read(u"dbno");
  node->guid = read(u"guid");  // a customer without guid keeps it empty
  node->id = read(u"id");
  node->txt = read(u"txt");
  node->comment = read(u"comment");
  return node;
}

std::unique_ptr<CStr_DBBase> Rcd(CStr_DBBase* parent, const CFieldReader& read) {
  auto node = std::make_unique<CStr_RCD>(parent);
  ReadKeys(*node, read);
  node->nominalcurrent = read(u"nominalcurrent");
  node->nominalfaultcurrent = read(u"nominalfaultcurrent");
  node->type = read(u"type");
  node->characteristic = read(u"characteristic");
  node->comment = read(u"comment");
  return node;
}

// Same fields as an RCD except for the characteristic, which is not read here.
std::unique_ptr<CStr_DBBase> Rcm(CStr_DBBase* parent, const CFieldReader& read) {
  auto node = std::make_unique<CStr_RCM>(parent);
  ReadKeys(*node, read);
  node->nominalcurrent = read(u"nominalcurrent");
  node->nominalfaultcurrent = read(u"nominalfaultcurrent");
  node->type = read(u"type");
  node->comment = read(u"comment");
  return node;
}

// Serves both CIRCUIT and RCBO, which share one node type. The flag only changes which attribute
// supplies the characteristic.
std::unique_ptr<CStr_DBBase> Circuit(CStr_DBBase* parent, const CFieldReader& read, bool rcbo) {
  auto node = std::make_unique<CStr_CIRCUIT>(parent);
  ReadKeys(*node, read);
  node->typeofconduction = read(u"typeofconduction");
  node->numberofconduction = read(u"numberofconduction");
  node->crosssection = CrossSection(read);
  node->characteristic = read(u"characteristic");
  // The overwrite is unconditional. An RCBO with characteristic "C" and no "circuitcharacteristic"
  // ends up with an empty characteristic, not with "C".
  if (rcbo) node->characteristic = read(u"circuitcharacteristic");
  node->nominalcurrent = read(u"nominalcurrent");
  node->nominalfaultcurrent = read(u"nominalfaultcurrent");
  node->comment = read(u"comment");
  return node;
}

std::unique_ptr<CStr_DBBase> EpConductor(CStr_DBBase* parent, const CFieldReader& read) {
  auto node = std::make_unique<CStr_EP_CONDUCTOR>(parent);
  ReadKeys(*node, read);
  node->comment = read(u"comment");
  node->typeofconduction = read(u"typeofconduction");
  node->crosssection = CrossSection(read);
  return node;
}

std::unique_ptr<CStr_DBBase> Equipment(CStr_DBBase* parent, const CFieldReader& read) {
  auto node = std::make_unique<CStr_ELECTRICALEQUIPMENT>(parent);
  ReadKeys(*node, read);
  node->count = read(u"count");
  node->type = read(u"type");
  node->typeofconduction = read(u"typeofconduction");
  node->numberofconduction = read(u"numberofconduction");
  node->crosssection = CrossSection(read);
  node->location = read(u"location");
  node->comment = read(u"comment");
  return node;
}

// No comment is read for machines, so the node's comment stays empty even when the element has
// one.
std::unique_ptr<CStr_DBBase> Machine(CStr_DBBase* parent, const CFieldReader& read) {
  auto node = std::make_unique<CStr_MACHINE>(parent);
  ReadKeys(*node, read);
  node->nominalcurrent = read(u"nominalcurrent");
  node->typeofconduction = read(u"typeofconduction");
  node->numberofconduction = read(u"numberofconduction");
  node->crosssection = CrossSection(read);
  node->characteristic = read(u"characteristic");
  return node;
}

}  // namespace

// Fills the document's header and leaves the output node untouched, since DATABASE is not a tree
// node. All five fields are assigned, so a second DATABASE element replaces the whole header.
bool CXml_Import::ReadDatabase(const CXml_Element& element, CStr_DBBase*, CCompleteXMLObject& document, CStr_DBBase*&) {
  const CFieldReader read(*this, element);
  CStr_DATABASE& header = document.database.header;
  header.version = read(u"version");
  header.level = read(u"level");
  header.size = read(u"size");
  header.language = read(u"language");
  header.country = read(u"country");
  return true;
}

// Builds the tree node that matches the element's name and hands it out through `made`. The names
// are compared exactly, including case.
bool CXml_Import::ReadStructureElement(const CXml_Element& element, CStr_DBBase* parent, CCompleteXMLObject&,
                                       CStr_DBBase*& made) {
  const CFieldReader read(*this, element);
  const std::u16string_view name = element.GetName().view();
  std::unique_ptr<CStr_DBBase> result;
  if (name == u"CUSTOMER"sv) {
    result = Customer(parent, read);
  } else if (name == u"BUILDING"sv || name == u"INSTALLATION"sv) {
    result = Plain<CStr_BUILDING>(parent, read);
    // INSTALLATION counts as a building too, because both names produce the same node type.
    ++fBuildingCount;
  } else if (name == u"DISTRIBUTIONCABINET"sv) {
    result = Plain<CStr_DISTRIBUTIONCABINET>(parent, read);
  } else if (name == u"RCD"sv) {
    result = Rcd(parent, read);
  } else if (name == u"RCM"sv) {
    result = Rcm(parent, read);
  } else if (name == u"CIRCUIT"sv || name == u"RCBO"sv) {
    result = Circuit(parent, read, name == u"RCBO"sv);
  } else if (name == u"EP_CONDUCTOR"sv) {
    result = EpConductor(parent, read);
  } else if (name == u"EP_BUSBAR"sv) {
    result = Plain<CStr_EP_BUSBAR>(parent, read);
  } else if (name == u"ELECTRICALEQUIPMENT"sv) {
    result = Equipment(parent, read);
  } else if (name == u"MACHINE"sv) {
    result = Machine(parent, read);
    ++fMachineCount;
  } else if (name == u"GROUNDING"sv) {
    result = GuidFirst<CStr_GROUNDING>(parent, read);
  } else if (name == u"IMD"sv) {
    result = GuidFirst<CStr_IMD>(parent, read);
  } else if (name == u"MEASURINGPOINT"sv) {
    result = GuidFirst<CStr_MEASURINGPOINT>(parent, read);
  }
  // Ownership passes to the caller here. If no name matched, the result is still empty and `made`
  // becomes null, which is not an error: the method returns true either way.
  made = result.release();
  return true;
}

AnsiString CXml_Import::NormaliseOhm(const AnsiString& text) {
  // Every sequence starts with a byte above 0x7F.
  bool ascii = true;
  // The cast matters where char is signed: a byte such as 0xE2 would be negative there, compare
  // below 0x80 and pass for ASCII.
  for (char c : text.view()) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return text;
  static const char* const kSequences[] = {"\xE2\x84\xA6", "\xC3\xA2\xE2\x80\x9E\xC2\xA6", "\xC3\x8E\xC2\xA9"};
  std::string s = text.str();
  // One pass per sequence, each working on the result of the one before. The inserted "Ohm" is
  // plain ASCII, so a later pass cannot match inside it.
  for (const char* seq : kSequences) {
    const std::string pattern(seq);
    std::string out;
    // The input size is enough for the whole pass, because the sequences are 3, 7 and 4 bytes long
    // and the replacement has 3.
    out.reserve(s.size());
    size_t from = 0;
    // Copies the text before each hit, appends "Ohm" and continues behind the hit. For "0,25 M"
    // followed by the first sequence, the hit is at 6, so the output becomes "0,25 MOhm" and the
    // search resumes at 9.
    for (size_t at; (at = s.find(pattern, from)) != std::string::npos; from = at + pattern.size()) {
      out.append(s, from, at - from);
      out.append("Ohm");
    }
    // Adds what follows the last hit. Without any hit this copies the whole string, so the pass
    // changes nothing.
    out.append(s, from, std::string::npos);
    s.swap(out);
  }
  return AnsiString(s);
}

}  // namespace QUORV_M
