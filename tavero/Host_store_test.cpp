/*
 * Runs each StoreTest case on a SQLite file and again on a Firebird file, in a temporary directory
 * of the test's own. SetUp opens a RecordStore, Make creates and saves records through it, and the
 * checks read back through the store or through Cli, which asks the back-end's own command-line
 * tool. Cli closes the store first, so a test has to call Open before it uses store_ again.
 * Records hold their own values and outlive a rollback or the store that made them, which several
 * tests use to compare keys later.
 */
#include "tavero/Host_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "testsupport/TestTemp.h"

namespace {

using namespace Tavero;
using System::UnicodeString;
using System::Variant;
namespace N = StoreClassNo;

// Also takes int and bool arguments, so V(3) and V(true) arrive as integers. A zero has to be
// written 0LL: a plain 0 converts equally well to a null text pointer and the call would be
// ambiguous.
Variant V(long long v) { return Variant(v); }
Variant V(const char16_t* t) { return Variant(UnicodeString(t)); }

// The store on each back-end, with the command-line tool that reads its file.
class StoreTest : public ::testing::TestWithParam<bool> {
 protected:
  // The variables are set before Open, because the Firebird client looks them up itself to place
  // its lock and temporary files. The last argument 1 replaces the values an earlier test left in
  // the process.
  void SetUp() override {
    if (Firebird()) {
      setenv("FIREBIRD_LOCK", tmp_.path().c_str(), 1);
      setenv("FIREBIRD_TMP", tmp_.path().c_str(), 1);
    }
    Open();
  }
  bool Firebird() const { return GetParam(); }
  // The name is the same for each Open of a test, so opening again finds the data written before.
  std::string File() const { return tmp_.file(Firebird() ? "host.fdb" : "host.db"); }
  void Open() {
    if (Firebird()) {
      store_ = std::make_unique<RecordStore>(OpenFirebirdStore(UnicodeString(System::UTF8String(File().c_str()))));
    } else {
      // The test keeps a share of the connection so it can write beside the store. On Firebird
      // sqlite_ stays null, which tests use to tell the back-ends apart.
      sqlite_ = std::make_shared<Data::Sqlite::TSQLiteConnection>(UnicodeString(System::UTF8String(File().c_str())));
      store_ = std::make_unique<RecordStore>(OpenSqliteStore(sqlite_));
    }
  }
  // The store holds one share of the SQLite connection and the fixture another; both have to go
  // before the file is released.
  void Close() {
    store_.reset();
    sqlite_.reset();
  }
  // One value the command-line tool answers for a query (the store is closed first).
  std::string Cli(const std::string& query) {
    Close();
    // The query goes through a file because its single quotes, as in 'Müller', would clash with
    // the quoting of the shell command.
    std::string sqlFile = tmp_.file("query.sql");
    FILE* f = std::fopen(sqlFile.c_str(), "w");
    if (Firebird()) std::fprintf(f, "SET LIST ON;\n%s;\n", query.c_str());
    else std::fprintf(f, "%s;\n", query.c_str());
    std::fclose(f);
    std::string cmd = Firebird() ? "isql-fb -u SYSDBA -q '" + File() + "' < '" + sqlFile + "'"
                                 : "sqlite3 -noheader '" + File() + "' < '" + sqlFile + "'";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[512];
      while (std::fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    // isql lists "NAME   value"; sqlite3 prints the value.
    std::string value;
    // Cuts the output into lines. A last line without a line break is still taken, and pos then
    // moves to the end to stop the loop.
    for (size_t pos = 0; pos < out.size();) {
      size_t end = out.find('\n', pos);
      std::string line = out.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
      pos = end == std::string::npos ? out.size() : end + 1;
      if (line.empty()) continue;
      if (Firebird()) {
        // With lists on, isql prints a count of 2 as COUNT, a run of blanks and 2. Skipping the
        // name and the blanks leaves the bare value, so the same expectation fits both tools.
        size_t gap = line.find(' ');
        if (gap == std::string::npos) continue;
        line = line.substr(line.find_first_not_of(' ', gap));
      }
      // Several values are joined by a bar: rows a and b come back as a|b.
      value += (value.empty() ? "" : "|") + line;
    }
    return value;
  }
  // Fields are given by column name and turned into field numbers through the record's class, so
  // tests don't depend on the column order. The record is returned after its Save and can be
  // changed and saved again.
  std::unique_ptr<StoreRecord> Make(int cls, std::initializer_list<std::pair<const char*, Variant>> values) {
    auto r = store_->Create(cls);
    for (auto& [name, v] : values) r->Set(r->Class->FieldNo(name), v);
    store_->Save(*r);
    return r;
  }

  // Declared first and therefore destroyed last, after the store and the connection that use files
  // in this directory.
  QxTest::TempDir tmp_;
  std::shared_ptr<Data::Sqlite::TSQLiteConnection> sqlite_;
  std::unique_ptr<RecordStore> store_;
};

TEST_P(StoreTest, KeysComeFromOneGeneratorAboveTheFixedKeys) {
  auto customer = Make(N::Customer, {{"CUST_NO", V(u"C1")}});
  auto facility = Make(N::Facility, {{"CUST_ID", V(customer->Id())}});
  EXPECT_GT(customer->Id(), RecordStore::kFirstId);
  // No other key is asked for between the two records, so the facility gets the very next number
  // although it lives in another table.
  EXPECT_EQ(facility->Id(), customer->Id() + 1);  // one generator for every table
  // A statement of the add-in's with an explicit key and a quote in a text.
  store_->ExecSQL(u"INSERT INTO LU_EI_STD_MEASURING (K_ID, F_DSGN, F_GROUP_DSGN, F_ACRONYM, F_UNIT, F_CUSTOM, "
                  u"F_VALUE_TYPE) VALUES (10001, 'O''Neill''s test', '', '', '', 0, 3)");
  // This key lies far above the ones handed out so far, so the next Create has to skip to a number
  // beyond it. The lower-case statement shows that recognising an insert doesn't depend on letter
  // case.
  store_->ExecSQL(u"insert into EI_TASK_KIND (K_ID, F_DSGN) values (5000000, 'Moved')");
  EXPECT_GT(store_->Create(N::Customer)->Id(), 5000000);
  auto std = store_->Read(N::StdMeasuring, 10001);
  ASSERT_TRUE(std);
  EXPECT_EQ(std->Value(1).ToUnicodeString(), u"O'Neill's test");
  // The doubled quotes of the statement are stored as single ones. The check through the tool
  // comes last because it closes the store.
  EXPECT_EQ(Cli("select F_DSGN from LU_EI_STD_MEASURING where K_ID = 10001"), "O'Neill's test");
}

TEST_P(StoreTest, ANewDatabaseHoldsTheStandardData) {
  auto kind = store_->Find(N::TaskKind, {V(u"Wiederkehrende Prüfung")}, {1});
  ASSERT_TRUE(kind);
  auto r = store_->Read(N::TaskKind, *kind);
  // The field number comes from the record's class, while the search above names field 1 directly
  // as the column holding the text.
  EXPECT_EQ(r->Value(r->Class->FieldNo("F_CATEGORY")).ToIntegerOf(System::varInt64), 1);
  EXPECT_GE(store_->Count(N::StdMeasuring), 1);
  Close();
  Open();  // opened again: nothing is added twice
  // Adding the standard data again on the second open would give 8 here.
  EXPECT_EQ(store_->Count(N::TaskKind), 4);
  // The new file keeps Firebird's forced writes once its schema stands.
  if (Firebird()) {
    // The file is created with forced writes off, so a 1 shows that SchemaMade attached again with
    // them on.
    EXPECT_EQ(Cli("select MON$FORCED_WRITES from MON$DATABASE"), "1");
  }
}

// Builds a customer, facility, tree, distributor, RCD, circuits and a test report inside one
// transaction, then checks the links both through Items and through SQL joins in the tool.
TEST_P(StoreTest, AnInstallationWrittenInOneTransactionReadsBack) {
  store_->StartTransaction();
  auto customer = Make(N::Customer, {{"CUST_NO", V(u"K-1")}, {"F_ACRONYM", V(u"Müller")}});
  auto facility = Make(N::Facility, {{"CUST_ID", V(customer->Id())}, {"F_NO", V(u"1")}});
  auto tree = Make(N::FacilityTree, {{"K_FACILITY_ID", V(facility->Id())}, {"F_NO", V(u"1")}});
  // Facility and tree point at each other. The tree needs the facility's key first, so the
  // facility is saved once without a current tree and updated when the tree's key is known.
  facility->Set(facility->Class->FieldNo("K_CUR_TREE_ID"), V(tree->Id()));
  store_->Save(*facility);
  auto dist = Make(N::Distributor, {{"K_FACILITY_TREE_ID", V(tree->Id())}, {"F_NO", V(u"UV1")}});
  auto rcd = Make(N::Rcd, {{"K_FACILITY_TREE_ID", V(tree->Id())}, {"K_DISTRIBUTOR_ID", V(dist->Id())},
                           {"F_NO", V(u"F1")}});
  for (const char16_t* no : {u"1", u"2"})
    Make(N::Circuit, {{"K_FACILITY_TREE_ID", V(tree->Id())}, {"K_DISTRIBUTOR_ID", V(dist->Id())},
                      {"K_RCD_ID", V(rcd->Id())}, {"F_NO", V(no)}});
  auto report = Make(N::TestReport, {{"K_FACILITY_TREE_ID", V(tree->Id())}, {"F_NO", V(u"P1")}});
  // Class 263 has no constant in StoreClassNo; its rows are the ones the last query reads from
  // EI_TRI_RESULT.
  Make(263, {{"K_TEST_REPORT_ID", V(report->Id())}, {"F_VALUE", V(u"0.21")}, {"F_UNIT", V(u"Ω")}});
  Make(263, {{"K_TEST_REPORT_ID", V(report->Id())}, {"F_VALUE", V(u"1.5")}});
  store_->Commit();

  // 1:n through the back reference, in key order.
  auto circuits = store_->Items(*dist, *dist->Class->Reference(10));
  ASSERT_EQ(circuits.size(), 2u);
  EXPECT_EQ(circuits[0].first, N::Circuit);
  // Keys rise in the order of creation, so the circuit made first comes first.
  EXPECT_LT(circuits[0].second, circuits[1].second);
  EXPECT_EQ(store_->Items(*report, *report->Class->Reference(3)).size(), 2u);
  // Inner joins drop a row when one link is missing, so the answer 2 needs each key on the way
  // from circuit to customer to be right. The umlaut in the condition also checks that text
  // reaches the file as UTF-8.
  EXPECT_EQ(Cli("select count(*) from EI_CIRCUIT c join EI_DISTRIBUTOR d on d.K_ID = c.K_DISTRIBUTOR_ID "
                "join EI_RCD r on r.K_ID = c.K_RCD_ID join EI_FACILITY_TREE t on t.K_ID = d.K_FACILITY_TREE_ID "
                "join EI_FACILITY f on f.K_CUR_TREE_ID = t.K_ID join CUSTOMER k on k.CUST_ID = f.CUST_ID "
                "where k.F_ACRONYM = 'Müller'"),
            "2");
  EXPECT_EQ(Cli("select r.F_UNIT from EI_TRI_RESULT r join EI_TEST_REPORT p on p.K_ID = r.K_TEST_REPORT_ID "
                "where r.F_VALUE = '0.21'"),
            "Ω");
}

// Items may answer from lists kept since the last write, so each step changes the data in another
// way and asks again: saves, a rollback, an edit, a statement through the store and one past it.
TEST_P(StoreTest, ListItemsFollowEveryWriteAndRollback) {
  auto dist = Make(N::Distributor, {{"F_NO", V(u"UV1")}});
  const StoreReference& circuits = *dist->Class->Reference(10);
  auto circuit = [&](const char16_t* no) {
    return Make(N::Circuit, {{"K_DISTRIBUTOR_ID", V(dist->Id())}, {"F_NO", V(no)}});
  };
  circuit(u"1");
  EXPECT_EQ(store_->Items(*dist, circuits).size(), 1u);
  EXPECT_EQ(store_->Items(*dist, circuits).size(), 1u);  // read again without a write
  store_->StartTransaction();
  circuit(u"2");
  EXPECT_EQ(store_->Items(*dist, circuits).size(), 2u);
  store_->Rollback();
  // The list of two read inside the transaction must not survive the rollback, although a rollback
  // writes no row itself.
  EXPECT_EQ(store_->Items(*dist, circuits).size(), 1u);
  // Moved to another owner by an edit, and by a statement of its own.
  auto first = store_->Read(N::Circuit, store_->Items(*dist, circuits).at(0).second);
  // No record has key 0, so the circuit is left without an owner.
  first->Set(first->Class->FieldNo("K_DISTRIBUTOR_ID"), V(0LL));
  store_->Save(*first);
  EXPECT_TRUE(store_->Items(*dist, circuits).empty());
  // The statement has no condition, but the circuit table holds a single row by now: the second
  // circuit was rolled back.
  store_->ExecSQL(UnicodeString(("UPDATE EI_CIRCUIT SET K_DISTRIBUTOR_ID = " + std::to_string(dist->Id())).c_str()));
  EXPECT_EQ(store_->Items(*dist, circuits).size(), 1u);
  if (sqlite_) {
    // A write by another user of the shared SQLite connection.
    sqlite_->ExecSQL(u"UPDATE EI_CIRCUIT SET K_DISTRIBUTOR_ID = 0");
    EXPECT_TRUE(store_->Items(*dist, circuits).empty());
  }
}

TEST_P(StoreTest, RollbackLeavesNoRowsAndACreatedRecordNone) {
  // Create hands out a key and writes no customer row; the count of 1 further down would be 2
  // otherwise.
  store_->Create(N::Customer);  // never saved
  store_->StartTransaction();
  auto customer = Make(N::Customer, {{"CUST_NO", V(u"K-1")}});
  Make(N::Facility, {{"CUST_ID", V(customer->Id())}});
  store_->Rollback();
  store_->Commit();  // none running: logged, nothing done
  EXPECT_EQ(store_->Log().back(), "Commit without a transaction");
  // Saving the rolled-back record again writes it in full.
  customer->Set(customer->Class->FieldNo("F_ACRONYM"), V(u"Again"));
  store_->Save(*customer);
  // K-1 was set before the rollback and F_ACRONYM after it. Finding K-1 shows that the later Save
  // wrote the unchanged fields too, not just the changed one.
  EXPECT_EQ(Cli("select count(*) || ',' || min(CUST_NO) from CUSTOMER"), "1,K-1");
  Open();
  EXPECT_EQ(store_->Count(N::Facility), 0);
  // The record still knows its key although the store that made it is closed.
  EXPECT_GT(store_->Create(N::Customer)->Id(), customer->Id());  // no key is handed out twice
}

// SQLite keeps the generator in a table, so a rollback takes it back: keys handed out in the
// rolled-back transaction and written later must still lie below it when the file is opened
// again.
TEST_P(StoreTest, KeysWrittenAfterARollbackStayBelowTheGeneratorAcrossOpens) {
  // Closing drops the block of keys held in memory, so the first Make below has to reserve one
  // inside the transaction, and the rollback undoes that reservation.
  Close();
  Open();  // no keys reserved yet: the transaction reserves them
  store_->StartTransaction();
  auto undone = Make(N::Customer, {{"CUST_NO", V(u"undone")}});
  store_->Rollback();
  undone->Set(undone->Class->FieldNo("F_ACRONYM"), V(u"Again"));
  store_->Save(*undone);  // its rolled-back key written again, no new key asked for
  Close();
  Open();
  std::vector<int64_t> kept{undone->Id()};
  // The second round takes a key before the transaction starts, so here keys have already been
  // handed out and written when the rollback comes.
  kept.push_back(Make(N::Customer, {{"CUST_NO", V(u"after")}})->Id());
  store_->StartTransaction();
  auto undoneToo = Make(N::Customer, {{"CUST_NO", V(u"undone too")}});
  store_->Rollback();
  undoneToo->Set(undoneToo->Class->FieldNo("F_ACRONYM"), V(u"Again"));
  store_->Save(*undoneToo);  // written in full again
  kept.push_back(undoneToo->Id());
  Close();
  Open();
  for (int i = 0; i < 3; ++i) {
    auto fresh = Make(N::Customer, {{"CUST_NO", V(i)}});
    for (int64_t id : kept) EXPECT_GT(fresh->Id(), id);
  }
  // Two rolled-back customers saved again, one made between them and three fresh ones give 6. A
  // key used twice would have failed or overwritten a row.
  EXPECT_EQ(store_->Count(N::Customer), 6);
}

TEST_P(StoreTest, OpeningAStandingDatabaseWritesNothing) {
  Make(N::Customer, {{"CUST_NO", V(u"C1")}});
  Close();
  Open();
  // On SQLite the stamp counts changed rows, on Firebird each Execute call, even one that touches
  // no row. Opening a standing database therefore may not go through Execute there at all.
  EXPECT_EQ(store_->Connection().WriteStamp(), 0u);  // no row written, nothing rolled back
  EXPECT_EQ(store_->Count(N::Customer), 1);
  EXPECT_EQ(store_->Count(N::TaskKind), 4);  // the standard data once
  const std::unordered_set<std::string> names = store_->Connection().CatalogueNames();
  // K_ID_GENERATOR is a table on SQLite and a sequence on Firebird, and the catalogue lists it in
  // both cases.
  for (const char* name : {"CUSTOMER", "EI_CIRCUIT", "COUNTRY", "SP_GET_COUNTRY", "K_ID_GENERATOR"})
    EXPECT_TRUE(names.count(name)) << name;
  // Names are compared exactly, so callers have to ask in the stored upper case.
  EXPECT_FALSE(names.count("customer"));
}

TEST_P(StoreTest, FindComparesLikeTheKeyTypesSay) {
  auto t1 = Make(N::FacilityTree, {{"F_NO", V(u"1")}});
  auto t2 = Make(N::FacilityTree, {{"F_NO", V(u"2")}});
  auto inT1 = Make(N::Circuit, {{"K_FACILITY_TREE_ID", V(t1->Id())}, {"F_NO", V(u"C1")}});
  auto inT2 = Make(N::Circuit, {{"K_FACILITY_TREE_ID", V(t2->Id())}, {"F_NO", V(u"C1")}});
  Make(N::Circuit, {{"K_FACILITY_TREE_ID", V(t2->Id())}, {"F_NO", V(u"C1")}});  // a later twin
  const std::string t2Text = std::to_string(t2->Id());
  // Fields 1 and 5 of a circuit are its tree's key and its number. A found of 0 stands for no
  // match, which no generated key can be mistaken for.
  struct {
    std::vector<Variant> values;
    std::vector<int> fields;
    int64_t found;
  } cases[] = {
      {{V(t2->Id()), V(u"C1")}, {1, 5}, inT2->Id()},  // the lowest key of the other tree's
      {{V(t1->Id()), V(u"C1")}, {1, 5}, inT1->Id()},
      {{V(t2->Id()), V(u"c1")}, {1, 5}, 0},           // texts are case-sensitive
      {{V(t2->Id()), V(u"C1 ")}, {1, 5}, 0},          // and exact
      {{Variant(UnicodeString(t2Text.c_str())), V(u"C1")}, {1, 5}, inT2->Id()},  // a text on an integer
      {{Variant(UnicodeString(("0" + t2Text).c_str())), V(u"C1")}, {1, 5}, 0},
      {{V(t2->Id()), V(u"C1")}, {1}, 0},               // counts differ
      {{V(t2->Id())}, {99}, 0},                        // no such field
  };
  for (auto& c : cases) {
    auto id = store_->Find(N::Circuit, c.values, c.fields);
    EXPECT_EQ(id.value_or(0), c.found) << c.values.size() << " values, last field " << c.fields.back();
  }
}

TEST_P(StoreTest, FindReadsDateAndTimeTextsOnDateColumns) {
  using namespace System::Sysutils;
  const System::TDateTime moment = System::Dateutils::EncodeDateTime(2026, 3, 9, 14, 5, 7, 0);
  // The texts are made and read back with the same format settings, so the test holds for any
  // regional date format.
  const UnicodeString dateText = DateToStr(moment), timeText = TimeToStr(moment);
  constexpr int kResult = 263;  // F_DATE 10, F_TIME 11
  // The date is stored as a whole number of days and the time as a fraction of a day. A later case
  // adds 1.0 / 86400, one second, and must miss.
  auto result = Make(kResult, {{"F_DATE", Variant(double(StrToDate(dateText)))},
                               {"F_TIME", Variant(double(StrToTime(timeText)))}});
  // Both fields stay unset, so this is the record that searches without a date should find.
  auto undated = Make(kResult, {});
  struct {
    std::vector<Variant> values;
    int64_t found;
  } cases[] = {
      {{Variant(dateText), Variant(timeText)}, result->Id()},
      {{Variant(dateText), Variant(TimeToStr(moment + 1.0 / 86400))}, 0},
      {{Variant(DateToStr(moment + 1)), Variant(timeText)}, 0},
      {{Variant(UnicodeString(std::to_string(int(double(StrToDate(dateText)))).c_str())), Variant(timeText)},
       result->Id()},  // a number stays a number
      {{Variant(u"no date"), Variant(timeText)}, 0},
      {{Variant::Null(), Variant::Null()}, undated->Id()},
      {{Variant(u""), Variant(u" ")}, undated->Id()},  // no date
  };
  int row = 0;
  for (auto& c : cases) EXPECT_EQ(store_->Find(kResult, c.values, {10, 11}).value_or(0), c.found) << "case " << row++;
}

// The next facility number is one above the highest numeric one of the same customer: with 7 and
// Hall saved it is 8. The 40 has no customer and Hall is no number, so neither counts.
TEST_P(StoreTest, FacilityNumbersFollowTheSavedNumbersAndCounters) {
  auto customer = Make(N::Customer, {});
  EXPECT_EQ(store_->GenFacilityNo(customer->Id()), u"1");
  Make(N::Facility, {{"CUST_ID", V(customer->Id())}, {"F_NO", V(u"7")}});
  Make(N::Facility, {{"CUST_ID", V(customer->Id())}, {"F_NO", V(u"Hall")}});
  Make(N::Facility, {{"F_NO", V(u"40")}});  // another customer's
  EXPECT_EQ(store_->GenFacilityNo(customer->Id()), u"8");
  auto facility = Make(N::Facility, {{"CUST_ID", V(customer->Id())}});
  // Part numbers of kind 2 come from F_REPORT_NO_GEN; a counter that was never set reads as 0.
  EXPECT_EQ(store_->GenFacilityPartNo(facility->Id(), 2), u"0");
  facility->Set(facility->Class->FieldNo("F_REPORT_NO_GEN"), V(5));
  store_->Save(*facility);
  EXPECT_EQ(store_->GenFacilityPartNo(facility->Id(), 2), u"5");
  EXPECT_EQ(store_->GenFacilityPartNo(facility->Id(), 2), u"5");  // nothing is stored
  EXPECT_THROW(store_->GenFacilityPartNo(facility->Id(), 3), System::Sysutils::Exception);
}

// Copies a tree twice, first inside a transaction that is rolled back and then on its own, and
// checks that the copied rows point at each other and not at the originals.
TEST_P(StoreTest, DupCurTreeCopiesEverythingOnTheTree) {
  auto facility = Make(N::Facility, {{"F_FACILITY_TREE_NO_GEN", V(3)}});
  auto tree = Make(N::FacilityTree, {{"K_FACILITY_ID", V(facility->Id())}, {"F_NO", V(u"3")},
                                     {"F_COMMENT", V(u"as built")}, {"F_PROTECTED", V(true)}});
  facility->Set(facility->Class->FieldNo("K_CUR_TREE_ID"), V(tree->Id()));
  store_->Save(*facility);
  auto dist = Make(N::Distributor, {{"K_FACILITY_TREE_ID", V(tree->Id())}, {"F_NO", V(u"UV1")}});
  auto circuit = Make(N::Circuit, {{"K_FACILITY_TREE_ID", V(tree->Id())}, {"K_DISTRIBUTOR_ID", V(dist->Id())},
                                   {"F_MEMO", V(u"kitchen")}});
  // Belongs to no tree, so it must not be copied.
  auto outside = Make(N::Circuit, {{"F_NO", V(u"elsewhere")}});

  store_->StartTransaction();
  const int64_t copy = store_->DupCurTree(facility->Id());
  EXPECT_TRUE(store_->InTransaction());  // it joined the running one
  store_->Rollback();
  EXPECT_FALSE(store_->Read(N::FacilityTree, copy));

  // Without a running transaction the copy runs in one of its own.
  const int64_t second = store_->DupCurTree(facility->Id());
  auto t = store_->Read(N::FacilityTree, second);
  ASSERT_TRUE(t);
  EXPECT_NE(second, tree->Id());
  // The counter stood at 3, so the copy gets 4. It isn't 5, because the rollback also took back
  // the first copy's step of the counter.
  EXPECT_EQ(t->Value(t->Class->FieldNo("F_NO")).ToUnicodeString(), u"4");
  EXPECT_EQ(t->Value(t->Class->FieldNo("F_COMMENT")).ToUnicodeString(), u"as built");
  EXPECT_FALSE(t->Value(t->Class->FieldNo("F_PROTECTED")).ToIntegerOf(System::varInt64));  // a closed test's copy is open
  EXPECT_EQ(t->Value(t->Class->FieldNo("K_FACILITY_ID")).ToIntegerOf(System::varInt64), facility->Id());
  auto f = store_->Read(N::Facility, facility->Id());
  EXPECT_EQ(f->Value(f->Class->FieldNo("F_FACILITY_TREE_NO_GEN")).ToIntegerOf(System::varInt64), 4);
  // The copied circuit belongs to the copied distributor.
  auto dists = store_->Find(N::Distributor, {V(second), V(u"UV1")}, {1, 5});
  ASSERT_TRUE(dists);
  auto circuits = store_->Items(*store_->Read(N::Distributor, *dists), *dist->Class->Reference(10));
  ASSERT_EQ(circuits.size(), 1u);
  // The circuit reached through the copied distributor has a key of its own and the new tree in
  // field 1, while its memo text is unchanged.
  auto c = store_->Read(N::Circuit, circuits[0].second);
  EXPECT_NE(c->Id(), circuit->Id());
  EXPECT_EQ(c->Value(1).ToIntegerOf(System::varInt64), second);
  EXPECT_EQ(c->Value(c->Class->FieldNo("F_MEMO")).ToUnicodeString(), u"kitchen");
  EXPECT_EQ(store_->Count(N::Circuit), 3);  // two on the trees, one elsewhere
  // No record has been given a key that high, and 0 reports that nothing was copied.
  EXPECT_EQ(store_->DupCurTree(outside->Id() + 1000), 0);  // no such facility
}

TEST_P(StoreTest, CursorOrderAndSavesOutsideATransaction) {
  std::vector<int64_t> made;
  for (int i = 0; i < 3; ++i) made.push_back(Make(N::Customer, {{"CUST_NO", V(i)}})->Id());
  // The fixed key lies below the generated ones, so it is expected first even though its row was
  // inserted last.
  store_->ExecSQL(u"insert into CUSTOMER (CUST_ID, CUST_NO) values (42, 'fixed')");
  std::vector<int64_t> expected{42};
  expected.insert(expected.end(), made.begin(), made.end());
  Close();
  Open();  // each Save committed at once
  EXPECT_EQ(store_->Ids(N::Customer), expected);
  auto r = store_->Read(N::Customer, made[1]);
  EXPECT_EQ(r->Value(r->Class->FieldNo("CUST_NO")).ToUnicodeString(), u"1");  // an integer into a text column
  EXPECT_THROW(r->Set(99, V(1)), System::Sysutils::ERangeError);
  // Field 0 is the key, which can't be changed through Set.
  EXPECT_THROW(r->Set(0, V(5)), System::Sysutils::Exception);
}

// The parameter is what Firebird() returns; the names make a failing test show its back-end.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Firebird" : "SQLite"; });

}  // namespace
