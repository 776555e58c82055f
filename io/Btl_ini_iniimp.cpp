#include "io/Btl_ini_iniimp.h"

#include <cfloat>
#include <cmath>

#include "base/Btl_str_utilitiesw.h"
#include "base/Btl_str_stringlist.h"
#include "system/Btl_file_utilities.h"
#include "system/Btl_pathnames.h"

namespace BTL {

using System::UTF8String;

namespace {

// The bytes of a text read as ANSI characters, and back.
UnicodeString BytesAsAnsi(const std::string& bytes) { return UnicodeString(AnsiString(std::string_view(bytes))); }
std::string AnsiAsBytes(const UnicodeString& text) { return AnsiString(text).str(); }

UnicodeString WrapUtf8(const UnicodeString& text) { return BytesAsAnsi(text.ToUtf8()); }
UnicodeString UnwrapUtf8(const UnicodeString& text) {
  return UnicodeString(UTF8String(std::string_view(AnsiAsBytes(text))));
}

// Key and value of a line key=value; false without "=".
bool SplitLine(const UnicodeString& line, UnicodeString& key, UnicodeString& value) {
  int p = line.Pos(u"=");
  if (p == 0) return false;
  key = System::Sysutils::Trim(line.SubString(1, p - 1));
  value = System::Sysutils::Trim(line.SubString(p + 1, line.Length() - p));
  return true;
}

}  // namespace

AIniImp::AIniImp(const UnicodeString& fileName, __int64 userId) : fUserId(userId) { AIniImp::SetFile(fileName); }

AIniImp::~AIniImp() = default;

void AIniImp::SetFile(const UnicodeString& fileName) {
  fFile = fileName;
  fPath = BTL::ExtractFilePath(fileName);
  fFileName = System::Sysutils::ExtractFileName(fileName);
}

bool AIniImp::SectionExists(const UnicodeString& section) {
  CStringList keys;
  ReadKeys(section, keys);
  return keys.getCount() > 0;
}

bool AIniImp::KeyExists(const UnicodeString& section, const UnicodeString& key) {
  CStringList keys;
  ReadKeys(section, keys);
  return keys.IndexOf(key) >= 0;
}

void AIniImp::ReadValues(const UnicodeString& section, TStrings* list) {
  CIniImpSection guard(this, section);
  list->Clear();
  CStringList keys;
  ReadKeys(section, keys);
  for (int i = 0; i < keys.getCount(); ++i) list->Add(ReadString(keys[i], UnicodeString()));
}

void AIniImp::ReadSectionValues(const UnicodeString& section, TStrings* list) {
  CIniImpSection guard(this, section);
  list->Clear();
  CStringList keys;
  ReadKeys(section, keys);
  for (int i = 0; i < keys.getCount(); ++i) list->Add(keys[i] + u"=" + ReadString(keys[i], UnicodeString()));
}

void AIniImp::ReadSectionValues2(const UnicodeString& section, TStrings* keys, TStrings* values) {
  CIniImpSection guard(this, section);
  keys->Clear();
  values->Clear();
  ReadKeys(section, keys);
  for (int i = 0; i < keys->Count(); ++i) values->Add(ReadString(keys->Strings(i), UnicodeString()));
}

void AIniImp::WriteMissingSectionValues(const UnicodeString& section, TStrings* lines) {
  CSortedStringList present;
  ReadKeys(section, present);
  CIniImpSection guard(this, section);
  UnicodeString key, value;
  for (int i = 0; i < lines->Count(); ++i) {
    if (!SplitLine(lines->Strings(i), key, value)) continue;
    if (present.Contains(key)) continue;
    WriteString(key, value);
  }
}

void AIniImp::WriteSectionValues(const UnicodeString& section, TStrings* lines) {
  CIniImpSection guard(this, section);
  UnicodeString key, value;
  for (int i = 0; i < lines->Count(); ++i) {
    if (SplitLine(lines->Strings(i), key, value)) WriteString(key, value);
  }
}

void AIniImp::Clear() {
  CStringList sections;
  ReadSections(sections);
  for (int i = 0; i < sections.getCount(); ++i) EraseSection(sections[i]);
}

bool AIniImp::ReadBool(const UnicodeString& key, bool def) {
  return System::Sysutils::StrToIntDef(ReadString(key, UnicodeString()), def ? 1 : 0) != 0;
}

char AIniImp::ReadChar(const UnicodeString& key, char def) {
  UnicodeString text = ReadString(key, UnicodeString(WideChar(static_cast<unsigned char>(def))));
  return text.IsEmpty() ? '\0' : static_cast<char>(text[1] & 0xFF);
}

WideChar AIniImp::ReadWChar(const UnicodeString& key, WideChar def) {
  UnicodeString text = ReadString(key, UnicodeString(def));
  return text.IsEmpty() ? WideChar(0) : text[1];
}

int AIniImp::ReadInteger(const UnicodeString& key, int def) {
  return System::Sysutils::StrToIntDef(ReadString(key, UnicodeString()), def);
}

__int64 AIniImp::ReadInt64(const UnicodeString& key, __int64 def) {
  return System::Sysutils::StrToInt64Def(ReadString(key, UnicodeString()), def);
}

double AIniImp::ReadFloat(const UnicodeString& key, double def) {
  UnicodeString text = ReadString(key, UnicodeString());
  if (text == u"+oo") return DBL_MAX;
  if (text == u"-oo") return -DBL_MAX;
  return BTL::ToDoubleDef(text, def);
}

void AIniImp::WriteBool(const UnicodeString& key, bool value) { WriteString(key, value ? u"1" : u"0"); }

void AIniImp::WriteChar(const UnicodeString& key, char value) {
  WriteString(key, UnicodeString(WideChar(static_cast<unsigned char>(value))));
}

void AIniImp::WriteWChar(const UnicodeString& key, WideChar value) { WriteString(key, UnicodeString(value)); }

void AIniImp::WriteInteger(const UnicodeString& key, int value) { WriteString(key, System::Sysutils::IntToStr(value)); }

void AIniImp::WriteInt64(const UnicodeString& key, __int64 value) {
  WriteString(key, System::Sysutils::IntToStr(value));
}

void AIniImp::WriteFloat(const UnicodeString& key, double value) {
  UnicodeString text = System::Sysutils::FloatToStr(value);
  // Fifteen digits of the largest doubles (and infinities) round beyond the range and would
  // read back as the default: they are stored as the words that read back as the extremes.
  double check;
  if (!std::isnan(value) && !BTL::ToDouble(text, check)) text = value > 0 ? u"+oo" : u"-oo";
  WriteString(key, text);
}

UnicodeString AIniImp::ReadUTF8String(const UnicodeString& key, const UnicodeString& def) {
  return UnwrapUtf8(ReadString(WrapUtf8(key), WrapUtf8(def)));
}

void AIniImp::WriteUTF8String(const UnicodeString& key, const UnicodeString& value) {
  WriteString(WrapUtf8(key), WrapUtf8(value));
}

AnsiString AIniImp::ReadBinaryData(const UnicodeString& key) {
  return BTL::HexToBinaryData(ReadString(key, UnicodeString()));
}

int AIniImp::ReadBinaryData(const UnicodeString& key, void* buffer, int size) {
  UnicodeString text = ReadString(key, UnicodeString());
  if (buffer && size > 0) BTL::HexToBinaryData(text, buffer, size);
  return text.Length() / 2;
}

void AIniImp::WriteBinaryData(const UnicodeString& key, const void* data, int size) {
  WriteString(key, data && size > 0 ? BTL::BinaryDataToHexW(data, size) : UnicodeString());
}

// ---------------------------------------------------------------------------
CIniImpSection::CIniImpSection(AIniImp* imp, const UnicodeString& section) : fImp(imp), fSaved(imp->getSection()) {
  fImp->SetSection(section);
}

CIniImpSection::~CIniImpSection() { fImp->SetSection(fSaved); }

// ---------------------------------------------------------------------------
ACustomIniFileImp::~ACustomIniFileImp() { delete fIniFile; }

// Without an ini object (made without a file, no SetFile yet) reads give their defaults,
// there is nothing to save or remove, and writes raise.
namespace {

System::Inifiles::TCustomIniFile& ForWriting(System::Inifiles::TCustomIniFile* ini) {
  if (!ini) throw System::Inifiles::EIniFileException(u"No ini file to write to");
  return *ini;
}

}  // namespace

void ACustomIniFileImp::Save() {
  if (fIniFile) fIniFile->UpdateFile();
}

bool ACustomIniFileImp::FileReadOnly() { return fIniFile && BTL::FileReadOnly(fIniFile->FileName()); }

bool ACustomIniFileImp::FileExists() { return fIniFile && System::Sysutils::FileExists(fIniFile->FileName(), true); }

bool ACustomIniFileImp::SectionExists(const UnicodeString& section) {
  return fIniFile && fIniFile->SectionExists(section);
}

bool ACustomIniFileImp::KeyExists(const UnicodeString& section, const UnicodeString& key) {
  return fIniFile && fIniFile->ValueExists(section, key);
}

void ACustomIniFileImp::ReadSections(TStrings* list) {
  if (fIniFile)
    fIniFile->ReadSections(list);
  else
    list->Clear();
}

void ACustomIniFileImp::ReadKeys(const UnicodeString& section, TStrings* list) {
  if (fIniFile)
    fIniFile->ReadSection(section, list);
  else
    list->Clear();
}

void ACustomIniFileImp::ReadSectionValues(const UnicodeString& section, TStrings* list) {
  if (fIniFile)
    fIniFile->ReadSectionValues(section, list);
  else
    list->Clear();
}

void ACustomIniFileImp::EraseSection(const UnicodeString& section) {
  if (fIniFile) fIniFile->EraseSection(section);
}

void ACustomIniFileImp::DeleteKey(const UnicodeString& key) {
  if (fIniFile) fIniFile->DeleteKey(fSection, key);
}

bool ACustomIniFileImp::ReadBool(const UnicodeString& key, bool def) {
  return fIniFile ? fIniFile->ReadBool(fSection, key, def) : def;
}

int ACustomIniFileImp::ReadInteger(const UnicodeString& key, int def) {
  return fIniFile ? fIniFile->ReadInteger(fSection, key, def) : def;
}

UnicodeString ACustomIniFileImp::ReadString(const UnicodeString& key, const UnicodeString& def) {
  return fIniFile ? fIniFile->ReadString(fSection, key, def) : def;
}

void ACustomIniFileImp::WriteBool(const UnicodeString& key, bool value) {
  ForWriting(fIniFile).WriteBool(fSection, key, value);
}

void ACustomIniFileImp::WriteInteger(const UnicodeString& key, int value) {
  ForWriting(fIniFile).WriteInteger(fSection, key, value);
}

void ACustomIniFileImp::WriteString(const UnicodeString& key, const UnicodeString& value) {
  ForWriting(fIniFile).WriteString(fSection, key, value);
}

// ---------------------------------------------------------------------------
CIniFileImp::CIniFileImp(const UnicodeString& fileName) : ACustomIniFileImp(fileName) {
  fIniFile = new System::Inifiles::TIniFile(fileName);
}

void CIniFileImp::SetFile(const UnicodeString& fileName) {
  if (fIniFile && fPath + fFileName == fileName) return;
  delete fIniFile;
  fIniFile = nullptr;
  AIniImp::SetFile(fileName);
  fIniFile = new System::Inifiles::TIniFile(fileName);
}

}  // namespace BTL
