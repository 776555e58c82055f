// The library's client dataset over people read from SQLite: aid fields that let an index
// order by a lookup and a calculated field, their values renewed by a refresh without
// logging changes, copied while a record is edited, restored switches after a failed walk;
// the data field names, the ini round trip, the compact locates and the index helpers.
#include "db/datasets/Db_clientdataset.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "db/datasets/Db_fieldclasses.h"
#include "io/Btl_ini_wininifile.h"
#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uniquery.h"
#include "platform/rtl/Rtl_palette.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using namespace Data::Db;
using DB::TDB_ClientDataSet;
using System::UnicodeString;
using System::Variant;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// Name, size and kind are settled before the field joins the dataset in the last step. Strings get
// a size of 20, the width used for the text columns of the test tables.
TField* AddField(TDataSet* ds, const char16_t* name, TFieldType type, TFieldKind kind = fkData) {
  TField* f = CreateFieldOfType(type, ds);
  f->SetFieldName(name);
  if (type == ftString) f->SetSize(20);
  f->SetFieldKind(kind);
  f->SetDataSet(ds);
  return f;
}

// The IDs of the records in the dataset's present order.
std::string Ids(TDataSet* ds) {
  // The walk leaves the cursor at the end, so a test that needs a certain record has to locate it
  // after calling this.
  std::string s;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    if (!s.empty()) s += ',';
    s += S(ds->FieldByName(u"ID")->AsString());
  }
  return s;
}

// Cities (ID, NAME) as lookup data; people (ID, NAME, CITY) read from an SQLite table,
// with the lookup field CITYNAME and the calculated field RANK (from ranks by ID).
struct People {
  QxTest::TempDir tmp;
  // Declared before people and therefore destroyed after it, since the lookup field of people
  // reads from this dataset.
  TClientDataSet cities{nullptr};
  TDB_ClientDataSet people{nullptr, true};
  // The ranks run against the IDs, so an order by rank (4,3,2,1) cannot be mistaken for the order
  // of addition.
  std::map<int, UnicodeString> ranks{{1, u"d"}, {2, u"c"}, {3, u"b"}, {4, u"a"}};

  void OnCalc(TDataSet* ds) {
    // An ID without a rank leaves RANK empty. This happens for a new record whose ID is not set
    // yet, and for ID 5, which one test appends.
    const auto it = ranks.find(ds->FieldByName(u"ID")->AsInteger());
    if (it != ranks.end()) ds->FieldByName(u"RANK")->SetAsString(it->second);
  }

  People() {
    cities.FieldDefs().Add(u"ID", ftInteger);
    cities.FieldDefs().Add(u"NAME", ftString, 20);
    cities.CreateDataSet();
    for (auto [id, name] : {std::pair{1, u"London"}, {2, u"Paris"}, {3, u"Oslo"}}) {
      cities.Append();
      cities.Fields(0)->SetAsInteger(id);
      cities.Fields(1)->SetAsString(name);
      cities.Post();
    }

    AddField(&people, u"ID", ftInteger);
    AddField(&people, u"NAME", ftString);
    AddField(&people, u"CITY", ftInteger);
    // CITY is looked up in the ID of cities and yields NAME: a person with CITY 2 shows "Paris".
    TField* city = AddField(&people, u"CITYNAME", ftString, fkLookup);
    city->SetLookupDataSet(&cities);
    city->SetKeyFields(u"CITY");
    city->SetLookupKeyFields(u"ID");
    city->SetLookupResultField(u"NAME");
    AddField(&people, u"RANK", ftString, fkCalculated);
    people.SetOnCalcFields(TDataSetNotifyEvent(this, &People::OnCalc));
    // SortingAid was passed to the constructor, so this call also adds $_CITYNAME and $_RANK to
    // the five fields above.
    people.CreateDataSet();

    { Data::Sqlite::TSQLiteConnection make(tmp.ufile("p.db")); }
    Uni::TUniConnection c(nullptr);
    c.SetProviderName(u"SQLite");
    c.SetDatabase(tmp.ufile("p.db"));
    c.Connect();
    QxTest::UniExec(c, u"CREATE TABLE P (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), CITY INTEGER)");
    // By city name this makes Anna and Dirk Paris, Bert London and Cleo Oslo; the expected orders
    // in the tests follow from it.
    QxTest::UniExec(c, u"INSERT INTO P VALUES (1, 'Anna', 2), (2, 'Bert', 1), (3, 'Cleo', 3), (4, 'Dirk', 2)");
    Uni::TUniQuery q(nullptr);
    q.SetConnection(&c);
    q.SQL()->SetText(u"SELECT ID, NAME, CITY FROM P ORDER BY ID");
    q.Open();
    for (; !q.Eof(); q.Next()) {
      people.Append();
      // Just the three stored columns are copied; the lookup, the rank and their aid values are
      // computed while each record is filled.
      for (const char16_t* name : {u"ID", u"NAME", u"CITY"})
        people.FieldByName(name)->SetAsVariant(q.FieldByName(name)->AsVariant());
      people.Post();
    }
    q.Close();
    c.Disconnect();
    // The appended records are in the change log until now. Merging them lets the tests read a
    // later ChangesPending as an effect of their own steps.
    people.CommitChanges();
  }

  // Touches cities alone, so the copies stored in people keep the old name until something
  // refreshes them.
  void RenameCity(int id, const char16_t* name) {
    cities.Locate(u"ID", id, TLocateOptions());
    cities.Edit();
    cities.FieldByName(u"NAME")->SetAsString(name);
    cities.Post();
  }
};

TEST(ClientDataSetAid, IndexOverAidFieldsOrdersByLookupAndCalculatedValues) {
  People p;
  ASSERT_EQ(p.people.AidFields().size(), 2u);
  EXPECT_TRUE(p.people.AidFields().HasLookup());
  // ID serves as the tie-breaker: records 1 and 4 are both in Paris, and 1 has to come first.
  p.people.AddIndex(u"BYCITY", u"$_CITYNAME;ID", TIndexOptions());
  p.people.SetIndexName(u"BYCITY");
  EXPECT_EQ(Ids(&p.people), "2,3,1,4");  // London, Oslo, Paris, Paris
  p.people.SetIndexFieldNames(u"$_RANK");
  EXPECT_EQ(Ids(&p.people), "4,3,2,1");

  // New lookup values reach the order only through a refresh of the aid values, which
  // returns to the current record's ID and logs nothing.
  p.RenameCity(2, u"Amsterdam");
  // "a0" sorts between "a" and "b", so after the refresh record 1 belongs directly behind record
  // 4.
  p.ranks[1] = u"a0";
  p.people.SetIndexName(u"BYCITY");
  // The index still reads the stored copies, in which records 1 and 4 are in Paris.
  EXPECT_EQ(Ids(&p.people), "2,3,1,4");
  // Ids has left the cursor at the end. Record 3 is chosen so that the check below shows a real
  // return to it and not just a stop at the end of the walk.
  p.people.Locate(u"ID", 3, TLocateOptions());
  p.people.RefreshAidFields();
  EXPECT_EQ(p.people.FieldByName(u"ID")->AsInteger(), 3);
  EXPECT_EQ(p.people.State(), dsBrowse);
  EXPECT_FALSE(p.people.ChangesPending());
  EXPECT_TRUE(p.people.LogChanges());
  EXPECT_EQ(S(p.people.IndexName()), "BYCITY");
  // Amsterdam (1 and 4) now comes before London (2) and Oslo (3).
  EXPECT_EQ(Ids(&p.people), "1,4,2,3");
  p.people.SetIndexFieldNames(u"$_RANK");
  // The ranks are now a for 4, a0 for 1, b for 3 and c for 2.
  EXPECT_EQ(Ids(&p.people), "4,1,3,2");
}

TEST(ClientDataSetAid, EditedRecordTakesItsAidValuesWithItsPost) {
  People p;
  p.people.SetIndexFieldNames(u"$_CITYNAME;ID");
  p.people.Locate(u"ID", 2, TLocateOptions());
  p.people.Edit();
  p.people.FieldByName(u"CITY")->SetAsInteger(3);
  // Checked before Post: the change of CITY recomputes the lookup, and the copy follows within the
  // same edit.
  EXPECT_EQ(S(p.people.FieldByName(u"$_CITYNAME")->AsString()), "Oslo");
  p.people.Post();
  EXPECT_EQ(Ids(&p.people), "2,3,1,4");  // Oslo, Oslo, Paris, Paris

  p.people.Append();
  p.people.FieldByName(u"ID")->SetAsInteger(5);
  p.people.FieldByName(u"CITY")->SetAsInteger(1);
  p.people.Post();
  // Record 5 is in London, which sorts before Oslo and Paris. Its aid value was written during the
  // insert, with no refresh.
  EXPECT_EQ(Ids(&p.people), "5,2,3,1,4");

  // Without automatic copies the edited record keeps its stored aid value.
  p.people.setAutoCalcAidFields(false);
  p.people.Locate(u"ID", 4, TLocateOptions());
  p.people.Edit();
  p.people.FieldByName(u"CITY")->SetAsInteger(1);
  p.people.Post();
  // The record now has CITY 1, London, while its copy still says Paris, so it also keeps its last
  // place in the index.
  EXPECT_EQ(S(p.people.FieldByName(u"$_CITYNAME")->AsString()), "Paris");
  EXPECT_EQ(Ids(&p.people), "5,2,3,1,4");
}

TEST(ClientDataSetAid, RefreshWithoutProviderRenewsAidValuesOnTheSameRecord) {
  People p;
  p.people.SetIndexFieldNames(u"$_CITYNAME;ID");
  p.people.Locate(u"ID", 1, TLocateOptions());
  p.RenameCity(2, u"Bergen");
  // No provider is attached, so the refresh consists of the walk over the aid values and the
  // return to the bookmarked record.
  p.people.Refresh();
  EXPECT_EQ(p.people.FieldByName(u"ID")->AsInteger(), 1);
  EXPECT_EQ(p.people.State(), dsBrowse);
  EXPECT_FALSE(p.people.ChangesPending());
  EXPECT_EQ(Ids(&p.people), "1,4,2,3");  // Bergen, Bergen, London, Oslo
}

// Stops the walk at the second record: before it is edited, or while its copy is written.
struct Breaker {
  int calls = 0;
  // Runs when the dataset is asked to go into edit, so the exception meets a record that is still
  // in browse state.
  void BeforeEdit(TDataSet*) { Count(); }
  // Runs while a value is being assigned, so here the exception leaves the record in edit and the
  // walk has to cancel it.
  void Validate(TField*) { Count(); }
  void Count() {
    // The first record gets through and is posted; the failure on the second therefore comes in
    // the middle of the walk.
    if (++calls == 2) throw EDatabaseError(u"refused");
  }
};

TEST(ClientDataSetAid, FailedWalkRestoresIndexLogAndState) {
  for (bool inEdit : {false, true}) {
    People p;
    // The two rounds also cover both ways of restoring the order: by field names in the first, and
    // by an empty index name in the second.
    const char16_t* index = inEdit ? u"" : u"$_RANK";
    p.people.SetIndexFieldNames(index);
    // Each rank changes, for example "d" to "zd", so every record differs from its copy and has to
    // be edited.
    for (auto& r : p.ranks) r.second = u"z" + r.second;
    Breaker breaker;
    if (inEdit)
      p.people.FieldByName(u"$_RANK")->SetOnValidate(TFieldNotifyEvent(&breaker, &Breaker::Validate));
    else
      p.people.SetBeforeEdit(TDataSetNotifyEvent(&breaker, &Breaker::BeforeEdit));
    EXPECT_THROW(p.people.RefreshAidFields(), EDatabaseError);
    EXPECT_EQ(p.people.IndexFieldNames(), UnicodeString(index)) << inEdit;
    EXPECT_EQ(S(p.people.IndexName()), "") << inEdit;
    EXPECT_TRUE(p.people.LogChanges()) << inEdit;
    EXPECT_EQ(p.people.State(), dsBrowse) << inEdit;
    EXPECT_FALSE(p.people.IsRefreshingAidFields()) << inEdit;
    EXPECT_FALSE(p.people.ControlsDisabled()) << inEdit;
    // The first record's copy was posted with the log off and the second was cancelled, so neither
    // counts as a change.
    EXPECT_FALSE(p.people.ChangesPending()) << inEdit;

    // With both handlers taken away, the same dataset must complete the walk that failed before.
    p.people.FieldByName(u"$_RANK")->SetOnValidate(TFieldNotifyEvent());
    p.people.SetBeforeEdit(TDataSetNotifyEvent());
    p.people.RefreshAidFields();
    p.people.SetIndexFieldNames(u"$_RANK");
    p.people.First();
    // Record 4 had the lowest rank, "a", which the prefix has turned into "za".
    EXPECT_EQ(S(p.people.FieldByName(u"$_RANK")->AsString()), "za") << inEdit;
    EXPECT_FALSE(p.people.ChangesPending()) << inEdit;
  }
}

TEST(ClientDataSetAid, OnlyVisibleCalculatedAndLookupFieldsGetAidFields) {
  // Which fields are made by which creation, over one ID field and an optional hidden or
  // visible calculated field.
  struct Case {
    const char* what;
    bool calc, visible, ownClass, sortingAid;
    // The expected field names in creation order, joined by commas; an aid field comes after its
    // source.
    const char* fields;
  } cases[] = {
      {"no calculated field", false, true, true, true, "ID"},
      {"hidden calculated field", true, false, true, true, "ID,C"},
      {"visible calculated field", true, true, true, true, "ID,C,$_C"},
      {"without SortingAid", true, true, true, false, "ID,C"},
      {"plain client dataset", true, true, false, true, "ID,C"},
  };
  for (const Case& c : cases) {
    // For the plain client dataset the sortingAid value of the case has no effect.
    std::unique_ptr<TClientDataSet> ds(c.ownClass ? new TDB_ClientDataSet(nullptr, c.sortingAid)
                                                  : new TClientDataSet(nullptr));
    AddField(ds.get(), u"ID", ftInteger);
    if (c.calc) AddField(ds.get(), u"C", ftString, fkCalculated)->SetVisible(c.visible);
    // Called through the base class pointer, which is the situation the free function is made for.
    DB::CreateDataSet(ds.get());
    System::Classes::TStringList names;
    ds->GetFieldNames(&names);
    EXPECT_EQ(S(names.CommaText()), c.fields) << c.what;
    ds->Append();
    ds->Fields(0)->SetAsInteger(1);
    ds->Post();
    if (auto* own = dynamic_cast<TDB_ClientDataSet*>(ds.get())) {
      own->CommitChanges();
      // Where a case has no aid fields this returns at once; either way the log must stay empty.
      own->RefreshAidFields();
      EXPECT_FALSE(own->ChangesPending()) << c.what;
    }
  }

  // The fields point to each other; building again finds the aid field made before.
  TDB_ClientDataSet ds(nullptr);
  AddField(&ds, u"ID", ftInteger);
  TField* calc = AddField(&ds, u"C", ftString, fkCalculated);
  ds.CreateAidFields();
  EXPECT_TRUE(ds.getSortingAid());
  EXPECT_FALSE(ds.AidFields().HasLookup());
  TField* aid = ds.FieldByName(u"$_C");
  EXPECT_EQ(reinterpret_cast<TField*>(aid->Tag()), calc);
  EXPECT_EQ(reinterpret_cast<TField*>(calc->Tag()), aid);
  EXPECT_FALSE(aid->Visible());
  EXPECT_EQ(aid->FieldKind(), fkData);
  // This call and Clear each run Build again. Three fields (ID, C, $_C) and the same aid pointer
  // show that nothing is made twice.
  ds.CreateDataSet();
  ds.Clear();
  EXPECT_EQ(ds.FieldCount(), 3);
  ASSERT_EQ(ds.AidFields().size(), 1u);
  EXPECT_EQ(ds.AidFields()[0], aid);
}

struct UpperName {
  void Calc(TDataSet* d) { d->FieldByName(u"UPPER")->SetAsString(d->FieldByName(u"NAME")->AsString().UpperCase()); }
};

TEST(ClientDataSetAid, DefinitionsGainTheAidColumns) {
  // Data fields from definitions beside a persistent calculated field.
  UpperName upper;
  TDB_ClientDataSet ds(nullptr, true);
  // Lets the data fields come from the definitions although the persistent field UPPER already
  // exists.
  ds.FieldOptions().AutoCreateMode = acCombineComputed;
  ds.FieldDefs().Add(u"ID", ftLargeint);
  ds.FieldDefs().Add(u"NAME", ftString, 10);
  AddField(&ds, u"UPPER", ftString, fkCalculated);
  ds.SetOnCalcFields(TDataSetNotifyEvent(&upper, &UpperName::Calc));
  ds.CreateDataSet();
  // Shows that the GetFieldClass overrides are used for fields made from definitions.
  EXPECT_NE(dynamic_cast<TLargeintFieldEx*>(ds.FieldByName(u"ID")), nullptr);
  for (auto [id, name] : {std::pair{1, u"b"}, {2, u"A"}, {3, u"c"}}) {
    ds.Append();
    ds.FieldByName(u"ID")->SetAsInteger(id);
    ds.FieldByName(u"NAME")->SetAsString(name);
    ds.Post();
  }
  ds.SetIndexFieldNames(u"$_UPPER");
  // The upper-case names are B, A and C for the IDs 1, 2 and 3. Ordered by NAME itself, the case
  // of the letters could matter.
  EXPECT_EQ(Ids(&ds), "2,1,3");
}

TEST(ClientDataSetIni, DataFieldNamesLeaveOutAidFieldsOnly) {
  People p;
  AddField(&p.people, u"$X", ftInteger);  // not an aid field: its Tag is 0
  p.people.CreateDataSet();
  System::Classes::TStringList names;
  // An entry left in the list must be gone afterwards, because the method clears the list first.
  names.Add(u"stale");
  p.people.GetDataFieldNames(&names);
  EXPECT_EQ(S(names.CommaText()), "ID,NAME,CITY,$X");
}

TEST(ClientDataSetIni, RoundTripKeepsDataFieldsAndRebuildsAidValues) {
  People p;
  QxTest::TempDir tmp;
  BTL::CWIN_IniFile ini(tmp.ufile("people.ini"));
  p.people.SaveToIni(&ini, u"People");
  EXPECT_FALSE(p.people.IsSavingToIni());
  // Writes the section to disk, since the next line reads the bytes of the file and not the ini
  // object.
  ini.Flush();
  const std::string text = QxTest::ReadBytes(tmp.file("people.ini"));
  EXPECT_NE(text.find("FieldNames=[ID,NAME,CITY]"), std::string::npos) << text;

  // This fixture already holds the same four people; the load must replace them, or each ID would
  // appear twice below.
  People q;
  q.people.LoadFromIni(&ini, u"People");
  EXPECT_FALSE(q.people.IsLoadingFromIni());
  EXPECT_FALSE(q.people.ControlsDisabled());
  // The ini section holds no aid values, so this order proves that they were computed again during
  // the load, without a refresh.
  q.people.SetIndexFieldNames(u"$_CITYNAME;ID");
  EXPECT_EQ(Ids(&q.people), "2,3,1,4");
}

TEST(ClientDataSetLocate, CompactLocatesLookupsAndIdBookmarks) {
  People p;
  // CITY 2 fits Anna and Dirk; the second key picks out Dirk, ID 4.
  EXPECT_TRUE(p.people.LocateEx(u"CITY", 2, u"NAME", UnicodeString(u"Dirk")));
  EXPECT_EQ(p.people.getIdBookmark(), 4);
  EXPECT_TRUE(p.people.LocateEx(u"NAME", UnicodeString(u"Bert")));
  EXPECT_EQ(p.people.getIdBookmark(), 2);
  // Each value occurs in the table, but not all three in one record, so there is no match.
  EXPECT_FALSE(p.people.LocateEx(u"CITY", 2, u"NAME", UnicodeString(u"Dirk"), u"ID", 1));
  EXPECT_TRUE(p.people.LocateEx(u"CITY", 2, u"NAME", UnicodeString(u"Anna"), u"ID", 1));
  EXPECT_EQ(p.people.getIdBookmark(), 1);

  EXPECT_EQ(S(System::VarToStr(p.people.LookupEx(u"ID", 3, u"NAME"))), "Cleo");
  EXPECT_EQ(S(System::VarToStr(p.people.LookupEx(u"CITY", 2, u"ID", 4, u"NAME"))), "Dirk");
  // A lookup without a match gives Null.
  EXPECT_TRUE(System::Variants::VarIsNull(p.people.LookupEx(u"CITY", 2, u"ID", 4, u"NAME", UnicodeString(u"x"),
                                                              u"NAME")));
  EXPECT_EQ(p.people.getIdBookmark(), 1) << "a lookup does not move";

  p.people.setIdBookmark(3);
  EXPECT_EQ(p.people.getIdBookmark(), 3);
  // No record has the ID 99, so the cursor stays on 3.
  p.people.setIdBookmark(99);
  EXPECT_EQ(p.people.getIdBookmark(), 3);
}

TEST(ClientDataSetIndexes, ContainsAndDeleteIndex) {
  People p;
  p.people.AddIndex(u"ByName", u"NAME", TIndexOptions());
  EXPECT_TRUE(DB::ContainsIndex(&p.people, u"BYNAME"));
  // The client dataset's built-in order is listed among its index names too, and is found in any
  // letter case.
  EXPECT_TRUE(DB::ContainsIndex(&p.people, u"default_order"));
  EXPECT_FALSE(DB::ContainsIndex(&p.people, u"ByCity"));
  EXPECT_NO_THROW(DB::DeleteIndex(&p.people, u"ByCity"));
  DB::DeleteIndex(&p.people, u"byname");
  EXPECT_FALSE(DB::ContainsIndex(&p.people, u"ByName"));
}

TEST(ClientDataSetRegistration, PaletteAndPublishedDefaults) {
  Db_clientdataset::Register();
  const auto page = System::Classes::RegisteredComponents(u"TVR_DB");
  // The static initializer has registered the class already; the explicit call above must not add
  // it a second time.
  EXPECT_EQ(std::count(page.begin(), page.end(), TDB_ClientDataSet::StaticClass()), 1);
  TDB_ClientDataSet ds(nullptr);
  EXPECT_FALSE(ds.getSortingAid());
  EXPECT_TRUE(ds.getAutoCalcAidFields());
  EXPECT_TRUE(System::Typinfo::IsPublishedProp(&ds, u"SortingAid"));
  EXPECT_TRUE(System::Typinfo::IsPublishedProp(&ds, u"AutoCalcAidFields"));
}

}  // namespace
