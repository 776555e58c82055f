// The host's "ADatabase" (transactions and queries on the host database), its table lists
// ("CLST" and the typed lists, "CLST_Customer") and the objects linked without operations
// ("CEvalItems", "CScript").
#include "host/Aw_database.h"
#include "tavero/Host.h"
#include "tavero/Host_database.h"
#include "tavero/Host_modules.h"

namespace Tavero {

using System::Sysutils::Exception;

namespace {

struct State {
  CHost* host = nullptr;
  std::unique_ptr<HostDatabase> database;
};

State& TheState() {
  static State state;
  return state;
}

std::string Text(const UnicodeString* s) { return s ? s->ToUtf8() : std::string("(null)"); }

// A "NewLink" under the name the add-in used; the twin carries the class that releases it.
int32_t LinkAs(const char* key, int32_t context, std::unique_ptr<CHostObject> twin) {
  CHost& host = CHost::Current();
  if (context != host.Context()) throw Exception(UnicodeString(key) + u" with a foreign host context");
  int32_t handle = host.NewHandle(std::move(twin));
  LogCall(key, {handle});
  return handle;
}

// ---------------------------------------------------------------------------
// A database twin; a transaction it started and left running is rolled back on release.
class DatabaseTwin : public CHostObject {
 public:
  explicit DatabaseTwin(void* obj) : CHostObject("ADatabase", obj) {}
  ~DatabaseTwin() override {
    if (!Started || !TheState().database) return;
    auto& connection = TheState().database->Store().Connection();
    if (connection.InTransaction()) connection.Rollback();
  }
  bool Started = false;
};

DatabaseTwin& Database(int32_t handle) { return CHost::Current().ObjectAs<DatabaseTwin>(handle); }

int32_t CDatabaseNewLink(int32_t context, void* obj) {
  return LinkAs("CDatabase.NewLink", context, std::make_unique<DatabaseTwin>(obj));
}

void ADatabaseDelLink(int32_t handle) { ReleaseTwin("ADatabase", handle); }

void StartTransaction(int32_t handle) {
  LogCall("ADatabase.StartTransaction", {handle});
  DatabaseTwin& twin = Database(handle);
  CurrentDatabase().Store().Connection().StartTransaction();
  twin.Started = true;
}

bool GetInTransaction(int32_t handle) {
  LogCall("ADatabase.GetInTransaction", {handle});
  Database(handle);
  return CurrentDatabase().Store().Connection().InTransaction();
}

void Rollback(int32_t handle) {
  LogCall("ADatabase.Rollback", {handle});
  DatabaseTwin& twin = Database(handle);
  CurrentDatabase().Store().Connection().Rollback();
  twin.Started = false;
}

TDataSet* CreateQuery(int32_t handle, const UnicodeString* sql, int32_t kind) {
  LogCall("ADatabase.CreateQuery", std::to_string(handle) + " " + std::to_string(kind) + " " + Text(sql));
  Database(handle);
  if (!sql) throw Exception(u"ADatabase.CreateQuery without SQL");
  return CurrentDatabase().CreateQuery(*sql);
}

// ---------------------------------------------------------------------------
// A list twin: bound to a table by its class or by "SetTableDialog".
class ListTwin : public CHostObject {
 public:
  ListTwin(const char* className, void* obj, int32_t tableDialog) : CHostObject(className, obj) {
    if (tableDialog) Bind(tableDialog);
  }
  void Bind(int32_t tableDialog) {
    const ListTable* table = HostDatabase::TableOf(tableDialog);
    if (!table)
      throw Exception(u"The host has no list dialog " + UnicodeString(std::to_string(tableDialog).c_str()));
    List = std::make_unique<HostList>(CurrentDatabase(), *table);
  }
  std::unique_ptr<HostList> List;
};

HostList& List(int32_t handle) {
  ListTwin& twin = CHost::Current().ObjectAs<ListTwin>(handle);
  if (!twin.List)
    throw Exception(u"List " + UnicodeString(std::to_string(handle).c_str()) + u" shows no table");
  return *twin.List;
}

#define TAVERO_LIST_NEWLINK(Name, Release, Dialog)                                   \
  int32_t Name##NewLink(int32_t context, void* obj) {                                \
    return LinkAs(#Name ".NewLink", context, std::make_unique<ListTwin>(Release, obj, Dialog)); \
  }
TAVERO_LIST_NEWLINK(CLST, "CLST", 0)
TAVERO_LIST_NEWLINK(ALST_Base, "CLST", 0)
TAVERO_LIST_NEWLINK(CLST_EI_Facility, "CLST", HostDatabase::kFacilities)
TAVERO_LIST_NEWLINK(CLST_Inventory, "CLST", HostDatabase::kInventory)
TAVERO_LIST_NEWLINK(CLST_Customer, "CLST_Customer", HostDatabase::kCustomers)
#undef TAVERO_LIST_NEWLINK

// The VDE 0100 list stands on the protocol of the host's current test.
int32_t CLST_VDE_0100NewLink(int32_t context, void* obj) {
  const int64_t protocol = CurrentTestProtocolId();
  auto twin = std::make_unique<ListTwin>("CLST", obj, HostDatabase::kVde0100);
  HostList& list = *twin->List;
  for (list.First(); !list.Eof() && list.GetCurrID() != protocol; list.Next()) {
  }
  return LinkAs("CLST_VDE_0100.NewLink", context, std::move(twin));
}

void ListDelLink(int32_t handle) { ReleaseTwin("CLST", handle); }
void CustomerDelLink(int32_t handle) { ReleaseTwin("CLST_Customer", handle); }

void SetTableDialog(int32_t handle, int32_t tableDialog) {
  LogCall("CLST.SetTableDialog", {handle, tableDialog});
  CHost::Current().ObjectAs<ListTwin>(handle).Bind(tableDialog);
}

void First(int32_t handle) {
  LogCall("CLST.First", {handle});
  List(handle).First();
}

void Next(int32_t handle) {
  LogCall("CLST.Next", {handle});
  List(handle).Next();
}

bool Eof(int32_t handle) {
  LogCall("CLST.Eof", {handle});
  return List(handle).Eof();
}

int64_t GetCurrID(int32_t handle) {
  LogCall("CLST.GetCurrID", {handle});
  return List(handle).GetCurrID();
}

void Refresh(int32_t handle) {
  LogCall("CLST.Refresh", {handle});
  List(handle).Refresh();
}

TDataSet* GetDataSet(int32_t handle) {
  LogCall("CLST.GetDataSet", {handle});
  return List(handle).GetDataSet();
}

void GetStringValueOf(UnicodeString* result, int32_t handle, const UnicodeString* field) {
  LogCall("CLST.GetStringValueOf", std::to_string(handle) + " " + Text(field));
  if (!result || !field) throw Exception(u"CLST.GetStringValueOf without its texts");
  *result = List(handle).GetStringValueOf(*field);
}

void SetStringValueOf(int32_t handle, const UnicodeString* field, const UnicodeString* value) {
  LogCall("CLST.SetStringValueOf", std::to_string(handle) + " " + Text(field) + " " + Text(value));
  if (!field || !value) throw Exception(u"CLST.SetStringValueOf without its texts");
  List(handle).SetStringValueOf(*field, *value);
}

int64_t ExecuteSelectLST(int32_t handle) {
  LogCall("CLST.ExecuteSelectLST", {handle});
  return List(handle).ExecuteSelectLST();
}

int64_t CustomerExecuteSelectLST(int32_t handle) {
  LogCall("CLST_Customer.ExecuteSelectLST", {handle});
  return List(handle).ExecuteSelectLST();
}

int64_t DupCurTree(int32_t handle, int32_t reserved) {
  LogCall("CLST_EI_Facility.DupCurTree", {handle, reserved});
  return List(handle).DupCurTree();
}

// ---------------------------------------------------------------------------
template <const char* Class>
int32_t PlainNewLink(int32_t context, void* obj) {
  return LinkTwin(context, std::make_unique<CHostObject>(Class, obj));
}

template <const char* Class>
void PlainDelLink(int32_t handle) {
  ReleaseTwin(Class, handle);
}

constexpr char kEvalItems[] = "CEvalItems";
constexpr char kScript[] = "CScript";

void Install(CHost& host) {
  TheState() = State{&host, nullptr};
  host.OnDestroy.push_back([] { TheState().database.reset(); });
  auto& f = CHostFunctions::Instance();
  f.Add<"CDatabase", "NewLink">(&CDatabaseNewLink);
  f.Add<"ADatabase", "DelLink">(&ADatabaseDelLink);
  f.Add<"ADatabase", "StartTransaction">(&StartTransaction);
  f.Add<"ADatabase", "GetInTransaction">(&GetInTransaction);
  f.Add<"ADatabase", "Rollback">(&Rollback);
  f.Add<"ADatabase", "CreateQuery">(&CreateQuery);
  f.Add<"CLST", "NewLink">(&CLSTNewLink);
  f.Add<"ALST_Base", "NewLink">(&ALST_BaseNewLink);
  f.Add<"CLST_EI_Facility", "NewLink">(&CLST_EI_FacilityNewLink);
  f.Add<"CLST_Inventory", "NewLink">(&CLST_InventoryNewLink);
  f.Add<"CLST_VDE_0100", "NewLink">(&CLST_VDE_0100NewLink);
  f.Add<"CLST_Customer", "NewLink">(&CLST_CustomerNewLink);
  f.Add<"CLST", "DelLink">(&ListDelLink);
  f.Add<"CLST_Customer", "DelLink">(&CustomerDelLink);
  f.Add<"CLST", "SetTableDialog">(&SetTableDialog);
  f.Add<"CLST", "First">(&First);
  f.Add<"CLST", "Next">(&Next);
  f.Add<"CLST", "Eof">(&Eof);
  f.Add<"CLST", "GetCurrID">(&GetCurrID);
  f.Add<"CLST", "Refresh">(&Refresh);
  f.Add<"CLST", "GetDataSet">(&GetDataSet);
  f.Add<"CLST", "GetStringValueOf">(&GetStringValueOf);
  f.Add<"CLST", "SetStringValueOf">(&SetStringValueOf);
  f.Add<"CLST", "ExecuteSelectLST">(&ExecuteSelectLST);
  f.Add<"CLST_Customer", "ExecuteSelectLST">(&CustomerExecuteSelectLST);
  f.Add<"CLST_EI_Facility", "DupCurTree">(&DupCurTree);
  f.Add<"CEvalItems", "NewLink">(&PlainNewLink<kEvalItems>);
  f.Add<"CEvalItems", "DelLink">(&PlainDelLink<kEvalItems>);
  f.Add<"CScript", "NewLink">(&PlainNewLink<kScript>);
  f.Add<"CScript", "DelLink">(&PlainDelLink<kScript>);
}

[[maybe_unused]] const bool kInstalled = RegisterHostUnit("ADatabase", &Install);

}  // namespace

HostDatabase* OpenDatabaseOrNull() {
  State& state = TheState();
  return state.host == CHost::CurrentOrNull() ? state.database.get() : nullptr;
}

HostDatabase& CurrentDatabase() {
  State& state = TheState();
  CHost& host = CHost::Current();
  if (state.host != &host) state = State{&host, nullptr};
  if (!state.database) {
    if (host.Options().DatabaseFile.empty()) throw Exception(u"The host has no database");
    state.database = std::make_unique<HostDatabase>(
        UnicodeString(System::UTF8String(host.Options().DatabaseFile.c_str())), host.Options().Firebird);
  }
  return *state.database;
}

}  // namespace Tavero
