#include "system/Btl_file_utilities.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/vcl/Vcl_application.h"
#include "system/Registry.h"
#include "system/win/Btl_log.h"
#include "testsupport/TestTemp.h"

namespace System {
inline void PrintTo(const UnicodeString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }
}  // namespace System

namespace {

using QxTest::TempDir;
using QxTest::WriteBytes;

UnicodeString U(const std::string& utf8) { return UnicodeString(System::UTF8String(utf8.c_str())); }

TEST(FileNames, ForbiddenCharacters) {
  for (WideChar c : std::u16string(u"\"*/:<>?\\|")) EXPECT_FALSE(BTL::IsFileNameCharValid(c)) << int(c);
  for (WideChar c : std::u16string(u"aZ0 .-_\n\r\t\u00e4")) EXPECT_TRUE(BTL::IsFileNameCharValid(c)) << int(c);
}

TEST(FileNames, Validity) {
  struct Case {
    UnicodeString name;
    bool valid;
  } cases[] = {
      {u"report.txt", true},
      {u"CON", false},
      {u"LPT1.txt", false},
      {u"NUL.", false},
      {u"COM9", false},
      {u"con", true},  // reserved names compare exactly as written
      {u"Com1.txt", true},
      {u"COM1.tar.gz", true},  // only the last extension goes: "COM1.tar"
      {u"COM10", true},
      {u"a:b", false},
      {u"what?", false},
      {u"dir/name", false},
      {u"dir\\name", false},
      {u"line\nbreak", true},
  };
  for (const Case& c : cases) EXPECT_EQ(BTL::IsFileNameValid(c.name), c.valid) << c.name.ToUtf8();
}

TEST(FileNames, CleaningReplacesLineBreaksToo) {
  EXPECT_EQ(BTL::GetValidFileName(u"a:b\r\nc|d*e", '_'), u"a_b__c_d_e");
  EXPECT_EQ(BTL::GetValidFileName(u"<x>", '\xE4'), u"\u00e4x\u00e4");  // 8-bit character of code page 1252
  EXPECT_EQ(BTL::GetValidFileName(u"clean.txt", '_'), u"clean.txt");
}

TEST(FileNames, ExtractFileName) {
  struct Case {
    UnicodeString path;
    bool cut;
    UnicodeString name;
  } cases[] = {
      {u"/x/archive.tar.gz", true, u"archive.tar"},
      {u"/x/archive.tar.gz", false, u"archive.tar.gz"},
      {u".profile", true, u""},
      {u"dir\\name.txt", false, u"name.txt"},
      {u"dir.d/name", true, u"name"},  // a point of the folder does not count
      {u"dir/", true, u""},
      {u"", true, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(BTL::ExtractFileName(c.path, c.cut), c.name) << c.path.ToUtf8();
}

// "yyyy-mm-dd_hh-nn-ss": digits with "-" and "_" at their places.
bool IsStamp(const std::string& t) {
  if (t.size() != 19) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    char want = (i == 4 || i == 7 || i == 13 || i == 16) ? '-' : (i == 10 ? '_' : '0');
    if (want == '0' ? !(t[i] >= '0' && t[i] <= '9') : t[i] != want) return false;
  }
  return true;
}

TEST(FileNames, AddDateKeepsFolderAndExtension) {
  const std::string head = "/x/y/z/log_", tail = ".txt";
  UnicodeString before = FormatDateTime(u"yyyy-mm-dd_hh-nn-ss", Now());
  std::string stamped = BTL::FileNameAddDate(u"/x/y\\z/log.txt").ToUtf8();
  UnicodeString after = FormatDateTime(u"yyyy-mm-dd_hh-nn-ss", Now());
  ASSERT_EQ(stamped.size(), head.size() + 19 + tail.size()) << stamped;
  EXPECT_EQ(stamped.substr(0, head.size()), head);
  EXPECT_EQ(stamped.substr(stamped.size() - tail.size()), tail);
  std::string t = stamped.substr(head.size(), 19);
  EXPECT_TRUE(IsStamp(t)) << t;
  EXPECT_GE(U(t).Compare(before), 0);
  EXPECT_LE(U(t).Compare(after), 0);
  std::string plain = BTL::FileNameAddDate(u"plain").ToUtf8();
  EXPECT_EQ(plain.substr(0, 6), "plain_");
  EXPECT_TRUE(IsStamp(plain.substr(6))) << plain;
}

TEST(FileNames, NetPaths) {
  struct Case {
    UnicodeString path;
    bool net;
  } cases[] = {
      {u"C:\\x", false},      {u"\\\\server\\share", true}, {u"//server/share", true},
      {u"http://host/x", true}, {u"ftp:x", true},           {u"relative\\path", false},
      {u"/usr/lib", false},   {u"\\\\?\\UNC\\server\\x", true}, {u"\\\\?\\C:\\x", false}, {u"\\\\?\\Volume:x", true},
      {u"\\\\", false},       {u"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(BTL::IsNetPath(c.path), c.net) << c.path.ToUtf8();
}

class FileTests : public ::testing::Test {
 protected:
  void SetUp() override {
    ::mkdir(tmp.file("sub").c_str(), 0777);
    ::mkdir(tmp.file(".hidden").c_str(), 0777);
    WriteBytes(tmp.file("file.txt"), "hello");
    WriteBytes(tmp.file("locked.txt"), "x");
    ::chmod(tmp.file("locked.txt").c_str(), 0444);
    ::symlink(tmp.file("locked.txt").c_str(), tmp.file("link").c_str());
    ::symlink(tmp.file("gone").c_str(), tmp.file("dangling").c_str());
  }
  void TearDown() override { TVR_IDS::Unload(); }

  TempDir tmp;
};

TEST_F(FileTests, ExistenceOfFilesAndPaths) {
  struct Case {
    std::string name;
    bool file, path;
  } cases[] = {
      {"file.txt", true, true}, {"link", true, true},  {"sub", false, true},    {"sub/", false, true},
      {"sub\\", false, true},   {".hidden", false, true}, {"missing", false, false},
      {"dangling", false, true},  // the entry is listed, though its target is gone
      {"file.txt/", false, true}, {"SUB", false, false},  // names compare exactly
      {"sub/../file.txt", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BTL::FileExists(tmp.ufile(c.name)), c.file) << c.name;
    EXPECT_EQ(BTL::PathExists(tmp.ufile(c.name)), c.path) << c.name;
  }
  EXPECT_FALSE(BTL::PathExists(u""));
  EXPECT_TRUE(BTL::PathExists(u"/"));
  EXPECT_FALSE(BTL::FileExists(u""));
}

TEST_F(FileTests, ReadOnlyFlagAndAttributes) {
  EXPECT_FALSE(BTL::FileReadOnly(tmp.ufile("file.txt")));
  EXPECT_TRUE(BTL::FileReadOnly(tmp.ufile("locked.txt")));
  EXPECT_TRUE(BTL::FileReadOnly(tmp.ufile("link")));  // links followed
  EXPECT_FALSE(BTL::FileReadOnly(tmp.ufile("missing")));
  EXPECT_FALSE(BTL::FileReadOnly(tmp.ufile("dangling")));

  UnicodeString f = tmp.ufile("file.txt");
  EXPECT_EQ(BTL::FileSetAttrOn(f, faReadOnly), 0);
  EXPECT_TRUE(BTL::FileReadOnly(f));
  EXPECT_EQ(FileGetAttr(f) & faArchive, faArchive);  // other attributes kept
  EXPECT_EQ(BTL::FileSetAttrOff(f, faReadOnly | faHidden), 0);
  EXPECT_FALSE(BTL::FileReadOnly(f));
  EXPECT_NE(BTL::FileSetAttrOn(tmp.ufile("missing"), faReadOnly), 0);
  EXPECT_NE(BTL::FileSetAttrOff(tmp.ufile("missing"), faReadOnly), 0);
  EXPECT_FALSE(FileExists(tmp.ufile("missing")));
}

TEST_F(FileTests, SizeAndFolder) {
  EXPECT_EQ(BTL::GetFileSize(tmp.ufile("file.txt")), 5);
  EXPECT_EQ(BTL::GetFileSize(tmp.ufile("locked.txt")), 1);
  EXPECT_THROW(BTL::GetFileSize(tmp.ufile("missing")), EFOpenError);

  EXPECT_TRUE(BTL::CreateDirectoryW(tmp.ufile("new")));
  EXPECT_FALSE(BTL::CreateDirectoryW(tmp.ufile("new")));
  EXPECT_FALSE(BTL::CreateDirectoryW(tmp.ufile("no/such")));
  EXPECT_TRUE(BTL::PathExists(tmp.ufile("new")));
}

TEST_F(FileTests, CheckFileExistsRaisesWithTheRepositoryText) {
  EXPECT_NO_THROW(BTL::CheckFileExists(tmp.ufile("file.txt")));
  UnicodeString missing = tmp.ufile("missing.ini");
  try {
    BTL::CheckFileExists(missing);
    FAIL() << "no repository: still raised";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, u"The file \"" + missing + u"\" was not found.");
  }
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"de"));
  try {
    BTL::CheckFileExists(missing);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, u"Die Datei \"" + missing + u"\" wurde nicht gefunden.");
  }
}

TEST_F(FileTests, MessageBoxes) {
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  Vcl::Forms::Application->SetTitle(u"Tester");
  UnicodeString missing = tmp.ufile("missing.txt");

  EXPECT_TRUE(BTL::FileExistsEx(tmp.ufile("file.txt"), true));
  EXPECT_FALSE(BTL::FileExistsEx(missing, false));
  EXPECT_TRUE(ui.Log().empty());
  EXPECT_FALSE(BTL::FileExistsEx(missing, true));
  ASSERT_EQ(ui.Log().size(), 1u);
  EXPECT_EQ(ui.Log()[0].text, u"The file \"" + missing + u"\" was not found.");
  EXPECT_EQ(ui.Log()[0].caption, u"Tester");
  EXPECT_EQ(ui.Log()[0].flags, 16);

  ui.ClearLog();
  EXPECT_TRUE(BTL::IsFileNameValidOrMessageBox(u"fine.txt", u"Bad name:\\n%s"));
  EXPECT_TRUE(ui.Log().empty());
  EXPECT_FALSE(BTL::IsFileNameValidOrMessageBox(u"a?b", u"Bad name:\\n%s"));
  ASSERT_EQ(ui.Log().size(), 1u);
  EXPECT_EQ(ui.Log()[0].text, u"Bad name:\na?b");
  EXPECT_EQ(ui.Log()[0].flags, 16);
}

TEST_F(FileTests, DeleteFileAsksFirst) {
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  UnicodeString f = tmp.ufile("file.txt");

  ui.Push(7);  // No
  EXPECT_FALSE(BTL::DeleteFileW(f));
  EXPECT_TRUE(FileExists(f));
  ASSERT_EQ(ui.Log().size(), 1u);
  EXPECT_EQ(ui.Log()[0].text, u"Do you really want to delete the file \"" + f + u"\"?");
  EXPECT_EQ(ui.Log()[0].flags, 36);

  ui.Push(6);  // Yes
  EXPECT_TRUE(BTL::DeleteFileW(f));
  EXPECT_FALSE(FileExists(f));

  ui.Push(6);
  EXPECT_FALSE(BTL::DeleteFileW(f));  // nothing left to delete
}

}  // namespace

namespace {

// Installer entries live in the registry store below a temporary root.
class InstalledApps : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("PLATFORM_ROOT", tmp.path().c_str(), 1);
    BTL::SetLogFile(tmp.ufile("Log.txt"));
  }
  void TearDown() override { unsetenv("PLATFORM_ROOT"); }
  TempDir tmp;
};

}  // namespace

TEST_F(InstalledApps, PathFromTheUninstallEntryOrEmptyWithALogLine) {
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{AB-12}_is1",
                            0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
            LSTATUS(ERROR_SUCCESS));
  CRegistry().SetStrValue(HKEY_LOCAL_MACHINE,
                          u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{AB-12}_is1\\",
                          u"Inno Setup: App Path", u"/opt/tool");
  RegCloseKey(k);
  EXPECT_EQ(BTL::AppRegInstalledPath(u"{AB-12}"), u"/opt/tool/");
  EXPECT_TRUE(BTL::AppIsInstalled(u"{AB-12}"));

  EXPECT_EQ(QxTest::ReadBytes(tmp.file("Log.txt")), "");
  EXPECT_EQ(BTL::AppRegInstalledPath(u"{missing}"), u"");
  EXPECT_FALSE(BTL::AppIsInstalled(u"{missing}"));
  std::string log = QxTest::ReadBytes(tmp.file("Log.txt"));
  EXPECT_NE(log.find("{missing}"), std::string::npos) << log;
}
