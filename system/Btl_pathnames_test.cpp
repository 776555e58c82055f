/*
 * Checks path text helpers and the product's folder getters against folders built on disk. The
 * folder tests set up an InstallTree with the folders and ini files a rule looks for, call the
 * getters, and compare the returned text and often also whether the folder now exists. Setup comes
 * before the getter it influences, because several getters keep their first answer. The macro
 * tests at the end turn folders into macros and back, using a user data folder outside the root.
 */
#include "system/Btl_pathnames.h"

#include <gtest/gtest.h>

#include "base/Btl_str_stringpairs.h"
#include "testsupport/InstallTree.h"
#include "testsupport/TestTemp.h"

namespace System {
// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in the namespace of the
// printed type. A failed comparison then shows quoted UTF-8 text.
inline void PrintTo(const UnicodeString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }
}  // namespace System

namespace {

// Either delimiter at the end counts as present, so a second call changes nothing. An empty path
// stays empty, since an added slash would turn "no folder" into the file system's root.
TEST(PathNames, AddPathDelimiter) {
  struct Case {
    UnicodeString in, out;
  } cases[] = {
      {u"", u""},
      {u"/a/b", u"/a/b/"},
      {u"/a/b/", u"/a/b/"},
      {u"a\\b\\", u"a\\b\\"},
      {u"x", u"x/"},
  };
  for (const Case& c : cases) EXPECT_EQ(BTL::AddPathDelimiter(c.in), c.out) << c.in.ToUtf8();
}

// A bare name stays bare and has an empty folder part. Once a folder part appears, a relative path
// is put below the current folder, dot parts are resolved and backslashes become slashes: with /t/
// as current folder, "sub/../x/name.ini" gives "/t/x/name.ini" and the folder "/t/x/".
TEST(PathNames, FullPathAndFolderPart) {
  QxTest::TempDir tmp;
  // The current folder belongs to the whole process, so it is remembered here and set back after
  // the loop. Otherwise later tests would run in this test's temporary folder.
  UnicodeString here = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDir(UnicodeString(tmp.path().c_str())));
  // Read back from the system instead of using tmp.path(), because the two spellings can differ,
  // for example when the temporary path leads through a symbolic link.
  UnicodeString cwd = IncludeTrailingPathDelimiter(GetCurrentDir());
  struct Case {
    UnicodeString in, full, folder;
  } cases[] = {
      {u"", u"", u""},
      {u"name.ini", u"name.ini", u""},
      {u"./name.ini", cwd + u"name.ini", cwd},
      {u"sub/../x/name.ini", cwd + u"x/name.ini", cwd + u"x/"},
      {u"sub\\name.ini", cwd + u"sub/name.ini", cwd + u"sub/"},
      {u"/etc/a/../b.ini", u"/etc/b.ini", u"/etc/"},
      {u"/etc/", u"/etc/", u"/etc/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BTL::GetFullPath(c.in), c.full) << c.in.ToUtf8();
    EXPECT_EQ(BTL::ExtractFilePath(c.in), c.folder) << c.in.ToUtf8();
  }
  SetCurrentDir(here);
}

TEST(PathNames, DelPathDelimiterAndEndSubPath) {
  // One call removes one delimiter, so of the two slashes at the end one remains.
  EXPECT_EQ(BTL::DelPathDelimiter(u"/a/b//"), u"/a/b/");
  EXPECT_EQ(BTL::DelPathDelimiter(u"a\\"), u"a");
  EXPECT_EQ(BTL::DelPathDelimiter(u""), u"");
  // GetEndSubPath counts components from the end and closes the result with a slash, even when the
  // input used backslashes. For "/a/b/c", 2 gives "b/c/" and 3 gives "a/b/c/" without the leading
  // slash, while 9 exceeds the three components and gives the whole path with its leading slash.
  // Zero and negative counts give an empty text.
  struct Case {
    UnicodeString path;
    int count;
    UnicodeString tail;
  } cases[] = {
      {u"/a/b/c", 2, u"b/c/"}, {u"/a/b/c/", 1, u"c/"}, {u"/a/b/c", 3, u"a/b/c/"}, {u"/a/b/c", 9, u"/a/b/c/"},
      {u"/a/b/c", 0, u""},     {u"/a/b/c", -1, u""},   {u"\\a\\b", 1, u"b/"},     {u"c", 3, u"c/"},
  };
  for (const Case& c : cases) EXPECT_EQ(BTL::GetEndSubPath(c.path, c.count), c.tail) << c.path.ToUtf8() << c.count;
}

bool Exists(const UnicodeString& folder) { return DirectoryExists(folder); }

// Without PLATFORM_ROOT the root is the folder above the program's folder; nothing of the
// fallbacks exists, so the root-based defaults are taken.
TEST(ProductFolders, DerivedFromTheProgramsFolder) {
  QxTest::InstallTree tree(false);
  EXPECT_EQ(BTL::GetApplicationPath(), tree.U("Bin/"));
  EXPECT_EQ(BTL::GetBinPath(), tree.U("Bin/"));
  EXPECT_EQ(BTL::GetRootPath(), tree.U(""));
  EXPECT_EQ(BTL::GetHelpPath(), tree.U("Bin/Help/"));
  EXPECT_EQ(BTL::GetAddInsPath(), tree.U("AddIns/"));
  EXPECT_EQ(BTL::GetPluginsPath(), tree.U("Plugins/"));
  // No root + ProgramData: the fixed fallback below the common application data folder.
  EXPECT_EQ(BTL::GetProgramDataPath(), QxTest::InstallTree::Unicode(tree.tmp().file("share/TAVERO/")));
  EXPECT_EQ(BTL::GetProgramDataPath(), BTL::GetFallbackProgramDataPath());
  EXPECT_EQ(BTL::GetTestDataPath(), tree.U("TestData/"));
  EXPECT_EQ(BTL::GetProgramFilesPath(), u"/opt/");
  EXPECT_EQ(BTL::GetUserDataPath(), tree.U("UserData/"));
  // GetUserDataPath only names its folder. This check has to come before GetUserIniPath, which
  // makes UserData/Ini and with it the parent UserData.
  EXPECT_FALSE(Exists(BTL::GetUserDataPath()));
  EXPECT_EQ(BTL::GetUserIniPath(), tree.U("UserData/Ini/"));
  EXPECT_TRUE(Exists(tree.U("UserData/Ini/")));
}

TEST(ProductFolders, FoldersOfARedirectedInstallation) {
  QxTest::InstallTree tree;
  // With this folder present, GetProgramDataPath answers with the root's ProgramData and not with
  // the fallback below the common application data.
  tree.MakeDir("Suite/ProgramData");
  // An existing test data folder below the public documents goes before the root's TestData, which
  // is the answer when this one is missing.
  tree.MakeDir("Suite/Users/Public/Documents/TAVERO/TestData");
  EXPECT_EQ(BTL::GetRootPath(), tree.U(""));
  EXPECT_EQ(BTL::GetApplicationPath(), tree.U("Bin/"));
  EXPECT_EQ(BTL::GetProgramFilesPath(), tree.U("Program Files/"));
  EXPECT_EQ(BTL::GetTestDataPath(), tree.U("Users/Public/Documents/TAVERO/TestData/"));
  // Each row holds a getter, its folder relative to the root, and whether that folder exists after
  // the call. Getters for installed parts only name their folder. Most user data getters also
  // create theirs; the FR and DB folders are the exceptions.
  struct Case {
    UnicodeString (*get)();
    std::string folder;
    bool created;
  } cases[] = {
      {BTL::GetProgramDataPath, "ProgramData/", true},  // it was there before
      {BTL::GetProductPath, "ProgramData/Product/", false},
      {BTL::GetProgramIDSPath, "ProgramData/IDS/", false},
      {BTL::GetProgramIniPath, "ProgramData/Ini/", false},
      {BTL::GetProgramStylesPath, "ProgramData/Styles/", false},
      {BTL::GetIconsPath, "ProgramData/Icons/", false},
      {BTL::GetUserRightsManagerAddInPath, "UserRightsManager/", false},
      {BTL::GetPrintingAddInsPath, "PrintingAddIns/", false},
      {BTL::GetUserIniPath, "UserData/Ini/", true},
      {BTL::GetUserFRPath, "UserData/FR/", false},
      {BTL::GetUserI18NPath, "UserData/I18N/", true},
      {BTL::GetUserSisulizerPath, "UserData/Sisulizer/", true},
      {BTL::GetUserFilterPath, "UserData/Filter/", true},
      {BTL::GetUserDBColumnsPath, "UserData/Columns/", true},
      {BTL::GetUserFormIniPath, "UserData/FormIni/", true},
      {BTL::GetUserDBGridPath, "UserData/Grd/", true},
      {BTL::GetUserAddInDataPath, "UserData/AddIns/", true},
      {BTL::GetLogPath, "UserData/Log/", true},
      {BTL::GetProfilerPath, "UserData/Profiler/", true},
      {BTL::GetUserDBPath, "UserData/DB/", false},
      {BTL::GetTempPathW, "UserData/Temp/", true},
      {BTL::GetExportPath, "UserData/Temp/Export/", true},
      {BTL::GetTempUnitTestPath, "UserData/Temp/UnitTest/", true},
      {BTL::GetReplicationTempPath, "UserData/Temp/Replica/", true},
  };
  // The rows run in table order, and that order matters: UserData/Temp is checked before Export,
  // UnitTest and Replica, whose creation would make Temp as a side effect and hide whether
  // GetTempPathW creates it.
  for (const Case& c : cases) {
    EXPECT_EQ(c.get(), tree.U(c.folder)) << c.folder;
    EXPECT_EQ(Exists(tree.U(c.folder)), c.created) << c.folder;
  }
  EXPECT_EQ(BTL::GetTempPathA(), AnsiString(tree.U("UserData/Temp/")));
  EXPECT_FALSE(Exists(BTL::GetUserDataPath()) && !Exists(tree.U("UserData/Ini/")));

  // Kept for the process: a folder deleted later is not made again.
  RemoveDir(tree.U("UserData/Log/"));
  EXPECT_EQ(BTL::GetLogPath(), tree.U("UserData/Log/"));
  EXPECT_FALSE(Exists(tree.U("UserData/Log/")));

  // Unlike the getters in the table, this form returns the path without a closing delimiter. It
  // makes both missing levels, Sub and Deeper.
  EXPECT_EQ(BTL::GetUserDataPath(u"Sub/Deeper"), tree.U("UserData/Sub/Deeper"));
  EXPECT_TRUE(Exists(tree.U("UserData/Sub/Deeper")));
  // This creates UserData/DB as the parent, so it must stay behind the loop, where GetUserDBPath
  // is expected to leave that folder missing.
  EXPECT_EQ(BTL::GetDBSchemaCacheDir(u"Main"), tree.U("UserData/DB/SchemaCache_Main"));
  EXPECT_TRUE(Exists(tree.U("UserData/DB/SchemaCache_Main")));
}

TEST(ProductFolders, KeyedFoldersAreMadeForEachNewName) {
  QxTest::InstallTree tree;
  EXPECT_EQ(BTL::GetUserDBColumnsPath(u"A"), tree.U("UserData/Columns/A/"));
  EXPECT_TRUE(Exists(tree.U("UserData/Columns/A/")));
  // The returned text is the same whether it was kept or computed again, so the folder is removed:
  // only its absence after the next call shows that nothing was redone.
  RemoveDir(tree.U("UserData/Columns/A/"));
  EXPECT_EQ(BTL::GetUserDBColumnsPath(u"A"), tree.U("UserData/Columns/A/"));
  EXPECT_FALSE(Exists(tree.U("UserData/Columns/A/")));  // same name: not computed again
  // Names are compared with their case, so "a" after "A" counts as a new name and its folder is
  // made.
  EXPECT_EQ(BTL::GetUserDBColumnsPath(u"a"), tree.U("UserData/Columns/a/"));
  EXPECT_TRUE(Exists(tree.U("UserData/Columns/a/")));
  // Here the database name is a middle level, shared by the CustDBDef and CustFormDef folders.
  // Each getter makes the levels it needs.
  EXPECT_EQ(BTL::GetCustomDBDefPath(u"Db1"), tree.U("UserData/DB/Db1/CustDBDef/"));
  EXPECT_TRUE(Exists(tree.U("UserData/DB/Db1/CustDBDef/")));
  EXPECT_EQ(BTL::GetCustomFormDefPath(u"Db1"), tree.U("UserData/DB/Db1/CustFormDef/"));
  EXPECT_TRUE(Exists(tree.U("UserData/DB/Db1/CustFormDef/")));
}

TEST(ProductFolders, ReplicationFolder) {
  QxTest::InstallTree tree;
  UnicodeString rep = QxTest::InstallTree::Unicode(tree.tmp().file("Rep"));
  // Blanks around the text are dropped and a missing closing delimiter is added, so "  <rep> "
  // comes back as "<rep>/".
  BTL::SetReplicationPath(u"  " + rep + u" ");
  EXPECT_EQ(BTL::GetReplicationPath(), rep + u"/");
  // The getter has already run as well, so neither setting nor reading a chosen folder creates it.
  EXPECT_FALSE(Exists(rep));  // setting creates nothing
  BTL::SetReplicationPath(u"D:/Rep/");
  EXPECT_EQ(BTL::GetReplicationPath(), u"D:/Rep/");
  // An empty text drops the chosen folder and returns to the default below the user data. Unlike a
  // chosen folder, the default is created when it is asked for.
  BTL::SetReplicationPath(u"");
  EXPECT_EQ(BTL::GetReplicationPath(), tree.U("UserData/Replication/"));
  EXPECT_TRUE(Exists(tree.U("UserData/Replication/")));
  EXPECT_EQ(BTL::GetReplicationTemp2Path(), tree.U("UserData/Replication/Temp/"));
  EXPECT_TRUE(Exists(tree.U("UserData/Replication/Temp/")));
  // The Dir form has no closing delimiter, in contrast to the two Path getters before it.
  EXPECT_EQ(BTL::GetReplicationDir(u"X"), tree.U("UserData/Replication/X"));
  EXPECT_TRUE(Exists(tree.U("UserData/Replication/X")));
}

// Candidates are tried in order and one counts only if its folder exists: first the explicit path,
// then the shell folder with the sub-path, then the common documents default, and last the root's
// UserData. With an existing path and also 5 and "X" given, the path wins and the other two values
// are ignored.
TEST(UserDataFolder, RuleOfTheApplicationValues) {
  QxTest::InstallTree tree;
  UnicodeString data = QxTest::InstallTree::Unicode(tree.tmp().file("Data"));
  // Only Data itself is made, so the case with "/missing" below it falls through to the root's
  // UserData.
  tree.MakeDir("Data");
  tree.MakeDir("Suite/Users/Documents/Mine/Sub");
  struct Case {
    UnicodeString path;
    int location;
    UnicodeString sub;
    UnicodeString folder;
  } cases[] = {
      {data, 0, u"", data + u"/"},
      {data + u"/", 5, u"X", data + u"/"},
      {data + u"/missing", 0, u"", tree.U("UserData/")},          // no common documents candidate
      {u"", 5, u"Mine/Sub", tree.U("Users/Documents/Mine/Sub/")},  // shell folder 5 + sub-path
      {u"", 5, u"Mine/None", tree.U("UserData/")},
      {u"", 12345, u"Mine/Sub", tree.U("UserData/")},  // unknown shell folder
  };
  for (const Case& c : cases)
    EXPECT_EQ(BTL::GetUserDataPathOf(c.path, c.location, c.sub), c.folder) << c.path.ToUtf8() << c.location;
  // The default sub-path: TAVERO/ + the root folder's name below common documents.
  EXPECT_EQ(BTL::GetUserDataPathOf(u"", 0, u""), tree.U("UserData/"));
  // Once this folder exists, the same call gives a different answer. GetUserDataPathOf therefore
  // looks at the disk each time, unlike the getters that keep their folder.
  tree.MakeDir("Suite/Users/Public/Documents/TAVERO/Suite");
  EXPECT_EQ(BTL::GetUserDataPathOf(u"", 0, u""), tree.U("Users/Public/Documents/TAVERO/Suite/"));
}

TEST(UserDataFolder, FromApplicationIni) {
  QxTest::InstallTree tree;
  // The ini file is looked up below the program data folder, so the root's ProgramData must exist
  // and the file must be written before the first getter call.
  tree.MakeDir("Suite/ProgramData");
  tree.MakeDir("Data");
  tree.Write("Suite/ProgramData/Product/Application.ini",
             "[Application]\r\nUserDataPath=" + tree.tmp().file("Data") + "\r\n");
  UnicodeString data = QxTest::InstallTree::Unicode(tree.tmp().file("Data/"));
  EXPECT_EQ(BTL::GetUserDataPath(), data);
  // The folders below the user data follow the configured place, and a missing subfolder is
  // created there, outside the root.
  EXPECT_EQ(BTL::GetUserIniPath(), data + u"Ini/");
  EXPECT_TRUE(Exists(data + u"Ini/"));
}

TEST(UserDataFolder, FromTheShellFolderOfApplicationIni) {
  // The ini file names a path that does not exist, so the location and the sub-path decide.
  // Location 5 stands for Users/Documents in this tree, and Quorv/Data is appended to it.
  QxTest::InstallTree tree;
  tree.MakeDir("Suite/ProgramData");
  tree.MakeDir("Suite/Users/Documents/Quorv/Data");
  // UserDataLocation is hexadecimal; 5 is the documents folder.
  tree.Write("Suite/ProgramData/Product/Application.ini",
             "[Application]\r\nUserDataPath=/no/such/folder\r\nUserDataLocation=5\r\nUserDataSubPath=Quorv/Data\r\n");
  EXPECT_EQ(BTL::GetUserDataPath(), tree.U("Users/Documents/Quorv/Data/"));
}

// The language decides the database definition folder, one spelling for both forms.
class DBDefFolder : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// The parameter pairs a language value with the folder expected for it. A definition name is added
// as one more level, "Std" no differently from another name, and asking for a folder does not
// create it.
TEST_P(DBDefFolder, OfTheUsersLanguage) {
  QxTest::InstallTree tree;
  tree.MakeDir("Suite/ProgramData");
  const auto& [language, folder] = GetParam();
  // An empty parameter writes no file at all, which covers the case of a user without a language
  // setting. The file has to be there before the first call that asks for the language.
  if (*language) tree.Write("Suite/UserData/Ini/Language.ini", std::string("[MAIN]\r\nLanguage=") + language + "\r\n");
  EXPECT_EQ(BTL::GetProgramDBDefPath(), tree.U(std::string("ProgramData/") + folder + "/"));
  EXPECT_EQ(BTL::GetProgramDBDefPath(u"Std"), tree.U(std::string("ProgramData/") + folder + "/Std/"));
  EXPECT_EQ(BTL::GetProgramDBDefPath(u"Other"), tree.U(std::string("ProgramData/") + folder + "/Other/"));
  EXPECT_FALSE(Exists(BTL::GetProgramDBDefPath()));
}

// The rows cover a missing setting, short codes, full names, a region suffix and upper case:
// "en_GB" and "Englisch" both lead to DBDef_ENG, and "IT" to DBDef_ITA. An unknown language such
// as "xy" leaves the part after the underscore empty.
INSTANTIATE_TEST_SUITE_P(Languages, DBDefFolder,
                         ::testing::Values(std::make_pair("", "DBDef"), std::make_pair("ger", "DBDef"),
                                           std::make_pair("German", "DBDef"), std::make_pair("en", "DBDef_ENG"),
                                           std::make_pair("en_GB", "DBDef_ENG"),
                                           std::make_pair("Englisch", "DBDef_ENG"), std::make_pair("fr", "DBDef_FRE"),
                                           std::make_pair("nl", "DBDef_NLD"), std::make_pair("IT", "DBDef_ITA"),
                                           std::make_pair("xy", "DBDef_")));

// Macros: a tree whose root has a sibling with a longer name, the user data folder outside it.
class PathMacros : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts with its own tree. Data must
  // exist before a getter runs, because a configured path to a missing folder is passed over.
  void SetUp() override {
    tree.MakeDir("Suite/ProgramData");
    tree.MakeDir("Suite2");
    tree.MakeDir("Data");
    tree.Write("Suite/ProgramData/Product/Application.ini",
               "[Application]\r\nUserDataPath=" + tree.tmp().file("Data") + "\r\n");
    data = QxTest::InstallTree::Unicode(tree.tmp().file("Data"));
  }
  QxTest::InstallTree tree{false};
  // Kept without a closing delimiter, so a case can append a slash, a backslash or another letter
  // to it.
  UnicodeString data;
};

// The list order decides which macro is replaced, not the position in the text. In
// "%Temp/y;%Root/x" it is %Root that goes, although %Temp comes first. The delimiter after the
// macro is kept as written, so "%UserData\Ini" keeps its backslash.
TEST_F(PathMacros, MacrosExpandToTheirFolders) {
  BTL::CStringPairs pairs;
  BTL::AddDefaultPathMacrosTo2(pairs);
  // A fatal check, because the loop below reads ten items by index.
  ASSERT_EQ(pairs.getCount(), 10);
  // The last three are short forms: %DATA gives the same folder as %UserData, %PDATA as
  // %ProgramData and %TDATA as %TestData.
  const char16_t* names[] = {u"%Root", u"%Bin",  u"%AddIns", u"%ProgramData", u"%TestData",
                             u"%UserData", u"%Temp", u"%DATA", u"%PDATA", u"%TDATA"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(pairs.getItem(i).first, names[i]);
  struct Case {
    UnicodeString text, expanded;
  } cases[] = {
      {u"%Temp/a.txt", data + u"/Temp/a.txt"},
      {u"%UserData\\Ini\\x.ini", data + u"\\Ini\\x.ini"},
      {u"%Root/x;%Temp/y", tree.U("") + u"x;%Temp/y"},  // one macro per call, list order
      {u"%Temp/y;%Root/x", u"%Temp/y;" + tree.U("") + u"x"},
      {u"%PDATA/p", tree.U("ProgramData/p")},
      {u"%TDATA/t", tree.U("TestData/t")},
      {u"%DATA/d", data + u"/d"},
      {u"%Bin/host", tree.U("Bin/host")},
      {u"no macro", u"no macro"},
      {u"%root/x", u"%root/x"},  // case counts
  };
  for (const Case& c : cases) EXPECT_EQ(BTL::ReplaceMacroToPath(c.text), c.expanded) << c.text.ToUtf8();
}

// A folder matches only when the path ends right after it or a delimiter follows. With the root
// ".../Suite", the path ".../Suite2/x.ini" begins with the same letters, but "2" comes next, so it
// stays unchanged.
TEST_F(PathMacros, FoldersBecomeMacrosOnlyAtTheStartOnWholeComponents) {
  UnicodeString root = tree.U("");
  UnicodeString rootNoDelim = BTL::DelPathDelimiter(root);
  struct Case {
    UnicodeString path, stored;
  } cases[] = {
      {root + u"Bin/host", u"%Root/Bin/host"},                     // %Bin lies below the root
      {root + u"x.ini", u"%Root/x.ini"},
      {rootNoDelim, u"%Root"},
      {rootNoDelim + u"\\Bin\\a.ini", u"%Root\\Bin\\a.ini"},       // either delimiter
      {rootNoDelim + u"2/x.ini", rootNoDelim + u"2/x.ini"},        // Suite2 is not Suite
      {u"/copy" + root + u"x", u"/copy" + root + u"x"},            // not at the start
      {data + u"/Temp/t.txt", u"%UserData/Temp/t.txt"},            // never %Temp
      {data + u"x/t.txt", data + u"x/t.txt"},
      {rootNoDelim.UpperCase() + u"/x", rootNoDelim.UpperCase() + u"/x"},  // file names keep their case
      {u"", u""},
  };
  for (const Case& c : cases) {
    UnicodeString stored = BTL::ReplacePathToMacro(c.path);
    EXPECT_EQ(stored, c.stored) << c.path.ToUtf8();
    // The stored text must expand to exactly the same path, including the kind of delimiter. Paths
    // left unchanged hold no macro and pass through as they are.
    EXPECT_EQ(BTL::ReplaceMacroToPath(stored), c.path) << c.path.ToUtf8();  // and back
  }
}

}  // namespace
