/*
 * Installs a memory-manager table that records live blocks and forwards to the previous one,
 * checks that allocation calls reach it until the old table returns, then tests zero sizes, null
 * and expected leaks.
 */
#include "platform/rtl/Rtl_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace System;

namespace {

// A manager in front of the built-in one that records live blocks.
TMemoryManagerEx gPrev;
// Points at a local map of the running test, so it is valid only while that test runs.
std::map<void*, NativeInt>* gLive;

void* RecGet(NativeInt n) {
  void* p = gPrev.GetMem(n);
  (*gLive)[p] = n;
  return p;
}
int RecFree(void* p) {
  gLive->erase(p);
  return gPrev.FreeMem(p);
}
void* RecRealloc(void* p, NativeInt n) {
  // Erased first because the old address may be gone after the call; size 0 returns null and
  // records nothing.
  gLive->erase(p);
  void* r = gPrev.ReallocMem(p, n);
  if (r) (*gLive)[r] = n;
  return r;
}
void* RecAlloc(NativeInt n) {
  void* p = gPrev.AllocMem(n);
  (*gLive)[p] = n;
  return p;
}

}  // namespace

TEST(MemoryManager, ReplacedTableSeesEveryCall) {
  std::map<void*, NativeInt> live;
  gLive = &live;
  GetMemoryManager(gPrev);
  // Copying keeps the previous leak-registration entries.
  TMemoryManagerEx rec = gPrev;
  rec.GetMem = RecGet;
  rec.FreeMem = RecFree;
  rec.ReallocMem = RecRealloc;
  rec.AllocMem = RecAlloc;
  SetMemoryManager(rec);

  void* a = GetMem(8);
  void* z = AllocMem(16);
  EXPECT_EQ(live.size(), 2u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(static_cast<unsigned char*>(z)[i], 0);
  std::memset(a, 7, 8);
  ReallocMem(a, 64);
  // Byte 7 is the last of the original 8, so the contents survived growth.
  EXPECT_EQ(static_cast<unsigned char*>(a)[7], 7);
  EXPECT_EQ(live.at(a), 64);
  EXPECT_EQ(FreeMem(a), 0);
  EXPECT_EQ(FreeMem(z), 0);
  EXPECT_TRUE(live.empty());

  SetMemoryManager(gPrev);
  void* b = GetMem(4);
  EXPECT_TRUE(live.empty());  // the old table is no longer called
  FreeMem(b);
}

TEST(MemoryManager, SizesZeroAndExpectedLeaks) {
  EXPECT_EQ(GetMem(0), nullptr);
  EXPECT_EQ(AllocMem(0), nullptr);
  EXPECT_EQ(FreeMem(nullptr), 0);
  void* p = GetMem(10);
  ReallocMem(p, 0);
  EXPECT_EQ(p, nullptr);

  void* leak = GetMem(3);
  EXPECT_TRUE(RegisterExpectedMemoryLeak(leak));
  EXPECT_FALSE(RegisterExpectedMemoryLeak(leak));
  // Holds only if no expected leak was registered earlier in the process.
  EXPECT_EQ(ExpectedMemoryLeakCount(), 1);
  EXPECT_TRUE(UnregisterExpectedMemoryLeak(leak));
  EXPECT_FALSE(UnregisterExpectedMemoryLeak(leak));
  FreeMem(leak);
}
