// Database components: a connection chosen by provider name (see Data_provider.h).
// Provider "SQLite" opens an existing database file (a missing file is never created).
// With AutoCommit off, every statement runs inside one transaction that Commit or Rollback
// ends (the next statement starts a new one); Disconnect ends an open transaction with a
// rollback, or with a commit when CommitOnDisconnect is set.
// Query parameters are written ":NAME" in the SQL text (names ignore case) and are always
// bound as values, never spliced into the text.
// SpecificOptions names may carry a provider's name ("InterBase.Protocol"): such a name and
// the plain one ("Protocol") are one option; a connection hands a provider the plain names
// and those of its own provider.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/data/Data_db.h"
#include "platform/data/Data_provider.h"
#include "platform/rtl/Rtl_strings.h"

namespace Uni {

using Data::Db::EDatabaseError;
using Data::Db::TDataSet;
using Data::Db::TParam;
using Data::Db::TParams;
using System::UnicodeString;
using System::Variant;
using System::Classes::TComponent;
using System::Classes::TStringList;
using System::Classes::TStrings;

class PLATFORM_API EUniError : public EDatabaseError {
 public:
  EUniError() = default;
  explicit EUniError(const UnicodeString& msg, int errorCode = 0,
                     std::shared_ptr<const System::Sysutils::Exception> inner = nullptr)
      : EDatabaseError(msg), errorCode_(errorCode), inner_(std::move(inner)) {}
  // The provider's error code (SQLite's extended result code, Firebird's ISC number); 0 when
  // the error is our own.
  int ErrorCode() const { return errorCode_; }
  // The provider's own error (EIBCError for InterBase); null when there is none.
  const System::Sysutils::Exception* InnerError() const { return inner_.get(); }
  UnicodeString ClassName() const override { return u"EUniError"; }

 private:
  int errorCode_ = 0;
  std::shared_ptr<const System::Sysutils::Exception> inner_;
};

class TCustomUniDataSet;
class TUniConnection;
class TUniScript;
class TUniSQL;
struct TUniConnectionImpl;

// What the statement log of a connection holds (a test hook, off until enabled).
enum TUniLogKind {
  ulkStatement,  // a statement run (Text, Params); also one run without a connection
  ulkStartTransaction,
  ulkCommit,
  ulkRollback,
  ulkCommitRetaining,
  ulkRollbackRetaining,
  ulkSavepoint,  // Text: the savepoint's name
  ulkReleaseSavepoint,
  ulkRollbackToSavepoint,
};

struct PLATFORM_API TUniLogEntry {
  TUniLogKind Kind = ulkStatement;
  UnicodeString Text;
  std::vector<Variant> Params;
  // One line: "SQL <text>" with " [v1, v2]" (texts quoted, NULL), "StartTransaction",
  // "Commit", "Rollback", "CommitRetaining", "RollbackRetaining", "Savepoint <name>",
  // "ReleaseSavepoint <name>", "RollbackToSavepoint <name>".
  UnicodeString ToString() const;
};

class PLATFORM_API TUniStatementLog {
 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  const std::vector<TUniLogEntry>& Entries() const { return entries_; }
  // The entries' ToString lines.
  std::vector<UnicodeString> Lines() const;
  void Clear() { entries_.clear(); }
  void Add(TUniLogEntry entry) {
    if (enabled_) entries_.push_back(std::move(entry));
  }

 private:
  bool enabled_ = false;
  std::vector<TUniLogEntry> entries_;
};

// The options list of a connection: a provider-qualified name and the plain one are one
// name (see above).
class PLATFORM_API TUniOptionsList : public TStringList {
 public:
  // "InterBase.Protocol" gives "InterBase" and "Protocol"; an unqualified name gives an
  // empty provider. The prefix counts when it names a provider ("InterBase", "SQL Server",
  // "SQLite" or a registered one).
  static void SplitName(const UnicodeString& name, UnicodeString& provider, UnicodeString& plain);

 protected:
  int CompareStrings(const UnicodeString& s1, const UnicodeString& s2) const override;
};

// One transaction of a connection (the connection runs one at a time). Active while the
// transaction it started runs; the connection's Commit or Rollback ends it as well.
class PLATFORM_API TUniTransaction : public TComponent {
  PLATFORM_COMPONENT_CLASS(TUniTransaction, TComponent, "TUniTransaction")
 public:
  explicit TUniTransaction(TComponent* owner);
  ~TUniTransaction() override;

  TUniConnection* DefaultConnection() const { return connection_; }
  void SetDefaultConnection(TUniConnection* c);
  bool Active() const;
  void SetActive(bool v);
  // Through the connection's StartTransaction, Commit, Rollback (raises EUniError without a
  // connection, or when the connection is closed or already in a transaction).
  void StartTransaction();
  void Commit();
  void Rollback();
  void CommitRetaining();
  void RollbackRetaining();

 protected:
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  friend class TUniConnection;
  TUniConnection* CheckConnection() const;
  TUniConnection* connection_ = nullptr;
  bool started_ = false;
  uint64_t serial_ = 0;  // the connection's transaction it started
  bool internal_ = false;  // the connection's own: active whenever the connection is in a transaction
};

}  // namespace Uni

namespace Uni {

class PLATFORM_API TUniConnection : public TComponent {
  PLATFORM_COMPONENT_CLASS(TUniConnection, TComponent, "TUniConnection")
 public:
  explicit TUniConnection(TComponent* owner);
  // Disconnects (see CommitOnDisconnect).
  ~TUniConnection() override;

  // A registered provider's name ("SQLite", "InterBase", ...); a change closes the connection.
  UnicodeString ProviderName() const { return providerName_; }
  void SetProviderName(const UnicodeString& name);
  // The database (a file for SQLite and embedded Firebird); a change closes the connection.
  UnicodeString Database() const { return database_; }
  void SetDatabase(const UnicodeString& database);
  // Where a server runs (empty: none, the engine is local); changes close the connection.
  UnicodeString Server() const { return server_; }
  void SetServer(const UnicodeString& server);
  int Port() const { return port_; }
  void SetPort(int port);
  UnicodeString Username() const { return username_; }
  void SetUsername(const UnicodeString& name);
  UnicodeString Password() const { return password_; }
  void SetPassword(const UnicodeString& password);
  // name=value provider options (see TUniOptionsList).
  TStrings* SpecificOptions() const { return specificOptions_.get(); }
  bool AutoCommit() const { return autoCommit_; }
  void SetAutoCommit(bool v) { autoCommit_ = v; }
  // How Disconnect ends an open transaction: commit when true, else rollback (the default).
  bool CommitOnDisconnect() const { return commitOnDisconnect_; }
  void SetCommitOnDisconnect(bool v) { commitOnDisconnect_ = v; }

  bool Connected() const;
  // While a form is read, true takes effect in Loaded.
  void SetConnected(bool v);
  // DoConnect when not connected. Raises EUniError (unknown provider, no database name, or
  // the provider's refusal).
  void Connect();
  // Closes the queries and statements on this connection, ends an open transaction, closes
  // the database.
  void Disconnect();
  // Copies the connection settings of source: provider, database, server, port, user name,
  // password, SpecificOptions, AutoCommit, CommitOnDisconnect (not its state).
  void AssignConnectOptions(TUniConnection* source);
  // Fills the list with the databases the server holds (empty where the provider has no
  // such list). A closed connection asks through a connection of its own settings made for
  // this call only (no database needed).
  void GetDatabaseNames(TStrings* list);

  bool InTransaction() const { return GetInTransaction(); }
  virtual bool GetInTransaction() const;
  // Raises EUniError when not connected or a transaction is already running.
  virtual void StartTransaction();
  // Both do nothing when no transaction is running.
  virtual void Commit();
  virtual void Rollback();
  // End the running transaction and go on in a new one at once (work done so far stays or
  // goes); nothing when no transaction is running. CommitRetaining is DoCommitRetaining.
  void CommitRetaining() { DoCommitRetaining(); }
  void RollbackRetaining();
  // Savepoints of the running transaction; EUniError when none runs.
  void Savepoint(const UnicodeString& name);
  void ReleaseSavepoint(const UnicodeString& name);
  void RollbackToSavepoint(const UnicodeString& name);
  // The transaction statements use unless they name one: the one set, else the
  // connection's own (never null).
  TUniTransaction* DefaultTransaction() const;
  void SetDefaultTransaction(TUniTransaction* t);

  // The statement log (test hook).
  TUniStatementLog& StatementLog() { return log_; }

  void Loaded() override;

 protected:
  // Opens the database through the provider; Connect calls it when the connection opens.
  virtual void DoConnect();
  virtual void DoCommitRetaining();
  // A statement of this connection ran without error (its cursor may still be open).
  virtual void DoAfterStatement() {}
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  friend class TCustomUniDataSet;
  friend class TUniSQL;
  friend class TUniScript;
  friend class TUniTransaction;
  void CheckConnected() const;
  // The provider's transaction state (GetInTransaction may tell another, see the overrides).
  bool ProviderInTransaction() const;
  void CheckInTransaction() const;
  void BeforeStatement();
  TConnectParams ConnectParams() const;
  // A statement of the open connection; its runs go to the statement log.
  std::unique_ptr<TProviderStatement> PrepareStatement(const UnicodeString& sql);
  // A script statement offered to the provider first (TUniProvider::ExecuteWithoutConnection).
  bool ExecuteWithoutConnection(const UnicodeString& sql);
  void Log(TUniLogKind kind, const UnicodeString& text = UnicodeString());
  void Attach(TCustomUniDataSet* ds);
  void Detach(TCustomUniDataSet* ds);
  void Attach(TUniSQL* sql);
  void Detach(TUniSQL* sql);

  UnicodeString providerName_, database_, server_, username_, password_;
  int port_ = 0;
  std::unique_ptr<TUniOptionsList> specificOptions_;
  bool autoCommit_ = true, commitOnDisconnect_ = false, streamedConnected_ = false;
  std::unique_ptr<TUniConnectionImpl> impl_;
  std::vector<TCustomUniDataSet*> dataSets_;
  std::vector<TUniSQL*> sqls_;
  uint64_t transactionSerial_ = 0;  // counts the transactions started on the provider
  TUniTransaction* defaultTransaction_ = nullptr;
  std::unique_ptr<TUniTransaction> ownTransaction_;
  TUniStatementLog log_;
};

// Registers the SQLite provider; the provider is built in, so it does nothing else.
class PLATFORM_API TSQLiteUniProvider : public TComponent {
  PLATFORM_COMPONENT_CLASS(TSQLiteUniProvider, TComponent, "TSQLiteUniProvider")
 public:
  explicit TSQLiteUniProvider(TComponent* owner) : TComponent(owner) {}
};

}  // namespace Uni
