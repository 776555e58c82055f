#include "base/Btl_str_stringutilitiesfind.h"

namespace BTL {

namespace {

bool IsDigit(System::WideChar c) { return c >= u'0' && c <= u'9'; }

bool IsSeparator(System::WideChar c) {
  return c == u'.' || c == u',' || c == System::Sysutils::FormatSettings.DecimalSeparator;
}

// Index behind the run of digits starting at i (1-based; may be behind the text).
int SkipDigits(const System::UnicodeString& text, int i) {
  while (i <= text.Length() && IsDigit(text[i])) ++i;
  return i;
}

// A separator followed by at least one digit at i: index behind the digits, else i.
int SkipFraction(const System::UnicodeString& text, int i) {
  if (i < text.Length() && IsSeparator(text[i]) && IsDigit(text[i + 1])) return SkipDigits(text, i + 1);
  return i;
}

}  // namespace

bool Find1stInt(const System::UnicodeString& text, int& start, int& length) {
  start = length = 0;
  int first = 1;
  while (first <= text.Length() && !IsDigit(text[first])) ++first;
  if (first > text.Length()) return false;
  const int end = SkipDigits(text, first);
  if (first > 1 && (text[first - 1] == u'+' || text[first - 1] == u'-')) --first;
  start = first;
  length = end - first;
  return true;
}

bool Find1stFloat(const System::UnicodeString& text, int& start, int& length) {
  if (!Find1stInt(text, start, length)) return false;
  int end = SkipFraction(text, start + length);
  // Exponent: only when digits follow the marker (after an optional sign), so that the text
  // found always converts.
  if (end < text.Length() && (text[end] == u'e' || text[end] == u'E')) {
    int i = end + 1;
    if (text[i] == u'+' || text[i] == u'-') ++i;
    const int digitsEnd = SkipDigits(text, i);
    if (digitsEnd > i) end = SkipFraction(text, digitsEnd);
  }
  length = end - start;
  return true;
}

System::UnicodeString Cut1stFloat(const System::UnicodeString& text, int& start) {
  int length;
  if (!Find1stFloat(text, start, length)) return System::UnicodeString();
  return text.SubString(start, length);
}

System::UnicodeString Cut1stFloat(const System::UnicodeString& text) {
  int start;
  return Cut1stFloat(text, start);
}

}  // namespace BTL
