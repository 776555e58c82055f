/*
 * Checks the mapping from country code to language and the handling of the language part in
 * text-file names. The plain functions are tested first, over tables of cases; the rest runs
 * against a database behind a test host. There a fixture opens the database and counts the host
 * calls, so that a test can check the answer and also that nothing stays open. The tests steer the
 * question through the recorded country, the view it reads or a replaced host function. A test
 * that ends in the cleanup check has to note the host's object count before it asks.
 */
#include "host/Aw_dblanguage.h"

#include <gmock/gmock.h>

#include "host/Aw_database.h"
#include "host/Aw_testhost.h"
#include "tavero/Host_database.h"

#include <gtest/gtest.h>

#include "testsupport/TestPrint.h"

namespace {

using System::UnicodeString;

// The prefix holds underscores itself, as "en_GB" does, so splitting a name at its first or last
// underscore would not find the language.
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

// Matches are taken from the subject as it was given: "abcab" gives "x" + "c" + "x".
TEST(DbLanguage, ReplaceAllInTextReplacesLeftToRightWithoutRescanning) {
  EXPECT_EQ(AW::ReplaceAllInText(u"x", u"ab", u"abcab"), u"xcx");
  // Two letters become four because the search goes on behind the inserted text. Scanning that
  // text again would find a new "a" each time and never end.
  EXPECT_EQ(AW::ReplaceAllInText(u"aa", u"a", u"aa"), u"aaaa");
  EXPECT_EQ(AW::ReplaceAllInText(u"x", u"A", u"abc"), u"abc");  // case-sensitive
  // An empty search text matches nothing, so the subject comes back whole.
  EXPECT_EQ(AW::ReplaceAllInText(u"x", u"", u"abc"), u"abc");
}

// Only the part between prefix + "_" and ".ids" changes.
TEST(DbLanguage, ReplaceIdsFileLanguage) {
  // The prefix is a column because one row needs "Texts_de", whose own end looks like a language
  // part.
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

// ---------------------------------------------------------------------------
namespace {

using namespace QxTest;

class CountryTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // Named before Connect, so that the host connects with the test's own file.
    host->Options().DatabaseFile = temp.file("host.db");
    Connect();
  }
  Data::Sqlite::TSQLiteConnection& Db() { return *Tavero::CurrentDatabase().Connection(); }
  // Swaps the view that the country query reads. The old one is dropped first because SQLite
  // refuses to create a view under a name in use. The select decides the outcome: without a CODE
  // column, or with text in it, the question fails.
  void View(const char16_t* select) {
    Db().ExecScript(UnicodeString(u"drop view SP_GET_COUNTRY; create view SP_GET_COUNTRY as ") + select);
  }
  // Everything made for the question is gone again.
  void ExpectCleanedUp() {
    EXPECT_EQ(Db().LiveQueries(), 0);
    EXPECT_FALSE(Db().InTransaction());
    // Exactly one link is expected, so this check fits only after a single question to the
    // database. The link is made under "CDatabase" and released under "ADatabase".
    EXPECT_EQ(CountOf("CDatabase.NewLink"), 1);
    EXPECT_EQ(CountOf("ADatabase.DelLink"), 1);
    // The counts are compared with each other: a transaction started for the question has to end
    // in a rollback, and none at all passes too.
    EXPECT_EQ(CountOf("ADatabase.StartTransaction"), CountOf("ADatabase.Rollback"));
    EXPECT_EQ(host->ObjectCount(), objects_);
  }
  // The host's object count before the question, set by the test itself once SetUp has connected.
  int objects_ = 0;
};

TEST_F(CountryTest, CountryOfTheHostDatabase) {
  objects_ = host->ObjectCount();
  EXPECT_EQ(AW::GetHostDBCountryCode(), 276);  // as the database is created
  // Checked before the loop, whose further questions would raise the link count above one.
  ExpectCleanedUp();
  const struct {
    int code;
    const char16_t* language;
  } cases[] = {{826, u"en_GB"}, {276, u"de"}, {40, u"de"}};
  for (const auto& c : cases) {
    Tavero::CurrentDatabase().SetCountryCode(c.code);
    EXPECT_EQ(AW::GetHostDBCountryCode(), c.code);
    EXPECT_EQ(AW::GetHostDBLanguage(), c.language);
  }
  // Only the end of the first logged call is compared, which pins the statement text.
  EXPECT_THAT(CallsOf("ADatabase.CreateQuery").front(), testing::EndsWith(" 0 select CODE from SP_GET_COUNTRY"));
}

// When the caller already has a transaction open, the question runs inside it: no start or
// rollback reaches the host, and the transaction is still open afterwards.
TEST_F(CountryTest, ARunningTransactionIsLeftAlone) {
  Db().StartTransaction();
  Tavero::CurrentDatabase().SetCountryCode(826);
  EXPECT_EQ(AW::GetHostDBCountryCode(), 826);
  EXPECT_TRUE(Db().InTransaction());
  EXPECT_EQ(CountOf("ADatabase.StartTransaction"), 0);
  EXPECT_EQ(CountOf("ADatabase.Rollback"), 0);
  Db().Rollback();
}

// The query succeeds here and only the conversion of "GB" to a number fails, so the cleanup has to
// work while the exception unwinds.
TEST_F(CountryTest, ANonIntegerCodeRaisesAfterCleaningUp) {
  objects_ = host->ObjectCount();
  View(u"select 'GB' as CODE");
  EXPECT_THROW(AW::GetHostDBCountryCode(), System::Sysutils::EConvertError);
  ExpectCleanedUp();
}

// SQLite refuses to select a column the view lacks: the query cannot be made.
TEST_F(CountryTest, AViewWithoutCodeMakesCreateQueryRaiseAfterCleaningUp) {
  objects_ = host->ObjectCount();
  View(u"select 276 as COUNTRY");
  EXPECT_THROW(AW::GetHostDBCountryCode(), Data::Sqlite::ESQLiteError);
  ExpectCleanedUp();
}

// A dataset without a CODE field (the host answers another statement): the default.
TEST_F(CountryTest, ADataSetWithoutCodeGivesTheDefault) {
  objects_ = host->ObjectCount();
  static auto other = [](int32_t, const UnicodeString*, int32_t) -> TDataSet* {
    return Tavero::CurrentDatabase().CreateQuery(u"select 826 as COUNTRY");
  };
  // The lambda captures nothing and so converts to a plain function pointer; the cast fails to
  // compile if its signature differs from the declared type.
  Functions().Add<"ADatabase", "CreateQuery">(static_cast<AW::HostFn::CreateQuery>(other));
  EXPECT_EQ(AW::GetHostDBCountryCode(), 276);
  EXPECT_EQ(AW::GetHostDBLanguage(), u"de");
  // Two questions have been asked by now, so the one-link count of ExpectCleanedUp would not fit.
  EXPECT_EQ(Db().LiveQueries(), 0);
}

}  // namespace
