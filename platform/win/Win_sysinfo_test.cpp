#include "platform/win/Win_sysinfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

using U16 = std::u16string;

U16 Env(const char16_t* name) {
  DWORD need = GetEnvironmentVariableW(name, nullptr, 0);
  if (!need) return u"<missing>";
  U16 buf(need, u'\0');
  DWORD n = GetEnvironmentVariableW(name, buf.data(), need);
  EXPECT_EQ(n, need - 1);
  buf.resize(n);
  return buf;
}

TEST(Environment, WindowsNamesMapToThePlatform) {
  setenv("HOME", "/home/tester", 1);
  setenv("TMPDIR", "/var/tmpx", 1);
  unsetenv("TEMP");
  unsetenv("USERDNSDOMAIN");
  setenv("QxMixed", "m", 1);
  struct Case {
    const char16_t* name;
    U16 value;
  } cases[] = {{u"TEMP", u"/var/tmpx"},        {u"tmp", u"/var/tmpx"}, {u"USERPROFILE", u"/home/tester"},
               {u"userprofile", u"/home/tester"}, {u"QXMIXED", u"m"},   {u"USERDNSDOMAIN", u"<missing>"}};
  for (const auto& c : cases) EXPECT_EQ(Env(c.name), c.value) << std::string(c.name, c.name + 4);
  SetLastError(0);
  EXPECT_EQ(GetEnvironmentVariableW(u"USERDNSDOMAIN", nullptr, 0), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);
  unsetenv("TMPDIR");
  EXPECT_EQ(Env(u"TEMP"), u"/tmp");

  WCHAR out[64];
  DWORD need = ExpandEnvironmentStringsW(u"%userprofile%/x %NOPE_QX% 100%", out, 64);
  EXPECT_EQ(U16(out), u"/home/tester/x %NOPE_QX% 100%");
  EXPECT_EQ(need, U16(out).size() + 1);
  EXPECT_EQ(ExpandEnvironmentStringsW(u"%USERPROFILE%", out, 3), 13u);  // too small: size only
  unsetenv("QxMixed");
}

TEST(SystemInfo, RecordSizesAndAnswers) {
  MEMORYSTATUSEX m;
  EXPECT_FALSE(GlobalMemoryStatusEx(&m));  // length not set
  m.dwLength = sizeof m;
  ASSERT_TRUE(GlobalMemoryStatusEx(&m));
  EXPECT_EQ(sizeof m, 64u);
  EXPECT_GT(m.ullTotalPhys, 0u);
  EXPECT_LE(m.ullAvailPhys, m.ullTotalPhys);
  EXPECT_LE(m.dwMemoryLoad, 100u);

  OSVERSIONINFOEXW v;
  v.dwOSVersionInfoSize = 100;
  EXPECT_FALSE(GetVersionExW(&v));
  EXPECT_EQ(GetLastError(), ERROR_BAD_LENGTH);
  v.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
  ASSERT_TRUE(GetVersionExW(&v));
  EXPECT_EQ(v.dwPlatformId, VER_PLATFORM_WIN32_NT);
  EXPECT_GT(v.dwMajorVersion, 5u);
  v.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
  ASSERT_TRUE(GetVersionExW(&v));
  EXPECT_EQ(v.wProductType, VER_NT_WORKSTATION);
}

TEST(SystemInfo, NamesAskForTheirSizeFirst) {
  DWORD size = 0;
  EXPECT_FALSE(GetComputerNameExW(ComputerNameDnsHostname, nullptr, &size));
  EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
  U16 host(size, u'\0');
  ASSERT_TRUE(GetComputerNameExW(ComputerNameDnsHostname, host.data(), &size));
  EXPECT_EQ(size, host.size() - 1);
  EXPECT_EQ(host.find(u'.'), U16::npos);

  char nb[MAX_COMPUTERNAME_LENGTH + 1];
  size = sizeof nb;
  ASSERT_TRUE(GetComputerNameA(nb, &size));
  EXPECT_LE(size, MAX_COMPUTERNAME_LENGTH);
  for (DWORD i = 0; i < size; ++i) EXPECT_FALSE(nb[i] >= 'a' && nb[i] <= 'z');

  WCHAR user[UNLEN + 1];
  size = 1;
  EXPECT_FALSE(GetUserNameW(user, &size));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  size = UNLEN + 1;
  ASSERT_TRUE(GetUserNameW(user, &size));
  EXPECT_EQ(size, U16(user).size() + 1);  // the count includes the NUL
}

TEST(SystemInfo, ProcessThreadAndFolders) {
  EXPECT_EQ(GetCurrentProcessId(), DWORD(getpid()));
  DWORD mine = GetCurrentThreadId(), other = 0;
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_NE(mine, other);

  setenv("TMPDIR", "/var/t", 1);
  WCHAR buf[64];
  EXPECT_EQ(GetTempPathW(64, buf), 7u);
  EXPECT_EQ(U16(buf), u"/var/t/");
  EXPECT_EQ(GetTempPathW(7, buf), 8u);
  unsetenv("TMPDIR");
  DWORD need = GetCurrentDirectoryW(0, nullptr);
  U16 cwd(need, u'\0');
  EXPECT_EQ(GetCurrentDirectoryW(need, cwd.data()), need - 1);
  EXPECT_EQ(cwd[0], u'/');
}

}  // namespace

#include "platform/win/Win_module.h"

namespace {

TEST(SystemInfo, Amd64WithTheOnlineProcessorsAndTheKernelEntries) {
  Win::SetSystemAnswers(nullptr);
  SYSTEM_INFO si, native;
  GetSystemInfo(&si);
  GetNativeSystemInfo(&native);
  EXPECT_EQ(si.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
  EXPECT_EQ(native.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
  EXPECT_EQ(long(si.dwNumberOfProcessors), sysconf(_SC_NPROCESSORS_ONLN));
  EXPECT_EQ(GetSystemMetrics(SM_SERVERR2), 0);
  DWORD type = 99;
  EXPECT_TRUE(GetProductInfo(10, 0, 0, 0, &type));
  EXPECT_EQ(type, PRODUCT_PROFESSIONAL);
  EXPECT_FALSE(GetProductInfo(5, 1, 0, 0, &type));
  EXPECT_EQ(type, PRODUCT_UNDEFINED);

  HMODULE k = GetModuleHandleW(u"kernel32.dll");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(k, "GetNativeSystemInfo")),
            reinterpret_cast<void*>(&GetNativeSystemInfo));
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(k, "GetProductInfo")), reinterpret_cast<void*>(&GetProductInfo));

  // Test answers: a system without the entries, a failing version call.
  Win::SystemAnswers a;
  a.hasNativeSystemInfo = false;
  a.hasProductInfo = false;
  a.versionFails = true;
  a.serverR2 = 1;
  Win::SetSystemAnswers(&a);
  EXPECT_EQ(GetProcAddress(k, "GetNativeSystemInfo"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(GetProcAddress(k, "GetProductInfo"), nullptr);
  EXPECT_EQ(GetSystemMetrics(SM_SERVERR2), 1);
  OSVERSIONINFOEXW v;
  v.dwOSVersionInfoSize = sizeof v;
  EXPECT_FALSE(GetVersionExW(&v));
  Win::SetSystemAnswers(nullptr);
  EXPECT_TRUE(GetVersionExW(&v));
  EXPECT_EQ(v.dwMajorVersion, 10u);
}

}  // namespace
