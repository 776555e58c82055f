/*
 * Keeps a query's statement, master link and record count in step with a select builder that the
 * query owns. Settings written through the query go straight to the builder, which reports a
 * changed statement through DoSQLChange; that method swaps the SQL text and link fields while the
 * dataset is closed and puts the old text back on an error. Counting composes a separate count
 * statement and runs it on a temporary cursor, with the platform's own count as the fallback. Both
 * the counting and the readable query texts rest on the name search and literal helpers at the
 * top, which turn a parameter such as :ID into the master's current value.
 */
#include "db/access/Udac_query.h"

#include "db/access/Udac_database.h"
#include "db/access/Udac_dialect.h"
#include "db/access/Udac_sql.h"
#include "db/access/Udac_transaction.h"
#include "db/controls/Db_progressdialog.h"
#include "db/datasets/Db_conflictinfo.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_dbexception.h"
#include "db/datasets/Db_fieldutils.h"
#include "platform/rtl/Rtl_strutils.h"
#include "ui/forms/Btl_busyguards.h"

namespace UDAC {

using System::Sysutils::Exception;
using Data::Db::TParam;

namespace {

// Covers ASCII letters, digits, underscore and dollar; any other character, including an accented
// letter, ends a name for FindWholeName.
bool IsNameChar(System::WideChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c == u'$';
}

bool IsIntegerValue(const System::Variant& v) {
  // The mask strips the array and by-reference flags, leaving the base type to compare. Floating
  // point, currency, boolean and date variants fall through to false and so end up quoted.
  switch (v.VType() & System::varTypeMask) {
    case System::varSmallint:
    case System::varInteger:
    case System::varShortInt:
    case System::varByte:
    case System::varWord:
    case System::varLongWord:
    case System::varInt64:
    case System::varUInt64:
      return true;
    default:
      break;
  }
  return false;
}

}  // namespace

// Only the character after a hit is tested, not the one before, because the prefix marks the
// start. In "A=:ID2 and B=:ID" with prefix ":" and name "ID", the hit at offset 2 is followed by
// "2" and is skipped; the hit at offset 13 ends the text, so the result is 14.
int FindWholeName(const System::UnicodeString& text, const System::UnicodeString& prefix,
                  const System::UnicodeString& name) {
  const System::UnicodeString needle = prefix + name;
  const auto& s = text.str();
  const auto& n = needle.str();
  if (n.empty()) return 0;
  for (size_t at = s.find(n); at != s.npos; at = s.find(n, at + 1)) {
    const size_t end = at + n.size();
    // The length test must come first, since a hit at the very end of the text has no following
    // character to read.
    if (end >= s.size() || !IsNameChar(s[end])) return int(at) + 1;
  }
  return 0;
}

bool ReplaceWholeName(System::UnicodeString& text, const System::UnicodeString& prefix,
                      const System::UnicodeString& name, const System::UnicodeString& by) {
  const int at = FindWholeName(text, prefix, name);
  if (at == 0) return false;
  const int len = prefix.Length() + name.Length();
  // Positions are 1-based. For "X=:ID and Y" with ":ID" replaced by "7", at is 3 and len is 3, so
  // "X=" + "7" + " and Y" is joined. The last count is larger than what remains and SubString
  // clips it.
  text = text.SubString(1, at - 1) + by + text.SubString(at + len, text.Length());
  return true;
}

System::UnicodeString SqlLiteralOf(Data::Db::TField* field) {
  return DB::IsIntegerField(field) ? field->AsString() : System::Sysutils::QuotedStr(field->AsString());
}

System::UnicodeString SqlLiteralOf(const System::Variant& value) {
  // VarToStr turns Null into an empty text, which would come out as a quoted empty string and not
  // as NULL, so callers test for null before they ask for a literal.
  const System::UnicodeString text = System::VarToStr(value);
  return IsIntegerValue(value) ? text : System::Sysutils::QuotedStr(text);
}

namespace {
System::UnicodeString LiteralOf(TParam* param) {
  // A parameter without a declared type is judged by the type of the variant it holds; otherwise
  // the declared type decides.
  if (param->DataType() == Data::Db::ftUnknown) return SqlLiteralOf(param->Value());
  return DB::IsIntegerField(param->DataType()) ? param->AsString() : System::Sysutils::QuotedStr(param->AsString());
}

// The master dataset when it is open and not setting a key.
Data::Db::TDataSet* ReadyMaster(Data::Db::TDataSource* source) {
  Data::Db::TDataSet* master = source ? source->DataSet() : nullptr;
  // While a dataset is in dsSetKey its fields hold the search key being entered, not the current
  // record, so they can't supply link values.
  if (!master || !master->Active() || master->State() == Data::Db::dsSetKey) return nullptr;
  return master;
}

}  // namespace

// A property equal to its Default is left out when the component is streamed, so each Default must
// equal the value a new object starts with; ShowSQLWaitCursor, for one, is true in both places.
// IB_Connection and DataSource are other names for Connection and MasterSource and are not stored.
void TDB_Query::Publish(System::Typinfo::TPublisher<TDB_Query>& p) {
  p.Prop(u"DatabaseName", &TDB_Query::getDatabaseName, &TDB_Query::setDatabaseName);
  p.Prop(u"DoCreateBlobStream", &TDB_Query::getDoCreateBlobStream, &TDB_Query::setDoCreateBlobStream);
  p.Prop(u"ShowFetchProgressDialog", &TDB_Query::getShowFetchProgressDialog, &TDB_Query::setShowFetchProgressDialog)
      .Default(false);
  p.Prop(u"ShowSQLWaitCursor", &TDB_Query::getShowSQLWaitCursor, &TDB_Query::setShowSQLWaitCursor).Default(true);
  p.Prop(u"RecordCountAccurate", &TDB_Query::getRecordCountAccurate, &TDB_Query::setRecordCountAccurate)
      .Default(false);
  p.Prop(u"SQL_Table", &TDB_Query::getSQL_Table, &TDB_Query::setSQL_Table);
  p.Prop(u"SQL_TableExpr", &TDB_Query::getSQL_TableExpr, &TDB_Query::setSQL_TableExpr);
  p.Prop(u"SQL_Select", &TDB_Query::getSQL_Select, &TDB_Query::setSQL_Select);
  p.Prop(u"SQL_CalcFields", &TDB_Query::getSQL_CalcFields, &TDB_Query::setSQL_CalcFields);
  p.Prop(u"SQL_Distinct", &TDB_Query::getSQL_Distinct, &TDB_Query::setSQL_Distinct).Default(false);
  p.Prop(u"SQL_Filter", &TDB_Query::getSQL_Filter, &TDB_Query::setSQL_Filter);
  p.Prop(u"SQL_Filter2", &TDB_Query::getSQL_Filter2, &TDB_Query::setSQL_Filter2);
  p.Prop(u"SQL_Filtered", &TDB_Query::getSQL_Filtered, &TDB_Query::setSQL_Filtered).Default(false);
  p.Prop(u"SQL_PrimaryFilter", &TDB_Query::getSQL_PrimaryFilter1, &TDB_Query::setSQL_PrimaryFilter1);
  p.Prop(u"SQL_PrimaryFilter2", &TDB_Query::getSQL_PrimaryFilter2, &TDB_Query::setSQL_PrimaryFilter2);
  p.Prop(u"SQL_Grouping", &TDB_Query::getSQL_Grouping, &TDB_Query::setSQL_Grouping);
  p.Prop(u"SQL_Sorting", &TDB_Query::getSQL_Sorting, &TDB_Query::setSQL_Sorting);
  p.Prop(u"SQL_Sorted", &TDB_Query::getSQL_Sorted, &TDB_Query::setSQL_Sorted).Default(false);
  p.Prop(u"SQL_RowCountLimit", &TDB_Query::getSQL_RowCountLimit, &TDB_Query::setSQL_RowCountLimit).Default(0);
  p.Prop(u"SQL_MasterLink", &TDB_Query::getSQL_MasterLink, &TDB_Query::setSQL_MasterLink);
  p.Prop(u"DefaultValues", &TDB_Query::getDefaultValues, &TDB_Query::setDefaultValues);
  p.Prop(u"GeneratorLinks", &TDB_Query::getGeneratorLinks, &TDB_Query::setGeneratorLinks);
  p.Prop(u"KeyLinks", &TDB_Query::getKeyLinks, &TDB_Query::setKeyLinks);
  p.Prop(u"ColumnAttributes", &TDB_Query::getColumnAttributes, &TDB_Query::setColumnAttributes);
  p.Prop(u"IB_Connection", &TDB_Query::getIB_Connection, &TDB_Query::setIB_Connection).Stored(false);
  p.Prop(u"DataSource", &TDB_Query::getDataSource, &TDB_Query::setDataSource).Stored(false);
}

TDB_Query::TDB_Query(TComponent* owner) : Uni::TUniQuery(owner) {
  FSQLBuilder = new DB::CSQLSelectBuilder(this);
  DefaultValues = new TStringList();
  GeneratorLinks = new TStringList();
  KeyLinks = new TStringList();
  ColumnAttributes = new TStringList();
  // The callback is connected last, once the lists exist, so DoSQLChange can't reach a half-built
  // query.
  FSQLBuilder->SetOnSQLChange(DB::TSQLChangeEvent(this, &TDB_Query::DoSQLChange));
}

TDB_Query::~TDB_Query() {
  // Handlers run while the builder and the lists still exist, so they can still read the query's
  // settings.
  if (OnDestroying) OnDestroying(this);
  // The dialog's callbacks are bound to this query, so it is stopped before the members are freed.
  HideProgressDialog();
  delete FSQLBuilder;
  FSQLBuilder = nullptr;
  delete DefaultValues;
  delete GeneratorLinks;
  delete KeyLinks;
  delete ColumnAttributes;
}

// Copies the contents, so the caller keeps ownership of its list; a null source empties the
// target.
void TDB_Query::CopyLines(TStringList* to, TStrings* from) {
  if (from)
    to->Assign(from);
  else
    to->Clear();
}

void TDB_Query::setDatabaseName(UnicodeString name) {
  DatabaseName = name;
  if (TUDAC_Database* db = TUDAC_Database::Find(name)) SetConnection(db);
}

int TDB_Query::getSqlDialectTag() { return int(UDAC::GetSqlDialectTag(Connection())); }

bool TDB_Query::IsModifiable() { return Active() && CanModify(); }

bool TDB_Query::IsModifying() { return State() == Data::Db::dsEdit || State() == Data::Db::dsInsert; }

bool TDB_Query::IsSQLBuilderUsed() { return FSQLBuilder->IsUsed(); }

int TDB_Query::getFetchedRecordCount() { return FetchedRecordCount(); }

// ---------------------------------------------------------------------------
// Builder bracket, filters and settings.
void TDB_Query::BeginSQLChange() { FSQLBuilder->BeginSQLChange(); }

bool TDB_Query::EndSQLChange(bool keepRecord) { return FSQLBuilder->EndSQLChange(keepRecord); }

// Groups three builder changes in one bracket, so they are handled as one change. SQL_Filter2 and
// the SQL_Filtered switch keep their values.
bool TDB_Query::ClearFilter(bool keepRecord) {
  BeginSQLChange();
  try {
    FSQLBuilder->setSQL_Filter(UnicodeString());
    FSQLBuilder->setSQL_PrimaryFilter1(UnicodeString());
    FSQLBuilder->setSQL_PrimaryFilter2(UnicodeString());
  } catch (...) {
    // The bracket has to be closed on the error path too, or the builder would be left inside an
    // open change.
    EndSQLChange(keepRecord);
    throw;
  }
  return EndSQLChange(keepRecord);
}

System::UnicodeString TDB_Query::GetSelectFilter() const { return FSQLBuilder->GetSelectFilter(); }

// Works in two stages: first the builder's own link parameter is resolved inside the filter text,
// then the dataset's MasterFields and DetailFields pair is added as a further condition. With
// detail field ORDER_ID, master field ID, an empty filter and a master ID of 42, the first stage
// turns "ORDER_ID=:ID" into "ORDER_ID=42".
System::UnicodeString TDB_Query::GetSelectFilter2() {
  UnicodeString f = FSQLBuilder->GetSelectFilter();
  const UnicodeString& d = FSQLBuilder->MasterLinkField();
  const UnicodeString& m = FSQLBuilder->MasterLinkMasterField();
  if (!d.IsEmpty() && !m.IsEmpty()) {
    if (f.IsEmpty()) f = d + u"=:" + m;
    if (FindWholeName(f, u":", m) > 0) {
      if (Data::Db::TDataSet* master = ReadyMaster(MasterSource())) {
        TField* field = master->FindField(m);
        // A comparison with NULL is never true in SQL, so the equals sign is replaced together
        // with the parameter: "ORDER_ID=:ID" becomes "ORDER_ID IS NULL". A missing master field is
        // treated like a null one.
        if (!field || field->IsNull())
          ReplaceWholeName(f, u"=:", m, u" IS NULL");
        else
          ReplaceWholeName(f, u":", m, SqlLiteralOf(field));
      } else if (Params()->Count() == 1) {
        TParam* p = Params()->Items(0);
        if (p->IsNull())
          ReplaceWholeName(f, u"=:", m, u" IS NULL");
        else
          ReplaceWholeName(f, u":", m, LiteralOf(p));
      }
    }
  }
  Data::Db::TDataSet* master = MasterSource() ? MasterSource()->DataSet() : nullptr;
  const UnicodeString mf = MasterFields(), df = DetailFields();
  // Only a single-field link is handled here; a semicolon in either list means several fields, and
  // the filter is then returned as the first stage left it.
  if (master && !mf.IsEmpty() && !df.IsEmpty() && mf.Pos(u";") == 0 && df.Pos(u";") == 0) {
    UnicodeString c;
    TField* field = master->Active() ? master->FindField(mf) : nullptr;
    if (field && !field->IsNull()) c = df + u"=" + SqlLiteralOf(field);
    if (f.IsEmpty())
      f = c;
    else if (!c.IsEmpty() && c != f)
      f = u"(" + c + u") and (" + f + u")";
  }
  return f;
}

// The sorting text can stay set while sorting is switched off; callers then get an empty text.
System::UnicodeString TDB_Query::GetSorting() const {
  return FSQLBuilder->SQL_Sorted() ? FSQLBuilder->SQL_Sorting() : UnicodeString();
}

// Edits a copy of the statement, so the query keeps its parameters. Without a ready master the
// text comes back with its parameters still in it.
System::UnicodeString TDB_Query::GetQuery2() {
  UnicodeString s = SQL()->Text();
  if (ReadyMaster(MasterSource()) && Params()->Count() > 0) {
    for (int i = 0; i < Params()->Count(); ++i) {
      TParam* p = Params()->Items(i);
      if (p->IsNull())
        ReplaceWholeName(s, u"=:", p->Name(), u" IS NULL ");
      else
        ReplaceWholeName(s, u":", p->Name(), LiteralOf(p));
    }
  }
  return s;
}

// Equal settings leave an open query and its position untouched, unless conflict information still
// has to be updated. Otherwise the query is closed before the builder takes the settings, and
// nothing here opens it again.
void TDB_Query::AssignSQL(const DB::ASQLSelectBuilder& builder, bool) {
  if (FSQLBuilder->IsEqual(builder) && !FSQLBuilder->NeedConflictInfoUpdate()) return;
  Close();
  FSQLBuilder->Assign(builder, false);
}

void TDB_Query::AssignSQL(TDB_Query* query) { AssignSQL(*query->FSQLBuilder, false); }

// Unlike AssignSQL, this compares and copies only the filter and sorting part of the other
// builder.
void TDB_Query::AssignSQL_FilterAndOrder(TDB_Query* query) {
  if (FSQLBuilder->IsFilterAndSortingEqual(*query->FSQLBuilder)) return;
  Close();
  FSQLBuilder->AssignFilterAndSorting(*query->FSQLBuilder, false);
}

// The builder is the sole store for these settings; the query holds no copies. A setter can lead
// to a new statement and a reopen through DoSQLChange, so several changes belong between
// BeginSQLChange and EndSQLChange.
System::UnicodeString TDB_Query::getSQL_Table() const { return FSQLBuilder->SQL_Table(); }
void TDB_Query::setSQL_Table(UnicodeString value) { FSQLBuilder->setSQL_Table(value); }
System::Classes::TStrings* TDB_Query::getSQL_TableExpr() const { return FSQLBuilder->SQL_TableExpr(); }
void TDB_Query::setSQL_TableExpr(TStrings* value) { FSQLBuilder->setSQL_TableExpr(value); }
System::Classes::TStrings* TDB_Query::getSQL_Select() const { return FSQLBuilder->SQL_Select(); }
void TDB_Query::setSQL_Select(TStrings* value) { FSQLBuilder->setSQL_Select(value); }
System::Classes::TStrings* TDB_Query::getSQL_CalcFields() const { return FSQLBuilder->SQL_CalcFields(); }
void TDB_Query::setSQL_CalcFields(TStrings* value) { FSQLBuilder->setSQL_CalcFields(value); }
bool TDB_Query::getSQL_Distinct() const { return FSQLBuilder->SQL_Distinct(); }
void TDB_Query::setSQL_Distinct(bool value) { FSQLBuilder->setSQL_Distinct(value); }
System::UnicodeString TDB_Query::getSQL_Filter() const { return FSQLBuilder->SQL_Filter(); }
void TDB_Query::setSQL_Filter(UnicodeString value) { FSQLBuilder->setSQL_Filter(value); }
System::UnicodeString TDB_Query::getSQL_Filter2() const { return FSQLBuilder->SQL_Filter2(); }
void TDB_Query::setSQL_Filter2(UnicodeString value) { FSQLBuilder->setSQL_Filter2(value); }
bool TDB_Query::getSQL_Filtered() const { return FSQLBuilder->SQL_Filtered(); }
void TDB_Query::setSQL_Filtered(bool value) { FSQLBuilder->setSQL_Filtered(value); }
System::UnicodeString TDB_Query::getSQL_PrimaryFilter1() const { return FSQLBuilder->SQL_PrimaryFilter1(); }
void TDB_Query::setSQL_PrimaryFilter1(UnicodeString value) { FSQLBuilder->setSQL_PrimaryFilter1(value); }
System::UnicodeString TDB_Query::getSQL_PrimaryFilter2() const { return FSQLBuilder->SQL_PrimaryFilter2(); }
void TDB_Query::setSQL_PrimaryFilter2(UnicodeString value) { FSQLBuilder->setSQL_PrimaryFilter2(value); }
System::UnicodeString TDB_Query::getSQL_Grouping() const { return FSQLBuilder->SQL_Grouping(); }
void TDB_Query::setSQL_Grouping(UnicodeString value) { FSQLBuilder->setSQL_Grouping(value); }
System::UnicodeString TDB_Query::getSQL_Sorting() const { return FSQLBuilder->SQL_Sorting(); }
void TDB_Query::setSQL_Sorting(UnicodeString value) { FSQLBuilder->setSQL_Sorting(value); }
bool TDB_Query::getSQL_Sorted() const { return FSQLBuilder->SQL_Sorted(); }
void TDB_Query::setSQL_Sorted(bool value) { FSQLBuilder->setSQL_Sorted(value); }
int TDB_Query::getSQL_RowCountLimit() const { return FSQLBuilder->SQL_RowCountLimit(); }
void TDB_Query::setSQL_RowCountLimit(int value) { FSQLBuilder->setSQL_RowCountLimit(value); }
System::UnicodeString TDB_Query::getSQL_MasterLink() const { return FSQLBuilder->getSQL_MasterLink(); }
void TDB_Query::setSQL_MasterLink(UnicodeString value) { FSQLBuilder->setSQL_MasterLink(value); }

// ---------------------------------------------------------------------------
// SQL change.
void TDB_Query::DoSQLChange(DB::ASQLSelectBuilder* builder, TStrings* sql, bool keepRecord) {
  // The guards are released in reverse order, so the cursor guard finishes while the controls are
  // still disabled, and they are enabled last.
  DB::CDisableControls controls(this);
  UDAC::CCursorProtector cursor(this, keepRecord);
  BTL::CHourGlassCursorSQLWait wait(true);
  auto setLink = [&] {
    // Each link field is set only when it differs, which spares the dataset a needless link
    // change.
    if (DetailFields() != builder->MasterLinkField()) SetDetailFields(builder->MasterLinkField());
    if (MasterFields() != builder->MasterLinkMasterField()) SetMasterFields(builder->MasterLinkMasterField());
  };
  // An unchanged statement needs no closing; only the link may have moved.
  if (sql->Equals(SQL())) {
    setLink();
    return;
  }
  // Text and open state are saved before anything changes, since the error path needs both.
  const UnicodeString oldSQL = SQL()->Text();
  const bool wasActive = Active();
  try {
    // This guard lives only inside the try block, so the text, the link and the conflict data all
    // change while the query is closed, and the guard has already ended when the handler below
    // runs.
    DB::CDeactivateDataSet closed(this);
    SQL()->Assign(sql);
    setLink();
    if (builder->IsConflictInfoSupported())
      DB::CConflictInfo::Get()->UpdateConflictFieldOf(this, builder->ConflictInfoIncluded());
  } catch (Exception&) {
    SQL()->SetText(oldSQL);
    try {
      SetActive(wasActive);
    } catch (Exception&) {
      // The first error is the one to report.
    }
    throw;
  }
}

// ---------------------------------------------------------------------------
// Counting.
bool TDB_Query::UseBuilderCount() {
  return !FSQLBuilder->SQL_Table().IsEmpty() && (Params()->Count() == 0 || !FSQLBuilder->MasterLinkField().IsEmpty());
}

// Runs on a cursor of its own, so the query's position and fetched records are not disturbed.
int TDB_Query::RunCount(const UnicodeString& sql) {
  try {
    UDAC::CCursor cursor(Connection());
    Uni::TUniQuery* q = cursor.Query();
    // The master is attached first and the query's own parameter values are copied afterwards, so
    // a value held by this query wins for a parameter of the same name.
    if (MasterSource() && MasterSource()->DataSet()) q->SetMasterSource(MasterSource());
    q->SQL()->SetText(sql);
    // Parameters of a wrapped statement take the query's values.
    for (int i = 0; i < q->Params()->Count(); ++i) {
      TParam* p = q->Params()->Items(i);
      if (TParam* own = Params()->FindParam(p->Name())) p->Assign(*own);
    }
    if (!cursor.Open()) return -1;
    return cursor.getField(0)->AsInteger();
  } catch (Exception&) {
    // The qualified call goes to the platform's count; a plain GetRecordCount would come back here
    // when RecordCountAccurate is set and recurse.
    return TCustomUniDataSet::GetRecordCount();
  }
}

int TDB_Query::CountFirebird() {
  if (UseBuilderCount()) {
    UnicodeString sql = u"select count(*) from " + FSQLBuilder->SQL_Table();
    const UnicodeString f = GetSelectFilter2();
    if (!f.IsEmpty()) sql += u" where " + f;
    return RunCount(sql);
  }
  // The line break after the statement matters: if the text ends in a "--" comment, the closing
  // bracket would otherwise become part of that comment.
  return RunCount(u"select count(*) from (\n" + SQL()->Text() + u"\n) ");
}

int TDB_Query::CountMsSqlServer() {
  UnicodeString sql;
  if (UseBuilderCount()) {
    sql = u"select count(*)\nfrom " + FSQLBuilder->SQL_Table();
    const UnicodeString f = GetSelectFilter2();
    if (!f.IsEmpty()) sql += u"\nwhere " + f;
  } else {
    // The statement is taken apart, not wrapped, because SQL Server rejects an ORDER BY in a
    // derived table that has no TOP or OFFSET. With no FROM part there is nothing to count from
    // and the platform's count is used.
    const Uni::TSelectParts parts = Uni::ParseSelectParts(SQL()->Text());
    if (parts.From.IsEmpty()) return TCustomUniDataSet::GetRecordCount();
    sql = u"select count(*)\nfrom " + parts.From;
    if (!parts.Where.IsEmpty()) sql += u"\nwhere " + parts.Where;
  }
  return RunCount(sql);
}

// total is the number of matching records and count is that number capped by the row limit. With
// QueryRecCount on, the platform's figure is used and no statement is composed here. A dialect
// other than Firebird takes the SQL Server path.
void TDB_Query::CountRecords(int& count, int& total) {
  BTL::CHourGlassCursorSQLWait wait(true);
  if (Options().QueryRecCount)
    total = TCustomUniDataSet::GetRecordCount();
  else
    total = getSqlDialectTag() == DB::sdFirebird ? CountFirebird() : CountMsSqlServer();
  count = total;
  const int limit = FSQLBuilder->SQL_RowCountLimit();
  // With a limit of 100, a total of 250 gives a count of 100, while a total of 40 leaves both at
  // 40. Zero means no limit.
  if (limit != 0 && limit < total) count = limit;
}

int TDB_Query::CountRecords() {
  int count = 0, total = 0;
  CountRecords(count, total);
  return count;
}

// With RecordCountAccurate set, every read of the record count can run a statement on the server,
// so avoid reading it in a loop.
int TDB_Query::GetRecordCount() {
  return RecordCountAccurate ? CountRecords() : TCustomUniDataSet::GetRecordCount();
}

// ---------------------------------------------------------------------------
// Records.
void TDB_Query::CreatePersistentFields() {
  // Existing fields stop the method, so a second call makes no duplicates and fields made earlier
  // are kept.
  if (FieldCount() > 0) return;
  FieldDefs().Update();
  for (int i = 0; i < FieldDefs().Count(); ++i) FieldDefs().Items(i).CreateField(this);
}

void TDB_Query::Reload() {
  if (Active()) Refresh();
}

void TDB_Query::RefreshCurrRec() {
  // Brings the underlying cursor to the active record first; otherwise the refresh could apply to
  // another buffered row.
  UpdateCursorPos();
  RefreshRecord();
}

bool TDB_Query::OpenEx() {
  // Open does nothing on a query that is already open, so the result then depends on the current
  // position.
  Open();
  return !Eof();
}

bool TDB_Query::Locate2(const UnicodeString& fieldName, const Variant& value) {
  // An unknown field name raises here, before the cursor has moved. The field object follows the
  // cursor, so one lookup serves the whole scan.
  TField* field = FieldByName(fieldName);
  First();
  while (!Eof()) {
    if (field->AsVariant() == value) return true;
    Next();
  }
  return false;
}

// An Unassigned result means no match, while Null means a record was found whose result field is
// null.
System::Variant TDB_Query::Lookup2(const UnicodeString& keyField, const Variant& keyValue,
                                   const UnicodeString& resultField) {
  Variant result;
  // The guard puts the position back on leaving, also after an exception; the result is read
  // before that, while the cursor is still on the match.
  DB::CBookmarkAndBusy keep(this);
  if (Locate2(keyField, keyValue)) result = FieldByName(resultField)->AsVariant();
  return result;
}

void TDB_Query::setFieldsReadOnly(bool readOnly) { DB::SetFieldsReadOnly(this, readOnly); }

bool TDB_Query::getFieldsReadOnly() { return DB::GetFieldsReadOnly(this); }

void TDB_Query::GetValuesFromMaster() {
  const UnicodeString& d = FSQLBuilder->MasterLinkField();
  const UnicodeString& m = FSQLBuilder->MasterLinkMasterField();
  if (d.IsEmpty()) return;
  Data::Db::TDataSet* master = ReadyMaster(MasterSource());
  if (!master) return;
  TField* from = master->FindField(m);
  TField* to = FindField(d);
  // Only a null detail field is filled, so a value already entered is kept. A field missing on
  // either side makes the call do nothing.
  if (from && to && to->IsNull()) DB::UpdateValue(to, from->AsVariant());
}

// ---------------------------------------------------------------------------
// Key generation and provider options.
System::UnicodeString TDB_Query::SpecificOption(const UnicodeString& name) const {
  return SpecificOptions()->Values(name);
}

void TDB_Query::SetSpecificOption(const UnicodeString& name, const UnicodeString& value) {
  SpecificOptions()->SetValues(name, value);
}

// The option names carry the InterBase prefix, yet DoAfterInsert reads these same two options for
// SQL Server keys.
System::UnicodeString TDB_Query::getKeyGenerator() const { return SpecificOption(u"InterBase.KeyGenerator"); }
void TDB_Query::setKeyGenerator(UnicodeString value) { SetSpecificOption(u"InterBase.KeyGenerator", value); }
System::UnicodeString TDB_Query::getGeneratorMode() const { return SpecificOption(u"InterBase.GeneratorMode"); }
void TDB_Query::setGeneratorMode(UnicodeString value) { SetSpecificOption(u"InterBase.GeneratorMode", value); }

// OnInserted runs before the key is generated, so a handler can set its own key and the null test
// below then leaves it alone. The inherited step comes last, and its handlers see the finished
// key.
void TDB_Query::DoAfterInsert() {
  if (OnInserted) OnInserted(this);
  const UnicodeString keyFields = KeyFields();
  if (!keyFields.IsEmpty() && getSqlDialectTag() == DB::sdMsSqlServer && !getKeyGenerator().IsEmpty() &&
      getGeneratorMode() == u"gmInsert") {
    // KeyFields is used here as the name of one field.
    TField* key = FieldByName(keyFields);
    if (key->IsNull()) {
      UDAC::CCursor cursor(Connection());
      // SQL Server does not take a sequence value back, so cancelling the new record leaves a gap
      // in the numbers.
      if (cursor.OpenSQL(u"SELECT NEXT VALUE FOR " + getKeyGenerator() + u";"))
        key->SetAsLargeInt(cursor.getField(0)->AsLargeInt());
    }
  }
  Uni::TUniQuery::DoAfterInsert();
}

void TDB_Query::DoBeforeOpen() {
  // The connection's setting is copied at each opening and before the inherited step, so a
  // BeforeOpen handler can still change it for this query.
  if (Connection()) SetAutoCommit(Connection()->AutoCommit());
  Uni::TUniQuery::DoBeforeOpen();
}

// ---------------------------------------------------------------------------
// Platform hooks.
System::Classes::TStream* TDB_Query::CreateBlobStream(TField* field, TBlobStreamMode mode) {
  TStream* stream = nullptr;
  // The caller of CreateBlobStream frees the stream, so a handler must hand over one it no longer
  // owns.
  if (DoCreateBlobStream) DoCreateBlobStream(this, stream, field, mode);
  return stream ? stream : Uni::TUniQuery::CreateBlobStream(field, mode);
}

void TDB_Query::DoOnBeforeFetch(bool& cancel) { Uni::TUniQuery::DoOnBeforeFetch(cancel); }

void TDB_Query::DoOnAfterFetch() { Uni::TUniQuery::DoOnAfterFetch(); }

void TDB_Query::DataEvent(TDataEvent event, intptr_t info) {
  // The inherited handling goes first, so the dataset has dealt with the event before the dialog
  // is taken down.
  Uni::TUniQuery::DataEvent(event, info);
  if (event == Data::Db::deUpdateState || event == Data::Db::deCheckBrowseMode) HideProgressDialog();
}

// ---------------------------------------------------------------------------
// Progress dialog.
void TDB_Query::ShowProgressDialog() {
  DB::CDbProgressDialog* dialog = DB::CDbProgressDialog::Get()->Prepare(this);
  // No dialog is available for this request; the query carries on without one.
  // ShowFetchProgressDialog is not read here, so that decision lies with the caller.
  if (!dialog) return;
  FProgressDialog = dialog;
  dialog->setOnUserCancel(FPtr_ControlButtonClick(this, &TDB_Query::DoProgressDialogUserCancel));
  dialog->setOnMaxPosition(FPtr_ControlButtonClick(this, &TDB_Query::DoMaxProgressDialogPosition));
  dialog->Show();
}

void TDB_Query::HideProgressDialog() {
  // The dialog may have passed to another requester since, and must then be left running. The
  // pointer is dropped either way, and a second call finds null and does nothing.
  if (FProgressDialog && FProgressDialog->Requester() == this) FProgressDialog->Stop();
  FProgressDialog = nullptr;
}

void TDB_Query::DoProgressDialogUserCancel(TObject*) {
  // Stops the dialog but keeps the pointer and leaves the FetchCanceled flag as it is.
  if (FProgressDialog && FProgressDialog->Requester() == this) FProgressDialog->Stop();
}

void TDB_Query::DoMaxProgressDialogPosition(TObject*) { HideProgressDialog(); }

}  // namespace UDAC

namespace DB {

bool FetchCanceled(Data::Db::TDataSet* dataSet) {
  // The cast gives null for a null pointer as well as for another dataset type, so one test covers
  // both.
  auto* query = dynamic_cast<UDAC::TDB_Query*>(dataSet);
  return query && query->FetchCanceled;
}

}  // namespace DB
