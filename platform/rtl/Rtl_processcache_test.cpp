/*
 * Checks when cached values are computed again, using lambdas that count their calls so that a
 * recomputation shows as a higher number. The tests move the generation with Drop() or by changing
 * PLATFORM_ROOT and HOME, then look at what Get, Find or an older reference gives. ScopedEnv
 * restores the variable at the end of its scope, because the environment and the counters are
 * shared by the whole process.
 */
#include "platform/rtl/Rtl_processcache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace System::ProcessCaches;

// Sets an environment variable for the scope and restores it.
class ScopedEnv {
 public:
  // The old text is copied before setenv runs, since that call may invalidate the pointer from
  // getenv. A null value unsets the variable for the scope.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Not copied, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ProcessCaches, AValueIsKeptUntilADropOrAChangeOfTheInstallation) {
  TCached<int> cache;
  int computed = 0;
  auto compute = [&] { return ++computed; };
  EXPECT_EQ(cache.Get(compute), 1);
  EXPECT_EQ(cache.Get(compute), 1);
  {
    // Another variable of the environment changes nothing.
    ScopedEnv other("QX_PROCESSCACHE_TEST_OTHER", "x");
    EXPECT_EQ(cache.Get(compute), 1);
  }
  Drop();
  EXPECT_EQ(cache.Get(compute), 2);
  {
    ScopedEnv root("PLATFORM_ROOT", "/tmp/qx-processcache-a");
    EXPECT_EQ(cache.Get(compute), 3);
    EXPECT_EQ(cache.Get(compute), 3);
    // The same value set again is no change.
    setenv("PLATFORM_ROOT", "/tmp/qx-processcache-a", 1);
    EXPECT_EQ(cache.Get(compute), 3);
    setenv("PLATFORM_ROOT", "/tmp/qx-processcache-b", 1);
    EXPECT_EQ(cache.Get(compute), 4);
    // Going from set to absent counts as a change too.
    unsetenv("PLATFORM_ROOT");
    EXPECT_EQ(cache.Get(compute), 5);
  }
  // Reset stores generation 0, which differs from the counters that start at 1, so the next Get
  // computes again without a drop.
  cache.Reset();
  EXPECT_GT(cache.Get(compute), 5);
}

TEST(ProcessCaches, FindAndSetHoldOnlyForTheGeneration) {
  TCached<std::string> cache;
  EXPECT_EQ(cache.Find(), nullptr);
  cache.Set("kept");
  ASSERT_NE(cache.Find(), nullptr);
  EXPECT_EQ(*cache.Find(), "kept");
  Drop();
  EXPECT_EQ(cache.Find(), nullptr);
}

TEST(ProcessCaches, ACacheThatFollowsOnlyDropsIgnoresTheEnvironment) {
  TCached<int, false> cache;
  int computed = 0;
  auto compute = [&] { return ++computed; };
  EXPECT_EQ(cache.Get(compute), 1);
  ScopedEnv home("HOME", "/tmp/qx-processcache-home");
  EXPECT_EQ(cache.Get(compute), 1);
  // Not even once the environment was looked at.
  const uint64_t before = Generation();
  EXPECT_EQ(cache.Get(compute), 1);
  Drop();
  EXPECT_EQ(cache.Get(compute), 2);
  EXPECT_NE(Generation(), before);
}

TEST(ProcessCaches, ObjectsOfEarlierGenerationsStayValid) {
  TCachedObject<std::string> holder;
  int made = 0;
  auto make = [&] { return std::make_unique<std::string>("object " + std::to_string(++made)); };
  const std::string& first = holder.Get(make);
  EXPECT_EQ(&holder.Get(make), &first);
  Drop();
  // The holder's vector may move its unique_ptrs as it grows, but the strings they point to stay
  // where they are.
  const std::string& second = holder.Get(make);
  EXPECT_NE(&second, &first);
  EXPECT_EQ(first, "object 1");
  EXPECT_EQ(second, "object 2");
}

}  // namespace
