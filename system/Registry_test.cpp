#include "system/Registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "testsupport/TestTemp.h"

namespace {

class CRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("PLATFORM_ROOT", tmp.path().c_str(), 1);
    ForceDirectories(tmp.ufile("texts/en"));
    QxTest::WriteBytes(tmp.file("texts/en/btl.ids"),
                       "[ids_BTL]\n"
                       "IDS_REGERR_OPENKEY_VALUE=cannot read %s / %s\n"
                       "IDS_REGERR_WRITEKEY_VALUE=cannot write %s / %s\n"
                       "IDS_REGERR_CLOSEKEY=cannot close %s\n");
    ASSERT_TRUE(TVR_IDS::Load(tmp.ufile("texts"), u"en"));
  }
  void TearDown() override {
    TVR_IDS::Unload();
    unsetenv("PLATFORM_ROOT");
  }

  template <class F>
  static RegistryError Raised(F f) {
    try {
      f();
    } catch (const RegistryError& e) {
      return e;
    }
    ADD_FAILURE() << "no RegistryError";
    return RegistryError(u"", 0);
  }

  QxTest::TempDir tmp;
};

TEST_F(CRegistryTest, WritesAndReadsBack) {
  CRegistry reg;
  EXPECT_FALSE(reg.isWow64());
  HKEY k = nullptr;
  RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Qx", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
  RegCloseKey(k);

  reg.SetStrValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Qx", u"Path", u"/opt/qx \u00E4");
  EXPECT_EQ(reg.ReadStrValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Qx", u"path"), UnicodeString(u"/opt/qx \u00E4"));
  reg.SetStrValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Qx", u"Empty", u"");
  EXPECT_EQ(reg.ReadStrValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Qx", u"Empty"), UnicodeString());
  reg.SetDwordValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Qx", u"Count", 0xFFFFFFFEul);
  EXPECT_EQ(reg.ReadDwordValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Qx", u"Count"), 0xFFFFFFFEul);
  EXPECT_EQ(reg.getAccess(), KEY_READ);

  // The stored text ends with exactly one NUL.
  BYTE data[64];
  DWORD size = sizeof data, type = 0;
  RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Qx", 0, KEY_READ, &k);
  ASSERT_EQ(RegQueryValueExW(k, u"Path", nullptr, &type, data, &size), LSTATUS(ERROR_SUCCESS));
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 20u);
  // Stored without NUL: read as the full text.
  RegSetValueExW(k, u"Raw", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"abc"), 6);
  RegCloseKey(k);
  EXPECT_EQ(reg.ReadStrValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Qx", u"Raw"), UnicodeString(u"abc"));

  std::wstringstream out;
  auto* old = std::wcout.rdbuf(out.rdbuf());
  reg.promptRegStr();
  reg.promptRegVal();
  std::wcout.rdbuf(old);
  EXPECT_EQ(out.str(), L"REG VALUE:: abc\nREG VALUE:: 4294967294\n");
}

TEST_F(CRegistryTest, FailuresCarryDescriptionCodeAndSystemText) {
  CRegistry reg;
  HKEY k = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Qx", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
  RegCloseKey(k);
  reg.SetStrValue(HKEY_CURRENT_USER, u"Software\\Qx", u"Text", u"12");
  reg.SetDwordValue(HKEY_CURRENT_USER, u"Software\\Qx", u"Num", 12);

  struct Case {
    std::function<void()> call;
    const char16_t* description;
    long code;
  } cases[] = {
      {[&] { reg.ReadDwordValue(HKEY_CURRENT_USER, u"Software\\Missing", u"Num"); },
       u"Unable to open Key Software\\Missing", long(ERROR_FILE_NOT_FOUND)},
      {[&] { reg.ReadDwordValue(HKEY_CURRENT_USER, u"Software\\Qx", u"Text"); }, u"cannot read Software\\Qx / Text",
       long(ERROR_UNSUPPORTED_TYPE)},
      {[&] { reg.ReadStrValue(HKEY_CURRENT_USER, u"Software\\Qx", u"Num"); }, u"cannot read Software\\Qx / Num",
       long(ERROR_UNSUPPORTED_TYPE)},
      {[&] { reg.ReadStrValue(HKEY_CURRENT_USER, u"Software\\Qx", u"None"); }, u"cannot read Software\\Qx / None",
       long(ERROR_FILE_NOT_FOUND)},
      {[&] { reg.SetStrValue(HKEY_CURRENT_USER, u"Software\\Nope", u"x", u"y"); }, u"Unable to open Key Software\\Nope",
       long(ERROR_FILE_NOT_FOUND)},
      {[&] { reg.SetDwordValue(HKEY_LOCAL_MACHINE, u"HARDWARE\\DEVICEMAP\\SERIALCOMM", u"x", 1); },
       u"cannot write HARDWARE\\DEVICEMAP\\SERIALCOMM / x", long(ERROR_ACCESS_DENIED)},
      {[&] { reg.SetStrValue(HKEY_LOCAL_MACHINE, u"HARDWARE\\DEVICEMAP\\SERIALCOMM", u"x", u"y"); },
       u"Unable to write Key/Value HARDWARE\\DEVICEMAP\\SERIALCOMM//x", long(ERROR_ACCESS_DENIED)},
  };
  for (const auto& c : cases) {
    RegistryError e = Raised(c.call);
    EXPECT_EQ(e.getDescription(), UnicodeString(c.description));
    EXPECT_EQ(e.getCode(), c.code);
    EXPECT_EQ(e.Message, UnicodeString());
    WCHAR text[256];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, DWORD(c.code), LANG_SYSTEM_DEFAULT, text, 256, nullptr);
    EXPECT_EQ(e.getErrMsg(), UnicodeString(text, int(n)));
    EXPECT_FALSE(e.getErrMsg().IsEmpty());
  }
  // Failures close their key: reads and writes go on working.
  EXPECT_EQ(reg.ReadStrValue(HKEY_CURRENT_USER, u"Software\\Qx", u"Text"), UnicodeString(u"12"));
}

TEST(CRegistryStrings, HandleStringStopsAtNul) {
  EXPECT_EQ(CRegistry::handleString(UnicodeString(u"a\\b")), std::u16string(u"a\\b"));
  EXPECT_EQ(CRegistry::handleString(std::u16string(u"ab\0cd", 5)), UnicodeString(u"ab"));
}

}  // namespace
