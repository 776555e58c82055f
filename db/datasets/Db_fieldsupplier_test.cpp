// The field supplier over a client dataset and an offscreen data grid: which implementation
// each binding gets, labels and start per implementation, the field kinds listed, "&" in
// labels, the grid implementation kept until the next binding, and the design state.
#include "db/datasets/Db_fieldsupplier.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/Data_client.h"

namespace {

using namespace Data::Db;
using DB::CFieldSupplier;
using System::UnicodeString;
using System::Classes::TComponent;
using System::Classes::TStringList;
using Vcl::Dbgrids::TDBGrid;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// The separator depends on the position and not on s being empty, so an empty first item still
// shows as a leading "|".
void Append(std::string& s, bool first, const std::string& item) {
  if (!first) s += '|';
  s += item;
}

std::string Lines(TStringList& list) {
  std::string s;
  for (int i = 0; i < list.Count(); ++i) Append(s, i == 0, S(list[i]));
  return s;
}

// Items: ID "Number", SALES "Sales & Costs", HIDDEN (not visible), LABEL calculated, STOCK
// internally calculated, CITYNAME a lookup into cities. The grid's columns: CITYNAME "City",
// SALES "Turnover", HIDDEN "Secret" (column hidden), LABEL "Label", ID "No." (column hidden),
// MISSING "Gone" (no such field), STOCK "Stock".
struct Fixture {
  // Members are destroyed in reverse order: the grid goes before the sources it may point to, and
  // the sources before the datasets. The cities outlive the items whose lookup field refers to
  // them.
  TComponent owner{nullptr};
  TClientDataSet cities{nullptr};
  TClientDataSet items{nullptr};
  TDataSource source{nullptr};
  TDataSource noDataSet{nullptr};
  TDBGrid grid{nullptr};

  static TField* Add(TDataSet* ds, const char16_t* name, TFieldKind kind, const char16_t* label = u"") {
    // Only the kinds holding numbers here become integers; the calculated and the lookup field are
    // strings.
    TField* f = CreateFieldOfType(kind == fkData || kind == fkInternalCalc ? ftInteger : ftString, ds);
    f->SetFieldName(name);
    f->SetFieldKind(kind);
    // An empty label leaves the field to be labelled by its name, which is why the tests expect
    // "HIDDEN", "LABEL" and "STOCK".
    f->SetDisplayLabel(label);
    // The field joins the dataset last, when its name and kind are already set.
    f->SetDataSet(ds);
    return f;
  }

  Fixture() {
    cities.FieldDefs().Add(u"ID", ftInteger);
    cities.FieldDefs().Add(u"NAME", ftString, 20);
    cities.CreateDataSet();
    items.FieldDefs().Add(u"ID", ftInteger);
    items.FieldDefs().Add(u"SALES", ftInteger);
    items.FieldDefs().Add(u"HIDDEN", ftInteger);
    // STOCK has a field definition because internally calculated values are stored with the
    // records; LABEL and CITYNAME are worked out on reading and have none.
    items.FieldDefs().Add(u"STOCK", ftInteger);
    // The order of these calls fixes the field indexes the tests use, from ID at 0 to CITYNAME at
    // 5.
    Add(&items, u"ID", fkData, u"Number");
    Add(&items, u"SALES", fkData, u"Sales & Costs");
    Add(&items, u"HIDDEN", fkData)->SetVisible(false);
    Add(&items, u"LABEL", fkCalculated);
    Add(&items, u"STOCK", fkInternalCalc);
    TField* city = Add(&items, u"CITYNAME", fkLookup, u"City & Town");
    // An item's ID is searched in the ID of cities, and the NAME found there is the value of
    // CITYNAME.
    city->SetLookupDataSet(&cities);
    city->SetKeyFields(u"ID");
    city->SetLookupKeyFields(u"ID");
    city->SetLookupResultField(u"NAME");
    items.CreateDataSet();
    source.SetDataSet(&items);

    // Order, titles and visibility differ from the fields on purpose of comparison: ID is a
    // visible field in a hidden column, so a result shows whether dataset or grid supplied it.
    struct Column {
      const char16_t* field;
      const char16_t* title;
      bool visible;
    } columns[] = {{u"CITYNAME", u"City", true}, {u"SALES", u"Turnover", true}, {u"HIDDEN", u"Secret", false},
                   {u"LABEL", u"Label", true},   {u"ID", u"No.", false},         {u"MISSING", u"Gone", true},
                   {u"STOCK", u"Stock", true}};
    for (const Column& c : columns) {
      auto* column = grid.Columns()->Add();
      column->SetFieldName(c.field);
      column->Title()->SetCaption(c.title);
      column->SetVisible(c.visible);
    }
    // Index 1 is the SALES column, the start the grid tests expect. The grid has no data source
    // yet; each test sets the one it needs.
    grid.SetSelectedIndex(1);
  }
  TField* F(const char16_t* name) { return items.FieldByName(name); }
};

std::string DataLabels(const CFieldSupplier& s, bool visibleOnly, bool withLookup) {
  TStringList list;
  // The old line must be gone from the result, which shows that the list is cleared even when
  // nothing is added.
  list.Add(u"stale");
  s.GetDataFieldLabels(&list, visibleOnly, withLookup);
  return Lines(list);
}

std::string LookupLabels(const CFieldSupplier& s, bool visibleOnly) {
  TStringList list;
  list.Add(u"stale");
  s.GetLookupFieldLabels(&list, visibleOnly);
  return Lines(list);
}

// Goes through the public count and label calls without any filter, so hidden, calculated and
// fieldless entries appear too.
std::string AllLabels(const CFieldSupplier& s) {
  std::string r;
  for (int i = 0; i < s.GetFieldCount(); ++i) Append(r, i == 0, S(s.GetFieldLabel(i)));
  return r;
}

// Binding null in each of the three ways leaves no implementation, and IsEmpty, which runs Init
// again, cannot make one either.
TEST(FieldSupplier, NothingBoundAnswersEmpty) {
  Fixture f;
  CFieldSupplier s(&f.owner);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_FALSE(s.SetDataSource(nullptr));
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_FALSE(s.setDBGrid(nullptr));
  EXPECT_FALSE(s.SetDBGrid(nullptr, true));
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(s.GetDataSource(), nullptr);
  EXPECT_FALSE(s.IsEnabled());
  EXPECT_EQ(s.GetDataSet(), nullptr);
  EXPECT_EQ(s.GetStartField(), nullptr);
  EXPECT_EQ(s.GetStartIndex(), -1);
  EXPECT_EQ(s.GetFieldCount(), 0);
  EXPECT_EQ(s.GetField(0), nullptr);
  EXPECT_EQ(s.GetFieldLabel(0), u"");
  EXPECT_EQ(s.GetFieldLabelByName(u"ID"), u"");
  EXPECT_EQ(DataLabels(s, false, true), "");
  EXPECT_EQ(LookupLabels(s, false), "");
  // With a count of 0 no label is compared, so even the empty text finds nothing.
  EXPECT_EQ(s.GetFieldByLabel(u""), nullptr);
  EXPECT_EQ(s.FindField(u"ID"), nullptr);
  // Null and no exception, because there is no implementation; the exception needs one without a
  // dataset or with an unknown name.
  EXPECT_EQ(s.GetFieldByName(u"ID"), nullptr);
}

// A data source, a grid whose source has a dataset, and SetDBGrid with useDataSource all
// give the data-source implementation: every field of the dataset, display names, no start.
TEST(FieldSupplier, DataSourceImplementationOffersTheDataSetsFields) {
  Fixture f;
  f.grid.SetDataSource(&f.source);
  // The lambdas capture nothing, so they convert to plain function pointers. Their parameter f
  // hides the test's own fixture, which is passed in.
  struct Case {
    const char* name;
    bool (*bind)(CFieldSupplier&, Fixture&);
  } cases[] = {
      {"data source", [](CFieldSupplier& s, Fixture& f) { return s.SetDataSource(&f.source); }},
      {"grid", [](CFieldSupplier& s, Fixture& f) { return s.setDBGrid(&f.grid); }},
      {"grid, its source", [](CFieldSupplier& s, Fixture& f) { return s.SetDBGrid(&f.grid, true); }},
      {"grid, not its source", [](CFieldSupplier& s, Fixture& f) { return s.SetDBGrid(&f.grid, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFieldSupplier s(&f.owner);
    ASSERT_TRUE(c.bind(s, f));
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_EQ(s.GetDataSource(), &f.source);
    EXPECT_EQ(s.GetDataSet(), &f.items);
    EXPECT_EQ(s.GetStartField(), nullptr);
    EXPECT_EQ(s.GetStartIndex(), -1);
    // Six are the dataset's fields; the grid's seven columns would show here if the grid
    // implementation had been chosen.
    EXPECT_EQ(s.GetFieldCount(), 6);
    EXPECT_EQ(AllLabels(s), "Number|Sales & Costs|HIDDEN|LABEL|STOCK|City & Town");
    // The public GetField asks without visibleOnly, so an invisible field is returned as well.
    EXPECT_EQ(s.GetField(2), f.F(u"HIDDEN"));
    EXPECT_EQ(s.GetField(6), nullptr);
    EXPECT_EQ(s.GetField(-1), nullptr);
    EXPECT_EQ(s.GetFieldLabelByName(u"SALES"), u"Sales & Costs");
    EXPECT_EQ(s.GetFieldLabelByName(u"NONE"), u"");
    EXPECT_EQ(s.FindField(u"STOCK"), f.F(u"STOCK"));
    EXPECT_EQ(s.FindField(u"NONE"), nullptr);
    EXPECT_EQ(s.GetFieldByName(u"LABEL"), f.F(u"LABEL"));
    EXPECT_THROW(s.GetFieldByName(u"NONE"), EDatabaseError);
    EXPECT_TRUE(s.IsEnabled());
    f.source.SetEnabled(false);
    EXPECT_FALSE(s.IsEnabled());
    // The fixture is shared by all cases, so the source is enabled again for the next one.
    f.source.SetEnabled(true);
  }
}

// In the first row the dataset drops HIDDEN as invisible, LABEL as calculated and the lookup,
// leaving ID, SALES and STOCK. The grid also drops "No." for its hidden column and "Gone" for its
// missing field, leaving "Turnover|Stock".
TEST(FieldSupplier, LabelsByKindVisibilityAndAmpersand) {
  Fixture f;
  f.grid.SetDataSource(&f.source);
  struct Case {
    bool visibleOnly, withLookup;
    const char* dataSource;  // display names, dataset order
    const char* grid;        // column titles, column order
  } cases[] = {
      {true, false, "Number|Sales && Costs|STOCK", "Turnover|Stock"},
      {true, true, "Number|Sales && Costs|STOCK|City && Town", "City|Turnover|Stock"},
      {false, false, "Number|Sales && Costs|HIDDEN|STOCK", "Turnover|Secret|No.|Stock"},
      {false, true, "Number|Sales && Costs|HIDDEN|STOCK|City && Town", "City|Turnover|Secret|No.|Stock"},
  };
  CFieldSupplier byDataSource(&f.owner);
  ASSERT_TRUE(byDataSource.SetDataSource(&f.source));
  // A grid implementation over a grid that has its dataset only after binding.
  CFieldSupplier byGrid(&f.owner);
  // Without a source at binding time setDBGrid picks the grid implementation. Setting the source
  // afterwards gives the columns their fields and does not change the choice.
  f.grid.SetDataSource(nullptr);
  ASSERT_TRUE(byGrid.setDBGrid(&f.grid));
  f.grid.SetDataSource(&f.source);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.visibleOnly) + std::to_string(c.withLookup));
    EXPECT_EQ(DataLabels(byDataSource, c.visibleOnly, c.withLookup), c.dataSource);
    EXPECT_EQ(DataLabels(byGrid, c.visibleOnly, c.withLookup), c.grid);
  }
  EXPECT_EQ(LookupLabels(byDataSource, true), "City & Town");
  EXPECT_EQ(LookupLabels(byGrid, true), "City");
  // This hides the field and leaves its column visible, so only the supplier over the data source
  // loses the label.
  f.F(u"CITYNAME")->SetVisible(false);
  EXPECT_EQ(LookupLabels(byDataSource, true), "");
  EXPECT_EQ(LookupLabels(byDataSource, false), "City & Town");
  EXPECT_EQ(LookupLabels(byGrid, true), "City") << "the grid goes by the column's visibility";
  // Now the column is hidden too, and the grid's list becomes empty unless hidden columns are
  // asked for.
  f.grid.Columns()->Items(0)->SetVisible(false);
  EXPECT_EQ(LookupLabels(byGrid, true), "");
  EXPECT_EQ(LookupLabels(byGrid, false), "City");

  // A listed label finds its field again; a single "&" too.
  struct Find {
    const char16_t* label;
    // In "Sales &&& Costs" the first two signs become one and the third stays, which gives "Sales
    // && Costs" and equals no label. The text in lower case fails because labels are compared
    // exactly.
    const char16_t* field;  // null: none
  } finds[] = {{u"Sales && Costs", u"SALES"}, {u"Sales & Costs", u"SALES"}, {u"City && Town", u"CITYNAME"},
               {u"HIDDEN", u"HIDDEN"},        {u"sales && costs", nullptr}, {u"Sales &&& Costs", nullptr},
               {u"", nullptr}};
  for (const Find& c : finds) {
    SCOPED_TRACE(S(c.label));
    EXPECT_EQ(byDataSource.GetFieldByLabel(c.label), c.field ? f.F(c.field) : nullptr);
  }
  // The grid's titles had no "&" so far; this one shows that doubling and searching work on column
  // titles as well.
  f.grid.Columns()->Items(1)->Title()->SetCaption(u"Sales & Costs");
  EXPECT_EQ(DataLabels(byGrid, false, false), "Sales && Costs|Secret|No.|Stock");
  EXPECT_EQ(byGrid.GetFieldByLabel(u"Sales && Costs"), f.F(u"SALES"));
  EXPECT_EQ(byGrid.GetFieldByLabel(u"Gone"), nullptr) << "a column without field";
  EXPECT_EQ(byGrid.GetFieldByLabel(u"No."), f.F(u"ID")) << "hidden columns count";
}

// A grid without a dataset gets the grid implementation and keeps it when the grid gets one,
// until the next binding.
TEST(FieldSupplier, GridImplementationKeptUntilTheNextBinding) {
  Fixture f;
  f.grid.SetDataSource(&f.noDataSet);
  // Both a missing source and a source without a dataset must lead to the grid implementation.
  for (TDataSource* gridSource : {static_cast<TDataSource*>(nullptr), &f.noDataSet}) {
    SCOPED_TRACE(gridSource ? "source without dataset" : "no source");
    f.grid.SetDataSource(gridSource);
    CFieldSupplier s(&f.owner);
    ASSERT_TRUE(s.setDBGrid(&f.grid));
    EXPECT_EQ(s.GetDataSource(), gridSource);
    EXPECT_EQ(s.GetDataSet(), nullptr);
    // Enabled belongs to the data source, so a source without a dataset still counts as enabled.
    EXPECT_EQ(s.IsEnabled(), gridSource != nullptr);
    EXPECT_EQ(s.GetFieldCount(), 7);
    EXPECT_EQ(AllLabels(s), "City|Turnover|Secret|Label|No.|Gone|Stock");
    EXPECT_EQ(s.GetStartIndex(), 1);
    // The selected index is known without a dataset, but the column has no field to return yet.
    EXPECT_EQ(s.GetStartField(), nullptr);
    EXPECT_EQ(s.GetField(1), nullptr);
    // Each column is skipped because its field is null, although GetFieldLabel still gives all
    // seven titles.
    EXPECT_EQ(DataLabels(s, false, true), "");
    // No dataset behind the grid.
    EXPECT_EQ(s.FindField(u"SALES"), nullptr);
    EXPECT_EQ(s.GetFieldLabelByName(u"SALES"), u"");
    EXPECT_THROW(s.GetFieldByName(u"SALES"), EDatabaseError);

    // The dataset arrives after binding. The IsEmpty call that follows runs Init, which must keep
    // the existing implementation.
    f.grid.SetDataSource(&f.source);
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_EQ(s.GetDataSource(), &f.source);
    EXPECT_EQ(s.GetDataSet(), &f.items);
    EXPECT_TRUE(s.IsEnabled());
    EXPECT_EQ(AllLabels(s), "City|Turnover|Secret|Label|No.|Gone|Stock") << "still the grid's";
    EXPECT_EQ(s.GetStartField(), f.F(u"SALES"));
    // The start is read from the grid at each call, so moving the selection shows at once without
    // a new binding.
    f.grid.SetSelectedIndex(6);
    EXPECT_EQ(s.GetStartIndex(), 6);
    EXPECT_EQ(s.GetStartField(), f.F(u"STOCK"));
    f.grid.SetSelectedIndex(1);
    struct Field {
      int index;
      // Index 5 is the MISSING column, which has no field; 7, 100 and -1 lie outside the seven
      // columns.
      const char16_t* field;
    } fields[] = {{0, u"CITYNAME"}, {2, u"HIDDEN"}, {4, u"ID"}, {5, nullptr}, {6, u"STOCK"}, {7, nullptr},
                  {100, nullptr},   {-1, nullptr}};
    for (const Field& c : fields) EXPECT_EQ(s.GetField(c.index), c.field ? f.F(c.field) : nullptr) << c.index;
    // By name: the column titles, names matched exactly.
    EXPECT_EQ(s.GetFieldLabelByName(u"SALES"), u"Turnover");
    EXPECT_EQ(s.GetFieldLabelByName(u"ID"), u"No.");
    EXPECT_EQ(s.GetFieldLabelByName(u"sales"), u"");
    EXPECT_EQ(s.GetFieldLabelByName(u"MISSING"), u"");
    EXPECT_EQ(s.FindField(u"STOCK"), f.F(u"STOCK"));
    EXPECT_EQ(s.GetFieldByName(u"SALES"), f.F(u"SALES"));

    // The same grid bound again now has a dataset behind its source, so Init chooses the
    // data-source implementation.
    ASSERT_TRUE(s.setDBGrid(&f.grid));
    EXPECT_EQ(AllLabels(s), "Number|Sales & Costs|HIDDEN|LABEL|STOCK|City & Town") << "now the source's";
    EXPECT_EQ(s.GetStartIndex(), -1);
  }
}

// Columns without captions of their own are labelled by their fields.
TEST(FieldSupplier, GridTitlesFollowTheFieldsWithoutCaptions) {
  Fixture f;
  TDBGrid plain(nullptr);
  // No captions are set and no source is bound, so the titles can come only from the columns'
  // field names.
  for (const char16_t* name : {u"SALES", u"ID", u"MISSING"}) plain.Columns()->Add()->SetFieldName(name);
  CFieldSupplier s(&f.owner);
  ASSERT_TRUE(s.setDBGrid(&plain));
  EXPECT_EQ(AllLabels(s), "SALES|ID|MISSING");
  plain.SetDataSource(&f.source);
  // Once the fields exist, their display labels become the titles; MISSING has no field and keeps
  // its name.
  EXPECT_EQ(AllLabels(s), "Sales & Costs|Number|MISSING");
  // MISSING is not listed, since only columns with a field are considered.
  EXPECT_EQ(DataLabels(s, true, false), "Sales && Costs|Number");
  EXPECT_EQ(s.GetFieldByLabel(u"Sales && Costs"), f.F(u"SALES"));
  EXPECT_EQ(s.GetFieldLabelByName(u"ID"), u"Number");
}

// A supplier bound only to the grid answers null in the design state, since its own DataSource is
// null. With SetDBGrid and useDataSource the source itself is bound and is returned in both
// states.
TEST(FieldSupplier, DataSourceWhileTheOwnerIsDesigned) {
  Fixture f;
  f.grid.SetDataSource(&f.source);
  struct Case {
    bool designing;
    bool gridOnly;
    TDataSource* expected;
  } cases[] = {
      {false, true, &f.source},
      {true, true, nullptr},
      {false, false, &f.source},
      {true, false, &f.source},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.designing) + std::to_string(c.gridOnly));
    f.owner.SetComponentState(c.designing ? System::Classes::TComponentState() << System::Classes::csDesigning
                                          : System::Classes::TComponentState());
    CFieldSupplier s(&f.owner);
    if (c.gridOnly)
      s.setDBGrid(&f.grid);
    else
      s.SetDBGrid(&f.grid, true);
    EXPECT_EQ(s.GetDataSource(), c.expected);
    // The dataset is asked of the implementation directly, so the design state has no effect on
    // it.
    EXPECT_EQ(s.GetDataSet(), &f.items);
  }
  // A null owner cannot be in the design state, so the grid's source is returned.
  CFieldSupplier noOwner(nullptr);
  noOwner.setDBGrid(&f.grid);
  EXPECT_EQ(noOwner.GetDataSource(), &f.source);
  CFieldSupplier unbound(&f.owner);
  EXPECT_EQ(unbound.GetDataSource(), nullptr);
}

// SetDBGrid with useDataSource binds the grid's source and the grid: the source decides,
// and without a source the grid is still there for the next Init.
TEST(FieldSupplier, BothBound) {
  Fixture f;
  CFieldSupplier s(&f.owner);
  // SetDataSource runs Init while DBGrid is null, so it returns false; the grid is stored only
  // after that.
  EXPECT_FALSE(s.SetDBGrid(&f.grid, true)) << "the grid has no source";
  EXPECT_FALSE(s.IsEmpty()) << "Init falls back on the bound grid";
  EXPECT_EQ(AllLabels(s), "City|Turnover|Secret|Label|No.|Gone|Stock");
  f.grid.SetDataSource(&f.source);
  // The source now has a dataset, and a bound source goes before the grid: six fields and no
  // start, not seven columns from index 1.
  ASSERT_TRUE(s.SetDBGrid(&f.grid, true));
  EXPECT_EQ(s.GetStartIndex(), -1);
  EXPECT_EQ(s.GetFieldCount(), 6);
  ASSERT_TRUE(s.SetDataSource(&f.source));
  EXPECT_EQ(s.GetFieldCount(), 6);
}

}  // namespace
