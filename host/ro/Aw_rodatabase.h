// The host's open database as the record layer sees it ("_CRoDatabase"): transactions, new
// records, lookups by key, SQL, counts, view refreshes, number generators and privileges;
// the hook through which the host obtains typed record objects (NewRoObject); and the cursor
// over the records of one class ("_CRoCursor").
#pragma once

#include <cstdint>

#include "host/ro/Aw_roabi.h"
#include "host/ro/Aw_roobject.h"

namespace AW {

class CRoDatabase {
 public:
  // Create flag 1 with handle 0 links a new host database object ("_CRoDatabase" "NewLink").
  CRoDatabase(int32_t handle, int createFlag);
  // Virtual: the host's "DelObject" deletes derived databases through it.
  virtual ~CRoDatabase() noexcept(false);
  CRoDatabase(const CRoDatabase&) = delete;
  CRoDatabase& operator=(const CRoDatabase&) = delete;

  // A new object of the typed class for the class number; null here.
  virtual ARoObject* NewRoObject(QHRO::EClass cls);

  void StartTransaction();
  void Commit();
  void Rollback();
  // Nothing when the host has no "ClearCaches".
  void ClearCaches();
  // Records below are host-owned.
  ARoObject* CreateRecord(QHRO::EClass cls);
  ARoObject* GetRecord(QHRO::EClass cls, const CRoKey& key);
  // Null without a host call when the key and the field list differ in count.
  ARoObject* LoadRecord(QHRO::EClass cls, const CRoKey& key, const CRoFieldNos& fieldNos);
  bool ExecSQL(const UnicodeString& sql, bool flag);
  int GetRecordCount(QHRO::EClass cls, int mode);
  void InvalidateDS(QHRO::EClass cls);
  void InvalidateLookupDS(QHRO::EClass cls);
  void Refresh(QHRO::EClass cls);
  bool HasPrivilege(QHRO::EClass cls, int code);
  UnicodeString GenFacilityNo(__int64 customerId);
  UnicodeString GenFacilityPartNo(__int64 facilityId, int kind);

  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

 protected:
  int32_t FHandle = 0;
};

// Walks the records of one class. Holds only the host handle.
class CRoCursor {
 public:
  // A new host cursor ("NewLink", then "Init" with the database and the class).
  CRoCursor(CRoDatabase* database, QHRO::EClass cls);
  CRoCursor(int32_t handle, int createFlag);
  ~CRoCursor() noexcept(false);
  CRoCursor(const CRoCursor&) = delete;
  CRoCursor& operator=(const CRoCursor&) = delete;

  void Open1(int mode, bool flag);
  bool isEof();
  // Host-owned.
  ARoObject* getCurRecord();
  void Next();
  int CountRecords();
  CRoDatabase* getDatabase();
  void Close();

  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

 private:
  int32_t FHandle = 0;
};

}  // namespace AW
