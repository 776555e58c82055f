#include "platform/win/Win_module.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/Rtl_object.h"

namespace {

using U16 = std::u16string;

U16 FileOf(HMODULE m) {
  WCHAR buf[4096];
  DWORD n = GetModuleFileNameW(m, buf, 4096);
  return U16(buf, n);
}

int gLocal = 0;

TEST(Modules, AddressesFileNamesAndExports) {
  U16 exe = FileOf(nullptr);
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe[0], u'/');
  EXPECT_EQ(FileOf(GetModuleHandleW(nullptr)), exe);

  // Data of the test program lies in the executable, TObject's class in the platform library.
  MEMORY_BASIC_INFORMATION mbi;
  ASSERT_EQ(VirtualQuery(&gLocal, &mbi, sizeof mbi), sizeof mbi);
  EXPECT_EQ(mbi.Type, MEM_IMAGE);
  EXPECT_EQ(FileOf(static_cast<HMODULE>(mbi.AllocationBase)), exe);
  ASSERT_EQ(VirtualQuery(System::TObject::StaticClass(), &mbi, sizeof mbi), sizeof mbi);
  EXPECT_EQ(mbi.Type, MEM_IMAGE);
  U16 lib = FileOf(static_cast<HMODULE>(mbi.AllocationBase));
  EXPECT_NE(lib.find(u"libplatform.so"), U16::npos);
  EXPECT_EQ(static_cast<HMODULE>(mbi.AllocationBase), GetModuleHandleW(u"KERNEL32.DLL"));
  EXPECT_EQ(GetModuleHandleW(u"libplatform"), GetModuleHandleW(u"kernel32"));

  int onHeap = 0;
  ASSERT_EQ(VirtualQuery(&onHeap, &mbi, sizeof mbi), sizeof mbi);
  EXPECT_EQ(mbi.Type, MEM_PRIVATE);

  EXPECT_EQ(GetModuleHandleW(u"no-such-module"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);

  // Cut to the buffer.
  WCHAR small[4];
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 4), 4u);
  EXPECT_EQ(U16(small), exe.substr(0, 3));

  auto fn = reinterpret_cast<BOOL (*)(HANDLE, PBOOL)>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(u"kernel32"), "IsWow64Process")));
  ASSERT_NE(fn, nullptr);
  BOOL wow = TRUE;
  EXPECT_TRUE(fn(GetCurrentProcess(), &wow));
  EXPECT_FALSE(wow);
  EXPECT_EQ(GetProcAddress(GetModuleHandleW(u"kernel32"), "NoSuchExport"), nullptr);
}

}  // namespace
