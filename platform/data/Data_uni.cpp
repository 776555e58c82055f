/*
 * Opens a database through a provider looked up by name and passes transactions, savepoints and
 * statements on to it, recording them in the connection's log when that is enabled. The setters
 * close an open connection before they change a setting, and ConnectParams gathers the settings
 * for the next opening. Transaction calls go by the provider's state, while transactionSerial_
 * tells a TUniTransaction whether the running transaction is still the one it started. Data sets
 * and TUniSQL objects register through Attach, so that Disconnect can close them before the
 * database goes.
 */
#include "platform/data/Data_uni.h"

#include <algorithm>
#include <functional>

#include "platform/data/Data_unisql.h"
#include "platform/data/Data_uniquery.h"

namespace Uni {

// The open database of a connection.
struct TUniConnectionImpl {
  // Declared before db, so db is destroyed first and the provider outlives the connection it made.
  std::shared_ptr<TUniProvider> provider;  // kept while its connection lives
  std::unique_ptr<TProviderConnection> db;
};

namespace {

// A provider's statement whose runs go to the connection's log.
class LoggedStatement final : public TProviderStatement {
 public:
  // log and ran lead back into the connection that prepared the statement, so this wrapper must
  // not be run once that connection is gone.
  LoggedStatement(std::unique_ptr<TProviderStatement> st, const UnicodeString& sql, TUniStatementLog* log,
                  std::function<void()> ran)
      : st_(std::move(st)), sql_(sql), log_(log), ran_(std::move(ran)) {}
  int ParamCount() const override { return st_->ParamCount(); }
  void Execute(const std::vector<Variant>& params) override {
    // Logged before the run, so a statement that fails is still in the log. ran_ is reached only
    // when Execute does not throw.
    if (log_->Enabled()) log_->Add(TUniLogEntry{ulkStatement, sql_, params});
    st_->Execute(params);
    ran_();
  }
  int ColumnCount() const override { return st_->ColumnCount(); }
  const TProviderColumn& Column(int col) const override { return st_->Column(col); }
  bool Fetch() override { return st_->Fetch(); }
  Variant Value(int col) const override { return st_->Value(col); }
  Data::Db::TFilterValue FilterValue(int col) const override { return st_->FilterValue(col); }
  int RowsAffected() const override { return st_->RowsAffected(); }
  void Close() override { st_->Close(); }
  bool MakeReadOnly() override { return st_->MakeReadOnly(); }

 private:
  std::unique_ptr<TProviderStatement> st_;
  UnicodeString sql_;
  TUniStatementLog* log_;
  std::function<void()> ran_;
};

// Null and arrays are sorted out before any conversion to text. Quotes inside a text are not
// doubled: the result is for reading, not for running as SQL.
UnicodeString LogValue(const Variant& v) {
  if (v.IsNull() || v.IsEmpty()) return u"NULL";
  if (v.IsArray()) return u"<bytes>";
  if (v.VType() == System::varUString || v.VType() == System::varString || v.VType() == System::varOleStr)
    return u"'" + v.ToUnicodeString() + u"'";
  return v.ToUnicodeString();
}

}  // namespace

UnicodeString TUniLogEntry::ToString() const {
  switch (Kind) {
    case ulkStatement: {
      UnicodeString out = u"SQL " + Text;
      if (!Params.empty()) {
        out += u" [";
        // Parameters 5, ab and Null after "SQL x" give "SQL x [5, 'ab', NULL]".
        for (size_t i = 0; i < Params.size(); ++i) out += (i ? u", " : u"") + LogValue(Params[i]);
        out += u"]";
      }
      return out;
    }
    case ulkStartTransaction: return u"StartTransaction";
    case ulkCommit: return u"Commit";
    case ulkRollback: return u"Rollback";
    case ulkCommitRetaining: return u"CommitRetaining";
    case ulkRollbackRetaining: return u"RollbackRetaining";
    case ulkSavepoint: return u"Savepoint " + Text;
    case ulkReleaseSavepoint: return u"ReleaseSavepoint " + Text;
    case ulkRollbackToSavepoint: return u"RollbackToSavepoint " + Text;
  }
  // Reached only when Kind holds a value outside the enumeration.
  return UnicodeString();
}

std::vector<UnicodeString> TUniStatementLog::Lines() const {
  std::vector<UnicodeString> out;
  for (const TUniLogEntry& e : entries_) out.push_back(e.ToString());
  return out;
}

// ---------------------------------------------------------------------------
void TUniOptionsList::SplitName(const UnicodeString& name, UnicodeString& provider, UnicodeString& plain) {
  // Both results are set to the unqualified case first, so each early return leaves an empty
  // provider and the whole name.
  provider = UnicodeString();
  plain = name;
  const int dot = name.Pos(u".");
  // Positions count from 1: 0 means no dot, and 1 means nothing stands before it. For
  // "InterBase.Protocol" the dot is at 10, so the prefix takes 9 characters and the plain name the
  // 8 from position 11.
  if (dot <= 1) return;
  const UnicodeString prefix = name.SubString(1, dot - 1);
  static const char16_t* const builtIn[] = {u"InterBase", u"SQL Server", u"SQLite"};
  bool known = false;
  for (const char16_t* b : builtIn) known = known || prefix.CompareIC(b) == 0;
  // A dot alone does not qualify a name: with an unknown prefix the whole text stays the option's
  // name. The built-in names count even when no such provider is registered.
  if (!known && !FindUniProvider(prefix)) return;
  provider = prefix;
  plain = name.SubString(dot + 1, name.Length() - dot);
}

// "InterBase.Protocol" equals "Protocol", and so does "SQLite.Protocol", yet the two qualified
// names differ from each other because they are compared whole.
int TUniOptionsList::CompareStrings(const UnicodeString& s1, const UnicodeString& s2) const {
  UnicodeString p1, n1, p2, n2;
  SplitName(s1, p1, n1);
  SplitName(s2, p2, n2);
  // Options of two named providers stay apart.
  if (!p1.IsEmpty() && !p2.IsEmpty() && p1.CompareIC(p2) != 0) return TStringList::CompareStrings(s1, s2);
  return TStringList::CompareStrings(n1, n2);
}

// ---------------------------------------------------------------------------
TUniTransaction::TUniTransaction(TComponent* owner) : TComponent(owner) {}

TUniTransaction::~TUniTransaction() {
  Destroying();
  // The connection's own transaction never registered for free notification, so it has nothing to
  // undo.
  if (!internal_) SetDefaultConnection(nullptr);
}

void TUniTransaction::SetDefaultConnection(TUniConnection* c) {
  // An internal transaction stays bound to its connection for life.
  if (c == connection_ || internal_) return;
  if (connection_) connection_->RemoveFreeNotification(this);
  connection_ = c;
  // The new connection runs nothing that this object started. A transaction still running on the
  // old connection is not ended here.
  started_ = false;
  if (c) c->FreeNotification(this);
}

void TUniTransaction::Notification(TComponent* component, System::Classes::TOperation operation) {
  TComponent::Notification(component, operation);
  // The connection is being freed. Dropping the pointer makes Active false and lets
  // StartTransaction raise an error instead of reaching a dead object.
  if (operation == System::Classes::opRemove && component == connection_) {
    connection_ = nullptr;
    started_ = false;
  }
}

TUniConnection* TUniTransaction::CheckConnection() const {
  if (!connection_) throw EUniError(u"The transaction has no connection");
  return connection_;
}

bool TUniTransaction::Active() const {
  if (!connection_ || !connection_->GetInTransaction()) return false;
  // The serial tells apart transactions that follow each other. If this object started number 3
  // and the connection has since ended it and started number 4, a transaction runs but 3 is not 4,
  // so this one is inactive. A retaining end does not raise the serial, so the object stays active
  // through it.
  return internal_ || (started_ && serial_ == connection_->transactionSerial_);
}

void TUniTransaction::SetActive(bool v) {
  if (v == Active()) return;
  if (v)
    StartTransaction();
  else
    Rollback();
}

void TUniTransaction::StartTransaction() {
  TUniConnection* c = CheckConnection();
  c->StartTransaction();
  // Set only after the connection's call has returned, because that call raises the serial and may
  // throw.
  started_ = true;
  serial_ = c->transactionSerial_;
}

void TUniTransaction::Commit() {
  if (!Active()) return;
  // Cleared before the call, so a commit that throws still leaves this object inactive, though the
  // provider's transaction may go on running.
  started_ = false;
  connection_->Commit();
}

void TUniTransaction::Rollback() {
  if (!Active()) return;
  started_ = false;
  connection_->Rollback();
}

void TUniTransaction::CommitRetaining() {
  if (Active()) connection_->CommitRetaining();
}

void TUniTransaction::RollbackRetaining() {
  if (Active()) connection_->RollbackRetaining();
}

// ---------------------------------------------------------------------------
TUniConnection::TUniConnection(TComponent* owner)
    : TComponent(owner),
      specificOptions_(std::make_unique<TUniOptionsList>()),
      ownTransaction_(std::make_unique<TUniTransaction>(nullptr)) {
  // The fields are set directly because SetDefaultConnection does nothing for an internal
  // transaction.
  ownTransaction_->internal_ = true;
  ownTransaction_->connection_ = this;
}

TUniConnection::~TUniConnection() {
  Destroying();
  try {
    Disconnect();
  } catch (const System::Sysutils::Exception&) {
    // Freeing never fails; the database file stays as the last commit left it.
  }
  // These objects may outlive the connection, so their pointers back to it are cleared. The loop
  // walks a copy of the list.
  for (TCustomUniDataSet* ds : std::vector<TCustomUniDataSet*>(dataSets_)) ds->connection_ = nullptr;
  for (TUniSQL* q : std::vector<TUniSQL*>(sqls_)) q->connection_ = nullptr;
  SetDefaultTransaction(nullptr);
}

void TUniConnection::SetProviderName(const UnicodeString& name) {
  if (name == providerName_) return;
  // Closing comes before the change. If ending the open transaction throws, the connection is
  // closed but the old setting stays. The other setters work the same way.
  Disconnect();
  providerName_ = name;
}

void TUniConnection::SetDatabase(const UnicodeString& database) {
  if (database == database_) return;
  Disconnect();
  database_ = database;
}

void TUniConnection::SetServer(const UnicodeString& server) {
  if (server == server_) return;
  Disconnect();
  server_ = server;
}

void TUniConnection::SetPort(int port) {
  if (port == port_) return;
  Disconnect();
  port_ = port;
}

void TUniConnection::SetUsername(const UnicodeString& name) {
  if (name == username_) return;
  Disconnect();
  username_ = name;
}

void TUniConnection::SetPassword(const UnicodeString& password) {
  if (password == password_) return;
  Disconnect();
  password_ = password;
}

// Goes through the setters, so an open connection is closed only when some connection setting
// really differs.
void TUniConnection::AssignConnectOptions(TUniConnection* source) {
  if (!source || source == this) return;
  SetProviderName(source->providerName_);
  SetDatabase(source->database_);
  SetServer(source->server_);
  SetPort(source->port_);
  SetUsername(source->username_);
  SetPassword(source->password_);
  if (specificOptions_->Text() != source->specificOptions_->Text()) {
    Disconnect();
    specificOptions_->Assign(source->specificOptions_.get());
  }
  // Copied last, so a Disconnect caused above still ends the open transaction by this connection's
  // own CommitOnDisconnect.
  autoCommit_ = source->autoCommit_;
  commitOnDisconnect_ = source->commitOnDisconnect_;
}

bool TUniConnection::Connected() const { return impl_ != nullptr; }

void TUniConnection::SetConnected(bool v) {
  // While loading, other settings may not have been read yet, so the wish is only stored and
  // Loaded acts on it.
  if (ComponentState().Contains(System::Classes::csLoading)) {
    streamedConnected_ = v;
    return;
  }
  if (v)
    Connect();
  else
    Disconnect();
}

void TUniConnection::Loaded() {
  TComponent::Loaded();
  if (streamedConnected_) {
    // Cleared before Connect, so a failed opening is not tried again by a later Loaded.
    streamedConnected_ = false;
    Connect();
  }
}

void TUniConnection::Connect() {
  if (!Connected()) DoConnect();
}

TConnectParams TUniConnection::ConnectParams() const {
  TConnectParams params;
  params.Database = database_;
  params.Server = server_;
  params.Port = port_;
  params.Username = username_;
  params.Password = password_;
  // Plain names and those of this provider (without the provider's name).
  for (int i = 0; i < specificOptions_->Count(); ++i) {
    UnicodeString provider, plain;
    TUniOptionsList::SplitName(specificOptions_->Names(i), provider, plain);
    // With provider InterBase, "InterBase.Protocol" is handed over as "Protocol", while
    // "SQLite.Protocol" is left out.
    if (provider.IsEmpty() || provider.CompareIC(providerName_) == 0)
      params.Options.emplace_back(plain, specificOptions_->ValueFromIndex(i));
  }
  return params;
}

void TUniConnection::DoConnect() {
  if (Connected()) return;
  if (providerName_.IsEmpty()) throw EUniError(u"Provider name is not set");
  std::shared_ptr<TUniProvider> provider = FindUniProvider(providerName_);
  if (!provider) throw EUniError(u"Provider '" + providerName_ + u"' is not supported");
  if (database_.IsEmpty() && !provider->ConnectsWithoutDatabase()) throw EUniError(u"Database name is not set");
  // impl_ is assigned only after the provider has connected, so a refusal leaves the connection
  // closed.
  auto impl = std::make_unique<TUniConnectionImpl>();
  impl->db = provider->Connect(ConnectParams());
  impl->provider = std::move(provider);
  impl_ = std::move(impl);
}

void TUniConnection::Disconnect() {
  if (!Connected()) return;
  // Both loops walk copies, so an object that attaches or detaches itself meanwhile does not upset
  // them. They run while the database is still open.
  for (TCustomUniDataSet* ds : std::vector<TCustomUniDataSet*>(dataSets_)) ds->ConnectionClosing();
  for (TUniSQL* q : std::vector<TUniSQL*>(sqls_)) q->Unprepare();
  // From here Connected is false, and the local pointer closes the database on leaving, also when
  // the commit or rollback throws.
  std::unique_ptr<TUniConnectionImpl> impl = std::move(impl_);
  // On failure the connection closes all the same (an unfinished transaction rolls back).
  if (impl->db->InTransaction()) {
    Log(commitOnDisconnect_ ? ulkCommit : ulkRollback);
    if (commitOnDisconnect_)
      impl->db->Commit(false);
    else
      impl->db->Rollback(false);
  }
}

void TUniConnection::GetDatabaseNames(TStrings* list) {
  // The names are collected before the list is touched, so a failed request leaves its contents as
  // they were.
  std::vector<UnicodeString> names;
  if (Connected()) {
    names = impl_->db->DatabaseNames();
  } else {
    if (providerName_.IsEmpty()) throw EUniError(u"Provider name is not set");
    std::shared_ptr<TUniProvider> provider = FindUniProvider(providerName_);
    if (!provider) throw EUniError(u"Provider '" + providerName_ + u"' is not supported");
    // The temporary connection is gone at the end of this statement, before its provider is
    // released.
    names = provider->Connect(ConnectParams())->DatabaseNames();
  }
  list->BeginUpdate();
  try {
    list->Clear();
    for (const UnicodeString& n : names) list->Add(n);
  } catch (...) {
    list->EndUpdate();
    throw;
  }
  list->EndUpdate();
}

void TUniConnection::CheckConnected() const {
  if (!Connected()) throw EUniError(u"Connection is not active");
}

bool TUniConnection::ProviderInTransaction() const { return Connected() && impl_->db->InTransaction(); }

void TUniConnection::CheckInTransaction() const {
  CheckConnected();
  if (!impl_->db->InTransaction()) throw EUniError(u"No transaction is running");
}

void TUniConnection::Log(TUniLogKind kind, const UnicodeString& text) {
  if (log_.Enabled()) log_.Add(TUniLogEntry{kind, text, {}});
}

bool TUniConnection::GetInTransaction() const { return ProviderInTransaction(); }

void TUniConnection::StartTransaction() {
  CheckConnected();
  if (impl_->db->InTransaction()) throw EUniError(u"A transaction is already running");
  // Logged before the provider is asked, so a refused start is in the log too, but only a
  // successful one raises the serial.
  Log(ulkStartTransaction);
  impl_->db->StartTransaction();
  ++transactionSerial_;
}

// The provider's state decides: an override may tell another state and end it through here.
void TUniConnection::Commit() {
  if (!ProviderInTransaction()) return;
  Log(ulkCommit);
  impl_->db->Commit(false);
}

void TUniConnection::Rollback() {
  if (!ProviderInTransaction()) return;
  Log(ulkRollback);
  impl_->db->Rollback(false);
}

// transactionSerial_ stays the same, so the TUniTransaction that started the work remains active
// in the transaction that follows.
void TUniConnection::DoCommitRetaining() {
  if (!ProviderInTransaction()) return;
  Log(ulkCommitRetaining);
  impl_->db->Commit(true);
}

void TUniConnection::RollbackRetaining() {
  if (!ProviderInTransaction()) return;
  Log(ulkRollbackRetaining);
  impl_->db->Rollback(true);
}

void TUniConnection::Savepoint(const UnicodeString& name) {
  // Unlike Commit and Rollback, the savepoint calls raise an error when no transaction runs.
  CheckInTransaction();
  Log(ulkSavepoint, name);
  impl_->db->SetSavepoint(name);
}

void TUniConnection::ReleaseSavepoint(const UnicodeString& name) {
  CheckInTransaction();
  Log(ulkReleaseSavepoint, name);
  impl_->db->ReleaseSavepoint(name);
}

void TUniConnection::RollbackToSavepoint(const UnicodeString& name) {
  CheckInTransaction();
  Log(ulkRollbackToSavepoint, name);
  impl_->db->RollbackToSavepoint(name);
}

TUniTransaction* TUniConnection::DefaultTransaction() const {
  return defaultTransaction_ ? defaultTransaction_ : ownTransaction_.get();
}

// The transaction is not owned. Free notification clears the pointer when it is freed, and
// DefaultTransaction then falls back to the connection's own.
void TUniConnection::SetDefaultTransaction(TUniTransaction* t) {
  if (t == defaultTransaction_) return;
  if (defaultTransaction_) defaultTransaction_->RemoveFreeNotification(this);
  defaultTransaction_ = t;
  if (t) t->FreeNotification(this);
}

void TUniConnection::Notification(TComponent* component, System::Classes::TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == System::Classes::opRemove && component == defaultTransaction_) defaultTransaction_ = nullptr;
}

// With AutoCommit off a statement runs in a transaction, started here when none runs.
void TUniConnection::BeforeStatement() {
  CheckConnected();
  // The qualified call goes past any override of StartTransaction, and the provider's state is
  // asked rather than GetInTransaction.
  if (!autoCommit_ && !impl_->db->InTransaction()) TUniConnection::StartTransaction();
}

std::unique_ptr<TProviderStatement> TUniConnection::PrepareStatement(const UnicodeString& sql) {
  CheckConnected();
  return std::make_unique<LoggedStatement>(impl_->db->Prepare(sql), sql, &log_, [this] { DoAfterStatement(); });
}

// Returns false when no provider is found or the provider declines the statement.
bool TUniConnection::ExecuteWithoutConnection(const UnicodeString& sql) {
  std::shared_ptr<TUniProvider> provider = Connected() ? impl_->provider : FindUniProvider(providerName_);
  if (!provider) return false;
  bool ran = false;
  try {
    ran = provider->ExecuteWithoutConnection(ConnectParams(), sql);
  } catch (...) {
    // A statement that throws was taken by the provider, so it is logged like one that ran. A
    // declined one is not logged.
    if (log_.Enabled()) log_.Add(TUniLogEntry{ulkStatement, sql, {}});
    throw;
  }
  if (ran && log_.Enabled()) log_.Add(TUniLogEntry{ulkStatement, sql, {}});
  return ran;
}

void TUniConnection::Attach(TCustomUniDataSet* ds) {
  // An object is listed once however often it attaches, so Disconnect closes it once.
  if (std::find(dataSets_.begin(), dataSets_.end(), ds) == dataSets_.end()) dataSets_.push_back(ds);
}

void TUniConnection::Detach(TCustomUniDataSet* ds) { std::erase(dataSets_, ds); }

void TUniConnection::Attach(TUniSQL* sql) {
  if (std::find(sqls_.begin(), sqls_.end(), sql) == sqls_.end()) sqls_.push_back(sql);
}

void TUniConnection::Detach(TUniSQL* sql) { std::erase(sqls_, sql); }

}  // namespace Uni
