// The sort component: shift-state requests on a library query (SQLite), grouped lookup sorting
// with its menu item and column marked, a foreign ORDER BY, the dynamic and the static menu
// with "&" labels, the virtual table's direction toggle, aid and lookup fields of a client
// dataset, the extern event, the sorting dialog's copy, grid marks and title double clicks.
#include "db/filter/Db_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "db/access/Udac_database.h"
#include "db/access/Udac_query.h"
#include "db/datasets/Db_clientdataset.h"
#include "platform/data/Data_virtualtable.h"
#include "platform/rtl/Rtl_palette.h"
#include "testsupport/DataRows.h"
#include "testsupport/Options2Grids.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Classes::TShiftState;
using Vcl::Dbgrids::TColumn;
using Vcl::Dbgrids::TDBGrid;
using Vcl::Menus::TMenuItem;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// Builds the modifier set of a request. With both arguments false the set is empty, which stands
// for a plain request that replaces the sorting.
TShiftState Shift(bool shift, bool ctrl) {
  TShiftState s;
  if (shift) s << System::Classes::ssShift;
  if (ctrl) s << System::Classes::ssCtrl;
  return s;
}

// Name, kind, label and size are all set before SetDataSet attaches the field, so the dataset
// receives a finished field. Only string fields get a size, a fixed 20 that matches the string
// columns of the datasets in these tests.
TField* AddField(TDataSet* ds, const char16_t* name, TFieldType type, TFieldKind kind = fkData,
                 const char16_t* label = u"") {
  TField* f = CreateFieldOfType(type, ds);
  f->SetFieldName(name);
  f->SetFieldKind(kind);
  f->SetDisplayLabel(label);
  if (type == ftString) f->SetSize(20);
  f->SetDataSet(ds);
  return f;
}

// The field is a string in ds whose value comes from the lookup dataset: the row whose ID equals
// the key field supplies its NAME. The names ID and NAME are fixed here, so a dataset passed as
// lookup must have both.
TField* AddLookup(TDataSet* ds, const char16_t* name, TDataSet* lookup, const char16_t* key,
                  const char16_t* label = u"") {
  TField* f = AddField(ds, name, ftString, fkLookup, label);
  f->SetKeyFields(key);
  f->SetLookupDataSet(lookup);
  f->SetLookupKeyFields(u"ID");
  f->SetLookupResultField(u"NAME");
  return f;
}

// Captions of the menu's items, "*" after a checked one, joined by "|".
std::string Menu(TMenuItem& menu) {
  std::string s;
  for (int i = 0; i < menu.Count(); ++i) {
    if (i) s += '|';
    // The caption is taken raw, so an ampersand shown as a character appears doubled ("Sales &&
    // Costs") and an accelerator mark stays in the string.
    s += S(menu.Items(i)->Caption()) + (menu.Items(i)->Checked() ? "*" : "");
  }
  return s;
}

// Column field names with "_" after an underlined title.
std::string Underlined(TDBGrid& grid) {
  std::string s;
  for (int i = 0; i < grid.Columns()->Count(); ++i) {
    TColumn* c = grid.Columns()->Items(i);
    if (i) s += ',';
    // Only the underline of the title font is read. Sort types that a grid keeps by other means do
    // not show up here.
    s += S(c->FieldName()) + (c->Title()->Font()->Style().Contains(Vcl::Graphics::fsUnderline) ? "_" : "");
  }
  return s;
}

// Columns are bound by field name only. A name the dataset lacks is accepted, and one test relies
// on this to get a column without a field.
void AddColumns(TDBGrid& grid, std::initializer_list<const char16_t*> fields) {
  for (const char16_t* f : fields) grid.Columns()->Add()->SetFieldName(f);
}

// T on SQLite: ID, A, B, C, CUST_ID; the query reads it through its builder, with the lookup
// CUST_NAME into a client dataset of customers.
class OrderOnQuery : public ::testing::Test {
 protected:
  OrderOnQuery() {
    // A, B and C each repeat values, and two rows share CUST_ID 10. Sorted by A the rows fall into
    // the pairs 1, 3 and 2, 4; sorted by CUST_ID they run 2 and 4 (10), 1 (20), 3 (30).
    const std::string sql =
        "CREATE TABLE T (ID INTEGER PRIMARY KEY, A INTEGER, B INTEGER, C INTEGER, CUST_ID INTEGER);"
        "INSERT INTO T VALUES (1, 1, 2, 3, 20), (2, 2, 1, 1, 10), (3, 1, 1, 2, 30), (4, 2, 2, 2, 10);";
    // The tables are created before db_ connects, and empty output means the script ran without a
    // message. EXPECT is used because a fatal ASSERT cannot return from a constructor.
    EXPECT_EQ(QxTest::SqliteCli(tmp_.file("o.db"), sql), "");
    db_.SetProviderName(u"SQLite");
    db_.SetDatabase(tmp_.ufile("o.db"));
    db_.Connect();
    customers_.FieldDefs().Add(u"ID", ftInteger);
    customers_.FieldDefs().Add(u"NAME", ftString, 20);
    customers_.CreateDataSet();
    // The names run against the order of the keys: by key it is 10, 20, 30, by name Alpha (20),
    // Mid (30), Zeta (10). A test can therefore tell from the row order whether a lookup was
    // sorted by its key or by its text.
    for (auto [id, name] : {std::pair{10, u"Zeta"}, {20, u"Alpha"}, {30, u"Mid"}}) {
      customers_.Append();
      customers_.Fields(0)->SetAsInteger(id);
      customers_.Fields(1)->SetAsString(name);
      customers_.Post();
    }
    q_.SetConnection(&db_);
    // The fields are added by hand before Open, because the lookup field has no column in T and
    // could not come from the result set.
    for (const char16_t* f : {u"ID", u"A", u"B", u"C", u"CUST_ID"}) AddField(&q_, f, ftInteger);
    AddLookup(&q_, u"CUST_NAME", &customers_, u"CUST_ID", u"Customer");
    // The query gets a table name instead of a statement, so its builder writes the SELECT and can
    // write a new ORDER BY for each sorting.
    q_.setSQL_Table(u"T");
    q_.Open();
    source_.SetDataSet(&q_);
  }
  TField* F(const char16_t* name) { return q_.FieldByName(name); }

  // Members are destroyed in reverse order, so the source goes first, then the query, its lookup
  // dataset and the connection. The directory with the database file must stay first here to be
  // removed last.
  QxTest::TempDir tmp_;
  TUDAC_Database db_{nullptr};
  TClientDataSet customers_{nullptr};
  UDAC::TDB_Query q_{nullptr};
  TDataSource source_{nullptr};
};

TEST_F(OrderOnQuery, ShiftAddsOrReversesAPlainRequestReplacesAndCtrlRemoves) {
  TDB_Order order(nullptr);
  order.setDataSource(&source_);
  // The steps build on each other, so their order matters. Shift on B, already the second of three
  // keys, reverses it in place; a plain request for C then drops A and B, and since C was
  // ascending in the old list and stays ascending, only the next plain C reverses it.
  struct Step {
    const char16_t* field;
    bool shift, ctrl;
    const char* expected;
  } steps[] = {
      {u"A", true, false, "A"},
      {u"B", true, false, "A, B"},
      {u"C", true, false, "A, B, C"},
      {u"B", true, false, "A, B desc, C"},
      {u"C", false, false, "C"},
      {u"C", false, false, "C desc"},
      {u"A", true, true, "C desc"},  // Shift and Ctrl: nothing
      {u"A", true, false, "C desc, A"},
      {u"C", false, true, "A"},
  };
  for (const Step& s : steps) {
    order.OrderBy(F(s.field), kOM_Toggle, Shift(s.shift, s.ctrl));
    EXPECT_EQ(S(order.getSQL_Order()), s.expected);
    // The component's own text and the query's ORDER BY are compared after each step, so a request
    // that changed the keys without applying them would be noticed.
    EXPECT_EQ(S(q_.getSQL_Sorting()), s.expected) << "applied through the builder";
  }
  // Only A is left as a key: rows 1 and 3 have A = 1, rows 2 and 4 have A = 2. Reading the column
  // also leaves the cursor on the last row, ID 4, which the checks below use as a marker.
  EXPECT_EQ(QxTest::Column(q_, u"ID"), "1,3,2,4");
  EXPECT_EQ(S(q_.FieldByName(u"ID")->AsString()), "4") << "the scan moved the cursor";

  // Ctrl with a field that is not sorted: the dataset is not touched.
  db_.StatementLog().Clear();
  // The log is emptied first, so whatever it holds afterwards comes from the one request that
  // follows. An empty log and a cursor still on ID 4 together show that the query was not run
  // again.
  db_.StatementLog().SetEnabled(true);
  order.OrderBy(F(u"B"), kOM_Toggle, Shift(false, true));
  EXPECT_TRUE(db_.StatementLog().Entries().empty());
  EXPECT_EQ(S(q_.FieldByName(u"ID")->AsString()), "4");
  EXPECT_EQ(S(order.getSQL_Order()), "A");

  // The null field must leave A in place; the following "A, B desc" proves it, since B is added
  // behind a key that survived.
  order.OrderBy(nullptr, kOM_Toggle, true);
  order.OrderBy_DESC(F(u"B"), true);
  EXPECT_EQ(S(order.getSQL_Order()), "A, B desc");
  // Without the add flag A is dropped, and the explicit mode sets B to ascending although it was
  // descending before.
  order.OrderBy_ASC(F(u"B"), false);
  EXPECT_EQ(S(order.getSQL_Order()), "B");
  EXPECT_FALSE(order.RemoveSorting(F(u"C")));
  EXPECT_TRUE(order.RemoveSorting(F(u"B")));
  EXPECT_EQ(S(q_.getSQL_Sorting()), "");
}

TEST_F(OrderOnQuery, AGroupedLookupSortsByItsKeyWithItsItemAndColumnMarked) {
  TMenuItem menu(nullptr);
  QxTest::TestOptions2Grid grid(nullptr, DB::IOptions2Grid::DBGrid);
  grid.SetDataSource(&source_);
  // The grid has no CUST_ID column, so when the lookup is sorted through that key, the only column
  // that can be marked is CUST_NAME itself.
  AddColumns(grid, {u"ID", u"A", u"CUST_NAME"});
  TDB_Order order(nullptr);
  order.setDynamic(true);
  order.setMenuItem(&menu);
  // No data source is set on the component. It reaches the dataset through the grid, and attaching
  // the grid is enough to fill the dynamic menu.
  order.setDBGrid(&grid);
  EXPECT_EQ(Menu(menu), "A|B|C|CUST_ID|ID|-|Customer") << "the fields of the grid's dataset";

  order.OrderBy(F(u"CUST_NAME"), kOM_Toggle, false);
  EXPECT_EQ(S(q_.getSQL_Sorting()), "CUST_ID");
  // The order 2, 4, 1, 3 follows the key values 10, 10, 20, 30. Sorting by the customer's name
  // would have put row 1 (Alpha) first.
  EXPECT_EQ(QxTest::Column(q_, u"ID"), "2,4,1,3");
  EXPECT_EQ(Menu(menu), "A|B|C|CUST_ID*|ID|-|Customer*") << "the key field is sorted too";
  EXPECT_EQ(Underlined(grid), "ID,A,CUST_NAME_");
  // Index 5 is the separator, so the single lookup item has index 6.
  EXPECT_EQ(order.FindMenuItem(F(u"CUST_NAME")), menu.Items(6));

  order.OrderBy(F(u"CUST_NAME"), kOM_Toggle, false);
  EXPECT_EQ(S(q_.getSQL_Sorting()), "CUST_ID desc") << "the mapped entry is reversed";
  // Ctrl removes the entry although it is stored as CUST_ID and the request names CUST_NAME; the
  // map from field name to sort name makes the link.
  order.OrderBy(F(u"CUST_NAME"), kOM_Toggle, Shift(false, true));
  EXPECT_EQ(S(order.getSQL_Order()), "");
  EXPECT_EQ(Underlined(grid), "ID,A,CUST_NAME");

  // Not grouped: the lookup field is sorted by its own name, with the data labels.
  order.setGrouped(false);
  EXPECT_EQ(Menu(menu), "A|B|C|CUST_ID|Customer|ID");
}

TEST_F(OrderOnQuery, AForeignOrderByIsForgottenByUpdateOrder) {
  TMenuItem menu(nullptr);
  TDB_Order order(nullptr);
  order.setDynamic(true);
  order.setMenuItem(&menu);
  order.setDataSource(&source_);
  order.OrderBy(F(u"B"), kOM_DESC, false);
  EXPECT_EQ(Menu(menu), "A|B*|C|CUST_ID|ID|-|Customer");

  order.UpdateOrder();
  EXPECT_EQ(S(order.getSQL_Order()), "B desc") << "the query's own ORDER BY is the component's";

  // The ORDER BY is changed behind the component's back, which still holds "B desc". UpdateOrder
  // sees the difference and drops its own keys instead of restoring them.
  q_.setSQL_Sorting(u"C");
  order.UpdateOrder();
  EXPECT_EQ(S(order.getSQL_Order()), "");
  EXPECT_EQ(Menu(menu), "A|B|C|CUST_ID|ID|-|Customer");

  // Reopened with another ORDER BY the dataset tells the component (UpdateOrder); closed it
  // does not, and SynchronizeOrder puts the component's ORDER BY back.
  order.OrderBy(F(u"A"), kOM_ASC, false);
  // The query has to be closed before its ORDER BY is changed, so that the component still holds
  // "A" when SynchronizeOrder compares it with "B". The second call finds "A" on both sides and
  // returns false.
  q_.Close();
  q_.setSQL_Sorting(u"B");
  EXPECT_TRUE(order.SynchronizeOrder());
  EXPECT_EQ(S(q_.getSQL_Sorting()), "A");
  EXPECT_FALSE(order.SynchronizeOrder());
}

TEST_F(OrderOnQuery, AQueryWithoutBuilderIsSortedThroughTheExternEvent) {
  UDAC::TDB_Query plain(nullptr);
  plain.SetConnection(&db_);
  // The statement is given as plain text, so there is no builder that could take an ORDER BY, and
  // the request is handed to the event.
  plain.SQL()->SetText(u"select * from T");
  plain.Open();
  // The cursor is put on the last record so that the Bof check at the end can only succeed if a
  // request moved it.
  plain.Last();
  TDataSource source(nullptr);
  source.SetDataSet(&plain);
  TDB_Order order(nullptr);
  order.setDataSource(&source);
  order.OrderBy(plain.FieldByName(u"A"), kOM_Toggle, false);
  EXPECT_EQ(S(order.getSQL_Order()), "") << "nothing without a handler";

  // The handler only records its calls and sorts nothing. The direction it receives comes from the
  // component's own sorting, which is why the second request for A arrives as descending although
  // the query's text never changed.
  struct Handler {
    std::string calls;
    void Call(TDB_Order*, TField* field, bool ascending) {
      calls += S(field->FieldName()) + (ascending ? " asc;" : " desc;");
    }
  } handler;
  order.setOnOrderExtern(FPtr_OrderExtern(&handler, &Handler::Call));
  order.OrderBy(plain.FieldByName(u"A"), kOM_Toggle, true);
  order.OrderBy(plain.FieldByName(u"A"), kOM_Toggle, true);
  EXPECT_EQ(handler.calls, "A asc;A desc;") << "the add flag is not used";
  EXPECT_EQ(S(order.getSQL_Order()), "A desc");
  EXPECT_TRUE(plain.Bof()) << "moved to the first record";
}

// A client dataset of people with a lookup CITYNAME into cities and a calculated RANK; aid
// fields hold copies of both.
struct People {
  // The lookup fields of people point to cities, so cities is declared first and outlives them on
  // destruction.
  TClientDataSet cities{nullptr};
  DB::TDB_ClientDataSet people{nullptr, true};
  TDataSource source{nullptr};

  void OnCalc(TDataSet* ds) {
    const int id = ds->FieldByName(u"ID")->AsInteger();
    // The rank falls as the ID rises: ID 1 gives "r4", ID 4 gives "r1". Sorted by RANK the rows
    // therefore come out as 4, 3, 2, 1, which no other field here produces.
    ds->FieldByName(u"RANK")->SetAsString(UnicodeString(u"r") + UnicodeString(5 - id));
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
    // The labels differ from the field names on purpose: CITY is labelled "Name", and two labels
    // contain an ampersand. CITYNAME and ZONE are two lookups over the same key field.
    AddField(&people, u"ID", ftInteger, fkData, u"Number");
    AddField(&people, u"SALES", ftInteger, fkData, u"Sales & Costs");
    AddField(&people, u"CITY", ftInteger, fkData, u"Name");
    AddLookup(&people, u"CITYNAME", &cities, u"CITY", u"City & Town");
    AddLookup(&people, u"ZONE", &cities, u"CITY", u"Area");
    AddField(&people, u"RANK", ftString, fkCalculated);
    // The handler is set before the dataset is created and filled, so RANK is calculated for the
    // rows appended below.
    people.SetOnCalcFields(TDataSetNotifyEvent(this, &People::OnCalc));
    people.CreateDataSet();
    // SALES becomes 10, 20, 0, 10 for IDs 1 to 4, so by SALES the rows run 3, 1, 4, 2. By city
    // name they run 2 (London), 3 (Oslo), 1 and 4 (Paris), while the bare key CITY would give 2,
    // 1, 4, 3.
    for (auto [id, city] : {std::pair{1, 2}, {2, 1}, {3, 3}, {4, 2}}) {
      people.Append();
      people.FieldByName(u"ID")->SetAsInteger(id);
      people.FieldByName(u"SALES")->SetAsInteger(10 * (id % 3));
      people.FieldByName(u"CITY")->SetAsInteger(city);
      people.Post();
    }
    source.SetDataSet(&people);
  }
};

TEST(Order, TheDynamicMenuShowsAmpersandsAsCharactersWithTheLookupLabelsAfterASeparator) {
  People p;
  TMenuItem menu(nullptr);
  TDB_Order order(nullptr);
  order.setMenuItem(&menu);
  order.setDataSource(&p.source);
  EXPECT_EQ(menu.Count(), 0) << "a static menu without items stays empty";
  order.setDynamic(true);
  // Captions come from the display labels, sorted within each group. The calculated field RANK
  // gets no item.
  EXPECT_EQ(Menu(menu), "Name|Number|Sales && Costs|-|Area|City && Town");

  // The search takes the label as the user reads it, with one ampersand, while the item's caption
  // holds two.
  EXPECT_EQ(order.FindMenuItem(u"Sales & Costs"), menu.Items(2));
  EXPECT_EQ(order.FindMenuItem(u"city & town"), menu.Items(5)) << "the sorted lists ignore case";
  EXPECT_EQ(order.FindMenuItem(p.people.FieldByName(u"ZONE")), menu.Items(4));
  EXPECT_EQ(order.FindMenuItem(u"Gone"), nullptr);
  EXPECT_EQ(order.FindMenuItem(static_cast<TField*>(nullptr)), nullptr);

  menu.Items(2)->Click();
  EXPECT_EQ(S(order.getSQL_Order()), "SALES");
  EXPECT_EQ(Menu(menu), "Name|Number|Sales && Costs*|-|Area|City && Town");
  EXPECT_EQ(QxTest::Column(p.people, u"ID"), "3,1,4,2");

  // A lookup field of a client dataset with an aid field is sorted by the aid field.
  menu.Items(5)->Click();
  EXPECT_EQ(S(order.getSQL_Order()), "$_CITYNAME");
  // Only the clicked lookup is checked. It is sorted under its own aid field and not under CITY,
  // so neither "Name" nor the other lookup on CITY, "Area", counts as sorted.
  EXPECT_EQ(Menu(menu), "Name|Number|Sales && Costs|-|Area|City && Town*");
  EXPECT_EQ(QxTest::Column(p.people, u"ID"), "2,3,1,4");
  EXPECT_EQ(S(p.people.IndexName()), "CTL_SQL_Order");

  // Without an open dataset the dynamic items go.
  p.source.SetDataSet(nullptr);
  EXPECT_EQ(menu.Count(), 0);
}

TEST(Order, SetMenuItemsTakesTheAcceleratorsAndRefusesAnUnknownField) {
  People p;
  TMenuItem menu(nullptr);
  TDB_Order order(nullptr);
  order.setMenuItem(&menu);
  order.setDataSource(&p.source);
  TStringList names, labels;
  names.SetCommaText(u"SALES,CITYNAME,ID");
  for (const char16_t* label : {u"&Sales && Costs", u"&City && Town", u"No&&1"}) labels.Add(label);
  // Names and labels are paired by position. SALES and ID go to the data labels and CITYNAME to
  // the lookup labels, whatever their order in the lists, and each group is sorted.
  order.SetMenuItems(&names, &labels);
  EXPECT_EQ(Menu(menu), "No&&1|&Sales && Costs|-|&City && Town");
  // Without its accelerator and with the doubled ampersand read as one, this label is "City &
  // Town", the display label of CITYNAME. "No&&1" becomes "No&1", while the field ID is labelled
  // "Number", so no field is found.
  EXPECT_EQ(order.GetFieldByLabel(u"&City && Town"), p.people.FieldByName(u"CITYNAME"));
  EXPECT_EQ(order.GetFieldByLabel(u"No&&1"), nullptr) << "the supplier's labels decide";
  menu.Items(3)->Click();
  EXPECT_EQ(Menu(menu), "No&&1|&Sales && Costs|-|&City && Town*");

  names.SetCommaText(u"SALES,MISSING,ID");
  // The old labels are dropped before the new ones are read. SALES is taken, MISSING raises the
  // error and ID is never reached, which leaves one data label and no lookup label. The menu still
  // has the four items of the first call.
  EXPECT_THROW(order.SetMenuItems(&names, &labels), EDatabaseError);
  EXPECT_EQ(order.getDataLabels()->Count(), 1) << "the labels taken so far";
  EXPECT_EQ(order.getLookupLabels()->Count(), 0);
  EXPECT_EQ(menu.Count(), 4) << "the menu is not rebuilt";
}

TEST(Order, AStaticMenuIsTakenOverOnce) {
  People p;
  TMenuItem menu(nullptr);
  for (const char16_t* caption : {u"&Name", u"Sales && Costs", u"-", u"&City && Town"}) {
    // The items are created without an owner; once added, they are freed by the menu item that
    // contains them.
    auto* item = new TMenuItem(nullptr);
    item->SetCaption(caption);
    menu.Add(item);
  }
  TDB_Order order(nullptr);
  order.setDataSource(&p.source);
  order.setMenuItem(&menu);
  // The captions are matched with the fields' labels: "&Name" and "Sales && Costs" are data
  // fields, "&City && Town" is a lookup, and the separator is counted in neither list.
  EXPECT_EQ(order.getDataLabels()->Count(), 2);
  EXPECT_EQ(order.getLookupLabels()->Count(), 1);
  menu.Items(3)->Click();
  EXPECT_EQ(S(order.getSQL_Order()), "$_CITYNAME");
  menu.Items(2)->Click();
  EXPECT_EQ(Menu(menu), "&Name|Sales && Costs|-|&City && Town*") << "the separator is no field";
}

TEST(Order, AidAndLookupFieldsOfClientDatasetsAndMemoryTablesHaveTheirSortNames) {
  People p;
  TDB_Order order(nullptr);
  // Grouping is switched off to show that the sort names below do not depend on it: the aid field
  // is still used, and so is the key field of a lookup without one.
  order.setGrouped(false);
  EXPECT_EQ(S(order.GetSortName(p.people.FieldByName(u"RANK"))), "$_RANK");
  EXPECT_EQ(S(order.GetSortName(p.people.FieldByName(u"SALES"))), "SALES");

  // A plain client dataset has no aid fields. The lookup falls back to its key field, and the
  // calculated field keeps its own name.
  TClientDataSet plain(nullptr);
  AddField(&plain, u"CITY", ftInteger);
  AddLookup(&plain, u"CITYNAME", &p.cities, u"CITY");
  AddField(&plain, u"NOTE", ftString, fkCalculated);
  plain.CreateDataSet();
  EXPECT_EQ(S(order.GetSortName(plain.FieldByName(u"CITYNAME"))), "CITY") << "without aid: its key";
  EXPECT_EQ(S(order.GetSortName(plain.FieldByName(u"NOTE"))), "NOTE");

  // A calculated column with an aid field can be sorted; the rows follow the aid values.
  TDBGrid grid(nullptr);
  grid.SetDataSource(&p.source);
  // NOTE exists only in the other dataset, so this column has no field and the request for it must
  // return false.
  AddColumns(grid, {u"RANK", u"NOTE"});
  order.setDBGrid(&grid);
  EXPECT_TRUE(order.DoOrderBy(grid.Columns()->Items(0), false));
  EXPECT_EQ(S(order.getSQL_Order()), "$_RANK");
  EXPECT_EQ(QxTest::Column(p.people, u"ID"), "4,3,2,1");
  EXPECT_FALSE(order.DoOrderBy(grid.Columns()->Items(1), false)) << "no field";
}

TEST(Order, AVirtualTableTogglesTheDirectionWordOfItsIndexNames) {
  TVirtualTable t(nullptr);
  t.FieldDefs().Add(u"ID", ftInteger);
  t.FieldDefs().Add(u"NAME", ftString, 20);
  // The name begins with the letters DESC. A toggle that searched for those letters instead of a
  // whole word would damage the field name, which the cases with DESCRIPTION check.
  t.FieldDefs().Add(u"DESCRIPTION", ftString, 20);
  t.Open();
  for (auto [id, name] : {std::pair{1, u"b"}, {2, u"c"}, {3, u"a"}}) {
    t.Append();
    t.FieldByName(u"ID")->SetAsInteger(id);
    t.FieldByName(u"NAME")->SetAsString(name);
    t.FieldByName(u"DESCRIPTION")->SetAsString(name);
    t.Post();
  }
  TDataSource source(nullptr);
  source.SetDataSet(&t);
  TDB_Order order(nullptr);
  order.setDataSource(&source);
  TField* id = t.FieldByName(u"ID");
  TField* description = t.FieldByName(u"DESCRIPTION");
  // A toggle works on the index text and ignores the requested field: the first key's direction
  // word is flipped in either case of letters, later keys stay, and a missing word counts as
  // ascending, so DESC is added. An explicit mode replaces the whole text with the requested
  // field.
  struct Case {
    const char16_t* before;
    TField* field;
    EOrderMode mode;
    const char* after;
  } cases[] = {
      {u"NAME ASC", id, kOM_Toggle, "NAME DESC"},  // whatever field was asked for
      {u"NAME DESC", id, kOM_Toggle, "NAME ASC"},
      {u"DESCRIPTION ASC", description, kOM_Toggle, "DESCRIPTION DESC"},
      {u"DESCRIPTION DESC", description, kOM_Toggle, "DESCRIPTION ASC"},
      {u"DESCRIPTION", description, kOM_Toggle, "DESCRIPTION DESC"},
      {u"NAME desc; ID ASC", id, kOM_Toggle, "NAME ASC; ID ASC"},
      {u"NAME ASC", description, kOM_DESC, "DESCRIPTION DESC"},
      {u"NAME DESC", id, kOM_ASC, "ID ASC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(S(c.before));
    // Each case sets its own starting text, so the cases do not depend on each other.
    t.SetIndexFieldNames(c.before);
    order.OrderBy(c.field, c.mode, false);
    EXPECT_EQ(S(t.IndexFieldNames()), c.after);
  }
  t.SetIndexFieldNames(u"DESCRIPTION ASC");
  order.OrderBy(description, kOM_Toggle, false);
  // The values are b, c, a for IDs 1, 2, 3, so descending order gives 2, 1, 3 and shows that the
  // toggled text really sorts the rows.
  EXPECT_EQ(QxTest::Column(t, u"ID"), "2,1,3");
  EXPECT_EQ(S(order.getSQL_Order()), "") << "the component's sorting is not changed";
}

// The dialog stand-in: records what it was given and answers with the set result.
struct DialogStub {
  // The hook is a bare function pointer that cannot carry an object, so input and answer of the
  // stub are static. They keep their values between calls, and a test has to set them before each
  // use.
  static inline std::string given;
  static inline bool ok = false;
  static inline const char16_t* edited = nullptr;
  static bool Execute(TDataSet*, DB::CQuerySorting& sorting) {
    // The text is recorded before the edit, so it shows what the component passed in and not what
    // the stub made of it.
    given = S(sorting.GetSQL_Sorting());
    // The edit replaces the whole list with one descending key, as the final "CITY desc" shows. It
    // is made even when the answer is Cancel, to prove that the component's own sorting is not the
    // object being edited.
    if (edited) sorting.SetSorting(edited, 1);
    return ok;
  }
};

TEST(Order, EditSortingWorksOnACopyThatOnlyOkApplies) {
  People p;
  TDB_Order order(nullptr);
  order.setDataSource(&p.source);
  // The hook is static and shared by all components, so the old value is put back at the end of
  // the test.
  const auto saved = TDB_Order::ExecuteSortingDialog;
  TDB_Order::ExecuteSortingDialog = &DialogStub::Execute;
  TField* sales = p.people.FieldByName(u"SALES");
  TField* id = p.people.FieldByName(u"ID");

  DialogStub::ok = false;
  DialogStub::edited = u"CITY";
  order.EditSorting(sales, false);
  EXPECT_EQ(DialogStub::given, "SALES") << "an empty sorting starts with the field";
  EXPECT_EQ(S(order.getSQL_Order()), "") << "Cancel";
  EXPECT_EQ(S(p.people.IndexName()), "");

  DialogStub::ok = true;
  // With no edit the stub accepts the copy as given, and OK applies exactly what the component
  // offered.
  DialogStub::edited = nullptr;
  order.EditSorting(sales, false);
  EXPECT_EQ(S(order.getSQL_Order()), "SALES");
  EXPECT_EQ(QxTest::Column(p.people, u"ID"), "3,1,4,2");
  order.EditSorting(id, false);
  EXPECT_EQ(DialogStub::given, "SALES") << "not added without the flag";
  order.EditSorting(id, true);
  EXPECT_EQ(DialogStub::given, "SALES, ID");
  order.EditSorting(p.people.FieldByName(u"RANK"), true);
  EXPECT_EQ(DialogStub::given, "SALES, ID") << "calculated fields are not offered";
  DialogStub::edited = u"CITY";
  // A null field is allowed here: the dialog opens on the existing keys, and OK replaces "SALES,
  // ID" with the edited list.
  order.EditSorting(nullptr, false);
  EXPECT_EQ(S(order.getSQL_Order()), "CITY desc");
  TDB_Order::ExecuteSortingDialog = saved;
}

TEST(Order, GridMarksAreUnderlinesOnAPlainGridAndSortTypesOnAnSMGrid) {
  People p;
  TDBGrid plain(nullptr);
  QxTest::TestOptions2Grid sm(nullptr, DB::IOptions2Grid::SMGrid);
  for (TDBGrid* g : {&plain, static_cast<TDBGrid*>(&sm)}) {
    g->SetDataSource(&p.source);
    AddColumns(*g, {u"ID", u"SALES", u"CITYNAME"});
  }
  TDB_Order order(nullptr);
  order.setDBGrid(&plain);
  order.OrderBy(plain.Columns()->Items(1), false);
  // The first request for this column adds the lookup behind SALES; the second reverses it in
  // place, so the two keys end up with different directions.
  order.OrderBy(plain.Columns()->Items(2), true);
  order.OrderBy(plain.Columns()->Items(2), true);
  EXPECT_EQ(S(order.getSQL_Order()), "SALES, $_CITYNAME desc");
  EXPECT_EQ(Underlined(plain), "ID,SALES_,CITYNAME_");
  // The text names no field of the dataset, so the underlines are cleared and none is set.
  order.DoFeedback(u"NOSUCH asc");
  EXPECT_EQ(Underlined(plain), "ID,SALES,CITYNAME");
  // The text names only SALES, yet CITYNAME is underlined again too. The component still holds
  // both keys, as the sort types "012" show further down.
  order.DoFeedback(u"SALES desc");
  EXPECT_EQ(Underlined(plain), "ID,SALES_,CITYNAME_");

  order.setDBGrid(&sm);
  // The test grid is not a TDB_SMGrid, so the getter gives null. The marks still reach it, because
  // they go through the interface and the kind it reports.
  EXPECT_EQ(order.getDB_SMGrid(), nullptr);
  order.DoGridFeedback();
  auto types = [&] {
    std::string s;
    for (int i = 0; i < sm.Columns()->Count(); ++i) s += std::to_string(sm.sortTypes[sm.Columns()->Items(i)]);
    return s;
  };
  // One digit per column: 0 for the unsorted ID, 1 for the ascending SALES, 2 for the descending
  // CITYNAME.
  EXPECT_EQ(types(), "012");
  EXPECT_EQ(Underlined(sm), "ID,SALES,CITYNAME") << "no underlines on an SM grid";
  order.ClearFeedback();
  EXPECT_EQ(types(), "000");
}

TEST(Order, ATitleDoubleClickIsHookedOnALibraryGridThatDoesNotSortItself) {
  People p;
  QxTest::TestOptions2Grid ctl(nullptr, DB::IOptions2Grid::CtlDBGrid);
  QxTest::TestOptions2Grid sorting(nullptr, DB::IOptions2Grid::CtlDBGrid);
  // The option must be set before the grid is attached, since attaching is when the component
  // decides whether to hook the title event.
  sorting.setOptions2(sorting.getOptions2() << kDG_Sorting);
  for (QxTest::TestOptions2Grid* g : {&ctl, &sorting}) {
    g->SetDataSource(&p.source);
    AddColumns(*g, {u"ID", u"SALES"});
  }
  TDB_Order order(nullptr);
  order.setDBGrid(&sorting);
  EXPECT_FALSE(sorting.getOnTitleDblClick()) << "the grid sorts by itself";
  order.setDBGrid(&ctl);
  // A fatal check, because the next line calls the handler and an empty one cannot be called.
  ASSERT_TRUE(ctl.getOnTitleDblClick());
  ctl.getOnTitleDblClick()(ctl.Columns()->Items(1));
  EXPECT_EQ(S(order.getSQL_Order()), "SALES");
  EXPECT_EQ(Underlined(ctl), "ID,SALES_");
  ctl.getOnTitleDblClick()(ctl.Columns()->Items(1));
  EXPECT_EQ(S(order.getSQL_Order()), "SALES desc");

  // With a menu the title's item is clicked.
  TMenuItem menu(nullptr);
  order.setDynamic(true);
  order.setMenuItem(&menu);
  // ID is labelled "Number", so that item ends up checked. "Sales && Costs" is not, which shows
  // that the click replaced the earlier sorting by SALES.
  ctl.getOnTitleDblClick()(ctl.Columns()->Items(0));
  EXPECT_EQ(Menu(menu), "Name|Number*|Sales && Costs|-|Area|City && Town");
}

TEST(Order, IsRegisteredOnThePalettePageTVR_DB) {
  Db_order::Register();
  const auto page = System::Classes::RegisteredComponents(u"TVR_DB");
  // The entries are counted instead of merely searched for, so a second registration of the class
  // would fail the test as well.
  EXPECT_EQ(std::count(page.begin(), page.end(), TDB_Order::StaticClass()), 1);
  TDB_Order order(nullptr);
  for (const char16_t* name : {u"MenuItem", u"DataSource", u"DBGrid", u"Dynamic", u"Grouped", u"KeepCursor"})
    EXPECT_TRUE(System::Typinfo::IsPublishedProp(&order, name)) << S(name);
  EXPECT_TRUE(order.getGrouped());
  EXPECT_FALSE(order.getDynamic());
  EXPECT_FALSE(order.getKeepCursor());
}

}  // namespace
