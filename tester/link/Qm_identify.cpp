// The tester search over the machine's serial ports and the identification of the tester
// found: command set, identity and acceptance of its model.
#include "addin/Qm_devicemodel.h"
#include "addin/Qm_inifile.h"
#include "host/awu/Awu_comport.h"
#include "tester/link/Qm_detectionhandler.h"
#include "tester/link/Qm_driver.h"
#include "tester/xml/Str_testdevice.h"
#include "ui/forms/Btl_progressdlg.h"

namespace QUORV_M {

using System::Sysutils::Exception;
using System::Sysutils::IntToStr;

namespace {

const WideChar* const kEndDetection = u"END_DETECTION";
const WideChar* const kPortNoExistence = u"PortNoExistence";
const WideChar* const kPortInUse = u"PortInUse";
const WideChar* const kPortUnknownError = u"PortUnknownError";

void ProcessMessages() { BTL::Detail::ProgressProcessMessages(); }

// The exceptions that end the whole search rather than one attempt.
bool EndsSearch(const Exception& e) {
  return e.Message == kEndDetection || e.Message == kPortNoExistence || e.Message == kPortInUse ||
         e.Message == kPortUnknownError;
}

bool IsBluetoothType(const AnsiString& typeName) { return typeName.LowerCase().Pos(AnsiString("bth")) > 0; }

// An empty answer stands for the default.
AnsiString OrDefault(const AnsiString& answer, const char* fallback) {
  return answer.IsEmpty() ? AnsiString(fallback) : answer;
}

}  // namespace

WIN::CComNoList CDriver::GetPortList() {
  CIniFile settings;
  const int last = std::min(settings.FMaxPortsNumber, int(WIN::kCOM256));
  const WIN::CComTypeNameList names = WIN::GetPortTypeNames();
  WIN::CComNoList ports;
  for (int number = 0; number <= last; ++number) {
    const auto found = names.find(WIN::ECom(number));
    if (found != names.end() && !found->second.IsEmpty()) ports.push_back(WIN::ECom(number));
  }
  return ports;
}

bool CDriver::Search(CDetectionHandler* handler, bool exporting) {
  bool found = false;
  try {
    CIniFile settings;
    fExporting = exporting;
    const WIN::EBaud baud = WIN::Int2Baud(settings.FBaudRate);
    const WIN::CComTypeNameList names = WIN::GetPortTypeNames();
    const WIN::CComNoList ports = GetPortList();
    if (settings.FUsedPort == -1) {
      for (unsigned i = 0; i < ports.size() && !found; ++i) {
        const WIN::ECom port = ports[i];
        const auto name = names.find(port);
        // Bluetooth serial ports run at 28800 bit/s; the others at the configured rate.
        const bool bluetooth = name != names.end() && IsBluetoothType(name->second);
        found = TryPort(port, handler, bluetooth ? WIN::kBaud28800 : baud, true);
      }
    } else {
      found = TryPort(WIN::ECom(settings.FUsedPort), handler, baud, false);
    }
    if (found) SetDetectedTimeouts();
  } catch (Exception& e) {
    if (EndsSearch(e)) throw Exception(e.Message);
    found = false;
  }
  return found;
}

bool CDriver::TryPort(WIN::ECom port, CDetectionHandler* handler, WIN::EBaud baud, bool allPorts) {
  if (handler) {
    handler->CheckUserCancel();
    handler->ShowSearchState(AnsiString("COM ") + AnsiString(IntToStr(int(port) + 1)),
                             AnsiString(IntToStr(WIN::Baud2Int(baud))));
  }
  try {
    return OpenAndIdentify(port, baud, allPorts);
  } catch (Exception& e) {
    if (EndsSearch(e)) throw Exception(e.Message);
    return false;
  }
}

bool CDriver::OpenAndIdentify(WIN::ECom port, WIN::EBaud baud, bool allPorts) {
  ProcessMessages();
  ClosePort();
  OpenPort(port, baud);
  if (!allPorts) {
    // A single configured port: tell why it cannot be used.
    if (!fPort->IsValid()) {
      const bool exists = fPort->Exists();
      ClosePort();
      throw Exception(exists ? kPortInUse : kPortNoExistence);
    }
    if (!fPort->IsOk()) {
      ClosePort();
      throw Exception(kPortUnknownError);
    }
  }
  if (fPort->IsOk()) {
    try {
      if (Identify()) return true;
      ClosePort();
    } catch (Exception& e) {
      ClosePort();
      if (e.Message == kEndDetection) throw Exception(kEndDetection);
    }
  } else {
    ClosePort();
  }
  return fPort != nullptr;
}

bool CDriver::Identify() {
  fCommands[kCmdOrderNoXml] = u"IDNXML:GET:ORDERNO";
  fCommands[kCmdOrderNoPlain] = u"IDN:GET:ORDERNO";
  g_TesterOrderNo = UnicodeString();

  AnsiString reply;
  const bool xmlAnswered = SendCommand(AnsiString(fCommands[kCmdOrderNoXml]), reply, 1, false, false);
  ProcessMessages();
  bool plainAnswered = false;
  if (!xmlAnswered) {
    plainAnswered = SendCommand(AnsiString(fCommands[kCmdOrderNoPlain]), reply, 1, true, false);
    ProcessMessages();
  }
  if (!xmlAnswered && !plainAnswered) return false;

  FillCommands(xmlAnswered);
  const bool checkStatus = !xmlAnswered;

  const UnicodeString orderNo = UnicodeString(reply).UpperCase();
  bool askModel = false;
  if (!IsInModelList(UnicodeString(kShownModels), orderNo)) {
    // Foreign order numbers end the attempt on this port without a word.
    if (!IsAcceptedOrderNo(orderNo)) return false;
    askModel = true;
  }
  g_TesterOrderNo = orderNo;

  CStr_TESTDEVICE device;
  device.orderno = AnsiString(orderNo);
  struct Query {
    ECommandSlot slot;
    const char* fallback;
    AnsiString CStr_TESTDEVICE::*field;
    UnicodeString AW::CTesterInfo::*info;
    bool messages;
  };
  static const Query kQueries[] = {
      {kCmdType, "", &CStr_TESTDEVICE::type, &AW::CTesterInfo::FType, true},
      {kCmdManufacturer, "BRANDEL KOLTRIVAN", &CStr_TESTDEVICE::manufacturer, &AW::CTesterInfo::FManufacturer, true},
      {kCmdSerialNo, "?", &CStr_TESTDEVICE::serialno, &AW::CTesterInfo::FSerialNo, false},
      {kCmdFirmware, "?", &CStr_TESTDEVICE::firmware, &AW::CTesterInfo::FFirmwareVersion, true},
  };
  for (const Query& q : kQueries) {
    if (!SendCommand(AnsiString(fCommands[q.slot]), reply, 2, checkStatus, false)) return false;
    const AnsiString value = OrDefault(reply, q.fallback);
    device.*q.field = value;
    g_TesterInfo.*q.info = UnicodeString(value);
    if (q.messages) ProcessMessages();
  }

  const bool versionAnswered = SendCommand(AnsiString(fCommands[kCmdXmlVersionQuery]), reply, 2, true, false);
  if (!versionAnswered) fCommands[kSlotXmlVersion] = UnicodeString();
  if (!reply.IsEmpty()) fCommands[kSlotXmlVersion] = UnicodeString(reply);
  ProcessMessages();

  if (askModel && !CheckDeviceModel(device, fExporting)) throw Exception(kEndDetection);
  return versionAnswered;
}

bool CDriver::IsAcceptedOrderNo(const UnicodeString& orderNo) {
  if (orderNo.IsEmpty()) return false;
  return IsInModelList(UnicodeString(kQ724Models), orderNo) || IsInModelList(UnicodeString(kQ710Models), orderNo) ||
         HasQ710Prefix(orderNo) || HasQ724Prefix(orderNo);
}

bool CDriver::SetProfile() {
  AnsiString reply;
  return SendCommand(AnsiString("SYS:SET:PROFILE ") + AnsiString(IntToStr(3)), reply, 3, false, false);
}

}  // namespace QUORV_M
