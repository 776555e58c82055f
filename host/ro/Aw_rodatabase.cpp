/*
 * Gives the add-in typed access to the host's database and cursors: each method adds the stored
 * handle to its arguments and calls the host function of the same name, keeping no copy of the
 * host's state. In the other direction, registered entries let the host create and delete these
 * objects, ask for version numbers and request typed records through the virtual NewRoObject. A
 * function object in a static local serves all instances of a class, while the handle belongs to
 * the single instance.
 */
#include "host/ro/Aw_rodatabase.h"

#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"

namespace AW {

CRoDatabase::CRoDatabase(int32_t handle, int createFlag) {
  static THostFunction<"_CRoDatabase", "NewLink"> newLink;
  // A new link is made only for flag 1 with handle 0; any other pair stores the handle as given,
  // including 0.
  FHandle = (createFlag == 1 && handle == 0) ? LinkNew(newLink, this) : handle;
}

CRoDatabase::~CRoDatabase() noexcept(false) {
  static THostFunction<"_CRoDatabase", "DelLink"> delLink;
  ReleaseLink(delLink, FHandle);
}

// A derived database overrides this to supply typed classes. With the base version the
// "NewRoObject" entry answers 0 for every class number.
ARoObject* CRoDatabase::NewRoObject(QHRO::EClass) { return nullptr; }

void CRoDatabase::StartTransaction() {
  static THostFunction<"_CRoDatabase", "StartTransaction"> fn;
  fn.Required()(FHandle);
}

void CRoDatabase::Commit() {
  static THostFunction<"_CRoDatabase", "Commit"> fn;
  fn.Required()(FHandle);
}

void CRoDatabase::Rollback() {
  static THostFunction<"_CRoDatabase", "Rollback"> fn;
  fn.Required()(FHandle);
}

void CRoDatabase::ClearCaches() {
  static THostFunction<"_CRoDatabase", "ClearCaches"> fn;
  // The function is looked up as optional and tested, so a host without it turns the call into a
  // no-op and not an error.
  if (auto call = fn.Optional()) call(FHandle);
}

ARoObject* CRoDatabase::CreateRecord(QHRO::EClass cls) {
  static THostFunction<"_CRoDatabase", "CreateRecord"> fn;
  return fn.Required()(FHandle, cls);
}

ARoObject* CRoDatabase::GetRecord(QHRO::EClass cls, const CRoKey& key) {
  static THostFunction<"_CRoDatabase", "GetRecord"> fn;
  // The host reads the key's own slots, so the key must outlive the call; the const reference
  // ensures that for the duration of this statement.
  return fn.Required()(FHandle, cls, key.GetCount(), key.Values());
}

ARoObject* CRoDatabase::LoadRecord(QHRO::EClass cls, const CRoKey& key, const CRoFieldNos& fieldNos) {
  static THostFunction<"_CRoDatabase", "LoadRecord"> fn;
  // The host gets a single count for both arrays. With two values and one field number it would be
  // told to read a second number that the list does not hold, so unequal lengths end here.
  if (key.GetCount() != fieldNos.GetCount()) return nullptr;
  return fn.Required()(FHandle, cls, key.GetCount(), key.Values(), fieldNos.Numbers());
}

bool CRoDatabase::ExecSQL(const UnicodeString& sql, bool flag) {
  static THostFunction<"_CRoDatabase", "ExecSQL"> fn;
  // The text is passed by address and exactly as given; no quoting or checking of the statement
  // happens on this side.
  return fn.Required()(FHandle, &sql, flag);
}

int CRoDatabase::GetRecordCount(QHRO::EClass cls, int mode) {
  static THostFunction<"_CRoDatabase", "GetRecordCount"> fn;
  return fn.Required()(FHandle, cls, mode);
}

void CRoDatabase::InvalidateDS(QHRO::EClass cls) {
  static THostFunction<"_CRoDatabase", "InvalidateDS"> fn;
  fn.Required()(FHandle, cls);
}

void CRoDatabase::InvalidateLookupDS(QHRO::EClass cls) {
  static THostFunction<"_CRoDatabase", "InvalidateLookupDS"> fn;
  fn.Required()(FHandle, cls);
}

void CRoDatabase::Refresh(QHRO::EClass cls) {
  static THostFunction<"_CRoDatabase", "Refresh"> fn;
  fn.Required()(FHandle, cls);
}

bool CRoDatabase::HasPrivilege(QHRO::EClass cls, int code) {
  static THostFunction<"_CRoDatabase", "HasPrivilege"> fn;
  return fn.Required()(FHandle, cls, code);
}

UnicodeString CRoDatabase::GenFacilityNo(__int64 customerId) {
  static THostFunction<"_CRoDatabase", "GenFacilityNo"> fn;
  auto call = fn.Required();
  UnicodeString result;
  // The host fills the string through the pointer, so it has to be a constructed object before the
  // call; it stays empty if nothing is assigned.
  call(&result, FHandle, customerId);
  return result;
}

UnicodeString CRoDatabase::GenFacilityPartNo(__int64 facilityId, int kind) {
  static THostFunction<"_CRoDatabase", "GenFacilityPartNo"> fn;
  auto call = fn.Required();
  UnicodeString result;
  call(&result, FHandle, facilityId, kind);
  return result;
}

// ---------------------------------------------------------------------------
CRoCursor::CRoCursor(CRoDatabase* database, QHRO::EClass cls) {
  static THostFunction<"_CRoCursor", "NewLink"> newLink;
  static THostFunction<"_CRoCursor", "Init"> init;
  static THostFunction<"_CRoCursor", "DelLink"> delLink;
  // Stays outside the try block: if linking raises, there is no cursor to release yet. Init needs
  // the handle, so this has to come first.
  FHandle = LinkNew(newLink, this);
  try {
    // A null database goes to the host as handle 0.
    init.Required()(FHandle, database ? database->GetHandle() : 0, cls);
  } catch (...) {
    // No destructor runs for this object: release the host cursor here.
    ReleaseLink(delLink, FHandle);
    // Rethrown after the release, so the caller sees the original error and no half-built cursor
    // exists.
    throw;
  }
}

CRoCursor::CRoCursor(int32_t handle, int createFlag) {
  static THostFunction<"_CRoCursor", "NewLink"> newLink;
  // Unlike the constructor above, this one does not call "Init", so no database or class is set
  // from here.
  FHandle = (createFlag == 1 && handle == 0) ? LinkNew(newLink, this) : handle;
}

CRoCursor::~CRoCursor() noexcept(false) {
  static THostFunction<"_CRoCursor", "DelLink"> delLink;
  // Releases the cursor without calling Close first.
  ReleaseLink(delLink, FHandle);
}

void CRoCursor::Open1(int mode, bool flag) {
  static THostFunction<"_CRoCursor", "Open1"> fn;
  // Whether the cursor is open is not tracked here; each method goes straight to the host, which
  // has to deal with calls out of order.
  fn.Required()(FHandle, mode, flag);
}

bool CRoCursor::isEof() {
  static THostFunction<"_CRoCursor", "isEof"> fn;
  return fn.Required()(FHandle);
}

ARoObject* CRoCursor::getCurRecord() {
  static THostFunction<"_CRoCursor", "getCurRecord"> fn;
  return fn.Required()(FHandle);
}

void CRoCursor::Next() {
  static THostFunction<"_CRoCursor", "Next"> fn;
  fn.Required()(FHandle);
}

int CRoCursor::CountRecords() {
  static THostFunction<"_CRoCursor", "CountRecords"> fn;
  return fn.Required()(FHandle);
}

CRoDatabase* CRoCursor::getDatabase() {
  static THostFunction<"_CRoCursor", "getDatabase"> fn;
  // The result is the host's pointer, not a new wrapper, so the caller must not delete it on the
  // cursor's behalf.
  return fn.Required()(FHandle);
}

void CRoCursor::Close() {
  static THostFunction<"_CRoCursor", "Close"> fn;
  fn.Required()(FHandle);
}

// ---------------------------------------------------------------------------
namespace {

// The argument is ignored, so the answer is the same for every database, null included.
int32_t GetVersionEntry(void*) { return kRoDatabaseVersion; }
int32_t GetAddInDBDefNoEntry(void*) { return kAddInDBDefNo; }

int32_t NewRoObjectEntry(void* database, int32_t cls) {
  return GuardEntry<int32_t>(0, [&]() -> int32_t {
    if (!database) return 0;
    // The number is cast without a range check; an override has to cope with values it does not
    // know.
    ARoObject* object = static_cast<CRoDatabase*>(database)->NewRoObject(QHRO::EClass(cls));
    // Only the handle goes back. The object is not deleted here, and the answer 0 covers both no
    // object and an object without a handle.
    return object ? object->GetHandle() : 0;
  });
}

// Runs while the module is being initialised, before the host can ask for an entry by name; the
// value itself carries no information.
[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction<"CRoDatabase", "NewObject">(&NewObjectEntry<CRoDatabase>);
  KW::RegisterFunction<"CRoDatabase", "DelObject">(&DelObjectEntry<CRoDatabase>);
  KW::RegisterFunction<"CRoDatabase", "GetVersion">(&GetVersionEntry);
  KW::RegisterFunction<"CRoDatabase", "GetAddInDBDefNo">(&GetAddInDBDefNoEntry);
  // One entry serves derived databases as well, because it calls the virtual method; they need to
  // override it, not register again.
  KW::RegisterFunction<"CRoDatabase", "NewRoObject">(&NewRoObjectEntry);
  RegisterClass("AW::CRoDatabase", &FactoryOf<CRoDatabase>);
  KW::RegisterFunction<"CRoCursor", "NewObject">(&NewObjectEntry<CRoCursor>);
  KW::RegisterFunction<"CRoCursor", "DelObject">(&DelObjectEntry<CRoCursor>);
  RegisterClass("AW::CRoCursor", &FactoryOf<CRoCursor>);
  return true;
}();

}  // namespace

}  // namespace AW
