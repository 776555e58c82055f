/*
 * Runs SQL against a Firebird server through its C API and turns rows into Variants. A connection
 * owns the attachment and one shared transaction, which is either started by the caller or opened
 * on demand and ended when the last statement using it finishes. A statement is prepared once,
 * then goes through Execute, Fetch until false, and Value for the current row; Close or the next
 * Execute abandons what is left. Connections keep raw pointers to their statements and detach them
 * before the attachment goes, so the two may be destroyed in either order.
 */
#include "platform/data/Data_firebird.h"

#include <ibase.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <deque>
#include <mutex>

#include "platform/rtl/Rtl_datetime.h"

namespace Data::Firebird {

using System::Sysutils::Exception;

namespace {

constexpr short kCharsetOctets = 1, kCharsetUtf8 = 4, kCharsetLatin1 = 21;
// TDateTime 0 (1899-12-30) as an ISC date (days since 1858-11-17).
constexpr int kDateOffset = 15018;

// Guards connectFaults, which is shared by the connections of the whole process.
std::mutex faultMutex;
std::deque<int> connectFaults;

UnicodeString FromUtf8(std::string_view s) { return UnicodeString(System::CodePage::Utf8ToUtf16(s)); }

// fb_interpret moves p along the status vector and writes one message per call, returning 0 at the
// end; the parts are joined with "; ". The error number is the second element, and stays 0 when
// the vector does not start with an isc_arg_gds entry.
EIBCError FromStatus(const ISC_STATUS* status) {
  std::string message;
  const ISC_STATUS* p = status;
  char buffer[1024];
  while (fb_interpret(buffer, sizeof buffer, &p) > 0) {
    if (!message.empty()) message += "; ";
    message += buffer;
  }
  int number = status[0] == isc_arg_gds ? int(status[1]) : 0;
  return EIBCError(FromUtf8(message), number, int(isc_sqlcode(status)));
}

[[noreturn]] void Raise(const ISC_STATUS* status) { throw FromStatus(status); }

unsigned short Dialect(int d) { return static_cast<unsigned short>(d); }

// Wraps s in q and doubles each q inside it, so the text cannot end the literal early: it's with a
// single quote becomes 'it''s'.
std::string Quote(const std::string& s, char q) {
  std::string out(1, q);
  for (char c : s) {
    if (c == q) out += q;
    out += c;
  }
  return out + q;
}

// An XSQLDA ends in a variable-length array of columns, so it is laid over a byte buffer sized for
// n of them, and at least one. sqln is the room available; the server later sets sqld to the
// number it needs. da() computes the address each time, so a Sqlda can be assigned or moved
// without leaving a stale pointer.
struct Sqlda {
  explicit Sqlda(int n) : buffer(XSQLDA_LENGTH(std::max(n, 1))) {
    da()->version = SQLDA_VERSION1;
    da()->sqln = short(std::max(n, 1));
  }
  XSQLDA* da() { return reinterpret_cast<XSQLDA*>(buffer.data()); }
  const XSQLDA* da() const { return reinterpret_cast<const XSQLDA*>(buffer.data()); }
  std::vector<char> buffer;
};

bool IsIntegerType(System::TVarType t) {
  switch (t) {
    case System::varSmallint: case System::varInteger: case System::varShortInt: case System::varByte:
    case System::varWord: case System::varLongWord: case System::varInt64: case System::varUInt64:
    case System::varBoolean:
      return true;
    default: return false;
  }
}

bool IsBytes(const Variant& v) { return v.VType() == (System::varArray | System::varByte); }

// ISC_TIME counts ten-thousandths of a second. struct tm has no place for milliseconds, so they
// are added after encoding, times 10: 789 ms adds 7890.
void ToIscTimestamp(System::TDateTime dt, ISC_DATE& date, ISC_TIME& time) {
  System::Word y, mo, d, h, mi, s, ms;
  System::Dateutils::DecodeDateTime(dt, y, mo, d, h, mi, s, ms);
  struct tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  ISC_TIMESTAMP ts;
  isc_encode_timestamp(&t, &ts);
  date = ts.timestamp_date;
  time = ts.timestamp_time + ISC_TIME(ms) * 10;
}

// Only the date goes through the library; the time is split by hand to keep the milliseconds. For
// 452967890, secs is 45296 and units 7890, which gives 12:34:56 and 789 ms.
System::TDateTime FromIsc(int date, ISC_TIME time) {
  ISC_TIMESTAMP ts{date, 0};
  struct tm t{};
  isc_decode_timestamp(&ts, &t);
  unsigned units = time % 10000;
  unsigned secs = time / 10000;
  return System::Dateutils::EncodeDateTime(System::Word(t.tm_year + 1900), System::Word(t.tm_mon + 1),
                                           System::Word(t.tm_mday), System::Word(secs / 3600),
                                           System::Word(secs / 60 % 60), System::Word(secs % 60),
                                           System::Word(units / 10));
}

}  // namespace

UnicodeString TFbConnectParams::AttachName() const {
  if (Server.IsEmpty() && Port == 0) return Database;
  UnicodeString host = Server.IsEmpty() ? UnicodeString(u"127.0.0.1") : Server;
  if (Port != 0) host += u"/" + UnicodeString(std::to_string(Port).c_str());
  return host + u":" + Database;
}

// Replaces whatever is still queued rather than adding to it; an empty list cancels pending
// faults. Each Attach then takes one number from the front and fails with it, while Create does
// not look at the queue.
void FailNextConnects(const std::vector<int>& errorNumbers) {
  std::lock_guard lock(faultMutex);
  connectFaults.assign(errorNumbers.begin(), errorNumbers.end());
}

// Builds the smallest valid status vector, so the message text comes from the client library just
// as for an error reported by the server.
EIBCError ErrorForNumber(int errorNumber) {
  ISC_STATUS status[3] = {isc_arg_gds, errorNumber, isc_arg_end};
  return FromStatus(status);
}

// ---------------------------------------------------------------------------
TFbConnection::TFbConnection(const TFbConnectParams& params) : params_(params) { Attach(); }

namespace {
// Builds the parameter block for attaching or creating: a version byte, then entries of tag, one
// length byte and value. Page size, database character set and dialect are written only for
// creation. A negative forcedWrites leaves that setting out of the block.
std::vector<char> MakeDpb(const TFbConnectParams& p, bool create, int pageSize, int forcedWrites) {
  std::vector<char> dpb{isc_dpb_version1};
  auto add = [&dpb](char tag, const std::string& value) {
    dpb.push_back(tag);
    dpb.push_back(char(value.size()));
    dpb.insert(dpb.end(), value.begin(), value.end());
  };
  // Integers are written as four bytes, lowest first, whatever the machine's byte order: 8192
  // becomes 00 20 00 00.
  auto addInt = [&dpb](char tag, int value) {
    dpb.push_back(tag);
    dpb.push_back(4);
    for (int i = 0; i < 4; ++i) dpb.push_back(char((unsigned(value) >> (8 * i)) & 0xFF));
  };
  const std::string charset = p.Charset == TFbCharset::Latin1 ? "ISO8859_1" : "UTF8";
  if (p.Username.Length() > 255 || p.Password.Length() > 255) throw EDatabaseError(u"User name or password too long");
  if (!p.Username.IsEmpty()) add(isc_dpb_user_name, p.Username.ToUtf8());
  if (!p.Password.IsEmpty()) add(isc_dpb_password, p.Password.ToUtf8());
  add(isc_dpb_lc_ctype, charset);
  if (create) {
    addInt(isc_dpb_page_size, pageSize > 0 ? pageSize : 8192);
    add(isc_dpb_set_db_charset, charset);
    addInt(isc_dpb_sql_dialect, p.Dialect);
  }
  if (forcedWrites >= 0) {
    dpb.push_back(isc_dpb_force_write);
    dpb.push_back(1);
    dpb.push_back(char(forcedWrites));
  }
  return dpb;
}
}  // namespace

// A queued fault is thrown before the server is contacted. The lock is held for that check alone,
// so a slow attach does not hold up other threads.
void TFbConnection::Attach() {
  {
    std::lock_guard lock(faultMutex);
    if (!connectFaults.empty()) {
      int number = connectFaults.front();
      connectFaults.pop_front();
      throw ErrorForNumber(number);
    }
  }
  std::vector<char> dpb = MakeDpb(params_, false, 0, params_.ForcedWrites);
  const std::string name = params_.AttachName().ToUtf8();
  ISC_STATUS_ARRAY st;
  if (isc_attach_database(st, short(name.size()), name.c_str(), &db_, short(dpb.size()), dpb.data())) {
    db_ = 0;
    Raise(st);
  }
}

std::unique_ptr<TFbConnection> TFbConnection::Create(const TFbConnectParams& params, int pageSize) {
  // The default constructor does not attach, which matters here because the database does not
  // exist yet.
  std::unique_ptr<TFbConnection> c(new TFbConnection());
  c->params_ = params;
  std::vector<char> dpb = MakeDpb(params, true, pageSize, params.ForcedWrites);
  const std::string name = params.AttachName().ToUtf8();
  ISC_STATUS_ARRAY st;
  if (isc_create_database(st, short(name.size()), name.c_str(), &c->db_, short(dpb.size()), dpb.data(), 0)) {
    // Raise unwinds through c, whose destructor detaches any non-zero handle, so the handle is
    // cleared first.
    c->db_ = 0;
    Raise(st);
  }
  return c;
}

// The order matters: statement handles are freed while the attachment still exists, then the open
// transaction is rolled back, and the detach comes last. Detach also clears each statement's
// connection pointer, so a statement that outlives the connection does nothing in its own
// destructor.
TFbConnection::~TFbConnection() {
  ISC_STATUS_ARRAY st;
  for (TFbStatement* s : statements_) s->Detach();
  statements_.clear();
  if (tr_) isc_rollback_transaction(st, &tr_);
  if (db_) isc_detach_database(st, &db_);
}

// Starts the shared read-write transaction. It sees committed rows as they appear, and with nowait
// a lock conflict is reported at once instead of blocking. The new generation number lets
// EndStatement recognise calls that belong to an earlier transaction.
void TFbConnection::Begin() {
  static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                             isc_tpb_nowait};
  ISC_STATUS_ARRAY st;
  CheckOpen();
  if (isc_start_transaction(st, &tr_, 1, &db_, short(sizeof tpb), tpb)) {
    tr_ = 0;
    Raise(st);
  }
  ++generation_;
  statementUsers_ = 0;
}

// Ends the shared transaction for good. A failed commit leaves the transaction active on the
// server, so it is rolled back to release its locks; that call uses a second status vector to keep
// the commit's error for the caller.
void TFbConnection::End(bool commit) {
  ISC_STATUS_ARRAY st;
  statementUsers_ = 0;
  if (commit ? isc_commit_transaction(st, &tr_) : isc_rollback_transaction(st, &tr_)) {
    ISC_STATUS_ARRAY st2;
    if (tr_) isc_rollback_transaction(st2, &tr_);
    tr_ = 0;
    Raise(st);
  }
  tr_ = 0;
}

void TFbConnection::CheckOpen() const {
  if (!db_) throw EDatabaseError(u"The database is not attached");
}

void TFbConnection::StartTransaction() {
  if (explicit_) throw EDatabaseError(u"A transaction is already running");
  // A statement's own transaction (a cursor still open) becomes the one started here.
  if (!tr_) Begin();
  // From here on EndStatement leaves the transaction alone, including for cursors that were opened
  // before this call.
  explicit_ = true;
}

// Does nothing when the caller has started no transaction; one opened on demand for a statement is
// left to EndStatement. A retaining commit makes the work permanent but keeps the same handle, so
// the caller's transaction goes on and open cursors survive.
void TFbConnection::Commit(bool retaining) {
  if (!explicit_) return;
  if (retaining) {
    ISC_STATUS_ARRAY st;
    if (isc_commit_retaining(st, &tr_)) Raise(st);
    return;
  }
  // Cleared before End, so that a commit that throws does not leave the connection believing a
  // transaction is still running.
  explicit_ = false;
  End(true);
}

// Mirrors Commit: ignored without a caller's transaction, and the retaining form undoes the work
// while keeping the transaction running.
void TFbConnection::Rollback(bool retaining) {
  if (!explicit_) return;
  if (retaining) {
    ISC_STATUS_ARRAY st;
    if (isc_rollback_retaining(st, &tr_)) Raise(st);
    return;
  }
  explicit_ = false;
  End(false);
}

// Shared by the three savepoint methods, which differ in the SQL alone. Savepoints live inside a
// transaction, so one started by the caller is required; an on-demand one could end between two
// calls.
void TFbConnection::Savepoint(const std::string& sql) {
  if (!explicit_) throw EDatabaseError(u"No transaction is running");
  ISC_STATUS_ARRAY st;
  if (isc_dsql_execute_immediate(st, &db_, &tr_, 0, sql.c_str(), Dialect(params_.Dialect), nullptr))
    Raise(st);
}

void TFbConnection::SetSavepoint(const UnicodeString& name) { Savepoint("SAVEPOINT " + Quote(name.ToUtf8(), '"')); }
void TFbConnection::ReleaseSavepoint(const UnicodeString& name) {
  Savepoint("RELEASE SAVEPOINT " + Quote(name.ToUtf8(), '"'));
}
void TFbConnection::RollbackToSavepoint(const UnicodeString& name) {
  Savepoint("ROLLBACK TO SAVEPOINT " + Quote(name.ToUtf8(), '"'));
}

// Call before running anything, and pass the returned generation to EndStatement. own tells
// whether the statement shares responsibility for ending the transaction; it is false inside a
// caller's transaction, and then no user is counted.
uint64_t TFbConnection::BeginStatement(bool& own) {
  CheckOpen();
  if (!tr_) Begin();
  own = !explicit_;
  if (own) ++statementUsers_;
  return generation_;
}

// The first check drops calls that come too late: the transaction was replaced, taken over by the
// caller, or already ended. Otherwise one user leaves. With two cursors open, the first to finish
// brings the count from 2 to 1 and commits retaining; the second brings it to 0 and ends the
// transaction. A failure while others are still reading neither commits nor rolls back here.
void TFbConnection::EndStatement(uint64_t generation, bool ok) {
  if (generation != generation_ || explicit_ || !tr_) return;
  if (--statementUsers_ > 0) {
    // Other statements' cursors still read in it: the work so far is committed, they go on.
    ISC_STATUS_ARRAY st;
    if (ok && isc_commit_retaining(st, &tr_)) Raise(st);
    return;
  }
  End(ok);
}

void TFbConnection::ExecuteImmediate(const UnicodeString& sql) {
  bool own;
  uint64_t gen = BeginStatement(own);
  const std::string text = Encode(sql);
  ISC_STATUS_ARRAY st;
  if (isc_dsql_execute_immediate(st, &db_, &tr_, 0, text.c_str(), Dialect(params_.Dialect), nullptr)) {
    // Taken before EndStatement, whose own failure is swallowed, so the caller gets the error of
    // the SQL itself.
    EIBCError e = FromStatus(st);
    if (own) {
      try {
        EndStatement(gen, false);
      } catch (...) {
      }
    }
    throw e;
  }
  if (own) EndStatement(gen, true);
}

// Statements and the transaction must be gone before the drop. If the drop fails, db_ keeps its
// handle and the destructor still detaches, but the statements stay detached and cannot run again.
void TFbConnection::DropDatabase() {
  CheckOpen();
  for (TFbStatement* s : statements_) s->Detach();
  statements_.clear();
  ISC_STATUS_ARRAY st;
  if (tr_) isc_rollback_transaction(st, &tr_);
  tr_ = 0;
  explicit_ = false;
  if (isc_drop_database(st, &db_)) Raise(st);
  db_ = 0;
}

// Converts text to the connection's character set. ISO8859_1 matches the first 256 Unicode code
// points, so each unit becomes one byte; anything above 0xFF throws instead of being replaced by
// another character.
std::string TFbConnection::Encode(const UnicodeString& s) const {
  if (params_.Charset == TFbCharset::Utf8) return s.ToUtf8();
  std::string out;
  out.reserve(size_t(s.Length()));
  for (char16_t c : s.str()) {
    if (c > 0xFF) throw EDatabaseError(u"The text has a character that ISO8859_1 cannot hold");
    out.push_back(char(c));
  }
  return out;
}

UnicodeString TFbConnection::Decode(const char* p, size_t n) const {
  if (params_.Charset == TFbCharset::Utf8) return FromUtf8(std::string_view(p, n));
  std::u16string out(n, u'\0');
  // The cast to unsigned char prevents sign extension where char is signed: byte 0xE9 must become
  // U+00E9, not U+FFE9.
  for (size_t i = 0; i < n; ++i) out[i] = char16_t(static_cast<unsigned char>(p[i]));
  return UnicodeString(std::move(out));
}

// ---------------------------------------------------------------------------
struct TFbStatement::Impl {
  // Filled by the constructor and kept across executions until the statement is destroyed or
  // detached.
  isc_stmt_handle handle = 0;
  Sqlda in{1};
  Sqlda out{1};
  int statementType = 0;
  std::vector<XSQLVAR> declaredIn;  // the parameters as described (binding changes them)
  // One buffer per output column. The XSQLDA points into these and into nulls, so neither may be
  // resized without running SetUpBuffers again.
  std::vector<std::vector<char>> buffers;
  std::vector<short> nulls;
  // Columns that ReadAsText asked the server to convert to text, by index.
  std::vector<bool> asText;
  bool singleton = false;  // a row from EXECUTE PROCEDURE / RETURNING, not yet fetched
  // The connection's transaction count when this execution began, handed back to EndStatement.
  uint64_t generation = 0;
  isc_tr_handle readTr = 0;  // a read-only statement's own transaction while it runs
};

// Prepares the statement, reads the shape of its columns and parameters, and sets up the output
// buffers. Preparing needs a transaction, so one is borrowed from the connection and given back
// before any row is read; the prepared handle outlives it. Registration with the connection comes
// last, so the list holds fully built statements.
TFbStatement::TFbStatement(TFbConnection& connection, const UnicodeString& sql)
    : connection_(&connection), impl_(std::make_unique<Impl>()) {
  sql_ = connection.Encode(sql);
  bool own;
  uint64_t gen = connection.BeginStatement(own);
  ISC_STATUS_ARRAY st;
  // The destructor does not run when a constructor throws, so the handle and the borrowed
  // transaction are released here. The error is captured first because later calls may fail too.
  auto fail = [&]() {
    EIBCError e = FromStatus(st);
    ISC_STATUS_ARRAY st2;
    if (impl_->handle) isc_dsql_free_statement(st2, &impl_->handle, DSQL_drop);
    if (own) {
      try {
        connection.EndStatement(gen, false);
      } catch (...) {
      }
    }
    throw e;
  };
  const unsigned short dialect = Dialect(connection.params_.Dialect);
  if (isc_dsql_allocate_statement(st, &connection.db_, &impl_->handle)) fail();
  impl_->out = Sqlda(20);
  if (isc_dsql_prepare(st, &connection.tr_, &impl_->handle, 0, sql_.c_str(), dialect, impl_->out.da())) fail();
  // The first guess has room for 20 columns. When a query has 25, sqld comes back as 25 against an
  // sqln of 20 and the descriptions do not fit, so a larger area is allocated and described again.
  // The parameters below follow the same pattern.
  if (impl_->out.da()->sqld > impl_->out.da()->sqln) {
    impl_->out = Sqlda(impl_->out.da()->sqld);
    if (isc_dsql_describe(st, &impl_->handle, dialect, impl_->out.da())) fail();
  }
  impl_->in = Sqlda(20);
  if (isc_dsql_describe_bind(st, &impl_->handle, dialect, impl_->in.da())) fail();
  if (impl_->in.da()->sqld > impl_->in.da()->sqln) {
    impl_->in = Sqlda(impl_->in.da()->sqld);
    if (isc_dsql_describe_bind(st, &impl_->handle, dialect, impl_->in.da())) fail();
  }
  static const char typeItem[] = {isc_info_sql_stmt_type};
  char info[16];
  if (isc_dsql_sql_info(st, &impl_->handle, sizeof typeItem, typeItem, sizeof info, info)) fail();
  // The answer is an item byte, a two-byte length and then the value, with the lowest byte first
  // in both numbers.
  if (info[0] == isc_info_sql_stmt_type) {
    short len = short(isc_vax_integer(info + 1, 2));
    impl_->statementType = int(isc_vax_integer(info + 3, len));
  }
  if (own) connection.EndStatement(gen, true);
  // Saved before the first binding, because Execute overwrites type, length and scale with those
  // of the value supplied.
  impl_->declaredIn.assign(impl_->in.da()->sqlvar, impl_->in.da()->sqlvar + impl_->in.da()->sqld);

  XSQLDA* out = impl_->out.da();
  impl_->asText.assign(size_t(out->sqld), false);
  for (int c = 0; c < out->sqld; ++c) {
    const XSQLVAR& v = out->sqlvar[c];
    TFbColumn col;
    col.Name = connection.Decode(v.aliasname, size_t(v.aliasname_length));
    col.Relation = connection.Decode(v.relname, size_t(v.relname_length));
    // The lowest bit of sqltype says whether the column can be null; the rest is the type code.
    col.SqlType = v.sqltype & ~1;
    col.SubType = v.sqlsubtype;
    col.Scale = v.sqlscale;
    col.Length = v.sqllen;
    col.Nullable = (v.sqltype & 1) != 0;
    columns_.push_back(col);
  }
  SetUpBuffers();
  connection.statements_.push_back(this);
}

// Destroying a statement in the middle of a result closes its cursor and, when it runs in a
// transaction of its own, commits it through Close. Errors are swallowed because a destructor must
// not throw.
TFbStatement::~TFbStatement() {
  if (!connection_) return;
  try {
    Close();
  } catch (...) {
  }
  ISC_STATUS_ARRAY st;
  isc_dsql_free_statement(st, &impl_->handle, DSQL_drop);
  auto& list = connection_->statements_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Called by the connection as it goes away. Afterwards the prepared handle is gone, and
// Connection() throws for anything that still needs the server. It does not touch the connection's
// list, which the caller is walking at that moment.
void TFbStatement::Detach() {
  ISC_STATUS_ARRAY st;
  if (impl_->handle) isc_dsql_free_statement(st, &impl_->handle, DSQL_drop);
  if (impl_->readTr) isc_rollback_transaction(st, &impl_->readTr);
  impl_->readTr = 0;
  impl_->handle = 0;
  connection_ = nullptr;
  cursorOpen_ = false;
  usesOwnTransaction_ = false;
}

TFbConnection& TFbStatement::Connection() const {
  if (!connection_) throw EDatabaseError(u"The statement's connection is closed");
  return *connection_;
}

// Gives each output column its memory and null indicator. It may run repeatedly: every pointer is
// set anew, since assign may move a buffer.
void TFbStatement::SetUpBuffers() {
  XSQLDA* out = impl_->out.da();
  impl_->buffers.resize(size_t(out->sqld));
  impl_->nulls.assign(size_t(out->sqld), 0);
  for (int c = 0; c < out->sqld; ++c) {
    XSQLVAR& v = out->sqlvar[c];
    if (impl_->asText[size_t(c)]) {
      // Asking for VARCHAR(64) makes the server do the conversion to text at fetch time.
      v.sqltype = SQL_VARYING | 1;
      v.sqllen = 64;
      v.sqlscale = 0;
    }
    // The two extra bytes hold the length prefix that a VARYING value carries in front of its
    // text.
    impl_->buffers[size_t(c)].assign(size_t(v.sqllen) + 2, '\0');
    v.sqldata = impl_->buffers[size_t(c)].data();
    v.sqlind = &impl_->nulls[size_t(c)];
    // The null bit is set even for columns declared NOT NULL, so the server fills in the indicator
    // that Value tests first.
    v.sqltype = short(v.sqltype | 1);
  }
}

// Call this before fetching: rebuilding the buffers blanks the row currently held. An index out of
// range throws from at().
void TFbStatement::ReadAsText(int col) {
  impl_->asText.at(size_t(col)) = true;
  SetUpBuffers();
}

int TFbStatement::ParamCount() const { return int(impl_->declaredIn.size()); }

void TFbStatement::SetReadOnly(bool v) {
  if (v == readOnly_) return;
  // A running execution is finished under the old mode, since Tr() chooses the transaction by
  // readOnly_ and would otherwise point at the wrong one.
  Close();
  readOnly_ = v;
}

unsigned* TFbStatement::Tr() { return readOnly_ ? &impl_->readTr : Connection().TrHandle(); }

// Ends the transaction this execution is responsible for, and does nothing inside a caller's
// transaction. The flag is cleared first, so a repeated call has no effect even if the first one
// threw. A private read-only transaction ends here; a shared one is passed to EndStatement.
void TFbStatement::Finish(bool ok) {
  if (!usesOwnTransaction_) return;
  usesOwnTransaction_ = false;
  if (impl_->readTr) {
    ISC_STATUS_ARRAY st;
    if (ok ? isc_commit_transaction(st, &impl_->readTr) : isc_rollback_transaction(st, &impl_->readTr)) {
      ISC_STATUS_ARRAY st2;
      if (impl_->readTr) isc_rollback_transaction(st2, &impl_->readTr);
      impl_->readTr = 0;
      Raise(st);
    }
    impl_->readTr = 0;
    return;
  }
  if (connection_) connection_->EndStatement(impl_->generation, ok);
}

namespace {
struct BindBuffers {
  std::vector<std::string> data;
  std::vector<short> nulls;
};

// Stores the bytes as a new blob and returns its id, which is what gets bound as the parameter. It
// must use the transaction that runs the statement. Data goes in pieces of at most 32768 bytes,
// since a segment length is 16 bits: 70000 bytes make 32768, 32768 and 4464. Empty input creates
// an empty blob.
void WriteBlob(TFbConnection& c, unsigned* tr, const std::string& bytes, ISC_QUAD& id) {
  ISC_STATUS_ARRAY st;
  isc_blob_handle blob = 0;
  if (isc_create_blob2(st, c.DbHandle(), tr, &blob, &id, 0, nullptr)) Raise(st);
  for (size_t at = 0; at < bytes.size();) {
    unsigned short n = static_cast<unsigned short>(std::min<size_t>(bytes.size() - at, 32768));
    if (isc_put_segment(st, &blob, n, bytes.data() + at)) {
      ISC_STATUS_ARRAY st2;
      isc_cancel_blob(st2, &blob);
      Raise(st);
    }
    at += n;
  }
  if (isc_close_blob(st, &blob)) Raise(st);
}

// A decimal as a scaled 64-bit integer, when it fits.
bool ExactDecimal(const Variant& v, int64_t& raw, short& scale) {
  // Splits the decimal into digits and scale: 12.34, held as 1234 with scale 2, gives raw 1234 and
  // scale -2. Returns false when the digits exceed a signed 64-bit value or the scale exceeds 18;
  // Execute then sends a double, which may lose precision.
  Data::Db::TBcd d = Data::Db::StrToBcd(System::Variants::VarToStr(v));
  if (d.Hi32 != 0 || d.Lo64 > uint64_t(INT64_MAX) || d.scale > 18) return false;
  raw = (d.sign & System::DECIMAL_NEG) ? -int64_t(d.Lo64) : int64_t(d.Lo64);
  scale = short(-int(d.scale));
  return true;
}

std::string BytesOf(const Variant& v) {
  System::TBytes b = System::Variants::VarToBytes(v);
  return b.IsEmpty() ? std::string() : std::string(reinterpret_cast<const char*>(&b[0]), size_t(b.Length()));
}
}  // namespace

// Ends any earlier execution, opens a transaction, binds the values and runs the statement. The
// transaction comes before binding because blob parameters are written during it. A query keeps
// its transaction for the cursor, a single returned row keeps it until fetched past, and
// everything else commits at once. Any failure ends it with a rollback and rethrows.
void TFbStatement::Execute(const std::vector<Variant>& params) {
  TFbConnection& c = Connection();
  Close();
  XSQLDA* in = impl_->in.da();
  if (int(params.size()) != in->sqld)
    throw EDatabaseError(u"The statement takes " + UnicodeString(std::to_string(in->sqld).c_str()) +
                         u" parameters, " + UnicodeString(std::to_string(params.size()).c_str()) + u" given");
  ISC_STATUS_ARRAY st;
  if (readOnly_) {
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    if (isc_start_transaction(st, &impl_->readTr, 1, c.DbHandle(), short(sizeof tpb), tpb)) {
      impl_->readTr = 0;
      Raise(st);
    }
    usesOwnTransaction_ = true;
  } else {
    bool own;
    impl_->generation = c.BeginStatement(own);
    usesOwnTransaction_ = own;
  }
  try {
    BindBuffers b;
    // Sized once, before any address is taken: short strings keep their bytes inside the string
    // object, so growing the vector would leave sqldata dangling. The buffers have to live until
    // the execute call returns.
    b.data.resize(params.size());
    b.nulls.assign(params.size(), 0);
    const short textSet = c.Charset() == TFbCharset::Latin1 ? kCharsetLatin1 : kCharsetUtf8;
    for (size_t i = 0; i < params.size(); ++i) {
      XSQLVAR& v = in->sqlvar[i];
      // Restores the described type, which the previous execution may have replaced with the type
      // of its value.
      v = impl_->declaredIn[i];
      const Variant& p = params[i];
      std::string& d = b.data[i];
      const short declared = short(v.sqltype & ~1);
      int64_t raw = 0;
      short scale = 0;
      // Copies the value's bytes into d and describes them by their own type rather than the
      // declared one; the server converts to the declared type.
      auto setNumber = [&](short type, const void* raw, size_t n, short scale) {
        v.sqltype = short(type | 1);
        v.sqllen = short(n);
        v.sqlscale = scale;
        d.assign(static_cast<const char*>(raw), n);
      };
      if (p.IsNull() || p.IsEmpty()) {
        // A negative indicator marks the value as null. The buffer still gets a valid size, as
        // sqldata must point somewhere.
        b.nulls[i] = -1;
        v.sqltype = short(declared | 1);
        d.assign(size_t(std::max<short>(v.sqllen, 8)) + 2, '\0');
      } else if (declared == SQL_BLOB) {
        std::string bytes = IsBytes(p) ? BytesOf(p) : c.Encode(p.ToUnicodeString());
        ISC_QUAD id{};
        WriteBlob(c, Tr(), bytes, id);
        setNumber(SQL_BLOB, &id, sizeof id, v.sqlscale);
      } else if (IsBytes(p)) {
        d = BytesOf(p);
        if (d.size() > 32767) throw EDatabaseError(u"A parameter's bytes are longer than 32767");
        v.sqltype = SQL_TEXT | 1;
        // The OCTETS character set stops the server from translating the bytes or checking them as
        // text.
        v.sqlsubtype = kCharsetOctets;
        v.sqllen = short(d.size());
        v.sqlscale = 0;
      } else if (declared == SQL_BOOLEAN && (IsIntegerType(p.VType()) || p.VType() == System::varBoolean)) {
        char value = p.ToBool() ? 1 : 0;
        setNumber(SQL_BOOLEAN, &value, 1, 0);
      } else if (IsIntegerType(p.VType())) {
        // Every integer size is widened to 64 bits, so one binding serves all of them, and true
        // sent to a parameter that is not BOOLEAN becomes 1.
        int64_t value = p.VType() == System::varBoolean ? (p.ToBool() ? 1 : 0) : p.ToIntegerOf(System::varInt64);
        setNumber(SQL_INT64, &value, 8, 0);
      } else if (p.VType() == System::varCurrency) {
        // Currency is already an integer scaled by 10000, so it travels exactly: 12.34 is 123400
        // with scale -4.
        int64_t value = p.ToCurrency().Val;
        setNumber(SQL_INT64, &value, 8, -4);
      } else if (p.VType() == System::varDecimal && ExactDecimal(p, raw, scale)) {
        setNumber(SQL_INT64, &raw, 8, scale);
      } else if (p.VType() == System::varDate &&
                 (declared == SQL_TYPE_DATE || declared == SQL_TYPE_TIME || declared == SQL_TIMESTAMP)) {
        ISC_DATE date;
        ISC_TIME time;
        ToIscTimestamp(p.ToDateTime(), date, time);
        if (declared == SQL_TYPE_DATE) setNumber(SQL_TYPE_DATE, &date, sizeof date, 0);
        else if (declared == SQL_TYPE_TIME) setNumber(SQL_TYPE_TIME, &time, sizeof time, 0);
        else {
          ISC_TIMESTAMP ts{date, time};
          setNumber(SQL_TIMESTAMP, &ts, sizeof ts, 0);
        }
      } else if (p.VType() == System::varDouble || p.VType() == System::varSingle || p.VType() == System::varDate ||
                 p.VType() == System::varDecimal) {
        // Also reached by dates whose parameter is not declared as a date or time, and by decimals
        // that ExactDecimal refused.
        double value = p.ToDouble();
        setNumber(SQL_DOUBLE, &value, 8, 0);
      } else {
        // Whatever is left goes as text in the connection's character set, and the server converts
        // it if the parameter has another type. sqllen is a short, hence the limit of 32767 bytes.
        d = c.Encode(p.ToUnicodeString());
        if (d.size() > 32767) throw EDatabaseError(u"A text parameter is longer than 32767 bytes");
        v.sqltype = SQL_TEXT | 1;
        v.sqlsubtype = textSet;
        v.sqllen = short(d.size());
        v.sqlscale = 0;
      }
      if (d.empty()) d.push_back('\0');
      v.sqldata = d.data();
      v.sqlind = &b.nulls[i];
    }
    XSQLDA* inDa = params.empty() ? nullptr : in;
    const unsigned short dialect = Dialect(c.params_.Dialect);
    XSQLDA* out = impl_->out.da();
    // Output columns alone do not mean a cursor: EXECUTE PROCEDURE and INSERT with RETURNING also
    // have them, but deliver their single row straight from the execute call. Only the two select
    // types are fetched row by row.
    const bool cursor = out->sqld > 0 && (impl_->statementType == isc_info_sql_stmt_select ||
                                          impl_->statementType == isc_info_sql_stmt_select_for_upd);
    if (cursor) {
      if (isc_dsql_execute(st, Tr(), &impl_->handle, dialect, inDa)) Raise(st);
      cursorOpen_ = true;
      rowsAffected_ = 0;
      return;
    }
    if (out->sqld > 0) {
      if (isc_dsql_execute2(st, Tr(), &impl_->handle, dialect, inDa, out)) Raise(st);
      impl_->singleton = true;
    } else if (isc_dsql_execute(st, Tr(), &impl_->handle, dialect, inDa)) {
      Raise(st);
    }
    rowsAffected_ = RowsChanged();
  } catch (...) {
    cursorOpen_ = false;
    impl_->singleton = false;
    try {
      Finish(false);
    } catch (...) {
    }
    throw;
  }
  // With a returned row pending, the transaction stays open so that Value can still read a blob in
  // it. Fetch or Close ends it later.
  if (!impl_->singleton) Finish(true);
}

// Adds up inserted, updated and deleted rows from the server's record counts, and ignores the
// count of rows read. Returns 0 when the server gives no such information.
int TFbStatement::RowsChanged() {
  static const char items[] = {isc_info_sql_records};
  char buffer[64];
  ISC_STATUS_ARRAY st;
  if (isc_dsql_sql_info(st, &impl_->handle, sizeof items, items, sizeof buffer, buffer)) return 0;
  if (buffer[0] != isc_info_sql_records) return 0;
  int count = 0;
  // The first three bytes are the outer item and its length. Inside follow entries of one item
  // byte, a two-byte length and the value, up to isc_info_end.
  for (const char* p = buffer + 3; p < buffer + sizeof buffer && *p != isc_info_end;) {
    char item = *p++;
    short len = short(isc_vax_integer(p, 2));
    p += 2;
    int value = int(isc_vax_integer(p, len));
    p += len;
    if (item == isc_info_req_insert_count || item == isc_info_req_update_count || item == isc_info_req_delete_count)
      count += value;
  }
  return count;
}

// Moves to the next row and returns false at the end, which also ends the statement's own
// transaction. A row from EXECUTE PROCEDURE is already in the buffers: the first call just reports
// it, and the second reports the end. Later calls return false until the next Execute.
bool TFbStatement::Fetch() {
  if (impl_->singleton) {
    impl_->singleton = false;
    fetchedSingleton_ = true;
    return true;
  }
  if (fetchedSingleton_) {
    fetchedSingleton_ = false;
    Finish(true);
    return false;
  }
  if (!cursorOpen_) return false;
  TFbConnection& c = Connection();
  ISC_STATUS_ARRAY st;
  ISC_STATUS rc = isc_dsql_fetch(st, &impl_->handle, Dialect(c.params_.Dialect), impl_->out.da());
  if (rc == 0) return true;
  // The fetch returns 100 when no rows are left; any other non-zero result is an error. It is
  // saved now because closing the cursor and ending the transaction come before the throw.
  EIBCError e = rc == 100 ? EIBCError() : FromStatus(st);
  ISC_STATUS_ARRAY st2;
  isc_dsql_free_statement(st2, &impl_->handle, DSQL_close);
  cursorOpen_ = false;
  Finish(rc == 100);
  if (rc != 100) throw e;
  return false;
}

// Gives up any rows not yet read and commits the statement's own transaction. It can be called
// repeatedly, and with nothing open it does nothing.
void TFbStatement::Close() {
  impl_->singleton = false;
  fetchedSingleton_ = false;
  if (cursorOpen_) {
    ISC_STATUS_ARRAY st;
    isc_dsql_free_statement(st, &impl_->handle, DSQL_close);
    cursorOpen_ = false;
  }
  Finish(true);
}

namespace {
// Reads a whole blob into memory, as text in the connection's character set or as raw bytes. The
// transaction must still be running.
Variant ReadBlob(TFbConnection& c, unsigned* tr, ISC_QUAD id, bool text) {
  ISC_STATUS_ARRAY st;
  isc_blob_handle blob = 0;
  if (isc_open_blob2(st, c.DbHandle(), tr, &blob, &id, 0, nullptr)) Raise(st);
  std::string bytes;
  static const char items[] = {isc_info_blob_total_length};
  char info[32];
  // The total length only serves to reserve memory, so a failed query is ignored and reading goes
  // on.
  if (!isc_blob_info(st, &blob, sizeof items, items, sizeof info, info) && info[0] == isc_info_blob_total_length) {
    short len = short(isc_vax_integer(info + 1, 2));
    bytes.reserve(size_t(isc_vax_integer(info + 3, len)));
  }
  char segment[32768];
  unsigned short got = 0;
  for (;;) {
    ISC_STATUS rc = isc_get_segment(st, &blob, &got, sizeof segment, segment);
    // isc_segment means the segment was longer than the buffer and more of it follows. That is not
    // an error: the part received is appended like a complete one.
    if (rc == 0 || st[1] == isc_segment) {
      bytes.append(segment, got);
      continue;
    }
    if (st[1] == isc_segstr_eof) break;
    EIBCError e = FromStatus(st);
    ISC_STATUS_ARRAY st2;
    isc_close_blob(st2, &blob);
    throw e;
  }
  ISC_STATUS_ARRAY st2;
  isc_close_blob(st2, &blob);
  if (text) return Variant(c.Decode(bytes.data(), bytes.size()));
  return Variant(System::TBytes(reinterpret_cast<const System::Byte*>(bytes.data()), int(bytes.size())));
}

// Turns a scaled integer into a value without going through floating point. Up to four decimals it
// becomes a Currency: raw 1234 with scale -2 is multiplied by 100 to 123400, which is 12.34.
// Deeper scales, or values the multiplication would overflow, become a DECIMAL.
Variant ScaledValue(int64_t raw, int scale) {
  if (scale >= 0) {
    for (int i = 0; i < scale; ++i) raw *= 10;
    return Variant(static_cast<long long>(raw));
  }
  if (scale >= -4) {
    int64_t factor = 1;
    for (int i = 0; i < 4 + scale; ++i) factor *= 10;
    if (raw <= INT64_MAX / factor && raw >= INT64_MIN / factor) return Variant(System::Currency::FromVal(raw * factor));
  }
  System::DECIMAL d;
  d.scale = System::Byte(-scale);
  d.sign = raw < 0 ? System::DECIMAL_NEG : 0;
  // Negating as unsigned keeps the lowest int64_t correct, since its positive counterpart does not
  // fit the signed type.
  d.Lo64 = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
  return Variant(d);
}
}  // namespace

// Converts a column of the current row, so it is meaningful after Fetch has returned true. Numbers
// are copied with memcpy because the buffers are plain bytes with no promised alignment for this
// use. Types not handled below read as null.
Variant TFbStatement::Value(int col) const {
  if (col < 0 || col >= ColumnCount()) throw EDatabaseError(u"Column index out of range");
  const XSQLVAR& v = impl_->out.da()->sqlvar[col];
  if (*v.sqlind < 0) return Variant::Null();
  const char* p = v.sqldata;
  switch (v.sqltype & ~1) {
    case SQL_SHORT: { int16_t x; std::memcpy(&x, p, 2); return v.sqlscale ? ScaledValue(x, v.sqlscale) : Variant(static_cast<long long>(x)); }
    case SQL_LONG: { int32_t x; std::memcpy(&x, p, 4); return v.sqlscale ? ScaledValue(x, v.sqlscale) : Variant(static_cast<long long>(x)); }
    case SQL_INT64: { int64_t x; std::memcpy(&x, p, 8); return v.sqlscale ? ScaledValue(x, v.sqlscale) : Variant(static_cast<long long>(x)); }
    case SQL_BOOLEAN: return Variant(*p != 0);
    case SQL_DOUBLE: case SQL_D_FLOAT: { double x; std::memcpy(&x, p, 8); return Variant(x); }
    case SQL_FLOAT: { float x; std::memcpy(&x, p, 4); return Variant(double(x)); }
    case SQL_TEXT: {
      size_t n = size_t(v.sqllen);
      // The low byte of the subtype is the character set and the high byte the collation. OCTETS
      // columns are returned as bytes with their padding intact.
      if ((v.sqlsubtype & 0xFF) == kCharsetOctets)
        return Variant(System::TBytes(reinterpret_cast<const System::Byte*>(p), int(n)));
      while (n > 0 && p[n - 1] == ' ') --n;  // CHAR pads with blanks
      return Variant(Connection().Decode(p, n));
    }
    case SQL_VARYING: {
      uint16_t n;
      std::memcpy(&n, p, 2);
      // A column converted by ReadAsText keeps its original subtype, which for a number is not a
      // character set, so asText is tested as well.
      if ((v.sqlsubtype & 0xFF) == kCharsetOctets && !impl_->asText[size_t(col)])
        return Variant(System::TBytes(reinterpret_cast<const System::Byte*>(p + 2), int(n)));
      return Variant(Connection().Decode(p + 2, n));
    }
    case SQL_BLOB: {
      ISC_QUAD id;
      std::memcpy(&id, p, sizeof id);
      // The row holds just the blob's id; the content is fetched from the server on each call, in
      // the transaction that produced the row. Subtype 1 is text, and other subtypes are returned
      // as bytes.
      return ReadBlob(Connection(), const_cast<TFbStatement*>(this)->Tr(), id, v.sqlsubtype == 1);
    }
    case SQL_TYPE_DATE: { ISC_DATE d; std::memcpy(&d, p, sizeof d); return Variant(FromIsc(d, 0)); }
    case SQL_TYPE_TIME: {
      ISC_TIME t;
      std::memcpy(&t, p, sizeof t);
      // Day 15018 is day zero of TDateTime, so the result holds nothing but the fraction of the
      // day.
      return Variant(System::TDateTime(FromIsc(kDateOffset, t).Val));
    }
    case SQL_TIMESTAMP: {
      ISC_TIMESTAMP ts;
      std::memcpy(&ts, p, sizeof ts);
      return Variant(FromIsc(ts.timestamp_date, ts.timestamp_time));
    }
    default: return Variant::Null();
  }
}

// ---------------------------------------------------------------------------
namespace {
std::string Upper(const std::string& s) {
  std::string u = s;
  for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// The words of a statement's start, blanks between them made single.
std::string Head(const std::string& s, size_t words) {
  std::string out;
  size_t i = 0, got = 0;
  while (got < words) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i >= s.size()) break;
    if (!out.empty()) out += ' ';
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) out += s[i++];
    ++got;
  }
  return Upper(out);
}
}  // namespace

// Handles the statements that make no sense on an open connection and returns true; false means
// the caller has to run the statement on one. SET SQL DIALECT contacts no server and just changes
// params, so it affects connections made from them later.
bool ExecuteWithoutConnection(TFbConnectParams& params, const UnicodeString& statement) {
  std::string text = statement.ToUtf8();
  while (!text.empty() && (std::isspace(static_cast<unsigned char>(text.back())) || text.back() == ';'))
    text.pop_back();
  const std::string head3 = Head(text, 3), head2 = Head(text, 2);
  if (head3 == "SET SQL DIALECT") {
    std::string rest = Upper(text);
    // 7 is the length of DIALECT, so at is just behind the word. Blanks are dropped from the
    // remainder, and the trailing semicolon is already gone, so "SET SQL DIALECT 3 ;" leaves 3.
    size_t at = rest.find("DIALECT") + 7;
    std::string number;
    for (size_t i = at; i < rest.size(); ++i)
      if (!std::isspace(static_cast<unsigned char>(rest[i]))) number += rest[i];
    if (number != "1" && number != "2" && number != "3")
      throw EDatabaseError(u"Unknown SQL dialect '" + FromUtf8(number) + u"'");
    params.Dialect = number[0] - '0';
    return true;
  }
  if (head2 == "DROP DATABASE") {
    // Attaches to the database named in params, which is the one dropped; a failed attach throws
    // before anything is deleted.
    TFbConnection c(params);
    c.DropDatabase();
    return true;
  }
  if (head2 != "CREATE DATABASE" && head2 != "CREATE SCHEMA") return false;
  // The file name: the first quoted text.
  size_t open = text.find_first_of("'\"");
  if (open == std::string::npos) throw EDatabaseError(u"CREATE DATABASE names no file");
  const char q = text[open];
  // Looks for the closing quote and steps over doubled ones. In 'it''s.fdb' the pair in the middle
  // is skipped and the last quote ends the name.
  size_t close = open + 1;
  for (; close < text.size(); ++close) {
    if (text[close] == q) {
      if (close + 1 < text.size() && text[close + 1] == q) ++close;
      else break;
    }
  }
  if (close >= text.size()) throw EDatabaseError(u"CREATE DATABASE: the file name is not closed");
  std::string file;  // without the doubled quotes of the literal
  for (size_t i = open + 1; i < close; ++i) {
    file += text[i];
    if (text[i] == q) ++i;
  }
  std::string rest = text.substr(close + 1);
  // The server and port from params are put in front of the file name, so the statement creates
  // the database on the same host that later connections will use.
  if (!params.Server.IsEmpty() || params.Port != 0) {
    TFbConnectParams p = params;
    p.Database = FromUtf8(file);
    file = p.AttachName().ToUtf8();
  }
  std::string sql = text.substr(0, open) + Quote(file, '\'');
  // Blanks at both ends and in place of tabs and line breaks let " USER " match as a whole word
  // wherever it stands. This copy is for searching; the original rest is what gets sent.
  std::string upperRest = " " + Upper(rest) + " ";
  for (char& ch : upperRest)
    if (std::isspace(static_cast<unsigned char>(ch))) ch = ' ';
  // Credentials from params are added only when the statement names no user, and go right after
  // the file name, ahead of the other clauses.
  if (upperRest.find(" USER ") == std::string::npos && !params.Username.IsEmpty()) {
    sql += " USER " + Quote(params.Username.ToUtf8(), '\'');
    if (!params.Password.IsEmpty()) sql += " PASSWORD " + Quote(params.Password.ToUtf8(), '\'');
  }
  sql += rest;
  ISC_STATUS_ARRAY st;
  isc_db_handle db = 0;
  isc_tr_handle tr = 0;
  // CREATE DATABASE runs with empty handles, and the library returns an attachment to the new
  // database in db. It is closed at once, as callers connect on their own.
  if (isc_dsql_execute_immediate(st, &db, &tr, 0, sql.c_str(), Dialect(params.Dialect), nullptr)) Raise(st);
  if (db) isc_detach_database(st, &db);
  return true;
}

}  // namespace Data::Firebird
