#include "platform/rtl/Rtl_collate.h"

#include <cstdint>
#include <vector>

namespace System::Sysutils {

namespace {

// Accent weights (level 2), by the mark written in the tables below.
uint8_t AccentWeight(char mark) {
  switch (mark) {
    case '\'': return 1;   // acute
    case '`': return 2;    // grave
    case 'u': return 3;    // breve
    case '^': return 4;    // circumflex
    case 'v': return 5;    // caron
    case 'o': return 6;    // ring
    case ':': return 7;    // diaeresis
    case '"': return 8;    // double acute
    case '~': return 9;    // tilde
    case '.': return 10;   // dot above
    case 'i': return 11;   // dotless
    case '/': return 12;   // stroke
    case ',': return 13;   // cedilla
    case ';': return 14;   // ogonek
    case '-': return 15;   // macron
    case '*': return 16;   // middle dot
    case '&': return 17;   // ligature
    default: return 18;    // other letter forms (eth, thorn, eng, kra, long s)
  }
}

// Base letters then the accent mark, for U+00C0..U+00DF (U+00E0..U+00FF are their
// lower-case forms, except U+00F7 and U+00FF). "" is not a letter.
const char* const kLatin1[32] = {
    "a`", "a'", "a^", "a~", "a:", "ao", "ae&", "c,", "e`", "e'", "e^", "e:", "i`", "i'", "i^", "i:",
    "d#", "n~", "o`", "o'", "o^", "o~", "o:", "",   "o/", "u`", "u'", "u^", "u:", "y'", "th#", "ss&"};

// U+0100..U+017F.
const char* const kLatinExtA[128] = {
    "a-",  "a-",  "au",  "au",  "a;",  "a;",  "c'",  "c'",  "c^",  "c^",  "c.",  "c.",  "cv",  "cv",  "dv",  "dv",
    "d/",  "d/",  "e-",  "e-",  "eu",  "eu",  "e.",  "e.",  "e;",  "e;",  "ev",  "ev",  "g^",  "g^",  "gu",  "gu",
    "g.",  "g.",  "g,",  "g,",  "h^",  "h^",  "h/",  "h/",  "i~",  "i~",  "i-",  "i-",  "iu",  "iu",  "i;",  "i;",
    "i.",  "ii",  "ij&", "ij&", "j^",  "j^",  "k,",  "k,",  "k#",  "l'",  "l'",  "l,",  "l,",  "lv",  "lv",  "l*",
    "l*",  "l/",  "l/",  "n'",  "n'",  "n,",  "n,",  "nv",  "nv",  "n#",  "n#",  "n#",  "o-",  "o-",  "ou",  "ou",
    "o\"", "o\"", "oe&", "oe&", "r'",  "r'",  "r,",  "r,",  "rv",  "rv",  "s'",  "s'",  "s^",  "s^",  "s,",  "s,",
    "sv",  "sv",  "t,",  "t,",  "tv",  "tv",  "t/",  "t/",  "u~",  "u~",  "u-",  "u-",  "uu",  "uu",  "uo",  "uo",
    "u\"", "u\"", "u;",  "u;",  "w^",  "w^",  "y^",  "y^",  "y:",  "z'",  "z'",  "z.",  "z.",  "zv",  "zv",  "s#"};

const char* Decomposition(char16_t c) {
  if (c >= 0xC0 && c <= 0xDF) return kLatin1[c - 0xC0];
  if (c >= 0xE0 && c <= 0xFF) {
    if (c == 0xF7) return "";
    if (c == 0xFF) return "y:";
    return kLatin1[c - 0xE0];
  }
  if (c >= 0x100 && c <= 0x17F) return kLatinExtA[c - 0x100];
  switch (c) {
    case 0xAA: return "a#";   // feminine ordinal
    case 0xBA: return "o#";   // masculine ordinal
    case 0x192: return "f#";  // f with hook (in code page 1252)
    default: return nullptr;
  }
}

// Character classes of level 1, in sort order.
enum : uint32_t { kBlank = 0, kSymbol = 1, kDigit = 2, kLetter = 3 };

struct Unit {
  uint32_t primary;
  uint8_t accent;
  uint8_t upper;
};

uint32_t Primary(uint32_t cls, char16_t value) { return (cls << 16) | value; }

// The collation units of one character (one, or two for ß, æ, œ, ĳ, þ).
int ExpandSlow(char16_t c, Unit out[2]) {
  if (c < 0x80) {
    if (c >= 'a' && c <= 'z') {
      out[0] = {Primary(kLetter, c), 0, 0};
    } else if (c >= 'A' && c <= 'Z') {
      out[0] = {Primary(kLetter, char16_t(c + 32)), 0, 1};
    } else if (c >= '0' && c <= '9') {
      out[0] = {Primary(kDigit, c), 0, 0};
    } else if (c <= 0x20 || c == 0x7F) {
      out[0] = {Primary(kBlank, c), 0, 0};
    } else {
      out[0] = {Primary(kSymbol, c), 0, 0};
    }
    return 1;
  }
  const uint8_t upper = Character::IsUpper(c) ? 1 : 0;
  if (const char* d = Decomposition(c); d && *d) {
    int n = 0;
    while (d[n + 1]) ++n;  // the last character is the accent mark
    const uint8_t accent = AccentWeight(d[n]);
    for (int k = 0; k < n; ++k) out[k] = {Primary(kLetter, char16_t(d[k])), accent, upper};
    return n;
  }
  if (c <= 0x9F || Character::IsWhiteSpace(c)) {
    out[0] = {Primary(kBlank, c), 0, 0};
  } else if ((c >= 0xD800 && c <= 0xDFFF) || Character::IsLetter(c)) {
    out[0] = {Primary(kLetter, Character::ToLower(c)), 0, upper};
  } else {
    out[0] = {Primary(kSymbol, c), 0, 0};
  }
  return 1;
}

// The units of U+0000..U+017F (ASCII and the Latin letters of the tables), computed once.
constexpr char16_t kTableEnd = 0x180;
struct Expansion {
  Unit units[2];
  int count;
};

const Expansion* Table() {
  static const std::vector<Expansion> table = [] {
    std::vector<Expansion> t(kTableEnd);
    for (char16_t c = 0; c < kTableEnd; ++c) t[c].count = ExpandSlow(c, t[c].units);
    return t;
  }();
  return table.data();
}

int Expand(const Expansion* table, char16_t c, Unit out[2]) {
  if (c < kTableEnd) {
    const Expansion& e = table[c];
    out[0] = e.units[0];
    out[1] = e.units[1];
    return e.count;
  }
  return ExpandSlow(c, out);
}

// The units of a text, each character folded once; short texts stay on the stack.
class Units {
 public:
  Units(const Expansion* table, const char16_t* p, size_t n) : table_(table), p_(p), n_(n) {}
  Units(const Units&) = delete;
  Units& operator=(const Units&) = delete;
  ~Units() {
    if (data_ != local_) delete[] data_;
  }
  // Unit k, expanding characters as far as needed; false past the end.
  bool At(size_t k, Unit& u) {
    while (count_ <= k) {
      if (next_ >= n_) return false;
      Unit two[2];
      const int m = Expand(table_, p_[next_++], two);
      Reserve(count_ + 2);
      for (int j = 0; j < m; ++j) data_[count_++] = two[j];
    }
    u = data_[k];
    return true;
  }
  // All units (the text expanded to its end).
  size_t All() {
    Unit u;
    At(SIZE_MAX - 2, u);
    return count_;
  }
  const Unit& operator[](size_t k) const { return data_[k]; }

 private:
  void Reserve(size_t n) {
    if (n <= capacity_) return;
    size_t cap = capacity_ * 2 > n ? capacity_ * 2 : n;
    Unit* d = new Unit[cap];
    for (size_t i = 0; i < count_; ++i) d[i] = data_[i];
    if (data_ != local_) delete[] data_;
    data_ = d;
    capacity_ = cap;
  }
  const Expansion* table_;
  const char16_t* p_;
  size_t n_, next_ = 0;
  Unit local_[64];
  Unit* data_ = local_;
  size_t count_ = 0, capacity_ = 64;
};

template <class Fold>
int CompareUnits(const char16_t* a, size_t na, const char16_t* b, size_t nb, Fold fold) {
  const size_t n = na < nb ? na : nb;
  for (size_t i = 0; i < n; ++i) {
    const char16_t x = fold(a[i]), y = fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return na == nb ? 0 : (na < nb ? -1 : 1);
}

// The levels after the ASCII start [0, start) in which both texts have the same primary
// weights: there every character is one unit without accent, so level 1 and 2 go on
// from start, and case differences of the start come first on level 3.
int CompareRest(const Expansion* table, const char16_t* a, size_t na, const char16_t* b, size_t nb, size_t start,
                bool ignoreCase) {
  Units ua(table, a + start, na - start), ub(table, b + start, nb - start);
  Unit x, y;
  for (size_t k = 0;; ++k) {
    const bool hx = ua.At(k, x), hy = ub.At(k, y);
    if (!hx || !hy) {
      if (hx != hy) return int(hx) - int(hy);
      break;
    }
    if (x.primary != y.primary) return x.primary < y.primary ? -1 : 1;
  }
  const size_t m = ua.All();  // as many units as ub: level 1 went to both ends
  for (size_t k = 0; k < m; ++k)
    if (ua[k].accent != ub[k].accent) return ua[k].accent < ub[k].accent ? -1 : 1;
  if (ignoreCase)
    return CompareUnits(a + start, na - start, b + start, nb - start, [](char16_t c) { return Character::ToLower(c); });
  for (size_t i = 0; i < start; ++i)
    if (a[i] != b[i]) return a[i] > b[i] ? -1 : 1;  // the same letter: lower case first
  for (size_t k = 0; k < m; ++k)
    if (ua[k].upper != ub[k].upper) return ua[k].upper < ub[k].upper ? -1 : 1;
  return CompareUnits(a + start, na - start, b + start, nb - start, [](char16_t c) { return c; });
}

}  // namespace

namespace {

// Level 1 weights of ASCII, packed for the fast path.
const uint32_t* AsciiPrimary() {
  static const std::vector<uint32_t> weights = [] {
    std::vector<uint32_t> w(0x80);
    for (char16_t c = 0; c < 0x80; ++c) w[c] = Table()[c].units[0].primary;
    return w;
  }();
  return weights.data();
}

inline int Compare(const char16_t* a, size_t na, const char16_t* b, size_t nb, bool ignoreCase) {
  // Units are per code unit and context-free: an identical prefix weighs the same on
  // every level, so comparing starts after it.
  size_t same = 0;
  const size_t n0 = na < nb ? na : nb;
  while (same < n0 && a[same] == b[same]) ++same;
  a += same;
  b += same;
  na -= same;
  nb -= same;
  // ASCII: one unit per character, no accents; the first primary difference decides.
  static const uint32_t* const ascii = AsciiPrimary();
  const size_t n = n0 - same;
  size_t i = 0;
  for (; i < n; ++i) {
    const char16_t x = a[i], y = b[i];
    if ((x | y) >= 0x80) return CompareRest(Table(), a, na, b, nb, i, ignoreCase);
    if (ascii[x] != ascii[y]) return ascii[x] < ascii[y] ? -1 : 1;
  }
  if (na != nb) return na < nb ? -1 : 1;  // the longer one has units left on level 1
  if (ignoreCase) return 0;
  for (i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] > b[i] ? -1 : 1;  // the same letter: lower case first
  return 0;
}

}  // namespace

int CollateCompare(const char16_t* a, size_t na, const char16_t* b, size_t nb, bool ignoreCase) {
  return Compare(a ? a : u"", a ? na : 0, b ? b : u"", b ? nb : 0, ignoreCase);
}

int AnsiCompareStr(const UnicodeString& a, const UnicodeString& b) {
  return Compare(a.c_str(), a.str().size(), b.c_str(), b.str().size(), false);
}

int AnsiCompareText(const UnicodeString& a, const UnicodeString& b) {
  return Compare(a.c_str(), a.str().size(), b.c_str(), b.str().size(), true);
}

bool AnsiSameStr(const UnicodeString& a, const UnicodeString& b) { return a == b; }

bool AnsiSameText(const UnicodeString& a, const UnicodeString& b) { return AnsiCompareText(a, b) == 0; }

}  // namespace System::Sysutils

namespace System::Detail {
int CollateCompareA(const AnsiString& a, const AnsiString& b, bool ignoreCase) {
  const std::u16string wa = CodePage::AnsiToUtf16(a.str()), wb = CodePage::AnsiToUtf16(b.str());
  return Sysutils::CollateCompare(wa.data(), wa.size(), wb.data(), wb.size(), ignoreCase);
}
}  // namespace System::Detail
