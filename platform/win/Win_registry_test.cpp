/*
 * Exercises the registry functions against real store files in a temporary folder. The fixture
 * points PLATFORM_ROOT at that folder before a test and resets the serial port source before and
 * after it. The tests work through the public calls, with Create and SetSz as shortcuts, and read
 * the store file directly where they check what was or was not written. Environment variables
 * belong to the whole process, so a test that sets more of them unsets them before it ends.
 */
#include "platform/win/Win_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "testsupport/TestTemp.h"

namespace {

using U16 = std::u16string;

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is worked out again for each registry call, so setting the variable before the
    // first call of the test is enough.
    setenv("PLATFORM_ROOT", tmp.path().c_str(), 1);
    Win::SetSerialCommProvider(nullptr);
  }
  void TearDown() override {
    // A provider left in place could refer to locals of a finished test, as the one in the serial
    // port test does.
    Win::SetSerialCommProvider(nullptr);
    unsetenv("PLATFORM_ROOT");
  }

  // Returns null when the creation fails; EXPECT_EQ records that but lets the test run on. The
  // caller closes the handle.
  HKEY Create(HKEY root, const char16_t* path) {
    HKEY k = nullptr;
    DWORD disp = 0;
    EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, &disp), LSTATUS(ERROR_SUCCESS));
    return k;
  }
  // Counts the NUL behind c_str() into the size, so u"changed" is stored as (7 + 1) × 2 = 16 bytes
  // and an empty text as 2.
  static LSTATUS SetSz(HKEY k, const char16_t* name, const U16& text, DWORD type = REG_SZ) {
    return RegSetValueExW(k, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()), DWORD((text.size() + 1) * 2));
  }

  QxTest::TempDir tmp;
};

// Writes values whose names and bytes clash with the syntax of the store file, then reads them
// back through a path spelled in another case.
TEST_F(Registry, ValuesRoundTripThroughTheFileByType) {
  struct Case {
    const char16_t* name;
    DWORD type;
    std::string bytes;
  };
  DWORD dw = 0xA1B2C3D4u;
  std::string dwBytes(reinterpret_cast<const char*>(&dw), 4);
  // The multi text needs its length spelled out, 3 + 1 + 3 + 2 = 9 units, because a plain literal
  // would end at the first inner NUL.
  U16 sz = u"Gr\u00FC\u00DFe", multi = U16(u"one\0two\0\0", 9), expand = u"%USERPROFILE%/x";
  // The blob has bytes that would break a line or a field if written raw, and the odd name holds a
  // TAB, "%", "\" and "]", which must be escaped. An empty value and the default value, with an
  // empty name, are covered too.
  std::vector<Case> cases = {
      {u"Text", REG_SZ, std::string(reinterpret_cast<const char*>(sz.c_str()), (sz.size() + 1) * 2)},
      {u"Number", REG_DWORD, dwBytes},
      {u"Blob", REG_BINARY, std::string("\x00\xFF\n\r\t%]\\", 8)},
      {u"Expand", REG_EXPAND_SZ, std::string(reinterpret_cast<const char*>(expand.c_str()), (expand.size() + 1) * 2)},
      {u"Multi", REG_MULTI_SZ, std::string(reinterpret_cast<const char*>(multi.data()), multi.size() * 2)},
      {u"Odd\tname%\\]", REG_BINARY, std::string()},
      {u"", REG_SZ, std::string("d\0\0\0", 4)},
  };
  HKEY k = Create(HKEY_CURRENT_USER, u"Software\\Vendor\\App");
  for (const auto& c : cases)
    ASSERT_EQ(RegSetValueExW(k, c.name, 0, c.type, reinterpret_cast<const BYTE*>(c.bytes.data()), DWORD(c.bytes.size())),
              LSTATUS(ERROR_SUCCESS));
  ASSERT_EQ(RegCloseKey(k), LSTATUS(ERROR_SUCCESS));

  // A new handle reads the file again.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\vendor\\APP", 0, KEY_READ, &k), LSTATUS(ERROR_SUCCESS));
  for (const auto& c : cases) {
    // 99 is not a type used in cases, so a type that was never filled in shows up as a mismatch.
    DWORD type = 99, size = 0;
    ASSERT_EQ(RegQueryValueExW(k, c.name, nullptr, &type, nullptr, &size), LSTATUS(ERROR_SUCCESS));
    EXPECT_EQ(type, c.type);
    ASSERT_EQ(size, c.bytes.size());
    std::string got(size, '\0');
    // The size from the first call serves as the buffer size here, the usual two-step read.
    EXPECT_EQ(RegQueryValueExW(k, c.name, nullptr, &type, reinterpret_cast<BYTE*>(got.data()), &size),
              LSTATUS(ERROR_SUCCESS));
    EXPECT_EQ(got, c.bytes);
  }
  RegCloseKey(k);
  EXPECT_TRUE(QxTest::ReadBytes(tmp.file("Registry/HKEY_CURRENT_USER.reg")).size() > 0);
}

TEST_F(Registry, EnumerationOrderNamesAndSizes) {
  HKEY k = Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Enum");
  // Four creations leave three sub-keys: ALPHA opens the existing Alpha, whose spelling stays. The
  // calls go through the handle k, so the paths are relative to Enum.
  for (const char16_t* sub : {u"beta", u"Alpha", u"gamma", u"ALPHA"}) RegCloseKey(Create(k, sub));
  for (const char16_t* v : {u"zeta", u"Eta", u"theta"}) SetSz(k, v, u"v");
  SetSz(k, u"ETA", u"changed");  // same value: keeps its place and first spelling

  std::vector<U16> keys, values;
  WCHAR name[64];
  // ERROR_NO_MORE_ITEMS is the regular way out. The ASSERT_EQ is needed in the loop, since a
  // lasting error would otherwise repeat without end.
  for (DWORD i = 0;; ++i) {
    // Set again in each round, because the call replaces the buffer size with the length of the
    // name.
    DWORD n = 64;
    LSTATUS st = RegEnumKeyExW(k, i, name, &n, nullptr, nullptr, nullptr, nullptr);
    if (st == LSTATUS(ERROR_NO_MORE_ITEMS)) break;
    ASSERT_EQ(st, LSTATUS(ERROR_SUCCESS));
    keys.emplace_back(name, n);
  }
  for (DWORD i = 0;; ++i) {
    DWORD n = 64;
    LSTATUS st = RegEnumValueW(k, i, name, &n, nullptr, nullptr, nullptr, nullptr);
    if (st == LSTATUS(ERROR_NO_MORE_ITEMS)) break;
    ASSERT_EQ(st, LSTATUS(ERROR_SUCCESS));
    values.emplace_back(name, n);
  }
  EXPECT_EQ(keys, (std::vector<U16>{u"Alpha", u"beta", u"gamma"}));
  EXPECT_EQ(values, (std::vector<U16>{u"zeta", u"Eta", u"theta"}));

  DWORD subs = 0, maxSub = 0, vals = 0, maxName = 0, maxData = 0;
  ASSERT_EQ(RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, &subs, &maxSub, nullptr, &vals, &maxName, &maxData, nullptr,
                             nullptr),
            LSTATUS(ERROR_SUCCESS));
  EXPECT_EQ(subs, 3u);
  // Alpha and gamma have 5 characters, as does theta among the values; the NUL is not counted.
  EXPECT_EQ(maxSub, 5u);
  EXPECT_EQ(vals, 3u);
  EXPECT_EQ(maxName, 5u);
  EXPECT_EQ(maxData, 16u);  // "changed" + NUL

  // Name buffers: the size counts the NUL; one short is ERROR_MORE_DATA.
  DWORD n = 5;
  // Alpha has 5 characters, so a size of 5 leaves no room for the NUL and 6 is the smallest that
  // works.
  EXPECT_EQ(RegEnumKeyExW(k, 0, name, &n, nullptr, nullptr, nullptr, nullptr), LSTATUS(ERROR_MORE_DATA));
  n = 6;
  EXPECT_EQ(RegEnumKeyExW(k, 0, name, &n, nullptr, nullptr, nullptr, nullptr), LSTATUS(ERROR_SUCCESS));
  EXPECT_EQ(n, 5u);
  // Data buffers: too small gives ERROR_MORE_DATA and the size needed.
  BYTE data[4];
  DWORD size = sizeof data;
  n = 64;
  // Index 1 is Eta, the second value written, now holding the 16 bytes of "changed". The name
  // fits, so the error comes from the data buffer alone.
  EXPECT_EQ(RegEnumValueW(k, 1, name, &n, nullptr, nullptr, data, &size), LSTATUS(ERROR_MORE_DATA));
  EXPECT_EQ(size, 16u);
  size = 3;
  EXPECT_EQ(RegQueryValueExW(k, u"eta", nullptr, nullptr, data, &size), LSTATUS(ERROR_MORE_DATA));
  EXPECT_EQ(size, 16u);
  RegCloseKey(k);
}

TEST_F(Registry, MissingKeysValuesAndDeletion) {
  HKEY k = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Nothing", 0, KEY_READ, &k), LSTATUS(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(k, nullptr);
  // The number was never handed out as a handle, so the lookup in the handle set must refuse it
  // without reading from that address.
  EXPECT_EQ(RegOpenKeyExW(reinterpret_cast<HKEY>(uintptr_t(0x1234)), u"x", 0, KEY_READ, &k),
            LSTATUS(ERROR_INVALID_HANDLE));

  HKEY parent = Create(HKEY_CURRENT_USER, u"Software\\Del");
  HKEY child = Create(parent, u"Child");
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(child, u"none", nullptr, nullptr, nullptr, &size), LSTATUS(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(RegDeleteValueW(child, u"none"), LSTATUS(ERROR_FILE_NOT_FOUND));
  SetSz(child, u"v", u"x");
  // Written as v and deleted as V, so the deletion has to ignore case as the lookups do.
  EXPECT_EQ(RegDeleteValueW(child, u"V"), LSTATUS(ERROR_SUCCESS));
  EXPECT_EQ(RegQueryValueExW(child, u"v", nullptr, nullptr, nullptr, &size), LSTATUS(ERROR_FILE_NOT_FOUND));

  // A key with sub-keys stays; an empty one goes, and its open handle reports the deletion.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Del"), LSTATUS(ERROR_ACCESS_DENIED));
  EXPECT_EQ(RegDeleteKeyW(parent, u"CHILD"), LSTATUS(ERROR_SUCCESS));
  // The handle is still open but its path leads nowhere, hence ERROR_KEY_DELETED. Opening the same
  // name through the living parent gives ERROR_FILE_NOT_FOUND instead.
  EXPECT_EQ(SetSz(child, u"v", u"x"), LSTATUS(ERROR_KEY_DELETED));
  EXPECT_EQ(RegOpenKeyExW(parent, u"Child", 0, KEY_READ, &k), LSTATUS(ERROR_FILE_NOT_FOUND));
  // Closing needs only the handle set and not the key, so it succeeds once after the deletion and
  // fails the second time.
  EXPECT_EQ(RegCloseKey(child), LSTATUS(ERROR_SUCCESS));
  EXPECT_EQ(RegCloseKey(child), LSTATUS(ERROR_INVALID_HANDLE));

  DWORD disp = 0;
  // Had the deletion not reached the file, this would report REG_OPENED_EXISTING_KEY.
  ASSERT_EQ(RegCreateKeyExW(parent, u"Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, &disp),
            LSTATUS(ERROR_SUCCESS));
  EXPECT_EQ(disp, REG_CREATED_NEW_KEY);
  RegCloseKey(child);
  ASSERT_EQ(RegCreateKeyExW(parent, u"child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, &disp),
            LSTATUS(ERROR_SUCCESS));
  EXPECT_EQ(disp, REG_OPENED_EXISTING_KEY);
  RegCloseKey(child);
  RegCloseKey(parent);
}

TEST_F(Registry, GetValueTerminatesFiltersAndExpands) {
  // The value Exp refers to this variable, which is removed again at the end of the test.
  setenv("QX_REG_TEST", "value", 1);
  HKEY k = Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Get");
  // Six bytes are the three characters of abc without a NUL. RegGetValueW has to add it, which
  // makes the 6 + 2 = 8 checked below.
  RegSetValueExW(k, u"NoNul", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"abc"), 6);
  SetSz(k, u"Empty", u"");
  SetSz(k, u"Exp", u"<%QX_REG_TEST%>", REG_EXPAND_SZ);
  DWORD dw = 42;
  RegSetValueExW(k, u"Num", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), 4);
  RegCloseKey(k);

  DWORD type = 0, size = 0;
  // Through the root with a sub-key; no buffer gives the size with the NUL.
  ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Get", u"NoNul", RRF_RT_REG_SZ, &type, nullptr, &size),
            LSTATUS(ERROR_SUCCESS));
  EXPECT_EQ(size, 8u);
  WCHAR buf[32];
  // One byte short of the 8 needed.
  size = 7;
  EXPECT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Get", u"NoNul", RRF_RT_REG_SZ, &type, buf, &size),
            LSTATUS(ERROR_MORE_DATA));
  EXPECT_EQ(size, 8u);
  size = sizeof buf;
  ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Get", u"NoNul", RRF_RT_REG_SZ, &type, buf, &size),
            LSTATUS(ERROR_SUCCESS));
  EXPECT_EQ(U16(buf), u"abc");
  EXPECT_EQ(type, REG_SZ);

  size = sizeof buf;
  ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Get", u"Empty", RRF_RT_REG_SZ, nullptr, buf, &size),
            LSTATUS(ERROR_SUCCESS));
  // An empty text is its NUL alone, one unit of 2 bytes.
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(U16(buf), u"");

  size = sizeof buf;
  // The filter names REG_SZ although the value is stored as REG_EXPAND_SZ; it passes because the
  // expansion changes the type before the filter is applied.
  ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Get", u"Exp", RRF_RT_REG_SZ, &type, buf, &size),
            LSTATUS(ERROR_SUCCESS));
  EXPECT_EQ(U16(buf), u"<value>");
  EXPECT_EQ(type, REG_SZ);
  size = sizeof buf;
  ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Get", u"Exp", RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type, buf,
                         &size),
            LSTATUS(ERROR_SUCCESS));
  EXPECT_EQ(U16(buf), u"<%QX_REG_TEST%>");

  DWORD out = 0;
  size = 4;
  // A text against a number filter, then a number against a text filter. The type is judged before
  // the buffer, so the size of 4 plays no part in the result.
  EXPECT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Get", u"Exp", RRF_RT_REG_DWORD, nullptr, &out, &size),
            LSTATUS(ERROR_UNSUPPORTED_TYPE));
  size = 4;
  EXPECT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Get", u"Num", RRF_RT_REG_SZ, nullptr, buf, &size),
            LSTATUS(ERROR_UNSUPPORTED_TYPE));
  size = 4;
  ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Get", u"Num", RRF_RT_REG_DWORD, nullptr, &out, &size),
            LSTATUS(ERROR_SUCCESS));
  EXPECT_EQ(out, 42u);
  EXPECT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Missing", u"Num", RRF_RT_REG_DWORD, nullptr, &out, &size),
            LSTATUS(ERROR_FILE_NOT_FOUND));
  unsetenv("QX_REG_TEST");
}

TEST_F(Registry, SerialCommIsFilledAtEachReadAndNeverStored) {
  std::vector<std::pair<System::UnicodeString, System::UnicodeString>> ports = {{u"\\Device\\usbser0", u"COM7"}};
  // Captured by reference, so the push_back below changes what the provider returns. ports is a
  // local, and TearDown replaces the provider before another registry call could use it.
  Win::SetSerialCommProvider([&] { return ports; });
  HKEY k = nullptr;
  // The test has created nothing yet, so the key can only come from the defaults added at loading.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &k),
            LSTATUS(ERROR_SUCCESS));
  WCHAR name[64];
  WCHAR data[16];
  // Mind the units: n counts characters, size counts bytes.
  DWORD n = 64, size = sizeof data, type = 0;
  ASSERT_EQ(RegEnumValueW(k, 0, name, &n, nullptr, &type, reinterpret_cast<BYTE*>(data), &size), LSTATUS(ERROR_SUCCESS));
  EXPECT_EQ(U16(name), u"\\Device\\usbser0");
  EXPECT_EQ(U16(data), u"COM7");
  EXPECT_EQ(type, REG_SZ);
  // COM7 and its NUL are 5 units of 2 bytes.
  EXPECT_EQ(size, 10u);

  ports.push_back({u"\\Device\\Serial0", u"COM1"});  // the next read sees the change
  DWORD count = 0;
  RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(SetSz(k, u"x", u"COM9"), LSTATUS(ERROR_ACCESS_DENIED));
  EXPECT_EQ(RegDeleteValueW(k, u"\\Device\\Serial0"), LSTATUS(ERROR_ACCESS_DENIED));
  RegCloseKey(k);

  // The refused writes saved nothing, so this creation is what sends a tree holding the live key
  // through Save.
  RegCloseKey(Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Other"));  // writes the HKLM file
  EXPECT_EQ(QxTest::ReadBytes(tmp.file("Registry/HKEY_LOCAL_MACHINE.reg")).find("COM7"), std::string::npos);
}

TEST_F(Registry, UserShellFoldersDefaultUnderUserProfile) {
  WCHAR buf[260];
  DWORD size = sizeof buf, type = 0;
  // Reads a key the test never created. With RRF_NOEXPAND the text comes back unexpanded, so the
  // result does not depend on the value of USERPROFILE.
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                         u"Personal", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type, buf, &size),
            LSTATUS(ERROR_SUCCESS));
  EXPECT_EQ(type, REG_EXPAND_SZ);
  EXPECT_EQ(U16(buf), u"%USERPROFILE%/Documents");
}

TEST_F(Registry, FolderFollowsPlatformRoot) {
  EXPECT_EQ(Win::RegistryFolder(), System::UnicodeString(tmp.upath() + u"Registry/"));
  unsetenv("PLATFORM_ROOT");
  // The value ends in "/", yet the expected path has a single one at that place, so the delimiter
  // must not be doubled.
  setenv("XDG_DATA_HOME", "/xdg/", 1);
  EXPECT_EQ(Win::RegistryFolder(), System::UnicodeString(u"/xdg/quorvatix-platform/Registry/"));
  unsetenv("XDG_DATA_HOME");
}

}  // namespace
