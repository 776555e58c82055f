// The tester document import: loads a data file (container or XML), parses it with the XML
// engine, makes sure the tester's translations are at hand and walks the document's elements
// once (in place, as the engine would list them), handing each element to the reader of its
// section. One object serves one Import.
// User-interface thread only: the progress form processes messages at every step.
#pragma once

#include <map>
#include <string_view>

#include "addin/Qm_dlg_progressbar.h"
#include "host/awu/Awe_formcreator.h"
#include "tester/files/Qm_translations.h"
#include "tester/model/Str_document.h"
#include "tester/xml/Xml_node.h"

namespace XML {
class TDLG_XMLReadWriter;
}  // namespace XML

namespace QUORV_M {

using System::AnsiString;
using System::UnicodeString;

// Guid text of an element to the tree node made of it; does not own.
using CGuidNodeMap = std::map<UnicodeString, CStr_DBBase*>;

// The entry in that map for the key, entered with a null node when missing.
CStr_DBBase*& NodeByName(CGuidNodeMap& map, const UnicodeString& key);

// An element as the section readers see it: a node of a list, or an element of the engine's
// document read in place. Refers to either; does not own.
class CXml_Element {
 public:
  CXml_Element(const XML::CNode& node) : fNode(&node) {}
  CXml_Element(const XML::CElementView& view) : fView(&view) {}
  const UnicodeString& GetName() const { return fNode ? fNode->GetName() : *fView->name; }
  const UnicodeString& GetGuid() const { return fNode ? fNode->GetGuid() : *fView->guid; }
  const UnicodeString& GetParentGuid() const { return fNode ? fNode->GetParentGuid() : *fView->parentGuid; }

 private:
  friend class CXml_Import;
  const XML::CNode* fNode = nullptr;
  const XML::CElementView* fView = nullptr;
};

class CXml_Import {
 public:
  CXml_Import();
  ~CXml_Import();
  CXml_Import(const CXml_Import&) = delete;
  CXml_Import& operator=(const CXml_Import&) = delete;

  // Fills the document (constructed empty by the caller): 0 when filled, -1 otherwise (then
  // it may be partly filled and is only to be destroyed). A file that cannot be opened and a
  // cancel in the progress form raise, after the form is stopped.
  int Import(CCompleteXMLObject& document, const UnicodeString& fileName, bool checkFirmware);

  // The attribute's value (first of that exact name, empty without one), translated when
  // it is a key of the translations.
  AnsiString ReadAttribute(std::u16string_view name, const XML::CAttributes& attributes) const;
  AnsiString ReadAttribute(const char16_t* name, const XML::CAttributes& attributes) const {
    return ReadAttribute(std::u16string_view(name), attributes);
  }
  AnsiString ReadAttribute(const UnicodeString& name, const XML::CAttributes& attributes) const {
    return ReadAttribute(name.view(), attributes);
  }
  // The same for an element; an element read in place gives its guid as "guid".
  AnsiString ReadAttribute(std::u16string_view name, const CXml_Element& element) const;
  template <size_t N>
  AnsiString ReadAttribute(const char16_t (&name)[N], const CXml_Element& element) const {
    return ReadAttribute(std::u16string_view(name, N - 1), element);
  }
  // The ohm sign's byte sequences (its UTF-8 form and two misconverted forms) as "Ohm".
  static AnsiString NormaliseOhm(const AnsiString& text);

  // Section readers, one per element group. Each reads one element with the node made of
  // its directly enclosing element (null when none) as parent. `made` starts null; a reader
  // that makes a tree node sets it, and the walk registers it. False ends the walk.
  //   QUORVATIX_M
  bool ReadRoot(const CXml_Element& element, CStr_DBBase* parent, CCompleteXMLObject& document, CStr_DBBase*& made);
  //   TESTDEVICE (false when the firmware check refuses)
  bool ReadTestDevice(const CXml_Element& element, CStr_DBBase* parent, CCompleteXMLObject& document,
                      CStr_DBBase*& made);
  //   CONFIG, PROFILES, PROFILE, CULTURES, CULTURE, REGIONS, REGION, SYSTEM, HARDWARE, BOARDS,
  //   BOARD, DISPLAY
  bool ReadConfigElement(const CXml_Element& element, CStr_DBBase* parent, CCompleteXMLObject& document,
                         CStr_DBBase*& made);
  //   SELECTIONLISTS, SELECTIONLIST, LISTITEM
  bool ReadSelectionListElement(const CXml_Element& element, CStr_DBBase* parent, CCompleteXMLObject& document,
                                CStr_DBBase*& made);
  //   DATABASE
  bool ReadDatabase(const CXml_Element& element, CStr_DBBase* parent, CCompleteXMLObject& document,
                    CStr_DBBase*& made);
  //   CUSTOMER, BUILDING, INSTALLATION, DISTRIBUTIONCABINET, RCD, RCM, CIRCUIT, RCBO,
  //   EP_CONDUCTOR, EP_BUSBAR, ELECTRICALEQUIPMENT, MACHINE, GROUNDING, IMD, MEASURINGPOINT
  bool ReadStructureElement(const CXml_Element& element, CStr_DBBase* parent, CCompleteXMLObject& document,
                            CStr_DBBase*& made);
  //   MEASUREMENT, PARAMETER, TRANSLATEABLEPARAMETER, UNTRANSLATEABLEPARAMETER, RESULT,
  //   VERIFICATION
  bool ReadMeasurementElement(const CXml_Element& element, CStr_DBBase* parent, CCompleteXMLObject& document,
                              CStr_DBBase*& made);
  //   REPORT
  bool ReadReport(const CXml_Element& element, CStr_DBBase* parent, CCompleteXMLObject& document, CStr_DBBase*& made);

  bool GetCheckFirmware() const { return fCheckFirmware; }
  // Whether the device of the order number writes the unit into a result's measured text.
  bool GetUnitInMeasuredText() const { return fUnitInMeasuredText; }
  // The list SetNodes gave (Import walks the document in place and leaves it empty).
  const XML::CNodes& GetNodes() const { return fNodes; }
  const CTranslationMap& GetTranslations() const { return fTranslations; }
  UnicodeString GetDeviceOrderNumber() const { return fDeviceOrderNumber; }
  void SetDeviceOrderNumber(const UnicodeString& orderNumber);

  // For the section readers' own tests: the state Import would set up.
  void SetNodes(const XML::CNodes& nodes) { fNodes = nodes; }
  void SetTranslations(const CTranslationMap& translations) { fTranslations = translations; }
  void SetCheckFirmware(bool checkFirmware) { fCheckFirmware = checkFirmware; }

  // The walk over the nodes SetNodes gave.
  bool ConvertNodes(CCompleteXMLObject& document);

 private:
  // The state of one walk.
  struct CWalk;
  // The walk over the elements of the document the engine loaded; called by Import.
  bool ConvertDocument(const XML::TDLG_XMLReadWriter& engine, CCompleteXMLObject& document);
  void StartWalk(size_t elements);
  // Hands one element to its section's reader and registers the node made; false ends the walk.
  bool ConvertElement(const CXml_Element& element, CCompleteXMLObject& document, CWalk& walk);
  void FinishWalk(CCompleteXMLObject& document);
  // The value translated when it is a key of the translations, in the 8-bit code page.
  AnsiString Translated(const UnicodeString& value) const;
  // ReadAttribute into the field, in place.
  void ReadAttributeTo(AnsiString& field, std::u16string_view name, const CXml_Element& element) const;
  template <size_t N>
  void ReadAttributeTo(AnsiString& field, const char16_t (&name)[N], const CXml_Element& element) const {
    ReadAttributeTo(field, std::u16string_view(name, N - 1), element);
  }

  // Loads the translations from the temporary language container, copying the default
  // translation file over it when they come out empty.
  void LoadTranslations();

  bool fCheckFirmware = false;
  XML::CNodes fNodes;
  CTranslationMap fTranslations;
  UnicodeString fDeviceOrderNumber;
  bool fUnitInMeasuredText = false;  // the device writes the unit into the measured text
  AWE::GAuto_FormPtr<TDLG_PROGRESSBAR> fProgress{false};
  // Counters of one walk.
  int32_t fBuildingCount = 0;
  int32_t fMachineCount = 0;
};

// Parses a tester data file into the model; an empty file name shows error 300010120.
// Exceptions of the import pass on.
bool ImportTesterXmlFile(CCompleteXMLObject& model, const UnicodeString& fileName, bool checkFirmware);

}  // namespace QUORV_M
