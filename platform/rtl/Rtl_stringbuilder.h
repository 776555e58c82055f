// TStringBuilder: a growing UTF-16 text. Indexes are 0-based; an index or range outside
// the text raises ERangeError. 8-bit texts and characters are taken as Windows-1252.
#pragma once

#include <string>

#include "platform/rtl/Rtl_object.h"

namespace System::Sysutils {

class PLATFORM_API TStringBuilder : public System::TObject {
  PLATFORM_CLASS(TStringBuilder, System::TObject, "TStringBuilder")

 public:
  TStringBuilder();
  explicit TStringBuilder(int capacity);
  explicit TStringBuilder(const UnicodeString& text);
  TStringBuilder(const UnicodeString& text, int capacity);
  ~TStringBuilder() override;
  TStringBuilder(const TStringBuilder&) = delete;
  TStringBuilder& operator=(const TStringBuilder&) = delete;

  TStringBuilder& Append(const UnicodeString& s);
  // count characters from start (0-based).
  TStringBuilder& Append(const UnicodeString& s, int start, int count);
  TStringBuilder& Append(const WideChar* s);
  TStringBuilder& Append(const char* s);  // Windows-1252, up to the NUL
  TStringBuilder& Append(const AnsiString& s);
  TStringBuilder& Append(WideChar c);
  TStringBuilder& Append(char c);  // Windows-1252
  TStringBuilder& Append(WideChar c, int repeatCount);
  TStringBuilder& Append(bool b);  // "True" / "False"
  TStringBuilder& Append(int v);
  TStringBuilder& Append(unsigned v);
  TStringBuilder& Append(long v);
  TStringBuilder& Append(unsigned long v);
  TStringBuilder& Append(long long v);
  TStringBuilder& Append(unsigned long long v);
  // As UnicodeString(double) writes it.
  TStringBuilder& Append(double v) { return Append(UnicodeString(v)); }
  TStringBuilder& Append(long double v) { return Append(double(v)); }

  TStringBuilder& AppendLine();  // CR LF
  TStringBuilder& AppendLine(const UnicodeString& s);

  // 0 <= index <= Length().
  TStringBuilder& Insert(int index, const UnicodeString& s);
  TStringBuilder& Insert(int index, WideChar c);
  TStringBuilder& Remove(int start, int count);
  // Every occurrence (an empty oldValue changes nothing).
  TStringBuilder& Replace(const UnicodeString& oldValue, const UnicodeString& newValue);
  // Only occurrences wholly inside [start, start + count).
  TStringBuilder& Replace(const UnicodeString& oldValue, const UnicodeString& newValue, int start, int count);
  TStringBuilder& Replace(WideChar oldChar, WideChar newChar);
  TStringBuilder& Replace(WideChar oldChar, WideChar newChar, int start, int count);
  TStringBuilder& Clear();

  int Length() const { return int(text_.size()); }
  // Cuts, or pads with NUL characters.
  void SetLength(int n);
  WideChar Chars(int index) const;
  void SetChars(int index, WideChar c);
  int Capacity() const { return int(text_.capacity()); }
  // Below Length() raises ERangeError.
  void SetCapacity(int n);
  int EnsureCapacity(int n);

  UnicodeString ToString() const { return UnicodeString(text_); }
  UnicodeString ToString(int start, int count) const;
  bool Equals(const TStringBuilder* other) const { return other && other->text_ == text_; }

 private:
  void CheckIndex(int index, int limit) const;
  void CheckRange(int start, int count) const;
  std::u16string text_;
};

}  // namespace System::Sysutils
