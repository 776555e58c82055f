/*
 * Writes small .ids files into a temporary installation and reads them back through Ci18nIniFile
 * and the typed template. The fixture lays down a German and a British English file before each
 * test, and the tests add a language file or another folder.
 */
#include "host/awu/Btl_i18ninifile.h"

#include <gtest/gtest.h>

#include "system/Btl_pathnames.h"
#include "testsupport/InstallTree.h"

namespace {

using namespace BTL;
using QxTest::InstallTree;

std::string Text(const UnicodeString& s) { return System::UTF8String(s).c_str(); }

enum ETestIds { kFirst = 7, kMissing = 8 };

class LanguageTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // Id 7 is stored under two key widths, so the text found shows which key format was used. The
    // file holds a backslash and a t, which are read back as a tab.
    tree.Write("Suite/ProgramData/IDS/T_de.ids", "[IDS]\r\n000000007=Erster\\tText\r\n0007=kurz\r\n");
    tree.Write("Suite/ProgramData/IDS/T_en_GB.ids", "[IDS]\r\n000000007=First colour\r\n");
  }
  InstallTree tree;
};

TEST_F(LanguageTexts, TheUsersLanguagePicksTheFile) {
  struct Case {
    const char* language;  // null: no Language.ini
    const char* file;
    const char* text;
  } cases[] = {{nullptr, "T_de.ids", "Erster\tText"}, {"en_GB", "T_en_GB.ids", "First colour"}, {"en", "T_en.ids", ""}};
  // The order matters: the case without a language file must come first, since nothing removes
  // Lang.ini once written.
  for (const Case& c : cases) {
    if (c.language) tree.Write("Suite/UserData/Ini/Lang.ini", std::string("[MAIN]\r\nLanguage=") + c.language + "\r\n");
    Ci18nIniFile ids(u"T", nullptr, u"Lang.ini");
    EXPECT_EQ(Text(ids.getFileName()), c.file);
    EXPECT_EQ(Text(ids.getPath()), tree.root() + "/ProgramData/IDS/");
    EXPECT_EQ(Text(ids.getKeyFormat()), "000000000");
    EXPECT_EQ(Text(ids.GetString(7)), c.text) << c.file;
    EXPECT_EQ(Text(ids.GetString(8)), "");
  }
}

TEST_F(LanguageTexts, KeyFormatAndInitOnAnotherFolder) {
  Ci18nIniFile ids(u"T", "0000", u"Language.ini");
  EXPECT_EQ(Text(ids.GetString(7)), "kurz");
  tree.Write("Other/T_x.ids", "[IDS]\r\n000000007=elsewhere\r\n");
  // The null format also replaces the "0000" given to the constructor.
  ids.Init(u"IDS", u"T_x.ids", nullptr, InstallTree::Unicode(tree.tmp().file("Other/")));
  EXPECT_EQ(Text(ids.getKeyFormat()), "000000000");
  EXPECT_EQ(Text(ids.GetString(7)), "elsewhere");
  // Through the text interface and the typed template.
  AID_Strings& strings = ids;
  EXPECT_EQ(Text(strings.GetStringDef(9, u"def")), "def");
  Gi18nIniFile<ETestIds> typed(u"T", nullptr);
  UnicodeString text;
  typed.GetString(kFirst, text);
  EXPECT_EQ(Text(text), "Erster\tText");
  EXPECT_EQ(Text(typed.GetString(kMissing)), "");
}

}  // namespace
