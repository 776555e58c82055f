/*
 * Runs TUniConnection and TUniQuery against real SQLite files and checks connecting, parameters,
 * fields, transactions, navigation, events, filters and read-only statements. The fixture makes a
 * fresh database in a temporary folder; a test connects to it, fills it through queries and looks
 * at the result. What must have reached the file is read with SqliteCli on the file itself, so the
 * connection under test does not vouch for its own writes. The filter tests run the same query
 * along two paths, filtering while reading and filtering afterwards, and compare the two.
 */
#include "platform/data/Data_uniquery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/data/Data_sqlite.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using namespace Uni;
using QxTest::SqliteCli;

// Gives each test its own folder with work.db in it. The declared column types matter: the tests
// expect the field classes and the conversion of values to follow from them.
class UniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = tmp_.file("work.db");
    // The file has to exist beforehand, because TUniConnection refuses a missing one. It is
    // therefore made with the lower-level TSQLiteConnection.
    Data::Sqlite::TSQLiteConnection make(tmp_.ufile("work.db"));
    make.ExecScript(
        u"CREATE TABLE tblResults (k_id INTEGER, colDoImport BOOLEAN, colNumber TEXT, colValue TEXT);"
        u"CREATE TABLE tblKinds (k_ID INTEGER, ColKind TEXT, Amount REAL, Raw BLOB)");
  }
  // A connection on the test file, auto-commit as asked.
  void Connect(TUniConnection& c, bool autoCommit = true) {
    c.SetProviderName(u"SQLite");
    c.SetDatabase(tmp_.ufile("work.db"));
    // A library path that leads nowhere must not keep the SQLite provider from connecting.
    c.SpecificOptions()->SetValues(u"ClientLibrary", u"/nowhere/sqlite3.dll");
    c.SetAutoCommit(autoCommit);
    c.Connect();
  }
  // Runs one statement the way the dialogs do: clear, one line, parameters, execute.
  static void Run(TUniQuery& q, const UnicodeString& sql) {
    // Only the text is replaced here; setting the parameters and executing is left to the caller.
    q.SQL()->Clear();
    q.SQL()->Add(sql);
  }
  // Numbering starts at 1 in every call, so a second call on a filled table repeats k_id values. A
  // count of 3 gives (1, true, '1'), (2, false, '2'), (3, true, '3'); colValue stays NULL.
  void InsertResults(TUniConnection& c, int count) {
    TUniQuery q(nullptr);
    q.SetConnection(&c);
    Run(q, u"insert into tblResults (k_id, colDoImport, colNumber) values (:K, :D, :N)");
    for (int i = 1; i <= count; ++i) {
      q.ParamByName(u"K")->SetAsInteger(i);
      // The lower-case name finds :D, as parameter names ignore case.
      q.ParamByName(u"d")->SetAsBoolean(i % 2 == 1);
      q.ParamByName(u"N")->SetAsString(UnicodeString(i));
      q.Execute();
    }
  }
  QxTest::TempDir tmp_;
  std::string file_;
};

// SQLite by itself would create a missing file on opening. The provider must not, since a mistyped
// path would then look like an empty database.
TEST_F(UniTest, ConnectRefusesWhatItCannotOpenAndNeverMakesAFile) {
  QxTest::WriteBytes(tmp_.file("text.db"), "this is no database, just some text in a file of its own\n");
  // The first four cases fail because of the file: missing, in a missing folder, not a database,
  // no name at all. The last two name a good file but a provider that is unknown or empty.
  struct Case {
    const char16_t* provider;
    std::string file;
  } cases[] = {
      {u"SQLite", tmp_.file("missing.db")},
      {u"SQLite", tmp_.file("nofolder/missing.db")},
      {u"SQLite", tmp_.file("text.db")},
      {u"SQLite", ""},
      {u"Oracle", file_},
      {u"", file_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TUniConnection con(nullptr);
    con.SetProviderName(c.provider);
    con.SetDatabase(UnicodeString(System::UTF8String(c.file.c_str())));
    EXPECT_THROW(con.Connect(), EUniError);
    EXPECT_FALSE(con.Connected());
    // Setting the property has to fail in the same way as calling Connect.
    EXPECT_THROW(con.SetConnected(true), EUniError);
  }
  // Neither the file nor its folder may have come into being through the attempts, and the text
  // file must keep its bytes.
  EXPECT_FALSE(std::filesystem::exists(tmp_.file("missing.db")));
  EXPECT_FALSE(std::filesystem::exists(tmp_.file("nofolder")));
  EXPECT_EQ(QxTest::ReadBytes(tmp_.file("text.db")), "this is no database, just some text in a file of its own\n");
  // An error is an EDatabaseError as well, which callers catch separately.
  TUniConnection con(nullptr);
  con.SetProviderName(u"SQLite");
  con.SetDatabase(tmp_.ufile("missing.db"));
  try {
    con.Connect();
    FAIL();
  } catch (const EDatabaseError& e) {
    // Pos counts from 1 and returns 0 when nothing is found, so this asks whether the message
    // names the path.
    EXPECT_TRUE(e.Message.Pos(tmp_.ufile("missing.db"))) << e.Message.ToUtf8();
  }
}

// Writes one row for each kind of setter and then checks both the value and the storage class
// SQLite gave it. The connection lives in an inner block, so it is gone before the file is read.
TEST_F(UniTest, EachParameterKindReachesTheFileAsTheCliReadsIt) {
  {
    TUniConnection c(nullptr);
    Connect(c);
    TUniQuery q(nullptr);
    q.SetConnection(&c);
    // Raw has no affinity: it keeps each value's storage class.
    Run(q, u"insert into tblKinds (k_ID, Raw, Amount, ColKind) values (:ID, :VALUE, :AMOUNT, :NONE)");
    // The lambdas capture nothing and so convert to plain function pointers, which lets the table
    // hold the setter beside the id.
    struct Row {
      int id;
      void (*set)(TParam*);
    } rows[] = {
        {1, [](TParam* p) { p->SetAsString(u"Łódź 2,5mm² €"); }},
        {2, [](TParam* p) { p->SetAsAnsiString(System::AnsiString(UnicodeString(u"Łódź 2,5mm² €"))); }},
        {3, [](TParam* p) { p->SetAsInteger(-42); }},
        {4, [](TParam* p) { p->SetAsBoolean(true); }},
        {5, [](TParam* p) { p->SetAsBoolean(false); }},
        {6, [](TParam* p) { p->Clear(); }},
    };
    for (const Row& r : rows) {
      q.ParamByName(u"id")->SetAsInteger(r.id);
      r.set(q.ParamByName(u"Value"));
      // Too large for 32 bits, so a narrowing on the way would show. Amount is REAL, hence the
      // 5000000000.0 in the output.
      q.ParamByName(u"AMOUNT")->SetAsLargeInt(5000000000LL);
      q.ParamByName(u"NONE")->Clear();
      q.Execute();
      EXPECT_EQ(q.RowsAffected(), 1);
      // An insert delivers no rows, so Execute leaves the dataset closed, unlike the selects in
      // later tests.
      EXPECT_FALSE(q.Active());
    }
  }
  // Row 2 went through an AnsiString, whose code page lacks two of the letters, so they arrive as
  // '?'. Booleans are stored as the integers 1 and 0, and the NULL of row 6 prints as nothing
  // between the bars.
  EXPECT_EQ(SqliteCli(file_, "select k_ID, typeof(Raw), Raw, Amount, typeof(ColKind) from tblKinds order by k_ID"),
            "1|text|Łódź 2,5mm² €|5000000000.0|null\n"
            "2|text|?ód? 2,5mm² €|5000000000.0|null\n"
            "3|integer|-42|5000000000.0|null\n"
            "4|integer|1|5000000000.0|null\n"
            "5|integer|0|5000000000.0|null\n"
            "6|null||5000000000.0|null\n");
}

// The statement puts names after a colon in every place where they must not count: string
// literals, quoted identifiers, a line comment and a block comment. Only :A and :a stand in plain
// SQL.
TEST_F(UniTest, ParametersAreFoundInTheTextAndOnlyThere) {
  TUniConnection c(nullptr);
  Connect(c);
  TUniQuery q(nullptr);
  q.SetConnection(&c);
  // A name used twice is one parameter; quoted texts, quoted names and comments hold none.
  Run(q, u"select :A as x, ':B' as y, \":C\" as \"z:D\", :a + 1 as w -- :E\n, 'it''s :F' as v /* :G */");
  ASSERT_EQ(q.Params()->Count(), 1);
  // The parameter keeps the spelling of its first occurrence, although the text also has :a.
  EXPECT_EQ(q.Params()->Items(0)->Name(), u"A");
  EXPECT_THROW(q.ParamByName(u"B"), EDatabaseError);
  q.ParamByName(u"A")->SetAsInteger(41);
  q.Execute();
  ASSERT_TRUE(q.Active());
  EXPECT_EQ(q.FieldByName(u"X")->AsInteger(), 41);
  EXPECT_EQ(q.FieldByName(u"y")->AsString(), u":B");
  EXPECT_EQ(q.FieldByName(u"z:D")->AsString(), u":C");
  // 41 + 1: the single value was bound at both places where the name stands.
  EXPECT_EQ(q.FieldByName(u"W")->AsInteger(), 42);
  EXPECT_EQ(q.FieldByName(u"V")->AsString(), u"it's :F");
  // A value is never spliced into the text.
  Run(q, u"insert into tblKinds (ColKind) values (:A)");
  EXPECT_EQ(q.ParamByName(u"A")->AsInteger(), 41) << "the value of a name that stays is kept";
  // If this were pasted into the text it would end the literal and drop the table. The select that
  // follows needs the table to exist and must return the value unchanged.
  q.ParamByName(u"A")->SetAsString(u"x'); drop table tblKinds; --");
  q.Execute();
  EXPECT_EQ(SqliteCli(file_, "select ColKind from tblKinds"), "x'); drop table tblKinds; --\n");
  // An unknown column is the provider's error, as EUniError.
  Run(q, u"select nosuchcolumn from tblKinds");
  EXPECT_THROW(q.Execute(), EUniError);
  // A failed Execute must not leave a half-open dataset behind.
  EXPECT_FALSE(q.Active());
}

// Execute on a select opens the dataset just as Open does. The field classes come from the
// declared column types: BOOLEAN gives a TBooleanField although SQLite stores integers.
TEST_F(UniTest, ExecutedSelectStaysOpenWithFieldClassesByDeclaredType) {
  TUniConnection c(nullptr);
  Connect(c);
  InsertResults(c, 2);
  TUniQuery q(nullptr);
  q.SetConnection(&c);
  Run(q, u"select * from tblResults");
  q.Execute();
  ASSERT_TRUE(q.Active());
  EXPECT_EQ(q.RecordCount(), 2);
  struct Expect {
    const char16_t* name;  // other case than the table's
    const char16_t* cls;
    TFieldType type;
  } fields[] = {
      {u"K_ID", u"TIntegerField", ftInteger},
      {u"COLDOIMPORT", u"TBooleanField", ftBoolean},
      {u"colnumber", u"TWideStringField", ftWideString},
      {u"ColValue", u"TWideStringField", ftWideString},
  };
  for (const Expect& e : fields) {
    TField* f = q.FieldByName(e.name);
    EXPECT_EQ(f->ClassName(), UnicodeString(e.cls)) << UnicodeString(e.name).ToUtf8();
    EXPECT_EQ(f->DataType(), e.type);
  }
  // Kept across the Next below: a field object shows the current record, so the same pointer reads
  // row 1 as true and row 2 as false.
  TField* tick = q.FieldByName(u"colDoImport");
  EXPECT_TRUE(tick->AsBoolean());
  EXPECT_EQ(tick->AsString(), u"True");
  EXPECT_TRUE(q.FieldByName(u"colValue")->IsNull());
  q.Next();
  EXPECT_FALSE(tick->AsBoolean());
  EXPECT_EQ(tick->AsString(), u"False");
  // The text column compares with an integer parameter.
  TUniQuery upd(nullptr);
  upd.SetConnection(&c);
  Run(upd, u"update tblResults set colDoImport = :D where colNumber = :N");
  upd.ParamByName(u"D")->SetAsBoolean(true);
  // colNumber is TEXT and the parameter an integer. SQLite applies the column's text affinity to
  // the parameter, so 2 is compared as '2' and one row matches.
  upd.ParamByName(u"N")->SetAsInteger(2);
  upd.Execute();
  EXPECT_EQ(upd.RowsAffected(), 1);
  Run(q, u"select k_id, colDoImport from tblResults where colDoImport = 1");
  q.Execute();
  // Row 1 was inserted as true and row 2 has just been set to true, so both qualify.
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.FieldByName(u"k_id")->AsInteger(), 1);
  // The read-only dataset changes only through statements.
  EXPECT_THROW(q.Edit(), EDatabaseError);
}

// Persistent fields outlive a change of the select's columns and are bound by name; default
// fields are made anew.
TEST_F(UniTest, PersistentFieldsStayWhenTheColumnsChange) {
  TUniConnection c(nullptr);
  Connect(c);
  InsertResults(c, 2);
  TUniQuery q(nullptr);
  q.SetConnection(&c);
  Run(q, u"select k_id, colNumber from tblResults order by k_id");
  q.Open();
  EXPECT_TRUE(q.DefaultFields());
  // The query is still open from the first select. The next Open has to run the new text instead
  // of keeping the old rows and fields.
  Run(q, u"select colNumber, colValue from tblResults order by k_id");
  q.Open();
  EXPECT_EQ(q.FieldCount(), 2);
  EXPECT_EQ(q.FindField(u"k_id"), nullptr);
  q.Close();

  // A field that belongs to the dataset before it opens makes it work with persistent fields: no
  // default ones are added, so FieldCount is 1 although the select has two columns.
  TField* number = CreateFieldOfType(ftWideString, &q);
  number->SetFieldName(u"colNumber");
  number->SetDataSet(&q);
  Run(q, u"select k_id, colNumber from tblResults order by k_id");
  q.Open();
  EXPECT_FALSE(q.DefaultFields());
  ASSERT_EQ(q.FieldCount(), 1);
  EXPECT_EQ(q.Fields(0), number);
  EXPECT_EQ(number->AsString(), u"1");
  q.Close();
  // colNumber moves from second to second-but-different company: colValue replaces k_id before it,
  // and the order is reversed. The field must follow its name and show '2', the number of the last
  // inserted row.
  Run(q, u"select colValue, colNumber from tblResults order by k_id desc");
  q.Open();
  ASSERT_EQ(q.FieldCount(), 1);
  EXPECT_EQ(number->AsString(), u"2");
  q.Close();
  Run(q, u"select k_id from tblResults");
  // The select no longer has the column the field is bound to, so opening fails; the field itself
  // must survive that.
  EXPECT_THROW(q.Open(), EDatabaseError);
  EXPECT_EQ(q.FieldCount(), 1);
}

// Two queries share one connection: grid shows the rows while temp changes the table behind it.
// grid holds the rows it read at open, so changes appear only after Refresh.
TEST_F(UniTest, RefreshShowsNewContentAtTheSamePosition) {
  TUniConnection c(nullptr);
  Connect(c);
  InsertResults(c, 5);
  TUniQuery grid(nullptr), temp(nullptr);
  grid.SetConnection(&c);
  temp.SetConnection(&c);
  Run(grid, u"select * from tblResults");
  grid.Execute();
  // MoveBy is relative to the current row: from row 1, two further is row 3.
  grid.MoveBy(2);
  ASSERT_EQ(grid.RecNo(), 3);
  Run(temp, u"update tblResults set colValue = :V where k_id = :K");
  temp.ParamByName(u"V")->SetAsString(u"25A");
  temp.ParamByName(u"K")->SetAsInteger(3);
  temp.Execute();
  EXPECT_TRUE(grid.FieldByName(u"colValue")->IsNull()) << "rows are read at open";
  // Remembered to show that Refresh keeps the field objects, so pointers held by callers stay
  // good.
  TField* before = grid.FieldByName(u"colValue");
  grid.Refresh();
  EXPECT_EQ(grid.RecNo(), 3);
  EXPECT_EQ(grid.FieldByName(u"colValue"), before) << "the fields stay";
  EXPECT_EQ(grid.FieldByName(u"colValue")->AsString(), u"25A");
  EXPECT_EQ(grid.FieldByName(u"k_id")->AsInteger(), 3);
  // Fewer rows: the last one.
  Run(temp, u"delete from tblResults where k_id > :K");
  // Four of the five rows go while the grid stands on row 3. That position no longer exists, so
  // Refresh falls back to the last remaining row, here row 1.
  temp.ParamByName(u"K")->SetAsInteger(1);
  temp.Execute();
  grid.Refresh();
  EXPECT_EQ(grid.RecordCount(), 1);
  EXPECT_EQ(grid.RecNo(), 1);
  Run(temp, u"delete from tblResults");
  temp.Execute();
  // With no row left there is no position to fall back to: the dataset stays open but is empty and
  // at its end.
  grid.Refresh();
  EXPECT_TRUE(grid.IsEmpty());
  EXPECT_TRUE(grid.Eof());
}

// With auto-commit off the statements form one transaction; Disconnect (and freeing the
// connection) ends it as CommitOnDisconnect says, Commit and Rollback end it at once.
TEST_F(UniTest, CloseActionsDecideWhatReachesTheFile) {
  // Covers both settings of CommitOnDisconnect for both ways of ending the connection. The count
  // is the output of SqliteCli, line end included.
  struct Case {
    const char* name;
    bool commitOnDisconnect;
    bool freeInsteadOfDisconnect;
    const char* count;
  } cases[] = {
      {"disconnect, default rollback", false, false, "0\n"},
      {"disconnect with commit", true, false, "3\n"},
      {"freed, default rollback", false, true, "0\n"},
      {"freed with commit", true, true, "3\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Empties the table before the connection exists, so each case counts its own three rows only.
    SqliteCli(file_, "delete from tblResults");
    // Held by a unique_ptr so that it can be freed while the query q still refers to it.
    auto c = std::make_unique<TUniConnection>(nullptr);
    c->SetCommitOnDisconnect(k.commitOnDisconnect);
    Connect(*c, false);
    InsertResults(*c, 3);
    // No StartTransaction was called: with auto-commit off the first insert opened the
    // transaction.
    EXPECT_TRUE(c->InTransaction());
    TUniQuery q(nullptr);
    q.SetConnection(c.get());
    Run(q, u"select count(*) as n from tblResults");
    q.Execute();
    EXPECT_EQ(q.FieldByName(u"N")->AsInteger(), 3) << "the connection sees its own changes";
    if (k.freeInsteadOfDisconnect) {
      c.reset();
      // The query outlives its connection, so the connection must have cleared the query's pointer
      // on its way out; otherwise it would dangle.
      EXPECT_EQ(q.Connection(), nullptr);
    } else {
      c->Disconnect();
      EXPECT_FALSE(c->Connected());
    }
    EXPECT_FALSE(q.Active()) << "closing the connection closes its queries";
    EXPECT_EQ(SqliteCli(file_, "select count(*) from tblResults"), k.count);
  }
  // Commit ends the transaction, the next statement starts one that Rollback drops.
  SqliteCli(file_, "delete from tblResults");
  TUniConnection c(nullptr);
  Connect(c, false);
  InsertResults(c, 2);
  // The count in the file goes 2, 2, 3 from here on: two rows committed, a third one rolled back,
  // then one written at once under auto-commit.
  c.Commit();
  EXPECT_FALSE(c.InTransaction());
  InsertResults(c, 1);
  EXPECT_TRUE(c.InTransaction());
  c.Rollback();
  EXPECT_EQ(SqliteCli(file_, "select count(*) from tblResults"), "2\n");
  // With auto-commit on every statement reaches the file at once.
  c.SetAutoCommit(true);
  InsertResults(c, 1);
  EXPECT_FALSE(c.InTransaction());
  EXPECT_EQ(SqliteCli(file_, "select count(*) from tblResults"), "3\n");
}

// The dataset core over a query on a real file: moving, bookmarks, searching and filters.
TEST_F(UniTest, QueryDataSetMovesSearchesAndFilters) {
  TUniConnection c(nullptr);
  Connect(c);
  InsertResults(c, 6);
  TUniQuery q(nullptr);
  q.SetConnection(&c);
  Run(q, u"select k_id, colDoImport, colNumber from tblResults order by k_id");
  q.Open();
  EXPECT_EQ(q.RecordCount(), 6);
  // Returns the number of rows really moved. Four from row 1 leads to row 5, which the bookmark
  // then holds.
  EXPECT_EQ(q.MoveBy(4), 4);
  TBookmark fifth = q.GetBookmark();
  q.First();
  // -1 because the first record lies before the bookmarked one.
  EXPECT_EQ(q.CompareBookmarks(q.GetBookmark(), fifth), -1);
  q.GotoBookmark(fifth);
  EXPECT_EQ(q.RecNo(), 5);
  // Several field names are separated by semicolons and take their values as a variant array in
  // the same order. Row 2 was inserted with colDoImport false, so (2, false) is found and (2,
  // true) is not.
  struct Case {
    const char16_t* fields;
    Variant values;
    TLocateOptions options;
    int k;  // 0: not found
  } cases[] = {
      {u"colNumber", Variant(u"3"), {}, 3},
      {u"k_id", Variant(6), {}, 6},
      {u"k_id;colDoImport", System::Variants::VarArrayOf({Variant(2), Variant(false)}), {}, 2},
      {u"k_id;colDoImport", System::Variants::VarArrayOf({Variant(2), Variant(true)}), {}, 0},
      {u"colNumber", Variant(u"9"), TLocateOptions() << loPartialKey, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(UnicodeString(k.fields).ToUtf8());
    q.First();
    EXPECT_EQ(q.Locate(k.fields, k.values, k.options), k.k != 0);
    // A search without a match leaves the cursor where it was, here on the first record with k_id
    // 1.
    EXPECT_EQ(q.FieldByName(u"k_id")->AsInteger(), k.k ? k.k : 1);
  }
  EXPECT_EQ(q.Lookup(u"k_id", Variant(4), u"colNumber").ToUnicodeString(), u"4");
  // The odd rows are true and k_id > 2 drops row 1, which leaves 3 and 5, hence "35" below.
  q.SetFilter(u"colDoImport = 1 AND k_id > 2");
  q.SetFiltered(true);
  std::string shown;
  for (q.First(); !q.Eof(); q.Next()) shown += q.FieldByName(u"colNumber")->AsString().ToUtf8();
  EXPECT_EQ(shown, "35");
  EXPECT_EQ(q.RecordCount(), 2);
  // The incomplete expression is rejected while it is being set, before it can take the place of
  // the working filter.
  EXPECT_THROW(q.SetFilter(u"k_id >"), EDatabaseError);
  EXPECT_EQ(q.RecordCount(), 2) << "the old filter stays";
  // The query is read-only: no record goes from memory only.
  EXPECT_THROW(q.Delete(), EDatabaseError);
  q.SetFiltered(false);
  EXPECT_EQ(q.RecordCount(), 6);
  q.Close();
  // Closing drops the rows the bookmark pointed into, so it no longer counts as valid.
  EXPECT_FALSE(q.BookmarkValid(fifth));
}

// Events and ends of a query over a real file, by the number of rows it reads.
TEST_F(UniTest, QueryDataSetEventsAndEndsByRowCount) {
  // Collects the names of the events in the order they fire, separated by blanks, so that a whole
  // sequence can be compared as one string.
  struct Log {
    std::string text;
    void Note(const char* what) { text += text.empty() ? what : std::string(" ") + what; }
    void BeforeOpen(TDataSet*) { Note("BeforeOpen"); }
    void AfterOpen(TDataSet*) { Note("AfterOpen"); }
    void BeforeScroll(TDataSet*) { Note("BeforeScroll"); }
    void AfterScroll(TDataSet*) { Note("AfterScroll"); }
    void BeforeRefresh(TDataSet*) { Note("BeforeRefresh"); }
    void AfterRefresh(TDataSet*) { Note("AfterRefresh"); }
    void BeforeClose(TDataSet*) { Note("BeforeClose"); }
    void AfterClose(TDataSet*) { Note("AfterClose"); }
  };
  // The three row counts are the edge cases: none, one that is first and last at once, and
  // several. movedForward is what MoveBy(10) manages from the first row, 2 of 10 with three rows.
  // RecNo is -1 when there is no record.
  struct Case {
    int rows;
    bool bofAfterOpen, eofAfterOpen;
    int movedForward, recNoAtEnd;
    const char* openEvents;  // no scroll onto a record when there is none
    const char* nextEvents;  // Next on the first record
  } cases[] = {
      {0, true, true, 0, -1, "BeforeOpen AfterOpen", ""},
      {1, true, false, 0, 1, "BeforeOpen AfterOpen AfterScroll", "BeforeScroll AfterScroll"},
      {3, true, false, 2, 3, "BeforeOpen AfterOpen AfterScroll", "BeforeScroll AfterScroll"},
  };
  TUniConnection c(nullptr);
  Connect(c);
  // Lives outside the loop because the table is not emptied between cases: the third case adds
  // rows 2 and 3 to the one already there.
  int inserted = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rows);
    TUniQuery ins(nullptr);
    ins.SetConnection(&c);
    Run(ins, u"insert into tblResults (k_id) values (:K)");
    for (; inserted < k.rows; ++inserted) {
      ins.ParamByName(u"K")->SetAsInteger(inserted + 1);
      ins.Execute();
    }
    TUniQuery q(nullptr);
    q.SetConnection(&c);
    Run(q, u"select k_id from tblResults order by k_id");
    // The handlers point into log, which is destroyed before q at the end of the scope. q is
    // therefore closed first.
    Log log;
    q.SetBeforeOpen(TDataSetNotifyEvent(&log, &Log::BeforeOpen));
    q.SetAfterOpen(TDataSetNotifyEvent(&log, &Log::AfterOpen));
    q.SetBeforeScroll(TDataSetNotifyEvent(&log, &Log::BeforeScroll));
    q.SetAfterScroll(TDataSetNotifyEvent(&log, &Log::AfterScroll));
    q.SetBeforeRefresh(TDataSetNotifyEvent(&log, &Log::BeforeRefresh));
    q.SetAfterRefresh(TDataSetNotifyEvent(&log, &Log::AfterRefresh));
    q.SetBeforeClose(TDataSetNotifyEvent(&log, &Log::BeforeClose));
    q.SetAfterClose(TDataSetNotifyEvent(&log, &Log::AfterClose));
    q.Open();
    EXPECT_EQ(log.text, k.openEvents);
    EXPECT_EQ(q.Bof(), k.bofAfterOpen);
    EXPECT_EQ(q.Eof(), k.eofAfterOpen);
    EXPECT_EQ(q.RecordCount(), k.rows);
    log.text.clear();
    q.Next();
    // With a single row Next cannot move, yet the scroll events fire and Eof becomes true. With no
    // row nothing fires.
    EXPECT_EQ(log.text, k.nextEvents);
    EXPECT_EQ(q.Eof(), k.rows <= 1);
    q.First();
    EXPECT_EQ(q.MoveBy(10), k.movedForward);
    EXPECT_TRUE(q.Eof() || k.rows > 10);
    EXPECT_EQ(q.RecNo(), k.recNoAtEnd);
    // Running past the end leaves the cursor on the last row, so the way back is as long as the
    // way forward: with three rows, -2.
    EXPECT_EQ(q.MoveBy(-10), -k.movedForward);
    EXPECT_TRUE(q.Bof());
    q.First();
    q.Next();
    log.text.clear();
    q.Refresh();
    // No scroll events here, in contrast to opening.
    EXPECT_EQ(log.text, "BeforeRefresh AfterRefresh");
    log.text.clear();
    q.Close();
    EXPECT_EQ(log.text, "BeforeClose AfterClose");
  }
}

}  // namespace

// A filtered query keeps only the rows its filter accepts while it reads them; the same
// query with an OnFilterRecord handler (that accepts all) tests every row after reading.
// Both show the same rows, positions and bookmarks through filter changes and refreshes.
TEST_F(UniTest, FilterAppliedWhileReadingShowsWhatTheRecordFilterShows) {
  {
    // Adds a table to the file SetUp made. Its rows mix NULL, empty texts, numbers written as text
    // ('10', '10.0', '09') and texts that are no numbers, because there the two filter paths could
    // most easily differ.
    Data::Sqlite::TSQLiteConnection make(tmp_.ufile("work.db"));
    make.ExecScript(
        u"CREATE TABLE t (k INTEGER, name TEXT, num TEXT, x REAL, flag BOOLEAN);"
        u"INSERT INTO t VALUES (1, 'Al', '10', 2.5, 1), (2, 'bob', '9', 1.0, 0), (3, NULL, 'abc', NULL, NULL),"
        u" (4, 'Bob', NULL, 3.0, 1), (5, 'alice', '10.0', 0.5, 0), (6, 'it''s', '-1', 2.0, 1),"
        u" (7, '', '', 4.0, 0), (8, 'bobby', '09', 2.0, NULL), (9, 'Al', 'x10', 5.0, 1)");
  }
  struct Accept {
    void All(TDataSet*, bool& accept) { accept = true; }
  } accept;
  TUniConnection c(nullptr);
  Connect(c);
  // One query's walk: the k values shown, RecordCount, then what a filter change, a
  // refresh and Filtered off show and where the cursor stands.
  auto walk = [&](const UnicodeString& filter, TFilterOptions options, bool recordFilter) {
    TUniQuery q(nullptr);
    q.SetConnection(&c);
    Run(q, u"select k, name, num, x, flag from t order by k");
    q.SetFilter(filter);
    q.SetFilterOptions(options);
    q.SetFiltered(true);
    // Has to be in place before Open, as the rows are read there.
    if (recordFilter) q.SetOnFilterRecord(TFilterRecordEvent(&accept, &Accept::All));
    q.Open();
    // Joins the k values, which have one digit each: rows 1 and 9 give "19 n=2". The loop leaves
    // the cursor at the end, so the steps that follow position it anew.
    auto shown = [&q] {
      std::string s;
      for (q.First(); !q.Eof(); q.Next()) s += std::to_string(q.FieldByName(u"k")->AsInteger());
      return s + " n=" + std::to_string(q.RecordCount());
    };
    // An empty dataset has no current record to read k from, so it is shown as "-".
    auto at = [&q] { return q.IsEmpty() ? std::string("-") : std::to_string(q.FieldByName(u"k")->AsInteger()); };
    std::string out = shown();
    q.Last();
    out += " last=" + at() + " recno=" + std::to_string(q.RecNo());
    q.First();
    // The parentheses keep a filter containing OR together; without them AND would bind to its
    // first part only.
    q.SetFilter(u"k > 2 AND (" + filter + u")");
    out += " | narrowed at=" + at() + " " + shown();
    q.First();
    q.Next();
    q.Refresh();
    out += " | refreshed at=" + at();
    TBookmark here = q.GetBookmark();
    q.SetFiltered(false);
    out += " | all at=" + at();
    // Without a current record the bookmark is empty and there is nothing to go back to. Otherwise
    // the cursor first moves to the last row, so that it is the bookmark that brings it back.
    if (here.Length()) {
      q.Last();
      q.GotoBookmark(here);
      out += " back=" + at();
    }
    q.SetFiltered(true);
    out += " | again at=" + at() + " valid=" + std::to_string(q.BookmarkValid(here)) + " " + shown();
    q.SetFiltered(false);
    return out + " | " + shown();
  };
  // Some results rest on rules of the filter itself. "num = 9" compares as numbers and keeps '9'
  // and '09', while "num = '10'" compares as text and leaves out '10.0'. "NOT flag = 0" keeps rows
  // 3 and 8, whose flag is NULL, because a comparison with NULL counts as false and NOT turns it
  // round. "name = 'Al*'" matches by beginning unless foNoPartialCompare is set; then the star is
  // an ordinary character.
  struct Case {
    const char16_t* filter;
    TFilterOptions options;
    const char* shows;  // the first walk of the filtered query
  } cases[] = {
      {u"x > 2 AND name LIKE 'B%'", {}, "4 n=1"},
      {u"x > 2 AND name LIKE 'b%'", TFilterOptions() << foCaseInsensitive, "4 n=1"},
      {u"name IS NULL OR x IS NULL", {}, "3 n=1"},
      {u"name IS NOT NULL AND NOT (x < 2)", {}, "146789 n=6"},
      {u"num > 9", {}, "1359 n=4"},
      {u"num = '10'", {}, "1 n=1"},
      {u"num = 9", {}, "28 n=2"},
      {u"UPPER(name) = 'BOB'", {}, "24 n=2"},
      {u"LOWER(name) LIKE '%o%'", {}, "248 n=3"},
      {u"name = 'it''s' OR name = ''", {}, "67 n=2"},
      {u"name = 'Al*'", {}, "19 n=2"},
      {u"name = 'Al*'", TFilterOptions() << foNoPartialCompare, " n=0"},
      {u"flag = 1", {}, "1469 n=4"},
      {u"flag = TRUE AND x >= 3", {}, "49 n=2"},
      {u"NOT flag = 0", {}, "134689 n=6"},
      {u"[k] <> 5 AND (x <= 1 OR num IS NULL)", {}, "24 n=2"},
      {u"k > 100", {}, " n=0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(UnicodeString(k.filter).ToUtf8());
    std::string fast = walk(k.filter, k.options, false), tested = walk(k.filter, k.options, true);
    EXPECT_EQ(fast, tested);
    // Equal walks could still be wrong in the same way, so the part before " last=" is also held
    // against a fixed answer.
    EXPECT_EQ(fast.substr(0, fast.find(" last=")), k.shows);
  }
}

// The filter applied while reading takes numbers and texts straight from the row; values
// SQLite keeps in a column of another type, texts beyond ASCII (an astral character sorts
// below U+FF21 in UTF-16), bytes that are no UTF-8, long texts and a column read twice give
// the same rows as the filter over the fields.
TEST_F(UniTest, FilterAppliedWhileReadingReadsTheRowAsTheFieldsDo) {
  {
    // SQLite column types are affinities, not constraints: 'abc' stays text in the REAL column,
    // 'x7' stays text and 3.5 stays a real in the INTEGER column. The cast in row 5 gives a text
    // with a byte that is not valid UTF-8.
    Data::Sqlite::TSQLiteConnection make(tmp_.ufile("work.db"));
    make.ExecScript(
        u"CREATE TABLE u (k INTEGER, s TEXT, x REAL, n INTEGER);"
        u"INSERT INTO u VALUES (1, '\u00C4pfel', 1.5, 10), (2, 'apfel', 'abc', 2), (3, '\uFF21bc', 3, NULL),"
        u" (4, '\U0001F600 smile', NULL, 3.5), (5, CAST(x'41ff42' AS TEXT), 2, 'x7'),"
        u" (6, 'street 12345 in town', -0.5, 12), (7, '10', 10, 10)");
  }
  struct Accept {
    void All(TDataSet*, bool& accept) { accept = true; }
  } accept;
  TUniConnection c(nullptr);
  Connect(c);
  auto shown = [&](const UnicodeString& filter, TFilterOptions options, bool recordFilter) {
    TUniQuery q(nullptr);
    q.SetConnection(&c);
    Run(q, u"select k, s, x, n from u order by k");
    q.SetFilter(filter);
    q.SetFilterOptions(options);
    q.SetFiltered(true);
    if (recordFilter) q.SetOnFilterRecord(TFilterRecordEvent(&accept, &Accept::All));
    q.Open();
    std::string out;
    for (; !q.Eof(); q.Next()) out += std::to_string(q.FieldByName(u"k")->AsInteger());
    return out;
  };
  const TFilterOptions ci = TFilterOptions() << foCaseInsensitive;
  // "x > 2" gives 2, 3 and 7: row 2 holds the text 'abc', which ranks above the number. "n > 5"
  // keeps the 'x7' of row 5 for the same reason. The invalid byte of row 5 reads as U+FFFD, so a
  // filter with that character finds it. "x <> NULL" matches no row; only IS NULL finds missing
  // values.
  struct Case {
    const char16_t* filter;
    TFilterOptions options;
    const char* shows;
  } cases[] = {
      {u"s > '\uFF21'", {}, "3"},
      {u"s < 'a'", {}, "57"},
      {u"s = '\u00E4PFEL'", ci, "1"},
      {u"s LIKE '%\u00E4%'", ci, "1"},
      {u"s LIKE '\U0001F600%'", {}, "4"},
      {u"s = 'A\uFFFDB'", {}, "5"},
      {u"s = 'street*'", {}, "6"},
      {u"s = 'street*'", TFilterOptions() << foNoPartialCompare, ""},
      {u"s LIKE '%in town' AND x < 0", {}, "6"},
      {u"UPPER(s) = 'APFEL'", {}, "2"},
      {u"s = 10", {}, "7"},
      {u"x > 2", {}, "237"},
      {u"x = '10'", {}, "7"},
      {u"x LIKE '1%'", {}, "17"},
      {u"n = 3.5 OR n IS NULL", {}, "34"},
      {u"n > 5", {}, "1567"},
      {u"s IS NULL OR x IS NULL", {}, "4"},
      {u"x <> NULL", {}, ""},
      {u"s = s AND s >= '\u00C4'", {}, "134"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(UnicodeString(k.filter).ToUtf8());
    std::string fast = shown(k.filter, k.options, false);
    // The second run has the accepting handler, so it filters over the fields; both must agree
    // before the fixed answer is checked.
    EXPECT_EQ(fast, shown(k.filter, k.options, true));
    EXPECT_EQ(fast, k.shows);
  }
}

namespace {

// A read-only statement reads; one that writes is refused before it runs.
TEST_F(UniTest, AReadOnlyStatementReadsAndOneThatWritesIsRefused) {
  TUniConnection c(nullptr);
  Connect(c);
  InsertResults(c, 3);
  TUniQuery q(nullptr);
  q.SetConnection(&c);
  q.SetReadOnlyStatement(true);
  // Begins with WITH, not SELECT: a statement that only reads must pass whatever its first word
  // is.
  q.SQL()->Add(u"WITH r AS (SELECT k_id FROM tblResults) SELECT count(*) AS n FROM r");
  q.Open();
  EXPECT_EQ(3, q.FieldByName(u"n")->AsInteger());
  EXPECT_FALSE(q.CanModify());
  q.Close();
  // Covers changes to rows and changes to the schema. The last one delivers rows like a select but
  // deletes as well, so returning rows must not be enough to pass.
  const char16_t* writes[] = {
      u"UPDATE tblResults SET colValue = 'x'",
      u"DELETE FROM tblResults",
      u"INSERT INTO tblResults (k_id) VALUES (9)",
      u"CREATE TABLE tblOther (a INTEGER)",
      u"DROP TABLE tblKinds",
      u"DELETE FROM tblResults RETURNING k_id",
  };
  for (const char16_t* sql : writes) {
    q.SQL()->Clear();
    q.SQL()->Add(sql);
    EXPECT_THROW(q.Execute(), EUniError) << UnicodeString(sql).ToUtf8();
    // Both ways of running a statement have to refuse it, since either one could write.
    EXPECT_THROW(q.Open(), EUniError) << UnicodeString(sql).ToUtf8();
  }
  c.Disconnect();
  // The count is still 3, and group_concat over nothing but NULL is NULL, printed as empty. So no
  // row was deleted, inserted or updated.
  EXPECT_EQ("3|\n", SqliteCli(file_, "SELECT count(*), group_concat(colValue) FROM tblResults"));
  // tblKinds is still there and tblOther was not created.
  EXPECT_EQ("tblKinds\ntblResults\n", SqliteCli(file_, "SELECT name FROM sqlite_master ORDER BY name"));

  // Switched off, the same query writes again.
  Connect(c);
  q.SetReadOnlyStatement(false);
  q.SQL()->Clear();
  q.SQL()->Add(u"DELETE FROM tblResults WHERE k_id = 1");
  q.Execute();
  // InsertResults wrote k_id 1 once, so exactly one row goes.
  EXPECT_EQ(1, q.RowsAffected());
}

}  // namespace
