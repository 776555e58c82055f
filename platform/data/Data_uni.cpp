#include "platform/data/Data_uni.h"

#include <algorithm>

#include "platform/data/Data_filter.h"
#include "platform/data/Data_sqlite.h"
#include "platform/rtl/Rtl_files.h"

namespace Uni {

using Data::Sqlite::ESQLiteError;
using Data::Sqlite::TSQLiteConnection;
using Data::Sqlite::TSQLiteResult;

// The open database of a connection.
struct TUniConnectionImpl {
  std::shared_ptr<TSQLiteConnection> sqlite;
};

namespace {

[[noreturn]] void Raise(const ESQLiteError& e, const TSQLiteConnection* c) {
  throw EUniError(e.Message, c ? c->LastErrorCode() : 0);
}

bool IsNameChar(System::WideChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c > 0x7F;
}

// ":NAME" parameters of an SQL text: the text with "?" in their place and the name of each
// "?". Quoted texts, quoted names and comments are left alone; "::" stays as it is.
void ParseParameters(const UnicodeString& sql, UnicodeString& positional, std::vector<UnicodeString>& slots) {
  positional = UnicodeString();
  slots.clear();
  const int n = sql.Length();
  int i = 1;
  while (i <= n) {
    System::WideChar c = sql[i];
    if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
      System::WideChar close = c == u'[' ? u']' : c;
      int j = i + 1;
      while (j <= n && sql[j] != close) ++j;
      positional += sql.SubString(i, j - i + 1);
      i = j + 1;
    } else if (c == u'-' && i < n && sql[i + 1] == u'-') {
      int j = i;
      while (j <= n && sql[j] != u'\n') ++j;
      positional += sql.SubString(i, j - i);
      i = j;
    } else if (c == u'/' && i < n && sql[i + 1] == u'*') {
      int j = i + 2;
      while (j < n && !(sql[j] == u'*' && sql[j + 1] == u'/')) ++j;
      positional += sql.SubString(i, std::min(j + 1, n) - i + 1);
      i = j + 2;
    } else if (c == u':' && i < n && sql[i + 1] == u':') {
      positional += u"::";
      i += 2;
    } else if (c == u':' && i < n && IsNameChar(sql[i + 1])) {
      int j = i + 1;
      while (j <= n && IsNameChar(sql[j])) ++j;
      slots.push_back(sql.SubString(i + 1, j - i - 1));
      positional += u"?";
      i = j;
    } else {
      positional += c;
      ++i;
    }
  }
}

std::vector<Variant> SlotValues(const std::vector<UnicodeString>& slots, TParams* params) {
  std::vector<Variant> values;
  values.reserve(slots.size());
  for (const UnicodeString& name : slots) {
    TParam* p = params ? params->FindParam(name) : nullptr;
    if (!p) throw EUniError(u"Parameter '" + name + u"' not found");
    values.push_back(p->IsNull() ? Variant::Null() : p->Value());
  }
  return values;
}

}  // namespace

// ---------------------------------------------------------------------------
TUniConnection::TUniConnection(TComponent* owner)
    : TComponent(owner), specificOptions_(std::make_unique<TStringList>()) {}

TUniConnection::~TUniConnection() {
  Destroying();
  try {
    Disconnect();
  } catch (const System::Sysutils::Exception&) {
    // Freeing never fails; the database file stays as the last commit left it.
  }
  for (TCustomUniDataSet* ds : std::vector<TCustomUniDataSet*>(dataSets_)) ds->connection_ = nullptr;
}

void TUniConnection::SetProviderName(const UnicodeString& name) {
  if (name == providerName_) return;
  Disconnect();
  providerName_ = name;
}

void TUniConnection::SetDatabase(const UnicodeString& database) {
  if (database == database_) return;
  Disconnect();
  database_ = database;
}

bool TUniConnection::Connected() const { return impl_ != nullptr; }

void TUniConnection::SetConnected(bool v) {
  if (v)
    Connect();
  else
    Disconnect();
}

void TUniConnection::Connect() {
  if (Connected()) return;
  if (providerName_.CompareIC(u"SQLite") != 0)
    throw EUniError(providerName_.IsEmpty() ? UnicodeString(u"Provider name is not set")
                                            : u"Provider '" + providerName_ + u"' is not supported");
  if (database_.IsEmpty()) throw EUniError(u"Database name is not set");
  // Only an existing file opens: a connection never makes a new database.
  if (!System::Sysutils::FileExists(database_)) throw EUniError(u"Database file '" + database_ + u"' not found");
  std::shared_ptr<TSQLiteConnection> sqlite;
  try {
    sqlite = std::make_shared<TSQLiteConnection>(database_, false);
    // SQLite reads the file at the first statement: a file that is no database fails here.
    sqlite->Run(u"SELECT count(*) FROM sqlite_master");
  } catch (const ESQLiteError& e) {
    throw EUniError(u"Cannot open database '" + database_ + u"': " + e.Message, sqlite ? sqlite->LastErrorCode() : 0);
  }
  impl_ = std::make_unique<TUniConnectionImpl>();
  impl_->sqlite = std::move(sqlite);
}

void TUniConnection::Disconnect() {
  if (!Connected()) return;
  for (TCustomUniDataSet* ds : std::vector<TCustomUniDataSet*>(dataSets_)) ds->Close();
  std::unique_ptr<TUniConnectionImpl> impl = std::move(impl_);
  if (impl->sqlite->InTransaction()) {
    try {
      if (commitOnDisconnect_)
        impl->sqlite->Commit();
      else
        impl->sqlite->Rollback();
    } catch (const ESQLiteError& e) {
      // The connection closes all the same (an unfinished transaction rolls back).
      Raise(e, impl->sqlite.get());
    }
  }
}

void TUniConnection::CheckConnected() const {
  if (!Connected()) throw EUniError(u"Connection is not active");
}

bool TUniConnection::GetInTransaction() const { return Connected() && impl_->sqlite->InTransaction(); }

void TUniConnection::StartTransaction() {
  CheckConnected();
  try {
    impl_->sqlite->StartTransaction();
  } catch (const ESQLiteError& e) {
    Raise(e, impl_->sqlite.get());
  }
}

void TUniConnection::Commit() {
  if (!InTransaction()) return;
  try {
    impl_->sqlite->Commit();
  } catch (const ESQLiteError& e) {
    Raise(e, impl_->sqlite.get());
  }
}

void TUniConnection::Rollback() {
  if (!InTransaction()) return;
  try {
    impl_->sqlite->Rollback();
  } catch (const ESQLiteError& e) {
    Raise(e, impl_->sqlite.get());
  }
}

void TUniConnection::BeforeStatement() {
  CheckConnected();
  if (!autoCommit_ && !InTransaction()) StartTransaction();
}

void TUniConnection::Attach(TCustomUniDataSet* ds) {
  if (std::find(dataSets_.begin(), dataSets_.end(), ds) == dataSets_.end()) dataSets_.push_back(ds);
}

void TUniConnection::Detach(TCustomUniDataSet* ds) { std::erase(dataSets_, ds); }

// ---------------------------------------------------------------------------
TCustomUniDataSet::TCustomUniDataSet(TComponent* owner)
    : TDataSet(owner), sql_(std::make_unique<TStringList>()), params_(std::make_unique<TParams>()) {
  sql_->SetOnChange(System::Classes::TNotifyEvent(this, &TCustomUniDataSet::SQLChanged));
  SetReadOnly(true);
}

TCustomUniDataSet::~TCustomUniDataSet() {
  Destroying();
  sql_->SetOnChange(System::Classes::TNotifyEvent());
  if (connection_) {
    connection_->Detach(this);
    connection_->RemoveFreeNotification(this);
  }
}

void TCustomUniDataSet::SetConnection(TUniConnection* c) {
  if (c == connection_) return;
  Close();
  if (connection_) {
    connection_->Detach(this);
    connection_->RemoveFreeNotification(this);
  }
  connection_ = c;
  if (c) {
    c->Attach(this);
    c->FreeNotification(this);
  }
}

void TCustomUniDataSet::Notification(TComponent* component, System::Classes::TOperation operation) {
  TDataSet::Notification(component, operation);
  if (operation == System::Classes::opRemove && component == connection_) connection_ = nullptr;
}

void TCustomUniDataSet::SQLChanged(System::TObject*) {
  Close();
  parsed_ = false;
}

void TCustomUniDataSet::ParseSQL() {
  if (parsed_) return;
  ParseParameters(sql_->Text(), positionalSQL_, slots_);
  // The new list keeps the values of the names that stay.
  auto fresh = std::make_unique<TParams>();
  for (const UnicodeString& name : slots_) {
    if (fresh->FindParam(name)) continue;
    TParam* p = fresh->CreateParam(Data::Db::ftUnknown, name);
    if (TParam* old = params_->FindParam(name)) {
      p->SetDataType(old->DataType());
      p->SetValue(old->Value());
    }
  }
  params_ = std::move(fresh);
  parsed_ = true;
}

TParams* TCustomUniDataSet::Params() {
  ParseSQL();
  return params_.get();
}

TParam* TCustomUniDataSet::ParamByName(const UnicodeString& name) {
  TParam* p = Params()->FindParam(name);
  if (!p) DatabaseError(u"Parameter '" + name + u"' not found");
  return p;
}

bool TCustomUniDataSet::SameColumns(const std::vector<UnicodeString>& names,
                                    const std::vector<Data::Db::TFieldType>& types) const {
  bool same = FieldDefs().Count() == int(names.size());
  for (int i = 0; same && i < FieldDefs().Count(); ++i)
    same = FieldDefs().Items(i).Name == names[size_t(i)] && FieldDefs().Items(i).DataType == types[size_t(i)];
  return same;
}

// Fields are made anew when the columns changed.
void TCustomUniDataSet::SetColumns(const std::vector<UnicodeString>& names,
                                   const std::vector<Data::Db::TFieldType>& types) {
  if (SameColumns(names, types)) return;
  while (FieldCount() > 0) delete Fields(FieldCount() - 1);
  FieldDefs().Clear();
  for (size_t c = 0; c < names.size(); ++c) FieldDefs().Add(names[c], types[c]);
}

bool TCustomUniDataSet::CanReadFiltered() const {
  return Filtered() && !OnFilterRecord() && ReadOnly() && !Filter().Trim().IsEmpty();
}

bool TCustomUniDataSet::ReadFiltered(TSQLiteConnection& sqlite, const std::vector<Variant>& values,
                                     const ReadPlan& plan) {
  if (!plan.filter || !CanReadFiltered()) return false;
  const bool open = IsCursorOpen();
  bool madeFields = false;
  try {
    Data::Sqlite::TSQLiteStatement st(sqlite, positionalSQL_, values);
    const int cols = st.ColumnCount();
    if (cols == 0) return false;
    std::vector<UnicodeString> names;
    std::vector<Data::Db::TFieldType> types(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c) {
      names.push_back(st.ColumnName(c));
      if (!st.DeclaredType(c, types[size_t(c)])) return false;
    }
    if (open && !SameColumns(names, types)) return false;
    if (!open) {
      SetColumns(names, types);
      madeFields = FieldCount() == 0;
      PrepareFields();
    }
    // The filter over the fields it names: data fields only (calculated ones need the
    // whole record).
    bool dataOnly = true;
    std::unique_ptr<Data::Db::TFilterExpression> expr;
    try {
      expr = Data::Db::TFilterExpression::Parse(
          Filter(), FilterOptions().Contains(Data::Db::foCaseInsensitive),
          !FilterOptions().Contains(Data::Db::foNoPartialCompare), [&](const UnicodeString& name) {
            Data::Db::TField* f = FindField(name);
            if (f && (f->FieldKind() != Data::Db::fkData || f->FieldNo() < 1 || f->FieldNo() > cols))
              dataOnly = false;
            return f;
          });
    } catch (const EDatabaseError&) {
      return false;  // opening reports it
    }
    if (!expr || !dataOnly) return false;
    // The filter reads the columns it needs from the statement (GetFieldData), only as far
    // as it gets; a row it accepts is read whole.
    std::vector<std::pair<int64_t, std::vector<Variant>>> kept;
    std::vector<Variant> none;
    int64_t n = 0;
    while (st.Step()) {
      ++n;
      if (n != plan.keepOrdinal) {
        reading_ = &st;
        bool accept;
        try {
          accept = RecordValuesAccepted(*expr, none);
        } catch (...) {
          reading_ = nullptr;
          throw;
        }
        reading_ = nullptr;
        if (!accept) continue;
      }
      std::vector<Variant> row;
      row.reserve(size_t(cols));
      for (int c = 0; c < cols; ++c) row.push_back(st.Value(c));
      kept.emplace_back(n, std::move(row));
    }
    const int64_t base = plan.keepIds && n == idCount_ ? idBase_ : NextRecordId() - 1;
    ClearRecords();
    for (auto& [ordinal, v] : kept) AppendRecord(std::move(v), base + ordinal);
    idBase_ = base;
    idCount_ = n;
    prefiltered_ = true;
    return true;
  } catch (const ESQLiteError& e) {
    if (madeFields && DefaultFields()) DestroyFields();
    Raise(e, &sqlite);
  } catch (...) {
    if (madeFields && DefaultFields()) DestroyFields();
    throw;
  }
}

bool TCustomUniDataSet::Run(bool fillRecords, const ReadPlan& plan) {
  if (!connection_) DatabaseError(u"No connection");
  ParseSQL();
  std::vector<Variant> values = SlotValues(slots_, params_.get());
  connection_->BeforeStatement();
  TSQLiteConnection* sqlite = connection_->impl_->sqlite.get();
  if (fillRecords && ReadFiltered(*sqlite, values, plan)) return true;
  TSQLiteResult result;
  try {
    result = sqlite->Run(positionalSQL_, values);
  } catch (const ESQLiteError& e) {
    Raise(e, sqlite);
  }
  if (!result.ReturnsRows()) {
    rowsAffected_ = result.Changes;
    return false;
  }
  if (!fillRecords) return true;
  SetColumns(result.Names, result.Types);
  const int64_t n = int64_t(result.Rows.size());
  const int64_t base = plan.keepIds && n == idCount_ ? idBase_ : NextRecordId() - 1;
  ClearRecords();
  int64_t ordinal = 0;
  for (auto& row : result.Rows) AppendRecord(std::move(row), base + ++ordinal);
  idBase_ = base;
  idCount_ = n;
  prefiltered_ = false;
  return true;
}

bool TCustomUniDataSet::GetFieldData(Data::Db::TField* field, Variant& value) {
  if (!reading_ || State() != Data::Db::dsFilter || field->FieldKind() != Data::Db::fkData)
    return TDataSet::GetFieldData(field, value);
  value = reading_->Value(field->FieldNo() - 1);
  return !value.IsNull() && !value.IsEmpty();
}

bool TCustomUniDataSet::Run(bool fillRecords) { return Run(fillRecords, ReadPlan()); }

void TCustomUniDataSet::ReadAgain(bool keepIds) {
  const int64_t at = CursorRecordId();
  ReadPlan plan;
  plan.filter = true;
  plan.keepIds = keepIds;
  plan.keepOrdinal = at > 0 ? at - idBase_ : 0;
  Run(true, plan);
  if (at <= 0 || !SetCursorRecordId(idBase_ + plan.keepOrdinal)) SetCursorRecordId(at <= 0 ? at : -1);
}

void TCustomUniDataSet::Execute() {
  Close();
  // A statement that returns rows runs once: Open takes the rows already read.
  if (Run(true)) {
    prefetched_ = true;
    try {
      Open();
    } catch (...) {
      prefetched_ = false;
      throw;
    }
  }
}

void TCustomUniDataSet::InternalOpen() {
  if (prefetched_) {
    prefetched_ = false;
    return;
  }
  ReadPlan plan;
  plan.filter = true;
  if (!Run(true, plan)) DatabaseError(u"The statement returns no rows");
}

void TCustomUniDataSet::InternalClose() {
  ClearRecords();
  prefiltered_ = false;
}

// Rows read through the filter stand at other places than in the result: the cursor is
// put back by the position in the result.
void TCustomUniDataSet::InternalRefresh() {
  if (prefiltered_ || CanReadFiltered())
    ReadAgain(false);
  else
    Run(true);
}

void TCustomUniDataSet::FilterChanged() {
  if (prefiltered_ || CanReadFiltered()) {
    CheckBrowseMode();
    UpdateCursorPos();
    ReadAgain(true);
  }
  TDataSet::FilterChanged();
}

}  // namespace Uni
