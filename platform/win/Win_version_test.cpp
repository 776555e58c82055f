/*
 * Tests the version calls against the running test program, which carries a version record itself,
 * and against files that have none. The first test follows the order a caller uses: ask for the
 * size, fetch the block, then query values in it. The last one checks time conversion with a known
 * date and with a file made on the spot.
 */
#include "platform/win/Win_version.h"

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_string.h"
#include "platform/vcl/Vcl_application.h"
#include "testsupport/TestTemp.h"

namespace {

std::u16string Query(const std::vector<char>& block, const char16_t* sub) {
  LPVOID p = nullptr;
  UINT n = 0;
  if (!VerQueryValueW(block.data(), sub, &p, &n)) return u"<none>";
  return std::u16string(static_cast<const char16_t*>(p));
}

TEST(VersionInfo, TheBuiltBinaryCarriesItsRecord) {
  System::UnicodeString exe = Vcl::Forms::RunningExecutable();
  // Starts away from zero so that the check below proves the call wrote it.
  DWORD handle = 7;
  DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &handle);
  ASSERT_GT(size, 0u);
  EXPECT_EQ(handle, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));

  LPVOID p = nullptr;
  UINT n = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &p, &n));
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(static_cast<const WORD*>(p)[0], 0x0409);
  EXPECT_EQ(static_cast<const WORD*>(p)[1], 0x04B0);

  EXPECT_EQ(Query(block, u"\\StringFileInfo\\040904B0\\ProductName"), u"Quorvatix");
  EXPECT_EQ(Query(block, u"\\StringFileInfo\\040904b0\\productname"), u"Quorvatix");
  std::u16string version = Query(block, u"\\StringFileInfo\\040904B0\\FileVersion");
  // Three dots mean a version of four parts.
  EXPECT_EQ(std::count(version.begin(), version.end(), u'.'), 3) << System::UnicodeString(version).ToUtf8();
  EXPECT_EQ(Query(block, u"\\StringFileInfo\\040904B0\\Dateidatum").size(), 10u);
  EXPECT_EQ(Query(block, u"\\StringFileInfo\\040904B0\\Comments"), u"<none>");
  // The name exists, but under another language and code page, so the prefix does not match.
  EXPECT_EQ(Query(block, u"\\StringFileInfo\\04070000\\ProductName"), u"<none>");

  // One byte too few must fail rather than copy a part.
  EXPECT_FALSE(GetFileVersionInfoW(exe.c_str(), 0, size - 1, block.data()));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(VersionInfo, OtherFilesHaveNone) {
  QxTest::TempDir tmp;
  // The literal is split because "\x7fE" would read the E as another hex digit.
  QxTest::WriteBytes(tmp.file("short"), "\x7f" "ELF");
  // The record's text alone does not count; it must sit in an ELF section.
  QxTest::WriteBytes(tmp.file("text"), "QXVERSION1\nProductName=x\n");
  for (std::string f : {tmp.file("short"), tmp.file("text"), tmp.file("missing"), std::string("/bin/sh")}) {
    System::UnicodeString name(f.c_str());
    SetLastError(0);
    EXPECT_EQ(GetFileVersionInfoSizeW(name.c_str(), nullptr), 0u) << f;
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
  }
}

TEST(VersionInfo, FileTimes) {
  FILETIME ft;
  uint64_t ticks = 133604136000000000ull;  // 2024-05-17 10:00:00 UTC
  ft.dwHighDateTime = DWORD(ticks >> 32);
  ft.dwLowDateTime = DWORD(ticks);
  SYSTEMTIME st;
  ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wMonth, 5);
  EXPECT_EQ(st.wDay, 17);
  EXPECT_EQ(st.wHour, 10);
  EXPECT_EQ(st.wDayOfWeek, 5);  // a Friday

  QxTest::TempDir tmp;
  QxTest::WriteBytes(tmp.file("f"), "x");
  FILETIME created;
  ASSERT_TRUE(Win::GetFileCreationTime(tmp.ufile("f").c_str(), &created));
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  uint64_t c = (uint64_t(created.dwHighDateTime) << 32) | created.dwLowDateTime;
  uint64_t n = (uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  // Allows the creation time to lie up to one second (10000000 ticks) ahead of now, and below up
  // to ten minutes behind.
  EXPECT_LE(c, n + 10000000ull);
  EXPECT_GT(c + 600 * 10000000ull, n);
  EXPECT_FALSE(Win::GetFileCreationTime(tmp.ufile("missing").c_str(), &created));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

}  // namespace
