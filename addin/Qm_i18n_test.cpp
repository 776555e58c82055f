/*
 * Checks which language file the add-in's texts come from, using copies of the shipped files in a
 * temporary suite tree. Ci18n has to follow the language in the user's Language.ini, while Ci18nDB
 * has to follow the country code of the current database and keep that answer for later objects.
 * The host's call log shows how often the country was queried.
 */
#include "addin/Qm_i18n.h"

#include <gtest/gtest.h>

#include "host/awu/Awu_testaddin.h"
#include "tavero/Host_database.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace QxTest;
using namespace QUORV_M;

// The shipped text files in Data/IDS below the add-in folder.
class AddInTexts : public AwuTest {
 protected:
  void SetUp() override {
    AwuTest::SetUp();
    for (const char* lang : {"de", "en", "en_GB"}) {
      std::string name = std::string("AddIn_QUORVATIX_M_") + lang + ".ids";
      // Copied byte for byte from the source tree, so the expected strings in these tests have to
      // change along with the shipped texts.
      tree.Write("Suite/AddIns/Data/IDS/" + name, ReadBytes(SourceRoot() + "/data/ids/" + name));
    }
  }
  void Language(const std::string& code) {
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=" + code + "\r\n");
  }
  int CountryQueries() {
    int n = 0;
    for (const auto& call : Tavero::CHostFunctions::Instance().Calls())
      if (call.find("SP_GET_COUNTRY") != std::string::npos) ++n;
    return n;
  }
};

TEST_F(AddInTexts, TheUsersLanguageFromTheAddInsFolder) {
  struct Case {
    const char* language;
    const char* file;
    const char* hints;
    const char* finish;
  } cases[] = {{"de", "AddIn_QUORVATIX_M_de.ids", "Hinweise ...", "Fertig"},
               {"en", "AddIn_QUORVATIX_M_en.ids", "Hints ...", "Finish"},
               {"en_GB", "AddIn_QUORVATIX_M_en_GB.ids", "Notes ...", "Finish"},
               {"fr", "AddIn_QUORVATIX_M_fr.ids", "", ""}};  // no such file: empty texts
  for (const Case& c : cases) {
    Language(c.language);
    Ci18n texts;
    // The tree's root is the Suite folder here: what was written to Suite/AddIns is expected under
    // root()/AddIns. For "fr" the name is still built although the file is missing.
    EXPECT_EQ(Text(texts.getFile()), tree.root() + "/AddIns/Data/IDS/" + c.file);
    EXPECT_EQ(Text(texts.GetString(kIDS_HintsItem)), c.hints) << c.language;
    UnicodeString finish;
    texts.GetString(kIDS_ProgressFinish, finish);
    EXPECT_EQ(Text(finish), c.finish) << c.language;
    EXPECT_EQ(Text(texts.GetString(300000099)), "");  // no such id
  }
  Language("de");
  // The literal is split after \xBC because the following "f" is a hex digit and would be read as
  // part of the escape.
  EXPECT_EQ(Text(Ci18n().GetString(kIDS_ProgressSearchTester)), "Pr\xC3\xBC" "fger\xC3\xA4t wird gesucht ...");
}

TEST_F(AddInTexts, TheDatabaseLanguageIsAskedOncePerProcess) {
  host->Options().DatabaseFile = tree.tmp().file("host.db");
  Tavero::CurrentDatabase().SetCountryCode(826);
  Language("de");
  // Emptied so that the counts below cover only the queries made by the Ci18nDB objects.
  Tavero::CHostFunctions::Instance().ClearLog();
  {
    Ci18nDB texts;
    EXPECT_EQ(Text(texts.getFileName()), "AddIn_QUORVATIX_M_en_GB.ids");
    EXPECT_EQ(Text(texts.GetString(kIDS_HintsItem)), "Notes ...");
  }
  EXPECT_EQ(CountryQueries(), 1);
  // The first object is gone by now, so the kept answer has to outlive it: 276 and the new user
  // language change nothing, and the count stays at 1.
  Tavero::CurrentDatabase().SetCountryCode(276);
  Language("en");
  Ci18nDB again;
  EXPECT_EQ(Text(again.getFileName()), "AddIn_QUORVATIX_M_en_GB.ids");
  EXPECT_EQ(CountryQueries(), 1);
  // The user's texts stay in the user's language.
  EXPECT_EQ(Text(Ci18n().GetString(kIDS_HintsItem)), "Hints ...");
}

TEST_F(AddInTexts, AGermanDatabaseReadsGermanWhateverTheUsersLanguage) {
  host->Options().DatabaseFile = tree.tmp().file("host.db");
  Language("en_GB");
  // No country code is set in this test; the host's starting value has to lead to the German file.
  Ci18nDB texts;
  EXPECT_EQ(Text(texts.getFile()), tree.root() + "/AddIns/Data/IDS/AddIn_QUORVATIX_M_de.ids");
  EXPECT_EQ(Text(texts.GetString(kIDS_ProgressCancel)), "Abbrechen");
}

}  // namespace
