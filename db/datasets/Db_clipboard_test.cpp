/*
 * Drives the two record clipboards through working datasets and checks rows, cursor, selection and
 * buffer after copy, cut, paste and delete. A small fixture binds a grid to a client dataset;
 * Stores fills a memory table or an SQLite query with the same five records and hands it on as
 * ds_, so the suites with a Store parameter run on both. The grid suite adds a shown form whose
 * rows are picked by scripted clicks, the ID suite calls the dataset clipboard directly, and the
 * last suite makes the second record of a paste fail. Handlers on the insert events supply keys
 * and note the state they are called in.
 */
#include "db/datasets/Db_clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/datasets/Db_memtable.h"
#include "db/datasets/Db_recordid.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uni.h"
#include "platform/data/Data_uniquery.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/DataRows.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Classes::ssCtrl;
using System::Classes::TShiftState;
using System::Uitypes::crDefault;
using System::Uitypes::crSQLWait;
using System::Uitypes::TCursor;
using Vcl::UiDriver;
using Vcl::Dbgrids::TDBGrid;

// Ctrl held during a click adds the row to a multi-select grid's selection instead of starting a
// new one.
const TShiftState kCtrl = TShiftState() << ssCtrl;

// Gives each new record an ID, as a key generator does.
struct KeyGenerator {
  // Starts well above the fixture's IDs 1 to 3, so a generated key can be told from a copied one.
  int next = 100;
  void NewRecord(TDataSet* ds) { ds->FieldByName(u"ID")->SetAsInteger(next++); }
};

// Three records (ID, NAME, GRP) shown by a grid.
class GridClipboard : public ::testing::Test {
 protected:
  // No row is ever selected in these tests, so copy, cut and paste act on the current record.
  GridClipboard() {
    ds_.FieldDefs().Add(u"ID", ftInteger);
    ds_.FieldDefs().Add(u"NAME", ftString, 20);
    ds_.FieldDefs().Add(u"GRP", ftInteger);
    ds_.CreateDataSet();
    QxTest::Add(ds_, 1, u"a", 7);
    QxTest::Add(ds_, 2, u"b", 8);
    QxTest::Add(ds_, 3, u"c", 9);
    ds_.First();
    source_.SetDataSet(&ds_);
    grid_.SetDataSource(&source_);
  }
  // Declared in the order of dependence: members are destroyed in reverse, so the grid goes before
  // its data source and the source before the dataset.
  TClientDataSet ds_{nullptr};
  TDataSource source_{nullptr};
  TDBGrid grid_{nullptr};
  DB::CDBGridClipboard clip_;
};

// The first copy fills the buffer so that the second, from the emptied dataset, has something to
// discard; without it IsEmpty would be true from the start.
TEST_F(GridClipboard, CopyOfAnEmptyDatasetLeavesNothingToPaste) {
  clip_.CopyFrom(&grid_);
  EXPECT_FALSE(clip_.IsEmpty());
  ds_.EmptyDataSet();
  clip_.CopyFrom(&grid_);
  EXPECT_TRUE(clip_.IsEmpty()) << "a copy replaces what was held";
  EXPECT_FALSE(clip_.CanPaste(&grid_));
  EXPECT_FALSE(clip_.PasteTo(&grid_));
  EXPECT_EQ(ds_.RecordCount(), 0);
  EXPECT_FALSE(clip_.CutFrom(&grid_));
}

// Record 2 (b, 8) is copied and pasted in front of record 3. The handler sets the ID to 100 during
// the insert, so the copied 2 is not written over it, while NAME and GRP are still empty and take
// b and 8.
TEST_F(GridClipboard, PasteInsertsTheCopyInFrontFillingOnlyEmptyFields) {
  KeyGenerator keys;
  ds_.SetRecNo(2);
  clip_.CopyFrom(&grid_);
  ds_.SetOnNewRecord(TDataSetNotifyEvent(&keys, &KeyGenerator::NewRecord));
  ds_.Last();
  ASSERT_TRUE(clip_.PasteTo(&grid_));
  EXPECT_EQ(ds_.State(), dsBrowse);
  EXPECT_EQ(ds_.FieldByName(u"ID")->AsInteger(), 100) << "the cursor on the pasted record, its key kept";
  EXPECT_EQ(QxTest::Column(ds_, u"NAME"), "a,b,b,c");
  EXPECT_EQ(QxTest::Column(ds_, u"GRP"), "7,8,8,9");
  EXPECT_EQ(QxTest::Column(ds_, u"ID"), "1,2,100,3");

  // The buffer stays: a second paste gives another copy.
  ds_.SetRecNo(3);
  // Record 3 is now the pasted 100, so the new copy, 101, lands in front of that one.
  ASSERT_TRUE(clip_.PasteTo(&grid_));
  EXPECT_EQ(QxTest::Column(ds_, u"ID"), "1,2,101,100,3");
  // The generator is a local of this test and dies before the fixture's dataset, so the handler
  // pointing to it is taken off first.
  ds_.SetOnNewRecord(TDataSetNotifyEvent());
}

TEST_F(GridClipboard, CutTakesTheCurrentRecord) {
  ds_.First();
  EXPECT_TRUE(clip_.CutFrom(&grid_));
  EXPECT_EQ(QxTest::Column(ds_, u"NAME"), "b,c");
  // With c current, the cut record comes back between b and c rather than at its old place.
  ds_.Last();
  clip_.PasteTo(&grid_);
  EXPECT_EQ(QxTest::Column(ds_, u"NAME"), "b,a,c");
}

// Breaks the conditions of CanPaste one after the other while the buffer stays filled, so that a
// refusal can only come from the grid or its dataset.
TEST_F(GridClipboard, NothingIsPastedWhereItCannotBe) {
  clip_.CopyFrom(&grid_);
  ASSERT_TRUE(clip_.CanPaste(&grid_));
  grid_.SetReadOnly(true);
  EXPECT_FALSE(clip_.CanPaste(&grid_));
  EXPECT_FALSE(clip_.PasteTo(&grid_));
  EXPECT_EQ(ds_.RecordCount(), 3);
  // Writable again, so that the refusals below do not come from the read-only flag.
  grid_.SetReadOnly(false);
  EXPECT_FALSE(clip_.CanPaste(nullptr));
  ds_.Close();
  EXPECT_FALSE(clip_.CanPaste(&grid_));
  grid_.SetDataSource(nullptr);
  EXPECT_FALSE(clip_.CanPaste(&grid_));
  TDataSource empty(nullptr);
  grid_.SetDataSource(&empty);
  EXPECT_FALSE(clip_.CanPaste(&grid_));
  // The local data source dies before the grid does, so the grid is detached from it.
  grid_.SetDataSource(nullptr);
}

// ---------------------------------------------------------------------------
// The clipboards over a memory table and over an SQLite query, a multi-select grid on a
// shown form picked with Ctrl+clicks.

enum class Store { kMemTable, kSqlite };

// Gives each new record an ID and notes what the user saw meanwhile.
struct Generator {
  int next = 100;
  // Start values that a paste has to change: a handler never called, or called without the
  // hourglass and the disabled controls, leaves crDefault or false here.
  TCursor cursor = crDefault;
  bool controlsDisabled = false;
  void NewRecord(TDataSet* ds) {
    // Overwritten by each insert, so a test sees the state at the last one.
    cursor = Vcl::Forms::Screen->Cursor();
    controlsDisabled = ds->ControlsDisabled();
    ds->FieldByName(u"ID")->SetAsInteger(next++);
  }
};

// Records a(1), b(2), c(3), d(4), x(5): NAME, GRP = 10 * ID and the required NOTE "n<ID>".
class Stores {
 protected:
  // Opens the chosen store with the five records and leaves the cursor on the first. The tests
  // then work through ds_ without knowing which store is behind it, except where they check what
  // SQLite has stored.
  void Make(Store store) {
    if (store == Store::kSqlite) {
      Data::Sqlite::TSQLiteConnection make(tmp_.ufile("clip.db"));
      conn_.SetProviderName(u"SQLite");
      conn_.SetDatabase(tmp_.ufile("clip.db"));
      conn_.Connect();
      QxTest::UniExec(conn_,
                      u"CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), GRP INTEGER, "
                      u"NOTE VARCHAR(20) NOT NULL)");
      for (int id : {1, 2, 3, 4, 5})
        QxTest::UniExec(conn_, u"INSERT INTO T VALUES (" + UnicodeString(id) + u", '" + Name(id) + u"', " +
                                   UnicodeString(id * 10) + u", 'n" + UnicodeString(id) + u"')");
      query_.SetConnection(&conn_);
      // The order applies when the query is opened. A record inserted later stays where it was
      // inserted, which is why Names and Ids can show the paste position while Stored sorts by ID.
      query_.SQL()->SetText(u"SELECT ID, NAME, GRP, NOTE FROM T ORDER BY ID");
      // The column by which UniDAC finds the row again when it writes an update or a delete.
      query_.SetKeyFields(u"ID");
      query_.Open();
      ds_ = &query_;
    } else {
      mem_.FieldDefs().Add(u"ID", ftInteger);
      mem_.FieldDefs().Add(u"NAME", ftString, 20);
      mem_.FieldDefs().Add(u"GRP", ftInteger);
      mem_.FieldDefs().Add(u"NOTE", ftString, 20);
      mem_.Open();
      for (int id : {1, 2, 3, 4, 5}) {
        mem_.Append();
        mem_.FieldByName(u"ID")->SetAsInteger(id);
        mem_.FieldByName(u"NAME")->SetAsString(Name(id));
        mem_.FieldByName(u"GRP")->SetAsInteger(id * 10);
        mem_.FieldByName(u"NOTE")->SetAsString(u"n" + UnicodeString(id));
        mem_.Post();
      }
      ds_ = &mem_;
    }
    // The memory table's definitions carry no such rule, so the flag is set on the field for both
    // stores alike; the test of empty texts depends on it.
    ds_->FieldByName(u"NOTE")->SetRequired(true);
    ds_->First();
  }
  // Runs for both stores; with the memory table the query and the connection were never opened.
  void Close() {
    query_.Close();
    conn_.Disconnect();
  }
  // ID 3 gives 'a' + 2 = 'c'; 5 gives x instead of e.
  static UnicodeString Name(int id) { return id == 5 ? UnicodeString(u"x") : UnicodeString(char16_t(u'a' + id - 1)); }
  bool Sqlite() const { return ds_ == &query_; }
  int Id() { return ds_->FieldByName(u"ID")->AsInteger(); }
  std::string Names() { return QxTest::Column(*ds_, u"NAME"); }
  std::string Ids() { return QxTest::Column(*ds_, u"ID"); }
  // The rows as stored, "ID|NAME|GRP|NOTE" in ID order with NULL and '' told apart; for the
  // memory table the dataset's own rows.
  std::string Stored() {
    // Reads the database file rather than query_, so it shows what has reached the table. SQLite's
    // quote() prints a text in quotes and a null as the bare word NULL.
    if (Sqlite()) {
      return QxTest::SqliteCli(tmp_.file("clip.db"),
                               "SELECT ID, quote(NAME), quote(GRP), quote(NOTE) FROM T ORDER BY ID");
    }
    return "";
  }
  // Without this call nothing fills the ID during the insert, and a paste brings back the copied
  // one.
  void GenerateKeys() { ds_->SetOnNewRecord(TDataSetNotifyEvent(&keys_, &Generator::NewRecord)); }
  // Makes the database refuse a second record with the same NAME. Only for the SQLite store, since
  // conn_ is not connected otherwise.
  void UniqueNames() { QxTest::UniExec(conn_, u"CREATE UNIQUE INDEX T_NAME ON T (NAME)"); }

  // Declared first and so destroyed last, after the connection and the query that work on the file
  // in it.
  QxTest::TempDir tmp_;
  Uni::TUniConnection conn_{nullptr};
  Uni::TUniQuery query_{nullptr};
  DB::TDB_MemTable mem_{nullptr};
  TDataSet* ds_ = nullptr;
  Generator keys_;
};

class GridStores : public Stores, public ::testing::TestWithParam<Store> {
 protected:
  void SetUp() override {
    Make(GetParam());
    source_.SetDataSet(ds_);
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(400);
    form_.SetClientHeight(240);
    // The form owns the grid and deletes it, so grid_ is a plain pointer.
    grid_ = new TDBGrid(&form_);
    grid_->SetParent(&form_);
    grid_->SetBounds(0, 0, 400, 240);
    grid_->SetDataSource(&source_);
    Vcl::Dbgrids::TDBGridOptions o = grid_->Options();
    // Pick and the checks of the selection need multi-select; one test takes it off again to see a
    // paste select nothing.
    grid_->SetOptions(o << Vcl::Dbgrids::dgMultiSelect);
    form_.Show();
  }
  void TearDown() override {
    form_.Hide();
    ds_->SetOnNewRecord(TDataSetNotifyEvent());
    Close();
  }
  // Ctrl+clicks the rows (0-based among the rows shown), each picking its record.
  void Pick(std::initializer_list<int> rows) {
    for (int row : rows) UiDriver::ClickIn(grid_, UiDriver::GridCellRect(grid_, row, 1), kCtrl);
  }
  // The IDs of the selected records in the selection's order.
  std::string Selected() {
    // Moves the cursor from record to record and leaves it on the last selected one, so a test
    // that checks the cursor must call Id() before this.
    std::string s;
    Vcl::Dbgrids::TBookmarkList* rows = grid_->SelectedRows();
    for (int i = 0; i < rows->Count(); ++i) {
      ds_->GotoBookmark(rows->Items(i));
      s += std::string(i ? "," : "") + std::to_string(Id());
    }
    return s;
  }

  // scoped_ takes the address of ui_, which must therefore come first. Both stand before the form
  // and so outlive it.
  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scoped_{&ui_};
  TDataSource source_{nullptr};
  Vcl::Forms::TForm form_{nullptr};
  TDBGrid* grid_ = nullptr;
  DB::CDBGridClipboard clip_;
};

TEST_P(GridStores, CutRowsComeBackInFrontOfTheCurrentOneAndAreSelected) {
  // Clicked as 3, 1, 2, but the selection lists them in record order, so its last record is 3 and
  // not the one clicked last.
  Pick({2, 0, 1});
  clip_.CopyFrom(grid_);
  EXPECT_EQ(Id(), 3) << "the cursor on the last selected record";
  // The cut copies anew over the copy already held, so the buffer has three records and not six.
  ASSERT_TRUE(clip_.CutFrom(grid_));
  EXPECT_EQ(grid_->SelectedRows()->Count(), 0);
  EXPECT_EQ(Names(), "d,x");

  // Only d and x are left. With x current the three go in between, and as no generator is set they
  // return with their old IDs 1, 2 and 3.
  ds_->Last();
  ASSERT_TRUE(clip_.PasteTo(grid_));
  EXPECT_EQ(ds_->State(), dsBrowse);
  EXPECT_EQ(Id(), 1) << "the cursor on A";
  EXPECT_FALSE(ds_->ControlsDisabled());
  EXPECT_EQ(Selected(), "1,2,3");
  EXPECT_EQ(Names(), "d,a,b,c,x");
  EXPECT_EQ(QxTest::Column(*ds_, u"GRP"), "40,10,20,30,50");
  if (Sqlite()) {
    EXPECT_EQ(Stored(), "1|'a'|10|'n1'\n2|'b'|20|'n2'\n3|'c'|30|'n3'\n4|'d'|40|'n4'\n5|'x'|50|'n5'\n");
  }
}

// b is copied and pasted in front of x as 100, which the grid then selects. The second paste finds
// that row selected and replaces it, so 101 stands where 100 was.
TEST_P(GridStores, APastedRecordKeepsItsGeneratedKey) {
  ds_->SetRecNo(2);
  clip_.CopyFrom(grid_);
  GenerateKeys();
  ds_->Last();
  ASSERT_TRUE(clip_.PasteTo(grid_));
  EXPECT_EQ(keys_.cursor, crSQLWait) << "the hourglass while pasting";
  EXPECT_TRUE(keys_.controlsDisabled);
  EXPECT_EQ(Vcl::Forms::Screen->Cursor(), crDefault);
  EXPECT_EQ(Id(), 100);
  EXPECT_EQ(Selected(), "100");
  ASSERT_TRUE(clip_.PasteTo(grid_)) << "the buffer stays for another paste";
  EXPECT_EQ(Selected(), "101") << "the old selection replaced";
  EXPECT_EQ(Ids(), "1,2,3,4,101,5") << "the selected row made way for the second paste";
  // 101 has b's NAME, GRP and NOTE, and 100 is gone from the table as well as from the dataset.
  if (Sqlite()) {
    EXPECT_EQ(Stored(),
              "1|'a'|10|'n1'\n2|'b'|20|'n2'\n3|'c'|30|'n3'\n4|'d'|40|'n4'\n5|'x'|50|'n5'\n"
              "101|'b'|20|'n2'\n");
  }
}

TEST_P(GridStores, AnEmptyTextGoesOnlyIntoRequiredFields) {
  // Record 4 gets a null NAME, a null GRP and a NOTE holding an empty text. The buffer keeps field
  // texts, where null and empty look the same, so the required flag decides: NOTE is written as ''
  // and the other two stay null.
  ds_->SetRecNo(4);
  ds_->Edit();
  ds_->FieldByName(u"NAME")->Clear();
  ds_->FieldByName(u"GRP")->Clear();
  ds_->FieldByName(u"NOTE")->SetAsString(u"");
  ds_->Post();
  ASSERT_FALSE(ds_->FieldByName(u"NOTE")->IsNull()) << "an empty text is a value here";
  clip_.CopyFrom(grid_);
  GenerateKeys();
  ds_->First();
  ASSERT_TRUE(clip_.PasteTo(grid_));
  EXPECT_EQ(Id(), 100);
  EXPECT_TRUE(ds_->FieldByName(u"NAME")->IsNull());
  EXPECT_TRUE(ds_->FieldByName(u"GRP")->IsNull());
  EXPECT_FALSE(ds_->FieldByName(u"NOTE")->IsNull());
  if (Sqlite()) {
    EXPECT_EQ(
        QxTest::SqliteCli(tmp_.file("clip.db"), "SELECT quote(NAME), quote(GRP), quote(NOTE) FROM T WHERE ID = 100"),
        "NULL|NULL|''\n");
  }
}

TEST_P(GridStores, APasteReplacesTheSelectedRows) {
  GenerateKeys();
  // Copied before any row is picked, so it takes the current record, a; after Pick it would take c
  // and d.
  clip_.CopyFrom(grid_);
  Pick({2, 3});
  ASSERT_EQ(Selected(), "3,4");
  ASSERT_TRUE(clip_.PasteTo(grid_));
  EXPECT_EQ(Id(), 100);
  EXPECT_EQ(Selected(), "100");
  // The copy of a stands where c and d were, in front of x.
  EXPECT_EQ(Names(), "a,b,a,x");
  if (Sqlite()) {
    EXPECT_EQ(Stored(), "1|'a'|10|'n1'\n2|'b'|20|'n2'\n5|'x'|50|'n5'\n100|'a'|10|'n1'\n");
  }
}

// A paste would replace the selected rows 3 and 4, so the refusal has to come before anything is
// deleted.
TEST_P(GridStores, AReadOnlyGridKeepsItsSelectedRows) {
  clip_.CopyFrom(grid_);
  Pick({2, 3});
  grid_->SetReadOnly(true);
  EXPECT_FALSE(clip_.CanPaste(grid_));
  EXPECT_FALSE(clip_.PasteTo(grid_));
  EXPECT_EQ(Selected(), "3,4");
  EXPECT_EQ(Names(), "a,b,c,d,x");
  if (Sqlite()) {
    EXPECT_EQ(QxTest::UniIds(conn_), "1,2,3,4,5");
  }
}

TEST_P(GridStores, NothingToCopyFromAnEmptyDataset) {
  clip_.SelectAllRows(grid_);
  EXPECT_EQ(Selected(), "1,2,3,4,5");
  // Deleting the records also ends their selection, which is why the second call below answers
  // false.
  EXPECT_TRUE(clip_.Delete(grid_));
  EXPECT_EQ(ds_->RecordCount(), 0);
  EXPECT_FALSE(clip_.Delete(grid_)) << "no rows selected";
  clip_.CopyFrom(grid_);
  EXPECT_TRUE(clip_.IsEmpty());
  EXPECT_FALSE(clip_.CanPaste(grid_));
  EXPECT_FALSE(clip_.CutFrom(grid_));
  if (Sqlite()) {
    EXPECT_EQ(QxTest::UniIds(conn_), "");
  }
}

TEST_P(GridStores, ARecordCanBePastedIntoAnEmptyDataset) {
  // Takes record 1 into the buffer. The other four are then deleted through the clipboard too,
  // which leaves the buffer as it is, so there is still something to paste.
  clip_.CutFrom(grid_);
  clip_.SelectAllRows(grid_);
  clip_.Delete(grid_);
  Vcl::Dbgrids::TDBGridOptions o = grid_->Options();
  // On a set, >> takes the option out.
  grid_->SetOptions(o >> Vcl::Dbgrids::dgMultiSelect);
  ASSERT_TRUE(clip_.PasteTo(grid_));
  EXPECT_EQ(grid_->SelectedRows()->Count(), 0) << "rows are selected only with multi-select";
  EXPECT_EQ(Ids(), "1");
  if (Sqlite()) {
    EXPECT_EQ(Stored(), "1|'a'|10|'n1'\n");
  }
}

// Runs each test once per store; the lambda makes the test name end in MemTable or SqliteQuery
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Clipboard, GridStores, ::testing::Values(Store::kMemTable, Store::kSqlite),
                         [](const ::testing::TestParamInfo<Store>& info) {
                           return std::string(info.param == Store::kSqlite ? "SqliteQuery" : "MemTable");
                         });

// ---------------------------------------------------------------------------
// CDataSetClipboard

DB::CIDSet IDs(const char16_t* text) {
  DB::CIDSet ids;
  ids.setCommaText(text);
  return ids;
}

class DataSetStores : public Stores, public ::testing::TestWithParam<Store> {
 protected:
  void SetUp() override { Make(GetParam()); }
  void TearDown() override { Close(); }
};

TEST_P(DataSetStores, AnEmptyIdSetChangesNothing) {
  DB::CDataSetClipboard clip(ds_, u"ID");
  // Away from the first record, so that a Copy that moved the cursor would show.
  ds_->SetRecNo(3);
  clip.Copy(DB::CIDSet());
  EXPECT_TRUE(clip.IsEmpty());
  EXPECT_EQ(Id(), 3) << "the cursor stays";
  EXPECT_FALSE(clip.Cut(DB::CIDSet()));
  EXPECT_FALSE(clip.Delete(DB::CIDSet()));
  EXPECT_FALSE(clip.Paste());
  EXPECT_EQ(Ids(), "1,2,3,4,5");
}

TEST_P(DataSetStores, CutTakesOnlyTheRecordsThatAreThere) {
  DB::CDataSetClipboard clip(ds_, u"ID");
  // 9 does not exist and is skipped. The answer tells that the set was not empty, not that each ID
  // was found.
  ASSERT_TRUE(clip.Delete(IDs(u"3,4,9")));
  EXPECT_TRUE(clip.IsEmpty()) << "a delete copies nothing";
  EXPECT_EQ(Ids(), "1,2,5");
  // 3 was deleted above, so only 5 reaches the buffer.
  EXPECT_TRUE(clip.Cut(IDs(u"3,5")));
  EXPECT_EQ(Ids(), "1,2");
  EXPECT_FALSE(clip.IsEmpty());
  // The buffer now holds 5, then 2; the cut of 7 adds nothing and still answers true.
  EXPECT_TRUE(clip.Cut(IDs(u"2"))) << "a cut adds to the buffer";
  EXPECT_TRUE(clip.Cut(IDs(u"7"))) << "a set that finds nothing";

  ds_->First();
  ASSERT_TRUE(clip.Paste());
  EXPECT_EQ(ds_->State(), dsBrowse);
  EXPECT_EQ(Id(), 5) << "the cursor on the first pasted";
  EXPECT_EQ(Ids(), "5,2,1") << "in the order they were cut, in front of the current record";
  EXPECT_EQ(QxTest::Column(*ds_, u"GRP"), "50,20,10");
  if (Sqlite()) {
    EXPECT_EQ(Stored(), "1|'a'|10|'n1'\n2|'b'|20|'n2'\n5|'x'|50|'n5'\n");
  }
}

// Sets the ID and GRP of each new record and notes what it saw; a failing one raises at the
// call given.
struct AfterInsert {
  int next = 100;
  int calls = 0;
  // Compared with calls after it was raised, so 1 means the first call and 0 never matches.
  int failAt = 0;
  std::vector<std::string> seen;
  void Inserted(TDataSet* ds) {
    ++calls;
    // A NAME still null shows that the copied values have not been written yet; the expected entry
    // is "insert empty hourglass disabled".
    seen.push_back(std::string(ds->State() == dsInsert ? "insert" : "not inserting") +
                   (ds->FieldByName(u"NAME")->IsNull() ? " empty" : " filled") +
                   (Vcl::Forms::Screen->Cursor() == crSQLWait ? " hourglass" : " no hourglass") +
                   (ds->ControlsDisabled() ? " disabled" : " enabled"));
    // Comes after the call is counted and noted but before a key is drawn, so a failing call shows
    // in calls and seen and leaves next alone.
    if (calls == failAt) throw System::Sysutils::Exception(u"refused");
    ds->FieldByName(u"ID")->SetAsInteger(next++);
    // No stored record has GRP 7 (they run from 10 to 50), so a 7 after the paste shows that the
    // copied value did not replace it.
    ds->FieldByName(u"GRP")->SetAsInteger(7);
  }
};

TEST_P(DataSetStores, TheAfterInsertCallbackComesBeforeTheCopiedValues) {
  AfterInsert handler;
  DB::CDataSetClipboard clip(ds_, u"ID");
  EXPECT_FALSE(clip.getAfterInsert());
  // The buffer holds 2, then 4, whatever the order in the text. Pasting starts with the last one
  // and puts each record in front of the one before: d gets 100, then b gets 101, and the cursor
  // ends on b.
  clip.Copy(IDs(u"4,2"));
  clip.setAfterInsert(TDataSetNotifyEvent(&handler, &AfterInsert::Inserted));
  ds_->Last();
  ASSERT_TRUE(clip.Paste());
  EXPECT_EQ(handler.seen, std::vector<std::string>(2, "insert empty hourglass disabled"));
  EXPECT_EQ(Id(), 101);
  EXPECT_EQ(Names(), "a,b,c,d,b,d,x");
  EXPECT_EQ(Ids(), "1,2,3,4,101,100,5");
  EXPECT_EQ(QxTest::Column(*ds_, u"GRP"), "10,20,30,40,7,7,50") << "what the callback set stays";
  EXPECT_EQ(Vcl::Forms::Screen->Cursor(), crDefault);
}

INSTANTIATE_TEST_SUITE_P(Clipboard, DataSetStores, ::testing::Values(Store::kMemTable, Store::kSqlite),
                         [](const ::testing::TestParamInfo<Store>& info) {
                           return std::string(info.param == Store::kSqlite ? "SqliteQuery" : "MemTable");
                         });

// The second of two pasted records fails: refused by the database or by the after-insert
// callback.
class FailingPaste : public Stores, public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    Make(Store::kSqlite);
    UniqueNames();
  }
  void TearDown() override { Close(); }
};

TEST_P(FailingPaste, EndsTheInsertAndRestoresTheGuards) {
  const bool inCallback = GetParam();
  AfterInsert handler;
  // Either the second call raises, or none does and the insert gets as far as the post, where the
  // unique index refuses the name.
  handler.failAt = inCallback ? 2 : 0;
  DB::CDataSetClipboard clip(ds_, u"ID", TDataSetNotifyEvent(&handler, &AfterInsert::Inserted));
  // The paste begins with the last record, so b goes in first and a second, while the original a
  // is still in the table.
  clip.Copy(IDs(u"1,2"));
  // b's name is free again, a's is not.
  clip.Delete(IDs(u"2"));
  // With record 2 deleted this is c, so b lands between 1 and 3.
  ds_->SetRecNo(2);
  EXPECT_THROW(clip.Paste(), System::Sysutils::Exception);
  // Two in both cases, because the callback runs before the post that the database refuses.
  EXPECT_EQ(handler.calls, 2);
  EXPECT_EQ(ds_->State(), dsBrowse) << "the failed insert ended";
  EXPECT_FALSE(ds_->ControlsDisabled());
  EXPECT_EQ(Vcl::Forms::Screen->Cursor(), crDefault);
  EXPECT_EQ(Ids(), "1,100,3,4,5") << "the record pasted before the error stays";
  // The record that stayed has the callback's ID 100 and GRP 7 with the copied NAME and NOTE.
  EXPECT_EQ(Stored(), "1|'a'|10|'n1'\n3|'c'|30|'n3'\n4|'d'|40|'n4'\n5|'x'|50|'n5'\n100|'b'|7|'n2'\n");
}

INSTANTIATE_TEST_SUITE_P(Clipboard, FailingPaste, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "InTheCallback" : "InThePost");
});

}  // namespace
