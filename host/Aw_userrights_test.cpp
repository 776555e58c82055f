#include "host/Aw_userrights.h"

#include <gmock/gmock.h>

#include "host/Aw_testhost.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace QxTest;
using System::UnicodeString;

class RightsTest : public HostTest {
 protected:
  void SetUp() override {
    WriteBytes(temp.file("rights.ini"), "[Rights]\nGLOBAL.DB.5=0\n");
    HostTest::SetUp();
    // The rights file is read when the host starts.
    host.reset();
    Tavero::HostOptions options;
    options.RightsFile = temp.file("rights.ini");
    host = std::make_unique<Tavero::CHost>(options);
    host->Attach(&FUNDA, &FUNDA_RO, temp.file("addins/qx_test.so"));
    Connect();
  }
  static bool Ask(const UnicodeString& group, const UnicodeString& right, int action) {
    AW::CUserRights rights(0, 1);
    return rights.HasPrivilege(group, right, action, -1);
  }
};

TEST_F(RightsTest, EachQuestionLinksAndReleasesButLooksUpOnce) {
  EXPECT_FALSE(Ask(u"GLOBAL", u"DB", 5));
  EXPECT_TRUE(Ask(u"GLOBAL", u"DB", 6));
  EXPECT_TRUE(Ask(u"GLOBAL", u"NOT_KNOWN_HERE", 0));  // passed on; the host's answer
  EXPECT_EQ(CountOf("CUserRights.NewLink"), 3);
  EXPECT_EQ(CountOf("CUserRights.DelLink"), 3);
  EXPECT_EQ(Functions().LookupCount("CUserRights.HasPrivilege"), 1);
  EXPECT_THAT(CallsOf("CUserRights.HasPrivilege"), testing::Contains(testing::EndsWith(" GLOBAL NOT_KNOWN_HERE 0 -1")));
}

TEST_F(RightsTest, AHostErrorPassesAndTheTwinIsReleased) {
  const int before = host->ObjectCount();
  Functions().Add<"CUserRights", "HasPrivilege">(static_cast<AW::HostFn::HasPrivilege>(
                      [](int32_t, const UnicodeString*, const UnicodeString*, int32_t, int32_t) -> bool {
                        throw System::Sysutils::Exception(u"rights lost");
                      }));
  EXPECT_THROW(Ask(u"GLOBAL", u"DB", 5), System::Sysutils::Exception);
  EXPECT_EQ(host->ObjectCount(), before);
}

TEST_F(RightsTest, AFailingReleaseWhileAnErrorUnwindsLetsTheFirstErrorPass) {
  Functions().Add<"CUserRights", "DelLink">(static_cast<AW::HostFn::DelLink>([](int32_t) { throw System::Sysutils::Exception(u"link lost"); }));
  try {
    AW::CUserRights rights(0, 1);
    throw System::Sysutils::Exception(u"first");
  } catch (System::Sysutils::Exception& e) {
    EXPECT_EQ(e.Message, u"first");
  }
  // Outside an unwinding error the release error reaches the caller.
  EXPECT_THROW({ AW::CUserRights rights(0, 1); }, System::Sysutils::Exception);
}

TEST(HostRightsOption, AMissingRightsFileStopsTheHost) {
  TempDir temp;
  Tavero::HostOptions options;
  options.RightsFile = temp.file("none.ini");
  EXPECT_THROW(Tavero::CHost host(options), System::Sysutils::Exception);
  EXPECT_EQ(Tavero::CHost::CurrentOrNull(), nullptr);
}

}  // namespace
