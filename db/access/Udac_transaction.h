// Scope guards for database work. CTransaction starts a transaction when none runs and rolls
// it back at the end of the scope unless it was committed; a guard that finds a transaction
// running takes no part in it, so guards nest and the outermost one decides. CSubtransaction
// does the same one level down with a savepoint of a TUDAC_Database. CMainTransaction also
// makes its connection the default of the guards for its lifetime. CCursorProtector returns
// a dataset to its record at the end of the scope.
//
// A rollback in a destructor that fails while another exception passes is dropped, so that
// the first exception reaches the caller; with none passing its error reaches the caller.
#pragma once

#include <exception>
#include <vector>

#include "db/access/Udac_dialect.h"
#include "platform/data/Data_db.h"
#include "platform/data/Data_uni.h"

class TUDAC_Database;

namespace Uni {
class TCustomUniDataSet;
}

namespace UDAC {

using Data::Db::TBookmark;
using Data::Db::TDataSet;
using Uni::TUniTransaction;

class ATransaction {
 public:
  ATransaction() = default;
  explicit ATransaction(TUniTransaction* t) : transaction_(t) {}
  explicit ATransaction(TUniConnection* c);
  ATransaction(const ATransaction&) = delete;
  ATransaction& operator=(const ATransaction&) = delete;

  // The transaction object's state, else the connection's (the logical transaction of a
  // TUDAC_Database in retained mode), else false.
  bool InTransaction() const;
  // True while a transaction object or a connection is held.
  bool Active() const { return transaction_ != nullptr || connection_ != nullptr; }
  bool ValidateDataSets() const { return true; }
  // Of the held connection; sdOther when none is held.
  DB::ESqlDialectTag getSqlDialectTag() const;

 protected:
  void Hold(TUniConnection* c);
  void Release();

  TUniTransaction* transaction_ = nullptr;
  TUniConnection* connection_ = nullptr;
  TUDAC_Database* database_ = nullptr;  // connection_ when it is one
  int uncaught_ = std::uncaught_exceptions();
};

class CTransaction : public ATransaction {
 public:
  // The default connection of guards made without one (null until a CMainTransaction sets it).
  static TUniConnection* Connection;

  explicit CTransaction(bool start);
  CTransaction(TUniTransaction* t, bool start);
  CTransaction(TUniConnection* c, bool start);
  CTransaction(TDataSet* ds, bool start);
  // Rollback().
  ~CTransaction() noexcept(false);

  // Starts and holds t when start is set and t is not active; otherwise holds nothing.
  void Init(TUniTransaction* t, bool start);
  // Starts a transaction on c and holds c when start is set and c is not in one.
  void Init(TUniConnection* c, bool start);
  void Commit();
  // Released also when the rollback raises.
  void Rollback();
};

class CSubtransaction : public ATransaction {
 public:
  explicit CSubtransaction(TUniConnection* c);
  explicit CSubtransaction(TDataSet* ds);
  explicit CSubtransaction(const UnicodeString& name);
  CSubtransaction(const UnicodeString& name, TUniConnection* c);
  CSubtransaction(const UnicodeString& name, TDataSet* ds);
  // Rollback().
  ~CSubtransaction() noexcept(false);

  // Nothing for an empty name or no connection. Outside a transaction the whole transaction
  // is started; inside one a savepoint two above the connection's counter is set (c must
  // then be a TUDAC_Database, else EDatabaseError).
  void Init(const UnicodeString& name, TUniConnection* c);
  // The whole transaction, or the savepoint released (MS SQL Server: nothing is sent).
  // The connection is released also when the statement raises.
  void Commit();
  // The whole transaction, or back to the savepoint.
  void Rollback();

  UnicodeString SavepointName() const { return name_; }
  bool StartedTransaction() const { return startedTransaction_; }

 private:
  UnicodeString name_;
  bool startedTransaction_ = false;
};

// Works on c (the current default when c is null). A given c becomes the default for the
// guard's lifetime; the destructor restores the default it replaced, null included.
// Guards must be nested, not interleaved.
class CMainTransaction : public CTransaction {
 public:
  explicit CMainTransaction(TUniConnection* c);
  ~CMainTransaction() noexcept(false);

 private:
  TUniConnection* previous_ = nullptr;
  bool replaced_ = false;
};

class CCursorProtector {
 public:
  // Saves the position when enable is set and ds is active and not empty.
  CCursorProtector(TDataSet* ds, bool enable);
  // Back to the saved record when the dataset is still active and not empty and the record
  // is still there; the bookmark is freed.
  ~CCursorProtector() noexcept(false);
  CCursorProtector(const CCursorProtector&) = delete;
  CCursorProtector& operator=(const CCursorProtector&) = delete;

  void SaveCursor() { SaveDSCursor(); }
  void RestoreCursor();
  void SaveDSCursor();
  // Stays where it is when the bookmark is no longer valid.
  void RestoreDSCursor();
  // Room for a key-based variant: nothing.
  void SaveDBCursor() {}
  void RestoreDBCursor() {}

  bool Saved() const { return saved_; }

 private:
  bool Usable() const;

  TDataSet* dataSet_ = nullptr;
  Uni::TCustomUniDataSet* uniDataSet_ = nullptr;
  int keyCount_ = 0;
  UnicodeString keyFields_;
  std::vector<System::Variant> keyValues_;
  TBookmark bookmark_;
  bool saved_ = false;
  int uncaught_ = std::uncaught_exceptions();
};

}  // namespace UDAC
