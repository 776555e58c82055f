// The "SQLite" provider: an existing database file (a connection never makes a new one).
#include <sqlite3.h>

#include "platform/data/Data_sqlite.h"
#include "platform/data/Data_uni.h"
#include "platform/rtl/Rtl_files.h"

namespace Uni {

namespace {

using Data::Sqlite::ESQLiteError;
using Data::Sqlite::TSQLiteConnection;
using Data::Sqlite::TSQLiteStatement;

// The code is read from the connection, so call this before anything else uses the connection and
// replaces its last error.
[[noreturn]] void Raise(const ESQLiteError& e, const TSQLiteConnection& c) {
  throw EUniError(e.Message, c.LastErrorCode(), std::make_shared<ESQLiteError>(e));
}

// Doubles each quote inside the name, so a"b becomes "a""b" and stays one identifier. String
// positions start at 1.
UnicodeString QuotedName(const UnicodeString& name) {
  UnicodeString out = u"\"";
  for (int i = 1; i <= name.Length(); ++i) {
    if (name[i] == u'"') out += u'"';
    out += name[i];
  }
  return out + u"\"";
}

class SQLiteStatement final : public TProviderStatement {
 public:
  SQLiteStatement(std::shared_ptr<TSQLiteConnection> db, const UnicodeString& sql) : db_(std::move(db)) {
    try {
      st_ = std::make_unique<TSQLiteStatement>(*db_, sql);
    } catch (const ESQLiteError& e) {
      Raise(e, *db_);
    }
    columns_.resize(size_t(st_->ColumnCount()));
    for (int c = 0; c < st_->ColumnCount(); ++c) {
      TProviderColumn& col = columns_[size_t(c)];
      col.Name = st_->ColumnName(c);
      // A column without a recognised declared type, such as an expression, is reported as
      // ftUnknown.
      if (!st_->DeclaredType(c, col.DataType)) col.DataType = Data::Db::ftUnknown;
    }
  }
  int ParamCount() const override { return st_->ParamCount(); }
  void Execute(const std::vector<Variant>& params) override {
    changes_ = 0;
    try {
      st_->Bind(params);
      // A statement with result columns is only bound here. Its rows are produced by Fetch, and
      // RowsAffected stays 0.
      if (!columns_.empty()) return;
      // The running total only shows whether anything was written, since it also counts changes by
      // triggers. If it goes from 10 to 13, sqlite3_changes gives the count; if it stays at 10, as
      // after CREATE TABLE, the result is 0.
      const int before = sqlite3_total_changes(db_->Handle());
      while (st_->Step()) {
      }
      // Changes of this statement only (sqlite3_changes keeps the last write's count).
      changes_ = sqlite3_total_changes(db_->Handle()) == before ? 0 : sqlite3_changes(db_->Handle());
      // SQLite takes new parameter values only on a statement that has been reset.
      st_->Reset();
    } catch (const ESQLiteError& e) {
      Raise(e, *db_);
    }
  }
  int ColumnCount() const override { return int(columns_.size()); }
  const TProviderColumn& Column(int col) const override { return columns_[size_t(col)]; }
  bool Fetch() override {
    try {
      return st_->Step();
    } catch (const ESQLiteError& e) {
      Raise(e, *db_);
    }
  }
  Variant Value(int col) const override { return st_->Value(col); }
  Data::Db::TFilterValue FilterValue(int col) const override { return st_->FilterValue(col); }
  int RowsAffected() const override { return changes_; }
  void Close() override { st_->Reset(); }
  bool MakeReadOnly() override {
    // Nothing is switched here: the prepared statement either only reads already or is refused
    // with an error.
    if (!st_->ReadOnly())
      throw EUniError(u"The statement writes to the database; only reading statements may run here");
    return true;
  }

 private:
  // Shared with the connection, so the database stays open as long as a statement exists. Declared
  // before st_, so the statement is released first.
  std::shared_ptr<TSQLiteConnection> db_;
  std::unique_ptr<TSQLiteStatement> st_;
  std::vector<TProviderColumn> columns_;
  int changes_ = 0;
};

class SQLiteConnection final : public TProviderConnection {
 public:
  explicit SQLiteConnection(std::shared_ptr<TSQLiteConnection> db) : db_(std::move(db)) {}
  std::unique_ptr<TProviderStatement> Prepare(const UnicodeString& sql) override {
    return std::make_unique<SQLiteStatement>(db_, sql);
  }
  bool InTransaction() const override { return db_->InTransaction(); }
  void StartTransaction() override {
    Run([&] { db_->StartTransaction(); });
  }
  // SQLite keeps no transaction over its end: a retaining end starts the next one.
  void Commit(bool retaining) override {
    // If the commit throws, no new transaction is started. If only the new start throws, the
    // committed work stays and no transaction runs.
    Run([&] {
      db_->Commit();
      if (retaining) db_->StartTransaction();
    });
  }
  void Rollback(bool retaining) override {
    Run([&] {
      db_->Rollback();
      if (retaining) db_->StartTransaction();
    });
  }
  void SetSavepoint(const UnicodeString& name) override {
    // A savepoint name cannot be a bound parameter, so it goes into the text as a quoted
    // identifier.
    Run([&] { db_->ExecScript(u"SAVEPOINT " + QuotedName(name)); });
  }
  void ReleaseSavepoint(const UnicodeString& name) override {
    Run([&] { db_->ExecScript(u"RELEASE SAVEPOINT " + QuotedName(name)); });
  }
  void RollbackToSavepoint(const UnicodeString& name) override {
    // SQLite keeps the savepoint and the transaction after this, so the same name can be rolled
    // back to again.
    Run([&] { db_->ExecScript(u"ROLLBACK TO SAVEPOINT " + QuotedName(name)); });
  }

 private:
  template <class F>
  void Run(F f) {
    // Turns the library's errors into EUniError, so callers handle one error class for every
    // provider.
    try {
      f();
    } catch (const ESQLiteError& e) {
      Raise(e, *db_);
    }
  }
  std::shared_ptr<TSQLiteConnection> db_;
};

class SQLiteProvider final : public TUniProvider {
 public:
  UnicodeString Name() const override { return u"SQLite"; }
  std::unique_ptr<TProviderConnection> Connect(const TConnectParams& params) override {
    const UnicodeString& file = params.Database;
    if (!System::Sysutils::FileExists(file)) throw EUniError(u"Database file '" + file + u"' not found");
    // Declared outside the try block so the handler can tell the cases apart: null means the
    // opening itself failed and the code is 0, otherwise the connection supplies the code.
    std::shared_ptr<TSQLiteConnection> db;
    try {
      db = std::make_shared<TSQLiteConnection>(file, false);
      // SQLite reads the file at the first statement: a file that is no database fails here.
      db->Run(u"SELECT count(*) FROM sqlite_master");
    } catch (const ESQLiteError& e) {
      throw EUniError(u"Cannot open database '" + file + u"': " + e.Message, db ? db->LastErrorCode() : 0,
                      std::make_shared<ESQLiteError>(e));
    }
    return std::make_unique<SQLiteConnection>(std::move(db));
  }
};

}  // namespace

std::shared_ptr<TUniProvider> MakeSQLiteProvider() { return std::make_shared<SQLiteProvider>(); }

}  // namespace Uni
