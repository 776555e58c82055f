// Section readers of the tester's own parts: the document root, the device, the configuration
// with its lists, boards and display, and the selection lists. None of them makes a tree node.
#include "addin/Qm_devicemodel.h"
#include "tester/xml/Qm_xmlimport.h"

namespace QUORV_M {

bool CXml_Import::ReadRoot(const XML::CNode& node, CStr_DBBase*, CCompleteXMLObject& document, CStr_DBBase*&) {
  const XML::CAttributes& attributes = node.Attributes();
  CStr_Root& root = document.root;
  root.version = ReadAttribute("version", attributes);
  root.date = ReadAttribute("date", attributes);
  root.language = ReadAttribute("language", attributes);
  root.country = ReadAttribute("country", attributes);
  return true;
}

bool CXml_Import::ReadTestDevice(const XML::CNode& node, CStr_DBBase*, CCompleteXMLObject& document,
                                 CStr_DBBase*&) {
  const XML::CAttributes& attributes = node.Attributes();
  CStr_TESTDEVICE& device = document.testDevice;
  device.manufacturer = ReadAttribute("manufacturer", attributes);
  device.type = ReadAttribute("type", attributes);
  device.orderno = ReadAttribute("orderno", attributes);
  SetDeviceOrderNumber(device.orderno);
  device.serialno = ReadAttribute("serialno", attributes);
  device.firmware = ReadAttribute("firmware", attributes);
  device.hardware = ReadAttribute("hardware", attributes);
  device.calibdate = ReadAttribute("calibdate", attributes);
  device.recalibdate = ReadAttribute("recalibdate", attributes);
  device.adjustmentdate = ReadAttribute("adjustmentdate", attributes);
  device.protocol = ReadAttribute("protocol", attributes);
  device.xml = ReadAttribute("xml", attributes);
  if (GetCheckFirmware() && device.orderno != "Q710P")
    return IsFirmwareSupported(device.firmware, device.type);
  return true;
}

namespace {

// The six attributes shared by the "PROFILES" and "CULTURES" headers.
template <typename Read>
void ReadProfilesHeader(CStr_PROFILES& header, Read read) {
  header.id = read("id");
  header.txt = read("txt");
  header.info = read("info");
  header.count = read("count");
  header.selected = read("selected");
  header.default_ = read("default");
}

}  // namespace

bool CXml_Import::ReadConfigElement(const XML::CNode& node, CStr_DBBase*, CCompleteXMLObject& document,
                                    CStr_DBBase*&) {
  const UnicodeString name = node.GetName();
  if (name == "HARDWARE") return true;
  const XML::CAttributes& attributes = node.Attributes();
  auto read = [&](const char* attribute) { return ReadAttribute(attribute, attributes); };
  CConfigurationObject& configuration = document.configuration;

  if (name == "CONFIG") {
    CStr_CONFIG& config = configuration.config;
    config.version = read("version");
    config.level = read("level");
    config.size = read("size");
    config.language = read("language");
    config.country = read("country");
  } else if (name == "PROFILES") {
    ReadProfilesHeader(configuration.profiles.header, read);
  } else if (name == "PROFILE") {
    CStr_PROFILE profile;
    profile.id = read("id");
    profile.txt = read("txt");
    profile.root = read("root");
    profile.customer = read("customer");
    profile.building = read("building");
    profile.distributioncabinet = read("distributioncabinet");
    profile.rcd = read("rcd");
    profile.circuit = read("circuit");
    profile.measurement = read("measurement");
    profile.electricalequipment = read("electricalequipment");
    configuration.profiles.items.push_back(profile);
  } else if (name == "CULTURES") {
    ReadProfilesHeader(configuration.cultures.header, read);
  } else if (name == "CULTURE") {
    CStr_CULTURE culture;
    culture.id = read("id");
    culture.language = read("language");
    culture.country = read("country");
    configuration.cultures.items.push_back(culture);
  } else if (name == "REGIONS") {
    CStr_REGIONS& header = configuration.regions.header;
    header.version = read("version");
    header.size = read("size");
    header.count = read("count");
  } else if (name == "REGION") {
    CStr_REGION region;
    region.id = read("id");
    region.txt = read("txt");
    region.start = read("start");
    region.level = read("level");
    region.size = read("size");
    configuration.regions.items.push_back(region);
  } else if (name == "SYSTEM") {
    CStr_SYSTEM& system = configuration.system;
    system.date = read("date");
    system.brightness = read("brightness");
    system.contrast = read("contrast");
    system.lighton = read("lighton");
    system.delay = read("delay");
  } else if (name == "BOARDS") {
    CStr_BOARDS& header = configuration.hardware.boards.header;
    header.id = read("id");
    header.txt = read("txt");
    header.info = read("info");
    header.count = read("count");
  } else if (name == "BOARD") {
    CStr_BOARD board;
    board.id = read("id");
    board.txt = read("txt");
    board.processor = read("processor");
    board.firmware = read("firmware");
    board.hardware = read("hardware");
    board.productiondate = read("productiondate");
    board.calibdate = read("calibdate");
    board.recalibdate = read("recalibdate");
    board.adjustmentdate = read("adjustmentdate");
    configuration.hardware.boards.items.push_back(board);
  } else if (name == "DISPLAY") {
    CStr_DISPLAY& display = configuration.hardware.display;
    display.manufacturer = read("manufacturer");
    display.width = read("width");
    display.height = read("height");
  }
  return true;
}

bool CXml_Import::ReadSelectionListElement(const XML::CNode& node, CStr_DBBase*, CCompleteXMLObject& document,
                                           CStr_DBBase*&) {
  const UnicodeString name = node.GetName();
  const XML::CAttributes& attributes = node.Attributes();
  auto read = [&](const char* attribute) { return ReadAttribute(attribute, attributes); };
  CSelectionListsObject& lists = document.selectionLists;

  if (name == "SELECTIONLISTS") {
    CStr_SELECTIONLISTS& header = lists.header;
    header.version = read("version");
    header.level = read("level");
    header.size = read("size");
    header.count = read("count");
    header.language = read("language");
    header.country = read("country");
  } else if (name == "SELECTIONLIST") {
    CSelectionListObject list;
    CStr_SELECTIONLIST& header = list.header;
    header.id = read("id");
    header.txt = read("txt");
    header.info = read("info");
    header.count = read("count");
    header.max = read("max");
    header.idsize = read("idsize");
    header.txtsize = read("txtsize");
    header.selected = read("selected");
    header.default_ = read("default");
    header.editable = read("editable");
    lists.items.push_back(list);
  } else if (name == "LISTITEM") {
    CStr_LISTITEM item;
    item.id = read("id");
    item.txt = read("txt");
    // An item before any list has nowhere to go.
    if (!lists.items.empty()) lists.items.back().items.push_back(item);
  }
  return true;
}

}  // namespace QUORV_M
