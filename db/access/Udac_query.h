// The library's query component: a TUniQuery whose SQL comes from its select builder. The
// builder's settings are published as SQL_ properties; a regenerated statement reopens the
// query in place. Adds counting by a count statement of the connection's dialect, MS SQL
// Server keys from a sequence on insert, master-link parameters written into filter text,
// a fetch progress dialog, a blob-stream hook and lookups by scanning.
#pragma once

#include <memory>

#include "db/access/Db_sqlselectbuilder.h"
#include "platform/data/Data_uniquery.h"
#include "platform/rtl/Rtl_closure.h"
#include "platform/rtl/Rtl_typinfo.h"

namespace DB {
class CDbProgressDialog;
}

namespace UDAC {

class TDB_Query;

// The query, the stream slot (arrives null; left null the platform makes the stream), the
// blob field and the mode.
using FPtr_UDACCreateBlobStream =
    System::TClosure<void(TDB_Query* iQuery, System::Classes::TStream*& oStream, Data::Db::TField* iField,
                          Data::Db::TBlobStreamMode iMode)>;

class TDB_Query : public Uni::TUniQuery {
  // Published: DatabaseName, DoCreateBlobStream, ShowFetchProgressDialog, ShowSQLWaitCursor,
  // RecordCountAccurate, the SQL_ settings of the builder, DefaultValues, GeneratorLinks,
  // KeyLinks, ColumnAttributes; not stored: IB_Connection, DataSource.
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_Query, Uni::TUniQuery, "TDB_Query")
 public:
  using UnicodeString = System::UnicodeString;
  using Variant = System::Variant;
  using TComponent = System::Classes::TComponent;
  using TObject = System::TObject;
  using TStream = System::Classes::TStream;
  using TStrings = System::Classes::TStrings;
  using TStringList = System::Classes::TStringList;
  using TDataSource = Data::Db::TDataSource;
  using TField = Data::Db::TField;
  using TDataEvent = Data::Db::TDataEvent;
  using TBlobStreamMode = Data::Db::TBlobStreamMode;
  using TNotifyEvent = System::Classes::TNotifyEvent;

  explicit TDB_Query(TComponent* owner);
  ~TDB_Query() override;

  // Construction and connection.
  UnicodeString getDatabaseName() const { return DatabaseName; }
  // Stores the name; the connection of the open database registered under it becomes the
  // query's connection. An unknown name keeps the connection.
  void setDatabaseName(UnicodeString name);
  Uni::TUniConnection* getIB_Connection() const { return Connection(); }
  void setIB_Connection(Uni::TUniConnection* connection) { SetConnection(connection); }
  TDataSource* getDataSource() const { return MasterSource(); }
  void setDataSource(TDataSource* source) { SetMasterSource(source); }
  // 0 Firebird, 1 MS SQL Server, 2 other.
  int getSqlDialectTag();

  // State.
  bool IsModifiable();
  bool IsModifying();
  bool IsSQLBuilderUsed();
  int getFetchedRecordCount();
  DB::CSQLSelectBuilder* getSQLBuilder() const { return FSQLBuilder; }

  // Builder bracket and filters.
  void BeginSQLChange();
  bool EndSQLChange(bool keepRecord);
  bool ClearFilter(bool keepRecord);
  UnicodeString GetSelectFilter() const;
  // The WHERE text with the master link's parameter written in as an SQL literal.
  UnicodeString GetSelectFilter2();
  UnicodeString GetSorting() const;
  // The SQL text with the parameter values of a master-detail link written in.
  UnicodeString GetQuery2();
  void AssignSQL(const DB::ASQLSelectBuilder& builder, bool);
  void AssignSQL(TDB_Query* query);
  void AssignSQL_FilterAndOrder(TDB_Query* query);

  UnicodeString getSQL_Table() const;
  void setSQL_Table(UnicodeString value);
  TStrings* getSQL_TableExpr() const;
  void setSQL_TableExpr(TStrings* value);
  TStrings* getSQL_Select() const;
  void setSQL_Select(TStrings* value);
  TStrings* getSQL_CalcFields() const;
  void setSQL_CalcFields(TStrings* value);
  bool getSQL_Distinct() const;
  void setSQL_Distinct(bool value);
  UnicodeString getSQL_Filter() const;
  void setSQL_Filter(UnicodeString value);
  UnicodeString getSQL_Filter2() const;
  void setSQL_Filter2(UnicodeString value);
  bool getSQL_Filtered() const;
  void setSQL_Filtered(bool value);
  UnicodeString getSQL_PrimaryFilter1() const;
  void setSQL_PrimaryFilter1(UnicodeString value);
  UnicodeString getSQL_PrimaryFilter2() const;
  void setSQL_PrimaryFilter2(UnicodeString value);
  UnicodeString getSQL_Grouping() const;
  void setSQL_Grouping(UnicodeString value);
  UnicodeString getSQL_Sorting() const;
  void setSQL_Sorting(UnicodeString value);
  bool getSQL_Sorted() const;
  void setSQL_Sorted(bool value);
  int getSQL_RowCountLimit() const;
  void setSQL_RowCountLimit(int value);
  // Detail field, "=", master field; empty without a link.
  UnicodeString getSQL_MasterLink() const;
  void setSQL_MasterLink(UnicodeString value);

  // Records and counting.
  void CountRecords(int& count, int& total);
  int CountRecords();
  void CreatePersistentFields();
  void Reload();
  void RefreshCurrRec();
  // Opens; true when there is a record.
  bool OpenEx();
  // Scans from the first record; the cursor stays on the match (or at the end).
  bool Locate2(const UnicodeString& fieldName, const Variant& value);
  // The result field of the first record whose key matches; Unassigned when none. The
  // position is kept.
  Variant Lookup2(const UnicodeString& keyField, const Variant& keyValue, const UnicodeString& resultField);
  void setFieldsReadOnly(bool readOnly);
  bool getFieldsReadOnly();
  // Copies the master's value of the master link into a null detail field.
  virtual void GetValuesFromMaster();

  // Update SQL and key generation.
  TStrings* getInsertSQL() const { return UpdateSQL(Uni::stInsert); }
  void setInsertSQL(TStrings* value) { UpdateSQL(Uni::stInsert)->Assign(value); }
  TStrings* getEditSQL() const { return UpdateSQL(Uni::stUpdate); }
  void setEditSQL(TStrings* value) { UpdateSQL(Uni::stUpdate)->Assign(value); }
  TStrings* getDeleteSQL() const { return UpdateSQL(Uni::stDelete); }
  void setDeleteSQL(TStrings* value) { UpdateSQL(Uni::stDelete)->Assign(value); }
  UnicodeString getKeyGenerator() const;
  void setKeyGenerator(UnicodeString value);
  UnicodeString getGeneratorMode() const;
  void setGeneratorMode(UnicodeString value);
  TStrings* getDefaultValues() const { return DefaultValues; }
  void setDefaultValues(TStrings* value) { CopyLines(DefaultValues, value); }
  TStrings* getGeneratorLinks() const { return GeneratorLinks; }
  void setGeneratorLinks(TStrings* value) { CopyLines(GeneratorLinks, value); }
  TStrings* getKeyLinks() const { return KeyLinks; }
  void setKeyLinks(TStrings* value) { CopyLines(KeyLinks, value); }
  TStrings* getColumnAttributes() const { return ColumnAttributes; }
  void setColumnAttributes(TStrings* value) { CopyLines(ColumnAttributes, value); }

  // Flags.
  bool getShowFetchProgressDialog() const { return ShowFetchProgressDialog; }
  void setShowFetchProgressDialog(bool v) { ShowFetchProgressDialog = v; }
  bool getShowSQLWaitCursor() const { return ShowSQLWaitCursor; }
  void setShowSQLWaitCursor(bool v) { ShowSQLWaitCursor = v; }
  bool getRecordCountAccurate() const { return RecordCountAccurate; }
  void setRecordCountAccurate(bool v) { RecordCountAccurate = v; }
  bool getFetchCanceled() const { return FetchCanceled; }
  void setFetchCanceled(bool v) { FetchCanceled = v; }
  FPtr_UDACCreateBlobStream getDoCreateBlobStream() const { return DoCreateBlobStream; }
  void setDoCreateBlobStream(FPtr_UDACCreateBlobStream e) { DoCreateBlobStream = e; }

  // Progress dialog.
  void ShowProgressDialog();
  void HideProgressDialog();
  void DoProgressDialogUserCancel(TObject* sender);
  void DoMaxProgressDialogPosition(TObject* sender);
  DB::CDbProgressDialog* getProgressDialog() const { return FProgressDialog; }

  // The hook's stream when it gives one, else the platform's.
  TStream* CreateBlobStream(TField* field, TBlobStreamMode mode) override;

  // The builder's change callback.
  void DoSQLChange(DB::ASQLSelectBuilder* builder, TStrings* sql, bool keepRecord);

  UnicodeString DatabaseName;
  FPtr_UDACCreateBlobStream DoCreateBlobStream;
  // Called first in the after-insert step and first in the destructor.
  TNotifyEvent OnInserted;
  TNotifyEvent OnDestroying;
  bool ShowFetchProgressDialog = false;
  bool ShowSQLWaitCursor = true;
  // Set by callers when fetching was cancelled; the query only reads it.
  bool FetchCanceled = false;
  // RecordCount is the counted number of records.
  bool RecordCountAccurate = false;

 protected:
  void DataEvent(TDataEvent event, intptr_t info) override;
  void DoAfterInsert() override;
  void DoBeforeOpen() override;
  int GetRecordCount() override;
  void DoOnBeforeFetch(bool& cancel) override;
  void DoOnAfterFetch() override;

  DB::CSQLSelectBuilder* FSQLBuilder = nullptr;
  DB::CDbProgressDialog* FProgressDialog = nullptr;
  TStringList* DefaultValues = nullptr;
  TStringList* GeneratorLinks = nullptr;
  TStringList* KeyLinks = nullptr;
  TStringList* ColumnAttributes = nullptr;

 private:
  static void CopyLines(TStringList* to, TStrings* from);
  // The dialect's count of the current statement (platform count on failure, -1 without a
  // row).
  int CountFirebird();
  int CountMsSqlServer();
  int RunCount(const UnicodeString& sql);
  bool UseBuilderCount();
  UnicodeString SpecificOption(const UnicodeString& name) const;
  void SetSpecificOption(const UnicodeString& name, const UnicodeString& value);
};

// The 1-based position of the first prefix + name that no further name character continues
// (":ID" never matches ":ID2"); 0 when there is none.
int FindWholeName(const System::UnicodeString& text, const System::UnicodeString& prefix,
                  const System::UnicodeString& name);
// Replaces that occurrence by `by`; false when there is none.
bool ReplaceWholeName(System::UnicodeString& text, const System::UnicodeString& prefix,
                      const System::UnicodeString& name, const System::UnicodeString& by);
// A value as an SQL literal: an integer field or integer variant bare, anything else quoted
// with its quotes doubled.
System::UnicodeString SqlLiteralOf(Data::Db::TField* field);
System::UnicodeString SqlLiteralOf(const System::Variant& value);

}  // namespace UDAC

namespace DB {

// The FetchCanceled flag of a TDB_Query; false for any other dataset and for null.
bool FetchCanceled(Data::Db::TDataSet* dataSet);

}  // namespace DB
