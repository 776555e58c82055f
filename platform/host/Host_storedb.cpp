/*
 * Offers one store interface over SQLite and Firebird: SQL with bound Variants, fully read
 * results, transactions and a key generator. Both stores cache prepared statements by their SQL
 * text and copy every row out before returning, so the statement is free for its next run.
 * StoreConnection hands out keys from reserved blocks and leaves the generator itself to the
 * stores. TStoreQuery puts a result into a read-only data set.
 */
#include "platform/host/Host_storedb.h"

#include <ibase.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace Tavero {

using System::Sysutils::Exception;

namespace {

UnicodeString FromUtf8(const char* p, size_t n) {
  return UnicodeString(System::CodePage::Utf8ToUtf16(std::string_view(p, n)));
}

// Booleans count as integers, matching the INTEGER that TypeSql gives a Boolean column in both
// stores.
bool IsIntegerType(System::TVarType t) {
  switch (t) {
    case System::varSmallint: case System::varInteger: case System::varShortInt: case System::varByte:
    case System::varWord: case System::varLongWord: case System::varInt64: case System::varBoolean:
      return true;
    default: return false;
  }
}

// Dates are bound as their double value, which fits the REAL or DOUBLE PRECISION column that
// TypeSql chooses for DateTime.
bool IsFloatType(System::TVarType t) {
  switch (t) {
    case System::varSingle: case System::varDouble: case System::varCurrency: case System::varDecimal:
    case System::varDate:
      return true;
    default: return false;
  }
}

// ---------------------------------------------------------------------------
class SqliteStore : public StoreConnection {
 public:
  explicit SqliteStore(std::shared_ptr<Data::Sqlite::TSQLiteConnection> connection)
      : connection_(std::move(connection)), db_(connection_->Handle()) {
    // SQLite keeps one rollback hook per connection, so this replaces an earlier one. It passes
    // the store itself, which is why the destructor has to take the hook out.
    sqlite3_rollback_hook(db_, &SqliteStore::RolledBack, this);
  }
  ~SqliteStore() override {
    sqlite3_rollback_hook(db_, nullptr, nullptr);
    // Finalized while connection_ still holds the database open; the member is released after this
    // body.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  }

  const char* Kind() const override { return "SQLite"; }
  UnicodeString FileName() const override { return connection_->FileName(); }
  std::shared_ptr<Data::Sqlite::TSQLiteConnection> Sqlite() const override { return connection_; }

  bool TableExists(const std::string& table) override {
    return !Select("select name from sqlite_master where type in ('table', 'view') and name = ?",
                   {Variant(UnicodeString(System::CodePage::Utf8ToUtf16(table)))})
                .Rows.empty();
  }

  std::unordered_set<std::string> CatalogueNames() override {
    static const std::string sql = "select name from sqlite_master where type in ('table', 'view')";
    sqlite3_stmt* stmt = Prepare(sql, {});
    std::unordered_set<std::string> names;
    names.reserve(1024);
    int rc;
    // The byte count is asked for after the text, the order SQLite needs for the length of the
    // UTF-8 form.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
      names.emplace(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), size_t(sqlite3_column_bytes(stmt, 0)));
    if (rc != SQLITE_DONE) Fail(sql, stmt);
    sqlite3_reset(stmt);
    return names;
  }

  int Execute(const std::string& sql, const std::vector<Variant>& params = {}) override {
    sqlite3_stmt* stmt = Prepare(sql, params);
    int rc;
    // Rows that a statement returns are stepped over and dropped.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(sql, stmt);
    sqlite3_reset(stmt);
    return sqlite3_changes(db_);
  }

  StoreRows Select(const std::string& sql, const std::vector<Variant>& params = {}) override {
    sqlite3_stmt* stmt = Prepare(sql, params);
    StoreRows result;
    const int cols = sqlite3_column_count(stmt);
    for (int c = 0; c < cols; ++c) {
      result.Columns.emplace_back(sqlite3_column_name(stmt, c));
      // Just a plain column has a declared type. An expression such as count(*) has none and is
      // reported as Text, though its values still arrive as integer Variants.
      const char* decl = sqlite3_column_decltype(stmt, c);
      std::string d = decl ? decl : "";
      result.Types.push_back(d == "INTEGER" || d == "BIGINT" ? StoreType::BigInt
                             : d == "REAL" || d == "DOUBLE" ? StoreType::Double
                                                             : StoreType::Text);
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::vector<Variant> row;
      row.reserve(size_t(cols));
      for (int c = 0; c < cols; ++c) row.push_back(Column(stmt, c));
      result.Rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) Fail(sql, stmt);
    sqlite3_reset(stmt);
    return result;
  }

  bool InTransaction() const override { return connection_->InTransaction(); }
  // The total of changes does not go down on a rollback, so rollbacks are added to make the stamp
  // move then as well.
  uint64_t WriteStamp() const override { return uint64_t(sqlite3_total_changes64(db_)) + rollbacks_; }
  void StartTransaction() override { connection_->StartTransaction(); }
  void Commit() override { connection_->Commit(); }
  void Rollback() override { connection_->Rollback(); }

  std::string TypeSql(StoreType type, int) const override {
    switch (type) {
      case StoreType::Integer: case StoreType::BigInt: case StoreType::Boolean: return "INTEGER";
      case StoreType::Double: case StoreType::DateTime: return "REAL";
      default: return "TEXT";
    }
  }

  // The CHECK allows a single row, and OR IGNORE keeps its value when the table is already there,
  // so start counts for a new generator only.
  void EnsureGenerator(int64_t start) override {
    Execute("CREATE TABLE IF NOT EXISTS K_ID_GENERATOR (ID INTEGER PRIMARY KEY CHECK (ID = 1), VALUE INTEGER NOT NULL)");
    Execute("INSERT OR IGNORE INTO K_ID_GENERATOR (ID, VALUE) VALUES (1, ?)", {Variant(static_cast<long long>(start))});
  }

 protected:
  int64_t GeneratorValue() override {
    auto rows = Select("SELECT VALUE FROM K_ID_GENERATOR WHERE ID = 1");
    // A missing row reads as 0.
    return rows.Rows.empty() ? 0 : int64_t(rows.Rows[0][0].ToIntegerOf(System::varInt64));
  }
  void SetGeneratorAtLeast(int64_t value) override {
    // MAX lets the value rise but never fall: with 50 stored, a request for 40 leaves 50.
    Execute("UPDATE K_ID_GENERATOR SET VALUE = MAX(VALUE, ?) WHERE ID = 1", {Variant(static_cast<long long>(value))});
  }
  int64_t IncrementGenerator(int64_t step) override {
    // The generator is an ordinary row, so rolling back the surrounding transaction takes this
    // step back too; NextId allows for that.
    Execute("UPDATE K_ID_GENERATOR SET VALUE = VALUE + ? WHERE ID = 1", {Variant(static_cast<long long>(step))});
    return GeneratorValue();
  }

 private:
  static void RolledBack(void* self) {
    auto* store = static_cast<SqliteStore*>(self);
    ++store->rollbacks_;
    store->GeneratorRolledBack();
  }
  uint64_t rollbacks_ = 0;
  sqlite3_stmt* Prepare(const std::string& sql, const std::vector<Variant>& params) {
    // The reference points into the map, so preparing fills the cached entry directly; a failed
    // prepare removes it again, leaving no null statement behind.
    sqlite3_stmt*& stmt = statements_[sql];
    if (!stmt && sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
      statements_.erase(sql);
      Fail(sql, nullptr);
    }
    // A reused statement may have been left in the middle of a run, and bindings outlive a reset,
    // so both are cleared before new values go in.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (int(params.size()) != sqlite3_bind_parameter_count(stmt))
      throw Exception(UnicodeString(System::CodePage::Utf8ToUtf16(sql)) + u": wrong number of parameters");
    // SQLite numbers its parameters from 1.
    for (size_t i = 0; i < params.size(); ++i) Bind(stmt, int(i) + 1, params[i], sql);
    return stmt;
  }

  void Bind(sqlite3_stmt* stmt, int index, const Variant& v, const std::string& sql) {
    int rc;
    if (v.IsNull() || v.IsEmpty()) rc = sqlite3_bind_null(stmt, index);
    else if (IsIntegerType(v.VType())) rc = sqlite3_bind_int64(stmt, index, v.ToIntegerOf(System::varInt64));
    else if (IsFloatType(v.VType())) rc = sqlite3_bind_double(stmt, index, v.ToDouble());
    else {
      std::string text = v.ToUnicodeString().ToUtf8();
      // The text is a local string, so SQLite has to make its own copy of it.
      rc = sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) Fail(sql, stmt);
  }

  static Variant Column(sqlite3_stmt* stmt, int c) {
    switch (sqlite3_column_type(stmt, c)) {
      case SQLITE_INTEGER: return Variant(static_cast<long long>(sqlite3_column_int64(stmt, c)));
      case SQLITE_FLOAT: return Variant(sqlite3_column_double(stmt, c));
      case SQLITE_TEXT:
        return Variant(FromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                size_t(sqlite3_column_bytes(stmt, c))));
      // Blob bytes are read as UTF-8 text like any other string.
      case SQLITE_BLOB:
        return Variant(FromUtf8(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                                size_t(sqlite3_column_bytes(stmt, c))));
      default: return Variant::Null();
    }
  }

  [[noreturn]] void Fail(const std::string& sql, sqlite3_stmt* stmt) {
    // The message is copied before the reset, which could replace it.
    UnicodeString msg(System::CodePage::Utf8ToUtf16(sqlite3_errmsg(db_)));
    if (stmt) sqlite3_reset(stmt);
    throw Data::Sqlite::ESQLiteError(UnicodeString(System::CodePage::Utf8ToUtf16(sql)) + u": " + msg);
  }

  std::shared_ptr<Data::Sqlite::TSQLiteConnection> connection_;
  // Taken from connection_ in the constructor, so it must stay declared after it.
  sqlite3* db_;
  std::map<std::string, sqlite3_stmt*> statements_;
};

// ---------------------------------------------------------------------------
// Firebird through the ISC interface of libfbclient (dialect 3, UTF8 connection).
constexpr unsigned short kDialect = 3;

// Owns the variable-length descriptor that Firebird fills. sqln is the number of variables there
// is room for; the server sets sqld to the number it needs.
struct Sqlda {
  explicit Sqlda(int n) : buffer(XSQLDA_LENGTH(std::max(n, 1))) {
    da()->version = SQLDA_VERSION1;
    da()->sqln = short(std::max(n, 1));
  }
  XSQLDA* da() { return reinterpret_cast<XSQLDA*>(buffer.data()); }
  std::vector<char> buffer;
};

// Each statement runs in the transaction that is open or, if there is none, in one of its own
// through AutoTransaction. Cached statement handles belong to the attachment and have to be
// dropped before it is closed.
class FirebirdStore : public StoreConnection {
 public:
  explicit FirebirdStore(const UnicodeString& fileName) : fileName_(fileName) {
    const std::string path = fileName.ToUtf8();
    std::vector<char> dpb = Dpb();
    ISC_STATUS_ARRAY st;
    // When attaching fails, for whatever reason, the file is created instead; if that fails as
    // well, the message comes from the create call.
    if (isc_attach_database(st, 0, path.c_str(), &db_, short(dpb.size()), dpb.data())) {
      // A new file is written without waiting for the disk until its schema stands.
      dpb.push_back(isc_dpb_force_write);
      dpb.push_back(1);
      dpb.push_back(0);
      creating_ = true;
      dpb.push_back(isc_dpb_set_db_charset);
      const std::string utf8 = "UTF8";
      dpb.push_back(char(utf8.size()));
      dpb.insert(dpb.end(), utf8.begin(), utf8.end());
      dpb.push_back(isc_dpb_sql_dialect);
      dpb.push_back(4);
      // The dialect goes in as a four-byte number with the low byte first: 3, 0, 0, 0.
      for (int i = 0; i < 4; ++i) dpb.push_back(char(i == 0 ? kDialect : 0));
      db_ = 0;
      ISC_STATUS_ARRAY st2;
      if (isc_create_database(st2, 0, path.c_str(), &db_, short(dpb.size()), dpb.data(), 0))
        Raise(st2, "Cannot open or create the Firebird database " + path);
    }
  }

  // Does work only for a database created by this object and only once. Work still uncommitted is
  // rolled back, so the schema has to be committed before this call.
  void SchemaMade() override {
    if (!creating_) return;
    creating_ = false;
    // Attached again with forced writes, as every Firebird database keeps them.
    ISC_STATUS_ARRAY st;
    // Statements go first, then the transaction, then the attachment that both depend on.
    for (auto& [sql, s] : statements_) isc_dsql_free_statement(st, &s->handle, DSQL_drop);
    statements_.clear();
    if (tr_) isc_rollback_transaction(st, &tr_);
    explicit_ = false;
    if (db_) isc_detach_database(st, &db_);
    db_ = 0;
    // The block is built anew because the one used for creating had forced writes off.
    std::vector<char> dpb = Dpb();
    dpb.push_back(isc_dpb_force_write);
    dpb.push_back(1);
    dpb.push_back(1);
    const std::string path = fileName_.ToUtf8();
    if (isc_attach_database(st, 0, path.c_str(), &db_, short(dpb.size()), dpb.data()))
      Raise(st, "Cannot open the Firebird database " + path);
  }

  ~FirebirdStore() override {
    ISC_STATUS_ARRAY st;
    for (auto& [sql, s] : statements_) isc_dsql_free_statement(st, &s->handle, DSQL_drop);
    if (tr_) isc_rollback_transaction(st, &tr_);
    if (db_) isc_detach_database(st, &db_);
  }

  const char* Kind() const override { return "Firebird"; }
  UnicodeString FileName() const override { return fileName_; }

  bool TableExists(const std::string& table) override {
    return !Select("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?",
                   {Variant(UnicodeString(System::CodePage::Utf8ToUtf16(table)))})
                .Rows.empty();
  }

  std::unordered_set<std::string> CatalogueNames() override {
    std::unordered_set<std::string> names;
    // Names are stored padded with blanks, hence TRIM. Generators are listed too, so
    // K_ID_GENERATOR shows up here as its table does in SQLite.
    for (const auto& row : Select("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS UNION ALL "
                                  "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS")
                               .Rows)
      names.insert(row.at(0).ToUnicodeString().ToUtf8());
    return names;
  }

  int Execute(const std::string& sql, const std::vector<Variant>& params = {}) override {
    // Counted before the run, so a statement that fails moves the stamp as well.
    ++writes_;
    // Has to come before Prepare, which needs a running transaction.
    AutoTransaction auto_(*this);
    Statement& s = Prepare(sql);
    ISC_STATUS_ARRAY st;
    // Owns the bytes the descriptor points to, so it must live until the statement has run.
    BindBuffers in;
    XSQLDA* inDa = Bind(s, params, in);
    if (s.out.da()->sqld > 0) {
      // A statement with a result (EXECUTE BLOCK, RETURNING): run it and drop the rows.
      Fetch(s, inDa, sql);
    } else if (isc_dsql_execute(st, &tr_, &s.handle, kDialect, inDa)) {
      Raise(st, sql);
    }
    int changed = RowsChanged(s);
    auto_.Done();
    return changed;
  }

  StoreRows Select(const std::string& sql, const std::vector<Variant>& params = {}) override {
    AutoTransaction auto_(*this);
    Statement& s = Prepare(sql);
    BindBuffers in;
    XSQLDA* inDa = Bind(s, params, in);
    StoreRows rows = Fetch(s, inDa, sql);
    auto_.Done();
    return rows;
  }

  // A transaction that AutoTransaction opened for one statement does not count as running.
  bool InTransaction() const override { return tr_ != 0 && explicit_; }
  uint64_t WriteStamp() const override { return writes_; }
  void StartTransaction() override {
    if (explicit_) throw Exception(u"A transaction is already running");
    // The flag is set after Begin, so a failed start leaves no transaction marked as running.
    Begin();
    explicit_ = true;
  }
  void Commit() override {
    if (!explicit_) throw Exception(u"No transaction is running");
    // Cleared first, so that a failing commit, which End turns into a rollback, leaves the store
    // ready for a new transaction.
    explicit_ = false;
    End(true);
  }
  void Rollback() override {
    if (!explicit_) throw Exception(u"No transaction is running");
    explicit_ = false;
    End(false);
  }

  std::string TypeSql(StoreType type, int textColumns) const override {
    switch (type) {
      case StoreType::Integer: case StoreType::Boolean: return "INTEGER";
      case StoreType::BigInt: return "BIGINT";
      case StoreType::Double: case StoreType::DateTime: return "DOUBLE PRECISION";
      default: {
        // A row holds at most 64 KB; UTF8 takes up to 4 bytes a character.
        int width = std::clamp(14000 / std::max(textColumns, 1), 40, 4000);
        return "VARCHAR(" + std::to_string(width) + ")";
      }
    }
  }

  void EnsureGenerator(int64_t start) override {
    // An existing sequence keeps its value; start is used for a new one only.
    if (!Select("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'K_ID_GENERATOR'").Rows.empty()) return;
    ExecuteImmediate("CREATE SEQUENCE K_ID_GENERATOR");
    SetGeneratorAtLeast(start);
  }

 protected:
  int64_t GeneratorValue() override {
    // A step of 0 reads the sequence without moving it, and RDB$DATABASE supplies the single row.
    return Select("SELECT GEN_ID(K_ID_GENERATOR, 0) FROM RDB$DATABASE").Rows.at(0).at(0).ToIntegerOf(System::varInt64);
  }
  void SetGeneratorAtLeast(int64_t value) override {
    int64_t current = GeneratorValue();
    // GEN_ID adds a step, so the difference is passed: from 30 to at least 45 the step is 15. A
    // sequence already past the value is left alone.
    if (current < value)
      Select("SELECT GEN_ID(K_ID_GENERATOR, CAST(? AS BIGINT)) FROM RDB$DATABASE",
             {Variant(static_cast<long long>(value - current))});
  }
  int64_t IncrementGenerator(int64_t step) override {
    // Sequences stand outside transaction control, so a rollback does not take this step back as
    // it does in SQLite.
    return Select("SELECT GEN_ID(K_ID_GENERATOR, CAST(? AS BIGINT)) FROM RDB$DATABASE",
                  {Variant(static_cast<long long>(step))})
        .Rows.at(0)
        .at(0)
        .ToIntegerOf(System::varInt64);
  }

 public:
  // DDL runs outside the statement cache, committed at once.
  void ExecuteImmediate(const std::string& sql) {
    AutoTransaction auto_(*this);
    ISC_STATUS_ARRAY st;
    if (isc_dsql_execute_immediate(st, &db_, &tr_, 0, sql.c_str(), kDialect, nullptr)) Raise(st, sql);
    auto_.Done();
    // Cached statements may refer to the changed metadata.
    ISC_STATUS_ARRAY st2;
    for (auto& [text, s] : statements_) isc_dsql_free_statement(st2, &s->handle, DSQL_drop);
    statements_.clear();
  }

 private:
  uint64_t writes_ = 0;  // statements run and transactions rolled back
  // A prepared handle with the descriptors of its parameters and result columns, each starting
  // with room for one variable.
  struct Statement {
    isc_stmt_handle handle = 0;
    Sqlda in{1};
    Sqlda out{1};
  };
  struct BindBuffers {
    std::vector<std::string> data;
    std::vector<short> nulls;
  };

  // The transaction a statement outside StartTransaction runs in: committed when Done,
  // rolled back when it is left by an exception.
  class AutoTransaction {
   public:
    // Takes charge only if no transaction is open; inside a running one, Done and the destructor
    // do nothing.
    explicit AutoTransaction(FirebirdStore& s) : s_(s), own_(!s.tr_) {
      if (own_) s_.Begin();
    }
    void Done() {
      if (own_) s_.End(true);
      own_ = false;
    }
    ~AutoTransaction() {
      if (own_) {
        try {
          // The destructor may run while an exception is under way, so an error in the rollback
          // must not leave it.
          s_.End(false);
        } catch (...) {
        }
      }
    }

   private:
    FirebirdStore& s_;
    bool own_;
  };

  void Begin() {
    // Read committed lets each statement see what others have committed meanwhile, and nowait
    // turns a lock conflict into an immediate error.
    static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    ISC_STATUS_ARRAY st;
    if (isc_start_transaction(st, &tr_, 1, &db_, short(sizeof tpb), tpb)) Raise(st, "start transaction");
  }
  void End(bool commit) {
    // A rollback changes what a reader sees, so it moves the stamp too.
    if (!commit) ++writes_;
    ISC_STATUS_ARRAY st;
    if (commit ? isc_commit_transaction(st, &tr_) : isc_rollback_transaction(st, &tr_)) {
      // A separate status array keeps the first error in st for Raise while the failed transaction
      // is rolled back.
      ISC_STATUS_ARRAY st2;
      if (tr_) isc_rollback_transaction(st2, &tr_);
      tr_ = 0;
      Raise(st, commit ? "commit" : "rollback");
    }
    tr_ = 0;
  }

  // Returns the cached statement for this text or prepares it. The reference stays valid until the
  // cache is emptied by ExecuteImmediate or SchemaMade.
  Statement& Prepare(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return *found->second;
    auto s = std::make_unique<Statement>();
    ISC_STATUS_ARRAY st;
    if (isc_dsql_allocate_statement(st, &db_, &s->handle)) Raise(st, sql);
    if (isc_dsql_prepare(st, &tr_, &s->handle, 0, sql.c_str(), kDialect, s->out.da())) {
      ISC_STATUS_ARRAY st2;
      isc_dsql_free_statement(st2, &s->handle, DSQL_drop);
      Raise(st, sql);
    }
    // Firebird reports in sqld how many variables it needs. With five columns and room for one,
    // the descriptor is made again for five and described a second time; the parameters below
    // follow the same pattern.
    if (s->out.da()->sqld > s->out.da()->sqln) {
      s->out = Sqlda(s->out.da()->sqld);
      if (isc_dsql_describe(st, &s->handle, kDialect, s->out.da())) Raise(st, sql);
    }
    if (isc_dsql_describe_bind(st, &s->handle, kDialect, s->in.da())) Raise(st, sql);
    if (s->in.da()->sqld > s->in.da()->sqln) {
      s->in = Sqlda(s->in.da()->sqld);
      if (isc_dsql_describe_bind(st, &s->handle, kDialect, s->in.da())) Raise(st, sql);
    }
    return *statements_.emplace(sql, std::move(s)).first->second;
  }

  // Points the parameter descriptor at buffers in b and overrides the described types with those
  // of the values, leaving the conversion to the column type to the server. No parameters give a
  // null descriptor.
  XSQLDA* Bind(Statement& s, const std::vector<Variant>& params, BindBuffers& b) {
    XSQLDA* da = s.in.da();
    if (int(params.size()) != da->sqld) throw Exception(u"Wrong number of parameters");
    if (params.empty()) return nullptr;
    // Sized once before the loop, because the descriptor keeps pointers into these elements and
    // growing the vector would move them.
    b.data.resize(params.size());
    b.nulls.assign(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
      XSQLVAR& v = da->sqlvar[i];
      const Variant& p = params[i];
      std::string& d = b.data[i];
      // The lowest bit of a type code says that the value may be null; the rest is the type.
      const short declared = short(v.sqltype & ~1);
      // Values go in unscaled. If a NUMERIC column's scale of -2 were left in place, the integer 5
      // would be read as 0.05.
      v.sqlscale = 0;
      if (p.IsNull() || p.IsEmpty()) {
        b.nulls[i] = -1;
        v.sqltype = short(declared | 1);
        d.assign(size_t(std::max<short>(v.sqllen, 8)), '\0');
      } else if (IsIntegerType(p.VType())) {
        int64_t value = p.ToIntegerOf(System::varInt64);
        v.sqltype = SQL_INT64 | 1;
        v.sqllen = 8;
        d.assign(reinterpret_cast<const char*>(&value), 8);
      } else if (IsFloatType(p.VType())) {
        double value = p.ToDouble();
        v.sqltype = SQL_DOUBLE | 1;
        v.sqllen = 8;
        d.assign(reinterpret_cast<const char*>(&value), 8);
      } else {
        d = p.ToUnicodeString().ToUtf8();
        v.sqltype = SQL_TEXT | 1;
        v.sqlsubtype = 4;  // UTF8
        v.sqllen = short(std::min<size_t>(d.size(), 32767));
        // Gives an empty string a byte to point to; the length sent remains 0.
        if (d.empty()) d.push_back('\0');
      }
      v.sqldata = d.data();
      v.sqlind = &b.nulls[i];
    }
    return da;
  }

  // Runs a prepared statement and copies all its rows. Each output column gets a buffer first, and
  // some types are changed so that the server converts them: scaled numbers to double, dates and
  // the like to text. The descriptor belongs to the cached statement, so these changes stay, while
  // the buffer pointers are set afresh on each run.
  StoreRows Fetch(Statement& s, XSQLDA* inDa, const std::string& sql) {
    XSQLDA* out = s.out.da();
    StoreRows rows;
    std::vector<std::vector<char>> buffers(size_t(out->sqld));
    std::vector<short> nulls(size_t(out->sqld), 0);
    for (int c = 0; c < out->sqld; ++c) {
      XSQLVAR& v = out->sqlvar[c];
      rows.Columns.emplace_back(v.aliasname, size_t(v.aliasname_length));
      short t = short(v.sqltype & ~1);
      StoreType type = StoreType::Text;
      if (t == SQL_SHORT || t == SQL_LONG || t == SQL_INT64 || t == SQL_BOOLEAN) {
        // A NUMERIC such as 12.34 is stored as the integer 1234 with scale -2; asking for a double
        // lets the server apply the scale.
        type = v.sqlscale < 0 ? StoreType::Double : StoreType::BigInt;
        if (v.sqlscale < 0) {
          v.sqltype = SQL_DOUBLE | 1;
          v.sqlscale = 0;
          v.sqllen = 8;
        }
      } else if (t == SQL_DOUBLE || t == SQL_FLOAT || t == SQL_D_FLOAT) {
        type = StoreType::Double;
      } else if (t == SQL_BLOB) {
        type = StoreType::Memo;
      } else if (t != SQL_TEXT && t != SQL_VARYING) {
        v.sqltype = SQL_VARYING | 1;  // dates and others as their text
        v.sqllen = 64;
      }
      rows.Types.push_back(type);
      // The two extra bytes hold the length that precedes the text of a VARCHAR.
      buffers[size_t(c)].assign(size_t(v.sqllen) + 2, '\0');
      v.sqldata = buffers[size_t(c)].data();
      v.sqlind = &nulls[size_t(c)];
      // Marks the column as nullable so that the server reports nulls through sqlind.
      v.sqltype = short(v.sqltype | 1);
    }
    ISC_STATUS_ARRAY st;
    if (isc_dsql_execute(st, &tr_, &s.handle, kDialect, inDa)) Raise(st, sql);
    ISC_STATUS rc;
    while ((rc = isc_dsql_fetch(st, &s.handle, kDialect, out)) == 0) {
      std::vector<Variant> row;
      for (int c = 0; c < out->sqld; ++c) row.push_back(Value(out->sqlvar[c], sql));
      rows.Rows.push_back(std::move(row));
    }
    ISC_STATUS_ARRAY st2;
    // Closing the cursor lets the cached statement run again. It uses its own status array, so st
    // still holds a fetch error for the check below.
    isc_dsql_free_statement(st2, &s.handle, DSQL_close);
    // isc_dsql_fetch returns 100 at the end of the rows; other non-zero codes are errors.
    if (rc != 100) Raise(st, sql);
    return rows;
  }

  Variant Value(const XSQLVAR& v, const std::string& sql) {
    // A negative indicator means null, and the data buffer must not be read then.
    if (*v.sqlind < 0) return Variant::Null();
    const char* p = v.sqldata;
    switch (v.sqltype & ~1) {
      case SQL_SHORT: { int16_t x; std::memcpy(&x, p, 2); return Variant(static_cast<long long>(x)); }
      case SQL_LONG: { int32_t x; std::memcpy(&x, p, 4); return Variant(static_cast<long long>(x)); }
      case SQL_INT64: { int64_t x; std::memcpy(&x, p, 8); return Variant(static_cast<long long>(x)); }
      case SQL_BOOLEAN: return Variant(static_cast<long long>(*p ? 1 : 0));
      case SQL_DOUBLE: case SQL_D_FLOAT: { double x; std::memcpy(&x, p, 8); return Variant(x); }
      case SQL_FLOAT: { float x; std::memcpy(&x, p, 4); return Variant(double(x)); }
      case SQL_TEXT: {
        size_t n = size_t(v.sqllen);
        if (v.sqlsubtype != 1) while (n > 0 && p[n - 1] == ' ') --n;  // CHAR pads with blanks
        return Variant(FromUtf8(p, n));
      }
      // A VARCHAR starts with its length in two bytes: 3 followed by abc gives abc, whatever else
      // is in the buffer.
      case SQL_VARYING: {
        uint16_t n;
        std::memcpy(&n, p, 2);
        return Variant(FromUtf8(p + 2, n));
      }
      case SQL_BLOB: return Variant(ReadBlob(*reinterpret_cast<const ISC_QUAD*>(p), sql));
      default: return Variant::Null();
    }
  }

  // The fetched column holds just the blob's id; its content is read here, within the transaction
  // that is still open.
  UnicodeString ReadBlob(ISC_QUAD id, const std::string& sql) {
    ISC_STATUS_ARRAY st;
    isc_blob_handle blob = 0;
    if (isc_open_blob2(st, &db_, &tr_, &blob, &id, 0, nullptr)) Raise(st, sql);
    std::string text;
    char segment[4096];
    unsigned short got = 0;
    ISC_STATUS rc;
    // A segment longer than the buffer comes in pieces with isc_segment as the status, so that
    // code means there is more to read and not a failure.
    while ((rc = isc_get_segment(st, &blob, &got, sizeof segment, segment)) == 0 || st[1] == isc_segment)
      text.append(segment, got);
    ISC_STATUS_ARRAY st2;
    isc_close_blob(st2, &blob);
    return FromUtf8(text.data(), text.size());
  }

  // Sums the inserted, updated and deleted rows that Firebird reports for the last run and passes
  // over other counters, such as rows selected. When the information cannot be had, the result is
  // 0.
  int RowsChanged(Statement& s) {
    static const char items[] = {isc_info_sql_records};
    char buffer[64];
    ISC_STATUS_ARRAY st;
    if (isc_dsql_sql_info(st, &s.handle, sizeof items, items, sizeof buffer, buffer)) return 0;
    if (buffer[0] != isc_info_sql_records) return 0;
    int count = 0;
    // Skips the item code and its two-byte length. Each counter follows as a code, a two-byte
    // length and a value with the low byte first: an update of three rows has length 4 and value
    // 3.
    for (const char* p = buffer + 3; *p != isc_info_end;) {
      char item = *p++;
      short len = short(isc_vax_integer(p, 2));
      p += 2;
      int value = int(isc_vax_integer(p, len));
      p += len;
      if (item == isc_info_req_insert_count || item == isc_info_req_update_count ||
          item == isc_info_req_delete_count)
        count += value;
    }
    return count;
  }

  [[noreturn]] static void Raise(const ISC_STATUS* status, const std::string& what) {
    std::string message;
    const ISC_STATUS* p = status;
    char buffer[512];
    // fb_interpret gives one line per call and moves p along the status vector until nothing is
    // left, so nested causes are joined with semicolons.
    while (fb_interpret(buffer, sizeof buffer, &p) > 0) {
      if (!message.empty()) message += "; ";
      message += buffer;
    }
    throw Exception(UnicodeString(System::CodePage::Utf8ToUtf16(what + ": " + message)));
  }

  static std::vector<char> Dpb() {
    std::vector<char> dpb{isc_dpb_version1};
    // An entry is a tag, one length byte and the value, so a value can be at most 255 bytes long.
    auto add = [&dpb](char tag, const std::string& value) {
      dpb.push_back(tag);
      dpb.push_back(char(value.size()));
      dpb.insert(dpb.end(), value.begin(), value.end());
    };
    add(isc_dpb_user_name, "SYSDBA");
    add(isc_dpb_lc_ctype, "UTF8");
    return dpb;
  }

  bool creating_ = false;
  UnicodeString fileName_;
  isc_db_handle db_ = 0;
  isc_tr_handle tr_ = 0;
  bool explicit_ = false;
  std::map<std::string, std::unique_ptr<Statement>> statements_;
};

}  // namespace

// ---------------------------------------------------------------------------
StoreConnection::~StoreConnection() = default;

// Hands out keys from a reserved block and goes to the generator only when the block is used up.
// If kIdBlock were 10 and the generator rose to 30, the keys would be 21 to 30.
int64_t StoreConnection::NextId() {
  if (next_ == 0 || next_ > blockEnd_) {
    // A block of keys at a time: the generator holds the last key reserved.
    int64_t end = IncrementGenerator(kIdBlock);
    // With blocks of 10, key 25 issued and the generator rolled back to 10, the step gives 20, and
    // 20 - 10 is below 25. The generator is raised to 35 and the keys go on from 26, so none is
    // handed out twice.
    if (end - kIdBlock < issued_) {
      // A rolled-back transaction took the generator back: go past what was handed out.
      SetGeneratorAtLeast(issued_ + kIdBlock);
      end = GeneratorValue();
    }
    next_ = end - kIdBlock + 1;
    blockEnd_ = end;
    behind_ = false;
  }
  issued_ = next_;
  return next_++;
}

void StoreConnection::CatchUpGenerator() {
  if (!behind_) return;
  // Raises the stored value to the last key handed out; keys reserved but not yet issued are not
  // counted.
  SetGeneratorAtLeast(issued_);
  behind_ = false;
}

// Makes later keys greater than an id that came from elsewhere.
void StoreConnection::RaiseIdPast(int64_t id) {
  SetGeneratorAtLeast(id);
  // The rest of the block is given up if the id reaches into it. With 26 to 35 reserved and id 30,
  // the next key comes from a new block, 36 in blocks of 10; an id below next_ leaves the block in
  // use.
  if (next_ != 0 && id >= next_) next_ = 0;
}

std::unique_ptr<StoreConnection> OpenSqliteStore(std::shared_ptr<Data::Sqlite::TSQLiteConnection> connection) {
  return std::make_unique<SqliteStore>(std::move(connection));
}

std::unique_ptr<StoreConnection> OpenFirebirdStore(const UnicodeString& fileName) {
  return std::make_unique<FirebirdStore>(fileName);
}

std::string QuoteIdentifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    // A quote inside the name is doubled, so a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// ---------------------------------------------------------------------------
TStoreQuery::TStoreQuery(StoreConnection& connection, const UnicodeString& sql, std::vector<Variant> params)
    : TDataSet(nullptr), connection_(connection), sql_(sql), params_(std::move(params)) {
  SetReadOnly(true);
}

// Runs the SQL again with the same parameters at each opening, so the connection must still exist
// then.
void TStoreQuery::InternalOpen() {
  ClearRecords();
  StoreRows rows = connection_.Select(sql_.ToUtf8(), params_);
  // Fields are defined from the result only when there are none yet; a reopened query keeps those
  // it has. Types not named below become wide strings.
  if (FieldDefs().Count() == 0) {
    for (size_t c = 0; c < rows.Columns.size(); ++c) {
      Data::Db::TFieldType type = Data::Db::ftWideString;
      if (rows.Types[c] == StoreType::BigInt) type = Data::Db::ftLargeint;
      if (rows.Types[c] == StoreType::Double) type = Data::Db::ftFloat;
      if (rows.Types[c] == StoreType::Memo) type = Data::Db::ftWideMemo;
      FieldDefs().Add(UnicodeString(System::CodePage::Utf8ToUtf16(rows.Columns[c])), type);
    }
  }
  for (auto& row : rows.Rows) AppendRecord(std::move(row));
}

}  // namespace Tavero
