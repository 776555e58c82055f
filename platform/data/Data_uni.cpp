#include "platform/data/Data_uni.h"

#include <algorithm>

#include "platform/data/Data_uniquery.h"

namespace Uni {

// The open database of a connection.
struct TUniConnectionImpl {
  std::shared_ptr<TUniProvider> provider;  // kept while its connection lives
  std::unique_ptr<TProviderConnection> db;
};


// ---------------------------------------------------------------------------
TUniConnection::TUniConnection(TComponent* owner)
    : TComponent(owner), specificOptions_(std::make_unique<TStringList>()) {}

TUniConnection::~TUniConnection() {
  Destroying();
  try {
    Disconnect();
  } catch (const System::Sysutils::Exception&) {
    // Freeing never fails; the database file stays as the last commit left it.
  }
  for (TCustomUniDataSet* ds : std::vector<TCustomUniDataSet*>(dataSets_)) ds->connection_ = nullptr;
}

void TUniConnection::SetProviderName(const UnicodeString& name) {
  if (name == providerName_) return;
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

bool TUniConnection::Connected() const { return impl_ != nullptr; }

void TUniConnection::SetConnected(bool v) {
  if (v)
    Connect();
  else
    Disconnect();
}

void TUniConnection::Connect() {
  if (Connected()) return;
  if (providerName_.IsEmpty()) throw EUniError(u"Provider name is not set");
  std::shared_ptr<TUniProvider> provider = FindUniProvider(providerName_);
  if (!provider) throw EUniError(u"Provider '" + providerName_ + u"' is not supported");
  if (database_.IsEmpty()) throw EUniError(u"Database name is not set");
  TConnectParams params;
  params.Database = database_;
  params.Server = server_;
  params.Port = port_;
  params.Username = username_;
  params.Password = password_;
  for (int i = 0; i < specificOptions_->Count(); ++i)
    params.Options.emplace_back(specificOptions_->Names(i), specificOptions_->ValueFromIndex(i));
  auto impl = std::make_unique<TUniConnectionImpl>();
  impl->db = provider->Connect(params);
  impl->provider = std::move(provider);
  impl_ = std::move(impl);
}

void TUniConnection::Disconnect() {
  if (!Connected()) return;
  for (TCustomUniDataSet* ds : std::vector<TCustomUniDataSet*>(dataSets_)) ds->Close();
  std::unique_ptr<TUniConnectionImpl> impl = std::move(impl_);
  // On failure the connection closes all the same (an unfinished transaction rolls back).
  if (impl->db->InTransaction()) {
    if (commitOnDisconnect_)
      impl->db->Commit(false);
    else
      impl->db->Rollback(false);
  }
}

void TUniConnection::CheckConnected() const {
  if (!Connected()) throw EUniError(u"Connection is not active");
}

bool TUniConnection::GetInTransaction() const { return Connected() && impl_->db->InTransaction(); }

void TUniConnection::StartTransaction() {
  CheckConnected();
  if (impl_->db->InTransaction()) throw EUniError(u"A transaction is already running");
  impl_->db->StartTransaction();
}

void TUniConnection::Commit() {
  if (InTransaction()) impl_->db->Commit(false);
}

void TUniConnection::Rollback() {
  if (InTransaction()) impl_->db->Rollback(false);
}

void TUniConnection::BeforeStatement() {
  CheckConnected();
  if (!autoCommit_ && !InTransaction()) StartTransaction();
}

std::unique_ptr<TProviderStatement> TUniConnection::PrepareStatement(const UnicodeString& sql) {
  CheckConnected();
  return impl_->db->Prepare(sql);
}

void TUniConnection::Attach(TCustomUniDataSet* ds) {
  if (std::find(dataSets_.begin(), dataSets_.end(), ds) == dataSets_.end()) dataSets_.push_back(ds);
}

void TUniConnection::Detach(TCustomUniDataSet* ds) { std::erase(dataSets_, ds); }

}  // namespace Uni
