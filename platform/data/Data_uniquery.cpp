#include "platform/data/Data_uniquery.h"

#include <algorithm>

#include "platform/data/Data_filter.h"

namespace Uni {

namespace {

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

bool TCustomUniDataSet::ReadFiltered(TProviderStatement& st, const std::vector<Variant>& values,
                                     const ReadPlan& plan) {
  if (!plan.filter || !CanReadFiltered()) return false;
  const int cols = st.ColumnCount();
  if (cols == 0) return false;
  std::vector<UnicodeString> names;
  std::vector<Data::Db::TFieldType> types;
  for (int c = 0; c < cols; ++c) {
    const TProviderColumn& col = st.Column(c);
    if (col.DataType == Data::Db::ftUnknown) return false;
    names.push_back(col.Name);
    types.push_back(col.DataType);
  }
  const bool open = IsCursorOpen();
  if (open && !SameColumns(names, types)) return false;
  bool madeFields = false;
  try {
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
    st.Execute(values);
    std::vector<std::pair<int64_t, std::vector<Variant>>> kept;
    std::vector<Variant> none;
    int64_t n = 0;
    while (st.Fetch()) {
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
    st.Close();
    const int64_t base = plan.keepIds && n == idCount_ ? idBase_ : NextRecordId() - 1;
    ClearRecords();
    for (auto& [ordinal, v] : kept) AppendRecord(std::move(v), base + ordinal);
    idBase_ = base;
    idCount_ = n;
    prefiltered_ = true;
    return true;
  } catch (...) {
    st.Close();
    if (madeFields && DefaultFields()) DestroyFields();
    throw;
  }
}

namespace {

// The field type of a column the statement does not type: from its first value.
Data::Db::TFieldType TypeOfValue(const Variant& v) {
  switch (v.VType()) {
    case System::varBoolean: return Data::Db::ftBoolean;
    case System::varSmallint: case System::varInteger: case System::varShortInt: case System::varByte:
    case System::varWord: case System::varLongWord: case System::varInt64:
      return Data::Db::ftLargeint;
    case System::varSingle: case System::varDouble: return Data::Db::ftFloat;
    case System::varCurrency: return Data::Db::ftCurrency;
    case System::varDate: return Data::Db::ftDateTime;
    default: return v.IsArray() ? Data::Db::ftBlob : Data::Db::ftWideString;
  }
}

}  // namespace

bool TCustomUniDataSet::Run(bool fillRecords, const ReadPlan& plan) {
  if (!connection_) DatabaseError(u"No connection");
  ParseSQL();
  std::vector<Variant> values = SlotValues(slots_, params_.get());
  connection_->BeforeStatement();
  std::unique_ptr<TProviderStatement> st = connection_->PrepareStatement(positionalSQL_);
  if (fillRecords && ReadFiltered(*st, values, plan)) return true;
  st->Execute(values);
  const int cols = st->ColumnCount();
  if (cols == 0) {
    rowsAffected_ = st->RowsAffected();
    return false;
  }
  std::vector<std::vector<Variant>> rows;
  try {
    while (st->Fetch()) {
      std::vector<Variant> row;
      row.reserve(size_t(cols));
      for (int c = 0; c < cols; ++c) row.push_back(st->Value(c));
      rows.push_back(std::move(row));
    }
  } catch (...) {
    st->Close();
    throw;
  }
  st->Close();
  if (!fillRecords) return true;
  std::vector<UnicodeString> names;
  std::vector<Data::Db::TFieldType> types;
  for (int c = 0; c < cols; ++c) {
    const TProviderColumn& col = st->Column(c);
    names.push_back(col.Name);
    Data::Db::TFieldType t = col.DataType;
    for (size_t r = 0; t == Data::Db::ftUnknown && r < rows.size(); ++r)
      if (!rows[r][size_t(c)].IsNull()) t = TypeOfValue(rows[r][size_t(c)]);
    types.push_back(t == Data::Db::ftUnknown ? Data::Db::ftWideString : t);
  }
  SetColumns(names, types);
  const int64_t n = int64_t(rows.size());
  const int64_t base = plan.keepIds && n == idCount_ ? idBase_ : NextRecordId() - 1;
  ClearRecords();
  int64_t ordinal = 0;
  for (auto& row : rows) AppendRecord(std::move(row), base + ++ordinal);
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
