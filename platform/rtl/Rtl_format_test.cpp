/*
 * Checks the wide and narrow printf engine, the bounded buffer forms and the Delphi-style Format
 * by comparing their results with literal texts. Table tests hold closures or ready results and
 * walk them in a loop, so a new case is one more row. The global operators new and delete are
 * replaced for the whole program, and two globals let the limit tests add up the bytes requested
 * while a formatting call runs; that shows an oversized field is refused before its padding is
 * built. The counters have no locking, so nothing else may allocate on another thread during a
 * measurement.
 */
#include "platform/rtl/Rtl_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

// Counts the bytes allocated while a test asks for it (the guard against huge widths).
namespace {
// Off by default, so allocations by the test framework and by the setup of the cases stay out of
// the sum.
bool gCounting = false;
size_t gAllocated = 0;
}  // namespace

// Out of line, so that the optimizer never pairs a new expression with free().
[[gnu::noinline]] void* operator new(std::size_t n) {
  // Adds the requested size and is not reduced by a later delete, so the sum is the total asked
  // for, not the peak in use.
  if (gCounting) gAllocated += n;
  // malloc(0) may return null, which would look like exhausted memory here; asking for one byte
  // keeps a zero-size new valid.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The nothrow forms too (std::stable_sort's buffer), so every delete meets its own new.
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (gCounting) gAllocated += n;
  return std::malloc(n ? n : 1);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace System;
using namespace System::Sysutils;

namespace {

// Comparing as UTF-8 lets a failed expectation print readable text instead of a list of code
// units.
std::string U8(const std::u16string& s) { return CodePage::Utf16ToUtf8(s); }
std::string U8(const UnicodeString& s) { return CodePage::Utf16ToUtf8(s.str()); }

// The call is kept as a closure and runs inside RunTable, with its own source text as the label of
// a failure.
struct WCase {
  const char* what;
  std::function<std::u16string()> run;
  const char16_t* expected;
};

void RunTable(const std::vector<WCase>& cases) {
  for (const WCase& c : cases) EXPECT_EQ(U8(c.run()), U8(std::u16string(c.expected))) << c.what;
}

// The lambda captures nothing, so a row can use literals and temporaries but not ordinary local
// variables. Tests that need a local, such as a null pointer variable, check it outside the table.
#define W(expected, ...) \
  WCase { #__VA_ARGS__, [] { return PrintfW(__VA_ARGS__); }, expected }

}  // namespace

TEST(PrintfWide, IntegerConversionsFlagsWidthPrecision) {
  // Precision counts digits without the sign, so -5 with "%.3d" gives "-005", while a zero-padded
  // width includes it: "%05d" of -42 is "-0042". Zero with precision 0 prints no digit at all, and
  // "%#x" of 0 gets no prefix. A negative "*" width means left alignment: -4 and 7 give "7   ".
  RunTable({
      W(u"42", u"%d", 42),
      W(u"-42", u"%i", -42),
      W(u"   42|42   |", u"%5d|%-5d|", 42, 42),
      W(u"-0042", u"%05d", -42),
      W(u"+5 5", u"%+d% d", 5, 5),
      W(u"ff FF 0xff 0XFF", u"%x %X %#x %#X", 255, 255, 255, 255),
      W(u"10 010 0", u"%o %#o %#x", 8, 8, 0),
      W(u"4294967295", u"%u", -1),
      W(u"ffffffff", u"%x", -1),
      W(u"2024_03_07", u"%4.4d_%2.2d_%2.2d", 2024, 3, 7),
      W(u"0012ABCD", u"%.4X%.4X", 0x12, 0xABCD),
      W(u"05ff", u"%02x%02x", 5, 255),
      W(u"[]-005", u"[%.0d]%.3d", 0, -5),
      W(u"     005", u"%08.3d", 5),  // a precision turns the 0 flag off
      W(u"   42|7   |7   |", u"%*d|%-*d|%*d|", 5, 42, 4, 7, -4, 7),
      W(u"100% 5", u"100%% %d", 5),
  });
}

TEST(PrintfWide, SizePrefixes) {
  // The short prefixes keep the low bits: 70000 - 65536 = 4464, 40000 read as signed 16 bits is
  // 40000 - 65536 = -25536, and 300 - 256 = 44.
  RunTable({
      W(u"4464", u"%hu", 70000),  // 16 bits, as on Windows
      W(u"-25536", u"%hd", 40000),
      W(u"44 -1", u"%hhu %hhd", 300, 255),
      W(u"4000000000", u"%lu", 4000000000UL),
      W(u"-5", u"%ld", -5L),
      W(u"-9000000000 18446744073709551615", u"%lli %llu", -9000000000LL, ULLONG_MAX),
      W(u"-1234567890123 1234567890123", u"%I64d %I64u", -1234567890123LL, 1234567890123ULL),
      W(u"7 7 7", u"%I32d %Id %zu", 7, 7, size_t(7)),
      // Other prefixes print the passed value: no cut to 32 bits.
      W(u"5000000000", u"%d", 5000000000LL),
      W(u"65535 65", u"%d %d", char16_t(0xFFFF), 'A'),
  });
}

TEST(PrintfWide, CharactersFollowWindowsWidths) {
  // A plain number is accepted as a character code, so 66 prints B. Code 0x80 shows the difference
  // between the widths: as a narrow byte it becomes the euro sign, which as a wide unit is 0x20AC.
  RunTable({
      W(u"A B", u"%c %c", u'A', 66),
      W(u"\u20AC", u"%c", 0x20AC),           // wide %c: a UTF-16 unit
      W(u"\u20AC \u20AC", u"%C %hc", 0x80, 0x80),  // narrow: byte of code page 1252
      W(u"\u0141", u"%lc", 0x141),
      W(u"\u00E4", u"%c", char('\xE4')),     // a char stays a narrow character
      W(u"  x|x  |", u"%3c|%-3c|", u'x', u'x'),
  });
}

TEST(PrintfWide, StringsWideAndNarrow) {
  const char16_t* nullWide = nullptr;
  const char* nullNarrow = nullptr;
  // The explicit length 5 keeps the NUL and the two letters after it in the string, so the check
  // below sees the formatter stop, not the constructor.
  UnicodeString withNul(u"ab\0cd", 5);
  RunTable({
      W(u"abc", u"%s", u"abc"),
      W(u"abc \u20AC", u"%S %hs", "abc", "\x80"),
      W(u"\u0141 \u0141", u"%ls %ws", u"\u0141", u"\u0141"),
      W(u"caf\u00E9", u"%s", "caf\xE9"),  // any text prints from its own code
      W(u"ab|  abc|abc  |", u"%.2s|%5s|%-5s|", u"abcdef", u"abc", u"abc"),
      W(u"000ab", u"%05s", u"ab"),  // Windows pads text with the 0 flag too
      W(u"x=\u00E4 y=\u00FC", u"x=%s y=%s", UnicodeString(u"\u00E4"), AnsiString("\xFC")),
  });
  // Typed null pointers of both widths and a bare nullptr print a placeholder instead of being
  // read or counted as a mismatch.
  EXPECT_EQ(U8(PrintfW(u"%s|%S|%s", nullWide, nullNarrow, nullptr)), "(null)|(null)|(null)");
  EXPECT_EQ(U8(PrintfW(u"[%s]", withNul)), "[ab]");  // a C string ends at its NUL
}

TEST(PrintfWide, PointersAndFloats) {
  int x = 0;
  std::u16string p = PrintfW(u"%p", &x);
  // The size is asserted first: an address is padded to 16 digits however small it is.
  ASSERT_EQ(p.size(), 16u);
  EXPECT_EQ(U8(p), U8(PrintfW(u"%016llX", (unsigned long long)reinterpret_cast<uintptr_t>(&x))));
  // "%g" turns to the exponent form when the exponent is below -4 or reaches the precision, 6 by
  // default: 0.0001 stays plain, 1e-5 does not, 100000 (exponent 5) stays plain and 123456789
  // (exponent 8) does not. "#" keeps the point in "3.", and the zeros of "%08.2f" go between the
  // sign and the digits.
  RunTable({
      W(u"0000000000001234 0000000000000000", u"%p %p", reinterpret_cast<void*>(0x1234), nullptr),
      W(u"3.500000 1.500000 0.100", u"%f %lf %.3f", 3.5, 1.5, 0.1f),
      W(u"1.234568e+04 1.234568E+04", u"%e %E", 12345.678, 12345.678),
      W(u"0.0001 1e-05 1.23457e+08 100000 1E+20", u"%g %g %g %g %G", 0.0001, 1e-5, 123456789.0, 100000.0, 1e20),
      W(u"    -3.142|2.3     |", u"%10.3f|%-8.1f|", -3.14159, 2.26),
      W(u"+0.0e+00 3. -0001.50", u"%+.1e %#.0f %08.2f", 0.0, 3.0, -1.5),
      W(u"3.14 1.5", u"%.*f %Lg", 2, 3.14159, 1.5L),
  });
}

TEST(PrintfNarrow, ConventionsAreReversed) {
  struct Case {
    // Here "%s" and "%c" stand for narrow text and "%S" and "%C" for wide, yet a wide argument to
    // "%s" is still converted from its own type. U+0141 has no byte in the code page and becomes
    // "?". The precision counts characters, so "%.2s" takes the surrogate pair as one "?" and then
    // the "a".
    std::string got, expected;
  } cases[] = {
      {PrintfA("%s|%hs", "abc", "d"), "abc|d"},
      {PrintfA("%S|%ls|%ws", u"\u20AC", u"\u0141", u"x"), "\x80|?|x"},  // narrowed with '?'
      {PrintfA("%s", u"\u00FC"), "\xFC"},
      {PrintfA("%.2s|%.1s", u"\U0001F600ab", u"\u00E4\u00F6"), "?a|\xE4"},  // a pair is one character
      {PrintfA("%c%C%lc%hc", 'a', 0x20AC, 0x141, 'b'), "a\x80?b"},
      {PrintfA("%C", u'\u00E4'), "\xE4"},
      {PrintfA("%hu|%5.2f|%x", 70000, 2.5, 255), "4464| 2.50|ff"},
      {PrintfA("Unexpected error %d in %s.", 7, "Load"), "Unexpected error 7 in Load."},
      {PrintfA("select %s from %s order by %s", "a", "t", "a"), "select a from t order by a"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(PrintfEngine, MismatchGivesTheFormatTextAndFalse) {
  int target = 0;
  struct Case {
    const char16_t* fmt;
    std::vector<FmtArg> args;
  } cases[] = {
      {u"Value %d of %s", {MakeFmtArg(1)}},           // too few arguments
      {u"%d", {}},
      {u"%s", {MakeFmtArg(5)}},                       // int for a text
      {u"%d", {MakeFmtArg(u"x")}},                    // text for an int
      {u"%f", {MakeFmtArg(5)}},                       // int for a float
      {u"%d", {MakeFmtArg(1.5)}},                     // float for an int
      {u"%c", {MakeFmtArg("abc")}},
      {u"%s", {MakeFmtArg(&target)}},                 // a pointer that is no text
      {u"%p", {MakeFmtArg(5)}},
      {u"%n", {MakeFmtArg(&target)}},                 // no %n
      {u"%y", {MakeFmtArg(1)}},                       // unknown conversion
      {u"50%", {}},                                   // unfinished
      {u"%5", {MakeFmtArg(1)}},
      {u"%*d", {MakeFmtArg(u"x"), MakeFmtArg(1)}},    // "*" needs an int
      {u"%99999999999d", {MakeFmtArg(1)}},            // width beyond int
  };
  for (const Case& c : cases) {
    // The old content shows that a failed call replaces the output, rather than leaving it alone
    // or appending to it.
    std::u16string out = u"old";
    std::u16string fmt(c.fmt);
    EXPECT_FALSE(FormatPrintfW(out, fmt.c_str(), fmt.size(), c.args.data(), c.args.size())) << U8(fmt);
    EXPECT_EQ(U8(out), U8(fmt));
  }
  // "%n" is refused as a conversion, so the variable it points to must still hold its first value.
  EXPECT_EQ(target, 0);
  std::string narrow;
  const FmtArg one[] = {MakeFmtArg(1)};
  // The 9 is the length of the format in characters. The first field already fails, because the
  // integer 1 is no text for "%s".
  EXPECT_FALSE(FormatPrintfA(narrow, "%s and %d", 9, one, 1));
  EXPECT_EQ(narrow, "%s and %d");
  EXPECT_EQ(U8(UnicodeString().sprintf(u"%s=%d", 5)), "%s=%d");
}

TEST(PrintfEngine, ExtraArgumentsAreIgnored) {
  std::u16string out;
  const FmtArg args[] = {MakeFmtArg(1), MakeFmtArg(u"unused"), MakeFmtArg(2.5)};
  // The text length and argument count are passed separately; arguments after the last field are
  // not checked for type, and a format without fields succeeds too.
  EXPECT_TRUE(FormatPrintfW(out, u"%d", 2, args, 3));
  EXPECT_EQ(U8(out), "1");
  EXPECT_TRUE(FormatPrintfW(out, u"plain", 5, args, 3));
  EXPECT_EQ(U8(out), "plain");
}

TEST(PrintfEngine, StringMembersUseIt) {
  UnicodeString s;
  s.sprintf(u"%s=%d", UnicodeString(u"a"), 5);
  s.cat_sprintf(u";%hs", "b");
  EXPECT_EQ(U8(s), "a=5;b");
  AnsiString a;
  a.sprintf("%s %S", "x", UnicodeString(u"y"));
  EXPECT_EQ(std::string(a.c_str()), "x y");
  // The target may be the format or an argument.
  s = u"ab";
  // The target is also both arguments here, so its old text has to survive until the result is
  // complete.
  s.sprintf(u"%s%s", s, s);
  EXPECT_EQ(U8(s), "abab");
  s = u"%d|%s";
  // The format points into the target's own buffer. The single argument serves "%d" and "%s" finds
  // none, so the format text must still be readable after the failure.
  s.sprintf(s.c_str(), 1);
  EXPECT_EQ(U8(s), "%d|%s");
  // Percent signs that arrive through an argument are plain text and are not expanded again.
  s.cat_sprintf(u"+%s", s);
  EXPECT_EQ(U8(s), "%d|%s+%d|%s");
}

TEST(BoundedPrintf, CutsAndAlwaysTerminates) {
  WideChar buf[12];
  // The marker Z shows which units a call has left untouched.
  auto fill = [&] { std::fill(std::begin(buf), std::end(buf), u'Z'); };
  fill();
  EXPECT_EQ(System::swprintf(buf, 8, u"%d", 1234567), 7);  // 7 units and the NUL fit
  EXPECT_EQ(U8(std::u16string(buf)), "1234567");
  fill();
  // Eight digits need nine units with the NUL; with count 8 the first seven digits stay and the
  // result is -1.
  EXPECT_EQ(System::swprintf(buf, 8, u"%d", 12345678), -1);
  EXPECT_EQ(U8(std::u16string(buf)), "1234567");
  EXPECT_EQ(buf[8], u'Z');  // nothing past count
  fill();
  // With count 1 there is room for the NUL alone, so the text is cut to nothing.
  EXPECT_EQ(_snwprintf(buf, 1, u"abc"), -1);
  EXPECT_EQ(buf[0], u'\0');
  EXPECT_EQ(buf[1], u'Z');
  fill();
  // A real buffer with count 0 counts as cut and is not written, not even with a NUL; measuring
  // needs the null pointer as well, as in the next call.
  EXPECT_EQ(snwprintf(buf, 0, u"abc"), -1);
  EXPECT_EQ(buf[0], u'Z');
  EXPECT_EQ(snwprintf(nullptr, 0, u"%s-%d", u"abc", 12345), 9);  // measuring
  // A mismatch puts the format text itself.
  EXPECT_EQ(System::swprintf(buf, 12, u"%d"), 2);
  EXPECT_EQ(U8(std::u16string(buf)), "%d");
}

TEST(DelphiFormat, IntegersTextsAndIndexes) {
  // An index moves the position for the fields after it: "%1:s %0:s %s" takes argument 1, then 0,
  // and the plain "%s" goes on with 1. "*" uses up an argument of its own before the value, so
  // "%*d" with 5 and 42 is one field of width 5. As in printf, the precision leaves out the sign:
  // -7 gives "-007".
  struct Case {
    UnicodeString got;
    const char16_t* expected;
  } cases[] = {
      {Format("%s - %s", "a", UnicodeString(u"b")), u"a - b"},
      {Format(u"%d|%5d|%-5d|%.3d|%.3d", 42, 42, 42, 7, -7), u"42|   42|42   |007|-007"},
      {Format(u"%x %.4x %X %u", 255, 255, 10, -1), u"FF 00FF A 4294967295"},
      {Format(u"%d %D", -9000000000LL, 3), u"-9000000000 3"},
      {Format(u"%1:s %0:s %s", u"a", u"b"), u"b a b"},  // continues after the index
      {Format(u"%*d|%-*d|%.*d", 5, 42, 3, 1, 3, 9), u"   42|1  |009"},
      {Format(u"%s%s%s", 'x', u'\u00E4', AnsiString("\x80")), u"x\u00E4\u20AC"},
      {Format(u"%.2s|%5s|%-4s|%%", u"abcdef", u"abc", u"ab"), u"ab|  abc|ab  |%"},
      {Format(u"%p", reinterpret_cast<void*>(0xABC)), u"0000000000000ABC"},
      {Format(u"%d", 1, 2), u"1"},  // extra arguments are ignored
      {Format(u"no arguments"), u"no arguments"},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(c.got), U8(std::u16string(c.expected)));
}

TEST(DelphiFormat, FloatsUseTheSettings) {
  // Both locales are named outright, so the expected texts do not depend on the environment or on
  // the global settings.
  TFormatSettings de = TFormatSettings::Create(u"de-DE");
  TFormatSettings en = TFormatSettings::Create(u"en-US");
  // 999.5 with no decimals rounds up to 1000 and only then gets its separator. "%e" counts
  // significant digits, so "%.3e" has two after the comma. "%g" holds 15 digits: 123456789012345
  // stays plain, 1e15 would need 16 and takes the exponent. The sign and symbol places of "%m"
  // come from the currency formats, so a negative amount has a minus in one locale and parentheses
  // in the other.
  struct Case {
    UnicodeString got;
    const char16_t* expected;
  } cases[] = {
      {Format(u"%f|%.3f|%.0f", de, 1.5, 2.0 / 3, 2.5), u"1,50|0,667|3"},
      {Format(u"%.2f|%.2f", de, 0.125, -0.001), u"0,13|0,00"},  // half away from zero; no "-0"
      {Format(u"%n|%.0n|%n", de, 1234567.891, 999.5, -1234.5), u"1.234.567,89|1.000|-1.234,50"},
      {Format(u"%e|%.3e", de, 1234.5, -0.00012345), u"1,23450000000000E+003|-1,23E-004"},
      {Format(u"%g|%g|%g|%g|%g", de, 0.0001, 0.00001, 1e15, 123456789012345.0, 1.5),
       u"0,0001|1E-5|1E15|123456789012345|1,5"},
      {Format(u"%g|%.3g|%g", de, 0.0, 2.0 / 3, -1.5e-7), u"0|0,667|-1,5E-7"},
      {Format(u"%m|%m|%.0m", de, 1234.5, -1234.5, 2.0), u"1.234,50 \u20AC|-1.234,50 \u20AC|2 \u20AC"},
      {Format(u"%f|%m|%m", en, 1.5, 1234.5, -1234.5), u"1.50|$1,234.50|($1,234.50)"},
      {Format(u"%8.2f|%-8.2f|", en, 3.14159, 3.14159), u"    3.14|3.14    |"},
  };
  for (const Case& c : cases) EXPECT_EQ(U8(c.got), U8(std::u16string(c.expected)));
}

TEST(DelphiFormat, ReadsTheGlobalSettingsAtEachCall) {
  // The same call must give another separator right after the change, which rules out settings
  // kept from an earlier call. 0.25 also shows the half rounded away from zero.
  FormatSettings.DecimalSeparator = u',';
  EXPECT_EQ(U8(Format(u"%.1f", 0.25)), "0,3");
  FormatSettings.DecimalSeparator = u'.';
  EXPECT_EQ(U8(Format(u"%.1f", 0.25)), "0.3");
  // The settings are global, so they are put back for the tests that run later in the same
  // process.
  ResetFormatSettings();
}

TEST(DelphiFormat, MismatchRaisesConvertError) {
  // The calls are wrapped so that the exception is raised inside EXPECT_THROW and not while the
  // table is built. Types are matched strictly: an integer does not serve "%f", nor a character
  // "%d". With two arguments the valid indexes are 0 and 1, so "%2:s" is out of range.
  std::vector<std::function<UnicodeString()>> bad = {
      [] { return Format(u"%d", u"x"); },
      [] { return Format(u"%d", 1.5); },
      [] { return Format(u"%f", 5); },
      [] { return Format(u"%s", 5); },
      [] { return Format(u"%d", 'x'); },  // a character is no integer
      [] { return Format(u"%d"); },
      [] { return Format(u"%s %s", u"a"); },
      [] { return Format(u"%2:s", u"a", u"b"); },
      [] { return Format(u"%z", 1); },
      [] { return Format(u"50%"); },
  };
  for (size_t i = 0; i < bad.size(); ++i) EXPECT_THROW(bad[i](), EConvertError) << i;
  try {
    Format(u"Count %d", u"x");
    // Reached when the call raises nothing, which would otherwise pass unnoticed.
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(U8(e.Message), "Format 'Count %d' invalid or incompatible with argument");
  }
}

namespace {
// Bytes allocated by f.
template <class F>
size_t Allocated(F f) {
  // Starting from zero makes each measurement independent, so calls cannot be nested. An exception
  // must be caught within f, or the line that switches counting off is skipped.
  gAllocated = 0;
  gCounting = true;
  f();
  gCounting = false;
  return gAllocated;
}
}  // namespace

TEST(FormatLimits, WidthOrPrecisionAboveTheCapGivesTheFormatText) {
  // The limit holds for the magnitude of a "*" width, so -5000 is refused as well. In the last row
  // a good field comes first, and its finished text must give way to the format text.
  struct Case {
    const char16_t* fmt;
    std::vector<FmtArg> args;
  } cases[] = {
      {u"%999999999d", {MakeFmtArg(1)}},
      {u"%.999999999d", {MakeFmtArg(1)}},
      {u"%999999999c", {MakeFmtArg(u'x')}},
      {u"%4097d", {MakeFmtArg(1)}},
      {u"%.4097s", {MakeFmtArg(u"abc")}},
      {u"%*d", {MakeFmtArg(4097), MakeFmtArg(1)}},
      {u"%-*d", {MakeFmtArg(-5000), MakeFmtArg(1)}},
      {u"%.*f", {MakeFmtArg(INT_MAX), MakeFmtArg(1.5)}},
      {u"ok %d then %999999999s", {MakeFmtArg(1), MakeFmtArg(u"x")}},
  };
  for (const Case& c : cases) {
    std::u16string out;
    // The format string is built before counting starts, so its own storage is not charged to the
    // formatter.
    std::u16string fmt(c.fmt);
    size_t bytes = Allocated([&] {
      EXPECT_FALSE(FormatPrintfW(out, fmt.c_str(), fmt.size(), c.args.data(), c.args.size())) << U8(fmt);
    });
    EXPECT_EQ(U8(out), U8(fmt));
    // A field of 4097 UTF-16 units would take more than 8000 bytes, so a sum below 4096 shows that
    // it was not built.
    EXPECT_LT(bytes, 4096u) << U8(fmt);
  }
  // At the cap itself the field is laid out (and the count sees the library's allocations).
  EXPECT_GE(Allocated([] { EXPECT_EQ(PrintfW(u"%4096d", 7).size(), 4096u); }), 8192u);
  EXPECT_EQ(PrintfW(u"%.4096d", 7).size(), 4096u);
  // A width of -4096 through "*" pads on the right to 4096, and the bar makes 4097.
  EXPECT_EQ(PrintfA("%-*s|", -4096, "a").size(), 4097u);

  WideChar buf[16];
  // The refused format has 11 units and fits the buffer, so the result is its length and not -1.
  EXPECT_EQ(System::swprintf(buf, 16, u"%999999999d", 1), 11);
  EXPECT_EQ(U8(std::u16string(buf)), "%999999999d");
}

TEST(FormatLimits, DelphiFormatRaisesAboveTheCap) {
  std::vector<std::function<UnicodeString()>> bad = {
      [] { return Format(u"%*d", INT_MAX, 1); },
      [] { return Format(u"%999999999d", 1); },
      [] { return Format(u"%.999999999f", 1.5); },
      [] { return Format(u"%4097s", u"x"); },
      [] { return Format(u"%-*s", -4097, u"x"); },
      [] { return Format(u"%.*d", 4097, 1); },
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    // EXPECT_THROW sits inside the measured function, so the exception ends there and counting is
    // switched off again.
    size_t bytes = Allocated([&] { EXPECT_THROW(bad[i](), EConvertError) << i; });
    EXPECT_LT(bytes, 4096u) << i;
  }
  // The cap is inclusive: 4096 is laid out as a width and as a precision, where the rows above
  // fail at 4097.
  EXPECT_EQ(Format(u"%4096d", 1).Length(), 4096);
  EXPECT_EQ(Format(u"%.4096d", 1).Length(), 4096);
}

TEST(BoundedPrintf, BuildsNoMoreThanTheBufferHolds) {
  WideChar buf[16];
  std::fill(std::begin(buf), std::end(buf), u'Z');
  int n = 0;
  // The full text would be 12291 units for a buffer of 16. The number stands at the right end of
  // the first field, so the 15 units that fit are padding.
  size_t bytes = Allocated([&] { n = System::swprintf(buf, 16, u"%4096d|%4096s|%-4096d|", 1, u"x", 2); });
  EXPECT_EQ(n, -1);
  EXPECT_EQ(std::u16string(buf), std::u16string(15, u' '));
  EXPECT_LT(bytes, 1024u);
  // Measuring counts the whole text without building it.
  bytes = Allocated([&] { n = snwprintf(nullptr, 0, u"%4096d|%4096s|%-4096d|", 1, u"x", 2); });
  // Three fields of 4096 and three bars give 12291.
  EXPECT_EQ(n, 3 * 4096 + 3);
  EXPECT_LT(bytes, 1024u);
  // A mismatch after the cut still gives the format text.
  EXPECT_EQ(System::swprintf(buf, 8, u"%4096d%s", 1, 2), -1);
  // The integer 2 does not fit "%s", and that field lies far behind the cut, so the arguments are
  // checked to the end. The format text has 8 units, needs 9 with its NUL, and is cut to 7 in its
  // turn.
  EXPECT_EQ(U8(std::u16string(buf)), "%4096d%");
}
