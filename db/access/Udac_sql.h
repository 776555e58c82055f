// SQL without a form component: CDSQL runs statements, CCursor (and CQuery) reads a
// forward-only result, CBlob reads and writes one blob column by record ID, CSqlSequence
// reads, increments and sets a Firebird generator or an MS SQL Server sequence. Each object
// owns one component for its lifetime and takes its connection from the constructor, a
// transaction, the registry of named connections or the class-wide default connection.
// Nothing here starts or ends a transaction; errors reach the caller unchanged.
#pragma once

#include <cstdint>
#include <memory>

#include "base/Btl_str_ci64strmap.h"
#include "db/datasets/Db_recordid.h"
#include "platform/data/Data_uniquery.h"
#include "platform/data/Data_unisql.h"

class TUDAC_Database;

namespace DB {
class CSQL;
}

namespace UDAC {

using System::AnsiString;
using System::UnicodeString;
using System::Variant;
using System::Classes::TStream;
using System::Classes::TStrings;
using Data::Db::TField;
using Data::Db::TParam;
using Uni::TUniConnection;
using Uni::TUniQuery;
using Uni::TUniSQL;
using Uni::TUniTransaction;

// A plain SQL name: a letter or "_", then letters, digits, "_" or "$"; dotted parts allowed
// ("dbo.T"). With orderList, a comma-separated list of such names, each optionally followed
// by ASC or DESC.
bool IsPlainSqlName(const UnicodeString& name, bool orderList = false);
// EDatabaseError naming the text unless it is such a name.
void CheckPlainSqlName(const UnicodeString& name, bool orderList = false);

class ADSQL {
 public:
  // The connection of the objects made without one; null until a caller sets it.
  static TUniConnection* DefaultConnection;

 protected:
  ADSQL() = default;
  ADSQL(const ADSQL&) = delete;
  ADSQL& operator=(const ADSQL&) = delete;
  static TUniConnection* Named(const UnicodeString& name);
};

class CDSQL : public ADSQL {
 public:
  CDSQL();
  explicit CDSQL(TUniTransaction* t);
  explicit CDSQL(TUniConnection* c);
  explicit CDSQL(TUDAC_Database* db);
  explicit CDSQL(const UnicodeString& name);
  ~CDSQL();

  TStrings* getSQL() const { return sql_->SQL(); }
  // With the option "SQL Server.DescribeParams" set.
  void Prepare();
  // The statement as set (parameters set by the caller).
  void ExecSQL();
  // The text as the one line of the statement (8-bit texts in the system code page).
  void ExecSQL(const DB::CSQL& sql);
  void ExecSQL(const char* text) { ExecSQL(UnicodeString(AnsiString(text))); }
  void ExecSQL(const System::WideChar* text);
  void ExecSQL(const AnsiString& text) { ExecSQL(UnicodeString(text)); }
  void ExecSQL(const UnicodeString& text);
  void ExecSQL(TStrings* lines);
  // Each line a statement of its own, in order; the first error stops the rest.
  void ExecSQLs(TStrings* lines);

 private:
  void Make(TUniConnection* c, TUniTransaction* t);
  std::unique_ptr<TUniSQL> sql_;
};

class CCursor : public ADSQL {
 public:
  CCursor();
  explicit CCursor(TUniTransaction* t);
  explicit CCursor(TUniConnection* c);
  explicit CCursor(TUDAC_Database* db);
  explicit CCursor(const UnicodeString& name);
  ~CCursor();

  // A fresh query on the same connection: no transaction set, not forward-only.
  void Recreate();
  // True when a row came.
  bool Open();
  void Close();
  // The text as the one line of the statement; true when a row came.
  bool OpenSQL(const DB::CSQL& sql);
  bool OpenSQL(const char* text) { return OpenSQL(UnicodeString(AnsiString(text))); }
  bool OpenSQL(const System::WideChar* text);
  bool OpenSQL(const AnsiString& text) { return OpenSQL(UnicodeString(text)); }
  bool OpenSQL(const UnicodeString& text);
  bool OpenSQL(TStrings* lines);
  bool getEof() const { return query_->Eof(); }
  void Next() { query_->Next(); }
  TField* getField(int index) const { return query_->Fields(index); }
  TField* FieldByName(const UnicodeString& name) const { return query_->FieldByName(name); }
  TStrings* getSQL() const { return query_->SQL(); }
  void Prepare() { query_->Prepare(); }
  TParam* getParam(int index) const { return query_->Params()->Items(index); }
  TUniQuery* Query() const { return query_.get(); }

  // The rows' texts of field appended; the number of lines added.
  int AddSQLValuesTo(TStrings* list, const UnicodeString& sql, const UnicodeString& field);
  // Each line carrying the 64-bit value of idField as its object.
  int AddSQLValuesTo(TStrings* list, const UnicodeString& sql, const UnicodeString& textField,
                     const UnicodeString& idField);
  // The growth of the map's count.
  int AddSQLValuesTo(BTL::CI64StrMap& map, const UnicodeString& sql, const UnicodeString& textField,
                     const UnicodeString& idField);
  // The same after clearing the list or map.
  int GetSQLValues(TStrings* list, const UnicodeString& sql, const UnicodeString& field);
  int GetSQLValues(TStrings* list, const UnicodeString& sql, const UnicodeString& textField,
                   const UnicodeString& idField);
  int GetSQLValues(BTL::CI64StrMap& map, const UnicodeString& sql, const UnicodeString& textField,
                   const UnicodeString& idField);
  // A column of a table, ordered by orderBy unless it is empty. Names must be plain.
  int GetTabValues(TStrings* list, const UnicodeString& table, const UnicodeString& field,
                   const UnicodeString& orderBy);
  // The map cleared and filled with (ID, text) ordered by ID; its count.
  int GetTabValues(BTL::CI64StrMap* map, const UnicodeString& table, const UnicodeString& textField,
                   const UnicodeString& idField);
  void GetIDs(DB::CIDDeque& ids, const UnicodeString& sql, const UnicodeString& field);
  // On the statement already set.
  void GetIDs(DB::CIDDeque& ids, const UnicodeString& field);
  // The texts of the current row's fields, in field order.
  void GetRecordValues(TStrings* list) const;
  // A variant array 0..FieldCount-1 of the row's values; all Null at the end.
  void GetRecordValues(Variant& values) const;
  // The result as delimited lines (system code page, CR LF, no header); the rows written.
  int Export(const UnicodeString& fileName, char delimiter, char quote);

 private:
  void Make(TUniConnection* c, TUniTransaction* t);
  std::unique_ptr<TUniQuery> query_;
};

class CQuery : public CCursor {
 public:
  using CCursor::CCursor;
};

class CBlob {
 public:
  enum EBlobStreamMode { bsmRead = 0, bsmWrite = 1, bsmReadWrite = 2 };

  // Names must be plain.
  CBlob(const UnicodeString& table, const UnicodeString& keyField, const UnicodeString& blobField);
  CBlob(TUniTransaction* t, const UnicodeString& table, const UnicodeString& keyField,
        const UnicodeString& blobField);
  CBlob(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField,
        const UnicodeString& blobField);
  ~CBlob();
  CBlob(const CBlob&) = delete;
  CBlob& operator=(const CBlob&) = delete;

  // Positions on the record; true when it exists.
  bool OpenBlob(int64_t id, bool forWriting);
  // Null when the record does not exist; the caller frees the stream. Writing modes put the
  // record into edit state; the value is written when the stream is freed and the record posted.
  TStream* CreateBlobStream(int64_t id, EBlobStreamMode mode);
  void WriteBlob(int64_t id, TStream* source);
  // False when there is no record or its blob is empty.
  bool ReadBlob(int64_t id, TStream* dest);
  void SetBlob(int64_t id, const UnicodeString& text);
  // Empty when the record does not exist.
  UnicodeString GetBlob(int64_t id);

 private:
  TField* BlobField() const;
  TUniConnection* connection_;
  TUniTransaction* transaction_;
  UnicodeString table_, keyField_, blobField_;
  std::unique_ptr<TUniQuery> query_;
};

class CSqlSequence {
 public:
  // The name must be plain.
  CSqlSequence(TUDAC_Database* db, const UnicodeString& name);
  ~CSqlSequence();
  CSqlSequence(const CSqlSequence&) = delete;
  CSqlSequence& operator=(const CSqlSequence&) = delete;

  int64_t GetValue();
  // Increments by 1; the new value.
  int64_t IncValue();
  // The next increment gives value + 1.
  void SetValue(int64_t value);
  // The statements of the connection's dialect, one list entry per line; nothing for a
  // dialect other than Firebird and MS SQL Server.
  void GetSQL_GetValue(TStrings* lines);
  void GetSQL_IncValue(TStrings* lines);
  void GetSQL_SetValue(TStrings* lines, int64_t value);

 private:
  int Dialect();
  TUDAC_Database* db_;
  UnicodeString name_;
  std::unique_ptr<CCursor> get_, inc_;
  std::unique_ptr<CDSQL> set_;
};

}  // namespace UDAC
