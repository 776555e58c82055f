/*
 * Tests the system names, version checks and folder functions against an environment the tests
 * control. The fixture points the platform at a temporary folder and fixes the home folder, so
 * shell folders and the Windows folder have known values. The tests set and clear further
 * environment variables themselves, since these belong to the whole process.
 */
#include "system/win/Win_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "system/win/Win_error.h"
#include "testsupport/TestTemp.h"

namespace {

class SystemNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before each test body, so that the platform's own folders, such as "Windows", are
    // expected below the temporary folder.
    setenv("PLATFORM_ROOT", tmp.path().c_str(), 1);
    setenv("HOME", "/home/qx", 1);
  }
  void TearDown() override { unsetenv("PLATFORM_ROOT"); }
  QxTest::TempDir tmp;
};

TEST_F(SystemNames, UserShellFoldersExactNameAndProfileReplaced) {
  EXPECT_EQ(WIN::GetUserShellFolderPathW(u"Personal"), UnicodeString(u"/home/qx/Documents"));
  // Differs from the name above just in its first letter, and the exact comparison rejects it.
  EXPECT_EQ(WIN::GetUserShellFolderPathW(u"personal"), UnicodeString());
  EXPECT_EQ(WIN::GetUserShellFolderPathW(u"NoSuchFolder"), UnicodeString());
  EXPECT_EQ(WIN::GetUserShellFolderPathA("Desktop"), AnsiString("/home/qx/Desktop"));

  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                            0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
            LSTATUS(ERROR_SUCCESS));
  std::u16string v = u"%USERPROFILE%/a:%USERPROFILE%/b:%TEMP%:%userprofile%";
  // The size is given in bytes and includes the terminator, hence one more character times 2.
  RegSetValueExW(k, u"Mixed", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(v.c_str()), DWORD((v.size() + 1) * 2));
  RegCloseKey(k);
  // Only the upper-case spelling is replaced; other variables stay.
  EXPECT_EQ(WIN::GetUserShellFolderPathW(u"Mixed"), UnicodeString(u"/home/qx/a:/home/qx/b:%TEMP%:%userprofile%"));

  RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders");
  EXPECT_EQ(WIN::GetUserShellFolderPathW(u"Mixed"), UnicodeString());  // stored key gone: defaults again
}

TEST_F(SystemNames, NamesAndSystemTests) {
  UnicodeString user = u"unchanged";
  ASSERT_TRUE(WIN::GetUserNameW(user));
  EXPECT_FALSE(user.IsEmpty());
  EXPECT_EQ(WIN::GetUserNameW(), user);
  EXPECT_EQ(WIN::GetUserNameWTLE(), user);
  EXPECT_EQ(WIN::GetUserNameA(), AnsiString(user));

  UnicodeString host = WIN::GetComputerNameW();
  ASSERT_FALSE(host.IsEmpty());
  // Would find the NUL if GetComputerNameW kept the measured length, which counts the terminator.
  EXPECT_EQ(host.Pos(UnicodeString(WideChar(0))), 0);  // no terminating NUL in the text
  EXPECT_EQ(host.Pos(u"."), 0);
  AnsiString nb = WIN::GetComputerNameA();
  EXPECT_FALSE(nb.IsEmpty());
  // A NetBIOS computer name has at most 15 characters.
  EXPECT_LE(nb.Length(), 15);

  unsetenv("USERDNSDOMAIN");
  // The preset text must survive a failed call, which shows that the name is written on success
  // alone.
  UnicodeString dom = u"keep";
  EXPECT_FALSE(WIN::GetDomainName(dom));
  EXPECT_EQ(dom, UnicodeString(u"keep"));
  setenv("USERDNSDOMAIN", "corp.example", 1);
  EXPECT_EQ(WIN::GetDomainNameW(), UnicodeString(u"corp.example"));
  unsetenv("USERDNSDOMAIN");

  EXPECT_TRUE(WIN::IsNT());
  EXPECT_TRUE(WIN::IsVista());

  MEMORYSTATUSEX m;
  // A wrong length on entry shows that the function sets the field itself.
  m.dwLength = 0;
  EXPECT_NO_THROW(WIN::GlobalMemoryStatus(m));
  // The record has two 4-byte fields and seven 8-byte ones: 8 + 56 = 64.
  EXPECT_EQ(m.dwLength, 64u);
  EXPECT_GT(m.ullTotalPhys, 0u);
  EXPECT_GT(m.ullAvailPhys, 0u);
}

TEST_F(SystemNames, Folders) {
  EXPECT_EQ(BTL::GetWindowsDirectoryW(), UnicodeString(tmp.upath() + u"Windows"));
  EXPECT_EQ(BTL::GetWindowsPath(), UnicodeString(tmp.upath() + u"Windows/"));

  std::string cwd = tmp.path();
  ASSERT_EQ(chdir(cwd.c_str()), 0);
  EXPECT_EQ(BTL::GetCurrentDirectoryW(), UnicodeString(System::UTF8String(cwd.c_str())));
  EXPECT_EQ(BTL::GetCurrentPath(), UnicodeString(System::UTF8String((cwd + "/").c_str())));

  // A null means the variable is unset. The second row shows that a delimiter already there is not
  // doubled, the third that an empty TEMP falls through to TMPDIR, and the last the built-in
  // default.
  struct Case {
    const char* temp;
    const char* tmpdir;
    const char16_t* result;
  } cases[] = {{"/t/temp", "/t/tmpdir", u"/t/temp/"},
               {nullptr, "/t/tmpdir/", u"/t/tmpdir/"},
               {"", "/t/tmpdir", u"/t/tmpdir/"},
               {nullptr, nullptr, u"/tmp/"}};
  for (const auto& c : cases) {
    if (c.temp) setenv("TEMP", c.temp, 1); else unsetenv("TEMP");
    if (c.tmpdir) setenv("TMPDIR", c.tmpdir, 1); else unsetenv("TMPDIR");
    EXPECT_EQ(BTL::GetWindowsTempPath(), UnicodeString(c.result));
  }
  unsetenv("TEMP");
  unsetenv("TMPDIR");
}

TEST_F(SystemNames, ModuleNames) {
  UnicodeString exe = BTL::GetModuleFileName2(0);
  ASSERT_FALSE(exe.IsEmpty());
  EXPECT_EQ(BTL::GetModuleFileNameW(nullptr), exe);
  UnicodeString path = BTL::GetModulePath(nullptr);
  // Folder and file name must join to the full name with no delimiter lost or added.
  EXPECT_EQ(path + ExtractFileName(exe), exe);
  EXPECT_EQ(path[path.Length()], u'/');
  // The file name has 14 characters and positions count from 1, so a name ending in it has it at
  // length - 13.
  EXPECT_EQ(BTL::GetModuleFileNameW(GetModuleHandleW(u"kernel32")).Pos(u"libplatform.so"),
            BTL::GetModuleFileNameW(GetModuleHandleW(u"kernel32")).Length() - 13);
}

}  // namespace
