/*
 * Implements the helpers on zero-terminated texts, mostly as one template for both character
 * widths with thin public overloads on top. The overloaded Code, IsSpace, IsDigit and IsAlnum hide
 * the difference in width from the templates. Number parsing goes to the C runtime or to a stream,
 * and word search goes through GetWordT, fed by 256-entry tables for 8-bit text and by character
 * class functions for wide text. Nulls are sorted out before a text is read. The word tables are
 * the only state kept here, built at first use and handed out read-only.
 */
#include "base/Utl_rawtext.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>
#include <string>

#include "platform/rtl/Rtl_cruntime.h"
#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_numbers.h"
#include "platform/textrepo/TextRepo.h"
#include "ui/draw/Btl_msgbox.h"

namespace UTL {

namespace {

// A null text has length 0, which lets FindT and StrNewDupT take null without a check of their
// own.
template <class Ch>
size_t Len(const Ch* p) {
  size_t n = 0;
  if (p)
    while (p[n]) ++n;
  return n;
}

// char may be signed: without the cast '\xe4' could become a huge number instead of 228, which
// would break both the order in CompareN and the table lookups in GetWord.
unsigned Code(char c) { return static_cast<unsigned char>(c); }
unsigned Code(WideChar c) { return c; }

// The "C" locale classes of 8-bit characters: ASCII only.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSpace(WideChar c) { return System::iswspace(c) != 0; }
bool IsDigit(WideChar c) { return System::iswdigit(c) != 0; }
bool IsAlnum(WideChar c) { return System::iswalnum(c) != 0; }

// A wide text for the stream readers, which know 8-bit characters only: characters
// outside ASCII become one that no number contains.
std::string StreamText(const WideChar* text) {
  std::string s;
  for (const WideChar* p = text; *p; ++p) s += *p < 0x80 ? char(*p) : '\x7f';
  return s;
}

template <class T>
T ReadLeading(const std::string& text) {
  std::istringstream in(text);
  // The classic locale keeps "." as decimal point and allows no digit grouping, whatever the
  // global locale is.
  in.imbue(std::locale::classic());
  // Without a leading number the extraction fails and the result is 0. Text after the number is
  // left unread, so "12abc" gives 12.
  T value = 0;
  in >> value;
  return value;
}

template <class Ch>
bool IsDigitStringT(const Ch* p, bool allowSign, bool skipBlanks) {
  if (!p || !*p) return false;
  if (skipBlanks)
    while (*p && IsSpace(*p)) ++p;
  // One sign at most: in "+-1" the "-" is no digit and ends the scan before the terminator, so the
  // result is false.
  if (allowSign && (*p == Ch('+') || *p == Ch('-'))) ++p;
  while (*p && IsDigit(*p)) ++p;
  if (skipBlanks)
    while (*p && IsSpace(*p)) ++p;
  // True when the scan got to the end. No digit is required on the way: "-" passes with allowSign
  // and "   " passes with skipBlanks.
  return *p == 0;
}

// Compares up to n characters by unsigned code. A prefix comes first because its terminator, code
// 0, is smaller than any character.
template <class Ch>
int CompareN(const Ch* a, const Ch* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    unsigned ca = Code(a[i]), cb = Code(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
    // Both texts end here. Going on would read past their terminators, and with n = size_t(-1)
    // nothing else stops the loop for equal texts.
    if (ca == 0) return 0;
  }
  return 0;
}

template <class Ch>
bool IsLessT(const Ch* a, const Ch* b, size_t n) {
  // Two null texts are equal: less-than must stay false for them.
  if (!a || !b) return !a && b;
  return CompareN(a, b, n) < 0;
}

template <class Ch, class Pred>
int FindT(const Ch* text, int start, Pred hit) {
  // A negative start counts as 0. A start at or past the length skips the loop, so nothing behind
  // the terminator is read.
  if (start < 0) start = 0;
  int n = int(Len(text));
  for (int i = start; i < n; ++i)
    if (hit(text[i])) return i;
  return -1;
}

// Only the first colon is looked at. In "a = : and b = :x" it has no name, so the result is false
// with position 4 and length 1, although a named one follows.
template <class Ch>
bool FindSQLParamT(const Ch* sql, int& position, int& length) {
  position = FindT(sql, 0, [](Ch c) { return c == Ch(':'); });
  // A null sql leaves here too, since FindT finds nothing in it; the pointer arithmetic below
  // needs a real text.
  if (position < 0) {
    length = 0;
    return false;
  }
  // The length includes the colon: ":id" gives 3, and a lone colon gives 1 and so false.
  length = 1;
  for (const Ch* p = sql + position + 1; *p && (IsAlnum(*p) || *p == Ch('_')); ++p) ++length;
  return length > 1;
}

template <class Ch>
Ch* StrNewDupT(const Ch* text, unsigned minSize) {
  size_t n = Len(text);
  // Room for the terminator counts against minSize: "ab" with 10 gets 10 characters, "abcdef" with
  // 2 gets 7.
  size_t size = n + 1 > minSize ? n + 1 : minSize;
  // The empty parentheses zero the whole array, which supplies the terminator and the padding. The
  // caller owns the array.
  Ch* r = new Ch[size]();
  if (n) std::memcpy(r, text, n * sizeof(Ch));
  return r;
}

// The two character sets by code: chars for the start of a word, chars2 for the rest of it.
struct WordTables {
  bool chars[256] = {};
  bool chars2[256] = {};
  WordTables() {
    for (int c = 'a'; c <= 'z'; ++c) chars[c] = true;
    for (int c = 'A'; c <= 'Z'; ++c) chars[c] = true;
    chars[int('_')] = chars[142] = chars[158] = chars[159] = true;
    for (int c = 192; c <= 255; ++c) chars[c] = c != 247;
    // Copied before the digits are added, so that digits go into chars2 only.
    for (int c = 0; c < 256; ++c) chars2[c] = chars[c];
    for (int c = '0'; c <= '9'; ++c) chars2[c] = true;
  }
};

// Skips to the first character accepted by first, then runs on while more accepts. The character
// at the start is not tested with more, so the two sets need not overlap.
template <class Ch, class StartPred, class MorePred>
bool GetWordT(const Ch* text, unsigned& start, unsigned& length, StartPred first, MorePred more) {
  length = 0;
  if (!text) {
    start = 0;
    return false;
  }
  size_t i = 0;
  while (text[i] && !first(text[i])) ++i;
  start = unsigned(i);
  // Without a word start is the index of the terminator and length is 0.
  if (!text[i]) return false;
  size_t j = i + 1;
  while (text[j] && more(text[j])) ++j;
  length = unsigned(j - i);
  return true;
}

// Extends the span word by word. For " one  two three" and count 2 the first word gives start 1
// and length 3; the next search begins behind it and finds s = 2, l = 3, so length becomes 3 + 2 +
// 3 = 8.
template <class Ch>
int GetWordsT(const Ch* text, int count, unsigned& start, unsigned& length) {
  unsigned s = 0, l = 0;
  // Works on s and l so that start and length keep their values when there is no word. One word is
  // taken even when count is 0 or less.
  if (!GetWord(text, s, l)) return 0;
  start = s;
  length = l;
  int words = 1;
  while (words < count && GetWord(text + start + length, s, l)) {
    length += s + l;
    ++words;
  }
  return words;
}

}  // namespace

bool GetLong(const char* text, long& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  value = std::strtol(text, &end, 10);
  // Without any digit end stays at the start of the text, which is not empty here, so "-" and
  // blanks fail too. On overflow value holds the limit, such as LONG_MAX.
  return *end == 0 && errno != ERANGE;
}

bool GetLong(const WideChar* text, long& value) {
  if (!text || !*text) return false;
  WideChar* end = nullptr;
  errno = 0;
  value = System::wcstol(text, &end, 10);
  return *end == 0 && errno != ERANGE;
}

bool GetDouble(const char* text, double& value) {
  if (!text || !*text) return false;
  // One wide character per byte: the end position carries over.
  std::u16string wide = System::CodePage::AnsiToUtf16(text);
  WideChar* end = nullptr;
  value = System::wcstod(wide.c_str(), &end);
  return *end == 0;
}

bool GetDouble(const WideChar* text, double& value) {
  if (!text || !*text) return false;
  WideChar* end = nullptr;
  value = System::wcstod(text, &end);
  return *end == 0;
}

int ToInt(const char* text) { return text && *text ? ReadLeading<int>(text) : 0; }
int ToInt(const WideChar* text) { return text && *text ? ReadLeading<int>(StreamText(text)) : 0; }
float ToFloat(const char* text) { return text && *text ? ReadLeading<float>(text) : 0.0f; }
float ToFloat(const WideChar* text) { return text && *text ? ReadLeading<float>(StreamText(text)) : 0.0f; }

bool IsDigitString(const char* text, bool allowSign, bool skipBlanks) {
  return IsDigitStringT(text, allowSign, skipBlanks);
}
bool IsDigitString(const WideChar* text, bool allowSign, bool skipBlanks) {
  return IsDigitStringT(text, allowSign, skipBlanks);
}

// Once a pointer is null, only two nulls are equal. The length is not consulted then, so null and
// "x" differ even for n = 0.
bool IsEqual(const char* a, const char* b) { return a && b ? std::strcmp(a, b) == 0 : !a && !b; }
bool IsEqual(const WideChar* a, const WideChar* b) { return a && b ? System::wcscmp(a, b) == 0 : !a && !b; }
bool IsEqual(const char* a, const char* b, size_t n) { return a && b ? std::strncmp(a, b, n) == 0 : !a && !b; }
bool IsEqual(const WideChar* a, const WideChar* b, size_t n) {
  return a && b ? System::wcsncmp(a, b, n) == 0 : !a && !b;
}
bool IsIEqual(const char* a, const char* b, size_t n) { return a && b ? System::strnicmp(a, b, n) == 0 : !a && !b; }
bool IsIEqual(const WideChar* a, const WideChar* b, size_t n) {
  return a && b ? System::wcsnicmp(a, b, n) == 0 : !a && !b;
}

// size_t(-1) stands for no limit; the terminator ends the comparison.
bool IsLess(const char* a, const char* b) { return IsLessT(a, b, size_t(-1)); }
bool IsLess(const WideChar* a, const WideChar* b) { return IsLessT(a, b, size_t(-1)); }
bool IsLess(const char* a, const char* b, size_t n) { return IsLessT(a, b, n); }
bool IsLess(const WideChar* a, const WideChar* b, size_t n) { return IsLessT(a, b, n); }

int find_first_of(char c, const char* text, int start) {
  return FindT(text, start, [c](char x) { return x == c; });
}
int find_first_of(WideChar c, const WideChar* text, int start) {
  return FindT(text, start, [c](WideChar x) { return x == c; });
}
int find_first_not_of(char c, const char* text, int start) {
  return FindT(text, start, [c](char x) { return x != c; });
}
int find_first_not_of(WideChar c, const WideChar* text, int start) {
  return FindT(text, start, [c](WideChar x) { return x != c; });
}
int find_first_of2(char c1, char c2, const char* text, int start) {
  return FindT(text, start, [c1, c2](char x) { return x == c1 || x == c2; });
}
int find_first_of2(WideChar c1, WideChar c2, const WideChar* text, int start) {
  return FindT(text, start, [c1, c2](WideChar x) { return x == c1 || x == c2; });
}

bool FindSQLParam(const char* sql, int& position, int& length) { return FindSQLParamT(sql, position, length); }
bool FindSQLParam(const WideChar* sql, int& position, int& length) { return FindSQLParamT(sql, position, length); }

char* strnewdup(const char* text, unsigned minSize) { return StrNewDupT(text, minSize); }
WideChar* strnewdup(const WideChar* text, unsigned minSize) { return StrNewDupT(text, minSize); }

// Each of the four functions has a table object of its own, built at the first call and kept until
// exit. The pointers stay valid and must not be freed.
const bool* GetWordCharsA() {
  static const WordTables t;
  return t.chars;
}
const bool* GetWordChars2A() {
  static const WordTables t;
  return t.chars2;
}
const bool* GetWordCharsW() {
  static const WordTables t;
  return t.chars;
}
const bool* GetWordChars2W() {
  static const WordTables t;
  return t.chars2;
}

bool GetWord(const char* text, unsigned& start, unsigned& length) {
  // Mind the order: the table for further characters comes first, the one for the start last.
  return GetWord(text, start, length, GetWordChars2A(), GetWordCharsA());
}

bool GetWord(const WideChar* text, unsigned& start, unsigned& length) {
  return GetWordT(
      text, start, length, [](WideChar c) { return System::iswalpha(c) != 0; },
      [](WideChar c) { return System::iswalnum(c) != 0; });
}

bool GetWord(const char* text, unsigned& start, unsigned& length, const bool* chars) {
  return GetWord(text, start, length, chars, chars);
}

bool GetWord(const char* text, unsigned& start, unsigned& length, const bool* chars, const bool* startChars) {
  return GetWordT(
      text, start, length, [startChars](char c) { return startChars[Code(c)]; },
      [chars](char c) { return chars[Code(c)]; });
}

int GetWords(const char* text, int count, unsigned& start, unsigned& length) {
  return GetWordsT(text, count, start, length);
}
int GetWords(const WideChar* text, int count, unsigned& start, unsigned& length) {
  return GetWordsT(text, count, start, length);
}

bool IsDoubleString(const System::UnicodeString& text, bool showMessage) {
  if (text.IsEmpty()) return true;
  try {
    System::Sysutils::StrToFloat(text);
    return true;
  } catch (const System::Sysutils::EConvertError&) {
    // Without loaded texts there is no message to show, so the box is left out and the result is
    // still false. Other exceptions than EConvertError pass through to the caller.
    if (showMessage && _g_IDS) CMsgBoxExRep::MessageBox1(_g_IDS->ValueS(u"ids_QH", u"IDS_ERR_FORMAT_NUMBERS_ONLY"), 48);
    return false;
  }
}

}  // namespace UTL

namespace BTL {

bool IsEqual(const System::TBytes& a, const System::TBytes& b) {
  if (a == b) return true;
  if (a.Length() != b.Length()) return false;
  // The length is tested first because an empty array has no element 0 to take the address of.
  return a.Length() == 0 || std::memcmp(&a[0], &b[0], size_t(a.Length())) == 0;
}

}  // namespace BTL
