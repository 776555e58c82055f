/*
 * Exercises the UTF-16 runtime functions and both scan front ends through their public interface,
 * one group of behaviour per test. The conversion tests run tables of inputs that check the value
 * together with how many units were consumed, and errno where a range error matters. errno
 * persists between calls, so it is cleared before a check that depends on it. Several targets are
 * filled with a known value first, so that a write too many, too few or none at all shows up.
 */
#include "platform/rtl/Rtl_cruntime.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cwchar>

using namespace System;

TEST(CRuntimeText, CopiesAndLengths) {
  WideChar buf[16];
  EXPECT_EQ(wcslen(u""), 0u);
  EXPECT_EQ(wcscpy(buf, u"abc"), buf);
  EXPECT_EQ(wcslen(buf), 3u);
  EXPECT_EQ(wcscat(buf, u"de"), buf);
  EXPECT_EQ(std::u16string(buf), u"abcde");

  // The filler makes the sixth unit evidence: it must still be 'Z' after wcsncpy has padded to
  // exactly five.
  std::fill(std::begin(buf), std::end(buf), u'Z');
  wcsncpy(buf, u"ab", 5);  // pads with NULs up to n
  // The explicit lengths are needed because the compared text contains NULs, where a plain
  // construction would stop.
  EXPECT_EQ(std::u16string(buf, 6), std::u16string(u"ab\0\0\0Z", 6));
  wcsncpy(buf, u"abcdef", 3);  // no terminator when src is longer
  // The NUL in the fourth place is left from the padding of the previous call, not written by this
  // one, so the order of the two copies matters.
  EXPECT_EQ(std::u16string(buf, 4), std::u16string(u"abc\0", 4));
}

TEST(CRuntimeText, Comparisons) {
  EXPECT_LT(wcscmp(u"B", u"a"), 0);  // binary by code unit
  // As a signed 16-bit value 0xFFFF would be -1 and sort first; as a unit it is 65535.
  EXPECT_GT(wcscmp(u"\uFFFF", u"a"), 0);  // units are unsigned
  EXPECT_EQ(wcscmp(u"abc", u"abc"), 0);
  EXPECT_LT(wcscmp(u"ab", u"abc"), 0);
  EXPECT_EQ(wcsncmp(u"abc", u"abd", 2), 0);
  EXPECT_LT(wcsncmp(u"abc", u"abd", 3), 0);

  EXPECT_EQ(_wcsicmp(u"ABC", u"abc"), 0);
  EXPECT_EQ(wcsicmp(u"MiXeD", u"mixed"), 0);
  EXPECT_NE(_wcsicmp(u"\u00C4", u"\u00E4"), 0);  // ASCII folding only
  EXPECT_LT(_wcsicmp(u"_", u"A"), 0);           // folded to lower case: '_' < 'a'
  // Eleven units end just before the '!', so the strings are equal. With twelve, as in the next
  // check, '!' is compared with the terminator and the longer string is greater.
  EXPECT_EQ(wcsnicmp(u"HELLO world", u"hello WORLD!", 11), 0);
  EXPECT_GT(_wcsnicmp(u"HELLO world!", u"hello WORLD", 12), 0);

  EXPECT_EQ(stricmp("Abc", "aBC"), 0);
  EXPECT_EQ(strnicmp("abcX", "ABCy", 3), 0);
  // The fourth unit decides: 'X' folds to 'x' (120), which is below 'y' (121).
  EXPECT_LT(_strnicmp("abcX", "ABCy", 4), 0);
  EXPECT_GT(stricmp("b", "A"), 0);
}

TEST(CRuntimeText, Searching) {
  const WideChar* s = u"abca";
  EXPECT_EQ(wcschr(s, u'b'), s + 1);
  EXPECT_EQ(wcschr(s, u'\0'), s + 4);
  EXPECT_EQ(wcschr(s, u'x'), nullptr);
  EXPECT_EQ(wcsrchr(s, u'a'), s + 3);
  EXPECT_EQ(wcsrchr(s, u'x'), nullptr);
  EXPECT_EQ(wcsstr(s, u"ca"), s + 2);
  EXPECT_EQ(wcsstr(s, u""), s);
  // "ca" matches at the end of the text, then 'b' meets the terminator, so the search must fail
  // without reading on.
  EXPECT_EQ(wcsstr(s, u"cab"), nullptr);
  WideChar buf[] = u"key=value";
  WideChar* eq = wcschr(buf, u'=');  // the non-const form keeps the pointer writable
  *eq = 0;
  EXPECT_EQ(std::u16string(buf), u"key");
}

TEST(CRuntimeConvert, Wcstol) {
  struct Case {
    const char16_t* text;
    int base;
    long value;
    // Units from the start of the text to end, leading blanks included: "  -123abc" uses two
    // blanks, a sign and three digits, so 6. It is 0 when there is no number.
    int used;
    bool range;
  } cases[] = {
      {u"  -123abc", 10, -123, 6, false},
      {u"+42", 10, 42, 3, false},
      {u"0x1A", 16, 26, 4, false},
      {u"0x1A", 0, 26, 4, false},
      {u"017", 0, 15, 3, false},
      {u"0xZ", 16, 0, 1, false},  // only the "0" is a number
      {u"z", 36, 35, 1, false},
      {u"\u3000\t7", 10, 7, 3, false},  // iswspace is Unicode
      {u"abc", 10, 0, 0, false},
      {u"", 10, 0, 0, false},
      {u"-", 10, 0, 0, false},
      {u"99999999999999999999", 10, LONG_MAX, 20, true},
      {u"-99999999999999999999", 10, LONG_MIN, 21, true},
      {u"12", 1, 0, 0, false},  // invalid base
  };
  for (const Case& c : cases) {
    WideChar* end = nullptr;
    // Successful conversions leave errno alone, so a value left by an earlier row would otherwise
    // be taken for this one's. The invalid base sets EINVAL, which is why that row expects no
    // range error.
    errno = 0;
    EXPECT_EQ(wcstol(c.text, &end, c.base), c.value) << int(c.text[0]);
    EXPECT_EQ(end - c.text, c.used);
    EXPECT_EQ(errno == ERANGE, c.range);
  }
  // The value does not fit in 32 bits, so the check holds only where long has 64.
  EXPECT_EQ(wcstol(u"5000000000", nullptr, 10), 5000000000L);  // the native long, like strtol
  EXPECT_EQ(wcstol(u"5000000000", nullptr, 10), std::strtol("5000000000", nullptr, 10));
}

TEST(CRuntimeConvert, UnsignedAndLongLong) {
  errno = 0;
  EXPECT_EQ(wcstoul(u"-1", nullptr, 10), ULONG_MAX);  // negated as unsigned, as strtoul does
  EXPECT_EQ(errno, 0);
  // This is 2^64, one above the largest value. The check two lines below uses the largest value
  // itself.
  EXPECT_EQ(wcstoul(u"18446744073709551616", nullptr, 10), ULONG_MAX);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(wcstoull(u"18446744073709551615", nullptr, 10), ULLONG_MAX);
  // Clears the ERANGE left by the overflow above.
  errno = 0;
  // The magnitude 2^63 is allowed with a minus sign but one too large without it, so the same
  // digits are in range here and clamp two checks below.
  EXPECT_EQ(wcstoll(u"-9223372036854775808", nullptr, 10), LLONG_MIN);
  EXPECT_EQ(errno, 0);
  EXPECT_EQ(wcstoll(u"9223372036854775808", nullptr, 10), LLONG_MAX);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(wcstoull(u"ff", nullptr, 16), 255u);
}

TEST(CRuntimeConvert, Wcstod) {
  struct Case {
    const char16_t* text;
    double value;
    int used;
  } cases[] = {
      {u" 1.5e3x", 1500, 6}, {u"-.5", -0.5, 3}, {u"5.", 5, 2},  {u"1,5", 1, 1},  // "." only
      {u"1e", 1, 1},         {u"1e+", 1, 1},    {u"abc", 0, 0}, {u".", 0, 0},
      {u"", 0, 0},           {u"2.5E-1", 0.25, 6},
  };
  for (const Case& c : cases) {
    WideChar* end = nullptr;
    EXPECT_EQ(wcstod(c.text, &end), c.value) << int(c.text[0]);
    // Shows where parsing gave up: "1e" and "1e+" use one unit because the exponent has no digits,
    // and "1,5" stops at the comma.
    EXPECT_EQ(end - c.text, c.used);
  }
  WideChar* end = nullptr;
  EXPECT_EQ(wcstod(u"-Infinity!", &end), -HUGE_VAL);
  EXPECT_EQ(*end, u'!');
  // NaN compares unequal to everything, itself included, so EXPECT_EQ could not be used.
  EXPECT_TRUE(std::isnan(wcstod(u"nan", nullptr)));
  errno = 0;
  EXPECT_EQ(wcstod(u"1e999", nullptr), HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(wcstod(u"0.1", nullptr), 0.1);  // correctly rounded
}

TEST(CRuntimeConvert, LeadingIntegers) {
  struct Case {
    const char16_t* text;
    int value;
  } cases[] = {
      {u"12abc", 12}, {u"1.5", 1},          {u"  -7", -7},           {u"+3", 3},
      {u"- 3", 0},    {u"abc", 0},          {u"", 0},                {u"99999999999", INT_MAX},
      {u"-99999999999", INT_MIN},
  };
  // "- 3" gives 0 because the digits must follow the sign directly, while blanks before the sign
  // are skipped.
  for (const Case& c : cases) EXPECT_EQ(_wtoi(c.text), c.value) << int(c.text[0]);
  EXPECT_EQ(_wtoi(nullptr), 0);
  EXPECT_EQ(_wtoi64(u"9223372036854775807"), INT64_MAX);
  EXPECT_EQ(_wtoi64(u"-99999999999999999999"), INT64_MIN);
  EXPECT_EQ(_wtoi64(u"123456789012x"), 123456789012LL);
  EXPECT_EQ(_wtol(u"5000000000"), 5000000000L);
  EXPECT_EQ(_atoi64(" -123x"), -123);
  // The literal is split because a hex escape takes in every hex digit that follows, so the '5'
  // would become part of it.
  EXPECT_EQ(_atoi64("\xA0" "5"), 0);  // 8-bit white space is the "C" locale's
  EXPECT_EQ(_atoi64(nullptr), 0);
}

TEST(CRuntimeCharacters, CaseIsAsciiClassesAreUnicode) {
  EXPECT_EQ(towupper(u'a'), u'A');
  EXPECT_EQ(towupper(u'\u00E4'), u'\u00E4');
  EXPECT_EQ(towlower(u'Z'), u'z');
  EXPECT_EQ(towlower(u'\u00C4'), u'\u00C4');
  EXPECT_TRUE(iswspace(u' ') && iswspace(u'\u3000') && iswspace(u'\u00A0'));
  EXPECT_FALSE(iswspace(u'a'));
  EXPECT_TRUE(iswalpha(u'\u00E4') && iswalpha(u'Z'));
  EXPECT_FALSE(iswalpha(u'_') || iswalpha(u'1'));
  EXPECT_TRUE(iswalnum(u'1') && iswalnum(u'\u0141'));
  EXPECT_FALSE(iswalnum(u'_'));
  EXPECT_TRUE(iswdigit(u'7'));
  // U+0661 is a decimal digit in Unicode, but iswdigit accepts only 0 to 9.
  EXPECT_FALSE(iswdigit(u'\u0661'));
  EXPECT_TRUE(iswupper(u'\u00C4') && iswlower(u'\u00E4'));
  EXPECT_FALSE(iswupper(u'\u00E4') || iswlower(u'1'));
}

TEST(CRuntimeScan, HexAndDecimal) {
  unsigned v = 7;
  EXPECT_EQ(swscanf(u"1A", u"%x", &v), 1);
  EXPECT_EQ(v, 26u);
  EXPECT_EQ(swscanf(u"  0x1f", u"%X", &v), 1);
  EXPECT_EQ(v, 31u);
  EXPECT_EQ(swscanf(u"ff zz", u"%x", &v), 1);  // the rest is ignored
  EXPECT_EQ(v, 255u);
  v = 7;
  // Input that does not match gives 0 and leaves v at 7. Input that runs out before any
  // conversion, as in the next two checks, gives -1.
  EXPECT_EQ(swscanf(u"zz", u"%x", &v), 0);
  EXPECT_EQ(v, 7u);
  EXPECT_EQ(swscanf(u"", u"%x", &v), -1);
  EXPECT_EQ(swscanf(u"   ", u"%x", &v), -1);
  WideChar c = 0;
  EXPECT_EQ(swscanf(u"0xg", u"%x%c", &v, &c), 2);  // "0x" without a digit is the number 0
  EXPECT_EQ(v, 0u);
  EXPECT_EQ(c, u'x');

  int a = 0, b = 0;
  EXPECT_EQ(swscanf(u"12,-5", u"%d,%d", &a, &b), 2);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, -5);
  int i1, i2, i3;
  EXPECT_EQ(swscanf(u"0x10 010 10", u"%i %i %i", &i1, &i2, &i3), 3);
  // Packs the three results into one number: 16 * 10000 + 8 * 100 + 10 = 160810, from hex, octal
  // and decimal.
  EXPECT_EQ(i1 * 10000 + i2 * 100 + i3, 160810);
  // The width ends the first number after "12", and the second continues at the very next unit.
  EXPECT_EQ(swscanf(u"1234", u"%2d%d", &a, &b), 2);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 34);
  // The skipped "1" is consumed but neither counted nor given a target.
  EXPECT_EQ(swscanf(u"1 2", u"%*d %d", &a), 1);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(swscanf(u"50%", u"%d%%", &a), 1);
  EXPECT_EQ(swscanf(u"a=5", u"b=%d", &a), 0);
  EXPECT_EQ(swscanf(u"4294967295", u"%u", &v), 1);
  EXPECT_EQ(v, 4294967295u);
  long l = 0;
  int64_t big = 0;
  EXPECT_EQ(swscanf(u"-42 -9000000000", u"%ld %I64d", &l, &big), 2);
  EXPECT_EQ(l, -42);
  EXPECT_EQ(big, -9000000000LL);
}

TEST(CRuntimeScan, FloatsAndTargetTypes) {
  double d = 0;
  float f = 0;
  EXPECT_EQ(swscanf(u"3.25 1.5", u"%lf %f", &d, &f), 2);
  EXPECT_EQ(d, 3.25);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(swscanf(u"2.5", u"%f", &d), 1);  // the target's type decides, not the prefix
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(swscanf(u"0.1", u"%lf", &d), 1);
  EXPECT_EQ(d, 0.1);
  int a = 9;
  EXPECT_EQ(swscanf(u"5", u"%d", &d), 0);      // an integer conversion never writes a double
  // The second %d has no pointer left, so "6" stays unread and the count is 1.
  EXPECT_EQ(swscanf(u"5 6", u"%d %d", &a), 1);  // too few targets: stop
  EXPECT_EQ(a, 5);
  WideChar word[8] = {};
  EXPECT_EQ(swscanf(u"abc", u"%s", word), 0);  // unbounded %s is not offered
  EXPECT_EQ(word[0], u'\0');
}

TEST(CRuntimeScan, NarrowTwinWinsOverGlibc) {
  // With the platform's names in scope the unqualified call reaches the
  // checked engine: it writes all of a 64-bit target.
  int64_t v = -1;
  // v starts with all bits set. A write of only 32 bits would leave ones in the other half, and
  // the comparison with 5 would fail.
  EXPECT_EQ(sscanf("5", "%d", &v), 1);
  EXPECT_EQ(v, 5);
  unsigned h = 0;
  EXPECT_EQ(sscanf(" \t1f!", "%x", &h), 1);
  EXPECT_EQ(h, 31u);
  char x = 0, y = 0;
  WideChar w = 0;
  EXPECT_EQ(sscanf("xy\x80", "%c%c%c", &x, &y, &w), 3);
  EXPECT_EQ(x, 'x');
  EXPECT_EQ(y, 'y');
  EXPECT_EQ(w, u'\u20AC');  // widened from code page 1252
  EXPECT_EQ(sscanf("", "%d", &v), -1);
}
