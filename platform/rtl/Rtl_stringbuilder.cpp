#include "platform/rtl/Rtl_stringbuilder.h"

#include "platform/rtl/Rtl_exception.h"

namespace System::Sysutils {

namespace {
constexpr int DefaultCapacity = 16;

template <class T>
std::u16string Digits(T v) {
  std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}
}  // namespace

TStringBuilder::TStringBuilder() : TStringBuilder(DefaultCapacity) {}

TStringBuilder::TStringBuilder(int capacity) { text_.reserve(size_t(capacity > 0 ? capacity : DefaultCapacity)); }

TStringBuilder::TStringBuilder(const UnicodeString& text) : TStringBuilder(text, DefaultCapacity) {}

TStringBuilder::TStringBuilder(const UnicodeString& text, int capacity) : TStringBuilder(capacity) {
  text_ += text.str();
}

TStringBuilder::~TStringBuilder() = default;

void TStringBuilder::CheckIndex(int index, int limit) const {
  if (index < 0 || index > limit)
    throw ERangeError(UnicodeString("Index out of bounds: ") + UnicodeString(index) +
                      UnicodeString(" (length ") + UnicodeString(Length()) + UnicodeString(")"));
}

void TStringBuilder::CheckRange(int start, int count) const {
  if (start < 0 || count < 0 || start > Length() - count)
    throw ERangeError(UnicodeString("Range out of bounds: ") + UnicodeString(start) + UnicodeString("+") +
                      UnicodeString(count) + UnicodeString(" (length ") + UnicodeString(Length()) +
                      UnicodeString(")"));
}

TStringBuilder& TStringBuilder::Append(const UnicodeString& s) {
  text_ += s.str();
  return *this;
}

TStringBuilder& TStringBuilder::Append(const UnicodeString& s, int start, int count) {
  if (start < 0 || count < 0 || start > s.Length() - count)
    throw ERangeError(UnicodeString("Range out of bounds: ") + UnicodeString(start) + UnicodeString("+") +
                      UnicodeString(count) + UnicodeString(" (length ") + UnicodeString(s.Length()) +
                      UnicodeString(")"));
  text_.append(s.str(), size_t(start), size_t(count));
  return *this;
}

TStringBuilder& TStringBuilder::Append(const WideChar* s) {
  if (s) text_ += s;
  return *this;
}

TStringBuilder& TStringBuilder::Append(const char* s) {
  if (s) text_ += CodePage::AnsiToUtf16(s);
  return *this;
}

TStringBuilder& TStringBuilder::Append(const AnsiString& s) {
  text_ += CodePage::AnsiToUtf16(s.view());
  return *this;
}

TStringBuilder& TStringBuilder::Append(WideChar c) {
  text_ += c;
  return *this;
}

TStringBuilder& TStringBuilder::Append(char c) {
  text_ += CodePage::AnsiToWide(static_cast<unsigned char>(c));
  return *this;
}

TStringBuilder& TStringBuilder::Append(WideChar c, int repeatCount) {
  if (repeatCount > 0) text_.append(size_t(repeatCount), c);
  return *this;
}

TStringBuilder& TStringBuilder::Append(bool b) {
  text_ += b ? u"True" : u"False";
  return *this;
}

TStringBuilder& TStringBuilder::Append(int v) { return text_ += Digits(v), *this; }
TStringBuilder& TStringBuilder::Append(unsigned v) { return text_ += Digits(v), *this; }
TStringBuilder& TStringBuilder::Append(long v) { return text_ += Digits(v), *this; }
TStringBuilder& TStringBuilder::Append(unsigned long v) { return text_ += Digits(v), *this; }
TStringBuilder& TStringBuilder::Append(long long v) { return text_ += Digits(v), *this; }
TStringBuilder& TStringBuilder::Append(unsigned long long v) { return text_ += Digits(v), *this; }

TStringBuilder& TStringBuilder::AppendLine() {
  text_ += u"\r\n";
  return *this;
}

TStringBuilder& TStringBuilder::AppendLine(const UnicodeString& s) {
  text_ += s.str();
  return AppendLine();
}

TStringBuilder& TStringBuilder::Insert(int index, const UnicodeString& s) {
  CheckIndex(index, Length());
  text_.insert(size_t(index), s.str());
  return *this;
}

TStringBuilder& TStringBuilder::Insert(int index, WideChar c) {
  CheckIndex(index, Length());
  text_.insert(size_t(index), 1, c);
  return *this;
}

TStringBuilder& TStringBuilder::Remove(int start, int count) {
  CheckRange(start, count);
  text_.erase(size_t(start), size_t(count));
  return *this;
}

TStringBuilder& TStringBuilder::Replace(const UnicodeString& oldValue, const UnicodeString& newValue) {
  return Replace(oldValue, newValue, 0, Length());
}

TStringBuilder& TStringBuilder::Replace(const UnicodeString& oldValue, const UnicodeString& newValue, int start,
                                        int count) {
  CheckRange(start, count);
  const std::u16string& from = oldValue.str();
  const std::u16string& to = newValue.str();
  if (from.empty()) return *this;
  size_t end = size_t(start) + size_t(count);
  for (size_t p = text_.find(from, size_t(start)); p != std::u16string::npos && p + from.size() <= end;
       p = text_.find(from, p)) {
    text_.replace(p, from.size(), to);
    p += to.size();
    end = end - from.size() + to.size();
  }
  return *this;
}

TStringBuilder& TStringBuilder::Replace(WideChar oldChar, WideChar newChar) {
  return Replace(oldChar, newChar, 0, Length());
}

TStringBuilder& TStringBuilder::Replace(WideChar oldChar, WideChar newChar, int start, int count) {
  CheckRange(start, count);
  for (int i = start; i < start + count; ++i)
    if (text_[size_t(i)] == oldChar) text_[size_t(i)] = newChar;
  return *this;
}

TStringBuilder& TStringBuilder::Clear() {
  text_.clear();
  return *this;
}

void TStringBuilder::SetLength(int n) {
  if (n < 0) CheckIndex(n, Length());
  text_.resize(size_t(n), u'\0');
}

WideChar TStringBuilder::Chars(int index) const {
  CheckIndex(index, Length() - 1);
  return text_[size_t(index)];
}

void TStringBuilder::SetChars(int index, WideChar c) {
  CheckIndex(index, Length() - 1);
  text_[size_t(index)] = c;
}

void TStringBuilder::SetCapacity(int n) {
  if (n < Length()) CheckIndex(n, -1);
  if (size_t(n) > text_.capacity())
    text_.reserve(size_t(n));
  else if (size_t(n) < text_.capacity())
    text_.shrink_to_fit();
}

int TStringBuilder::EnsureCapacity(int n) {
  if (n > Capacity()) text_.reserve(size_t(n));
  return Capacity();
}

UnicodeString TStringBuilder::ToString(int start, int count) const {
  CheckRange(start, count);
  return UnicodeString(text_.substr(size_t(start), size_t(count)));
}

}  // namespace System::Sysutils
