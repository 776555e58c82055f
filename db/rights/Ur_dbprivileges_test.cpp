// The database library's questions to the rights model: granted without a model, answered
// by the "GLOBAL" module of one, refused by a model without it.
#include "db/rights/Ur_dbprivileges.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/RightsModel.h"

namespace {

using QxTest::User;

std::string S(const System::UnicodeString& s) { return s.ToUtf8(); }

const auto kDb0 = DB::EDbPrivilege(0), kDb1 = DB::EDbPrivilege(1);

TEST(DbPrivileges, WithoutAModelEverythingIsGranted) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  EXPECT_EQ(0, DB::GetCurUserNo());
  EXPECT_EQ("", S(DB::GetCurUserName()));
  EXPECT_TRUE(DB::HasDbPrivilege(kDb1));
  EXPECT_NO_THROW(DB::CheckDbPrivilege(kDb1));
  EXPECT_NO_THROW(DB::CheckDbPrivilege(*UR::AUserRights::Get(), kDb1));
  EXPECT_TRUE(DB::DbRefusalDialog(kDb1, UR::rdtWarning));
  EXPECT_NO_THROW(DB::CheckDbFilterPrivilege(DB::dbfDeleteFilter, 8));
  EXPECT_TRUE(DB::HasRpliPrivilege(DB::rpliDeleteReplicatedRecord));
  EXPECT_NO_THROW(DB::CheckRpliPrivilege(DB::rpliDeleteReplicatedRecord));
  EXPECT_TRUE(ui.Log().empty());
}

class DbPrivilegesModel : public ::testing::Test {
 protected:
  DbPrivilegesModel() {
    c_.grants[7][u"DBFILTER"] = {4};
    QxTest::InitFromFiles(
        rights_, tmp_,
        "[MAIN]\r\nModules=GLOBAL\r\n[GLOBAL]\r\nClasses=DB,DBFILTER,RPLI\r\n"
        "DB.P=Connect,Export\r\nDB.D=1,0\r\nDB.R=1,2\r\nDB.H=31,32\r\n"
        "DBFILTER.P=Edit,Save,Delete,Rename,Own\r\nDBFILTER.D=1,1,0,0,0\r\nDBFILTER.O=0,0,1,1,-1\r\n"
        "RPLI.D=1,1,1,0\r\n",
        "[MAIN]\r\nModules=Global\r\n[GLOBAL]\r\nClasses=Database,Filters,Replication\r\n"
        "[REFUSALS]\r\n000000001=No connection\r\n000000002=No export from the %s\r\n");
    UR::CUrUser u = User(7, 5);
    u.UserName = u"anna";
    rights_.SetUser(u);
  }
  QxTest::TempDir tmp_;
  QxTest::RightsCounters c_;
  QxTest::TestRights rights_{c_};
};

TEST_F(DbPrivilegesModel, TheGlobalModuleAnswers) {
  EXPECT_EQ(7, DB::GetCurUserNo());
  EXPECT_EQ("anna", S(DB::GetCurUserName()));
  EXPECT_TRUE(DB::HasDbPrivilege(kDb0));
  EXPECT_FALSE(DB::HasDbPrivilege(kDb1));
  EXPECT_NO_THROW(DB::CheckDbPrivilege(kDb0));
  try {
    DB::CheckDbPrivilege(kDb1);
    ADD_FAILURE() << "not refused";
  } catch (UR::XPrivilege& e) {
    EXPECT_EQ("No export from the Database", S(e.Message));
    EXPECT_EQ(32, e.HelpContext);
  }
  EXPECT_FALSE(DB::HasRpliPrivilege(DB::rpliDeleteReplicatedRecord));
  EXPECT_THROW(DB::CheckRpliPrivilege(DB::rpliDeleteReplicatedRecord), UR::XPrivilege);

  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  EXPECT_TRUE(DB::DbRefusalDialog(kDb0, UR::rdtError));
  EXPECT_TRUE(ui.Log().empty());
  EXPECT_FALSE(DB::DbRefusalDialog(kDb1, UR::rdtError));
  ASSERT_EQ(1u, ui.Log().size());
  EXPECT_EQ("No export from the Database", S(ui.Log()[0].text));
  EXPECT_EQ(32, ui.Log()[0].helpContext);
  EXPECT_EQ(int(UR::rdtError), ui.Log()[0].flags);
}

TEST_F(DbPrivilegesModel, AUserDeletesHisOwnSavedFilterOnly) {
  const struct {
    int userNo;
    DB::EDbFilterPrivilege p;
    int owner;
    bool granted;
  } cases[] = {
      {7, DB::dbfDeleteFilter, 7, true},  {7, DB::dbfDeleteFilter, 8, false}, {7, DB::dbfDeleteFilter, -1, false},
      {7, DB::dbfRenameFilter, 7, true},  {7, DB::dbfSaveFilter, 8, true},    {7, DB::dbfEditFilter, -1, true},
      {8, DB::dbfDeleteFilter, 8, false},  // no owner privilege
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.userNo) + " " + std::to_string(int(c.p)) + " " + std::to_string(c.owner));
    rights_.SetUser(User(c.userNo, 5));
    if (c.granted) {
      EXPECT_NO_THROW(DB::CheckDbFilterPrivilege(c.p, c.owner));
    } else {
      EXPECT_THROW(DB::CheckDbFilterPrivilege(c.p, c.owner), UR::XPrivilege);
    }
  }
}

TEST(DbPrivilegesModelWithoutGlobal, RefusesAllButTheAdministrator) {
  QxTest::TempDir tmp;
  QxTest::RightsCounters c;
  QxTest::TestRights rights(c);
  QxTest::InitFromFiles(rights, tmp, "[MAIN]\r\nModules=SALES\r\n", "[MAIN]\r\nModules=Sales\r\n");
  rights.SetUser(User(7, 5));
  EXPECT_FALSE(DB::HasDbPrivilege(kDb0));
  EXPECT_FALSE(DB::HasRpliPrivilege(DB::rpliDeleteReplicatedRecord));
  try {
    DB::CheckDbFilterPrivilege(DB::dbfSaveFilter, 7);
    ADD_FAILURE() << "not refused";
  } catch (UR::XPrivilege& e) {
    EXPECT_EQ("Privilege 1 of class \"DBFILTER\" in module \"GLOBAL\" is not granted.", S(e.Message));
    EXPECT_EQ(0, e.HelpContext);
    EXPECT_EQ(nullptr, e.Object);
  }
  // The model given, not the current one.
  QxTest::TestRights aside(c, true);
  EXPECT_EQ(&rights, UR::AUserRights::Get());
  EXPECT_THROW(DB::CheckDbPrivilege(aside, kDb0), UR::XPrivilege);
  aside.SetUser(User(1, -1));
  EXPECT_NO_THROW(DB::CheckDbPrivilege(aside, kDb0));
  rights.SetUser(User(1, -1));
  EXPECT_TRUE(DB::HasDbPrivilege(kDb0));
  EXPECT_NO_THROW(DB::CheckRpliPrivilege(DB::rpliDeleteReplicatedRecord));
}

}  // namespace
