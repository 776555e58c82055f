// Database components: a connection chosen by provider name and a query dataset over it.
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
  explicit EUniError(const UnicodeString& msg, int errorCode = 0) : EDatabaseError(msg), errorCode_(errorCode) {}
  // The provider's error code (SQLite's extended result code); 0 when the error is our own.
  int ErrorCode() const { return errorCode_; }
  UnicodeString ClassName() const override { return u"EUniError"; }

 private:
  int errorCode_ = 0;
};

class TCustomUniDataSet;
struct TUniConnectionImpl;
}  // namespace Uni

namespace Data::Sqlite {
class TSQLiteConnection;
class TSQLiteStatement;
}

namespace Uni {

class PLATFORM_API TUniConnection : public TComponent {
  PLATFORM_COMPONENT_CLASS(TUniConnection, TComponent, "TUniConnection")
 public:
  explicit TUniConnection(TComponent* owner);
  // Disconnects (see CommitOnDisconnect).
  ~TUniConnection() override;

  // "SQLite"; a change closes the connection.
  UnicodeString ProviderName() const { return providerName_; }
  void SetProviderName(const UnicodeString& name);
  // The database file; a change closes the connection.
  UnicodeString Database() const { return database_; }
  void SetDatabase(const UnicodeString& database);
  // name=value provider options. "ClientLibrary" is accepted and ignored (the engine is linked).
  TStrings* SpecificOptions() const { return specificOptions_.get(); }
  bool AutoCommit() const { return autoCommit_; }
  void SetAutoCommit(bool v) { autoCommit_ = v; }
  // How Disconnect ends an open transaction: commit when true, else rollback (the default).
  bool CommitOnDisconnect() const { return commitOnDisconnect_; }
  void SetCommitOnDisconnect(bool v) { commitOnDisconnect_ = v; }

  bool Connected() const;
  void SetConnected(bool v);
  // Raises EUniError (unknown provider, no database name, file missing or not a database).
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
  void Attach(TCustomUniDataSet* ds);
  void Detach(TCustomUniDataSet* ds);

  UnicodeString providerName_, database_;
  std::unique_ptr<TStringList> specificOptions_;
  bool autoCommit_ = true, commitOnDisconnect_ = false;
  std::unique_ptr<TUniConnectionImpl> impl_;
  std::vector<TCustomUniDataSet*> dataSets_;
};

// A query dataset: SQL text, ":NAME" parameters, Open for row-returning statements, Execute
// for any statement (one that returns rows leaves the dataset open on them). Rows are read
// whole at open; the dataset is read-only (changes go through statements).
// Field classes follow the declared column types (BOOLEAN gives a TBooleanField).
// While Filtered (Filter over data fields only, no OnFilterRecord, read-only, every column
// with a declared type) only the rows the filter accepts are kept: the others are tested
// on the filter's columns and never read whole. A change of the filter reads the rows
// again (bookmarks stay valid while the statement gives as many rows).
class PLATFORM_API TCustomUniDataSet : public TDataSet {
  PLATFORM_CLASS(TCustomUniDataSet, TDataSet, "TCustomUniDataSet")
 public:
  explicit TCustomUniDataSet(TComponent* owner);
  ~TCustomUniDataSet() override;

  TUniConnection* Connection() const { return connection_; }
  void SetConnection(TUniConnection* c);
  // Changing the text closes the dataset and makes the parameter list anew (values of
  // parameters whose names stay are kept).
  TStrings* SQL() const { return sql_.get(); }
  TParams* Params();
  // Raises EDatabaseError when no parameter has that name.
  TParam* ParamByName(const UnicodeString& name);

  // Runs the statement; a statement that returns rows opens the dataset on them.
  void Execute();
  void ExecSQL() { Execute(); }
  // Rows changed by the last statement that changed rows.
  int RowsAffected() const { return rowsAffected_; }

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  void InternalRefresh() override;
  void FilterChanged() override;
  // While the rows are read through the filter, it reads the statement's row itself.
  bool GetFieldData(Data::Db::TField* field, Variant& value) override;
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  friend class TUniConnection;
  void SQLChanged(System::TObject* sender);
  void ParseSQL();
  // How the rows are read: with the filter applied when it can be, keeping the ids of the
  // rows read before (the same statement read again), and keeping the row at keepOrdinal
  // (1-based position in the result) whatever the filter says.
  struct ReadPlan {
    bool filter = false, keepIds = false;
    int64_t keepOrdinal = 0;
  };
  // Runs the statement; fills the records when it returns rows. True when it does.
  bool Run(bool fillRecords, const ReadPlan& plan);
  bool Run(bool fillRecords);
  // Reads only the rows the filter accepts; false (nothing read) when it cannot apply.
  bool ReadFiltered(Data::Sqlite::TSQLiteConnection& sqlite, const std::vector<Variant>& values, const ReadPlan& plan);
  bool CanReadFiltered() const;
  bool SameColumns(const std::vector<UnicodeString>& names, const std::vector<Data::Db::TFieldType>& types) const;
  void SetColumns(const std::vector<UnicodeString>& names, const std::vector<Data::Db::TFieldType>& types);
  // Reads the rows again with the filter as it is now; the cursor stays on the row at the
  // same position of the result (after the last when fewer come).
  void ReadAgain(bool keepIds);

  TUniConnection* connection_ = nullptr;
  std::unique_ptr<TStringList> sql_;
  std::unique_ptr<TParams> params_;
  bool parsed_ = false, prefetched_ = false;
  UnicodeString positionalSQL_;        // ":NAME" replaced by "?"
  std::vector<UnicodeString> slots_;   // parameter name of each "?"
  int rowsAffected_ = 0;
  bool prefiltered_ = false;  // the rows held are those the filter accepted
  const Data::Sqlite::TSQLiteStatement* reading_ = nullptr;  // the row the filter tests
  int64_t idBase_ = 0;        // the record id of a result's row is idBase_ + its position
  int64_t idCount_ = -1;      // rows in that result
};

class PLATFORM_API TUniQuery : public TCustomUniDataSet {
  PLATFORM_COMPONENT_CLASS(TUniQuery, TCustomUniDataSet, "TUniQuery")
 public:
  explicit TUniQuery(TComponent* owner) : TCustomUniDataSet(owner) {}
};

// Registers the SQLite provider; the provider is built in, so it does nothing else.
class PLATFORM_API TSQLiteUniProvider : public TComponent {
  PLATFORM_COMPONENT_CLASS(TSQLiteUniProvider, TComponent, "TSQLiteUniProvider")
 public:
  explicit TSQLiteUniProvider(TComponent* owner) : TComponent(owner) {}
};

}  // namespace Uni
