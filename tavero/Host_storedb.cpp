/*
 * Puts SQLite and Firebird behind one StoreConnection interface for the record store. Both
 * back-ends keep prepared statements by their SQL text, reduce values to integers, doubles, text
 * and null, and offer a write stamp that moves with writes and rollbacks, so that callers know
 * when cached reads are stale. Key numbers are dealt out by the shared NextId, which reserves them
 * in blocks through the generator functions of the back-end; EnsureGenerator has to run before the
 * first key is asked for. TStoreQuery loads a whole Select result into a read-only dataset.
 */
#include "tavero/Host_storedb.h"

#include <ibase.h>
#include <sqlite3.h>

#include "platform/data/Data_firebird.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace Tavero {

using System::Sysutils::Exception;
namespace Fb = Data::Firebird;

namespace {

// The length is passed along, so a zero byte inside the text doesn't end it. An empty SQLite blob
// comes as a null pointer with length 0, which string_view accepts.
UnicodeString FromUtf8(const char* p, size_t n) {
  return UnicodeString(System::CodePage::Utf8ToUtf16(std::string_view(p, n)));
}

// Booleans count as integers, matching the INTEGER columns that TypeSql gives them.
bool IsIntegerType(System::TVarType t) {
  switch (t) {
    case System::varSmallint: case System::varInteger: case System::varShortInt: case System::varByte:
    case System::varWord: case System::varLongWord: case System::varInt64: case System::varBoolean:
      return true;
    default: return false;
  }
}

// A date is a day count held in a double, so it is bound as a number and fits the REAL column of a
// DateTime.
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
  // connection_ is declared before db_, so the handle can be taken from it here. The hook also
  // reports rollbacks that other users of the shared connection start or that SQLite makes by
  // itself.
  explicit SqliteStore(std::shared_ptr<Data::Sqlite::TSQLiteConnection> connection)
      : connection_(std::move(connection)), db_(connection_->Handle()) {
    sqlite3_rollback_hook(db_, &SqliteStore::RolledBack, this);
  }
  // The shared connection can live on after this object, so the hook that points at it has to go.
  // The statements are finalized while connection_ still holds the handle open.
  ~SqliteStore() override {
    sqlite3_rollback_hook(db_, nullptr, nullptr);
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  }

  const char* Kind() const override { return "SQLite"; }
  UnicodeString FileName() const override { return connection_->FileName(); }
  std::shared_ptr<Data::Sqlite::TSQLiteConnection> Sqlite() const override { return connection_; }

  // Views count as tables too, and the name has to match in letter case.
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
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
      names.emplace(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), size_t(sqlite3_column_bytes(stmt, 0)));
    // The loop also ends on an error, which would otherwise pass for a short but complete list.
    if (rc != SQLITE_DONE) Fail(sql, stmt);
    // A statement left at its last step could keep a read open on the file; the reset ends it and
    // leaves the statement ready for its next use.
    sqlite3_reset(stmt);
    return names;
  }

  int Execute(const std::string& sql, const std::vector<Variant>& params = {}) override {
    sqlite3_stmt* stmt = Prepare(sql, params);
    int rc;
    // Rows that the statement returns are stepped over and dropped; it has to run to its end to
    // take full effect.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(sql, stmt);
    sqlite3_reset(stmt);
    // Counts the rows of the latest INSERT, UPDATE or DELETE. After any other statement, such as a
    // CREATE, SQLite still gives the earlier count, so the result says nothing then.
    return sqlite3_changes(db_);
  }

  StoreRows Select(const std::string& sql, const std::vector<Variant>& params = {}) override {
    sqlite3_stmt* stmt = Prepare(sql, params);
    StoreRows result;
    const int cols = sqlite3_column_count(stmt);
    for (int c = 0; c < cols; ++c) {
      result.Columns.emplace_back(sqlite3_column_name(stmt, c));
      // SQLite knows a declared type for plain table columns but not for expressions. A count(*)
      // is therefore reported as Text, while its value still comes as an integer, because Column
      // looks at the value itself.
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
  // The change counter of SQLite doesn't fall on a rollback, nor does it rise. Adding the
  // rollbacks makes the stamp move then as well: one insert gives 1, and undoing it gives 2.
  uint64_t WriteStamp() const override { return uint64_t(sqlite3_total_changes64(db_)) + rollbacks_; }
  void StartTransaction() override { connection_->StartTransaction(); }
  void Commit() override { connection_->Commit(); }
  void Rollback() override { connection_->Rollback(); }

  // The names are the ones Select recognises when it reads the declared types back. TEXT has no
  // length, so the number of text columns isn't needed here.
  std::string TypeSql(StoreType type, int) const override {
    switch (type) {
      case StoreType::Integer: case StoreType::BigInt: case StoreType::Boolean: return "INTEGER";
      case StoreType::Double: case StoreType::DateTime: return "REAL";
      default: return "TEXT";
    }
  }

  // The CHECK holds the table to one row. Both statements leave an existing generator as it is, so
  // start counts just for a new file.
  void EnsureGenerator(int64_t start) override {
    Execute("CREATE TABLE IF NOT EXISTS K_ID_GENERATOR (ID INTEGER PRIMARY KEY CHECK (ID = 1), VALUE INTEGER NOT NULL)");
    Execute("INSERT OR IGNORE INTO K_ID_GENERATOR (ID, VALUE) VALUES (1, ?)", {Variant(static_cast<long long>(start))});
  }

 protected:
  int64_t GeneratorValue() override {
    auto rows = Select("SELECT VALUE FROM K_ID_GENERATOR WHERE ID = 1");
    return rows.Rows.empty() ? 0 : int64_t(rows.Rows[0][0].ToIntegerOf(System::varInt64));
  }
  // The two-argument MAX takes the larger number, so the generator can't go down: at 100 a call
  // with 80 leaves 100.
  void SetGeneratorAtLeast(int64_t value) override {
    Execute("UPDATE K_ID_GENERATOR SET VALUE = MAX(VALUE, ?) WHERE ID = 1", {Variant(static_cast<long long>(value))});
  }
  // Returns the value after the step. The row is ordinary data, so a rollback of the surrounding
  // transaction also takes the step back.
  int64_t IncrementGenerator(int64_t step) override {
    Execute("UPDATE K_ID_GENERATOR SET VALUE = VALUE + ? WHERE ID = 1", {Variant(static_cast<long long>(step))});
    return GeneratorValue();
  }

 private:
  // SQLite allows no SQL on the connection from inside its rollback hook. The rollback is just
  // noted here, and raising the generator again is left to CatchUpGenerator and NextId.
  static void RolledBack(void* self) {
    auto* store = static_cast<SqliteStore*>(self);
    ++store->rollbacks_;
    store->GeneratorRolledBack();
  }
  uint64_t rollbacks_ = 0;
  sqlite3_stmt* Prepare(const std::string& sql, const std::vector<Variant>& params) {
    // The lookup adds an empty entry for a new text and the reference fills it in place. When
    // preparing fails the entry is removed again, so that the next call doesn't find a null
    // statement.
    sqlite3_stmt*& stmt = statements_[sql];
    if (!stmt && sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
      statements_.erase(sql);
      Fail(sql, nullptr);
    }
    // Values can't be bound to a statement that is still in the middle of a run, so it is reset
    // before anything else.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // SQLite reads an unbound parameter as NULL without complaint, so a wrong count is raised as
    // an error before the statement runs.
    if (int(params.size()) != sqlite3_bind_parameter_count(stmt))
      throw Exception(UnicodeString(System::CodePage::Utf8ToUtf16(sql)) + u": wrong number of parameters");
    // SQLite counts parameters from 1, the vector from 0.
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
      // The text variable ends with this block, before the statement is run, so SQLite is told to
      // make its own copy.
      rc = sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) Fail(sql, stmt);
  }

  // Goes by the kind of the stored value and not by the column's declared type, since SQLite lets
  // the two differ from row to row. Blobs are read as UTF-8 text.
  static Variant Column(sqlite3_stmt* stmt, int c) {
    switch (sqlite3_column_type(stmt, c)) {
      case SQLITE_INTEGER: return Variant(static_cast<long long>(sqlite3_column_int64(stmt, c)));
      case SQLITE_FLOAT: return Variant(sqlite3_column_double(stmt, c));
      case SQLITE_TEXT:
        return Variant(FromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                size_t(sqlite3_column_bytes(stmt, c))));
      case SQLITE_BLOB:
        return Variant(FromUtf8(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                                size_t(sqlite3_column_bytes(stmt, c))));
      default: return Variant::Null();
    }
  }

  [[noreturn]] void Fail(const std::string& sql, sqlite3_stmt* stmt) {
    // The message is fetched before the reset, which may replace it. The reset leaves the cached
    // statement usable after the error.
    UnicodeString msg(System::CodePage::Utf8ToUtf16(sqlite3_errmsg(db_)));
    if (stmt) sqlite3_reset(stmt);
    throw Data::Sqlite::ESQLiteError(UnicodeString(System::CodePage::Utf8ToUtf16(sql)) + u": " + msg);
  }

  std::shared_ptr<Data::Sqlite::TSQLiteConnection> connection_;
  sqlite3* db_;
  std::map<std::string, sqlite3_stmt*> statements_;
};

// ---------------------------------------------------------------------------
// Firebird through the client library (dialect 3, UTF8 connection).
class FirebirdStore : public StoreConnection {
 public:
  // A failed attach, whatever its cause, leads to an attempt to create the file. If that fails as
  // well, the caller gets the second error with its codes kept.
  explicit FirebirdStore(const UnicodeString& fileName) : fileName_(fileName) {
    params_.Database = fileName;
    try {
      db_ = std::make_unique<Fb::TFbConnection>(params_);
    } catch (const Fb::EIBCError&) {
      // A new file is written without waiting for the disk until its schema stands.
      Fb::TFbConnectParams create = params_;
      create.ForcedWrites = 0;
      try {
        db_ = Fb::TFbConnection::Create(create);
      } catch (const Fb::EIBCError& e) {
        throw Fb::EIBCError(u"Cannot open or create the Firebird database " + fileName + u": " + e.Message,
                            e.ErrorNumber(), e.SQLErrorCode());
      }
      // Makes SchemaMade do its work; it stays false for a database that was already there.
      creating_ = true;
    }
  }

  // To be called when the tables of a new database stand and no transaction is open, since it
  // replaces the attachment. The flag is cleared first, so a second call does nothing.
  void SchemaMade() override {
    if (!creating_) return;
    creating_ = false;
    // Attached again with forced writes, as every Firebird database keeps them.
    statements_.clear();
    explicit_ = false;
    // The old attachment ends before the new one begins; the cached statements had been prepared
    // on it and are gone by then.
    db_.reset();
    Fb::TFbConnectParams p = params_;
    p.ForcedWrites = 1;
    try {
      db_ = std::make_unique<Fb::TFbConnection>(p);
    } catch (const Fb::EIBCError& e) {
      throw Fb::EIBCError(u"Cannot open the Firebird database " + fileName_ + u": " + e.Message, e.ErrorNumber(),
                          e.SQLErrorCode());
    }
  }

  // The statements were prepared on the connection, so they have to go before it.
  ~FirebirdStore() override {
    statements_.clear();
    db_.reset();
  }

  const char* Kind() const override { return "Firebird"; }
  UnicodeString FileName() const override { return fileName_; }

  bool TableExists(const std::string& table) override {
    return !Select("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?",
                   {Variant(UnicodeString(System::CodePage::Utf8ToUtf16(table)))})
                .Rows.empty();
  }

  // The system tables pad names with blanks, which TRIM removes so that exact lookups work.
  // Sequences are listed too, because the key generator is one here and a table on SQLite.
  std::unordered_set<std::string> CatalogueNames() override {
    std::unordered_set<std::string> names;
    for (const auto& row : Select("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS UNION ALL "
                                  "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS")
                               .Rows)
      names.insert(row.at(0).ToUnicodeString().ToUtf8());
    return names;
  }

  int Execute(const std::string& sql, const std::vector<Variant>& params = {}) override {
    // Counted before the run, so a statement that fails or changes no row moves the stamp as well.
    // That costs callers a needless read but can't leave them with stale data.
    ++writes_;
    Fb::TFbStatement& s = Prepare(sql);
    try {
      s.Execute(params);
      // A statement with a result (EXECUTE BLOCK, RETURNING): its rows are dropped.
      while (s.ColumnCount() > 0 && s.Fetch()) {
      }
      // Ends the cursor but keeps the prepared statement in the cache for the next call.
      s.Close();
    } catch (const Fb::EIBCError& e) {
      Fail(sql, e);
    }
    return s.RowsAffected();
  }

  // Doesn't move the write stamp. The generator functions below use it for GEN_ID, so reserving
  // keys leaves cached reads valid here.
  StoreRows Select(const std::string& sql, const std::vector<Variant>& params = {}) override {
    Fb::TFbStatement& s = Prepare(sql);
    StoreRows rows;
    const int cols = s.ColumnCount();
    for (int c = 0; c < cols; ++c) {
      const Fb::TFbColumn& col = s.Column(c);
      rows.Columns.push_back(col.Name.ToUtf8());
      StoreType type = StoreType::Text;
      // Exact decimals come as whole numbers with a negative scale: 1234 with scale -2 means
      // 12.34. They are read as Double, and integers without a scale as BigInt.
      if (col.SqlType == SQL_SHORT || col.SqlType == SQL_LONG || col.SqlType == SQL_INT64 ||
          col.SqlType == SQL_BOOLEAN)
        type = col.Scale < 0 ? StoreType::Double : StoreType::BigInt;
      else if (col.SqlType == SQL_DOUBLE || col.SqlType == SQL_FLOAT || col.SqlType == SQL_D_FLOAT)
        type = StoreType::Double;
      else if (col.SqlType == SQL_BLOB)
        type = StoreType::Memo;
      rows.Types.push_back(type);
    }
    try {
      s.Execute(params);
      while (s.Fetch()) {
        std::vector<Variant> row;
        row.reserve(size_t(cols));
        for (int c = 0; c < cols; ++c) row.push_back(StoreValue(s.Value(c), rows.Types[size_t(c)]));
        rows.Rows.push_back(std::move(row));
      }
    } catch (const Fb::EIBCError& e) {
      s.Close();
      Fail(sql, e);
    }
    return rows;
  }

  // True just for a transaction begun through StartTransaction of this class.
  bool InTransaction() const override { return explicit_; }
  uint64_t WriteStamp() const override { return writes_; }
  void StartTransaction() override {
    // Transactions don't nest; a caller that may already be inside one has to ask InTransaction
    // first.
    if (explicit_) throw Exception(u"A transaction is already running");
    db_->StartTransaction();
    explicit_ = true;
  }
  void Commit() override {
    if (!explicit_) throw Exception(u"No transaction is running");
    explicit_ = false;
    db_->Commit();
  }
  void Rollback() override {
    if (!explicit_) throw Exception(u"No transaction is running");
    explicit_ = false;
    // Rows read inside the transaction are no longer valid, so the stamp has to move. The key code
    // needs no word of it, since Firebird sequences keep their value through a rollback.
    ++writes_;
    db_->Rollback();
  }

  std::string TypeSql(StoreType type, int textColumns) const override {
    switch (type) {
      case StoreType::Integer: case StoreType::Boolean: return "INTEGER";
      case StoreType::BigInt: return "BIGINT";
      case StoreType::Double: case StoreType::DateTime: return "DOUBLE PRECISION";
      default: {
        // A row holds at most 64 KB; UTF8 takes up to 4 bytes a character.
        int width = std::clamp(14000 / std::max(textColumns, 1), 40, 4000);
        // The 14000 characters shared by the text columns take up to 56000 bytes, which leaves
        // room for the other columns. Ten text columns get 1400 each, a single one is cut to 4000,
        // and 400 of them would get 35 and are raised to 40. Memo columns end up here as well.
        return "VARCHAR(" + std::to_string(width) + ")";
      }
    }
  }

  // The catalogue is asked first because creating an existing sequence is an error. An existing
  // one keeps its value, whatever start says.
  void EnsureGenerator(int64_t start) override {
    if (!Select("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'K_ID_GENERATOR'").Rows.empty()) return;
    ExecuteImmediate("CREATE SEQUENCE K_ID_GENERATOR");
    SetGeneratorAtLeast(start);
  }

 protected:
  // A step of 0 reads the sequence without moving it, and RDB$DATABASE is the system table with
  // exactly one row.
  int64_t GeneratorValue() override {
    return Select("SELECT GEN_ID(K_ID_GENERATOR, 0) FROM RDB$DATABASE").Rows.at(0).at(0).ToIntegerOf(System::varInt64);
  }
  // A sequence can be stepped but not compared in one go, so the difference is added: from 100 to
  // 150 it steps by 50. Should another connection step it in between, it ends up higher, which
  // still meets the promise.
  void SetGeneratorAtLeast(int64_t value) override {
    int64_t current = GeneratorValue();
    if (current < value)
      Select("SELECT GEN_ID(K_ID_GENERATOR, CAST(? AS BIGINT)) FROM RDB$DATABASE",
             {Variant(static_cast<long long>(value - current))});
  }
  // The step and the new value come from one call, so two connections can't be given the same
  // block.
  int64_t IncrementGenerator(int64_t step) override {
    return Select("SELECT GEN_ID(K_ID_GENERATOR, CAST(? AS BIGINT)) FROM RDB$DATABASE",
                  {Variant(static_cast<long long>(step))})
        .Rows.at(0)
        .at(0)
        .ToIntegerOf(System::varInt64);
  }

 public:
  // DDL runs outside the statement cache, committed at once.
  void ExecuteImmediate(const std::string& sql) {
    try {
      db_->ExecuteImmediate(UnicodeString(System::CodePage::Utf8ToUtf16(sql)));
    } catch (const Fb::EIBCError& e) {
      Fail(sql, e);
    }
    // Cached statements may refer to the changed metadata.
    statements_.clear();
  }

 private:
  // The store's value kinds: integers and booleans as Int64, exact numbers as Double, blobs
  // and other values as text.
  static Variant StoreValue(const Variant& v, StoreType type) {
    if (v.IsNull()) return v;
    switch (type) {
      case StoreType::BigInt: return Variant(static_cast<long long>(v.ToIntegerOf(System::varInt64)));
      case StoreType::Double: return Variant(v.ToDouble());
      default:
        if (v.VType() == (System::varArray | System::varByte)) {
          System::TBytes b = System::Variants::VarToBytes(v);
          // An empty array has no first element to point at, so it is turned into an empty text
          // separately.
          return Variant(b.IsEmpty() ? UnicodeString()
                                     : FromUtf8(reinterpret_cast<const char*>(&b[0]), size_t(b.Length())));
        }
        return v.VType() == System::varUString ? v : Variant(v.ToUnicodeString());
    }
  }

  // The reference stays good until the cache is cleared by ExecuteImmediate or SchemaMade. A
  // statement that can't be prepared raises before it gets into the cache.
  Fb::TFbStatement& Prepare(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return *found->second;
    std::unique_ptr<Fb::TFbStatement> s;
    try {
      s = std::make_unique<Fb::TFbStatement>(*db_, UnicodeString(System::CodePage::Utf8ToUtf16(sql)));
    } catch (const Fb::EIBCError& e) {
      Fail(sql, e);
    }
    // Dates and other kinds the store does not keep come as their text.
    for (int c = 0; c < s->ColumnCount(); ++c) {
      int t = s->Column(c).SqlType;
      if (t == SQL_TYPE_DATE || t == SQL_TYPE_TIME || t == SQL_TIMESTAMP) s->ReadAsText(c);
    }
    return *statements_.emplace(sql, std::move(s)).first->second;
  }

  // Puts the SQL text in front of the message and keeps both error codes for callers that look at
  // them.
  [[noreturn]] static void Fail(const std::string& sql, const Fb::EIBCError& e) {
    throw Fb::EIBCError(UnicodeString(System::CodePage::Utf8ToUtf16(sql)) + u": " + e.Message, e.ErrorNumber(),
                        e.SQLErrorCode());
  }

  uint64_t writes_ = 0;  // statements run and transactions rolled back
  bool creating_ = false;
  UnicodeString fileName_;
  Fb::TFbConnectParams params_;
  std::unique_ptr<Fb::TFbConnection> db_;
  bool explicit_ = false;
  std::map<std::string, std::unique_ptr<Fb::TFbStatement>> statements_;
};

}  // namespace

// ---------------------------------------------------------------------------
StoreConnection::~StoreConnection() = default;

// A next_ of 0 means that no block is held. With the generator at 1000000 and a block of, say, 10
// keys, the generator goes to 1000010 and the keys 1000001 to 1000010 are dealt from memory.
int64_t StoreConnection::NextId() {
  if (next_ == 0 || next_ > blockEnd_) {
    // A block of keys at a time: the generator holds the last key reserved.
    int64_t end = IncrementGenerator(kIdBlock);
    // Continuing that example: keys up to 1000003 are out and a rollback has put the generator
    // back to 1000000. The new block would start at 1000001 again, so the generator is raised to
    // 1000013 and the block starts at 1000004.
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

// Brings a generator that a rollback took back up to the last key handed out. Without it, a key
// written after the rollback could be dealt a second time when the database is opened again.
void StoreConnection::CatchUpGenerator() {
  if (!behind_) return;
  SetGeneratorAtLeast(issued_);
  behind_ = false;
}

// For a row inserted with a key of its own. If the key lies at or above the next one in memory,
// the block is given up, so the next key comes from beyond the generator: after 5000000 it is
// 5000001. A key below next_ can't meet one still to be dealt, so the block stays.
void StoreConnection::RaiseIdPast(int64_t id) {
  SetGeneratorAtLeast(id);
  if (next_ != 0 && id >= next_) next_ = 0;
}

std::unique_ptr<StoreConnection> OpenSqliteStore(std::shared_ptr<Data::Sqlite::TSQLiteConnection> connection) {
  return std::make_unique<SqliteStore>(std::move(connection));
}

std::unique_ptr<StoreConnection> OpenFirebirdStore(const UnicodeString& fileName) {
  return std::make_unique<FirebirdStore>(fileName);
}

// A quote inside the name is doubled, so it can't end the identifier early. Quoted names keep
// their letter case in Firebird.
std::string QuoteIdentifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// ---------------------------------------------------------------------------
TStoreQuery::TStoreQuery(StoreConnection& connection, const UnicodeString& sql, std::vector<Variant> params)
    : TDataSet(nullptr), connection_(connection), sql_(sql), params_(std::move(params)) {
  // The rows are a copy of the query's result, with no way back to the tables.
  SetReadOnly(true);
}

void TStoreQuery::InternalOpen() {
  // Opening again runs the query anew, so the rows of the earlier run have to go first.
  ClearRecords();
  StoreRows rows = connection_.Select(sql_.ToUtf8(), params_);
  // Fields are defined from the result when there are none yet; a later open keeps the existing
  // ones.
  if (FieldDefs().Count() == 0) {
    for (size_t c = 0; c < rows.Columns.size(); ++c) {
      // Text is the default, and the three other kinds that Select reports replace it.
      Data::Db::TFieldType type = Data::Db::ftWideString;
      if (rows.Types[c] == StoreType::BigInt) type = Data::Db::ftLargeint;
      if (rows.Types[c] == StoreType::Double) type = Data::Db::ftFloat;
      if (rows.Types[c] == StoreType::Memo) type = Data::Db::ftWideMemo;
      FieldDefs().Add(UnicodeString(System::CodePage::Utf8ToUtf16(rows.Columns[c])), type);
    }
  }
  // Each row has its values in the order of the columns, the same order in which the fields were
  // added.
  for (auto& row : rows.Rows) AppendRecord(std::move(row));
}

}  // namespace Tavero
