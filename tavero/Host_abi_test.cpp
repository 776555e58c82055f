// The host and the add-in agree on the type of every function that crosses between them:
// the host registers its functions, and the add-in its entries, only as the types the
// interface headers declare for their names, and both sides call through those types.
#include <gtest/gtest.h>

#include <type_traits>

#include "base/Utl_cvariant.h"
#include "host/Aw_handshake.h"
#include "host/Aw_hostproxy.h"
#include "host/Aw_modules.h"
#include "host/Kw_functionexportmap.h"
#include "host/ro/Aw_roabi.h"
#include "tavero/Host.h"

namespace {

using AW::ARoObject;
using AW::CRoDatabase;
using UTL::CVariant;

// The host's registration takes F for Class.Method.
template <AW::AbiName Class, AW::AbiName Method, class F>
concept HostTakes = requires(Tavero::CHostFunctions& functions, F function) { functions.Add<Class, Method>(function); };
// The add-in's registration takes F for entry Class.Method.
template <AW::AbiName Class, AW::AbiName Method, class F>
concept AddInTakes = requires(F function) { KW::RegisterFunction<Class, Method>(function); };
// The slot the add-in calls Class.Method through.
template <AW::AbiName Class, AW::AbiName Method>
using Called = decltype(std::declval<AW::THostFunction<Class, Method>&>().Required());
// What the host gets for entry Class.Method.
template <AW::AbiName Class, AW::AbiName Method>
using Fetched = decltype(std::declval<const Tavero::CHost&>().RequiredEntry<Class, Method>());

// The host functions that hand the add-in one of its own objects answer that object's type,
// not void*, and the host cannot register them otherwise.
using LoadRecord = ARoObject* (*)(int32_t, int32_t, int32_t, const CVariant*, const int32_t*);
using GetRecord = ARoObject* (*)(int32_t, int32_t, int32_t, const CVariant*);
using ByNumber = ARoObject* (*)(int32_t, int32_t);
using ByHandle = ARoObject* (*)(int32_t);
using DatabaseOf = CRoDatabase* (*)(int32_t);

static_assert(std::is_same_v<Called<"_CRoDatabase", "LoadRecord">, LoadRecord>);
static_assert(std::is_same_v<Called<"_CRoDatabase", "GetRecord">, GetRecord>);
static_assert(std::is_same_v<Called<"_CRoDatabase", "CreateRecord">, ByNumber>);
static_assert(std::is_same_v<Called<"_CRoRecord", "_GetObject">, ByNumber>);
static_assert(std::is_same_v<Called<"_CRoContainer", "GetItem">, ByNumber>);
static_assert(std::is_same_v<Called<"_CRoCursor", "getCurRecord">, ByHandle>);
static_assert(std::is_same_v<Called<"_CRoCursor", "getDatabase">, DatabaseOf>);

static_assert(HostTakes<"_CRoDatabase", "LoadRecord", LoadRecord>);
static_assert(!HostTakes<"_CRoDatabase", "LoadRecord", void* (*)(int32_t, int32_t, int32_t, const CVariant*, const int32_t*)>);
static_assert(!HostTakes<"_CRoDatabase", "GetRecord", void* (*)(int32_t, int32_t, int32_t, const CVariant*)>);
static_assert(!HostTakes<"_CRoDatabase", "CreateRecord", void* (*)(int32_t, int32_t)>);
static_assert(!HostTakes<"_CRoRecord", "_GetObject", void* (*)(int32_t, int32_t)>);
static_assert(!HostTakes<"_CRoContainer", "GetItem", void* (*)(int32_t, int32_t)>);
static_assert(!HostTakes<"_CRoCursor", "getCurRecord", void* (*)(int32_t)>);
static_assert(!HostTakes<"_CRoCursor", "getDatabase", void* (*)(int32_t)>);
// A name the interface does not declare cannot be registered at all.
static_assert(!HostTakes<"_CRoDatabase", "LoadRecords", LoadRecord>);

// "NewLink" and "DelLink" have one type for every class.
static_assert(std::is_same_v<Called<"_CRoDatabase", "NewLink">, AW::HostFn::NewLink>);
static_assert(std::is_same_v<Called<"CMenuItem", "DelLink">, AW::HostFn::DelLink>);
static_assert(!HostTakes<"CUserRights", "DelLink", void (*)(int64_t)>);

// Entries: the add-in registers and the host calls through one type.
static_assert(std::is_same_v<Fetched<"AM_InstallationTester", "Import3">, int32_t (*)(void*, int32_t)>);
static_assert(AddInTakes<"AM_InstallationTester", "Import3", int32_t (*)(void*, int32_t)>);
static_assert(!AddInTakes<"AM_InstallationTester", "Import3", int32_t (*)(void*, bool)>);
static_assert(std::is_same_v<Fetched<"CRoDatabase", "NewRoObject">, AW::RoEntry::NewRoObject>);
static_assert(!AddInTakes<"CRoDatabase", "NewRoObject", void* (*)(void*, int32_t)>);
static_assert(std::is_same_v<Fetched<"AAddIn", "OnReceiveFrom">, AW::AddInEntry::ReceiveFrom>);
static_assert(std::is_same_v<Fetched<"CRoRecord", "NewObject">, AW::ProxyEntry::NewObject>);
static_assert(!AddInTakes<"CRoRecord", "NewObject", ARoObject* (*)(int32_t)>);

// The two exports.
static_assert(std::is_same_v<decltype(&FUNDA), AW::PFN_FUNDA>);
static_assert(std::is_same_v<decltype(&FUNDA_RO), AW::PFN_FUNDA_RO>);

// Registered and fetched functions are the same pointers, under their exact names only.
TEST(InterfaceTypes, AHostFunctionIsFoundAsRegisteredUnderItsName) {
  auto& functions = Tavero::CHostFunctions::Instance();
  static ARoObject* const kNone = nullptr;
  LoadRecord fake = [](int32_t, int32_t, int32_t, const CVariant*, const int32_t*) { return kNone; };
  void* const before = functions.Find("_CRoDatabase", "LoadRecord");
  functions.Add<"_CRoDatabase", "LoadRecord">(fake);
  EXPECT_EQ(functions.Find("_CRoDatabase", "LoadRecord"), reinterpret_cast<void*>(fake));
  EXPECT_EQ(functions.Find("_CRoDatabase", "loadrecord"), nullptr);
  if (before)
    functions.Add<"_CRoDatabase", "LoadRecord">(reinterpret_cast<LoadRecord>(before));
  else
    functions.Remove("_CRoDatabase", "LoadRecord");
}

}  // namespace
