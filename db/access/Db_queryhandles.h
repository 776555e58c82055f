// Query handles and record operators. A CQuery shares one query component between its
// copies (the count lives in the component's Tag) and runs statements, selections, value
// lists and single-blob reads and writes through it. The record operators are prepared
// single-record statements with ":name" parameters, built from a query's fields or from
// lists of column names.
// Table, key and blob names must be plain names (one dotted pair at most); anything else
// raises EDatabaseError naming it before a statement runs. Database errors pass through.
#pragma once

#include <cstdint>

#include "base/Btl_str_ci64strmap.h"
#include "platform/data/Data_uniquery.h"

class TUDAC_Database;

namespace UDAC {
class TDB_Query;
}

namespace DB {

class CParamMap;
class TDB_RealQuery;

using System::UnicodeString;
using System::Classes::TStream;
using System::Classes::TStringList;
using System::Classes::TStrings;

// A name fit to go into SQL text as it is: letters, digits, "_" and "$", starting with a
// letter or "_", with at most one "." between two such parts.
bool IsPlainName(const UnicodeString& name);
// EDatabaseError naming the text unless IsPlainName.
void CheckPlainName(const UnicodeString& name);

class CQuery {
 public:
  // The template of the default constructor.
  static UDAC::TDB_Query* smQuery;

  // A new query with the template's database name, connection and event handlers (not the
  // refresh events). EDatabaseError without a template.
  CQuery();
  // A new query on the connection, no handlers. EDatabaseError for null.
  explicit CQuery(Uni::TUniConnection* connection);
  CQuery(const CQuery& other);
  CQuery& operator=(const CQuery& other);
  ~CQuery();

  void Retain();
  // At a count of 0 or below the query is freed.
  void Release();

  // A pending insert posted; an edit posted when modified, else cancelled.
  void Post();
  void ExecSQL(const UnicodeString& sql);
  void ExecSQL(TStrings* lines);
  void ExecSQLs(TStrings* lines);
  // True when a record came; the flag changes nothing.
  bool OpenSQL(const UnicodeString& sql, bool forUpdate = false);
  bool OpenSQL(const UnicodeString& table, const UnicodeString& select, const UnicodeString& filter,
               const UnicodeString& sorting, bool forUpdate = false);
  // "select * from " table " where " key " = " id.
  bool OpenSQL(const UnicodeString& table, const UnicodeString& keyField, int64_t id, bool forUpdate = false);
  int GetSQLValues(BTL::CI64StrMap& map, const UnicodeString& table, const UnicodeString& valueField,
                   const UnicodeString& keyField);
  int GetSQLValues(BTL::CI64StrMap* map, const UnicodeString& table, const UnicodeString& valueField,
                   const UnicodeString& keyField);
  int GetSQLValues(TStrings* list, const UnicodeString& table, const UnicodeString& textField,
                   const UnicodeString& idField);
  // The names of the table's data fields in order (the caller owns the list). The query
  // keeps "select * from " table as its SQL.
  TStringList* GetDataFieldNames(const UnicodeString& table);

  // A stream on the blob of the record (the caller owns it); null when there is no such
  // record. A mode other than bmRead puts the record into edit state; the value is written
  // when the stream is freed.
  TStream* CreateBlobStream(const UnicodeString& table, const UnicodeString& keyField, int64_t id,
                            const UnicodeString& blobField, Data::Db::TBlobStreamMode mode);
  // The whole source into the blob, posted. Nothing when there is no such record.
  void WriteBlob(const UnicodeString& table, const UnicodeString& keyField, int64_t id, const UnicodeString& blobField,
                 TStream* source);
  // The blob appended to the destination; false (destination untouched) when there is no
  // such record or the blob is empty.
  bool ReadBlob(const UnicodeString& table, const UnicodeString& keyField, int64_t id, const UnicodeString& blobField,
                TStream* destination);
  // The text's UTF-16 code units as the blob's bytes, posted.
  void SetBlob(const UnicodeString& table, const UnicodeString& keyField, int64_t id, const UnicodeString& blobField,
               const UnicodeString& text);

  UDAC::TDB_Query* Query = nullptr;
};

// The name of ARecordOperator::Database; empty without one.
UnicodeString DefaultDatabaseName();

// A prepared single-record statement.
class ARecordOperator {
 public:
  // The default database connection.
  static TUDAC_Database* Database;

  // The default database's name.
  ARecordOperator();
  explicit ARecordOperator(TDB_RealQuery* query);
  explicit ARecordOperator(const UnicodeString& databaseName);
  ARecordOperator(const ARecordOperator&) = delete;
  ARecordOperator& operator=(const ARecordOperator&) = delete;
  virtual ~ARecordOperator();

  // Once: the query on the database with SQL as its statement, prepared, and the map of
  // its parameters.
  void CreateDataSet();
  void Prepare() { CreateDataSet(); }
  // Runs the statement with the parameter values set (prepared first when it is not yet).
  void Execute();

  UnicodeString DatabaseName;
  UnicodeString SQL;
  UDAC::TDB_Query* Query = nullptr;
  CParamMap* ParamMap = nullptr;
};

// The list forms raise the string list's index error for an empty list.
class CRecordInsertOp : public ARecordOperator {
 public:
  explicit CRecordInsertOp(TDB_RealQuery* query);
  CRecordInsertOp(const UnicodeString& table, TStrings* columns);
  CRecordInsertOp(const UnicodeString& databaseName, const UnicodeString& table, TStrings* columns);
  void Init(TDB_RealQuery* query);
  void Init(const UnicodeString& table, TStrings* columns);
};

class CRecordUpdateOp : public ARecordOperator {
 public:
  explicit CRecordUpdateOp(TDB_RealQuery* query);
  CRecordUpdateOp(const UnicodeString& table, TStrings* columns, TStrings* keys);
  CRecordUpdateOp(const UnicodeString& databaseName, const UnicodeString& table, TStrings* columns, TStrings* keys);
  void Init(TDB_RealQuery* query);
  void Init(const UnicodeString& table, TStrings* columns, TStrings* keys);
};

class CRecordDeleteOp : public ARecordOperator {
 public:
  explicit CRecordDeleteOp(TDB_RealQuery* query);
  CRecordDeleteOp(const UnicodeString& table, TStrings* keys);
  CRecordDeleteOp(const UnicodeString& databaseName, const UnicodeString& table, TStrings* keys);
  void Init(TDB_RealQuery* query);
  void Init(const UnicodeString& table, TStrings* keys);
};

class CRecordSelectOp : public ARecordOperator {
 public:
  explicit CRecordSelectOp(TDB_RealQuery* query);
  CRecordSelectOp(const UnicodeString& table, TStrings* columns, TStrings* keys);
  CRecordSelectOp(const UnicodeString& databaseName, const UnicodeString& table, TStrings* columns, TStrings* keys);
  void Init(TDB_RealQuery* query);
  void Init(const UnicodeString& table, TStrings* columns, TStrings* keys);
};

// Insert (columns), update (columns, keys), delete (keys) and select (columns, keys).
class CRecordOperatorSet {
 public:
  explicit CRecordOperatorSet(TDB_RealQuery* query);
  CRecordOperatorSet(const UnicodeString& table, TStrings* columns, TStrings* keys);
  CRecordOperatorSet(const UnicodeString& databaseName, const UnicodeString& table, TStrings* columns,
                     TStrings* keys);
  CRecordOperatorSet(const CRecordOperatorSet&) = delete;
  CRecordOperatorSet& operator=(const CRecordOperatorSet&) = delete;
  ~CRecordOperatorSet();

  // Insert, update and delete; the select operator prepares on its own.
  void Prepare();

  CRecordInsertOp* InsertOp = nullptr;
  CRecordUpdateOp* UpdateOp = nullptr;
  CRecordDeleteOp* DeleteOp = nullptr;
  CRecordSelectOp* SelectOp = nullptr;

 private:
  void Free();
};

}  // namespace DB
