// The host database for plain SQL queries, the read guard over its transaction, the host's
// table lists (plain, typed and the customer list) and two proxies without operations.
#pragma once

#include <cstdint>

#include "host/Aw_hostabi.h"
#include "host/Aw_hostproxy.h"
#include "platform/data/Data_db.h"

namespace AW {

using Data::Db::TDataSet;

namespace HostFn {
// "ADatabase"
using DbVoid = void (*)(int32_t handle);
using DbBool = bool (*)(int32_t handle);
using CreateQuery = TDataSet* (*)(int32_t handle, const UnicodeString* sql, int32_t kind);
// "CLST", "CLST_Customer", "CLST_EI_Facility"
using SetTableDialog = void (*)(int32_t handle, int32_t tableDialog);
using ListVoid = void (*)(int32_t handle);
using ListBool = bool (*)(int32_t handle);
using ListId = int64_t (*)(int32_t handle);
using GetDataSet = TDataSet* (*)(int32_t handle);
using GetStringValueOf = void (*)(UnicodeString* result, int32_t handle, const UnicodeString* field);
using SetStringValueOf = void (*)(int32_t handle, const UnicodeString* field, const UnicodeString* value);
using DupCurTree = int64_t (*)(int32_t handle, int32_t reserved);
}  // namespace HostFn

AW_HOST_FUNCTION("ADatabase", "StartTransaction", HostFn::DbVoid);
AW_HOST_FUNCTION("ADatabase", "GetInTransaction", HostFn::DbBool);
AW_HOST_FUNCTION("ADatabase", "Rollback", HostFn::DbVoid);
AW_HOST_FUNCTION("ADatabase", "CreateQuery", HostFn::CreateQuery);
AW_HOST_FUNCTION("CLST", "SetTableDialog", HostFn::SetTableDialog);
AW_HOST_FUNCTION("CLST", "First", HostFn::ListVoid);
AW_HOST_FUNCTION("CLST", "Next", HostFn::ListVoid);
AW_HOST_FUNCTION("CLST", "Eof", HostFn::ListBool);
AW_HOST_FUNCTION("CLST", "GetCurrID", HostFn::ListId);
AW_HOST_FUNCTION("CLST", "Refresh", HostFn::ListVoid);
AW_HOST_FUNCTION("CLST", "GetDataSet", HostFn::GetDataSet);
AW_HOST_FUNCTION("CLST", "GetStringValueOf", HostFn::GetStringValueOf);
AW_HOST_FUNCTION("CLST", "SetStringValueOf", HostFn::SetStringValueOf);
AW_HOST_FUNCTION("CLST", "ExecuteSelectLST", HostFn::ListId);
AW_HOST_FUNCTION("CLST_EI_Facility", "DupCurTree", HostFn::DupCurTree);
AW_HOST_FUNCTION("CLST_Customer", "ExecuteSelectLST", HostFn::ListId);

// The host database connection.
class ADatabase {
 public:
  // Stores nothing: the handle belongs to the derived class (so it stays 0 here).
  ADatabase() = default;
  ADatabase(int32_t handle, int createFlag);
  ~ADatabase() noexcept(false);
  ADatabase(const ADatabase&) = delete;
  ADatabase& operator=(const ADatabase&) = delete;

  void StartTransaction();
  bool GetInTransaction();
  void Rollback();
  // A query on the host database, not yet open; the caller opens, closes and deletes it.
  TDataSet* CreateQuery(const UnicodeString& sql, int kind);

  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

 protected:
  int32_t FHandle = 0;
};

class CDatabase : public ADatabase {
 public:
  CDatabase(int32_t handle, int createFlag);
};

// Read guard: starts a transaction unless one is running, rolls back what it started.
class CTransaction {
 public:
  explicit CTransaction(ADatabase* database);
  ~CTransaction() noexcept(false);
  CTransaction(const CTransaction&) = delete;
  CTransaction& operator=(const CTransaction&) = delete;

 private:
  ADatabase* FDatabase = nullptr;
  int FUncaught;
};

// A host table list. Every operation goes to host class "CLST".
class CLST {
 public:
  // A new host list bound to the dialog of that table.
  explicit CLST(int32_t tableDialog);
  CLST(int32_t handle, int createFlag);
  CLST(int32_t handle, int createFlag, int32_t tableDialog);
  virtual ~CLST() noexcept(false);
  CLST(const CLST&) = delete;
  CLST& operator=(const CLST&) = delete;

  void First();
  void Next();
  bool Eof();
  int64_t GetCurrID();
  void Refresh();
  // The list's dataset, owned by the host.
  TDataSet* GetDataSet();
  UnicodeString GetStringValueOf(const UnicodeString& field);
  void SetStringValueOf(const UnicodeString& field, const UnicodeString& value);
  // The id the user chose in the host's selection dialog; 0 when none.
  int64_t ExecuteSelectLST();

  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }
  int32_t GetTableDialog() const { return FTableDialog; }

 protected:
  // The proxy rule under a derived class's host name.
  template <AbiName Class>
  void Link(int32_t handle, int createFlag, THostFunction<Class, "NewLink">& newLink) {
    FHandle = (createFlag == 1 && handle == 0) ? LinkNew(newLink, this) : handle;
  }

  int32_t FHandle = 0;
  int32_t FTableDialog = 0;
};

class ALST_Base : public CLST {
 public:
  ALST_Base(int32_t handle, int createFlag, int32_t tableDialog);
};

class CLST_EI_Facility : public ALST_Base {
 public:
  static constexpr int32_t kTableDialog = 32;
  CLST_EI_Facility(int32_t handle, int createFlag);
  // The id of a copy of the current row's facility tree; 0 when the host made none or
  // has no such function.
  int64_t DupCurTree();
};

class CLST_Inventory : public ALST_Base {
 public:
  static constexpr int32_t kTableDialog = 3;
  CLST_Inventory(int32_t handle, int createFlag);
};

class CLST_VDE_0100 : public ALST_Base {
 public:
  static constexpr int32_t kTableDialog = 19;
  CLST_VDE_0100(int32_t handle, int createFlag);
};

// The host's customer list (not a CLST).
class CLST_Customer {
 public:
  CLST_Customer(int32_t handle, int createFlag);
  ~CLST_Customer() noexcept(false);
  CLST_Customer(const CLST_Customer&) = delete;
  CLST_Customer& operator=(const CLST_Customer&) = delete;

  int64_t ExecuteSelectLST();

  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

 private:
  int32_t FHandle;
};

class CEvalItems {
 public:
  CEvalItems(int32_t handle, int createFlag);
  ~CEvalItems() noexcept(false);
  CEvalItems(const CEvalItems&) = delete;
  CEvalItems& operator=(const CEvalItems&) = delete;
  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

 private:
  int32_t FHandle;
};

class CScript {
 public:
  CScript(int32_t handle, int createFlag);
  ~CScript() noexcept(false);
  CScript(const CScript&) = delete;
  CScript& operator=(const CScript&) = delete;
  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

 private:
  int32_t FHandle;
};

}  // namespace AW
