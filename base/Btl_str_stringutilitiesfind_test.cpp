/*
 * Checks the number finder against a table of texts and expected results, then with the integer
 * search and a changed locale separator. The separator is global state, so SetUp fixes it to '.'
 * before each test and TearDown resets it. A test may therefore change it without affecting the
 * next one.
 */
#include "base/Btl_str_stringutilitiesfind.h"

#include <gtest/gtest.h>

namespace {

struct FindCase {
  const char16_t* text;
  bool found;
  int start;
  const char16_t* number;
};

struct NumberScanner : testing::Test {
  void SetUp() override { System::Sysutils::FormatSettings.DecimalSeparator = u'.'; }
  void TearDown() override { System::Sysutils::ResetFormatSettings(); }
};

TEST_F(NumberScanner, FirstFloat) {
  const FindCase cases[] = {
      {u"U=230,5V", true, 3, u"230,5"},
      {u"x-12.5e-3y", true, 2, u"-12.5e-3"},
      {u".5", true, 2, u"5"},
      {u"12.", true, 1, u"12"},
      {u"1E", true, 1, u"1"},
      {u"1E5", true, 1, u"1E5"},
      {u"+7e+2.5x", true, 1, u"+7e+2.5"},
      {u"1e-", true, 1, u"1"},
      {u"1e-x", true, 1, u"1"},
      {u"1E.5", true, 1, u"1"},
      {u"3.4.5", true, 1, u"3.4"},
      {u"--8", true, 2, u"-8"},
      {u"abc", false, 0, u""},
      {u"", false, 0, u""},
  };
  for (const auto& c : cases) {
    // Starting at -1 proves that a miss writes 0 itself instead of leaving the variables alone.
    int start = -1, length = -1;
    EXPECT_EQ(BTL::Find1stFloat(c.text, start, length), c.found) << UnicodeString(c.text).ToUtf8();
    EXPECT_EQ(start, c.start) << UnicodeString(c.text).ToUtf8();
    EXPECT_EQ(BTL::Cut1stFloat(c.text), c.number) << UnicodeString(c.text).ToUtf8();
    if (!c.found) {
      EXPECT_EQ(length, 0);
    }
  }
}

TEST_F(NumberScanner, FirstIntStopsAtTheSeparator) {
  int start = -1, length = -1;
  EXPECT_TRUE(BTL::Find1stInt(u"ab-12.5", start, length));
  EXPECT_EQ(start, 3);
  // The sign at 3 and the digits at 4 and 5 count; the '.' ends the integer.
  EXPECT_EQ(length, 3);
  EXPECT_FALSE(BTL::Find1stInt(u"abc", start, length));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(length, 0);
}

TEST_F(NumberScanner, LocaleSeparatorCountsToo) {
  System::Sysutils::FormatSettings.DecimalSeparator = u';';
  EXPECT_EQ(BTL::Cut1stFloat(u"v 1;25"), u"1;25");
  int start = 0;
  // '.' still counts while the locale uses ';', because '.' and ',' are accepted under each
  // setting.
  EXPECT_EQ(BTL::Cut1stFloat(u"v 1.25", start), u"1.25");
  EXPECT_EQ(start, 3);
}

}  // namespace
