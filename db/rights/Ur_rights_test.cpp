// The rights model built from definitions files by a test model: modules, classes and
// their numbers, the check with the administrator and owner rules, lazy loading and its
// failures, user changes, refusal texts, the refusal dialog and the exception.
#include "db/rights/Ur_rights.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/data/Data_client.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/RightsModel.h"

namespace {

using QxTest::User;
using UR::AUserRights;
using UR::CPrivilege;

// Turns the text into UTF-8 so that it compares with plain literals and is readable in a failure
// message.
std::string S(const System::UnicodeString& s) { return s.ToUtf8(); }

const char kDefinitions[] =
    "[MAIN]\r\nModules=SALES,TABLES,SALES\r\n"
    "[SALES]\r\nClasses=ORDER,INVOICE,ORDER,NOOBJ\r\n"
    "ORDER.P=Read,Write,Print,Delete,Own,Extra\r\nORDER.R=1,2,3,4\r\nORDER.H=11,12,13,14\r\n"
    "ORDER.D=1,0,0,0,0\r\nORDER.O=0,1,0,1,-1\r\n"
    "INVOICE.P=Read\r\nNOOBJ.P=Read\r\nNOOBJ.D=1\r\n"
    "[TABLES]\r\nClassKind=1\r\nPrivileges=Select,Insert\r\nRefusals=5,6\r\nRefusalsDS=5,7\r\n"
    "HelpContexts=21,22\r\nDefaultPrivilegeFlags=0,0\r\n";
// Labels follow the positions of the definitions, so the label of the second SALES has to be there
// but must not show up in any list. Refusal number 1 is found under the key 000000001.
const char kLabels[] =
    "[MAIN]\r\nModules=Sales,Tables,[\"Sales again\"]\r\n"
    "[SALES]\r\nClasses=Order,Invoice,Order2,NoObject\r\n"
    "[REFUSALS]\r\n000000001=%s\r\n000000002=Writing refused\r\n000000003=%d %s %n\r\n000000004=100%%\r\n"
    "000000005=No select on %s\r\n000000006=No insert on %s\r\n000000007=Not this record of %s\r\n";

// A model with two modules, built anew for each test. rights_ gets a reference to the counters, so
// c_ is declared before it and outlives it; modules freed at the end can still be counted.
class RightsModel : public ::testing::Test {
 protected:
  RightsModel() {
    // The table names and the class without object have to be set before InitFromFiles, which
    // builds the classes. T_A is listed twice on purpose.
    c_.tables = {u"T_A", u"T_B", u"T_A"};
    c_.noObject = {u"NOOBJ"};
    // Grants are listed by user number and class. User 0 holds the owner privilege 4 like user 7,
    // so a refusal for owner 0 cannot come from a missing grant.
    c_.grants[7][u"ORDER"] = {4};
    c_.grants[0][u"ORDER"] = {4};
    c_.grants[9][u"ORDER"] = {1, 2, 3};
    QxTest::InitFromFiles(rights_, tmp_, kDefinitions, kLabels);
  }
  QxTest::TempDir tmp_;
  QxTest::RightsCounters c_;
  QxTest::TestRights rights_{c_};
  UR::AUrModule* Sales() { return rights_.GetModule(u"SALES"); }
};

TEST_F(RightsModel, BuildsTheModulesOfTheFiles) {
  EXPECT_EQ(&rights_, AUserRights::Get());
  // Three names in the file give two modules.
  ASSERT_EQ(2, rights_.getCount());
  // The second SALES and the second class of each name are freed at once.
  EXPECT_EQ(1, c_.modulesFreed);
  // The first SALES drops its second ORDER, which is 1. The second SALES drops its own second
  // ORDER and then its three remaining classes, which makes 5. The repeated T_A is the sixth.
  EXPECT_EQ(6, c_.classesFreed);

  TStringList list;
  // The old entry shows that the list is cleared before it is filled.
  list.Add(u"old");
  rights_.GetModuleNames(&list);
  EXPECT_EQ("SALES,TABLES", S(list.CommaText()));
  EXPECT_EQ(reinterpret_cast<System::TObject*>(rights_.getModule(1)), list.Objects(1));
  rights_.GetModuleLabels(&list);
  EXPECT_EQ("Sales,Tables", S(list.CommaText()));

  UR::AUrModule* sales = Sales();
  EXPECT_EQ("Sales", S(sales->Label));
  EXPECT_EQ(UR::ckObjectClasses, sales->ClassKind);
  EXPECT_EQ(100, sales->getModuleNo());
  sales->GetClassNames(&list);
  EXPECT_EQ("ORDER,INVOICE,NOOBJ", S(list.CommaText()));
  sales->GetClassLabels(&list);
  EXPECT_EQ("Order,Invoice,NoObject", S(list.CommaText()));
  // NOOBJ is fourth in the file, but its number ends in 2: the dropped second ORDER takes up no
  // position.
  EXPECT_EQ(1002, sales->GetClass(u"NOOBJ")->getClassNo());
  EXPECT_EQ(nullptr, sales->GetClass(u"order"));  // names are exact

  UR::AUrModule* tables = rights_.GetModule(u"TABLES");
  EXPECT_EQ(UR::ckTableClasses, tables->getClass(1)->getClassKind());
  EXPECT_EQ(101, tables->getModuleNo());
  tables->GetClassLabels(&list);
  // CommaText puts quotes around entries that contain a space.
  EXPECT_EQ("\"Table T_A\",\"Table T_B\"", S(list.CommaText()));
  EXPECT_EQ(1011, tables->GetClass(u"T_B")->getClassNo());
  // The classes of a table module share its vocabulary.
  EXPECT_EQ(1, rights_.GetPrivilegeNo(u"TABLES", u"T_B", u"INSERT"));
  // Privilege names are found in any case, here delete for Delete, while the class lookup above
  // does not find order for ORDER.
  EXPECT_EQ(3, rights_.GetPrivilegeNo(u"SALES", u"ORDER", u"delete"));
  EXPECT_EQ(-1, rights_.GetPrivilegeNo(u"SALES", u"NOPE", u"Read"));
  EXPECT_EQ(-1, rights_.GetPrivilegeNo(u"NOPE", u"ORDER", u"Read"));
}

// Each row runs the three forms of the check for one user. has includes the owner rule and hasX
// leaves it out, so the two differ only where ownership grants the privilege: user 7 with ORDER 3
// and owner 7 gives true and false.
TEST_F(RightsModel, TheCheckTable) {
  const struct {
    int userNo;
    int64_t group;
    const char16_t *module, *cls;
    int no, owner;
    bool has, hasX;
  } cases[] = {
      // The administrator passes everything, also what no object would grant.
      {1, -1, u"SALES", u"ORDER", 3, -1, true, true},
      {1, -1, u"SALES", u"ORDER", 32, -1, true, true},
      {1, -1, u"SALES", u"NOOBJ", 0, -1, true, true},
      {1, -1, u"SALES", u"NOPE", 0, -1, true, true},
      {1, -1, u"NOPE", u"ORDER", 0, -1, true, true},
      // User 7 holds the default 0 and the owner privilege 4; owners get 1 and 3.
      {7, 5, u"SALES", u"ORDER", 0, -1, true, true},
      {7, 5, u"SALES", u"ORDER", 3, 7, true, false},
      {7, 5, u"SALES", u"ORDER", 3, 8, false, false},
      {7, 5, u"SALES", u"ORDER", 3, -1, false, false},
      {7, 5, u"SALES", u"ORDER", 1, 7, true, false},
      {7, 5, u"SALES", u"ORDER", 2, 7, false, false},
      {7, 5, u"SALES", u"ORDER", 5, 7, false, false},
      {7, 5, u"SALES", u"ORDER", 32, 7, false, false},
      {7, 5, u"SALES", u"ORDER", -1, 7, false, false},
      // Without the owner privilege the owner gets nothing.
      {8, 5, u"SALES", u"ORDER", 3, 8, false, false},
      // Grants beyond the defaults.
      {9, 5, u"SALES", u"ORDER", 3, -1, true, true},
      // Owner 0 and -1 are no owners, also for user 0 who holds the owner privilege.
      {0, 5, u"SALES", u"ORDER", 3, 0, false, false},
      {0, 5, u"SALES", u"ORDER", 4, 0, true, true},
      // No default flags: nothing held before the grants.
      {7, 5, u"SALES", u"INVOICE", 0, -1, false, false},
      {7, 5, u"TABLES", u"T_A", 0, -1, false, false},
      // What the model does not know, and a class without object, is refused.
      {7, 5, u"SALES", u"NOOBJ", 0, 7, false, false},
      {7, 5, u"SALES", u"NOPE", 0, -1, false, false},
      {7, 5, u"NOPE", u"ORDER", 0, -1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("user " + std::to_string(c.userNo) + " " + S(c.module) + "." + S(c.cls) + " " +
                 std::to_string(c.no) + " owner " + std::to_string(c.owner));
    // Rows with the same user keep the loaded objects, and a new user drops them. The rows
    // therefore also run against objects that earlier rows have loaded.
    rights_.SetUser(User(c.userNo, c.group));
    EXPECT_EQ(c.has, rights_.HasPrivilege(c.module, c.cls, c.no, c.owner));
    EXPECT_EQ(c.hasX, rights_.HasPrivilegeX(c.module, c.cls, c.no, c.owner));
    // CheckPrivilege has to agree with HasPrivilege, so it raises in exactly the refused rows.
    if (c.has) {
      EXPECT_NO_THROW(rights_.CheckPrivilege(c.module, c.cls, c.no, c.owner));
    } else {
      EXPECT_THROW(rights_.CheckPrivilege(c.module, c.cls, c.no, c.owner), UR::XPrivilege);
    }
  }
}

TEST(RightsWithoutModel, EveryCheckIsGranted) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  // Set returns its argument and not the former instance, hence null.
  EXPECT_EQ(nullptr, AUserRights::Set(nullptr));
  // Get is called twice to show that the built-in model is created once; the last line of the loop
  // compares the pointers.
  for (AUserRights* r : {AUserRights::Get(), AUserRights::Get()}) {
    EXPECT_EQ(0, r->getCount());
    EXPECT_TRUE(r->HasPrivilege(u"SALES", u"ORDER", 3, -1));
    EXPECT_TRUE(r->HasPrivilegeX(u"ANY", u"THING", 32, 0));
    EXPECT_NO_THROW(r->CheckPrivilege(u"SALES", u"ORDER", 3, -1));
    EXPECT_TRUE(r->RefusalDialog(u"SALES", u"ORDER", 3, -1, UR::rdtWarning, 0));
    EXPECT_EQ(AUserRights::Get(), r);
  }
  // A granted check returns from RefusalDialog before any message is shown.
  EXPECT_TRUE(ui.Log().empty());
}

TEST(RightsWithoutModel, WhichInstanceIsCurrent) {
  AUserRights* builtIn = AUserRights::Get();
  QxTest::RightsCounters c;
  {
    // The flag selects the constructor that leaves the current instance alone, so Get still gives
    // the built-in one although this model exists.
    QxTest::TestRights aside(c, true);
    EXPECT_EQ(builtIn, AUserRights::Get());
    // A model that is not current still refuses what it does not know.
    EXPECT_FALSE(aside.HasPrivilege(u"SALES", u"ORDER", 3, -1));
    QxTest::TestRights current(c);
    EXPECT_EQ(&current, AUserRights::Get());
    // The place is taken, so a second model does not replace the first until Set is called.
    QxTest::TestRights second(c);
    EXPECT_EQ(&current, AUserRights::Get());
    EXPECT_EQ(&second, AUserRights::Set(&second));
    EXPECT_EQ(&second, AUserRights::Get());
    // Locals are destroyed in reverse order, so second goes first. With current set again, its end
    // must leave the pointer alone, and the end of current then clears it.
    AUserRights::Set(&current);
  }
  EXPECT_EQ(builtIn, AUserRights::Get());
}

TEST_F(RightsModel, ObjectsLoadOnceUntilCleared) {
  rights_.SetUser(User(7, 5));
  // Changing the user loads nothing. The first check that needs an object creates it.
  EXPECT_EQ(0, c_.createObject);
  EXPECT_TRUE(rights_.HasPrivilege(u"SALES", u"ORDER", 0, -1));
  // The owner check uses the object loaded by the check before it, so both counters stay at 1.
  EXPECT_TRUE(rights_.HasPrivilege(u"SALES", u"ORDER", 3, 7));
  EXPECT_EQ(1, c_.createObject);
  EXPECT_EQ(1, c_.loadPrivileges);
  EXPECT_EQ(507, Sales()->GetObject(u"ORDER")->getObjectNo());
  rights_.ClearObjects();
  // ClearObjects removes the objects at once, but the next load waits for the next check.
  EXPECT_EQ(0, Sales()->GetObjectCount());
  EXPECT_TRUE(rights_.HasPrivilege(u"SALES", u"ORDER", 0, -1));
  EXPECT_EQ(2, c_.createObject);
  EXPECT_EQ(2, c_.loadPrivileges);
  // A class without object is asked again at every check.
  EXPECT_FALSE(rights_.HasPrivilege(u"SALES", u"NOOBJ", 0, -1));
  EXPECT_FALSE(rights_.HasPrivilege(u"SALES", u"NOOBJ", 0, -1));
  // The one object is that of ORDER. The missing object of NOOBJ is not remembered, so it adds
  // nothing to the count.
  EXPECT_EQ(1, Sales()->GetObjectCount());
  // The administrator's checks load nothing.
  rights_.SetUser(User(1, -1));
  EXPECT_TRUE(rights_.HasPrivilege(u"SALES", u"INVOICE", 0, -1));
  // The user change dropped the object of ORDER, and the administrator is granted INVOICE before
  // an object is needed, so the count stays 0.
  EXPECT_EQ(0, Sales()->GetObjectCount());
}

TEST_F(RightsModel, AFailingCreateOrLoadCachesAndGrantsNothing) {
  rights_.SetUser(User(7, 5));
  // INVOICE has no default flags, so the later success can only come from this grant and proves
  // that a load took place. Setting it after SetUser is early enough, because loading waits for
  // the first check.
  c_.grants[7][u"INVOICE"] = {0};
  // The first round fails while the object is created, the second while its privileges are loaded.
  for (std::set<std::u16string>* failing : {&c_.failCreate, &c_.failLoad}) {
    failing->insert(u"INVOICE");
    const int created = c_.createObject;
    // The failure reaches the caller as it is. It is not turned into a refusal, which would look
    // like a missing grant.
    EXPECT_THROW(rights_.HasPrivilege(u"SALES", u"INVOICE", 0, -1), std::runtime_error);
    EXPECT_THROW(rights_.CheckPrivilege(u"SALES", u"INVOICE", 0, -1), std::runtime_error);
    EXPECT_EQ(0, Sales()->GetObjectCount());
    // Both checks tried to create the object again, so a failed attempt leaves nothing behind that
    // a later check could use.
    EXPECT_EQ(created + 2, c_.createObject);
    failing->clear();
    // Once the cause is gone the next check succeeds, with no ClearObjects needed in between.
    EXPECT_TRUE(rights_.HasPrivilege(u"SALES", u"INVOICE", 0, -1));
    EXPECT_EQ(1, Sales()->GetObjectCount());
    // Without this the second round would find the object cached and never reach the failing load.
    rights_.ClearObjects();
  }
}

TEST_F(RightsModel, UserChangesReloadTheGrants) {
  const struct {
    int userNo;
    int64_t group;
    bool changed;
    bool holds3;  // ORDER 3 without owner
  } steps[] = {
      {9, 5, true, true},    // the first user
      {9, 5, false, true},   // the same record again
      {8, 5, true, false},   // another user of the group
      {9, 7, true, true},    // another group
      {0, 0, true, false},   // no user
  };
  // Puts an ORDER object in the cache before the first step, so that step has something to drop.
  // The load counter is read after it.
  EXPECT_FALSE(rights_.HasPrivilege(u"SALES", u"ORDER", 3, -1));  // loaded for the empty user
  int loads = c_.loadPrivileges;
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(s.userNo) + "/" + std::to_string(s.group));
    const size_t changes = rights_.changes.size();
    rights_.SetUser(User(s.userNo, s.group));
    // Counted before the next check: 0 when the change dropped the object, 1 when an equal record
    // left it.
    EXPECT_EQ(s.changed ? 0 : 1, Sales()->GetObjectCount());
    EXPECT_EQ(s.changed ? changes + 1 : changes, rights_.changes.size());
    if (s.changed) {
      EXPECT_EQ(s.userNo, rights_.changes.back().second);
    }
    EXPECT_EQ(s.holds3, rights_.HasPrivilege(u"SALES", u"ORDER", 3, -1));
    // The check loads once after a change and not at all after an equal record, such as user 9 in
    // group 5 given twice.
    EXPECT_EQ(loads + (s.changed ? 1 : 0), c_.loadPrivileges);
    loads = c_.loadPrivileges;
  }
  // Equal to the record of the last step except for Remark, which operator== leaves out. The
  // object that is still cached shows that SetUser returned early.
  UR::CUrUser named = User(0, 0);
  named.Remark = u"not compared";
  rights_.setUser(&named);
  EXPECT_EQ(1, Sales()->GetObjectCount());
}

TEST_F(RightsModel, RefusalTextsAndHelpContexts) {
  rights_.SetUser(User(8, 5));
  // This data set has no owner columns, so a privilege built from it has owner -1, as one built
  // with a plain -1 has.
  Data::Db::TClientDataSet records(nullptr);
  const struct {
    const char16_t* cls;
    int no;
    bool dataSet;
    const char* message;
    int help;
  } cases[] = {
      {u"ORDER", 0, false, nullptr, 0},  // held
      {u"ORDER", 1, false, "Writing refused", 12},
      {u"ORDER", 2, false, "%d Order %n", 13},
      {u"ORDER", 3, false, "100%", 14},
      {u"ORDER", 4, false, "Order: privilege 4 is not granted.", 0},
      {u"ORDER", 31, true, "Order: privilege 31 is not granted.", 0},
      {u"T_A", 0, true, "No select on Table T_A", 21},
      {u"T_A", 1, true, "Not this record of Table T_A", 22},
      {u"T_A", 1, false, "No insert on Table T_A", 22},
      {u"NOOBJ", 0, false, "Privilege 0 of class \"NOOBJ\" in module \"SALES\" is not granted.", 0},
  };
  c_.grants[8][u"ORDER"] = {0};
  for (const auto& c : cases) {
    SCOPED_TRACE(S(c.cls) + " " + std::to_string(c.no));
    const UnicodeString module = c.cls[0] == u'T' ? u"TABLES" : u"SALES";
    // A privilege built from a data set takes its text from RefusalsDS, others from Refusals. For
    // T_A and privilege 1 these are 7 and 6, hence two messages, while the help number is 22 for
    // both.
    CPrivilege p = c.dataSet ? CPrivilege(module, c.cls, c.no, &records) : CPrivilege(module, c.cls, c.no, -1);
    EXPECT_EQ(-1, p.OwnerUserNo);
    try {
      rights_.CheckPrivilege(p);
      // Reached only when nothing was raised, which is right just for the row without a message.
      EXPECT_EQ(nullptr, c.message);
    } catch (UR::XPrivilege& e) {
      ASSERT_NE(nullptr, c.message);
      EXPECT_EQ(c.message, S(e.Message));
      EXPECT_EQ(c.help, e.HelpContext);
      EXPECT_EQ(c.no, e.PrivilegeNo);
      // For NOOBJ both sides are null: the exception is raised although there is no object to
      // name.
      EXPECT_EQ(rights_.GetModule(module)->GetObject(c.cls), e.Object);
    }
  }
}

// The text is read once from left to right. In %%s the first two characters become one percent
// sign and the s stays, so the result is %s and not the label. A single percent sign at the end
// and unknown marks such as %d are kept.
TEST(FormatRefusal, OnlyTheLabelAndThePercentSignAreReplaced) {
  const struct {
    const char16_t* format;
    const char* text;
  } cases[] = {{u"%s", "Order"},         {u"No %s here", "No Order here"}, {u"none", "none"},
               {u"%d %s %n", "%d Order %n"}, {u"100%%", "100%"},         {u"%s/%s", "Order/Order"},
               {u"50%", "50%"},           {u"%%s", "%s"},                {u"", ""}};
  // Refusal texts come from a file, so they must not be used as a printf format: %d or %n would
  // ask for arguments that do not exist.
  for (const auto& c : cases) EXPECT_EQ(c.text, S(UR::FormatRefusal(c.format, u"Order"))) << S(c.format);
}

TEST_F(RightsModel, TheRefusalDialog) {
  // Takes the place of the real dialogs and logs each message, so the test runs without a user.
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  rights_.SetUser(User(8, 5));
  const struct {
    const char16_t *module, *cls;
    int no, help;
    UR::ERefusalDlgType type;
    const char* text;  // null: granted, nothing shown
    int shownHelp;
  } cases[] = {
      {u"SALES", u"ORDER", 0, 0, UR::rdtWarning, nullptr, 0},
      {u"SALES", u"ORDER", 1, 0, UR::rdtError, "Writing refused", 12},
      {u"SALES", u"ORDER", 1, 4711, UR::rdtInformation, "Writing refused", 4711},
      {u"SALES", u"NOPE", 2, 0, UR::rdtWarning, "Privilege 2 of class \"NOPE\" in module \"SALES\" is not granted.",
       0},
      {u"NOPE", u"X", 2, 5, UR::rdtWarning, "Privilege 2 of class \"X\" in module \"NOPE\" is not granted.", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(S(c.module) + "." + S(c.cls) + " " + std::to_string(c.no));
    // The log is emptied for each case, so a size of 1 below means that this call showed exactly
    // one message.
    ui.ClearLog();
    EXPECT_EQ(c.text == nullptr, rights_.RefusalDialog(c.module, c.cls, c.no, -1, c.type, c.help));
    if (!c.text) {
      EXPECT_TRUE(ui.Log().empty());
      continue;
    }
    ASSERT_EQ(1u, ui.Log().size());
    const Vcl::UiEvent& e = ui.Log()[0];
    EXPECT_EQ(Vcl::UiKind::MessageDlg, e.kind);
    EXPECT_EQ(c.text, S(e.text));
    EXPECT_EQ(int(c.type), e.flags);
    EXPECT_EQ(c.shownHelp, e.helpContext);
    // The buttons are a bit set, and only the bit of mbOK may be set: the dialog informs and
    // offers no choice.
    EXPECT_EQ(1u << Vcl::Dialogs::mbOK, e.buttons);
  }
}

}  // namespace
