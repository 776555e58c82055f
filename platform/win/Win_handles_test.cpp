/*
 * Follows an object from AddHandle to its destruction, using a probe that reports when its
 * destructor runs, and checks that a closed handle value does not come back.
 */
#include "platform/win/Win_handles.h"

#include <gtest/gtest.h>

namespace {

struct Probe : Win::KernelObject {
  explicit Probe(bool& gone) : gone_(gone) {}
  ~Probe() override { gone_ = true; }
  // Refers to a local of the test, which must therefore outlive the object.
  bool& gone_;
};

TEST(Handles, CloseFreesTheObjectOnceAndOnlyKnownHandlesClose) {
  bool gone = false;
  HANDLE h = Win::AddHandle(std::make_shared<Probe>(gone));
  ASSERT_NE(h, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_NE(Win::FindHandleAs<Probe>(h), nullptr);

  // A user still working on the object keeps it alive past CloseHandle.
  auto inUse = Win::FindHandleAs<Probe>(h);
  // Closing succeeds, yet only the table's reference goes; the probe is destroyed at the reset
  // below.
  EXPECT_EQ(CloseHandle(h), TRUE);
  EXPECT_FALSE(gone);
  EXPECT_EQ(Win::FindHandle(h), nullptr);
  inUse.reset();
  EXPECT_TRUE(gone);

  // Cleared first, so an older error cannot satisfy the check.
  SetLastError(0);
  EXPECT_EQ(CloseHandle(h), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(CloseHandle(INVALID_HANDLE_VALUE), FALSE);
  EXPECT_EQ(CloseHandle(nullptr), FALSE);
}

TEST(Handles, ValuesAreNotReused) {
  bool a = false, b = false;
  HANDLE first = Win::AddHandle(std::make_shared<Probe>(a));
  CloseHandle(first);
  HANDLE second = Win::AddHandle(std::make_shared<Probe>(b));
  EXPECT_NE(first, second);
  CloseHandle(second);
}

}  // namespace
