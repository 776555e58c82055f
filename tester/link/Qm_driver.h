// The link to the tester on a serial port: a line protocol of 8-bit commands, answered
// with plain texts ("status;value") or XML fragments "<reply>...</reply>" holding an
// ERROR number and the payload in the CDATA of DATA. One driver object owns the port, the
// communication log and the reply parser; it finds the tester on the machine's ports,
// identifies it, picks one of the two command sets and moves the tester's documents.
//
// Everything runs on the user-interface thread; reads and writes block within the port's
// time-outs. A user cancel in a progress step (EProgressException) leaves every operation.
#pragma once

#include <memory>

#include "host/Aw_modules.h"
#include "platform/Platform.h"
#include "system/win/Win_com.h"

class TDLG_PROGRESSBAR;
namespace AWU {
class CComPort;
class CFileLogStream;
}  // namespace AWU
namespace XML {
class TDLG_XMLReadWriter;
}

namespace QUORV_M {

using System::AnsiString;
using System::UnicodeString;

class CDetectionHandler;

// Identity and order number of the last identified tester; empty until one was identified.
extern AW::CTesterInfo g_TesterInfo;
extern UnicodeString g_TesterOrderNo;

// The roles of the command table.
enum ECommandSlot : int {
  kCmdType = 0,
  kCmdOrderNoXml,
  kCmdOrderNoPlain,
  kCmdManufacturer,
  kCmdSerialNo,
  kCmdFirmware,
  kCmdReadTranslation,
  kCmdTranslationVersion,  // filled by the XML set, sent by nothing
  kCmdReadDatabase,
  kCmdWriteDatabase,
  kCmdXmlVersionQuery,
  kCmdReadSequences,
  kSlotXmlVersion,  // no command: the tester's XML version, put in place of "XML_VERSION"
  kCommandSlots
};

// One entry of a selection list on the tester: its id and the text the tester shows.
struct CListItem {
  AnsiString Id;
  AnsiString Txt;
};

// Steps 2 to 8 of reading an answer, without a port: judges the received text and puts
// its payload into reply. The parser may be null (the text is then taken as it stands).
bool EvaluateReplyText(AnsiString text, AnsiString& reply, XML::TDLG_XMLReadWriter* parser);

class CDriver {
 public:
  // Closed, plain set, empty command table; the communication log when "Logging active".
  CDriver();
  ~CDriver();
  CDriver(const CDriver&) = delete;
  CDriver& operator=(const CDriver&) = delete;

  // --- port ------------------------------------------------------------------
  // Closes an open port, opens the port with 8N1 at the baud and the open time-outs.
  void OpenPort(WIN::ECom port, WIN::EBaud baud);
  void ClosePort();
  // MAXDWORD, MAXDWORD, 2000, 0, 500: a waiting byte at once, else up to 2 s for the next.
  void SetDetectedTimeouts();
  // 200, 100, 15000, 0, 15000: for the export's long answers.
  void SetLongTimeouts();
  void SetProgress(bool on, TDLG_PROGRESSBAR* dialog);
  bool IsXmlCommandSet() const { return fXmlCommandSet; }

  // --- lines and answers ---------------------------------------------------
  // The command and one line feed in a single write.
  bool SendLine(const AnsiString& command);
  // Appends every byte that arrives until a read times out; every 250 bytes a progress
  // step when progress is on.
  void ReadAvailable(AnsiString& text);
  // With wait, reads again while "<QUORVATIX", "<reply" or "<sl:LANGUAGES" is not closed
  // and characters keep coming. True when the text is not empty.
  bool ReadReply(AnsiString& text, bool wait);
  // One answer read and judged (EvaluateReplyText); the reply receives its payload.
  bool Receive(AnsiString& reply, bool wait);
  // Sends and receives until a try succeeds, at least once, up to tries times, 150 ms
  // after each failed try. The reply is emptied before every try.
  bool SendCommand(const AnsiString& command, AnsiString& reply, short tries, bool checkStatus, bool wait);
  // "0;value" -> true, reply "value"; any other status, or none, fails.
  static bool CheckReplyStatus(AnsiString& reply);
  // "XML:ABORT"; a warning when it does not reach the tester.
  void Abort();

  // --- search and identification -------------------------------------------
  // Finds, opens and identifies the tester; on success the port stays open with the
  // detected time-outs. Raises EProgressException on a cancel and "END_DETECTION" when
  // the user declines the model; with a single configured port "PortNoExistence",
  // "PortInUse" or "PortUnknownError" when the port is not usable.
  bool Search(CDetectionHandler* handler, bool exporting);
  // The ports 0 .. "Max. ports number" that have a driver type name, ascending.
  WIN::CComNoList GetPortList();
  bool TryPort(WIN::ECom port, CDetectionHandler* handler, WIN::EBaud baud, bool allPorts);
  bool OpenAndIdentify(WIN::ECom port, WIN::EBaud baud, bool allPorts);
  // Chooses the command set and reads the identity into g_TesterInfo and g_TesterOrderNo.
  bool Identify();
  // A listed model of either family, or one with a family prefix.
  static bool IsAcceptedOrderNo(const UnicodeString& orderNo);
  // "SYS:SET:PROFILE 3".
  bool SetProfile();

  // --- transfers -------------------------------------------------------------
  bool ReadDatabase(UnicodeString& text, TDLG_PROGRESSBAR* dialog);
  bool ReadSequences();
  bool ReadTranslationFile(UnicodeString& text);
  // The document gets the sequences block merged in.
  bool WriteDatabase(AnsiString& document, TDLG_PROGRESSBAR* dialog);
  bool WriteSequences(TDLG_PROGRESSBAR* dialog);

  // --- selection list 24 -----------------------------------------------------
  bool GetListEditable();
  bool ClearList();
  // added: the add command was sent.
  bool AddListItem(const CListItem& item, bool& added, TDLG_PROGRESSBAR* dialog);

  // --- state -------------------------------------------------------------------
  AWU::CComPort* GetPort() const { return fPort.get(); }
  const UnicodeString& GetCommand(ECommandSlot slot) const { return fCommands[slot]; }
  bool IsProgressOn() const { return fProgressOn; }
  TDLG_PROGRESSBAR* GetProgressDialog() const { return fProgressDialog; }
  bool IsExporting() const { return fExporting; }

 private:
  void FillCommands(bool xmlSet);

  std::unique_ptr<AWU::CComPort> fPort;
  std::unique_ptr<AWU::CFileLogStream> fLog;
  std::unique_ptr<XML::TDLG_XMLReadWriter> fReplyParser;
  bool fXmlCommandSet = false;
  UnicodeString fCommands[kCommandSlots];
  bool fProgressOn = false;
  TDLG_PROGRESSBAR* fProgressDialog = nullptr;
  bool fExporting = false;
};

namespace Detail {
// Forgets the identified tester (the add-in detaches; tests).
void ResetTesterIdentity();
}  // namespace Detail

}  // namespace QUORV_M
