/*
 * Each proxy here holds one integer handle to a twin object in the host and forwards its
 * operations to host functions found by class and function name. The function-local static lookups
 * are shared by all objects of a class, not kept per object. A constructor makes a twin or takes
 * over a given handle, and the destructor hands that handle to ReleaseLink. The typed lists create
 * their twin under their own name, but list operations and the release go through "CLST". A static
 * initializer at the end publishes the entry points and factories through which the host makes and
 * deletes proxies.
 */
#include "host/Aw_database.h"

#include <exception>

#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"

namespace AW {

namespace {

// The proxy rule: a new host twin for handle 0 with create flag 1, else the given handle.
template <AbiName Class>
int32_t LinkOrWrap(int32_t handle, int createFlag, THostFunction<Class, "NewLink">& newLink, void* obj) {
  // A nonzero handle wins over the flag: (42, 1) keeps 42, (0, 1) makes a twin, and (0, 0) leaves
  // the proxy unlinked with handle 0.
  if (createFlag == 1 && handle == 0) return LinkNew(newLink, obj);
  return handle;
}

}  // namespace

// ---------------------------------------------------------------------------
ADatabase::ADatabase(int32_t, int) {}

// A CDatabase is released here too, under "ADatabase", since it declares no destructor of its own.
// Destructors are noexcept by default, so without noexcept(false) an error raised by the release
// would end the process.
ADatabase::~ADatabase() noexcept(false) {
  static THostFunction<"ADatabase", "DelLink"> delLink;
  ReleaseLink(delLink, FHandle);
}

void ADatabase::StartTransaction() {
  // Required() raises an exception naming the class and function when the host does not offer it,
  // so the call never goes through a null pointer.
  static THostFunction<"ADatabase", "StartTransaction"> fn;
  fn.Required()(FHandle);
}

bool ADatabase::GetInTransaction() {
  static THostFunction<"ADatabase", "GetInTransaction"> fn;
  return fn.Required()(FHandle);
}

void ADatabase::Rollback() {
  static THostFunction<"ADatabase", "Rollback"> fn;
  fn.Required()(FHandle);
}

TDataSet* ADatabase::CreateQuery(const UnicodeString& sql, int kind) {
  static THostFunction<"ADatabase", "CreateQuery"> fn;
  return fn.Required()(FHandle, &sql, kind);
}

// The base is already built with handle 0 when the twin is made. If LinkNew throws, ~ADatabase
// therefore runs with 0 and not with a half-made handle.
CDatabase::CDatabase(int32_t handle, int createFlag) {
  static THostFunction<"CDatabase", "NewLink"> newLink;
  FHandle = LinkOrWrap(handle, createFlag, newLink, this);
}

// ---------------------------------------------------------------------------
CTransaction::CTransaction(ADatabase* database) : FUncaught(std::uncaught_exceptions()) {
  // FDatabase stays null for a missing database or a transaction that is already running. The
  // destructor then does nothing, and a nested guard leaves the outer transaction to its owner.
  if (!database || database->GetInTransaction()) return;
  database->StartTransaction();
  // A set pointer means that this guard owns the transaction, so it is stored after the start has
  // succeeded.
  FDatabase = database;
}

// There is no commit path: changes made inside a transaction the guard started are discarded on
// normal exit as well.
CTransaction::~CTransaction() noexcept(false) {
  if (!FDatabase) return;
  // The count is compared with the one taken at construction, not with zero. A guard created while
  // another error is already unwinding starts at 1; leaving normally still at 1 lets a rollback
  // error out, while 2 means a new error is passing through this guard.
  if (std::uncaught_exceptions() == FUncaught) {
    FDatabase->Rollback();
    return;
  }
  // Unwinding an error: it passes on, a failing rollback must not end the process.
  try {
    FDatabase->Rollback();
  } catch (...) {
  }
}

// ---------------------------------------------------------------------------
CLST::CLST(int32_t tableDialog) : FTableDialog(tableDialog) {
  static THostFunction<"CLST", "NewLink"> newLink;
  static THostFunction<"CLST", "SetTableDialog"> setTableDialog;
  static THostFunction<"CLST", "DelLink"> delLink;
  // The handle has to be stored before the dialog is set, because both the call and the cleanup
  // below use it.
  FHandle = LinkNew(newLink, this);
  try {
    setTableDialog.Required()(FHandle, FTableDialog);
  } catch (...) {
    // No destructor runs for this object: release the twin here.
    ReleaseLink(delLink, FHandle);
    throw;
  }
}

CLST::CLST(int32_t handle, int createFlag) : CLST(handle, createFlag, 0) {}

// The dialog number is only kept for GetTableDialog here; unlike the one-argument constructor,
// this one does not send it to the host.
CLST::CLST(int32_t handle, int createFlag, int32_t tableDialog) : FTableDialog(tableDialog) {
  static THostFunction<"CLST", "NewLink"> newLink;
  FHandle = LinkOrWrap(handle, createFlag, newLink, this);
}

// Derived lists have no destructor of their own, so their twins are released here as "CLST"
// whatever name created them. Being virtual, it also allows deletion through a CLST pointer.
CLST::~CLST() noexcept(false) {
  static THostFunction<"CLST", "DelLink"> delLink;
  ReleaseLink(delLink, FHandle);
}

void CLST::First() {
  static THostFunction<"CLST", "First"> fn;
  fn.Required()(FHandle);
}

void CLST::Next() {
  static THostFunction<"CLST", "Next"> fn;
  fn.Required()(FHandle);
}

bool CLST::Eof() {
  static THostFunction<"CLST", "Eof"> fn;
  return fn.Required()(FHandle);
}

int64_t CLST::GetCurrID() {
  static THostFunction<"CLST", "GetCurrID"> fn;
  return fn.Required()(FHandle);
}

void CLST::Refresh() {
  static THostFunction<"CLST", "Refresh"> fn;
  fn.Required()(FHandle);
}

TDataSet* CLST::GetDataSet() {
  static THostFunction<"CLST", "GetDataSet"> fn;
  return fn.Required()(FHandle);
}

UnicodeString CLST::GetStringValueOf(const UnicodeString& field) {
  static THostFunction<"CLST", "GetStringValueOf"> fn;
  auto call = fn.Required();
  UnicodeString result;
  // The host writes the text through the first argument, ahead of the handle; the setter below has
  // no such result slot.
  call(&result, FHandle, &field);
  return result;
}

void CLST::SetStringValueOf(const UnicodeString& field, const UnicodeString& value) {
  static THostFunction<"CLST", "SetStringValueOf"> fn;
  fn.Required()(FHandle, &field, &value);
}

int64_t CLST::ExecuteSelectLST() {
  static THostFunction<"CLST", "ExecuteSelectLST"> fn;
  return fn.Required()(FHandle);
}

ALST_Base::ALST_Base(int32_t handle, int createFlag, int32_t tableDialog) : CLST(handle, 0, tableDialog) {
  static THostFunction<"ALST_Base", "NewLink"> newLink;
  Link(handle, createFlag, newLink);
}

// Bases get flag 0 so that just the most derived constructor makes a twin. For (0, 1), CLST and
// ALST_Base both leave the handle at 0, then Link creates it as "CLST_EI_Facility". Passing the
// flag down would create one twin per level and overwrite the earlier handles, which nobody would
// release.
CLST_EI_Facility::CLST_EI_Facility(int32_t handle, int createFlag) : ALST_Base(handle, 0, kTableDialog) {
  static THostFunction<"CLST_EI_Facility", "NewLink"> newLink;
  Link(handle, createFlag, newLink);
}

int64_t CLST_EI_Facility::DupCurTree() {
  static THostFunction<"CLST_EI_Facility", "DupCurTree"> fn;
  auto call = fn.Optional();
  // Optional() yields null when the host lacks the function, so the answer is 0 and not an
  // exception. The second argument fills the slot declared as reserved.
  return call ? call(FHandle, 0) : 0;
}

CLST_Inventory::CLST_Inventory(int32_t handle, int createFlag) : ALST_Base(handle, 0, kTableDialog) {
  static THostFunction<"CLST_Inventory", "NewLink"> newLink;
  Link(handle, createFlag, newLink);
}

CLST_VDE_0100::CLST_VDE_0100(int32_t handle, int createFlag) : ALST_Base(handle, 0, kTableDialog) {
  static THostFunction<"CLST_VDE_0100", "NewLink"> newLink;
  Link(handle, createFlag, newLink);
}

// ---------------------------------------------------------------------------
CLST_Customer::CLST_Customer(int32_t handle, int createFlag) {
  static THostFunction<"CLST_Customer", "NewLink"> newLink;
  FHandle = LinkOrWrap(handle, createFlag, newLink, this);
}

CLST_Customer::~CLST_Customer() noexcept(false) {
  static THostFunction<"CLST_Customer", "DelLink"> delLink;
  ReleaseLink(delLink, FHandle);
}

// This goes to the class's own host name, as CLST_Customer does not derive from CLST and shares
// none of its functions.
int64_t CLST_Customer::ExecuteSelectLST() {
  static THostFunction<"CLST_Customer", "ExecuteSelectLST"> fn;
  return fn.Required()(FHandle);
}

CEvalItems::CEvalItems(int32_t handle, int createFlag) {
  static THostFunction<"CEvalItems", "NewLink"> newLink;
  FHandle = LinkOrWrap(handle, createFlag, newLink, this);
}

CEvalItems::~CEvalItems() noexcept(false) {
  static THostFunction<"CEvalItems", "DelLink"> delLink;
  ReleaseLink(delLink, FHandle);
}

CScript::CScript(int32_t handle, int createFlag) {
  static THostFunction<"CScript", "NewLink"> newLink;
  FHandle = LinkOrWrap(handle, createFlag, newLink, this);
}

CScript::~CScript() noexcept(false) {
  static THostFunction<"CScript", "DelLink"> delLink;
  ReleaseLink(delLink, FHandle);
}

// ---------------------------------------------------------------------------
namespace {

int32_t EvalItemsGetVersion(void*) { return 0; }

// Nothing reads this constant; its initializer exists to run the registrations during static
// initialization. A new proxy class needs its entries in both tables: the bare class name for
// RegisterFunction, and the name with "AW::" in front for RegisterClass.
[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction<"CScript", "DelObject">(&DelObjectEntry<CScript>);
  KW::RegisterFunction<"CScript", "NewObject">(&NewObjectEntry<CScript>);
  // ADatabase gets no "NewObject" entry, unlike the concrete classes, though it does have a
  // factory below.
  KW::RegisterFunction<"ADatabase", "DelObject">(&DelObjectEntry<ADatabase>);
  KW::RegisterFunction<"CDatabase", "DelObject">(&DelObjectEntry<CDatabase>);
  KW::RegisterFunction<"CDatabase", "NewObject">(&NewObjectEntry<CDatabase>);
  KW::RegisterFunction<"CLST", "DelObject">(&DelObjectEntry<CLST>);
  KW::RegisterFunction<"CLST", "NewObject">(&NewObjectEntry<CLST>);
  KW::RegisterFunction<"CLST_Customer", "DelObject">(&DelObjectEntry<CLST_Customer>);
  KW::RegisterFunction<"CLST_Customer", "NewObject">(&NewObjectEntry<CLST_Customer>);
  KW::RegisterFunction<"CLST_EI_Facility", "DelObject">(&DelObjectEntry<CLST_EI_Facility>);
  KW::RegisterFunction<"CLST_EI_Facility", "NewObject">(&NewObjectEntry<CLST_EI_Facility>);
  KW::RegisterFunction<"CLST_Inventory", "DelObject">(&DelObjectEntry<CLST_Inventory>);
  KW::RegisterFunction<"CLST_Inventory", "NewObject">(&NewObjectEntry<CLST_Inventory>);
  KW::RegisterFunction<"CLST_VDE_0100", "DelObject">(&DelObjectEntry<CLST_VDE_0100>);
  KW::RegisterFunction<"CLST_VDE_0100", "NewObject">(&NewObjectEntry<CLST_VDE_0100>);
  KW::RegisterFunction<"CEvalItems", "DelObject">(&DelObjectEntry<CEvalItems>);
  KW::RegisterFunction<"CEvalItems", "NewObject">(&NewObjectEntry<CEvalItems>);
  KW::RegisterFunction<"CEvalItems", "GetVersion">(&EvalItemsGetVersion);
  RegisterClass("AW::CScript", &FactoryOf<CScript>);
  RegisterClass("AW::ADatabase", &FactoryOf<ADatabase>);
  RegisterClass("AW::CDatabase", &FactoryOf<CDatabase>);
  RegisterClass("AW::CLST", &FactoryOf<CLST>);
  RegisterClass("AW::CLST_Customer", &FactoryOf<CLST_Customer>);
  RegisterClass("AW::CLST_EI_Facility", &FactoryOf<CLST_EI_Facility>);
  RegisterClass("AW::CLST_Inventory", &FactoryOf<CLST_Inventory>);
  RegisterClass("AW::CLST_VDE_0100", &FactoryOf<CLST_VDE_0100>);
  RegisterClass("AW::CEvalItems", &FactoryOf<CEvalItems>);
  return true;
}();

}  // namespace

}  // namespace AW
