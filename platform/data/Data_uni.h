// Database components: a connection chosen by provider name (see Data_provider.h).
// Provider "SQLite" opens an existing database file (a missing file is never created).
// With AutoCommit off, every statement runs inside one transaction that Commit or Rollback
// ends (the next statement starts a new one); Disconnect ends an open transaction with a
// rollback, or with a commit when CommitOnDisconnect is set.
// Query parameters are written ":NAME" in the SQL text (names ignore case) and are always
// bound as values, never spliced into the text.
#pragma once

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
struct TUniConnectionImpl;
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
  // name=value provider options, handed to the provider as they are when connecting.
  TStrings* SpecificOptions() const { return specificOptions_.get(); }
  bool AutoCommit() const { return autoCommit_; }
  void SetAutoCommit(bool v) { autoCommit_ = v; }
  // How Disconnect ends an open transaction: commit when true, else rollback (the default).
  bool CommitOnDisconnect() const { return commitOnDisconnect_; }
  void SetCommitOnDisconnect(bool v) { commitOnDisconnect_ = v; }

  bool Connected() const;
  void SetConnected(bool v);
  // Raises EUniError (unknown provider, no database name, or the provider's refusal).
  void Connect();
  // Closes the queries on this connection, ends an open transaction, closes the database.
  void Disconnect();

  bool InTransaction() const { return GetInTransaction(); }
  virtual bool GetInTransaction() const;
  // Raises EUniError when not connected or a transaction is already running.
  virtual void StartTransaction();
  // Both do nothing when no transaction is running.
  virtual void Commit();
  virtual void Rollback();

 private:
  friend class TCustomUniDataSet;
  void CheckConnected() const;
  void BeforeStatement();
  // A statement of the open connection.
  std::unique_ptr<TProviderStatement> PrepareStatement(const UnicodeString& sql);
  void Attach(TCustomUniDataSet* ds);
  void Detach(TCustomUniDataSet* ds);

  UnicodeString providerName_, database_, server_, username_, password_;
  int port_ = 0;
  std::unique_ptr<TStringList> specificOptions_;
  bool autoCommit_ = true, commitOnDisconnect_ = false;
  std::unique_ptr<TUniConnectionImpl> impl_;
  std::vector<TCustomUniDataSet*> dataSets_;
};

// Registers the SQLite provider; the provider is built in, so it does nothing else.
class PLATFORM_API TSQLiteUniProvider : public TComponent {
  PLATFORM_COMPONENT_CLASS(TSQLiteUniProvider, TComponent, "TSQLiteUniProvider")
 public:
  explicit TSQLiteUniProvider(TComponent* owner) : TComponent(owner) {}
};

}  // namespace Uni
