/*
 * Loads an add-in's settings from an ini file into members and writes them back. Load and
 * SaveSections walk the sections in the same order and set FSection before each group, since the
 * read and write helpers take their section from it. The setters raise FModified through Assign,
 * and Save does nothing without that flag. Store wraps Save and turns a failure into a message
 * box, so its caller gets no result and can only look at FModified.
 */
#include "host/awu/Awu_inifile.h"

#include "host/awu/Awu_addin.h"
#include "platform/textrepo/TextRepo.h"

namespace AWU {

using System::Sysutils::Exception;

namespace {

// Indexed by EDataFileMode, so the order must match the enum. ReadDataFileMode also searches for
// the words in this order.
const WideChar* const kDataFileModes[] = {u"none", u"log", u"via", u"from", u"into"};

// Replaces the first occurrence of what.
UnicodeString ReplaceFirst(const UnicodeString& text, const UnicodeString& what, const UnicodeString& with) {
  // Pos counts from 1 and gives 0 for no match. The length passed for the tail is more than what
  // is left, and SubString stops at the end of the text.
  int p = text.Pos(what);
  if (p == 0) return text;
  return text.SubString(1, p - 1) + with + text.SubString(p + what.Length(), text.Length());
}

// Prefers the loaded text repository and falls back to the English text. Store fills %1 with the
// file name and %2 with the error message.
UnicodeString WriteErrorText() {
  const UnicodeString section = u"ids_AWU", key = u"IDS_Err_WriteIni";
  if (_g_IDS && _g_IDS->HasKey(section, key)) return _g_IDS->ValueS(section, key);
  return u"The settings file \"%1\" could not be written.\n\n%2";
}

}  // namespace

AnsiString ByteToHexText(unsigned char byte) { return AnsiString(System::Sysutils::IntToHex(int(byte), 2)); }

AIniFile::AIniFile(const UnicodeString& fileName) : FIniFile(new System::Inifiles::TIniFile(fileName)) {}

AIniFile::~AIniFile() { delete FIniFile; }

UnicodeString AIniFile::FileName() const { return FIniFile->FileName(); }

// Runs after the writes of a batch. The exception leaves Save before FModified is cleared, so the
// changes still count as unsaved and a later Store tries again.
void AIniFile::EndWriteBatch(Win::ProfileWriteBatch& batch) {
  if (!batch.End()) throw System::Inifiles::EIniFileException(u"Unable to write to " + FileName());
}

bool AIniFile::ValueExists(const UnicodeString& section, const UnicodeString& key) {
  return FIniFile->ValueExists(section, key);
}

void AIniFile::Store() {
  UnicodeString file = FileName();
  try {
    if (System::Sysutils::FileExists(file)) {
      int attr = System::Sysutils::FileGetAttr(file);
      // The error result -1 has all bits set and would pass the attribute test, so it is ruled out
      // first.
      if (attr != -1 && (attr & (System::Sysutils::faReadOnly | System::Sysutils::faHidden)))
        System::Sysutils::FileSetAttr(file, attr & ~(System::Sysutils::faReadOnly | System::Sysutils::faHidden));
    }
    Save();
  } catch (Exception& e) {
    UnicodeString text = ReplaceFirst(WriteErrorText(), u"%1", file);
    text = ReplaceFirst(text, u"%2", e.Message);
    Vcl::Dialogs::MessageDlg(text, Vcl::Dialogs::mtError, TMsgDlgButtons() << Vcl::Dialogs::mbOK, 0);
  }
}

CIniFile::CIniFile() : AIniFile(GetCurrentAWUAddIn() ? GetCurrentAWUAddIn()->GetAddInIniFileName() : UnicodeString()) {}

// Neither constructor reads the file. The members hold their in-class defaults until Load is
// called.
CIniFile::CIniFile(bool headerOnly, const UnicodeString& fileName) : AIniFile(fileName), FHeaderOnly(headerOnly) {}

// FSection is "NONE" outside Load and Save, so a helper called then does not touch a real section
// unless the caller sets FSection first.
const UnicodeString& CIniFile::Section() {
  if (FSection.IsEmpty()) FSection = u"NONE";
  return FSection;
}

bool CIniFile::ReadBool(const UnicodeString& key, bool def) { return FIniFile->ReadBool(Section(), key, def); }
int CIniFile::ReadInteger(const UnicodeString& key, int def) { return FIniFile->ReadInteger(Section(), key, def); }
UnicodeString CIniFile::ReadString(const UnicodeString& key, const UnicodeString& def) {
  return FIniFile->ReadString(Section(), key, def);
}
void CIniFile::WriteBool(const UnicodeString& key, bool value) { FIniFile->WriteBool(Section(), key, value); }
void CIniFile::WriteInteger(const UnicodeString& key, int value) { FIniFile->WriteInteger(Section(), key, value); }
void CIniFile::WriteString(const UnicodeString& key, const UnicodeString& value) {
  FIniFile->WriteString(Section(), key, value);
}

void CIniFile::Load() {
  // Cleared at the start and not at the end, because LoadStandard sets it again when the add-in's
  // name or version differs from the file. That change must survive Load to be stored.
  FModified = false;
  FSection = u"STANDARD";
  LoadStandard();
  if (!FHeaderOnly) {
    FSection = u"COMMUNICATION";
    LoadCommunication();
    FSection = u"IMPORT";
    LoadImport();
    FSection = u"SPECIFIC";
    LoadSpecific();
  }
  FSection = u"NONE";
}

void CIniFile::Save() {
  if (!FModified) return;
  WriteBatched([this] { SaveSections(); });
  FModified = false;
}

void CIniFile::SaveSections() {
  FSection = u"STANDARD";
  SaveStandard();
  // A header-only object never loaded the other sections and holds only defaults for them. Writing
  // them would replace the stored settings.
  if (!FHeaderOnly) {
    FSection = u"COMMUNICATION";
    SaveCommunication();
    FSection = u"IMPORT";
    SaveImport();
    FSection = u"SPECIFIC";
    SaveSpecific();
  }
  FSection = u"NONE";
}

void CIniFile::LoadStandard() {
  FVersion = ReadString(u"Version", u"");
  FAddInName = ReadString(u"AddIn name", u"");
  // Kept as text and not as a bool because it has a third state, "never", beside "1" and "0".
  FShowFirstUseDialog = ReadString(u"Show first use dialog", u"1");
  FAddInIsActive = ReadBool(u"AddIn is active", true);
  AAddIn* addIn = GetCurrentAWUAddIn();
  // Without an add-in there is nothing to compare with, so the stored name and version stand as
  // read.
  if (!addIn) return;
  UnicodeString name = addIn->GetPlainAddInName();
  if (name != FAddInName) SetAddInName(name);
  bool versionChanged = false;
  UnicodeString version = addIn->GetFileVersion();
  if (version != FVersion) {
    SetVersion(version);
    versionChanged = true;
  }
  if (versionChanged && FShowFirstUseDialog.Trim().LowerCase() != u"never") SetShowFirstUseDialog(true);
}

void CIniFile::LoadCommunication() {
  FDetectionActive = ReadBool(u"Detection active", true);
  FUsedPort = ReadUsedPort();
  FMaxPortsNumber = ReadMaxPortsNumber();
  FUseInvalidPorts = ReadBool(u"Use invalid ports", false);
  FSupportedPortTypes = ReadString(u"Supported port types", u",Serial");
  FUsedPortType = ReadString(u"Used port type", u"");
  FLoggingActive = ReadBool(u"Logging active", true);
  FDetectionSoundOn = ReadBool(u"Detection sound on", false);
  FSupportModeOn = ReadBool(u"Support mode on", true);
}

void CIniFile::LoadImport() { FDataFileMode = ReadDataFileMode(); }

void CIniFile::SaveStandard() {
  WriteString(u"Version", FVersion);
  WriteString(u"AddIn name", FAddInName);
  WriteString(u"Show first use dialog", FShowFirstUseDialog);
  WriteBool(u"AddIn is active", FAddInIsActive);
}

void CIniFile::SaveCommunication() {
  WriteBool(u"Detection active", FDetectionActive);
  WriteInteger(u"Used port", FUsedPort);
  WriteInteger(u"Max. ports number", FMaxPortsNumber);
  WriteBool(u"Use invalid ports", FUseInvalidPorts);
  WriteString(u"Supported port types", FSupportedPortTypes);
  WriteString(u"Used port type", FUsedPortType);
  WriteBool(u"Logging active", FLoggingActive);
  WriteBool(u"Detection sound on", FDetectionSoundOn);
  WriteBool(u"Support mode on", FSupportModeOn);
}

void CIniFile::SaveImport() {
  // The member is a plain public int that can hold any value. One outside the table is written as
  // "none" instead of indexing past its end.
  int mode = FDataFileMode >= 0 && FDataFileMode <= 4 ? FDataFileMode : 0;
  WriteString(u"Data file mode", kDataFileModes[mode]);
}

void CIniFile::SetAddInIsActive(bool value) { Assign(FAddInIsActive, value); }
void CIniFile::SetVersion(const UnicodeString& value) { Assign(FVersion, value); }
void CIniFile::SetAddInName(const UnicodeString& value) { Assign(FAddInName, value); }
// Replaces whatever text was there, "never" included, so a caller that must respect "never" has to
// test for it first, as LoadStandard does.
void CIniFile::SetShowFirstUseDialog(bool value) { Assign(FShowFirstUseDialog, UnicodeString(value ? u"1" : u"0")); }
bool CIniFile::IsShowFirstUseDialog() { return FShowFirstUseDialog == u"1"; }
void CIniFile::SetDetectionActive(bool value) { Assign(FDetectionActive, value); }
void CIniFile::SetUsedPort(int value) { Assign(FUsedPort, value); }
void CIniFile::SetSupportedPortTypes(const UnicodeString& value) { Assign(FSupportedPortTypes, value); }
void CIniFile::SetUsedPortType(const UnicodeString& value) { Assign(FUsedPortType, value); }
void CIniFile::SetLoggingActive(bool value) { Assign(FLoggingActive, value); }
void CIniFile::SetDataFileMode(int value) { Assign(FDataFileMode, value); }
void CIniFile::SetDetectionSoundOn(bool value) { Assign(FDetectionSoundOn, value); }

// The earlier data file mode is not remembered: a file set to "log" comes back as "via" after
// support mode is switched off and on.
void CIniFile::SetSupportMode(bool on) {
  Assign(FSupportModeOn, on);
  Assign(FLoggingActive, on);
  Assign(FDataFileMode, on ? int(dfmVia) : int(dfmNone));
}

UnicodeString CIniFile::GetUsedPortName() {
  // Port numbers are stored from 0 and shown from 1, so 0 gives "COM 1" and 255 gives "COM 256".
  if (FUsedPort == -1) return UnicodeString();
  return u"COM " + System::Sysutils::IntToStr(FUsedPort + 1);
}

int CIniFile::ReadUsedPort() {
  int port = ReadInteger(u"Used port", -1);
  // Every negative value means "no fixed port" as -1 does.
  if (port >= 256 || port < 0) return -1;
  return port;
}

int CIniFile::ReadMaxPortsNumber() {
  int count = ReadInteger(u"Max. ports number", 20);
  // This is a count and not an index, so 256 is valid here while a port number ends at 255. A bad
  // value is replaced and not clamped: 257 gives 20.
  if (count <= 0 || count > 256) return 20;
  return count;
}

int CIniFile::ReadDataFileMode() {
  // A missing key reads as "via", but a key that is present and empty matches no word and gives 0.
  // The first table word found anywhere in the text wins, so "vialog" gives 1 for "log" although
  // "via" stands in front.
  UnicodeString mode = ReadString(u"Data file mode", u"via").LowerCase();
  for (int i = 0; i < 5; ++i)
    if (mode.Pos(kDataFileModes[i]) > 0) return i;
  return 0;
}

}  // namespace AWU
