/*
 * Ties transactions, savepoints and dataset positions to the lifetime of C++ objects. A
 * transaction guard holds a connection or transaction only while it has something of its own to
 * end; its destructor calls Rollback, so work not committed by then is undone. CTransaction starts
 * a transaction where none is active, and CSubtransaction sets a savepoint where one is.
 * CTransaction::Connection is the shared default for constructors given no connection, and
 * CMainTransaction replaces it for its own lifetime. These destructors may throw.
 */
#include "db/access/Udac_transaction.h"

#include "db/access/Db_connection.h"
#include "db/access/Udac_database.h"
#include "platform/data/Data_uniquery.h"

namespace UDAC {

namespace {

// The end of a guard in its destructor: while another exception passes that one goes on and
// this one is dropped.
template <class F>
void EndInDestructor(int uncaughtBefore, F&& end) {
  try {
    end();
  } catch (...) {
    // The exception caught here no longer counts as uncaught, so a higher count means another one
    // is unwinding the stack, and a throw would then end the program. With 0 before and 1 now the
    // error is dropped; with 0 and 0 it goes on.
    if (std::uncaught_exceptions() > uncaughtBefore) return;
    throw;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
ATransaction::ATransaction(TUniConnection* c) { Hold(c); }

void ATransaction::Hold(TUniConnection* c) {
  connection_ = c;
  // Stays null for a plain connection, and the dialect is then worked out from the connection
  // itself.
  database_ = dynamic_cast<TUDAC_Database*>(c);
}

void ATransaction::Release() {
  transaction_ = nullptr;
  connection_ = nullptr;
  database_ = nullptr;
}

bool ATransaction::InTransaction() const {
  if (transaction_) return transaction_->Active();
  if (connection_) return connection_->InTransaction();
  return false;
}

DB::ESqlDialectTag ATransaction::getSqlDialectTag() const {
  if (database_) return database_->getSqlDialectTag();
  if (connection_) return GetSqlDialectTag(connection_);
  return DB::sdOther;
}

// ---------------------------------------------------------------------------
TUniConnection* CTransaction::Connection = nullptr;

CTransaction::CTransaction(bool start) { Init(Connection, start); }

CTransaction::CTransaction(TUniTransaction* t, bool start) { Init(t, start); }

CTransaction::CTransaction(TUniConnection* c, bool start) { Init(c, start); }

CTransaction::CTransaction(TDataSet* ds, bool start) { Init(DB::GetConnection(ds), start); }

CTransaction::~CTransaction() noexcept(false) {
  EndInDestructor(uncaught_, [this] { Rollback(); });
}

void CTransaction::Init(TUniTransaction* t, bool start) {
  Release();
  // A transaction that is already active belongs to someone else. The guard then holds nothing,
  // and its Commit and Rollback do nothing, which lets guards nest.
  if (!start || !t || t->Active()) return;
  t->StartTransaction();
  transaction_ = t;
}

void CTransaction::Init(TUniConnection* c, bool start) {
  Release();
  if (!start || !c || c->InTransaction()) return;
  c->StartTransaction();
  // Held only after the start succeeded, so a failed start leaves nothing to roll back.
  Hold(c);
}

void CTransaction::Commit() {
  if (transaction_) {
    if (transaction_->Active()) {
      transaction_->Commit();
      // Released after the commit: if that throws, the guard still holds the transaction and the
      // destructor rolls it back.
      Release();
    }
  } else if (connection_ && connection_->InTransaction()) {
    connection_->Commit();
    Release();
  }
}

void CTransaction::Rollback() {
  if (transaction_) {
    TUniTransaction* t = transaction_;
    if (!t->Active()) return;
    // Released before the rollback, so a rollback that throws is not tried again by the
    // destructor.
    Release();
    t->Rollback();
  } else if (connection_ && connection_->InTransaction()) {
    TUniConnection* c = connection_;
    Release();
    c->Rollback();
  }
}

// ---------------------------------------------------------------------------
CSubtransaction::CSubtransaction(TUniConnection* c) { Init(u"SP", c); }

CSubtransaction::CSubtransaction(TDataSet* ds) { Init(u"SPT", DB::GetConnection(ds)); }

CSubtransaction::CSubtransaction(const UnicodeString& name) { Init(name, CTransaction::Connection); }

CSubtransaction::CSubtransaction(const UnicodeString& name, TUniConnection* c) { Init(name, c); }

CSubtransaction::CSubtransaction(const UnicodeString& name, TDataSet* ds) { Init(name, DB::GetConnection(ds)); }

CSubtransaction::~CSubtransaction() noexcept(false) {
  EndInDestructor(uncaught_, [this] { Rollback(); });
}

void CSubtransaction::Init(const UnicodeString& name, TUniConnection* c) {
  Release();
  name_ = UnicodeString();
  startedTransaction_ = false;
  // The name only switches the guard on; the savepoint's own name comes from the database object
  // below.
  if (name.IsEmpty() || !c) return;
  TUDAC_Database* db = dynamic_cast<TUDAC_Database*>(c);
  if (!c->InTransaction()) {
    c->StartTransaction();
    Hold(c);
    startedTransaction_ = true;
    return;
  }
  // The savepoint counter is the connection's.
  if (!db) throw Data::Db::EDatabaseError(u"A subtransaction inside a transaction needs a TUDAC_Database");
  db->IncrSavepoint();
  const UnicodeString savepoint = db->SavepointName();
  c->Savepoint(savepoint);
  Hold(c);
  name_ = savepoint;
}

void CSubtransaction::Commit() {
  if (!connection_ || !connection_->InTransaction()) return;
  TUniConnection* c = connection_;
  const bool whole = startedTransaction_;
  // Must be read before Release, which clears the connection and would turn the answer into
  // sdOther.
  const bool ms = getSqlDialectTag() == DB::sdMsSqlServer;
  Release();
  if (whole)
    c->Commit();
  else if (!ms)
    c->ReleaseSavepoint(name_);
}

void CSubtransaction::Rollback() {
  if (!connection_ || !connection_->InTransaction()) return;
  TUniConnection* c = connection_;
  Release();
  // Release keeps this flag and name_, so both can still be read here.
  if (startedTransaction_)
    c->Rollback();
  else
    c->RollbackToSavepoint(name_);
}

// ---------------------------------------------------------------------------
CMainTransaction::CMainTransaction(TUniConnection* c) : CTransaction(c ? c : CTransaction::Connection, true) {
  if (!c) return;
  // The base class has already started the transaction, so a failed start leaves the default
  // unchanged.
  previous_ = CTransaction::Connection;
  replaced_ = true;
  CTransaction::Connection = c;
}

CMainTransaction::~CMainTransaction() noexcept(false) {
  // Runs before the base destructor, so the default is back in place when an open transaction is
  // rolled back.
  if (replaced_) CTransaction::Connection = previous_;
}

// ---------------------------------------------------------------------------
CCursorProtector::CCursorProtector(TDataSet* ds, bool enable)
    : dataSet_(ds), uniDataSet_(dynamic_cast<Uni::TCustomUniDataSet*>(ds)) {
  if (!enable || !Usable()) return;
  saved_ = true;
  SaveCursor();
}

CCursorProtector::~CCursorProtector() noexcept(false) {
  // Frees the bookmark on leaving the destructor, even when restoring the position throws.
  struct FreeAtEnd {
    CCursorProtector* p;
    ~FreeAtEnd() {
      if (p->bookmark_.Length() > 0 && p->dataSet_) p->dataSet_->FreeBookmark(p->bookmark_);
    }
  } freeAtEnd{this};
  EndInDestructor(uncaught_, [this] {
    if (saved_ && Usable()) RestoreCursor();
  });
}

bool CCursorProtector::Usable() const { return dataSet_ && dataSet_->Active() && !dataSet_->IsEmpty(); }

void CCursorProtector::RestoreCursor() {
  if (Usable()) RestoreDSCursor();
}

void CCursorProtector::SaveDSCursor() {
  if (dataSet_) bookmark_ = dataSet_->GetBookmark();
}

void CCursorProtector::RestoreDSCursor() {
  // If the marked row is gone the bookmark is no longer valid, and the cursor stays where it is.
  if (dataSet_ && dataSet_->BookmarkValid(bookmark_)) dataSet_->GotoBookmark(bookmark_);
}

}  // namespace UDAC
