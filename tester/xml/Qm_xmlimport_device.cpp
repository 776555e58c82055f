// Section readers of the tester's own parts: the document root, the device, the configuration
// with its lists, boards and display, and the selection lists. None of them makes a tree node.
#include "addin/Qm_devicemodel.h"
#include "tester/xml/Qm_xmlimport.h"

namespace QUORV_M {

using namespace std::string_view_literals;

// Absent attributes arrive as empty texts, so a sparse root element is accepted like a full one.
bool CXml_Import::ReadRoot(const CXml_Element& element, CStr_DBBase*, CCompleteXMLObject& document, CStr_DBBase*&) {
  CStr_Root& root = document.root;
  root.version = ReadAttribute(u"version", element);
  root.date = ReadAttribute(u"date", element);
  root.language = ReadAttribute(u"language", element);
  root.country = ReadAttribute(u"country", element);
  return true;
}

bool CXml_Import::ReadTestDevice(const CXml_Element& element, CStr_DBBase*, CCompleteXMLObject& document,
                                 CStr_DBBase*&) {
  CStr_TESTDEVICE& device = document.testDevice;
  device.manufacturer = ReadAttribute(u"manufacturer", element);
  device.type = ReadAttribute(u"type", element);
  device.orderno = ReadAttribute(u"orderno", element);
  // This also sets whether the measurement reader splits units out of the measured texts. It
  // affects results read after this point; those read earlier used the previous setting.
  SetDeviceOrderNumber(device.orderno);
  device.serialno = ReadAttribute(u"serialno", element);
  device.firmware = ReadAttribute(u"firmware", element);
  device.hardware = ReadAttribute(u"hardware", element);
  device.calibdate = ReadAttribute(u"calibdate", element);
  device.recalibdate = ReadAttribute(u"recalibdate", element);
  device.adjustmentdate = ReadAttribute(u"adjustmentdate", element);
  device.protocol = ReadAttribute(u"protocol", element);
  device.xml = ReadAttribute(u"xml", element);
  // The check comes last, so the device fields are filled even when the firmware is refused. Order
  // number "Q710P" passes with whatever firmware it reports; for another, such as "Q724K",
  // IsFirmwareSupported decides when the check is switched on. False ends the walk, and Import
  // then returns -1.
  if (GetCheckFirmware() && device.orderno != "Q710P")
    return IsFirmwareSupported(device.firmware, device.type);
  return true;
}

namespace {

// The six attributes shared by the "PROFILES" and "CULTURES" headers.
template <typename Read>
void ReadProfilesHeader(CStr_PROFILES& header, Read read) {
  header.id = read(u"id");
  header.txt = read(u"txt");
  header.info = read(u"info");
  header.count = read(u"count");
  header.selected = read(u"selected");
  // The word default is reserved in C++, hence the underscore in the member; the attribute name
  // has none.
  header.default_ = read(u"default");
}

}  // namespace

// One element is handled per call, chosen by its name. The enclosing element is not consulted:
// list entries are appended to their list in the order they are read, while headers and single
// records are overwritten if their element occurs again.
bool CXml_Import::ReadConfigElement(const CXml_Element& element, CStr_DBBase*, CCompleteXMLObject& document,
                                    CStr_DBBase*&) {
  const std::u16string_view name = element.GetName().view();
  // Nothing is read from HARDWARE itself. BOARDS, BOARD and DISPLAY arrive as elements of their
  // own and fill configuration.hardware directly.
  if (name == u"HARDWARE"sv) return true;
  // Taking the name by reference keeps a literal as an array, so its length comes from its type:
  // u"id" has N = 3 and becomes a view of 2 units. Passed by value it would decay to a pointer and
  // be measured at run time.
  auto read = [&](const auto& attribute) { return ReadAttribute(attribute, element); };
  CConfigurationObject& configuration = document.configuration;

  if (name == u"CONFIG"sv) {
    CStr_CONFIG& config = configuration.config;
    config.version = read(u"version");
    config.level = read(u"level");
    config.size = read(u"size");
    config.language = read(u"language");
    config.country = read(u"country");
  } else if (name == u"PROFILES"sv) {
    ReadProfilesHeader(configuration.profiles.header, read);
  } else if (name == u"PROFILE"sv) {
    CStr_PROFILE profile;
    profile.id = read(u"id");
    profile.txt = read(u"txt");
    profile.root = read(u"root");
    profile.customer = read(u"customer");
    profile.building = read(u"building");
    profile.distributioncabinet = read(u"distributioncabinet");
    profile.rcd = read(u"rcd");
    profile.circuit = read(u"circuit");
    profile.measurement = read(u"measurement");
    profile.electricalequipment = read(u"electricalequipment");
    configuration.profiles.items.push_back(profile);
  } else if (name == u"CULTURES"sv) {
    ReadProfilesHeader(configuration.cultures.header, read);
  } else if (name == u"CULTURE"sv) {
    CStr_CULTURE culture;
    culture.id = read(u"id");
    culture.language = read(u"language");
    culture.country = read(u"country");
    configuration.cultures.items.push_back(culture);
  } else if (name == u"REGIONS"sv) {
    CStr_REGIONS& header = configuration.regions.header;
    header.version = read(u"version");
    header.size = read(u"size");
    // The count is the text given in the file, not the number of entries read, so the two can
    // differ; use the size of items to loop over the regions.
    header.count = read(u"count");
  } else if (name == u"REGION"sv) {
    CStr_REGION region;
    region.id = read(u"id");
    region.txt = read(u"txt");
    region.start = read(u"start");
    region.level = read(u"level");
    region.size = read(u"size");
    configuration.regions.items.push_back(region);
  } else if (name == u"SYSTEM"sv) {
    CStr_SYSTEM& system = configuration.system;
    system.date = read(u"date");
    system.brightness = read(u"brightness");
    system.contrast = read(u"contrast");
    system.lighton = read(u"lighton");
    system.delay = read(u"delay");
  } else if (name == u"BOARDS"sv) {
    CStr_BOARDS& header = configuration.hardware.boards.header;
    header.id = read(u"id");
    header.txt = read(u"txt");
    header.info = read(u"info");
    header.count = read(u"count");
  } else if (name == u"BOARD"sv) {
    CStr_BOARD board;
    board.id = read(u"id");
    board.txt = read(u"txt");
    board.processor = read(u"processor");
    board.firmware = read(u"firmware");
    board.hardware = read(u"hardware");
    board.productiondate = read(u"productiondate");
    board.calibdate = read(u"calibdate");
    board.recalibdate = read(u"recalibdate");
    board.adjustmentdate = read(u"adjustmentdate");
    configuration.hardware.boards.items.push_back(board);
  } else if (name == u"DISPLAY"sv) {
    CStr_DISPLAY& display = configuration.hardware.display;
    display.manufacturer = read(u"manufacturer");
    display.width = read(u"width");
    display.height = read(u"height");
  }
  // True on every path: a configuration element, even one with all its attributes absent, does not
  // end the import.
  return true;
}

// Items are tied to lists by document order alone, not by parent guid. For list A, items 1 and 2,
// list B, item 3, the result is A with 1 and 2, and B with 3.
bool CXml_Import::ReadSelectionListElement(const CXml_Element& element, CStr_DBBase*, CCompleteXMLObject& document,
                                           CStr_DBBase*&) {
  const std::u16string_view name = element.GetName().view();
  auto read = [&](const auto& attribute) { return ReadAttribute(attribute, element); };
  CSelectionListsObject& lists = document.selectionLists;

  if (name == u"SELECTIONLISTS"sv) {
    CStr_SELECTIONLISTS& header = lists.header;
    header.version = read(u"version");
    header.level = read(u"level");
    header.size = read(u"size");
    header.count = read(u"count");
    header.language = read(u"language");
    header.country = read(u"country");
  } else if (name == u"SELECTIONLIST"sv) {
    CSelectionListObject list;
    CStr_SELECTIONLIST& header = list.header;
    header.id = read(u"id");
    header.txt = read(u"txt");
    header.info = read(u"info");
    header.count = read(u"count");
    header.max = read(u"max");
    header.idsize = read(u"idsize");
    header.txtsize = read(u"txtsize");
    header.selected = read(u"selected");
    header.default_ = read(u"default");
    header.editable = read(u"editable");
    // The list is stored here while it has no items yet. Its LISTITEM elements come in later calls
    // and are added to the stored entry through back(), so storing must not be put off until the
    // list is complete.
    lists.items.push_back(list);
  } else if (name == u"LISTITEM"sv) {
    CStr_LISTITEM item;
    item.id = read(u"id");
    item.txt = read(u"txt");
    // An item before any list has nowhere to go.
    if (!lists.items.empty()) lists.items.back().items.push_back(item);
  }
  return true;
}

}  // namespace QUORV_M
