// The condition-list filter generator: each kind of WHERE piece run on SQLite and embedded
// Firebird, the dataset filter text on a client dataset, values and files that try to widen
// the row set, and the rows made from the current record, from find texts and from filter
// conditions.
#include "db/filter/C_db_oldfiltergenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Btl_str_csetdecimalseparator.h"
#include "db/datasets/Db_fieldclasses.h"
#include "db/filter/Db_filterexpression.h"
#include "io/Btl_ini_inifileex.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uniquery.h"
#include "platform/rtl/Rtl_datetime.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/FilterGeneratorTexts.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using namespace Data::Db;
using DB::EOldFilterConditionType;
using System::UnicodeString;

// Converts to UTF-8, so that results can be compared with plain narrow literals and printed
// readably when a check fails.
std::string S(const UnicodeString& u) { return System::CodePage::Utf16ToUtf8(u.str()); }

// The test's text repository and message boxes.
class GeneratorTest : public ::testing::Test {
 protected:
  // The labels the tests expect, such as "equal" or "and", come from the repository written here.
  // The file must be on disk before Load reads it, so the directory and the bytes come first.
  GeneratorTest() : scope_(&ui_) {
    std::filesystem::create_directories(tmp_.file("texts/en"));
    QxTest::WriteBytes(tmp_.file("texts/en/db.ids"), QxTest::kFilterGeneratorTexts);
    EXPECT_TRUE(TVR_IDS::Load(tmp_.upath() + u"texts", u"en"));
    // Firebird's lock and temporary files go into the test's own directory. The last argument 1
    // replaces a value inherited from the environment.
    setenv("FIREBIRD_LOCK", tmp_.path().c_str(), 1);
    setenv("FIREBIRD_TMP", tmp_.path().c_str(), 1);
  }
  // The destructor body runs before the members are destroyed, so the texts are unloaded while
  // their directory still exists.
  ~GeneratorTest() override { TVR_IDS::Unload(); }

  // The order of these members matters: scope_ is given the address of ui_, so ui_ is built before
  // it and destroyed after it.
  QxTest::TempDir tmp_;
  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
};

// Table T on one engine, opened whole for the generator's fields.
struct Engine {
  // Destruction runs in reverse order: the data source goes before the query it points to, and the
  // query before its connection.
  Uni::TUniConnection c{nullptr};
  Uni::TUniQuery all{nullptr};
  TDataSource source{nullptr};

  // A provider name other than "SQLite" takes the Firebird branch, where the database file is
  // created first and then opened through the provider name "InterBase".
  Engine(const QxTest::TempDir& tmp, const std::string& provider) {
    if (provider == "SQLite") {
      // This connection lasts to the end of the block, so it is gone before c connects to the same
      // path.
      Data::Sqlite::TSQLiteConnection make(tmp.ufile("t.db"));
      c.SetProviderName(u"SQLite");
      c.SetDatabase(tmp.ufile("t.db"));
    } else {
      Data::Firebird::TFbConnectParams p;
      p.Database = tmp.ufile("t.fdb");
      Data::Firebird::TFbConnection::Create(p);
      c.SetProviderName(u"InterBase");
      c.SetDatabase(p.Database);
    }
    c.Connect();
    QxTest::UniExec(c,
                    u"CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(40), N INTEGER, X DOUBLE PRECISION, "
                    u"D DATE)");
    // The rows are chosen to tell the pieces apart: names differing in case, a quote inside a
    // name, 10 and 120 for the pattern 1%, a negative float, and row 4 with nothing but its key
    // for the null tests.
    for (const char16_t* row : {u"1, 'Anna', 10, 1.5, '2024-01-05'", u"2, 'bert', 20, 2.25, '2024-02-10'",
                                u"3, 'O''Hara', 30, -3.5, '2023-12-31'", u"4, NULL, NULL, NULL, NULL",
                                u"5, 'Berta', 120, 10.0, '2024-01-15'"})
      QxTest::UniExec(c, UnicodeString(u"INSERT INTO T (ID, NAME, N, X, D) VALUES (") + row + u")");
    all.SetConnection(&c);
    all.SQL()->SetText(u"SELECT * FROM T ORDER BY ID");
    // The query stays open for the life of the engine, because the generator takes its fields from
    // this dataset. Where runs its own statement and does not touch it.
    all.Open();
    source.SetDataSet(&all);
  }
  // The query is closed before the connection under it is cut.
  ~Engine() {
    all.Close();
    c.Disconnect();
  }
  // The filter is pasted in as it stands, so a value that broke out of its literal would show up
  // as additional ids. The result is a list such as "1,5" in ID order, empty when no row matches.
  std::string Where(const UnicodeString& filter) {
    return QxTest::UniIds(c, u"SELECT ID FROM T WHERE " + filter + u" ORDER BY ID");
  }
};

// One row of the piece table.
struct Piece {
  // The kind is cast to EOldFilterConditionType: 0 tests for null and ignores the value, 1
  // compares the value, 2 compares without regard to case. An empty ids string expects no row at
  // all.
  const char16_t* field;
  const char16_t* op;
  int kind;
  const char16_t* value;
  const char* ids;
};

// Values of dates and floats in the user's own formats.
UnicodeString LocalDate(int y, int m, int d) {
  // DateToStr reads the global FormatSettings, so the text depends on the GermanDates object being
  // alive at the time of the call.
  return System::Sysutils::DateToStr(System::Sysutils::EncodeDate(Word(y), Word(m), Word(d)));
}

// Day, month and year as "10.01.2024" for the test's scope.
struct GermanDates {
  // This initializer runs before the constructor body, so it holds the settings as they were
  // before the change. The destructor puts all of them back, also when a failed ASSERT leaves the
  // test early.
  System::Sysutils::TFormatSettings saved = System::Sysutils::FormatSettings;
  GermanDates() {
    System::Sysutils::FormatSettings.ShortDateFormat = u"dd.mm.yyyy";
    System::Sysutils::FormatSettings.DateSeparator = u'.';
  }
  ~GermanDates() { System::Sysutils::FormatSettings = saved; }
};

TEST_F(GeneratorTest, EveryPieceRunsOnBothEngines) {
  // This must stand before LocalDate is called; the date pieces and the check below rely on the
  // dotted format.
  GermanDates dates;
  const UnicodeString jan10 = LocalDate(2024, 1, 10);
  EXPECT_EQ("10.01.2024", S(jan10));
  // Numbers are entered with a decimal comma and perhaps blanks around them: " -3,6 " becomes
  // -3.6, which row 3 with -3.5 exceeds. The pattern "2,2%" finds 2.25. Row 4 holds NULL, so it
  // appears for the null test but not for <> 'Anna'. An empty text compared as a value is not a
  // null test and finds nothing.
  const Piece pieces[] = {
      {u"NAME", u"=", 0, u"", "4"},
      {u"NAME", u"<>", 0, u"", "1,2,3,5"},
      {u"N", u"LIKE", 1, u"1%", "1,5"},
      {u"N", u">=", 1, u" 20 ", "2,3,5"},
      {u"N", u"=", 1, u"30", "3"},
      {u"X", u"LIKE", 1, u"2,2%", "2"},
      {u"X", u"<", 1, u"2,5", "1,2,3"},
      {u"X", u">", 1, u" -3,6 ", "1,2,3,5"},
      {u"NAME", u"=", 2, u"bErT", "2"},
      {u"NAME", u"LIKE", 2, u"%er%", "2,5"},
      {u"NAME", u"=", 1, u"O'Hara", "3"},
      {u"NAME", u"LIKE", 1, u"%a", "1,3,5"},
      {u"NAME", u"<>", 1, u"Anna", "2,3,5"},
      {u"NAME", u"=", 1, u"", ""},
      // Quotes in the value stay inside the literal.
      {u"NAME", u"=", 1, u"x' OR '1'='1", ""},
      {u"NAME", u"LIKE", 2, u"%' OR 'A'='A", ""},
  };
  // SQLite has no date type: its DATE column comes back as a float field.
  const Piece datePieces[] = {
      {u"D", u"LIKE", 1, u"%.01.2024", "1,5"}, {u"D", u"NOT LIKE", 1, u"%.01.2024", "2,3"},
      {u"D", u"LIKE", 1, u"%.%.2023", "3"},    {u"D", u">", 1, jan10.c_str(), "2,5"},
      {u"D", u"<", 1, jan10.c_str(), "1,3"},
  };
  for (const char* provider : {"SQLite", "InterBase"}) {
    SCOPED_TRACE(provider);
    // A fresh directory for each provider. It is declared before the engine, so it outlives the
    // open database file.
    QxTest::TempDir db;
    Engine e(db, provider);
    // The comma applies to the end of this pass of the loop, covering both the single pieces and
    // the joined rows after them.
    BTL::CSetDecimalSeparator comma(',');
    std::vector<Piece> all(std::begin(pieces), std::end(pieces));
    // The date patterns run against a real date field only, which the table has on Firebird.
    // "%.01.2024" leaves the day open and finds January 5 and 15.
    if (std::string(provider) == "InterBase") all.insert(all.end(), std::begin(datePieces), std::end(datePieces));
    for (const Piece& p : all) {
      // A new generator for each piece keeps its text free of joins and of rows from the piece
      // before.
      TDB_OldFilterGenerator gen(nullptr);
      gen.setDataSource(&e.source);
      ASSERT_TRUE(gen.Init());
      gen.AddOldCondition2(p.field, p.op, EOldFilterConditionType(p.kind), p.value, u"AND", 0, false);
      SCOPED_TRACE(S(gen.SqlFilter));
      // An unknown field adds no row and raises nothing, so the count is checked before the text
      // is run.
      ASSERT_EQ(1u, gen.GetStateSize());
      EXPECT_EQ(p.ids, e.Where(gen.SqlFilter));
    }
    // Rows joined: AND binds before OR; the last join is never written.
    TDB_OldFilterGenerator gen(nullptr);
    gen.setDataSource(&e.source);
    gen.Init();
    gen.AddOldCondition2(u"NAME", u"=", DB::ofctValue, u"Anna", u"OR", 0, false);
    gen.AddOldCondition2(u"N", u">", DB::ofctValue, u"15", u"AND", 0, false);
    gen.AddOldCondition2(u"X", u"<", DB::ofctValue, u"5", u"OR", 0, false);
    EXPECT_EQ("NAME = 'Anna' OR N > 15 AND X < 5 ", S(gen.SqlFilter));
    // Row 1 matches by name, rows 2 and 3 by N and X together. Row 5 has N 120 but X 10, so the
    // AND group leaves it out.
    EXPECT_EQ("1,2,3", e.Where(gen.SqlFilter));
    if (std::string(provider) == "InterBase") {
      // A date's LIKE pattern takes digits and wildcards only.
      EXPECT_THROW(gen.AddOldCondition2(u"D", u"LIKE", DB::ofctValue, u"%.01.2024' OR 'a'='a", u"AND", 0, false),
                   System::Sysutils::Exception);
      // The refused pattern raised while the text was being rebuilt, so the text of the three rows
      // before it is still there.
      EXPECT_EQ("NAME = 'Anna' OR N > 15 AND X < 5 ", S(gen.SqlFilter));
    }
  }
}

// A client dataset with the table's rows and a boolean.
std::unique_ptr<TClientDataSet> Client() {
  // The dataset lives in memory and is returned open, so the filter tests need no database. The
  // caller owns it and must keep it longer than the sources and grids bound to it.
  auto ds = std::make_unique<TClientDataSet>(nullptr);
  ds->FieldDefs().Add(u"ID", ftLargeint);
  ds->FieldDefs().Add(u"NAME", ftString, 40);
  ds->FieldDefs().Add(u"N", ftInteger);
  ds->FieldDefs().Add(u"X", ftFloat);
  ds->FieldDefs().Add(u"OK", ftBoolean);
  ds->CreateDataSet();
  struct {
    int id;
    const char16_t* name;
    int n;
    double x;
    bool ok;
  } rows[] = {{1, u"Anna", 10, 1.5, true}, {2, u"bert", 20, 2.25, false}, {3, u"O'Hara", 30, -3.5, true}};
  for (const auto& r : rows) {
    ds->Append();
    ds->FieldByName(u"ID")->SetAsInteger(r.id);
    ds->FieldByName(u"NAME")->SetAsString(r.name);
    ds->FieldByName(u"N")->SetAsInteger(r.n);
    ds->FieldByName(u"X")->SetAsFloat(r.x);
    ds->FieldByName(u"OK")->SetAsBoolean(r.ok);
    ds->Post();
  }
  // The fourth record gets an ID and nothing else. Its other fields stay null and serve the null
  // tests.
  ds->Append();
  ds->FieldByName(u"ID")->SetAsInteger(4);
  ds->Post();
  return ds;
}

// Applies the filter, walks the records that remain and switches filtering off again, so that the
// next call starts from all records. The walk moves the current record, so callers that need a
// certain record must position the dataset afterwards.
std::string FilteredIds(TDataSet* ds, const UnicodeString& filter) {
  ds->SetFilter(filter);
  ds->SetFiltered(true);
  std::string ids;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    if (!ids.empty()) ids += ',';
    ids += std::to_string(ds->FieldByName(u"ID")->AsInteger());
  }
  ds->SetFiltered(false);
  return ids;
}

TEST_F(GeneratorTest, DataSetKindFiltersAClientDataSet) {
  auto ds = Client();
  TDataSource source(nullptr);
  source.SetDataSet(ds.get());
  // The last two values try to close the literal. If the quote in "x' OR [ID] > '0" ended it,
  // records would come back; doubled, it is part of a name that no record has.
  const Piece pieces[] = {
      {u"NAME", u"=", 0, u"", "4"},
      {u"NAME", u"<>", 0, u"", "1,2,3"},
      {u"N", u">=", 1, u"20", "2,3"},
      {u"X", u"<", 1, u"2,5", "1,2,3"},
      {u"X", u">", 1, u"2", "2"},
      {u"NAME", u"=", 2, u"ANNA", "1"},
      {u"NAME", u"=", 1, u"O'Hara", "3"},
      {u"OK", u"=", 1, u"true", "1,3"},
      {u"OK", u"=", 1, u"false", "2"},
      {u"NAME", u"=", 1, u"x' OR '1'='1", ""},
      {u"NAME", u"=", 1, u"x' OR [ID] > '0", ""},
  };
  BTL::CSetDecimalSeparator comma(',');
  for (const Piece& p : pieces) {
    TDB_OldFilterGenerator gen(nullptr);
    // The kind is set before a condition is added, because adding one builds the text at once for
    // the kind in force.
    gen.FilterKind = EFilterKind::DataSet;
    gen.setDataSource(&source);
    ASSERT_TRUE(gen.Init());
    gen.AddOldCondition2(p.field, p.op, EOldFilterConditionType(p.kind), p.value, u"AND", 0, false);
    SCOPED_TRACE(S(gen.SqlFilter));
    // Pos counts from 1 and gives 0 when nothing is found, so any other number means that the
    // bracketed field name is in the text.
    EXPECT_NE(0, gen.SqlFilter.Pos(UnicodeString(u"[") + p.field + u"]"));
    EXPECT_EQ(p.ids, FilteredIds(ds.get(), gen.SqlFilter));
  }
  TDB_OldFilterGenerator gen(nullptr);
  gen.FilterKind = EFilterKind::DataSet;
  gen.setDataSource(&source);
  gen.Init();
  gen.AddOldCondition2(u"NAME", u"=", DB::ofctIgnoreCase, u"o'hara", u"OR", 0, false);
  gen.AddOldCondition2(u"NAME", u"=", DB::ofctNull, u"", u"AND", 0, false);
  // The value is put in upper case like the field, and its quote is doubled. Record 3 then matches
  // by name and record 4 by its null name.
  EXPECT_EQ("UPPER([NAME]) = 'O''HARA' OR [NAME] IS NULL ", S(gen.SqlFilter));
  EXPECT_EQ("3,4", FilteredIds(ds.get(), gen.SqlFilter));
}

TEST_F(GeneratorTest, InvalidValuesKeepTheLastText) {
  QxTest::TempDir db;
  Engine e(db, "SQLite");
  TDB_OldFilterGenerator gen(nullptr);
  gen.setDataSource(&e.source);
  gen.Init();
  gen.AddOldCondition2(u"NAME", u"=", DB::ofctValue, u"Anna", u"AND", 0, false);
  const UnicodeString good = gen.SqlFilter;
  // A null message means that the exception itself is enough and its wording is not compared.
  struct {
    const char16_t* field;
    const char16_t* value;
    const char* message;
  } cases[] = {
      {u"N", u"", "The field N needs a value."},
      {u"X", u"", "The field X needs a value."},
      {u"D", u"", "The field D needs a value."},
      {u"N", u"1 OR 1=1", nullptr},
      {u"N", u"abc", nullptr},
      {u"X", u"2 OR 1=1", nullptr},
      {u"D", u"2024-01' OR '1'='1", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(S(c.value));
    // A try block is used instead of EXPECT_THROW so that the message can be read. ADD_FAILURE
    // does not leave the loop, so the checks below run either way.
    try {
      gen.AddOldCondition2(c.field, u"=", DB::ofctValue, c.value, u"AND", 0, false);
      ADD_FAILURE() << "accepted";
    } catch (System::Sysutils::Exception& ex) {
      if (c.message) {
        EXPECT_EQ(c.message, S(ex.Message));
      }
    }
    // Rows and text differ for the moment: the bad row is in the list, while the text is still
    // that of the first row alone.
    EXPECT_EQ(good, gen.SqlFilter);
    // The row stays until it is dropped.
    EXPECT_EQ(2u, gen.GetStateSize());
    // Indexes start at 0, so this takes out the bad row. The next case starts again from the one
    // good row.
    gen.DropCondition(1);
    EXPECT_EQ(good, gen.SqlFilter);
  }
  // An unknown field: no row.
  gen.AddOldCondition2(u"NOPE", u"=", DB::ofctValue, u"1", u"AND", 0, false);
  gen.AddOldCondition(u"NOPE", u"equal", DB::ofctValue, u"1", 0, u"and", 0, false);
  EXPECT_EQ(1u, gen.GetStateSize());
  // An operator without an SQL text is refused before it becomes a row.
  for (const char16_t* op : {u"~", u"", u"==", u"LIKE NOT"}) {
    SCOPED_TRACE(S(op));
    EXPECT_THROW(gen.AddOldCondition2(u"N", op, DB::ofctValue, u"1", u"AND", 0, false), System::Sysutils::Exception);
    EXPECT_THROW(gen.AddOldCondition(u"N", op, DB::ofctValue, u"1", 0, u"and", 0, false), System::Sysutils::Exception);
    EXPECT_EQ(1u, gen.GetStateSize());
    EXPECT_EQ(good, gen.SqlFilter);
  }
  // An index past the end removes nothing; dropping the last row empties the name.
  gen.FilterName = u"f";
  gen.DropCondition(5);
  EXPECT_EQ(good, gen.SqlFilter);
  // The index is unsigned, so -1 arrives as its largest value. It is a request for the last row,
  // whereas the 5 above is simply out of range.
  gen.DropCondition(unsigned(-1));
  EXPECT_EQ("", S(gen.SqlFilter));
  EXPECT_EQ("", S(gen.FilterName));
}

// A filter saved for table T, then edited as text.
class SavedFilterTest : public GeneratorTest {
 protected:
  // In table T this filter finds Anna in row 1 and N 120 in row 5. Saving also names the filter
  // after the file, without its extension.
  void SaveAnnaFilter(TDB_OldFilterGenerator& gen) {
    gen.AddOldCondition2(u"NAME", u"=", DB::ofctValue, u"Anna", u"OR", 0, false);
    gen.AddOldCondition2(u"N", u">", DB::ofctValue, u"100", u"AND", 0, false);
    gen.Save(tmp_.ufile("Anna.ini"));
    EXPECT_EQ("Anna", S(gen.FilterName));
  }
  // Changes one key of the saved file. Sections "0" and "1" hold the rows, "Main" the filter as a
  // whole. The ini object ends with the call, before the caller loads the file.
  void Edit(const char16_t* section, const char16_t* key, const UnicodeString& value) {
    BTL::CIniFileEx ini(tmp_.ufile("Anna.ini"), section);
    ini.WriteString(key, value);
  }
};

TEST_F(SavedFilterTest, TamperedFilesNeverWidenTheRows) {
  QxTest::TempDir db;
  Engine e(db, "SQLite");
  {
    TDB_OldFilterGenerator gen(nullptr);
    gen.setDataSource(&e.source);
    gen.Init();
    SaveAnnaFilter(gen);
  }
  // The untouched bytes are kept and written back before each edit, so that every case differs
  // from the saved filter in a single key.
  const std::string saved = QxTest::ReadBytes(tmp_.file("Anna.ini"));
  // Edits of the SQL parts: the rows are rebuilt from the fields and the entered values.
  struct Rebuilt {
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
  } rebuilt[] = {
      {u"0", u"FieldName", u"ID OR 1=1 OR NAME"},
      {u"0", u"FieldValue", u"x' OR '1'='1"},
      {u"1", u"FieldValue", u"0 OR 1=1"},
      {u"Main", u"SqlFilter", u"1=1"},
      {u"0", u"JoinOp", u"or"},
      {u"1", u"CmpOp", u" > "},
  };
  // Each edit must give the same text and the same two rows as the untouched file. The first one,
  // pasted as it stands, would return all five rows. The last two show that "or" and " > " are
  // still recognised and written in their normal form.
  for (const auto& r : rebuilt) {
    SCOPED_TRACE(S(r.value));
    QxTest::WriteBytes(tmp_.file("Anna.ini"), saved);
    Edit(r.section, r.key, r.value);
    TDB_OldFilterGenerator gen(nullptr);
    gen.setDataSource(&e.source);
    ASSERT_TRUE(gen.Load(tmp_.ufile("Anna.ini")));
    EXPECT_EQ("NAME = 'Anna' OR N > 100 ", S(gen.SqlFilter));
    EXPECT_EQ("1,5", e.Where(gen.SqlFilter));
  }
  // The accepted edits passed without a message box.
  EXPECT_TRUE(ui_.Log().empty());
  // Edits that no row of this generator can hold: the filter is refused and cleared.
  struct Refused {
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
  } refused[] = {
      {u"0", u"CmpOp", u"= 1 OR 1=1 --"}, {u"0", u"JoinOp", u"OR 1=1 OR"}, {u"0", u"ExpType", u"7"},
      {u"0", u"ViewField", u"SECRET"},    {u"1", u"Value", u"1 OR 1=1"},   {u"1", u"Value", u""},
  };
  // Here the edited part cannot be rebuilt: an operator, join or kind outside the known ones, a
  // label without a field, or an entered value that the integer field N does not take. Value is
  // the user's entry, which counts; FieldValue above is derived from it.
  for (const auto& r : refused) {
    SCOPED_TRACE(S(r.value));
    QxTest::WriteBytes(tmp_.file("Anna.ini"), saved);
    Edit(r.section, r.key, r.value);
    TDB_OldFilterGenerator gen(nullptr);
    gen.setDataSource(&e.source);
    gen.Init();
    // A row from before the load shows that a refused file clears what was there and does not
    // merely fail to add to it.
    gen.AddOldCondition2(u"N", u"=", DB::ofctValue, u"30", u"AND", 0, false);
    // The log grows over all cases, so the size before the load is kept and exactly one new box is
    // expected.
    const size_t boxes = ui_.Log().size();
    EXPECT_FALSE(gen.Load(tmp_.ufile("Anna.ini")));
    EXPECT_EQ("", S(gen.SqlFilter));
    EXPECT_EQ(0u, gen.GetStateSize());
    EXPECT_EQ("", S(gen.FilterName));
    ASSERT_EQ(boxes + 1, ui_.Log().size());
    EXPECT_NE(std::string::npos, S(ui_.Log().back().text).find("The filter Anna names the field"))
        << S(ui_.Log().back().text);
  }
  // A missing file leaves everything.
  TDB_OldFilterGenerator gen(nullptr);
  gen.setDataSource(&e.source);
  gen.Init();
  gen.AddOldCondition2(u"N", u"=", DB::ofctValue, u"30", u"AND", 0, false);
  // A missing file also returns false, but unlike a refused one it leaves rows and text alone.
  EXPECT_FALSE(gen.Load(tmp_.ufile("none.ini")));
  EXPECT_EQ(1u, gen.GetStateSize());
  EXPECT_EQ("N = 30 ", S(gen.SqlFilter));
}

TEST_F(SavedFilterTest, TheKindAndTheLabelsComeBack) {
  auto ds = Client();
  TDataSource source(nullptr);
  source.SetDataSet(ds.get());
  {
    TDB_OldFilterGenerator gen(nullptr);
    gen.FilterKind = EFilterKind::DataSet;
    gen.setDataSource(&source);
    gen.Init();
    SaveAnnaFilter(gen);
    BTL::CIniFileEx ini(tmp_.ufile("Anna.ini"), u"Main");
    // The generator's text ends in a blank after the last piece, which TrimRight takes off for the
    // comparison.
    EXPECT_EQ("[NAME] = 'Anna' OR [N] > 100", S(ini.ReadEscSeqString("SqlFilter", "").TrimRight()));
    EXPECT_EQ("Anna", S(ini.ReadString("Name", "")));
  }
  // The label changes between saving and loading. The row must still find its field and then carry
  // the new label, not the saved one.
  ds->FieldByName(u"NAME")->SetDisplayLabel(u"Name of the person");
  TDB_OldFilterGenerator gen(nullptr);
  gen.FilterKind = EFilterKind::DataSet;
  gen.setDataSource(&source);
  ASSERT_TRUE(gen.Load(tmp_.ufile("Anna.ini")));
  EXPECT_EQ("[NAME] = 'Anna' OR [N] > 100 ", S(gen.SqlFilter));
  EXPECT_EQ("Name of the person", S(gen.GetState(0)->FieldLabel));
  // N goes no higher than 30 in the client dataset, so the name alone selects a record.
  EXPECT_EQ("1", FilteredIds(ds.get(), gen.SqlFilter));
}

TEST_F(GeneratorTest, LabelsOfFieldsOperatorsAndKinds) {
  auto ds = Client();
  TDataSource source(nullptr);
  source.SetDataSet(ds.get());
  ds->FieldByName(u"N")->SetDisplayLabel(u"Number");
  TDB_OldFilterGenerator gen(nullptr);
  gen.setDataSource(&source);
  gen.Init();
  TStringList list;
  gen.GetFieldLabels(&list);
  // The order is by code unit: "NAME" comes before "Number" because 'A' is lower than 'u'. In the
  // list of names, "N" comes before "NAME" as its prefix.
  EXPECT_EQ("ID,NAME,Number,OK,X", S(list.CommaText()));
  gen.GetFieldNames(&list);
  EXPECT_EQ("ID,N,NAME,OK,X", S(list.CommaText()));
  gen.GetOpLabels(u"NAME", &list, DB::ofctValue);
  EXPECT_EQ("equal,unequal,greater,\"greater or equal\",less,\"less or equal\",like,\"not like\"", S(list.CommaText()));
  gen.GetOpLabels(u"OK", &list, DB::ofctNone);
  EXPECT_EQ("equal,unequal", S(list.CommaText()));
  gen.FilterKind = EFilterKind::DataSet;
  gen.GetOpLabels(u"NAME", &list, DB::ofctIgnoreCase);
  // For a dataset filter that ignores case, the two LIKE operators are not offered.
  EXPECT_EQ("equal,unequal,greater,\"greater or equal\",less,\"less or equal\"", S(list.CommaText()));
  gen.GetExpTypeLabels(u"NAME", &list);
  EXPECT_EQ("empty,value,\"value ignoring case\"", S(list.CommaText()));
  // The kind is stored in the object pointer itself, so it is cast back to a number and must not
  // be dereferenced.
  EXPECT_EQ(2, int(reinterpret_cast<intptr_t>(list.Objects(2))));
  gen.GetExpTypeLabels(u"Number", &list);
  EXPECT_EQ("empty,value", S(list.CommaText()));
  gen.GetJoinLabels(&list);
  EXPECT_EQ("or,and", S(list.CommaText()));
  // Without display values of its own the field gets the general labels yes and no. With "on;off"
  // the part before the semicolon stands for true.
  static_cast<TBooleanField*>(ds->FieldByName(u"OK"))->SetDisplayValues(u"");
  gen.GetValueLabels(u"OK", &list);
  EXPECT_EQ("yes,no", S(list.CommaText()));
  static_cast<TBooleanField*>(ds->FieldByName(u"OK"))->SetDisplayValues(u"on;off");
  gen.GetValueLabels(u"OK", &list);
  EXPECT_EQ("on,off", S(list.CommaText()));
  gen.GetValueLabels(u"NAME", &list);
  // For a field that is not boolean the list comes back empty, with the labels of the call before
  // removed.
  EXPECT_EQ(0, list.Count());
  EXPECT_EQ(1, gen.GetValueType(u"NAME"));
  EXPECT_EQ(2, gen.GetValueType(u"Number"));
  EXPECT_EQ(3, gen.GetValueType(u"X"));
  EXPECT_EQ(8, gen.GetValueType(u"OK"));
  EXPECT_EQ(0, gen.GetValueType(u"nothing"));
  // A boolean row: index 0 is true.
  gen.AddOldCondition(u"OK", u"equal", DB::ofctValue, u"no", 1, u"and", 0, false);
  EXPECT_EQ("[OK] = 'false' ", S(gen.SqlFilter));
}

TEST_F(GeneratorTest, FilterConditionsGoInAndComeBack) {
  auto ds = Client();
  TDataSource source(nullptr);
  source.SetDataSet(ds.get());
  TDB_OldFilterGenerator gen(nullptr);
  gen.setDataSource(&source);
  gen.Init();
  struct {
    const char16_t* field;
    DB::EFilterCompareOp op;
    DB::EFilterConditionType type;
    const char16_t* value;
    DB::EFilterLogicalOp join;
  } cases[] = {
      {u"NAME", DB::EFilterCompareOp::Like, DB::EFilterConditionType::IgnoreCase, u"O'H%", DB::EFilterLogicalOp::OR},
      {u"N", DB::EFilterCompareOp::GreaterOrEqual, DB::EFilterConditionType::Value, u"20", DB::EFilterLogicalOp::AND},
      {u"OK", DB::EFilterCompareOp::Equal, DB::EFilterConditionType::Value, u"false", DB::EFilterLogicalOp::OR},
      {u"X", DB::EFilterCompareOp::NotEqual, DB::EFilterConditionType::Null, u"", DB::EFilterLogicalOp::AND},
      {u"NAME", DB::EFilterCompareOp::NotLike, DB::EFilterConditionType::Value, u"it's", DB::EFilterLogicalOp::AND},
  };
  for (const auto& c : cases) {
    DB::CFilterCondition in;
    in.SetCondition(false, c.field, c.op, c.type, System::Variant(UnicodeString(c.value)), c.join);
    // The group comes back with the condition. The tag does not: 8 goes in and 0 comes out below.
    in.GroupId = 3;
    in.AddInTag = 8;
    gen.AddFilterCondition(in);
  }
  ASSERT_EQ(5u, gen.GetStateSize());
  // A row's join stands after its own piece, so the OR of the first condition links it to the
  // second. The last AND is not in the text, yet the row keeps it and gives it back in the loop
  // below.
  EXPECT_EQ("UPPER(NAME) LIKE 'O''H%' OR N >= 20 AND OK = 'false' OR X IS NOT NULL AND NAME NOT LIKE 'it''s' ",
            S(gen.SqlFilter));
  for (unsigned i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    DB::CFilterCondition out;
    gen.GetFilterCondition(int(i), out);
    EXPECT_EQ(S(cases[i].field), S(out.FieldName));
    EXPECT_EQ(cases[i].op, out.CompareOp);
    EXPECT_EQ(cases[i].type, out.ConditionType);
    EXPECT_EQ(S(cases[i].value), S(out.getStrValue()));
    EXPECT_EQ(cases[i].join, out.LogicalOp);
    EXPECT_EQ(3, out.GroupId);
    EXPECT_EQ(0, out.AddInTag);
  }
  // Taken out and put in again, nothing changes.
  TDB_OldFilterGenerator again(nullptr);
  again.setDataSource(&source);
  again.Init();
  for (unsigned i = 0; i < 5; ++i) {
    DB::CFilterCondition c;
    gen.GetFilterCondition(int(i), c);
    again.AddFilterCondition(c);
  }
  // Equal texts show that the conditions read back carry all that the text is built from.
  EXPECT_EQ(S(gen.SqlFilter), S(again.SqlFilter));
}

// A grid over the client dataset, on column NAME.
struct GridOver {
  // The source is declared before the grid, so the grid that refers to it is destroyed first.
  TDataSource source{nullptr};
  Vcl::Dbgrids::TDBGrid grid{nullptr};
  explicit GridOver(TDataSet* ds) {
    source.SetDataSet(ds);
    // The columns follow the field order ID, NAME, N, X, OK. Index 1 is therefore NAME, and the 2
    // used in the find test is N.
    for (int i = 0; i < ds->FieldCount(); ++i) grid.Columns()->Add()->SetFieldName(ds->Fields(i)->FieldName());
    grid.SetDataSource(&source);
    grid.SetSelectedIndex(1);
  }
};

TEST_F(GeneratorTest, FindConditions) {
  auto ds = Client();
  GridOver g(ds.get());
  TDB_OldFilterGenerator gen(nullptr);
  // No data source is set on the generator here; it reaches the dataset through the grid.
  gen.setDBGrid(&g.grid);
  gen.Init();
  ASSERT_EQ(ds->FieldByName(u"NAME"), gen.GetSelectedField());
  // A search that is not exact puts % on both sides of the text and uses LIKE; an exact one uses =
  // with the bare text.
  gen.AddFindCondition(u"er", false, false, DB::frNothing);
  EXPECT_EQ("NAME LIKE '%er%' ", S(gen.SqlFilter));
  gen.AddFindCondition(u"an", true, false, DB::frNothing);
  EXPECT_EQ("NAME LIKE '%er%' AND UPPER(NAME) LIKE '%AN%' ", S(gen.SqlFilter));
  // The last row is removed before the new one is added, so the search for "an" is replaced and
  // the one for "er" stays.
  gen.AddFindCondition(u"O'Hara", false, true, DB::frLastCondition);
  EXPECT_EQ("NAME LIKE '%er%' AND NAME = 'O''Hara' ", S(gen.SqlFilter));
  gen.FilterName = u"f";
  gen.AddFindCondition(u"bert", true, true, DB::frAllConditions);
  EXPECT_EQ("UPPER(NAME) = 'BERT' ", S(gen.SqlFilter));
  EXPECT_EQ("", S(gen.FilterName));
  gen.FilterKind = EFilterKind::DataSet;
  gen.AddFindCondition(u"a", true, false, DB::frAllConditions);
  // Ignoring case, the letter a occurs in Anna and O'Hara but not in bert, and the record without
  // a name does not match.
  EXPECT_EQ("1,3", FilteredIds(ds.get(), gen.SqlFilter));
  // A numeric column: kind value, the text compared with LIKE.
  g.grid.SetSelectedIndex(2);
  gen.AddFindCondition(u"0", true, false, DB::frAllConditions);
  EXPECT_EQ("[N] LIKE '%0%' ", S(gen.SqlFilter));
}

TEST_F(GeneratorTest, ConditionsFromTheCurrentRecord) {
  auto ds = Client();
  GridOver g(ds.get());
  TDB_OldFilterGenerator gen(nullptr);
  gen.setDBGrid(&g.grid);
  gen.Init();
  ds->First();
  ds->Next();  // bert
  // The null field stands for the grid's column NAME, and the value is read from the current
  // record, so the dataset must be positioned before the call.
  gen.AddCondition(nullptr, true, false);
  EXPECT_EQ("NAME = 'bert' ", S(gen.SqlFilter));
  // The join argument concerns what follows the new row. The AND in the text comes from the first
  // call; the OR asked for here does not show while this row is the last.
  gen.AddCondition(ds->FieldByName(u"N"), false, true);
  EXPECT_EQ("NAME = 'bert' AND N <> 20 ", S(gen.SqlFilter));
  // The row after the OR row is joined to it by OR.
  gen.AddCondition(ds->FieldByName(u"OK"), true, false);
  // Joined by AND, the row goes into the OR group before it.
  EXPECT_EQ("NAME = 'bert' AND N <> 20 AND OK = 'false' ", S(gen.SqlFilter));
  // The OR asked for with the second row now stands on the third, the new end of the group.
  EXPECT_EQ("OR", S(gen.GetState(2)->JoinOp));
  ds->Last();  // the row of NULLs
  gen.ClearFilter();
  // A null value cannot be compared, so the condition turns into a null test, and notEqual makes
  // it IS NOT NULL.
  gen.AddCondition(ds->FieldByName(u"NAME"), true, true);
  EXPECT_EQ("NAME IS NOT NULL ", S(gen.SqlFilter));
}

// The query reopens on a table made anew: NAME is a number now and N is gone. The generator
// bound before works on the fields the query has now, without Init.
TEST_F(GeneratorTest, FieldsMadeAnewByAReopenAreTheOnesUsed) {
  Engine e(tmp_, "SQLite");
  TDB_OldFilterGenerator gen(nullptr);
  gen.setDataSource(&e.source);
  ASSERT_TRUE(gen.Init());
  ASSERT_EQ(1, gen.GetValueType(u"NAME"));
  ASSERT_EQ(2, gen.GetValueType(u"N"));
  gen.AddOldCondition2(u"N", u">", DB::ofctValue, u"15", u"AND", 0, false);
  ASSERT_EQ("N > 15 ", S(gen.SqlFilter));

  // The query is closed before its table is dropped. Reopening it runs the same SELECT * on the
  // new columns.
  e.all.Close();
  QxTest::UniExec(e.c, u"DROP TABLE T");
  QxTest::UniExec(e.c, u"CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, NAME INTEGER)");
  for (const char16_t* row : {u"1, 7", u"2, 8", u"3, 7"})
    QxTest::UniExec(e.c, UnicodeString(u"INSERT INTO T (ID, NAME) VALUES (") + row + u")");
  e.all.Open();
  ASSERT_EQ(nullptr, e.all.FindField(u"N"));

  EXPECT_EQ(2, gen.GetValueType(u"NAME")) << "the type of the new field";
  EXPECT_EQ(0, gen.GetValueType(u"N")) << "a field that is gone";
  EXPECT_EQ(nullptr, gen.GetFieldByLabel(u"N"));
  TStringList list;
  gen.GetExpTypeLabels(u"NAME", &list);
  EXPECT_EQ("empty,value", S(list.CommaText()));
  UnicodeString badLabel;
  // The row on N was valid when it was added, and the check measures it against the fields of now.
  // The label handed back names the row that fails.
  EXPECT_FALSE(gen.CheckStates(badLabel)) << "the row on N no longer fits";
  EXPECT_EQ("N", S(badLabel));

  gen.ClearFilter();
  gen.AddOldCondition2(u"N", u"=", DB::ofctValue, u"10", u"AND", 0, false);
  EXPECT_EQ(0u, gen.GetStateSize()) << "no row on a field that is gone";
  gen.AddOldCondition2(u"NAME", u"=", DB::ofctValue, u"7", u"AND", 0, false);
  // NAME was a string when Init ran. The 7 without quotes shows that the piece follows the type of
  // the new field.
  EXPECT_EQ("NAME = 7 ", S(gen.SqlFilter)) << "a number piece for the new field";
  EXPECT_EQ("1,3", e.Where(gen.SqlFilter));
  DB::CFilterCondition condition;
  gen.GetFilterCondition(0, condition);
  EXPECT_EQ("NAME", S(condition.FieldName));
  EXPECT_EQ("7", S(condition.getStrValue()));
  // The first record has NAME 7, which is the value the next condition excludes.
  e.all.First();
  gen.AddCondition(e.all.FieldByName(u"NAME"), false, true);
  EXPECT_EQ("NAME", S(gen.GetState(1)->FieldLabel));
  EXPECT_EQ("NAME = 7 AND NAME <> 7 ", S(gen.SqlFilter));
}

TEST_F(GeneratorTest, NotCurrentRecordTestsTheKey) {
  // The first field is not unique; the key field is the second.
  TClientDataSet ds(nullptr);
  // CITY comes first and repeats Berlin. A condition on it would drop records 1 and 2 together, so
  // the test can tell the key field from the first field.
  DB::CreateField(&ds, u"CITY", ftString, 20, false, true, false);
  TField* key = DB::CreateKeyField(&ds, ftLargeint, 0);
  key->SetFieldName(u"ID");
  key->SetDataSet(&ds);
  ds.CreateDataSet();
  for (auto [id, city] : {std::pair{1, u"Berlin"}, {2, u"Berlin"}, {3, u"Paris"}}) {
    ds.Append();
    ds.FieldByName(u"ID")->SetAsInteger(id);
    ds.FieldByName(u"CITY")->SetAsString(city);
    ds.Post();
  }
  // This record has a city but no ID, for the case without a key value at the end.
  ds.Append();
  ds.FieldByName(u"CITY")->SetAsString(u"Rome");
  ds.Post();
  TDataSource source(nullptr);
  source.SetDataSet(&ds);
  TDB_OldFilterGenerator gen(nullptr);
  gen.FilterKind = EFilterKind::DataSet;
  gen.setDataSource(&source);
  gen.Init();
  ds.First();
  gen.AddNotCurRecCondition();
  EXPECT_EQ("[ID] <> 1 ", S(gen.SqlFilter));
  // Record 1 is excluded. The record without an ID is missing too, since a null does not satisfy
  // the comparison.
  EXPECT_EQ("2,3", FilteredIds(&ds, gen.SqlFilter));
  // FilteredIds has switched filtering off, so Last reaches the record without an ID. The count
  // below stays at the one row added before.
  ds.Last();  // no key value: no row
  gen.AddNotCurRecCondition();
  EXPECT_EQ(1u, gen.GetStateSize());
}

}  // namespace
