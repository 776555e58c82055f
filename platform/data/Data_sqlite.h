// SQLite connection and a read-only dataset over one SQLite statement.
// The statement is prepared when the query is made (an SQL error raises there), run when
// the dataset opens (all rows fetched, fields from the result columns) and reset when it
// closes. Values keep their storage class: INTEGER as Int64, REAL as Double, TEXT as a
// UnicodeString, BLOB as a byte array, NULL as Null. Outside values go in as parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Data_db.h"
#include "platform/data/Data_filter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Data::Sqlite {

using System::UnicodeString;
using System::Variant;
using Data::Db::EDatabaseError;
using Data::Db::TDataSet;
using System::Classes::TComponent;

PLATFORM_DECLARE_EXCEPTION(ESQLiteError, EDatabaseError);

// The outcome of one statement: its columns (field types from the declared column types,
// else from the first value), all its rows, and the rows it changed.
struct PLATFORM_API TSQLiteResult {
  std::vector<UnicodeString> Names;
  std::vector<Data::Db::TFieldType> Types;
  std::vector<std::vector<Variant>> Rows;
  int Changes = 0;
  bool ReturnsRows() const { return !Names.empty(); }
};

// One open database file. Queries share it and keep it alive.
class PLATFORM_API TSQLiteConnection {
 public:
  // Opens the file, creating it when missing unless createMissing is false; raises
  // ESQLiteError.
  explicit TSQLiteConnection(const UnicodeString& fileName, bool createMissing = true);
  ~TSQLiteConnection();
  TSQLiteConnection(const TSQLiteConnection&) = delete;
  TSQLiteConnection& operator=(const TSQLiteConnection&) = delete;

  sqlite3* Handle() const { return db_; }
  UnicodeString FileName() const { return fileName_; }
  // Statements separated by ";" without parameters (schema scripts).
  void ExecScript(const UnicodeString& sql);
  // One statement with positional parameters ("?"); the number of rows changed.
  int ExecSQL(const UnicodeString& sql, const std::vector<Variant>& params = {});
  // Runs one statement with positional parameters to its end; raises ESQLiteError.
  TSQLiteResult Run(const UnicodeString& sql, const std::vector<Variant>& params = {});
  // SQLite's extended result code of the last failure.
  int LastErrorCode() const;
  bool InTransaction() const;
  void StartTransaction();
  void Commit();
  void Rollback();
  // Queries made on this connection that still exist.
  int LiveQueries() const { return liveQueries_; }

 private:
  friend class TSQLiteQuery;
  friend class TSQLiteStatement;
  [[noreturn]] void Fail(const UnicodeString& what) const;
  sqlite3* db_ = nullptr;
  UnicodeString fileName_;
  int liveQueries_ = 0;
};

// One statement stepped a row at a time, for readers that keep only some of the rows.
// Prepared and bound when made (raises ESQLiteError as Run does), finalized when freed.
class PLATFORM_API TSQLiteStatement {
 public:
  TSQLiteStatement(TSQLiteConnection& connection, const UnicodeString& sql, const std::vector<Variant>& params);
  // Prepared only: Bind gives the values before the first Step.
  TSQLiteStatement(TSQLiteConnection& connection, const UnicodeString& sql);
  ~TSQLiteStatement();
  TSQLiteStatement(const TSQLiteStatement&) = delete;
  TSQLiteStatement& operator=(const TSQLiteStatement&) = delete;

  // Starts the statement anew with these values for its "?" parameters; raises ESQLiteError
  // when their number is not the statement's.
  void Bind(const std::vector<Variant>& params);
  int ParamCount() const;
  // The statement writes nothing to the database (sqlite3_stmt_readonly).
  bool ReadOnly() const;
  // Ends the current run (and the read transaction it holds).
  void Reset();
  // 0 for a statement that returns no rows.
  int ColumnCount() const { return columns_; }
  UnicodeString ColumnName(int col) const;
  // The field type from the column's declared type, as Run gives it; false for a column
  // that declares none (an expression), whose type shows only from its values.
  bool DeclaredType(int col, Data::Db::TFieldType& type) const;
  // Moves to the next row; false after the last. Raises ESQLiteError.
  bool Step();
  // A value of the row, as Run gives it (BOOLEAN columns read as booleans).
  Variant Value(int col) const;
  // That value as a filter reads it: Null, a number or a text (in a buffer of the column,
  // valid until the next Step); Unknown for blobs and BOOLEAN columns.
  Data::Db::TFilterValue FilterValue(int col) const;

 private:
  TSQLiteConnection& connection_;
  sqlite3_stmt* stmt_ = nullptr;
  UnicodeString sql_;
  int columns_ = 0;
  std::vector<char> boolean_;
  // FilterValue's texts of the row (row_ counts the steps; textRow_ the step of each text).
  mutable std::vector<std::u16string> texts_;
  mutable std::vector<uint64_t> textRow_;
  uint64_t row_ = 0;
};

class PLATFORM_API TSQLiteQuery : public TDataSet {
  PLATFORM_CLASS(TSQLiteQuery, TDataSet, "TSQLiteQuery")
 public:
  // Prepares the statement and binds the parameters; raises ESQLiteError.
  TSQLiteQuery(TComponent* owner, std::shared_ptr<TSQLiteConnection> connection, const UnicodeString& sql,
               const std::vector<Variant>& params = {});
  ~TSQLiteQuery() override;

  UnicodeString SQL() const { return sql_; }

 protected:
  void InternalOpen() override;
  void InternalClose() override;

 private:
  std::shared_ptr<TSQLiteConnection> connection_;
  sqlite3_stmt* stmt_ = nullptr;
  UnicodeString sql_;
};

}  // namespace Data::Sqlite
