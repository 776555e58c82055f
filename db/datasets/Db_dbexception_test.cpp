// The database exception's message and code, and the dataset guards on client datasets and
// an SQLite table: what each leaves behind after a normal end and after an exception.
#include "db/datasets/Db_dbexception.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "db/access/Db_iquery.h"
#include "db/datasets/Db_datasetutils.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uniquery.h"
#include "testsupport/IQueryStub.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using namespace Data::Db;
using DB::XDB;
using System::UnicodeString;

// An open in-memory dataset with IDs 1 to n and names N1 to Nn, standing on the first record:
// Table(2) holds 1/N1 and 2/N2. Table(0) is open and empty. In a fresh table the ID equals the
// record number, which later SetRecNo calls rely on.
std::unique_ptr<TClientDataSet> Table(int records) {
  auto ds = std::make_unique<TClientDataSet>(nullptr);
  ds->FieldDefs().Add(u"ID", ftInteger);
  ds->FieldDefs().Add(u"NAME", ftString, 20);
  ds->CreateDataSet();
  for (int i = 1; i <= records; ++i) {
    ds->Append();
    ds->FieldByName(u"ID")->SetAsInteger(i);
    ds->FieldByName(u"NAME")->SetAsString(u"N" + UnicodeString(i));
    ds->Post();
  }
  ds->First();
  return ds;
}

int Id(TDataSet& ds) { return ds.FieldByName(u"ID")->AsInteger(); }

// Walks the visible records, so an active filter shows in the result, and leaves the cursor at the
// end. An empty dataset gives "".
std::string Ids(TDataSet& ds) {
  std::string out;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    if (!out.empty()) out += ',';
    out += std::to_string(Id(ds));
  }
  return out;
}

// Throws before the record is stored, so the dataset keeps its edit or insert state. The event
// holds a pointer to this object, which must therefore live as long as it is attached. The count
// rises before the throw, so refused posts are counted too.
struct FailingPost {
  int calls = 0;
  void BeforePost(TDataSet*) {
    ++calls;
    throw EDatabaseError(u"post refused");
  }
};

TEST(XDB, MessageAndCode) {
  using Data::Firebird::EIBCError;
  using Uni::EUniError;
  // Three numbers compete here: 7 from UniDAC, 335544665 and -803 from the inner error. The
  // expected code and the appended suffix both use 335544665.
  const EUniError withIb(u"uni text", 7, std::make_shared<EIBCError>(u"unique violation", 335544665, -803));
  const EUniError emptyIb(u"uni text", 7, std::make_shared<EIBCError>(u"", 335544665, -803));
  const EUniError zeroIb(u"uni text", 7, std::make_shared<EIBCError>(u"ib text", 0, 0));
  const EUniError otherInner(u"uni text", 19, std::make_shared<EDatabaseError>(u"sqlite text"));
  const EUniError noInner(u"uni text", 19);
  // SetErrCode copies the number 42 and leaves the text "coded" alone. A constructor call could
  // not do this, as its int argument is the help context.
  const XDB coded = [] {
    XDB x(u"coded");
    x.SetErrCode(EUniError(u"", 42));
    return x;
  }();
  struct Case {
    const char* name;
    // A pointer to the base keeps the real type of each exception, which the functions need to
    // find an inner provider error. The pointed-to objects must outlive the table.
    const System::Sysutils::Exception* e;
    const char16_t* message;
    int code;
  };
  const EDatabaseError plain(u"plain");
  const Case cases[] = {
      {"firebird inside", &withIb, u"unique violation [ErrorCode:335544665]", 335544665},
      {"firebird without text", &emptyIb, u"uni text [ErrorCode:335544665]", 335544665},
      {"firebird number 0", &zeroIb, u"ib text [ErrorCode:7]", 7},
      {"other provider inside", &otherInner, u"uni text [ErrorCode:19]", 19},
      {"nothing inside", &noInner, u"uni text", 19},
      {"our own", &coded, u"coded", 42},
      {"any other", &plain, u"plain", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DB::GetDB_ErrMessage(*c.e), UnicodeString(c.message));
    EXPECT_EQ(DB::GetDB_ErrCode(*c.e), c.code);
    // Building an XDB takes over text and number; asking for its code again then reads the stored
    // number, so wrapping loses nothing.
    const XDB x(*c.e);
    EXPECT_EQ(x.Message, UnicodeString(c.message));
    EXPECT_EQ(x.ErrCode(), c.code);
    EXPECT_EQ(DB::GetDB_ErrCode(x), c.code);
  }
  EXPECT_EQ(XDB(u"m").ErrCode(), 0);
  EXPECT_EQ(XDB(u"m", 11).HelpContext, 11);
  // The extra text follows the code suffix, after a line break; the empty extra below adds no line
  // break.
  EXPECT_EQ(XDB(withIb, u"while saving").Message, UnicodeString(u"unique violation [ErrorCode:335544665]\nwhile saving"));
  EXPECT_EQ(XDB(plain, u"").Message, UnicodeString(u"plain"));
}

TEST(DataSetAction, EndsOfTheBlock) {
  // daInsert whose post fails: the error passes, the new record is gone.
  {
    auto ds = Table(2);
    FailingPost fail;
    ds->SetBeforePost(TDataSetNotifyEvent(&fail, &FailingPost::BeforePost));
    {
      DB::CDataSetAction action(ds.get(), DB::daInsert);
      EXPECT_EQ(ds->State(), dsInsert);
      ds->FieldByName(u"ID")->SetAsInteger(9);
      EXPECT_THROW(action.Post(), EDatabaseError);
      // The refused post leaves the guard holding the dataset and the record marked for removal.
      // The removal itself waits for the guard's destructor, hence the check for browsing after
      // the block.
      EXPECT_EQ(ds->State(), dsInsert);
    }
    EXPECT_EQ(ds->State(), dsBrowse);
    // ds is declared before fail and outlives it, so the pointer to the handler is taken out of
    // the event first.
    ds->SetBeforePost({});
    EXPECT_EQ(Ids(*ds), "1,2");
  }
  // daEdit left without Post: cancelled; with Post: kept; Reset edits again.
  {
    auto ds = Table(2);
    {
      DB::CDataSetAction action(ds.get(), DB::daEdit);
      ds->FieldByName(u"NAME")->SetAsString(u"changed");
    }
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->FieldByName(u"NAME")->AsString(), UnicodeString(u"N1"));
    {
      DB::CDataSetAction action(ds.get(), DB::daEdit);
      ds->FieldByName(u"NAME")->SetAsString(u"kept");
      // Post lets the dataset go. Without the Reset below, the guard would no longer cancel the
      // later change and "dropped" would stay pending.
      action.Post();
      EXPECT_EQ(ds->State(), dsBrowse);
      action.Reset();
      EXPECT_EQ(ds->State(), dsEdit);
      ds->FieldByName(u"NAME")->SetAsString(u"dropped");
    }
    EXPECT_EQ(ds->FieldByName(u"NAME")->AsString(), UnicodeString(u"kept"));
  }
  // Duplicate: a copy in insert state; on an empty dataset a plain insert.
  {
    auto ds = Table(1);
    {
      DB::CDataSetAction action(ds.get(), DB::daDuplicate);
      EXPECT_EQ(ds->State(), dsInsert);
      EXPECT_EQ(ds->FieldByName(u"NAME")->AsString(), UnicodeString(u"N1"));
      // The copy starts with ID 1 like its source; a new ID tells the two records apart in the
      // list below.
      ds->FieldByName(u"ID")->SetAsInteger(5);
      action.Post();
    }
    EXPECT_EQ(Ids(*ds), "5,1");  // in front of the copied record
    auto empty = Table(0);
    // Declared after the dataset, so the guard's destructor cancels the insert while the dataset
    // still exists.
    DB::CDataSetAction action(empty.get(), DB::daDuplicate);
    EXPECT_EQ(empty->State(), dsInsert);
  }
  // A dataset that cannot be modified, or null: nothing at either end.
  {
    auto ds = Table(1);
    // A read-only dataset cannot be modified, so the guard must neither call Edit nor cancel
    // anything.
    ds->SetReadOnly(true);
    { DB::CDataSetAction action(ds.get(), DB::daEdit); }
    EXPECT_EQ(ds->State(), dsBrowse);
    { DB::CDataSetAction action(nullptr, DB::daInsert); }
  }
}

// A failed insert is removed only while it is still being inserted: a record the caller
// stored meanwhile stays.
TEST(DataSetAction, FailedInsertPostedLaterStays) {
  auto ds = Table(1);
  FailingPost fail;
  ds->SetBeforePost(TDataSetNotifyEvent(&fail, &FailingPost::BeforePost));
  {
    DB::CDataSetAction action(ds.get(), DB::daAppend);
    ds->FieldByName(u"ID")->SetAsInteger(2);
    EXPECT_THROW(action.Post(), EDatabaseError);
    // With the handler gone, the direct Post succeeds behind the guard's back. The guard still
    // carries the removal mark from its own failed post.
    ds->SetBeforePost({});
    ds->Post();
  }
  // At the guard's end the dataset is browsing, so the mark is ignored. Acting on it would delete
  // the stored record 2 and leave "1".
  EXPECT_EQ(Ids(*ds), "1,2");
}

TEST(RecordGuards, PostAtTheEndCancelWhenAnExceptionPasses) {
  QxTest::TempDir t;
  const std::string file = t.file("guards.db");
  { Data::Sqlite::TSQLiteConnection make(t.ufile("guards.db")); }
  Uni::TUniConnection c(nullptr);
  c.SetProviderName(u"SQLite");
  c.SetDatabase(t.ufile("guards.db"));
  c.Connect();
  QxTest::UniExec(c, u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))");
  QxTest::UniExec(c, u"INSERT INTO T (ID, NAME) VALUES (1, 'one')");
  Uni::TUniQuery q(nullptr);
  q.SetConnection(&c);
  q.SQL()->SetText(u"SELECT ID, NAME FROM T ORDER BY ID");
  // Names the column that identifies a row when the query writes changes back.
  q.SetKeyFields(u"ID");
  q.Open();

  enum Kind { kAppend, kInsert, kEdit };
  struct Case {
    const char* name;
    Kind kind;
    bool fail;
    // The command-line tool's output, one ID|NAME line per row.
    const char* rows;
  };
  const Case cases[] = {
      {"append, normal end", kAppend, false, "1|one\n2|half\n"},
      {"append, exception", kAppend, true, "1|one\n"},
      {"insert, normal end", kInsert, false, "1|one\n2|half\n"},
      {"insert, exception", kInsert, true, "1|one\n"},
      {"edit, normal end", kEdit, false, "1|half\n"},
      {"edit, exception", kEdit, true, "1|one\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case starts from the single row 1|one. These statements bypass the query, so it must be
    // refreshed before it sees them; First then puts the edit cases on row 1.
    QxTest::UniExec(c, u"DELETE FROM T WHERE ID <> 1");
    QxTest::UniExec(c, u"UPDATE T SET NAME = 'one'");
    q.Refresh();
    q.First();
    // The guard lives inside the try block, so a throw destroys it during unwinding. There
    // std::uncaught_exceptions() is 1 against the 0 stored at construction, which is how the guard
    // chooses cancel over post.
    try {
      std::unique_ptr<DB::ADoRecord> guard;
      if (k.kind == kAppend) guard = std::make_unique<DB::CAppendRecord>(&q);
      if (k.kind == kInsert) guard = std::make_unique<DB::CInsertRecord>(&q);
      if (k.kind == kEdit) guard = std::make_unique<DB::CEditRecord>(&q);
      // A new row needs its own key, as ID is NOT NULL and row 1 exists; the edit cases keep ID 1.
      if (k.kind != kEdit) q.FieldByName(u"ID")->SetAsInteger(2);
      q.FieldByName(u"NAME")->SetAsString(u"half");
      // Thrown with the fields already filled, so a guard that posted here would leave "half" in
      // the table.
      if (k.fail) throw std::runtime_error("half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(q.State(), dsBrowse);
    // Read from the file by a separate tool, so a record that exists just in the query's buffer
    // does not count as posted.
    EXPECT_EQ(QxTest::SqliteCli(file, "SELECT ID, NAME FROM T ORDER BY ID"), k.rows);
  }
  q.Close();
  c.Disconnect();
}

TEST(RecordGuards, EditRecordExOnlyFromBrowsing) {
  auto ds = Table(1);
  ds->Insert();
  ds->FieldByName(u"ID")->SetAsInteger(7);
  { DB::CEditRecordEx guard(ds.get()); }
  // The pending insert is neither posted nor cancelled by the guard; the test cancels it itself so
  // that the next guard finds a browsing dataset.
  EXPECT_EQ(ds->State(), dsInsert);
  ds->Cancel();
  {
    DB::CEditRecordEx guard(ds.get());
    EXPECT_EQ(ds->State(), dsEdit);
    ds->FieldByName(u"NAME")->SetAsString(u"x");
  }
  // From browsing, the guard opened the edit itself, so its end posts the change.
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_EQ(ds->FieldByName(u"NAME")->AsString(), UnicodeString(u"x"));
  { DB::CEditRecordEx guard(nullptr); }
}

TEST(BookmarkProtector, BackOnlyWhenAsked) {
  auto empty = Table(0);
  { DB::CBookmarkProtector keep(empty.get(), true); }
  EXPECT_EQ(empty->State(), dsBrowse);
  auto ds = Table(3);
  ds->SetRecNo(2);
  {
    DB::CBookmarkProtector keep(ds.get(), true);
    ds->Last();
  }
  EXPECT_EQ(Id(*ds), 2);
  {
    DB::CBookmarkProtector keep(ds.get(), false);
    // With restore false the guard leaves the cursor where the block put it, on record 3.
    ds->Last();
  }
  EXPECT_EQ(Id(*ds), 3);

  // A move back that fails (the pending edit cannot be posted): the destructor drops the
  // error, RestoreCursor raises it.
  FailingPost fail;
  ds->SetRecNo(1);
  {
    DB::CBookmarkProtector keep(ds.get(), true);
    ds->Last();
    ds->SetBeforePost(TDataSetNotifyEvent(&fail, &FailingPost::BeforePost));
    // Moving the cursor first posts a pending edit. The handler refuses that post, so each attempt
    // to go back fails before the cursor moves.
    ds->Edit();
    ds->FieldByName(u"NAME")->SetAsString(u"x");
    EXPECT_THROW(keep.RestoreCursor(), EDatabaseError);
  }
  // One refused post comes from RestoreCursor and at least one more from the destructor, which
  // shows that the destructor did try.
  EXPECT_GE(fail.calls, 2);
  // Both attempts left the edit open; Cancel drops it without calling the post handler.
  ds->Cancel();
}

TEST(CursorProtector2, BackByKeyValues) {
  auto ds = Table(4);
  ds->SetRecNo(3);
  {
    // Two fields: the search uses ID 3 together with NAME N3. The next block searches by ID alone,
    // and the last one, with 0 fields, leaves the cursor on record 1.
    DB::CCursorProtector2 keep(ds.get(), 2);
    ds->First();
  }
  EXPECT_EQ(Id(*ds), 3);
  {
    DB::CCursorProtector2 keep(ds.get(), 1);
    ds->Last();
  }
  EXPECT_EQ(Id(*ds), 3);
  {
    DB::CCursorProtector2 none(ds.get(), 0);
    ds->First();
  }
  EXPECT_EQ(Id(*ds), 1);
}

TEST(StateGuards, ControlsActiveFlagDataSourceAndFilter) {
  auto ds = Table(3);
  // Controls enabled for the block only; nothing when they are enabled already.
  ds->DisableControls();
  {
    DB::CEnableControls on(ds.get());
    EXPECT_FALSE(ds->ControlsDisabled());
  }
  // The guard balances its EnableControls with a DisableControls, so the test's own disable is
  // still in force and needs the enable below.
  EXPECT_TRUE(ds->ControlsDisabled());
  ds->EnableControls();
  { DB::CEnableControls on(ds.get()); }
  EXPECT_FALSE(ds->ControlsDisabled());
  { DB::CEnableControls on(nullptr); }

  TDataSource src(nullptr);
  src.SetDataSet(ds.get());
  {
    DB::CDisableDataSource off(&src);
    EXPECT_FALSE(src.Enabled());
    // Guards end in reverse order: this one puts back false, which it found, then the outer one
    // puts back true. Ended the other way round, the source would stay disabled.
    DB::CEnableDataSource on(&src);
    EXPECT_TRUE(src.Enabled());
  }
  EXPECT_TRUE(src.Enabled());
  { DB::CDisableDataSource off(nullptr); }

  ds->SetFilter(u"ID > 1");
  ds->SetFiltered(true);
  {
    DB::CDisableDataSetFilter off(ds.get());
    // The filter hides record 1; seeing all three records shows that it is off inside the block.
    EXPECT_EQ(Ids(*ds), "1,2,3");
  }
  EXPECT_TRUE(ds->Filtered());
  EXPECT_EQ(ds->Filter(), UnicodeString(u"ID > 1"));
  EXPECT_EQ(Ids(*ds), "2,3");

  // Active flag back to what it was, both ways.
  {
    DB::CDeactivateDataSet off(ds.get());
    EXPECT_FALSE(ds->Active());
  }
  EXPECT_TRUE(ds->Active());
  ds->Close();
  {
    DB::CActivateDataSet on(ds.get());
    EXPECT_TRUE(ds->Active());
  }
  EXPECT_FALSE(ds->Active());
  ds->Open();
  { DB::CActivateDataSet on(nullptr); }
}

TEST(FilterGenerator, Texts) {
  using G = DB::CFilterGenerator;
  struct Case {
    const char* name;
    G g;
    const char16_t* text;
  };
  // Runs the building steps on a fresh generator and returns it, so a case with several calls fits
  // into the table.
  auto make = [](auto&& f) {
    G g;
    f(g);
    return g;
  };
  const Case cases[] = {
      {"set and and", make([](G& g) {
         g.Set(u"NAME", u"=", u"A");
         g.And(u"NO", u">", u"5");
       }),
       u"NAME = 'A' AND NO > '5'"},
      {"empty value", G(u"NAME", u"=", u""), u""},
      {"empty part skipped", make([](G& g) {
         g.Set(u"NAME", u"=", u"A");
         g.Or(u"", u"=", u"B");
         g.And(u"NO", u"", u"1");
       }),
       u"NAME = 'A'"},
      {"and on empty sets", make([](G& g) { g.And(u"NO", u"<", u"3"); }), u"NO < '3'"},
      {"or", make([](G& g) {
         g.Set(u"A", u"=", u"1");
         g.Or(u"B", u"=", u"2");
       }),
       u"A = '1' OR B = '2'"},
      {"quote doubled", G(u"NAME", u"=", u"O'Brien"), u"NAME = 'O''Brien'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.g.Text(), UnicodeString(c.text));
  }
  G g;
  // On an empty text Prepare stores the comparison and returns false: the caller has nothing left
  // to add.
  EXPECT_FALSE(g.Prepare(u"A", u"=", u"1"));
  EXPECT_EQ(g.Text(), UnicodeString(u"A = '1'"));
  // With text present Prepare changes nothing; true tells the caller that the comparison is
  // complete and can be joined with And or Or. An empty value gives false, so it is skipped.
  EXPECT_TRUE(g.Prepare(u"B", u"=", u"2"));
  EXPECT_FALSE(g.Prepare(u"B", u"=", u""));
}

// The quoted value filters exactly the record that holds it; the quote cannot end the text.
TEST(FilterGenerator, QuoteInValueFiltersThatRecord) {
  auto ds = Table(2);
  ds->Edit();
  ds->FieldByName(u"NAME")->SetAsString(u"O'Brien");
  ds->Post();
  // The second value becomes NAME = 'x'' OR ID > ''0', a single literal that no record holds. With
  // undoubled quotes, ID > '0' would be a condition of its own and match both records.
  for (const char16_t* value : {u"O'Brien", u"x' OR ID > '0"}) {
    DB::CFilterGenerator g(u"NAME", u"=", value);
    ds->SetFilter(g.Text());
    ds->SetFiltered(true);
    // The u16string makes this a comparison of characters rather than of pointers.
    EXPECT_EQ(Ids(*ds), std::u16string(value) == u"O'Brien" ? "1" : "");
    ds->SetFiltered(false);
  }
}

// Supplies the two calls relocation depends on: the current ID, read while the dataset is open,
// and the search for it after reopening. DataSet must be set first, as both use it unchecked.
struct LocatingQuery : QxTest::IQueryStub {
  int64_t getCurrRecID() override { return DataSet->FieldByName(u"ID")->AsLargeInt(); }
  bool LocateID(int64_t id) override { return DB::Locate(DataSet, u"ID", id); }
};

// Table T (ID, NAME) with the rows 1..n in an SQLite file, open in a query ordered by ID.
struct SqliteTable {
  // Members are destroyed in reverse order: query, connection, then the directory, so the file is
  // released before its directory goes.
  QxTest::TempDir t;
  Uni::TUniConnection c{nullptr};
  Uni::TUniQuery q{nullptr};
  explicit SqliteTable(int n) {
    { Data::Sqlite::TSQLiteConnection make(t.ufile("t.db")); }
    c.SetProviderName(u"SQLite");
    c.SetDatabase(t.ufile("t.db"));
    c.Connect();
    QxTest::UniExec(c, u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))");
    for (int i = 1; i <= n; ++i)
      QxTest::UniExec(c, u"INSERT INTO T (ID, NAME) VALUES (" + UnicodeString(i) + u", 'N" + UnicodeString(i) + u"')");
    q.SetConnection(&c);
    q.SQL()->SetText(u"SELECT ID, NAME FROM T ORDER BY ID");
    q.SetKeyFields(u"ID");
    q.Open();
  }
  // The query closes before its connection is cut.
  ~SqliteTable() {
    q.Close();
    c.Disconnect();
  }
};

TEST(DeactivateDataSetRelocate, ReopensOnTheRecordOrTheFirst) {
  SqliteTable table(3);
  TDataSet* ds = &table.q;
  LocatingQuery query;
  query.DataSet = ds;
  for (bool relocate : {true, false}) {
    SCOPED_TRACE(relocate);
    ds->SetRecNo(3);
    {
      DB::CDeactivateDataSetRelocate closed(&query, relocate);
      EXPECT_FALSE(ds->Active());
    }
    EXPECT_TRUE(ds->Active());
    // A reopened query stands on its first row, so without relocation the ID is 1 although the
    // block began on 3.
    EXPECT_EQ(Id(*ds), relocate ? 3 : 1);
  }
  // Closed at the start: closed at the end.
  ds->Close();
  { DB::CDeactivateDataSetRelocate closed(&query, true); }
  EXPECT_FALSE(ds->Active());
  { DB::CDeactivateDataSetRelocate none(nullptr, true); }
}

// Joins the names in visiting order, so a skipped, repeated or misplaced record changes the text.
struct CountNames : DB::CDB_Action {
  std::string seen;
  void DoAction(TDataSet* ds) override { seen += System::CodePage::Utf16ToUtf8(ds->FieldByName(u"NAME")->AsString().view()) + ";"; }
};

TEST(DBAction, EveryRecordFromTheFirst) {
  auto ds = Table(3);
  // Starting on the last record shows that the walk rewinds; from here without First it would see
  // N3 alone.
  ds->Last();
  CountNames action;
  DB::CDB_Action::ForEachRecord(action, ds.get());
  EXPECT_EQ(action.seen, "N1;N2;N3;");
  EXPECT_TRUE(ds->Eof());
}

}  // namespace
