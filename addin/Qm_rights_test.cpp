/*
 * Runs the rights functions against the in-process host, whose answers come from a small rights
 * file written for each case. The host's call log shows which questions were asked and how often,
 * and the scripted UI driver's log shows which boxes appeared. The order in Start matters: host
 * first, then the database, then an empty log, so that the counts cover the test's own calls.
 */
#include "addin/Qm_rights.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "addin/Qm_i18n.h"
#include "addin/Qm_testhost.h"

namespace {

using namespace QxTest;
using namespace QUORV_M;

// Each test starts the host with its rights file.
class UserRights : public AddInShellTest {
 protected:
  void Start(const std::string& rights) {
    AddInShellTest::Start(rights);
    db = std::make_unique<AW::CRoDatabase>(0, 1);
    Tavero::CHostFunctions::Instance().ClearLog();
  }
  // The database object goes before the host it was made under. Tests that loop over cases call
  // this themselves, and the framework calls it again at the end; resetting empty pointers does
  // nothing.
  void TearDown() override {
    db.reset();
    Stop();
  }
  static std::string T(int id) { return Text(Ci18n().GetString(id)); }
  std::unique_ptr<AW::CRoDatabase> db;
};

TEST_F(UserRights, GlobalRightsAskTheirGroupRightAndAction) {
  const struct {
    const char* file;
    bool import, exportRight, testing;
  } cases[] = {
      {"", true, true, true},
      {"[Rights]\nGLOBAL.DB.5=0\n", false, true, true},
      {"[Rights]\nGLOBAL.DB.6=0\n", true, false, true},
      {"[Rights]\nGLOBAL.EIS_TESTING.0=0\nGLOBAL.DB.0=0\n", true, true, false},
  };
  for (const auto& c : cases) {
    Start(c.file);
    EXPECT_EQ(HasImportRight(), c.import) << c.file;
    EXPECT_EQ(HasExportRight(), c.exportRight) << c.file;
    EXPECT_EQ(HasTestingRight(), c.testing) << c.file;
    // One link for each of the three questions, and as many released: no user-rights object
    // outlives its question.
    EXPECT_EQ(Calls("CUserRights.NewLink"), 3);
    EXPECT_EQ(Calls("CUserRights.DelLink"), 3);
    // Without this the next Start would build a new host while the old one still exists, because
    // the pointer is replaced after the new object is made.
    TearDown();
  }
  Start("");
  HasTestingRight();
  EXPECT_THAT(Tavero::CHostFunctions::Instance().Calls(),
              testing::Contains(testing::HasSubstr(" GLOBAL EIS_TESTING 0 -1")));
}

TEST_F(UserRights, ChecksGiveTheTablesTextOfTheirKind) {
  // A bare class number refuses every kind, and a number with a suffix refuses that kind: 173.2 is
  // edit on 173, and 1.5 is import on 1.
  Start("[Classes]\n244=0\n173.2=0\n161=0\n1.5=0\n");
  const auto check = [&](auto fn, int cls, bool granted, int id) {
    // Filled on purpose, so that the granted cases prove that the check empties the message.
    UnicodeString message = u"left over";
    EXPECT_EQ(fn(QHRO::EClass(cls), message, db.get()), granted) << cls;
    EXPECT_EQ(Text(message), id ? T(id) : "") << cls;
  };
  check(CheckCreatePrivilege, 244, false, 600020015);
  check(CheckEditPrivilege, 244, false, 600020014);
  check(CheckImportPrivilege, 244, false, 700020273);
  check(CheckEditPrivilege, 173, false, 0);  // no edit text for this table
  check(CheckCreatePrivilege, 173, true, 0);
  check(CheckEditPrivilege, 161, false, 0);  // not an import table
  check(CheckImportPrivilege, 1, false, 700020258);
  check(CheckCreatePrivilege, 1, true, 0);
  EXPECT_FALSE(HasCreatePrivilege(QHRO::EClass(244), db.get()));
  EXPECT_TRUE(HasEditPrivilege(QHRO::EClass(1), db.get()));
  EXPECT_FALSE(HasImportPrivilege(QHRO::EClass(1), db.get()));
  EXPECT_FALSE(T(600020015).empty());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(UserRights, ImportRightsListTheMissingCreatePrivilegesInTableOrder) {
  // Class 1 comes first in the file but 244 comes first in the table, and the expected box follows
  // the table.
  Start("[Classes]\n1.1=0\n244.1=0\n");
  EXPECT_FALSE(CheckImportRights(db.get()));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], T(600020090) + T(600020015) + T(600020042) + T(600020091));
  EXPECT_EQ(ui.Log()[0].flags, int(MB_OK | MB_ICONINFORMATION));
  EXPECT_EQ(ui.Log()[0].caption, Vcl::Forms::Application->Title());
  // 57 questions although the first one is already refused.
  EXPECT_EQ(Calls("_CRoDatabase.HasPrivilege"), 19 * 3);
}

TEST_F(UserRights, ImportRightsWithoutAnyTextRefuseSilently) {
  const struct {
    const char* file;
    bool allowed;
  } cases[] = {{"", true}, {"[Classes]\n173.2=0\n176.2=0\n", false}};
  // Classes 173 and 176 have no edit text, so the second case is refused with nothing to show.
  for (const auto& c : cases) {
    Start(c.file);
    EXPECT_EQ(CheckImportRights(db.get()), c.allowed) << c.file;
    EXPECT_TRUE(Boxes().empty()) << c.file;
    TearDown();
  }
}

}  // namespace
