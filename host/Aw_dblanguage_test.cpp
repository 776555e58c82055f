#include "host/Aw_dblanguage.h"

#include <gtest/gtest.h>

#include "testsupport/TestPrint.h"

namespace {

using System::UnicodeString;

const UnicodeString kPrefix = u"AddIn_QUORVATIX_M";

TEST(DbLanguage, CountryCodes) {
  const struct {
    int code;
    const char16_t* language;
  } cases[] = {{276, u"de"}, {826, u"en_GB"}, {40, u"de"}, {0, u"de"}, {-1, u"de"}};
  for (const auto& c : cases) EXPECT_EQ(AW::CountryCodeToLanguage(c.code), c.language) << c.code;
}

TEST(DbLanguage, LanguageOfAFileName) {
  const struct {
    const char16_t* name;
    const char16_t* language;
  } cases[] = {
      {u"AddIn_QUORVATIX_M_en_GB.ids", u"en_GB"},
      {u"AddIn_QUORVATIX_M_de.ids", u"de"},
      {u"AddIn_QUORVATIX_M_en_GB.txt", u"de"},  // no ".ids"
      {u"Other_en_GB.ids", u"de"},              // no prefix
      // Everything before the prefix stays part of the answer.
      {u"/opt/q/Data/IDS/AddIn_QUORVATIX_M_en_GB.ids", u"/opt/q/Data/IDS/en_GB"},
  };
  for (const auto& c : cases) EXPECT_EQ(AW::GetIdsFileLanguage(kPrefix, c.name), c.language) << UnicodeString(c.name).ToUtf8();
}

TEST(DbLanguage, ReplaceAllInTextReplacesLeftToRightWithoutRescanning) {
  EXPECT_EQ(AW::ReplaceAllInText(u"x", u"ab", u"abcab"), u"xcx");
  EXPECT_EQ(AW::ReplaceAllInText(u"aa", u"a", u"aa"), u"aaaa");
  EXPECT_EQ(AW::ReplaceAllInText(u"x", u"A", u"abc"), u"abc");  // case-sensitive
  EXPECT_EQ(AW::ReplaceAllInText(u"x", u"", u"abc"), u"abc");
}

// Only the part between prefix + "_" and ".ids" changes.
TEST(DbLanguage, ReplaceIdsFileLanguage) {
  const struct {
    const char16_t* prefix;
    const char16_t* language;
    const char16_t* name;
    const char16_t* expected;
  } cases[] = {
      {kPrefix.c_str(), u"en_GB", u"AddIn_QUORVATIX_M_de.ids", u"AddIn_QUORVATIX_M_en_GB.ids"},
      {kPrefix.c_str(), u"de", u"AddIn_QUORVATIX_M_en_GB.ids", u"AddIn_QUORVATIX_M_de.ids"},
      {kPrefix.c_str(), u"de", u"AddIn_QUORVATIX_M_de.ids", u"AddIn_QUORVATIX_M_de.ids"},
      // A name with folders is switched too, and folders holding the code stay as they are.
      {kPrefix.c_str(), u"en_GB", u"/srv/de/Data/IDS/AddIn_QUORVATIX_M_de.ids",
       u"/srv/de/Data/IDS/AddIn_QUORVATIX_M_en_GB.ids"},
      {kPrefix.c_str(), u"en_GB", u"/x/AddIn_QUORVATIX_M_old/AddIn_QUORVATIX_M_de.ids",
       u"/x/AddIn_QUORVATIX_M_old/AddIn_QUORVATIX_M_en_GB.ids"},
      // Letters of the code inside the prefix are not touched.
      {u"Texts_de", u"en_GB", u"Texts_de_de.ids", u"Texts_de_en_GB.ids"},
      // Nothing to replace: the name comes back as it is.
      {kPrefix.c_str(), u"en_GB", u"AddIn_QUORVATIX_M_de.txt", u"AddIn_QUORVATIX_M_de.txt"},
      {kPrefix.c_str(), u"en_GB", u"Other_de.ids", u"Other_de.ids"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AW::ReplaceIdsFileLanguage(c.prefix, c.language, c.name), c.expected) << UnicodeString(c.name).ToUtf8();
}

}  // namespace
