/*
 * Reads and writes an ini file through the Windows profile functions, passing the file name with
 * each call, so no value is held in the object. CWIN_IniFile is a thin front: it makes a
 * CWIN_IniFileImp, hands it to its base and keeps a typed pointer to it. ReadString, ReadInteger,
 * WriteString and DeleteKey act on the current section in fSection, so the section must be set
 * first. Besides the file and section names, the state is the remembered Unicode answer and the
 * list of open batches.
 */
#include "io/Btl_ini_wininifile.h"

#include <memory>

#include "base/Btl_str_stringlist.h"
#include "io/Btl_strm_stream.h"
#include "system/Btl_file_utilities.h"

namespace BTL {

namespace {

// Counted in characters, not bytes. It is the first size of the heap buffers; the retry loops
// double it, to 131070, then 262140.
constexpr DWORD kBufferSize = 65535;

}  // namespace

CWIN_IniFileImp::~CWIN_IniFileImp() = default;

void CWIN_IniFileImp::Save() {
  if (System::Sysutils::FileExists(fFile)) {
    int attr = FileGetAttr(fFile);
    // An attribute value of 0x21 becomes 0x20: only the read-only bit goes. A value of -1
    // (attributes not readable) skips the change and still flushes, while a nonzero result of
    // FileSetAttr leaves without flushing.
    if (attr != -1 && (attr & faReadOnly) != 0 && FileSetAttr(fFile, attr & ~faReadOnly) != 0) return;
  }
  Flush();
}

// With three null arguments the call flushes instead of writing. It returns zero even then, so its
// result cannot show a failure and is not tested.
void CWIN_IniFileImp::Flush() { WritePrivateProfileStringW(nullptr, nullptr, nullptr, fFile.c_str()); }

void CWIN_IniFileImp::Begin() {
  Win::BeginProfileWrites(fFile.c_str());
  fBatches.push_back(fFile);
}

void CWIN_IniFileImp::End() {
  if (fBatches.empty()) return;
  // The file the batch was begun on, whatever the name is now.
  const UnicodeString file = fBatches.back();
  // Removed before the file is written, so an End that raises still closes its batch and the next
  // End meets the enclosing one. The name was copied because this destroys the list's own string.
  fBatches.pop_back();
  if (!Win::EndProfileWrites(file.c_str())) ThrowWriteError(file);
}

bool CWIN_IniFileImp::GetUseUnicode() {
  // While the file is missing, fUnicode stays -1 and the answer is false, so a file created later
  // is still examined.
  if (fUnicode == -1 && FileExists()) {
    CFileStream stream(fFile);
    fUnicode = stream.ReadUnicodeFileType() != uftNone ? 1 : 0;
  }
  return fUnicode == 1;
}

// The qualified name is needed: inside the class, the member hides the free function of the same
// name.
bool CWIN_IniFileImp::FileReadOnly() { return BTL::FileReadOnly(fFile); }

bool CWIN_IniFileImp::FileExists() { return System::Sysutils::FileExists(fFile); }

bool CWIN_IniFileImp::KeyExists(const UnicodeString& section, const UnicodeString& key) {
  WideChar buffer[5];
  // Four characters and the terminator are enough, since only zero or nonzero matters. A longer
  // value is cut and still counts; a missing key and an empty value both give 0.
  return GetPrivateProfileStringW(section.c_str(), key.c_str(), u"", buffer, 5, fFile.c_str()) != 0;
}

void CWIN_IniFileImp::ReadNames(const WideChar* section, TStrings* list) {
  CStringsUpdate update(list);
  // Cleared before reading, so an unknown section leaves an empty list and not the former entries.
  list->Clear();
  // A list the system had to cut (count = size - 2) is read again with room for more.
  std::unique_ptr<WideChar[]> buffer;
  DWORD size = kBufferSize;
  DWORD count = 0;
  for (;;) {
    buffer.reset(new WideChar[size]);
    count = GetPrivateProfileStringW(section, nullptr, nullptr, buffer.get(), size, fFile.c_str());
    if (count + 2 < size) break;
    size *= 2;
  }
  const WideChar* end = buffer.get() + count;
  // The names lie one after another, each ended by a null. For Full, null, Empty, null, q stops at
  // the first null, Full is added and p moves on to the E.
  for (const WideChar* p = buffer.get(); p < end && *p;) {
    const WideChar* q = p;
    while (q < end && *q) ++q;
    list->Add(UnicodeString(std::u16string_view(p, size_t(q - p))));
    p = q + 1;
  }
}

void CWIN_IniFileImp::ReadSections(TStrings* list) { ReadNames(nullptr, list); }

void CWIN_IniFileImp::ReadKeys(const UnicodeString& section, TStrings* list) { ReadNames(section.c_str(), list); }

void CWIN_IniFileImp::EraseSection(const UnicodeString& section) {
  // A null key removes the whole section with its keys.
  if (!WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, fFile.c_str())) ThrowWriteError();
}

void CWIN_IniFileImp::DeleteKey(const UnicodeString& key) {
  WritePrivateProfileStringW(fSection.c_str(), key.c_str(), nullptr, fFile.c_str());
}

int CWIN_IniFileImp::ReadInteger(const UnicodeString& key, int def) {
  // The result is unsigned; the cast restores the sign, so 4294967291 becomes -5.
  return int(GetPrivateProfileIntW(fSection.c_str(), key.c_str(), def, fFile.c_str()));
}

UnicodeString CWIN_IniFileImp::ReadString(const UnicodeString& key, const UnicodeString& def) {
  // Most values fit the stack buffer; one it cannot hold (count = size - 1) is read again
  // with room for more. The buffers are not cleared: the call writes what it returns.
  WideChar local[1024];
  DWORD count = GetPrivateProfileStringW(fSection.c_str(), key.c_str(), def.c_str(), local, 1024, fFile.c_str());
  // A value of 1022 characters is taken from here. One of exactly 1023 looks the same as a cut one
  // and is read again.
  if (count + 1 < 1024) return UnicodeString(std::u16string_view(local, count));
  std::unique_ptr<WideChar[]> buffer;
  for (DWORD size = kBufferSize;; size *= 2) {
    buffer.reset(new WideChar[size]);
    count = GetPrivateProfileStringW(fSection.c_str(), key.c_str(), def.c_str(), buffer.get(), size, fFile.c_str());
    if (count + 1 < size) break;
  }
  return UnicodeString(std::u16string_view(buffer.get(), count));
}

void CWIN_IniFileImp::WriteString(const UnicodeString& key, const UnicodeString& value) {
  if (!WritePrivateProfileStringW(fSection.c_str(), key.c_str(), value.c_str(), fFile.c_str())) ThrowWriteError();
}

void CWIN_IniFileImp::ThrowWriteError() const { ThrowWriteError(fFile); }

// Takes the name because End reports the file its batch was begun on, which need not be fFile any
// more.
void CWIN_IniFileImp::ThrowWriteError(const UnicodeString& file) const {
  UnicodeString format = I18N_Value(u"ids_BTL", u"kIDS_IniFileWriteError");
  const System::FmtArg args[] = {System::MakeFmtArg(file)};
  std::u16string formatted;
  System::FormatPrintfW(formatted, format.c_str(), size_t(format.Length()), args, 1);
  UnicodeString message(formatted);
  // A text that does not take the name (no repository) gets it behind.
  if (message.Pos(file) == 0) message += u": " + file;
  throw Exception(message);
}

// The base and fWinImp get the same object; the second pointer only gives access to what AIniImp
// does not declare.
CWIN_IniFile::CWIN_IniFile() : CWIN_IniFile(new CWIN_IniFileImp()) {}

CWIN_IniFile::CWIN_IniFile(const UnicodeString& fileName) : CWIN_IniFile(new CWIN_IniFileImp(fileName)) {}

CWIN_IniFile::CWIN_IniFile(const UnicodeString& fileName, const UnicodeString& section)
    : CWIN_IniFile(new CWIN_IniFileImp(fileName)) {
  setSection(section);
}

bool CWIN_IniFile::CreateNewUnicodeIniFile() {
  const UnicodeString& file = fWinImp->getFileArg();
  if (System::Sysutils::FileExists(file)) return false;
  CFileStream stream(file, fomCreate, fsmDenyNone);
  // The profile functions write UTF-16 only to a file that already has this mark, so it must be
  // there before the first text outside the ANSI code page is written.
  stream.WriteUnicodeFileType(uftUTF16LE);
  return true;
}

void CWIN_IniFile::DiscardCache() { GetPrivateProfileIntW(u"s", u"k", 0, u"file"); }

}  // namespace BTL
