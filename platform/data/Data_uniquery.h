// A query dataset over a TUniConnection.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/data/Data_uni.h"

namespace Uni {

enum TStatementType { stQuery, stInsert, stUpdate, stDelete, stLock, stRefresh };
// lmPessimistic locks a record when editing starts (the lock statement); lmOptimistic
// writes a record only while it still holds the values read (all of them in the WHERE).
enum TLockMode { lmNone, lmPessimistic, lmOptimistic };
// When a record is read again from the database (the refresh statement).
enum TRefreshOption { roAfterInsert, roAfterUpdate, roBeforeEdit };
using TRefreshOptions = System::Set<TRefreshOption, roAfterInsert, roBeforeEdit>;

struct PLATFORM_API TUniDataSetOptions {
  // RecordCount runs a count statement over the query instead of counting the rows read.
  bool QueryRecCount = false;
};

// A select's parts at the outer level: the texts after FROM and after WHERE (trimmed,
// empty when missing), and where WHERE's condition ends (1-based, before GROUP BY, HAVING,
// ORDER BY, ...; past the end when nothing follows). Quotes, comments and brackets are
// skipped.
struct PLATFORM_API TSelectParts {
  UnicodeString From, Where;
  int FromStart = 0, WhereStart = 0, ConditionEnd = 0;
};
PLATFORM_API TSelectParts ParseSelectParts(const UnicodeString& sql);

// Program text put into the SQL where "&NAME" stands (never outside input: it is not
// quoted).
class PLATFORM_API TMacro {
 public:
  explicit TMacro(const UnicodeString& name) : name_(name) {}
  UnicodeString Name() const { return name_; }
  UnicodeString Value() const { return value_; }
  void SetValue(const UnicodeString& v);
  UnicodeString AsString() const { return value_; }
  void SetAsString(const UnicodeString& v) { SetValue(v); }
  // An inactive macro puts nothing in.
  bool Active() const { return active_; }
  void SetActive(bool v);

 private:
  friend class TMacros;
  friend class TCustomUniDataSet;
  UnicodeString name_, value_;
  bool active_ = true;
  class TMacros* owner_ = nullptr;
};

class PLATFORM_API TMacros {
 public:
  TMacros() = default;
  TMacros(const TMacros&) = delete;
  TMacros& operator=(const TMacros&) = delete;
  int Count() const { return int(items_.size()); }
  TMacro* Items(int i) const { return items_.at(size_t(i)).get(); }
  TMacro* FindMacro(const UnicodeString& name) const;
  // Raises EDatabaseError "Macro 'X' not found".
  TMacro* MacroByName(const UnicodeString& name) const;

 private:
  friend class TMacro;
  friend class TCustomUniDataSet;
  std::vector<std::unique_ptr<TMacro>> items_;
  std::function<void()> changed_;
};

using TBeforeFetchEvent = System::TClosure<void(Data::Db::TDataSet* DataSet, bool& Cancel)>;
using TAfterFetchEvent = System::TClosure<void(Data::Db::TDataSet* DataSet)>;

// A query dataset: SQL text, ":NAME" parameters, Open for row-returning statements, Execute
// for any statement (one that returns rows leaves the dataset open on them). Rows are read
// whole at open, FetchRows at a time between the fetch events (DoOnBeforeFetch may stop
// the reading).
// Field classes follow the declared column types (BOOLEAN gives a TBooleanField).
// While Filtered (Filter over data fields only, no OnFilterRecord, read-only, every column
// with a declared type) only the rows the filter accepts are kept: the others are tested
// on the filter's columns and never read whole. A change of the filter reads the rows
// again (bookmarks stay valid while the statement gives as many rows).
//
// Editing: the dataset is read-only until it is given somewhere to write: an update
// statement (SQLInsert, SQLUpdate, SQLDelete), KeyFields or UpdatingTable. Statements not
// given are made for UpdatingTable (else the first table after FROM), names quoted, the
// record found by KeyFields (by all its non-blob values without them, or with lmOptimistic).
// In a given statement ":NAME" is the field's new value and ":OLD_NAME" its value as read.
// Values always go as parameters. A write that finds no record raises EUniError.
// With CachedUpdates the changes wait in a cache: ApplyUpdates sends them (in a transaction
// of its own when none runs; on failure nothing counts as sent and the cache stays),
// CommitUpdates forgets the cache, CancelUpdates puts back the records of the changes not
// sent.
// With MasterSource, parameters named like the MasterFields take the master's values, and
// DetailFields (else) add "detail = master" conditions; the dataset reads its rows again
// when the master moves to another record.
class PLATFORM_API TCustomUniDataSet : public TDataSet {
  PLATFORM_CLASS(TCustomUniDataSet, TDataSet, "TCustomUniDataSet")
 public:
  explicit TCustomUniDataSet(TComponent* owner);
  ~TCustomUniDataSet() override;

  TUniConnection* Connection() const { return connection_; }
  void SetConnection(TUniConnection* c);
  // The transaction the dataset's statements belong to. A connection runs one transaction
  // at a time, so the statements run in the connection's, whichever is set.
  TUniTransaction* Transaction() const { return transaction_; }
  void SetTransaction(TUniTransaction* t);
  // Changing the text closes the dataset and makes the parameter list anew (values of
  // parameters whose names stay are kept).
  TStrings* SQL() const { return sql_.get(); }
  TParams* Params();
  // Raises EDatabaseError when no parameter has that name.
  TParam* ParamByName(const UnicodeString& name);
  // "&NAME" macros of the SQL text (a change of a value closes the dataset).
  TMacros* Macros();
  TMacro* MacroByName(const UnicodeString& name);

  // Runs the statement; a statement that returns rows opens the dataset on them.
  void Execute();
  void ExecSQL() { Execute(); }
  // Rows changed by the last statement that changed rows.
  int RowsAffected() const { return rowsAffected_; }
  // The statement is prepared once and kept (over Close) until Unprepare or a change of
  // the SQL text or of the connection.
  void Prepare();
  void Unprepare();
  bool Prepared() const { return prepared_ != nullptr; }

  // Update statements by kind (stInsert, stUpdate, stDelete, stLock, stRefresh).
  TStrings* UpdateSQL(TStatementType kind) const;
  TStrings* SQLInsert() const { return UpdateSQL(stInsert); }
  TStrings* SQLUpdate() const { return UpdateSQL(stUpdate); }
  TStrings* SQLDelete() const { return UpdateSQL(stDelete); }
  TStrings* SQLLock() const { return UpdateSQL(stLock); }
  TStrings* SQLRefresh() const { return UpdateSQL(stRefresh); }
  void SetSQLInsert(TStrings* v) { UpdateSQL(stInsert)->Assign(v); }
  void SetSQLUpdate(TStrings* v) { UpdateSQL(stUpdate)->Assign(v); }
  void SetSQLDelete(TStrings* v) { UpdateSQL(stDelete)->Assign(v); }
  void SetSQLLock(TStrings* v) { UpdateSQL(stLock)->Assign(v); }
  void SetSQLRefresh(TStrings* v) { UpdateSQL(stRefresh)->Assign(v); }
  // ";"-separated fields that find a record.
  UnicodeString KeyFields() const { return keyFields_; }
  void SetKeyFields(const UnicodeString& v);
  UnicodeString UpdatingTable() const { return updatingTable_; }
  void SetUpdatingTable(const UnicodeString& v);
  // The table the made statements write to: UpdatingTable, else the first table of FROM.
  UnicodeString TargetTable();

  bool ReadOnly() const { return readOnlyAsked_; }
  void SetReadOnly(bool v);
  // The statement may only read: the provider refuses one that writes (EUniError; SQLite
  // when preparing it, Firebird runs it in a read-only transaction). Also makes the dataset
  // read-only. A change unprepares the statement.
  bool ReadOnlyStatement() const { return readOnlyStatement_; }
  void SetReadOnlyStatement(bool v);
  TLockMode LockMode() const { return lockMode_; }
  void SetLockMode(TLockMode v) { lockMode_ = v; }
  TRefreshOptions RefreshOptions() const { return refreshOptions_; }
  void SetRefreshOptions(TRefreshOptions v) { refreshOptions_ = v; }
  // Inserts and updates read the record's values back in the same statement (RETURNING).
  bool DMLRefresh() const { return dmlRefresh_; }
  void SetDMLRefresh(bool v) { dmlRefresh_ = v; }
  // Reads the current record again (the refresh statement); EUniError when it has gone.
  void RefreshRecord();

  bool CachedUpdates() const { return cachedUpdates_; }
  // Switching off with changes not sent raises EUniError.
  void SetCachedUpdates(bool v);
  // Changes not sent.
  bool UpdatesPending() const;
  void ApplyUpdates();
  void CommitUpdates();
  void CancelUpdates();

  Data::Db::TDataSource* MasterSource() const;
  void SetMasterSource(Data::Db::TDataSource* source);
  UnicodeString MasterFields() const { return masterFields_; }
  void SetMasterFields(const UnicodeString& v);
  UnicodeString DetailFields() const { return detailFields_; }
  void SetDetailFields(const UnicodeString& v);

  // Forward only: the rows are read a batch (FetchRows) at a time as the cursor moves on,
  // and the rows behind are dropped; moving back finds nothing. Such a dataset is read-only.
  bool UniDirectional() const { return uniDirectional_; }
  void SetUniDirectional(bool v);
  // Rows read in one go between the fetch events (at least 1).
  int FetchRows() const { return fetchRows_; }
  void SetFetchRows(int v) { fetchRows_ = v < 1 ? 1 : v; }
  TUniDataSetOptions& Options() { return options_; }
  // Options for the provider as name=value lines ("InterBase.KeyGenerator"); kept with the
  // dataset.
  TStrings* SpecificOptions() const { return specificOptions_.get(); }
  // Kept with the dataset (true by default); its statements run as the connection's
  // AutoCommit says.
  bool AutoCommit() const { return autoCommit_; }
  void SetAutoCommit(bool v) { autoCommit_ = v; }
  // Rows read by the last open or refresh so far (before the filter).
  int FetchedRecordCount() const { return int(idCount_ < 0 ? 0 : idCount_); }
  TBeforeFetchEvent BeforeFetch() const { return beforeFetch_; }
  void SetBeforeFetch(TBeforeFetchEvent e) { beforeFetch_ = e; }
  TAfterFetchEvent AfterFetch() const { return afterFetch_; }
  void SetAfterFetch(TAfterFetchEvent e) { afterFetch_ = e; }

  System::TMetaClass* GetFieldClass(Data::Db::TFieldType type) override;
  // By the column's type as the provider declared it (ftUnknown when it did not).
  System::TMetaClass* GetFieldClass(Data::Db::TFieldDef* def) override;
  virtual System::TMetaClass* GetFieldClass(Data::Db::TFieldType type, int dataType);

 protected:
  // Before each FetchRows rows (cancel stops the reading) and after the last.
  virtual void DoOnBeforeFetch(bool& cancel);
  virtual void DoOnAfterFetch();
  int GetRecordCount() override;
  Data::Db::TGetResult GetRecord(Data::Db::TRecordBuffer buffer, Data::Db::TGetMode mode, bool doCheck) override;
  void InternalLast() override;
  void InternalOpen() override;
  void InternalClose() override;
  void InternalRefresh() override;
  void InternalEdit() override;
  void InternalPost() override;
  void InternalDelete() override;
  void FilterChanged() override;
  // While the rows are read through the filter, it reads the statement's row itself.
  bool GetFieldData(Data::Db::TField* field, Variant& value) override;
  // Stored values are read in place except while the filter tests a statement row.
  bool FilterReadsStoredValues() const override { return !reading_; }
  void Notification(TComponent* component, System::Classes::TOperation operation) override;
  // The SELECT the dataset runs while its SQL is empty (TUniTable).
  virtual UnicodeString DefaultSQL() { return UnicodeString(); }
  // A dataset that knows its table is writable without more.
  virtual bool KnowsTable() const { return false; }
  // The statement text changed otherwise than through SQL.
  void Reparse();

 private:
  friend class TUniConnection;
  // The connection closes: the dataset closes and gives back its statements.
  void ConnectionClosing();
  class MasterLink;
  struct CachedChange {
    TStatementType kind;
    int64_t id;
    std::vector<Variant> oldValues;
    int64_t beforeId = 0;  // deletes: the row that followed
    bool applied = false;
  };
  void SQLChanged(System::TObject* sender);
  void UpdateSQLChanged(System::TObject* sender);
  void ParseSQL();
  void MacroChanged();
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
  std::vector<Variant> StatementValues();
  TProviderStatement& Statement(std::unique_ptr<TProviderStatement>& once);
  // A statement of the connection, read-only when ReadOnlyStatement is set.
  std::unique_ptr<TProviderStatement> PrepareOwn(const UnicodeString& sql);
  // Reads only the rows the filter accepts; false (nothing read) when it cannot apply.
  bool ReadFiltered(TProviderStatement& st, const std::vector<Variant>& values, const ReadPlan& plan);
  bool CanReadFiltered() const;
  bool SameColumns(const std::vector<UnicodeString>& names, const std::vector<Data::Db::TFieldType>& types) const;
  void SetColumns(const std::vector<UnicodeString>& names, const std::vector<Data::Db::TFieldType>& types);
  // Reads the rows again with the filter as it is now; the cursor stays on the row at the
  // same position of the result (after the last when fewer come).
  void ReadAgain(bool keepIds);
  // Editing.
  void UpdateWritable();
  std::vector<Variant> BufferValues();
  // FieldDefs positions that find a record.
  std::vector<int> WhereColumns();
  // Runs a change of that kind for a record with those values; the values a RETURNING or
  // the refresh statement read back go into *back. False when a refresh finds nothing.
  bool WriteRecord(TStatementType kind, const std::vector<Variant>& oldValues, const std::vector<Variant>& newValues,
                   std::vector<Variant>* back);
  // Reads the record with those values again; false when it has gone.
  bool ReadRecord(const std::vector<Variant>& values, std::vector<Variant>& out);
  void ResyncAt(int64_t id);
  bool FetchMore();
  void EndForwardRead();
  void MasterChanged();
  std::vector<Variant> MasterValues() const;
  UnicodeString StatementText();

  TUniConnection* connection_ = nullptr;
  TUniTransaction* transaction_ = nullptr;
  std::unique_ptr<TStringList> sql_;
  std::unique_ptr<TParams> params_;
  TMacros macros_;
  bool parsed_ = false, prefetched_ = false;
  UnicodeString positionalSQL_;        // ":NAME" replaced by "?"
  std::vector<UnicodeString> slots_;   // parameter name of each "?"
  int detailSlots_ = 0;                // "?" of the detail conditions, after the others
  int rowsAffected_ = 0;
  bool prefiltered_ = false;  // the rows held are those the filter accepted
  const TProviderStatement* reading_ = nullptr;  // the row the filter tests
  int64_t idBase_ = 0;        // the record id of a result's row is idBase_ + its position
  int64_t idCount_ = -1;      // rows in that result
  std::unique_ptr<TProviderStatement> prepared_;
  bool uniDirectional_ = false;
  TProviderStatement* forward_ = nullptr;  // the statement a forward read goes on with
  std::unique_ptr<TProviderStatement> forwardOnce_;
  std::unique_ptr<TStringList> updateSQL_[stRefresh + 1];
  UnicodeString keyFields_, updatingTable_, masterFields_, detailFields_;
  bool readOnlyAsked_ = false, cachedUpdates_ = false, dmlRefresh_ = false, readOnlyStatement_ = false;
  TLockMode lockMode_ = lmNone;
  TRefreshOptions refreshOptions_;
  TUniDataSetOptions options_;
  std::unique_ptr<TStringList> specificOptions_;
  bool autoCommit_ = true;
  int fetchRows_ = 25;
  int64_t countQueried_ = -1;  // QueryRecCount: the count, and the records held then
  int countHeld_ = 0;
  std::vector<CachedChange> cache_;
  std::unique_ptr<MasterLink> masterLink_;
  std::vector<Variant> masterValues_;  // the master's values the rows were read for
  TBeforeFetchEvent beforeFetch_;
  TAfterFetchEvent afterFetch_;
};

class PLATFORM_API TUniQuery : public TCustomUniDataSet {
  PLATFORM_COMPONENT_CLASS(TUniQuery, TCustomUniDataSet, "TUniQuery")
 public:
  explicit TUniQuery(TComponent* owner) : TCustomUniDataSet(owner) {}
};

// A table's rows ("SELECT * FROM" the table, quoted) while SQL is empty; writable.
class PLATFORM_API TUniTable : public TCustomUniDataSet {
  PLATFORM_COMPONENT_CLASS(TUniTable, TCustomUniDataSet, "TUniTable")
 public:
  explicit TUniTable(TComponent* owner) : TCustomUniDataSet(owner) {}
  UnicodeString TableName() const { return tableName_; }
  // Closes the table.
  void SetTableName(const UnicodeString& name);

 protected:
  UnicodeString DefaultSQL() override;
  bool KnowsTable() const override { return !tableName_.IsEmpty(); }

 private:
  UnicodeString tableName_;
};

}  // namespace Uni
