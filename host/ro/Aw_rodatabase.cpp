#include "host/ro/Aw_rodatabase.h"

#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"

namespace AW {

CRoDatabase::CRoDatabase(int32_t handle, int createFlag) {
  static CHostFunction newLink("_CRoDatabase", "NewLink");
  FHandle = (createFlag == 1 && handle == 0) ? LinkNew(newLink, this) : handle;
}

CRoDatabase::~CRoDatabase() noexcept(false) {
  static CHostFunction delLink("_CRoDatabase", "DelLink");
  ReleaseLink(delLink, FHandle);
}

ARoObject* CRoDatabase::NewRoObject(QHRO::EClass) { return nullptr; }

void CRoDatabase::StartTransaction() {
  static CHostFunction fn("_CRoDatabase", "StartTransaction");
  fn.Required<HostFn::RoDbVoid>()(FHandle);
}

void CRoDatabase::Commit() {
  static CHostFunction fn("_CRoDatabase", "Commit");
  fn.Required<HostFn::RoDbVoid>()(FHandle);
}

void CRoDatabase::Rollback() {
  static CHostFunction fn("_CRoDatabase", "Rollback");
  fn.Required<HostFn::RoDbVoid>()(FHandle);
}

void CRoDatabase::ClearCaches() {
  static CHostFunction fn("_CRoDatabase", "ClearCaches");
  if (auto call = fn.Optional<HostFn::RoDbVoid>()) call(FHandle);
}

ARoObject* CRoDatabase::CreateRecord(QHRO::EClass cls) {
  static CHostFunction fn("_CRoDatabase", "CreateRecord");
  return fn.Required<HostFn::RoCreateRecord>()(FHandle, cls);
}

ARoObject* CRoDatabase::GetRecord(QHRO::EClass cls, const CRoKey& key) {
  static CHostFunction fn("_CRoDatabase", "GetRecord");
  return fn.Required<HostFn::RoGetRecord>()(FHandle, cls, key.GetCount(), key.Values());
}

ARoObject* CRoDatabase::LoadRecord(QHRO::EClass cls, const CRoKey& key, const CRoFieldNos& fieldNos) {
  static CHostFunction fn("_CRoDatabase", "LoadRecord");
  if (key.GetCount() != fieldNos.GetCount()) return nullptr;
  return fn.Required<HostFn::RoLoadRecord>()(FHandle, cls, key.GetCount(), key.Values(), fieldNos.Numbers());
}

bool CRoDatabase::ExecSQL(const UnicodeString& sql, bool flag) {
  static CHostFunction fn("_CRoDatabase", "ExecSQL");
  return fn.Required<HostFn::RoExecSQL>()(FHandle, &sql, flag);
}

int CRoDatabase::GetRecordCount(QHRO::EClass cls, int mode) {
  static CHostFunction fn("_CRoDatabase", "GetRecordCount");
  return fn.Required<HostFn::RoGetRecordCount>()(FHandle, cls, mode);
}

void CRoDatabase::InvalidateDS(QHRO::EClass cls) {
  static CHostFunction fn("_CRoDatabase", "InvalidateDS");
  fn.Required<HostFn::RoDbClass>()(FHandle, cls);
}

void CRoDatabase::InvalidateLookupDS(QHRO::EClass cls) {
  static CHostFunction fn("_CRoDatabase", "InvalidateLookupDS");
  fn.Required<HostFn::RoDbClass>()(FHandle, cls);
}

void CRoDatabase::Refresh(QHRO::EClass cls) {
  static CHostFunction fn("_CRoDatabase", "Refresh");
  fn.Required<HostFn::RoDbClass>()(FHandle, cls);
}

bool CRoDatabase::HasPrivilege(QHRO::EClass cls, int code) {
  static CHostFunction fn("_CRoDatabase", "HasPrivilege");
  return fn.Required<HostFn::RoHasPrivilege>()(FHandle, cls, code);
}

UnicodeString CRoDatabase::GenFacilityNo(__int64 customerId) {
  static CHostFunction fn("_CRoDatabase", "GenFacilityNo");
  auto call = fn.Required<HostFn::RoGenFacilityNo>();
  UnicodeString result;
  call(&result, FHandle, customerId);
  return result;
}

UnicodeString CRoDatabase::GenFacilityPartNo(__int64 facilityId, int kind) {
  static CHostFunction fn("_CRoDatabase", "GenFacilityPartNo");
  auto call = fn.Required<HostFn::RoGenFacilityPartNo>();
  UnicodeString result;
  call(&result, FHandle, facilityId, kind);
  return result;
}

// ---------------------------------------------------------------------------
CRoCursor::CRoCursor(CRoDatabase* database, QHRO::EClass cls) {
  static CHostFunction newLink("_CRoCursor", "NewLink");
  static CHostFunction init("_CRoCursor", "Init");
  static CHostFunction delLink("_CRoCursor", "DelLink");
  FHandle = LinkNew(newLink, this);
  try {
    init.Required<HostFn::RoCursorInit>()(FHandle, database ? database->GetHandle() : 0, cls);
  } catch (...) {
    // No destructor runs for this object: release the host cursor here.
    ReleaseLink(delLink, FHandle);
    throw;
  }
}

CRoCursor::CRoCursor(int32_t handle, int createFlag) {
  static CHostFunction newLink("_CRoCursor", "NewLink");
  FHandle = (createFlag == 1 && handle == 0) ? LinkNew(newLink, this) : handle;
}

CRoCursor::~CRoCursor() noexcept(false) {
  static CHostFunction delLink("_CRoCursor", "DelLink");
  ReleaseLink(delLink, FHandle);
}

void CRoCursor::Open1(int mode, bool flag) {
  static CHostFunction fn("_CRoCursor", "Open1");
  fn.Required<HostFn::RoCursorOpen1>()(FHandle, mode, flag);
}

bool CRoCursor::isEof() {
  static CHostFunction fn("_CRoCursor", "isEof");
  return fn.Required<HostFn::RoCursorBool>()(FHandle);
}

ARoObject* CRoCursor::getCurRecord() {
  static CHostFunction fn("_CRoCursor", "getCurRecord");
  return fn.Required<HostFn::RoCursorRecord>()(FHandle);
}

void CRoCursor::Next() {
  static CHostFunction fn("_CRoCursor", "Next");
  fn.Required<HostFn::RoCursorVoid>()(FHandle);
}

int CRoCursor::CountRecords() {
  static CHostFunction fn("_CRoCursor", "CountRecords");
  return fn.Required<HostFn::RoCursorInt>()(FHandle);
}

CRoDatabase* CRoCursor::getDatabase() {
  static CHostFunction fn("_CRoCursor", "getDatabase");
  return fn.Required<HostFn::RoCursorDatabase>()(FHandle);
}

void CRoCursor::Close() {
  static CHostFunction fn("_CRoCursor", "Close");
  fn.Required<HostFn::RoCursorVoid>()(FHandle);
}

// ---------------------------------------------------------------------------
namespace {

int32_t GetVersionEntry(void*) { return kRoDatabaseVersion; }
int32_t GetAddInDBDefNoEntry(void*) { return kAddInDBDefNo; }

int32_t NewRoObjectEntry(void* database, int32_t cls) {
  return GuardEntry<int32_t>(0, [&]() -> int32_t {
    if (!database) return 0;
    ARoObject* object = static_cast<CRoDatabase*>(database)->NewRoObject(QHRO::EClass(cls));
    return object ? object->GetHandle() : 0;
  });
}

[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction(&NewObjectEntry<CRoDatabase>, "CRoDatabase", "NewObject");
  KW::RegisterFunction(&DelObjectEntry<CRoDatabase>, "CRoDatabase", "DelObject");
  KW::RegisterFunction(&GetVersionEntry, "CRoDatabase", "GetVersion");
  KW::RegisterFunction(&GetAddInDBDefNoEntry, "CRoDatabase", "GetAddInDBDefNo");
  KW::RegisterFunction(&NewRoObjectEntry, "CRoDatabase", "NewRoObject");
  RegisterClass("AW::CRoDatabase", &FactoryOf<CRoDatabase>);
  KW::RegisterFunction(&NewObjectEntry<CRoCursor>, "CRoCursor", "NewObject");
  KW::RegisterFunction(&DelObjectEntry<CRoCursor>, "CRoCursor", "DelObject");
  RegisterClass("AW::CRoCursor", &FactoryOf<CRoCursor>);
  return true;
}();

}  // namespace

}  // namespace AW
