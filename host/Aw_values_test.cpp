/*
 * Tests the result record, the host proxies and the small vectors. The proxy tests run on the
 * recording host of HostTest: after Connect(), its call log shows which links were made and
 * released, under which class name and in which order. Entry points are fetched by name through
 * KW::GetFunction and cast to their ProxyEntry types before they are called. The record and vector
 * tests need no host.
 */
#include "host/Aw_values.h"

#include <gmock/gmock.h>

#include "host/Aw_testhost.h"
#include "host/Kw_functionexportmap.h"

namespace {

using namespace QxTest;
using AW::CPwrInstResult;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(PwrInstResult, ConstructorsSetIdFlagAndCode) {
  struct Case {
    CPwrInstResult result;
    int flag, code;
    const char16_t* value;
    const char16_t* second;
  };
  const Case cases[] = {
      {CPwrInstResult(), 0, 0, u"", u""},
      {CPwrInstResult(u"0.35"), 1, 1000, u"0.35", u""},
      {CPwrInstResult(20000, u"OK", u"x"), 0, 20000, u"OK", u"x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.FId, -1);
    EXPECT_EQ(c.result.FFlag, c.flag);
    EXPECT_EQ(c.result.FCode, c.code);
    EXPECT_EQ(c.result.FValue, c.value);
    EXPECT_EQ(c.result.FSecond, c.second);
  }
}

TEST_F(HostTest, ResultsEntriesAnswerWithoutTheObject) {
  auto version = [](const char* cls) {
    return reinterpret_cast<AW::ProxyEntry::Version>(KW::GetFunction(cls, "GetVersion"));
  };
  ASSERT_NE(version("CResults"), nullptr);
  EXPECT_EQ(version("CResults")(nullptr), 1);
  auto buffer = reinterpret_cast<AW::ProxyEntry::TransferBuffer>(KW::GetFunction("CResults", "GetTransferBuffer"));
  ASSERT_NE(buffer, nullptr);
  const int32_t data[] = {-77, 5};
  // The answer is the first integer of the buffer, so {-77, 5} gives -77; a null buffer gives 0.
  EXPECT_EQ(buffer(nullptr, data), -77);
  EXPECT_EQ(buffer(nullptr, nullptr), 0);
}

TEST_F(HostTest, ValueProxiesLinkAndReleaseUnderTheirOwnHostNames) {
  Connect();
  {
    AW::CValues values(0, 1);
    AW::CResults results(0, 1);
    AW::CValues unlinked(0, 0);
    EXPECT_EQ(unlinked.GetHandle(), 0);
  }
  // Four calls, not six: handle 0 with create flag 0 makes no link and leaves none to release.
  // Locals are destroyed in reverse order, so the results link goes before the values link.
  ASSERT_EQ(Calls().size(), 4u);
  EXPECT_EQ(Calls()[0].rfind("CValues.NewLink ", 0), 0u);
  EXPECT_EQ(Calls()[1].rfind("CResults.NewLink ", 0), 0u);
  EXPECT_EQ(Calls()[2].rfind("CResults.DelLink ", 0), 0u);
  EXPECT_EQ(Calls()[3].rfind("CValues.DelLink ", 0), 0u);
}

TEST_F(HostTest, FactoriesLinkAndNewObjectWrapsTheHostsHandle) {
  Connect();
  const Tavero::RegisteredClass* values = host->FindClass("AW::CValues");
  ASSERT_NE(values, nullptr);
  auto* made = static_cast<AW::CValues*>(values->Factory(0));
  EXPECT_NE(made->GetHandle(), 0);
  EXPECT_EQ(CountOf("CValues.NewLink"), 1);
  auto newObject = reinterpret_cast<AW::ProxyEntry::NewObject>(KW::GetFunction("CResults", "NewObject"));
  auto delObject = reinterpret_cast<AW::ProxyEntry::DelObject>(KW::GetFunction("CResults", "DelObject"));
  void* wrapped = newObject(made->GetHandle());
  EXPECT_EQ(static_cast<AW::CResults*>(wrapped)->GetHandle(), made->GetHandle());
  delObject(wrapped);
  // Wrapping an existing handle and deleting the wrapper both leave the host alone; the link stays
  // with made and is released with it.
  EXPECT_EQ(CountOf("CResults"), 0);
  delete made;
  EXPECT_EQ(CountOf("CValues.DelLink"), 1);
}

TEST(SimpleVector, GrowsByItsStepAndNeverShrinks) {
  AW::CIntVector v;
  EXPECT_EQ(v.capacity(), 0u);
  EXPECT_EQ(v.getGrowBy(), 16);
  // The 17th element passes the first step of 16, so the capacity becomes 32.
  for (int i = 0; i < 17; ++i) v.push_back(i * 3);
  EXPECT_EQ(v.getCount(), 17);
  EXPECT_EQ(v.capacity(), 32u);
  EXPECT_EQ(v[16], 48);
  v.reserve(8);
  v.reserve(0);
  EXPECT_EQ(v.capacity(), 32u);
  AW::CIntVector sized(40);
  EXPECT_EQ(sized.capacity(), 40u);
  EXPECT_EQ(sized.getCount(), 0);
  UTL::GSimpleVector<int> copy(v);
  EXPECT_EQ(copy.getCount(), 17);
  EXPECT_EQ(copy[5], 15);
}

}  // namespace
