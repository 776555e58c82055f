// The measurement pass inside whole building imports: the report and its results through
// the frame, the second import as an extension, the employee list closed.
#include <gtest/gtest.h>

#include "addin/Qm_i18n.h"
#include "import/database/Qm_dbimport_testhost.h"
#include "tester/model/Str_measurement.h"

namespace {

using namespace QUORV_M;
using QxTest::AddNode;
using QxTest::Text;

// Expected texts are looked up by id, so a reworded string table entry does not break a test.
std::string T(int id) { return Text(Ci18n().GetString(id)); }

// A customer with one building, an RCD, a measurement and an inspection below it.
struct MeasuredDocument {
  // The tester is what the tests vary: a name lets the import run through, while an empty text
  // brings up the employee list. Nodes are added from the customer downwards, because AddNode
  // takes the parent as an argument.
  explicit MeasuredDocument(const char* tester) {
    customer = AddNode<CStr_CUSTOMER>(doc, nullptr, "K7", "Berger");
    building = AddNode<CStr_BUILDING>(doc, customer, "B1", "Hall 1");
    auto* rcd = AddNode<CStr_RCD>(doc, building, "R1", "RCD 1");
    auto* riso = AddNode<CMeasurementObject>(doc, rcd, "M1", "RISO 1");
    riso->type = "RISO";
    riso->testdate = "03.02.2026 11:30:00";
    riso->tester = tester;
    riso->passed = "true";
    CStr_RESULT r;
    r.variable = "RISO";
    r.value = "480";
    r.unit = "kOhm";
    r.lowerlimit = "1";
    r.lowerlimitunit = "MOhm";
    riso->results.push_back(r);
    auto* look = AddNode<CStr_REPORT>(doc, rcd, "P1", "Sichtpruefung");
    look->type = "Besichtigung";
    look->passed = "true";
    look->testdate = "02.02.2026 08:00:00";
  }
  CFilterObject Filter() const { return QxTest::FilterOf(customer, building); }
  CDatabaseObject doc;
  CStr_DBBase* customer;
  CStr_DBBase* building;
};

class MeasurementFrame : public QxTest::DbImportTest {
 protected:
  void SetUp() override {
    DbImportTest::SetUp();
    // FormatSettings is global to the process. It is kept here and put back in TearDown, otherwise
    // the dot as decimal separator would leak into later tests.
    saved = System::Sysutils::FormatSettings;
    System::Sysutils::FormatSettings.DecimalSeparator = u'.';
    device.manufacturer = "Acme";
    device.type = "Q1";
    device.serialno = "4711";
    device.firmware = "1.2";
  }
  void TearDown() override {
    DbImportTest::TearDown();
    System::Sysutils::FormatSettings = saved;
  }
  System::Sysutils::TFormatSettings saved;
};

TEST_F(MeasurementFrame, AReportThroughTheFrameThenASecondImportAsExtensionChangesNothing) {
  Start();
  MeasuredDocument d("Hans Muster");
  CDBImport db;
  ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
  ASSERT_EQ(db.summaryLines.size(), 3u);
  EXPECT_EQ(Text(db.summaryLines[2]), T(300030057) + T(300030053) + "\"0\"" + T(300030051));
  EXPECT_TRUE(TakeBoxes().empty());
  ExpectGolden("measurements_frame.dump", Dump("EI_TEST_REPORT EI_TRI_GROUP EI_TRI_RESULT EI_DUE_DATE "
                                               "TEST_EQUIPMENT_TYPE TEST_EQUIPMENT EI_USED_TEST_EQUIPMENT"));

  // Taken after the first import, so the comparison at the end covers whatever rows the second one
  // might add or change.
  const std::string before = Dump();
  AnswerNewTest(1);  // the open report is extended
  ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
  EXPECT_EQ(questions, 1);
  EXPECT_TRUE(TakeBoxes().empty());
  // Index 2 now holds a different text although db is the same object, so the second import starts
  // its summary lines afresh instead of appending.
  EXPECT_EQ(Text(db.summaryLines[2]), T(300030057) + ": " + T(300030058));
  EXPECT_EQ(Dump(), before);
}

TEST_F(MeasurementFrame, TheEmployeeListClosedWithoutAChoiceRollsTheBuildingBack) {
  Start();
  MeasuredDocument d("");
  const std::string before = Dump();
  ui.OnModal(u"DLG_SelectList", [](Vcl::Forms::TCustomForm* f) { Vcl::UiDriver::CloseModal(f, 2); });
  CDBImport db;
  EXPECT_FALSE(db.Import(d.doc, d.Filter(), device));
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{T(700020123)});
  EXPECT_TRUE(db.summaryLines.empty());
  // The whole dump is compared, so not even the customer above the building may remain.
  EXPECT_EQ(Dump(), before);
}

}  // namespace
