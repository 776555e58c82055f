// What a database provider gives the Uni components: a connection made from the connection's
// settings, statements prepared on it with positional "?" parameters and stepped a row at a
// time, transactions, retaining ends and savepoints. Providers register by name ("SQLite",
// "InterBase", "SQL Server"); names ignore case. Every failure raises EUniError (the
// provider's own error, when it has one, is its inner error).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/data/Data_fields.h"
#include "platform/data/Data_filter.h"
#include "platform/rtl/Rtl_strings.h"

namespace Uni {

using System::UnicodeString;
using System::Variant;

// One column of a statement's result.
struct PLATFORM_API TProviderColumn {
  UnicodeString Name;
  // ftUnknown when the statement does not say (an SQLite expression): the values tell.
  Data::Db::TFieldType DataType = Data::Db::ftUnknown;
  int Size = 0, Precision = 0, Scale = 0;
  bool Required = false;
  // The table the column comes from, when the provider knows it.
  UnicodeString TableName;
};

class PLATFORM_API TProviderStatement {
 public:
  virtual ~TProviderStatement() = default;
  // The number of "?" parameters.
  virtual int ParamCount() const = 0;
  // Binds the values (Null for NULL) and runs the statement; a statement that returns rows
  // stands before its first row. Running again starts it anew.
  virtual void Execute(const std::vector<Variant>& params) = 0;
  // 0 for a statement that returns no rows; known once prepared.
  virtual int ColumnCount() const = 0;
  virtual const TProviderColumn& Column(int col) const = 0;
  // Moves to the next row; false after the last.
  virtual bool Fetch() = 0;
  // A value of the current row: Int64 for integers, Double, Currency or a decimal for exact
  // numbers at their scale, UnicodeString, a byte array for binary blobs, TDateTime for
  // dates and times, Boolean, Null.
  virtual Variant Value(int col) const = 0;
  // The same value for a filter without a Variant: Null, a number (integers and doubles)
  // or a text; Unknown when only Value gives it. A text stays valid until the next Fetch.
  virtual Data::Db::TFilterValue FilterValue(int col) const {
    (void)col;
    return {};
  }
  // Rows the last run changed.
  virtual int RowsAffected() const = 0;
  // Ends the cursor of the last run (it runs again with Execute).
  virtual void Close() = 0;
  // From now on the statement only reads: the provider refuses it (EUniError) when it
  // would write, here or when it runs. False where the provider cannot do that.
  virtual bool MakeReadOnly() { return false; }
};

class PLATFORM_API TProviderConnection {
 public:
  virtual ~TProviderConnection() = default;
  virtual std::unique_ptr<TProviderStatement> Prepare(const UnicodeString& sql) = 0;
  virtual bool InTransaction() const = 0;
  virtual void StartTransaction() = 0;
  // Retaining ends keep the transaction running (and its cursors open).
  virtual void Commit(bool retaining) = 0;
  virtual void Rollback(bool retaining) = 0;
  virtual void SetSavepoint(const UnicodeString& name) = 0;
  virtual void ReleaseSavepoint(const UnicodeString& name) = 0;
  virtual void RollbackToSavepoint(const UnicodeString& name) = 0;
  // The databases the server holds (empty where a provider has no such list).
  virtual std::vector<UnicodeString> DatabaseNames() { return {}; }
};

// The settings a connection is made from.
struct PLATFORM_API TConnectParams {
  UnicodeString Database, Server, Username, Password;
  int Port = 0;
  // The connection's SpecificOptions as name/value pairs, in order.
  std::vector<std::pair<UnicodeString, UnicodeString>> Options;
  // The value of an option (names ignore case); empty when missing.
  UnicodeString Option(const UnicodeString& name) const {
    for (const auto& [n, v] : Options)
      if (n.CompareIC(name) == 0) return v;
    return UnicodeString();
  }
};

class PLATFORM_API TUniProvider {
 public:
  virtual ~TUniProvider() = default;
  virtual UnicodeString Name() const = 0;
  virtual std::unique_ptr<TProviderConnection> Connect(const TConnectParams& params) = 0;
  // A script statement that runs without a connection (CREATE DATABASE, DROP DATABASE,
  // SET SQL DIALECT where the provider has them): true when the provider ran it.
  virtual bool ExecuteWithoutConnection(const TConnectParams& params, const UnicodeString& statement) {
    (void)params;
    (void)statement;
    return false;
  }
  // True when a connection without a database reaches the server alone (MS SQL Server).
  virtual bool ConnectsWithoutDatabase() const { return false; }
};

// The built-in providers; the registry holds them from its first use.
PLATFORM_API std::shared_ptr<TUniProvider> MakeSQLiteProvider();
// "SQL Server": a recording stand-in (Data_uni_sqlserver.h).
PLATFORM_API std::shared_ptr<TUniProvider> MakeSQLServerStandIn();

// Adds a provider, or replaces the one of the same name.
PLATFORM_API void RegisterUniProvider(std::shared_ptr<TUniProvider> provider);
// Null when no provider has that name.
PLATFORM_API std::shared_ptr<TUniProvider> FindUniProvider(const UnicodeString& name);

}  // namespace Uni
