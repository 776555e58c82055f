/*
 * Turns a tester data file into the document model in a single pass over its elements. Each
 * element goes by its name to a member function that fills in the document and may hand back a
 * tree node. The walk stores that node under the element's guid, where later elements find it as
 * their parent, so an element has to come before its children. Import reads the elements in place
 * from the engine and ConvertNodes takes them from a prepared list, but both go through
 * ConvertElement. Translations must be loaded before the walk, because values are translated as
 * they are read.
 */
#include "tester/xml/Qm_xmlimport.h"

#include <memory>
#include <string_view>
#include <unordered_map>

#include "addin/Qm_devicemodel.h"
#include "addin/Qm_i18n.h"
#include "host/awu/Awu_addin.h"
#include "platform/win/Win_files.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/xml/Xml_readwriter.h"
#include "ui/draw/Btl_msgbox.h"

namespace QUORV_M {

namespace {

constexpr int kIdsNoDataFile = 300010120;
constexpr int kMbOkError = 0x10;  // MB_OK | MB_ICONERROR

constexpr int kLoadSteps = 60;
constexpr unsigned kLoadDuration = 60000;  // ms for the whole bar while the file loads
constexpr unsigned kLoadInterval = 1000;

using FReader = bool (CXml_Import::*)(const CXml_Element&, CStr_DBBase*, CCompleteXMLObject&, CStr_DBBase*&);

// Element name to its section's reader; names in no section are skipped.
using CReaders = std::unordered_map<std::u16string_view, FReader>;
// The table is built on the first call and kept. Its keys are views of string literals, which live
// as long as the program. A new element name needs an entry here and a branch in its reader.
const CReaders& Readers() {
  static const CReaders readers = [] {
    CReaders m;
    m[u"QUORVATIX_M"] = &CXml_Import::ReadRoot;
    m[u"TESTDEVICE"] = &CXml_Import::ReadTestDevice;
    for (const char16_t* name : {u"CONFIG", u"PROFILES", u"PROFILE", u"CULTURES", u"CULTURE", u"REGIONS", u"REGION",
                                 u"SYSTEM", u"HARDWARE", u"BOARDS", u"BOARD", u"DISPLAY"})
      m[name] = &CXml_Import::ReadConfigElement;
    for (const char16_t* name : {u"SELECTIONLISTS", u"SELECTIONLIST", u"LISTITEM"})
      m[name] = &CXml_Import::ReadSelectionListElement;
    m[u"DATABASE"] = &CXml_Import::ReadDatabase;
    for (const char16_t* name : {u"CUSTOMER", u"BUILDING", u"INSTALLATION", u"DISTRIBUTIONCABINET", u"RCD", u"RCM",
                                 u"CIRCUIT", u"RCBO", u"EP_CONDUCTOR", u"EP_BUSBAR", u"ELECTRICALEQUIPMENT",
                                 u"MACHINE", u"GROUNDING", u"IMD", u"MEASURINGPOINT"})
      m[name] = &CXml_Import::ReadStructureElement;
    for (const char16_t* name : {u"MEASUREMENT", u"PARAMETER", u"TRANSLATEABLEPARAMETER", u"UNTRANSLATEABLEPARAMETER",
                                 u"RESULT", u"VERIFICATION"})
      m[name] = &CXml_Import::ReadMeasurementElement;
    m[u"REPORT"] = &CXml_Import::ReadReport;
    return m;
  }();
  return readers;
}

// The text in the 8-bit code page; ASCII is copied as it stands.
AnsiString Narrow(const UnicodeString& text) {
  const std::u16string_view units = text.view();
  std::string bytes(units.size(), '\0');
  for (size_t i = 0; i < units.size(); ++i) {
    // One unit outside ASCII drops the bytes gathered so far and converts the whole text instead.
    // "10 A" is copied through, while "10 µA" leaves at its fourth unit.
    if (units[i] >= 0x80) return AnsiString(text);
    bytes[i] = char(units[i]);
  }
  return AnsiString(std::move(bytes));
}

// The OR of the bytes keeps a high bit set by any of them: 0x31 | 0xC2 is 0xF3, so not ASCII.
// Empty input leaves 0 and counts as ASCII.
bool IsAscii(std::string_view bytes) {
  unsigned char seen = 0;
  for (char c : bytes) seen |= static_cast<unsigned char>(c);
  return seen < 0x80;
}

}  // namespace

CStr_DBBase*& NodeByName(CGuidNodeMap& map, const UnicodeString& key) { return map[key]; }

struct CXml_Import::CWalk {
  // Guid to the tree node made of that element; the keys are those of the document's map.
  std::unordered_map<std::u16string_view, CStr_DBBase*> parents;
  // The reader of a name, by the address of the name (it stays during the walk); null
  // for names in no section.
  std::unordered_map<const UnicodeString*, FReader> readers;

  // The text is looked up once per name object, and a miss is remembered as null too. Caching by
  // address would pick the wrong reader if another name took the same address during the walk.
  FReader ReaderOf(const UnicodeString& name) {
    const auto known = readers.find(&name);
    if (known != readers.end()) return known->second;
    const auto r = Readers().find(name.view());
    return readers[&name] = r == Readers().end() ? nullptr : r->second;
  }
};

// An empty order number gives the unit flag a defined value for documents whose results come
// without a TESTDEVICE before them.
CXml_Import::CXml_Import() : fUnitInMeasuredText(IsQ724Device(UnicodeString())) {}

void CXml_Import::SetDeviceOrderNumber(const UnicodeString& orderNumber) {
  fDeviceOrderNumber = orderNumber;
  fUnitInMeasuredText = IsQ724Device(orderNumber);
}

CXml_Import::~CXml_Import() = default;

int CXml_Import::Import(CCompleteXMLObject& document, const UnicodeString& fileName, bool checkFirmware) {
  int result = -1;
  fProgress->PrepareLoadXml(kLoadSteps);
  fProgress->SetPositionDelayed(fProgress->GetMax(), kLoadDuration, kLoadInterval);
  fProgress->Start();
  fCheckFirmware = checkFirmware;
  try {
    const AnsiString text = LoadTesterFile(fileName);
    if (!text.IsEmpty()) {
      // The engine parses through a file there, and the translations are copied there.
      System::Sysutils::ForceDirectories(GetTesterTempFolder());
      auto engine = std::make_unique<XML::TDLG_XMLReadWriter>(nullptr, false);
      if (engine->LoadDocument(text, true)) {
        LoadTranslations();
        result = ConvertDocument(*engine, document) ? 0 : -1;
      }
    }
  } catch (...) {
    fProgress->Stop();
    throw;
  }
  // This also stops the form after a walk that ended early, where FinishWalk did not run.
  fProgress->Stop();
  return result;
}

// With no add-in or a failed copy the map stays empty, which is no error: values are then taken
// over untranslated.
void CXml_Import::LoadTranslations() {
  fTranslations = LoadTesterTranslations(fProgress);
  if (!fTranslations.empty()) return;
  AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn();
  if (!addIn) return;
  const UnicodeString source = addIn->GetDataPath(true) + u"TranslationFile.tvr";
  if (CopyFileW(source.c_str(), GetTempLanguageFileName().c_str(), FALSE))
    fTranslations = LoadTesterTranslations(fProgress);
}

void CXml_Import::StartWalk(size_t elements) {
  fBuildingCount = 0;
  fMachineCount = 0;
  fProgress->PrepareConvertNodes(int(elements));
  fProgress->Start();
}

void CXml_Import::FinishWalk(CCompleteXMLObject& document) {
  document.database.buildingCount = fBuildingCount;
  document.database.machineCount = fMachineCount;
  fProgress->Stop();
}

bool CXml_Import::ConvertElement(const CXml_Element& element, CCompleteXMLObject& document, CWalk& walk) {
  auto& parents = walk.parents;
  // Only the directly enclosing element counts. If it made no node, the parent is null, even when
  // an element further up made one.
  const auto p = parents.find(element.GetParentGuid().view());
  CStr_DBBase* parent = p == parents.end() ? nullptr : p->second;
  if (const FReader reader = walk.ReaderOf(element.GetName())) {
    CStr_DBBase* made = nullptr;
    const bool proceed = (this->*reader)(element, parent, document, made);
    // The node is registered before the reader's answer is looked at; otherwise a node from a
    // reader that ends the walk would be held by nobody.
    if (made) {
      document.database.nodes.push_back(made);
      // With a repeated guid the first key stays and the later node replaces the earlier one as
      // parent for what follows; the node list keeps both. The key in parents views the text
      // inside the map entry, not the element, so entries must not be erased during the walk.
      const auto entry = document.database.nodesByGuid.try_emplace(element.GetGuid()).first;
      entry->second = made;
      parents[entry->first.view()] = made;
    }
    if (!proceed) return false;
  }
  // Names without a reader are counted as well, because the bar was prepared for the number of all
  // elements.
  fProgress->Step();
  return true;
}

bool CXml_Import::ConvertNodes(CCompleteXMLObject& document) {
  CWalk walk;
  walk.parents.reserve(fNodes.size());
  StartWalk(fNodes.size());
  for (const XML::CNode& node : fNodes)
    if (!ConvertElement(node, document, walk)) return false;
  FinishWalk(document);
  return true;
}

bool CXml_Import::ConvertDocument(const XML::TDLG_XMLReadWriter& engine, CCompleteXMLObject& document) {
  CWalk walk;
  walk.parents.reserve(engine.ElementCount());
  StartWalk(engine.ElementCount());
  // The view is wrapped by pointer for one call, so a reader has to copy whatever it wants to
  // keep.
  if (!engine.ForEachElement([&](const XML::CElementView& view) { return ConvertElement(view, document, walk); }))
    return false;
  FinishWalk(document);
  return true;
}

AnsiString CXml_Import::Translated(const UnicodeString& value) const {
  if (fTranslations.empty()) return Narrow(value);
  // The whole value must match a key, and the search runs on the wide text, before narrowing could
  // lose characters.
  const auto t = fTranslations.find(value);
  return Narrow(t == fTranslations.end() ? value : t->second);
}

AnsiString CXml_Import::ReadAttribute(std::u16string_view name, const XML::CAttributes& attributes) const {
  static const UnicodeString kNone;
  const XML::CAttribute* a = attributes.Find(name);
  return Translated(a ? a->GetValue() : kNone);
}

void CXml_Import::ReadAttributeTo(AnsiString& field, std::u16string_view name, const CXml_Element& element) const {
  // The direct copy is allowed only where it gives the same text as the general route: no
  // translations, ASCII bytes, and not the guid, which the view holds apart from its attributes.
  if (element.fView && fTranslations.empty() && name != std::u16string_view(u"guid", 4)) {
    const XML::CElementView::Attribute* a = element.fView->Find(name);
    const std::string_view utf8 = a ? a->utf8 : std::string_view();
    if (IsAscii(utf8)) {
      field.str().assign(utf8);
      return;
    }
  }
  field = ReadAttribute(name, element);
}

AnsiString CXml_Import::ReadAttribute(std::u16string_view name, const CXml_Element& element) const {
  if (element.fNode) return ReadAttribute(name, element.fNode->Attributes());
  const XML::CElementView& view = *element.fView;
  if (name == std::u16string_view(u"guid", 4)) return Translated(*view.guid);
  const XML::CElementView::Attribute* a = view.Find(name);
  const std::string_view utf8 = a ? a->utf8 : std::string_view();
  // Mostly ASCII without translations: the bytes are the text.
  if (fTranslations.empty() && IsAscii(utf8)) return AnsiString(utf8);
  return Translated(XML::AttributeValueText(utf8));
}

bool ImportTesterXmlFile(CCompleteXMLObject& model, const UnicodeString& fileName, bool checkFirmware) {
  if (fileName.IsEmpty()) {
    BTL::MessageBox1(Ci18n().GetString(kIdsNoDataFile), kMbOkError);
    return false;
  }
  auto import = std::make_unique<CXml_Import>();
  return import->Import(model, fileName, checkFirmware) == 0;
}

}  // namespace QUORV_M
