// The structure pass inside whole building imports: records and their references, numbers
// made unique, too long and generated, the building filter, measurements linked to their
// structure object, and a second import as an extension.
#include <gtest/gtest.h>

#include "addin/Qm_i18n.h"
#include "import/database/Qm_dbimport_testhost.h"
#include "tester/model/Str_measurement.h"

namespace {

using namespace QUORV_M;
using QxTest::AddNode;
using QxTest::Text;
using Tavero::TestHooks;

std::string T(int id) { return Text(Ci18n().GetString(id)); }

// Every structure record with the numbers of the records it points to.
const char* const kLinks =
    "select 'D', d.F_NO, ifnull(d.F_DSGN, ''), ifnull(d.F_MEMO, ''), ifnull(c.F_NO, '') from EI_DISTRIBUTOR d"
    " left join EI_CIRCUIT c on c.K_ID = d.K_CIRCUIT_ID order by d.K_ID;"
    "select 'R', r.F_NO, ifnull(r.F_DSGN, ''), ifnull(d.F_NO, ''), ifnull(p.F_NO, '') from EI_RCD r"
    " left join EI_DISTRIBUTOR d on d.K_ID = r.K_DISTRIBUTOR_ID left join EI_RCD p on p.K_ID = r.K_PARENT_RCD_ID"
    " order by r.K_ID;"
    "select 'C', c.F_NO, ifnull(c.F_DSGN, ''), ifnull(d.F_NO, ''), ifnull(r.F_NO, ''), ifnull(p.F_NO, '')"
    " from EI_CIRCUIT c left join EI_DISTRIBUTOR d on d.K_ID = c.K_DISTRIBUTOR_ID"
    " left join EI_RCD r on r.K_ID = c.K_RCD_ID left join EI_CIRCUIT p on p.K_ID = c.K_PARENT_CIRCUIT_ID"
    " order by c.K_ID;"
    "select 'E', e.F_NO, ifnull(e.F_DSGN, ''), ifnull(e.F_COUNT, ''), ifnull(c.F_NO, ''), ifnull(k.F_NO, '')"
    " from EI_EQUIPMENT e left join EI_CIRCUIT c on c.K_ID = e.K_CIRCUIT_ID"
    " left join EI_EPB_CONDUCTOR k on k.K_ID = e.K_EPB_CONDUCTOR_ID order by e.K_ID;"
    "select 'S', b.F_NO, ifnull(b.F_DSGN, ''), ifnull(k.F_NO, '') from EI_EPB_BAR b"
    " left join EI_EPB_CONDUCTOR k on k.K_ID = b.K_EPB_CONDUCTOR_ID order by b.K_ID;"
    "select 'L', k.F_NO, ifnull(k.F_DSGN, ''), ifnull(b.F_NO, '') from EI_EPB_CONDUCTOR k"
    " left join EI_EPB_BAR b on b.K_ID = k.K_EPB_BAR_ID order by k.K_ID;";

const char* const kStructureTables =
    "EI_DISTRIBUTOR EI_RCD EI_CIRCUIT EI_EQUIPMENT EI_EPB_BAR EI_EPB_CONDUCTOR EI_DISTRIBUTOR_TYPE "
    "EI_EQUIPMENT_TYPE EI_EPB_CONDUCTOR_TYPE EI_LOCATION EI_RCD_TYPE EI_OCP_TYPE EI_OCP_CHARACTERISTIC "
    "EI_OCP_CATEGORY EI_CABLE_TYPE";

// A customer with one building; the nodes below are added by each test.
struct Document {
  explicit Document(const char* buildingId = "B1") {
    customer = AddNode<CStr_CUSTOMER>(doc, nullptr, "K1", "Kern");
    building = AddNode<CStr_BUILDING>(doc, customer, buildingId, "Hall");
  }
  template <class N>
  N* Add(CStr_DBBase* parent, const char* id, const char* txt) {
    return AddNode<N>(doc, parent, id, txt);
  }
  CFilterObject Filter() const { return QxTest::FilterOf(customer, building); }
  CDatabaseObject doc;
  CStr_DBBase* customer;
  CStr_DBBase* building;
};

// A measurement with one passed insulation result below a node.
CMeasurementObject* AddMeasurement(Document& d, CStr_DBBase* parent, const char* id) {
  auto* m = d.Add<CMeasurementObject>(parent, id, id);
  m->type = "RISO";
  m->testdate = "03.02.2026 11:30:00";
  m->tester = "Hans Muster";
  m->passed = "true";
  CStr_RESULT r;
  r.variable = "RISO";
  r.value = "480";
  r.unit = "kOhm";
  r.lowerlimit = "1";
  r.lowerlimitunit = "MOhm";
  m->results.push_back(r);
  return m;
}

class StructureImport : public QxTest::DbImportTest {
 protected:
  void SetUp() override {
    DbImportTest::SetUp();
    saved = System::Sysutils::FormatSettings;
    System::Sysutils::FormatSettings.DecimalSeparator = u',';
  }
  void TearDown() override {
    DbImportTest::TearDown();
    System::Sysutils::FormatSettings = saved;
  }
  std::string Counters() {
    return Query("SELECT ifnull(F_DISTRIBUTOR_NO_GEN, '-') || ' ' || ifnull(F_RCD_NO_GEN, '-') || ' ' || "
                 "ifnull(F_CIRCUIT_NO_GEN, '-') || ' ' || ifnull(F_EQUIPMENT_NO_GEN, '-') || ' ' || "
                 "ifnull(F_EPB_BAR_NO_GEN, '-') || ' ' || ifnull(F_EPB_CONDUCTOR_NO_GEN, '-') FROM EI_FACILITY");
  }
  System::Sysutils::TFormatSettings saved;
};

TEST_F(StructureImport, RecordsAreLinkedToTheRecordsOfTheirParents) {
  Start();
  Document d;
  auto* cabinet = d.Add<CStr_DISTRIBUTIONCABINET>(d.building, "D1", "Main");
  cabinet->comment = "Cellar";
  auto* rcd = d.Add<CStr_RCD>(cabinet, "R1", "RCD 1");
  rcd->nominalcurrent = "40";
  rcd->nominalfaultcurrent = "30";
  rcd->type = "A";
  rcd->characteristic = "RCD";
  auto* lights = d.Add<CStr_CIRCUIT>(rcd, "C1", "Lights");
  lights->characteristic = "B";
  lights->nominalcurrent = "16 A";
  lights->typeofconduction = "NYM-J";
  lights->numberofconduction = "3";
  lights->crosssection = "1.5";
  d.Add<CStr_RCD>(lights, "R3", "In the circuit");  // takes the circuit's device as its upstream one
  auto* lamp = d.Add<CStr_ELECTRICALEQUIPMENT>(lights, "E1", "Lamp");
  lamp->count = "3";
  lamp->location = "Room 1";
  lamp->type = "Luminaire";
  d.Add<CStr_GROUNDING>(lights, "G1", "Earth");
  auto* feed = d.Add<CStr_CIRCUIT>(lights, "C2", "Feed");
  auto* sub = d.Add<CStr_DISTRIBUTIONCABINET>(feed, "D2", "Sub board");
  d.Add<CStr_CIRCUIT>(sub, "C3", "Sockets");  // neither RCD nor parent circuit across D2
  auto* pump = d.Add<CStr_CIRCUIT>(cabinet, "C4", "Pump");
  pump->characteristic = "C";
  pump->nominalcurrent = "10";
  auto* own = d.Add<CStr_RCD>(pump, "C4", "RCD of the pump");  // the circuit's own RCD
  own->nominalcurrent = "25";
  own->nominalfaultcurrent = "30";
  auto* motor = d.Add<CStr_MACHINE>(pump, "M1", "Motor");
  motor->characteristic = "D";
  motor->nominalcurrent = "10";
  d.Add<CStr_RCM>(motor, "RM1", "Monitor");
  d.Add<CStr_MACHINE>(cabinet, "M2", "Not under a building or circuit");
  auto* mainConductor = d.Add<CStr_EP_CONDUCTOR>(d.building, "L1", "Main bonding");
  mainConductor->typeofconduction = "H07V-K";
  mainConductor->crosssection = "16";
  auto* bar = d.Add<CStr_EP_BUSBAR>(mainConductor, "S1", "Bar");
  auto* bath = d.Add<CStr_EP_CONDUCTOR>(bar, "L2", "Bath");
  d.Add<CStr_ELECTRICALEQUIPMENT>(bath, "E2", "Bathtub");
  d.Add<CStr_RCD>(d.building, "R9", "No distributor");
  d.Add<CStr_ELECTRICALEQUIPMENT>(d.building, "E9", "No circuit, no conductor");
  d.Add<CStr_IMD>(cabinet, "I1", "Not a structure object");

  CDBImport db;
  ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(Query(kLinks),
            "D|D1|Main|Cellar|\n"
            "D|D2|Sub board||C2\n"
            "D|M1|Motor||C4\n"
            "R|R1|RCD 1|D1|\n"
            "R|R3|In the circuit|D1|R1\n"
            "R|C4|RCD of the pump|D1|\n"
            "R|RM1|Monitor|M1|\n"
            "C|C1|Lights|D1|R1|\n"
            "C|C2|Feed|D1|R1|C1\n"
            "C|C3|Sockets|D2||\n"
            "C|C4|Pump|D1||\n"
            "E|E1|Lamp|3|C1|\n"
            "E|G1|Earth||C1|\n"
            "E|E2|Bathtub|||L2\n"
            "S|S1|Bar|L1\n"
            "L|L1|Main bonding|\n"
            "L|L2|Bath|S1");
  // A conductor without type texts gets no type of its own.
  EXPECT_EQ(Query("SELECT group_concat(F_DSGN, ' ') FROM EI_EPB_CONDUCTOR_TYPE"), "H07V-K/16");
  ExpectGolden("structure_references.dump", Dump(kStructureTables));
}

// Numbers that repeat within the import get stars; the warning lists them as read, by kind.
TEST_F(StructureImport, RepeatedNumbersGetStarsAndOneWarningWithoutThem) {
  Start();
  const std::string head = T(300040106) + "\r\n\r\n", end = T(300040107);
  struct Case {
    int noAs;
    const char* building;
    const char* numbers;  // F_NO of the tree's distributors, RCDs and circuits
    std::string warning;
  } cases[] = {
      {0, "B1", "D1 D1* R1 R2 C1 C1* C1** C2 C3",
       head + T(300030401) + end + "D1 | Main\r\n\r\n" + T(300030424) + end + "C1 | Lights\r\nC1 | Lights\r\n" +
           "C1 | Lights\r\n"},
      {1, "B2", "Main Main* RCD RCD* Lights Lights* Lights** Lights*** Sockets",
       head + T(300030401) + end + "D1 | Main\r\n\r\n" + T(300030402) + end + "R2 | RCD\r\n\r\n" + T(300030424) +
           end + "C1 | Lights\r\nC1 | Lights\r\nC1 | Lights\r\nC2 | Lights\r\nC2 | Lights\r\nC2 | Lights\r\n"},
  };
  CDBImport db;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.noAs);
    Settings([&](CIniFile& ini) { ini.SetImportExportNoAs(c.noAs); });
    Document d(c.building);
    auto* first = d.Add<CStr_DISTRIBUTIONCABINET>(d.building, "D1", "Main");
    auto* second = d.Add<CStr_DISTRIBUTIONCABINET>(d.building, "D1", "Main");
    d.Add<CStr_RCD>(first, "R1", "RCD");
    auto* rcd = d.Add<CStr_RCD>(second, "R2", "RCD");
    d.Add<CStr_CIRCUIT>(first, "C1", "Lights");
    d.Add<CStr_CIRCUIT>(rcd, "C1", "Lights");
    d.Add<CStr_CIRCUIT>(second, "C1", "Lights");
    d.Add<CStr_CIRCUIT>(second, "C2", c.noAs == 0 ? "Sockets" : "Lights");
    d.Add<CStr_CIRCUIT>(second, "C3", "Sockets");
    ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{c.warning});
    const std::string tree = "(SELECT K_CUR_TREE_ID FROM EI_FACILITY ORDER BY K_ID DESC LIMIT 1)";
    EXPECT_EQ(Query("SELECT group_concat(F_NO, ' ') FROM (SELECT F_NO FROM EI_DISTRIBUTOR WHERE K_FACILITY_TREE_ID = " +
                    tree + " UNION ALL SELECT F_NO FROM EI_RCD WHERE K_FACILITY_TREE_ID = " + tree +
                    " UNION ALL SELECT F_NO FROM EI_CIRCUIT WHERE K_FACILITY_TREE_ID = " + tree + ")"),
              c.numbers);
  }
  ExpectGolden("structure_renamed.dump", Dump("EI_DISTRIBUTOR EI_RCD EI_CIRCUIT"));
}

// Numbers over 40 characters: those nodes and what needs them are skipped, with one warning.
TEST_F(StructureImport, NumbersOverFortyCharactersAreSkippedWithOneWarning) {
  Start();
  const std::string forty(40, 'x');
  Document d;
  auto* longCabinet = d.Add<CStr_DISTRIBUTIONCABINET>(d.building, (forty + "1").c_str(), "Too long");
  d.Add<CStr_CIRCUIT>(longCabinet, "C1", "Below the long one");
  auto* cabinet = d.Add<CStr_DISTRIBUTIONCABINET>(d.building, forty.c_str(), "Just fits");
  d.Add<CStr_CIRCUIT>(cabinet, (forty + "22").c_str(), "Too long too");
  d.Add<CStr_CIRCUIT>(cabinet, "C2", "Sockets");
  CDBImport db;
  ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{T(700020247)});
  EXPECT_EQ(Query(kLinks), "D|" + forty + "|Just fits||\nC|C2|Sockets|" + forty + "||");
  ExpectGolden("structure_long_numbers.dump", Dump("EI_DISTRIBUTOR EI_CIRCUIT"));

  // The warning comes once per import.
  ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{T(700020247)});
}

// Only the nodes of the chosen building: the same numbers elsewhere are neither written nor
// counted as repeated.
TEST_F(StructureImport, OnlyTheChosenBuildingIsWritten) {
  Start();
  Document d;
  auto* other = d.Add<CStr_BUILDING>(d.customer, "B2", "Hall");
  auto* stranger = d.Add<CStr_CUSTOMER>(nullptr, "K2", "Kern");
  auto* twin = d.Add<CStr_BUILDING>(stranger, "B1", "Hall");  // same building texts, other customer
  for (CStr_DBBase* building : std::initializer_list<CStr_DBBase*>{other, d.building, twin}) {
    auto* cabinet = d.Add<CStr_DISTRIBUTIONCABINET>(building, "D1", building == d.building ? "Chosen" : "Other");
    d.Add<CStr_CIRCUIT>(cabinet, "C1", "Lights");
  }
  CDBImport db;
  ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(Query(kLinks), "D|D1|Chosen||\nC|C1|Lights|D1||");
}

// Empty numbers are drawn from the installation's counter until one is free; children find
// their parent under it; a numeric number raises the counter, another leaves it.
TEST_F(StructureImport, EmptyNumbersAreDrawnFreeAndNumericNumbersRaiseTheCounter) {
  Start();
  Document d;
  auto* first = d.Add<CStr_DISTRIBUTIONCABINET>(d.building, "", "First");
  d.Add<CStr_CIRCUIT>(first, "", "Under the first");
  auto* second = d.Add<CStr_DISTRIBUTIONCABINET>(d.building, "", "Second");
  d.Add<CStr_CIRCUIT>(second, "7", "Numbered");
  d.Add<CStr_CIRCUIT>(second, "", "Under the second");
  d.Add<CStr_CIRCUIT>(second, "X", "Not numeric");
  d.Add<CStr_EP_BUSBAR>(d.building, "", "Bar");
  CDBImport db;
  ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(Query(kLinks),
            "D|0|First||\nD|1|Second||\nC|0|Under the first|0||\nC|7|Numbered|1||\nC|8|Under the second|1||\n"
            "C|X|Not numeric|1||\nS|0|Bar|");
  EXPECT_EQ(Counters(), "1 - 8 - - -");
  // The drawn numbers stay in the document for the measurement pass.
  EXPECT_EQ(std::string(second->id.c_str()), "1");

  // An installation that is not updated keeps its counter: a taken number is not passed.
  Settings([](CIniFile& ini) { ini.SetImportEIUpdateDetails(false); });
  Document again;
  again.Add<CStr_DISTRIBUTIONCABINET>(again.building, "", "Third");
  const std::string before = Dump();
  EXPECT_FALSE(db.Import(again.doc, again.Filter(), device));
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{T(kIDS_NumberNotAdvanced)});
  EXPECT_EQ(Dump(), before);
}

// The measurement pass finds the records the structure pass wrote, also under a changed
// number; the same document again as an extension changes nothing.
TEST_F(StructureImport, ResultsCarryTheirStructureObjectAndASecondImportChangesNothing) {
  Start();
  Document d;
  auto* cabinet = d.Add<CStr_DISTRIBUTIONCABINET>(d.building, "D1", "Main");
  auto* rcd = d.Add<CStr_RCD>(cabinet, "R1", "RCD 1");
  AddMeasurement(d, rcd, "M1");
  auto* lights = d.Add<CStr_CIRCUIT>(rcd, "C1", "Lights");
  AddMeasurement(d, lights, "M2");
  auto* repeated = d.Add<CStr_CIRCUIT>(cabinet, "C1", "Lights again");
  AddMeasurement(d, repeated, "M3");
  AddMeasurement(d, d.Add<CStr_ELECTRICALEQUIPMENT>(lights, "E1", "Lamp"), "M4");
  CDBImport db;
  ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
  EXPECT_EQ(TakeBoxes().size(), 1u);  // the repeated circuit number
  EXPECT_EQ(Query("SELECT group_concat(r.F_COMMENT || '>' || coalesce(c.F_NO, o.F_NO, e.F_NO, '-'), ' ') FROM "
                  "EI_TRI_RESULT r LEFT JOIN EI_RCD o ON o.K_ID = r.K_TREE_PART_ID AND r.K_TREE_PART_CID = 224 "
                  "LEFT JOIN EI_CIRCUIT c ON c.K_ID = r.K_TREE_PART_ID AND r.K_TREE_PART_CID = 228 "
                  "LEFT JOIN EI_EQUIPMENT e ON e.K_ID = r.K_TREE_PART_ID AND r.K_TREE_PART_CID = 238"),
            "M1>R1 M2>C1 M3>C1* M4>E1");

  const std::string before = Dump(), structure = Dump(kStructureTables);
  AnswerNewTest(1);  // the open report is extended
  ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
  EXPECT_EQ(questions, 1);
  EXPECT_TRUE(TakeBoxes().empty());  // the document keeps the changed number
  EXPECT_EQ(Dump(), before);

  // A document read anew (numbers as in the file) finds the same records.
  Document fresh;
  auto* c2 = fresh.Add<CStr_DISTRIBUTIONCABINET>(fresh.building, "D1", "Main");
  auto* r2 = fresh.Add<CStr_RCD>(c2, "R1", "RCD 1");
  AddMeasurement(fresh, fresh.Add<CStr_CIRCUIT>(r2, "C1", "Lights"), "M2");
  fresh.Add<CStr_CIRCUIT>(c2, "C1", "Lights again");
  ASSERT_TRUE(db.Import(fresh.doc, fresh.Filter(), device));
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(TakeBoxes().size(), 1u);
  EXPECT_EQ(Dump(kStructureTables), structure);
}

// Two buildings with equal texts are one installation: the first import writes both, the
// second finds what the first wrote.
TEST_F(StructureImport, BuildingsWithEqualTextsShareOneInstallation) {
  Start();
  Document d;
  auto* twin = d.Add<CStr_BUILDING>(d.customer, "B1", "Hall");
  for (CStr_DBBase* building : std::initializer_list<CStr_DBBase*>{d.building, twin})
    d.Add<CStr_CIRCUIT>(d.Add<CStr_DISTRIBUTIONCABINET>(building, "D1", "Main"), "C1", "Lights");
  CDBImport db;
  ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
  EXPECT_EQ(TakeBoxes().size(), 1u);  // the repeated numbers
  const std::string links = "D|D1|Main||\nD|D1*|Main||\nC|C1|Lights|D1||\nC|C1*|Lights|D1*||";
  EXPECT_EQ(Query(kLinks), links);
  const std::string before = Dump();
  ASSERT_TRUE(db.Import(d.doc, QxTest::FilterOf(d.customer, twin), device));
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(Dump(), before);
}

// Equipment locations are found or created for every tester, and linked except for the
// testers that do not keep them.
TEST_F(StructureImport, LocationsAreLinkedExceptForSomeTesters) {
  Start();
  struct Case {
    const char* building;
    const char* type;
    const char* orderno;
    const char* linked;  // F_NO of the equipment's location, or empty
  } cases[] = {
      {"B1", "Quorvatix 1", "Q700", "Room 1"},
      {"B2", "Quorvatix mf 2", "Q700", ""},
      {"B3", "Quorvatix 1", "Q724-1", ""},
  };
  CDBImport db;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.building);
    device.type = c.type;
    device.orderno = c.orderno;
    Document d(c.building);
    auto* lamp = d.Add<CStr_ELECTRICALEQUIPMENT>(
        d.Add<CStr_CIRCUIT>(d.Add<CStr_DISTRIBUTIONCABINET>(d.building, "D1", "Main"), "C1", "Lights"), "E1", "Lamp");
    lamp->location = "Room 1";
    ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
    const std::string tree = "(SELECT K_CUR_TREE_ID FROM EI_FACILITY ORDER BY K_ID DESC LIMIT 1)";
    EXPECT_EQ(Query("SELECT count(*) FROM EI_LOCATION WHERE F_NO = 'Room 1' AND K_FACILITY_TREE_ID = " + tree), "1");
    EXPECT_EQ(Query("SELECT ifnull(l.F_NO, '') FROM EI_EQUIPMENT e LEFT JOIN EI_LOCATION l ON l.K_ID = e.K_LOCATION_ID"
                    " WHERE e.K_FACILITY_TREE_ID = " + tree),
              c.linked);
  }
}

// Without "ImportEI_UpdateDetails" a found record keeps its details but follows the document
// to its parents; a new record, also a distributor, gets everything from the file.
TEST_F(StructureImport, FoundRecordsKeepTheirDetailsWithoutUpdateDetails) {
  Start();
  CDBImport db;
  {
    Document d;
    d.Add<CStr_CIRCUIT>(d.Add<CStr_DISTRIBUTIONCABINET>(d.building, "D1", "Main"), "C1", "Lights");
    d.Add<CStr_DISTRIBUTIONCABINET>(d.building, "D2", "Second");
    ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
  }
  Settings([](CIniFile& ini) { ini.SetImportEIUpdateDetails(false); });
  Document d;
  d.Add<CStr_DISTRIBUTIONCABINET>(d.building, "D1", "Main renamed");
  auto* second = d.Add<CStr_DISTRIBUTIONCABINET>(d.building, "D2", "Second");
  auto* moved = d.Add<CStr_CIRCUIT>(second, "C1", "Lights renamed");
  moved->comment = "moved";
  auto* feed = d.Add<CStr_CIRCUIT>(second, "C5", "Feed");
  auto* sub = d.Add<CStr_DISTRIBUTIONCABINET>(feed, "D3", "Sub");
  sub->comment = "new";
  ASSERT_TRUE(db.Import(d.doc, d.Filter(), device));
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(Query(kLinks),
            "D|D1|Main||\nD|D2|Second||\nD|D3|Sub|new|C5\n"
            "C|C1|Lights|D2||\nC|C5|Feed|D2||");
}

// A new structure record needs the right to create: a user who may only edit circuits
// cannot add one, and the building is rolled back.
TEST_F(StructureImport, ANewRecordIsSavedAsACreate) {
  Start();
  Document d;
  d.Add<CStr_CIRCUIT>(d.Add<CStr_DISTRIBUTIONCABINET>(d.building, "D1", "Main"), "C1", "Lights");
  const std::string before = Dump();
  // Withdrawn once the import runs (its rights check has passed).
  ui.OnShow(u"TDLG_PROGRESSBAR", [](Vcl::Forms::TCustomForm*) {
    TestHooks().WithdrawClass = QHRO::ecAwCEI_Circuit;
    TestHooks().WithdrawKind = 1;  // create
    TestHooks().Withdrawn = true;
  });
  CDBImport db;
  EXPECT_FALSE(db.Import(d.doc, d.Filter(), device));
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{T(600020090) + T(600020063)});
  EXPECT_EQ(Dump(), before);
}

}  // namespace
