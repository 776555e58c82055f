#include "host/Aw_database.h"

#include <exception>

#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"

namespace AW {

namespace {

// The proxy rule: a new host twin for handle 0 with create flag 1, else the given handle.
int32_t LinkOrWrap(int32_t handle, int createFlag, CHostFunction& newLink, void* obj) {
  if (createFlag == 1 && handle == 0) return LinkNew(newLink, obj);
  return handle;
}

}  // namespace

// ---------------------------------------------------------------------------
ADatabase::ADatabase(int32_t, int) {}

ADatabase::~ADatabase() noexcept(false) {
  static CHostFunction delLink("ADatabase", "DelLink");
  ReleaseLink(delLink, FHandle);
}

void ADatabase::StartTransaction() {
  static CHostFunction fn("ADatabase", "StartTransaction");
  fn.Required<HostFn::DbVoid>()(FHandle);
}

bool ADatabase::GetInTransaction() {
  static CHostFunction fn("ADatabase", "GetInTransaction");
  return fn.Required<HostFn::DbBool>()(FHandle);
}

void ADatabase::Rollback() {
  static CHostFunction fn("ADatabase", "Rollback");
  fn.Required<HostFn::DbVoid>()(FHandle);
}

TDataSet* ADatabase::CreateQuery(const UnicodeString& sql, int kind) {
  static CHostFunction fn("ADatabase", "CreateQuery");
  return fn.Required<HostFn::CreateQuery>()(FHandle, &sql, kind);
}

CDatabase::CDatabase(int32_t handle, int createFlag) {
  static CHostFunction newLink("CDatabase", "NewLink");
  FHandle = LinkOrWrap(handle, createFlag, newLink, this);
}

// ---------------------------------------------------------------------------
CTransaction::CTransaction(ADatabase* database) : FUncaught(std::uncaught_exceptions()) {
  if (!database || database->GetInTransaction()) return;
  database->StartTransaction();
  FDatabase = database;
}

CTransaction::~CTransaction() noexcept(false) {
  if (!FDatabase) return;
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
  static CHostFunction newLink("CLST", "NewLink");
  static CHostFunction setTableDialog("CLST", "SetTableDialog");
  static CHostFunction delLink("CLST", "DelLink");
  FHandle = LinkNew(newLink, this);
  try {
    setTableDialog.Required<HostFn::SetTableDialog>()(FHandle, FTableDialog);
  } catch (...) {
    // No destructor runs for this object: release the twin here.
    ReleaseLink(delLink, FHandle);
    throw;
  }
}

CLST::CLST(int32_t handle, int createFlag) : CLST(handle, createFlag, 0) {}

CLST::CLST(int32_t handle, int createFlag, int32_t tableDialog) : FTableDialog(tableDialog) {
  static CHostFunction newLink("CLST", "NewLink");
  FHandle = LinkOrWrap(handle, createFlag, newLink, this);
}

CLST::~CLST() noexcept(false) {
  static CHostFunction delLink("CLST", "DelLink");
  ReleaseLink(delLink, FHandle);
}

void CLST::Link(int32_t handle, int createFlag, CHostFunction& newLink) {
  FHandle = LinkOrWrap(handle, createFlag, newLink, this);
}

void CLST::First() {
  static CHostFunction fn("CLST", "First");
  fn.Required<HostFn::ListVoid>()(FHandle);
}

void CLST::Next() {
  static CHostFunction fn("CLST", "Next");
  fn.Required<HostFn::ListVoid>()(FHandle);
}

bool CLST::Eof() {
  static CHostFunction fn("CLST", "Eof");
  return fn.Required<HostFn::ListBool>()(FHandle);
}

int64_t CLST::GetCurrID() {
  static CHostFunction fn("CLST", "GetCurrID");
  return fn.Required<HostFn::ListId>()(FHandle);
}

void CLST::Refresh() {
  static CHostFunction fn("CLST", "Refresh");
  fn.Required<HostFn::ListVoid>()(FHandle);
}

TDataSet* CLST::GetDataSet() {
  static CHostFunction fn("CLST", "GetDataSet");
  return fn.Required<HostFn::GetDataSet>()(FHandle);
}

UnicodeString CLST::GetStringValueOf(const UnicodeString& field) {
  static CHostFunction fn("CLST", "GetStringValueOf");
  auto call = fn.Required<HostFn::GetStringValueOf>();
  UnicodeString result;
  call(&result, FHandle, &field);
  return result;
}

void CLST::SetStringValueOf(const UnicodeString& field, const UnicodeString& value) {
  static CHostFunction fn("CLST", "SetStringValueOf");
  fn.Required<HostFn::SetStringValueOf>()(FHandle, &field, &value);
}

int64_t CLST::ExecuteSelectLST() {
  static CHostFunction fn("CLST", "ExecuteSelectLST");
  return fn.Required<HostFn::ListId>()(FHandle);
}

ALST_Base::ALST_Base(int32_t handle, int createFlag, int32_t tableDialog) : CLST(handle, 0, tableDialog) {
  static CHostFunction newLink("ALST_Base", "NewLink");
  Link(handle, createFlag, newLink);
}

CLST_EI_Facility::CLST_EI_Facility(int32_t handle, int createFlag) : ALST_Base(handle, 0, kTableDialog) {
  static CHostFunction newLink("CLST_EI_Facility", "NewLink");
  Link(handle, createFlag, newLink);
}

int64_t CLST_EI_Facility::DupCurTree() {
  static CHostFunction fn("CLST_EI_Facility", "DupCurTree");
  auto call = fn.Optional<HostFn::DupCurTree>();
  return call ? call(FHandle, 0) : 0;
}

CLST_Inventory::CLST_Inventory(int32_t handle, int createFlag) : ALST_Base(handle, 0, kTableDialog) {
  static CHostFunction newLink("CLST_Inventory", "NewLink");
  Link(handle, createFlag, newLink);
}

CLST_VDE_0100::CLST_VDE_0100(int32_t handle, int createFlag) : ALST_Base(handle, 0, kTableDialog) {
  static CHostFunction newLink("CLST_VDE_0100", "NewLink");
  Link(handle, createFlag, newLink);
}

// ---------------------------------------------------------------------------
CLST_Customer::CLST_Customer(int32_t handle, int createFlag) {
  static CHostFunction newLink("CLST_Customer", "NewLink");
  FHandle = LinkOrWrap(handle, createFlag, newLink, this);
}

CLST_Customer::~CLST_Customer() noexcept(false) {
  static CHostFunction delLink("CLST_Customer", "DelLink");
  ReleaseLink(delLink, FHandle);
}

int64_t CLST_Customer::ExecuteSelectLST() {
  static CHostFunction fn("CLST_Customer", "ExecuteSelectLST");
  return fn.Required<HostFn::ListId>()(FHandle);
}

CEvalItems::CEvalItems(int32_t handle, int createFlag) {
  static CHostFunction newLink("CEvalItems", "NewLink");
  FHandle = LinkOrWrap(handle, createFlag, newLink, this);
}

CEvalItems::~CEvalItems() noexcept(false) {
  static CHostFunction delLink("CEvalItems", "DelLink");
  ReleaseLink(delLink, FHandle);
}

CScript::CScript(int32_t handle, int createFlag) {
  static CHostFunction newLink("CScript", "NewLink");
  FHandle = LinkOrWrap(handle, createFlag, newLink, this);
}

CScript::~CScript() noexcept(false) {
  static CHostFunction delLink("CScript", "DelLink");
  ReleaseLink(delLink, FHandle);
}

// ---------------------------------------------------------------------------
namespace {

int32_t EvalItemsGetVersion(void*) { return 0; }

[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction(&DelObjectEntry<CScript>, "CScript", "DelObject");
  KW::RegisterFunction(&NewObjectEntry<CScript>, "CScript", "NewObject");
  KW::RegisterFunction(&DelObjectEntry<ADatabase>, "ADatabase", "DelObject");
  KW::RegisterFunction(&DelObjectEntry<CDatabase>, "CDatabase", "DelObject");
  KW::RegisterFunction(&NewObjectEntry<CDatabase>, "CDatabase", "NewObject");
  KW::RegisterFunction(&DelObjectEntry<CLST>, "CLST", "DelObject");
  KW::RegisterFunction(&NewObjectEntry<CLST>, "CLST", "NewObject");
  KW::RegisterFunction(&DelObjectEntry<CLST_Customer>, "CLST_Customer", "DelObject");
  KW::RegisterFunction(&NewObjectEntry<CLST_Customer>, "CLST_Customer", "NewObject");
  KW::RegisterFunction(&DelObjectEntry<CLST_EI_Facility>, "CLST_EI_Facility", "DelObject");
  KW::RegisterFunction(&NewObjectEntry<CLST_EI_Facility>, "CLST_EI_Facility", "NewObject");
  KW::RegisterFunction(&DelObjectEntry<CLST_Inventory>, "CLST_Inventory", "DelObject");
  KW::RegisterFunction(&NewObjectEntry<CLST_Inventory>, "CLST_Inventory", "NewObject");
  KW::RegisterFunction(&DelObjectEntry<CLST_VDE_0100>, "CLST_VDE_0100", "DelObject");
  KW::RegisterFunction(&NewObjectEntry<CLST_VDE_0100>, "CLST_VDE_0100", "NewObject");
  KW::RegisterFunction(&DelObjectEntry<CEvalItems>, "CEvalItems", "DelObject");
  KW::RegisterFunction(&NewObjectEntry<CEvalItems>, "CEvalItems", "NewObject");
  KW::RegisterFunction(&EvalItemsGetVersion, "CEvalItems", "GetVersion");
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
