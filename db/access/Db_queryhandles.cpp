/*
 * Runs SQL through shared query components and through prepared single-record statements. A CQuery
 * counts its copies in the query component's Tag, and the last handle to let go frees the
 * component; its methods check the names they build into SQL, then hand the query to the library's
 * free functions. The record operators put their SQL text together when constructed and touch the
 * database only when first prepared or executed, after which values are set by name through the
 * parameter map. Both halves read a static set elsewhere: the template query for default handles,
 * and the default database for operators made without a name. An operator set owns four operators
 * over one table and frees those already built when a later one raises.
 */
#include "db/access/Db_queryhandles.h"

#include <memory>
#include <vector>

#include "db/access/Db_queryutils.h"
#include "db/access/Udac_database.h"
#include "db/access/Udac_query.h"
#include "db/access/Udac_sql.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_fieldlists.h"
#include "db/datasets/Db_parammap.h"
#include "db/datasets/Db_realquery.h"

namespace DB {

using Data::Db::EDatabaseError;
using Data::Db::TBlobStreamMode;
using Data::Db::TField;

namespace {

// Bytes moved per read when a stream is copied, 1 MiB; the buffer lives on the heap for the length
// of one copy.
constexpr int kCopyBuffer = 1048576;

// Digits only, with a minus sign for negative ids, and the full 64-bit range: 5000000000 stays
// "5000000000" and is not cut to 32 bits.
UnicodeString Decimal(int64_t id) { return UnicodeString(static_cast<long long>(id)); }

// Rewinds the source but not the target, so the bytes land at the target's current position. A
// source of 3 MiB and 17 bytes takes three full reads and one of 17; the next read returns 0 and
// ends the loop.
void CopyWhole(TStream* from, TStream* to) {
  from->SetPosition(0);
  std::vector<char> buffer(kCopyBuffer);
  for (;;) {
    const int n = from->Read(buffer.data(), kCopyBuffer);
    if (n <= 0) break;
    to->WriteBuffer(buffer.data(), n);
  }
}

}  // namespace

// Narrows the library's own name test to one dot: "dbo.T" has one and passes, "a.b.c" has two and
// fails. The index starts at 1, as UnicodeString counts its characters from 1.
bool IsPlainName(const UnicodeString& name) {
  if (!UDAC::IsPlainSqlName(name)) return false;
  int dots = 0;
  for (int i = 1; i <= name.Length(); ++i)
    if (name[i] == u'.') ++dots;
  return dots <= 1;
}

// Every method that builds SQL from names calls this first, because a name goes into the text
// unquoted and cannot be passed as a parameter.
void CheckPlainName(const UnicodeString& name) {
  if (!IsPlainName(name)) throw EDatabaseError(u"Invalid SQL name: '" + name + u"'");
}

// ---------------------------------------------------------------------------
UDAC::TDB_Query* CQuery::smQuery = nullptr;

// Makes a separate query that copies the template's settings; the template's own Tag is not
// touched. A handler added to the template later does not reach queries already made.
CQuery::CQuery() {
  UDAC::TDB_Query* t = smQuery;
  if (!t) throw EDatabaseError(u"No template query for a query handle");
  // Held by the unique_ptr until the last setter has run, so an exception on the way frees the
  // half-configured query.
  auto q = std::make_unique<UDAC::TDB_Query>(nullptr);
  q->setDatabaseName(t->getDatabaseName());
  q->SetConnection(t->Connection());
  q->SetBeforeOpen(t->BeforeOpen());
  q->SetAfterOpen(t->AfterOpen());
  q->SetBeforeClose(t->BeforeClose());
  q->SetAfterClose(t->AfterClose());
  q->SetBeforeInsert(t->BeforeInsert());
  q->SetAfterInsert(t->AfterInsert());
  q->SetBeforeEdit(t->BeforeEdit());
  q->SetAfterEdit(t->AfterEdit());
  q->SetBeforePost(t->BeforePost());
  q->SetAfterPost(t->AfterPost());
  q->SetBeforeCancel(t->BeforeCancel());
  q->SetAfterCancel(t->AfterCancel());
  q->SetBeforeDelete(t->BeforeDelete());
  q->SetAfterDelete(t->AfterDelete());
  q->SetBeforeScroll(t->BeforeScroll());
  q->SetAfterScroll(t->AfterScroll());
  q->SetOnNewRecord(t->OnNewRecord());
  q->SetOnCalcFields(t->OnCalcFields());
  q->SetOnEditError(t->OnEditError());
  q->SetOnPostError(t->OnPostError());
  q->SetOnDeleteError(t->OnDeleteError());
  q->SetOnFilterRecord(t->OnFilterRecord());
  q->SetBeforeFetch(t->BeforeFetch());
  q->SetAfterFetch(t->AfterFetch());
  Query = q.release();
  // A new component has Tag 0, so this makes the count 1 for this handle.
  Retain();
}

// Only the connection is set here; the database name is not filled in as it is from a template.
CQuery::CQuery(Uni::TUniConnection* connection) {
  if (!connection) throw EDatabaseError(u"No database connection for a query handle");
  Query = new UDAC::TDB_Query(nullptr);
  Query->SetConnection(connection);
  Retain();
}

// Shares the component, so opening or closing through one copy is seen by all the others. A copy
// of a released handle holds null and counts nothing.
CQuery::CQuery(const CQuery& other) : Query(other.Query) { Retain(); }

CQuery& CQuery::operator=(const CQuery& other) {
  UDAC::TDB_Query* next = other.Query;
  // The new query is counted before the old one is released. On self-assignment the count goes 1,
  // 2, 1; the other way round it would reach 0 and free the query still being assigned.
  if (next) next->SetTag(next->Tag() + 1);
  Release();
  Query = next;
  return *this;
}

CQuery::~CQuery() { Release(); }

// The count is the component's Tag, so other code must not use the Tag of a query held by a
// handle.
void CQuery::Retain() {
  if (Query) Query->SetTag(Query->Tag() + 1);
}

void CQuery::Release() {
  if (!Query) return;
  Query->SetTag(Query->Tag() - 1);
  if (Query->Tag() <= 0) delete Query;
  // The handle forgets the query even when other copies keep it alive, so a second Release, or the
  // destructor after a manual one, does nothing.
  Query = nullptr;
}

void CQuery::Post() { PostTable(Query); }
// The DB:: prefix is needed: without it the name would find the member functions, which hide the
// free functions of the same name.
void CQuery::ExecSQL(const UnicodeString& sql) { DB::ExecSQL(Query, sql); }
void CQuery::ExecSQL(TStrings* lines) { DB::ExecSQL(Query, lines); }
void CQuery::ExecSQLs(TStrings* lines) { DB::ExecSQLs(Query, lines); }

// Takes a complete statement and passes it on as it is; the name checks belong to the overloads
// that build the text.
bool CQuery::OpenSQL(const UnicodeString& sql, bool forUpdate) { return DB::OpenSQL(Query, sql, forUpdate); }

// The select, filter and sorting arguments are pieces of SQL and not names, so the plain-name rule
// applies to the table alone.
bool CQuery::OpenSQL(const UnicodeString& table, const UnicodeString& select, const UnicodeString& filter,
                     const UnicodeString& sorting, bool forUpdate) {
  CheckPlainName(table);
  return DB::OpenSQL(Query, table, select, filter, sorting, forUpdate);
}

// For table T, key ID and id 42 the text is "select * from T where ID = 42".
bool CQuery::OpenSQL(const UnicodeString& table, const UnicodeString& keyField, int64_t id, bool forUpdate) {
  CheckPlainName(table);
  CheckPlainName(keyField);
  return OpenSQL(u"select * from " + table + u" where " + keyField + u" = " + Decimal(id), forUpdate);
}

int CQuery::GetSQLValues(BTL::CI64StrMap& map, const UnicodeString& table, const UnicodeString& valueField,
                         const UnicodeString& keyField) {
  return GetSQLValues(&map, table, valueField, keyField);
}

int CQuery::GetSQLValues(BTL::CI64StrMap* map, const UnicodeString& table, const UnicodeString& valueField,
                         const UnicodeString& keyField) {
  CheckPlainName(table);
  CheckPlainName(keyField);
  return DB::GetSQLValues(Query, map, table, valueField, keyField);
}

int CQuery::GetSQLValues(TStrings* list, const UnicodeString& table, const UnicodeString& textField,
                         const UnicodeString& idField) {
  CheckPlainName(table);
  // An empty id field would fail the name check, yet it is allowed here and handed on, so it skips
  // the check.
  if (!idField.IsEmpty()) CheckPlainName(idField);
  return DB::GetSQLValues(Query, list, table, textField, idField);
}

TStringList* CQuery::GetDataFieldNames(const UnicodeString& table) {
  CheckPlainName(table);
  // Closed before its statement is replaced; whatever the query was showing is gone after this
  // call.
  Query->Close();
  TStrings* sql = Query->SQL();
  // Brackets the clear and the add as one change, so change handlers do not react to an empty
  // statement in between.
  sql->BeginUpdate();
  sql->Clear();
  sql->Add(u"select * from " + table);
  sql->EndUpdate();
  Query->Open();
  auto names = std::make_unique<TStringList>();
  for (int i = 0; i < Query->FieldCount(); ++i) {
    TField* f = Query->Fields(i);
    // A query with predefined fields can also hold calculated and lookup fields, which are no
    // columns of the table.
    if (f->FieldKind() == Data::Db::fkData) names->Add(f->FieldName());
  }
  Query->Close();
  return names.release();
}

TStream* CQuery::CreateBlobStream(const UnicodeString& table, const UnicodeString& keyField, int64_t id,
                                  const UnicodeString& blobField, TBlobStreamMode mode) {
  // All three names are checked before the query is closed, so a bad name leaves the open
  // selection as it was.
  CheckPlainName(table);
  CheckPlainName(keyField);
  CheckPlainName(blobField);
  // Written back, the record is found by its key.
  Query->Close();
  // For reading, the key fields are emptied, so that a key left from an earlier write on this
  // query does not stay behind.
  Query->SetKeyFields(mode == Data::Db::bmRead ? UnicodeString() : keyField);
  // The key is selected along with the blob because the write-back needs its value to find the
  // record.
  if (!OpenSQL(u"select " + keyField + u", " + blobField + u" from " + table + u" where " + keyField + u" = " +
               Decimal(id)))
    return nullptr;
  if (mode != Data::Db::bmRead) Query->Edit();
  // The stream works on the current record of this query, so the query must stay open on it, and a
  // handle must keep it alive, until the stream is freed.
  return Query->CreateBlobStream(Query->FieldByName(blobField), mode);
}

// The stream writes the field when it is freed, so it goes before the post.
void CQuery::WriteBlob(const UnicodeString& table, const UnicodeString& keyField, int64_t id,
                       const UnicodeString& blobField, TStream* source) {
  std::unique_ptr<TStream> blob(CreateBlobStream(table, keyField, id, blobField, Data::Db::bmWrite));
  if (!blob) return;
  // A null source skips the copy, but the stream is still freed and Post still called.
  if (source) CopyWhole(source, blob.get());
  blob.reset();
  Post();
}

bool CQuery::ReadBlob(const UnicodeString& table, const UnicodeString& keyField, int64_t id,
                      const UnicodeString& blobField, TStream* destination) {
  std::unique_ptr<TStream> blob(CreateBlobStream(table, keyField, id, blobField, Data::Db::bmRead));
  if (!blob || blob->Size() == 0) return false;
  // With a null destination the call only tells whether the blob holds anything.
  if (destination) CopyWhole(blob.get(), destination);
  return true;
}

void CQuery::SetBlob(const UnicodeString& table, const UnicodeString& keyField, int64_t id,
                     const UnicodeString& blobField, const UnicodeString& text) {
  std::unique_ptr<TStream> blob(CreateBlobStream(table, keyField, id, blobField, Data::Db::bmWrite));
  if (!blob) return;
  // Two bytes per UTF-16 unit and no terminator: 9 characters give 18 bytes. The length is widened
  // to 64 bits before doubling, so long texts do not overflow an int.
  if (text.Length() > 0) blob->WriteBuffer(text.c_str(), System::Int64(text.Length()) * 2);
  blob.reset();
  Post();
}

// ---------------------------------------------------------------------------
TUDAC_Database* ARecordOperator::Database = nullptr;

UnicodeString DefaultDatabaseName() {
  return ARecordOperator::Database ? ARecordOperator::Database->DatabaseName() : UnicodeString();
}

// The default name is copied at construction; changing the static later affects only operators
// made afterwards.
ARecordOperator::ARecordOperator() : DatabaseName(DefaultDatabaseName()) {}

// A null query leaves the name empty and does not fall back to the default database.
ARecordOperator::ARecordOperator(TDB_RealQuery* query) {
  if (query) DatabaseName = query->getDatabaseName();
}

ARecordOperator::ARecordOperator(const UnicodeString& databaseName) : DatabaseName(databaseName) {}

ARecordOperator::~ARecordOperator() {
  // The map goes first, as it was built on the parameters the query owns.
  delete ParamMap;
  delete Query;
}

void ARecordOperator::CreateDataSet() {
  // Later calls keep the prepared statement, so changing SQL or DatabaseName after the first one
  // has no effect.
  if (Query) return;
  auto q = std::make_unique<UDAC::TDB_Query>(nullptr);
  q->setDatabaseName(DatabaseName);
  q->SQL()->Add(SQL);
  q->Prepare();
  auto map = std::make_unique<CParamMap>(q->Params());
  // Both members are set only after preparing and mapping have succeeded. If either raises, both
  // stay null and the next call starts again.
  Query = q.release();
  ParamMap = map.release();
}

// Parameter values stay in the query between runs, so a caller resets just those that change. Rows
// of a select are read by opening Query instead.
void ARecordOperator::Execute() {
  CreateDataSet();
  Query->ExecSQL();
}

namespace {

// The list's first name, then the others each behind the separator, each as the piece
// gives it. The first entry is read first, so an empty list raises the list's error.
template <class Piece>
UnicodeString JoinNames(TStrings* names, const UnicodeString& separator, Piece piece) {
  // Names A and B with separator ", " and the parameter piece give ":A, :B".
  UnicodeString text = piece(names->Strings(0));
  for (int i = 1; i < names->Count(); ++i) text += separator + piece(names->Strings(i));
  return text;
}

void CheckNames(const UnicodeString& table, std::initializer_list<TStrings*> lists) {
  // Reading the first entry of each list makes an empty list raise before any name is checked, so
  // the list error wins when both faults are present.
  for (TStrings* list : lists) (void)list->Strings(0);
  CheckPlainName(table);
  for (TStrings* list : lists)
    for (int i = 0; i < list->Count(); ++i) CheckPlainName(list->Strings(i));
}

UnicodeString Same(const UnicodeString& n) { return n; }
UnicodeString Param(const UnicodeString& n) { return u":" + n; }
// Updates use this form without blanks for the set part and the key part alike, while delete and
// select put blanks around the equals sign.
UnicodeString Assign(const UnicodeString& n) { return n + u"=:" + n; }
UnicodeString Condition(const UnicodeString& n) { return n + u" = :" + n; }

}  // namespace

// ---------------------------------------------------------------------------
CRecordInsertOp::CRecordInsertOp(TDB_RealQuery* query) : ARecordOperator(query) { Init(query); }
CRecordInsertOp::CRecordInsertOp(const UnicodeString& table, TStrings* columns) { Init(table, columns); }
CRecordInsertOp::CRecordInsertOp(const UnicodeString& databaseName, const UnicodeString& table, TStrings* columns)
    : ARecordOperator(databaseName) {
  Init(table, columns);
}

// Lists the query's modifiable fields, so a read-only field is left out of both halves: ID and
// NAME give "insert into T (ID,NAME) values (:ID,:NAME)".
void CRecordInsertOp::Init(TDB_RealQuery* query) {
  CDBFieldList fields(query, CDBFieldList::efkCanModify);
  SQL = u"insert into " + query->getSQL_Table() + u" (" + fields.getCommaText() + u") values (" +
        fields.GetParamCommaText(u":") + u")";
}

void CRecordInsertOp::Init(const UnicodeString& table, TStrings* columns) {
  CheckNames(table, {columns});
  SQL = u"insert into " + table + u" (" + JoinNames(columns, u", ", Same) + u") values (" +
        JoinNames(columns, u", ", Param) + u")";
}

// ---------------------------------------------------------------------------
CRecordUpdateOp::CRecordUpdateOp(TDB_RealQuery* query) : ARecordOperator(query) { Init(query); }
CRecordUpdateOp::CRecordUpdateOp(const UnicodeString& table, TStrings* columns, TStrings* keys) {
  Init(table, columns, keys);
}
CRecordUpdateOp::CRecordUpdateOp(const UnicodeString& databaseName, const UnicodeString& table, TStrings* columns,
                                 TStrings* keys)
    : ARecordOperator(databaseName) {
  Init(table, columns, keys);
}

void CRecordUpdateOp::Init(TDB_RealQuery* query) {
  CDBFieldList fields(query, CDBFieldList::efkCanModify);
  if (fields.size() == 0) throw EDatabaseError(u"No modifiable field for an update statement");
  // The first modifiable field serves as the key, so the key must come first in the query. Its
  // name is copied before the entry is deleted, which keeps it out of the set part.
  const UnicodeString key = fields.getField(0)->FieldName();
  fields.Delete(0);
  SQL = u"update " + query->getSQL_Table() + u" set " + fields.GetUpdateText(u":") + u" where " + key + u"=:" + key;
}

// A name in both lists appears twice, as in "set ID=:ID,NAME=:NAME where ID=:ID"; the one value
// set by name serves both places, so such an update cannot change the key.
void CRecordUpdateOp::Init(const UnicodeString& table, TStrings* columns, TStrings* keys) {
  CheckNames(table, {columns, keys});
  SQL = u"update " + table + u" set " + JoinNames(columns, u",", Assign) + u" where " +
        JoinNames(keys, u" and ", Assign);
}

// ---------------------------------------------------------------------------
CRecordDeleteOp::CRecordDeleteOp(TDB_RealQuery* query) : ARecordOperator(query) { Init(query); }
CRecordDeleteOp::CRecordDeleteOp(const UnicodeString& table, TStrings* keys) { Init(table, keys); }
CRecordDeleteOp::CRecordDeleteOp(const UnicodeString& databaseName, const UnicodeString& table, TStrings* keys)
    : ARecordOperator(databaseName) {
  Init(table, keys);
}

void CRecordDeleteOp::Init(TDB_RealQuery* query) {
  if (query->FieldCount() == 0) throw EDatabaseError(u"No field for a delete statement");
  // Takes the query's first field whether or not it can be modified, unlike the update, which
  // takes the first modifiable one. Both name the same key only when the first field is writable.
  const UnicodeString key = query->Fields(0)->FieldName();
  SQL = u"delete from " + query->getSQL_Table() + u" where " + key + u"=:" + key;
}

// Several keys are joined with "and", so K1 and K2 give "where K1 = :K1 and K2 = :K2".
void CRecordDeleteOp::Init(const UnicodeString& table, TStrings* keys) {
  CheckNames(table, {keys});
  SQL = u"delete from " + table + u" where " + JoinNames(keys, u" and ", Condition);
}

// ---------------------------------------------------------------------------
CRecordSelectOp::CRecordSelectOp(TDB_RealQuery* query) : ARecordOperator(query) { Init(query); }
CRecordSelectOp::CRecordSelectOp(const UnicodeString& table, TStrings* columns, TStrings* keys) {
  Init(table, columns, keys);
}
CRecordSelectOp::CRecordSelectOp(const UnicodeString& databaseName, const UnicodeString& table, TStrings* columns,
                                 TStrings* keys)
    : ARecordOperator(databaseName) {
  Init(table, columns, keys);
}

// Copies the statement text as it stands now; a later change to the query's SQL does not reach the
// operator.
void CRecordSelectOp::Init(TDB_RealQuery* query) { SQL = query->SQL()->Text(); }

void CRecordSelectOp::Init(const UnicodeString& table, TStrings* columns, TStrings* keys) {
  CheckNames(table, {columns, keys});
  SQL = u"select " + JoinNames(columns, u", ", Same) + u" from " + table + u" where " +
        JoinNames(keys, u" and ", Condition);
}

// ---------------------------------------------------------------------------
CRecordOperatorSet::CRecordOperatorSet(TDB_RealQuery* query) {
  // The destructor does not run for an object whose constructor raises, so the operators built so
  // far are freed here. The members start as null, which makes freeing a partly built set work.
  try {
    InsertOp = new CRecordInsertOp(query);
    UpdateOp = new CRecordUpdateOp(query);
    DeleteOp = new CRecordDeleteOp(query);
    SelectOp = new CRecordSelectOp(query);
  } catch (...) {
    Free();
    throw;
  }
}

// Looks the default name up once, so all four operators get the same one.
CRecordOperatorSet::CRecordOperatorSet(const UnicodeString& table, TStrings* columns, TStrings* keys)
    : CRecordOperatorSet(DefaultDatabaseName(), table, columns, keys) {}

CRecordOperatorSet::CRecordOperatorSet(const UnicodeString& databaseName, const UnicodeString& table,
                                       TStrings* columns, TStrings* keys) {
  try {
    // With columns but an empty key list the insert operator is built and the update operator
    // raises; the insert operator is then freed and the list error passed on.
    InsertOp = new CRecordInsertOp(databaseName, table, columns);
    UpdateOp = new CRecordUpdateOp(databaseName, table, columns, keys);
    DeleteOp = new CRecordDeleteOp(databaseName, table, keys);
    SelectOp = new CRecordSelectOp(databaseName, table, columns, keys);
  } catch (...) {
    Free();
    throw;
  }
}

CRecordOperatorSet::~CRecordOperatorSet() { Free(); }

void CRecordOperatorSet::Free() {
  delete InsertOp;
  delete UpdateOp;
  delete DeleteOp;
  delete SelectOp;
  InsertOp = nullptr;
  UpdateOp = nullptr;
  DeleteOp = nullptr;
  SelectOp = nullptr;
}

// If one statement fails to prepare, those before it stay prepared, and a repeated call passes
// over them.
void CRecordOperatorSet::Prepare() {
  InsertOp->Prepare();
  UpdateOp->Prepare();
  DeleteOp->Prepare();
}

}  // namespace DB
