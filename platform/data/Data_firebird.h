// Firebird through the ISC interface of libfbclient: a database attached by file path with the
// embedded engine, or over TCP ("host/port:path") when a server is named. Text travels in
// the connection's character set (UTF8 or ISO8859_1), values always as bound parameters.
// A statement run outside StartTransaction gets a transaction of its own, committed when the
// statement ends (a cursor's when its last row was read or it is closed).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Data_db.h"

namespace Uni {
class TUniProvider;
}

namespace Data::Firebird {

using Data::Db::EDatabaseError;
using System::UnicodeString;
using System::Variant;

// A failure the client library reported: the first code of its status vector, the SQL code
// it maps to and the library's text.
class PLATFORM_API EIBCError : public EDatabaseError {
 public:
  EIBCError() = default;
  EIBCError(const UnicodeString& msg, int errorNumber, int sqlCode)
      : EDatabaseError(msg), errorNumber_(errorNumber), sqlCode_(sqlCode) {}
  int ErrorNumber() const { return errorNumber_; }
  int SQLErrorCode() const { return sqlCode_; }
  UnicodeString ClassName() const override { return u"EIBCError"; }

 private:
  int errorNumber_ = 0, sqlCode_ = 0;
};

enum class TFbCharset { Utf8, Latin1 };

struct PLATFORM_API TFbConnectParams {
  // The database file (on the server's side when Server is set).
  UnicodeString Database;
  // Empty: the embedded engine opens the file itself (unless a Port is set: 127.0.0.1).
  UnicodeString Server;
  int Port = 0;  // 0: the server's default port
  UnicodeString Username = u"SYSDBA";
  UnicodeString Password;
  TFbCharset Charset = TFbCharset::Utf8;
  int Dialect = 3;
  // The database's forced writes set on attach: 0 off, 1 on, -1 left as they are.
  int ForcedWrites = -1;
  // The name the client library is given: "path", "host:path" or "host/port:path".
  UnicodeString AttachName() const;
};

// Test hook: each of the next connects (one per number) raises EIBCError with that number,
// as the client library would have.
PLATFORM_API void FailNextConnects(const std::vector<int>& errorNumbers);

// The client library's message and SQL code for an ISC number.
PLATFORM_API EIBCError ErrorForNumber(int errorNumber);

class TFbStatement;

class PLATFORM_API TFbConnection {
 public:
  // Attaches; raises EIBCError.
  explicit TFbConnection(const TFbConnectParams& params);
  // Creates the database file (page size 8192 when 0) and stays attached to it.
  static std::unique_ptr<TFbConnection> Create(const TFbConnectParams& params, int pageSize = 0);
  // Rolls back a running transaction and detaches.
  ~TFbConnection();
  TFbConnection(const TFbConnection&) = delete;
  TFbConnection& operator=(const TFbConnection&) = delete;

  const TFbConnectParams& Params() const { return params_; }
  TFbCharset Charset() const { return params_.Charset; }

  // A transaction started by StartTransaction runs.
  bool InTransaction() const { return explicit_; }
  // Raises EDatabaseError when one runs already.
  void StartTransaction();
  // Do nothing when no transaction runs. Retaining ends keep the transaction (and its cursors).
  void Commit(bool retaining = false);
  void Rollback(bool retaining = false);
  // Inside a running transaction (EDatabaseError otherwise); the name is quoted.
  void SetSavepoint(const UnicodeString& name);
  void ReleaseSavepoint(const UnicodeString& name);
  void RollbackToSavepoint(const UnicodeString& name);

  // A statement without parameters or result (DDL), run at once.
  void ExecuteImmediate(const UnicodeString& sql);
  // Drops the database and detaches; the object is then closed.
  void DropDatabase();

  // The handles, for code that calls the client library itself.
  unsigned* DbHandle() { return &db_; }
  unsigned* TrHandle() { return &tr_; }

  // Text of the connection's character set <-> UTF-16 (EDatabaseError for a character the
  // set has not).
  std::string Encode(const UnicodeString& s) const;
  UnicodeString Decode(const char* p, size_t n) const;

 private:
  friend class TFbStatement;
  TFbConnection() = default;
  void Attach();
  void CheckOpen() const;
  // The transaction a statement runs in: the running one, else one of its own (own is then
  // true). Answers the transaction's generation.
  uint64_t BeginStatement(bool& own);
  // A statement's own transaction ends with it (rolled back when the statement failed), or
  // is committed retaining while other statements' cursors read in it.
  void EndStatement(uint64_t generation, bool ok);
  void Begin();
  void End(bool commit);
  void Savepoint(const std::string& sql);

  TFbConnectParams params_;
  unsigned db_ = 0, tr_ = 0;
  bool explicit_ = false;
  int statementUsers_ = 0;   // statements using the transaction they started (open cursors)
  uint64_t generation_ = 0;  // transactions started
  std::vector<TFbStatement*> statements_;
};

// One column of a statement's result as the server describes it.
struct PLATFORM_API TFbColumn {
  UnicodeString Name, Relation;
  int SqlType = 0;   // SQL_LONG, SQL_VARYING, ... (the nullable bit cleared)
  int SubType = 0;   // blob subtype, or character set of text
  int Scale = 0;     // negative for NUMERIC/DECIMAL
  int Length = 0;    // bytes
  bool Nullable = true;
};

class PLATFORM_API TFbStatement {
 public:
  // Prepares; raises EIBCError.
  TFbStatement(TFbConnection& connection, const UnicodeString& sql);
  ~TFbStatement();
  TFbStatement(const TFbStatement&) = delete;
  TFbStatement& operator=(const TFbStatement&) = delete;

  int ParamCount() const;
  // Binds and runs; a statement with a result stands before its first row.
  void Execute(const std::vector<Variant>& params = {});
  int ColumnCount() const { return int(columns_.size()); }
  const TFbColumn& Column(int col) const { return columns_.at(size_t(col)); }
  // Before Execute: the column is read as its text (as the server writes it).
  void ReadAsText(int col);
  bool Fetch();
  // Int64 for integers, Currency for exact numbers up to 4 decimals (a decimal beyond),
  // Double, UnicodeString, a byte array for binary blobs and OCTETS text, TDateTime,
  // Boolean, Null.
  Variant Value(int col) const;
  int RowsAffected() const { return rowsAffected_; }
  void Close();
  // Read-only: each run goes in a read-only transaction of its own (isc_tpb_read), ended
  // with the run; the server refuses any write. Changing it closes the cursor.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);

 private:
  friend class TFbConnection;
  struct Impl;
  void Finish(bool ok);
  void SetUpBuffers();
  int RowsChanged();
  // The connection closes first: the statement is freed and stays unusable.
  void Detach();
  TFbConnection& Connection() const;
  // The transaction the statement's run uses.
  unsigned* Tr();
  TFbConnection* connection_;
  std::string sql_;
  std::unique_ptr<Impl> impl_;
  std::vector<TFbColumn> columns_;
  int rowsAffected_ = 0;
  bool cursorOpen_ = false, usesOwnTransaction_ = false, fetchedSingleton_ = false, readOnly_ = false;
};

// Statements of a script that run without a connection: "SET SQL DIALECT n" (the dialect of
// later ones), "CREATE DATABASE ..." (run by the client library; the connection's user and
// password added when the text names none) and "DROP DATABASE" (the connection's database).
// False for any other statement.
PLATFORM_API bool ExecuteWithoutConnection(TFbConnectParams& params, const UnicodeString& statement);

}  // namespace Data::Firebird

namespace Uni {
// The provider "InterBase" over this client.
PLATFORM_API std::shared_ptr<TUniProvider> MakeInterBaseProvider();
}  // namespace Uni
