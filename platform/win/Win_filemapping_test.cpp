/*
 * Exercises shared mappings within one process and between a parent and forked children. Children
 * report through their exit status: 0 is success and the other numbers tell which step failed,
 * since an expectation failing in the child would not reach the parent's results. The tests cover
 * sharing of bytes, access and size limits, and the moment the name disappears.
 */
#include "platform/win/Win_filemapping.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_string.h"

namespace {

// The space and the "/" make the name pass through the escaping, and the process id keeps parallel
// runs apart. The tag separates the tests within one run.
std::u16string UniqueName(const char* tag) {
  return System::CodePage::Utf8ToUtf16(std::string("qx test/") + tag + "-" + std::to_string(::getpid()));
}

// Runs body in a child process and returns its wait status.
template <class F>
int InChild(F body) {
  pid_t pid = ::fork();
  // _exit skips exit handlers and static destructors, so the child neither continues the test run
  // nor tears down the state it copied from the parent.
  if (pid == 0) _exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(FileMapping, ASecondProcessReadsTheBlock) {
  std::u16string name = UniqueName("read");
  SetLastError(0);
  // 3920 is no multiple of the page size, which lets the child check below that the limit is the
  // exact byte size and not the mapped page.
  HANDLE h = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 3920, name.c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetLastError(), 0u);
  char* view = static_cast<char*>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 3920));
  ASSERT_NE(view, nullptr);
  std::strcpy(view + 100, "progress 42");

  int status = InChild([&] {
    // fork copied the parent's tables, so this open finds the Section in the child's copy of
    // Created(). The handle is still read-only, as its own flag says.
    HANDLE r = OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str());
    if (!r) return 2;
    const char* v = static_cast<const char*>(MapViewOfFile(r, FILE_MAP_READ, 0, 0, 3920));
    if (!v) return 3;
    if (MapViewOfFile(r, FILE_MAP_WRITE, 0, 0, 3920) || GetLastError() != ERROR_ACCESS_DENIED) return 4;
    // One byte more than the object has: 0 + 3921 > 3920.
    if (MapViewOfFile(r, FILE_MAP_READ, 0, 0, 3921) || GetLastError() != ERROR_ACCESS_DENIED) return 5;
    return std::strcmp(v + 100, "progress 42") == 0 ? 0 : 6;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  // A joining creator in another process sees the same block and learns that it existed.
  status = InChild([&] {
    HANDLE j = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 3920, name.c_str());
    if (!j || GetLastError() != ERROR_ALREADY_EXISTS) return 2;
    char* v = static_cast<char*>(MapViewOfFile(j, FILE_MAP_ALL_ACCESS, 0, 0, 3920));
    if (!v) return 3;
    v[0] = 'W';
    return 0;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The child wrote through its own view; MAP_SHARED makes the byte appear in the parent's.
  EXPECT_EQ(view[0], 'W');

  EXPECT_TRUE(UnmapViewOfFile(view));
  // The first call erased the view's entry, so the same address is now unknown.
  EXPECT_FALSE(UnmapViewOfFile(view));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
  EXPECT_TRUE(CloseHandle(h));
  // The creator's last handle is gone: the name is removed.
  SetLastError(0);
  EXPECT_EQ(OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(FileMapping, ReadOnlyViewsFaultOnWrite) {
  std::u16string name = UniqueName("ro");
  HANDLE h = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, name.c_str());
  ASSERT_NE(h, nullptr);
  int status = InChild([&] {
    HANDLE r = OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str());
    // volatile keeps the compiler from dropping the store below, whose result nobody reads.
    volatile char* v = static_cast<volatile char*>(MapViewOfFile(r, FILE_MAP_READ, 0, 0, 64));
    if (!v) return 2;
    ::close(2);  // the sanitizer's report is of no interest here
    v[0] = 1;
    return 0;
  });
  // The write faults (a sanitizer build reports the fault and exits with 1 instead).
  bool faulted = WIFSIGNALED(status) ? (WTERMSIG(status) == SIGSEGV || WTERMSIG(status) == SIGBUS)
                                     : WIFEXITED(status) && WEXITSTATUS(status) == 1;
  EXPECT_TRUE(faulted) << status;
  CloseHandle(h);
}

TEST(FileMapping, SameProcessJoinsAndViewsOutliveTheHandle) {
  std::u16string name = UniqueName("same");
  HANDLE a = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, name.c_str());
  SetLastError(0);
  // Joins the 16-byte block although 4096 is asked for; the handle is valid and the last error
  // alone tells that the block existed.
  HANDLE b = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name.c_str());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // The creator's size stays: a larger view is refused.
  EXPECT_EQ(MapViewOfFile(b, FILE_MAP_ALL_ACCESS, 0, 0, 4096), nullptr);
  char* va = static_cast<char*>(MapViewOfFile(a, FILE_MAP_ALL_ACCESS, 0, 0, 16));
  ASSERT_NE(va, nullptr);
  CloseHandle(a);
  CloseHandle(b);
  // Both handles are closed, yet the view still holds the Section and its memory stays mapped.
  va[3] = 'x';
  HANDLE c = OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str());  // the view keeps it alive
  ASSERT_NE(c, nullptr);
  // Size 0 maps all 16 bytes from offset 0.
  const char* vc = static_cast<const char*>(MapViewOfFile(c, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(vc, nullptr);
  EXPECT_EQ(vc[3], 'x');
  UnmapViewOfFile(vc);
  CloseHandle(c);
  UnmapViewOfFile(va);
  // va held the last reference, so unmapping it removed the name and the open finds nothing.
  EXPECT_EQ(OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
}

TEST(FileMapping, BadArguments) {
  EXPECT_EQ(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, u"x"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // The name is empty, which is refused just as the size of 0 above is; unnamed mappings are not
  // offered.
  EXPECT_EQ(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8, u""), nullptr);
  EXPECT_EQ(MapViewOfFile(reinterpret_cast<HANDLE>(12345), FILE_MAP_READ, 0, 0, 8), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
