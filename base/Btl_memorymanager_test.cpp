/*
 * Runs the recording memory manager on top of an instrumented base manager and checks block
 * contents, leak reports and forwarded calls. The fixture installs the base first and the recorder
 * over it, so a platform call such as GetMem goes through the recorder into the base. Freed memory
 * stays readable until TearDown, which lets the tests inspect fill bytes after a free. Reports are
 * compared as whole texts, and writing one also empties the record table, so a test's later
 * reports list only blocks obtained since.
 */
#include "base/Btl_memorymanager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/TestTemp.h"

namespace {

// The manager underneath the recorder. Its FreeMem keeps the memory until the test ends,
// so the bytes of freed blocks can still be read, and each block carries guard bytes behind
// its requested size that show any write beyond it.
constexpr size_t kGuard = 16;
// Differs from both fill values, 0x55 and 0xAA, so a fill of either kind that runs past the block
// shows.
constexpr unsigned char kGuardByte = 0xEE;

// The members are static because the platform table takes plain functions with no object to carry
// state. The tests therefore share this state, and TearDown has to reset it.
struct Base {
  // Entries stay after a free: GuardIntact needs the size of freed blocks, and TearDown releases
  // the memory by these keys.
  static inline std::map<void*, size_t> sizes;
  static inline std::vector<void*> kept;
  // How many of the next frees fail with result 5.
  static inline int failFrees = 0;
  static inline int calls = 0;
  static inline std::vector<void*> registered;

  static void* Get(NativeInt size) {
    ++calls;
    if (size <= 0) return nullptr;
    // For size 8 this takes 24 bytes, with the guard in bytes 8 to 23.
    auto* p = static_cast<unsigned char*>(std::malloc(size_t(size) + kGuard));
    std::memset(p + size, kGuardByte, kGuard);
    sizes[p] = size_t(size);
    return p;
  }
  static int Free(void* p) {
    ++calls;
    if (failFrees > 0) {
      --failFrees;
      return 5;
    }
    kept.push_back(p);
    return 0;
  }
  // A resize to a positive size always moves the block, even when it shrinks, so the old block
  // stays behind for inspection. Going from 32 to 4 bytes copies min(32, 4) = 4.
  static void* Realloc(void* p, NativeInt size) {
    if (!p) return Get(size);
    size_t old = sizes[p];
    if (size <= 0) {
      Free(p);
      return nullptr;
    }
    void* q = Get(size);
    std::memcpy(q, p, std::min(old, size_t(size)));
    Free(p);
    return q;
  }
  static void* Alloc(NativeInt size) {
    void* p = Get(size);
    if (p) std::memset(p, 0, size_t(size));
    return p;
  }
  static bool Register(void* p) {
    registered.push_back(p);
    return true;
  }
  static bool GuardIntact(void* p) {
    auto* b = static_cast<unsigned char*>(p) + sizes.at(p);
    for (size_t i = 0; i < kGuard; ++i)
      if (b[i] != kGuardByte) return false;
    return true;
  }
};

// The range is half-open: from 8 to 32 tests bytes 8 to 31.
bool AllBytes(const void* p, size_t from, size_t to, unsigned char value) {
  auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = from; i < to; ++i)
    if (b[i] != value) return false;
  return true;
}

// Prints the pointer through a stream as the report does, since the text form of a pointer depends
// on the standard library.
std::string Addr(const void* p) {
  std::ostringstream s;
  s << p;
  return s.str();
}

std::string Entry(const void* p, int size, const std::string& file, int line) {
  return "--------------------------------\r\nAddr    " + Addr(p) + "\r\nSize    " + std::to_string(size) + "\r\nFile    " +
         file + "\r\nLine    " + std::to_string(line) + "\r\n";
}

class DebugMemoryManager : public ::testing::Test {
 protected:
  void SetUp() override {
    System::GetMemoryManager(saved_);
    System::SetMemoryManager({Base::Get, Base::Free, Base::Realloc, Base::Alloc, Base::Register, nullptr});
    // Taken before Init, so it comes straight from the base and has no record.
    beforeInit_ = System::GetMem(8);
    std::memset(beforeInit_, 0x11, 8);
    BTL::CMemoryManager::Init();
    Report();  // starts from an empty table
  }
  void TearDown() override {
    // The platform gets its own manager back before the base's blocks disappear. Freeing by the
    // size table releases each block once, whether or not the test had freed it.
    System::SetMemoryManager(saved_);
    for (auto& [p, size] : Base::sizes) std::free(p);
    Base::sizes.clear();
    Base::kept.clear();
    Base::registered.clear();
    Base::failFrees = 0;
  }
  std::string Report() {
    EXPECT_EQ(BTL::CMemoryManager::LogLeaks(temp_.ufile("leaks.log")), 0);
    return QxTest::ReadBytes(temp_.file("leaks.log"));
  }

  System::TMemoryManagerEx saved_{};
  void* beforeInit_ = nullptr;
  QxTest::TempDir temp_;
};

TEST_F(DebugMemoryManager, FillsFreshAndFreedBlocksAndReportsWhatIsLeft) {
  void* got = System::GetMem(8);
  void* zeroed = System::AllocMem(16);
  void* newed = BTL::CMemoryManager::New(4, "unit.cpp", 12);
  EXPECT_TRUE(AllBytes(got, 0, 8, 0x55));
  // The recorder leaves AllocMem blocks unfilled, because callers rely on the zeros.
  EXPECT_TRUE(AllBytes(zeroed, 0, 16, 0x00));
  EXPECT_TRUE(AllBytes(newed, 0, 4, 0x55));

  EXPECT_EQ(System::FreeMem(got), 0);
  EXPECT_TRUE(AllBytes(got, 0, 8, 0xAA));
  EXPECT_TRUE(Base::GuardIntact(got));

  std::map<const void*, std::string> entries = {{zeroed, Entry(zeroed, 16, "Unknown File", -1)},
                                                {newed, Entry(newed, 4, "unit.cpp", 12)}};
  std::string expected = "2 Leaks\r\n";
  for (auto& [p, text] : entries) expected += text;  // ascending addresses
  EXPECT_EQ(Report(), expected);

  // The first report forgot them: only later blocks are listed.
  void* later = System::GetMem(16);
  EXPECT_EQ(Report(), "1 Leaks\r\n" + Entry(later, 16, "Unknown File", -1));
  EXPECT_EQ(Report(), "0 Leaks\r\n");

  // Freeing an unlisted block (forgotten by the report) fills nothing.
  std::memset(later, 0x22, 16);
  EXPECT_EQ(BTL::CMemoryManager::Delete(later), 0);
  EXPECT_TRUE(AllBytes(later, 0, 16, 0x22));
}

TEST_F(DebugMemoryManager, ASecondInitKeepsTheChainAsItIs) {
  BTL::CMemoryManager::Init();
  void* p = System::GetMem(8);
  EXPECT_EQ(System::FreeMem(p), 0);
  EXPECT_TRUE(AllBytes(p, 0, 8, 0xAA));
  EXPECT_EQ(Base::kept.back(), p);  // reached the base once, through one recorder
}

TEST_F(DebugMemoryManager, BlocksFromBeforeInitAreLeftAlone) {
  // With no record for the block, the recorder only forwards, and the moved block stays unrecorded
  // too. The 0x11 bytes therefore survive both the resize and the free.
  System::ReallocMem(beforeInit_, 4);
  EXPECT_EQ(System::FreeMem(beforeInit_), 0);
  EXPECT_TRUE(AllBytes(beforeInit_, 0, 4, 0x11));
  EXPECT_EQ(Report(), "0 Leaks\r\n");
}

TEST_F(DebugMemoryManager, ReallocatedBlocksAreRecordedWithTheirNewSize) {
  void* p = BTL::CMemoryManager::New(8, "grow.cpp", 3);
  std::memcpy(p, "abcdefgh", 8);
  System::ReallocMem(p, 32);
  EXPECT_EQ(std::memcmp(p, "abcdefgh", 8), 0);
  EXPECT_TRUE(AllBytes(p, 8, 32, 0x55));
  EXPECT_EQ(Report(), "1 Leaks\r\n" + Entry(p, 32, "grow.cpp", 3));

  // Shrinking: the part given up is filled as freed, and the final free fills the live size
  // only (the old, larger size would run past the block).
  void* q = BTL::CMemoryManager::New(32, nullptr, -1);
  // ReallocMem changes q to the new address, so the old one is kept here to look at the part given
  // up, bytes 4 to 31.
  void* big = q;
  System::ReallocMem(q, 4);
  EXPECT_TRUE(AllBytes(big, 4, 32, 0xAA));
  EXPECT_EQ(System::FreeMem(q), 0);
  EXPECT_TRUE(AllBytes(q, 0, 4, 0xAA));
  EXPECT_TRUE(Base::GuardIntact(q));

  // Realloc to 0 frees; realloc of null allocates like GetMem.
  void* r = BTL::CMemoryManager::New(8, nullptr, -1);
  System::ReallocMem(r, 0);
  EXPECT_EQ(r, nullptr);
  void* s = nullptr;
  System::ReallocMem(s, 6);
  EXPECT_TRUE(AllBytes(s, 0, 6, 0x55));
  // Only s is listed: the report above forgot p, while q and r were freed.
  EXPECT_EQ(Report(), "1 Leaks\r\n" + Entry(s, 6, "Unknown File", -1));
}

TEST_F(DebugMemoryManager, AFailedFreeKeepsTheRecordAndOtherCallsForward) {
  void* p = System::GetMem(8);
  Base::failFrees = 1;
  // A record goes only when the base answers 0, and the base's 5 comes back through Delete
  // unchanged.
  EXPECT_EQ(BTL::CMemoryManager::Delete(p), 5);
  EXPECT_EQ(Report(), "1 Leaks\r\n" + Entry(p, 8, "Unknown File", -1));

  // The base gives null for size 0, so there is nothing to fill or record.
  EXPECT_EQ(BTL::CMemoryManager::New(0, "zero.cpp", 1), nullptr);
  EXPECT_TRUE(System::RegisterExpectedMemoryLeak(p));
  EXPECT_EQ(Base::registered, std::vector<void*>{p});
  EXPECT_FALSE(System::UnregisterExpectedMemoryLeak(p));  // the base has none
}

TEST_F(DebugMemoryManager, AReportThatCannotBeWrittenStillForgetsTheRecords) {
  void* p = System::GetMem(8);
  // The folder does not exist, so the stream fails to open, yet the record of p is dropped.
  EXPECT_EQ(BTL::CMemoryManager::LogLeaks(temp_.ufile("missing/leaks.log")), 0);
  EXPECT_EQ(Report(), "0 Leaks\r\n");
  System::FreeMem(p);
}

TEST_F(DebugMemoryManager, DefaultReportGoesIntoTheProgramFolder) {
  ASSERT_NE(Vcl::Forms::Application, nullptr);
  UnicodeString exe = Vcl::Forms::Application->ExeName();
  // Only the folder part of this path is used, so no such program has to exist. The name is global
  // state and is put back right after the report.
  Vcl::Forms::Application->SetExeName(temp_.ufile("prog"));
  void* p = System::GetMem(3);
  EXPECT_EQ(BTL::CMemoryManager::LogLeaks(), 0);
  Vcl::Forms::Application->SetExeName(exe);
  EXPECT_EQ(QxTest::ReadBytes(temp_.file("MemLeaks.log")), "1 Leaks\r\n" + Entry(p, 3, "Unknown File", -1));
}

TEST_F(DebugMemoryManager, StressRunsThroughTheManagerAndLeavesNothing) {
  // The counter is not reset between tests, so only the difference counts. The 5000 temporary
  // copies alone account for 10000 calls, one get and one free each; the growing block adds the
  // rest.
  int before = Base::calls;
  BTL::CMemoryManager::StressMemoryManager();
  EXPECT_GT(Base::calls - before, 10000);
  EXPECT_EQ(Report(), "0 Leaks\r\n");
}

}  // namespace
