/*
 * Wraps a statement component and a query component so that callers can work from SQL text alone,
 * and builds blob access and sequences on top of them. Statement and cursor constructors reduce
 * their different sources to one connection and one transaction, which Make sets on a new
 * component. The cursor's list, map and ID fillers share one loop: open, test for the end, read,
 * step on. Names cannot be sent as parameters, so those the code joins into SQL itself are checked
 * against a narrow grammar first. Blob and sequence objects build their queries on first use and
 * keep them for later calls.
 */
#include "db/access/Udac_sql.h"

#include <algorithm>

#include "base/Btl_str_utilitiesw.h"
#include "db/access/Db_sql.h"
#include "db/access/Udac_database.h"
#include "io/Btl_strm_stream.h"
#include "ui/forms/Btl_busyguards.h"

namespace UDAC {

using Data::Db::EDatabaseError;

namespace {

constexpr int kBlockSize = 1048576;

// ASCII only: accented letters, quotes, brackets and blanks all fail, so a quoted identifier does
// not count as a plain name.
bool IsNameStart(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool IsNameChar(char16_t c) { return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'$'; }

// A dotted name from i on; i ends after it. False when none starts there.
bool ScanName(const std::u16string_view s, size_t& i) {
  // Each pass reads one part. For "dbo.T" the first stops at the dot and steps over it, the second
  // reads T and returns true; "dbo." fails because a part must follow the dot. On false, i may
  // already have moved.
  for (;;) {
    if (i >= s.size() || !IsNameStart(s[i])) return false;
    while (i < s.size() && IsNameChar(s[i])) ++i;
    if (i >= s.size() || s[i] != u'.') return true;
    ++i;
  }
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

void SkipBlanks(const std::u16string_view s, size_t& i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = char16_t(x - 32);
    if (y >= u'a' && y <= u'z') y = char16_t(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Each value replaces the first "%s" still in the text, and surplus values are dropped. The search
// restarts at the beginning, so a value must not contain "%s" itself; the callers pass checked
// names, in which "%" cannot occur.
UnicodeString Filled(const UnicodeString& format, std::initializer_list<UnicodeString> values) {
  UnicodeString text = format;
  for (const UnicodeString& v : values) {
    const int at = text.Pos(u"%s");
    if (at == 0) break;
    text = text.SubString(1, at - 1) + v + text.SubString(at + 2, text.Length());
  }
  return text;
}

}  // namespace

bool IsPlainSqlName(const UnicodeString& name, bool orderList) {
  const std::u16string_view s(name.c_str(), size_t(name.Length()));
  size_t i = 0;
  // No blank is skipped in this mode, so " T" and "T " both fail, as does an empty text.
  if (!orderList) return ScanName(s, i) && i == s.size();
  for (;;) {
    // One pass per list item. In "A, B desc" the first pass reads A and steps over the comma, the
    // second reads B, accepts desc and ends. "A," fails because a name must follow the comma, and
    // "A B" because B is no direction.
    SkipBlanks(s, i);
    if (!ScanName(s, i)) return false;
    SkipBlanks(s, i);
    size_t j = i;
    while (j < s.size() && IsNameChar(s[j])) ++j;
    const std::u16string_view word = s.substr(i, j - i);
    // An empty word means that the end, a comma or a foreign character follows the name; the two
    // tests below decide which.
    if (!word.empty()) {
      if (!EqualsNoCase(word, u"ASC") && !EqualsNoCase(word, u"DESC")) return false;
      i = j;
      SkipBlanks(s, i);
    }
    if (i == s.size()) return true;
    if (s[i] != u',') return false;
    ++i;
  }
}

void CheckPlainSqlName(const UnicodeString& name, bool orderList) {
  if (!IsPlainSqlName(name, orderList)) throw EDatabaseError(u"Invalid SQL name: '" + name + u"'");
}

// ---------------------------------------------------------------------------
TUniConnection* ADSQL::DefaultConnection = nullptr;

TUniConnection* ADSQL::Named(const UnicodeString& name) { return TUDAC_Database::Find(name); }

// ---------------------------------------------------------------------------
CDSQL::CDSQL() { Make(DefaultConnection, nullptr); }
// A null transaction gives an object without a connection instead of a null dereference here.
// Otherwise the component gets both the transaction and that transaction's default connection.
CDSQL::CDSQL(TUniTransaction* t) { Make(t ? t->DefaultConnection() : nullptr, t); }
CDSQL::CDSQL(TUniConnection* c) { Make(c, nullptr); }
CDSQL::CDSQL(TUDAC_Database* db) { Make(db, nullptr); }
CDSQL::CDSQL(const UnicodeString& name) { Make(Named(name), nullptr); }
CDSQL::~CDSQL() = default;

void CDSQL::Make(TUniConnection* c, TUniTransaction* t) {
  // Created without an owner component, so the unique_ptr is the only one to free it.
  sql_ = std::make_unique<TUniSQL>(nullptr);
  sql_->SetConnection(c);
  sql_->SetTransaction(t);
}

void CDSQL::Prepare() {
  // Set before preparing, because it governs whether the server is asked for the parameters at
  // that point.
  sql_->SpecificOptions()->SetValues(u"SQL Server.DescribeParams", u"True");
  sql_->Prepare();
}

void CDSQL::ExecSQL() { sql_->Execute(); }

void CDSQL::ExecSQL(const DB::CSQL& sql) { ExecSQL(UnicodeString(sql)); }

void CDSQL::ExecSQL(const System::WideChar* text) { ExecSQL(UnicodeString(text)); }

// The text replaces the held statement and stays there, so a later ExecSQL() without arguments
// runs it again.
void CDSQL::ExecSQL(const UnicodeString& text) {
  TStrings* lines = sql_->SQL();
  lines->Clear();
  lines->Add(text);
  sql_->Execute();
}

void CDSQL::ExecSQL(TStrings* lines) {
  sql_->SQL()->Assign(lines);
  sql_->Execute();
}

void CDSQL::ExecSQLs(TStrings* lines) {
  // Each call clears and refills the component's own SQL list, so lines must be a list other than
  // getSQL(). A statement spread over two lines would be sent as two.
  for (int i = 0; i < lines->Count(); ++i) ExecSQL(lines->Strings(i));
}

// ---------------------------------------------------------------------------
CCursor::CCursor() { Make(DefaultConnection, nullptr); }
CCursor::CCursor(TUniTransaction* t) { Make(t ? t->DefaultConnection() : nullptr, t); }
CCursor::CCursor(TUniConnection* c) { Make(c, nullptr); }
CCursor::CCursor(TUDAC_Database* db) { Make(db, nullptr); }
CCursor::CCursor(const UnicodeString& name) { Make(Named(name), nullptr); }
CCursor::~CCursor() = default;

void CCursor::Make(TUniConnection* c, TUniTransaction* t) {
  query_ = std::make_unique<TUniQuery>(nullptr);
  query_->SetConnection(c);
  query_->SetTransaction(t);
  // Rows are read forward only and cannot be revisited, so reading a result again means opening
  // the query again.
  query_->SetUniDirectional(true);
}

void CCursor::Recreate() {
  // The connection is read before the old query is destroyed by the assignment. Pointers obtained
  // earlier from Query(), getSQL(), getParam() or getField() are invalid afterwards, and the
  // statement text has to be set anew.
  TUniConnection* c = query_->Connection();
  query_ = std::make_unique<TUniQuery>(nullptr);
  query_->SetConnection(c);
}

bool CCursor::Open() {
  query_->Open();
  return !query_->Eof();
}

void CCursor::Close() { query_->Close(); }

bool CCursor::OpenSQL(const DB::CSQL& sql) { return OpenSQL(UnicodeString(sql)); }

bool CCursor::OpenSQL(const System::WideChar* text) { return OpenSQL(UnicodeString(text)); }

bool CCursor::OpenSQL(const UnicodeString& text) {
  // Opening a query that is already open does nothing, so the old result is closed first to make
  // Open run the new text.
  query_->Close();
  TStrings* lines = query_->SQL();
  lines->Clear();
  lines->Add(text);
  return Open();
}

bool CCursor::OpenSQL(TStrings* lines) {
  query_->Close();
  query_->SQL()->Assign(lines);
  return Open();
}

int CCursor::AddSQLValuesTo(TStrings* list, const UnicodeString& sql, const UnicodeString& field) {
  // The result is a difference and not a row counter, so lines already in the list do not count: 3
  // before and 8 after give 5. A list that ignores duplicates gives only the lines it really took.
  const int before = list->Count();
  for (OpenSQL(sql); !getEof(); Next()) list->Add(FieldByName(field)->AsString());
  return list->Count() - before;
}

int CCursor::AddSQLValuesTo(TStrings* list, const UnicodeString& sql, const UnicodeString& textField,
                            const UnicodeString& idField) {
  // The ID is stored in the object slot as a bare number and not as a pointer to anything. A list
  // that owns its objects would try to free it and must not be passed.
  const int before = list->Count();
  for (OpenSQL(sql); !getEof(); Next())
    list->AddObject(FieldByName(textField)->AsString(),
                    reinterpret_cast<System::TObject*>(intptr_t(DB::GetID(FieldByName(idField)))));
  return list->Count() - before;
}

int CCursor::AddSQLValuesTo(BTL::CI64StrMap& map, const UnicodeString& sql, const UnicodeString& textField,
                            const UnicodeString& idField) {
  const int before = map.GetCount();
  for (OpenSQL(sql); !getEof(); Next())
    map.Add(DB::GetID(FieldByName(idField)), FieldByName(textField)->AsString());
  return map.GetCount() - before;
}

int CCursor::GetSQLValues(TStrings* list, const UnicodeString& sql, const UnicodeString& field) {
  list->Clear();
  return AddSQLValuesTo(list, sql, field);
}

int CCursor::GetSQLValues(TStrings* list, const UnicodeString& sql, const UnicodeString& textField,
                          const UnicodeString& idField) {
  list->Clear();
  return AddSQLValuesTo(list, sql, textField, idField);
}

int CCursor::GetSQLValues(BTL::CI64StrMap& map, const UnicodeString& sql, const UnicodeString& textField,
                          const UnicodeString& idField) {
  map.Clear();
  return AddSQLValuesTo(map, sql, textField, idField);
}

int CCursor::GetTabValues(TStrings* list, const UnicodeString& table, const UnicodeString& field,
                          const UnicodeString& orderBy) {
  // The names are checked before GetSQLValues clears the list, so a rejected name leaves its
  // contents alone. With field NAME, table T and order "NAME desc" the statement is "select NAME
  // from T order by NAME desc".
  CheckPlainSqlName(field);
  CheckPlainSqlName(table);
  if (orderBy.IsEmpty()) return GetSQLValues(list, Filled(u"select %s from %s", {field, table}), field);
  CheckPlainSqlName(orderBy, true);
  return GetSQLValues(list, Filled(u"select %s from %s order by %s", {field, table, orderBy}), field);
}

int CCursor::GetTabValues(BTL::CI64StrMap* map, const UnicodeString& table, const UnicodeString& textField,
                          const UnicodeString& idField) {
  CheckPlainSqlName(table);
  CheckPlainSqlName(textField);
  CheckPlainSqlName(idField);
  map->Clear();
  AddSQLValuesTo(*map, u"select " + idField + u", " + textField + u" from " + table + u" order by " + idField,
                 textField, idField);
  return map->GetCount();
}

void CCursor::GetIDs(DB::CIDDeque& ids, const UnicodeString& sql, const UnicodeString& field) {
  ids.Clear();
  for (OpenSQL(sql); !getEof(); Next()) ids.Add(DB::GetID(FieldByName(field)));
}

void CCursor::GetIDs(DB::CIDDeque& ids, const UnicodeString& field) {
  ids.Clear();
  TField* f = nullptr;
  for (Open(); !getEof(); Next()) {
    // The field is looked up once, at the first row, since it can be resolved only after Open. A
    // result without rows ends without any lookup, so a wrong name raises only when a row comes.
    if (!f) f = FieldByName(field);
    ids.Add(DB::GetID(f));
  }
}

void CCursor::GetRecordValues(TStrings* list) const {
  list->Clear();
  for (int i = 0; i < query_->FieldCount(); ++i) list->Add(query_->Fields(i)->AsString());
}

void CCursor::GetRecordValues(Variant& values) const {
  const int n = query_->FieldCount();
  values = System::Variants::VarArrayCreate({0, n - 1}, System::varVariant);
  // Read once, as the loop does not move the cursor. At the end the array still has its full size,
  // so callers can index it without asking first.
  const bool eof = query_->Eof();
  for (int i = 0; i < n; ++i) values.PutElement(i, eof ? Variant::Null() : query_->Fields(i)->AsVariant());
}

int CCursor::Export(const UnicodeString& fileName, char delimiter, char quote) {
  BTL::CHourGlassCursorSQLWait wait(true);
  // The file is created before the query opens, so an existing one is replaced even if the result
  // has no rows and 0 is returned.
  BTL::CFileStream file(fileName, System::Classes::fmCreate | System::Classes::fmShareDenyNone);
  System::Classes::TStringList values;
  int rows = 0;
  for (Open(); !getEof(); Next()) {
    GetRecordValues(&values);
    file.WriteLine(AnsiString(BTL::GetDelimitedTextEx(&values, WideChar(delimiter), WideChar(quote))));
    ++rows;
  }
  return rows;
}

// ---------------------------------------------------------------------------
CBlob::CBlob(const UnicodeString& table, const UnicodeString& keyField, const UnicodeString& blobField)
    : CBlob(ADSQL::DefaultConnection, table, keyField, blobField) {}

// Connection and transaction are borrowed pointers and must outlive the object; a null transaction
// leaves the connection null as well.
CBlob::CBlob(TUniTransaction* t, const UnicodeString& table, const UnicodeString& keyField,
             const UnicodeString& blobField)
    : connection_(t ? t->DefaultConnection() : nullptr),
      transaction_(t),
      table_(table),
      keyField_(keyField),
      blobField_(blobField) {}

CBlob::CBlob(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField,
             const UnicodeString& blobField)
    : connection_(c), transaction_(nullptr), table_(table), keyField_(keyField), blobField_(blobField) {}

CBlob::~CBlob() = default;

bool CBlob::OpenBlob(int64_t id, bool) {
  if (!query_) {
    CheckPlainSqlName(table_);
    CheckPlainSqlName(keyField_);
    CheckPlainSqlName(blobField_);
    // Built in a local and moved to query_ only after Prepare succeeded, so a failure leaves
    // query_ null and the next call tries again.
    auto q = std::make_unique<TUniQuery>(nullptr);
    q->SetConnection(connection_);
    q->SetTransaction(transaction_);
    // For table DOCS, key ID and blob BODY this reads "select BODY from DOCS where ID = :id". The
    // blob is the only column, which is why BlobField takes field 0.
    q->SQL()->Add(Filled(u"select %s from %s where %s = :id", {blobField_, table_, keyField_}));
    // The record is written back by its key, which the result does not hold.
    q->SQLUpdate()->Add(u"update " + table_ + u" set " + blobField_ + u" = :" + blobField_ + u" where " +
                        keyField_ + u" = :id");
    q->Prepare();
    query_ = std::move(q);
  }
  // The query may still be open on the previous record; without closing it, Open would do nothing
  // and that record would be used for the new ID.
  query_->Close();
  DB::SetID(query_->Params()->Items(0), id);
  query_->Open();
  return !query_->Eof();
}

TField* CBlob::BlobField() const { return query_->Fields(0); }

TStream* CBlob::CreateBlobStream(int64_t id, EBlobStreamMode mode) {
  if (!OpenBlob(id, mode != bsmRead)) return nullptr;
  // The record must be in edit state before a writing stream is made on its field.
  if (mode == bsmWrite || mode == bsmReadWrite) query_->Edit();
  const Data::Db::TBlobStreamMode platformMode =
      mode == bsmRead ? Data::Db::bmRead : mode == bsmWrite ? Data::Db::bmWrite : Data::Db::bmReadWrite;
  return query_->CreateBlobStream(BlobField(), platformMode);
}

namespace {

// Reads until the source returns nothing, so its size need not be known. One block of 1 MiB is
// held, however large the blob is.
void CopyInBlocks(TStream* source, TStream* dest) {
  std::vector<char> block(kBlockSize);
  for (;;) {
    const int n = source->Read(block.data(), kBlockSize);
    if (n <= 0) break;
    dest->WriteBuffer(block.data(), n);
  }
}

}  // namespace

void CBlob::WriteBlob(int64_t id, TStream* source) {
  std::unique_ptr<TStream> stream(CreateBlobStream(id, bsmWrite));
  if (!stream) return;
  // The source is copied from its start, wherever the caller left it. If the record is missing,
  // the return above has left its position unchanged.
  source->SetPosition(0);
  CopyInBlocks(source, stream.get());
  // Freed by hand because the stream hands its value to the record when it is destroyed; left to
  // the end of the function, that would come after Post.
  stream.reset();
  query_->Post();
}

bool CBlob::ReadBlob(int64_t id, TStream* dest) {
  std::unique_ptr<TStream> stream(CreateBlobStream(id, bsmRead));
  // Returns before dest is touched. Otherwise the data goes in at dest's current position, with no
  // rewinding or clearing.
  if (!stream || stream->Size() == 0) return false;
  CopyInBlocks(stream.get(), dest);
  return true;
}

void CBlob::SetBlob(int64_t id, const UnicodeString& text) {
  if (!OpenBlob(id, true)) return;
  query_->Edit();
  {
    // The block around this stream ends its life before Post, the order WriteBlob needs too.
    std::unique_ptr<TStream> stream(query_->CreateBlobStream(BlobField(), Data::Db::bmWrite));
    System::TBytes bytes = Data::Db::TDataSet::BlobBytesOf(BlobField(), text);
    // An empty text has no element 0 to take the address of, so nothing is written for it.
    if (bytes.Length()) stream->WriteBuffer(&bytes[0], bytes.Length());
  }
  query_->Post();
}

// A missing record and an empty blob give the same empty text; OpenBlob tells them apart.
UnicodeString CBlob::GetBlob(int64_t id) { return OpenBlob(id, false) ? BlobField()->AsString() : UnicodeString(); }

// ---------------------------------------------------------------------------
CSqlSequence::CSqlSequence(TUDAC_Database* db, const UnicodeString& name) : db_(db), name_(name) {}

CSqlSequence::~CSqlSequence() = default;

int CSqlSequence::Dialect() {
  // The three statement builders all pass through here, so the name is checked before it enters
  // their text. They clear the list first, so a rejected name leaves it empty.
  CheckPlainSqlName(name_);
  return db_->getSqlDialectTag();
}

void CSqlSequence::GetSQL_GetValue(TStrings* lines) {
  lines->Clear();
  switch (Dialect()) {
    case DB::sdFirebird:
      lines->Add(u"select gen_id ( ");
      lines->Add(name_);
      // A step of 0 returns the generator's value without changing it.
      lines->Add(u", 0 ) from RDB$DATABASE");
      break;
    case DB::sdMsSqlServer:
      lines->Add(u"SELECT current_value FROM sys.sequences WHERE name = ");
      lines->Add(System::Sysutils::QuotedStr(name_) + u";");
      break;
    default: break;
  }
}

void CSqlSequence::GetSQL_IncValue(TStrings* lines) {
  lines->Clear();
  switch (Dialect()) {
    case DB::sdFirebird:
      lines->Add(u"select gen_id (");
      lines->Add(name_);
      lines->Add(u",");
      lines->Add(u"1");
      lines->Add(u") from RDB$DATABASE");
      break;
    case DB::sdMsSqlServer:
      lines->Add(u"SELECT NEXT VALUE FOR ");
      lines->Add(name_);
      lines->Add(u";");
      break;
    default: break;
  }
}

void CSqlSequence::GetSQL_SetValue(TStrings* lines, int64_t value) {
  lines->Clear();
  // The value becomes part of the text and not a parameter, so SetValue has to rebuild the
  // statement on each call.
  const UnicodeString number = UnicodeString(std::to_string(value).c_str());
  switch (Dialect()) {
    case DB::sdFirebird:
      lines->Add(u"set generator");
      lines->Add(name_);
      lines->Add(u"to");
      lines->Add(number);
      break;
    case DB::sdMsSqlServer:
      lines->Add(u"alter sequence ");
      lines->Add(name_);
      lines->Add(u" restart with ");
      lines->Add(number + u";");
      lines->Add(u"DECLARE @DUMMY bigint;");
      // After a restart with 41 the server hands out 41 itself first. Fetching it here makes the
      // next increment give 42, as Firebird does after "set generator ... to 41". The variable
      // takes the value so that no result set comes back.
      lines->Add(u"select @DUMMY = next value for " + name_ + u";");
      break;
    default: break;
  }
}

int64_t CSqlSequence::GetValue() {
  if (!get_) {
    auto c = std::make_unique<CCursor>(db_);
    GetSQL_GetValue(c->getSQL());
    c->Prepare();
    // Kept only once prepared, so a failing Prepare is repeated by the next call.
    get_ = std::move(c);
  }
  get_->Open();
  const int64_t v = DB::GetID(get_->getField(0));
  get_->Close();
  return v;
}

int64_t CSqlSequence::IncValue() {
  if (!inc_) {
    auto c = std::make_unique<CCursor>(db_);
    GetSQL_IncValue(c->getSQL());
    inc_ = std::move(c);
  }
  inc_->Open();
  const int64_t v = DB::GetID(inc_->getField(0));
  // Closed after reading so that the next Open runs the statement again and draws a new value.
  inc_->Close();
  return v;
}

void CSqlSequence::SetValue(int64_t value) {
  if (!set_) set_ = std::make_unique<CDSQL>(db_);
  GetSQL_SetValue(set_->getSQL(), value);
  set_->ExecSQL();
}

}  // namespace UDAC
