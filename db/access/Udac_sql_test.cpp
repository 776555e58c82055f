// Statements, cursors, blobs and sequences on embedded Firebird in each test's folder, and the
// MS SQL Server statements through the recording stand-in.
#include "db/access/Udac_sql.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "db/access/Db_sql.h"
#include "db/access/Udac_database.h"
#include "platform/data/Data_uni_sqlserver.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using QxTest::UniExec;
using QxTest::UniIds;
using System::UnicodeString;
using System::Variant;
using UDAC::CBlob;
using UDAC::CCursor;
using UDAC::CDSQL;
using UDAC::CSqlSequence;
using Data::Db::EDatabaseError;

// Each line ends in a bar, so an empty last line still shows: "3|Carl||" is three lines, the third
// one empty.
std::string Text(TStrings* lines) {
  std::string s;
  for (int i = 0; i < lines->Count(); ++i) s += lines->Strings(i).ToUtf8() + "|";
  return s;
}

// The output of a Python script run on the file.
std::string RunPython(const std::string& dir, const std::string& script, const std::string& file) {
  // The stream is a temporary that closes at the end of this statement, so the script is complete
  // on disk before Python starts.
  std::ofstream(dir + "/read.py") << script;
  // Standard error joins the output, so a script that fails shows its traceback in the caller's
  // comparison instead of an empty string.
  FILE* pipe = popen(("python3 " + dir + "/read.py '" + file + "' 2>&1").c_str(), "r");
  std::string out;
  char chunk[4096];
  size_t n;
  while (pipe && (n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
  if (pipe) pclose(pipe);
  return out;
}

// Keeps the class-wide default connection as the test found it.
struct DefaultKeeper {
  Uni::TUniConnection* saved = UDAC::ADSQL::DefaultConnection;
  ~DefaultKeeper() { UDAC::ADSQL::DefaultConnection = saved; }
};

// The members are built in the order they are declared and destroyed in reverse: db_ goes first,
// then keeper_ puts the default connection back, then tmp_ ends. Keep that order, as the database
// file lies in the folder of tmp_.
class UdacSqlTest : public ::testing::Test {
 protected:
  UdacSqlTest() {
    QxTest::MakeFbDatabase(
        tmp_.path(), "t.fdb",
        {u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)",
         u"CREATE TABLE P (ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(40), NOTE BLOB SUB_TYPE TEXT, "
         u"DATA BLOB SUB_TYPE BINARY)",
         u"CREATE GENERATOR G_TEST"});
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(tmp_.ufile("t.fdb"));
    db_.Connect();
    // The rows go in ordered neither by ID nor by name, so a test that expects an order depends on
    // its ORDER BY. The ID 5000000000 does not fit in 32 bits and shows up a value cut short on
    // the way.
    UniExec(db_, u"INSERT INTO P (ID, NAME) VALUES (3, 'Carl')");
    UniExec(db_, u"INSERT INTO P (ID, NAME) VALUES (1, 'Anna')");
    UniExec(db_, u"INSERT INTO P (ID, NAME) VALUES (5000000000, 'Big')");
  }
  QxTest::TempDir tmp_;
  DefaultKeeper keeper_;
  TUDAC_Database db_{nullptr};
};

// ---------------------------------------------------------------------------
TEST_F(UdacSqlTest, ConnectionsOfTheConstructors) {
  // The name has to be set before byName and the cursor c are used, since a name is all they are
  // given to reach this connection.
  db_.setDatabaseName(u"sqltest");
  Uni::TUniTransaction t(nullptr);
  t.SetDefaultConnection(&db_);
  UDAC::ADSQL::DefaultConnection = &db_;
  int id = 10;
  // Each run takes the next ID, so the list 11 to 15 proves that each of the five statements ran
  // once and on this database.
  auto run = [&](CDSQL& s) { s.ExecSQL(u"INSERT INTO T VALUES (" + UnicodeString(std::to_string(++id).c_str()) + u")"); };
  // The cast selects the constructor for a plain TUniConnection; without it &db_ would match the
  // one byDatabase uses.
  CDSQL byDefault, byTransaction(&t), byConnection(static_cast<Uni::TUniConnection*>(&db_)), byDatabase(&db_),
      byName(u"sqltest");
  for (CDSQL* s : {&byDefault, &byTransaction, &byConnection, &byDatabase, &byName}) run(*s);
  EXPECT_EQ(UniIds(db_), "11,12,13,14,15");
  CCursor c(u"sqltest");
  EXPECT_TRUE(c.OpenSQL("SELECT COUNT(*) FROM T"));
  EXPECT_EQ(c.getField(0)->AsInteger(), 5);
  // Statement texts filled from a template.
  byDefault.ExecSQL(DB::CSQL(u"DELETE FROM T WHERE ID > $$") << 13);
  // The delete removed 14 and 15, which leaves 11, 12 and 13 below 20.
  EXPECT_TRUE(c.OpenSQL(DB::CSQL(u"SELECT COUNT(*) FROM T WHERE ID < $$") << 20));
  EXPECT_EQ(c.getField(0)->AsInteger(), 3);

  // No connection by that name: the first execute raises, nothing runs.
  CDSQL unknown(u"no such name");
  // Construction with the unknown name passes without an error; it is the execute that has to
  // raise. Row 99 would appear in the list below if the statement had reached some other
  // connection.
  EXPECT_ANY_THROW(unknown.ExecSQL(u"INSERT INTO T VALUES (99)"));
  EXPECT_EQ(UniIds(db_), "11,12,13");
}

TEST_F(UdacSqlTest, ExecSQLsStopsAtTheFirstError) {
  CDSQL s(&db_);
  System::Classes::TStringList lines;
  // The third line names a table that does not exist, and the two valid lines after it would leave
  // rows 4 and 5 if the run went on.
  for (const char16_t* l : {u"INSERT INTO T VALUES (1)", u"INSERT INTO T VALUES (2)", u"INSERT INTO NOPE VALUES (3)",
                            u"INSERT INTO T VALUES (4)", u"INSERT INTO T VALUES (5)"})
    lines.Add(l);
  try {
    s.ExecSQLs(&lines);
    FAIL() << "no error";
  } catch (const System::Sysutils::Exception& e) {
    // Pos counts from 1 and returns 0 when the text is not found, so this checks that the error is
    // the one about the missing table.
    EXPECT_NE(e.Message.Pos(u"NOPE"), 0) << e.Message.ToUtf8();
  }
  // The error does not undo the lines that ran before it.
  EXPECT_EQ(UniIds(db_), "1,2");

  // Lines as one statement; a statement prepared and run as set.
  System::Classes::TStringList two;
  two.Add(u"INSERT INTO T");
  two.Add(u"VALUES (8)");
  s.ExecSQL(&two);
  s.getSQL()->SetText(u"INSERT INTO T\nVALUES (9)");
  s.Prepare();
  s.ExecSQL();
  EXPECT_EQ(UniIds(db_), "1,2,8,9");
}

TEST_F(UdacSqlTest, CursorReadsRowsValuesAndIDs) {
  CCursor c(&db_);
  // OpenSQL tells whether there is a row to read, so a valid query with an empty result returns
  // false and does not raise.
  EXPECT_FALSE(c.OpenSQL(u"SELECT ID FROM P WHERE ID < 0"));
  EXPECT_TRUE(c.getEof());
  DB::CIDDeque ids;
  // The 7 is there to be lost: GetIDs replaces the contents even when the query finds no rows.
  ids.Add(7);
  c.GetIDs(ids, u"SELECT ID FROM P WHERE ID < 0", u"ID");
  EXPECT_EQ(ids.getCount(), 0);
  // By name descending the rows are Carl, Big and Anna, hence the IDs 3, 5000000000 and 1.
  c.GetIDs(ids, u"SELECT ID FROM P ORDER BY NAME DESC", u"ID");
  ASSERT_EQ(ids.getCount(), 3);
  EXPECT_EQ(ids[0], 3);
  EXPECT_EQ(ids[1], 5000000000);
  EXPECT_EQ(ids[2], 1);
  // Without a statement argument GetIDs runs the text the cursor already holds. IDs above 1 are 3
  // and 5000000000.
  c.getSQL()->SetText(u"SELECT ID FROM P WHERE ID > 1 ORDER BY ID");
  c.GetIDs(ids, u"ID");
  EXPECT_EQ(ids.getCount(), 2);

  // Lines appended to a list that holds some: only the lines added count.
  System::Classes::TStringList list;
  for (const char16_t* l : {u"x", u"y", u"z"}) list.Add(l);
  EXPECT_EQ(c.AddSQLValuesTo(&list, u"SELECT NAME FROM P ORDER BY ID", u"NAME"), 3);
  EXPECT_EQ(Text(&list), "x|y|z|Anna|Carl|Big|");
  // Unlike AddSQLValuesTo this replaces the list. Index 2 is therefore Big, with its ID stored in
  // the object slot as a number, not as a pointer to anything; had the old lines stayed, index 2
  // would be "z".
  EXPECT_EQ(c.GetSQLValues(&list, u"SELECT ID, NAME FROM P ORDER BY ID", u"NAME", u"ID"), 3);
  EXPECT_EQ(reinterpret_cast<intptr_t>(list.Objects(2)), intptr_t(5000000000));  // the whole 64 bits

  // The map is filled twice with the same IDs as keys, and the count stays at 3.
  BTL::CI64StrMap map;
  EXPECT_EQ(c.GetSQLValues(map, u"SELECT ID, NAME FROM P", u"NAME", u"ID"), 3);
  EXPECT_EQ(c.GetTabValues(&map, u"P", u"NAME", u"ID"), 3);
  EXPECT_EQ(map.GetCount(), 3);

  // For a list the last argument is the order, while for the map above it is the ID field.
  EXPECT_EQ(c.GetTabValues(&list, u"P", u"NAME", u"NAME DESC"), 3);
  EXPECT_EQ(Text(&list), "Carl|Big|Anna|");
  // An empty order passes the name check and leaves out the order clause altogether, as the
  // statement text below shows.
  EXPECT_EQ(c.GetTabValues(&list, u"P", u"ID", u""), 3);
  EXPECT_EQ(c.getSQL()->Text().Trim().ToUtf8(), "select ID from P");

  // The row as texts and as a variant array; Nulls at the end.
  c.OpenSQL(u"SELECT ID, NAME, NOTE FROM P WHERE ID = 3");
  c.GetRecordValues(&list);
  EXPECT_EQ(Text(&list), "3|Carl||");
  Variant row;
  c.GetRecordValues(row);
  // The array counts from 0, so three fields give a high bound of 2.
  EXPECT_EQ(System::Variants::VarArrayHighBound(row, 1), 2);
  EXPECT_EQ(System::Variants::VarToStr(row.GetElement(1)).ToUtf8(), "Carl");
  // The query has one row, so Next moves to the end. The array must then hold Nulls and not the
  // values of the row just left.
  c.Next();
  c.GetRecordValues(row);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(row.GetElement(i).IsNull());
}

TEST_F(UdacSqlTest, NamesThatAreNotPlainAreRefusedBeforeAnyStatement) {
  // orderList selects the rule for a sort list, which allows commas and asc or desc after a name;
  // without it "NAME DESC" is refused. plain is the expected answer.
  struct Case {
    const char16_t* name;
    bool orderList, plain;
  } cases[] = {
      {u"P", false, true},           {u"F_NAME$2", false, true},   {u"dbo.T", false, true},
      {u"_x", false, true},          {u"", false, false},          {u"1A", false, false},
      {u"P; DROP TABLE T", false, false}, {u"\"P\"", false, false}, {u"a.", false, false},
      {u"NAME DESC", false, false},  {u"NAME DESC, ID", true, true}, {u"NAME asc ,ID desc", true, true},
      {u"NAME, ", true, false},      {u"NAME DESCX", true, false},  {u"(SELECT 1)", true, false},
  };
  for (const Case& c : cases) EXPECT_EQ(UDAC::IsPlainSqlName(c.name, c.orderList), c.plain) << UnicodeString(c.name).ToUtf8();

  db_.StatementLog().SetEnabled(true);
  // Clearing after switching the log on makes the zero count at the end speak for this test's
  // calls alone.
  db_.StatementLog().Clear();
  CCursor c(&db_);
  System::Classes::TStringList list;
  EXPECT_THROW(c.GetTabValues(&list, u"P", u"NAME", u"ID; DELETE FROM P"), EDatabaseError);
  EXPECT_THROW(c.GetTabValues(&list, u"P WHERE 1=1", u"NAME", u""), EDatabaseError);
  // The constructors of CBlob and CSqlSequence accept the bad name; the error is expected from the
  // first call that would build a statement with it.
  CBlob blob(&db_, u"P", u"ID", u"NOTE FROM P --");
  EXPECT_THROW(blob.GetBlob(1), EDatabaseError);
  CSqlSequence seq(&db_, u"G_TEST, 5) FROM RDB$DATABASE --");
  EXPECT_THROW(seq.IncValue(), EDatabaseError);
  EXPECT_EQ(db_.StatementLog().Lines().size(), 0u);
}

TEST_F(UdacSqlTest, ExportIsReadBackByPythonsCsvModule) {
  // This row has a quote, the delimiter and a line break inside its values, the three things that
  // force an export to quote a field.
  CDSQL(&db_).ExecSQL(u"INSERT INTO P (ID, NAME, NOTE) VALUES (7, 'Say \"hi\"; bye', 'two\nlines')");
  CCursor c(&db_);
  const std::string empty = tmp_.file("empty.csv"), full = tmp_.file("full.csv");
  c.getSQL()->SetText(u"SELECT ID, NAME FROM P WHERE ID < 0");
  // No rows still create the file, and it stays empty, so there is no header line either.
  EXPECT_EQ(c.Export(tmp_.ufile("empty.csv"), ';', '"'), 0);
  std::ifstream e(empty, std::ios::binary);
  ASSERT_TRUE(e.good());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(e), {}), "");

  c.getSQL()->SetText(u"SELECT ID, NAME, NOTE FROM P ORDER BY ID");
  // Three rows come from the fixture and one from the insert above.
  EXPECT_EQ(c.Export(tmp_.ufile("full.csv"), ';', '"'), 4);
  const std::string out = RunPython(tmp_.path(),
      "import csv,sys\n"
      "rows=list(csv.reader(open(sys.argv[1],newline=''),delimiter=';',quotechar='\"'))\n"
      "print(repr(rows))\n",
      full);
  // The Null notes come back as empty strings. The line break reads as backslash and n because
  // repr escapes it.
  EXPECT_EQ(out,
            "[['1', 'Anna', ''], ['3', 'Carl', ''], ['7', 'Say \"hi\"; bye', 'two\\nlines'], "
            "['5000000000', 'Big', '']]\n");
}

TEST_F(UdacSqlTest, BlobsRoundTrip) {
  CBlob blob(&db_, u"P", u"ID", u"DATA");
  // No row has the ID 42. OpenBlob reports that with false and CreateBlobStream with a null
  // pointer, neither with an exception.
  EXPECT_FALSE(blob.OpenBlob(42, false));
  EXPECT_EQ(blob.CreateBlobStream(42, CBlob::bsmWrite), nullptr);
  System::Classes::TMemoryStream sink;
  EXPECT_FALSE(blob.ReadBlob(1, &sink));  // empty blob: nothing written
  EXPECT_EQ(sink.Size(), 0);

  // Several MiB, more than one copy block.
  std::string bytes(3 * 1048576 + 12345, '\0');
  // Neighbouring bytes differ, as i = 0, 1, 2 give 0, 4, 8, so a shifted or repeated block would
  // not compare equal.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 131) >> 5);
  System::Classes::TMemoryStream source;
  source.WriteBuffer(bytes.data(), int(bytes.size()));
  // After WriteBuffer the source stands at its end. That all 3158073 bytes come back means
  // WriteBlob takes the stream from its start.
  blob.WriteBlob(3, &source);
  EXPECT_TRUE(blob.ReadBlob(3, &sink));
  ASSERT_EQ(sink.Size(), int64_t(bytes.size()));
  std::string back(bytes.size(), '\0');
  // ReadBuffer reads from the current position, so the sink has to be rewound first.
  sink.SetPosition(0);
  sink.ReadBuffer(back.data(), int(back.size()));
  // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of binary data.
  EXPECT_TRUE(back == bytes);
  CCursor other(&db_);
  other.OpenSQL(u"SELECT OCTET_LENGTH(DATA), NAME FROM P WHERE ID = 3");
  EXPECT_EQ(other.getField(0)->AsLargeInt(), int64_t(bytes.size()));
  EXPECT_EQ(other.getField(1)->AsString().ToUtf8(), "Carl");  // only the blob was written

  // Text in a text blob, non-Latin characters included.
  CBlob note(&db_, u"P", u"ID", u"NOTE");
  EXPECT_EQ(note.GetBlob(42).ToUtf8(), "");
  note.SetBlob(5000000000, u"Grüße, Ω and a quote '");
  EXPECT_EQ(note.GetBlob(5000000000).ToUtf8(), "Grüße, Ω and a quote '");
  // Writing to a missing row neither raises nor inserts one, so the count below stays at 1.
  note.SetBlob(42, u"nobody");
  other.OpenSQL(u"SELECT COUNT(*) FROM P WHERE NOTE IS NOT NULL");
  EXPECT_EQ(other.getField(0)->AsInteger(), 1);
}

TEST_F(UdacSqlTest, FirebirdGeneratorSetIncAndGet) {
  CSqlSequence seq(&db_, u"G_TEST");
  System::Classes::TStringList lines;
  seq.GetSQL_GetValue(&lines);
  // The name and the numbers stand on lines of their own, so the bars fall inside the statement.
  EXPECT_EQ(Text(&lines), "select gen_id ( |G_TEST|, 0 ) from RDB$DATABASE|");
  seq.GetSQL_IncValue(&lines);
  EXPECT_EQ(Text(&lines), "select gen_id (|G_TEST|,|1|) from RDB$DATABASE|");
  seq.GetSQL_SetValue(&lines, -7);
  EXPECT_EQ(Text(&lines), "set generator|G_TEST|to|-7|");

  // GetValue adds 0 and leaves the generator where it is, while IncValue returns the value after
  // the step: 100 is read, then 101 and 102 are drawn, and 102 is read again.
  seq.SetValue(100);
  EXPECT_EQ(seq.GetValue(), 100);
  EXPECT_EQ(seq.IncValue(), 101);
  EXPECT_EQ(seq.IncValue(), 102);
  EXPECT_EQ(seq.GetValue(), 102);
  seq.SetValue(5000000000);
  EXPECT_EQ(seq.IncValue(), 5000000001);
}

TEST(UdacSqlStandIn, SqlServerSequenceStatements) {
  namespace S = Uni::SqlServerStandIn;
  S::Reset();
  TUDAC_Database db(nullptr);
  db.SetProviderName(u"SQL Server");
  db.SetServer(u"srv");
  db.SetDatabase(u"d");
  db.Connect();
  // The result is registered under the exact statement text, so the line breaks here must match
  // what CSqlSequence builds.
  S::SetRows(u"SELECT current_value FROM sys.sequences WHERE name = \r\n'SEQ_A';\r\n", {u"current_value"}, {{Variant(100)}});
  S::SetRows(u"SELECT NEXT VALUE FOR \r\nSEQ_A\r\n;\r\n", {u"v"}, {{Variant(101)}});
  CSqlSequence seq(&db, u"SEQ_A");
  seq.SetValue(100);
  EXPECT_EQ(seq.GetValue(), 100);
  EXPECT_EQ(seq.IncValue(), 101);
  // Calls other than Execute are skipped, and the # marks where each statement ends.
  std::string executed;
  for (const S::TCall& c : S::Calls())
    if (c.Call == u"Execute") executed += c.Text.ToUtf8() + "#";
  // After a restart with 100 the first value drawn is 100. SetValue draws it into @DUMMY, so that
  // 100 is the current value and the next IncValue gives 101.
  EXPECT_EQ(executed,
            "alter sequence \r\nSEQ_A\r\n restart with \r\n100;\r\nDECLARE @DUMMY bigint;\r\n"
            "select @DUMMY = next value for SEQ_A;\r\n#"
            "SELECT current_value FROM sys.sequences WHERE name = \r\n'SEQ_A';\r\n#"
            "SELECT NEXT VALUE FOR \r\nSEQ_A\r\n;\r\n#");

  // A dialect other than the two gives no statement.
  TUDAC_Database lite(nullptr);
  // This database is never connected; the provider name alone decides the dialect.
  lite.SetProviderName(u"SQLite");
  CSqlSequence none(&lite, u"SEQ_A");
  System::Classes::TStringList lines;
  // The old line shows that the list is emptied even when there is no statement to put in it.
  lines.Add(u"old");
  none.GetSQL_SetValue(&lines, 1);
  EXPECT_EQ(lines.Count(), 0);
  S::Reset();
}

}  // namespace
