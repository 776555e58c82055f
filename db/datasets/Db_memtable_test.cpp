// The library's memory table: loads from a client dataset, an SQLite query (replacing and
// appending), a CSV file written by Python's csv module and an ini section read back by
// configparser; lookups by ID through an index and without one; locating on two fields;
// records sharing a value; ID sequences; change stamps; committing and cancelling changes;
// the six guards; the palette.
#include "db/datasets/Db_memtable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "db/datasets/Db_realquery.h"
#include "io/Btl_ini_wininifile.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_sqlite.h"
#include "platform/rtl/Rtl_datetime.h"
#include "platform/rtl/Rtl_formatsettings.h"
#include "platform/rtl/Rtl_palette.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using namespace Data::Db;
using DB::TDB_MemTable;
using DB::TDB_MemTableEx;
using System::UnicodeString;
using System::Variant;

// Expected values in these tests are plain UTF-8 std::string literals, so text from a table is
// converted before it is compared.
std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

// ID (large integer), NAME, GRP; open with the given rows.
struct Row {
  int64_t id;
  const char16_t* name;
  int grp;
};
// The rows go through Append and Post as ordinary edits, not as a load. They therefore start out
// as usInserted and carry change stamps, and a test that needs unmodified records calls
// CommitUpdates first.
template <class Table = TDB_MemTable>
std::unique_ptr<Table> Make(std::initializer_list<Row> rows) {
  auto t = std::make_unique<Table>(nullptr);
  // The definitions have to be in place before Open, which creates the fields from them.
  t->FieldDefs().Add(u"ID", ftLargeint);
  t->FieldDefs().Add(u"NAME", ftString, 20);
  t->FieldDefs().Add(u"GRP", ftInteger);
  t->Open();
  for (const Row& r : rows) {
    t->Append();
    t->FieldByName(u"ID")->SetAsLargeInt(r.id);
    t->FieldByName(u"NAME")->SetAsString(r.name);
    t->FieldByName(u"GRP")->SetAsInteger(r.grp);
    t->Post();
  }
  return t;
}

// A column of every record, joined by ",".
std::string Column(TDataSet& t, const char16_t* field) {
  // This walks the table's own cursor and leaves it at the end, so callers position it again
  // before reading a current record. Values are joined unescaped: the names "a,b" and "c" give
  // "a,b,c".
  std::string out;
  for (t.First(); !t.Eof(); t.Next()) {
    if (!out.empty()) out += ",";
    out += U8(t.FieldByName(field)->AsString());
  }
  return out;
}

// Values are matched to fields by position, so their order must be that of the field definitions.
void AppendValues(TDataSet& ds, std::initializer_list<Variant> values) {
  ds.Append();
  int i = 0;
  for (const Variant& v : values) ds.Fields(i++)->SetAsVariant(v);
  ds.Post();
}

// "null", the value, or the values of an array joined by ",".
std::string Text(const Variant& v) {
  if (v.IsNull()) return "null";
  if (!System::Variants::VarIsArray(v)) return U8(v.ToUnicodeString());
  std::string out;
  // Each element goes through Text again, so a null inside an array shows as "null". A lookup of
  // NAME;GRP that finds "big" and 2 gives "big,2".
  for (int i = v.ArrayLowBound(1); i <= v.ArrayHighBound(1); ++i) out += (out.empty() ? "" : ",") + Text(v.GetElement(i));
  return out;
}

// An SQLite file with T (ID, NAME, GRP) holding 1..3 and a connection to it.
struct SqliteT {
  // Declared before the connection and so destroyed after it: the destructor body disconnects,
  // then c goes, and the directory goes last.
  QxTest::TempDir t;
  Uni::TUniConnection c{nullptr};
  SqliteT() {
    { Data::Sqlite::TSQLiteConnection make(t.ufile("t.db")); }
    // The raw connection above ends at its closing brace, before this one opens the same file.
    c.SetProviderName(u"SQLite");
    c.SetDatabase(t.ufile("t.db"));
    c.Connect();
    QxTest::UniExec(c, u"CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(20), GRP INTEGER)");
    QxTest::UniExec(c, u"INSERT INTO T VALUES (1, 'one', 1), (2, 'two', 1), (3, 'three', 2)");
  }
  ~SqliteT() { c.Disconnect(); }
};

// Counts how often the virtual DoAfterLoad hook runs. The tests expect one call per load, whether
// the load replaces or appends.
struct LoadCounter : TDB_MemTable {
  using TDB_MemTable::TDB_MemTable;
  int loads = 0;
  void DoAfterLoad() override { ++loads; }
};

TEST(MemTable, LoadsFromADataSetAndFromARealQueryReplacingOrAppending) {
  SqliteT db;
  DB::TDB_RealQuery q(nullptr);
  q.SetConnection(&db.c);
  q.SQL()->SetText(u"SELECT ID, NAME, GRP FROM T ORDER BY ID");
  LoadCounter t(nullptr);
  // The test never opens the query itself; the table is handed it with only its connection and SQL
  // set.
  t.LoadFromQuery(&q);
  EXPECT_EQ(Column(t, u"NAME"), "one,two,three");
  EXPECT_EQ(t.FieldByName(u"ID")->DataType(), ftLargeint);
  // ID is the primary key in SQLite, but nothing makes it unique in the memory table, so appending
  // the same three rows gives six records.
  t.AddLoadFromQuery(&q);
  EXPECT_EQ(Column(t, u"ID"), "1,2,3,1,2,3");
  t.LoadFromQuery(&q);
  EXPECT_EQ(Column(t, u"ID"), "1,2,3");
  EXPECT_EQ(t.loads, 3);
  // Loads that switch the controls off must switch them on again, or bound controls would stay
  // frozen.
  EXPECT_FALSE(t.ControlsDisabled());

  // From a client dataset, only the named fields, then appended.
  TClientDataSet source(nullptr);
  source.FieldDefs().Add(u"ID", ftLargeint);
  source.FieldDefs().Add(u"NAME", ftString, 20);
  source.CreateDataSet();
  // 5000000000 does not fit in 32 bits, so a copy through a plain int would change the value and
  // fail the comparison below.
  AppendValues(source, {Variant(static_cast<long long>(5000000000)), Variant(u"big")});
  LoadCounter u(nullptr);
  u.LoadFromDataSet(&source, TkbmMemTableCopyTableOptions(), u"ID");
  EXPECT_EQ(u.FindField(u"NAME"), nullptr);
  EXPECT_EQ(Column(u, u"ID"), "5000000000");
  // mtcpoAppend keeps the record already loaded, so the one source row now appears twice.
  u.LoadFromDataSet(&source, TkbmMemTableCopyTableOptions() << mtcpoAppend, u"");
  EXPECT_EQ(Column(u, u"ID"), "5000000000,5000000000");
  EXPECT_EQ(u.loads, 2);
}

TEST(MemTable, LoadsACsvFileThatPythonWrote) {
  // A non-zero exit code means python3 or its csv module cannot be run, and the test is skipped
  // instead of failing.
  if (std::system("python3 -c 'import csv' 2>/dev/null") != 0) GTEST_SKIP() << "python3 missing";
  QxTest::TempDir tmp;
  const std::string file = tmp.file("in.csv");
  // The rows cover a comma, doubled quotes, a line break inside a field, and empty fields.
  // newline='' keeps Python from changing the line ends the csv writer produces. The doubled
  // backslashes leave the escapes to Python, which encodes \xe4 as the single cp1252 byte E4.
  const std::string script =
      "import csv,sys\n"
      "with open(sys.argv[1],'w',newline='',encoding='cp1252') as f:\n"
      "  w=csv.writer(f)\n"
      "  w.writerow(['ID','NAME','WHEN','AMOUNT','EXTRA'])\n"
      "  w.writerow([1,'a, b','2024-02-29 13:45:06',1.5,'x'])\n"
      "  w.writerow([2,'say \"hi\"','',-2.25,'y'])\n"
      "  w.writerow([3,'two\\nlines \\xe4','1999-12-31 00:00:00','','z'])\n"
      "  w.writerow([4,'\\xc3\\xa4','','',''])\n";
  // The script is run from a file because its own quotes would clash with those of the shell
  // command.
  QxTest::WriteBytes(tmp.file("write.py"), script);
  ASSERT_EQ(std::system(("python3 '" + tmp.file("write.py") + "' '" + file + "'").c_str()), 0);

  // Columns are matched to definitions by header name. Only ID, NAME, WHEN and AMOUNT are in both
  // the file and the definitions, hence four fields; EXTRA has no definition and is dropped.
  TFieldDefs defs(nullptr);
  defs.Add(u"ID", ftLargeint);
  defs.Add(u"NAME", ftString, 40);
  defs.Add(u"WHEN", ftDateTime);
  defs.Add(u"AMOUNT", ftFloat);
  defs.Add(u"UNUSED", ftInteger);  // not in the file: no field
  // With a comma as the global decimal separator, 1.5 in the file must still read as 1.5. The
  // setting affects the whole process, so it is reset straight after the load.
  System::Sysutils::FormatSettings.DecimalSeparator = u',';
  TDB_MemTable t(nullptr);
  t.LoadFromCSVFile(System::CodePage::Utf8ToUtf16(file), &defs);
  System::Sysutils::ResetFormatSettings();
  EXPECT_EQ(t.FieldCount(), 4);
  EXPECT_EQ(t.FindField(u"UNUSED"), nullptr);
  EXPECT_EQ(t.FindField(u"EXTRA"), nullptr);
  // The header is not counted, and the quoted line break in the third row does not start a new
  // record. An assertion is used because the steps below walk through all four records.
  ASSERT_EQ(t.RecordCount(), 4);
  t.First();
  EXPECT_EQ(U8(t.FieldByName(u"NAME")->AsString()), "a, b");
  EXPECT_EQ(U8(System::Sysutils::FormatDateTime(u"yyyy-mm-dd hh:nn:ss", t.FieldByName(u"WHEN")->AsDateTime())),
            "2024-02-29 13:45:06");
  EXPECT_DOUBLE_EQ(t.FieldByName(u"AMOUNT")->AsFloat(), 1.5);
  t.Next();
  EXPECT_EQ(U8(t.FieldByName(u"NAME")->AsString()), "say \"hi\"");
  // An empty CSV field becomes null in a date or number column, not zero.
  EXPECT_TRUE(t.FieldByName(u"WHEN")->IsNull());
  EXPECT_DOUBLE_EQ(t.FieldByName(u"AMOUNT")->AsFloat(), -2.25);
  t.Next();
  EXPECT_EQ(U8(t.FieldByName(u"NAME")->AsString()), "two\nlines \xC3\xA4");
  EXPECT_TRUE(t.FieldByName(u"AMOUNT")->IsNull());
  // The file holds the bytes C3 A4 here. Read as cp1252 they are two characters, which take four
  // bytes in UTF-8; read as UTF-8 they would collapse into one.
  t.Next();
  // cp1252 bytes that also read as UTF-8 stay two characters.
  EXPECT_EQ(U8(t.FieldByName(u"NAME")->AsString()), "\xC3\x83\xC2\xA4");
  // Loading posts in the load state: no changes pending, no stamps.
  EXPECT_EQ(t.CurrentRecord()->status, usUnmodified);
  EXPECT_EQ(t.CurrentRecord()->tag, 0);

  // A file that cannot be opened throws and leaves the four records loaded earlier in place.
  EXPECT_THROW(t.LoadFromCSVFile(u"/nonexistent/x.csv", &defs), System::Sysutils::Exception);
  EXPECT_EQ(t.RecordCount(), 4);
}

TEST(MemTable, IniSectionRoundTripReadByConfigParser) {
  QxTest::TempDir tmp;
  auto t = Make({{1, u"a,b", 1}, {2, u"Gr\u00fc\u00dfe", 2}});
  t->Last();
  t->Edit();
  t->FieldByName(u"GRP")->SetAsInteger(3);  // pending: posted by the save
  {
    // The block ends the ini object's life after the flush, so the file is complete on disk before
    // another reader opens it.
    BTL::CWIN_IniFile ini(tmp.ufile("m.ini"));
    t->SaveToIni(&ini, u"Data");
    ini.Flush();
  }
  EXPECT_EQ(t->State(), dsBrowse);
  EXPECT_EQ(t->MemTableState(), mtstBrowse);
  if (QxTest::HaveConfigParser()) {
    // The file is decoded as cp1252, while the parsed strings are compared as UTF-8.
    auto parsed = QxTest::ReadWithConfigParser(tmp.file("m.ini"), "cp1252");
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["Data"]["FieldNames"], "[ID,NAME,GRP]");
    // Each record is stored under its zero-based position. Each value here has an F in front, and
    // one that contains a comma is quoted as a whole with the F inside the quotes.
    EXPECT_EQ((*parsed)["Data"]["0"], "[F1,\"Fa,b\",F1]");
    // The literal is split before the e because e is a hex digit and would otherwise be read as
    // part of the \x9F escape. The 3 in the last place shows that the pending edit was saved.
    EXPECT_EQ((*parsed)["Data"]["1"], "[F2,FGr\xC3\xBC\xC3\x9F" "e,F3]");
  }
  // The old row with ID 9 must be gone after the load, which shows that LoadFromIni replaces the
  // records.
  auto u = Make({{9, u"old", 0}});
  {
    BTL::CWIN_IniFile ini(tmp.ufile("m.ini"));
    u->LoadFromIni(&ini, u"Data");
  }
  EXPECT_EQ(Column(*u, u"ID"), "1,2");
  // These are two names, not three: the first is "a,b", whose comma survived the round trip.
  EXPECT_EQ(Column(*u, u"NAME"), "a,b,Gr\xC3\xBC\xC3\x9F" "e");
  EXPECT_EQ(Column(*u, u"GRP"), "1,3");
  EXPECT_EQ(u->MemTableState(), mtstBrowse);
  u->First();
  EXPECT_EQ(u->CurrentRecord()->status, usUnmodified);  // loaded, not inserted
}

TEST(MemTable, LookupsByIdWithAndWithoutAnIndex) {
  auto t = Make({{10, u"ten", 1}, {5000000000, u"big", 2}, {30, u"thirty", 1}});
  // The cursor is parked on ID 30 so that a later check can show that the lookups leave it there.
  t->Locate(u"ID", 30, {});
  // No index and none added on demand: the scan still finds the key.
  EXPECT_EQ(t->LocateIndexPosByID(u"ID", 10), -1);
  // LookupByID depends on an index and gives null without one, although ID 10 exists. Lookup falls
  // back to a scan and does find its record.
  EXPECT_EQ(Text(t->LookupByID(u"ID", u"NAME", 10)), "null");
  EXPECT_EQ(Text(t->Lookup(u"ID", Variant(static_cast<long long>(5000000000)), u"NAME")), "big");
  // On demand: the index is added and used.
  t->SetAutoAddIndexes(true);
  EXPECT_EQ(Text(t->LookupByID(u"ID", u"NAME;GRP", 5000000000)), "big,2");
  EXPECT_NE(t->GetIndexByFieldNames(u"ID"), nullptr);
  // Positions count from 0, and -1 means that no record has the ID.
  EXPECT_EQ(t->LocateIndexPosByID(u"ID", 10), 0);
  EXPECT_EQ(t->LocateIndexPosByID(u"ID", 11), -1);
  EXPECT_EQ(Text(t->Lookup(u"ID", 10, u"NAME")), "ten");
  EXPECT_EQ(Text(t->Lookup(u"ID", 11, u"NAME")), "null");
  // Positions are in the current order, whichever index found them.
  t->AddIndex(u"BYNAME", u"NAME:D", {});
  // NAME:D sorts descending, so ID 10 moves from position 0 to 1 and 5000000000 comes last at 2.
  // The ID index still finds the record, but its position in that index is not what is returned.
  t->SetIndexName(u"BYNAME");  // thirty, ten, big
  EXPECT_EQ(t->LocateIndexPosByID(u"ID", 10), 1);
  EXPECT_EQ(t->LocateIndexPosByID(u"ID", 5000000000), 2);
  EXPECT_EQ(U8(t->FieldByName(u"NAME")->AsString()), "thirty");  // the cursor did not move
  // Text and null keys.
  EXPECT_EQ(Text(t->Lookup(u"NAME", u"ten", u"ID")), "10");
  EXPECT_EQ(Text(t->Lookup(u"ID", Variant::Null(), u"NAME")), "null");
  EXPECT_EQ(Text(t->Lookup(u"ID", Variant(), u"NAME")), "null");
  // Both conditions must hold: GRP 1 alone also fits "thirty", and NAME narrows it to the record
  // with ID 10.
  EXPECT_EQ(Text(t->LookupEx(u"GRP", 1, u"NAME", u"ten", u"ID")), "10");

}

TEST(MemTable, FieldsFromDefinitionsByName) {
  TFieldDefs defs(nullptr);
  defs.Add(u"ID", ftLargeint);
  defs.Add(u"NAME", ftString, 30);
  defs.Add(u"GRP", ftInteger);
  auto t = Make({{1, u"a", 1}});
  t->AddIndex(u"BYNAME", u"NAME", {});
  // The name list accepts quoted names and ignores case, so name selects NAME. The call closes the
  // table and drops its records, fields and indexes, which means everything read from it earlier
  // is gone.
  t->CreateFieldsByDefs(&defs, u"name,\"ID\"");
  EXPECT_FALSE(t->Active());
  EXPECT_EQ(t->FieldCount(), 2);
  EXPECT_EQ(t->FindField(u"GRP"), nullptr);
  EXPECT_EQ(t->GetIndexByName(u"BYNAME"), nullptr);
  t->Open();
  EXPECT_EQ(t->RecordCount(), 0);
  // The size comes from the definitions passed in, not from the 20 that Make used.
  EXPECT_EQ(t->FieldByName(u"NAME")->Size(), 30);
  // Without a name list every definition becomes a field, and the call is accepted although the
  // table is open.
  t->CreateFieldsByDefs(&defs);
  EXPECT_EQ(t->FieldCount(), 3);
  TField* f = t->CreateField(u"EXTRA", u"Extra label", ftInteger, 0, false, true, false);
  EXPECT_EQ(U8(f->DisplayLabel()), "Extra label");
}

TEST(MemTable, LocateExJoinsFieldsAndValues) {
  auto t = Make({{1, u"a", 1}, {2, u"a", 2}, {3, u"b", 2}});
  // NAME alone would stop at record 1; the second pair moves the match on to record 2.
  EXPECT_TRUE(t->LocateEx(u"NAME", u"a", u"GRP", 2));
  EXPECT_EQ(t->FieldByName(u"ID")->AsInteger(), 2);
  EXPECT_TRUE(t->LocateEx(u"NAME", u"b", u"GRP", 2, u"ID", 3));
  EXPECT_EQ(t->FieldByName(u"ID")->AsInteger(), 3);
  // Both values occur in the table but never in the same record, so nothing is found.
  EXPECT_FALSE(t->LocateEx(u"NAME", u"b", u"GRP", 1));
  EXPECT_TRUE(t->LocateEx(u"GRP", 1));
  EXPECT_EQ(t->FieldByName(u"ID")->AsInteger(), 1);
}

TEST(MemTable, RecordsSharingAValueAndUniqueColumns) {
  // "Same" differs from "same" only in case and must not count as a duplicate under an index
  // without a case option.
  auto t = Make({{7, u"same", 1}, {8, u"other", 1}, {9, u"same", 2}, {10, u"Same", 3}});
  DB::CIDSet ids;
  // The stale 99 shows that the result set is emptied even when the call finds no index to work
  // with.
  ids.AddSorted(99, false);
  t->GetIDsOfNotUniqueRecords(ids, u"NAME", u"ID");
  EXPECT_EQ(U8(ids.getCommaText()), "");  // no index over NAME
  t->AddIndex(u"BYNAME", u"NAME", {});
  t->GetIDsOfNotUniqueRecords(ids, u"NAME", u"ID");
  EXPECT_EQ(U8(ids.getCommaText()), "7,9");
  // GRP does repeat the value 1, but no index covers it, so the result is empty and the 7 and 9
  // from the previous call are cleared.
  t->GetIDsOfNotUniqueRecords(ids, u"GRP", u"ID");
  EXPECT_EQ(U8(ids.getCommaText()), "");
  EXPECT_THROW(t->GetIDsOfNotUniqueRecords(ids, u"NAME", u"NOPE"), EDatabaseError);

  // Unique: the existing index refuses a duplicate then; a new one is added over GRP.
  t->SetColumnUnique(u"NAME", false);
  t->SetColumnUnique(u"NOPE", true);  // no such column: nothing
  // No index covers ID yet, so this adds a unique one. The existing IDs 7 to 10 are all different
  // and do not stand in its way.
  t->SetColumnUnique(u"ID", true);
  ASSERT_NE(t->GetIndexByFieldNames(u"ID"), nullptr);
  EXPECT_TRUE(t->GetIndexByFieldNames(u"ID")->Unique());
  t->Append();
  t->FieldByName(u"ID")->SetAsLargeInt(7);
  EXPECT_THROW(t->Post(), EDatabaseError);
  // The refused Post leaves the new record pending, and Cancel discards it.
  t->Cancel();
  // A closed table: the index definitions.
  TDB_MemTable closed(nullptr);
  TFieldDefs defs(nullptr);
  defs.Add(u"CODE", ftString, 10);
  closed.CreateFieldsByDefs(&defs);
  closed.IndexDefs().Add(u"BYCODE", u"CODE");
  // A closed table has no index to change, so the unique option is set on the definition that
  // covers CODE.
  closed.SetColumnUnique(u"CODE", true);
  EXPECT_TRUE(closed.IndexDefs().Items(0).Options.Contains(ixUnique));
}

TEST(MemTable, SequencesPerColumnNeverHandOutAValueTwice) {
  auto t = Make({{5000000000, u"big", 57}});
  // The first call starts from the highest value in the column, 5000000000, and gives the next
  // one, past the 32-bit range.
  EXPECT_EQ(t->NextSequenceValueFor(u"ID", 1), 5000000001);
  EXPECT_EQ(t->NextSequenceValueFor(u"GRP", 1), 58);  // its own sequence
  // Column names are matched without regard to case, so id continues the sequence of ID instead of
  // starting a second one.
  EXPECT_EQ(t->NextSequenceValueFor(u"id", 1), 5000000002);
  EXPECT_EQ(t->NextSequenceValueFor(u"GRP", 1), 59);
  // A row typed in later with a higher value.
  t->Append();
  t->FieldByName(u"ID")->SetAsLargeInt(1);
  t->FieldByName(u"GRP")->SetAsInteger(100);
  t->Post();
  // The last value handed out was 59, but the column now holds 100. The higher of the two counts,
  // so the result is 101.
  EXPECT_EQ(t->NextSequenceValueFor(u"GRP", 1), 101);
  // An empty table starts at start; emptying keeps the sequence.
  auto e = Make({});
  EXPECT_EQ(e->NextSequenceValueFor(u"GRP", 1), 1);
  EXPECT_EQ(e->NextSequenceValueFor(u"GRP", 1), 2);
  // The sequence remembers that 2 was handed out, so it goes on with 3 although the table is empty
  // again.
  e->EmptyRecords();
  EXPECT_EQ(e->NextSequenceValueFor(u"GRP", 1), 3);
  EXPECT_EQ(e->NextSequenceValueFor(u"ID", 1000), 1000);
  // With no records to take a maximum from, the given default comes back unchanged.
  EXPECT_EQ(e->GetMaxIntValueOfColumn(u"GRP", -5), -5);
  EXPECT_THROW(e->NextSequenceValueFor(u"NOPE", 1), EDatabaseError);
}

TEST(MemTable, IdValuesByFieldType) {
  TDB_MemTable t(nullptr);
  t.FieldDefs().Add(u"S", ftSmallint);
  t.FieldDefs().Add(u"I", ftInteger);
  t.FieldDefs().Add(u"L", ftLargeint);
  t.FieldDefs().Add(u"W", ftLongWord);
  t.FieldDefs().Add(u"T", ftString, 10);
  t.Open();
  t.Append();
  t.FieldByName(u"S")->SetAsInteger(-3);
  t.FieldByName(u"I")->SetAsInteger(-70000);
  t.FieldByName(u"L")->SetAsLargeInt(-5000000000);
  // 4000000000 is above the signed 32-bit maximum of 2147483647 and would turn negative if the
  // unsigned field were read as a signed one.
  t.FieldByName(u"W")->SetAsLargeInt(4000000000);
  t.FieldByName(u"T")->SetAsString(u"12");
  t.Post();
  // The values are read straight from the raw record by field type. A text field gives 0 even when
  // its text is a number, as with "12".
  const Data::Db::TkbmRecord* r = t.CurrentRecord();
  struct Case {
    const char16_t* field;
    int64_t value;
  } cases[] = {{u"S", -3}, {u"I", -70000}, {u"L", -5000000000}, {u"W", 4000000000}, {u"T", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.field));
    EXPECT_EQ(TDB_MemTable::GetIdValueOf(r, t.FieldByName(c.field)), c.value);
  }
}

TEST(MemTable, ChangeStampsGrowAndTheLoadStateStampsNothing) {
  auto t = Make({{1, u"a", 1}, {2, u"b", 1}});
  t->First();
  const int first = t->CurrentRecord()->tag;
  EXPECT_GT(first, 0);
  t->Last();
  EXPECT_GT(t->CurrentRecord()->tag, first);
  auto other = Make({{3, u"c", 1}});  // the counter is shared
  // One static counter serves all tables, so the newest stamp belongs to the record just posted in
  // the other table.
  EXPECT_EQ(other->CurrentRecord()->tag, TDB_MemTable::LastChangeStamp());
  t->First();
  t->Edit();
  t->Post();  // unchanged, but posted: stamped and marked modified
  EXPECT_EQ(t->CurrentRecord()->tag, TDB_MemTable::LastChangeStamp());
  // The record from Make has not been committed, so it stays an insert when edited. Only after
  // CommitUpdates does the same edit make it usModified.
  EXPECT_EQ(t->CurrentRecord()->status, usInserted);
  t->CommitUpdates();
  t->Edit();
  t->Post();
  EXPECT_EQ(t->CurrentRecord()->status, usModified);
  const int before = TDB_MemTable::LastChangeStamp();
  {
    // The guard holds the load state until the closing brace. Inside it an edit, an append and a
    // delete must all leave the counter alone.
    DB::CkbmSetState load(t.get(), mtstLoad);
    t->Edit();
    t->FieldByName(u"NAME")->SetAsString(u"quiet");
    t->Post();
    t->Append();
    t->FieldByName(u"ID")->SetAsLargeInt(4);
    t->Post();
    t->Delete();
  }
  EXPECT_EQ(TDB_MemTable::LastChangeStamp(), before);
  // A delete stamps before it goes.
  t->First();
  t->Delete();
  // The delete accounts for exactly one stamp, because the work in the load state took none.
  EXPECT_EQ(TDB_MemTable::LastChangeStamp(), before + 1);
}

TEST(MemTable, CommitAndCancelUpdates) {
  auto t = Make({{1, u"a", 1}, {2, u"b", 1}, {3, u"c", 1}});
  // This makes the three rows the baseline for CancelUpdates; until then they are pending inserts
  // themselves.
  t->CommitUpdates();
  for (t->First(); !t->Eof(); t->Next()) EXPECT_EQ(t->CurrentRecord()->status, usUnmodified);
  // An insert, an edit and a delete taken back; the table stays open.
  t->Append();
  t->FieldByName(u"ID")->SetAsLargeInt(4);
  t->Post();
  t->Locate(u"ID", 2, {});
  t->Edit();
  t->FieldByName(u"NAME")->SetAsString(u"B");
  t->Post();
  t->Locate(u"ID", 3, {});
  t->Delete();
  EXPECT_EQ(Column(*t, u"ID"), "1,2,4");
  // Cancelling removes the inserted 4, gives record 2 its old name and puts the deleted 3 back in
  // its place.
  t->CancelUpdates();
  EXPECT_TRUE(t->Active());
  EXPECT_EQ(Column(*t, u"ID"), "1,2,3");
  EXPECT_EQ(Column(*t, u"NAME"), "a,b,c");
  for (t->First(); !t->Eof(); t->Next()) EXPECT_EQ(t->CurrentRecord()->status, usUnmodified);

  // Committed changes stay through a later cancel.
  t->Locate(u"ID", 1, {});
  t->Delete();
  t->CommitUpdates();
  // The delete was committed just before, so there is nothing left to take back and ID 1 stays
  // gone.
  t->CancelUpdates();
  EXPECT_EQ(Column(*t, u"ID"), "2,3");

  // Statuses set by the program.
  t->First();
  t->Edit();
  t->FieldByName(u"NAME")->SetAsString(u"x");
  t->SetUpdateStatus(usInserted);
  // NAME was assigned just before, yet Modified is false once the status has been set.
  EXPECT_FALSE(t->Modified());
  t->Cancel();
  t->SetAllUpdateStatuses(usModified);
  t->Last();
  EXPECT_EQ(t->CurrentRecord()->status, usModified);

  // Without versioning: refused, nothing changes.
  auto v = Make({{1, u"a", 1}});
  v->SetEnableVersioning(false);
  v->Append();
  v->FieldByName(u"ID")->SetAsLargeInt(2);
  v->Post();
  // Cancelling needs the older record versions. The refusal comes before anything is touched, so
  // the table stays open and keeps the new row.
  EXPECT_THROW(v->CancelUpdates(), EDatabaseError);
  EXPECT_TRUE(v->Active());
  EXPECT_EQ(Column(*v, u"ID"), "1,2");
}

// A guard's state inside its block and after an exception left it.
TEST(MemTable, GuardsRestoreOnExceptions) {
  auto t = Make({{1, u"a", 1}});
  // run creates the guard, notes the state in seen and throws; unwinding then destroys the guard.
  // inside reports what was noted, and after checks that the table is back as it was.
  struct Case {
    const char* name;
    std::function<void()> run;
    std::function<bool()> inside;
    std::function<bool()> after;
  };
  bool seen = false;
  const Case cases[] = {
      {"ignore read-only", [&] { DB::CkbmIgnoreReadOnly g(t.get()); seen = t->IgnoreReadOnly(); throw 1; },
       [&] { return seen; }, [&] { return !t->IgnoreReadOnly(); }},
      {"look", [&] { DB::CkbmLook g(t.get()); seen = t->ControlsDisabled(); throw 1; }, [&] { return seen; },
       [&] { return !t->ControlsDisabled(); }},
      {"common look",
       [&] {
         // No flag of the table is read for this guard. The check after it proves the release by
         // taking the lock.
         DB::CkbmCommonLook g(t.get());
         seen = true;
         throw 1;
       },
       [&] { return seen; },
       [&] {
         // Another thread gets the store lock again.
         bool got = false;
         // A second thread is needed because a lock may let its own thread in again. If the guard
         // had kept it, this thread would block.
         std::thread other([&] {
           got = [&] {
             auto& m = t->Common();
             m.Lock();
             m.Unlock();
             return true;
           }();
         });
         other.join();
         return got;
       }},
      {"versioning", [&] { DB::CkbmDisableVersioning g(t.get()); seen = !t->EnableVersioning(); throw 1; },
       [&] { return seen; }, [&] { return t->EnableVersioning(); }},
      {"indexes", [&] { DB::CkbmDisableIndexes g(t.get()); seen = !t->EnableIndexes(); throw 1; },
       [&] { return seen; }, [&] { return t->EnableIndexes(); }},
      {"state", [&] { DB::CkbmSetState g(t.get(), mtstSave); seen = t->MemTableState() == mtstSave; throw 1; },
       [&] { return seen; }, [&] { return t->MemTableState() == mtstBrowse; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, so that a true left by the previous guard cannot pass for this one.
    seen = false;
    EXPECT_THROW(c.run(), int);
    EXPECT_TRUE(c.inside());
    EXPECT_TRUE(c.after());
  }
  // An ignore-read-only switch already on is left on.
  t->SetIgnoreReadOnly(true);
  { DB::CkbmIgnoreReadOnly g(t.get()); }
  // The guard puts back the value it found instead of simply switching the setting off.
  EXPECT_TRUE(t->IgnoreReadOnly());
  // A guard without a table must be constructed and destroyed without effect.
  DB::CkbmIgnoreReadOnly none(nullptr);
}

TEST(MemTable, DataFieldNamesDeleteAllAndModifiableStates) {
  auto t = Make({{1, u"a", 1}, {2, u"b", 1}});
  System::Classes::TStringList names;
  // The stale entry must disappear, since GetDataFieldNames replaces the list's contents. It also
  // stores each field as the object beside its name.
  names.Add(u"stale");
  t->GetDataFieldNames(&names);
  EXPECT_EQ(U8(names.CommaText()), "ID,NAME,GRP");
  EXPECT_EQ(names.Objects(1), t->FieldByName(u"NAME"));
  // Modifiable means that an edit could begin, which read-only rules out; modifying means that one
  // is under way.
  EXPECT_TRUE(t->IsModifiable());
  EXPECT_FALSE(t->IsModifying());
  t->Edit();
  EXPECT_TRUE(t->IsModifying());
  t->Cancel();
  t->SetReadOnly(true);
  EXPECT_FALSE(t->IsModifiable());
  t->SetReadOnly(false);
  t->DeleteAllRecords();
  EXPECT_EQ(t->RecordCount(), 0);
  // Reading from a form stream: set_active does nothing.
  t->SetComponentState(t->ComponentState() << System::Classes::csReading);
  t->set_active(false);
  EXPECT_TRUE(t->Active());
}

TEST(MemTable, ExtendedTableRebuildsItsForeignKeysOnLoadsOnly) {
  TClientDataSet source(nullptr);
  source.FieldDefs().Add(u"ID", ftLargeint);
  source.FieldDefs().Add(u"FK", ftLargeint);
  source.CreateDataSet();
  AppendValues(source, {Variant(1), Variant(7)});
  AppendValues(source, {Variant(2), Variant(7)});
  TDB_MemTableEx t(nullptr);
  t.LoadFromDataSet(&source, TkbmMemTableCopyTableOptions(), u"");
  // The key names are set after the load, so the foreign keys have to be built from records
  // already present.
  t.ForeignKeyIndexes().SetKeyNames(u"ID", u"FK");
  EXPECT_EQ(U8(t.GetPrimaryKeysOf(u"FK", 7)->getCommaText()), "1,2");
  AppendValues(source, {Variant(3), Variant(7)});
  // The reload replaces the records and rebuilds the foreign keys, which is how ID 3 gets into the
  // list for 7.
  t.LoadFromDataSet(&source, TkbmMemTableCopyTableOptions(), u"");
  EXPECT_EQ(U8(t.GetPrimaryKeysOf(u"FK", 7)->getCommaText()), "1,2,3");
  t.ClearForeignKeyIndexesModifiedFlag();
  EXPECT_FALSE(t.IsForeignKeyIndexesModified());
  t.Append();
  // Append alone raises the flag, before any value is set or posted.
  EXPECT_TRUE(t.IsForeignKeyIndexesModified());
  t.Cancel();

  // Changes taken back leave the foreign keys as the records are again.
  t.CommitUpdates();
  t.Locate(u"ID", 1, {});
  t.Edit();
  t.FieldByName(u"FK")->SetAsLargeInt(9);
  t.Post();
  t.Locate(u"ID", 2, {});
  t.Delete();
  t.Append();
  t.FieldByName(u"ID")->SetAsLargeInt(4);
  t.FieldByName(u"FK")->SetAsLargeInt(9);
  t.Post();
  // Record 1 moved from 7 to 9 and the new record 4 joined it there.
  EXPECT_EQ(U8(t.GetPrimaryKeysOf(u"FK", 9)->getCommaText()), "1,4");
  t.CancelUpdates();
  EXPECT_EQ(U8(t.GetPrimaryKeysOf(u"FK", 7)->getCommaText()), "1,2,3");
  // A value that no record holds any more gives a null pointer, not an empty list, so callers must
  // check before using the result.
  EXPECT_EQ(t.GetPrimaryKeysOf(u"FK", 9), nullptr);
}

TEST(MemTable, BothTablesAreOnThePalette) {
  const auto classes = System::Classes::RegisteredComponents(u"TVR_DB");
  // Classes are compared by the address of their metaclass, so each must be registered itself; a
  // registered base or derived class does not count.
  auto has = [&](System::TMetaClass* cls) { return std::find(classes.begin(), classes.end(), cls) != classes.end(); };
  EXPECT_TRUE(has(TDB_MemTable::StaticClass()));
  EXPECT_TRUE(has(TDB_MemTableEx::StaticClass()));
}

}  // namespace
