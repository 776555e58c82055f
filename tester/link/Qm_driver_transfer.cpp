// The driver's document transfers: reading the database, the test sequences and the
// language file, and writing a database document (with its sequences block) or the
// sequences alone, piece by piece.
#include "tester/link/Qm_driver.h"

#include <cstring>
#include <string>
#include <string_view>

#include "addin/Qm_devicemodel.h"
#include "addin/Qm_dlg_progressbar.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/Qm_values.h"
#include "base/Btl_str_utilitiesa.h"
#include "host/awu/Awu_addin.h"
#include "tester/files/Qm_testerfiles.h"
#include "ui/draw/Btl_msgbox.h"

namespace QUORV_M {

namespace {

enum {
  kIdsWriteRefused = 600020098,
  kIdsWriteNotConfirmed = 700020124,
  kIdsSequencesFailed = 700020125,
};

constexpr int kMbOkWarning = 0x30;  // MB_OK | MB_ICONWARNING

const char* const kSequencesStart = "<SEQUENCES>";
const char* const kEmptySequences = "<SEQUENCES></SEQUENCES></QUORVATIX>";
const char* const kDatabaseEnd = "</QUORVATIX_M>";
const char* const kSequencesEnd = "</QUORVATIX>";
const char* const kVersionPlaceholder = "XML_VERSION";

void ProcessMessages() { BTL::Detail::ProgressProcessMessages(); }

void Warn(int textId) { BTL::MessageBox1(Ci18n().GetString(textId), kMbOkWarning); }

// The copy of the add-in's default sequences made before every write.
UnicodeString DefaultSequencesCopy() { return GetTesterTempFolder() + u"QUORVATIX_M" + u"_TVR_Def_Sequences.tvr"; }

UnicodeString DefaultSequencesFile() {
  AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn();
  return (addIn ? addIn->GetDataPath(true) : UnicodeString()) + u"QUORVATIX_M" + u"_TVR_Def_Sequences.tvr";
}

// A read answer ends with the tester's closing "0" right after the root's closing ">" (line
// breaks may come between); that zero goes. A zero that ends a value stays.
void CutClosingZero(AnsiString& answer) {
  int n = answer.Length();
  if (n == 0 || answer[n] != '0') return;
  int i = n - 1;
  while (i > 0 && (answer[i] == '\n' || answer[i] == '\r')) --i;
  if (i > 0 && answer[i] == '>') answer.SetLength(n - 1);
}

void Step(TDLG_PROGRESSBAR* dialog) {
  if (dialog) dialog->Step();
}

// Copies the default sequences over their temporary copy and names the file whose block
// goes out: the copy, or with mode 1 the sequences read from the tester. Empty when the
// mode sends none.
UnicodeString ChooseSequencesFile(int mode) {
  if (mode != 0 && mode != 1) return UnicodeString();
  ForceDirectories(GetTesterTempFolder());
  const UnicodeString copy = DefaultSequencesCopy();
  CopyFileW(DefaultSequencesFile().c_str(), copy.c_str(), FALSE);
  if (mode == 1 && FileExists(copy)) return GetTempSequencesFileName();
  return copy;
}

// The sequences block of a sequences document: from "<SEQUENCES>" to the end.
AnsiString SequencesBlock(const AnsiString& text) {
  const int at = text.Pos(kSequencesStart);
  return at > 1 ? text.SubString(at, text.Length() - at + 1) : text;
}

// The block replaces the document's closing root tag; a document without one stays as it is.
void MergeSequences(AnsiString& document, const AnsiString& block) {
  const int at = document.Pos(kDatabaseEnd);
  if (at == 0) return;
  document.Delete(at, int(strlen(kDatabaseEnd)));
  document += block;
}

// A document cut into the lines the tester takes: each piece runs up to and including
// the next ">" (text after the last one is not sent); line breaks and tabs become blanks,
// the ends are trimmed and the version placeholder is filled in.
class CPieces {
 public:
  CPieces(const AnsiString& text, const AnsiString& version)
      : fText(text.c_str(), size_t(text.Length())), fVersion(version.c_str(), size_t(version.Length())) {}

  bool HasNext() const { return fText.find('>', fAt) != std::string::npos; }

  AnsiString Next() {
    const size_t end = fText.find('>', fAt);
    std::string piece = fText.substr(fAt, end + 1 - fAt);
    fAt = end + 1;
    for (char& c : piece)
      if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    size_t from = 0, to = piece.size();
    while (from < to && blank(piece[from])) ++from;
    while (to > from && blank(piece[to - 1])) --to;
    piece = piece.substr(from, to - from);
    const size_t at = piece.find(kVersionPlaceholder);
    if (at != std::string::npos) piece.replace(at, strlen(kVersionPlaceholder), fVersion);
    return AnsiString(std::string_view(piece));
  }

 private:
  std::string fText;
  std::string fVersion;
  size_t fAt = 0;
};

}  // namespace

bool CDriver::ReadDatabase(UnicodeString& text, TDLG_PROGRESSBAR*) {
  AnsiString answer;
  if (!SendCommand(AnsiString(fCommands[kCmdReadDatabase]), answer, 3, false, true)) return false;
  bool result = true;
  if (!fXmlCommandSet) {
    const int lf = answer.Pos("\n");
    if (lf > 0) {
      const AnsiString status = answer.SubString(1, lf - 1);
      if (BTL::IsInt(UnicodeString(status))) {
        answer.Delete(1, lf);
        if (status.ToIntDef(-1) != 0) result = false;
      }
    }
  }
  CutClosingZero(answer);
  if (result) ReadSequences();
  text = UnicodeString(answer);
  return result;
}

bool CDriver::ReadSequences() {
  TDLG_PROGRESSBAR* dialog = fProgressDialog;
  if (dialog) {
    dialog->PrepareReadSequences();
    dialog->Start();
  }
  bool result = false;
  try {
    AnsiString answer;
    result = SendCommand(AnsiString(fCommands[kCmdReadSequences]), answer, 3, false, false);
    if (result) {
      try {
        result = SaveTesterContainer(answer, GetTempSequencesFileName());
      } catch (Exception&) {
        result = false;
      }
    }
  } catch (EProgressException) {
    if (dialog) dialog->Stop();
    throw;
  }
  if (dialog) dialog->Stop();
  return result;
}

bool CDriver::ReadTranslationFile(UnicodeString& text) {
  AnsiString answer;
  if (!SendCommand(AnsiString(fCommands[kCmdReadTranslation]), answer, 3, false, true)) return false;
  CutClosingZero(answer);
  const int at = answer.Pos("<sl:LANGUAGES");
  if (at > 1) answer.Delete(1, at - 1);
  text = UnicodeString(answer);
  return true;
}

bool CDriver::WriteDatabase(AnsiString& document, TDLG_PROGRESSBAR* dialog) {
  int pause = 0;
  if (dialog) {
    dialog->PrepareSequencesStart(3);
    dialog->Start();
  }
  if (!IsQ724Device(UnicodeString(g_TesterOrderNo))) {
    CIniFile settings;
    pause = settings.FSendSleepTimeBetweenLines;
    const UnicodeString file = ChooseSequencesFile(settings.FExportSequences);
    if (!file.IsEmpty() && FileExists(file)) {
      Step(dialog);
      AnsiString text = LoadTesterFile(file);
      if (!text.IsEmpty()) {
        text = SequencesBlock(text);
        if (text.TrimRight() != kEmptySequences) {
          MergeSequences(document, text);
        } else {
          // The tester's block is empty: the default sequences go out instead.
          text = LoadTesterFile(DefaultSequencesCopy());
          if (!text.IsEmpty()) MergeSequences(document, SequencesBlock(text));
        }
      }
      Step(dialog);
    }
  }

  Step(dialog);
  AnsiString reply;
  const bool accepted = SendCommand(AnsiString(fCommands[kCmdWriteDatabase]), reply, 3, false, false);
  if (accepted && !reply.IsEmpty() && reply.Pos("402") > 0) {
    if (dialog) dialog->Stop();
    Warn(kIdsWriteRefused);
    return false;
  }
  if (!accepted) {
    if (dialog) dialog->Stop();
    return false;
  }

  const AnsiString version(fCommands[kSlotXmlVersion]);
  AnsiString rest = document;
  if (IsQ724Device(UnicodeString(g_TesterOrderNo)))
    rest = AnsiString(ReplaceFirst(UnicodeString(rest), kVersionPlaceholder, UnicodeString(version)));
  if (dialog) {
    dialog->PrepareSequencesTransfer(document.Length() / 57 + 12);
    dialog->Start();
  }

  CPieces pieces(rest, version);
  bool sent = true;
  bool everyPieceSent = true;
  while (sent && pieces.HasNext()) {
    sent = SendLine(pieces.Next());
    Sleep(unsigned(pause));
    Step(dialog);
    if (!sent) everyPieceSent = false;
    if (!sent && pieces.HasNext()) {
      // The piece is lost; a second's pause, then the next one.
      for (int i = 0; i < 4; ++i) {
        Sleep(250);
        ProcessMessages();
      }
      sent = true;
    }
  }

  // The tester's final status; the write command's own answer is no part of it.
  reply = AnsiString();
  try {
    Receive(reply, false);
  } catch (...) {
  }
  for (int i = 0; i < 12 && reply.IsEmpty(); ++i) {
    try {
      if (dialog) dialog->StepBelowThreeQuarters();
      Receive(reply, false);
    } catch (...) {
    }
    Sleep(500);
  }
  if (dialog) dialog->Stop();

  const int lf = reply.Pos("\n");
  if (lf > 0) reply.Delete(lf, 1);
  const int status = reply.ToIntDef(-1);
  // A lost piece fails the write although the tester may confirm what it got.
  const bool result = everyPieceSent && status == 0;
  if (!result) Warn(kIdsWriteNotConfirmed);
  return result;
}

bool CDriver::WriteSequences(TDLG_PROGRESSBAR* dialog) {
  if (!IsQ724Device(UnicodeString(g_TesterOrderNo))) return false;
  CIniFile settings;
  if (settings.FExportSequences != 0 && settings.FExportSequences != 1) return false;
  const int pause = settings.FSendSleepTimeBetweenLines;
  const UnicodeString file = ChooseSequencesFile(settings.FExportSequences);
  if (!FileExists(file)) return false;
  const AnsiString text = LoadTesterFile(file);
  if (text.IsEmpty() || text.Pos(kSequencesEnd) == 0) return false;

  AnsiString reply;
  if (!SendCommand("DATABASEXML:SET:SEQUENCES", reply, 0, false, false)) return false;

  CPieces pieces(text, AnsiString(fCommands[kSlotXmlVersion]));
  bool sent = true;
  while (sent && pieces.HasNext()) {
    sent = SendLine(pieces.Next());
    Step(dialog);
    Sleep(unsigned(pause));
  }
  if (!sent) Warn(kIdsSequencesFailed);
  return sent;
}

}  // namespace QUORV_M
