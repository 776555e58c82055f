// The filter destinations: combining two filter texts, a client dataset's own Filter, a real
// query's select builder on SQLite and embedded Firebird (the SQL and the rows read back),
// the error shown for a broken filter, the current field of a grid and the keep-cursor flag
// of each grid kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/access/Db_dberror.h"
#include "db/access/Db_errordialog.h"
#include "db/access/Db_sqlselectbuilder.h"
#include "db/access/Udac_database.h"
#include "db/datasets/Db_realquery.h"
#include "db/filter/Db_afilterdestination.h"
#include "db/filter/Db_cfilterdatasetdestination.h"
#include "db/filter/Db_cfilterquerydestination.h"
#include "db/filter/Db_cfiltervclgriddestination.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_sqlite.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/FbServer.h"
#include "testsupport/Options2Grids.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using DB::CFilterCondition;
using DB::EFilterConditionType;
using QxTest::TestOptions2Grid;
using System::UnicodeString;
using System::Variant;
using System::Classes::TComponent;
using System::Classes::TStringList;
using Vcl::Dbgrids::TDBGrid;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// Joins the entries with commas and no leading comma, so one comparison checks content and order
// together.
std::string Lines(const TStringList& list) {
  std::string s;
  for (int i = 0; i < list.Count(); ++i) s += std::string(i ? "," : "") + S(list.Strings(i));
  return s;
}

// Records what reaches SetSqlFilter; throws when told to.
struct Recording : DB::AFilterDestination {
  std::vector<std::string> seen;
  bool throwPlain = false;
  // The exception comes before the push, so seen holds only the texts that were accepted.
  bool SetSqlFilter(const UnicodeString& filter, bool) override {
    if (throwPlain) throw System::Sysutils::Exception(u"no filter today");
    seen.push_back(S(filter));
    return true;
  }
  UnicodeString GetViewName() const override { return u"V"; }
};

// The second text comes first in the result: "A=1" with "B=2" gives "(B=2) AND (A=1)". Brackets
// appear only when both texts are there, and a null pointer counts the same as an empty second
// text.
TEST(FilterDestination, SetSqlFilter2JoinsTheTwoTexts) {
  const UnicodeString a = u"A=1", b = u"B=2", none;
  struct Case {
    const UnicodeString* filter;
    const UnicodeString* filter2;
    const char* expected;
  } cases[] = {
      {&a, &b, "(B=2) AND (A=1)"}, {&a, nullptr, "A=1"}, {&a, &none, "A=1"},
      {&none, &b, "B=2"},          {&none, nullptr, ""}, {&none, &none, ""},
  };
  for (const Case& c : cases) {
    // A fresh recorder for each case, so a size of 1 shows that SetSqlFilter is reached exactly
    // once, even when both texts are empty.
    Recording r;
    EXPECT_TRUE(r.SetSqlFilter2(*c.filter, c.filter2, false));
    ASSERT_EQ(r.seen.size(), 1u);
    EXPECT_EQ(r.seen[0], c.expected);
  }
  Recording r;
  EXPECT_TRUE(r.ClearSqlFilter(true));
  EXPECT_EQ(r.seen.at(0), "");
  // These are the answers of the base class for a destination that overrides only the two methods
  // above; the folder name falls back on the view name.
  EXPECT_EQ(S(r.GetFolderName()), "V");
  EXPECT_EQ(r.GetClassNo(), -1);
  EXPECT_EQ(r.GetRoDb(), nullptr);
  EXPECT_FALSE(r.GetKeepCursor());
  EXPECT_FALSE(r.SetPrimaryFilter(u"X=1", false));
  EXPECT_EQ(S(r.GetPrimaryFilter()), "");
}

// TrySetSqlFilter2 turns the exception into a message box and the result false. The box ends the
// text with a period that the exception did not have.
TEST(FilterDestination, AnotherExceptionShowsTheApplicationBoxAndGivesFalse) {
  Vcl::ScriptedUiDriver driver;
  Vcl::ScopedUiDriver scope(&driver);
  Recording r;
  r.throwPlain = true;
  EXPECT_FALSE(r.TrySetSqlFilter2(u"A=1", nullptr, false));
  ASSERT_EQ(driver.Log().size(), 1u);
  EXPECT_EQ(driver.Log()[0].kind, Vcl::UiKind::MessageBox);
  EXPECT_EQ(S(driver.Log()[0].text), "no filter today.");
}

// ID, NAME (label "Name"), GRP, CALC calculated; rows 1 Anna 1, 2 Bert 1, 3 NULL 2.
struct DataSetFixture {
  // The owner is declared before the dataset. Members are destroyed in reverse, so the dataset
  // leaves its owner before the owner is destroyed and is not freed a second time.
  TComponent form{nullptr};
  TClientDataSet ds{&form};
  TDataSource source{nullptr};
  DataSetFixture() {
    form.SetName(u"Form1");
    ds.SetName(u"Orders");
    struct Def {
      const char16_t* name;
      TFieldType type;
      TFieldKind kind;
    } defs[] = {{u"ID", ftInteger, fkData},
                {u"NAME", ftString, fkData},
                {u"GRP", ftInteger, fkData},
                {u"CALC", ftInteger, fkCalculated}};
    for (const Def& d : defs) {
      // A calculated field is not stored, so it gets a field object but no field definition.
      if (d.kind == fkData) ds.FieldDefs().Add(d.name, d.type, d.type == ftString ? 20 : 0);
      TField* f = CreateFieldOfType(d.type, &ds);
      f->SetFieldName(d.name);
      f->SetFieldKind(d.kind);
      if (d.type == ftString) f->SetSize(20);
      f->SetDataSet(&ds);
    }
    ds.FieldByName(u"NAME")->SetDisplayLabel(u"Name");
    // The fields are attached while the dataset is still closed; this call creates the storage and
    // opens it.
    ds.CreateDataSet();
    struct Row {
      int id;
      const char16_t* name;
      int grp;
    } rows[] = {{1, u"Anna", 1}, {2, u"Bert", 1}, {3, nullptr, 2}};
    for (const Row& r : rows) {
      ds.Append();
      ds.FieldByName(u"ID")->SetAsInteger(r.id);
      // Row 3 leaves NAME unassigned, which makes it the NULL the condition tests need.
      if (r.name) ds.FieldByName(u"NAME")->SetAsString(r.name);
      ds.FieldByName(u"GRP")->SetAsInteger(r.grp);
      ds.Post();
    }
    ds.First();
    source.SetDataSet(&ds);
  }
  // Columns NAME, GRP with the given one selected.
  void Bind(TDBGrid& grid, int selected) {
    grid.SetDataSource(&source);
    for (const char16_t* name : {u"NAME", u"GRP"}) grid.Columns()->Add()->SetFieldName(name);
    // Selected only after the columns exist, since the index refers to them.
    grid.SetSelectedIndex(selected);
  }
  // Moves the cursor through the whole dataset and leaves it at the end, so a test that needs a
  // current record must position it again afterwards.
  std::string Ids() {
    std::string s;
    for (ds.First(); !ds.Eof(); ds.Next())
      s += std::string(s.empty() ? "" : ",") + std::to_string(ds.FieldByName(u"ID")->AsInteger());
    return s;
  }
};

TEST(FilterDataSetDestination, FilterTextTwiceAndEmpty) {
  DataSetFixture f;
  DB::CFilterDataSetDestination d(&f.ds);
  EXPECT_TRUE(d.SetSqlFilter(u"GRP = 1", false));
  EXPECT_TRUE(f.ds.Filtered());
  EXPECT_EQ(f.Ids(), "1,2");
  // Filtered is switched off by hand so that the repeated text can be seen to change nothing: the
  // call gives false and does not switch it on again.
  f.ds.SetFiltered(false);
  EXPECT_FALSE(d.SetSqlFilter(u"GRP = 1", true)) << "the same text";
  EXPECT_FALSE(f.ds.Filtered()) << "Filtered is left alone";
  // A null second text passes the first one through as it stands, without brackets. ID > 1 then
  // leaves records 2 and 3.
  EXPECT_TRUE(d.SetSqlFilter2(u"ID > 1", nullptr, false));
  EXPECT_EQ(S(f.ds.Filter()), "ID > 1");
  EXPECT_TRUE(f.ds.Filtered());
  EXPECT_EQ(f.Ids(), "2,3");
  EXPECT_TRUE(d.ClearSqlFilter(false));
  EXPECT_FALSE(f.ds.Filtered());
  EXPECT_EQ(f.Ids(), "1,2,3");
  // The filter is already empty, so a second clear counts as the same text and gives false.
  EXPECT_FALSE(d.ClearSqlFilter(false));
}

TEST(FilterDataSetDestination, ViewNameFieldsValuesAndConditions) {
  DataSetFixture f;
  DB::CFilterDataSetDestination d(&f.ds);
  EXPECT_EQ(S(d.GetViewName()), "Form1.Orders");
  EXPECT_EQ(S(d.GetFolderName()), "Form1.Orders");
  // Without an owner the view name is the bare component name, with no owner part before a dot.
  TClientDataSet lonely(nullptr);
  lonely.SetName(u"Lonely");
  EXPECT_EQ(S(DB::CFilterDataSetDestination(&lonely).GetViewName()), "Lonely");

  TStringList list;
  // The old entry must be gone afterwards, which shows that the list is replaced and not appended
  // to.
  list.Add(u"stale");
  d.GetFieldNames(&list);
  EXPECT_EQ(Lines(list), "ID,NAME,GRP");
  // Each name carries its field as the object; index 1 is NAME.
  EXPECT_EQ(list.Objects(1), f.ds.FieldByName(u"NAME"));
  d.GetFieldLabels(&list);
  EXPECT_EQ(Lines(list), "ID,Name,GRP");

  EXPECT_TRUE(d.IsFieldFilterable(u"GRP"));
  EXPECT_FALSE(d.IsFieldFilterable(u"CALC"));
  EXPECT_FALSE(d.IsFieldFilterable(u"NOPE"));
  Variant v;
  EXPECT_FALSE(d.GetFieldValue(u"NOPE", v));
  EXPECT_TRUE(d.GetFieldValue(u"NAME", v));
  EXPECT_EQ(S(v.ToUnicodeString()), "Anna");

  // This destination was made from a dataset, so there is no grid to supply a current field and
  // the calls that ask for one give false.
  UnicodeString name;
  EXPECT_FALSE(d.GetCurFieldName(name)) << "no grid";
  EXPECT_FALSE(d.IsCurFieldFilterable());
  EXPECT_FALSE(d.GetCurFieldValue(v));
  EXPECT_FALSE(d.GetKeepCursor());

  CFilterCondition c;
  // A call that fails must leave the condition as it was, so the marker has to survive all three
  // refusals.
  c.FieldName = u"untouched";
  EXPECT_FALSE(d.GetFieldFilterCondition(c, u"CALC"));
  EXPECT_FALSE(d.GetFieldFilterCondition(c, u"NOPE"));
  EXPECT_FALSE(d.GetCurFieldFilterCondition(c));
  EXPECT_EQ(S(c.FieldName), "untouched");
  ASSERT_TRUE(d.GetFieldFilterCondition(c, u"NAME"));
  EXPECT_EQ(S(c.FieldName), "NAME");
  EXPECT_EQ(c.ConditionType, EFilterConditionType::Value);
  EXPECT_EQ(c.CompareOp, DB::EFilterCompareOp::Equal);
  EXPECT_EQ(c.LogicalOp, DB::EFilterLogicalOp::AND);
  EXPECT_FALSE(c.Flag);
  EXPECT_EQ(S(c.getStrValue()), "Anna");
  // The last row is record 3, whose NAME is NULL.
  f.ds.Last();
  ASSERT_TRUE(d.GetFieldFilterCondition(c, u"NAME"));
  // The type is Null here, whereas CFilterCondition::SetCondition gives Empty when it is filled
  // from a NULL field.
  EXPECT_EQ(c.ConditionType, EFilterConditionType::Null) << "a NULL value";
  EXPECT_TRUE(c.Value.IsNull());
}

TEST(FilterDataSetDestination, TheGridGivesTheCurrentField) {
  DataSetFixture f;
  TDBGrid grid(nullptr);
  // A grid without a data source yields no dataset and no current field instead of failing. The
  // real checks use a second destination, made after the grid is bound.
  DB::CFilterDataSetDestination empty(&grid);
  UnicodeString name;
  EXPECT_EQ(empty.getDataSet(), nullptr);
  EXPECT_FALSE(empty.GetCurFieldName(name)) << "no data source, no columns";
  // Column 1 of the grid is GRP, which is field 2 of the dataset, so the answer must come from the
  // grid's columns and not from the field order.
  f.Bind(grid, 1);
  DB::CFilterDataSetDestination d(&grid);
  EXPECT_EQ(d.getDataSet(), &f.ds);
  ASSERT_TRUE(d.GetCurFieldName(name));
  EXPECT_EQ(S(name), "GRP");
  Variant v;
  ASSERT_TRUE(d.GetCurFieldValue(v));
  EXPECT_EQ(int(v), 1);
  CFilterCondition c;
  ASSERT_TRUE(d.GetCurFieldFilterCondition(c));
  EXPECT_EQ(S(c.FieldName), "GRP");
  EXPECT_EQ(c.ConditionType, EFilterConditionType::Value);
}

// The cursor is kept only when the grid is one of the library's, its kind is DBGrid or CtlDBGrid,
// and the flag is set. A plain grid has no such flag to read, and the SM grid gives false although
// its flag is set.
TEST(FilterDestination, KeepCursorFollowsTheFlagOfLibraryDataGridsOnly) {
  using Kind = DB::IOptions2Grid::EGridKind;
  struct Case {
    const char* what;
    bool library;
    Kind kind;
    bool flag;
    bool keeps;
  } cases[] = {
      {"plain grid", false, Kind::DBGrid, true, false},
      {"data grid, default options", true, Kind::DBGrid, true, true},
      {"data grid without the flag", true, Kind::DBGrid, false, false},
      {"control grid", true, Kind::CtlDBGrid, true, true},
      {"control grid without the flag", true, Kind::CtlDBGrid, false, false},
      {"SM grid", true, Kind::SMGrid, true, false},
  };
  for (const Case& c : cases) {
    // The fixture is declared before the grid, so the grid is destroyed while its data source
    // still exists.
    DataSetFixture f;
    std::unique_ptr<TDBGrid> grid;
    if (c.library) {
      auto* g = new TestOptions2Grid(nullptr, c.kind);
      // The operator takes one element out of the default set and leaves the other options as they
      // are.
      if (!c.flag) g->setOptions2(DB::DefaultDBGridOptions2() >> kDG_FilterKeepCursor);
      grid.reset(g);
    } else {
      grid = std::make_unique<TDBGrid>(nullptr);
    }
    f.Bind(*grid, 0);
    // Both destination classes must give the same answer for the same grid.
    EXPECT_EQ(DB::CFilterDataSetDestination(grid.get()).GetKeepCursor(), c.keeps) << c.what;
    EXPECT_EQ(DB::CFilterVclGridDestination(grid.get()).GetKeepCursor(), c.keeps) << c.what;
  }
}

// T (ID, NAME, GRP): 1 Anna 1, 2 Bert 1, 3 Carl 2, 4 Dora 2, 5 NULL 3; on SQLite or Firebird.
class QueryDestination : public ::testing::TestWithParam<const char*> {
 protected:
  // Both branches create the same five rows, so each test can expect the same IDs from either
  // engine.
  QueryDestination() {
    if (std::string(GetParam()) == "Firebird") {
      QxTest::MakeFbDatabase(tmp_.path(), "q.fdb",
                             {u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), GRP INTEGER)",
                              u"INSERT INTO T VALUES (1, 'Anna', 1)", u"INSERT INTO T VALUES (2, 'Bert', 1)",
                              u"INSERT INTO T VALUES (3, 'Carl', 2)", u"INSERT INTO T VALUES (4, 'Dora', 2)",
                              u"INSERT INTO T VALUES (5, NULL, 3)"});
      db_.SetProviderName(u"InterBase");
      db_.SetDatabase(tmp_.ufile("q.fdb"));
    } else {
      // The connection is a temporary that ends with this statement, so the file is released
      // before db_ opens it.
      Data::Sqlite::TSQLiteConnection(tmp_.ufile("q.db"))
          .ExecScript(
              u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), GRP INTEGER);"
              u"INSERT INTO T VALUES (1, 'Anna', 1); INSERT INTO T VALUES (2, 'Bert', 1);"
              u"INSERT INTO T VALUES (3, 'Carl', 2); INSERT INTO T VALUES (4, 'Dora', 2);"
              u"INSERT INTO T VALUES (5, NULL, 3);");
      db_.SetProviderName(u"SQLite");
      db_.SetDatabase(tmp_.ufile("q.db"));
    }
    db_.Connect();
    q_.SetConnection(&db_);
    q_.SetKeyFields(u"ID");
    // Table and sorting are set as one change before the query is opened. Sorting by ID makes the
    // order of the rows, and with it the expected strings, certain.
    q_.BeginSQLChange();
    q_.setSQL_Table(u"T");
    q_.setSQL_Sorting(u"ID");
    q_.setSQL_Sorted(true);
    q_.EndSQLChange(false);
    q_.Open();
  }
  std::string Ids() {
    std::string s;
    for (q_.First(); !q_.Eof(); q_.Next())
      s += std::string(s.empty() ? "" : ",") + std::to_string(q_.FieldByName(u"ID")->AsInteger());
    return s;
  }
  std::string Sql() { return S(q_.SQL()->Text()); }
  // Reads the record the cursor stands on. Ids moves the cursor, so this has to be called before
  // it.
  int CurrentID() { return q_.FieldByName(u"ID")->AsInteger(); }
  DB::ASQLSelectBuilder* Builder() { return q_.getSQLBuilder(); }

  // The order matters on destruction: the query goes first, then its connection, and the directory
  // with the database file last.
  QxTest::TempDir tmp_;
  TUDAC_Database db_{nullptr};
  DB::TDB_RealQuery q_{nullptr};
};

TEST_P(QueryDestination, FilterAndPrimaryFilterReachTheSelect) {
  DB::CFilterQueryDestination d(&q_);
  ASSERT_NE(d.getQuery(), nullptr);
  EXPECT_EQ(S(d.GetViewName()), "T");
  UnicodeString name;
  EXPECT_FALSE(d.GetCurFieldName(name)) << "a query has no current field";
  EXPECT_EQ(Ids(), "1,2,3,4,5");

  // Ids above left the cursor at the end. Record 3 has GRP 2 and so survives the filter, which
  // makes keeping the cursor on it possible.
  ASSERT_TRUE(q_.Locate(u"ID", Variant(3), {}));
  EXPECT_TRUE(d.SetSqlFilter(u"GRP = 2", true));
  EXPECT_TRUE(q_.Active());
  EXPECT_EQ(CurrentID(), 3) << "kept on the record";
  EXPECT_EQ(S(Builder()->SQL_Filter()), "GRP = 2");
  EXPECT_TRUE(Builder()->SQL_Filtered());
  EXPECT_NE(Sql().find("GRP = 2"), std::string::npos) << Sql();
  EXPECT_EQ(Ids(), "3,4");

  // The primary filter is combined with the one already set: GRP = 2 leaves 3 and 4, ID > 3 leaves
  // 4 and 5, and only 4 meets both.
  EXPECT_TRUE(d.SetPrimaryFilter(u"ID > 3", false));
  EXPECT_EQ(S(d.GetPrimaryFilter()), "ID > 3");
  EXPECT_EQ(Ids(), "4");

  const UnicodeString primary = u"ID < 3";
  // Unlike the base class, the query destination does not join the texts: the first goes to the
  // builder's filter and the second to its primary filter, each replacing what was there.
  EXPECT_TRUE(d.SetSqlFilter2(u"GRP = 1", &primary, false));
  EXPECT_EQ(S(Builder()->SQL_Filter()), "GRP = 1") << "not joined into one text";
  EXPECT_EQ(S(Builder()->SQL_PrimaryFilter1()), "ID < 3");
  EXPECT_TRUE(q_.Active());
  EXPECT_EQ(Ids(), "1,2");

  EXPECT_TRUE(d.ClearSqlFilter(false));
  // GRP = 1 is gone, but ID < 3 still limits the rows to 1 and 2.
  EXPECT_EQ(Ids(), "1,2") << "the primary filter stays";
  EXPECT_TRUE(d.SetPrimaryFilter(u"", false));
  EXPECT_EQ(Ids(), "1,2,3,4,5");

  q_.Close();
  // The filter is stored in the builder while the query is closed and takes effect at the next
  // Open, where GRP = 3 leaves record 5.
  EXPECT_TRUE(d.SetSqlFilter2(u"GRP = 3", nullptr, false));
  EXPECT_FALSE(q_.Active()) << "a closed query stays closed";
  EXPECT_EQ(S(Builder()->SQL_PrimaryFilter1()), "") << "no second text: primary filter unchanged";
  q_.Open();
  EXPECT_EQ(Ids(), "5");
}

TEST_P(QueryDestination, FieldsOfTheQueryAndTheGridColumn) {
  TDataSource source(nullptr);
  source.SetDataSet(&q_);
  TestOptions2Grid grid(nullptr, DB::IOptions2Grid::CtlDBGrid);
  grid.SetDataSource(&source);
  for (const char16_t* name : {u"ID", u"NAME"}) grid.Columns()->Add()->SetFieldName(name);
  grid.SetSelectedIndex(1);
  DB::CFilterVclGridDestination d(&grid);
  // The grid destination finds the query through the grid's data source and yields the same
  // interface as asking the query itself.
  ASSERT_EQ(d.getQuery(), DB::AIQuery::Get(&q_));
  EXPECT_TRUE(d.GetKeepCursor());
  TStringList list;
  d.GetFieldNames(&list);
  // The names come from the query's fields, so GRP is listed although the grid has no column for
  // it.
  EXPECT_EQ(Lines(list), "ID,NAME,GRP");
  UnicodeString name;
  ASSERT_TRUE(d.GetCurFieldName(name));
  EXPECT_EQ(S(name), "NAME");
  EXPECT_FALSE(d.IsFieldFilterable(u"NOPE"));
  // Record 5 is last and has a NULL name, so the condition changes its type with the current
  // record while the column stays the same.
  q_.Last();
  CFilterCondition c;
  ASSERT_TRUE(d.GetCurFieldFilterCondition(c));
  EXPECT_EQ(c.ConditionType, EFilterConditionType::Null);
  q_.First();
  ASSERT_TRUE(d.GetCurFieldFilterCondition(c));
  EXPECT_EQ(c.ConditionType, EFilterConditionType::Value);
  EXPECT_EQ(S(c.getStrValue()), "Anna");
  // The condition's value as a filter of the grid's query.
  EXPECT_TRUE(d.SetSqlFilter(u"NAME = '" + c.getStrValue() + u"'", true));
  EXPECT_EQ(Ids(), "1");
}

TEST_P(QueryDestination, ABrokenFilterShowsTheDatabaseErrorAndGivesFalse) {
  Vcl::ScriptedUiDriver driver;
  Vcl::ScopedUiDriver scope(&driver);
  std::string context;
  int kind = 0;
  // The handler copies context and kind while the error dialog is open and then closes it with OK,
  // so the checks below do not depend on the dialog still existing.
  driver.OnModal(u"TDB_ErrorDialog", [&](Vcl::Forms::TCustomForm* form) {
    auto* dlg = static_cast<TDB_ErrorDialog*>(form);
    context = S(dlg->getError()->getErrorContext());
    kind = dlg->getError()->getKind();
    form->SetModalResult(Vcl::Controls::mrOk);
  });
  DB::CFilterQueryDestination d(&q_);
  EXPECT_FALSE(d.TrySetSqlFilter2(u"NO_SUCH_COLUMN = 1", nullptr, true));
  EXPECT_EQ(context, "T") << "the view name";
  EXPECT_EQ(kind, DB::dekFilter);
  // The one entry is the modal error dialog; a database error does not also bring up the plain
  // message box.
  ASSERT_EQ(driver.Log().size(), 1u);
  EXPECT_EQ(driver.Log()[0].kind, Vcl::UiKind::Modal);

  // A failing filter stays in the builder and leaves the query closed. The next good filter
  // replaces it and opens the query again, in contrast to a query closed by hand, which stays
  // closed in the test above.
  EXPECT_FALSE(q_.Active()) << "the reopening failed";
  EXPECT_EQ(S(Builder()->SQL_Filter()), "NO_SUCH_COLUMN = 1") << "left as the failing call left it";

  EXPECT_TRUE(d.TrySetSqlFilter2(u"GRP = 1", nullptr, false)) << "a sound filter after the broken one";
  EXPECT_EQ(driver.Log().size(), 1u) << "no second error";
  EXPECT_TRUE(q_.Active()) << "the query the broken filter closed opens again";
  EXPECT_EQ(Ids(), "1,2");
  // Breaks the query once more, so that the recovery is also checked through SetSqlFilter, which
  // does not catch errors itself.
  EXPECT_FALSE(d.TrySetSqlFilter2(u"NO_SUCH_COLUMN = 2", nullptr, true));
  EXPECT_TRUE(d.SetSqlFilter(u"GRP = 3", true)) << "the one-text road too";
  EXPECT_TRUE(q_.Active());
  EXPECT_EQ(Ids(), "5");
}

// Runs each query test once per engine. The parameter becomes the end of the test name, so it may
// hold only characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Engines, QueryDestination, ::testing::Values("SQLite", "Firebird"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
