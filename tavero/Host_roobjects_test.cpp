// The host's record objects driven through the add-in's remote-object classes, on SQLite
// and on embedded Firebird.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "host/Aw_testhost.h"
#include "host/ro/Aw_rocontainer.h"
#include "host/ro/Aw_rodatabase.h"
#include "host/ro/Aw_rokey.h"
#include "host/ro/Aw_roobject.h"
#include "host/ro/Aw_roobjectdef.h"
#include "tavero/Host_database.h"
#ifdef QX_HOST_RECORD_CLASSES
#include "host/records/Qhro_all.h"
#endif

namespace {

using namespace QxTest;
using System::AnsiString;
using System::UnicodeString;

// Lets the tests name classes by their plain numbers. The cast is unchecked, so a wrong number
// shows up first in what the host answers.
QHRO::EClass C(int n) { return static_cast<QHRO::EClass>(n); }
constexpr int kCustomer = 1, kDistributor = 222, kRcd = 224, kCircuit = 228, kFacility = 244, kTree = 246,
              kReport = 255, kResult = 263, kDevice = 10;

// A database object that makes typed objects, as the generated one does: records and lists
// that link themselves.
class TypedDatabase : public AW::CRoDatabase {
 public:
  TypedDatabase() : AW::CRoDatabase(0, 1) {}
  // Counts a call before it decides, so Made also includes a call answered with nullptr. Four
  // class numbers get a container, which is what GetContainer hands back in the tests. The others,
  // apart from kDevice, get a record, and that is what makes the cast in R() valid for them.
  AW::ARoObject* NewRoObject(QHRO::EClass cls) override {
    ++Made;
    if (cls == 229 || cls == 225 || cls == 264 || cls == 223) return new AW::CRoContainer(0, 1);
    if (cls == kDevice) return nullptr;  // a class without a typed object here
    return new AW::CRoRecord(0, 1);
  }
  int Made = 0;
};

// The bool parameter picks the backend: false runs on SQLite and true on Firebird. It decides the
// file name, the host option and the command-line tool used by Cli(), so the test bodies stay the
// same for both.
class RoStoreTest : public HostTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (GetParam()) {
      // Points the engine's lock and temporary files into this test's own directory, before
      // Connect() can open the database. The variables outlast the test, so the last argument is 1
      // to let the next run overwrite them.
      setenv("FIREBIRD_LOCK", temp.path().c_str(), 1);
      setenv("FIREBIRD_TMP", temp.path().c_str(), 1);
    }
    // The host exists once the base SetUp() has run, but the file and the backend have to be in
    // its options before Connect().
    host->Options().DatabaseFile = File();
    host->Options().Firebird = GetParam();
    Connect();
  }
  std::string File() const { return temp.file(GetParam() ? "host.fdb" : "host.db"); }
  // An unchecked downcast, valid for objects made as CRoRecord. A container must not be passed
  // here.
  static AW::CRoRecord* R(AW::ARoObject* o) { return static_cast<AW::CRoRecord*>(o); }
  static int F(AW::ARoObject* o, const char16_t* name) { return o->GetFieldNo(UnicodeString(name)); }
  static void SetText(AW::ARoObject* o, const char16_t* name, const char* value) {
    o->SetAString(F(o, name), AnsiString(value));
  }
  // EXPECT_NE reports a null and carries on, because the ASSERT macros of the test library need a
  // function that returns void.
  AW::ARoObject* New(AW::CRoDatabase& db, int cls) {
    AW::ARoObject* o = db.CreateRecord(C(cls));
    EXPECT_NE(o, nullptr);
    return o;
  }
  // One value the command-line tool prints for a query (the host database is closed first).
  std::string Cli(const std::string& query) {
    // Nothing that needs the host may follow a call to Cli(), so the tests call it in their last
    // statement.
    host.reset();
    std::string sqlFile = temp.file("query.sql");
    // The temporary stream is destroyed at the end of this statement, which writes the file out
    // before the shell command reads it. With SET LIST ON, isql prints a column as its name,
    // blanks and the value on one line, which the loop below takes apart.
    std::ofstream(sqlFile) << (GetParam() ? "SET LIST ON;\n" : "") << query << ";\n";
    std::string cmd = GetParam() ? "isql-fb -u SYSDBA -q '" + File() + "' < '" + sqlFile + "'"
                                 : "sqlite3 -noheader '" + File() + "' < '" + sqlFile + "'";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[512];
      while (std::fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    std::string value;
    size_t pos = 0;
    while (pos < out.size()) {
      size_t end = out.find('\n', pos);
      // For a last line without a line break, end is npos and substr takes the rest of the output.
      std::string line = out.substr(pos, end - pos);
      pos = end == std::string::npos ? out.size() : end + 1;
      if (line.empty()) continue;
      // Cuts the column name off. In "COUNT    2" the first blank is at 5 and the next other
      // character at 9, which leaves "2".
      if (GetParam()) line = line.substr(line.find_first_not_of(' ', line.find(' ')));
      // Several lines are joined with a bar, so two rows holding 1 and 2 give "1|2".
      value += (value.empty() ? "" : "|") + line;
    }
    return value;
  }
};

// Builds one installation from the customer down to circuits and measured results. A record is
// saved before its key or object goes into the next one, because the later joins follow those
// stored keys.
TEST_P(RoStoreTest, AnInstallationThroughTheRecordObjects) {
  auto db = std::make_unique<TypedDatabase>();
  db->ClearCaches();
  db->StartTransaction();
  AW::ARoObject* customer = New(*db, kCustomer);
  // The escape ends after FC because the letter l is not a hexadecimal digit.
  SetText(customer, u"F_ACRONYM", "M\xFCller");  // 8-bit text of the ANSI page
  customer->Save(true);
  AW::ARoObject* facility = New(*db, kFacility);
  R(facility)->SetObject(0, customer);
  SetText(facility, u"F_NO", "1");
  facility->Save(true);
  AW::ARoObject* tree = New(*db, kTree);
  tree->SetInt64(F(tree, u"K_FACILITY_ID"), facility->GetInt64(0));
  SetText(tree, u"F_NO", "1");
  tree->Save(true);
  // Facility and tree point at each other. The tree needs the facility's key first, so the
  // facility is saved once without its current tree and again with it.
  R(facility)->SetObject(2, tree);
  facility->Save(true);
  AW::ARoObject* dist = New(*db, kDistributor);
  dist->SetInt64(1, tree->GetInt64(0));
  SetText(dist, u"F_NO", "UV1");
  dist->Save(true);
  AW::ARoObject* rcd = New(*db, kRcd);
  rcd->SetInt64(1, tree->GetInt64(0));
  R(rcd)->SetObject(3, dist);
  rcd->Save(true);
  for (const char* no : {"1", "2"}) {
    AW::ARoObject* circuit = New(*db, kCircuit);
    circuit->SetInt64(1, tree->GetInt64(0));
    SetText(circuit, u"F_NO", no);
    R(circuit)->SetObject(3, rcd);
    circuit->Save(true);
    // No other line here gives the circuit its distributor. The join at the end compares
    // K_DISTRIBUTOR_ID, so it counts the circuit only if adding it to this list stored that key.
    R(dist)->GetContainer(10)->AddItem(circuit);  // saved again by the host: the item was saved
  }
  AW::ARoObject* report = New(*db, kReport);
  report->SetInt64(1, tree->GetInt64(0));
  report->SetDate(F(report, u"F_BEGIN_DATE"), System::TDateTime(46000.0));
  report->Save(true);
  AW::CRoContainer* results = R(report)->GetContainer(3);
  for (const char* value : {"0.21", "0.35"}) {
    AW::ARoObject* result = New(*db, kResult);
    SetText(result, u"F_VALUE", value);
    // A TDateTime counts days, so 0.5 is noon. Both 0.5 and 46000.0 are exact as doubles, which
    // allows the plain equality checks below.
    result->SetTime(F(result, u"F_TIME"), System::TDateTime(0.5));
    result->Save(true);
    results->AddItem(result);
    result->Save(true);
  }
  db->Commit();
  db->Refresh(C(kCircuit));

  // Read back through the objects: references, lists, lookups and a cursor.
  EXPECT_EQ(results->GetCount(), 2);
  EXPECT_EQ(R(dist)->GetContainer(10)->GetCount(), 2);
  EXPECT_EQ(R(dist)->GetContainer(10), R(dist)->GetContainer(10));  // one list object while cached
  AW::CRoKey key;
  // Key values and field numbers pair up by position: the tree's key belongs to field 1 and "2" to
  // field 5, the circuit number that the cursor below reads as well.
  key << tree->GetInt64(0) << "2";
  AW::CRoFieldNos nos;
  nos << 1 << 5;
  AW::ARoObject* second = db->LoadRecord(C(kCircuit), key, nos);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(R(second)->GetObject(3), rcd);  // the cached object of the RCD
  EXPECT_EQ(R(rcd)->GetObject(3), dist);
  EXPECT_EQ(customer->GetAString(F(customer, u"F_ACRONYM")), AnsiString("M\xFCller"));
  EXPECT_EQ(report->GetDate(F(report, u"F_BEGIN_DATE")).Val, 46000.0);
  EXPECT_EQ(results->GetItem(1)->GetTime(F(results->GetItem(1), u"F_TIME")).Val, 0.5);
  // With two items the valid indexes are 0 and 1. An index past the end answers null instead of
  // raising an error.
  EXPECT_EQ(results->GetItem(2), nullptr);
  {
    // The inner block ends the cursor before db.reset(), as the cursor refers to that database.
    AW::CRoCursor cursor(db.get(), C(kCircuit));
    cursor.Open1(1, true);
    EXPECT_EQ(cursor.CountRecords(), 2);
    std::vector<AnsiString> numbers;
    for (; !cursor.isEof(); cursor.Next()) numbers.push_back(cursor.getCurRecord()->GetAString(5));
    EXPECT_EQ(numbers, (std::vector<AnsiString>{"1", "2"}));
    EXPECT_EQ(cursor.getDatabase(), db.get());
  }
  // The customer's one facility has number 1, so the next free number is 2.
  EXPECT_EQ(db->GenFacilityNo(customer->GetInt64(0)), u"2");
  // Kept in a local because the counter goes away with db. The test makes ten records itself (five
  // single ones, two circuits, the report and two results), so a count above ten needs list
  // objects as well.
  const int made = db->Made;
  db.reset();  // the link ends: every object the host made is deleted through "DelObject"
  EXPECT_EQ(CountOf("_ARoObject.DelLink"), 0);
  EXPECT_GT(made, 10);
  // The name was stored from the single byte FC and is looked for here in the encoding of this
  // source file, so a match needs a conversion on the way into the database.
  EXPECT_EQ(Cli("select count(*) from EI_CIRCUIT c join EI_RCD r on r.K_ID = c.K_RCD_ID join EI_DISTRIBUTOR d on "
                "d.K_ID = r.K_DISTRIBUTOR_ID and d.K_ID = c.K_DISTRIBUTOR_ID join EI_FACILITY f on "
                "f.K_CUR_TREE_ID = d.K_FACILITY_TREE_ID join CUSTOMER k on k.CUST_ID = f.CUST_ID where "
                "k.F_ACRONYM = 'Müller'"),
            "2");
}

// Uses the base database class, then checks what is left after a rollback and after the caches are
// emptied.
TEST_P(RoStoreTest, RollbackAndCachesAndPlainObjects) {
  auto db = std::make_unique<AW::CRoDatabase>(0, 1);  // no typed objects: plain records serve
  AW::CRoDatabase& plain = *db;
  plain.StartTransaction();
  AW::ARoObject* customer = New(plain, kCustomer);
  SetText(customer, u"CUST_NO", "K1");
  customer->Save(true);
  AW::ARoObject* device = New(plain, kDevice);
  R(device)->SetObject(0, customer);
  device->Save(true);
  EXPECT_EQ(R(device)->GetObject(0), customer);
  EXPECT_EQ(device->GetObjectDef()->GetFieldNo(u"NO_SUCH_FIELD"), -1);
  plain.Rollback();
  plain.Commit();  // none running: nothing happens
  const int before = host->ObjectCount();
  // The customer and device pointers must not be used after this call. The four objects that go
  // are these two records and the definition of each.
  plain.ClearCaches();
  EXPECT_EQ(host->ObjectCount(), before - 4);  // records and definitions went through "DelObject"
  EXPECT_EQ(CountOf("_ARoObject.DelLink"), 0);
  AW::CRoKey key;
  key << static_cast<__int64>(1);
  EXPECT_EQ(plain.GetRecord(C(kCustomer), key), nullptr);
  // An insert of the add-in's own with a quote, and one that fails.
  EXPECT_TRUE(plain.ExecSQL(u"INSERT INTO LU_EI_STD_MEASURING (K_ID, F_DSGN, F_CUSTOM, F_VALUE_TYPE) "
                            u"VALUES (10001, 'it''s mine', 0, 3)",
                            true));
  // The failure comes back as false, and no exception reaches the caller.
  EXPECT_FALSE(plain.ExecSQL(u"INSERT INTO NO_SUCH_TABLE VALUES (1)", true));
  AW::CRoKey std;
  std << static_cast<__int64>(10001);
  // Finds the row by the key written out in the INSERT. The doubled quote in the SQL text is one
  // quote in the stored value.
  AW::ARoObject* mine = plain.GetRecord(C(161), std);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->GetAString(1), AnsiString("it's mine"));
  db.reset();
  // The customer was saved before the rollback, so a count of 0 shows that its row was taken back.
  EXPECT_EQ(Cli("select count(*) from CUSTOMER"), "0");
}

// The facility needs a current tree before DupCurTree() is called, because the copy starts from
// that tree and answers 0 without one. No transaction is started here, so the copy runs in one of
// its own.
TEST_P(RoStoreTest, TreeCopyAndCopierSteps) {
  AW::CRoDatabase db(0, 1);
  AW::ARoObject* facility = New(db, kFacility);
  facility->SetInteger(F(facility, u"F_FACILITY_TREE_NO_GEN"), 4);
  facility->Save(true);
  AW::ARoObject* tree = New(db, kTree);
  tree->SetInt64(F(tree, u"K_FACILITY_ID"), facility->GetInt64(0));
  tree->Save(true);
  R(facility)->SetObject(2, tree);
  facility->Save(true);
  Tavero::HostList list(Tavero::CurrentDatabase(), *Tavero::HostDatabase::TableOf(Tavero::HostDatabase::kFacilities));
  const int64_t copy = list.DupCurTree();
  EXPECT_NE(copy, 0);
  // The cached facility follows the counter the copy stored.
  EXPECT_EQ(facility->GetInteger(F(facility, u"F_FACILITY_TREE_NO_GEN")), 5);

  // The copier's steps answer 1 and leave a line in the store's log with the handles involved. The
  // newest line is checked through back(). The older one has to be searched for, and its null
  // object appears there as 0.
  AW::CRoDbToDbDataCopier copier(0, 1);
  EXPECT_EQ(copier.DoCopyRecord(facility, true), 1);
  EXPECT_EQ(copier.DoAfterCopyRecord(facility, nullptr), 1);
  EXPECT_EQ(copier.DoCopyReference(facility, tree, 2), 1);
  const auto& log = Tavero::CurrentDatabase().Store().Log();
  EXPECT_EQ(log.back(), "DoCopyReference " + std::to_string(copier.GetHandle()) + " " +
                            std::to_string(facility->GetHandle()) + " " + std::to_string(tree->GetHandle()) + " 2");
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "DoAfterCopyRecord " + std::to_string(copier.GetHandle()) + " " +
                          std::to_string(facility->GetHandle()) + " 0"),
            log.end());
}

#ifdef QX_HOST_RECORD_CLASSES
// Does the same kind of work through the generated classes, whose named setters and static lookups
// replace field numbers and casts.
TEST_P(RoStoreTest, TypedRecordsOfTheGeneratedDatabase) {
  auto db = std::make_unique<QHRO::AwCDatabase>(0);
  db->ClearCaches();
  db->StartTransaction();
  QHRO::AwCCustomer* customer = QHRO::AwCCustomer::CreateRecord(db.get());
  customer->SetCUST_NO("K-7");
  customer->SetF_ACRONYM("O'Brien");
  customer->Save(true);
  QHRO::AwCEI_Facility* facility = QHRO::AwCEI_Facility::CreateRecord(db.get());
  facility->SetObject0(customer);
  facility->SetF_NO("1");
  facility->Save(true);
  QHRO::AwCEI_FacilityTree* tree = QHRO::AwCEI_FacilityTree::CreateRecord(db.get());
  tree->SetK_FACILITY_ID(facility->GetK_ID());
  tree->SetF_NO("1");
  tree->Save(true);
  QHRO::AwCEI_Distributor* dist = QHRO::AwCEI_Distributor::CreateRecord(db.get());
  dist->SetK_FACILITY_TREE_ID(tree->GetK_ID());
  dist->SetF_NO("UV1");
  dist->Save(true);
  db->Commit();
  // Lookups answer the cached typed objects.
  EXPECT_EQ(QHRO::AwCEI_Facility::LoadRecord(db.get(), customer->GetCUST_ID(), "1"), facility);
  EXPECT_EQ(QHRO::AwCEI_Distributor::LoadRecord(db.get(), tree->GetK_ID(), "UV1"), dist);
  // The distributor number exists, but under another tree key, so both parts of the key have to
  // match.
  EXPECT_EQ(QHRO::AwCEI_Distributor::LoadRecord(db.get(), tree->GetK_ID() + 1, "UV1"), nullptr);
  EXPECT_EQ(QHRO::AwCCustomer::GetRecord(db.get(), customer->GetCUST_ID())->GetF_ACRONYM(), AnsiString("O'Brien"));
  EXPECT_NE(dynamic_cast<QHRO::AwCEI_Circuits*>(dist->GetContainer10()), nullptr);
  EXPECT_EQ(dist->GetContainer10()->GetCount(), 0);
  // Only the tree's key was set on the distributor. The object is found from that key and is the
  // same one the test holds.
  EXPECT_EQ(dist->GetObject0(), tree);
  db.reset();
  EXPECT_EQ(CountOf("_ARoObject.DelLink"), 0);
}
#endif

// Runs the parameterised tests once for each backend and puts the backend's name into the test
// name.
INSTANTIATE_TEST_SUITE_P(Backends, RoStoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Firebird" : "SQLite"; });

// Builds its own host instead of using the fixture, because the rights file has to be in the
// options when the host is constructed. The directory is declared first and so is destroyed last,
// after the host that uses files in it.
TEST(RoStoreRights, HasPrivilegeReadsTheRightsFile) {
  QxTest::TempDir temp;
  // The entry denies privilege 1 on class 244. Privilege 2 on that class and privilege 1 on
  // another class are not listed, and both are granted.
  std::ofstream(temp.file("rights.ini")) << "[Classes]\n244.1=0\n";
  Tavero::HostOptions options;
  options.LogFolder = temp.file("log") + "/";
  options.RightsFile = temp.file("rights.ini");
  options.DatabaseFile = temp.file("host.db");
  Tavero::CHost host(options);
  host.Attach(&FUNDA, &FUNDA_RO, temp.file("addins/qx_test.so"));
  host.Handshake();
  AW::CRoDatabase db(0, 1);
  EXPECT_FALSE(db.HasPrivilege(C(kFacility), 1));
  EXPECT_TRUE(db.HasPrivilege(C(kFacility), 2));
  EXPECT_TRUE(db.HasPrivilege(C(kCustomer), 1));
}

}  // namespace
