#include "platform/rtl/Rtl_encoding.h"

namespace System::Sysutils {

namespace {

// Code point at text[i], advancing i past it (a surrogate pair counts as one).
char32_t NextCodePoint(std::u16string_view text, size_t& i) {
  char32_t c = text[i++];
  if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
    c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i++]) - 0xDC00);
  return c;
}

class TAnsiEncoding final : public TEncoding {
 public:
  int CodePage() const override { return 1252; }
  UnicodeString EncodingName() const override { return u"Western European (Windows-1252)"; }
  bool IsSingleByte() const override { return true; }
  std::string Encode(std::u16string_view text) const override { return CodePage::Utf16ToAnsi(text); }
  std::u16string Decode(const Byte* b, size_t n) const override {
    return CodePage::AnsiToUtf16(std::string_view(reinterpret_cast<const char*>(b), n));
  }
};

// 7-bit ASCII; code points and bytes above 0x7F become '?'.
class TAsciiEncoding final : public TEncoding {
 public:
  int CodePage() const override { return 20127; }
  UnicodeString EncodingName() const override { return u"US-ASCII"; }
  bool IsSingleByte() const override { return true; }
  std::string Encode(std::u16string_view text) const override {
    std::string r;
    r.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
      char32_t c = NextCodePoint(text, i);
      r += c < 0x80 ? char(c) : '?';
    }
    return r;
  }
  std::u16string Decode(const Byte* b, size_t n) const override {
    std::u16string r(n, u'?');
    for (size_t i = 0; i < n; ++i)
      if (b[i] < 0x80) r[i] = b[i];
    return r;
  }
};

class TUTF8Encoding final : public TEncoding {
 public:
  int CodePage() const override { return 65001; }
  UnicodeString EncodingName() const override { return u"Unicode (UTF-8)"; }
  TBytes GetPreamble() const override { return TBytes{0xEF, 0xBB, 0xBF}; }
  std::string Encode(std::u16string_view text) const override { return CodePage::Utf16ToUtf8(text); }
  std::u16string Decode(const Byte* b, size_t n) const override {
    return CodePage::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(b), n));
  }
};

// UTF-16 code units as they are (lone surrogates pass); an odd last byte becomes U+FFFD.
class TUnicodeEncoding final : public TEncoding {
 public:
  explicit TUnicodeEncoding(bool bigEndian) : big_(bigEndian) {}
  int CodePage() const override { return big_ ? 1201 : 1200; }
  UnicodeString EncodingName() const override { return big_ ? u"Unicode (Big-Endian)" : u"Unicode"; }
  TBytes GetPreamble() const override { return big_ ? TBytes{0xFE, 0xFF} : TBytes{0xFF, 0xFE}; }
  std::string Encode(std::u16string_view text) const override {
    std::string r(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
      char hi = char(text[i] >> 8), lo = char(text[i] & 0xFF);
      r[2 * i] = big_ ? hi : lo;
      r[2 * i + 1] = big_ ? lo : hi;
    }
    return r;
  }
  std::u16string Decode(const Byte* b, size_t n) const override {
    std::u16string r;
    r.reserve(n / 2 + 1);
    for (size_t i = 0; i + 1 < n; i += 2)
      r += big_ ? char16_t(b[i] << 8 | b[i + 1]) : char16_t(b[i + 1] << 8 | b[i]);
    if (n % 2) r += u'\xFFFD';
    return r;
  }

 private:
  bool big_;
};

bool StartsWith(const TBytes& buffer, const TBytes& prefix) {
  if (prefix.Length() == 0 || buffer.Length() < prefix.Length()) return false;
  return std::equal(prefix.begin(), prefix.end(), buffer.begin());
}

void CheckRange(const TBytes& bytes, int index, int count) {
  if (index < 0 || count < 0 || index > bytes.Length() - count)
    throw EEncodingError(UnicodeString("Invalid byte range: index ") + UnicodeString(index) +
                         UnicodeString(", count ") + UnicodeString(count) + UnicodeString(", length ") +
                         UnicodeString(bytes.Length()));
}

TBytes ToBytes(const std::string& s) {
  return TBytes(reinterpret_cast<const Byte*>(s.data()), int(s.size()));
}

}  // namespace

// ---------------------------------------------------------------------------
TEncoding::~TEncoding() = default;

void TEncoding::operator delete(TEncoding* p, std::destroying_delete_t) {
  if (p->standard_) return;
  p->~TEncoding();
  ::operator delete(p);
}

// Predefined instances: never destroyed, so they stay valid during static destruction.
#define PLATFORM_STANDARD_ENCODING(Name, Expr)  \
  TEncoding* TEncoding::Name() {                \
    static TEncoding* const enc = [] {          \
      TEncoding* e = Expr;                      \
      e->standard_ = true;                      \
      return e;                                 \
    }();                                        \
    return enc;                                 \
  }

PLATFORM_STANDARD_ENCODING(ANSI, new TAnsiEncoding)
PLATFORM_STANDARD_ENCODING(ASCII, new TAsciiEncoding)
PLATFORM_STANDARD_ENCODING(UTF8, new TUTF8Encoding)
PLATFORM_STANDARD_ENCODING(Unicode, new TUnicodeEncoding(false))
PLATFORM_STANDARD_ENCODING(BigEndianUnicode, new TUnicodeEncoding(true))
#undef PLATFORM_STANDARD_ENCODING

TEncoding* TEncoding::Default() { return ANSI(); }

bool TEncoding::IsStandardEncoding(const TEncoding* enc) { return enc && enc->standard_; }

void TEncoding::FreeEncoding(TEncoding* enc) {
  if (enc && !enc->standard_) delete enc;
}

TEncoding* TEncoding::GetEncoding(int codePage) {
  switch (codePage) {
    case 1252: return new TAnsiEncoding;
    case 20127: return new TAsciiEncoding;
    case 65001: return new TUTF8Encoding;
    case 1200: return new TUnicodeEncoding(false);
    case 1201: return new TUnicodeEncoding(true);
    default: throw EEncodingError(UnicodeString("Unsupported code page ") + UnicodeString(codePage));
  }
}

int TEncoding::GetBufferEncoding(const TBytes& buffer, TEncoding*& encoding) {
  return GetBufferEncoding(buffer, encoding, Default());
}

int TEncoding::GetBufferEncoding(const TBytes& buffer, TEncoding*& encoding, TEncoding* defaultEncoding) {
  if (encoding) {
    TBytes own = encoding->GetPreamble();
    if (StartsWith(buffer, own)) return own.Length();
  }
  for (TEncoding* e : {UTF8(), Unicode(), BigEndianUnicode()}) {
    TBytes pre = e->GetPreamble();
    if (StartsWith(buffer, pre)) {
      encoding = e;
      return pre.Length();
    }
  }
  if (!encoding) encoding = defaultEncoding ? defaultEncoding : Default();
  return 0;
}

TBytes TEncoding::Convert(TEncoding* source, TEncoding* destination, const TBytes& bytes) {
  return Convert(source, destination, bytes, 0, bytes.Length());
}

TBytes TEncoding::Convert(TEncoding* source, TEncoding* destination, const TBytes& bytes, int index,
                          int count) {
  if (!source || !destination) throw EArgumentException(u"Convert needs a source and a destination encoding");
  CheckRange(bytes, index, count);
  return ToBytes(destination->Encode(source->Decode(bytes.data() + index, size_t(count))));
}

TBytes TEncoding::GetBytes(const UnicodeString& s) const { return ToBytes(Encode(s.view())); }

TBytes TEncoding::GetBytes(const WideChar* chars, int count) const {
  if (!chars || count <= 0) return TBytes();
  return ToBytes(Encode(std::u16string_view(chars, size_t(count))));
}

int TEncoding::GetByteCount(const UnicodeString& s) const { return int(Encode(s.view()).size()); }

UnicodeString TEncoding::GetString(const TBytes& bytes) const {
  return UnicodeString(Decode(bytes.data(), size_t(bytes.Length())));
}

UnicodeString TEncoding::GetString(const TBytes& bytes, int index, int count) const {
  CheckRange(bytes, index, count);
  return UnicodeString(Decode(bytes.data() + index, size_t(count)));
}

int TEncoding::GetCharCount(const TBytes& bytes) const {
  return int(Decode(bytes.data(), size_t(bytes.Length())).size());
}

TBytes TEncoding::GetPreamble() const { return TBytes(); }

}  // namespace System::Sysutils
