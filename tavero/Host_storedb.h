// The record store's database connections: one small interface over SQLite (the default,
// sharing the host database's connection) and the embedded Firebird engine (a database
// file opened by libfbclient). Values always travel as parameters; statements are prepared
// once per text and kept. A statement outside a transaction commits at once. K_ID values
// come from one generator shared by every table.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <string>
#include <vector>

#include "platform/data/Data_sqlite.h"

namespace Tavero {

using System::UnicodeString;
using System::Variant;

// Column types of the store's tables.
enum class StoreType { Integer, BigInt, Text, Memo, Boolean, Double, DateTime };

struct StoreRows {
  std::vector<std::string> Columns;
  std::vector<StoreType> Types;
  std::vector<std::vector<Variant>> Rows;
};

class StoreConnection {
 public:
  virtual ~StoreConnection();
  // "SQLite" or "Firebird".
  virtual const char* Kind() const = 0;
  virtual UnicodeString FileName() const = 0;
  virtual bool TableExists(const std::string& table) = 0;
  // The names of every table, view and sequence of the database, from one catalogue query.
  virtual std::unordered_set<std::string> CatalogueNames() = 0;
  // One statement with "?" parameters; the number of rows changed.
  virtual int Execute(const std::string& sql, const std::vector<Variant>& params = {}) = 0;
  virtual StoreRows Select(const std::string& sql, const std::vector<Variant>& params = {}) = 0;
  virtual bool InTransaction() const = 0;
  // A number that grows with every row written or transaction rolled back on the connection
  // (also by others sharing it): equal stamps mean equal rows.
  virtual uint64_t WriteStamp() const = 0;
  virtual void StartTransaction() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;

  // The column type's SQL for a table with `textColumns` text columns (row limits).
  virtual std::string TypeSql(StoreType type, int textColumns) const = 0;
  // The schema of a new file stands (Firebird writes it without forced writes until then).
  virtual void SchemaMade() {}
  // The generator of K_ID ("K_ID_GENERATOR" among the catalogue's names): created starting at
  // `start` when missing.
  virtual void EnsureGenerator(int64_t start) = 0;
  // The next K_ID, from a block reserved in the generator; never one handed out before in
  // this process, even after a rollback.
  int64_t NextId();
  // Moves the generator past `id`.
  void RaiseIdPast(int64_t id);
  // Before a row is written with a key handed out earlier: once a rollback took the generator
  // back, moves it past every key handed out.
  void CatchUpGenerator();

  // The SQLite connection behind this one; null for other kinds.
  virtual std::shared_ptr<Data::Sqlite::TSQLiteConnection> Sqlite() const { return nullptr; }

 protected:
  virtual int64_t GeneratorValue() = 0;
  virtual void SetGeneratorAtLeast(int64_t value) = 0;
  // Adds the step and answers the new value.
  virtual int64_t IncrementGenerator(int64_t step) = 0;
  // A transaction was rolled back: a generator kept in a table went back with it, so the keys
  // reserved from it are reserved no longer.
  void GeneratorRolledBack() {
    next_ = 0;
    behind_ = issued_ != 0;
  }

 private:
  static constexpr int64_t kIdBlock = 100;
  int64_t issued_ = 0;    // the last key handed out
  int64_t next_ = 0;      // the next key of the reserved block (0: none)
  int64_t blockEnd_ = 0;
  bool behind_ = false;  // the generator may be below keys handed out
};

// Over the shared SQLite connection (the host database's own).
std::unique_ptr<StoreConnection> OpenSqliteStore(std::shared_ptr<Data::Sqlite::TSQLiteConnection> connection);
// Opens (or creates) a Firebird database file with the embedded engine.
std::unique_ptr<StoreConnection> OpenFirebirdStore(const UnicodeString& fileName);

// Double quotes for an identifier of the store's own schema.
std::string QuoteIdentifier(const std::string& name);

// A read-only dataset over one SELECT of a store connection (rows read when it opens).
class TStoreQuery : public Data::Db::TDataSet {
 public:
  TStoreQuery(StoreConnection& connection, const UnicodeString& sql, std::vector<Variant> params = {});
  UnicodeString SQL() const { return sql_; }

 protected:
  void InternalOpen() override;
  void InternalClose() override { ClearRecords(); }

 private:
  StoreConnection& connection_;
  UnicodeString sql_;
  std::vector<Variant> params_;
};

}  // namespace Tavero
