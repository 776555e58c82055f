/*
 * Runs a dataset's SQL through a provider statement, holds the rows as records and writes edits
 * back. ParseSQL puts in macros, parameters and detail conditions, Run executes the text and fills
 * the records, and WriteRecord turns a post, delete, lock or refresh into one statement. A change
 * of the text, a macro or the master settings drops the prepared statement and clears parsed_, so
 * the next use parses again. Records are known by id: idBase_ and idCount_ number the last result,
 * and the cache of updates and the cursor refer to those ids.
 */
#include "platform/data/Data_uniquery.h"

#include <algorithm>
#include <cstring>

#include "platform/data/Data_filter.h"
#include "platform/data/Data_uniparams.h"

namespace Uni {

namespace {

bool IsNameChar(System::WideChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c > 0x7F;
}

// Columns of these types are left out when a record is looked up by its values (WhereColumns).
bool IsBlobType(Data::Db::TFieldType t) {
  using namespace Data::Db;
  return t == ftBlob || t == ftMemo || t == ftWideMemo || t == ftGraphic || t == ftFmtMemo || t == ftOraBlob ||
         t == ftOraClob || t == ftTypedBinary;
}

// Decides which columns an UPDATE sets and whether the master's key has moved. Two nulls are the
// same, a null and a value are not, and arrays are compared byte by byte.
bool SameValue(const Variant& a, const Variant& b) {
  const bool an = a.IsNull() || a.IsEmpty(), bn = b.IsNull() || b.IsEmpty();
  if (an || bn) return an == bn;
  if (a.IsArray() || b.IsArray()) {
    if (!a.IsArray() || !b.IsArray()) return false;
    System::TBytes x = System::Variants::VarToBytes(a), y = System::Variants::VarToBytes(b);
    // The length is tested first because an empty array has no element 0 to take the address of.
    return x.Length() == y.Length() && (x.Length() == 0 || std::memcmp(&x[0], &y[0], size_t(x.Length())) == 0);
  }
  if (a.VType() != b.VType()) {
    try {
      // Lets values of different types match, such as an integer and a float of the same size. If
      // the conversion throws, the last line finds the types unequal and the values count as
      // different.
      return System::Variants::VarSameValue(a, b);
    } catch (const System::Sysutils::Exception&) {
    }
  }
  return a.ToUnicodeString() == b.ToUnicodeString() && a.VType() == b.VType();
}

// A name as a quoted identifier; a name the program wrote plainly folds to upper case, as
// the engines fold such names (SQLite ignores the case of names in any form).
UnicodeString QuoteName(const UnicodeString& name, bool fold) {
  UnicodeString n = name.Trim();
  if (n.Length() >= 2 && n[1] == u'"' && n[n.Length()] == u'"') return n;
  bool plain = fold && n.Length() > 0;
  for (int i = 1; plain && i <= n.Length(); ++i) {
    System::WideChar c = n[i];
    plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || (i > 1 && c >= u'0' && c <= u'9');
  }
  if (plain) n = n.UpperCase();
  UnicodeString out = u"\"";
  for (int i = 1; i <= n.Length(); ++i) {
    // A quote inside the name is doubled, so that it does not end the identifier.
    if (n[i] == u'"') out += u'"';
    out += n[i];
  }
  return out + u"\"";
}

// A table name the program gave, possibly "schema.table".
UnicodeString QuoteTable(const UnicodeString& name) {
  // main.people becomes "MAIN"."PEOPLE". A text such as "Main"."Items" begins and ends with a
  // quote and so passes through QuoteName unchanged.
  UnicodeString n = name.Trim();
  if (n.Length() > 0 && n[1] != u'"') {
    int dot = n.Pos(u".");
    if (dot > 1) return QuoteName(n.SubString(1, dot - 1), true) + u"." + QuoteName(n.SubString(dot + 1, n.Length()), true);
  }
  return QuoteName(n, true);
}

// Skips a quoted text, a bracketed name or a comment at i; false when none starts there.
bool SkipQuoted(const UnicodeString& sql, int& i) {
  const int n = sql.Length();
  System::WideChar c = sql[i];
  if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
    System::WideChar close = c == u'[' ? u']' : c;
    int j = i + 1;
    while (j <= n && sql[j] != close) ++j;
    i = j + 1;
    return true;
  }
  if (c == u'-' && i < n && sql[i + 1] == u'-') {
    while (i <= n && sql[i] != u'\n') ++i;
    return true;
  }
  if (c == u'/' && i < n && sql[i + 1] == u'*') {
    int j = i + 2;
    while (j < n && !(sql[j] == u'*' && sql[j + 1] == u'/')) ++j;
    i = j + 2;
    return true;
  }
  return false;
}

// "&NAME" macros: the names found, or the text with the values put in.
UnicodeString ScanMacros(const UnicodeString& sql, std::vector<UnicodeString>* names, const TMacros* values) {
  UnicodeString out;
  const int n = sql.Length();
  int i = 1;
  while (i <= n) {
    int from = i;
    if (SkipQuoted(sql, i)) {
      out += sql.SubString(from, std::min(i, n + 1) - from);
      continue;
    }
    System::WideChar c = sql[i];
    // A digit cannot start a macro name, so an expression such as a&1 stays as written.
    if (c == u'&' && i < n && IsNameChar(sql[i + 1]) && !(sql[i + 1] >= u'0' && sql[i + 1] <= u'9')) {
      int j = i + 1;
      while (j <= n && IsNameChar(sql[j])) ++j;
      UnicodeString name = sql.SubString(i + 1, j - i - 1);
      if (names) names->push_back(name);
      if (values) {
        TMacro* m = values->FindMacro(name);
        // An unknown or inactive macro leaves nothing in its place.
        if (m && m->Active()) out += m->Value();
      }
      i = j;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

// The word must be given in upper case. It has to stand alone: FROM is not found in FROMAGE or in
// X_FROM.
bool IsWordAt(const UnicodeString& sql, int i, const char16_t* word) {
  const int n = sql.Length();
  int k = 0;
  for (; word[k]; ++k) {
    if (i + k > n || System::Character::ToUpper(sql[i + k]) != word[k]) return false;
  }
  return (i == 1 || !IsNameChar(sql[i - 1])) && (i + k > n || !IsNameChar(sql[i + k]));
}

// The text of a list of "?" conditions on the values (NULL tested with IS NULL).
UnicodeString Conditions(const std::vector<UnicodeString>& names, const std::vector<Variant>& values,
                         std::vector<Variant>& params) {
  UnicodeString out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) out += u" AND ";
    const Variant& v = values[i];
    if (v.IsNull() || v.IsEmpty()) {
      out += names[i] + u" IS NULL";
    } else {
      out += names[i] + u" = ?";
      params.push_back(v);
    }
  }
  return out;
}

}  // namespace

// Positions count from 1. For "select a from T where b = 1", FromStart is 14, WhereStart 22 and
// ConditionEnd 28, one past the end. Without a FROM outside brackets the parts come back as
// constructed, which ParseSQL recognises by ConditionEnd.
TSelectParts ParseSelectParts(const UnicodeString& sql) {
  static const char16_t* const kEnds[] = {u"GROUP", u"HAVING", u"ORDER", u"LIMIT", u"UNION", u"PLAN", u"ROWS",
                                          u"WINDOW", u"FETCH", u"OFFSET", u"FOR", u"RETURNING", u"EXCEPT",
                                          u"INTERSECT"};
  TSelectParts parts;
  const int n = sql.Length();
  int depth = 0, i = 1, fromAt = 0, whereAt = 0, endAt = 0;
  while (i <= n) {
    if (SkipQuoted(sql, i)) continue;
    System::WideChar c = sql[i];
    // Words inside brackets belong to a subselect or a function call and are passed over.
    if (c == u'(') ++depth;
    if (c == u')') --depth;
    if (depth == 0 && IsNameChar(c) && (i == 1 || !IsNameChar(sql[i - 1]))) {
      if (!fromAt && IsWordAt(sql, i, u"FROM")) {
        fromAt = i;
      } else if (fromAt && !whereAt && !endAt && IsWordAt(sql, i, u"WHERE")) {
        whereAt = i;
      } else if (fromAt && !endAt) {
        // The first of these words after FROM ends the conditions; a WHERE after it, as in the
        // second half of a UNION, no longer counts.
        for (const char16_t* w : kEnds)
          if (IsWordAt(sql, i, w)) endAt = i;
      }
    }
    ++i;
  }
  if (!fromAt) return parts;
  if (!endAt) endAt = n + 1;
  parts.FromStart = fromAt + 4;
  parts.From = sql.SubString(fromAt + 4, (whereAt ? whereAt : endAt) - fromAt - 4).Trim();
  if (whereAt) {
    parts.WhereStart = whereAt + 5;
    parts.Where = sql.SubString(whereAt + 5, endAt - whereAt - 5).Trim();
  }
  parts.ConditionEnd = endAt;
  return parts;
}

void TMacro::SetValue(const UnicodeString& v) {
  if (v == value_) return;
  value_ = v;
  // Reaches SQLChanged, which closes the dataset. A macro without an owner, as ParseSQL has while
  // it copies old values, tells nobody.
  if (owner_ && owner_->changed_) owner_->changed_();
}

void TMacro::SetActive(bool v) {
  if (v == active_) return;
  active_ = v;
  if (owner_ && owner_->changed_) owner_->changed_();
}

TMacro* TMacros::FindMacro(const UnicodeString& name) const {
  for (const auto& m : items_)
    if (m->Name().CompareIC(name) == 0) return m.get();
  return nullptr;
}

TMacro* TMacros::MacroByName(const UnicodeString& name) const {
  TMacro* m = FindMacro(name);
  if (!m) throw EDatabaseError(u"Macro '" + name + u"' not found");
  return m;
}

namespace {
}  // namespace

// ---------------------------------------------------------------------------
// Reads the master's records: a move to another record reads the detail's rows again.
class TCustomUniDataSet::MasterLink : public Data::Db::TDataLink {
 public:
  explicit MasterLink(TCustomUniDataSet* detail) : detail_(detail) {}

 protected:
  void ActiveChanged() override { detail_->MasterChanged(); }
  void RecordChanged(Data::Db::TField* field) override {
    // A null field means the record as a whole changed. The change of a single field is passed
    // over, so the detail is not read again while the master is being typed in.
    if (!field) detail_->MasterChanged();
  }
  // Ends an edit in the detail before the master moves away from the record it belongs to.
  void CheckBrowseMode() override {
    if (detail_->Active()) detail_->CheckBrowseMode();
  }

 private:
  TCustomUniDataSet* detail_;
};

TCustomUniDataSet::TCustomUniDataSet(TComponent* owner)
    : TDataSet(owner),
      sql_(std::make_unique<TStringList>()),
      params_(std::make_unique<TParams>()),
      specificOptions_(std::make_unique<TStringList>()) {
  sql_->SetOnChange(System::Classes::TNotifyEvent(this, &TCustomUniDataSet::SQLChanged));
  for (auto& u : updateSQL_) {
    u = std::make_unique<TStringList>();
    u->SetOnChange(System::Classes::TNotifyEvent(this, &TCustomUniDataSet::UpdateSQLChanged));
  }
  macros_.changed_ = [this] { MacroChanged(); };
  // Brings the read-only flag in line with the settings as they start out; the setters that matter
  // call this again.
  UpdateWritable();
}

TCustomUniDataSet::~TCustomUniDataSet() {
  Destroying();
  // The handlers point to this object, so they go before the lists and macros are destroyed.
  sql_->SetOnChange(System::Classes::TNotifyEvent());
  for (auto& u : updateSQL_) u->SetOnChange(System::Classes::TNotifyEvent());
  macros_.changed_ = nullptr;
  if (masterLink_) masterLink_->SetDataSource(nullptr);
  // The statement came from the connection, so it is given up before the dataset leaves the
  // connection.
  prepared_.reset();
  if (connection_) {
    connection_->Detach(this);
    connection_->RemoveFreeNotification(this);
  }
  SetTransaction(nullptr);
}

void TCustomUniDataSet::SetConnection(TUniConnection* c) {
  if (c == connection_) return;
  // Rows and statement belong to the old connection and have to go while it is still set.
  Close();
  Unprepare();
  if (connection_) {
    connection_->Detach(this);
    connection_->RemoveFreeNotification(this);
  }
  connection_ = c;
  if (c) {
    // Attach makes the dataset known to the connection, and FreeNotification brings the call to
    // Notification when the connection is destroyed. Both are undone when the connection is
    // changed and in the destructor.
    c->Attach(this);
    c->FreeNotification(this);
  }
}

void TCustomUniDataSet::SetTransaction(TUniTransaction* t) {
  if (t == transaction_) return;
  if (transaction_) transaction_->RemoveFreeNotification(this);
  transaction_ = t;
  if (t) t->FreeNotification(this);
}

void TCustomUniDataSet::Notification(TComponent* component, System::Classes::TOperation operation) {
  TDataSet::Notification(component, operation);
  if (operation == System::Classes::opRemove && component == transaction_) transaction_ = nullptr;
  if (operation == System::Classes::opRemove && component == connection_) {
    // forward_ does not own its statement: it points to the one in prepared_ or forwardOnce_, so
    // it is cleared before those free it.
    forward_ = nullptr;
    forwardOnce_.reset();
    prepared_.reset();
    connection_ = nullptr;
  }
  if (operation == System::Classes::opRemove && masterLink_ && component == masterLink_->DataSource())
    masterLink_->SetDataSource(nullptr);
}

void TCustomUniDataSet::SQLChanged(System::TObject*) {
  // Leaves the dataset closed, whereas Reparse opens it again.
  Close();
  Unprepare();
  parsed_ = false;
}

void TCustomUniDataSet::UpdateSQLChanged(System::TObject*) { UpdateWritable(); }

void TCustomUniDataSet::Reparse() {
  const bool active = Active();
  Close();
  Unprepare();
  parsed_ = false;
  if (active) Open();
}

void TCustomUniDataSet::MacroChanged() { SQLChanged(nullptr); }

UnicodeString TCustomUniDataSet::StatementText() {
  UnicodeString text = sql_->Text();
  // A text of blanks counts as none; the default is where TUniTable supplies its SELECT.
  return text.Trim().IsEmpty() ? DefaultSQL() : text;
}

void TCustomUniDataSet::ParseSQL() {
  // Parsing waits until something needs the result, so several settings can change at the cost of
  // one parse.
  if (parsed_) return;
  UnicodeString text = StatementText();
  // The macros keep the values of the names that stay.
  std::vector<UnicodeString> names;
  ScanMacros(text, &names, nullptr);
  std::vector<std::unique_ptr<TMacro>> macros;
  for (const UnicodeString& name : names) {
    bool seen = false;
    for (const auto& m : macros) seen = seen || m->Name().CompareIC(name) == 0;
    // A macro used several times in the text is one object.
    if (seen) continue;
    auto m = std::make_unique<TMacro>(name);
    // macros_ still holds the list of the last parse here, so values are found by name.
    if (TMacro* old = macros_.FindMacro(name)) {
      m->SetValue(old->Value());
      m->SetActive(old->Active());
    }
    // Set after the values are copied; with an owner, SetValue would report a change and close the
    // dataset in the middle of the parse.
    m->owner_ = &macros_;
    macros.push_back(std::move(m));
  }
  // Destroys the old macros: a TMacro pointer taken before a change of the text is not valid after
  // the next parse. The same goes for parameters below.
  macros_.items_ = std::move(macros);
  if (!names.empty()) text = ScanMacros(text, nullptr, &macros_);
  // Runs on the text with the macros put in, so a macro's value may bring parameters of its own.
  ParseParameters(text, positionalSQL_, slots_);
  // The new list keeps the values of the names that stay.
  auto fresh = std::make_unique<TParams>();
  FillParams(*fresh, slots_, params_.get());
  params_ = std::move(fresh);
  // Detail conditions, unless the text takes the master's values as parameters.
  detailSlots_ = 0;
  std::vector<UnicodeString> detail = Data::Db::SplitFieldNames(detailFields_);
  std::vector<UnicodeString> master = Data::Db::SplitFieldNames(masterFields_);
  // One parameter named like a master field is enough to turn the made conditions off.
  bool byParams = false;
  for (const UnicodeString& m : master)
    for (const UnicodeString& slot : slots_) byParams = byParams || slot.CompareIC(m) == 0;
  if (masterLink_ && masterLink_->DataSource() && !detail.empty() && !byParams) {
    // The two lists are paired by position. The exception leaves parsed_ false, so the next use
    // reports it again.
    if (detail.size() != master.size()) DatabaseError(u"MasterFields and DetailFields differ in number");
    UnicodeString cond;
    for (size_t i = 0; i < detail.size(); ++i) cond += (i ? u" AND " : u"") + QuoteName(detail[i], true) + u" = ?";
    TSelectParts parts = ParseSelectParts(positionalSQL_);
    if (parts.ConditionEnd > 0) {
      UnicodeString head = positionalSQL_.SubString(1, parts.ConditionEnd - 1);
      UnicodeString tail = positionalSQL_.SubString(parts.ConditionEnd, positionalSQL_.Length());
      if (parts.WhereStart > 0) {
        UnicodeString before = positionalSQL_.SubString(1, parts.WhereStart - 1);
        UnicodeString where = positionalSQL_.SubString(parts.WhereStart, parts.ConditionEnd - parts.WhereStart);
        // The brackets keep an OR in the program's condition from letting rows past the detail
        // condition: a = 1 or b = 2 becomes ( a = 1 or b = 2) AND "PERSON_ID" = ?.
        positionalSQL_ = before + u" (" + where + u") AND " + cond + u" " + tail;
      } else {
        // Goes in before the ORDER BY: "select ID from ITEMS order by ID" gets WHERE "PERSON_ID" =
        // ? between ITEMS and order.
        positionalSQL_ = head + u" WHERE " + cond + u" " + tail;
      }
      detailSlots_ = int(detail.size());
    }
  }
  parsed_ = true;
}

TParams* TCustomUniDataSet::Params() {
  // Parsing first makes the list match the present text, so parameters can be set before the first
  // open.
  ParseSQL();
  return params_.get();
}

TParam* TCustomUniDataSet::ParamByName(const UnicodeString& name) {
  TParam* p = Params()->FindParam(name);
  if (!p) DatabaseError(u"Parameter '" + name + u"' not found");
  return p;
}

TMacros* TCustomUniDataSet::Macros() {
  ParseSQL();
  return &macros_;
}

TMacro* TCustomUniDataSet::MacroByName(const UnicodeString& name) { return Macros()->MacroByName(name); }

std::vector<Variant> TCustomUniDataSet::MasterValues() const {
  std::vector<UnicodeString> names = Data::Db::SplitFieldNames(masterFields_);
  // Nulls stand in while there is no open master; the made condition then compares with NULL and
  // the detail comes up empty.
  std::vector<Variant> values(names.size(), Variant::Null());
  TDataSet* master = masterLink_ ? masterLink_->DataSet() : nullptr;
  if (!master || !master->Active()) return values;
  for (size_t i = 0; i < names.size(); ++i) {
    Data::Db::TField* f = master->FieldByName(names[i]);
    if (!f->IsNull()) values[i] = f->AsVariant();
  }
  return values;
}

std::vector<Variant> TCustomUniDataSet::StatementValues() {
  ParseSQL();
  std::vector<UnicodeString> master = Data::Db::SplitFieldNames(masterFields_);
  const bool linked = masterLink_ && masterLink_->DataSource() && !master.empty();
  std::vector<Variant> mv = MasterValues();
  std::vector<Variant> values;
  values.reserve(slots_.size() + size_t(detailSlots_));
  // One value per "?", in the order of the marks. A name that is also a master field takes the
  // master's value, and the others come from the parameter list.
  for (const UnicodeString& name : slots_) {
    size_t m = 0;
    while (linked && m < master.size() && master[m].CompareIC(name) != 0) ++m;
    if (linked && m < master.size()) {
      // The parameter shows the master's value it ran with.
      if (TParam* p = params_->FindParam(name)) {
        if (Data::Db::TField* f = masterLink_->DataSet() ? masterLink_->DataSet()->FindField(master[m]) : nullptr)
          p->SetDataType(f->DataType());
        p->SetValue(mv[m]);
      }
      values.push_back(mv[m]);
      continue;
    }
    TParam* p = params_->FindParam(name);
    if (!p) throw EUniError(u"Parameter '" + name + u"' not found");
    values.push_back(p->IsNull() ? Variant::Null() : p->Value());
  }
  // The i-th detail condition belongs to the i-th master field.
  for (int i = 0; i < detailSlots_; ++i) values.push_back(mv[size_t(i)]);
  // Kept so that MasterChanged can tell a real change of key from a mere notification.
  masterValues_ = mv;
  return values;
}

void TCustomUniDataSet::Prepare() {
  if (!connection_) DatabaseError(u"No connection");
  ParseSQL();
  // A closing connection takes the statement back (ConnectionClosing).
  if (!prepared_) prepared_ = PrepareOwn(positionalSQL_);
}

std::unique_ptr<TProviderStatement> TCustomUniDataSet::PrepareOwn(const UnicodeString& sql) {
  std::unique_ptr<TProviderStatement> st = connection_->PrepareStatement(sql);
  // Made read-only right after preparing, before it can run; a provider that cannot do this gets
  // no statement at all.
  if (readOnlyStatement_ && !st->MakeReadOnly())
    throw EUniError(u"The provider " + connection_->ProviderName() + u" cannot run a statement read-only");
  return st;
}

void TCustomUniDataSet::Unprepare() { prepared_.reset(); }

void TCustomUniDataSet::ConnectionClosing() {
  // The rows and both kinds of statement are given up while the connection can still take them
  // back.
  Close();
  EndForwardRead();
  Unprepare();
}

// The prepared statement, else one for this run.
TProviderStatement& TCustomUniDataSet::Statement(std::unique_ptr<TProviderStatement>& once) {
  if (prepared_) return *prepared_;
  once = PrepareOwn(positionalSQL_);
  return *once;
}


bool TCustomUniDataSet::SameColumns(const std::vector<UnicodeString>& names,
                                    const std::vector<Data::Db::TFieldType>& types) const {
  bool same = FieldDefs().Count() == int(names.size());
  for (int i = 0; same && i < FieldDefs().Count(); ++i)
    same = FieldDefs().Items(i).Name == names[size_t(i)] && FieldDefs().Items(i).DataType == types[size_t(i)];
  return same;
}

// Default fields are made anew when the columns changed; persistent fields stay and are bound
// by name.
void TCustomUniDataSet::SetColumns(const std::vector<UnicodeString>& names,
                                   const std::vector<Data::Db::TFieldType>& types) {
  // With the same columns the field objects stay, so pointers to them outlast a refresh or a new
  // open.
  if (SameColumns(names, types)) return;
  if (DefaultFields()) DestroyFields();
  FieldDefs().Clear();
  for (size_t c = 0; c < names.size(); ++c) FieldDefs().Add(names[c], types[c]);
}

bool TCustomUniDataSet::CanReadFiltered() const {
  // Reading through the filter keeps accepted rows only, so it is used for datasets that are not
  // edited. TDataSet::ReadOnly is the state UpdateWritable worked out, not just the program's
  // wish. A handler for OnFilterRecord rules this way out.
  return Filtered() && !OnFilterRecord() && TDataSet::ReadOnly() && !Filter().Trim().IsEmpty();
}

namespace {

// The statement's row as the filter reads it: the data fields' columns (as GetFieldData
// gives them while reading_ is that statement).
class StatementRow final : public Data::Db::TFilterRow {
 public:
  StatementRow(const TProviderStatement& st, int cols) : st_(st), cols_(cols) {}
  Data::Db::TFilterValue Read(const Data::Db::TField* f) const override {
    // FieldNo counts from 1 and the statement's columns from 0. Fields without a column give an
    // empty filter value.
    if (f->FieldKind() != Data::Db::fkData || f->FieldNo() < 1 || f->FieldNo() > cols_) return {};
    return st_.FilterValue(f->FieldNo() - 1);
  }

 private:
  const TProviderStatement& st_;
  int cols_;
};

}  // namespace

bool TCustomUniDataSet::ReadFiltered(TProviderStatement& st, const std::vector<Variant>& values,
                                     const ReadPlan& plan) {
  // Each return of false comes before the statement is executed, so Run can go on with the plain
  // way as if nothing had been tried.
  if (!plan.filter || !CanReadFiltered()) return false;
  const int cols = st.ColumnCount();
  if (cols == 0) return false;
  std::vector<UnicodeString> names;
  std::vector<Data::Db::TFieldType> types;
  for (int c = 0; c < cols; ++c) {
    const TProviderColumn& col = st.Column(c);
    // An untyped column gets its type from the rows read, which are not there yet.
    if (col.DataType == Data::Db::ftUnknown) return false;
    names.push_back(col.Name);
    types.push_back(col.DataType);
  }
  const bool open = IsCursorOpen();
  // The fields of an open dataset cannot be replaced under it.
  if (open && !SameColumns(names, types)) return false;
  bool madeFields = false;
  try {
    if (!open) {
      SetColumns(names, types);
      // Remembered so that a failure further down does not leave fields behind on a closed
      // dataset.
      madeFields = FieldCount() == 0;
      // The filter is parsed before the dataset is open, and its names are looked up among these
      // fields.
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
    // as it gets, numbers and texts without Variants; a row it accepts is read whole.
    st.Execute(values);
    const StatementRow row(st, cols);
    std::vector<std::pair<int64_t, std::vector<Variant>>> kept;
    std::vector<Variant> none;
    int64_t n = 0;
    bool cancel = false;
    DoOnBeforeFetch(cancel);
    int64_t batchEnd = fetchRows_;
    while (!cancel && st.Fetch()) {
      // The event comes once a further row has been fetched: with fetchRows_ at 25 it comes before
      // row 1 and again when row 26 is there. If it is cancelled, that row is dropped.
      if (n == batchEnd) {
        DoOnBeforeFetch(cancel);
        if (cancel) break;
        batchEnd += fetchRows_;
      }
      ++n;
      // The row the cursor was on is kept without asking the filter, so that ReadAgain can find
      // it. Ordinals count from 1, so 0 keeps none.
      if (n != plan.keepOrdinal) {
        // While this is set, GetFieldData answers from the statement's current row; it is cleared
        // on the way out by an exception as well.
        reading_ = &st;
        bool accept;
        try {
          accept = RecordValuesAccepted(*expr, none, &row);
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
      // The ordinal is the place in the full result, so ids have gaps: with a base of 100,
      // accepted rows 2 and 5 become records 102 and 105.
      kept.emplace_back(n, std::move(row));
    }
    st.Close();
    DoOnAfterFetch();
    // The old ids are reused if asked for and if the result has as many rows as before; otherwise
    // numbering goes on after the ids already given out.
    const int64_t base = plan.keepIds && n == idCount_ ? idBase_ : NextRecordId() - 1;
    ClearRecords();
    for (auto& [ordinal, v] : kept) AppendRecord(std::move(v), base + ordinal);
    idBase_ = base;
    idCount_ = n;
    prefiltered_ = true;
    countQueried_ = -1;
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

// Returns false for a statement without a result set, after noting the rows it affected.
bool TCustomUniDataSet::Run(bool fillRecords, const ReadPlan& plan) {
  if (!connection_) DatabaseError(u"No connection");
  // Parses the text as well, so positionalSQL_ is ready before Statement uses it.
  std::vector<Variant> values = StatementValues();
  connection_->BeforeStatement();
  std::unique_ptr<TProviderStatement> once;
  TProviderStatement* st = &Statement(once);
  // An earlier forward read may still be stepping through this same prepared statement, so it ends
  // before the statement runs again.
  EndForwardRead();
  const bool forward = fillRecords && uniDirectional_;
  if (fillRecords && !forward && ReadFiltered(*st, values, plan)) return true;
  st->Execute(values);
  const int cols = st->ColumnCount();
  if (cols == 0) {
    rowsAffected_ = st->RowsAffected();
    return false;
  }
  std::vector<std::vector<Variant>> rows;
  // The last result's size as a guess: large arrays are not grown step by step on every open.
  if (fillRecords && !forward && idCount_ > 0) rows.reserve(size_t(idCount_));
  bool more = false;
  try {
    bool cancel = false;
    while (!cancel) {
      DoOnBeforeFetch(cancel);
      int batch = 0;
      for (; !cancel && batch < fetchRows_ && st->Fetch(); ++batch) {
        std::vector<Variant> row;
        row.reserve(size_t(cols));
        for (int c = 0; c < cols; ++c) row.push_back(st->Value(c));
        rows.push_back(std::move(row));
      }
      // A short batch means the end of the rows or a cancel. With fetchRows_ at 2, three rows take
      // two batches; four rows take three, the last one empty.
      if (batch < fetchRows_) break;
      // Forward only: the next rows when the cursor gets there.
      if (forward) {
        more = true;
        break;
      }
    }
  } catch (...) {
    st->Close();
    throw;
  }
  if (more) {
    // Moving the owner does not move the statement, so st stays valid. If the prepared statement
    // was used, once is empty and prepared_ remains the owner.
    forwardOnce_ = std::move(once);
    forward_ = st;
  } else {
    st->Close();
    DoOnAfterFetch();
  }
  if (!fillRecords) return true;
  std::vector<UnicodeString> names;
  std::vector<Data::Db::TFieldType> types;
  for (int c = 0; c < cols; ++c) {
    const TProviderColumn& col = st->Column(c);
    names.push_back(col.Name);
    Data::Db::TFieldType t = col.DataType;
    // The first value that is not null decides; a column with nothing but nulls becomes a wide
    // string.
    for (size_t r = 0; t == Data::Db::ftUnknown && r < rows.size(); ++r)
      if (!rows[r][size_t(c)].IsNull()) t = TypeOfValue(rows[r][size_t(c)]);
    types.push_back(t == Data::Db::ftUnknown ? Data::Db::ftWideString : t);
  }
  SetColumns(names, types);
  const int64_t n = int64_t(rows.size());
  // Worked out before the old records are cleared. A base of 100 makes the rows 101, 102 and so
  // on.
  const int64_t base = plan.keepIds && n == idCount_ ? idBase_ : NextRecordId() - 1;
  ClearRecords();
  int64_t ordinal = 0;
  for (auto& row : rows) AppendRecord(std::move(row), base + ++ordinal);
  idBase_ = base;
  idCount_ = n;
  prefiltered_ = false;
  // The count belongs to the old result and has to be asked for again.
  countQueried_ = -1;
  return true;
}

bool TCustomUniDataSet::GetFieldData(Data::Db::TField* field, Variant& value) {
  // Only the filter's own reading goes to the statement; the records do not hold that row yet.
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
  // Turns the current id into a place in the result: id 103 with a base of 100 is row 3. If the
  // new base is 140, the cursor goes to 143.
  plan.keepOrdinal = at > 0 ? at - idBase_ : 0;
  Run(true, plan);
  if (at <= 0 || !SetCursorRecordId(idBase_ + plan.keepOrdinal)) SetCursorRecordId(at <= 0 ? at : -1);
}

void TCustomUniDataSet::Execute() {
  Close();
  // A statement that returns rows runs once: Open takes the rows already read.
  if (Run(true)) {
    // Tells InternalOpen that the records are filled, so the statement does not run twice. If Open
    // fails the flag is taken back, and a later Open runs the statement itself.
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
  // Updates still waiting in the cache go with the records, so a program that wants them has to
  // call ApplyUpdates before closing.
  EndForwardRead();
  ClearRecords();
  prefiltered_ = false;
  cache_.clear();
  countQueried_ = -1;
}

// Rows read through the filter stand at other places than in the result: the cursor is
// put back by the position in the result.
void TCustomUniDataSet::InternalRefresh() {
  // prefiltered_ counts even if the filter has since been switched off, because the rows held are
  // then just a part of the result.
  if (prefiltered_ || CanReadFiltered())
    ReadAgain(false);
  else
    Run(true);
}

void TCustomUniDataSet::FilterChanged() {
  // Rows the old filter refused are not in memory, so a new filter has to go back to the database.
  // The ids are kept if the row count is the same.
  if (prefiltered_ || CanReadFiltered()) {
    CheckBrowseMode();
    UpdateCursorPos();
    ReadAgain(true);
  }
  TDataSet::FilterChanged();
}

// ---------------------------------------------------------------------------
// Forward-only reading: the rows of one batch at a time.
void TCustomUniDataSet::SetUniDirectional(bool v) {
  if (v == uniDirectional_) return;
  Close();
  uniDirectional_ = v;
  UpdateWritable();
}

void TCustomUniDataSet::EndForwardRead() {
  if (!forward_) return;
  TProviderStatement* st = forward_;
  // Cleared first, so that nothing finds the read still running while the statement closes. A
  // prepared statement stays for the next run; one made for this read is freed.
  forward_ = nullptr;
  st->Close();
  forwardOnce_.reset();
}

// Drops the rows before the last BufferCount ones (the rows the buffers may show) and reads
// the next batch; false when the statement has no more.
bool TCustomUniDataSet::FetchMore() {
  if (!forward_) return false;
  bool cancel = false;
  DoOnBeforeFetch(cancel);
  std::vector<std::vector<Variant>> rows;
  const int cols = forward_->ColumnCount();
  try {
    for (int batch = 0; !cancel && batch < fetchRows_ && forward_->Fetch(); ++batch) {
      std::vector<Variant> row;
      row.reserve(size_t(cols));
      for (int c = 0; c < cols; ++c) row.push_back(forward_->Value(c));
      rows.push_back(std::move(row));
    }
  } catch (...) {
    EndForwardRead();
    throw;
  }
  // The read is over, so the statement is closed at once and not at the next call.
  if (int(rows.size()) < fetchRows_) {
    EndForwardRead();
    DoOnAfterFetch();
  }
  if (rows.empty()) return false;
  const int held = TDataSet::GetRecordCount();
  // One row stays even without buffers, as GetRecord needs a place to step on from. With 56 rows
  // read from a base of 0 and keep at 1, records below 56 go.
  const int keep = std::max(1, BufferCount());
  // The rows held are the last `held` of the result: all but the last `keep` go.
  if (held > keep) RemoveRecordsBelow(idBase_ + idCount_ - int64_t(keep) + 1);
  for (auto& row : rows) AppendRecord(std::move(row), idBase_ + ++idCount_);
  return true;
}

Data::Db::TGetResult TCustomUniDataSet::GetRecord(Data::Db::TRecordBuffer buffer, Data::Db::TGetMode mode,
                                                  bool doCheck) {
  Data::Db::TGetResult r = TDataSet::GetRecord(buffer, mode, doCheck);
  // A loop and not a single try, since the filter may refuse all rows of a new batch.
  while (r == Data::Db::grEOF && mode == Data::Db::gmNext && forward_) {
    // Taken before FetchMore raises idCount_. With the cursor on the last old row, the next step
    // gives the first new one.
    const int64_t last = idBase_ + idCount_;
    if (!FetchMore()) break;
    SetCursorRecordId(last);
    r = TDataSet::GetRecord(buffer, mode, doCheck);
  }
  return r;
}

void TCustomUniDataSet::InternalLast() {
  // Reads through to the end of the result; the earlier rows are dropped on the way, so the cost
  // is time and not memory.
  while (FetchMore()) {
  }
  TDataSet::InternalLast();
}

// ---------------------------------------------------------------------------
// Events, counts and field classes.
void TCustomUniDataSet::DoOnBeforeFetch(bool& cancel) {
  if (beforeFetch_) beforeFetch_(this, cancel);
}

void TCustomUniDataSet::DoOnAfterFetch() {
  if (afterFetch_) afterFetch_(this);
}

int TCustomUniDataSet::GetRecordCount() {
  if (!options_.QueryRecCount || !Active() || !connection_) return TDataSet::GetRecordCount();
  // Asked once per result; a negative value means not yet.
  if (countQueried_ < 0) {
    std::vector<Variant> values = StatementValues();
    connection_->BeforeStatement();
    // The line breaks matter: a "--" comment at the end of the program's text would otherwise
    // swallow the closing bracket.
    std::unique_ptr<TProviderStatement> st = PrepareOwn(u"SELECT COUNT(*) FROM (\n" + positionalSQL_ + u"\n)");
    st->Execute(values);
    Variant v = st->Fetch() ? st->Value(0) : Variant::Null();
    st->Close();
    countQueried_ = v.IsNull() || v.IsEmpty() ? 0 : (long long)v;
    countHeld_ = TDataSet::GetRecordCount();
  }
  // Records inserted and deleted since count as well.
  return int(countQueried_) + TDataSet::GetRecordCount() - countHeld_;
}

System::TMetaClass* TCustomUniDataSet::GetFieldClass(Data::Db::TFieldType type) {
  return TDataSet::GetFieldClass(type);
}

System::TMetaClass* TCustomUniDataSet::GetFieldClass(Data::Db::TFieldDef* def) {
  // The overloads call one another: definition, then type with number, then type alone. A
  // descendant can step in at the second and still be asked for each definition.
  return GetFieldClass(def->DataType, int(def->DataType));
}

System::TMetaClass* TCustomUniDataSet::GetFieldClass(Data::Db::TFieldType type, int) { return GetFieldClass(type); }

// ---------------------------------------------------------------------------
// Editing.
TStrings* TCustomUniDataSet::UpdateSQL(TStatementType kind) const {
  // updateSQL_ is indexed by the kind, so the range is checked first; the query itself has no text
  // there.
  if (kind <= stQuery || kind > stRefresh) throw EUniError(u"No update statement of that kind");
  return updateSQL_[kind].get();
}

void TCustomUniDataSet::UpdateWritable() {
  bool given = false;
  // One given statement is enough, even if the other two are empty.
  for (TStatementType k : {stInsert, stUpdate, stDelete}) given = given || !updateSQL_[k]->Text().Trim().IsEmpty();
  // The base flag holds the outcome of all settings together and readOnlyAsked_ just the program's
  // wish, so taking the wish back restores the rest.
  TDataSet::SetReadOnly(readOnlyAsked_ || readOnlyStatement_ || uniDirectional_ ||
                        !(given || KnowsTable() || !keyFields_.IsEmpty() || !updatingTable_.IsEmpty()));
}

void TCustomUniDataSet::SetReadOnlyStatement(bool v) {
  if (v == readOnlyStatement_) return;
  // Statements are made read-only when they are prepared, so the old one cannot be kept.
  Close();
  Unprepare();
  readOnlyStatement_ = v;
  UpdateWritable();
}

void TCustomUniDataSet::SetReadOnly(bool v) {
  readOnlyAsked_ = v;
  UpdateWritable();
}

void TCustomUniDataSet::SetKeyFields(const UnicodeString& v) {
  keyFields_ = v;
  UpdateWritable();
}

void TCustomUniDataSet::SetUpdatingTable(const UnicodeString& v) {
  updatingTable_ = v;
  UpdateWritable();
}

UnicodeString TCustomUniDataSet::TargetTable() {
  if (!updatingTable_.Trim().IsEmpty()) return QuoteTable(updatingTable_);
  ParseSQL();
  // From "main.People p, ITEMS" the scan takes main.People and stops at the space, which gives
  // "MAIN"."PEOPLE".
  UnicodeString from = ParseSelectParts(positionalSQL_).From;
  // The first name of FROM, as written (quoted or "schema.table").
  int i = 1, n = from.Length();
  while (i <= n) {
    System::WideChar c = from[i];
    if (c == u'"' || c == u'[' || c == u'`') {
      int j = i;
      SkipQuoted(from, j);
      i = j;
    } else if (IsNameChar(c) || c == u'.') {
      ++i;
    } else {
      break;
    }
  }
  UnicodeString name = from.SubString(1, i - 1);
  // Empty when there is no FROM or when it starts with a bracket, as a subselect does; WriteRecord
  // then refuses to write.
  if (name.IsEmpty()) return name;
  // [Order] and `Order` become "Order", the form QuoteTable leaves alone, so the case is kept.
  if (name[1] == u'[' || name[1] == u'`') name = u"\"" + name.SubString(2, name.Length() - 2) + u"\"";
  return QuoteTable(name);
}

// The record's values by FieldDefs position as the fields show them now.
std::vector<Variant> TCustomUniDataSet::BufferValues() {
  // A new record has no values as read.
  const std::vector<Variant>* stored = State() == Data::Db::dsInsert ? nullptr : RecordValuesOf(CursorRecordId());
  std::vector<Variant> values(size_t(FieldDefs().Count()), Variant::Null());
  for (int i = 0; i < FieldDefs().Count(); ++i) {
    Data::Db::TField* f = FieldByNumber(i + 1);
    Variant v;
    // Persistent fields may leave out a column of the result; its value as read is passed on, so
    // an update does not take it for changed.
    if (f) {
      if (GetFieldData(f, v)) values[size_t(i)] = v;
    } else if (stored && size_t(i) < stored->size()) {
      values[size_t(i)] = (*stored)[size_t(i)];
    }
  }
  return values;
}

std::vector<int> TCustomUniDataSet::WhereColumns() {
  std::vector<int> cols;
  // Optimistic locking passes over the keys on purpose: comparing the other columns too is what
  // shows that someone else changed the row.
  if (lockMode_ != lmOptimistic && !keyFields_.Trim().IsEmpty()) {
    for (const UnicodeString& name : Data::Db::SplitFieldNames(keyFields_)) {
      int i = FieldDefs().IndexOf(name);
      if (i < 0) throw EUniError(u"Key field '" + name + u"' not found");
      cols.push_back(i);
    }
    return cols;
  }
  for (int i = 0; i < FieldDefs().Count(); ++i)
    if (!IsBlobType(FieldDefs().Items(i).DataType)) cols.push_back(i);
  return cols;
}

// Returns false only when a refresh finds no row; a lock, update or delete that hits none throws.
// If back is given and the statement returns a row, it receives the record as the database has it.
bool TCustomUniDataSet::WriteRecord(TStatementType kind, const std::vector<Variant>& oldValues,
                                    const std::vector<Variant>& newValues, std::vector<Variant>* back) {
  if (!connection_) DatabaseError(u"No connection");
  const int count = FieldDefs().Count();
  auto valueAt = [&](const std::vector<Variant>& v, int i) {
    return size_t(i) < v.size() ? v[size_t(i)] : Variant::Null();
  };
  UnicodeString text;
  std::vector<Variant> params;
  bool returning = false;
  const UnicodeString given = updateSQL_[kind]->Text().Trim();
  if (!given.IsEmpty()) {
    // ":NAME" the new value, ":OLD_NAME" the value as read.
    std::vector<UnicodeString> names;
    ParseParameters(given, text, names);
    for (const UnicodeString& name : names) {
      // Fields are tried first, so a column really called OLD_X gives its own new value and not
      // the old value of X.
      int i = FieldDefs().IndexOf(name);
      if (i >= 0) {
        params.push_back(valueAt(newValues, i));
        continue;
      }
      if (name.Length() > 4 && name.SubString(1, 4).UpperCase() == u"OLD_") {
        i = FieldDefs().IndexOf(name.SubString(5, name.Length()));
        if (i >= 0) {
          params.push_back(valueAt(oldValues, i));
          continue;
        }
      }
      // A parameter of the dataset's own statement (the key the result does not hold).
      if (TParam* p = Params()->FindParam(name)) {
        params.push_back(p->IsNull() ? Variant::Null() : p->Value());
        continue;
      }
      throw EUniError(u"Parameter '" + name + u"' names no field");
    }
  } else {
    const UnicodeString table = TargetTable();
    if (table.IsEmpty()) throw EUniError(u"No table to write to");
    // Adds the search values to params as it builds the text, so it may run only after the values
    // of earlier marks have been added.
    auto where = [&](const std::vector<Variant>& values) {
      std::vector<UnicodeString> names;
      std::vector<Variant> keys;
      for (int i : WhereColumns()) {
        names.push_back(QuoteName(FieldDefs().Items(i).Name, false));
        keys.push_back(valueAt(values, i));
      }
      // Without this the statement would have no condition and touch the whole table.
      if (names.empty()) throw EUniError(u"No field finds the record");
      return u" WHERE " + Conditions(names, keys, params);
    };
    UnicodeString all;
    for (int i = 0; i < count; ++i) all += (i ? u", " : u"") + QuoteName(FieldDefs().Items(i).Name, false);
    switch (kind) {
      case stInsert: {
        UnicodeString cols, marks;
        for (int i = 0; i < count; ++i) {
          Variant v = valueAt(newValues, i);
          // Nulls are left out, which lets the database fill in its defaults and generated keys.
          if (v.IsNull() || v.IsEmpty()) continue;
          cols += (cols.IsEmpty() ? u"" : u", ") + QuoteName(FieldDefs().Items(i).Name, false);
          marks += marks.IsEmpty() ? u"?" : u", ?";
          params.push_back(v);
        }
        // An INSERT with an empty column list is not valid, so a record without values needs this
        // form.
        text = cols.IsEmpty() ? u"INSERT INTO " + table + u" DEFAULT VALUES"
                              : u"INSERT INTO " + table + u" (" + cols + u") VALUES (" + marks + u")";
        returning = back && dmlRefresh_;
        break;
      }
      case stUpdate: {
        UnicodeString sets;
        for (int i = 0; i < count; ++i) {
          // Setting only what changed leaves other people's changes to the remaining columns in
          // place when the record is found by key.
          if (SameValue(valueAt(oldValues, i), valueAt(newValues, i))) continue;
          sets += (sets.IsEmpty() ? u"" : u", ") + QuoteName(FieldDefs().Items(i).Name, false) + u" = ?";
          params.push_back(valueAt(newValues, i));
        }
        // back stays empty too, so the caller sees no values from the database.
        if (sets.IsEmpty()) return true;  // nothing changed
        text = u"UPDATE " + table + u" SET " + sets;
        // A statement of its own, after the SET values: in SET "CITY" = ? WHERE "ID" = ? the city
        // has to be first in params.
        text += where(oldValues);
        returning = back && dmlRefresh_;
        break;
      }
      case stDelete: text = u"DELETE FROM " + table + where(oldValues); break;
      case stLock: {
        // Writing a key onto itself locks the record until the transaction ends.
        std::vector<int> cols = WhereColumns();
        // Tested here because cols[0] is read before where() makes its own check.
        if (cols.empty()) throw EUniError(u"No field finds the record");
        UnicodeString k = QuoteName(FieldDefs().Items(cols[0]).Name, false);
        text = u"UPDATE " + table + u" SET " + k + u" = " + k + where(oldValues);
        break;
      }
      case stRefresh: text = u"SELECT " + all + u" FROM " + table + where(oldValues); break;
      default: throw EUniError(u"No update statement of that kind");
    }
    if (returning) text += u" RETURNING " + all;
  }
  connection_->BeforeStatement();
  std::unique_ptr<TProviderStatement> st = connection_->PrepareStatement(text);
  st->Execute(params);
  int rows;
  // Columns mean a SELECT or a RETURNING part; its first row is enough to know the record was
  // found.
  if (st->ColumnCount() > 0) {
    try {
      rows = st->Fetch() ? 1 : 0;
      if (rows && back) {
        *back = newValues;
        // Starts from the new values, so columns the statement does not return keep them. Returned
        // columns are matched by name, whatever their order.
        back->resize(size_t(count), Variant::Null());
        for (int c = 0; c < st->ColumnCount(); ++c) {
          int i = FieldDefs().IndexOf(st->Column(c).Name);
          if (i >= 0) (*back)[size_t(i)] = st->Value(c);
        }
      }
    } catch (...) {
      st->Close();
      throw;
    }
    st->Close();
  } else {
    rows = st->RowsAffected();
  }
  if (rows == 0 && kind == stRefresh) return false;
  // An insert is let through, as there is no earlier record that could be missing.
  if (rows == 0 && kind != stInsert) throw EUniError(u"Record not found or changed by another user");
  return true;
}

bool TCustomUniDataSet::ReadRecord(const std::vector<Variant>& values, std::vector<Variant>& out) {
  // The same values serve as old and new, so a given refresh statement may use :ID as well as
  // :OLD_ID.
  return WriteRecord(stRefresh, values, values, &out);
}

void TCustomUniDataSet::ResyncAt(int64_t id) {
  if (!Active()) return;
  // Falls back to 0 when the record has gone, and then has the buffers read again around the
  // cursor.
  if (id <= 0 || !SetCursorRecordId(id)) SetCursorRecordId(0);
  Resync(Data::Db::TResyncModes());
}

void TCustomUniDataSet::InternalEdit() {
  if (lockMode_ != lmPessimistic && !refreshOptions_.Contains(roBeforeEdit)) return;
  const int64_t id = CursorRecordId();
  const std::vector<Variant>* stored = RecordValuesOf(id);
  if (!stored) return;
  // A copy, because the record's own values are replaced below.
  std::vector<Variant> values = *stored;
  // The lock comes before the reading, so that nobody can change the row between the two.
  if (lockMode_ == lmPessimistic) WriteRecord(stLock, values, values, nullptr);
  if (refreshOptions_.Contains(roBeforeEdit)) {
    std::vector<Variant> fresh;
    if (!ReadRecord(values, fresh)) throw EUniError(u"Refresh failed: the record was not found");
    ReplaceRecordValues(id, std::move(fresh));
  }
}

void TCustomUniDataSet::InternalPost() {
  const bool inserting = State() == Data::Db::dsInsert;
  // Both sets of values are taken before the base class stores the new ones over the old.
  std::vector<Variant> newValues = BufferValues();
  std::vector<Variant> oldValues;
  if (!inserting)
    if (const std::vector<Variant>* stored = RecordValuesOf(CursorRecordId())) oldValues = *stored;
  std::vector<Variant> back;
  // Written before the record is stored: if the database refuses, the exception leaves the record
  // as it was and the edit open.
  if (!cachedUpdates_) WriteRecord(inserting ? stInsert : stUpdate, oldValues, newValues, &back);
  TDataSet::InternalPost();
  const int64_t id = CursorRecordId();
  if (cachedUpdates_) {
    auto it = std::find_if(cache_.begin(), cache_.end(),
                           [&](const CachedChange& c) { return c.id == id && !c.applied; });
    // An entry still waiting is left alone: it keeps the values first read, and an insert that is
    // edited afterwards remains an insert.
    if (it == cache_.end()) cache_.push_back({inserting ? stInsert : stUpdate, id, oldValues});
    return;
  }
  // Values from RETURNING make the extra SELECT needless.
  if (!back.empty()) {
    ReplaceRecordValues(id, std::move(back));
  } else if (refreshOptions_.Contains(inserting ? roAfterInsert : roAfterUpdate)) {
    std::vector<Variant> fresh;
    // Looked up by the new values, as the post may have changed the key. A record not found here
    // is no error, since the post has already gone through.
    if (ReadRecord(newValues, fresh)) ReplaceRecordValues(id, std::move(fresh));
  }
}

void TCustomUniDataSet::InternalDelete() {
  const int64_t id = CursorRecordId();
  const std::vector<Variant>* stored = RecordValuesOf(id);
  std::vector<Variant> oldValues = stored ? *stored : std::vector<Variant>();
  if (!cachedUpdates_) {
    WriteRecord(stDelete, oldValues, oldValues, nullptr);
  } else {
    auto it = std::find_if(cache_.begin(), cache_.end(),
                           [&](const CachedChange& c) { return c.id == id && !c.applied; });
    // Noted while the record is still in its place, so that CancelUpdates can put it back in front
    // of the same neighbour.
    const int64_t before = NextRecordIdOf(id);
    if (it != cache_.end() && it->kind == stInsert) {
      cache_.erase(it);  // never sent: nothing to delete
    } else if (it != cache_.end()) {
      it->kind = stDelete;  // keeps the values as read
      it->beforeId = before;
    } else {
      cache_.push_back({stDelete, id, oldValues, before});
    }
  }
  TDataSet::InternalDelete();
}

void TCustomUniDataSet::RefreshRecord() {
  if (!Active()) DatabaseError(u"Cannot perform this operation on a closed dataset");
  // Reading over an open edit would lose it, so the edit is ended first.
  CheckBrowseMode();
  UpdateCursorPos();
  const int64_t id = CursorRecordId();
  const std::vector<Variant>* stored = RecordValuesOf(id);
  if (!stored) return;
  std::vector<Variant> values = *stored, fresh;
  if (!ReadRecord(values, fresh)) throw EUniError(u"Refresh failed: the record was not found");
  ReplaceRecordValues(id, std::move(fresh));
  ResyncAt(id);
}

// ---------------------------------------------------------------------------
// Cached updates.
void TCustomUniDataSet::SetCachedUpdates(bool v) {
  if (v == cachedUpdates_) return;
  if (!v && UpdatesPending()) throw EUniError(u"Cached updates are pending");
  cachedUpdates_ = v;
  cache_.clear();
}

bool TCustomUniDataSet::UpdatesPending() const {
  // Applied entries stay in the cache until CommitUpdates, so an empty cache is not the test.
  return std::any_of(cache_.begin(), cache_.end(), [](const CachedChange& c) { return !c.applied; });
}

void TCustomUniDataSet::ApplyUpdates() {
  if (Active()) CheckBrowseMode();
  if (!cachedUpdates_ || !UpdatesPending()) return;
  if (!connection_) DatabaseError(u"No connection");
  // A transaction of its own unless the program runs one.
  const bool own = connection_->AutoCommit() && !connection_->InTransaction();
  if (own) connection_->StartTransaction();
  // Held back until the commit, so a rollback leaves the records as the program last saw them.
  std::vector<std::pair<int64_t, std::vector<Variant>>> backs;
  try {
    for (CachedChange& c : cache_) {
      if (c.applied) continue;
      const std::vector<Variant>* now = RecordValuesOf(c.id);
      // The cache holds old values only; the new ones are read from the record now, which is how
      // several edits become one update. A deleted record is no longer there, so its old values
      // are used.
      std::vector<Variant> current = now ? *now : c.oldValues, back;
      WriteRecord(c.kind, c.oldValues, c.kind == stDelete ? c.oldValues : current, c.kind == stDelete ? nullptr : &back);
      if (!back.empty()) backs.emplace_back(c.id, std::move(back));
    }
    if (own) connection_->Commit();
  } catch (...) {
    // With its own transaction nothing of the batch remains. In a transaction of the program's,
    // undoing is left to the program.
    if (own) connection_->Rollback();
    throw;
  }
  // Reached only if each write succeeded; after a failure the unsent changes all still wait.
  for (CachedChange& c : cache_) c.applied = true;
  if (backs.empty()) return;
  UpdateCursorPos();
  const int64_t at = CursorRecordId();
  for (auto& [id, values] : backs) ReplaceRecordValues(id, std::move(values));
  ResyncAt(at);
}

void TCustomUniDataSet::CommitUpdates() {
  if (Active()) CheckBrowseMode();
  // Touches neither the database nor the records: it just forgets what CancelUpdates could have
  // undone.
  cache_.clear();
}

void TCustomUniDataSet::CancelUpdates() {
  if (!Active()) {
    cache_.clear();
    return;
  }
  Cancel();
  UpdateCursorPos();
  const int64_t at = CursorRecordId();
  // Backwards, so that neighbours exist again: if 2 was deleted and then 3, record 3 returns in
  // front of 4 first, and 2 can then go in front of 3.
  for (auto it = cache_.rbegin(); it != cache_.rend(); ++it) {
    if (it->applied) continue;
    switch (it->kind) {
      case stInsert: RemoveRecordOf(it->id); break;
      case stUpdate: ReplaceRecordValues(it->id, it->oldValues); break;
      // Gets its old id back, which earlier entries in the cache may refer to.
      case stDelete: InsertRecordBefore(it->beforeId, it->oldValues, it->id); break;
      default: break;
    }
  }
  std::erase_if(cache_, [](const CachedChange& c) { return !c.applied; });
  ResyncAt(at);
}

// ---------------------------------------------------------------------------
// Master and detail.
Data::Db::TDataSource* TCustomUniDataSet::MasterSource() const {
  return masterLink_ ? masterLink_->DataSource() : nullptr;
}

void TCustomUniDataSet::SetMasterSource(Data::Db::TDataSource* source) {
  if (source == MasterSource()) return;
  if (source && source->DataSet() == this) DatabaseError(u"Circular data link");
  if (Data::Db::TDataSource* old = MasterSource()) old->RemoveFreeNotification(this);
  if (!masterLink_) masterLink_ = std::make_unique<MasterLink>(this);
  masterLink_->SetDataSource(source);
  if (source) source->FreeNotification(this);
  // Whether there is a master source decides if detail conditions are added, so the text has to be
  // built again.
  Reparse();
}

void TCustomUniDataSet::SetMasterFields(const UnicodeString& v) {
  if (v == masterFields_) return;
  masterFields_ = v;
  Reparse();
}

void TCustomUniDataSet::SetDetailFields(const UnicodeString& v) {
  if (v == detailFields_) return;
  detailFields_ = v;
  Reparse();
}

// The rows are read again when the master stands on a record with other values.
void TCustomUniDataSet::MasterChanged() {
  if (!masterLink_->DataSource()) {
    // The link has gone: the next run has no detail conditions (the rows held stay).
    if (detailSlots_ > 0) {
      Unprepare();
      parsed_ = false;
    }
    return;
  }
  if (!Active() || masterFields_.Trim().IsEmpty()) return;
  TDataSet* master = masterLink_->DataSet();
  // A master being edited shows unfinished values; the detail waits until that is over.
  if (master && (master->State() == Data::Db::dsEdit || master->State() == Data::Db::dsInsert ||
                 master->State() == Data::Db::dsSetKey))
    return;
  std::vector<Variant> now = MasterValues();
  bool same = now.size() == masterValues_.size();
  for (size_t i = 0; same && i < now.size(); ++i) same = SameValue(now[i], masterValues_[i]);
  // Many notifications leave the key as it was, for instance after another column was posted, and
  // then the rows need not be read again.
  if (same) return;
  // Ends an edit in the detail while its rows are still there.
  CheckBrowseMode();
  Close();
  Open();
}

// ---------------------------------------------------------------------------
void TUniTable::SetTableName(const UnicodeString& name) {
  if (name == tableName_) return;
  Close();
  tableName_ = name;
  Reparse();
  // Passes the present setting back in to have UpdateWritable run, since a table name can make the
  // dataset writable.
  SetReadOnly(ReadOnly());
}

UnicodeString TUniTable::DefaultSQL() {
  // People gives SELECT * FROM "PEOPLE". Without a name the text is empty, and no statement is
  // made up.
  return tableName_.Trim().IsEmpty() ? UnicodeString() : u"SELECT * FROM " + QuoteTable(tableName_);
}

}  // namespace Uni
