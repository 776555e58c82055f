/*
 * Runs SQL on SQLite in three ways that share the same helpers: a connection that runs a statement
 * to its end, a statement stepped a row at a time, and a dataset that loads a whole result when it
 * opens. Text goes in as UTF-8, parameters are bound from Variants, and a failure to open,
 * prepare, bind or step is raised as ESQLiteError with SQLite's message. ReadAll serves both Run
 * and the dataset, so the two derive field types alike. The dataset shares ownership of its
 * connection, while a stepped statement holds a plain reference, so the connection must outlive
 * its use. A connection and what is made on it belong to one thread at a time.
 */
#include "platform/data/Data_sqlite.h"

#include <sqlite3.h>

#include <cstring>

namespace Data::Sqlite {

using Data::Db::TFieldType;

namespace {

std::string Utf8(const UnicodeString& s) { return s.ToUtf8(); }

UnicodeString FromUtf8(const unsigned char* text, int bytes) {
  // SQL NULL gives a null pointer here and reads as an empty string.
  if (!text) return UnicodeString();
  const size_t n = size_t(bytes);
  // ASCII widens as it stands; other text takes the full decoding.
  std::u16string out(n, u'\0');
  size_t i = 0;
  for (; i < n && text[i] < 0x80; ++i) out[i] = char16_t(text[i]);
  // A single byte of 0x80 or more sends the whole text through the decoder, not just the rest:
  // "Größe" stops the loop at index 2 and the two widened letters are dropped with the buffer.
  if (i < n) return UnicodeString(System::CodePage::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(text), n)));
  return UnicodeString(std::move(out));
}

// The field type of a column: from its declared type (SQLite's affinity rules), else from
// the storage class of its first value.
bool DeclaredFieldType(sqlite3_stmt* stmt, int col, TFieldType& type) {
  const char* decl = sqlite3_column_decltype(stmt, col);
  // SQLite reports no declared type for an expression such as 1 + 1; the caller must then go by
  // the values.
  if (!decl) return false;
  UnicodeString d = UnicodeString(decl).UpperCase();
  // The first match wins, so the order matters: BIGINT contains INT and has to be tested before
  // it. VARCHAR(20) ends as wide text, and DECIMAL(10,2), which matches none of the names, as a
  // float.
  if (d.Pos(u"BOOL")) type = Data::Db::ftBoolean;
  else if (d.Pos(u"BIGINT")) type = Data::Db::ftLargeint;
  else if (d.Pos(u"INT")) type = Data::Db::ftInteger;
  else if (d.Pos(u"CHAR") || d.Pos(u"CLOB") || d.Pos(u"TEXT")) type = Data::Db::ftWideString;
  else if (d.Pos(u"BLOB") || d.IsEmpty()) type = Data::Db::ftBlob;
  else type = Data::Db::ftFloat;
  return true;
}

TFieldType ColumnType(sqlite3_stmt* stmt, int col, int firstValueType) {
  TFieldType declared;
  if (DeclaredFieldType(stmt, col, declared)) return declared;
  switch (firstValueType) {
    case SQLITE_INTEGER: return Data::Db::ftLargeint;
    case SQLITE_FLOAT: return Data::Db::ftFloat;
    case SQLITE_BLOB: return Data::Db::ftBlob;
    // Reached for text and also for SQLITE_NULL, which stands for a column that had no non-null
    // value or a result without rows.
    default: return Data::Db::ftWideString;
  }
}

// The value of a column of the current row; integers as booleans for a boolean column.
// The typed reads on the row's own value skip the statement's checks of each call (a
// connection serves one thread at a time).
Variant ColumnValue(sqlite3_stmt* stmt, int col, bool boolean = false) {
  sqlite3_value* value = sqlite3_column_value(stmt, col);
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      // Any non-zero integer is true, so 2 reads as true. Text or a real number in a boolean
      // column keeps its own type.
      if (boolean) return Variant(sqlite3_value_int64(value) != 0);
      return Variant(static_cast<long long>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(value));
    case SQLITE_TEXT: {
      // The text is fetched before its length: sqlite3_value_text may convert the value to UTF-8,
      // and sqlite3_value_bytes then counts the bytes of that form.
      const unsigned char* text = sqlite3_value_text(value);
      return Variant(FromUtf8(text, sqlite3_value_bytes(value)));
    }
    case SQLITE_BLOB: {
      const void* data = sqlite3_value_blob(value);
      System::TBytes bytes;
      bytes.set_length(sqlite3_value_bytes(value));
      // An empty blob has no first byte to point at, and SQLite may return a null pointer for it.
      if (bytes.Length()) std::memcpy(&bytes[0], data, size_t(bytes.Length()));
      return Variant(bytes);
    }
    default: return Variant::Null();
  }
}

// Binds one value at a position counted from 1 and returns SQLite's result code, so that the
// caller can raise the error with its own SQL text.
int Bind(sqlite3_stmt* stmt, int index, const Variant& v) {
  System::TVarType t = v.VType();
  // An unassigned Variant is stored as NULL too.
  if (v.IsNull() || v.IsEmpty()) return sqlite3_bind_null(stmt, index);
  switch (t) {
    case System::varBoolean: return sqlite3_bind_int64(stmt, index, v.ToBool() ? 1 : 0);
    case System::varSmallint: case System::varInteger: case System::varShortInt: case System::varByte:
    case System::varWord: case System::varLongWord: case System::varInt64:
      return sqlite3_bind_int64(stmt, index, v.ToIntegerOf(System::varInt64));
    case System::varSingle: case System::varDouble: case System::varCurrency: case System::varDecimal:
    case System::varDate:
      return sqlite3_bind_double(stmt, index, v.ToDouble());
    default: break;
  }
  if (v.IsArray()) {
    System::TBytes bytes = System::VarToBytes(v);
    // sqlite3_bind_blob takes a null pointer as NULL, so an empty array points at this byte with
    // length 0 and stays an empty blob.
    static const unsigned char none = 0;
    return sqlite3_bind_blob(stmt, index, bytes.Length() ? &bytes[0] : &none, bytes.Length(), SQLITE_TRANSIENT);
  }
  std::string text = Utf8(v.ToUnicodeString());
  // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because the local string dies
  // on return. An empty string still has a non-null data pointer, so it is bound as '' and not as
  // NULL.
  return sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

// Steps a prepared statement to its end and resets it (which ends its read transaction).
TSQLiteResult ReadAll(sqlite3* db, sqlite3_stmt* stmt, const UnicodeString& sql) {
  sqlite3_reset(stmt);
  TSQLiteResult result;
  // The running total tells whether this run changed anything. A SELECT after an UPDATE of 3 rows
  // leaves the total as it was and reports 0, where sqlite3_changes would still say 3.
  const int changesBefore = sqlite3_total_changes(db);
  const int cols = sqlite3_column_count(stmt);
  std::vector<int> firstType(size_t(cols), SQLITE_NULL);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::vector<Variant> row;
    row.reserve(size_t(cols));
    for (int c = 0; c < cols; ++c) {
      // The slot is refilled until a non-null value turns up, so a column holding NULL, NULL, 5
      // counts as an integer column. The type is asked before the value is read, since reading may
      // convert it.
      if (firstType[size_t(c)] == SQLITE_NULL) firstType[size_t(c)] = sqlite3_column_type(stmt, c);
      row.push_back(ColumnValue(stmt, c));
    }
    result.Rows.push_back(std::move(row));
  }
  // The message is copied at once because SQLite owns the buffer and later calls on the connection
  // may overwrite it.
  UnicodeString msg = rc == SQLITE_DONE ? UnicodeString() : UnicodeString(sqlite3_errmsg(db));
  // Changes of this statement only (sqlite3_changes keeps the last write's count).
  result.Changes = sqlite3_total_changes(db) == changesBefore ? 0 : sqlite3_changes(db);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) throw ESQLiteError(sql + u": " + msg);
  for (int c = 0; c < cols; ++c) {
    const char* name = sqlite3_column_name(stmt, c);
    result.Names.push_back(FromUtf8(reinterpret_cast<const unsigned char*>(name), int(std::strlen(name))));
    result.Types.push_back(ColumnType(stmt, c, firstType[size_t(c)]));
  }
  // Boolean columns hold 1/0: they read as booleans.
  for (int c = 0; c < cols; ++c) {
    if (result.Types[size_t(c)] != Data::Db::ftBoolean) continue;
    for (auto& row : result.Rows) {
      Variant& v = row[size_t(c)];
      // The rows were read with plain integers, so 1 and 0 turn into true and false here. NULL and
      // values of other storage classes stay as they are.
      if (v.VType() == System::varInt64) v = Variant(v.ToIntegerOf(System::varInt64) != 0);
    }
  }
  return result;
}

}  // namespace

// ---------------------------------------------------------------------------
TSQLiteConnection::TSQLiteConnection(const UnicodeString& fileName, bool createMissing) : fileName_(fileName) {
  // A connection serves one thread at a time: SQLite's own locking of each call is not needed.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (createMissing ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(Utf8(fileName).c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. The handle carries the detailed
    // message and must still be closed, so the message is read first. Without a handle only the
    // general text for the code is left.
    UnicodeString msg = db_ ? UnicodeString(sqlite3_errmsg(db_)) : UnicodeString(sqlite3_errstr(rc));
    sqlite3_close(db_);
    db_ = nullptr;
    throw ESQLiteError(u"Cannot open database '" + fileName + u"': " + msg);
  }
  sqlite3_extended_result_codes(db_, 1);
  // SQLite normally leaves foreign keys unenforced, and the setting belongs to the connection, not
  // to the file. It has no effect inside a transaction, so it is made before one can start.
  ExecScript(u"PRAGMA foreign_keys = ON");
}

TSQLiteConnection::~TSQLiteConnection() {
  // The result is ignored and Rollback is not used, because it can raise and a destructor must
  // not.
  if (InTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // Unlike sqlite3_close, this accepts statements that are still alive: SQLite keeps the handle
  // until the last of them is finalized.
  sqlite3_close_v2(db_);
}

void TSQLiteConnection::Fail(const UnicodeString& what) const {
  throw ESQLiteError(what + u": " + UnicodeString(sqlite3_errmsg(db_)));
}

// Stops at the first statement that fails. Those before it keep their effect unless the script or
// the caller opened a transaction around them.
void TSQLiteConnection::ExecScript(const UnicodeString& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, Utf8(sql).c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    UnicodeString msg = err ? UnicodeString(System::CodePage::Utf8ToUtf16(err)) : UnicodeString(u"error");
    // SQLite allocated the message, so it goes back through sqlite3_free, after the text has been
    // copied.
    sqlite3_free(err);
    throw ESQLiteError(msg);
  }
}

int TSQLiteConnection::ExecSQL(const UnicodeString& sql, const std::vector<Variant>& params) {
  sqlite3_stmt* stmt = nullptr;
  std::string text = Utf8(sql);
  if (sqlite3_prepare_v2(db_, text.c_str(), int(text.size()), &stmt, nullptr) != SQLITE_OK) Fail(sql);
  // Frees the statement on every way out. Fail builds its message before unwinding reaches the
  // guard, so finalizing cannot disturb it.
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, sqlite3_finalize);
  for (size_t i = 0; i < params.size(); ++i)
    if (Bind(stmt, int(i) + 1, params[i]) != SQLITE_OK) Fail(sql);
  int rc;
  // Rows are discarded, but stepping goes on to the end, because a statement is complete only at
  // SQLITE_DONE.
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) Fail(sql);
  return sqlite3_changes(db_);
}

TSQLiteResult TSQLiteConnection::Run(const UnicodeString& sql, const std::vector<Variant>& params) {
  sqlite3_stmt* stmt = nullptr;
  std::string text = Utf8(sql);
  if (sqlite3_prepare_v2(db_, text.c_str(), int(text.size()), &stmt, nullptr) != SQLITE_OK) Fail(sql);
  // Text that is empty or holds only a comment prepares without an error and yields no statement.
  if (!stmt) throw ESQLiteError(u"Empty statement");
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, sqlite3_finalize);
  // SQLite treats an unbound parameter as NULL, so a missing value would otherwise pass unnoticed.
  if (int(params.size()) != sqlite3_bind_parameter_count(stmt))
    throw ESQLiteError(sql + u": wrong number of parameters");
  for (size_t i = 0; i < params.size(); ++i)
    if (Bind(stmt, int(i) + 1, params[i]) != SQLITE_OK) Fail(sql);
  return ReadAll(db_, stmt, sql);
}

// Ask right after the failure, since later calls on the connection may change the code. The
// extended form is finer: a primary key clash gives 1555 where the basic code is 19.
int TSQLiteConnection::LastErrorCode() const { return db_ ? sqlite3_extended_errcode(db_) : 0; }

// Asks SQLite instead of keeping a flag, so a BEGIN run through ExecScript counts, and so does a
// rollback that SQLite makes by itself after an error.
bool TSQLiteConnection::InTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

void TSQLiteConnection::StartTransaction() {
  if (InTransaction()) throw ESQLiteError(u"A transaction is already running");
  ExecScript(u"BEGIN");
}

void TSQLiteConnection::Commit() {
  if (!InTransaction()) throw ESQLiteError(u"No transaction is running");
  ExecScript(u"COMMIT");
}

void TSQLiteConnection::Rollback() {
  if (!InTransaction()) throw ESQLiteError(u"No transaction is running");
  ExecScript(u"ROLLBACK");
}

// ---------------------------------------------------------------------------
TSQLiteStatement::TSQLiteStatement(TSQLiteConnection& connection, const UnicodeString& sql,
                                   const std::vector<Variant>& params)
    : TSQLiteStatement(connection, sql) {
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt_, sqlite3_finalize);
  Bind(params);
  guard.release();
}

TSQLiteStatement::TSQLiteStatement(TSQLiteConnection& connection, const UnicodeString& sql)
    : connection_(connection), sql_(sql) {
  std::string text = Utf8(sql);
  if (sqlite3_prepare_v2(connection_.db_, text.c_str(), int(text.size()), &stmt_, nullptr) != SQLITE_OK)
    connection_.Fail(sql);
  if (!stmt_) throw ESQLiteError(u"Empty statement");
  columns_ = sqlite3_column_count(stmt_);
  boolean_.assign(size_t(columns_), 0);
  for (int c = 0; c < columns_; ++c) {
    TFieldType t;
    // Worked out once here so that Value and FilterValue need not look up the declared type for
    // each row.
    boolean_[size_t(c)] = DeclaredFieldType(stmt_, c, t) && t == Data::Db::ftBoolean;
  }
}

void TSQLiteStatement::Bind(const std::vector<Variant>& params) {
  // SQLite refuses to bind to a statement in the middle of a run, so the reset comes first. It
  // keeps the old values, which are cleared separately. If the count check below then raises, the
  // statement is left at its start with NULL parameters.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  if (int(params.size()) != sqlite3_bind_parameter_count(stmt_))
    throw ESQLiteError(sql_ + u": wrong number of parameters");
  // The qualified name is needed: inside the class, plain Bind finds this method and not the
  // helper.
  for (size_t i = 0; i < params.size(); ++i)
    if (Data::Sqlite::Bind(stmt_, int(i) + 1, params[i]) != SQLITE_OK) connection_.Fail(sql_);
}

int TSQLiteStatement::ParamCount() const { return sqlite3_bind_parameter_count(stmt_); }

// SQLite also answers true for plain transaction control such as BEGIN and COMMIT, which do not
// write to the file directly.
bool TSQLiteStatement::ReadOnly() const { return sqlite3_stmt_readonly(stmt_) != 0; }

// The bound values stay, so the next Step runs the statement again with them. The returned code is
// ignored because it only repeats an error of the last step.
void TSQLiteStatement::Reset() { sqlite3_reset(stmt_); }

TSQLiteStatement::~TSQLiteStatement() { sqlite3_finalize(stmt_); }

UnicodeString TSQLiteStatement::ColumnName(int col) const {
  const char* name = sqlite3_column_name(stmt_, col);
  return FromUtf8(reinterpret_cast<const unsigned char*>(name), int(std::strlen(name)));
}

bool TSQLiteStatement::DeclaredType(int col, TFieldType& type) const { return DeclaredFieldType(stmt_, col, type); }

bool TSQLiteStatement::Step() {
  // Counted before stepping, so texts cached for the previous row are out of date whatever the
  // outcome. The count starts at 0 and is not set back by Bind or Reset, so a stamp from an
  // earlier run cannot match a new row.
  ++row_;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  UnicodeString msg(sqlite3_errmsg(connection_.db_));
  sqlite3_reset(stmt_);
  throw ESQLiteError(sql_ + u": " + msg);
}

Variant TSQLiteStatement::Value(int col) const { return ColumnValue(stmt_, col, boolean_[size_t(col)]); }

Data::Db::TFilterValue TSQLiteStatement::FilterValue(int col) const {
  Data::Db::TFilterValue v;
  // Left at its default kind, which sends the caller to Value; as a plain number, the filter would
  // see 1 where Value gives true.
  if (boolean_[size_t(col)]) return v;
  // The row's own value: the typed reads on it skip the statement's checks of each call
  // (a connection serves one thread at a time).
  sqlite3_value* value = sqlite3_column_value(stmt_, col);
  switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: v.kind = Data::Db::TFilterValue::Clear; break;
    case SQLITE_INTEGER:
      v.kind = Data::Db::TFilterValue::Number;
      v.number = double(sqlite3_value_int64(value));
      break;
    case SQLITE_FLOAT:
      v.kind = Data::Db::TFilterValue::Number;
      v.number = sqlite3_value_double(value);
      break;
    case SQLITE_TEXT: {
      // Sized for all columns at once. Growing the vector column by column would move the strings
      // and break texts already handed out for this row.
      if (texts_.size() != size_t(columns_)) {
        texts_.resize(size_t(columns_));
        textRow_.assign(size_t(columns_), 0);
      }
      std::u16string& out = texts_[size_t(col)];
      // Read once a row: a text given before stays where it is.
      if (textRow_[size_t(col)] != row_) {
        // On the third step the first read stamps the column with 3 and decodes. A second read in
        // that row finds 3 and returns the same buffer untouched.
        textRow_[size_t(col)] = row_;
        const unsigned char* text = sqlite3_value_text(value);
        const size_t n = text ? size_t(sqlite3_value_bytes(value)) : 0;
        // ASCII widens as it stands (as FromUtf8 does); other text takes the full decoding.
        out.resize(n);
        size_t i = 0;
        for (; i < n && text[i] < 0x80; ++i) out[i] = char16_t(text[i]);
        if (i < n) out = System::CodePage::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(text), n));
      }
      v.kind = Data::Db::TFilterValue::Text;
      v.text = out;
      break;
    }
    default: break;
  }
  return v;
}

// ---------------------------------------------------------------------------
TSQLiteQuery::TSQLiteQuery(TComponent* owner, std::shared_ptr<TSQLiteConnection> connection,
                           const UnicodeString& sql, const std::vector<Variant>& params)
    : TDataSet(owner), connection_(std::move(connection)), sql_(sql) {
  // Tests the member, because the parameter was emptied by the move.
  if (!connection_) throw ESQLiteError(u"No database connection");
  std::string text = Utf8(sql);
  if (sqlite3_prepare_v2(connection_->Handle(), text.c_str(), int(text.size()), &stmt_, nullptr) != SQLITE_OK)
    connection_->Fail(sql);
  for (size_t i = 0; i < params.size(); ++i) {
    if (Bind(stmt_, int(i) + 1, params[i]) != SQLITE_OK) {
      // The destructor does not run when a constructor throws, so the statement is freed by hand.
      sqlite3_finalize(stmt_);
      connection_->Fail(sql);
    }
  }
  SetReadOnly(true);
  // Counted last, so a constructor that raises leaves the count as it was.
  ++connection_->liveQueries_;
}

TSQLiteQuery::~TSQLiteQuery() {
  Destroying();
  sqlite3_finalize(stmt_);
  // The member still holds the connection here. It is released after this body, which may close
  // the database, and by then the statement is gone.
  --connection_->liveQueries_;
}

void TSQLiteQuery::InternalOpen() {
  // The old records are cleared after the run has succeeded, so an error raised here does not
  // touch them.
  TSQLiteResult result = ReadAll(connection_->Handle(), stmt_, sql_);
  ClearRecords();
  // On reopening, the definitions from the first run are kept; adding them again would double the
  // columns.
  if (FieldDefs().Count() == 0)
    for (size_t c = 0; c < result.Names.size(); ++c) FieldDefs().Add(result.Names[c], result.Types[c]);
  for (auto& row : result.Rows) AppendRecord(std::move(row));
}

void TSQLiteQuery::InternalClose() { ClearRecords(); }

}  // namespace Data::Sqlite
