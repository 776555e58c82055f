/*
 * Builds, joins, compares and converts 8-bit texts. In CSimpleString an assigned text goes through
 * _assign or straight to Set, which puts a fresh copy in place of the old buffer; wide texts and
 * numbers become an AnsiString first. Assigning an empty text leaves fText null, so readers use
 * c_str() or test for null. A pointer from c_str() may be invalid after the next assignment or
 * append. CString keeps its text in std::string and hands parsing to the UTL functions, case and
 * trimming to Sysutils by way of AnsiString.
 */
#include "base/Utl_simplestring.h"

#include <cstring>
#include <locale>
#include <sstream>

#include "base/Btl_str_utilitiesa.h"
#include "base/Utl_rawtext.h"

namespace UTL {

namespace SU = System::Sysutils;

namespace {

// The result is a temporary, so callers use its c_str() only within the same expression; they test
// text for null themselves.
AnsiString Narrow(const WideChar* text) { return AnsiString(UnicodeString(text)); }

// The format must match T in width and sign, as the constructors below pair them: %hu with
// unsigned short, %lli with long long.
template <class T>
AnsiString Number(const char* format, T value) {
  return AnsiString(std::string_view(System::PrintfA(format, value)));
}

}  // namespace

// ---------------------------------------------------------------------------
// CSimpleString

void CSimpleString::Set(const char* text, int length) {
  // Copy first: text may lie in the own buffer.
  char* copy = nullptr;
  // A null text or a length of 0 or less leaves copy null, so no buffer is kept for an empty text.
  if (text && length > 0) {
    // One byte more for the terminator. If new throws, the old text is still in place.
    copy = new char[size_t(length) + 1];
    std::memcpy(copy, text, size_t(length));
    copy[length] = 0;
  }
  delete[] fText;
  fText = copy;
}

// fText starts as null by its initializer, so the delete[] in Set is harmless when called from a
// constructor.
CSimpleString::CSimpleString(const CSimpleString& other) { Set(other.fText, other.length()); }
CSimpleString::CSimpleString(const char* text) { _assign(text, 0); }
CSimpleString::CSimpleString(const WideChar* text) { _assign(text, 0); }
CSimpleString::CSimpleString(const CSimpleString& other, int start) { _assign(other, start); }
CSimpleString::CSimpleString(const char* text, int start) { _assign(text, start); }
CSimpleString::CSimpleString(const WideChar* text, int start) { _assign(text, start); }
CSimpleString::CSimpleString(short value) : CSimpleString(Number("%hd", value)) {}
CSimpleString::CSimpleString(unsigned short value) : CSimpleString(Number("%hu", value)) {}
CSimpleString::CSimpleString(int value) : CSimpleString(Number("%i", value)) {}
CSimpleString::CSimpleString(unsigned int value) : CSimpleString(Number("%u", value)) {}
CSimpleString::CSimpleString(long value) : CSimpleString(Number("%ld", value)) {}
CSimpleString::CSimpleString(unsigned long value) : CSimpleString(Number("%lu", value)) {}
CSimpleString::CSimpleString(long long value) : CSimpleString(Number("%lli", value)) {}
CSimpleString::CSimpleString(unsigned long long value) : CSimpleString(Number("%llu", value)) {}
// Widening to double shows the float's real value: 0.1f gives 0.100000001490116, not 0.1.
CSimpleString::CSimpleString(float value) : CSimpleString(double(value)) {}
CSimpleString::CSimpleString(double value) : CSimpleString(AnsiString(SU::FloatToStr(value))) {}
CSimpleString::CSimpleString(long double value) : CSimpleString(AnsiString(SU::FloatToStr(value))) {}
// Measured with strlen, not Length(), so the text ends at its first NUL.
CSimpleString::CSimpleString(const AnsiString& text) { Set(text.c_str(), int(std::strlen(text.c_str()))); }
CSimpleString::CSimpleString(const UnicodeString& text) : CSimpleString(AnsiString(text)) {}
CSimpleString::~CSimpleString() { delete[] fText; }

CSimpleString& CSimpleString::operator=(const CSimpleString& other) {
  if (this != &other) Set(other.fText, other.length());
  return *this;
}

CSimpleString& CSimpleString::operator=(const char* text) {
  // Only the exact own pointer is skipped. A pointer further into the own text goes on to _assign,
  // where Set copies before it frees.
  if (text != fText || !text) _assign(text, 0);
  return *this;
}

CSimpleString& CSimpleString::operator=(const WideChar* text) {
  _assign(text, 0);
  return *this;
}

CSimpleString& CSimpleString::operator=(const AnsiString& text) {
  Set(text.c_str(), int(std::strlen(text.c_str())));
  return *this;
}

CSimpleString& CSimpleString::operator=(const UnicodeString& text) { return *this = AnsiString(text); }

void CSimpleString::_assign(const char* text, int start) {
  if (!text) {
    clear();
    return;
  }
  if (start < 0) start = 0;
  // For "abcdef", start 2 gives n = 4 and copies "cdef"; start 9 gives n = -3, and Set receives
  // null and empties the string.
  const int n = int(std::strlen(text)) - start;
  Set(n > 0 ? text + start : nullptr, n);
}

// start counts wide characters, because the cut is made before narrowing.
void CSimpleString::_assign(const WideChar* text, int start) {
  if (!text) {
    clear();
    return;
  }
  if (start < 0) start = 0;
  const UnicodeString wide(text);
  // SubString counts from 1, hence start + 1 below. Its count may exceed what is left; it then
  // stops at the end.
  if (start >= wide.Length()) {
    clear();
    return;
  }
  *this = AnsiString(wide.SubString(start + 1, wide.Length()));
}

void CSimpleString::_assign(const CSimpleString& other, int start) { _assign(other.fText, start); }

CSimpleString& CSimpleString::operator+=(const char* text) {
  // Leaving early for an empty text also keeps a null fText null.
  if (!text || !*text) return *this;
  const int a = length(), b = int(std::strlen(text));
  // Joined in a new buffer before the old one is freed, so text may point into the own text.
  char* joined = new char[size_t(a) + size_t(b) + 1];
  // With a == 0 fText may be null, which memcpy must not be given.
  if (a) std::memcpy(joined, fText, size_t(a));
  // The extra byte brings the terminator along: "ab" + "cd" needs 5 bytes, and 3 are copied to
  // offset 2.
  std::memcpy(joined + a, text, size_t(b) + 1);
  delete[] fText;
  fText = joined;
  return *this;
}

CSimpleString& CSimpleString::operator+=(const WideChar* text) {
  if (!text) return *this;
  // The narrowed temporary lives until the append has copied it.
  return *this += Narrow(text).c_str();
}

CSimpleString CSimpleString::operator+(const char* text) const {
  CSimpleString r(*this);
  r += text;
  return r;
}

CSimpleString CSimpleString::operator+(const WideChar* text) const {
  CSimpleString r(*this);
  r += text;
  return r;
}

// Gives a negative, zero or positive result like strcmp. The loop needs no end test for b, since
// equal bytes with *a non-zero mean *b is non-zero too.
int CSimpleString::Compare(const char* text) const {
  // Unsigned bytes put codes from 0x80 up after ASCII; a signed char would put them first.
  const unsigned char* a = reinterpret_cast<const unsigned char*>(c_str());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(text ? text : "");
  while (*a && *a == *b) ++a, ++b;
  // "ab" against "abc" stops at 0 and 'c', giving 0 - 99 = -99.
  return int(*a) - int(*b);
}

bool CSimpleString::operator==(const CSimpleString& other) const { return Compare(other.c_str()) == 0; }
bool CSimpleString::operator==(const char* text) const { return Compare(text) == 0; }
// Null bypasses Narrow and reaches Compare, which takes it as empty.
bool CSimpleString::operator==(const WideChar* text) const { return Compare(text ? Narrow(text).c_str() : nullptr) == 0; }
bool CSimpleString::operator==(const AnsiString& text) const { return Compare(text.c_str()) == 0; }
bool CSimpleString::operator==(const UnicodeString& text) const { return Compare(AnsiString(text).c_str()) == 0; }
bool CSimpleString::operator<(const CSimpleString& other) const { return Compare(other.c_str()) < 0; }
bool CSimpleString::operator<(const char* text) const { return Compare(text) < 0; }
bool CSimpleString::operator<(const WideChar* text) const { return Compare(text ? Narrow(text).c_str() : nullptr) < 0; }
bool CSimpleString::operator<(const AnsiString& text) const { return Compare(text.c_str()) < 0; }
bool CSimpleString::operator<(const UnicodeString& text) const { return Compare(AnsiString(text).c_str()) < 0; }

// Counted anew on each call, so keep the result when looping over a long text.
int CSimpleString::length() const noexcept { return fText ? int(std::strlen(fText)) : 0; }

void CSimpleString::clear() noexcept {
  delete[] fText;
  fText = nullptr;
}

// The UTL:: prefix is needed: a plain GetLong would find this member instead of the free function.
bool CSimpleString::GetLong(long& value) const { return UTL::GetLong(c_str(), value); }
bool CSimpleString::GetDouble(double& value) const { return UTL::GetDouble(c_str(), value); }
int CSimpleString::ToIntDef(int def) const { return SU::StrToIntDef(UnicodeString(c_str()), def); }
double CSimpleString::ToDoubleDef(double def) const { return BTL::ToDoubleDef(c_str(), def); }

// ---------------------------------------------------------------------------
// CString

CString::CString(const char* text) : std::string(text ? text : "") {}
// strnlen stops at count, so text needs no terminator if count bytes are readable.
CString::CString(const char* text, size_t count) : std::string(text ? text : "", text ? strnlen(text, count) : 0) {}

CString& CString::operator=(const AnsiString& text) {
  // Length() keeps embedded NULs, unlike the strlen in CSimpleString.
  assign(text.c_str(), size_t(text.Length()));
  return *this;
}

CString& CString::operator+=(const AnsiString& text) {
  append(text.c_str(), size_t(text.Length()));
  return *this;
}

CString CString::operator+(const AnsiString& text) const {
  CString r(*this);
  r += text;
  return r;
}

// The empty string is turned away before the parser is called, so value stays untouched.
bool CString::GetLong(long& value) const { return !empty() && UTL::GetLong(c_str(), value); }
bool CString::GetDouble(double& value) const { return !empty() && UTL::GetDouble(c_str(), value); }
int CString::ToInt() const { return UTL::ToInt(c_str()); }
float CString::ToFloat() const { return UTL::ToFloat(c_str()); }
bool CString::IsDigitString(bool allowSign, bool skipBlanks) const {
  return !empty() && UTL::IsDigitString(c_str(), allowSign, skipBlanks);
}
CString CString::UpperCase() const { return CString(SU::AnsiUpperCase(AnsiString(*this))); }
CString CString::TrimLeft() const { return CString(SU::TrimLeft(AnsiString(*this))); }
CString CString::TrimRight() const { return CString(SU::TrimRight(AnsiString(*this))); }
CString CString::Trim() const { return CString(SU::Trim(AnsiString(*this))); }

// ---------------------------------------------------------------------------
// Free functions

CString IntToString(int value) {
  std::ostringstream out;
  // A global locale with digit grouping could otherwise turn 1234567 into "1,234,567".
  out.imbue(std::locale::classic());
  out << value;
  return CString(out.str());
}

CString FloatToString(float value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // The stream's default of six significant digits applies: 1234567 gives "1.23457e+06".
  out << value;
  return CString(out.str());
}

CString VSPrintf(const char* format, const System::FmtArg* args, size_t count) {
  std::string out;
  System::FormatPrintfA(out, format ? format : "", System::FmtLen(format), args, count);
  return CString(out);
}

}  // namespace UTL
