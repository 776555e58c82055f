// The generated schema sampled against the class table's fixed numbers, and the generator's
// refusal of an inconsistent table.
#include "host/records/Qhro_schema.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>
#include <cstring>
#include <set>
#include <string>

#include "testsupport/TestTemp.h"

namespace {

using namespace QHRO::Schema;

// Looks a class up and throws when FindClass gives null, so the tests can use the result as a
// reference without a null check. The reference is to the entry FindClass points at, not a copy,
// which is why other tests can compare its address.
const ClassDef& Def(int classNo) {
  const ClassDef* def = FindClass(classNo);
  if (!def) throw std::runtime_error("no class " + std::to_string(classNo));
  return *def;
}

TEST(HostSchema, CountsClassesRecordsListsAndTheNumbersWithoutAClass) {
  // The class numbers that must stay without a definition. There are 36 of them, and with 401
  // records and 148 lists they add up to 585, the first number FindClass refuses below.
  const std::set<int> none = {34,  35,  36,  131, 162, 168, 216, 217, 226, 259, 441, 444,
                              445, 446, 449, 452, 455, 459, 460, 461, 462, 463, 464, 488,
                              501, 502, 503, 504, 520, 549, 551, 552, 553, 554, 559, 563};
  int records = 0, lists = 0;
  std::set<int> empty;
  for (int no = 0; no < kClassCount; ++no) {
    // Reads the table by index instead of through Def, because Def would throw on the numbers that
    // have no class.
    const ClassDef& def = Classes()[no];
    // An entry's position must equal its own class number, since the loops here index Classes() by
    // number.
    EXPECT_EQ(def.classNo, no);
    if (def.kind == ClassKind::Record) ++records;
    if (def.kind == ClassKind::List) ++lists;
    if (def.kind == ClassKind::None) {
      // Collected as a set and compared as a whole, so a number that gains a class and one that
      // loses it both show up, even if the totals stay the same.
      empty.insert(no);
      EXPECT_EQ(FindClass(no), nullptr);
    }
  }
  EXPECT_EQ(records, 401);
  EXPECT_EQ(lists, 148);
  EXPECT_EQ(empty, none);
  // Both ends just outside the valid range 0 to 584 must give null.
  EXPECT_EQ(FindClass(-1), nullptr);
  EXPECT_EQ(FindClass(585), nullptr);
}

// One expected row of the class table. For a list class the table is nullptr, which switches the
// test to checking that the definition has none either.
struct ClassCase {
  int no;
  const char* name;
  const char* base;
  ClassKind kind;
  const char* table;  // records
};

TEST(HostSchema, SamplesNamesBasesAndTables) {
  const ClassCase cases[] = {
      {0, "AwCLuClass", "AW::CRoRecord", ClassKind::Record, "LU_CLASS"},
      {1, "AwCCustomer", "AW::CRoRecord", ClassKind::Record, "CUSTOMER"},
      {10, "AwCDevice", "AW::CRoRecord", ClassKind::Record, "DEVICE"},
      {127, "AwCDeviceDueDate", "AwADueDate", ClassKind::Record, "DEVICE_DUE_DATE"},
      {132, "AwADocLinks", "AW::CRoContainer", ClassKind::List, nullptr},
      {161, "AwCEI_LuStdMeasuring", "AW::CRoRecord", ClassKind::Record, "LU_EI_STD_MEASURING"},
      {172, "AwCEI_RCD_Type", "AwAEI_ObjectType", ClassKind::Record, "EI_RCD_TYPE"},
      {227, "AwAEI_Circuits", "AW::CRoContainer", ClassKind::List, nullptr},
      {228, "AwCEI_Circuit", "AwAEI_Circuit", ClassKind::Record, "EI_CIRCUIT"},
      {244, "AwCEI_Facility", "AW::CRoRecord", ClassKind::Record, "EI_FACILITY"},
      {246, "AwCEI_FacilityTree", "AW::CRoRecord", ClassKind::Record, "EI_FACILITY_TREE"},
      {268, "AwCVDE0100_Report", "AW::CRoRecord", ClassKind::Record, "VDE_0100"},
      {420, "AwCHAQuestionList", "AW::CRoRecord", ClassKind::Record, "HA_QUESTION_LIST"},
      {466, "AwCEI_DueDate", "AwADueDate", ClassKind::Record, "EI_DUE_DATE"},
      {489, "AwAEmpDossiers", "AW::CRoContainer", ClassKind::List, nullptr},
      {521, "AwCEI_QWorkStep", "AwAEI_WorkStep", ClassKind::Record, "EI_Q_WORK_STEP"},
      {584, "AwCRplConflictLog", "AW::CRoRecord", ClassKind::Record, "RPL_CONFLICT_LOG"},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.no);
    const ClassDef& def = Def(c.no);
    EXPECT_STREQ(def.name, c.name);
    EXPECT_STREQ(def.base, c.base);
    EXPECT_EQ(def.kind, c.kind);
    if (c.table) {
      EXPECT_STREQ(def.table, c.table);
      // Compares addresses, not contents: the lookups by table name and by class name must lead to
      // the same entry as the lookup by number.
      EXPECT_EQ(FindTable(c.table), &def);
    } else {
      EXPECT_EQ(def.table, nullptr);
    }
    EXPECT_EQ(FindClassByName(c.name), &def);
  }
  // The ancestor asked for is not the direct base. Class 228 has the base AwAEI_Circuit, so the
  // answer is true only if the whole chain of bases is followed. Class 244 derives straight from
  // AW::CRoRecord and must give false.
  EXPECT_TRUE(DerivesFrom(Def(228), "AwAEI_FacilityTreePart"));
  EXPECT_TRUE(DerivesFrom(Def(521), "AwACB_WorkStep"));
  EXPECT_FALSE(DerivesFrom(Def(244), "AwAEI_FacilityTreePart"));
}

// One expected column: its class number, its name, its position in the class's column array and
// its type.
struct FieldCase {
  int no;
  const char* column;
  int fieldNo;
  ColumnType type;
};

// A field number is an index into def.columns, so inserting or moving a column shifts the numbers
// of those behind it. This test fixes the numbers, so such a shift fails here.
TEST(HostSchema, KeepsTheFieldNumbersTheCallersRelyOn) {
  std::vector<FieldCase> cases = {
      // facility: customer id and number
      {244, "CUST_ID", 1, ColumnType::Int64}, {244, "F_NO", 9, ColumnType::Text},
      // designation keys of types and the import's cable, protective-device and RCD lookups
      {164, "F_DSGN", 2, ColumnType::Text}, {166, "F_DSGN", 2, ColumnType::Text},
      {167, "F_DSGN", 2, ColumnType::Text}, {171, "F_DSGN", 2, ColumnType::Text},
      {176, "F_DSGN", 2, ColumnType::Text}, {177, "F_DSGN", 2, ColumnType::Text},
      {165, "F_DSGN", 1, ColumnType::Text},
      {164, "F_CABLE_DSGN", 33, ColumnType::Text}, {164, "F_LEAD_COUNT", 34, ColumnType::Int},
      {164, "F_LEAD_CROSS_SECTION", 35, ColumnType::Text},
      {167, "K_OCP_CHARACTERISTIC_ID", 34, ColumnType::Int64}, {167, "F_I_N", 36, ColumnType::Text},
      {172, "F_DSGN", 2, ColumnType::Text}, {172, "F_I_N", 37, ColumnType::Text},
      {172, "F_I_DELTA_N", 38, ColumnType::Text}, {172, "F_RCD_TYPE", 35, ColumnType::Int},
      {172, "F_RESPONSE_DELAY", 36, ColumnType::Int},
      // test report, groups, items, used test equipment, defects, standard measurings
      {255, "F_NO", 2, ColumnType::Text},
      {257, "K_TEST_REPORT_ID", 1, ColumnType::Int64}, {257, "F_GENERAL", 2, ColumnType::Bool},
      {257, "F_DSGN", 4, ColumnType::Text},
      {263, "F_CATEGORY", 15, ColumnType::Int}, {263, "F_DSGN", 17, ColumnType::Text},
      {263, "F_VALUE", 22, ColumnType::Text}, {263, "F_UNIT", 23, ColumnType::Text},
      {260, "F_DEFECT", 16, ColumnType::Text},
      {266, "K_TEST_REPORT_ID", 1, ColumnType::Int64}, {266, "F_MANUFACTURER", 2, ColumnType::Text},
      {266, "F_TYPE", 3, ColumnType::Text}, {266, "F_SERIAL_NO", 4, ColumnType::Text},
      {270, "F_DSGN", 1, ColumnType::Text}, {271, "F_DEFECT", 3, ColumnType::Text},
      {161, "K_ID", 0, ColumnType::Int64},
      // test equipment and its type
      {21, "F_MANUFACTURER", 1, ColumnType::Text}, {21, "F_TYPE", 2, ColumnType::Text},
      {23, "K_TYPE_ID", 1, ColumnType::Int64}, {23, "F_SERIAL_NO", 5, ColumnType::Text},
  };
  // Classes 260 and 263 must carry these six columns at the same numbers and with the same types;
  // their differing columns are listed above.
  for (int item : {260, 263}) {
    cases.push_back({item, "K_TEST_REPORT_ID", 1, ColumnType::Int64});
    cases.push_back({item, "K_TRI_GROUP_ID", 2, ColumnType::Int64});
    cases.push_back({item, "F_GENERAL", 3, ColumnType::Bool});
    cases.push_back({item, "K_TREE_PART_ID", 6, ColumnType::Int64});
    cases.push_back({item, "F_DATE", 10, ColumnType::Date});
    cases.push_back({item, "F_TIME", 11, ColumnType::Time});
  }
  // These twelve classes share the numbers of their id, tree id, number and designation, which
  // adds 48 rows. Class 228, for example, must have F_NO at 5 and F_DSGN at 6.
  for (int object : {218, 220, 222, 224, 228, 230, 232, 234, 236, 238, 240, 242}) {
    cases.push_back({object, "K_ID", 0, ColumnType::Int64});
    cases.push_back({object, "K_FACILITY_TREE_ID", 1, ColumnType::Int64});
    cases.push_back({object, "F_NO", 5, ColumnType::Text});
    cases.push_back({object, "F_DSGN", 6, ColumnType::Text});
  }
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.no) + " " + c.column);
    const ClassDef& def = Def(c.no);
    // Must be an ASSERT, because the next line uses the number as an array index. Once FieldNo has
    // returned the expected number, that index is known to name an existing column.
    ASSERT_EQ(FieldNo(def, c.column), c.fieldNo);
    EXPECT_EQ(def.columns[c.fieldNo].type, c.type);
  }
  // An unknown column gives -1, not an exception, so a caller has to check the result before
  // indexing with it.
  EXPECT_EQ(FieldNo(Def(244), "NO_SUCH_FIELD"), -1);

  // The standard measurings' columns, in order.
  const ClassDef& measuring = Def(161);
  const char* columns[] = {"K_ID", "F_DSGN", "F_GROUP_DSGN", "F_ACRONYM", "F_UNIT", "F_CUSTOM", "F_VALUE_TYPE"};
  // Stops the test if the count differs, so the loop below can't read past the end of the column
  // array.
  ASSERT_EQ(measuring.columnCount, 7);
  for (int i = 0; i < 7; ++i) EXPECT_STREQ(measuring.columns[i].name, columns[i]);
}

// Checks that each table and column can be found by name, without fixing its number; only the two
// id columns at the end must be field 0.
TEST(HostSchema, KeepsTheListTablesOfTheHostsListDialogs) {
  const struct {
    const char* table;
    const char* column;
  } cases[] = {{"CUSTOMER", "CUST_ID"},   {"CUSTOMER", "CUST_NO"},          {"CUSTOMER", "F_ACRONYM"},
               {"CUSTOMER", "MEMO"},      {"DEVICE", "DEV_ID"},             {"DEVICE", "CUST_ID"},
               {"DEVICE", "DEV_NO"},      {"DEVICE", "SERIAL_NO"},          {"DEVICE", "MEMO"},
               {"EI_FACILITY", "K_ID"},   {"EI_FACILITY", "CUST_ID"},       {"EI_FACILITY", "F_NO"},
               {"EI_FACILITY", "F_DSGN"}, {"EI_FACILITY", "K_CUR_TREE_ID"}, {"EI_FACILITY_TREE", "K_FACILITY_ID"},
               {"EI_FACILITY_TREE", "F_NO"}, {"VDE_0100", "F_ANLAGE"},      {"VDE_0100", "F_ERPROBUNG_11"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column);
    const ClassDef* def = FindTable(c.table);
    ASSERT_NE(def, nullptr);
    EXPECT_GE(FieldNo(*def, c.column), 0);
  }
  EXPECT_EQ(FieldNo(Def(1), "CUST_ID"), 0);
  EXPECT_EQ(FieldNo(Def(10), "DEV_ID"), 0);
}

TEST(HostSchema, ReferencesNameTheirKeyColumnsAndListsTheirBackReference) {
  // Searches by the reference's own number, not by its position in the array, and throws if there
  // is none. The explicit return type makes the lambda hand out the entry itself; without it the
  // type would be deduced as a copy.
  auto reference = [](const ClassDef& def, int no) -> const Reference& {
    for (int i = 0; i < def.referenceCount; ++i)
      if (def.references[i].no == no) return def.references[i];
    throw std::runtime_error("no reference");
  };
  // The same search for lists; list numbers such as 13 are likewise matched against the entry's
  // no, not used as an index.
  auto list = [](const ClassDef& def, int no) -> const ListReference& {
    for (int i = 0; i < def.listCount; ++i)
      if (def.lists[i].no == no) return def.lists[i];
    throw std::runtime_error("no list");
  };
  const ClassDef& facility = Def(244);
  EXPECT_EQ(reference(facility, 0).targetClass, 1);
  // keyField is a field number in the referring class's own table. CUST_ID is field 1 of class
  // 244, though it is field 0 of the customer class it leads to.
  EXPECT_EQ(reference(facility, 0).keyField, FieldNo(facility, "CUST_ID"));
  EXPECT_EQ(reference(facility, 2).keyField, FieldNo(facility, "K_CUR_TREE_ID"));
  EXPECT_EQ(list(facility, 13).listClass, 467);
  EXPECT_EQ(list(facility, 13).itemClass, 466);
  // Closes the circle: list 13 of the facility holds items of class 466, and the back reference it
  // names, looked up in class 466, must lead back to class 244.
  EXPECT_EQ(reference(Def(466), list(facility, 13).backReference).targetClass, 244);

  // A circuit inherits its distributor reference; the distributor lists its circuits by it.
  const ClassDef& distributor = Def(222);
  EXPECT_EQ(list(distributor, 10).itemClass, 228);
  EXPECT_EQ(list(distributor, 10).backReference, 2);
  EXPECT_EQ(reference(Def(228), 2).targetClass, 222);
  EXPECT_EQ(list(distributor, 12).itemClass, 224);
  EXPECT_EQ(reference(Def(224), list(distributor, 12).backReference).targetClass, 222);
  // Tree objects lead to their tree.
  EXPECT_EQ(reference(Def(238), 0).targetClass, 246);
  // Field 1 is K_FACILITY_TREE_ID, as the field number test fixes for class 238.
  EXPECT_EQ(reference(Def(238), 0).keyField, 1);

  // A report item's tree object may be any tree part: class number and id.
  const Reference& part = reference(Def(263), 2);
  // With an abstract target there is no single class number, so targetClass is -1 and only the
  // target's name is given. The row itself then holds the class number in the classKeyField column
  // and the id in the keyField column.
  EXPECT_EQ(part.targetClass, -1);
  EXPECT_STREQ(part.target, "AwAEI_FacilityTreePart");
  EXPECT_EQ(part.keyField, 6);
  EXPECT_EQ(part.classKeyField, FieldNo(Def(263), "K_TREE_PART_CID"));
  EXPECT_EQ(reference(Def(263), 4).classKeyField, FieldNo(Def(263), "K_WORK_STEP_CID"));
  EXPECT_EQ(reference(Def(263), 4).keyField, FieldNo(Def(263), "K_WORK_STEP_ID"));

  // The facility type's task list.
  EXPECT_EQ(list(Def(245), 1).listClass, 181);
  EXPECT_EQ(reference(Def(180), list(Def(245), 1).backReference).targetClass, 245);
}

TEST(HostSchema, KeysDumpNamesAndKinds) {
  const ClassDef& facility = Def(244);
  // The key arrays hold field numbers. For the facility the primary key is field 0, and the
  // secondary key is fields 1 and 9, which are CUST_ID and F_NO. The counts are asserted first
  // because the arrays are indexed right after.
  ASSERT_EQ(facility.primaryKeyCount, 1);
  EXPECT_EQ(facility.primaryKey[0], 0);
  ASSERT_EQ(facility.secondaryKeyCount, 2);
  EXPECT_EQ(facility.secondaryKey[0], 1);
  EXPECT_EQ(facility.secondaryKey[1], 9);
  EXPECT_EQ(Def(1).secondaryKeyCount, 0);
  EXPECT_STREQ(facility.dumpName, "EI_FACILITY");
  EXPECT_EQ(facility.dumpKind, 1);
  const ClassDef& distributors = Def(223);
  // A list class has the dump name in the singular, and itemClass gives the class of its entries,
  // here 222. The dump kind tells the two apart: 1 for the record class 244, 3 for this list.
  EXPECT_STREQ(distributors.dumpName, "EI_DISTRIBUTOR");
  EXPECT_EQ(distributors.dumpKind, 3);
  EXPECT_EQ(distributors.itemClass, 222);
  EXPECT_EQ(Def(249).dumpKind, 2);  // AwCEI_EventSet
  EXPECT_STREQ(Def(132).item, "AwADocLink");
  // The item is known by name only, so its class number is -1; code that follows itemClass has to
  // allow for that.
  EXPECT_EQ(Def(132).itemClass, -1);
}

TEST(HostSchema, NamesFitTheDatabasesIdentifierLimit) {
  // Firebird 3 takes identifiers of at most 31 bytes.
  for (int no = 0; no < kClassCount; ++no) {
    const ClassDef& def = Classes()[no];
    // Only records are measured. The sampled list classes have a null table, and strlen must not
    // be given a null pointer.
    if (def.kind != ClassKind::Record) continue;
    EXPECT_LE(std::strlen(def.table), 31u) << def.table;
    for (int i = 0; i < def.columnCount; ++i) EXPECT_LE(std::strlen(def.columns[i].name), 31u) << def.table;
  }
}

TEST(HostSchema, FacilityPartCountersAreIntegerColumnsOfTheFacility) {
  int32_t count = 0;
  // The number of entries comes back through the pointer argument and bounds the loop below.
  const PartCounter* counters = PartCounters(&count);
  std::set<int> kinds;
  for (int i = 0; i < count; ++i) {
    kinds.insert(counters[i].kind);
    const int no = FieldNo(Def(244), counters[i].column);
    // Ends the test on a missing column, since the number is used as an index on the next line.
    ASSERT_GE(no, 0) << counters[i].column;
    EXPECT_EQ(Def(244).columns[no].type, ColumnType::Int);
  }
  // Comparing the whole set makes the order of the counters irrelevant and also fails if no
  // counters are returned.
  EXPECT_EQ(kinds, (std::set<int>{0, 2, 4, 6, 7, 8, 11, 12, 13}));
  EXPECT_STREQ(FacilityNumberFormatColumn(), "F_FACILITY_TREE_NO_FORMAT");
}

// The generator over a small table: numbers 0 and 1 derive from one base that declares
// F_X; the column lists decide where F_X stands in each table.
std::string SmallTable(const std::string& columns0, const std::string& columns1) {
  std::string json = "{\"format\": 1, \"bases\": [{\"name\": \"AwAThing\", \"base\": \"AW::CRoRecord\", "
                     "\"fields\": [{\"name\": \"F_X\", \"type\": \"int\", \"get\": true, \"set\": true}], "
                     "\"refs\": []}], \"classes\": [\n";
  const std::string columns[] = {columns0, columns1};
  // Fills the whole range of class numbers: 0 and 1 become records, and the others are marked as
  // having no class.
  for (int no = 0; no < kClassCount; ++no) {
    // The comma goes in front of each entry except the first, so the array has no trailing comma,
    // which JSON doesn't allow.
    if (no) json += ",\n";
    if (no < 2) {
      // The column list is pasted in as it is, so the caller must pass a finished JSON array of
      // name and type pairs. Both classes have no fields of their own and get F_X only through
      // AwAThing.
      json += "{\"no\": " + std::to_string(no) + ", \"name\": \"AwCThing" + std::to_string(no) +
              "\", \"base\": \"AwAThing\", \"family\": \"things\", \"kind\": \"record\", \"table\": \"THING_" +
              std::to_string(no) + "\", \"columns\": " + columns[no] +
              ", \"fields\": [], \"refs\": [], \"lists\": [], \"statics\": {}, \"dump\": \"T\", \"dumpKind\": 1}";
    } else {
      json += "{\"no\": " + std::to_string(no) + ", \"none\": true}";
    }
  }
  return json + "]}\n";
}

// Outcome of one generator run. The status is the exit code, or -1 if the pipe could not be opened
// or the process did not exit normally.
struct RunResult {
  int status;
  std::string output;
};

// Writes the table into the given directory, runs the generator on it and waits for it to end.
// Generated files go to the subdirectory out, so each call's results stay with its own directory.
RunResult RunGenerator(const QxTest::TempDir& dir, const std::string& table) {
  QxTest::WriteBytes(dir.file("table.json"), table);
  // popen with "r" delivers standard output only; the redirection adds standard error, so error
  // messages can be checked as well.
  const std::string command = "python3 " + QxTest::SourceRoot() + "/host/records/gen_records.py " +
                              dir.file("table.json") + " " + dir.file("out") + " 2>&1";
  RunResult result{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  // Called only after the output has been read to its end. Closing the pipe earlier could stop the
  // generator with a broken pipe while it is still writing.
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code. WEXITSTATUS is meaningful only after a normal
  // exit, hence the check first.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(HostRecordGenerator, RefusesABaseFieldAtDifferentNumbersInTwoTables) {
  // Tries out the interpreter first, so a machine without Python skips the test instead of failing
  // it.
  if (std::system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 missing";
  QxTest::TempDir dir;
  // F_X is field 1 in both tables. F_Y stands behind it as field 2 and doesn't move it, so the
  // second table may be longer than the first.
  const RunResult good = RunGenerator(dir, SmallTable(R"([["K_ID", "int64"], ["F_X", "int"]])",
                                                      R"([["K_ID", "int64"], ["F_X", "int"], ["F_Y", "text"]])"));
  EXPECT_EQ(good.status, 0) << good.output;
  EXPECT_FALSE(QxTest::ReadBytes(dir.file("out/host/records/Qhro_schema.cpp")).empty());

  // A fresh directory, because the first one already holds a generated schema and the last check
  // of this test expects none.
  QxTest::TempDir bad;
  // Here F_Y stands in front, so F_X is field 1 in THING_0 but field 2 in THING_1, and the base
  // class has no single number for it.
  const RunResult refused = RunGenerator(bad, SmallTable(R"([["K_ID", "int64"], ["F_X", "int"]])",
                                                         R"([["K_ID", "int64"], ["F_Y", "text"], ["F_X", "int"]])"));
  EXPECT_EQ(refused.status, 1);
  // Python also exits with 1 on an uncaught exception, so the status alone doesn't show why the
  // run ended. The message must name the field, the base and both tables.
  EXPECT_NE(refused.output.find("F_X"), std::string::npos) << refused.output;
  EXPECT_NE(refused.output.find("AwAThing"), std::string::npos) << refused.output;
  EXPECT_NE(refused.output.find("THING_0"), std::string::npos) << refused.output;
  EXPECT_NE(refused.output.find("THING_1"), std::string::npos) << refused.output;
  // A refused table must leave no schema source behind.
  EXPECT_TRUE(QxTest::ReadBytes(bad.file("out/host/records/Qhro_schema.cpp")).empty());
}

TEST(HostRecordGenerator, RefusesAFieldOfAnAccessorThatATableLacks) {
  if (std::system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 missing";
  QxTest::TempDir dir;
  // THING_1 has only K_ID, while its base declares F_X with get and set, so the inherited field
  // has no column there. The message must name the table that lacks it.
  const RunResult refused =
      RunGenerator(dir, SmallTable(R"([["K_ID", "int64"], ["F_X", "int"]])", R"([["K_ID", "int64"]])"));
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.output.find("THING_1"), std::string::npos) << refused.output;
}

}  // namespace
