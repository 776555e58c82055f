/*
 * Tests the language functions from the plain table lookups through the current language to the
 * ini file and the language folders. The file and folder tests work inside an InstallTree, whose
 * paths they compare with the results. The current language belongs to the process and not to a
 * test, so the checks that expect German without setting it need it to be still at its starting
 * value.
 */
#include "io/Btl_ini_language.h"

#include <gtest/gtest.h>

#include "system/Btl_pathnames.h"
#include "testsupport/InstallTree.h"

namespace {

using namespace BTL;

TEST(Language, CodesNamesAndAcronyms) {
  struct Code {
    UnicodeString code;
    ELanguage language;
  } codes[] = {
      {u"de", kLang_German},   {u"DE", kLang_German}, {u"en", kLang_English},  {u"EN", kLang_English},
      {u"en_gb", kLang_English}, {u"nl", kLang_Dutch}, {u"Fr", kLang_French},  {u"it", kLang_Italian},
      {u"es", kLang_Spanish},  {u"hu", kLang_Hungarian}, {u"ro", kLang_Romanian}, {u"xx", kLang_Klingon},
      {u"de_at", kLang_None},  {u"", kLang_None},      {u"eng", kLang_None},   {u" de", kLang_None},
  };
  for (const Code& c : codes) EXPECT_EQ(GetLanguage(c.code), c.language) << c.code.ToUtf8();

  struct Row {
    int value;
    const char16_t *name, *code, *a3;
  } rows[] = {
      {0, u"", u"", u""},
      {1, u"German", u"DE", u"ger"},
      {2, u"English", u"EN", u"eng"},
      {3, u"Dutch", u"NL", u"nld"},
      {4, u"French", u"FR", u"fre"},
      {5, u"Italian", u"IT", u"ita"},
      {6, u"Spanish", u"ES", u"spa"},
      {7, u"Hungarian", u"HU", u"hun"},
      {8, u"Romanian", u"RO", u"rum"},
      {9, u"Klingon", u"XX", u"tlh"},
      {10, u"", u"", u""},
      {-1, u"", u"", u""},
  };
  for (const Row& r : rows) {
    // The cast also produces values outside the enum: 10 and -1 test both ends of the range check.
    ELanguage l = static_cast<ELanguage>(r.value);
    EXPECT_EQ(GetI18NLanguageName(l), r.name) << r.value;
    EXPECT_EQ(GetLanguageAcronym(l), r.code) << r.value;
    EXPECT_EQ(GetLanguageA3Acronym(l), r.a3) << r.value;
  }
}

TEST(Language, CurrentLanguage) {
  EXPECT_EQ(GetCurLanguage(), kLang_German);
  SetCurLanguage(kLang_Dutch);
  EXPECT_EQ(GetCurrLanguage(), kLang_Dutch);
  EXPECT_EQ(GetCurLanguageA3Acronym(), u"nld");
  // Dutch is current at this point, so German afterwards can only come from the replacement of
  // kLang_None.
  SetCurrLanguage(kLang_None);
  EXPECT_EQ(GetCurLanguage(), kLang_German);
  EXPECT_EQ(GetCurrLanguageA3Acronym(), u"ger");
}

TEST(LanguageFile, ReadAndWriteTheUsersLanguageIni) {
  QxTest::InstallTree tree;
  EXPECT_EQ(ReadLanguage(u""), u"de");  // no file
  EXPECT_EQ(ReadLanguage(tree.U("none.ini")), u"de");
  tree.Write("other.ini", "[MAIN]\r\nLanguage = nl\r\n");
  // The blanks around "=" are dropped, and the code comes back in the case in which it was stored.
  EXPECT_EQ(ReadLanguage(QxTest::InstallTree::Unicode(tree.tmp().file("other.ini"))), u"nl");
  tree.Write("empty.ini", "[Other]\r\nLanguage=nl\r\n");
  // The key exists here, but under another section, and must not be found.
  EXPECT_EQ(ReadLanguage(QxTest::InstallTree::Unicode(tree.tmp().file("empty.ini"))), u"de");

  WriteLanguage(u"FR", u"");
  EXPECT_EQ(GetCurLanguage(), kLang_French);
  EXPECT_EQ(QxTest::ReadBytes(tree.root() + "/UserData/Ini/Language.ini"), "[MAIN]\r\nLanguage=FR\r\n");
  EXPECT_EQ(ReadLanguage(u""), u"FR");
  // Sets a different language first, so that French after SetDefLanguage must have come from the
  // file.
  SetCurLanguage(kLang_German);
  SetDefLanguage();
  EXPECT_EQ(GetCurLanguage(), kLang_French);

  // The development environment reads no file.
  Vcl::Forms::Application->SetExeName(tree.U("Bin/") + kDevelopmentEnvironmentExe);
  // The file still holds FR from above, so "de" shows that it was not consulted.
  EXPECT_EQ(ReadLanguage(u""), u"de");
}

TEST(LanguageFile, AWriteThatIsRefusedRaises) {
  QxTest::InstallTree tree;
  EXPECT_THROW(WriteLanguage(u"en", tree.U("missing/folder/Language.ini")), Exception);
  // The failed write must not have made English current.
  EXPECT_EQ(GetCurLanguage(), kLang_German);
}

TEST(LanguageFolders, MadeWhenTheyChange) {
  QxTest::InstallTree tree;
  UnicodeString french = GetI18NLanguageDataPath(kLang_French);
  EXPECT_EQ(french, tree.U("UserData/I18N/French/"));
  EXPECT_TRUE(DirectoryExists(french));
  // Deleting the folder behind the function's back makes it visible whether the next call creates
  // it again.
  RemoveDir(french);
  EXPECT_EQ(GetI18NLanguageDataPath(kLang_French), french);
  EXPECT_FALSE(DirectoryExists(french));  // the same folder is not made again
  SetCurLanguage(kLang_English);
  EXPECT_EQ(GetI18NLanguageDataPath(), tree.U("UserData/I18N/English/"));
  EXPECT_TRUE(DirectoryExists(tree.U("UserData/I18N/English/")));
  // The English call replaced the remembered folder, so French counts as changed and is created
  // once more.
  EXPECT_EQ(GetI18NLanguageDataPath(kLang_French), french);
  EXPECT_TRUE(DirectoryExists(french));

  EXPECT_EQ(GetI18NLanguageBinPath(kLang_Hungarian), tree.U("BIN_HU/"));
  EXPECT_TRUE(DirectoryExists(tree.U("BIN_HU/")));
}

}  // namespace
