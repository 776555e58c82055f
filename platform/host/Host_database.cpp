/*
 * Keeps the host's lists in an SQLite file and lets the user walk, edit and pick their rows.
 * HostDatabase opens the file and lays out the schema; TableOf turns a dialog number into the
 * table, key and caption that a HostList works on. A HostList holds one open query ordered by key,
 * and the cursor of that query is the current row for reading, writing, choosing and copying.
 * Changes are run as SQL on the shared connection, after which Refresh reopens the query to show
 * them.
 */
#include "platform/host/Host_database.h"

#include <vector>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"

namespace Tavero {

using Data::Db::TField;
using Data::Sqlite::TSQLiteQuery;
using System::Variant;
using System::Sysutils::Exception;

namespace {

// The tables of the lists with their keys, and the country the view reads.
const char16_t* const kSchema =
    u"CREATE TABLE IF NOT EXISTS CUSTOMER ("
    u"  CUST_ID INTEGER PRIMARY KEY, CUST_NO TEXT, F_ACRONYM TEXT, MEMO TEXT);"
    u"CREATE TABLE IF NOT EXISTS EI_FACILITY ("
    u"  K_ID INTEGER PRIMARY KEY, CUST_ID INTEGER REFERENCES CUSTOMER (CUST_ID),"
    u"  F_NO TEXT, F_DSGN TEXT, K_CUR_TREE_ID INTEGER REFERENCES EI_FACILITY_TREE (K_ID));"
    u"CREATE TABLE IF NOT EXISTS EI_FACILITY_TREE ("
    u"  K_ID INTEGER PRIMARY KEY, K_FACILITY_ID INTEGER NOT NULL REFERENCES EI_FACILITY (K_ID),"
    u"  F_NO TEXT, F_DSGN TEXT);"
    u"CREATE TABLE IF NOT EXISTS DEVICE ("
    u"  DEV_ID INTEGER PRIMARY KEY, CUST_ID INTEGER REFERENCES CUSTOMER (CUST_ID),"
    u"  DEV_NO TEXT, SERIAL_NO TEXT, MEMO TEXT);"
    u"CREATE TABLE IF NOT EXISTS VDE_0100 ("
    u"  K_ID INTEGER PRIMARY KEY, F_ANLAGE TEXT, F_ERDUNGS_WIDERSTAND TEXT, F_RCD_U_L TEXT,"
    u"  F_ERPROBUNG_10_TEXT TEXT, F_ERPROBUNG_10 TEXT, F_ERPROBUNG_11 TEXT);"
    u"CREATE TABLE IF NOT EXISTS COUNTRY (ID INTEGER PRIMARY KEY CHECK (ID = 1), CODE INTEGER NOT NULL);"
    u"INSERT OR IGNORE INTO COUNTRY (ID, CODE) VALUES (1, 276);"
    u"CREATE VIEW IF NOT EXISTS SP_GET_COUNTRY AS SELECT CODE FROM COUNTRY WHERE ID = 1;";

// Dialog number, table, key column and the column shown beside the key in the selection dialog.
// The names go into SQL as they stand and must match kSchema.
const ListTable kTables[] = {
    {HostDatabase::kCustomers, u"CUSTOMER", u"CUST_ID", u"F_ACRONYM"},
    {HostDatabase::kInventory, u"DEVICE", u"DEV_ID", u"DEV_NO"},
    {HostDatabase::kVde0100, u"VDE_0100", u"K_ID", u"F_ANLAGE"},
    {HostDatabase::kFacilities, u"EI_FACILITY", u"K_ID", u"F_DSGN"},
};

// Adds the outer quotes and does not double a quote inside the name; the callers pass names from
// kTables or from the query's own fields.
UnicodeString Quoted(const UnicodeString& identifier) { return u"\"" + identifier + u"\""; }

}  // namespace

// ---------------------------------------------------------------------------
HostDatabase::HostDatabase(const UnicodeString& fileName)
    : connection_(std::make_shared<TSQLiteConnection>(fileName)) {
  // Runs at every opening. The IF NOT EXISTS and OR IGNORE clauses leave existing tables, rows and
  // a changed country code as they are.
  connection_->ExecScript(kSchema);
}

// The caller owns the data set, which is returned unopened.
TDataSet* HostDatabase::CreateQuery(const UnicodeString& sql) const { return new TSQLiteQuery(nullptr, connection_, sql); }

void HostDatabase::SetCountryCode(int code) {
  // The schema guarantees the row with ID 1, so an update is enough; the view SP_GET_COUNTRY reads
  // the same row.
  connection_->ExecSQL(u"update COUNTRY set CODE = ? where ID = 1", {Variant(code)});
}

const ListTable* HostDatabase::TableOf(int32_t tableDialog) {
  for (const ListTable& t : kTables)
    if (t.tableDialog == tableDialog) return &t;
  return nullptr;
}

// ---------------------------------------------------------------------------
HostList::HostList(const HostDatabase& database, const ListTable& table) : database_(database), table_(table) {
  // The fixed order by key keeps rows in the same sequence when Refresh reopens the query.
  query_.reset(database_.CreateQuery(u"select * from " + Quoted(table_.table) + u" order by " + Quoted(table_.key)));
  query_->SetName(UnicodeString(u"LST_") + table_.table);
  query_->Open();
}

HostList::~HostList() = default;

void HostList::First() { query_->First(); }

void HostList::Next() { query_->Next(); }

bool HostList::Eof() const { return query_->Eof(); }

// 0 means that the list has no current row.
int64_t HostList::GetCurrID() const {
  if (query_->IsEmpty()) return 0;
  return query_->FieldByName(table_.key)->AsLargeInt();
}

// Walks from the first row until the key matches; an id that is not there leaves the cursor on the
// first row. The field object follows the cursor, so it is fetched once.
void HostList::GotoId(int64_t id) {
  TField* key = query_->FieldByName(table_.key);
  for (query_->First(); !query_->Eof(); query_->Next())
    if (key->AsLargeInt() == id) return;
  query_->First();
}

void HostList::Refresh() {
  // Read before Close, since the closed query has no current row to ask.
  int64_t id = GetCurrID();
  query_->Close();
  query_->Open();
  GotoId(id);
}

TField* HostList::Column(const UnicodeString& field) const {
  TField* f = query_->FindField(field);
  if (!f) throw Exception(u"List " + UnicodeString(table_.table) + u" has no field " + field);
  return f;
}

UnicodeString HostList::GetStringValueOf(const UnicodeString& field) const {
  // Checked before the row, so an unknown field raises its own message even in an empty list.
  TField* f = Column(field);
  if (query_->IsEmpty()) throw Exception(u"List " + UnicodeString(table_.table) + u" has no current row");
  return f->AsString();
}

void HostList::SetStringValueOf(const UnicodeString& field, const UnicodeString& value) {
  // The column name comes from the table itself, never from the caller's text.
  TField* f = Column(field);
  if (query_->IsEmpty()) throw Exception(u"List " + UnicodeString(table_.table) + u" has no current row");
  // Compared without case, so cust_id is refused just like CUST_ID. The key finds the row in the
  // update and again in Refresh.
  if (f->FieldName().CompareIC(table_.key) == 0) throw Exception(u"The key of a list row cannot be changed");
  // Names cannot be parameters and are quoted into the text, while both values are bound: for MEMO
  // in CUSTOMER this is update "CUSTOMER" set "MEMO" = ? where "CUST_ID" = ?.
  database_.Connection()->ExecSQL(u"update " + Quoted(table_.table) + u" set " + Quoted(f->FieldName()) +
                                      u" = ? where " + Quoted(table_.key) + u" = ?",
                                  {Variant(value), Variant(static_cast<long long>(GetCurrID()))});
  Refresh();
}

// Shows the rows in a modal dialog and returns the key of the chosen one, making it the current
// row. Cancel, or OK with nothing selected, returns 0.
int64_t HostList::ExecuteSelectLST() {
  using namespace Vcl::Forms;
  using namespace Vcl::Stdctrls;
  using Vcl::Controls::mrCancel;
  using Vcl::Controls::mrOk;
  constexpr int kMargin = 12, kButtonWidth = 75, kButtonHeight = 25, kButtonGap = 8;
  auto form = std::make_unique<TForm>(nullptr);
  form->SetName(u"DLG_SelectList");
  form->SetCaption(UnicodeString(u"Select - ") + table_.table);
  form->SetBorderStyle(bsDialog);
  form->SetPosition(poScreenCenter);
  form->SetClientWidth(320);
  form->SetClientHeight(260);
  auto* list = new TListBox(form.get());
  list->SetName(u"LST_Rows");
  list->SetParent(form.get());
  list->SetBounds(kMargin, kMargin, 320 - 2 * kMargin, 260 - 3 * kMargin - kButtonHeight);
  // Runs parallel to the list box: ids[i] is the key of line i.
  std::vector<int64_t> ids;
  TField* key = query_->FieldByName(table_.key);
  TField* caption = query_->FindField(table_.caption);
  const int64_t current = GetCurrID();
  for (query_->First(); !query_->Eof(); query_->Next()) {
    ids.push_back(key->AsLargeInt());
    list->Items()->Add(key->AsString() + u"\t" + (caption ? caption->AsString() : UnicodeString()));
  }
  // Filling the box moved the cursor to the end; it goes back so that a cancelled dialog leaves
  // the current row unchanged.
  GotoId(current);
  const struct {
    const char16_t* name;
    const char16_t* caption;
    int result;
  } buttons[] = {{u"BTN_OK", u"OK", mrOk}, {u"BTN_Cancel", u"Cancel", mrCancel}};
  // Right-aligned: 320 - 12 - 150 - 8 = 150 for OK, then 150 + 83 = 233 for Cancel, which ends at
  // 308, one margin from the edge.
  int x = 320 - kMargin - 2 * kButtonWidth - kButtonGap;
  for (int i = 0; i < 2; ++i) {
    auto* b = new TButton(form.get());
    b->SetName(buttons[i].name);
    b->SetParent(form.get());
    b->SetCaption(buttons[i].caption);
    b->SetModalResult(buttons[i].result);
    b->SetBounds(x, 260 - kMargin - kButtonHeight, kButtonWidth, kButtonHeight);
    b->SetDefault(i == 0);
    b->SetCancel(i == 1);
    x += kButtonWidth + kButtonGap;
  }
  if (form->ShowModal() != mrOk) return 0;
  int index = list->ItemIndex();
  if (index < 0 || size_t(index) >= ids.size()) return 0;
  GotoId(ids[size_t(index)]);
  return ids[size_t(index)];
}

// Copies the tree row that the current facility names and returns the key of the copy. The
// facility goes on naming the old tree. An empty list, a tree id of 0 or a missing tree row gives
// 0.
int64_t HostList::DupCurTree() {
  if (table_.tableDialog != HostDatabase::kFacilities)
    throw Exception(u"List " + UnicodeString(table_.table) + u" has no facility trees");
  if (query_->IsEmpty()) return 0;
  const int64_t tree = query_->FieldByName(u"K_CUR_TREE_ID")->AsLargeInt();
  if (tree == 0) return 0;
  auto& db = *database_.Connection();
  // K_ID is left out of the insert, so SQLite assigns the new key itself.
  if (db.ExecSQL(u"insert into EI_FACILITY_TREE (K_FACILITY_ID, F_NO, F_DSGN) "
                 u"select K_FACILITY_ID, F_NO, F_DSGN from EI_FACILITY_TREE where K_ID = ?",
                 {Variant(static_cast<long long>(tree))}) == 0)
    return 0;
  // last_insert_rowid belongs to the connection, so it is asked on the same one and before another
  // insert can replace it.
  std::unique_ptr<TDataSet> last(database_.CreateQuery(u"select last_insert_rowid()"));
  last->Open();
  return last->Fields(0)->AsLargeInt();
}

}  // namespace Tavero
