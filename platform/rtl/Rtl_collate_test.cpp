#include "platform/rtl/Rtl_collate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

using namespace System;
using namespace System::Sysutils;

namespace {
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
}  // namespace

TEST(Collate, MixedListSortsInOneOrder) {
  // The expected order: blanks < symbols < digits < letters; ä with a; accent, then
  // case, decide only between otherwise equal texts.
  const std::vector<UnicodeString> expected = {
      u"",        u" z",     u"-z",     u"_a",    u"1",      u"10",     u"9",     u"a",
      u"A",       u"\u00E1", u"\u00E4", u"\u00C4", u"ab",    u"Ab",     u"\u00E4b",   u"ac",
      u"\u00E4c", u"co-op",  u"coop",   u"Coop",  u"l",      u"\u0142",  u"lz",   u"strasse",
      u"Strasse", u"stra\u00DFe",       u"Stra\u00DFe",     u"strasseA", u"\u00FE", u"z",
      u"\u017E",  u"\u0430",
  };
  std::vector<UnicodeString> list(expected.rbegin(), expected.rend());
  std::rotate(list.begin(), list.begin() + 7, list.end());
  std::sort(list.begin(), list.end(),
            [](const UnicodeString& a, const UnicodeString& b) { return AnsiCompareStr(a, b) < 0; });
  auto utf8 = [](const std::vector<UnicodeString>& v) {
    std::vector<std::string> r;
    for (const auto& s : v) r.push_back(ToUtf8(s));
    return r;
  };
  EXPECT_EQ(utf8(list), utf8(expected));
  // Pairwise consistent in both directions and never 0 for distinct texts.
  for (size_t i = 0; i < expected.size(); ++i)
    for (size_t j = 0; j < expected.size(); ++j)
      ASSERT_EQ(Sign(AnsiCompareStr(expected[i], expected[j])), i < j ? -1 : (i > j ? 1 : 0))
          << ToUtf8(expected[i]) << " vs " << ToUtf8(expected[j]);
}

TEST(Collate, IgnoreCaseIsZeroOnlyForCaseVariants) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int text;  // AnsiCompareText sign
    int str;   // AnsiCompareStr sign
  } cases[] = {
      {u"abc", u"ABC", 0, -1},
      {u"LADES\u00C4ULE", u"lades\u00E4ule", 0, 1},
      {u"\u0153uvre", u"\u0152UVRE", 0, -1},
      {u"\u00E4", u"a", 1, 1},           // accent differs: never equal
      {u"stra\u00DFe", u"STRASSE", 1, 1},  // ß sorts with ss, after it
      {u"a", u"B", -1, -1},               // not binary ("B" < "a" by code unit)
      {u"\u00C4rger", u"Apfel", 1, 1},    // Ä is an A: "Ar" after "Ap"
      {u"\u00C4rger", u"Bahn", -1, -1},
      {u"", u"a", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(UnicodeString(c.a)) + " / " + ToUtf8(UnicodeString(c.b)));
    EXPECT_EQ(Sign(AnsiCompareText(c.a, c.b)), c.text);
    EXPECT_EQ(Sign(AnsiCompareText(c.b, c.a)), -c.text);
    EXPECT_EQ(Sign(AnsiCompareStr(c.a, c.b)), c.str);
    EXPECT_EQ(AnsiSameText(c.a, c.b), c.text == 0);
    EXPECT_FALSE(AnsiSameStr(c.a, c.b));
  }
}

TEST(Collate, EightBitFormsWidenThroughCodePage1252) {
  // 0x8A is Š, 0x9A is š, 0xE4 is ä in code page 1252.
  EXPECT_EQ(AnsiCompareText(AnsiString("\x8A" "ef"), AnsiString("\x9A" "EF")), 0);
  EXPECT_LT(AnsiCompareStr(AnsiString("s"), AnsiString("\x9A")), 0);
  EXPECT_LT(AnsiCompareStr(AnsiString("\x9A"), AnsiString("t")), 0);
  EXPECT_LT(AnsiCompareStr(AnsiString("\xE4" "b"), AnsiString("ac")), 0);
  EXPECT_TRUE(AnsiSameText(AnsiString("\xC4"), AnsiString("\xE4")));
  // Mixed arguments go to the wide form.
  EXPECT_EQ(AnsiCompareText(UnicodeString(u"\u00E4"), AnsiString("\xC4")), 0);
}

TEST(Collate, CoreTakesCountedTextWithNulsInside) {
  const char16_t a[] = {u'a', 0, u'b'};
  const char16_t b[] = {u'a', 0, u'c'};
  EXPECT_LT(CollateCompare(a, 3, b, 3, false), 0);
  EXPECT_GT(CollateCompare(a, 3, b, 2, true), 0);
  EXPECT_EQ(CollateCompare(nullptr, 0, u"", 0, false), 0);
}

// ---------------------------------------------------------------------------
// The former implementation, kept verbatim as the reference: every level walks both
// texts again, unit by unit.
namespace {
namespace Reference {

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
int Expand(char16_t c, Unit out[2]) {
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

// Walks the collation units of a text.
class Cursor {
 public:
  Cursor(const char16_t* p, size_t n) : p_(p), n_(n) {}
  bool Next(Unit& u) {
    if (ip_ < np_) {
      u = pend_[ip_++];
      return true;
    }
    if (i_ >= n_) return false;
    np_ = Expand(p_[i_++], pend_);
    ip_ = 1;
    u = pend_[0];
    return true;
  }

 private:
  const char16_t* p_;
  size_t n_;
  size_t i_ = 0;
  Unit pend_[2];
  int np_ = 0;
  int ip_ = 0;
};

template <class Key>
int CompareLevel(const char16_t* a, size_t na, const char16_t* b, size_t nb, Key key) {
  Cursor ca(a, na), cb(b, nb);
  Unit ua, ub;
  for (;;) {
    const bool ha = ca.Next(ua);
    const bool hb = cb.Next(ub);
    if (!ha || !hb) return int(ha) - int(hb);
    const uint32_t ka = key(ua), kb = key(ub);
    if (ka != kb) return ka < kb ? -1 : 1;
  }
}

template <class Fold>
int CompareUnits(const char16_t* a, size_t na, const char16_t* b, size_t nb, Fold fold) {
  const size_t n = na < nb ? na : nb;
  for (size_t i = 0; i < n; ++i) {
    const char16_t x = fold(a[i]), y = fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return na == nb ? 0 : (na < nb ? -1 : 1);
}

int Compare(const char16_t* a, size_t na, const char16_t* b, size_t nb, bool ignoreCase) {
  if (!a) na = 0;
  if (!b) nb = 0;
  // Units are per code unit and context-free: an identical prefix weighs the same on
  // every level, so comparing starts after it.
  size_t same = 0;
  while (same < na && same < nb && a[same] == b[same]) ++same;
  if (same) {
    a += same;
    b += same;
    na -= same;
    nb -= same;
  }
  if (int r = CompareLevel(a, na, b, nb, [](const Unit& u) { return u.primary; })) return r;
  if (int r = CompareLevel(a, na, b, nb, [](const Unit& u) { return uint32_t(u.accent); })) return r;
  if (ignoreCase) return CompareUnits(a, na, b, nb, [](char16_t c) { return Character::ToLower(c); });
  if (int r = CompareLevel(a, na, b, nb, [](const Unit& u) { return uint32_t(u.upper); })) return r;
  return CompareUnits(a, na, b, nb, [](char16_t c) { return c; });
}
}  // namespace Reference

std::u16string RandomText(std::mt19937& rng, const std::u16string& pool, size_t maxLen) {
  std::u16string s;
  for (size_t n = rng() % (maxLen + 1); n > 0; --n) s += pool[rng() % pool.size()];
  return s;
}

// A variant of s: one character changed in case or accent, or one inserted or dropped.
std::u16string Variant(std::mt19937& rng, std::u16string s, const std::u16string& pool) {
  if (s.empty()) return s;
  const size_t at = rng() % s.size();
  switch (rng() % 4) {
    case 0: s[at] = Character::IsUpper(s[at]) ? Character::ToLower(s[at]) : Character::ToUpper(s[at]); break;
    case 1: s[at] = pool[rng() % pool.size()]; break;
    case 2: s.insert(s.begin() + at, pool[rng() % pool.size()]); break;
    default: s.erase(s.begin() + at); break;
  }
  return s;
}
}  // namespace

TEST(Collate, SameOrderAsTheReferenceOnRandomTexts) {
  // ASCII of every class, Latin-1 and Latin Extended-A (expansions, the two non-letters
  // U+00D7/U+00F7), other letters and symbols, a combining mark, surrogates, controls.
  const std::u16string pool =
      u"aAbBcCeEsSzZ09 _-.,'\t\x7f~"
      u"\u00e4\u00c4\u00e9\u00c9\u00df\u00e6\u00c6\u00d7\u00f7\u00ff\u00fe\u00de\u00aa\u00a0\u0085"
      u"\u0142\u0141\u0153\u0152\u0133\u017f\u0131\u0130\u0192"
      u"\u0430\u0410\u03b1\u0391\u4e2d\u20ac\u0308\u2003"
      u"\U0001F600";  // a surrogate pair; either half may be drawn alone
  std::mt19937 rng(1234);
  auto check = [](const std::u16string& a, const std::u16string& b) {
    for (bool ignoreCase : {false, true}) {
      const int want = Sign(Reference::Compare(a.data(), a.size(), b.data(), b.size(), ignoreCase));
      ASSERT_EQ(Sign(CollateCompare(a.data(), a.size(), b.data(), b.size(), ignoreCase)), want)
          << ToUtf8(UnicodeString(a)) << " vs " << ToUtf8(UnicodeString(b)) << " ignoreCase " << ignoreCase;
    }
  };
  for (int i = 0; i < 20000; ++i) {
    const std::u16string a = RandomText(rng, pool, 12);
    ASSERT_NO_FATAL_FAILURE(check(a, RandomText(rng, pool, 12)));
    ASSERT_NO_FATAL_FAILURE(check(a, Variant(rng, a, pool)));
    // Long texts with a common start take the units past the stack buffer.
    const std::u16string head = RandomText(rng, pool, 40) + std::u16string(80, u'\u00df');
    ASSERT_NO_FATAL_FAILURE(check(head + Variant(rng, a, pool), head + a));
  }
  // Words as lists hold them: mostly ASCII letters in both cases.
  const std::u16string letters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\u00e4\u00f6\u00fc";
  for (int i = 0; i < 20000; ++i) {
    const std::u16string a = RandomText(rng, letters, 8);
    ASSERT_NO_FATAL_FAILURE(check(a, Variant(rng, a, letters)));
    ASSERT_NO_FATAL_FAILURE(check(a, RandomText(rng, letters, 8)));
  }
}
