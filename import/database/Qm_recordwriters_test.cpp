/*
 * Runs the record writers against a host whose rights can be withdrawn through its test hooks. The
 * first test crosses modes and rights on one table with a real record; the second goes through the
 * writers with a null record and tells from the exception text which table's right was asked. The
 * hooks are state shared by the cases, so each case resets them before setting its own.
 */
#include "import/database/Qm_recordwriters.h"

#include "addin/Qm_rights.h"
#include "import/database/Qm_dbimport_testhost.h"

namespace {

using QUORV_M::CDBImport;
using Tavero::TestHooks;

class RecordWriters : public QxTest::DbImportTest {
 protected:
  // Expected messages are looked up by id, so the tests do not depend on their wording.
  static std::string T(int id) { return QxTest::Text(QUORV_M::Ci18n().GetString(id)); }
  int Saves() const { return Calls("_ARoObject.Save"); }
};

// Mode x right x result on the customer table (class 1): what is stored, what is thrown and
// what is noted for the warning after the building.
TEST_F(RecordWriters, ModeRightAndResult) {
  // The kinds run opposite to the modes: kind 1 withdraws create, which is mode 2, and kind 2
  // withdraws edit, which is mode 1. So {1, 1} still saves, {1, 2} is noted and {2, 1} throws.
  // Four rows save, which gives the row count checked at the end.
  struct Case {
    int mode;
    int withdrawnKind;  // 0: every right granted
    bool saved;
    bool throws;
    bool noted;
  } cases[] = {
      {0, 0, false, false, false}, {0, 1, false, false, false}, {0, 2, false, false, false},
      {1, 0, true, false, false},  {1, 2, false, false, true},  {1, 1, true, false, false},
      {2, 0, true, false, false},  {2, 1, false, true, false},  {2, 2, true, false, false},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " withdrawn kind " << c.withdrawnKind);
    // Must come before the assignments below, so that a right withdrawn for the previous row does
    // not carry over.
    TestHooks().Reset();
    TestHooks().WithdrawClass = 1;
    TestHooks().WithdrawKind = c.withdrawnKind;
    TestHooks().Withdrawn = c.withdrawnKind != 0;
    // A new import for each row starts with no refused edits, so the size check below sees this
    // row's note alone.
    CDBImport db;
    auto* customer = QHRO::AwCCustomer::CreateRecord(&db);
    customer->SetCUST_NO("W1");
    // Read just before the writer runs, so the difference counts only the saves the writer causes.
    const int before = Saves();
    bool threw = false;
    try {
      QUORV_M::SaveCustomer(&db, customer, c.mode);
    } catch (Exception& e) {
      threw = true;
      EXPECT_EQ(QxTest::Text(e.Message), T(QUORV_M::kIDS_CreateRefused) + T(600020042));
    }
    EXPECT_EQ(Saves() - before, c.saved ? 1 : 0);
    EXPECT_EQ(threw, c.throws);
    // An ASSERT, because the next check reads element 0 and must not run on an empty list.
    ASSERT_EQ(db.refusedEdits.size(), c.noted ? 1u : 0u);
    if (c.noted) {
      EXPECT_EQ(QxTest::Text(db.refusedEdits[0]), T(600020041));
    }
  }
  // Stored outside a transaction: exactly the saved ones are rows.
  EXPECT_EQ(Query("select count(*) from CUSTOMER where CUST_NO = 'W1'"), "4");
}

// Each writer asks the right of its own table; a refused create names that table.
TEST_F(RecordWriters, EachWriterChecksItsOwnClass) {
  struct Case {
    int cls;
    std::function<void(CDBImport*)> create;
  } cases[] = {
      {244, [](CDBImport* d) { QUORV_M::SaveFacility(d, nullptr, 2); }},
      {1, [](CDBImport* d) { QUORV_M::SaveCustomer(d, nullptr, 2); }},
      {228, [](CDBImport* d) { QUORV_M::SaveCircuit(d, nullptr, 2); }},
      {222, [](CDBImport* d) { QUORV_M::SaveDistributor(d, nullptr, 2); }},
      {224, [](CDBImport* d) { QUORV_M::SaveRCD(d, nullptr, 2); }},
      {236, [](CDBImport* d) { QUORV_M::SaveBondingConductor(d, nullptr, 2); }},
      {234, [](CDBImport* d) { QUORV_M::SaveBondingBar(d, nullptr, 2); }},
      {238, [](CDBImport* d) { QUORV_M::SaveEquipment(d, nullptr, 2); }},
      {218, [](CDBImport* d) { QUORV_M::SaveLocation(d, nullptr, 2); }},
      {171, [](CDBImport* d) { QUORV_M::SaveDistributorType(d, nullptr, 2); }},
      {177, [](CDBImport* d) { QUORV_M::SaveEquipmentType(d, nullptr, 2); }},
      {166, [](CDBImport* d) { QUORV_M::SaveOCPCategory(d, nullptr, 2); }},
      {176, [](CDBImport* d) { QUORV_M::SaveBondingConductorType(d, nullptr, 2); }},
      {172, [](CDBImport* d) { QUORV_M::SaveRCDType(d, nullptr, 2); }},
      {167, [](CDBImport* d) { QUORV_M::SaveOCPType(d, nullptr, 2); }},
      {164, [](CDBImport* d) { QUORV_M::SaveCableType(d, nullptr, 2); }},
      {165, [](CDBImport* d) { QUORV_M::SaveOCPCharacteristic(d, nullptr, 2); }},
      {255, [](CDBImport* d) { QUORV_M::SaveTestReport(d, nullptr, 2); }},
      {466, [](CDBImport* d) { QUORV_M::SaveDueDate(d, nullptr, 2); }},
  };
  Start();
  // One import can serve all rows: a create that throws leaves no note on it.
  CDBImport db;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.cls);
    int createText = 0;
    // A class without an entry keeps 0, and its refusal is then expected to show the head text
    // alone.
    for (const auto& t : QUORV_M::kImportTableRights)
      if (t.ClassNo == c.cls) createText = t.CreateId;
    const std::string expected = T(QUORV_M::kIDS_CreateRefused) + (createText ? T(createText) : std::string());
    // Granted, but no record: the head text alone.
    TestHooks().Reset();
    try {
      c.create(&db);
      ADD_FAILURE() << "no exception";
    } catch (Exception& e) {
      EXPECT_EQ(QxTest::Text(e.Message), T(QUORV_M::kIDS_CreateRefused));
    }
    // Refused for this class only.
    TestHooks().WithdrawClass = c.cls;
    // Only one class loses its create right. A writer that passed another class number would still
    // be granted, throw the head text alone and so miss the table text in expected.
    TestHooks().WithdrawKind = 1;
    TestHooks().Withdrawn = true;
    try {
      c.create(&db);
      ADD_FAILURE() << "no exception";
    } catch (Exception& e) {
      EXPECT_EQ(QxTest::Text(e.Message), expected);
    }
  }
}

}  // namespace
