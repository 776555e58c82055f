#include "import/database/Qm_dbimport.h"

#include "addin/dialogs/U_QUORVM_Msg.h"
#include "import/database/Qm_dbimport_testhost.h"

namespace {

using QUORV_M::CDatabaseObject;
using QUORV_M::CDBImport;
using QUORV_M::CStr_BUILDING;
using QUORV_M::CStr_CUSTOMER;
using QxTest::AddNode;
using QxTest::Text;
using Tavero::TestHooks;

std::string T(int id) { return Text(QUORV_M::Ci18n().GetString(id)); }

class FacilityImport : public QxTest::DbImportTest {
 protected:
  // One building of one customer, imported with the pass's import object.
  bool ImportBuilding(CDBImport& db, const char* customerId, const char* customerTxt, const char* buildingId,
                      const char* buildingTxt = "Hall") {
    CDatabaseObject doc;
    auto* customer = AddNode<CStr_CUSTOMER>(doc, nullptr, customerId, customerTxt);
    auto* building = AddNode<CStr_BUILDING>(doc, customer, buildingId, buildingTxt);
    return db.Import(doc, QxTest::FilterOf(customer, building), device);
  }
  std::string TestLine(const CDBImport& db) const {
    return db.summaryLines.size() == 3 ? Text(db.summaryLines[1]) : std::string("no summary");
  }
  std::string TestLineOf(const char* number, bool isNew) const {
    return T(300030056) + T(300030053) + "\"" + number + "\"" + T(isNew ? 300030051 : 300030052);
  }
};

// Names and numbers that clash with existing customers: stars appended to both, and what
// happens when the number passes 20 characters.
TEST_F(FacilityImport, CustomerStarLoopsAndTheTwentyCharacterLimit) {
  Start();
  Sql("INSERT INTO CUSTOMER (CUST_ID, F_ACRONYM, CUST_NO) VALUES (10, 'Berg', 'B1'), (11, 'Cole', 'C1'), "
      "(12, 'Eck', 'E1'), (13, 'Eck*', 'E2'), (14, 'Fox', 'F234567890123456789'), "
      "(15, 'Gil', 'F234567890123456789*')");
  // The number passes 20 characters while it belongs to others: the user picks Cole.
  ui.OnModal(u"DLG_SelectList", [](Vcl::Forms::TCustomForm* f) {
    Vcl::UiDriver::Select(Vcl::UiDriver::Find(f, u"LST_Rows"), u"11\tCole");
    Vcl::UiDriver::CloseModal(f, 1);
  });
  CDBImport db;
  struct Case {
    const char* id;
    const char* txt;
    const char* building;
    const char* customerNo;  // CUST_NO of the installation's customer afterwards
  } cases[] = {
      {"B1", "Berg", "H1", "B1"},                     // found as it is
      {"B2", "Berg", "H2", "B2*"},                    // same name, other number: a new Berg*
      {"C1", "Dahl", "H3", "C1*"},                    // number of another name: a new Dahl*
      {"1234567890123456789", "Eck", "H4", "E2"},     // Eck* taken too, then over 20: Eck* is used
      {"F234567890123456789", "Hal", "H5", "C1"},     // over 20 on the number side: chosen
      {"", "Ivy", "H6", "Ivy"},                       // no number: the name is the number
      {"", "Ivy", "H7", "Ivy"},                       // and found again by name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.building);
    ASSERT_TRUE(ImportBuilding(db, c.id, c.txt, c.building));
    EXPECT_EQ(Query("SELECT c.CUST_NO FROM EI_FACILITY f JOIN CUSTOMER c ON c.CUST_ID = f.CUST_ID WHERE f.F_NO = '" +
                    std::string(c.building) + "'"),
              c.customerNo);
  }
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{T(300001501)});
  ExpectGolden("customers.dump", Dump("CUSTOMER EI_FACILITY"));
}

// The test of an existing installation: a new one for a closed test or report, the question
// for an open report, a new empty tree when the host copies none.
TEST_F(FacilityImport, InstallationTreesNewTestExtensionAndFailingCopies) {
  Start();
  CDBImport db;
  ASSERT_TRUE(ImportBuilding(db, "K1", "Kern", "B1"));
  EXPECT_EQ(TestLine(db), TestLineOf("1", true));

  // Closed test: a copy of it with the next free number.
  Sql("UPDATE EI_FACILITY_TREE SET F_PROTECTED = 1");
  ASSERT_TRUE(ImportBuilding(db, "K1", "Kern", "B1"));
  EXPECT_EQ(TestLine(db), TestLineOf("2", true));

  // Open test with an open report: asked; new test raises the report counter, extension
  // changes nothing; the tree stays in both cases.
  Sql("INSERT INTO EI_TEST_REPORT (K_ID, K_FACILITY_TREE_ID, F_NO, F_PROTECTED) "
      "SELECT 50, K_CUR_TREE_ID, 'R1', 0 FROM EI_FACILITY");
  Sql("UPDATE EI_FACILITY SET K_CUR_REPORT_ID = 50");
  for (int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    const int id = AnswerNewTest(answer);
    ASSERT_TRUE(ImportBuilding(db, "K1", "Kern", "B1"));
    ui.Remove(id);
    EXPECT_EQ(db.newTestAnswer, answer);
    EXPECT_EQ(TestLine(db), TestLineOf("2", false));
    EXPECT_EQ(Query("SELECT ifnull(F_REPORT_NO_GEN, 0) FROM EI_FACILITY"), "1");
  }
  EXPECT_EQ(questions, 2);

  // Closed report: a new test, no question.
  Sql("UPDATE EI_TEST_REPORT SET F_PROTECTED = 1");
  ASSERT_TRUE(ImportBuilding(db, "K1", "Kern", "B1"));
  EXPECT_EQ(TestLine(db), TestLineOf("3", true));

  // The host fails to copy twice: a new empty tree instead.
  Sql("UPDATE EI_FACILITY_TREE SET F_PROTECTED = 1");
  TestHooks().DupCurTreeFailures = 2;
  ASSERT_TRUE(ImportBuilding(db, "K1", "Kern", "B1"));
  EXPECT_EQ(TestHooks().DupCurTreeFailures, 0);
  EXPECT_EQ(TestLine(db), TestLineOf("4", true));
  EXPECT_TRUE(TakeBoxes().empty());
  ExpectGolden("installation_trees.dump", Dump("EI_FACILITY EI_FACILITY_TREE EI_TEST_REPORT"));
}

// A refused edit stores nothing and is reported once, after the building.
TEST_F(FacilityImport, RefusedEditIsReportedOnce) {
  Start();
  CDBImport db;
  ASSERT_TRUE(ImportBuilding(db, "K1", "Kern", "B1", "Hall 1"));
  Sql("INSERT INTO EI_TEST_REPORT (K_ID, K_FACILITY_TREE_ID, F_NO, F_PROTECTED) "
      "SELECT 50, K_CUR_TREE_ID, 'R1', 0 FROM EI_FACILITY");
  Sql("UPDATE EI_FACILITY SET K_CUR_REPORT_ID = 50");
  const std::string before = Dump("EI_FACILITY");
  // Withdrawn once the import runs (its rights check has passed).
  ui.OnShow(u"TDLG_PROGRESSBAR", [](Vcl::Forms::TCustomForm*) {
    TestHooks().WithdrawClass = 244;
    TestHooks().WithdrawKind = 2;
    TestHooks().Withdrawn = true;
  });
  AnswerNewTest(0);  // new test: a second edit of the installation
  ASSERT_TRUE(ImportBuilding(db, "K1", "Kern", "B1", "Hall 2"));
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(Dump("EI_FACILITY"), before);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{T(600020014)});
}

// A numbering loop whose host number does not advance (the counter is not stored without
// "ImportEI_UpdateDetails") ends with a message and rolls the building back.
TEST_F(FacilityImport, NumberThatDoesNotAdvanceEndsTheLoop) {
  Start();
  CDBImport db;
  ASSERT_TRUE(ImportBuilding(db, "K1", "Kern", "B1"));
  Settings([](QUORV_M::CIniFile& ini) { ini.SetImportEIUpdateDetails(false); });
  // The tree is closed and a tree of the number the host generates exists.
  Sql("UPDATE EI_FACILITY_TREE SET F_PROTECTED = 1");
  Sql("INSERT INTO EI_FACILITY_TREE (K_ID, F_NO) VALUES (60, '0')");
  const std::string before = Dump();
  TakeBoxes();
  EXPECT_FALSE(ImportBuilding(db, "K1", "Kern", "B1"));
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{T(QUORV_M::kIDS_NumberNotAdvanced)});
  EXPECT_EQ(Dump(), before);
}

// Which tester text becomes the installation's number and designation, and when an existing
// installation takes the designation from the file.
TEST_F(FacilityImport, NumberAndDesignationFromTheSettings) {
  Start();
  struct Case {
    int noAs, nameAs;
    bool updateDetails;
    const char* buildingId;
    const char* buildingTxt;
    const char* expected;  // F_NO|F_DSGN of the customer's installations, in key order
  } cases[] = {
      {0, 2, true, "B1", "Hall", "B1|Hall"},
      {1, 1, true, "B2", "Shed", "B1|Hall;Shed|B2"},
      {0, 0, true, "B1", "Hall", "B1|;Shed|B2"},              // found: designation cleared
      {0, 2, false, "B1", "Hall", "B1|;Shed|B2"},             // found, not updated
      {0, 2, true, "", "Annex", "B1|;Shed|B2;1|Annex"},       // number from the host
  };
  CDBImport db;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.buildingId << " " << c.buildingTxt);
    Settings([&](QUORV_M::CIniFile& ini) {
      ini.SetImportExportNoAs(c.noAs);
      ini.SetImportExportNameAs(c.nameAs);
      ini.SetImportEIUpdateDetails(c.updateDetails);
    });
    ASSERT_TRUE(ImportBuilding(db, "K1", "Kern", c.buildingId, c.buildingTxt));
    EXPECT_EQ(Query("SELECT group_concat(F_NO || '|' || ifnull(F_DSGN, ''), ';') FROM "
                    "(SELECT F_NO, F_DSGN FROM EI_FACILITY ORDER BY K_ID)"),
              c.expected);
  }
}

// Everything in the document: the user picks the installation; no customer is looked up.
TEST_F(FacilityImport, EmptyFilterLetsTheUserPickTheInstallation) {
  Start();
  CDBImport db;
  ASSERT_TRUE(ImportBuilding(db, "K1", "Kern", "B1"));
  const std::string id = Query("SELECT K_ID FROM EI_FACILITY");
  const std::string customers = Query("SELECT count(*) FROM CUSTOMER");
  ui.OnModal(u"DLG_SelectList", [&](Vcl::Forms::TCustomForm* f) {
    Vcl::UiDriver::Select(Vcl::UiDriver::Find(f, u"LST_Rows"), QxTest::InstallTree::Unicode(id + "\tHall"));
    Vcl::UiDriver::CloseModal(f, 1);
  });
  CDatabaseObject doc;
  AddNode<CStr_CUSTOMER>(doc, nullptr, "K9", "Other");
  TakeBoxes();
  ASSERT_TRUE(db.Import(doc, QUORV_M::CFilterObject(), device));
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{T(300001500)});
  EXPECT_EQ(Query("SELECT count(*) FROM CUSTOMER"), customers);
  EXPECT_EQ(Text(db.summaryLines.at(0)),
            T(300030055) + T(300030053) + "\"B1\" (" + T(300030060) + ": \"Kern\")" + T(300030052));
}

}  // namespace
