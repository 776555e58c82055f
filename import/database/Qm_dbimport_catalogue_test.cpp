/*
 * Runs the catalogue lookups of CDBImport against a test host and checks the returned records as
 * well as the rows they leave in the tables. A test builds nodes or plain texts, calls the lookup
 * and compares the result, mostly by reading the table back with SQL. Rows planted by INSERT
 * occupy names or numbers, which drives the lookups into their renaming and counting paths.
 * Lookups are often repeated, because the second call has to find the first one's record instead
 * of adding another. The fixture fixes the number format, since designations depend on it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "import/database/Qm_dbimport_testhost.h"
#include "import/database/Qm_recordwriters.h"

namespace {

using QUORV_M::CDatabaseObject;
using QUORV_M::CDBImport;
using QUORV_M::CStr_CIRCUIT;
using QUORV_M::CStr_DBBase;
using QUORV_M::CStr_ELECTRICALEQUIPMENT;
using QUORV_M::CStr_MACHINE;
using QUORV_M::CStr_RCD;
using QUORV_M::CStr_RCM;
using QxTest::AddNode;
using QxTest::Text;
namespace SU = System::Sysutils;

// Expected designations take their message texts from the same source as the import, so they hold
// whatever the wording is.
std::string T(int id) { return Text(QUORV_M::Ci18n().GetString(id)); }

// Records are compared by key, not by pointer, since two lookups may hand out different objects
// for one row. Null gives 0, so two nulls would compare equal; the tests therefore assert non-null
// first.
__int64 KeyOf(AW::ARoObject* record) { return record ? record->GetInt64(0) : 0; }

// Gives each test its own import object and an empty document for nodes. The facility and tree
// stay null until MakeInstallation is called, which only the location tests need.
class CatalogueRecords : public QxTest::DbImportTest {
 protected:
  void SetUp() override {
    QxTest::DbImportTest::SetUp();
    // Designations of RCD types write the fault current with the user's separator; the German
    // format makes "0,03" certain on every machine. The setting is global, so TearDown resets it.
    SU::FormatSettings = SU::TFormatSettings::Create(u"de-DE");
    Start();
    db = std::make_unique<CDBImport>();
  }
  void TearDown() override {
    // The import goes first, before the base class takes down what it was started on.
    db.reset();
    SU::ResetFormatSettings();
    QxTest::DbImportTest::TearDown();
  }

  // An installation with one tree, stored at once (no transaction runs).
  void MakeInstallation() {
    facility = QHRO::AwCEI_Facility::CreateRecord(db.get());
    facility->SetF_NO("1");
    facility->Save(true);
    tree = dynamic_cast<QHRO::AwCEI_FacilityTree*>(db->CreateRecord(QHRO::ecAwCEI_FacilityTree));
    // GetLocationObject takes tree and facility as separate arguments and does not check that they
    // belong together; the link is made here.
    tree->SetK_FACILITY_ID(facility->GetK_ID());
    tree->SetF_NO("1");
    tree->Save(true);
  }

  // The texts go into the node unchanged, so that units, signs and entities reach the lookup as a
  // document would hold them.
  CStr_CIRCUIT* Circuit(const char* characteristic, const char* nominal) {
    auto* c = AddNode<CStr_CIRCUIT>(doc, nullptr, "C", "");
    c->characteristic = characteristic;
    c->nominalcurrent = nominal;
    return c;
  }
  // A template because circuits and equipment carry the same three field names in different
  // classes. The class chosen for N decides which branch of the lookup reads the node.
  template <class N>
  N* Cable(const char* conductor, const char* count, const char* cross) {
    auto* n = AddNode<N>(doc, nullptr, "X", "");
    n->typeofconduction = conductor;
    n->numberofconduction = count;
    n->crosssection = cross;
    return n;
  }
  CStr_RCD* Rcd(const char* characteristic, const char* type, const char* nominal, const char* fault) {
    auto* r = AddNode<CStr_RCD>(doc, nullptr, "R", "");
    r->characteristic = characteristic;
    r->type = type;
    r->nominalcurrent = nominal;
    r->nominalfaultcurrent = fault;
    return r;
  }
  // Takes no characteristic: the lookup reads none from an RCM and writes "[RCM]" in its place.
  CStr_RCM* Rcm(const char* type, const char* nominal, const char* fault) {
    auto* r = AddNode<CStr_RCM>(doc, nullptr, "M", "");
    r->type = type;
    r->nominalcurrent = nominal;
    r->nominalfaultcurrent = fault;
    return r;
  }

  std::unique_ptr<CDBImport> db;
  CDatabaseObject doc;
  QHRO::AwCEI_Facility* facility = nullptr;
  QHRO::AwCEI_FacilityTree* tree = nullptr;
};

// The catalogue as the sqlite3 program reads it, without the keys the host draws.
const char* const kCatalogue =
    ".mode list\n"
    ".nullvalue NULL\n"
    "select 'characteristic', F_DSGN from EI_OCP_CHARACTERISTIC order by K_ID;\n"
    "select 'category', F_DSGN, F_ACRONYM from EI_OCP_CATEGORY order by K_ID;\n"
    "select 'breaker', t.F_DSGN, t.F_I_N, c.F_DSGN, g.F_DSGN from EI_OCP_TYPE t"
    " left join EI_OCP_CHARACTERISTIC c on c.K_ID = t.K_OCP_CHARACTERISTIC_ID"
    " left join EI_OCP_CATEGORY g on g.K_ID = t.K_OCP_CATEGORY_ID order by t.K_ID;\n"
    "select 'cable', F_DSGN, F_LEAD_COUNT, F_LEAD_CROSS_SECTION, F_CABLE_DSGN from EI_CABLE_TYPE order by K_ID;\n"
    "select 'rcd', F_DSGN, F_I_N, F_I_DELTA_N, F_RCD_TYPE, F_RESPONSE_DELAY, F_COMMENT from EI_RCD_TYPE"
    " order by K_ID;\n";

// Types of circuits, machines, RCDs and RCMs, with names taken by types of other values;
// a second lookup of every node finds what the first made and changes nothing.
TEST_F(CatalogueRecords, DesignationsOfNewTypesAndTheSecondLookup) {
  // Both names are taken by types with other currents, so the circuit with C and 16 A misses in
  // the search by values and has to become "C 16(1)(2)".
  Sql("INSERT INTO EI_OCP_TYPE (K_ID, F_DSGN, F_I_N) VALUES (900, 'C 16', '99'), (901, 'C 16(1)', '98')");
  // Count and cross-section equal those of the first cable below, but the conductor is NYM and not
  // NYM-J. The search misses, the name is taken, and the new type is called "NYM-J 3x1,5*".
  Sql("INSERT INTO EI_CABLE_TYPE (K_ID, F_DSGN, F_LEAD_COUNT, F_LEAD_CROSS_SECTION, F_CABLE_DSGN) "
      "VALUES (910, 'NYM-J 3x1,5', 3, '1,5', 'NYM')");
  // Occupies the designation of the second RCD below with another nominal current, so that one
  // gets "(1)" appended.
  Sql("INSERT INTO EI_RCD_TYPE (K_ID, F_DSGN, F_I_N) VALUES (920, 'RCD AC 40/0,03 A " + T(300030423) + "', '99')");
  // One machine serves the breaker and the cable lookup. Its B 16 equals that of a circuit below,
  // so the two share one type.
  auto* machine = AddNode<CStr_MACHINE>(doc, nullptr, "M1", "");
  machine->characteristic = "B";
  machine->nominalcurrent = "16";
  machine->typeofconduction = "H07RN-F";
  machine->numberofconduction = "5";
  machine->crosssection = "2.5";
  // "16 A" tests the dropped unit, "&lt;" the decoded entity, and D without a current leaves a
  // characteristic but no type.
  std::vector<CStr_DBBase*> breakers = {Circuit("C", "16 A"), Circuit("B", "16"), machine,
                                        Circuit("gL/gG &lt;5s", "20"), Circuit("D", "")};
  // The flag in each pair is the isEquipment argument and has to fit the node's class, otherwise
  // the lookup gives null.
  std::vector<std::pair<CStr_DBBase*, bool>> cables = {{Cable<CStr_CIRCUIT>("NYM-J", "3", "1.5"), false},
                                                       {machine, false},
                                                       {Cable<CStr_ELECTRICALEQUIPMENT>("NYY", "4", "10 mm"), true}};
  // The set covers a plain type, units in the texts, a selective device whose variant "B+ - MI"
  // counts as B+, an RCM, and an unknown type without a characteristic, which is named "RCD
  // 25/0,01 A".
  std::vector<CStr_DBBase*> rcds = {Rcd("RCD", "A", "40", "30"), Rcd("RCD", "AC", "40 A", "30 mA"),
                                    Rcd("RCD Selektiv", "B+ - MI", "63", "300"), Rcm("B", "25", "30"),
                                    Rcd("", "XYZ", "25", "10")};
  auto lookUp = [&] {
    for (CStr_DBBase* n : breakers) db->GetBreakerObject(n);
    for (auto& [n, isEquipment] : cables) db->GetCableObject(n, isEquipment);
    for (CStr_DBBase* n : rcds) db->GetRCDTypeObject(n);
  };
  lookUp();
  // The state is taken between the two runs. A record created twice or a comment changed by the
  // second run would show up as a difference, and the golden file then pins the content itself.
  const std::string first = Query(kCatalogue);
  lookUp();
  EXPECT_EQ(Query(kCatalogue), first);
  ExpectGolden("catalogue.txt", first);
}

// Lookups by designation alone: found as written (case counts), else created once.
TEST_F(CatalogueRecords, TextLookupsFindOrCreate) {
  // The lookups return different record classes; get wraps each one behind the common base, so one
  // loop can test all three.
  struct Case {
    const char* name;
    int slot;
    const char* table;
    std::function<AW::ARoObject*(CDBImport&, const UnicodeString&)> get;
  } cases[] = {
      {"distributor type", QUORV_M::kSlotDistributorType, "EI_DISTRIBUTOR_TYPE",
       [](CDBImport& d, const UnicodeString& t) { return d.GetDistributorTypeObject(t); }},
      {"equipment type", QUORV_M::kSlotEquipmentType, "EI_EQUIPMENT_TYPE",
       [](CDBImport& d, const UnicodeString& t) { return d.GetEquipmentTypeObject(t); }},
      {"bonding conductor type", QUORV_M::kSlotBondingConductorType, "EI_EPB_CONDUCTOR_TYPE",
       [](CDBImport& d, const UnicodeString& t) { return d.GetBondingConductorTypeObject(t); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AW::ARoObject* made = c.get(*db, u"Sub-distribution");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(db->saveModes[c.slot], QUORV_M::kSaveCreate);
    // Cleared so that the next check proves something: a found record must leave the slot
    // untouched, while a second create would set it again.
    db->saveModes[c.slot] = QUORV_M::kSaveNone;
    EXPECT_EQ(KeyOf(c.get(*db, u"Sub-distribution")), KeyOf(made));
    EXPECT_EQ(db->saveModes[c.slot], QUORV_M::kSaveNone);
    // Different case makes a different designation, so this call creates a second row, and the
    // list below shows both.
    EXPECT_NE(KeyOf(c.get(*db, u"sub-distribution")), KeyOf(made));
    EXPECT_EQ(Query(std::string("select group_concat(F_DSGN, '|') from ") + c.table),
              "Sub-distribution|sub-distribution");
  }

  // Empty texts: no equipment type; the distributor type of no name; the standard bonding
  // conductor type only when it exists.
  EXPECT_EQ(db->GetEquipmentTypeObject(UnicodeString()), nullptr);
  // The two rows are those from the loop above; the empty text has added none.
  EXPECT_EQ(Query("select count(*) from EI_EQUIPMENT_TYPE"), "2");
  AW::ARoObject* unnamed = db->GetDistributorTypeObject(UnicodeString());
  ASSERT_NE(unnamed, nullptr);
  // The second empty text must find the unnamed type; the count below would be 2 if it were
  // created again.
  EXPECT_EQ(KeyOf(db->GetDistributorTypeObject(UnicodeString())), KeyOf(unnamed));
  EXPECT_EQ(Query("select count(*) from EI_DISTRIBUTOR_TYPE where F_DSGN = ''"), "1");
  // No standard type exists yet, so the empty text gives null and the table keeps its two rows.
  EXPECT_EQ(db->GetBondingConductorTypeObject(UnicodeString()), nullptr);
  EXPECT_EQ(Query("select count(*) from EI_EPB_CONDUCTOR_TYPE"), "2");
  // Passing the standard name as an ordinary text creates the record; after that the empty text
  // finds it.
  AW::ARoObject* standard = db->GetBondingConductorTypeObject(QUORV_M::Ci18n().GetString(300000016));
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(KeyOf(db->GetBondingConductorTypeObject(UnicodeString())), KeyOf(standard));

  // The protective-device category is the standard one, made once.
  AW::ARoObject* category = db->GetOCPCategoryObject();
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(KeyOf(db->GetOCPCategoryObject()), KeyOf(category));
  EXPECT_EQ(Query("select group_concat(F_DSGN || ' ' || F_ACRONYM, '|') from EI_OCP_CATEGORY"), T(300000016) + " -");
}

// Protective-device and cable types: which texts give none, and the text rules.
TEST_F(CatalogueRecords, BreakerAndCableTextRules) {
  // The rows share one database and run in order, so the last column grows: K is stored by the
  // second row and merely found by the fourth.
  struct BreakerCase {
    const char* characteristic;
    const char* nominal;
    const char* type;             // F_DSGN of the type, "" for none
    const char* characteristics;  // the characteristic records afterwards
  } breakers[] = {
      {"", "16", "", ""},                                                     // no characteristic: nothing
      {"K", "", "", "K"},                                                     // no current: the characteristic alone
      {"gG &gt;1s &gt;2s", "<10 A", "gG >1s &gt;2s <10", "K|gG >1s &gt;2s"},  // first entity only
      {"K", "6,5", "K 6,5", "K|gG >1s &gt;2s"},
  };
  for (const BreakerCase& c : breakers) {
    SCOPED_TRACE(c.characteristic);
    // The third row shows both text rules at once: one entity decoded, and "<10 A" reduced to
    // "<10" in the name.
    QHRO::AwCEI_OCP_Type* type = db->GetBreakerObject(Circuit(c.characteristic, c.nominal));
    EXPECT_EQ(type ? Text(type->GetF_DSGN()) : std::string(), c.type);
    // group_concat over no rows gives NULL, which ifnull turns into the empty string expected
    // after the first row.
    EXPECT_EQ(Query("select ifnull(group_concat(F_DSGN, '|'), '') from EI_OCP_CHARACTERISTIC"), c.characteristics);
  }
  // Only circuits and machines have a protective device.
  EXPECT_EQ(db->GetBreakerObject(Rcd("K", "A", "16", "30")), nullptr);

  // The order of the rows matters. "3" creates the type before "03" looks for it; the other way
  // round the name would be "NYM-J 03x1,5".
  struct CableCase {
    const char* conductor;
    const char* count;
    const char* cross;
    const char* type;  // "" for none
  } cables[] = {
      {"NYM-J", "0", "1.5", ""},
      {"NYM-J", "three", "1.5", ""},
      {"NYM-J", "", "1.5", ""},
      {"NYM-J", "3", "", ""},
      {"NYM-J", "3", "mm", ""},
      {"", "3", "1.5", ""},
      {"NYM-J", "3", "1.5", "NYM-J 3x1,5"},
      {"NYM-J", "3", "1,5 mm", "NYM-J 3x1,5"},   // the same type
      {"NYM-J", "03", "1.5", "NYM-J 3x1,5"},     // the count as a number
      {"NYM-J", "3", "1.5.0", "NYM-J 3x1,5.0"},  // the first "." only
  };
  for (const CableCase& c : cables) {
    SCOPED_TRACE(testing::Message() << c.conductor << " " << c.count << " " << c.cross);
    QHRO::AwCEI_CableType* type = db->GetCableObject(Cable<CStr_CIRCUIT>(c.conductor, c.count, c.cross), false);
    EXPECT_EQ(type ? Text(type->GetF_DSGN()) : std::string(), c.type);
  }
  // Four rows gave a type but only two were created: three spellings met in "NYM-J 3x1,5", and
  // "1.5.0" made its own.
  EXPECT_EQ(Query("select count(*) from EI_CABLE_TYPE"), "2");
  // The node's kind decides which fields are read.
  EXPECT_EQ(db->GetCableObject(Cable<CStr_CIRCUIT>("NYY", "3", "1.5"), true), nullptr);
  // The flag says no equipment, so the lookup tries circuit and machine and gives null although
  // the texts are complete.
  EXPECT_EQ(db->GetCableObject(Cable<CStr_ELECTRICALEQUIPMENT>("NYY", "3", "1.5"), false), nullptr);
  EXPECT_NE(db->GetCableObject(Cable<CStr_ELECTRICALEQUIPMENT>("NYY", "3", "1.5"), true), nullptr);
}

// Tests the two text helpers without nodes or records. The near misses, lower case, a missing
// blank or a leading blank, show that type texts must match exactly.
TEST_F(CatalogueRecords, RCDTypeIndexAndSelectiveTexts) {
  struct IndexCase {
    const char16_t* text;
    int index;
    const char16_t* after;
  } indexes[] = {
      {u"A", 0, u"[RCD-TYP:A]"},
      {u"AC", 1, u"[RCD-TYP:AC]"},
      {u"B", 2, u"[RCD-TYP:B]"},
      {u"B+", 3, u"[RCD-TYP:B+]"},
      {u"F", 4, u"[RCD-TYP:F]"},
      {u"A - EV", 0, u"[RCD-TYP:A - EV]"},
      {u"B - MI", 2, u"[RCD-TYP:B - MI]"},
      {u"B+ - MI", 3, u"[RCD-TYP:B+ - MI]"},
      {u"a", -1, u""},
      {u"B+ -MI", -1, u""},
      {u" A", -1, u""},
      {u"", -1, u""},
  };
  for (const IndexCase& c : indexes) {
    SCOPED_TRACE(Text(UnicodeString(c.text)));
    // A fresh copy for each case, because the call overwrites its argument with the comment text
    // or empties it.
    UnicodeString text = c.text;
    EXPECT_EQ(db->RCDTypeIndex(text), c.index);
    EXPECT_EQ(text, UnicodeString(c.after));
  }
  // "-S" counts without any other text, while "RCD -s" and "RCD S" show that both the hyphen and
  // the capital are needed.
  struct SelectiveCase {
    const char16_t* text;
    bool selective;
  } selective[] = {
      {u"RCD Selektiv", true},  {u"FI RCD Selektiv 2", true}, {u"RCD-S", true},  {u"-S", true},
      {u"RCD selektiv", false}, {u"RCD -s", false},           {u"RCD S", false}, {u"", false},
  };
  for (const SelectiveCase& c : selective) {
    SCOPED_TRACE(Text(UnicodeString(c.text)));
    EXPECT_EQ(db->IsSelectiveRCD(c.text), c.selective);
  }
}

// RCD types: the designation, the values stored and the comment of a known type.
TEST_F(CatalogueRecords, RCDTypeDesignationsAndValues) {
  // The leading blank is the one the import puts before the delay text, so each can be appended
  // directly to the designation in the table.
  const std::string undelayed = " " + T(300030423), delayed = " " + T(300030422);
  // The values column shows that the record keeps the currents as read: "In 25 A" and "IDn 100 mA"
  // are stored as 25 and 100, with 0,1 appearing in the designation alone. The unknown type G is
  // stored as -1 with no comment. A current text without digits counts as missing, and with both
  // missing there is no type.
  struct Case {
    CStr_DBBase* node;
    const char* designation;  // without the delay text; "" for none
    bool delayed;
    const char* values;  // F_I_N|F_I_DELTA_N|F_RCD_TYPE|F_RESPONSE_DELAY|F_COMMENT
  } cases[] = {
      {Rcd("RCD", "A", "40", "30"), "RCD A 40/0,03 A", false, "40|30|0|0|[RCD-TYP:A]"},
      {Rcd("", "F", "In 25 A", "IDn 100 mA"), "RCD F 25/0,1 A", false, "25|100|4|0|[RCD-TYP:F]"},
      {Rcd("FI-S", "B - MI", "63", "300"), "FI-S B 63/0,3 A", true, "63|300|2|1|[RCD-TYP:B - MI]"},
      {Rcd("RCD", "G", "40", "30"), "RCD 40/0,03 A", false, "40|30|-1|0|NULL"},
      {Rcd("RCD", "A", "", "30"), "RCD A /0,03 A", false, "|30|0|0|[RCD-TYP:A]"},
      {Rcd("RCD", "A", "40", "0,5"), "RCD A 40/0,0005 A", false, "40|0,5|0|0|[RCD-TYP:A]"},
      {Rcd("RCD Selektiv", "A", "40", "30"), "RCD Selektiv A 40/0,03 A", true, "40|30|0|1|[RCD-TYP:A]"},
      {Rcm("A - EV", "32", "30"), "[RCM] A 32/0,03 A", false, "32|30|0|0|[RCD-TYP:A - EV]"},
      {Rcd("RCD", "A", "", ""), "", false, ""},
      {Rcd("RCD", "A", "n.a.", "-"), "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designation);
    QHRO::AwCEI_RCD_Type* type = db->GetRCDTypeObject(c.node);
    if (!*c.designation) {
      EXPECT_EQ(type, nullptr);
      continue;
    }
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(Text(type->GetF_DSGN()), c.designation + (c.delayed ? delayed : undelayed));
    // Read from the table and not from the returned object, so the test also proves that the
    // values and the comment were saved.
    EXPECT_EQ(Query(".mode list\n.nullvalue NULL\nselect F_I_N, F_I_DELTA_N, F_RCD_TYPE, F_RESPONSE_DELAY, "
                    "F_COMMENT from EI_RCD_TYPE where K_ID = " +
                    std::to_string(KeyOf(type)) + ";\n"),
              std::string(c.values));
  }
  // The separator is the user's.
  SU::FormatSettings = SU::TFormatSettings::Create(u"en-US");
  // The same texts as in the first case, whose type exists as "0,03". The other separator changes
  // the designation, so this lookup must not return that type.
  QHRO::AwCEI_RCD_Type* type = db->GetRCDTypeObject(Rcd("RCD", "A", "40", "30"));
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(Text(type->GetF_DSGN()), "RCD A 40/0.03 A" + undelayed);
}

// A designation taken by a type of other values: the numbered designations in turn, the
// first one of the same values found, a free one created.
TEST_F(CatalogueRecords, RCDTypeOfATakenDesignation) {
  const std::string name = "RCD A 40/0,03 A " + T(300030423);
  // Neither row agrees in the nominal current, so the plain designation and "(1)" are both passed
  // over and "(2)" is the first free one.
  Sql("INSERT INTO EI_RCD_TYPE (K_ID, F_DSGN, F_I_N) VALUES (920, '" + name + "', '99'), (921, '" + name +
      "(1)', '98')");
  QHRO::AwCEI_RCD_Type* made = db->GetRCDTypeObject(Rcd("RCD", "A", "40", "30"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Text(made->GetF_DSGN()), name + "(2)");
  EXPECT_EQ(db->saveModes[QUORV_M::kSlotRCDType], QUORV_M::kSaveCreate);
  // The second call takes the same way past both planted rows, but at "(2)" it finds equal values
  // and returns that type.
  QHRO::AwCEI_RCD_Type* found = db->GetRCDTypeObject(Rcd("RCD", "A", "40", "30"));
  EXPECT_EQ(KeyOf(found), KeyOf(made));
  // Two planted rows and one created; a third type would mean the numbered one was not recognised.
  EXPECT_EQ(Query("select count(*) from EI_RCD_TYPE"), "3");
}

// Locations by number, or by designation with a generated number.
TEST_F(CatalogueRecords, LocationsByNumberOrByDesignation) {
  MakeInstallation();
  EXPECT_EQ(db->GetLocationObject(UnicodeString(), tree, facility), nullptr);
  // No setting has been changed yet, so the text is taken as the location's number.
  QHRO::AwCEI_Location* byNumber = db->GetLocationObject(u"R12", tree, facility);
  ASSERT_NE(byNumber, nullptr);
  EXPECT_EQ(db->saveModes[QUORV_M::kSlotLocation], QUORV_M::kSaveCreate);
  EXPECT_EQ(KeyOf(db->GetLocationObject(u"R12", tree, facility)), KeyOf(byNumber));

  // By designation: numbers the host generates, past the taken ones; the counter stays
  // where it gave the free number.
  Settings([](QUORV_M::CIniFile& ini) { ini.SetImportExportNoAs(1); });
  // The facility must be saved when the counter rises, otherwise the generator would repeat its
  // number.
  db->saveModes[QUORV_M::kSlotFacility] = QUORV_M::kSaveEdit;
  // Numbers 0 and 1 are taken, so the first generated location has to go through the loop twice
  // before it gets 2.
  Sql("INSERT INTO EI_LOCATION (K_ID, K_FACILITY_TREE_ID, F_NO) VALUES (930, " + std::to_string(tree->GetK_ID()) +
      ", '0'), (931, " + std::to_string(tree->GetK_ID()) + ", '1')");
  // Cellar starts at counter 2, which Kitchen now holds, and gets 3. The second Kitchen is found
  // and leaves the counter at 3. R12 exists as a number but not as a designation, so a new
  // location 4 is made for it.
  struct Case {
    const char16_t* text;
    const char* number;
    int counter;
  } cases[] = {{u"Kitchen", "2", 2}, {u"Cellar", "3", 3}, {u"Kitchen", "2", 3}, {u"R12", "4", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(UnicodeString(c.text)));
    QHRO::AwCEI_Location* location = db->GetLocationObject(c.text, tree, facility);
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(Text(location->GetF_NO()), c.number);
    EXPECT_EQ(Query("select F_LOCATION_NO_GEN from EI_FACILITY"), std::to_string(c.counter));
  }
  // R12 appears twice: once as a number without a designation from the first mode, once as the
  // designation of number 4.
  EXPECT_EQ(Query("select group_concat(n, '|') from (select F_NO || ':' || ifnull(F_DSGN, '') as n from EI_LOCATION"
                  " order by K_ID)"),
            "0:|1:|R12:|2:Kitchen|3:Cellar|4:R12");
}

// An installation whose counter is not stored (found without "ImportEI_UpdateDetails": save
// mode 0) gives the same number again: the loop ends with the message instead of running on.
TEST_F(CatalogueRecords, LocationNumberThatDoesNotAdvance) {
  MakeInstallation();
  Settings([](QUORV_M::CIniFile& ini) {
    ini.SetImportExportNoAs(1);
    ini.SetImportEIUpdateDetails(false);
  });
  // With this mode the raised counter is not written, so each request to the generator starts from
  // the same stored value.
  db->saveModes[QUORV_M::kSlotFacility] = QUORV_M::kSaveNone;
  // Number 0 must be taken, since a free first number would never enter the loop where the check
  // stands.
  Sql("INSERT INTO EI_LOCATION (K_ID, K_FACILITY_TREE_ID, F_NO) VALUES (930, " + std::to_string(tree->GetK_ID()) +
      ", '0')");
  // Caught by hand because the message itself is compared; any other exception of this class would
  // fail the test.
  try {
    db->GetLocationObject(u"Kitchen", tree, facility);
    ADD_FAILURE() << "no exception";
  } catch (Exception& e) {
    EXPECT_EQ(Text(e.Message), T(QUORV_M::kIDS_NumberNotAdvanced));
  }
  // The one row is the planted one: the exception comes before a location record is created.
  EXPECT_EQ(Query("select count(*) from EI_LOCATION"), "1");
}

// A refused create stops the lookup with the writer's message; nothing is stored.
TEST_F(CatalogueRecords, RefusedCreateThrows) {
  // The hooks are set before the lookup. With an empty table the search finds nothing, so the call
  // reaches CreateRCDType, where the refusal takes effect.
  Tavero::TestHooks().WithdrawClass = 172;
  Tavero::TestHooks().WithdrawKind = 1;
  Tavero::TestHooks().Withdrawn = true;
  EXPECT_THROW(db->GetRCDTypeObject(Rcd("RCD", "A", "40", "30")), Exception);
  EXPECT_EQ(Query("select count(*) from EI_RCD_TYPE"), "0");
}

}  // namespace
