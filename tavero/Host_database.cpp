#include "tavero/Host_database.h"

#include <vector>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "tavero/Host_testhooks.h"

namespace Tavero {

using Data::Db::TField;
using Data::Sqlite::TSQLiteQuery;
using System::Variant;
using System::Sysutils::Exception;

namespace {

const ListTable kTables[] = {
    {HostDatabase::kCustomers, u"CUSTOMER", u"CUST_ID", u"F_ACRONYM"},
    {HostDatabase::kInventory, u"DEVICE", u"DEV_ID", u"DEV_NO"},
    {HostDatabase::kVde0100, u"VDE_0100", u"K_ID", u"F_ANLAGE"},
    {HostDatabase::kFacilities, u"EI_FACILITY", u"K_ID", u"F_DSGN"},
    {HostDatabase::kEmployees, u"EMPLOYEE", u"K_ID", u"F_LAST_NAME"},
};

UnicodeString Quoted(const UnicodeString& identifier) { return u"\"" + identifier + u"\""; }

}  // namespace

// ---------------------------------------------------------------------------
HostDatabase::HostDatabase(const UnicodeString& fileName, bool firebird) {
  if (firebird) {
    store_ = std::make_unique<RecordStore>(OpenFirebirdStore(fileName));
  } else {
    connection_ = std::make_shared<TSQLiteConnection>(fileName);
    store_ = std::make_unique<RecordStore>(OpenSqliteStore(connection_));
  }
}

TDataSet* HostDatabase::CreateQuery(const UnicodeString& sql) const {
  if (connection_) return new TSQLiteQuery(nullptr, connection_, sql);
  return new TStoreQuery(store_->Connection(), sql);
}

void HostDatabase::SetCountryCode(int code) {
  store_->Connection().Execute("UPDATE COUNTRY SET CODE = ? WHERE ID = 1", {Variant(code)});
}

const ListTable* HostDatabase::TableOf(int32_t tableDialog) {
  for (const ListTable& t : kTables)
    if (t.tableDialog == tableDialog) return &t;
  return nullptr;
}

// ---------------------------------------------------------------------------
HostList::HostList(const HostDatabase& database, const ListTable& table) : database_(database), table_(table) {
  query_.reset(database_.CreateQuery(u"select * from " + Quoted(table_.table) + u" order by " + Quoted(table_.key)));
  query_->SetName(UnicodeString(u"LST_") + table_.table);
  query_->Open();
}

HostList::~HostList() = default;

void HostList::First() { query_->First(); }

void HostList::Next() { query_->Next(); }

bool HostList::Eof() const { return query_->Eof(); }

int64_t HostList::GetCurrID() const {
  if (query_->IsEmpty()) return 0;
  return query_->FieldByName(table_.key)->AsLargeInt();
}

void HostList::GotoId(int64_t id) {
  TField* key = query_->FieldByName(table_.key);
  for (query_->First(); !query_->Eof(); query_->Next())
    if (key->AsLargeInt() == id) return;
  query_->First();
}

void HostList::Refresh() {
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
  TField* f = Column(field);
  if (query_->IsEmpty()) throw Exception(u"List " + UnicodeString(table_.table) + u" has no current row");
  return f->AsString();
}

void HostList::SetStringValueOf(const UnicodeString& field, const UnicodeString& value) {
  // The column name comes from the table itself, never from the caller's text.
  TField* f = Column(field);
  if (query_->IsEmpty()) throw Exception(u"List " + UnicodeString(table_.table) + u" has no current row");
  if (f->FieldName().CompareIC(table_.key) == 0) throw Exception(u"The key of a list row cannot be changed");
  const StoreClass* c = database_.Store().Schema().FindTable(UnicodeString(table_.table).ToUtf8());
  int no = c ? c->FieldNo(f->FieldName().UpperCase().ToUtf8()) : -1;
  Variant v = no < 0 ? Variant(value) : ToColumnValue(c->Columns[size_t(no)].Type, Variant(value));
  database_.Store().Connection().Execute("UPDATE " + QuoteIdentifier(UnicodeString(table_.table).ToUtf8()) + " SET " +
                                             QuoteIdentifier(f->FieldName().UpperCase().ToUtf8()) + " = ? WHERE " +
                                             QuoteIdentifier(UnicodeString(table_.key).ToUtf8()) + " = ?",
                                         {v, Variant(static_cast<long long>(GetCurrID()))});
  Refresh();
}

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
  std::vector<int64_t> ids;
  TField* key = query_->FieldByName(table_.key);
  TField* caption = query_->FindField(table_.caption);
  const int64_t current = GetCurrID();
  for (query_->First(); !query_->Eof(); query_->Next()) {
    ids.push_back(key->AsLargeInt());
    list->Items()->Add(key->AsString() + u"\t" + (caption ? caption->AsString() : UnicodeString()));
  }
  GotoId(current);
  const struct {
    const char16_t* name;
    const char16_t* caption;
    int result;
  } buttons[] = {{u"BTN_OK", u"OK", mrOk}, {u"BTN_Cancel", u"Cancel", mrCancel}};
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

int64_t HostList::DupCurTree() {
  if (table_.tableDialog != HostDatabase::kFacilities)
    throw Exception(u"List " + UnicodeString(table_.table) + u" has no facility trees");
  if (query_->IsEmpty() || DupCurTreeShouldFail()) return 0;
  return database_.Store().DupCurTree(GetCurrID());
}

}  // namespace Tavero
