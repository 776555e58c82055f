// The "SQL Server" provider: a recording stand-in (see Data_uni_sqlserver.h).
#include "platform/data/Data_uni_sqlserver.h"

#include <map>
#include <mutex>

#include "platform/data/Data_uni.h"

namespace Uni {

namespace SqlServerStandIn {

namespace {

struct State {
  std::mutex lock;
  std::vector<TCall> calls;
  std::map<std::u16string, TAnswer> answers;
  std::vector<UnicodeString> databaseNames;
  TConnectParams lastConnect;
};

State& TheState() {
  static State* state = new State;  // outlives connections closed at exit
  return *state;
}

// Takes the lock itself, and std::mutex is not recursive: calling this while holding the lock
// would deadlock.
void Record(const UnicodeString& call, const UnicodeString& text = UnicodeString(),
            std::vector<Variant> params = {}) {
  State& s = TheState();
  std::lock_guard<std::mutex> hold(s.lock);
  s.calls.push_back(TCall{call, text, std::move(params)});
}

// The length is passed along so that a NUL inside the text does not cut the key short. Case,
// blanks and line ends count.
std::u16string Key(const UnicodeString& sql) { return std::u16string(sql.c_str(), size_t(sql.Length())); }

// Copies the answer out under the lock; without a match the caller's answer stays as it was.
bool FindAnswer(const UnicodeString& sql, TAnswer& answer) {
  State& s = TheState();
  std::lock_guard<std::mutex> hold(s.lock);
  auto it = s.answers.find(Key(sql));
  if (it == s.answers.end()) return false;
  answer = it->second;
  return true;
}

// Quotes inside a text are not doubled: O'Brien becomes 'O'Brien'. The result is for reading and
// comparing, not for running as SQL.
UnicodeString LineValue(const Variant& v) {
  if (v.IsNull() || v.IsEmpty()) return u"NULL";
  if (v.IsArray()) return u"<bytes>";
  if (v.VType() == System::varUString || v.VType() == System::varString || v.VType() == System::varOleStr)
    return u"'" + v.ToUnicodeString() + u"'";
  return v.ToUnicodeString();
}

// Replays one canned answer, copied when the statement is prepared, so a later SetAnswer or Reset
// does not change it. row_ runs from -1 (before the first row) to Rows.size() (after the last).
class Statement final : public TProviderStatement {
 public:
  explicit Statement(const UnicodeString& sql) : sql_(sql) {
    Record(u"Prepare", sql);
    hasAnswer_ = FindAnswer(sql, answer_);
    for (const UnicodeString& name : answer_.Columns) {
      TProviderColumn col;
      col.Name = name;
      columns_.push_back(col);
    }
  }
  // Counts the '?' characters: "values (?, ?, ?)" gives 3. UnicodeString indexes start at 1.
  int ParamCount() const override {
    int n = 0;
    for (int i = 1; i <= sql_.Length(); ++i) n += sql_[i] == u'?';
    return n;
  }
  void Execute(const std::vector<Variant>& params) override {
    // Recorded before the canned error is thrown, so a failing statement shows up in the record
    // too.
    Record(u"Execute", sql_, params);
    // Back before the first row, so a prepared statement can be executed again and deliver its
    // rows anew.
    row_ = -1;
    if (hasAnswer_ && answer_.Fails) throw EUniError(answer_.ErrorMessage, answer_.ErrorCode);
  }
  int ColumnCount() const override { return int(columns_.size()); }
  const TProviderColumn& Column(int col) const override { return columns_[size_t(col)]; }
  bool Fetch() override {
    // Stops at Rows.size(), so further calls keep returning false. With two rows, row_ goes 0, 1,
    // 2 and the results are true, true, false. The casts to int matter: compared as unsigned, -1
    // would be huge.
    if (row_ < int(answer_.Rows.size())) ++row_;
    return row_ < int(answer_.Rows.size());
  }
  // Needs a preceding Fetch that returned true, since row_ is used as an index unchecked. A canned
  // row shorter than the column list reads as NULL in its missing columns.
  Variant Value(int col) const override {
    const std::vector<Variant>& r = answer_.Rows[size_t(row_)];
    return size_t(col) < r.size() ? r[size_t(col)] : Variant::Null();
  }
  int RowsAffected() const override { return answer_.RowsAffected; }
  // Puts the cursor after the last row: Fetch gives nothing more until the next Execute.
  void Close() override { row_ = int(answer_.Rows.size()); }

 private:
  UnicodeString sql_;
  bool hasAnswer_ = false;
  TAnswer answer_;
  std::vector<TProviderColumn> columns_;
  int row_ = -1;
};

class Connection final : public TProviderConnection {
 public:
  // The end of the object is the disconnect; there is no separate call for it.
  ~Connection() override { Record(u"Disconnect"); }
  std::unique_ptr<TProviderStatement> Prepare(const UnicodeString& sql) override {
    return std::make_unique<Statement>(sql);
  }
  bool InTransaction() const override { return inTransaction_; }
  void StartTransaction() override {
    Record(u"StartTransaction");
    inTransaction_ = true;
  }
  void Commit(bool retaining) override {
    Record(retaining ? u"CommitRetaining" : u"Commit");
    // A retaining commit leaves a transaction open, so the flag simply takes the argument.
    // Rollback does the same.
    inTransaction_ = retaining;
  }
  void Rollback(bool retaining) override {
    Record(retaining ? u"RollbackRetaining" : u"Rollback");
    inTransaction_ = retaining;
  }
  void SetSavepoint(const UnicodeString& name) override { Record(u"Savepoint", name); }
  void ReleaseSavepoint(const UnicodeString& name) override { Record(u"ReleaseSavepoint", name); }
  void RollbackToSavepoint(const UnicodeString& name) override { Record(u"RollbackToSavepoint", name); }
  std::vector<UnicodeString> DatabaseNames() override {
    // Must stay ahead of the lock below, which Record takes as well.
    Record(u"DatabaseNames");
    State& s = TheState();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.databaseNames;
  }

 private:
  bool inTransaction_ = false;
};

class Provider final : public TUniProvider {
 public:
  UnicodeString Name() const override { return u"SQL Server"; }
  bool ConnectsWithoutDatabase() const override { return true; }
  std::unique_ptr<TProviderConnection> Connect(const TConnectParams& params) override {
    {
      // This block ends before Record is called, which releases the lock in time.
      State& s = TheState();
      std::lock_guard<std::mutex> hold(s.lock);
      s.lastConnect = params;
      s.lastConnect.Password = UnicodeString();
    }
    Record(u"Connect", params.Database);
    return std::make_unique<Connection>();
  }
};

}  // namespace

// Returns a copy, so callers can walk it while further calls are recorded.
std::vector<TCall> Calls() {
  State& s = TheState();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.calls;
}

std::vector<UnicodeString> CallLines() {
  std::vector<UnicodeString> out;
  for (const TCall& c : Calls()) {
    UnicodeString line = c.Call;
    // An empty text adds no blank: a connect without a database gives just "Connect".
    if (!c.Text.IsEmpty()) line += u" " + c.Text;
    if (!c.Params.empty()) {
      line += u" [";
      for (size_t i = 0; i < c.Params.size(); ++i) line += (i ? u", " : u"") + LineValue(c.Params[i]);
      line += u"]";
    }
    out.push_back(line);
  }
  return out;
}

TConnectParams LastConnect() {
  State& s = TheState();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.lastConnect;
}

void SetAnswer(const UnicodeString& sql, const TAnswer& answer) {
  State& s = TheState();
  std::lock_guard<std::mutex> hold(s.lock);
  // Replaces an earlier answer to the same text as a whole, so SetRows after SetError also removes
  // the error.
  s.answers[Key(sql)] = answer;
}

void SetRows(const UnicodeString& sql, const std::vector<UnicodeString>& columns,
             const std::vector<std::vector<Variant>>& rows) {
  TAnswer a;
  a.Columns = columns;
  a.Rows = rows;
  SetAnswer(sql, a);
}

void SetError(const UnicodeString& sql, const UnicodeString& message, int code) {
  TAnswer a;
  a.Fails = true;
  a.ErrorMessage = message;
  a.ErrorCode = code;
  SetAnswer(sql, a);
}

void SetDatabaseNames(const std::vector<UnicodeString>& names) {
  State& s = TheState();
  std::lock_guard<std::mutex> hold(s.lock);
  s.databaseNames = names;
}

// Clears the settings of the last connect too. Connections still open stay usable and go on
// recording.
void Reset() {
  State& s = TheState();
  std::lock_guard<std::mutex> hold(s.lock);
  s.calls.clear();
  s.answers.clear();
  s.databaseNames.clear();
  s.lastConnect = TConnectParams();
}

}  // namespace SqlServerStandIn

// Separate provider objects still share the one record and the one set of answers.
std::shared_ptr<TUniProvider> MakeSQLServerStandIn() { return std::make_shared<SqlServerStandIn::Provider>(); }

}  // namespace Uni
