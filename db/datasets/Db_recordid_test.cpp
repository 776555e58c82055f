// Record IDs: the value types' text and order, the containers' text, array and dataset
// forms (a client dataset, SQLite and embedded Firebird tables with keys above 2^32), the
// selected rows of a grid, and the conversions through fields and parameters.
#include "db/datasets/Db_recordid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Data_client.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uniquery.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using namespace Data::Db;
using DB::CIDDeque;
using DB::CIDs;
using DB::CIDSet;
using DB::CRecordID;
using System::UnicodeString;
using System::Variant;
using System::Sysutils::EConvertError;

// Cut to 32 bits it would read 705032704, so a conversion that loses the upper half shows up in
// the comparisons.
constexpr int64_t kBig = 5000000000LL;  // above 2^32

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// Builds the text without the library's own getCommaText, so a fault there cannot hide in the
// expected values.
template <class C>
std::string Ids(const C& ids) {
  std::string s;
  for (int64_t id : ids) {
    if (!s.empty()) s += ',';
    s += std::to_string(id);
  }
  return s;
}

// ID (64-bit), CLS, NAME; one record per ID.
std::unique_ptr<TClientDataSet> Table(const std::vector<int64_t>& ids) {
  auto ds = std::make_unique<TClientDataSet>(nullptr);
  ds->FieldDefs().Add(u"ID", ftLargeint);
  ds->FieldDefs().Add(u"CLS", ftInteger);
  ds->FieldDefs().Add(u"SMALL", ftInteger);
  ds->FieldDefs().Add(u"MEMO", ftMemo);
  // The field definitions must be complete by now, since the dataset is built from them.
  ds->CreateDataSet();
  for (int64_t id : ids) {
    ds->Append();
    ds->FieldByName(u"ID")->SetAsLargeInt(id);
    // Gives each record a class that follows from its ID; SMALL and MEMO stay null.
    ds->FieldByName(u"CLS")->SetAsInteger(int(id % 7));
    // Leaves the cursor on the record just added, so tests that depend on the position move it
    // themselves.
    ds->Post();
  }
  return ds;
}

// ---------------------------------------------------------------------------
TEST(RecordId, TextOrderAndFields) {
  struct Case {
    CRecordID id;
    const char* text;
  } cases[] = {{CRecordID(123, 5), "(5;123)"},  {CRecordID(123, 0), "123"},        {CRecordID(-7, 0), "-7"},
               {CRecordID(kBig, -2), "(-2;5000000000)"}, {CRecordID(), "0"}};
  for (const Case& c : cases) EXPECT_EQ(S(c.id.getText()), c.text);

  // The constructor takes the ID first: this is class 1 with ID 900 against class 2 with ID 1, and
  // the class decides before the ID is looked at.
  EXPECT_LT(CRecordID(900, 1), CRecordID(1, 2));
  EXPECT_LT(CRecordID(-5, 2), CRecordID(3, 2));
  EXPECT_GT(CRecordID(kBig, 2), CRecordID(3, 2));
  EXPECT_FALSE(CRecordID(3, 2) < CRecordID(3, 2));
  EXPECT_EQ(CRecordID(3, 2), CRecordID(int64_t(3), 2));

  DB::CRecordIDs list{CRecordID(1, 0), CRecordID(2, 3)};
  // Qualified and plain IDs mix in one list; only the one with a class gets brackets.
  EXPECT_EQ(S(list.getCommaText()), "1,(3;2)");
  EXPECT_EQ(S(DB::CRecordIDs().getCommaText()), "");

  auto ds = Table({kBig});
  CRecordID fromFields(ds->FieldByName(u"ID"), ds->FieldByName(u"CLS"));
  EXPECT_EQ(fromFields.ID, kBig);
  // 5000000000 % 7 is 2, so the class differs from the 0 of an unqualified ID.
  EXPECT_EQ(fromFields.ClassNo, int(kBig % 7));
  CRecordID noClass(ds->FieldByName(u"ID"), nullptr);
  EXPECT_EQ(noClass.ClassNo, 0);
  noClass.Clear();
  EXPECT_EQ(noClass, CRecordID());

  TClientDataSet a(nullptr), b(nullptr);
  // Which of two local objects has the lower address is not fixed, so the test finds out first.
  TDataSet* low = &a < &b ? &a : &b;
  TDataSet* high = &a < &b ? &b : &a;
  // The IDs run against the addresses, 100 before -100, to show that the dataset outranks the ID.
  EXPECT_LT(DB::CDSRecordID(low, 100), DB::CDSRecordID(high, -100));
  EXPECT_LT(DB::CDSRecordID(low, -1), DB::CDSRecordID(low, 0));
  DB::CDSRecordIDs dsIds;
  dsIds.Add(&a, kBig);
  EXPECT_EQ(dsIds.getCount(), 1);
  EXPECT_EQ(dsIds.back(), DB::CDSRecordID(&a, kBig));
}

TEST(RecordId, VariantArrays) {
  CIDs ids;
  for (int64_t id : {int64_t(1), kBig, int64_t(-3)}) ids.Add(id);
  CIDDeque deque;
  for (int64_t id : ids) deque.Add(id);
  // The vector and the deque hold the same IDs and must give the same array, so one set of checks
  // serves both.
  for (int pass = 0; pass < 2; ++pass) {
    Variant v;
    if (pass == 0)
      ids.ToVarArray(v);
    else
      deque.ToVarArray(v);
    ASSERT_TRUE(v.IsArray());
    EXPECT_EQ(System::VarArrayLowBound(v, 1), 0);
    ASSERT_EQ(System::VarArrayHighBound(v, 1), 2);
    EXPECT_EQ((long long)v.GetElement(1), kBig);
    // The element's type matters as well as its value: a double could hold 5000000000 too.
    EXPECT_EQ(v.GetElement(1).VType(), System::varInt64);
    EXPECT_EQ((long long)v.GetElement(2), -3);
  }
  Variant empty;
  CIDs().ToVarArray(empty);
  ASSERT_TRUE(empty.IsArray());
  // The length is worked out from the bounds, upper - lower + 1, which must be 0 for an empty
  // list.
  EXPECT_EQ(System::VarArrayHighBound(empty, 1) - System::VarArrayLowBound(empty, 1) + 1, 0);
}

TEST(RecordId, AddIDsOfClientDataSet) {
  struct Case {
    bool sorted;
  } cases[] = {{true}, {false}};
  // The records are 5,3,5,1,5000000000; sorted loses the second 5, plain keeps it in place.
  const std::string sortedText = "1,3,5,5000000000";
  const std::string plainText = "5,3,5,1,5000000000";
  for (const Case& c : cases) {
    auto ds = Table({5, 3, 5, 1, kBig});
    ds->First();
    ds->Next();
    ds->Next();  // the second 5
    // ID 5 occurs twice, so comparing IDs could not tell whether the cursor came back to the right
    // record; the bookmark and the record number can.
    const TBookmark before = ds->GetBookmark();
    CIDs ids(UTL::ASimpleVector::eCapacity, 0, 1);
    // Must disappear: SetIDsOf replaces what the list held.
    ids.Add(99);
    ids.SetIDsOf(ds.get(), u"ID", c.sorted);
    EXPECT_EQ(Ids(ids), c.sorted ? sortedText : plainText);
    EXPECT_EQ(ds->CompareBookmarks(ds->GetBookmark(), before), 0);
    EXPECT_EQ(ds->RecNo(), 3);
    EXPECT_FALSE(ds->ControlsDisabled());
    // Room for all five records is needed even when four IDs remain, because duplicates are
    // dropped only after the walk.
    EXPECT_GE(ids.capacity(), 5u);

    // Adding keeps what is there.
    ids.AddIDsOf(ds.get(), u"ID", c.sorted);
    // Sorted, the second round finds every ID present and stays at 4; plain, another five are
    // appended.
    EXPECT_EQ(ids.getCount(), c.sorted ? 4 : 10);

    CIDDeque deque;
    // Must survive AddIDsOf and vanish with the SetIDsOf further down.
    deque.Add(7);
    deque.AddIDsOf(ds.get(), u"ID", c.sorted);  // always appended in dataset order
    EXPECT_EQ(Ids(deque), "7,5,3,5,1,5000000000");
    deque.SetIDsOf(ds.get(), u"ID", c.sorted);
    EXPECT_EQ(Ids(deque), plainText);
    EXPECT_EQ(ds->RecNo(), 3);
  }
  // Sorted onto IDs already held: one ascending list without duplicates.
  {
    auto ds = Table({5, 3, 5, 1, kBig});
    CIDs ids;
    // Already strictly ascending, so this takes the append-and-merge path; 5 is in both the list
    // and the records and must appear once.
    for (int64_t id : {2, 4, 5}) ids.Add(id);
    ids.AddIDsOf(ds.get(), u"ID", true);
    EXPECT_EQ(Ids(ids), "1,2,3,4,5,5000000000");
    CIDSet set;
    set.setCommaText(u"3,6");
    set.AddIDsOf(ds.get(), u"ID", true);
    EXPECT_EQ(Ids(set), "1,3,5,6,5000000000");
    // 3,6 joined with the records gives 1,3,5,6,5000000000, where the search finds 6 at index 3.
    EXPECT_EQ(set.IndexOf(6), 3);
  }
  auto ds = Table({1});
  CIDs ids;
  // The lookup fails inside the walk, after the guards are set up; the next check shows that they
  // were undone while the error passed through.
  EXPECT_THROW(ids.AddIDsOf(ds.get(), u"NOPE", false), EDatabaseError);
  EXPECT_FALSE(ds->ControlsDisabled());
}

// The same walk over real tables: BIGINT keys above 2^32 stay whole.
TEST(RecordId, AddIDsOfSqlTables) {
  QxTest::TempDir t;
  for (const char* provider : {"SQLite", "InterBase"}) {
    SCOPED_TRACE(provider);
    Uni::TUniConnection c(nullptr);
    if (std::string(provider) == "SQLite") {
      // This connection ends with the block, before c connects to the same file.
      Data::Sqlite::TSQLiteConnection make(t.ufile("ids.db"));
      c.SetProviderName(u"SQLite");
      c.SetDatabase(t.ufile("ids.db"));
    } else {
      // Firebird takes its lock and temporary directories from these variables, so they are set
      // before it is first used; both point into the test's own directory.
      setenv("FIREBIRD_LOCK", t.path().c_str(), 1);
      setenv("FIREBIRD_TMP", t.path().c_str(), 1);
      Data::Firebird::TFbConnectParams p;
      p.Database = t.ufile("ids.fdb");
      // The database has to exist before the provider can connect to it.
      Data::Firebird::TFbConnection::Create(p);
      c.SetProviderName(u"InterBase");
      c.SetDatabase(p.Database);
    }
    c.Connect();
    QxTest::UniExec(c, u"CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, N INTEGER)");
    // Inserted in no particular order, with a negative key and two neighbours above 2^32 that
    // differ only in the lowest digits.
    for (int64_t id : {kBig + 2, int64_t(7), kBig, -kBig})
      QxTest::UniExec(c, u"INSERT INTO T (ID, N) VALUES (" + DB::IDToStr(id) + u", 1)");
    Uni::TUniQuery q(nullptr);
    q.SetConnection(&c);
    // N is 1 in every row, so the ID alone decides and the rows arrive descending, the reverse of
    // what the sorted fill must return.
    q.SQL()->SetText(u"SELECT ID FROM T ORDER BY N, ID DESC");
    q.Open();
    // Starts the walks from the far end, so returning to the first record would be noticed.
    q.Last();
    CIDs sorted, plain;
    sorted.AddIDsOf(&q, u"ID", true);
    plain.AddIDsOf(&q, u"ID", false);
    EXPECT_EQ(Ids(sorted), "-5000000000,7,5000000000,5000000002");
    EXPECT_EQ(Ids(plain), "5000000002,5000000000,7,-5000000000");
    EXPECT_EQ(q.FieldByName(u"ID")->AsLargeInt(), -kBig);  // still on the last record
    q.Close();
    c.Disconnect();
  }
}

TEST(RecordId, SelectedGridRows) {
  auto ds = Table({40, 10, 30, 20});
  TDataSource source(nullptr);
  source.SetDataSet(ds.get());
  Vcl::Dbgrids::TDBGrid grid(nullptr);
  grid.SetDataSource(&source);
  // Several rows can be selected only with this option.
  grid.SetOptions(grid.Options() << Vcl::Dbgrids::dgMultiSelect);

  // No selection: the current record only, without moving.
  ds->First();
  // The second record, ID 10; the 5 added below has to be replaced by it.
  ds->Next();
  CIDs ids;
  ids.Add(5);
  ids.AssignSelectedRows(&grid, u"ID", false);
  EXPECT_EQ(Ids(ids), "10");

  // Selected fourth, then first and third: the grid's (dataset's) order, not the order of
  // selecting.
  for (int recNo : {4, 1, 3}) {
    // Records 4, 1 and 3 hold 20, 40 and 30; selecting acts on the current row, so the cursor is
    // moved first.
    ds->SetRecNo(recNo);
    grid.SelectedRows()->SetCurrentRowSelected(true);
  }
  ASSERT_EQ(grid.SelectedRows()->Count(), 3);
  // Row 2 is not selected: its ID 10 must stay out of the result, and the cursor must be back on
  // it afterwards.
  ds->SetRecNo(2);
  ids.AssignSelectedRows(&grid, u"ID", false);
  EXPECT_EQ(Ids(ids), "40,30,20");
  ids.AssignSelectedRows(&grid, u"ID", true);
  EXPECT_EQ(Ids(ids), "20,30,40");
  EXPECT_EQ(ds->RecNo(), 2);
  EXPECT_FALSE(ds->ControlsDisabled());

  // An empty dataset without selection gives nothing.
  auto empty = Table({});
  source.SetDataSet(empty.get());
  // The selection made in the former dataset must not carry over, or its bookmarks would be used
  // on this one.
  EXPECT_EQ(grid.SelectedRows()->Count(), 0);
  ids.AssignSelectedRows(&grid, u"ID", false);
  EXPECT_TRUE(ids.empty());
  // Raises with no row to read, because the field is looked up before the selection is counted.
  EXPECT_THROW(ids.AssignSelectedRows(&grid, u"NOPE", false), EDatabaseError);
}

TEST(RecordId, VectorAndSetCommaText) {
  struct Case {
    const char16_t* text;
    // Keeps the order and the duplicates of the text, up to the first empty item.
    const char* vector;  // CIDs
    // The same items in ascending order, each once.
    const char* set;     // CIDSet
  } cases[] = {
      {u"1, 2,3", "1,2,3", "1,2,3"},
      {u"1,,2", "1", "1"},
      {u"", "", ""},
      {u"5,1,3,1", "5,1,3,1", "1,3,5"},
      {u" -4 ,5000000000", "-4,5000000000", "-4,5000000000"},
  };
  for (const Case& c : cases) {
    CIDs v;
    // Must not show up in the result, since setting the text replaces the content.
    v.Add(77);
    v.setCommaText(c.text);
    EXPECT_EQ(Ids(v), c.vector) << S(c.text);
    CIDSet s;
    s.setCommaText(c.text);
    EXPECT_EQ(Ids(s), c.set) << S(c.text);
    EXPECT_EQ(S(v.getCommaText()), c.vector);
  }
  CIDs v;
  EXPECT_THROW(v.setCommaText(u"1,x,3"), EConvertError);
  // The 1 was added before x was refused, and 3 was never reached.
  EXPECT_EQ(Ids(v), "1");

  CIDSet s;
  s.setCommaText(u"5,3,1");
  // The index counts in sorted order, 1,3,5, not in the order of the text.
  EXPECT_EQ(s.IndexOf(3), 1);
  EXPECT_EQ(s.IndexOf(4), -1);
  EXPECT_EQ(S(s.getCommaText()), "1,3,5");
  s.clear();
  EXPECT_EQ(s.getCount(), 0);
  EXPECT_EQ(Ids(CIDs(kBig)), std::to_string(kBig));
}

TEST(RecordId, DequeParser) {
  struct Good {
    const char* text;
    // What the deque holds and also the text it gives back: "+4" returns as 4 and the empty item
    // in "1,,2" as 0.
    const char* ids;
  } good[] = {
      {"12,34", "12,34"}, {"1,2 ", "1,2"}, {"-5", "-5"}, {"1,,2", "1,0,2"}, {"12,", "12"}, {" 7 ", "7"},
      {"", ""}, {"+4", "4"}, {"9223372036854775807", "9223372036854775807"},
      {"-9223372036854775808", "-9223372036854775808"}, {",5", "0,5"}, {"5000000000", "5000000000"},
  };
  for (const Good& g : good) {
    CIDDeque d;
    // Replaced by every text, even the empty one.
    d.Add(1);
    d.setCommaText(UnicodeString(g.text));
    EXPECT_EQ(Ids(d), g.ids) << g.text;
    // The narrow form runs through the same parser template and has to agree with the wide one.
    d.setAnsiCommaText(System::AnsiString(g.text));
    EXPECT_EQ(Ids(d), g.ids) << g.text;
    EXPECT_EQ(std::string(d.getAnsiCommaText().c_str()), g.ids);
    EXPECT_EQ(S(d.getCommaText()), g.ids);
  }
  // Bad input is refused, naming the item; the numbers before it stay.
  struct Bad {
    const char* text;
    // The whole refused item in the quotes the message puts around it, so "1,2x,3" is expected to
    // name '2x' and not just the x.
    const char* item;
    // IDs completed before the bad item: 1 for "1,2x,3", none where the first item fails.
    const char* kept;
  } bad[] = {
      {"5-3", "'5-3'", ""},       {"1,2x,3", "'2x'", "1"},   {"1 2", "'1 2'", ""},
      {"-", "'-'", ""},           {"--5", "'--5'", ""},      {"7,a", "'a'", "7"},
      {"- 3", "'- 3'", ""},       {"9223372036854775808", "'9223372036854775808'", ""},
      {"-9223372036854775809", "'-9223372036854775809'", ""}, {"99999999999999999999", "'99999999999999999999'", ""},
  };
  for (const Bad& b : bad) {
    for (int pass = 0; pass < 2; ++pass) {
      CIDDeque d;
      // A plain throw check would not let the message be inspected, so the exception is caught by
      // hand and getting past the call counts as a failure.
      try {
        if (pass == 0)
          d.setCommaText(UnicodeString(b.text));
        else
          d.setAnsiCommaText(System::AnsiString(b.text));
        ADD_FAILURE() << b.text << " accepted as " << Ids(d);
      } catch (const EConvertError& e) {
        EXPECT_NE(S(e.Message).find(b.item), std::string::npos) << S(e.Message);
      }
      EXPECT_EQ(Ids(d), b.kept) << b.text;
    }
  }

  CIDDeque d;
  // No terminating zero, so the parser has to go by the length it is given.
  const unsigned char bytes[] = {'1', ';', '2', ';', '3'};
  d.Add(9);
  d.AddAnsiTextIDsOf(System::DynamicArray<unsigned char>(bytes, 5), ';');
  EXPECT_EQ(Ids(d), "9,1,2,3");
  d.SetAnsiTextIDsOf(System::DynamicArray<unsigned char>(bytes, 5), ';');
  EXPECT_EQ(Ids(d), "1,2,3");
  // With "," as separator the ";" is an ordinary character right after the 1, and so not part of a
  // number.
  EXPECT_THROW(d.SetAnsiTextIDsOf(System::DynamicArray<unsigned char>(bytes, 5), ','), EConvertError);
  // No bytes to parse, but the earlier 1,2,3 must still be cleared.
  d.SetAnsiTextIDsOf(System::DynamicArray<unsigned char>(), ';');
  EXPECT_EQ(d.getCount(), 0);

  d.setCommaText(u"4,5,4");
  // 4 stands at 0 and 2; the search from the front returns the first.
  EXPECT_EQ(d.FirstIndexOf(4), 0);
  EXPECT_EQ(d.FirstIndexOf(5), 1);
  EXPECT_EQ(d.FirstIndexOf(6), -1);
}

TEST(RecordId, VarToID) {
  Variant two = System::VarArrayCreate({0, 1}, System::varVariant);
  two.PutElement(0, Variant(1));
  two.PutElement(1, Variant(2));
  // A single element at index 3 shows that the element is read at the array's own lower bound and
  // not at 0.
  Variant offset = System::VarArrayCreate({3, 3}, System::varVariant);
  offset.PutElement(3, Variant(static_cast<long long>(kBig)));
  // An array in an array, each with one element, so 8 is reached by unwrapping twice.
  Variant nested = System::VarArrayOf({System::VarArrayOf({Variant(8)})});
  struct Case {
    const char* what;
    Variant v;
    // 0 stands for everything without a usable ID: a failed conversion, null, or an array of more
    // or fewer than one element.
    int64_t id;
  } cases[] = {
      {"one element", System::VarArrayOf({Variant(42)}), 42},
      {"two elements", two, 0},
      {"low bound 3", offset, kBig},
      {"nested", nested, 8},
      {"empty array", System::VarArrayCreate({0, -1}, System::varVariant), 0},
      {"text 17", Variant(UnicodeString(u"17")), 17},
      {"bad text", Variant(UnicodeString(u"x7")), 0},
      {"null", Variant::Null(), 0},
      {"empty", Variant(), 0},
      {"int64", Variant(static_cast<long long>(-kBig)), -kBig},
      {"double", Variant(3.0), 3},
  };
  for (const Case& c : cases) EXPECT_EQ(DB::VarToID(c.v), c.id) << c.what;
}

TEST(RecordId, FieldsAndParameters) {
  // Parameters.
  TParam p;
  DB::SetID(&p, kBig);
  // The setter also decides the parameter's type: 64-bit here, ftInteger for the int overload
  // below.
  EXPECT_EQ(p.DataType(), ftLargeint);
  EXPECT_EQ(DB::GetID(&p), kBig);
  DB::SetID(&p, 12);
  EXPECT_EQ(p.DataType(), ftInteger);
  EXPECT_EQ(DB::GetID(&p), 12);
  // Text parameters are converted when read, and must keep all digits above 2^32.
  p.SetAsString(u"5000000000");
  EXPECT_EQ(DB::GetID(&p), kBig);
  p.SetAsString(u"12a");
  EXPECT_THROW(DB::GetID(&p), EConvertError);
  struct BlobCase {
    TFieldType type;
    bool blob;
  } blobs[] = {{ftMemo, true}, {ftBlob, true}, {ftWideMemo, true}, {ftOraClob, true}, {ftGraphic, true},
               {ftString, false}, {ftWideString, false}, {ftLargeint, false}, {ftBytes, false}};
  for (const BlobCase& b : blobs) {
    // Only the type is changed, no value is bound, as the answer depends on the type alone.
    p.SetDataType(b.type);
    EXPECT_EQ(DB::IsBlob(&p), b.blob) << int(b.type);
  }

  // Fields.
  auto ds = Table({kBig});
  TField* id = ds->FieldByName(u"ID");
  EXPECT_TRUE(DB::IsBlob(ds->FieldByName(u"MEMO")));
  EXPECT_FALSE(DB::IsBlob(id));
  EXPECT_EQ(DB::GetID(ds.get(), u"ID"), kBig);
  // Returns 0 without looking up the name, in contrast to the unknown field on a real dataset
  // below.
  EXPECT_EQ(DB::GetID(static_cast<TDataSet*>(nullptr), u"ID"), 0);
  EXPECT_THROW(DB::GetID(ds.get(), u"NOPE"), EDatabaseError);
  EXPECT_EQ(S(DB::IDToStr(id)), "5000000000");
  EXPECT_EQ(S(DB::IDToStr(-7)), "-7");
  EXPECT_EQ(S(DB::IDToStr(int64_t(-kBig))), "-5000000000");

  // The setters used below do not open an edit themselves.
  ds->Edit();
  DB::SetIDOrClear(id, 0);
  EXPECT_TRUE(id->IsNull());
  // A null field reads as 0, so storing 0 as null gives the same ID back.
  EXPECT_EQ(DB::GetID(id), 0);
  DB::SetIDOrClear(id, kBig + 1);
  EXPECT_EQ(id->AsLargeInt(), kBig + 1);
  DB::SetID(ds.get(), u"SMALL", 17);
  EXPECT_EQ(ds->FieldByName(u"SMALL")->AsInteger(), 17);
  ds->Post();

  EXPECT_EQ(DB::StrToID(UnicodeString(u"-5000000000")), -kBig);
  EXPECT_EQ(DB::StrToID(System::AnsiString("42")), 42);
  // A blank inside the digits is refused, not skipped.
  EXPECT_THROW(DB::StrToID(UnicodeString(u"4 2")), EConvertError);
  EXPECT_ANY_THROW(DB::StrToID(System::AnsiString("x")));
}

struct PostCounter {
  // Counts completed posts, which tells a copy that posted from one that left the record open.
  int count = 0;
  void AfterPost(TDataSet*) { ++count; }
};

TEST(RecordId, CopyBetweenFields) {
  struct Case {
    const char* what;
    const char* destField;
    // Also the state expected afterwards: the copy must leave the destination as it found it.
    TDataSetState start;  // of the destination
    int64_t value;
  } cases[] = {
      {"browsing: edits, copies, posts", "ID", dsBrowse, kBig},
      {"editing: only copies", "ID", dsEdit, kBig},
      {"inserting: only copies", "ID", dsInsert, kBig},
      {"to an integer field", "SMALL", dsBrowse, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dest = Table({1, 2});
    auto source = Table({c.value});
    // Puts the copy on record 1, away from the last one where Table leaves the cursor.
    dest->First();
    if (c.start == dsEdit) dest->Edit();
    if (c.start == dsInsert) dest->Append();
    PostCounter posts;
    // Attached after Table has posted its own records, so that only posts made by the copy are
    // counted.
    dest->SetAfterPost(TDataSetNotifyEvent(&posts, &PostCounter::AfterPost));
    DB::SetID(dest.get(), UnicodeString(c.destField), source.get(), u"ID");
    EXPECT_EQ(dest->FieldByName(UnicodeString(c.destField))->AsLargeInt(), c.value);
    EXPECT_EQ(dest->State(), c.start);
    // One post when the copy opened the edit itself, none when the record was already being edited
    // or inserted.
    EXPECT_EQ(posts.count, c.start == dsBrowse ? 1 : 0);
  }
  // An empty destination gets a new record.
  auto dest = Table({});
  auto source = Table({kBig});
  DB::SetID(dest->FieldByName(u"ID"), source->FieldByName(u"ID"));
  // The edit on an empty dataset became an insert, and the post turned it into the single record.
  EXPECT_EQ(dest->RecordCount(), 1);
  EXPECT_EQ(dest->State(), dsBrowse);
  EXPECT_EQ(DB::GetID(dest.get(), u"ID"), kBig);
  // A 64-bit ID does not fit an integer field: refused, not cut.
  auto small = Table({1});
  // The source is a 64-bit field, so the copy takes the 64-bit route and the integer field's range
  // check rejects the value.
  EXPECT_ANY_THROW(DB::SetID(small->FieldByName(u"SMALL"), source->FieldByName(u"ID")));
  // 705032704 is what the field would hold if the upper 32 bits had been dropped silently.
  EXPECT_NE(small->FieldByName(u"SMALL")->AsLargeInt(), kBig & 0xffffffff);
}

}  // namespace
