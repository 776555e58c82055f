/*
 * Pins down the results of the text helpers, above all at the edges: null and empty texts,
 * overflow, bytes above 127 and starts past the end. Many tests run a table of cases through the
 * 8-bit function and then, converted with AnsiToUtf16, through its wide twin, so both must agree.
 * The IsDoubleString tests use a fixture with a scripted user interface driver, whose log shows
 * whether a message box came up and with which text. Global settings changed by a test are put
 * back there or by the fixture.
 */
#include "base/Utl_rawtext.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "platform/rtl/Rtl_formatsettings.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;
using System::WideChar;

TEST(RawText, GetLongAndGetDoubleNeedTheWholeText) {
  struct Case {
    const char* text;
    bool ok;
    // Expected in v even when ok is false: "12a" still stores 12 and an overflow stores LONG_MAX.
    long value;
  } cases[] = {{"12", true, 12},   {" -7", true, -7},  {"+3", true, 3},     {"12 ", false, 12},
               {"12a", false, 12}, {"-", false, 0},   {"  ", false, 0},    {"99999999999999999999", false, LONG_MAX}};
  for (const auto& c : cases) {
    // -1 is no expected value in the table, so a function that stored nothing would be noticed.
    long v = -1;
    EXPECT_EQ(UTL::GetLong(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    std::u16string w = System::CodePage::AnsiToUtf16(c.text);
    long wv = -1;
    EXPECT_EQ(UTL::GetLong(w.c_str(), wv), c.ok) << c.text;
    EXPECT_EQ(wv, c.value) << c.text;
  }
  // Empty and null texts are the exception: they return before anything is stored, so the 5
  // survives all three calls.
  long untouched = 5;
  EXPECT_FALSE(UTL::GetLong("", untouched));
  EXPECT_FALSE(UTL::GetLong(static_cast<const char*>(nullptr), untouched));
  EXPECT_FALSE(UTL::GetLong(u"", untouched));
  EXPECT_EQ(untouched, 5);

  double d = 0;
  EXPECT_TRUE(UTL::GetDouble("2.5", d));
  EXPECT_EQ(d, 2.5);
  EXPECT_TRUE(UTL::GetDouble(u" -1e3", d));
  EXPECT_EQ(d, -1000.0);
  // The decimal point is "." whatever the user's separator.
  System::Sysutils::FormatSettings.DecimalSeparator = u',';
  EXPECT_FALSE(UTL::GetDouble("2,5", d));
  EXPECT_FALSE(UTL::GetDouble(u"2,5", d));
  // The settings are shared by the whole program; a comma left here would reach later tests.
  System::Sysutils::FormatSettings.DecimalSeparator = u'.';
  EXPECT_FALSE(UTL::GetDouble("1.5x", d));
  EXPECT_FALSE(UTL::GetDouble("\xe9", d));  // a byte above 127 is no digit
  // 7 differs from every number parsed above, so an unchanged d proves that null stores nothing.
  d = 7;
  EXPECT_FALSE(UTL::GetDouble(static_cast<const WideChar*>(nullptr), d));
  EXPECT_EQ(d, 7);
}

TEST(RawText, ToIntAndToFloatReadTheLeadingNumber) {
  EXPECT_EQ(UTL::ToInt("12abc"), 12);
  EXPECT_EQ(UTL::ToInt(u"  -12abc"), -12);
  EXPECT_EQ(UTL::ToInt("abc"), 0);
  // The character outside ASCII must stop the reader; were it skipped, the result would be 12.
  EXPECT_EQ(UTL::ToInt(u"\u00e912"), 0);
  EXPECT_EQ(UTL::ToInt(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(UTL::ToInt(u""), 0);
  EXPECT_FLOAT_EQ(UTL::ToFloat("1.25kg"), 1.25f);
  EXPECT_FLOAT_EQ(UTL::ToFloat(u"3.5"), 3.5f);
  EXPECT_EQ(UTL::ToFloat("x"), 0.0f);
  EXPECT_EQ(UTL::ToFloat(static_cast<const WideChar*>(nullptr)), 0.0f);
}

// Some results may surprise: the flags allow blanks and a sign but no digit is demanded, so "   "
// and "-" count as digit strings, while the empty text does not.
TEST(RawText, IsDigitStringFlags) {
  struct Case {
    const char* text;
    bool sign, blanks, result;
  } cases[] = {
      {"123", false, false, true},  {"", true, true, false},      {"-12", false, false, false},
      {"-12", true, false, true},   {" 12", true, false, false},  {" +12 ", true, true, true},
      {"   ", true, true, true},    {"-", true, true, true},      {"1 2", true, true, false},
      {"+-1", true, true, false},   {"12\xb2", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UTL::IsDigitString(c.text, c.sign, c.blanks), c.result) << '"' << c.text << '"';
    std::u16string w = System::CodePage::AnsiToUtf16(c.text);
    EXPECT_EQ(UTL::IsDigitString(w.c_str(), c.sign, c.blanks), c.result) << '"' << c.text << '"';
  }
  EXPECT_FALSE(UTL::IsDigitString(static_cast<const char*>(nullptr), true, true));
}

TEST(RawText, ComparisonsWithNullTexts) {
  const char* none = nullptr;
  const WideChar* wnone = nullptr;
  EXPECT_FALSE(UTL::IsEqual(none, ""));
  EXPECT_TRUE(UTL::IsEqual(none, none));
  EXPECT_TRUE(UTL::IsEqual("ab", "ab"));
  EXPECT_FALSE(UTL::IsEqual(u"ab", u"aB"));
  EXPECT_TRUE(UTL::IsEqual(wnone, wnone));
  // Only the first two characters count, so the difference at the third is not seen.
  EXPECT_TRUE(UTL::IsEqual("abc", "abd", 2));
  EXPECT_FALSE(UTL::IsEqual(u"abc", u"abd", 3));
  // Null against a text stays unequal even when no character is to be compared.
  EXPECT_FALSE(UTL::IsEqual(none, "x", 0));
  EXPECT_TRUE(UTL::IsIEqual("ABc", "abC", 3));
  // The texts differ in their fourth character, just behind the limit, and in case before it.
  EXPECT_TRUE(UTL::IsIEqual(u"ABcx", u"abCy", 3));
  EXPECT_FALSE(UTL::IsIEqual(wnone, u"a", 1));

  // Null orders before the empty text, in line with the two not being equal above.
  EXPECT_TRUE(UTL::IsLess(none, ""));
  EXPECT_FALSE(UTL::IsLess("", none));
  EXPECT_FALSE(UTL::IsLess(none, none));  // irreflexive, so usable for ordering
  EXPECT_FALSE(UTL::IsLess(wnone, wnone));
  EXPECT_TRUE(UTL::IsLess("ab", "abc"));
  EXPECT_FALSE(UTL::IsLess("abc", "ab"));
  EXPECT_TRUE(UTL::IsLess("a", "\xe4"));  // codes compare unsigned
  EXPECT_TRUE(UTL::IsLess(u"z", u"\u00e4"));
  EXPECT_FALSE(UTL::IsLess("abX", "abY", 2));
  EXPECT_TRUE(UTL::IsLess(u"abX", u"abY", 3));
}

TEST(RawText, FindFunctions) {
  // The result counts from the beginning of the text and not from start: 3, not 1.
  EXPECT_EQ(UTL::find_first_of('b', "abcb", 2), 3);
  EXPECT_EQ(UTL::find_first_of('b', "abcb", 4), -1);   // start at the length
  EXPECT_EQ(UTL::find_first_of('b', "abcb", 40), -1);  // past it: nothing read beyond the end
  EXPECT_EQ(UTL::find_first_of(u'b', static_cast<const WideChar*>(nullptr), 0), -1);
  EXPECT_EQ(UTL::find_first_not_of('a', "aab", 0), 2);
  EXPECT_EQ(UTL::find_first_not_of(u'a', u"aaa", 0), -1);
  EXPECT_EQ(UTL::find_first_of2(',', ';', "a;b,c", 0), 1);
  // The search starts behind the ";" at index 1 and so finds the "," at 3.
  EXPECT_EQ(UTL::find_first_of2(u',', u';', u"a;b,c", 2), 3);
  EXPECT_EQ(UTL::find_first_of2(u',', u';', u"abc", 0), -1);
}

TEST(RawText, FindSQLParamLooksAtTheFirstColonOnly) {
  struct Case {
    const char* sql;
    bool found;
    int pos, len;
  } cases[] = {
      {"select * from t where k_ID = :id", true, 29, 3},
      {"select 1", false, -1, 0},
      {"where a = :", false, 10, 1},
      {"a = : and b = :x", false, 4, 1},
      {":p_1 x", true, 0, 4},
  };
  for (const auto& c : cases) {
    // 99 is never a right answer, so the checks also show that both outputs are written when
    // nothing is found: -1 and 0.
    int pos = 99, len = 99;
    EXPECT_EQ(UTL::FindSQLParam(c.sql, pos, len), c.found) << c.sql;
    EXPECT_EQ(pos, c.pos) << c.sql;
    EXPECT_EQ(len, c.len) << c.sql;
    std::u16string w = System::CodePage::AnsiToUtf16(c.sql);
    // pos and len still hold the 8-bit results here; the wide call has to give the same numbers.
    EXPECT_EQ(UTL::FindSQLParam(w.c_str(), pos, len), c.found) << c.sql;
    EXPECT_EQ(pos, c.pos) << c.sql;
    EXPECT_EQ(len, c.len) << c.sql;
  }
}

TEST(RawText, StrNewDupAllocatesAtLeastTheMinimum) {
  // The arrays come from new[], so the owner must be unique_ptr of an array type, which frees them
  // with delete[].
  std::unique_ptr<char[]> a(UTL::strnewdup("ab", 10));
  EXPECT_EQ(a[0], 'a');
  EXPECT_EQ(a[1], 'b');
  // The text takes indexes 0 and 1; the rest up to the minimum of 10 must be zero, not just the
  // terminator.
  for (int i = 2; i < 10; ++i) EXPECT_EQ(a[i], 0);
  // The minimum of 2 is too small for six characters and must not cut the text.
  std::unique_ptr<WideChar[]> w(UTL::strnewdup(u"abcdef", 2));
  EXPECT_EQ(std::u16string(w.get()), u"abcdef");
  // Null with minimum 0 still gives one character, the terminator.
  std::unique_ptr<char[]> n(UTL::strnewdup(static_cast<const char*>(nullptr), 0));
  EXPECT_EQ(n[0], 0);
}

TEST(RawText, WordCharacterTables) {
  const bool* a = UTL::GetWordCharsA();
  const bool* a2 = UTL::GetWordChars2A();
  const bool* w = UTL::GetWordCharsW();
  const bool* w2 = UTL::GetWordChars2W();
  // The 8-bit and wide tables have equal content but are separate objects, while repeated calls
  // return the same one.
  EXPECT_NE(a, w);
  EXPECT_EQ(a, UTL::GetWordCharsA());
  for (int c = 0; c < 256; ++c) {
    // The expected set is worked out anew from the character codes, so a change to the tables must
    // be made here as well.
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == 142 || c == 158 ||
                  c == 159 || (c >= 192 && c != 247);
    bool digit = c >= '0' && c <= '9';
    EXPECT_EQ(a[c], letter) << c;
    EXPECT_EQ(w[c], letter) << c;
    EXPECT_EQ(a2[c], letter || digit) << c;
    EXPECT_EQ(w2[c], letter || digit) << c;
  }
}

TEST(RawText, GetWordAndGetWords) {
  // Neither 77 is expected below, so a value left unwritten by the first call would show.
  unsigned s = 77, l = 77;
  EXPECT_TRUE(UTL::GetWord("  1x_2 abc", s, l));  // a digit does not start a word
  // The "1" at index 2 is passed over; the word is "x_2", where the digit is allowed because it is
  // not at the start.
  EXPECT_EQ(s, 3u);
  EXPECT_EQ(l, 3u);
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // "b" and "e" would belong to the escape.
  EXPECT_TRUE(UTL::GetWord("-\xfc" "ber9-", s, l));  // cp1252 letters
  EXPECT_EQ(s, 1u);
  EXPECT_EQ(l, 5u);
  EXPECT_FALSE(UTL::GetWord(" 12 ", s, l));
  // Only the length is checked after a failure; start then points at the end of the text and is no
  // word position.
  EXPECT_EQ(l, 0u);
  EXPECT_FALSE(UTL::GetWord(static_cast<const char*>(nullptr), s, l));
  // Wide words: letters, then letters or digits; "_" is neither.
  EXPECT_TRUE(UTL::GetWord(u"_\u00e4b2_c", s, l));
  EXPECT_EQ(s, 1u);
  EXPECT_EQ(l, 3u);
  EXPECT_TRUE(UTL::GetWord(u"(\u03a9x)", s, l));
  EXPECT_EQ(s, 1u);
  EXPECT_EQ(l, 2u);
  // Own tables: one for both, or start and further characters apart.
  bool digits[256] = {};
  for (int c = '0'; c <= '9'; ++c) digits[c] = true;
  // With one table for both roles, letters no longer count: "ab" is skipped and "123" ends before
  // the "c".
  EXPECT_TRUE(UTL::GetWord("ab 123c", s, l, digits));
  EXPECT_EQ(s, 3u);
  EXPECT_EQ(l, 3u);
  bool hash[256] = {};
  hash[int('#')] = true;
  // digits is for the further characters and hash for the start. The lone "1" is therefore passed
  // over and "#12" found at index 2.
  EXPECT_TRUE(UTL::GetWord("1 #12 x", s, l, digits, hash));
  EXPECT_EQ(s, 2u);
  EXPECT_EQ(l, 3u);

  EXPECT_EQ(UTL::GetWords(" one  two three", 2, s, l), 2);
  EXPECT_EQ(s, 1u);
  // The span covers the gap between the words: "one  two" is 3 + 2 + 3 characters.
  EXPECT_EQ(l, 8u);
  // Fewer words than asked for: the result is the number found, and the span ends with the last
  // word, not with the text.
  EXPECT_EQ(UTL::GetWords(u" one  two", 5, s, l), 2);
  EXPECT_EQ(s, 1u);
  EXPECT_EQ(l, 8u);
  // The first word is taken before count is looked at, so 0 acts like 1.
  EXPECT_EQ(UTL::GetWords(u"x y", 0, s, l), 1);
  EXPECT_EQ(l, 1u);
  // Unlike GetWord, GetWords must leave both outputs alone when there is no word.
  s = l = 42;
  EXPECT_EQ(UTL::GetWords(" ,; ", 3, s, l), 0);
  EXPECT_EQ(s, 42u);
  EXPECT_EQ(l, 42u);
}

TEST(RawText, ByteArrays) {
  System::TBytes a{1, 2, 3}, b{1, 2, 4}, c{1, 2, 3}, d{1, 2};
  EXPECT_FALSE(BTL::IsEqual(a, b));
  EXPECT_TRUE(BTL::IsEqual(a, c));
  // Arrays of different length are unequal even when one begins with the other.
  EXPECT_FALSE(BTL::IsEqual(a, d));
  System::TBytes shared = a;
  EXPECT_TRUE(BTL::IsEqual(a, shared));
  // Two empty arrays have no bytes to compare and still count as equal.
  EXPECT_TRUE(BTL::IsEqual(System::TBytes(), System::TBytes()));
}

// Puts the globals IsDoubleString depends on into a known state: the application title, the
// decimal separator and the loaded text repository. Message boxes go to driver_, where the tests
// read them from the log.
class IsDoubleString : public ::testing::Test {
 protected:
  void SetUp() override {
    Vcl::Forms::Application->SetTitle(u"Tester");
    // Set before every test, because one of them switches to a comma and does not switch back.
    System::Sysutils::FormatSettings.DecimalSeparator = u'.';
  }
  // Unloading after each test is what lets the test without a repository find _g_IDS null, in
  // whatever order the tests run.
  void TearDown() override { TVR_IDS::Unload(); }
  // Must stay declared before scope_, which holds its address: members are destroyed in reverse
  // order, so the driver outlives the scope.
  Vcl::ScriptedUiDriver driver_;
  Vcl::ScopedUiDriver scope_{&driver_};
};

TEST_F(IsDoubleString, NumbersAndTheEmptyTextPassWithoutABox) {
  // The repository is loaded so that a box could appear; otherwise the empty log at the end would
  // prove nothing.
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"de"));
  EXPECT_TRUE(UTL::IsDoubleString(u"", true));
  EXPECT_TRUE(UTL::IsDoubleString(u"2.5", true));
  System::Sysutils::FormatSettings.DecimalSeparator = u',';
  EXPECT_TRUE(UTL::IsDoubleString(u"2,5", true));
  // With the comma as separator "2.5" is no number any more. showMessage is false, so the log
  // stays empty all the same.
  EXPECT_FALSE(UTL::IsDoubleString(u"2.5", false));
  EXPECT_TRUE(driver_.Log().empty());
}

TEST_F(IsDoubleString, NonNumberWarnsWithTheRepositoryText) {
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"de"));
  // Deliberately another section than ids_QH, where the message lies, so that a lookup which
  // switched sections would show below.
  _g_IDS->SetSect(u"ids_BTL");
  EXPECT_FALSE(UTL::IsDoubleString(u"abc", true));
  ASSERT_EQ(driver_.Log().size(), 1u);
  EXPECT_EQ(driver_.Log()[0].text, _g_IDS->ValueS(u"ids_QH", u"IDS_ERR_FORMAT_NUMBERS_ONLY"));
  // Guards the comparison above, which would also hold if both lookups gave an empty text.
  EXPECT_FALSE(driver_.Log()[0].text.IsEmpty());
  EXPECT_EQ(driver_.Log()[0].caption, u"Tester");
  EXPECT_EQ(driver_.Log()[0].flags, 48);
  EXPECT_EQ(_g_IDS->GetSect(), u"ids_BTL");  // the current section is left alone
  EXPECT_FALSE(UTL::IsDoubleString(u"abc", false));
  // Still the one box from the first call: the second, silent call added none.
  EXPECT_EQ(driver_.Log().size(), 1u);
}

TEST_F(IsDoubleString, WithoutRepositoryNoBoxIsShown) {
  // Checks the starting point; with a repository left over from another test a box would be shown.
  ASSERT_EQ(_g_IDS, nullptr);
  EXPECT_FALSE(UTL::IsDoubleString(u"1x", true));
  EXPECT_TRUE(driver_.Log().empty());
}

}  // namespace
