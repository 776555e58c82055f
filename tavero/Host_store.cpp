/*
 * Keeps the host's records in an SQL database reached through a StoreConnection. A StoreSchema
 * describes the classes, and RecordStore turns those descriptions into SQL and carries rows in and
 * out as StoreRecord objects. Constructing the store first brings the database up to the schema,
 * so the later calls can count on tables, key generator and standard data. Work made of several
 * statements goes through InTransactionDo, which joins a running transaction or opens its own.
 * Records and cached statements refer to a StoreClass by address, so the classes must stay in
 * place while the store is in use.
 */
#include "tavero/Host_store.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

namespace Tavero {

using System::Sysutils::ERangeError;
using System::Sysutils::Exception;

namespace {

UnicodeString U(const std::string& s) { return UnicodeString(System::CodePage::Utf8ToUtf16(s)); }

// Boolean belongs here because ToColumnValue stores it as the number 0 or 1.
bool IsIntegerColumn(StoreType t) {
  return t == StoreType::Integer || t == StoreType::BigInt || t == StoreType::Boolean;
}
bool IsTextColumn(StoreType t) { return t == StoreType::Text || t == StoreType::Memo; }

bool IsTextVariant(const Variant& v) {
  auto t = v.VType();
  return t == System::varString || t == System::varUString || t == System::varOleStr;
}

// A decimal integer text in its one canonical form ("-12", not "012" or "+12").
std::optional<int64_t> CanonicalInteger(const UnicodeString& text) {
  std::string s = text.ToUtf8();
  // The longest 64-bit number, -9223372036854775808, has 20 characters, so a longer text cannot be
  // canonical.
  if (s.empty() || s.size() > 20) return std::nullopt;
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an old error would otherwise reject a
  // good number.
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // Printing the number again must give the same text. "012" reads as 12 and prints as "12", so it
  // is refused, and so are "-0" and a text with a leading blank.
  if (errno || *end || std::to_string(v) != s) return std::nullopt;
  return int64_t(v);
}

// A key text on a date or time column: empty for no date, a number as it stands, else a
// date, a time or both in the user's format (the texts the add-in builds its keys from).
Variant DateTimeKey(const Variant& text) {
  if (text.ToUnicodeString().Trim().IsEmpty()) return Variant::Null();
  try {
    // The number is tried first, so "46000" is taken as a day count. Other text makes the
    // conversion throw and goes on to the date formats.
    return Variant(text.ToDouble());
  } catch (const Exception&) {
  }
  System::TDateTime value;
  if (System::Sysutils::TryStrToDateTime(text.ToUnicodeString().Trim(), value)) return Variant(double(value));
  // Unreadable text goes back unchanged. Find() then fails to convert it to a number and reports
  // no match.
  return text;
}

std::string Join(const std::vector<std::string>& parts, const std::string& sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
  return out;
}

}  // namespace

// Brings a value into the form its column stores. StoreRecord::Set and Find both use it, so stored
// values and search values agree. An unassigned Variant becomes Null, but an empty text does not:
// on an integer column it throws.
Variant ToColumnValue(StoreType type, const Variant& value) {
  if (value.IsNull() || value.IsEmpty()) return Variant::Null();
  switch (type) {
    case StoreType::Integer: case StoreType::BigInt: case StoreType::Boolean: {
      if (IsTextVariant(value)) {
        auto v = CanonicalInteger(value.ToUnicodeString().Trim());
        if (!v) throw Exception(u"'" + value.ToUnicodeString() + u"' is not an integer");
        return Variant(static_cast<long long>(*v));
      }
      // A true Variant converts to -1 as a number, so booleans are handled before the general
      // conversion and stored as 1.
      if (value.VType() == System::varBoolean) return Variant(static_cast<long long>(value.ToBool() ? 1 : 0));
      // Any number other than zero counts as true, so 7 and -1 are both stored as 1.
      if (type == StoreType::Boolean) return Variant(static_cast<long long>(value.ToDouble() != 0 ? 1 : 0));
      return Variant(static_cast<long long>(value.ToIntegerOf(System::varInt64)));
    }
    // Dates and times are kept as their day number, the same form that DateTimeKey produces.
    case StoreType::Double: case StoreType::DateTime: return Variant(value.ToDouble());
    default: return Variant(value.ToUnicodeString());
  }
}

// ---------------------------------------------------------------------------
int StoreClass::FieldNo(const std::string& name) const {
  // The match is exact, including upper and lower case. The result indexes Columns as well as the
  // Values and Changed of a record, because the three run in parallel.
  for (size_t i = 0; i < Columns.size(); ++i)
    if (Columns[i].Name == name) return int(i);
  return -1;
}

// The number is the reference's own and not its position in the list, hence the search. Callers
// must expect null.
const StoreReference* StoreClass::Reference(int number) const {
  for (const StoreReference& r : References)
    if (r.Number == number) return &r;
  return nullptr;
}

void StoreSchema::Add(StoreClass c) {
  // The index is taken before push_back, so it is the position the class is about to get. A class
  // with a negative number can be reached through Classes() and FindTable() but not through
  // Find(). A repeated number leads to the class added last.
  if (c.Number >= 0) byNumber_[c.Number] = classes_.size();
  classes_.push_back(std::move(c));
}

const StoreClass* StoreSchema::Find(int number) const {
  auto it = byNumber_.find(number);
  return it == byNumber_.end() ? nullptr : &classes_[it->second];
}

const StoreClass* StoreSchema::FindTable(const std::string& table) const {
  // Only the argument is put into upper case, so a table can be found here only if the schema
  // holds its name in upper case.
  std::string upper = table;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  for (const StoreClass& c : classes_)
    if (!c.List && c.Table == upper) return &c;
  return nullptr;
}

// ---------------------------------------------------------------------------
int64_t StoreRecord::Id() const {
  // A record without a key answers 0, and Save() takes that as the sign to draw one.
  const Variant& v = Values.at(0);
  return v.IsNull() || v.IsEmpty() ? 0 : int64_t(v.ToIntegerOf(System::varInt64));
}

const Variant& StoreRecord::Value(int field) const {
  // This also catches the -1 that FieldNo returns for an unknown name.
  if (field < 0 || size_t(field) >= Values.size())
    throw ERangeError(U(Class->Name + " has no field " + std::to_string(field)));
  return Values[size_t(field)];
}

void StoreRecord::Set(int field, const Variant& value) {
  if (field < 0 || size_t(field) >= Values.size())
    throw ERangeError(U(Class->Name + " has no field " + std::to_string(field)));
  // Save() finds the row of a saved record by this key, so a changed key would miss the row.
  if (field == 0 && Saved) throw Exception(U("The key of a saved " + Class->Name + " cannot change"));
  // The conversion may throw. It runs before the assignment, so the old value and its Changed mark
  // then stay as they were.
  Values[size_t(field)] = ToColumnValue(Class->Columns[size_t(field)].Type, value);
  Changed[size_t(field)] = true;
}

// ---------------------------------------------------------------------------
RecordStore::RecordStore(std::unique_ptr<StoreConnection> connection, const StoreSchema& schema)
    : connection_(std::move(connection)), schema_(schema) {
  CreateSchema();
}

// Gives up what was not committed. An exception must not leave a destructor, so a failing rollback
// is swallowed.
RecordStore::~RecordStore() {
  if (connection_->InTransaction()) {
    try {
      connection_->Rollback();
    } catch (...) {
    }
  }
}

// The common gate from a class number to a table. It throws for unknown numbers and for list
// classes, which have no table, so callers can use the result without a check.
const StoreClass& RecordStore::RecordClass(int number) const {
  const StoreClass* c = schema_.Find(number);
  if (!c) throw Exception(U("The host has no class " + std::to_string(number)));
  if (c->List) throw Exception(U("Class " + std::to_string(number) + " is a list, not a table"));
  return *c;
}

template <class F>
void RecordStore::InTransactionDo(F f) {
  // Inside a running transaction the work simply becomes part of it. An exception then passes
  // through without a rollback here, and whoever started the transaction decides what happens to
  // it.
  if (connection_->InTransaction()) {
    f();
    return;
  }
  connection_->StartTransaction();
  try {
    f();
  } catch (...) {
    connection_->Rollback();
    throw;
  }
  connection_->Commit();
}

void RecordStore::CreateSchema() {
  // One catalogue query tells what stands; a database that has it all is left as it is.
  const std::unordered_set<std::string> existing = connection_->CatalogueNames();
  auto exists = [&existing](const std::string& name) { return existing.count(name) != 0; };
  std::vector<const StoreClass*> missing;
  for (const StoreClass& c : schema_.Classes())
    if (!c.List && !exists(c.Table)) missing.push_back(&c);
  if (!missing.empty()) {
    InTransactionDo([&] {
      for (const StoreClass* c : missing) {
        // TypeSql gets the number of text columns in the table, so the type it picks can depend on
        // it. Memo columns count too.
        int texts = int(std::count_if(c->Columns.begin(), c->Columns.end(),
                                      [](const StoreColumn& col) { return IsTextColumn(col.Type); }));
        std::vector<std::string> cols;
        // The first column becomes the primary key. The rest of the store relies on this wherever
        // it uses Columns[0] or Values[0] as the key.
        for (size_t i = 0; i < c->Columns.size(); ++i)
          cols.push_back(QuoteIdentifier(c->Columns[i].Name) + " " +
                         connection_->TypeSql(c->Columns[i].Type, texts) + (i == 0 ? " NOT NULL PRIMARY KEY" : ""));
        connection_->Execute("CREATE TABLE " + QuoteIdentifier(c->Table) + " (" + Join(cols, ", ") + ")");
      }
      // The columns the host's detail lists select by are indexed, as in the host's own database.
      std::vector<std::pair<const StoreClass*, int>> indexed;
      for (const StoreClass& owner : schema_.Classes())
        for (const StoreReference& r : owner.References) {
          if (!r.Many) continue;
          for (const StoreClass* item : ItemClasses(r)) {
            const int column = BackColumn(*item, r);
            // Indexes go only onto tables made in this run. They come after the loop that makes
            // the tables, because a list's item table may stand later in the schema than its
            // owner.
            if (column < 0 || std::find(missing.begin(), missing.end(), item) == missing.end()) continue;
            // Two lists may select the same table by the same column. A second index would get the
            // same name, since the name is built from class number and column: class 228 and
            // column 3 give IX_228_3.
            if (std::find(indexed.begin(), indexed.end(), std::make_pair(item, column)) != indexed.end()) continue;
            indexed.emplace_back(item, column);
            connection_->Execute("CREATE INDEX " + QuoteIdentifier("IX_" + std::to_string(item->Number) + "_" +
                                                                   std::to_string(column)) +
                                 " ON " + QuoteIdentifier(item->Table) + " (" +
                                 QuoteIdentifier(item->Columns.at(size_t(column)).Name) + ")");
          }
        }
    });
  }
  if (!exists("COUNTRY")) {
    InTransactionDo([&] {
      connection_->Execute("CREATE TABLE COUNTRY (ID INTEGER NOT NULL PRIMARY KEY, CODE INTEGER NOT NULL)");
    });
    // The row goes in after the table has been committed, because Firebird does not let a
    // transaction use a table it has just created.
    InTransactionDo([&] { connection_->Execute("INSERT INTO COUNTRY (ID, CODE) VALUES (1, 276)"); });
  }
  // The view selects from COUNTRY, so that table has to be there first.
  if (!exists("SP_GET_COUNTRY"))
    InTransactionDo([&] { connection_->Execute("CREATE VIEW SP_GET_COUNTRY AS SELECT CODE FROM COUNTRY WHERE ID = 1"); });
  // The generator starts above every fixed key and the keys of a database made before it. Keys
  // reserved in a transaction that is rolled back are given up with it (see NextId), so a
  // committed key is never above the generator.
  if (!exists("K_ID_GENERATOR")) {
    // Runs after the tables are made, since it asks every one of them for its highest key. If the
    // highest keys are 10250 in one table and 10007 in another, the generator is raised past
    // 10250. MAX over an empty table is NULL and is skipped.
    InTransactionDo([&] {
      connection_->EnsureGenerator(kFirstId);
      int64_t highest = 0;
      for (const StoreClass& c : schema_.Classes()) {
        if (c.List) continue;
        auto rows = connection_->Select("SELECT MAX(" + QuoteIdentifier(c.Columns[0].Name) + ") FROM " +
                                        QuoteIdentifier(c.Table));
        if (!rows.Rows.empty() && !rows.Rows[0][0].IsNull())
          highest = std::max<int64_t>(highest, rows.Rows[0][0].ToIntegerOf(System::varInt64));
      }
      connection_->RaiseIdPast(highest);
    });
  }
  // Comes after the generator because the task kinds draw their keys from it. One missing table of
  // any kind leads here, so AddStandardData checks for itself that a table is still empty.
  if (!missing.empty()) InTransactionDo([&] { AddStandardData(); });
  connection_->SchemaMade();
}

void RecordStore::AddStandardData() {
  struct TaskKind {
    const char16_t* dsgn;
    int category;
  };
  const TaskKind kinds[] = {{u"Wiederkehrende Prüfung", 1}, {u"Erstprüfung", 0}, {u"Prüfung nach Änderung", 0},
                            {u"Prüfung nach Instandsetzung", 0}};
  // The schema is asked first because Count() throws for a class it does not have.
  if (schema_.Find(StoreClassNo::TaskKind) && Count(StoreClassNo::TaskKind) == 0) {
    for (const TaskKind& k : kinds) {
      auto r = Create(StoreClassNo::TaskKind);
      r->Set(r->Class->FieldNo("F_DSGN"), Variant(UnicodeString(k.dsgn)));
      r->Set(r->Class->FieldNo("F_CATEGORY"), Variant(k.category));
      Save(*r);
    }
  }
  struct Measuring {
    const char16_t* dsgn;
    const char16_t* group;
    const char16_t* acronym;
    const char16_t* unit;
    int valueType;
  };
  const Measuring measurings[] = {{u"Isolationswiderstand", u"Messungen", u"RISO", u"MOhm", 3},
                                  {u"Schleifenimpedanz", u"Messungen", u"ZS", u"Ohm", 3},
                                  {u"Auslösestrom", u"RCD", u"IA", u"mA", 3},
                                  {u"Auslösezeit", u"RCD", u"TA", u"ms", 3}};
  if (schema_.Find(StoreClassNo::StdMeasuring) && Count(StoreClassNo::StdMeasuring) == 0) {
    int64_t id = 1;
    for (const Measuring& m : measurings) {
      // Built by hand and not through Create(), which would draw a key from the generator. These
      // rows get the fixed keys 1 to 4, and Set() accepts a key because the record is not saved
      // yet.
      auto r = std::make_unique<StoreRecord>();
      r->Class = &RecordClass(StoreClassNo::StdMeasuring);
      r->Values.assign(r->Class->Columns.size(), Variant::Null());
      r->Changed.assign(r->Class->Columns.size(), false);
      r->Set(0, Variant(static_cast<long long>(id++)));
      r->Set(r->Class->FieldNo("F_DSGN"), Variant(UnicodeString(m.dsgn)));
      r->Set(r->Class->FieldNo("F_GROUP_DSGN"), Variant(UnicodeString(m.group)));
      r->Set(r->Class->FieldNo("F_ACRONYM"), Variant(UnicodeString(m.acronym)));
      r->Set(r->Class->FieldNo("F_UNIT"), Variant(UnicodeString(m.unit)));
      r->Set(r->Class->FieldNo("F_CUSTOM"), Variant(0));
      r->Set(r->Class->FieldNo("F_VALUE_TYPE"), Variant(m.valueType));
      Save(*r);
    }
  }
}

// ---------------------------------------------------------------------------
void RecordStore::StartTransaction() {
  log_.push_back("StartTransaction");
  connection_->StartTransaction();
}

void RecordStore::Commit() {
  // A commit with nothing running is allowed. It leaves a line in the log and does not reach the
  // connection.
  if (!connection_->InTransaction()) {
    log_.push_back("Commit without a transaction");
    return;
  }
  log_.push_back("Commit");
  connection_->Commit();
}

void RecordStore::Rollback() {
  if (!connection_->InTransaction()) {
    log_.push_back("Rollback without a transaction");
    return;
  }
  log_.push_back("Rollback");
  connection_->Rollback();
}

// Draws the key at once, so other records can refer to this one before it is saved. No row is
// written yet, and a record that is never saved leaves a gap in the keys.
std::unique_ptr<StoreRecord> RecordStore::Create(int classNo) {
  auto r = std::make_unique<StoreRecord>();
  r->Class = &RecordClass(classNo);
  r->Values.assign(r->Class->Columns.size(), Variant::Null());
  r->Changed.assign(r->Class->Columns.size(), false);
  r->Values[0] = Variant(static_cast<long long>(connection_->NextId()));
  return r;
}

std::unique_ptr<StoreRecord> RecordStore::Read(int classNo, int64_t id) {
  const StoreClass& c = RecordClass(classNo);
  // The first use of a class gives an empty text, which is then built and kept. The columns are
  // selected in schema order, which is why the row can be moved straight into Values.
  std::string& select = selects_[&c];
  if (select.empty()) {
    std::vector<std::string> cols;
    for (const StoreColumn& col : c.Columns) cols.push_back(QuoteIdentifier(col.Name));
    select = "SELECT " + Join(cols, ", ") + " FROM " + QuoteIdentifier(c.Table) + " WHERE " + cols[0] + " = ?";
  }
  StoreRows rows = connection_->Select(select, {Variant(static_cast<long long>(id))});
  // An unknown key is not an error: the answer is null and callers have to check for it.
  if (rows.Rows.empty()) return nullptr;
  auto r = std::make_unique<StoreRecord>();
  r->Class = &c;
  r->Values = std::move(rows.Rows[0]);
  r->Changed.assign(c.Columns.size(), false);
  r->Saved = true;
  return r;
}

// Updates the changed columns of a saved record and otherwise inserts the whole record. The Saved
// and Changed marks are altered only after the statement has succeeded, so a record whose write
// threw can be saved again.
void RecordStore::Save(StoreRecord& record) {
  const StoreClass& c = *record.Class;
  if (record.Id() == 0) record.Values[0] = Variant(static_cast<long long>(connection_->NextId()));
  std::vector<std::string> sets;
  std::vector<Variant> params;
  if (record.Saved) {
    // Starts at 1 because the key itself is never updated. Names and parameters are collected in
    // step, so the question marks and their values match.
    for (size_t i = 1; i < c.Columns.size(); ++i) {
      if (!record.Changed[i]) continue;
      sets.push_back(QuoteIdentifier(c.Columns[i].Name) + " = ?");
      params.push_back(record.Values[i]);
    }
    if (sets.empty()) return;
    // The key goes last because its question mark stands in the WHERE clause, after the SET list.
    params.push_back(record.Values[0]);
    int changed = connection_->Execute("UPDATE " + QuoteIdentifier(c.Table) + " SET " + Join(sets, ", ") +
                                           " WHERE " + QuoteIdentifier(c.Columns[0].Name) + " = ?",
                                       params);
    if (changed > 0) {
      record.Changed.assign(c.Columns.size(), false);
      return;
    }
    // The row went away (a rollback): write the whole record again.
  }
  std::string& insert = inserts_[&c];
  if (insert.empty()) {
    std::vector<std::string> cols, marks;
    for (const StoreColumn& col : c.Columns) {
      cols.push_back(QuoteIdentifier(col.Name));
      marks.push_back("?");
    }
    insert = "INSERT INTO " + QuoteIdentifier(c.Table) + " (" + Join(cols, ", ") + ") VALUES (" + Join(marks, ", ") + ")";
  }
  // CreateSchema counts on committed keys never being above the generator, so this call comes
  // before the row that carries the key.
  connection_->CatchUpGenerator();
  // Passes the values in column order, including the Nulls of fields that were never set.
  connection_->Execute(insert, record.Values);
  record.Saved = true;
  record.Changed.assign(c.Columns.size(), false);
}

// Looks up the key of the row whose fields hold the given values, paired with fieldNos by
// position. Values that cannot match, such as text that is no number on an integer column, give no
// result instead of an exception. With several matches the lowest key wins, because the rows come
// in key order.
std::optional<int64_t> RecordStore::Find(int classNo, const std::vector<Variant>& values,
                                         const std::vector<int>& fieldNos) {
  const StoreClass& c = RecordClass(classNo);
  if (values.size() != fieldNos.size()) return std::nullopt;
  std::vector<std::string> where, selected{QuoteIdentifier(c.Columns[0].Name)};
  std::vector<Variant> params, wanted;
  std::vector<size_t> exact;  // positions of text comparisons checked again exactly
  for (size_t i = 0; i < values.size(); ++i) {
    int f = fieldNos[i];
    if (f < 0 || size_t(f) >= c.Columns.size()) return std::nullopt;
    const StoreColumn& col = c.Columns[size_t(f)];
    Variant v = values[i];
    if (col.Type == StoreType::DateTime && IsTextVariant(v)) v = DateTimeKey(v);
    // In SQL a comparison with NULL is never true, so a missing value needs IS NULL. It takes no
    // parameter, hence the continue.
    if (v.IsNull() || v.IsEmpty()) {
      where.push_back(QuoteIdentifier(col.Name) + " IS NULL");
      continue;
    }
    if (IsIntegerColumn(col.Type) && IsTextVariant(v)) {
      // The text is not trimmed here, so " 12" and "012" both find nothing, although ToColumnValue
      // by itself would accept the first.
      auto n = CanonicalInteger(v.ToUnicodeString());
      if (!n) return std::nullopt;
      v = Variant(static_cast<long long>(*n));
    }
    try {
      v = ToColumnValue(col.Type, v);
    } catch (const Exception&) {
      return std::nullopt;
    }
    where.push_back(QuoteIdentifier(col.Name) + " = ?");
    params.push_back(v);
    if (IsTextColumn(col.Type)) {
      // The size before the push is the column's position in the result row, where 0 is the key.
      // For an integer field followed by a text field the row is key and text, and exact holds 1.
      exact.push_back(selected.size());
      selected.push_back(QuoteIdentifier(col.Name));
      wanted.push_back(v);
    }
  }
  std::string sql = "SELECT " + Join(selected, ", ") + " FROM " + QuoteIdentifier(c.Table);
  if (!where.empty()) sql += " WHERE " + Join(where, " AND ");
  sql += " ORDER BY " + QuoteIdentifier(c.Columns[0].Name);
  for (const auto& row : connection_->Select(sql, params).Rows) {
    // The database may compare more loosely than the caller expects: Firebird ignores trailing
    // blanks, so "1" also meets "1 ". The texts are therefore compared again here, and a row that
    // differs is passed over.
    bool same = true;
    for (size_t k = 0; k < exact.size() && same; ++k)
      same = row[exact[k]].ToUnicodeString() == wanted[k].ToUnicodeString();
    if (same) return int64_t(row[0].ToIntegerOf(System::varInt64));
  }
  return std::nullopt;
}

std::vector<int64_t> RecordStore::Ids(int classNo) {
  const StoreClass& c = RecordClass(classNo);
  std::string key = QuoteIdentifier(c.Columns[0].Name);
  std::vector<int64_t> ids;
  for (const auto& row :
       connection_->Select("SELECT " + key + " FROM " + QuoteIdentifier(c.Table) + " ORDER BY " + key).Rows)
    ids.push_back(int64_t(row[0].ToIntegerOf(System::varInt64)));
  return ids;
}

int RecordStore::Count(int classNo) {
  const StoreClass& c = RecordClass(classNo);
  return int(connection_->Select("SELECT COUNT(*) FROM " + QuoteIdentifier(c.Table)).Rows.at(0).at(0).ToIntegerOf(
      System::varInt64));
}

// A reference names its items either by class number or, with a negative number, by an ancestor's
// name. In the second case one list can draw on several tables.
std::vector<const StoreClass*> RecordStore::ItemClasses(const StoreReference& reference) const {
  std::vector<const StoreClass*> out;
  if (reference.Item >= 0) {
    out.push_back(&RecordClass(reference.Item));
    return out;
  }
  for (const StoreClass& c : schema_.Classes())
    if (!c.List && std::find(c.Ancestors.begin(), c.Ancestors.end(), reference.ItemName) != c.Ancestors.end())
      out.push_back(&c);
  return out;
}

int RecordStore::BackColumn(const StoreClass& item, const StoreReference& reference) const {
  // For a list, Column does not hold a column but the number of the reference by which the item
  // points back. That reference supplies the real column. A missing one, or one that is itself a
  // list, gives -1.
  const StoreReference* back = item.Reference(reference.Column);
  return back && !back->Many ? back->Column : -1;
}

std::vector<std::pair<int, int64_t>> RecordStore::Items(const StoreRecord& owner, const StoreReference& reference) {
  // A list's items are read again only after a write (a list walked by index asks for them
  // once per item).
  const uint64_t stamp = connection_->WriteStamp();
  // One changed stamp empties the whole cache, because a write to any table could alter any list.
  if (stamp != itemsStamp_) {
    items_.clear();
    itemsStamp_ = stamp;
  }
  // The reference is identified by its address, which tells two lists of the same owner apart.
  // Callers must therefore pass the one held in the schema and not a copy.
  const auto key = std::make_tuple(owner.Class ? owner.Class->Number : -1, owner.Id(), &reference);
  if (auto found = items_.find(key); found != items_.end()) return found->second;
  std::vector<std::pair<int, int64_t>> items;
  for (const StoreClass* item : ItemClasses(reference)) {
    int column = BackColumn(*item, reference);
    if (column < 0) continue;
    // This key is the quoted column name and hides the cache key of the same name until the end of
    // the loop. The assignment to items_ below uses the outer one.
    std::string key = QuoteIdentifier(item->Columns[0].Name);
    for (const auto& row : connection_
                               ->Select("SELECT " + key + " FROM " + QuoteIdentifier(item->Table) + " WHERE " +
                                            QuoteIdentifier(item->Columns.at(size_t(column)).Name) + " = ? ORDER BY " +
                                            key,
                                        {Variant(static_cast<long long>(owner.Id()))})
                               .Rows)
      items.emplace_back(item->Number, int64_t(row[0].ToIntegerOf(System::varInt64)));
  }
  // Each table delivers its own rows in order, but the tables follow one another. Keys 5 and 9
  // from one and 7 from another become 5, 7, 9.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  items_[key] = items;
  return items;
}

void RecordStore::ExecSQL(const UnicodeString& sql) {
  const std::string text = sql.ToUtf8();
  log_.push_back("ExecSQL " + text);
  // The statement runs first, so a failing one throws here and leaves the generator alone.
  InTransactionDo([&] { connection_->Execute(text); });
  // "INSERT INTO <table>": a key given there moves the generator past it.
  std::string upper = text;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  size_t i = upper.find_first_not_of(" \t\r\n");
  // Statements of other kinds need nothing more, since the code below deals with keys that an
  // INSERT brought in.
  if (i == std::string::npos || upper.compare(i, 6, "INSERT") != 0) return;
  size_t into = upper.find("INTO", i + 6);
  if (into == std::string::npos) return;
  size_t b = upper.find_first_not_of(" \t\r\n", into + 4);
  if (b == std::string::npos) return;
  size_t e = b;
  // Takes the name up to the first character that cannot belong to it, such as a blank or a
  // bracket. "INSERT INTO LU_EI_STD_MEASURING (K_ID" yields LU_EI_STD_MEASURING, and quotes are
  // removed afterwards.
  while (e < upper.size() && (std::isalnum(static_cast<unsigned char>(upper[e])) || upper[e] == '_' || upper[e] == '"'))
    ++e;
  std::string table = upper.substr(b, e - b);
  table.erase(std::remove(table.begin(), table.end(), '"'), table.end());
  // Only a table of the schema is named in the query below.
  const StoreClass* c = schema_.FindTable(table);
  if (!c) return;
  // Asks the table for its highest key instead of reading the VALUES. After an insert with key
  // 10001 into a table whose other keys are lower, the generator is raised past 10001.
  auto rows = connection_->Select("SELECT MAX(" + QuoteIdentifier(c->Columns[0].Name) + ") FROM " +
                                  QuoteIdentifier(c->Table));
  if (!rows.Rows.empty() && !rows.Rows[0][0].IsNull())
    connection_->RaiseIdPast(int64_t(rows.Rows[0][0].ToIntegerOf(System::varInt64)));
}

// Answers one more than the customer's highest whole number. With "1", "3" and "A7" the result is
// "4": the text that is no number is ignored and the gap at 2 is not filled. A customer without
// facilities gets "1".
UnicodeString RecordStore::GenFacilityNo(int64_t customerId) {
  const StoreClass& f = RecordClass(StoreClassNo::Facility);
  const StoreReference* toCustomer = f.Reference(0);
  int64_t highest = 0;
  for (const auto& row : connection_
                             ->Select("SELECT " + QuoteIdentifier("F_NO") + " FROM " + QuoteIdentifier(f.Table) +
                                          " WHERE " + QuoteIdentifier(f.Columns.at(size_t(toCustomer->Column)).Name) +
                                          " = ?",
                                      {Variant(static_cast<long long>(customerId))})
                             .Rows) {
    if (row[0].IsNull()) continue;
    if (auto n = CanonicalInteger(row[0].ToUnicodeString().Trim())) highest = std::max(highest, *n);
  }
  return UnicodeString(static_cast<long long>(highest + 1));
}

namespace {
// Names the facility column that counts parts of the given kind. Kinds not listed give null, which
// GenFacilityPartNo turns into an exception.
const char* CounterOfKind(int kind) {
  switch (kind) {
    case 0: return "F_FACILITY_TREE_NO_GEN";
    case 2: return "F_REPORT_NO_GEN";
    case 4: return "F_LOCATION_NO_GEN";
    case 6: return "F_DISTRIBUTOR_NO_GEN";
    case 7: return "F_RCD_NO_GEN";
    case 8: return "F_CIRCUIT_NO_GEN";
    case 11: return "F_EPB_BAR_NO_GEN";
    case 12: return "F_EPB_CONDUCTOR_NO_GEN";
    case 13: return "F_EQUIPMENT_NO_GEN";
    default: return nullptr;
  }
}
}  // namespace

UnicodeString RecordStore::GenFacilityPartNo(int64_t facilityId, int kind) {
  const char* counter = CounterOfKind(kind);
  if (!counter) throw Exception(U("The host has no facility part kind " + std::to_string(kind)));
  auto facility = Read(StoreClassNo::Facility, facilityId);
  if (!facility) throw Exception(U("The host has no facility " + std::to_string(facilityId)));
  int f = facility->Class->FieldNo(counter);
  const Variant& v = facility->Value(f);
  // Answers the counter as it is stored, with 0 for one that was never set, and does not advance
  // it.
  return UnicodeString(static_cast<long long>(v.IsNull() ? 0 : v.ToIntegerOf(System::varInt64)));
}

// Copies a facility's current tree with the records on it and returns the new tree's key, or 0 if
// there is no facility or no tree to copy. The facility's own K_CUR_TREE_ID is left as it was.
int64_t RecordStore::DupCurTree(int64_t facilityId) {
  int64_t newTree = 0;
  InTransactionDo([&] {
    auto facility = Read(StoreClassNo::Facility, facilityId);
    if (!facility) return;
    const int curTree = facility->Class->FieldNo("K_CUR_TREE_ID");
    const Variant& cur = facility->Value(curTree);
    if (cur.IsNull() || cur.ToIntegerOf(System::varInt64) == 0) return;
    auto tree = Read(StoreClassNo::FacilityTree, cur.ToIntegerOf(System::varInt64));
    if (!tree) return;
    // Everything on the tree, with the new key of each copied record.
    std::vector<std::unique_ptr<StoreRecord>> copies;
    // Maps old keys to new ones for all the tables together, which relies on new keys coming from
    // one generator for every class.
    std::map<int64_t, int64_t> newIds;
    auto copy = [&](const StoreRecord& r) {
      auto c = std::make_unique<StoreRecord>(r);
      // Marked as unsaved, so that Save() inserts a new row and does not update the one it was
      // copied from.
      c->Saved = false;
      c->Changed.assign(c->Values.size(), true);
      c->Values[0] = Variant(static_cast<long long>(connection_->NextId()));
      newIds[r.Id()] = c->Id();
      copies.push_back(std::move(c));
    };
    // The tree has to be copied first, since the code below takes copies[0] to be the new tree.
    copy(*tree);
    for (const StoreClass& c : schema_.Classes()) {
      if (!c.TreePart || c.List) continue;
      int treeCol = c.FieldNo("K_FACILITY_TREE_ID");
      if (treeCol < 0) continue;
      for (const auto& row : connection_
                                 ->Select("SELECT " + QuoteIdentifier(c.Columns[0].Name) + " FROM " +
                                              QuoteIdentifier(c.Table) + " WHERE " +
                                              QuoteIdentifier(c.Columns[size_t(treeCol)].Name) + " = ? ORDER BY " +
                                              QuoteIdentifier(c.Columns[0].Name),
                                          {Variant(static_cast<long long>(tree->Id()))})
                                 .Rows)
        if (auto r = Read(c.Number, row[0].ToIntegerOf(System::varInt64))) copy(*r);
    }
    // Keys that point into the tree point into the copy.
    for (auto& c : copies) {
      // A pass of its own, because a record can point to one that was copied after it. If RCD 101
      // became 201, a circuit copy holding 101 now gets 201. Keys that are not in the map, such as
      // the facility's, stay as they are.
      for (size_t i = 1; i < c->Values.size(); ++i) {
        const StoreColumn& col = c->Class->Columns[i];
        // Only BigInt columns whose name begins with K_ are treated as keys, so another number
        // that happens to equal an old key is not replaced.
        if (col.Type != StoreType::BigInt || col.Name.rfind("K_", 0) != 0 || c->Values[i].IsNull()) continue;
        auto it = newIds.find(c->Values[i].ToIntegerOf(System::varInt64));
        if (it != newIds.end()) c->Values[i] = Variant(static_cast<long long>(it->second));
      }
    }
    const int gen = facility->Class->FieldNo("F_FACILITY_TREE_NO_GEN");
    const Variant& counter = facility->Value(gen);
    // A counter of 4 makes this tree number 5, and a counter never set makes it 1. The same number
    // goes into the copy as text and back into the facility.
    const long long n = (counter.IsNull() ? 0 : counter.ToIntegerOf(System::varInt64)) + 1;
    copies[0]->Values[size_t(copies[0]->Class->FieldNo("F_NO"))] = Variant(UnicodeString(n));
    // The copy is the next test: open, whatever the state of the one it copies.
    if (int p = copies[0]->Class->FieldNo("F_PROTECTED"); p >= 0) copies[0]->Values[size_t(p)] = Variant(false);
    // Goes through Set() so that the field is marked as changed. The facility was read from the
    // database, and Save() would otherwise leave the counter out of its UPDATE.
    facility->Set(gen, Variant(n));
    for (auto& c : copies) Save(*c);
    Save(*facility);
    newTree = copies[0]->Id();
  });
  // Called after the block, so a transaction opened by it is already committed. The listener
  // learns that the facility's row was written past any object that still holds its old values.
  // Nothing is reported if no tree was copied.
  if (newTree && RowRewritten) RowRewritten(StoreClassNo::Facility, facilityId);
  log_.push_back("DupCurTree " + std::to_string(facilityId) + " " + std::to_string(newTree));
  return newTree;
}

}  // namespace Tavero
