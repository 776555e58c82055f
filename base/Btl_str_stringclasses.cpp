#include "base/Btl_str_stringclasses.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <locale>
#include <string>

#include "base/Btl_str_utilitiesa.h"
#include "base/Btl_str_variantutilities.h"
#include "base/Btl_str_utilitiesw.h"

namespace BTL {

namespace {

// Number of characters before the first zero (the searchable part).
template <class Ch>
int SearchLength(const Ch* text, int length) {
  int n = 0;
  while (n < length && text[n] != Ch(0)) ++n;
  return n;
}

template <class Ch, class Match>
int FindFrom(const Ch* text, int length, int start, Match match) {
  const int n = SearchLength(text, length);
  for (int i = std::max(start, 0); i < n; ++i)
    if (match(text[i])) return i;
  return -1;
}

// 0-based start and count onto the 1-based platform SubString.
template <class S>
S SubStringOf(const S& text, int start, int count) {
  if (start < 0) start = 0;
  if (count < 1 || start >= text.Length()) return S();
  return text.SubString(start + 1, count);
}

// One word as the char-array extractor reads it, without its length limit when the
// stream has no width: leading white space skipped; ends before white space or a zero
// byte, or at the end of the input. No word sets failbit.
bool ReadWord(std::istream& is, std::string& word) {
  word.clear();
  const std::istream::sentry ok(is);
  if (!ok) {
    is.width(0);
    return false;
  }
  std::streamsize limit = is.width() > 0 ? is.width() - 1 : std::numeric_limits<std::streamsize>::max();
  is.width(0);
  const auto& ctype = std::use_facet<std::ctype<char>>(is.getloc());
  std::streambuf* buffer = is.rdbuf();
  std::ios_base::iostate state = std::ios_base::goodbit;
  while (limit > 0) {
    const int c = buffer->sgetc();
    if (c == std::char_traits<char>::eof()) {
      state |= std::ios_base::eofbit;
      break;
    }
    const char ch = std::char_traits<char>::to_char_type(c);
    if (ch == '\0' || ctype.is(std::ctype_base::space, ch)) break;
    word += ch;
    buffer->sbumpc();
    --limit;
  }
  if (word.empty()) state |= std::ios_base::failbit;
  if (state != std::ios_base::goodbit) is.setstate(state);
  return !word.empty();
}

void WriteCounted(std::ostream& os, const char* bytes, size_t count) {
  os << count << ' ';
  if (count) os.write(bytes, std::streamsize(count));
}

// "<count> <bytes>". The bytes are read in pieces, so a wrong count on a short stream
// allocates no more than arrives. A short stream gives the bytes that arrived (its fail
// and end-of-file states set); the text ends at the first zero byte.
std::string ReadCounted(std::istream& is) {
  int count = 0;
  if (!(is >> count)) return std::string();
  is.get();  // the blank after the count
  if (count <= 0) return std::string();
  constexpr size_t kPiece = 64 * 1024;
  std::string bytes;
  size_t missing = size_t(count);
  while (missing > 0) {
    const size_t piece = std::min(missing, kPiece);
    const size_t old = bytes.size();
    bytes.resize(old + piece);
    is.read(bytes.data() + old, std::streamsize(piece));
    const size_t got = size_t(is.gcount());
    bytes.resize(old + got);
    if (got < piece) break;
    missing -= piece;
  }
  const size_t zero = bytes.find('\0');
  if (zero != std::string::npos) bytes.resize(zero);
  return bytes;
}

UnicodeString FromUtf8(const std::string& bytes) { return UnicodeString(UTF8String(bytes)); }

}  // namespace

// ---------------------------------------------------------------------------
CAnsiString CAnsiString::LowerCase() const { return CAnsiString(System::Sysutils::AnsiLowerCase(fText)); }
CAnsiString CAnsiString::UpperCase() const { return CAnsiString(System::Sysutils::AnsiUpperCase(fText)); }
CAnsiString CAnsiString::SubString(int start, int count) const {
  return CAnsiString(SubStringOf(fText, start, count));
}

int CAnsiString::find_first_of(char c, int start) const {
  return FindFrom(fText.c_str(), fText.Length(), start, [c](char x) { return x == c; });
}
int CAnsiString::find_first_not_of(char c, int start) const {
  return FindFrom(fText.c_str(), fText.Length(), start, [c](char x) { return x != c; });
}
int CAnsiString::find_first_of2(char c1, char c2, int start) const {
  return FindFrom(fText.c_str(), fText.Length(), start, [c1, c2](char x) { return x == c1 || x == c2; });
}

void CAnsiString::Write(std::ostream& os) const { WriteCounted(os, fText.c_str(), size_t(fText.Length())); }
void CAnsiString::Read(std::istream& is) { fText = AnsiString(ReadCounted(is)); }

// ---------------------------------------------------------------------------
CUnicodeString CUnicodeString::LowerCase() const { return CUnicodeString(System::Sysutils::AnsiLowerCase(fText)); }
CUnicodeString CUnicodeString::UpperCase() const { return CUnicodeString(System::Sysutils::AnsiUpperCase(fText)); }
CUnicodeString CUnicodeString::SubString(int start, int count) const {
  return CUnicodeString(SubStringOf(fText, start, count));
}

int CUnicodeString::find_first_of(WideChar c, int start) const {
  return FindFrom(fText.c_str(), fText.Length(), start, [c](WideChar x) { return x == c; });
}
int CUnicodeString::find_first_not_of(WideChar c, int start) const {
  return FindFrom(fText.c_str(), fText.Length(), start, [c](WideChar x) { return x != c; });
}
int CUnicodeString::find_first_of2(WideChar c1, WideChar c2, int start) const {
  return FindFrom(fText.c_str(), fText.Length(), start, [c1, c2](WideChar x) { return x == c1 || x == c2; });
}

void CUnicodeString::Write(std::ostream& os) const {
  const std::string bytes = fText.ToUtf8();
  WriteCounted(os, bytes.data(), bytes.size());
}
void CUnicodeString::Read(std::istream& is) { fText = FromUtf8(ReadCounted(is)); }

// ---------------------------------------------------------------------------
std::ostream& operator<<(std::ostream& os, const CAnsiString& text) { return os << text.c_str(); }
std::ostream& operator<<(std::ostream& os, const CUnicodeString& text) {
  const std::string bytes = text.vcl_str().ToUtf8();
  return os << bytes.c_str();
}
std::istream& operator>>(std::istream& is, CAnsiString& text) {
  std::string word;
  ReadWord(is, word);
  text = CAnsiString(AnsiString(word));
  return is;
}
std::istream& operator>>(std::istream& is, CUnicodeString& text) {
  std::string word;
  ReadWord(is, word);
  text = CUnicodeString(FromUtf8(word));
  return is;
}

// ---------------------------------------------------------------------------
namespace {

UnicodeString DateTimeText(const TDateTime& value) { return System::Sysutils::DateTimeToStr(value); }

double ToDoubleAdapted(const UnicodeString& text) {
  return double(System::Sysutils::StrToFloat(AdaptDecimalSeparator(text).Trim()));
}

}  // namespace

CAStrVariant::CAStrVariant(short value) { fText.sprintf("%hd", value); }
CAStrVariant::CAStrVariant(int value) { fText.sprintf("%i", value); }
CAStrVariant::CAStrVariant(unsigned char value) { fText.sprintf("%i", int(value)); }
CAStrVariant::CAStrVariant(bool value) { fText.sprintf("%i", value ? 1 : 0); }
CAStrVariant::CAStrVariant(float value) : fText(System::Sysutils::FloatToStr(double(value))) {}
CAStrVariant::CAStrVariant(double value) : fText(System::Sysutils::FloatToStr(value)) {}
CAStrVariant::CAStrVariant(long value) : fText(std::to_string(value)) {}
CAStrVariant::CAStrVariant(long long value) : fText(std::to_string(value)) {}
CAStrVariant::CAStrVariant(const WideChar* value) : fText(UnicodeString(value)) {}
CAStrVariant::CAStrVariant(const System::Variant& value) : fText(VarToStrDef(value, UnicodeString())) {}
CAStrVariant::CAStrVariant(const Currency& value) : fText(System::Sysutils::CurrToStr(value)) {}
CAStrVariant::CAStrVariant(const TDateTime& value) : fText(DateTimeText(value)) {}

CAStrVariant::operator long long() const {
  // strtoll: white space, sign, digits; 0 without digits; the limits on overflow.
  return std::strtoll(fText.c_str(), nullptr, 10);
}
CAStrVariant::operator double() const { return ToDoubleAdapted(UnicodeString(fText)); }
CAStrVariant::operator Currency() const { return System::Sysutils::StrToCurr(UnicodeString(fText)); }
CAStrVariant::operator TDateTime() const { return System::Sysutils::StrToDateTime(UnicodeString(fText)); }

// ---------------------------------------------------------------------------
CStrVariant::CStrVariant(short value) { fText.sprintf(u"%hd", value); }
CStrVariant::CStrVariant(int value) { fText.sprintf(u"%i", value); }
CStrVariant::CStrVariant(unsigned char value) { fText.sprintf(u"%i", int(value)); }
CStrVariant::CStrVariant(bool value) { fText.sprintf(u"%i", value ? 1 : 0); }
CStrVariant::CStrVariant(float value) : fText(System::Sysutils::FloatToStr(double(value))) {}
CStrVariant::CStrVariant(double value) : fText(System::Sysutils::FloatToStr(value)) {}
CStrVariant::CStrVariant(long value) : fText(System::Sysutils::IntToStr(int64_t(value))) {}
CStrVariant::CStrVariant(long long value) : fText(System::Sysutils::IntToStr(value)) {}
CStrVariant::CStrVariant(const System::Variant& value) : fText(VarToStrDef(value, UnicodeString())) {}
CStrVariant::CStrVariant(const Currency& value) : fText(System::Sysutils::CurrToStr(value)) {}
CStrVariant::CStrVariant(const TDateTime& value) : fText(DateTimeText(value)) {}

CStrVariant::operator long long() const { return System::Sysutils::StrToInt64(fText); }
CStrVariant::operator double() const { return ToDoubleAdapted(fText); }
CStrVariant::operator Currency() const { return System::Sysutils::StrToCurr(fText); }
CStrVariant::operator TDateTime() const { return System::Sysutils::StrToDateTime(fText); }

}  // namespace BTL
