// Two small 8-bit string classes: CSimpleString, a bare owned buffer built from texts and
// numbers, and CString, a std::string with number parsing, case and trimming helpers.
// Wide texts are narrowed through the ANSI code page.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace UTL {

using System::AnsiString;
using System::UnicodeString;
using System::WideChar;

class CSimpleString {
 public:
  CSimpleString() noexcept = default;
  CSimpleString(const CSimpleString& other);
  CSimpleString(const char* text);
  CSimpleString(const WideChar* text);
  // The text from index start on; a start at or past the end gives the empty text.
  CSimpleString(const CSimpleString& other, int start);
  CSimpleString(const char* text, int start);
  CSimpleString(const WideChar* text, int start);
  // Decimal texts; long is written in full (64 bits here).
  CSimpleString(short value);
  CSimpleString(unsigned short value);
  CSimpleString(int value);
  CSimpleString(unsigned int value);
  CSimpleString(long value);
  CSimpleString(unsigned long value);
  CSimpleString(long long value);
  CSimpleString(unsigned long long value);
  // FloatToStr (current decimal separator).
  CSimpleString(float value);
  CSimpleString(double value);
  CSimpleString(long double value);
  CSimpleString(const AnsiString& text);
  CSimpleString(const UnicodeString& text);
  ~CSimpleString();

  CSimpleString& operator=(const CSimpleString& other);
  CSimpleString& operator=(const char* text);
  CSimpleString& operator=(const WideChar* text);
  CSimpleString& operator=(short value) { return *this = CSimpleString(value); }
  CSimpleString& operator=(unsigned short value) { return *this = CSimpleString(value); }
  CSimpleString& operator=(int value) { return *this = CSimpleString(value); }
  CSimpleString& operator=(unsigned int value) { return *this = CSimpleString(value); }
  CSimpleString& operator=(long value) { return *this = CSimpleString(value); }
  CSimpleString& operator=(unsigned long value) { return *this = CSimpleString(value); }
  CSimpleString& operator=(long long value) { return *this = CSimpleString(value); }
  CSimpleString& operator=(unsigned long long value) { return *this = CSimpleString(value); }
  CSimpleString& operator=(float value) { return *this = CSimpleString(value); }
  CSimpleString& operator=(double value) { return *this = CSimpleString(value); }
  CSimpleString& operator=(long double value) { return *this = CSimpleString(value); }
  CSimpleString& operator=(const AnsiString& text);
  CSimpleString& operator=(const UnicodeString& text);

  // Replaces the text by the given one from index start on (a part of the own text works);
  // a null text empties the string.
  void _assign(const char* text, int start);
  void _assign(const WideChar* text, int start);
  void _assign(const CSimpleString& other, int start);

  // A null text changes nothing.
  CSimpleString& operator+=(const char* text);
  CSimpleString& operator+=(const WideChar* text);
  CSimpleString operator+(const char* text) const;
  CSimpleString operator+(const WideChar* text) const;

  // Byte-wise; no buffer and null texts count as empty; a prefix orders first.
  bool operator==(const CSimpleString& other) const;
  bool operator==(const char* text) const;
  bool operator==(const WideChar* text) const;
  bool operator==(const AnsiString& text) const;
  bool operator==(const UnicodeString& text) const;
  bool operator<(const CSimpleString& other) const;
  bool operator<(const char* text) const;
  bool operator<(const WideChar* text) const;
  bool operator<(const AnsiString& text) const;
  bool operator<(const UnicodeString& text) const;

  // No range test.
  char& operator[](int index) { return fText[index]; }
  char operator[](int index) const { return c_str()[index]; }

  int length() const noexcept;
  int Length() const noexcept { return length(); }
  // Never null.
  const char* c_str() const noexcept { return fText ? fText : ""; }
  void clear() noexcept;

  // The whole text is a base-10 integer / a number with ".".
  bool GetLong(long& value) const;
  bool GetDouble(double& value) const;
  int ToIntDef(int def) const;
  double ToDoubleDef(double def) const;

  operator AnsiString() const { return AnsiString(c_str()); }
  operator UnicodeString() const { return UnicodeString(c_str()); }

 private:
  void Set(const char* text, int length);
  int Compare(const char* text) const;

  char* fText = nullptr;
};

class CString : public std::string {
 public:
  CString() = default;
  // A null text gives the empty string.
  CString(const char* text);
  // At most count characters (never past the terminator).
  CString(const char* text, size_t count);
  CString(const std::string& text) : std::string(text) {}
  // Raises std::out_of_range when start is past the end.
  CString(const std::string& text, size_t start) : std::string(text, start) {}
  CString(const AnsiString& text) : std::string(text.c_str(), size_t(text.Length())) {}
  CString& operator=(const AnsiString& text);

  operator AnsiString() const { return AnsiString(std::string_view(*this)); }
  CString& operator+=(const AnsiString& text);
  CString operator+(const AnsiString& text) const;
  bool operator==(const AnsiString& text) const { return std::string_view(*this) == View(text); }
  // A null text is the empty string.
  bool operator==(const char* text) const { return std::string_view(*this) == (text ? text : ""); }
  bool operator<(const AnsiString& text) const { return std::string_view(*this) < View(text); }

  // False for the empty string.
  bool GetLong(long& value) const;
  bool GetDouble(double& value) const;
  // The leading number (0 when there is none).
  int ToInt() const;
  float ToFloat() const;
  bool IsDigitString(bool allowSign, bool skipBlanks) const;
  // AnsiUpperCase; the trims remove characters of code 32 or below.
  CString UpperCase() const;
  CString TrimLeft() const;
  CString TrimRight() const;
  CString Trim() const;

 private:
  static std::string_view View(const AnsiString& text) { return {text.c_str(), size_t(text.Length())}; }
};

// Written by a standard string stream ("C" locale); no trailing NUL.
CString IntToString(int value);
CString FloatToString(float value);

// printf formatting (the platform's checking formatter), any length.
CString VSPrintf(const char* format, const System::FmtArg* args, size_t count);
template <class... A>
CString SPrintf(const char* format, const A&... args) {
  if constexpr (sizeof...(A) == 0) {
    return VSPrintf(format, nullptr, 0);
  } else {
    const System::FmtArg list[] = {System::MakeFmtArg(args)...};
    return VSPrintf(format, list, sizeof...(A));
  }
}

}  // namespace UTL
