/*
 * Runs the verifiers over tables of typed texts and expected outcomes, under German settings and a
 * fixed clock, so that results depend neither on the machine's locale nor on the day. ExpectChecks
 * covers the verdict during typing and ExpectExits the rewriting on leaving; separators, units and
 * part limits are tested by direct calls. A verifier has to be built after the settings it depends
 * on are in place, because its constructor may copy them.
 */
#include "ui/draw/Btl_textverifiers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Platform.h"
#include "platform/textrepo/TextRepo.h"

namespace {

using namespace BTL;
namespace SU = System::Sysutils;
using System::UnicodeString;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

UnicodeString RepositoryFolder() {
  // Cuts this source's own path at the last "/ui/draw/": "/src/ui/draw/x.cpp" leads to
  // "/src/data/textrepo". The path must therefore contain that folder, written with forward
  // slashes.
  std::string here = __FILE__;
  return UnicodeString(System::UTF8String((here.substr(0, here.rfind("/ui/draw/")) + "/data/textrepo").c_str()));
}

// German conventions and a fixed today, Wednesday 15 November 2023 (a month of 30 days in a
// year that is no leap year).
struct Verifiers : testing::Test {
  void SetUp() override {
    SU::FormatSettings = SU::TFormatSettings::Create(u"de-DE");
    SU::FormatSettings.DecimalSeparator = u',';
    SU::FormatSettings.DateSeparator = u'.';
    SU::FormatSettings.TimeSeparator = u':';
    SU::FormatSettings.ShortDateFormat = u"dd.MM.yyyy";
    // The value counts days, so adding 0.5 means noon of that day.
    System::Clock::SetManualNow(SU::EncodeDate(2023, 11, 15).Val + 0.5);
  }
  // The settings and the clock are global and would leak into later tests. This also undoes the
  // changes that DatesOnLeaving makes in its own body.
  void TearDown() override {
    System::Clock::SetManualNow(0);
    SU::ResetFormatSettings();
  }
};

struct Check {
  const char16_t* text;
  bool ok;
};

template <class V>
void ExpectChecks(const V& verifier, std::initializer_list<Check> checks, const char* name) {
  for (const Check& c : checks) EXPECT_EQ(verifier(c.text), c.ok) << name << " '" << S(c.text) << "'";
}

struct Exit {
  const char16_t* text;
  const char16_t* result;
  bool changed;
};

template <class V>
void ExpectExits(const V& verifier, std::initializer_list<Exit> exits, const char* name) {
  for (const Exit& e : exits) {
    // ExitText edits in place, so each row gets a fresh copy. Text and return value are both
    // checked, which catches a rewrite that is not reported.
    UnicodeString t = e.text;
    EXPECT_EQ(verifier.ExitText(t), e.changed) << name << " '" << S(e.text) << "'";
    EXPECT_EQ(S(t), S(e.result)) << name << " '" << S(e.text) << "'";
  }
}

TEST_F(Verifiers, Integers) {
  // "99" passes although the limit is 10, because the range is applied on leaving.
  ExpectChecks(CNumberTextVerifier(1, 10),
               {{u"-", true}, {u"+", true}, {u"12", true}, {u" 12", true}, {u"+12", true}, {u"-5", true},
                {u"99", true}, {u"12 ", false}, {u"1.5", false}, {u"", false}, {u"a", false}, {u"--", false}},
               "typing");
  ExpectExits(CNumberTextVerifier(1, 10),
              {{u"0", u"1", true}, {u"11", u"10", true}, {u"-", u"1", true}, {u"abc", u"1", true},
               {u"", u"", false}, {u"5", u"5", false}, {u"10", u"10", false}},
              "1..10");
  ExpectExits(CNumberTextVerifier(0, 0),
              {{u"abc", u"0", true}, {u"99", u"99", false}, {u"-7", u"-7", false}, {u"+", u"0", true}}, "no range");
  // Limits are written as integers, truncated toward zero.
  ExpectExits(CNumberTextVerifier(-2.7, 5.9), {{u"-9", u"-2", true}, {u"9", u"5", true}, {u"x", u"-2", true}},
              "fractional limits");
}

TEST_F(Verifiers, Decimals) {
  ExpectChecks(CFloatTextVerifier(0, 100),
               {{u"12,5", true}, {u"12.5", true}, {u" 12,5 ", true}, {u"-", true}, {u"+", true}, {u"-3", true},
                {u"", false}, {u"abc", false}, {u"1,2,3", false}},
               "typing");
  // Unlike with integers, "abc" stays. "100,5" is cut to the limit 100, and "99.5" keeps its point
  // because a value in range is not rewritten.
  ExpectExits(CFloatTextVerifier(0, 100),
              {{u"12,", u"12", true}, {u"150", u"100", true}, {u"-", u"0", true}, {u"abc", u"abc", false},
               {u"50", u"50", false}, {u"-5", u"0", true}, {u"12,5", u"12,5", false}, {u"100,5", u"100", true},
               {u"99.5", u"99.5", false}, {u"", u"", false}},
              "0..100");
  ExpectExits(CFloatTextVerifier(0.5, 2.5), {{u"3", u"2,5", true}, {u"0,1", u"0,5", true}}, "limits in the locale");
  ExpectExits(CFloatTextVerifier(0, 0), {{u"1e6", u"1e6", false}, {u"7,", u"7", true}}, "no range");
}

TEST_F(Verifiers, DecimalSeparatorsAndUnits) {
  struct Case {
    char separator;
    const char16_t* text;
    const char16_t* cleared;
    const char16_t* set;
  } cases[] = {
      {',', u"1.5", u"1,5", u"1,5"},
      {',', u"1,5", u"1,5", u"1,5"},
      {'.', u"1,5", u"1.5", u"1,5"},
      {',', u"1.5.6", u"1,5.6", u"1,5.6"},
  };
  // Both calls start from the same text, so the rows show where they differ: with "." as
  // separator, ClearDecimalSeparator turns "1,5" into "1.5" while SetDecimalSeparator leaves it
  // alone.
  for (const Case& c : cases) {
    CFloatTextVerifier v(c.separator);
    UnicodeString cleared = c.text, set = c.text;
    v.ClearDecimalSeparator(cleared);
    v.SetDecimalSeparator(set);
    EXPECT_EQ(S(cleared), S(c.cleared)) << S(c.text);
    EXPECT_EQ(S(set), S(c.set)) << S(c.text);
  }
  // "12.5 mV" fails because removing V leaves "12.5 m"; a lone "V" leaves the empty text, which is
  // no decimal.
  ExpectChecks(CUnitTextVerifier(u"V"),
               {{u"12.5 V", true}, {u"V 12.5", true}, {u"12,5V", true}, {u"12.5", true}, {u"12.5 mV", false},
                {u"V", false}, {u"12.5 V V", false}},
               "unit V");
  CUnitTextVerifier volts(u"V", '.');
  UnicodeString t = u"12 V";
  // The blank before the unit survives and SetUnit adds its own, hence the two blanks expected
  // below.
  volts.ClearUnit(t);
  EXPECT_EQ(S(t), "12 ");
  volts.SetUnit(t);
  EXPECT_EQ(S(t), "12  V");
  CUnitTextVerifier none(u"");
  t = u"12";
  none.SetUnit(t);
  none.ClearUnit(t);
  EXPECT_EQ(S(t), "12");
  // Leaving drops the trailing separator as a decimal does.
  ExpectExits(CUnitTextVerifier(u"V"), {{u"12,", u"12", true}}, "unit exit");
}

TEST_F(Verifiers, CurrencyTakesItsUnitFromTheRepository) {
  // The texts must be loaded before the verifier is built, since its constructor looks up the
  // unit. ASSERT ends the test here because the checks below mean nothing without them.
  ASSERT_TRUE(TVR_IDS::Load(RepositoryFolder(), u"de"));
  ExpectChecks(CCurrencyTextVerifier(),
               {{u"12,50 €", true}, {u"€ 3", true}, {u"7", true}, {u"", false}, {u"€", false}, {u"12 $", false}},
               "currency");
  TVR_IDS::Unload();
}

TEST_F(Verifiers, Times) {
  // "12:" passes since nothing follows the separator. "4294967305" is 2^32 + 9 and would pass as
  // hour 9 if it were cut to 32 bits.
  ExpectChecks(CTimeTextVerifier(),
               {{u"12", true}, {u"12:", true}, {u"12:3", true}, {u"12:30:45", true}, {u"23:59:59", true},
                {u"", true}, {u"1%", true}, {u"_", true}, {u":30", false}, {u"24", false}, {u"12:60", false},
                {u"1:2:3:4", false}, {u"12:30:75", false}, {u"12:30:60", false}, {u"a", false}, {u"-1", false},
                {u"4294967305", false}},
               "':'");
  ExpectChecks(CTimeTextVerifier(u"h"), {{u"12h30", true}, {u"12:30", false}}, "'h'");
  struct Limit {
    int value, index;
    bool ok;
  } limits[] = {{23, 0, true}, {24, 0, false}, {59, 1, true}, {60, 1, false}, {59, 2, true},
                {60, 2, false}, {999, 2, false}, {-1, 0, false}, {-1, 1, false}, {-1, 2, false},
                {0, 3, false}};
  const CTimeTextVerifier time;
  // Direct calls also reach index 3, which must be refused rather than read past the limits.
  for (const Limit& l : limits) EXPECT_EQ(time.IsValueOk(l.value, l.index), l.ok) << l.value << "/" << l.index;
}

TEST_F(Verifiers, DatesWhileTyping) {
  ExpectChecks(CDateTextVerifier(),
               {{u"12.", true}, {u"12.05", true}, {u"12.05.2023", true}, {u"%.05.%", true}, {u"", true},
                {u"12.05.2023.", false}, {u"1.2.3.4", false}, {u"12.x", false}, {u"-1", false}},
               "day.month.year");
  struct Limit {
    int value, index;
    bool ok;
  } limits[] = {{1, 0, true}, {31, 0, true}, {0, 0, false}, {32, 0, false}, {12, 1, true},
                {13, 1, false}, {0, 2, true}, {9999, 2, true}, {10000, 2, false}};
  // Tested directly, because the date check does not call IsValueOk.
  const CDateTextVerifier date;
  for (const Limit& l : limits) EXPECT_EQ(date.IsValueOk(l.value, l.index), l.ok) << l.value << "/" << l.index;
}

TEST_F(Verifiers, DatesOnLeaving) {
  // Missing parts come from 15 November 2023: "3.5" takes the year, "3" also the month. "31" then
  // means 31 November and becomes the 30th. In "29.2.24" the year is completed before the month's
  // length is looked up, so the 29th stays.
  ExpectExits(CDateTextVerifier(),
              {
                  {u"3.5", u"03.05.2023", true},
                  {u"3", u"03.11.2023", true},
                  {u"3.5.23", u"03.05.2023", true},   // two digits: 1950..2049
                  {u"3.5.77", u"03.05.1977", true},
                  {u"3.5.1923", u"03.05.1923", true},
                  {u"31", u"30.11.2023", true},       // beyond the month's end
                  {u"29.2", u"28.02.2023", true},
                  {u"29.2.24", u"29.02.2024", true},  // the typed year decides
                  {u"13.13.2023", u"13.12.2023", true},
                  {u"15.11.2023", u"15.11.2023", false},
                  {u"", u"", false},
                  {u" %.05.% ", u"%.05.%", true},
                  {u".05.%.", u"05.%", true},
                  {u"%.05", u"%.05", false},
              },
              "day.month.year");
  // Today in a leap year: the 29 February of today's year exists.
  System::Clock::SetManualNow(SU::EncodeDate(2024, 3, 10).Val);
  // The same "29.2" that became 28 February above now keeps its day, as the missing year is 2024.
  ExpectExits(CDateTextVerifier(), {{u"29.2", u"29.02.2024", true}, {u"31.4", u"30.04.2024", true}}, "leap year");
  // Changed before the next verifier is built, whose constructor copies the separator. The format
  // now puts the month first, so "5/3" is 3 May.
  SU::FormatSettings.DateSeparator = u'/';
  SU::FormatSettings.ShortDateFormat = u"M/d/yyyy";
  ExpectExits(CDateTextVerifier(), {{u"5/3", u"5/3/2024", true}, {u"2/30/23", u"2/28/2023", true}}, "month/day/year");
}

}  // namespace
