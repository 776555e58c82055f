// Value classes around one platform string: CAnsiString and CUnicodeString with 0-based
// positions (-1: not found) and two stream forms, and the string variants CAStrVariant and
// CStrVariant that are built from scalar values and convert back to them.
//
// Stream forms:
//   operator<< / operator>>  plain text: one word is read as the char-array extractor reads
//                            it (white space skipped, ends at white space, a zero byte or the
//                            end; a positive width takes at most width - 1 bytes). Words of any
//                            length are read whole when no width is set.
//   Write / Read             length-prefixed: "<byte count> <bytes>", any text unchanged.
// CUnicodeString travels as UTF-8 in both forms.
#pragma once

#include <istream>
#include <ostream>

#include "platform/Platform.h"

namespace BTL {

using System::AnsiString;
using System::Currency;
using System::TDateTime;
using System::UnicodeString;
using System::UTF8String;
using System::WideChar;

class CAnsiString {
 public:
  CAnsiString() = default;
  CAnsiString(const AnsiString& text) : fText(text) {}
  // The bytes up to the terminator (none for null).
  CAnsiString(const char* text) : fText(text) {}
  // Exactly count bytes, zero bytes included.
  CAnsiString(const char* text, int count) : fText(text, count) {}

  CAnsiString LowerCase() const;
  CAnsiString UpperCase() const;
  CAnsiString Trim() const { return CAnsiString(fText.Trim()); }
  CAnsiString TrimLeft() const { return CAnsiString(fText.TrimLeft()); }
  CAnsiString TrimRight() const { return CAnsiString(fText.TrimRight()); }
  // From the 0-based start (below 0 counts as 0), at most count bytes.
  CAnsiString SubString(int start, int count) const;

  // 0-based; -1 when none. The searches end at the first zero byte.
  int find_first_of(char c, int start) const;
  int find_first_not_of(char c, int start) const;
  int find_first_of2(char c1, char c2, int start) const;

  const char* c_str() const { return fText.c_str(); }
  int size() const { return fText.Length(); }
  int Length() const { return fText.Length(); }
  const AnsiString& vcl_str() const { return fText; }

  void Write(std::ostream& os) const;
  void Read(std::istream& is);

 private:
  AnsiString fText;
};

class CUnicodeString {
 public:
  CUnicodeString(const UnicodeString& text) : fText(text) {}
  CUnicodeString(const UTF8String& text) : fText(text) {}

  CUnicodeString LowerCase() const;
  CUnicodeString UpperCase() const;
  CUnicodeString Trim() const { return CUnicodeString(fText.Trim()); }
  CUnicodeString TrimLeft() const { return CUnicodeString(fText.TrimLeft()); }
  CUnicodeString TrimRight() const { return CUnicodeString(fText.TrimRight()); }
  CUnicodeString SubString(int start, int count) const;

  int find_first_of(WideChar c, int start) const;
  int find_first_not_of(WideChar c, int start) const;
  int find_first_of2(WideChar c1, WideChar c2, int start) const;

  const WideChar* c_str() const { return fText.c_str(); }
  int length() const { return fText.Length(); }
  // 0-based; an index outside the text raises the platform's range error.
  WideChar operator[](int index) const { return fText[index + 1]; }
  WideChar& operator[](int index) { return fText[index + 1]; }
  int ToIntDef(int def) const { return System::Sysutils::StrToIntDef(fText, def); }
  const UnicodeString& vcl_str() const { return fText; }

  // The length and bytes are those of the UTF-8 form.
  void Write(std::ostream& os) const;
  void Read(std::istream& is);

 private:
  UnicodeString fText;
};

std::ostream& operator<<(std::ostream& os, const CAnsiString& text);
std::ostream& operator<<(std::ostream& os, const CUnicodeString& text);
// On failure (no word) the text becomes empty and the stream keeps its failed state.
std::istream& operator>>(std::istream& is, CAnsiString& text);
std::istream& operator>>(std::istream& is, CUnicodeString& text);

// A text made from a value; converts back to numbers, currency and date-times.
class CAStrVariant {
 public:
  CAStrVariant(const CAStrVariant&) = default;
  CAStrVariant& operator=(const CAStrVariant&) = default;
  CAStrVariant(short value);
  CAStrVariant(int value);
  CAStrVariant(unsigned char value);
  CAStrVariant(bool value);
  CAStrVariant(float value);
  CAStrVariant(double value);
  CAStrVariant(long value);
  CAStrVariant(long long value);
  CAStrVariant(const AnsiString& value) : fText(value) {}
  CAStrVariant(const UnicodeString& value) : fText(value) {}
  CAStrVariant(const char* value) : fText(value) {}
  CAStrVariant(const WideChar* value);
  // VarToStrDef with an empty default, in the ANSI code page.
  CAStrVariant(const System::Variant& value);
  CAStrVariant(const Currency& value);
  CAStrVariant(const TDateTime& value);

  // Lenient: white space, a sign, digits up to the first other character; 0 without
  // digits; beyond the 64-bit range the nearest limit.
  operator long long() const;
  operator long() const { return long(operator long long()); }
  // "." or "," as decimal separator; EConvertError on a text that is no number.
  operator double() const;
  operator float() const { return float(operator double()); }
  operator Currency() const;
  operator TDateTime() const;

  const AnsiString& vcl_str() const { return fText; }
  const char* c_str() const { return fText.c_str(); }

 private:
  AnsiString fText;
};

class CStrVariant {
 public:
  CStrVariant() = default;
  CStrVariant(const CStrVariant&) = default;
  CStrVariant& operator=(const CStrVariant&) = default;
  CStrVariant(short value);
  CStrVariant(int value);
  CStrVariant(unsigned char value);
  CStrVariant(bool value);
  CStrVariant(float value);
  CStrVariant(double value);
  CStrVariant(long value);
  CStrVariant(long long value);
  CStrVariant(const AnsiString& value) : fText(value) {}
  CStrVariant(const UnicodeString& value) : fText(value) {}
  CStrVariant(const UTF8String& value) : fText(value) {}
  CStrVariant(const char* value) : fText(value) {}
  CStrVariant(const WideChar* value) : fText(value) {}
  // VarToStrDef with an empty default.
  CStrVariant(const System::Variant& value);
  CStrVariant(const Currency& value);
  CStrVariant(const TDateTime& value);

  // Strict: EConvertError on a text that is no integer.
  operator long long() const;
  operator long() const { return long(operator long long()); }
  operator double() const;
  operator float() const { return float(operator double()); }
  operator Currency() const;
  operator TDateTime() const;

  const UnicodeString& vcl_str() const { return fText; }
  const WideChar* c_str() const { return fText.c_str(); }

 private:
  UnicodeString fText;
};

}  // namespace BTL
