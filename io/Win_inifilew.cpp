/*
 * Reads and writes INI settings through the Windows profile functions, with one wide class, one
 * 8-bit class and two thin ones that forward to an fIni member. Init stores section and file name,
 * which later calls pass on. Typed getters mostly fetch a text and parse it, and typed writers
 * format a text and end in Write, which reports failure through ThrowLastError. Each class has its
 * own static default folder; it is joined to the name during Init, so SetPath has to come first.
 * PrepareWrite belongs before the writes when the file may be read-only.
 */
#include "io/Win_inifilew.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Btl_str_utilitiesa.h"
#include "base/Btl_str_utilitiesw.h"
#include "system/Btl_file_utilities.h"
#include "system/win/Win_error.h"
#include "ui/draw/Btl_msgbox.h"

namespace WIN {

namespace {

// Starting size in characters, not bytes. Longer values are still read whole, only with more than
// one call.
constexpr unsigned kValueSize = 32768;

// A value read by read(buffer, size) -> count; a value the buffer could not hold (count =
// size - 1) is read again with room for more, so values come back whole.
template <class C, class F>
std::basic_string<C> ReadWhole(F read) {
  // The buffer is filled anew on each round, so read must be repeatable and must return the count
  // without the final zero.
  std::vector<C> buffer;
  unsigned size = kValueSize;
  unsigned count = 0;
  for (;;) {
    buffer.assign(size, 0);
    count = unsigned(read(buffer.data(), size));
    // With size 32768 a count of 32767 may mean a cut value, so it is read again with 65536. A
    // value of exactly that length costs one extra round and comes back the same.
    if (count + 1 < size) break;
    size *= 2;
  }
  return std::basic_string<C>(buffer.data(), count);
}
constexpr UINT kWarningFlags = 0x30;

// "+oo" and "-oo" stand for the ends of the float range; any other text is read as a
// classic number ("." decimal point, optional exponent) after leading blanks; what follows
// is ignored. A text that does not start with a number gives def.
float ParseFloat(const std::string& text, float def) {
  // Compared with the whole text and in this spelling only, before blanks are skipped: " +oo"
  // falls through to the number rules and gives def.
  if (text == "+oo") return FLT_MAX;
  if (text == "-oo") return -FLT_MAX;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  // The sign is taken here because from_chars accepts no leading '+'. It is applied on return, so
  // the value stays non-negative until then.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const char* begin = text.data() + i;
  const char* end = text.data() + text.size();
  // Only digits may start the number: no "inf", "nan" or hexadecimal forms.
  bool digit = begin < end && (*begin >= '0' && *begin <= '9');
  // Lets ".5" through while a lone "." gives def.
  bool pointDigit = begin + 1 < end && *begin == '.' && begin[1] >= '0' && begin[1] <= '9';
  if (!digit && !pointDigit) return def;
  double value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: the largest float or zero.
    bool tiny = false;
    for (const char* p = begin; p < end; ++p) {
      if (*p == 'e' || *p == 'E') {
        // Only the sign after the first exponent letter decides: "1e400" ends up as the largest
        // float, "1e-400" as 0.
        tiny = p + 1 < end && p[1] == '-';
        break;
      }
    }
    value = tiny ? 0.0 : DBL_MAX;
  } else if (ec != std::errc()) {
    return def;
  }
  // The value can fit a double and still exceed a float, as 1e39 does. It is limited before the
  // cast, and only the upper end needs a test because the sign is still apart.
  if (value > FLT_MAX) value = FLT_MAX;
  return static_cast<float>(negative ? -value : value);
}

// Six significant digits, the shorter of plain and exponential notation, ".".
std::u16string FormatFloat(float value) { return System::PrintfW(u"%g", static_cast<double>(value)); }

// The text's UTF-8 bytes, one ANSI character per byte, and back.
UnicodeString Utf8AsAnsiChars(const UnicodeString& text) {
  // With code page 1252 the letter ä becomes the two characters Ã¤, whose ANSI bytes are its UTF-8
  // bytes C3 A4. In a file stored as ANSI the entry is therefore plain UTF-8.
  std::string bytes = text.ToUtf8();
  return UnicodeString(AnsiString(std::string_view(bytes)));
}
UnicodeString AnsiCharsAsUtf8(const UnicodeString& text) {
  // The reverse order: back to one byte per character first, then the bytes are read as UTF-8.
  AnsiString bytes(text);
  return UnicodeString(UTF8String(std::string_view(bytes.c_str(), size_t(bytes.Length()))));
}

// UnicodeString for wide characters, AnsiString for 8-bit ones.
template <class C>
using StringOf = std::conditional_t<std::is_same_v<C, WideChar>, UnicodeString, AnsiString>;

template <class S>
bool StripBrackets(S& text) {
  // These strings count from 1. "[a,b]" has length 5 and gives SubString(2, 3), which is "a,b";
  // "[]" gives an empty text. A single "[" is too short and stays as it is.
  if (text.Length() > 1 && text[1] == '[' && text[text.Length()] == ']') {
    text = text.SubString(2, text.Length() - 2);
    return true;
  }
  return false;
}

// The first count characters of a list or value converted to the other character width
// into buffer, then one zero; never more than size characters in all.
template <class From, class To>
void CopyConverted(const From* text, int count, To* buffer, unsigned size) {
  if (!buffer || size == 0) return;
  // The length is passed along because section and key lists hold zeros between the names; a
  // zero-terminated copy would stop after the first name. A negative count is taken as 0.
  StringOf<To> converted(StringOf<From>(std::basic_string_view<From>(text, size_t(count > 0 ? count : 0))));
  // One place is kept for the final zero, so at most size - 1 characters are copied.
  size_t n = std::min(size_t(converted.Length()), size_t(size - 1));
  std::copy(converted.c_str(), converted.c_str() + n, buffer);
  buffer[n] = 0;
}

// A read of read(buffer, size) -> count in the other character width, converted into
// buffer; the count read.
template <class From, class To, class F>
int ReadConverted(To* buffer, unsigned size, F read) {
  // At least one element, so that data() points to real storage even for size 0.
  std::vector<From> other(size > 0 ? size : 1, 0);
  int count = int(read(other.data(), size));
  CopyConverted(other.data(), count, buffer, size);
  // This is the count in the source width, as the profile function returned it, not the number of
  // characters copied into buffer.
  return count;
}

// value against the two words, ignoring case; def when it is neither.
template <class S>
bool MatchBool(const S& value, const S& trueWord, const S& falseWord, bool def) {
  // Both sides are upper-cased, so "true" matches "TRUE". Any other word, such as "yes", leaves
  // the decision to def.
  S upper = AnsiUpperCase(value);
  if (upper == AnsiUpperCase(trueWord)) return true;
  if (upper == AnsiUpperCase(falseWord)) return false;
  return def;
}

// Init (section, file name): a name without folder gets the default folder.
template <class S>
S JoinDefaultFolder(const S& defaultFolder, const S& fileName) {
  if (fileName.IsEmpty()) return S();
  // Plain concatenation: the default folder has to end with its delimiter. "C:\cfg\" and "a.ini"
  // give "C:\cfg\a.ini", while "sub\a.ini" already has a folder and stays unchanged.
  if (ExtractFilePath(UnicodeString(fileName)).IsEmpty()) return defaultFolder + fileName;
  return fileName;
}

bool ShowWarning(const UnicodeString& fileName, bool applyEscapes) {
  // The result tells whether the file is read-only, not whether a box was shown: without the text
  // table _g_IDS the warning is left out and true is still returned.
  if (!BTL::FileReadOnly(fileName)) return false;
  if (_g_IDS) {
    UnicodeString text = _g_IDS->ValueEvalSect(u"ids_BTL", u"IDS_IniFileReadOnlyWarning", fileName);
    if (applyEscapes) text = BTL::ApplyEscapeSequences(text);
    BTL::MessageBox1(text, kWarningFlags);
  }
  return true;
}

// Clears the read-only attribute; 0, or the error code of the change.
int ClearReadOnly(const UnicodeString& fileName, bool& cleared) {
  cleared = false;
  int attr = FileGetAttr(fileName);
  // A missing file (-1) and a writable one both count as success with nothing changed, so cleared
  // stays false.
  if (attr == -1 || (attr & faReadOnly) == 0) return 0;
  // Only the one bit is removed; the other attributes are written back as they were.
  int rc = FileSetAttr(fileName, attr & ~faReadOnly);
  cleared = rc == 0;
  return rc;
}

}  // namespace

// ---------------------------------------------------------------------------
// CIniFileW

UnicodeString CIniFileW::smPath;

CIniFileW::CIniFileW() = default;

// The unnamed int only selects this overload. The file name comes before the section here, the
// default folder is not applied, and both flags are set even when the texts are empty.
CIniFileW::CIniFileW(int, const UnicodeString& fileName, const UnicodeString& section)
    : fSection(section), fFileName(fileName), fHasSection(true), fHasFile(true) {}

CIniFileW::CIniFileW(const UnicodeString& section) { Init(section); }

CIniFileW::CIniFileW(const UnicodeString& section, const UnicodeString& fileName) { Init(section, fileName); }

CIniFileW::CIniFileW(const UnicodeString& section, const UnicodeString& fileName, const UnicodeString& path) {
  Init(section, fileName, path);
}

// Goes through the same reset as Init; no file handle is held between calls.
CIniFileW::~CIniFileW() { Clear(); }

// Shared by all objects of this class and read only in the two-argument Init. Objects that are
// already set up keep their file name.
void CIniFileW::SetPath(const UnicodeString& path) { smPath = path; }

void CIniFileW::Init(const UnicodeString& section) {
  Clear();
  // No file is set here, so the reads and writes go to the profile functions without a file name,
  // which work on Win.ini.
  SetSection(section);
}

void CIniFileW::Init(const UnicodeString& section, const UnicodeString& fileName) {
  Clear();
  SetSection(section);
  fFileName = JoinDefaultFolder(smPath, fileName);
  // The flag follows the joined name. An empty file name stays empty even with a default folder
  // set, and the object then works without a file.
  fHasFile = !fFileName.IsEmpty();
}

void CIniFileW::Init(const UnicodeString& section, const UnicodeString& fileName, const UnicodeString& path) {
  Clear();
  SetSection(section);
  // The path goes in front as it is, with no delimiter added and without regard to smPath. A path
  // without a file name is ignored.
  if (!fileName.IsEmpty()) fFileName = path + fileName;
  fHasFile = !fileName.IsEmpty();
}

void CIniFileW::Clear() {
  fSection = UnicodeString();
  fFileName = UnicodeString();
  fHasSection = false;
  fHasFile = false;
}

void CIniFileW::SetSection(const UnicodeString& section) {
  // The file name is left alone, so one object can move through several sections of the same file.
  fSection = section;
  fHasSection = !section.IsEmpty();
}

bool CIniFileW::FileExists() const { return System::Sysutils::FileExists(fFileName); }

bool CIniFileW::FileReadOnly() const { return BTL::FileReadOnly(fFileName); }

bool CIniFileW::ShowReadOnlyWarinig() const { return ShowWarning(fFileName, false); }

// A null key asks the profile function for the key names, each ended by a zero, which is how
// GetKeys uses it.
DWORD CIniFileW::Read(const WideChar* key, const WideChar* def, WideChar* buffer, DWORD size) const {
  if (fHasFile) return GetPrivateProfileStringW(SectionArg(), key, def, buffer, size, FileArg());
  return GetProfileStringW(SectionArg(), key, def, buffer, size);
}

// The shared write call without an exception. A null value deletes the key, and a null key deletes
// the whole section.
bool CIniFileW::Remove(const WideChar* key, const WideChar* value) {
  if (fHasFile) return WritePrivateProfileStringW(SectionArg(), key, value, FileArg()) != 0;
  return WriteProfileStringW(SectionArg(), key, value) != 0;
}

bool CIniFileW::Write(const WideChar* key, const WideChar* value) {
  if (Remove(key, value)) return true;
  // ThrowLastError can also return normally, for example when no error code is set, so the false
  // after it is reachable and callers should still look at the result.
  ThrowLastError();
  return false;
}

int CIniFileW::ReadToAnsi(const WideChar* key, const WideChar* def, char* buffer, unsigned size) const {
  // The read is done in wide characters and only the finished result is converted, with the zeros
  // in a key list kept.
  return ReadConverted<WideChar>(buffer, size,
                                 [&](WideChar* wide, unsigned n) { return Read(key, def, wide, n); });
}

UnicodeString CIniFileW::ReadValue(const UnicodeString& key, const UnicodeString& def) const {
  // Goes through ReadWhole, so the length is not limited as it is in the overloads that take the
  // caller's buffer.
  return UnicodeString(ReadWhole<WideChar>(
      [&](WideChar* buffer, unsigned size) { return Read(key.c_str(), def.c_str(), buffer, size); }));
}

int CIniFileW::GetSections(WideChar* buffer, unsigned size) const {
  // A null section makes the profile function list the section names, so the section stored in the
  // object plays no part.
  if (fHasFile) return int(GetPrivateProfileStringW(nullptr, nullptr, u"", buffer, size, FileArg()));
  return int(GetProfileStringW(nullptr, nullptr, u"", buffer, size));
}

int CIniFileW::GetSections(char* buffer, unsigned size) const {
  return ReadConverted<WideChar>(buffer, size, [&](WideChar* wide, unsigned n) { return GetSections(wide, n); });
}

int CIniFileW::GetKeys(WideChar* buffer, unsigned size) const { return int(Read(nullptr, u"", buffer, size)); }

int CIniFileW::GetKeys(char* buffer, unsigned size) const { return ReadToAnsi(nullptr, u"", buffer, size); }

int CIniFileW::GetString(const UnicodeString& key, WideChar* buffer, unsigned size, const WideChar* def) const {
  // A value longer than the buffer is cut to size - 1 characters; the overloads that return a
  // string do not cut.
  return int(Read(key.c_str(), def, buffer, size));
}

int CIniFileW::GetString(const AnsiString& key, char* buffer, unsigned size, const char* def) const {
  UnicodeString wideKey(key);
  UnicodeString wideDef = def ? UnicodeString(def) : UnicodeString();
  // A null and an empty default are both passed on as null. wideDef is a named local so that its
  // characters live until the call is over.
  return ReadToAnsi(wideKey.c_str(), wideDef.IsEmpty() ? nullptr : wideDef.c_str(), buffer, size);
}

bool CIniFileW::GetString(const UnicodeString& key, UnicodeString& value) const {
  return GetString(key, value, UnicodeString());
}

bool CIniFileW::GetString(const UnicodeString& key, UnicodeString& value, const UnicodeString& def) const {
  value = ReadValue(key, def);
  // An empty value and a missing key both give false. With a non-empty def a missing key gives
  // true, because def then arrives as the value.
  return !value.IsEmpty();
}

UnicodeString CIniFileW::GetVclString(const UnicodeString& key) { return ReadValue(key, UnicodeString()); }

UnicodeString CIniFileW::GetVclString(const UnicodeString& key, const UnicodeString& def) {
  return ReadValue(key, def);
}

AnsiString CIniFileW::GetAnsiString(const AnsiString& key, const char* def) const {
  // Read wide and converted at the end, so characters outside the ANSI code page do not survive.
  return AnsiString(ReadValue(UnicodeString(key), def ? UnicodeString(def) : UnicodeString()));
}

UnicodeString CIniFileW::GetUnicodeString(const UnicodeString& key, const WideChar* def) const {
  return ReadValue(key, def ? UnicodeString(def) : UnicodeString());
}

UTL::CString CIniFileW::GetSTDString(const AnsiString& key, const char* def) const {
  AnsiString text = GetAnsiString(key, def);
  return UTL::CString(text.c_str());
}

UnicodeString CIniFileW::GetEscSeqString(const UnicodeString& key, const WideChar* def) const {
  UnicodeString value;
  // The default takes the same way as a stored value and is unescaped too, so pass it in its
  // escaped form.
  GetString(key, value, def ? UnicodeString(def) : UnicodeString());
  return BTL::ApplyEscapeSequences(value);
}

bool CIniFileW::GetCommaText(const UnicodeString& key, UnicodeString& value, const UnicodeString& def) const {
  bool found = GetString(key, value, def);
  // The result was fixed before the brackets come off: a stored "[]" returns true with an empty
  // value. Brackets around a default are removed as well.
  if (found) StripBrackets(value);
  return found;
}

UnicodeString CIniFileW::GetCommaText(const UnicodeString& key, const UnicodeString& def) const {
  UnicodeString value;
  GetCommaText(key, value, def);
  return value;
}

UnicodeString CIniFileW::GetUTF8String(const UnicodeString& key, const UnicodeString& def) {
  UnicodeString value;
  // Key and default are put into the same form as the stored entries. The default is decoded again
  // below, so the caller gets it back in its own form.
  if (!GetString(Utf8AsAnsiChars(key), value, Utf8AsAnsiChars(def))) return UnicodeString();
  return AnsiCharsAsUtf8(value);
}

bool CIniFileW::GetBool(const UnicodeString& key, const UnicodeString& trueWord, const UnicodeString& falseWord,
                        bool def) const {
  UnicodeString value;
  // An empty entry counts as missing and gives def, the same as a word that matches neither side.
  if (!GetString(key, value)) return def;
  return MatchBool(value, trueWord, falseWord, def);
}

bool CIniFileW::GetBool(const UnicodeString& key, bool def) const { return GetBool(key, u"TRUE", u"FALSE", def); }

int CIniFileW::GetInt(const UnicodeString& key, int def) const {
  // The profile function parses the number itself, so the value does not pass through ReadValue
  // and the rules of GetInt64 do not apply here.
  if (fHasFile) return int(GetPrivateProfileIntW(SectionArg(), key.c_str(), def, FileArg()));
  return int(GetProfileIntW(SectionArg(), key.c_str(), def));
}

__int64 CIniFileW::GetInt64(const UnicodeString& key, __int64 def) const {
  UnicodeString value;
  if (!GetString(key, value)) return def;
  // A text that is no number gives def and raises no exception.
  return StrToInt64Def(value, def);
}

float CIniFileW::GetFloat(const UnicodeString& key, float def) const {
  UnicodeString value;
  if (!GetString(key, value)) return def;
  // ParseFloat works on 8-bit text; digits, sign, point and exponent are the same bytes in UTF-8.
  return ParseFloat(value.ToUtf8(), def);
}

bool CIniFileW::WriteString(const UnicodeString& key, const UnicodeString& value) {
  return Write(key.c_str(), value.c_str());
}

bool CIniFileW::WriteEscSeqString(const UnicodeString& key, const UnicodeString& value) {
  // The counterpart of GetEscSeqString; the two must be used together, or the escape signs show up
  // in the value.
  return WriteString(key, BTL::InsertEscapeSequences(value));
}

bool CIniFileW::WriteCommaText(const UnicodeString& key, const UnicodeString& value) {
  // The profile functions drop a pair of quotation marks around a value when reading. The brackets
  // keep a list such as "a b","c d" from losing its outer marks, and GetCommaText takes them off.
  return WriteString(key, u"[" + value + u"]");
}

bool CIniFileW::WriteUTF8String(const UnicodeString& key, const UnicodeString& value) {
  // The key is encoded too, so an entry written here with a non-ASCII key is found again only
  // through GetUTF8String.
  return WriteString(Utf8AsAnsiChars(key), Utf8AsAnsiChars(value));
}

bool CIniFileW::WriteBool(const UnicodeString& key, bool value, const UnicodeString& trueWord,
                          const UnicodeString& falseWord) {
  // The words must be the ones later given to GetBool, otherwise reading falls back to its
  // default.
  return WriteString(key, value ? trueWord : falseWord);
}

bool CIniFileW::WriteBool(const UnicodeString& key, bool value) { return WriteBool(key, value, u"TRUE", u"FALSE"); }

bool CIniFileW::WriteInt(const UnicodeString& key, int value) { return WriteString(key, IntToStr(value)); }

bool CIniFileW::WriteInt64(const UnicodeString& key, __int64 value) { return WriteString(key, IntToStr(value)); }

bool CIniFileW::WriteFloat(const UnicodeString& key, float value) {
  // Six digits are kept, so 0.1234567 is stored as 0.123457 and reads back slightly changed.
  return WriteString(key, UnicodeString(FormatFloat(value)));
}

bool CIniFileW::WriteSTDString(const UnicodeString& key, const UTL::CString& value) {
  return WriteString(key, UnicodeString(AnsiString(std::string_view(value))));
}

// Calls Remove and not Write: a failure comes back as false and raises nothing.
bool CIniFileW::DeleteKey(const UnicodeString& key) { return Remove(key.c_str(), nullptr); }

bool CIniFileW::DeleteSection() { return Remove(nullptr, nullptr); }

int CIniFileW::PrepareWrite() {
  // 0 means nothing stands in the way or there is no file to prepare; any other result is the
  // error code of the attribute change.
  if (!fHasFile) return 0;
  bool cleared = false;
  int rc = ClearReadOnly(fFileName, cleared);
  // Flushed only after the attribute was really changed, since a file that was writable all along
  // needs no new start.
  if (cleared) Flush();
  return rc;
}

void CIniFileW::Flush() {
  // With the three texts null the call writes nothing and makes the system flush its cached copy
  // of the named file.
  if (fHasFile) WritePrivateProfileStringW(nullptr, nullptr, nullptr, FileArg());
}

void CIniFileW::DiscardCache() {
  if (fHasFile) {
    // The number read is dropped; the call is made for its side effect alone. The names need not
    // exist, as a missing key simply yields the 0 passed as default.
    GetPrivateProfileIntW(u"s", u"k", 0, u"file");
  } else {
    WriteProfileStringW(nullptr, nullptr, nullptr);
  }
}

// ---------------------------------------------------------------------------
// CIniFileW2

UnicodeString CIniFileW2::smPath;

// A folder of its own: setting it does not change the one of CIniFileW, nor the other way round.
void CIniFileW2::SetPath(const UnicodeString& path) { smPath = path; }

void CIniFileW2::Init(const UnicodeString& section, const UnicodeString& fileName) {
  // The name is complete after the join. The empty third argument selects the Init that only puts
  // a path in front, so no second default folder is applied.
  fIni.Init(section, JoinDefaultFolder(smPath, fileName), UnicodeString());
}

// Unlike the other classes it has the escape sequences in the message text resolved before the box
// is shown.
bool CIniFileW2::ShowReadOnlyWarinig() const { return ShowWarning(fIni.GetIniFileName(), true); }

// ---------------------------------------------------------------------------
// CIniFileOld

UnicodeString CIniFileOld::smPath;

void CIniFileOld::SetPath(const UnicodeString& path) { smPath = path; }

void CIniFileOld::Init(const UnicodeString& section, const UnicodeString& fileName) {
  // The folder goes in front of any non-empty name, also one that has a folder already, so callers
  // pass bare names. An empty name stays empty and leaves the object without a file.
  fIni.Init(section, fileName.IsEmpty() ? fileName : smPath + fileName, UnicodeString());
}

DWORD CIniFileOld::ReadAnsi(const char* key, const char* def, char* buffer, unsigned size) const {
  // Returns before the conversions; the buffer, if there is one, is not touched.
  if (!buffer || size == 0) return 0;
  // The wide texts are converted for the 8-bit call and kept in locals, because the pointers
  // passed below must stay valid until it returns.
  AnsiString section(fIni.fSection);
  AnsiString file(fIni.fFileName);
  return GetPrivateProfileStringA(section.c_str(), key, def, buffer, size, fIni.fHasFile ? file.c_str() : nullptr);
}

bool CIniFileOld::GetSections(char* buffer, unsigned size) const {
  if (!buffer || size == 0) return false;
  AnsiString file(fIni.fFileName);
  // True when at least one section name was found; unlike CIniFileW the number of characters is
  // not returned.
  return GetPrivateProfileStringA(nullptr, nullptr, "", buffer, size, fIni.fHasFile ? file.c_str() : nullptr) != 0;
}

bool CIniFileOld::GetKeys(char* buffer, unsigned size) const { return ReadAnsi(nullptr, "", buffer, size) != 0; }

bool CIniFileOld::GetString(const AnsiString& key, char* buffer, unsigned size, const char* def) const {
  // An empty default is passed as null. The result is also true when nothing was stored but a
  // non-empty default was copied.
  return ReadAnsi(key.c_str(), def && *def ? def : nullptr, buffer, size) != 0;
}

AnsiString CIniFileOld::GetAnsiString(const AnsiString& key, const char* def) const {
  // Captured by reference in the reading step, which may run more than once for a long value.
  const char* narrowDef = def && *def ? def : nullptr;
  return AnsiString(ReadWhole<char>(
      [&](char* buffer, unsigned size) { return ReadAnsi(key.c_str(), narrowDef, buffer, size); }));
}

UTL::CString CIniFileOld::GetSTDString(const AnsiString& key, const char* def) const {
  return UTL::CString(GetAnsiString(key, def).c_str());
}

// ---------------------------------------------------------------------------
// CIniFileA

AnsiString CIniFileA::smPath;

CIniFileA::CIniFileA() = default;

// As in CIniFileW, the int only picks the overload and both flags are set without looking at the
// texts.
CIniFileA::CIniFileA(int, const AnsiString& fileName, const AnsiString& section)
    : fSection(section), fFileName(fileName), fHasSection(true), fHasFile(true) {}

CIniFileA::CIniFileA(const AnsiString& section) { Init(section); }

CIniFileA::CIniFileA(const AnsiString& section, const AnsiString& fileName) { Init(section, fileName); }

CIniFileA::CIniFileA(const AnsiString& section, const AnsiString& fileName, const AnsiString& path) {
  Init(section, fileName, path);
}

CIniFileA::~CIniFileA() { Clear(); }

void CIniFileA::SetPath(const AnsiString& path) { smPath = path; }

void CIniFileA::Init(const AnsiString& section) {
  Clear();
  SetSection(section);
}

void CIniFileA::Init(const AnsiString& section, const AnsiString& fileName) {
  Clear();
  SetSection(section);
  // The 8-bit default folder is used here, separate from those of the wide classes and also
  // expected to end with its delimiter.
  fFileName = JoinDefaultFolder(smPath, fileName);
  fHasFile = !fFileName.IsEmpty();
}

void CIniFileA::Init(const AnsiString& section, const AnsiString& fileName, const AnsiString& path) {
  Clear();
  SetSection(section);
  if (!fileName.IsEmpty()) fFileName = path + fileName;
  // Decided by the file name alone, so a path given without one leaves the object without a file.
  fHasFile = !fileName.IsEmpty();
}

void CIniFileA::Clear() {
  fSection = AnsiString();
  fFileName = AnsiString();
  fHasSection = false;
  fHasFile = false;
}

void CIniFileA::SetSection(const AnsiString& section) {
  fSection = section;
  fHasSection = !section.IsEmpty();
}

// The file tests take wide names, so the stored 8-bit name is converted on each call.
bool CIniFileA::FileExists() const { return System::Sysutils::FileExists(UnicodeString(fFileName)); }

bool CIniFileA::FileReadOnly() const { return BTL::FileReadOnly(UnicodeString(fFileName)); }

bool CIniFileA::ShowReadOnlyWarinig() const { return ShowWarning(UnicodeString(fFileName), false); }

DWORD CIniFileA::Read(const char* key, const char* def, char* buffer, DWORD size) const {
  // A null buffer or size 0 gives 0 at once, so the profile function is not called without room
  // for its final zero.
  if (!buffer || size == 0) return 0;
  return GetPrivateProfileStringA(SectionArg(), key, def, buffer, size, FileArg());
}

int CIniFileA::ReadToWide(const char* key, const char* def, WideChar* buffer, unsigned size) const {
  // The narrow buffer has as many places as the wide one, and the count returned is in 8-bit
  // characters.
  return ReadConverted<char>(buffer, size, [&](char* narrow, unsigned n) { return Read(key, def, narrow, n); });
}

AnsiString CIniFileA::ReadValue(const AnsiString& key, const AnsiString& def) const {
  // The private profile call is repeated with a larger buffer until the value fits, as in the wide
  // class.
  return AnsiString(
      ReadWhole<char>([&](char* buffer, unsigned size) { return Read(key.c_str(), def.c_str(), buffer, size); }));
}

bool CIniFileA::Write(const char* key, const char* value) {
  if (WritePrivateProfileStringA(SectionArg(), key, value, FileArg())) return true;
  // Reached only after a failed write; if no exception leaves it, the caller gets false.
  ThrowLastError();
  return false;
}

int CIniFileA::GetSections(char* buffer, unsigned size) const {
  if (!buffer || size == 0) return 0;
  // The null section and null key together request the section names; the object's own section is
  // not used.
  return int(GetPrivateProfileStringA(nullptr, nullptr, "", buffer, size, FileArg()));
}

int CIniFileA::GetSections(WideChar* buffer, unsigned size) const {
  return ReadConverted<char>(buffer, size, [&](char* narrow, unsigned n) { return GetSections(narrow, n); });
}

int CIniFileA::GetKeys(char* buffer, unsigned size) const { return int(Read(nullptr, "", buffer, size)); }

int CIniFileA::GetKeys(WideChar* buffer, unsigned size) const { return ReadToWide(nullptr, "", buffer, size); }

int CIniFileA::GetString(const AnsiString& key, char* buffer, unsigned size, const char* def) const {
  return int(Read(key.c_str(), def, buffer, size));
}

int CIniFileA::GetString(const AnsiString& key, WideChar* buffer, unsigned size, const WideChar* def) const {
  AnsiString narrowDef = def && *def ? AnsiString(def) : AnsiString();
  // The converted default is held in a local for the length of the call, and an empty one is
  // passed as null.
  return ReadToWide(key.c_str(), narrowDef.IsEmpty() ? nullptr : narrowDef.c_str(), buffer, size);
}

bool CIniFileA::GetString(const AnsiString& key, AnsiString& value) const { return GetString(key, value, AnsiString()); }

bool CIniFileA::GetString(const AnsiString& key, AnsiString& value, const AnsiString& def) const {
  value = ReadValue(key, def);
  // Judged by the text alone, so an empty entry cannot be told from a missing one.
  return !value.IsEmpty();
}

AnsiString CIniFileA::GetVclString(const AnsiString& key) { return ReadValue(key, AnsiString()); }

AnsiString CIniFileA::GetVclString(const AnsiString& key, const AnsiString& def) { return ReadValue(key, def); }

AnsiString CIniFileA::GetAnsiString(const AnsiString& key, const char* def) const {
  return ReadValue(key, def ? AnsiString(def) : AnsiString());
}

UnicodeString CIniFileA::GetUnicodeString(const UnicodeString& key, const WideChar* def) const {
  // Key and default are narrowed before the read and the result is widened after it, so only
  // characters of the ANSI code page pass through.
  return UnicodeString(ReadValue(AnsiString(key), def ? AnsiString(UnicodeString(def)) : AnsiString()));
}

UTL::CString CIniFileA::GetSTDString(const AnsiString& key, const char* def) const {
  return UTL::CString(GetAnsiString(key, def).c_str());
}

AnsiString CIniFileA::GetEscSeqString(const AnsiString& key, const char* def) const {
  AnsiString value;
  GetString(key, value, def ? AnsiString(def) : AnsiString());
  // The escape functions work on wide text, hence the way there and back. The default is unescaped
  // as well.
  return AnsiString(BTL::ApplyEscapeSequences(UnicodeString(value)));
}

bool CIniFileA::GetCommaText(const AnsiString& key, AnsiString& value, const AnsiString& def) const {
  bool found = GetString(key, value, def);
  // Taken off only when there is a value; the return value does not change if the text becomes
  // empty.
  if (found) StripBrackets(value);
  return found;
}

AnsiString CIniFileA::GetCommaText(const AnsiString& key, const AnsiString& def) const {
  AnsiString value;
  GetCommaText(key, value, def);
  return value;
}

AnsiString CIniFileA::GetUTF8String(const AnsiString& key, const UnicodeString& def) {
  AnsiString value;
  if (!GetString(AnsiString(Utf8AsAnsiChars(UnicodeString(key))), value, AnsiString(Utf8AsAnsiChars(def)))) {
    return AnsiString();
  }
  // The decoded text is returned in the ANSI code page, so stored characters outside it are lost
  // here, unlike in CIniFileW.
  return AnsiString(AnsiCharsAsUtf8(UnicodeString(value)));
}

bool CIniFileA::GetBool(const AnsiString& key, const AnsiString& trueWord, const AnsiString& falseWord,
                        bool def) const {
  AnsiString value;
  if (!GetString(key, value)) return def;
  // MatchBool is shared with the wide class, so the words are compared without regard to case here
  // too.
  return MatchBool(value, trueWord, falseWord, def);
}

bool CIniFileA::GetBool(const AnsiString& key, bool def) const { return GetBool(key, "TRUE", "FALSE", def); }

int CIniFileA::GetInt(const AnsiString& key, int def) const {
  return int(GetPrivateProfileIntA(SectionArg(), key.c_str(), def, FileArg()));
}

__int64 CIniFileA::GetInt64(const AnsiString& key, __int64 def) const {
  AnsiString value;
  if (!GetString(key, value)) return def;
  return StrToInt64Def(UnicodeString(value), def);
}

float CIniFileA::GetFloat(const AnsiString& key, float def) const {
  AnsiString value;
  if (!GetString(key, value)) return def;
  // Built with its length from the 8-bit text directly, with no step through UTF-8 as in the wide
  // class.
  return ParseFloat(std::string(value.c_str(), size_t(value.Length())), def);
}

bool CIniFileA::WriteString(const AnsiString& key, const AnsiString& value) { return Write(key.c_str(), value.c_str()); }

bool CIniFileA::WriteEscSeqString(const AnsiString& key, const AnsiString& value) {
  return WriteString(key, AnsiString(BTL::InsertEscapeSequences(UnicodeString(value))));
}

bool CIniFileA::WriteCommaText(const AnsiString& key, const AnsiString& value) {
  // The brackets protect the outer quotation marks of a list and are removed again by
  // GetCommaText.
  return WriteString(key, "[" + value + "]");
}

bool CIniFileA::WriteUTF8String(const AnsiString& key, const AnsiString& value) {
  // The ANSI value is widened and then encoded: with code page 1252 the single byte E4 is stored
  // as the two bytes C3 A4.
  return WriteString(AnsiString(Utf8AsAnsiChars(UnicodeString(key))),
                     AnsiString(Utf8AsAnsiChars(UnicodeString(value))));
}

bool CIniFileA::WriteBool(const AnsiString& key, bool value, const AnsiString& trueWord,
                          const AnsiString& falseWord) {
  return WriteString(key, value ? trueWord : falseWord);
}

bool CIniFileA::WriteBool(const AnsiString& key, bool value) { return WriteBool(key, value, "TRUE", "FALSE"); }

bool CIniFileA::WriteInt(const AnsiString& key, int value) { return WriteString(key, AnsiString(IntToStr(value))); }

bool CIniFileA::WriteInt64(const AnsiString& key, __int64 value) {
  return WriteString(key, AnsiString(IntToStr(value)));
}

bool CIniFileA::WriteFloat(const AnsiString& key, float value) {
  // Uses the same formatting as the wide class, so both classes store the same text for the same
  // number.
  return WriteString(key, AnsiString(UnicodeString(FormatFloat(value))));
}

bool CIniFileA::WriteSTDString(const AnsiString& key, const UTL::CString& value) {
  return WriteString(key, AnsiString(std::string_view(value)));
}

bool CIniFileA::DeleteKey(const AnsiString& key) {
  // Calls the profile function directly and not Write, so a failure is returned as false and
  // raises nothing. The null value is what deletes the key.
  return WritePrivateProfileStringA(SectionArg(), key.c_str(), nullptr, FileArg()) != 0;
}

bool CIniFileA::DeleteSection() { return WritePrivateProfileStringA(SectionArg(), nullptr, nullptr, FileArg()) != 0; }

int CIniFileA::PrepareWrite() {
  if (!fHasFile) return 0;
  bool cleared = false;
  int rc = ClearReadOnly(UnicodeString(fFileName), cleared);
  // The cache is flushed only when the attribute was changed. The error code of a failed change is
  // returned, not thrown, so the caller has to check it before writing.
  if (cleared) Flush();
  return rc;
}

void CIniFileA::Flush() {
  if (fHasFile) WritePrivateProfileStringA(nullptr, nullptr, nullptr, FileArg());
}

void CIniFileA::DiscardCache() {
  if (fHasFile) {
    // As in the wide class, the result is dropped and the names need not exist.
    GetPrivateProfileIntA("s", "k", 0, "file");
  } else {
    WriteProfileStringW(nullptr, nullptr, nullptr);
  }
}

}  // namespace WIN
