/*
 * Checks lookups, section handling, formatting and file parsing of the text repository through its
 * public functions. The tests load shared fixture files, except the last, which writes its own and
 * finds them through PLATFORM_ROOT. Repository and current section are process-wide: TearDown
 * unloads the first after each test, but the section carries over, so tests with one-key lookups
 * set it first.
 */
#include "platform/textrepo/TextRepo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;

class Repo : public ::testing::Test {
 protected:
  void TearDown() override { TVR_IDS::Unload(); }
};

TEST_F(Repo, AbsentRepositoryIsNullAndFreeFunctionsGiveTheKey) {
  // Holds in any test order, because TearDown frees whatever an earlier test loaded.
  EXPECT_EQ(_g_IDS, nullptr);
  I18N_SetSect(u"ids_QH");
  EXPECT_EQ(I18N_Value(u"IDS_OK"), u"IDS_OK");
  EXPECT_EQ(I18N_Value(u"ids_QH", u"IDS_OK"), u"IDS_OK");
  EXPECT_EQ(I18N_ValueEvalSect(u"ids_BTL", u"kIDS_IniFileWriteError", u"a.ini"), u"kIDS_IniFileWriteError");
  // Load finds no "xx" language folder and returns before it creates a repository.
  EXPECT_FALSE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"xx"));
  EXPECT_EQ(_g_IDS, nullptr);
}

TEST_F(Repo, LoadsBothLanguagesFromTheFixture) {
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"de"));
  ASSERT_NE(_g_IDS, nullptr);
  const char16_t* keys[] = {u"IDS_OK", u"IDS_CANCEL", u"IDS_FIND", u"IDS_HELP", u"IDS_YES", u"IDS_NO", u"kXS_Assert"};
  for (auto k : keys) EXPECT_TRUE(_g_IDS->HasKey(u"ids_QH", k));
  EXPECT_EQ(_g_IDS->ValueS(u"ids_QH", u"IDS_CANCEL"), u"Abbrechen");  // file with a UTF-8 BOM
  EXPECT_EQ(_g_IDS->ValueS(u"ids_BTL", u"kIDS_DbCBH_Open"), u"Öffnen");
  EXPECT_EQ(_g_IDS->ValueS(u"IDS_btl", u"kids_dbcbh_open"), u"Öffnen");  // case ignored
  EXPECT_EQ(_g_IDS->ValueS(u"ids_BTL", u"IDS_IniFileReadOnlyWarning"),
            u"Die Datei \"%s\" ist schreibgeschützt.\nÄnderungen werden nicht gespeichert.");
  // Loading again without Unload replaces the German repository, so the free functions answer in
  // English at once.
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  EXPECT_EQ(I18N_Value(u"ids_QH", u"IDS_CANCEL"), u"Cancel");
}

TEST_F(Repo, SectionIsStickyAndTwoArgumentLookupsLeaveIt) {
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  _g_IDS->SetSect(u"ids_BTL");
  EXPECT_EQ(_g_IDS->ValueS(u"kIDS_ProgBarOk"), u"OK");
  // These three calls name another section; GetSect afterwards shows that none of them stored it.
  EXPECT_EQ(_g_IDS->ValueS(u"ids_QH", u"IDS_YES"), u"Yes");
  EXPECT_EQ(I18N_Value(u"ids_QH", u"IDS_NO"), u"No");
  EXPECT_EQ(_g_IDS->ValueEvalSect(u"ids_QH", u"IDS_HELP"), u"Help");
  EXPECT_EQ(_g_IDS->GetSect(), u"ids_BTL");
  EXPECT_EQ(I18N_Value(u"kIDS_ProgBarCancel"), u"Cancel");
  I18N_SetSect(u"ids_QH");  // the free function and the member share one section
  EXPECT_EQ(_g_IDS->ValueS(u"IDS_FIND"), u"Find");
  // The section survives reloading.
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"de"));
  EXPECT_EQ(_g_IDS->ValueS(u"IDS_FIND"), u"Suchen");
}

TEST_F(Repo, MissingKeysGiveAMarker) {
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  I18N_SetSect(u"ids_QH");
  EXPECT_EQ(_g_IDS->ValueS(u"NoSuchKey"), u"[ids_QH:NoSuchKey]");
  EXPECT_EQ(I18N_Value(u"ids_None", u"K"), u"[ids_None:K]");
  EXPECT_EQ(_g_IDS->ValueEval(u"Nope", 5), u"[ids_QH:Nope]");
}

TEST_F(Repo, FormattedValuesUseTheCheckedFormatter) {
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  _g_IDS->SetSect(u"ids_BTL");
  UnicodeString file(u"/tmp/ä.ini");
  EXPECT_EQ(_g_IDS->ValueEval(u"kIDS_FLD_FieldNotFound", u"NAME"), u"Field \"NAME\" not found.");
  EXPECT_EQ(I18N_ValueEval(u"kIDS_IniFileWriteError", file), u"The settings file \"/tmp/ä.ini\" cannot be written.");
  EXPECT_EQ(I18N_ValueEvalSect(u"ids_BTL", u"kIDS_CheckFileExists_FileNotFound", file),
            u"The file \"/tmp/ä.ini\" was not found.");
  // An argument of the wrong type or count leaves the text unformatted.
  EXPECT_EQ(_g_IDS->ValueEval(u"kIDS_FLD_FieldNotFound", 42), u"Field \"%s\" not found.");
  EXPECT_EQ(_g_IDS->ValueEval(u"kIDS_FLD_FieldNotFound"), u"Field \"%s\" not found.");
}

TEST_F(Repo, ParsesItsFileFormat) {
  QxTest::TempDir tmp;
  std::string dir = tmp.path() + "/Data/en";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  // On disk the value of E is a\\n\tb\nc. The doubled backslash is taken as a pair, so the n after
  // it stays a letter, while the other two escapes become a tab and a line break. K also covers
  // blanks around "=" and a CRLF ending.
  QxTest::WriteBytes(dir + "/a.ids", "[S]\nK = v1 \r\n;K2=c\nbad line\nE=a\\\\n\\tb\\nc\n[T]\nK=t\n");
  // "[s]" and "k" fold to the S and K of a.ids, which sorts first, so v1 stays and only L is
  // added.
  QxTest::WriteBytes(dir + "/b.ids", "[s]\nk=later\nL=l\n");
  QxTest::WriteBytes(dir + "/c.txt", "[S]\nX=x\n");
  // The empty folder passed to Load makes it read this variable and append /Data, hence the
  // Data/en folder above. The variable stays set for the rest of the process.
  setenv("PLATFORM_ROOT", tmp.path().c_str(), 1);
  ASSERT_TRUE(TVR_IDS::Load(u"", u"en"));
  EXPECT_EQ(_g_IDS->ValueS(u"S", u"K"), u"v1");          // first definition wins
  EXPECT_EQ(_g_IDS->ValueS(u"S", u"L"), u"l");           // sections merge across files
  EXPECT_EQ(_g_IDS->ValueS(u"S", u"E"), u"a\\n\tb\nc");  // escapes
  EXPECT_FALSE(_g_IDS->HasKey(u"S", u"K2"));
  EXPECT_FALSE(_g_IDS->HasKey(u"S", u"X"));              // only .ids files
  EXPECT_EQ(_g_IDS->ValueS(u"T", u"K"), u"t");
}

}  // namespace
