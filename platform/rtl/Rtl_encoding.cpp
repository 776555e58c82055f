/*
 * Turns UTF-16 text into bytes and back through interchangeable codecs that supply Encode and
 * Decode. The public methods of TEncoding check ranges, call this virtual pair and wrap the
 * results as TBytes or UnicodeString. Five codecs are written out here; further code pages go
 * through one class driven by a table and the C library's iconv. The predefined objects are built
 * once and marked with standard_, which deletion respects, while GetEncoding hands out unmarked
 * objects. Faulty input does not raise in the codecs written out here: they put a replacement
 * character in its place.
 */
#include "platform/rtl/Rtl_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace System::Sysutils {

namespace {

// Code point at text[i], advancing i past it (a surrogate pair counts as one).
char32_t NextCodePoint(std::u16string_view text, size_t& i) {
  // Needs i < text.size(). The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 and
  // moves i by two.
  char32_t c = text[i++];
  if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
    c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i++]) - 0xDC00);
  // A surrogate without its partner is returned as it is, with i moved by one, so the caller's
  // loop advances in either case.
  return c;
}

class TAnsiEncoding final : public TEncoding {
 public:
  int CodePage() const override { return 1252; }
  UnicodeString EncodingName() const override { return u"Western European (Windows-1252)"; }
  bool IsSingleByte() const override { return true; }
  // The name before :: is looked up without regard to functions, so the member CodePage() does not
  // hide the CodePage meant here.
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
      // Reading by code point makes a surrogate pair one '?', so the result can be shorter than
      // text.
      char32_t c = NextCodePoint(text, i);
      r += c < 0x80 ? char(c) : '?';
    }
    return r;
  }
  std::u16string Decode(const Byte* b, size_t n) const override {
    // The string starts out as n question marks and the loop overwrites those whose byte is ASCII,
    // so there is one character per byte: E4 stays '?'.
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
  // This one flag selects the code page, the name, the preamble and the byte order, so the four
  // always agree.
  explicit TUnicodeEncoding(bool bigEndian) : big_(bigEndian) {}
  int CodePage() const override { return big_ ? 1201 : 1200; }
  UnicodeString EncodingName() const override { return big_ ? u"Unicode (Big-Endian)" : u"Unicode"; }
  TBytes GetPreamble() const override { return big_ ? TBytes{0xFE, 0xFF} : TBytes{0xFF, 0xFE}; }
  std::string Encode(std::u16string_view text) const override {
    std::string r(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
      // U+20AC splits into hi 20 and lo AC, written as AC 20 in little-endian and 20 AC in
      // big-endian order.
      char hi = char(text[i] >> 8), lo = char(text[i] & 0xFF);
      r[2 * i] = big_ ? hi : lo;
      r[2 * i + 1] = big_ ? lo : hi;
    }
    return r;
  }
  std::u16string Decode(const Byte* b, size_t n) const override {
    std::u16string r;
    // One more than n / 2 leaves room for the U+FFFD that an odd last byte adds.
    r.reserve(n / 2 + 1);
    // Written as i + 1 < n because n - 1 would wrap round for n = 0. The bytes 61 00 62 give 'a'
    // here and leave 62 for the line after the loop.
    for (size_t i = 0; i + 1 < n; i += 2)
      r += big_ ? char16_t(b[i] << 8 | b[i + 1]) : char16_t(b[i + 1] << 8 | b[i]);
    if (n % 2) r += u'\xFFFD';
    return r;
  }

 private:
  bool big_;
};

// The Windows code pages that the C library's iconv carries, by number.
struct CodePageName {
  int codePage;
  const char* iconvName;
  const char16_t* name;
  bool singleByte;
};

// Pages 1252, 20127, 65001, 1200 and 1201 are absent because GetEncoding handles them before it
// looks here. Numbers must be unique, as the search stops at the first match; an iconv name may
// repeat, as EUC-JP does for 20932 and 51932.
const CodePageName kCodePages[] = {
    {437, "CP437", u"OEM United States", true},
    {737, "CP737", u"OEM Greek", true},
    {775, "CP775", u"OEM Baltic", true},
    {850, "CP850", u"OEM Multilingual Latin 1", true},
    {852, "CP852", u"OEM Latin 2", true},
    {855, "CP855", u"OEM Cyrillic", true},
    {857, "CP857", u"OEM Turkish", true},
    {858, "CP858", u"OEM Multilingual Latin 1 + Euro", true},
    {860, "CP860", u"OEM Portuguese", true},
    {861, "CP861", u"OEM Icelandic", true},
    {862, "CP862", u"OEM Hebrew", true},
    {863, "CP863", u"OEM French Canadian", true},
    {864, "CP864", u"OEM Arabic", true},
    {865, "CP865", u"OEM Nordic", true},
    {866, "CP866", u"OEM Russian", true},
    {869, "CP869", u"OEM Modern Greek", true},
    {874, "CP874", u"Thai (Windows)", true},
    {932, "CP932", u"Japanese (Shift-JIS)", false},
    {936, "CP936", u"Chinese Simplified (GBK)", false},
    {949, "CP949", u"Korean (Unified Hangul Code)", false},
    {950, "CP950", u"Chinese Traditional (Big5)", false},
    {1250, "CP1250", u"Central European (Windows)", true},
    {1251, "CP1251", u"Cyrillic (Windows)", true},
    {1253, "CP1253", u"Greek (Windows)", true},
    {1254, "CP1254", u"Turkish (Windows)", true},
    {1255, "CP1255", u"Hebrew (Windows)", true},
    {1256, "CP1256", u"Arabic (Windows)", true},
    {1257, "CP1257", u"Baltic (Windows)", true},
    {1258, "CP1258", u"Vietnamese (Windows)", true},
    {10000, "MACINTOSH", u"Western European (Mac)", true},
    {10007, "MAC-CYRILLIC", u"Cyrillic (Mac)", true},
    {12000, "UTF-32LE", u"Unicode (UTF-32)", false},
    {12001, "UTF-32BE", u"Unicode (UTF-32 Big-Endian)", false},
    {20866, "KOI8-R", u"Cyrillic (KOI8-R)", true},
    {20932, "EUC-JP", u"Japanese (JIS 0208-1990 and 0212-1990)", false},
    {21866, "KOI8-U", u"Cyrillic (KOI8-U)", true},
    {28591, "ISO-8859-1", u"Western European (ISO)", true},
    {28592, "ISO-8859-2", u"Central European (ISO)", true},
    {28593, "ISO-8859-3", u"Latin 3 (ISO)", true},
    {28594, "ISO-8859-4", u"Baltic (ISO)", true},
    {28595, "ISO-8859-5", u"Cyrillic (ISO)", true},
    {28596, "ISO-8859-6", u"Arabic (ISO)", true},
    {28597, "ISO-8859-7", u"Greek (ISO)", true},
    {28598, "ISO-8859-8", u"Hebrew (ISO-Visual)", true},
    {28599, "ISO-8859-9", u"Turkish (ISO)", true},
    {28603, "ISO-8859-13", u"Estonian (ISO)", true},
    {28605, "ISO-8859-15", u"Latin 9 (ISO)", true},
    {50220, "ISO-2022-JP", u"Japanese (JIS)", false},
    {50225, "ISO-2022-KR", u"Korean (ISO)", false},
    {51932, "EUC-JP", u"Japanese (EUC)", false},
    {51936, "EUC-CN", u"Chinese Simplified (EUC)", false},
    {51949, "EUC-KR", u"Korean (EUC)", false},
    {54936, "GB18030", u"Chinese Simplified (GB18030)", false},
    {65000, "UTF-7", u"Unicode (UTF-7)", false},
};

// The result points into the static table, so it stays valid for as long as an encoding refers to
// it. Null means the number is not listed.
const CodePageName* FindCodePage(int codePage) {
  for (const CodePageName& c : kCodePages)
    if (c.codePage == codePage) return &c;
  return nullptr;
}

// One conversion descriptor for the length of a call.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  // A copy would close the same descriptor a second time.
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  // iconv_open reports failure as iconv_t(-1), not as null. The destructor asks this too, so a
  // failed open is not closed.
  bool ok() const { return cd_ != iconv_t(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Converts all of in through cd into out. A sequence that cannot be converted is handed
// to fault(in, left, out) with the input at it, which replaces it and steps over it.
template <class Fault>
void Run(iconv_t cd, const char* in, size_t left, std::string& out, Fault fault) {
  // Output passes through this buffer in pieces, so the length of the result need not be known
  // beforehand.
  char buffer[1024];
  // iconv takes a non-const pointer to the input by its signature; it moves the pointer and does
  // not write to the text.
  char* src = const_cast<char*>(in);
  for (;;) {
    char* dst = buffer;
    size_t room = sizeof buffer;
    // With no input left, which includes empty input and a fault that consumed the last bytes,
    // null input makes iconv write its closing shift sequence instead.
    const size_t rc = left ? iconv(cd, &src, &left, &dst, &room) : iconv(cd, nullptr, nullptr, &dst, &room);
    // Saved at once, because the append below may allocate and change errno.
    const int err = errno;
    // Done before the result is examined: even a failing call may have converted the text ahead of
    // the fault, and that has to come before the replacement.
    out.append(buffer, size_t(dst - buffer));
    if (rc != size_t(-1)) {
      if (!left) {
        // The shift state and any pending character go out at the end.
        dst = buffer;
        room = sizeof buffer;
        iconv(cd, nullptr, nullptr, &dst, &room);
        out.append(buffer, size_t(dst - buffer));
        return;
      }
      continue;
    }
    // The buffer was full. src and left already stand behind what was converted, so the next round
    // goes on from there with an empty buffer.
    if (err == E2BIG) continue;
    // The closing call itself failed; there is no input to hand to fault.
    if (!left) return;
    // The handler must reduce left, or the same sequence would fail again without end. Its last
    // argument is true for a sequence that the end of the input cuts short.
    fault(src, left, out, err == EINVAL);  // EILSEQ, or EINVAL: cut short at the end
  }
}

// A code page of the C library's iconv: unmappable characters become '?', bytes that
// decode to nothing U+FFFD.
class TIconvEncoding final : public TEncoding {
 public:
  // Keeps a reference, not a copy, so page must outlive the object; GetEncoding passes entries of
  // the static table.
  explicit TIconvEncoding(const CodePageName& page) : page_(page) {}
  int CodePage() const override { return page_.codePage; }
  UnicodeString EncodingName() const override { return UnicodeString(page_.name); }
  bool IsSingleByte() const override { return page_.singleByte; }

  std::string Encode(std::u16string_view text) const override {
    std::string r;
    // A descriptor carries shift state, so one is opened per call: nothing is left over from an
    // earlier text, and the const methods share no changing data. Naming the byte order keeps
    // iconv from treating a byte-order mark specially.
    Iconv cd(page_.iconvName, "UTF-16LE");
    if (!cd.ok()) return r;
    // '?' as one UTF-16LE unit, since that is the input form of cd.
    const char question[2] = {'?', 0};
    // The units are handed over as they lie in memory, which is UTF-16LE on a little-endian host.
    Run(cd.get(), reinterpret_cast<const char*>(text.data()), text.size() * 2, r,
        [&](char*& src, size_t& left, std::string& out, bool) {
          // One code point (a pair, or a lone surrogate) becomes '?' in the page's own form.
          char16_t c = char16_t(Byte(src[0]) | Byte(src[1]) << 8);
          // For U+1F600 the bytes are 3D D8 00 DE, so c is D83D, d is DE00 and step becomes 4: one
          // '?' for the pair. A lone surrogate keeps step 2, and the unit after it is converted
          // normally.
          size_t step = 2;
          if (c >= 0xD800 && c <= 0xDBFF && left >= 4) {
            const char16_t d = char16_t(Byte(src[2]) | Byte(src[3]) << 8);
            if (d >= 0xDC00 && d <= 0xDFFF) step = 4;
          }
          // Keeps left, which is unsigned, from wrapping below zero.
          if (left < step) step = left;
          src += step;
          left -= step;
          char* q = const_cast<char*>(question);
          size_t qleft = 2;
          char buffer[16];
          char* dst = buffer;
          size_t room = sizeof buffer;
          // Going through the same descriptor gives '?' the page's width and current shift state,
          // for example 3F 00 00 00 in UTF-32LE. A plain '?' byte would break the output of such
          // pages.
          iconv(cd.get(), &q, &qleft, &dst, &room);
          out.append(buffer, size_t(dst - buffer));
        });
    return r;
  }

  std::u16string Decode(const Byte* b, size_t n) const override {
    std::string r;
    Iconv cd("UTF-16LE", page_.iconvName);
    if (!cd.ok()) return std::u16string();
    Run(cd.get(), reinterpret_cast<const char*>(b), n, r, [](char*& src, size_t& left, std::string& out, bool cut) {
      // These two bytes are U+FFFD in little-endian order, matching the UTF-16LE that iconv writes
      // to out.
      out.append("\xFD\xFF", 2);
      // A cut sequence at the end is dropped whole for one U+FFFD. Otherwise a single byte is
      // skipped and decoding resumes at the next, so in page 932 the bytes FF 61 give U+FFFD and
      // 'a'.
      const size_t step = cut ? left : 1;
      src += step;
      left -= step;
    });
    std::u16string text(r.size() / 2, u'\0');
    // The casts to Byte stop a char above 0x7F from being sign-extended, which would spoil the
    // high half of the unit.
    for (size_t i = 0; i < text.size(); ++i) text[i] = char16_t(Byte(r[2 * i]) | Byte(r[2 * i + 1]) << 8);
    return text;
  }

 private:
  // Refers to an entry of kCodePages.
  const CodePageName& page_;
};

bool StartsWith(const TBytes& buffer, const TBytes& prefix) {
  // An empty prefix counts as no match. Otherwise an encoding without a preamble would match every
  // buffer, and GetBufferEncoding would return before looking for a mark.
  if (prefix.Length() == 0 || buffer.Length() < prefix.Length()) return false;
  return std::equal(prefix.begin(), prefix.end(), buffer.begin());
}

void CheckRange(const TBytes& bytes, int index, int count) {
  // Subtracting count avoids the overflow that index + count could have. For length 5, index 3
  // with count 3 fails since 3 > 2, while index 5 with count 0 passes as an empty range at the
  // end.
  if (index < 0 || count < 0 || index > bytes.Length() - count)
    throw EEncodingError(UnicodeString("Invalid byte range: index ") + UnicodeString(index) +
                         UnicodeString(", count ") + UnicodeString(count) + UnicodeString(", length ") +
                         UnicodeString(bytes.Length()));
}

// Copies the bytes; an empty string gives an array without storage.
TBytes ToBytes(const std::string& s) {
  return TBytes(reinterpret_cast<const Byte*>(s.data()), int(s.size()));
}

}  // namespace

// ---------------------------------------------------------------------------
TEncoding::~TEncoding() = default;

// As a destroying delete this runs before the destructor, so standard_ can still be read and a
// predefined object left untouched. For other objects it must do both steps itself: the virtual
// destructor call, which reaches the derived class, and then the release of the memory.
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

// Each line defines one accessor. The local static is initialised once, on the first call, even
// when several threads arrive together, and standard_ is set before the pointer can be seen by a
// caller.
PLATFORM_STANDARD_ENCODING(ANSI, new TAnsiEncoding)
PLATFORM_STANDARD_ENCODING(ASCII, new TAsciiEncoding)
PLATFORM_STANDARD_ENCODING(UTF8, new TUTF8Encoding)
PLATFORM_STANDARD_ENCODING(Unicode, new TUnicodeEncoding(false))
PLATFORM_STANDARD_ENCODING(BigEndianUnicode, new TUnicodeEncoding(true))
#undef PLATFORM_STANDARD_ENCODING

TEncoding* TEncoding::Default() { return ANSI(); }

// Null is answered with false.
bool TEncoding::IsStandardEncoding(const TEncoding* enc) { return enc && enc->standard_; }

void TEncoding::FreeEncoding(TEncoding* enc) {
  if (enc && !enc->standard_) delete enc;
}

// Returns a new object with standard_ false even for the pages that also have a predefined one, so
// the caller can delete whatever it gets.
TEncoding* TEncoding::GetEncoding(int codePage) {
  switch (codePage) {
    case 1252: return new TAnsiEncoding;
    case 20127: return new TAsciiEncoding;
    case 65001: return new TUTF8Encoding;
    case 1200: return new TUnicodeEncoding(false);
    case 1201: return new TUnicodeEncoding(true);
    default: break;
  }
  if (const CodePageName* page = FindCodePage(codePage)) {
    // Opens both directions as a trial and closes them again. Encode and Decode return empty text
    // when their descriptor cannot be opened, so a page that this iconv lacks has to be refused
    // here.
    if (Iconv(page->iconvName, "UTF-16LE").ok() && Iconv("UTF-16LE", page->iconvName).ok())
      return new TIconvEncoding(*page);
  }
  throw EEncodingError(UnicodeString("Unsupported code page ") + UnicodeString(codePage));
}

int TEncoding::GetBufferEncoding(const TBytes& buffer, TEncoding*& encoding) {
  return GetBufferEncoding(buffer, encoding, Default());
}

// encoding is read before it is written, so it must hold null or a live encoding on entry.
int TEncoding::GetBufferEncoding(const TBytes& buffer, TEncoding*& encoding, TEncoding* defaultEncoding) {
  // The caller's own encoding is tried first: if its mark is present the pointer stays as it is,
  // rather than being changed to the predefined object with the same mark.
  if (encoding) {
    TBytes own = encoding->GetPreamble();
    if (StartsWith(buffer, own)) return own.Length();
  }
  // On a match encoding points to a predefined object; the one passed in is not freed.
  for (TEncoding* e : {UTF8(), Unicode(), BigEndianUnicode()}) {
    TBytes pre = e->GetPreamble();
    if (StartsWith(buffer, pre)) {
      encoding = e;
      return pre.Length();
    }
  }
  // No mark was found. A given encoding stays, then defaultEncoding is taken, then Default().
  if (!encoding) encoding = defaultEncoding ? defaultEncoding : Default();
  return 0;
}

TBytes TEncoding::Convert(TEncoding* source, TEncoding* destination, const TBytes& bytes) {
  return Convert(source, destination, bytes, 0, bytes.Length());
}

TBytes TEncoding::Convert(TEncoding* source, TEncoding* destination, const TBytes& bytes, int index,
                          int count) {
  if (!source || !destination) throw EArgumentException(u"Convert needs a source and a destination encoding");
  // Must come before the next line, which does pointer arithmetic with index and turns count into
  // an unsigned size.
  CheckRange(bytes, index, count);
  // UTF-16 is the middle step, so characters the destination lacks are replaced according to its
  // own Encode.
  return ToBytes(destination->Encode(source->Decode(bytes.data() + index, size_t(count))));
}

TBytes TEncoding::GetBytes(const UnicodeString& s) const { return ToBytes(Encode(s.view())); }

TBytes TEncoding::GetBytes(const WideChar* chars, int count) const {
  // A null pointer or a count of zero or less gives an empty array, not an error.
  if (!chars || count <= 0) return TBytes();
  return ToBytes(Encode(std::u16string_view(chars, size_t(count))));
}

// Encodes the whole text and discards it, so it costs about as much as GetBytes but counts
// replacements exactly.
int TEncoding::GetByteCount(const UnicodeString& s) const { return int(Encode(s.view()).size()); }

UnicodeString TEncoding::GetString(const TBytes& bytes) const {
  return UnicodeString(Decode(bytes.data(), size_t(bytes.Length())));
}

UnicodeString TEncoding::GetString(const TBytes& bytes, int index, int count) const {
  CheckRange(bytes, index, count);
  return UnicodeString(Decode(bytes.data() + index, size_t(count)));
}

// Counts UTF-16 units of the decoded text, so a character outside the basic plane counts as two.
int TEncoding::GetCharCount(const TBytes& bytes) const {
  return int(Decode(bytes.data(), size_t(bytes.Length())).size());
}

// The default for codecs without a mark; StartsWith never matches it.
TBytes TEncoding::GetPreamble() const { return TBytes(); }

}  // namespace System::Sysutils
