#include "io/Btl_ini_csimplecrypt.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using System::AnsiString;
using System::UnicodeString;

// Scrambled with the default key; stored settings hold texts like this one.
constexpr const char16_t* kGolden = u"548f1d5d800d2425335b56";

struct Scrambler : testing::Test {
  void TearDown() override { BTL::SetScramblerKey(AnsiString()); }
};

TEST_F(Scrambler, RoundTrips) {
  const char16_t* texts[] = {u"a", u"abc", u"Geheim!", u"P\u00E4ssw\u00F6rd \u00B5 \u20AC", u"  blanks  ",
                             u"a much longer text that spans the key more than once: 0123456789 abcdefghij"};
  for (const char16_t* t : texts) {
    const UnicodeString text(t);
    const UnicodeString scrambled = BTL::Encrypt(text);
    EXPECT_EQ(scrambled.Length(), 2 * (AnsiString(text).Length() + 4));
    for (int i = 1; i <= scrambled.Length(); ++i) {
      const auto c = scrambled[i];
      EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')) << scrambled.ToUtf8();
    }
    EXPECT_EQ(BTL::Decrypt(scrambled), text);
  }
  EXPECT_EQ(BTL::Encrypt(u"abc").Length(), 14);
}

TEST_F(Scrambler, EmptyAndMalformedTexts) {
  EXPECT_EQ(BTL::Encrypt(UnicodeString()), u"");
  EXPECT_EQ(BTL::Decrypt(UnicodeString()), u"");
  EXPECT_EQ(BTL::Decrypt(u"abcdef"), u"");
  EXPECT_EQ(BTL::Decrypt(u"zz"), u"");
}

TEST_F(Scrambler, RandomFillerMakesEachResultDifferent) {
  const UnicodeString a = BTL::Encrypt(u"secret"), b = BTL::Encrypt(u"secret");
  EXPECT_NE(a, b);
  EXPECT_EQ(BTL::Decrypt(a), u"secret");
  EXPECT_EQ(BTL::Decrypt(b), u"secret");
}

TEST_F(Scrambler, CharactersOutsideTheCodePageComeBackReplaced) {
  EXPECT_EQ(BTL::Decrypt(BTL::Encrypt(u"\u03A9x")), u"?x");
}

TEST_F(Scrambler, DefaultKeyReadsStoredValues) {
  EXPECT_EQ(BTL::GetScramblerKey(), BTL::DefaultScramblerKey());
  EXPECT_EQ(BTL::Decrypt(kGolden), u"Geheim!");
}

TEST_F(Scrambler, KeySetting) {
  BTL::SetScramblerKey("another key");
  EXPECT_EQ(BTL::GetScramblerKey(), "another key");
  EXPECT_NE(BTL::Decrypt(kGolden), u"Geheim!");
  const UnicodeString scrambled = BTL::Encrypt(u"x1");
  EXPECT_EQ(BTL::Decrypt(scrambled), u"x1");
  EXPECT_NE(BTL::CSimpleCrypt(AnsiString()).Decrypt(scrambled), u"x1");
  BTL::SetScramblerKey(AnsiString());
  EXPECT_EQ(BTL::Decrypt(kGolden), u"Geheim!");
}

TEST(ScramblerEnvironment, OverridesTheDefaultKey) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("QUORVATIX_SCRAMBLER_KEY", "from the environment", 1);
        const bool ok = BTL::GetScramblerKey() == "from the environment" && BTL::Decrypt(kGolden) != u"Geheim!" &&
                        BTL::Decrypt(BTL::Encrypt(u"abc")) == u"abc";
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
