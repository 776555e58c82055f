/*
 * Carries one command at a time to the tester and brings its answer back. SendCommand is the path:
 * SendLine writes the line, Receive collects the text through ReadReply and ReadAvailable until
 * the line falls silent, and EvaluateReplyText extracts the payload with the driver's parser.
 * OpenPort must come first, since without a port a send fails and a read yields nothing.
 * FillCommands supplies the command texts of the chosen set, and Abort uses the same path with
 * progress switched off.
 */
#include "tester/link/Qm_driver.h"

#include "addin/Qm_dlg_progressbar.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/Qm_values.h"
#include "host/awu/Awu_comport.h"
#include "host/awu/Awu_filelogstream.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/xml/Xml_readwriter.h"
#include "ui/draw/Btl_msgbox.h"
#include "ui/forms/Btl_busyguards.h"

namespace QUORV_M {

using System::Sysutils::Exception;

AW::CTesterInfo g_TesterInfo;
UnicodeString g_TesterOrderNo;

namespace Detail {
void ResetTesterIdentity() {
  g_TesterInfo = AW::CTesterInfo();
  g_TesterOrderNo = UnicodeString();
}
}  // namespace Detail

namespace {

constexpr unsigned short kLogFileMode = 0xFF40;  // created anew, shared
constexpr int kProgressEveryBytes = 250;
constexpr unsigned kPauseAfterFailedTry = 150;
constexpr int kIdsAbortFailed = 300010110;
constexpr int kMbOkWarning = 0x30;  // MB_OK | MB_ICONWARNING
constexpr unsigned long kEvRxChar = 0x0001;

bool Contains(const AnsiString& text, const char* part) { return text.Pos(AnsiString(part)) > 0; }

// Opened but not closed.
bool IsOpenOnly(const AnsiString& text, const char* open, const char* close) {
  return Contains(text, open) && !Contains(text, close);
}

// The marks leave out their ">" so that a tag with attributes matches too. A plain answer such as
// "0;value" holds none of them and is therefore never waited on further.
bool IsVisiblyIncomplete(const AnsiString& text) {
  return IsOpenOnly(text, "<QUORVATIX", "</QUORVATIX") || IsOpenOnly(text, "<reply", "</reply") ||
         IsOpenOnly(text, "<sl:LANGUAGES", "</sl:LANGUAGES");
}

void Warn(int textId) { BTL::MessageBox1(Ci18n().GetString(textId), kMbOkWarning); }

}  // namespace

// ---------------------------------------------------------------------------

CDriver::CDriver() : fReplyParser(std::make_unique<XML::TDLG_XMLReadWriter>()) {
  // The reply parser works through a file in the add-in's temporary folder.
  System::Sysutils::ForceDirectories(GetTesterTempFolder());
  CIniFile settings;
  if (settings.FLoggingActive) fLog = std::make_unique<AWU::CFileLogStream>(kLogFileMode);
}

// The port holds a raw pointer to the log, and members are destroyed in reverse order, fLog before
// fPort. Closing here keeps the port from outliving its log.
CDriver::~CDriver() { ClosePort(); }

void CDriver::OpenPort(WIN::ECom port, WIN::EBaud baud) {
  // The old port goes first: make_unique builds the new object before the assignment frees the old
  // one, so reopening the same port would find it still held.
  ClosePort();
  WIN::CComValues values(baud, WIN::kBits8, WIN::kParityNone, WIN::kStopBits1);
  fPort = std::make_unique<AWU::CComPort>(port, fLog.get(), values);
  // A one-byte read waits at most 100 * 1 + 2000 = 2100 ms before it times out.
  WIN::CCommTimeouts timeouts(200, 100, 2000, 50, 500);
  fPort->SetTimeouts(&timeouts);
}

void CDriver::ClosePort() { fPort.reset(); }

void CDriver::SetDetectedTimeouts() {
  if (!fPort) return;
  WIN::CCommTimeouts timeouts(MAXDWORD, MAXDWORD, 2000, 0, 500);
  fPort->SetTimeouts(&timeouts);
}

void CDriver::SetLongTimeouts() {
  if (!fPort) return;
  WIN::CCommTimeouts timeouts(200, 100, 15000, 0, 15000);
  fPort->SetTimeouts(&timeouts);
}

void CDriver::SetProgress(bool on, TDLG_PROGRESSBAR* dialog) {
  fProgressOn = on;
  fProgressDialog = dialog;
}

bool CDriver::SendLine(const AnsiString& command) {
  if (!fPort) return false;
  return fPort->Write(command + AnsiString("\n"));
}

void CDriver::ReadAvailable(AnsiString& text) {
  if (!fPort) return;
  int countdown = kProgressEveryBytes;
  char byte = 0;
  unsigned long n = 0;
  try {
    fPort->Read(byte, n);
    while (!fPort->IsIncomplete()) {
      if (n > 0) text += byte;
      fPort->Read(byte, n);
      // The countdown restarts with each call, so an answer under 250 bytes never steps the bar.
      // Only time-outs are caught below, so a cancel raised by the step leaves the method.
      if (fProgressOn && fProgressDialog && --countdown == 0) {
        fProgressDialog->StepBelowThreeQuarters();
        countdown = kProgressEveryBytes;
      }
    }
  } catch (AWU::CTimeoutException&) {
    // The line went silent for one read time-out: the answer ends here.
  }
}

bool CDriver::ReadReply(AnsiString& text, bool wait) {
  ReadAvailable(text);
  if (wait && fPort) {
    while (IsVisiblyIncomplete(text)) {
      // Without an event mask the port waits, in poll, as a one-byte read waits.
      unsigned long mask = 0;
      // Silence ends the wait even with the element still open; the partial text is kept and goes
      // on to evaluation.
      if (!fPort->WaitEvent(mask) || !(mask & kEvRxChar)) break;
      ReadAvailable(text);
    }
  }
  return !text.IsEmpty();
}

bool CDriver::Receive(AnsiString& reply, bool wait) {
  AnsiString text;
  if (!ReadReply(text, wait)) return false;
  return EvaluateReplyText(text, reply, fReplyParser.get());
}

// The loop tests after the try, so a tries value of 0 still sends once: n goes to -1 and the loop
// ends.
bool CDriver::SendCommand(const AnsiString& command, AnsiString& reply, short tries, bool checkStatus, bool wait) {
  int n = tries;
  bool ok = false;
  do {
    // A try never sees the previous command's answer.
    reply = AnsiString();
    try {
      // The order matters: a failed write skips the read, and the status is checked and taken off
      // only after an answer was accepted.
      ok = SendLine(command) && Receive(reply, wait) && (!checkStatus || CheckReplyStatus(reply));
      if (!ok) {
        --n;
        System::Sysutils::Sleep(kPauseAfterFailedTry);
      }
    } catch (Exception&) {
      ok = false;
      --n;
      if (n > 0) System::Sysutils::Sleep(kPauseAfterFailedTry);
    }
  } while (!ok && n > 0);
  return ok;
}

void CDriver::Abort() {
  if (!fPort) return;
  BTL::CHourGlassCursor cursor(true);
  // An abort follows a cancel: what it reads must not step the cancelled progress form (that
  // would cancel the abort too).
  const bool progressOn = fProgressOn;
  TDLG_PROGRESSBAR* const dialog = fProgressDialog;
  SetProgress(false, nullptr);
  bool ok = false;
  // Whatever is thrown ends here, so the progress setting is restored below in either case.
  try {
    AnsiString reply;
    ok = SendCommand("XML:ABORT", reply, 3, false, false);
  } catch (...) {
    ok = false;
  }
  SetProgress(progressOn, dialog);
  if (!ok) Warn(kIdsAbortFailed);
}

// Only the XML set writes kCmdTranslationVersion, and neither set writes kSlotXmlVersion; a slot
// not written keeps its former content.
void CDriver::FillCommands(bool xmlSet) {
  fXmlCommandSet = xmlSet;
  fCommands[kCmdOrderNoXml] = u"IDNXML:GET:ORDERNO";
  fCommands[kCmdOrderNoPlain] = u"IDN:GET:ORDERNO";
  fCommands[kCmdXmlVersionQuery] = u"IDN:GET:XML";
  if (xmlSet) {
    fCommands[kCmdType] = u"IDNXML:GET:TYPE";
    fCommands[kCmdManufacturer] = u"IDNXML:GET:MANUFACTURER";
    fCommands[kCmdSerialNo] = u"IDNXML:GET:SERIALNO";
    fCommands[kCmdFirmware] = u"IDNXML:GET:FIRMWARE";
    fCommands[kCmdReadTranslation] = u"DATABASEXML:GET:TRANSLATIONFILE";
    fCommands[kCmdTranslationVersion] = u"DATABASEXML:GET:TRANSLATIONFILE:VERSION";
    fCommands[kCmdReadDatabase] = u"DATABASEXML:GET:DATA";
    fCommands[kCmdWriteDatabase] = u"DATABASE:SET:DATA";
    fCommands[kCmdReadSequences] = u"DATABASEXML:GET:SEQUENCES";
  } else {
    fCommands[kCmdType] = u"IDN:GET:TYPE";
    fCommands[kCmdManufacturer] = u"IDN:GET:MANUFACTURER";
    fCommands[kCmdSerialNo] = u"IDN:GET:SERIALNO";
    fCommands[kCmdFirmware] = u"IDN:GET:FIRMWARE";
    fCommands[kCmdReadTranslation] = u"DATABASE:GET:TRANSLATIONFILE";
    fCommands[kCmdReadDatabase] = u"XML:GET:ALL";
    fCommands[kCmdWriteDatabase] = u"XML:SET:DATABASE";
    fCommands[kCmdReadSequences] = u"XML:GET:SEQUENCES";
  }
}

}  // namespace QUORV_M
