/*
 * Runs the free functions of Qm_values over tables of inputs and expected results. U8 turns
 * results into UTF-8 so that they compare with plain literals and print readably in a failure.
 * Some results follow the process-wide FormatSettings, so those tests use a fixture that saves the
 * settings, lets a test pick the decimal separator and puts them back. New GUIDs have no expected
 * value and are checked by shape and uniqueness instead.
 */
#include "addin/Qm_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

namespace {

using namespace QUORV_M;

std::string U8(const UnicodeString& s) { return System::UTF8String(s).c_str(); }
std::string U8(const AnsiString& s) { return U8(UnicodeString(s)); }

// Runs with a chosen decimal separator of the user's locale.
class Values : public ::testing::Test {
 protected:
  // FormatSettings is shared by the whole process; without this copy and the restore in TearDown,
  // a separator set by one test would still apply in the next.
  void SetUp() override { saved = System::Sysutils::FormatSettings; }
  void TearDown() override { System::Sysutils::FormatSettings = saved; }
  void Separator(WideChar c) { System::Sysutils::FormatSettings.DecimalSeparator = c; }
  System::Sysutils::TFormatSettings saved;
};

// Each row holds the result for both locale separators. As doubles, 0.57 * 100 and 1.15 * 100 fall
// just below 57 and 115, so cutting them directly would give 0.56 and 1.14; those rows pin the
// rounding to 12 digits before the cut.
TEST_F(Values, ScaledMeasuredValues) {
  struct Case {
    const char* in;
    double factor;
    bool dropPrefix;
    int decimals;
    const char* comma;  // with "," as the locale's separator
    const char* point;  // with "."
  } cases[] = {
      {"<0.25", 1000, false, 4, "<250", "<250"},
      {"<0.25", 1000, true, 4, "250", "250"},
      {">0.5", 1, false, 4, ">0,5", ">0.5"},
      {"-1.23456", 1, false, 2, "-1,23", "-1.23"},  // cut toward zero
      {"1.239", 1, false, 2, "1,23", "1.23"},
      {"1,5", 1, false, 2, "1,5", "1.5"},  // a comma is a decimal mark
      {"0.57", 1, false, 2, "0,57", "0.57"},
      {"1.15", 1, false, 2, "1,15", "1.15"},
      {"0.57", 1, false, 4, "0,57", "0.57"},
      {"4.35", 1000, false, 0, "4350", "4350"},
      {"0.25 MOhm", 1, false, 4, "0,25", "0.25"},
      {"1e3", 0.001, false, 4, "1", "1"},
      {"-0.001", 1, false, 2, "0", "0"},  // no negative zero
      {"12.3456", 1, true, 0, "12", "12"},
      {"abc---", 1, false, 2, "---", "---"},
      {"---", 1000, true, 4, "---", "---"},
      {"", 1000, false, 4, "", ""},
      {"n.a.", 1, false, 4, "n.a.", "n.a."},  // no digit: never a zero
      {"OK", 1000, true, 4, "OK", "OK"},
      {">", 1, false, 4, ">", ">"},
      {"<.", 1, true, 4, "<.", "<."},
  };
  for (WideChar sep : {u',', u'.'}) {
    Separator(sep);
    for (const Case& c : cases)
      EXPECT_EQ(U8(ScaleMeasuredValue(c.in, c.factor, c.dropPrefix, c.decimals)), sep == u',' ? c.comma : c.point)
          << c.in << " x" << c.factor << " decimals " << c.decimals;
  }
}

// In "x 1 2" the blank ends the first run, so only "1" comes back. FilterNumericChars does not
// stop at foreign characters: "U=-2.5e3" loses U, = and e and gives "-2.53", and the "<" of "a<1"
// goes because it is not leading.
TEST_F(Values, NumbersAndUnitsFromTexts) {
  struct {
    const char* in;
    const char* number;
  } first[] = {{"U= 230,5 V", "230.5"}, {"abc", ""}, {"", ""}, {"<0,2 MOhm", "<0.2"}, {"x 1 2", "1"}, {"-5V", "-5"}};
  for (const auto& c : first) EXPECT_EQ(U8(ExtractFirstNumber(c.in)), c.number) << c.in;

  struct {
    const char* in;
    const char* value;
    const char* unit;
  } split[] = {{"&gt;999 kOhm", ">999", "kOhm"}, {"&lt;0.10 MOhm", "<0.10", "MOhm"}, {"0.50 ?", "0.50", "Ohm"},
               {"12", "12", ""},          {"", "", ""},                {"1.5E-3  A ", "1.5E-3", "A"},
               {"---", "---", ""},        {"kOhm", "", "kOhm"}};
  for (const auto& c : split) {
    auto [value, unit] = SplitValueAndUnit(c.in);
    EXPECT_EQ(U8(value), c.value) << c.in;
    EXPECT_EQ(U8(unit), c.unit) << c.in;
  }

  struct {
    const char* in;
    const char* out;
  } filtered[] = {{">1,5 kOhm", ">1,5"}, {"a<1", "1"}, {"", ""}, {"U=-2.5e3", "-2.53"}, {"<", "<"}};
  for (const auto& c : filtered) EXPECT_EQ(U8(FilterNumericChars(c.in)), c.out) << c.in;
}

// UnitFactor wants the exact spelling, so "kohm" gives 1, while ConvertUnitFactor accepts "kohm"
// and "MOHM". The converted factor is source over target: kOhm to MOhm is 1000 / 1e6 = 0.001.
TEST_F(Values, UnitFactors) {
  struct {
    const char* unit;
    double factor;
  } exact[] = {{"mOhm", 0.001}, {"mA", 0.001}, {"Ohm", 1},     {"A", 1},   {"kOhm", 1000}, {"kA", 1000},
               {"MOhm", 1e6},   {"MA", 1e6},   {"GOhm", 1e9},  {"GA", 1e9}, {"kohm", 1},   {"", 1}, {"V", 1}};
  for (const auto& c : exact) EXPECT_DOUBLE_EQ(UnitFactor(c.unit), c.factor) << c.unit;

  struct {
    const char* unit;
    const char* target;
    double factor;
    const char* after;
  } convert[] = {
      {"kOhm", "MOhm", 0.001, "MOhm"}, {"xyz", "Ohm", 1, "xyz"},    {"", "Ohm", 1, ""},
      {"kOhm", "", 1, "kOhm"},         {"kohm", "MOHM", 0.001, "MOhm"}, {"mohm", "Ohm", 0.001, "Ohm"},
      {"Mohm", "ohm", 1e6, "Ohm"},     {"MA", "mA", 1e9, "mA"},        {"KA", "a", 1000, "A"},
      {"kOhm", "xyz", 1, "kOhm"},      {"Ohm", "Ohm", 1, "Ohm"},       {"gohm", "MOhm", 1000, "MOhm"},
  };
  for (const auto& c : convert) {
    // A fresh text for each row, because the call overwrites its first argument with the target's
    // normal spelling when both units are known.
    UnicodeString unit = c.unit;
    EXPECT_DOUBLE_EQ(ConvertUnitFactor(unit, c.target), c.factor) << c.unit << " -> " << c.target;
    EXPECT_EQ(U8(unit), c.after) << c.unit << " -> " << c.target;
  }
}

// The product is cut, not rounded: 1.25 gives 12.5 and then 12, -0.35 gives -3.5 and then -3. Both
// decimal marks must be read although the locale uses the comma. RoundToDecimals rounds first and
// cuts afterwards, so 1.26 with one decimal becomes 1.3 and then 1, and 1e20 ends at INT_MAX.
TEST_F(Values, TimesTenAndRounding) {
  Separator(u',');
  struct {
    const char* in;
    const char* out;
  } tens[] = {{"1.25", "12"}, {"3", "30"}, {"abc", "abc"}, {"1,25", "12"}, {"-0.35", "-3"}, {"", ""}};
  for (const auto& c : tens) EXPECT_EQ(U8(NumberTextTimesTen(c.in)), c.out) << c.in;

  struct {
    double value;
    int decimals;
    int out;
  } rounds[] = {{2.5, 0, 3}, {-2.5, 0, -3}, {2.4, 0, 2}, {-2.4, 0, -2}, {0, 0, 0}, {1.26, 1, 1}, {1e20, 0, INT_MAX}};
  for (const auto& c : rounds) EXPECT_EQ(RoundToDecimals(c.value, c.decimals), c.out) << c.value;
}

// 31 February and month 13 fit a layout but name no real day, so they must give 0 like unreadable
// text.
TEST_F(Values, DatesInBothLayouts) {
  double expected = System::Sysutils::EncodeDate(2024, 5, 31) + System::Sysutils::EncodeTime(14, 3, 0, 0);
  EXPECT_DOUBLE_EQ(double(ParseDateTime(u"2024-05-31 14:03:00")), expected);
  EXPECT_DOUBLE_EQ(double(ParseDateTime(u"31.05.2024 14:03:00")), expected);
  for (const char* bad : {"", "31.02.2024 10:00:00", "garbage", "2024-13-01 00:00:00"})
    EXPECT_EQ(double(ParseDateTime(bad)), 0.0) << bad;
}

TEST_F(Values, ReplacingTexts) {
  struct {
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* first;
    const char* all;
  } cases[] = {
      {"abb", "ab", "a", "ab", "a"},           // a replacement forms the pattern again
      {"abab", "ab", "x", "xab", "xx"},
      {"aaa", "a", "aa", "aaaa", "aaaaaa"},    // replacement holds the pattern: one pass
      {"x.y.z", ".", "", "xy.z", "xyz"},
      {"abc", "z", "x", "abc", "abc"},
      {"abc", "", "x", "abc", "abc"},
      {"", "a", "b", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(U8(ReplaceFirst(c.text, c.pattern, c.replacement)), c.first) << c.text;
    EXPECT_EQ(U8(ReplaceAll(c.text, c.pattern, c.replacement)), c.all) << c.text;
  }
}

TEST_F(Values, TokensAndJoins) {
  struct {
    const char* text;
    const char* token;
    const char* rest;
  } cases[] = {{"A;B;C", "A", "B;C"}, {"C", "C", ""}, {";B", "", "B"}, {"", "", ""}, {"A;", "A", ""}};
  for (const auto& c : cases) {
    // TakeToken shortens its argument, so each row needs its own copy. "C" and "A;" both leave an
    // empty rest, so the rest alone does not tell whether a separator was there.
    AnsiString text = c.text;
    EXPECT_EQ(U8(TakeToken(text, u';')), c.token) << c.text;
    EXPECT_EQ(U8(text), c.rest) << c.text;
  }
  // In code page 1252 the byte FC is the u-umlaut, expected back as the UTF-8 pair C3 BC.
  AnsiString text = "M\xFCller|x";  // 8-bit text of the ANSI page
  EXPECT_EQ(U8(TakeToken(text, u'|')), "M\xC3\xBCller");

  const UnicodeString parts[] = {u"a", u"b", u"c"};
  EXPECT_EQ(U8(JoinTexts(parts, 3, u", ")), "a, b, c");
  EXPECT_EQ(U8(JoinTexts(parts, 1, u", ")), "a");
  EXPECT_EQ(U8(JoinTexts(parts, 0, u", ")), "");
}

TEST_F(Values, CommentsAndMarkers) {
  struct {
    const char* comment;
    const char* type;
  } cases[] = {{"[rcd-typ:B+]", "B+"}, {"[RCD-TYP:A - EV]", "A - EV"}, {"xx[RCD-TYP:B]", "B"},
               {"no marker", ""},      {"", ""},                    {"[RCD-TYP:]", ""}};
  for (const auto& c : cases) EXPECT_EQ(U8(GetRcdTypeFromMarker(c.comment)), c.type) << c.comment;

  EXPECT_EQ(U8(RtfToPlain(u"")), "");
  EXPECT_EQ(U8(RtfToPlain(u"{\\rtf1\\ansi Hello\\par World}")), "HelloWorld");
  EXPECT_EQ(U8(RtfToPlain(u"plain")), "plain");
}

// "{8-4-4-4-12}" in upper-case hexadecimal digits.
bool IsGuidText(const std::string& t) {
  // 38 characters are 32 digits, 4 dashes and 2 braces. With the brace at index 0 and digits at 1
  // to 8, the dashes fall on 9, 14, 19 and 24.
  if (t.size() != 38 || t.front() != '{' || t.back() != '}') return false;
  for (size_t i = 1; i < 37; ++i) {
    const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
    const char c = t[i];
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

TEST(NewGuid, BracedUpperCaseTextsThatNeverRepeat) {
  // These two lines test the checker itself: lower-case digits and missing braces must be refused,
  // or the loop below would prove little.
  EXPECT_FALSE(IsGuidText("{0123abcd-4E5F-00A1-B2C3-04050607E8F9}"));
  EXPECT_FALSE(IsGuidText("0123ABCD-4E5F-00A1-B2C3-04050607E8F9"));
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) {
    std::string t = U8(NewGuidString());
    EXPECT_TRUE(IsGuidText(t)) << t;
    seen.insert(t);
  }
  EXPECT_EQ(seen.size(), 500u);
}

}  // namespace
