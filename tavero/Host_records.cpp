// The host's record objects over the record store: "_ARoObject" (field access, Save),
// "_CRoRecord" (references), "_CRoObjectDef" (definitions), "_CRoContainer" (1:n lists),
// "_CRoDatabase" (transactions, records, lookups, numbers), "_CRoCursor" and the copier
// "_CRoDbToDbDataCopier". Records and lists handed to the add-in are made through the linked
// database object's "NewRoObject" (else "CRoRecord"/"CRoContainer" "NewObject"), one per
// host record while cached, and deleted through "DelObject" at ClearCaches and when the
// database link is released.
#include <cmath>
#include <map>

#include "base/Utl_cvariant.h"
#include "host/ro/Aw_roabi.h"
#include "host/ro/Aw_roobjectdef.h"
#include "tavero/Host.h"
#include "tavero/Host_database.h"
#include "tavero/Host_rights.h"
#include "tavero/Host_testhooks.h"

namespace Tavero {

using System::AnsiString;
using System::Sysutils::ERangeError;
using System::Sysutils::Exception;

namespace {

// Gives the add-in record, list, definition, database and cursor objects over the host's record
// store, addressed by integer handles. Each handle leads to a twin with the host's data, and the
// twin's AddInObject is what the add-in works with. Record lookups end in RecordObject, which
// hands out the cached object for a class and key or makes, binds and caches one. The caches hang
// on the database twin, while definitions are shared through TheState. Host-made objects must be
// deleted while the add-in is still loaded.
std::string Num(long long v) { return std::to_string(v); }

// ---------------------------------------------------------------------------
class RoDatabaseTwin;

// A record: its buffered values, or nothing yet (an object the add-in made itself).
class RecordTwin : public CHostObject {
 public:
  explicit RecordTwin(void* obj) : CHostObject("_ARoObject", obj) {}
  // Handle of the database twin that the record was bound for; 0 when there is none.
  int32_t Database = 0;
  std::unique_ptr<StoreRecord> Record;
};

// A 1:n list of a record.
class ContainerTwin : public CHostObject {
 public:
  explicit ContainerTwin(void* obj) : CHostObject("_ARoObject", obj) {}
  int32_t Database = 0;
  // Neither pointer is owned. The owner is kept by class and key, not by its twin, so the list
  // does not depend on that twin staying alive.
  const StoreClass* OwnerClass = nullptr;
  int64_t OwnerId = 0;
  const StoreReference* Reference = nullptr;
  // ContainerObject sets the reference. A list the add-in linked itself stays unbound until then,
  // and List refuses it.
  bool Bound() const { return Reference != nullptr; }
};

class DefinitionTwin : public CHostObject {
 public:
  explicit DefinitionTwin(const StoreClass* c) : CHostObject("_CRoObjectDef"), Class(c) {}
  const StoreClass* Class;
  std::vector<UnicodeString> Texts;       // names 1 .. 5 kept for the add-in's copy
  std::vector<UnicodeString> FieldNames;  // kept while the definition lives
};

class RoDatabaseTwin : public CHostObject {
 public:
  explicit RoDatabaseTwin(void* obj) : CHostObject("_CRoDatabase", obj) {}
  ~RoDatabaseTwin() override;
  // Keyed by class number and record key, so a row gives the same add-in object as long as it
  // stays cached.
  std::map<std::pair<int, int64_t>, int32_t> Records;
  std::map<std::pair<int64_t, int>, int32_t> Containers;  // owner key, reference number
  std::vector<int32_t> Made;  // handles of lists made for this database (in order)
  // Set by this link's StartTransaction and reset by its Commit or Rollback; the destructor reads
  // it to decide on a rollback.
  bool Started = false;
};

class CursorTwin : public CHostObject {
 public:
  explicit CursorTwin(void* obj) : CHostObject("_CRoCursor", obj) {}
  int32_t Database = 0;
  int Class = -1;
  // Keys as they were when the cursor was opened. The records themselves are read one at a time.
  std::vector<int64_t> Ids;
  size_t Position = 0;
  bool Open = false;
};

class CopierTwin : public CHostObject {
 public:
  explicit CopierTwin(void* obj) : CHostObject("_CRoDbToDbDataCopier", obj) {}
};

// Definitions by class, shared by every database link.
struct State {
  CHost* host = nullptr;
  // Class number to handle of the definition twin.
  std::map<int, int32_t> definitions;
};

// A function-local static is built on first use, so it does not depend on the order in which
// source files initialise their globals.
State& TheState() {
  static State state;
  return state;
}

RecordStore& Store() { return CurrentDatabase().Store(); }

CHost& Host() { return CHost::Current(); }

template <class T>
T& Twin(int32_t handle) {
  return Host().ObjectAs<T>(handle);
}

// The gate for field access: it throws for a twin the add-in linked but no record was bound to, so
// callers may use Record without a test.
RecordTwin& Bound(int32_t handle) {
  RecordTwin& t = Twin<RecordTwin>(handle);
  if (!t.Record) throw Exception(UnicodeString(u"Object ") + UnicodeString(Num(handle).c_str()) + u" has no host record");
  return t;
}

// Deletes the add-in's side of a host-made object; no "DelLink" comes back.
void DeleteAddInObject(int32_t handle, const char* entryClass) {
  CHost& host = Host();
  // Callers walk lists of handles, and deleting an earlier object may already have taken this one
  // away.
  if (!host.HasObject(handle)) return;
  void* obj = host.Object(handle).AddInObject;
  if (obj) {
    if (auto del = host.EntryOfClass<"DelObject">(entryClass)) del(obj);
  }
  // Tested again because the call into the add-in ran in between. With no add-in object or no
  // delete entry, only the twin is released.
  if (host.HasObject(handle)) host.ReleaseHandle(handle);
}

// The map is moved out and emptied before the loop. A DefDelLink that arrives during a deletion
// then erases from the empty shared map and not from the one being walked.
void DropDefinitions() {
  auto defs = std::move(TheState().definitions);
  TheState().definitions.clear();
  for (auto& [cls, handle] : defs) DeleteAddInObject(handle, "CRoObjectDef");
}

// Empties the twin's caches before the first deletion, for the same reason as DropDefinitions:
// ObjectDelLink erases from them. Definitions are shared, so clearing one link drops them for the
// others too; GetObjectDef makes them again when asked.
void ClearCachesOf(RoDatabaseTwin& db) {
  auto records = std::move(db.Records);
  auto made = std::move(db.Made);
  db.Records.clear();
  // Needs no loop of its own, because the handles of lists made for this link are in Made as well.
  db.Containers.clear();
  db.Made.clear();
  for (auto& [key, handle] : records) DeleteAddInObject(handle, "ARoObject");
  for (int32_t handle : made) DeleteAddInObject(handle, "ARoObject");
  DropDefinitions();
}

// Exceptions are swallowed because one that leaves a destructor ends the program. InTransaction is
// asked besides Started, since the store's transaction may have been ended by another route.
RoDatabaseTwin::~RoDatabaseTwin() {
  // A transaction this link started and left running rolls back.
  try {
    HostDatabase* database = OpenDatabaseOrNull();
    if (Started && database && database->Store().InTransaction()) database->Store().Rollback();
  } catch (...) {
  }
}

// A new host-made object of class `cls` for the database: through its "NewRoObject", else
// a plain record or list object.
template <class T>
std::pair<T*, int32_t> MakeObject(RoDatabaseTwin* db, int32_t dbHandle, int cls, bool list) {
  CHost& host = Host();
  int32_t handle = 0;
  // The add-in makes the object and answers with its handle. An answer of 0, a missing entry or a
  // missing database object leads to the plain object below.
  if (db && db->AddInObject) {
    if (auto make = host.Entry<"CRoDatabase", "NewRoObject">())
      handle = make(db->AddInObject, cls);
  }
  if (handle == 0) {
    // The twin comes first because "NewObject" takes its handle; the pointer it returns is filled
    // in afterwards.
    handle = host.NewHandle(std::make_unique<T>(nullptr));
    auto create = list ? host.RequiredEntry<"CRoContainer", "NewObject">() : host.RequiredEntry<"CRoRecord", "NewObject">();
    host.Object(handle).AddInObject = create(handle);
  }
  // The add-in chose the object, so its type is tested here: a list returned where a record was
  // wanted throws and is not bound.
  T* twin = dynamic_cast<T*>(&host.Object(handle));
  if (!twin) throw Exception(UnicodeString(u"The add-in's object for class ") + UnicodeString(Num(cls).c_str()) +
                             (list ? u" is no list" : u" is no record"));
  twin->Database = dbHandle;
  return {twin, handle};
}

// A row the store rewrote itself (the tree copy's counter): cached records take the stored
// values of the fields they have not changed.
void FollowRewrittenRow(int classNo, int64_t id) {
  // The store calls this through RowRewritten, so a missing host or database ends it quietly.
  CHost* host = CHost::CurrentOrNull();
  HostDatabase* database = OpenDatabaseOrNull();
  if (!host || !database) return;
  std::unique_ptr<StoreRecord> stored;
  for (int32_t handle : host->Handles()) {
    auto* db = dynamic_cast<RoDatabaseTwin*>(&host->Object(handle));
    if (!db) continue;
    auto it = db->Records.find({classNo, id});
    if (it == db->Records.end() || !host->HasObject(it->second)) continue;
    auto* twin = dynamic_cast<RecordTwin*>(&host->Object(it->second));
    if (!twin || !twin->Record) continue;
    // Read at most once, and only when some link has the record cached; the other links reuse the
    // same copy.
    if (!stored) stored = database->Store().Read(classNo, id);
    if (!stored) return;
    // Starts at 1 because index 0 holds the key. If field 3 has an unsaved change and field 4 has
    // none, field 4 takes the stored value and field 3 keeps the change.
    for (size_t f = 1; f < stored->Values.size(); ++f)
      if (!twin->Record->Changed[f]) twin->Record->Values[f] = stored->Values[f];
  }
}

// The add-in's object of a record or list twin: the ARoObject it linked or made.
AW::ARoObject* RoObjectOf(int32_t handle) { return static_cast<AW::ARoObject*>(Host().Object(handle).AddInObject); }

// The cached object of a record, made and bound on first use; null for no record.
AW::ARoObject* RecordObject(int32_t dbHandle, std::unique_ptr<StoreRecord> record) {
  if (!record) return nullptr;
  // Hooked up on first use and only if nothing is there yet, so a callback set earlier stays.
  if (!Store().RowRewritten) Store().RowRewritten = &FollowRewrittenRow;
  RoDatabaseTwin* db = dbHandle ? &Twin<RoDatabaseTwin>(dbHandle) : nullptr;
  // Taken before the record is moved into the twin below.
  const auto key = std::make_pair(record->Class->Number, record->Id());
  if (db) {
    auto it = db->Records.find(key);
    // The cached object wins and the record passed in is dropped. The add-in therefore sees its
    // own unsaved changes again and not the values just read.
    if (it != db->Records.end() && Host().HasObject(it->second)) return RoObjectOf(it->second);
  }
  auto [twin, handle] = MakeObject<RecordTwin>(db, dbHandle, record->Class->Number, false);
  twin->Record = std::move(record);
  // Without a database there is no cache, and each call makes a new object.
  if (db) db->Records[key] = handle;
  return RoObjectOf(handle);
}

// Lists are cached by owner key and reference number: reference 3 of record 42 is found under {42,
// 3}. The items are not stored here; ItemsOf reads them when they are needed.
AW::ARoObject* ContainerObject(int32_t dbHandle, const StoreRecord& owner, const StoreReference& ref) {
  RoDatabaseTwin* db = dbHandle ? &Twin<RoDatabaseTwin>(dbHandle) : nullptr;
  const auto key = std::make_pair(owner.Id(), ref.Number);
  if (db) {
    auto it = db->Containers.find(key);
    if (it != db->Containers.end() && Host().HasObject(it->second)) return RoObjectOf(it->second);
  }
  auto [twin, handle] = MakeObject<ContainerTwin>(db, dbHandle, ref.Target, true);
  twin->OwnerClass = owner.Class;
  twin->OwnerId = owner.Id();
  twin->Reference = &ref;
  if (db) {
    db->Containers[key] = handle;
    // Entered twice on purpose: Containers serves the lookup, Made the deletion in ClearCachesOf.
    db->Made.push_back(handle);
  }
  return RoObjectOf(handle);
}

// ---------------------------------------------------------------------------
// "_ARoObject"
const Variant& Field(int32_t handle, int32_t field) { return Bound(handle).Record->Value(field); }

void RoSave(int32_t handle, bool flag) {
  LogCall("_ARoObject.Save", {handle, flag});
  CHostObject& object = Host().Object(handle);
  if (dynamic_cast<ContainerTwin*>(&object)) return;  // a list has nothing of its own
  // Runs ahead of the store, so if it throws, nothing has been saved.
  BeforeRecordSave();
  Store().Save(*Bound(handle).Record);
}

AW::CRoObjectDef* RoGetObjectDef(int32_t handle) {
  LogCall("_ARoObject.GetObjectDef", {handle});
  CHostObject& object = Host().Object(handle);
  // A record gives its own class, a list the class of its items. An object that is not bound yet
  // leaves this null and ends in the exception below.
  const StoreClass* c = nullptr;
  if (auto* r = dynamic_cast<RecordTwin*>(&object)) c = r->Record ? r->Record->Class : nullptr;
  if (auto* l = dynamic_cast<ContainerTwin*>(&object))
    c = l->Bound() ? Store().Schema().Find(l->Reference->Target) : nullptr;
  if (!c) throw Exception(u"The object has no host class");
  auto& defs = TheState().definitions;
  auto it = defs.find(c->Number);
  if (it != defs.end() && Host().HasObject(it->second))
    return static_cast<AW::CRoObjectDef*>(Host().Object(it->second).AddInObject);
  // The twin has its class before the add-in's "NewObject" runs, because that call receives the
  // handle and DefInit needs the class.
  int32_t def = Host().NewHandle(std::make_unique<DefinitionTwin>(c));
  defs[c->Number] = def;
  auto create = Host().RequiredEntry<"CRoObjectDef", "NewObject">();
  void* obj = create(def);
  Host().Object(def).AddInObject = obj;
  return static_cast<AW::CRoObjectDef*>(obj);
}

// A variant can be Null or Empty (unassigned). The getters here treat both as no value.
bool RoIsNull(int32_t handle, int32_t field) {
  LogCall("_ARoObject.IsNull", {handle, field});
  const Variant& v = Field(handle, field);
  return v.IsNull() || v.IsEmpty();
}

// Changes only the buffered record; the store sees it at Save. The Set functions below work the
// same way.
void RoClear(int32_t handle, int32_t field) {
  LogCall("_ARoObject.Clear", {handle, field});
  Bound(handle).Record->Set(field, Variant::Null());
}

UnicodeString TextOf(const Variant& v) { return v.IsNull() || v.IsEmpty() ? UnicodeString() : v.ToUnicodeString(); }

// Assigns to a string the caller must already have constructed. The conversion to AnsiString can
// lose characters its code page lacks; GetString keeps them.
void RoGetAString(AnsiString* result, int32_t handle, int32_t field) {
  LogCall("_ARoObject.GetAString", {handle, field});
  *result = AnsiString(TextOf(Field(handle, field)));
}

void RoGetAMemo(AnsiString* result, int32_t handle, int32_t field) {
  LogCall("_ARoObject.GetAMemo", {handle, field});
  *result = AnsiString(TextOf(Field(handle, field)));
}

void RoGetString(UnicodeString* result, int32_t handle, int32_t field) {
  LogCall("_ARoObject.GetString", {handle, field});
  *result = TextOf(Field(handle, field));
}

// No value counts as 0, which RoGetObject takes as no reference. Other values pass through the
// store's own column conversion before they are read as an integer.
int64_t IntegerOf(const Variant& v) {
  if (v.IsNull() || v.IsEmpty()) return 0;
  return ToColumnValue(StoreType::BigInt, v).ToIntegerOf(System::varInt64);
}

bool RoGetBoolean(int32_t handle, int32_t field) {
  LogCall("_ARoObject.GetBoolean", {handle, field});
  return IntegerOf(Field(handle, field)) != 0;
}

int32_t RoGetInteger(int32_t handle, int32_t field) {
  LogCall("_ARoObject.GetInteger", {handle, field});
  int64_t v = IntegerOf(Field(handle, field));
  // Throws instead of wrapping: 2147483648 would otherwise come out as -2147483648.
  if (v < INT32_MIN || v > INT32_MAX) throw ERangeError(u"The value does not fit an integer");
  return int32_t(v);
}

int64_t RoGetInt64(int32_t handle, int32_t field) {
  LogCall("_ARoObject.GetInt64", {handle, field});
  return IntegerOf(Field(handle, field));
}

double RoGetDateTime(int32_t handle, int32_t field, int32_t kind) {
  LogCall("_ARoObject.GetDateTime", {handle, field, kind});
  const Variant& v = Field(handle, field);
  if (v.IsNull() || v.IsEmpty()) return 0;
  double value = v.ToDouble();
  // The whole part is the day and the fraction the time. For 45000.75, kind 0 gives 45000, kind 1
  // gives 0.75 and other kinds the full value. Before day 0 the fraction still counts forward,
  // hence fabs: -1.25 is day -1 at 0.25.
  double date = std::trunc(value);
  if (kind == 0) return date;
  if (kind == 1) return std::fabs(value - date);
  return value;
}

void RoGetVariant(Variant* result, int32_t handle, int32_t field) {
  LogCall("_ARoObject.GetVariant", {handle, field});
  RecordTwin& t = Bound(handle);
  const Variant& v = t.Record->Value(field);
  if (v.IsNull() || v.IsEmpty()) {
    *result = Variant::Null();
    return;
  }
  // The column type decides the result's type, not the type the value happens to be held in: a
  // Boolean column holding 1 comes back as true.
  switch (t.Record->Class->Columns[size_t(field)].Type) {
    case StoreType::Boolean: *result = Variant(v.ToIntegerOf(System::varInt64) != 0); break;
    case StoreType::Integer: *result = Variant(int(v.ToIntegerOf(System::varInt64))); break;
    case StoreType::DateTime: *result = Variant(System::TDateTime(v.ToDouble())); break;
    default: *result = v;
  }
}

// A null pointer sets an empty text, whereas Clear sets Null.
void RoSetAString(int32_t handle, int32_t field, const AnsiString* value) {
  LogCall("_ARoObject.SetAString", {handle, field});
  Bound(handle).Record->Set(field, Variant(value ? UnicodeString(*value) : UnicodeString()));
}

void RoSetAMemo(int32_t handle, int32_t field, const AnsiString* value) {
  LogCall("_ARoObject.SetAMemo", {handle, field});
  Bound(handle).Record->Set(field, Variant(value ? UnicodeString(*value) : UnicodeString()));
}

void RoSetBoolean(int32_t handle, int32_t field, bool value) {
  LogCall("_ARoObject.SetBoolean", {handle, field, value});
  Bound(handle).Record->Set(field, Variant(value));
}

void RoSetInteger(int32_t handle, int32_t field, int32_t value) {
  LogCall("_ARoObject.SetInteger", {handle, field, value});
  Bound(handle).Record->Set(field, Variant(value));
}

void RoSetInt64(int32_t handle, int32_t field, int64_t value) {
  LogCall("_ARoObject.SetInt64", {handle, field, value});
  Bound(handle).Record->Set(field, Variant(static_cast<long long>(value)));
}

void RoSetDateTime(int32_t handle, int32_t field, double value) {
  // The log text has six decimals; the record receives the full value.
  LogCall("_ARoObject.SetDateTime", std::to_string(handle) + " " + std::to_string(field) + " " + std::to_string(value));
  Bound(handle).Record->Set(field, Variant(value));
}

// The new twin has no record yet. When the link happens inside "NewRoObject", MakeObject finds the
// twin by its handle and RecordObject binds it.
int32_t RecordNewLink(int32_t context, void* obj) {
  return LinkTwin(context, std::make_unique<RecordTwin>(obj));
}

int32_t ContainerNewLink(int32_t context, void* obj) {
  return LinkTwin(context, std::make_unique<ContainerTwin>(obj));
}

// The add-in destroyed its own object: it leaves the caches.
void ObjectDelLink(int32_t handle) {
  // The database handle is read from the twin before ReleaseTwin, because the twin must not be
  // used after that.
  CHostObject& object = Host().Object(handle);
  int32_t db = 0;
  if (auto* r = dynamic_cast<RecordTwin*>(&object)) db = r->Database;
  if (auto* l = dynamic_cast<ContainerTwin*>(&object)) db = l->Database;
  ReleaseTwin("_ARoObject", handle);
  if (db && Host().HasObject(db)) {
    auto& d = Twin<RoDatabaseTwin>(db);
    // The maps are keyed by row or owner, so the handle has to be searched among the values. A
    // stale entry left here could later lead to a different object.
    std::erase_if(d.Records, [handle](const auto& e) { return e.second == handle; });
    std::erase_if(d.Containers, [handle](const auto& e) { return e.second == handle; });
    std::erase(d.Made, handle);
  }
}

// ---------------------------------------------------------------------------
// "_CRoRecord"
AW::ARoObject* RoGetObject(int32_t handle, int32_t number) {
  LogCall("_CRoRecord._GetObject", {handle, number});
  RecordTwin& t = Bound(handle);
  const StoreReference* ref = t.Record->Class->Reference(number);
  if (!ref) throw Exception(UnicodeString(t.Record->Class->Name.c_str()) + u" has no reference " +
                            UnicodeString(Num(number).c_str()));
  // A 1:n reference gives a list even when it has no items, so null is kept for n:1 references
  // without a target.
  if (ref->Many) return ContainerObject(t.Database, *t.Record, *ref);
  int64_t target = IntegerOf(t.Record->Value(ref->Column));
  if (target == 0) return nullptr;
  int cls = ref->Target;
  // A negative Target means that the class varies by record and stands in ClassColumn beside the
  // key. If that gives no class either, the result is null.
  if (cls < 0 && ref->ClassColumn >= 0) cls = int(IntegerOf(t.Record->Value(ref->ClassColumn)));
  if (cls < 0) return nullptr;
  return RecordObject(t.Database, Store().Read(cls, target));
}

void RoSetObject(int32_t handle, int32_t number, int32_t other) {
  LogCall("_CRoRecord._SetObject", {handle, number, other});
  RecordTwin& t = Bound(handle);
  const StoreReference* ref = t.Record->Class->Reference(number);
  if (!ref || ref->Many)
    throw Exception(UnicodeString(t.Record->Class->Name.c_str()) + u" has no n:1 reference " +
                    UnicodeString(Num(number).c_str()));
  // Key and class are cleared together, since RoGetObject reads them as a pair.
  if (other == 0) {
    t.Record->Set(ref->Column, Variant::Null());
    if (ref->ClassColumn >= 0) t.Record->Set(ref->ClassColumn, Variant::Null());
    return;
  }
  StoreRecord& target = *Bound(other).Record;
  // Only the target's key is copied, into the buffered record. Nothing is stored until this record
  // is saved.
  t.Record->Set(ref->Column, Variant(static_cast<long long>(target.Id())));
  if (ref->ClassColumn >= 0) t.Record->Set(ref->ClassColumn, Variant(target.Class->Number));
}

// ---------------------------------------------------------------------------
// "_CRoObjectDef"
void DefInit(int32_t handle, KW::CRoObjectDefInit* record) {
  LogCall("_CRoObjectDef.Init", {handle});
  DefinitionTwin& d = Twin<DefinitionTwin>(handle);
  if (!d.Class) throw Exception(u"The definition has no host class");
  const StoreClass& c = *d.Class;
  // The record receives bare pointers, so the texts live in the twin. They stay valid until the
  // next Init or until the twin goes.
  d.Texts = {UnicodeString(c.Name.c_str()), UnicodeString(c.DumpName.c_str()), UnicodeString(c.Table.c_str()),
             UnicodeString(c.Table.c_str()), UnicodeString()};
  record->Number1 = c.Number;
  record->Flag1 = 0;
  record->Number2 = 0;
  record->Number3 = 0;
  record->Kind = c.Kind;
  record->Flag2 = 0;
  record->Name1 = d.Texts[0].c_str();
  record->Name2 = d.Texts[1].c_str();
  record->Name3 = d.Texts[2].c_str();
  record->Name4 = d.Texts[3].c_str();
  record->Name5 = d.Texts[4].c_str();
  record->FieldCount = int32_t(c.Columns.size());
  record->IndexCount = 0;
  // Count and copy use the same capped number: a key of 20 columns would report 16 and copy the
  // first 16. The secondary key is treated alike.
  record->PrimaryKeyCount = int32_t(std::min<size_t>(c.PrimaryKey.size(), 16));
  for (int32_t i = 0; i < record->PrimaryKeyCount; ++i) record->PrimaryKey[i] = c.PrimaryKey[size_t(i)];
  record->SecondaryKeyCount = int32_t(std::min<size_t>(c.SecondaryKey.size(), 16));
  for (int32_t i = 0; i < record->SecondaryKeyCount; ++i) record->SecondaryKey[i] = c.SecondaryKey[size_t(i)];
  record->Name7 = nullptr;
  record->ListACount = 0;
  record->ListBCount = 0;
  record->ListCCount = 0;
  record->Flag3 = 0;
  // Assigned as a string and not as a pointer, so it needs no text kept in the twin.
  record->Name6 = UnicodeString(c.Table.c_str());
}

int32_t DefGetFieldNo(int32_t handle, const UnicodeString* name) {
  LogCall("_CRoObjectDef.GetFieldNo", std::to_string(handle) + " " + (name ? name->ToUtf8() : "(null)"));
  // A missing name or a definition without a class answers -1 and does not throw.
  if (!name) return -1;
  DefinitionTwin& d = Twin<DefinitionTwin>(handle);
  return d.Class ? d.Class->FieldNo(name->ToUtf8()) : -1;
}

// The kind codes of the host's field definitions.
int32_t KindCode(StoreType t) {
  switch (t) {
    case StoreType::Text: return 1;
    case StoreType::Memo: return 2;
    case StoreType::Integer: return 3;
    case StoreType::BigInt: return 4;
    case StoreType::Boolean: return 5;
    case StoreType::Double: return 6;
    // DateTime has no case of its own and gets 7 here.
    default: return 7;
  }
}

void DefGetFieldDef(int32_t handle, int32_t field, AW::CRoFieldDef* def) {
  LogCall("_CRoObjectDef.GetFieldDef", {handle, field});
  DefinitionTwin& d = Twin<DefinitionTwin>(handle);
  // Field numbers count from 0: a class with 3 columns accepts 0 to 2.
  if (!d.Class || field < 0 || size_t(field) >= d.Class->Columns.size())
    throw ERangeError(u"The definition has no field " + UnicodeString(Num(field).c_str()));
  // All names are filled in at once on the first request. Adding them one by one could move the
  // strings and spoil pointers already handed out.
  if (d.FieldNames.empty())
    for (const StoreColumn& col : d.Class->Columns) d.FieldNames.emplace_back(col.Name.c_str());
  def->Name = d.FieldNames[size_t(field)].c_str();
  def->Kind = KindCode(d.Class->Columns[size_t(field)].Type);
}

// A definition the add-in made itself has no class until the host gives it one.
int32_t DefNewLink(int32_t context, void*) { return LinkTwin(context, std::make_unique<DefinitionTwin>(nullptr)); }

void DefDelLink(int32_t handle) {
  ReleaseTwin("_CRoObjectDef", handle);
  // Takes the handle out of the shared map, so the next GetObjectDef for that class makes a new
  // definition.
  std::erase_if(TheState().definitions, [handle](const auto& e) { return e.second == handle; });
}

// ---------------------------------------------------------------------------
// "_CRoContainer"
ContainerTwin& List(int32_t handle) {
  ContainerTwin& t = Twin<ContainerTwin>(handle);
  if (!t.Bound()) throw Exception(u"The list has no owner record");
  return t;
}

// Builds an owner record with just the class and, at index 0, the key, and asks the store for its
// items. Each call asks again, so a change shows at once, but walking n items by GetCount and
// GetItem costs n + 1 queries.
std::vector<std::pair<int, int64_t>> ItemsOf(ContainerTwin& t) {
  StoreRecord owner;
  owner.Class = t.OwnerClass;
  owner.Values = {Variant(static_cast<long long>(t.OwnerId))};
  return Store().Items(owner, *t.Reference);
}

int32_t RoGetCount(int32_t handle) {
  LogCall("_CRoContainer.GetCount", {handle});
  return int32_t(ItemsOf(List(handle)).size());
}

AW::ARoObject* RoGetItem(int32_t handle, int32_t index) {
  LogCall("_CRoContainer.GetItem", {handle, index});
  ContainerTwin& t = List(handle);
  auto items = ItemsOf(t);
  // An index outside the list gives null, not an exception.
  if (index < 0 || size_t(index) >= items.size()) return nullptr;
  return RecordObject(t.Database, Store().Read(items[size_t(index)].first, items[size_t(index)].second));
}

void RoAddItem(int32_t handle, int32_t item) {
  LogCall("_CRoContainer.AddItem", {handle, item});
  ContainerTwin& t = List(handle);
  if (item == 0) return;
  StoreRecord& r = *Bound(item).Record;
  // Finds the column in the item's class that points back to the owner; a negative number means
  // the class has none for this reference.
  int column = Store().BackColumn(*r.Class, *t.Reference);
  if (column < 0)
    throw Exception(UnicodeString(r.Class->Name.c_str()) + u" cannot be an item of this list");
  // Membership is stored in the item, not in the list, so this sets the owner's key there. An item
  // already in another list of the same kind moves over.
  r.Set(column, Variant(static_cast<long long>(t.OwnerId)));
  // An item already stored is written at once, with any other changes it has pending. A new one
  // waits for its own Save.
  if (r.Saved) Store().Save(r);
}

// ---------------------------------------------------------------------------
// "_CRoDatabase"
int32_t DbNewLink(int32_t context, void* obj) { return LinkTwin(context, std::make_unique<RoDatabaseTwin>(obj)); }

void DbDelLink(int32_t handle) {
  // The caches hang on the twin, so they are emptied before it is released. Its destructor then
  // rolls back a transaction left running.
  ClearCachesOf(Twin<RoDatabaseTwin>(handle));
  ReleaseTwin("_CRoDatabase", handle);
}

void DbStartTransaction(int32_t handle) {
  LogCall("_CRoDatabase.StartTransaction", {handle});
  RoDatabaseTwin& db = Twin<RoDatabaseTwin>(handle);
  Store().StartTransaction();
  // Set only after the store has started the transaction; if that throws, the destructor has
  // nothing to roll back for this link.
  db.Started = true;
}

void DbCommit(int32_t handle) {
  LogCall("_CRoDatabase.Commit", {handle});
  Twin<RoDatabaseTwin>(handle).Started = false;
  Store().Commit();
}

void DbRollback(int32_t handle) {
  LogCall("_CRoDatabase.Rollback", {handle});
  Twin<RoDatabaseTwin>(handle).Started = false;
  Store().Rollback();
}

void DbClearCaches(int32_t handle) {
  LogCall("_CRoDatabase.ClearCaches", {handle});
  ClearCachesOf(Twin<RoDatabaseTwin>(handle));
}

AW::ARoObject* DbCreateRecord(int32_t handle, int32_t cls) {
  LogCall("_CRoDatabase.CreateRecord", {handle, cls});
  Twin<RoDatabaseTwin>(handle);
  // The new record is cached under the key it has already, so GetRecord with that key can return
  // the same object.
  return RecordObject(handle, Store().Create(cls));
}

Variant KeyValue(const UTL::CVariant& v) {
  switch (v.Type()) {
    case UTL::vdtNull: return Variant::Null();
    // Booleans and both integer sizes become one 64-bit number, so true compares as 1.
    case UTL::vdtBool: case UTL::vdtInt: case UTL::vdtInt64: {
      __int64 x = 0;
      v.ToValue(x);
      return Variant(static_cast<long long>(x));
    }
    case UTL::vdtDouble: case UTL::vdtDateTime: {
      double x = 0;
      v.ToValue(x);
      return Variant(x);
    }
    case UTL::vdtAString: case UTL::vdtWString: {
      UnicodeString x;
      v.ToValue(x);
      return Variant(x);
    }
    default: throw Exception(u"A key value of a kind the host cannot compare");
  }
}

std::vector<Variant> KeyValues(int32_t count, const UTL::CVariant* values) {
  std::vector<Variant> out;
  // Null values give an empty list, and the count is held to 0 to 16: -1 reads nothing and 20
  // reads the first 16.
  for (int32_t i = 0; values && i < std::clamp(count, 0, 16); ++i) out.push_back(KeyValue(values[i]));
  return out;
}

AW::ARoObject* DbGetRecord(int32_t handle, int32_t cls, int32_t count, const UTL::CVariant* values) {
  LogCall("_CRoDatabase.GetRecord", {handle, cls, count});
  Twin<RoDatabaseTwin>(handle);
  auto keys = KeyValues(count, values);
  // Only the first value is used as the record's key; further ones are converted but have no
  // effect.
  if (keys.empty() || keys[0].IsNull()) return nullptr;
  int64_t id = 0;
  try {
    id = ToColumnValue(StoreType::BigInt, keys[0]).ToIntegerOf(System::varInt64);
  } catch (const Exception&) {
    // A key that cannot be read as a number, such as the text "abc", means no record and is not an
    // error for the add-in.
    return nullptr;
  }
  return RecordObject(handle, Store().Read(cls, id));
}

AW::ARoObject* DbLoadRecord(int32_t handle, int32_t cls, int32_t count, const UTL::CVariant* values, const int32_t* fieldNos) {
  LogCall("_CRoDatabase.LoadRecord", {handle, cls, count});
  Twin<RoDatabaseTwin>(handle);
  auto keys = KeyValues(count, values);
  std::vector<int> fields;
  for (int32_t i = 0; fieldNos && i < int32_t(keys.size()); ++i) fields.push_back(fieldNos[i]);
  // Each value needs its field number. With values but no field numbers the sizes differ, and the
  // answer is null.
  if (fields.size() != keys.size()) return nullptr;
  auto id = Store().Find(cls, keys, fields);
  return id ? RecordObject(handle, Store().Read(cls, *id)) : nullptr;
}

bool DbExecSQL(int32_t handle, const UnicodeString* sql, bool flag) {
  LogCall("_CRoDatabase.ExecSQL", std::to_string(handle) + " " + (flag ? "1 " : "0 ") + (sql ? sql->ToUtf8() : ""));
  Twin<RoDatabaseTwin>(handle);
  if (!sql) return false;
  try {
    Store().ExecSQL(*sql);
    return true;
  } catch (const Exception& e) {
    // A failed statement reaches the add-in only as false; the message is kept in the store's log.
    // Exceptions of other types pass through.
    Store().LogEntry("ExecSQL failed: " + e.Message.ToUtf8());
    return false;
  }
}

int32_t DbGetRecordCount(int32_t handle, int32_t cls, int32_t mode) {
  LogCall("_CRoDatabase.GetRecordCount", {handle, cls, mode});
  Twin<RoDatabaseTwin>(handle);
  // The mode is logged but has no influence on the count.
  return Store().Count(cls);
}

void DbRefresh(int32_t handle, int32_t cls) {
  LogCall("_CRoDatabase.Refresh", {handle, cls});
  // Only noted in the log, as are the two Invalidate calls below. Cached records keep their values
  // until ClearCaches.
  Store().LogEntry("Refresh " + Num(cls));
}

void DbInvalidateDS(int32_t handle, int32_t cls) {
  LogCall("_CRoDatabase.InvalidateDS", {handle, cls});
  Store().LogEntry("InvalidateDS " + Num(cls));
}

void DbInvalidateLookupDS(int32_t handle, int32_t cls) {
  LogCall("_CRoDatabase.InvalidateLookupDS", {handle, cls});
  Store().LogEntry("InvalidateLookupDS " + Num(cls));
}

bool DbHasPrivilege(int32_t handle, int32_t cls, int32_t code) {
  LogCall("_CRoDatabase.HasPrivilege", {handle, cls, code});
  Twin<RoDatabaseTwin>(handle);
  // Asked first, so a withdrawn privilege is refused whatever the user's rights say.
  if (PrivilegeWithdrawn(cls, code)) return false;
  return CurrentRights().HasClassPrivilege(cls, code);
}

void DbGenFacilityNo(UnicodeString* result, int32_t handle, int64_t customer) {
  LogCall("_CRoDatabase.GenFacilityNo", {handle, customer});
  Twin<RoDatabaseTwin>(handle);
  *result = Store().GenFacilityNo(customer);
}

void DbGenFacilityPartNo(UnicodeString* result, int32_t handle, int64_t facility, int32_t kind) {
  LogCall("_CRoDatabase.GenFacilityPartNo", {handle, facility, kind});
  Twin<RoDatabaseTwin>(handle);
  *result = Store().GenFacilityPartNo(facility, kind);
}

// ---------------------------------------------------------------------------
// "_CRoCursor"
int32_t CursorNewLink(int32_t context, void* obj) { return LinkTwin(context, std::make_unique<CursorTwin>(obj)); }

void CursorDelLink(int32_t handle) { ReleaseTwin("_CRoCursor", handle); }

void CursorInit(int32_t handle, int32_t database, int32_t cls) {
  LogCall("_CRoCursor.Init", {handle, database, cls});
  CursorTwin& c = Twin<CursorTwin>(handle);
  // Both lookups stand ahead of the assignments, so if one throws, the cursor keeps its former
  // database and class.
  Twin<RoDatabaseTwin>(database);
  Store().RecordClass(cls);
  c.Database = database;
  c.Class = cls;
}

CursorTwin& OpenCursor(int32_t handle) {
  CursorTwin& c = Twin<CursorTwin>(handle);
  if (!c.Open) throw Exception(u"The cursor is not open");
  return c;
}

void CursorOpen1(int32_t handle, int32_t mode, bool flag) {
  LogCall("_CRoCursor.Open1", {handle, mode, flag});
  CursorTwin& c = Twin<CursorTwin>(handle);
  if (c.Class < 0) throw Exception(u"The cursor has no class");
  // Takes a snapshot of the keys: rows added later do not appear until the cursor is opened again,
  // which also returns it to the start.
  c.Ids = Store().Ids(c.Class);
  c.Position = 0;
  c.Open = true;
}

bool CursorIsEof(int32_t handle) {
  LogCall("_CRoCursor.isEof", {handle});
  CursorTwin& c = OpenCursor(handle);
  // One past the last key is the end, so a class without rows is at its end right after opening.
  return c.Position >= c.Ids.size();
}

AW::ARoObject* CursorCurRecord(int32_t handle) {
  LogCall("_CRoCursor.getCurRecord", {handle});
  CursorTwin& c = OpenCursor(handle);
  if (c.Position >= c.Ids.size()) return nullptr;
  // Goes through RecordObject, so the add-in gets the cached object if it has met this record
  // before. A key whose row can no longer be read gives null.
  return RecordObject(c.Database, Store().Read(c.Class, c.Ids[c.Position]));
}

void CursorNext(int32_t handle) {
  LogCall("_CRoCursor.Next", {handle});
  CursorTwin& c = OpenCursor(handle);
  // Stops at the end position, so further calls there change nothing.
  if (c.Position < c.Ids.size()) ++c.Position;
}

int32_t CursorCountRecords(int32_t handle) {
  LogCall("_CRoCursor.CountRecords", {handle});
  // Counts the whole snapshot, not the records still to come.
  return int32_t(OpenCursor(handle).Ids.size());
}

// The database twin's add-in object is the CRoDatabase that linked it or that its "NewObject" made.
AW::CRoDatabase* CursorDatabase(int32_t handle) {
  LogCall("_CRoCursor.getDatabase", {handle});
  CursorTwin& c = Twin<CursorTwin>(handle);
  return c.Database ? static_cast<AW::CRoDatabase*>(Twin<RoDatabaseTwin>(c.Database).AddInObject) : nullptr;
}

void CursorClose(int32_t handle) {
  LogCall("_CRoCursor.Close", {handle});
  CursorTwin& c = Twin<CursorTwin>(handle);
  // Class and database stay set, so Open1 can follow without another Init. Until then the calls
  // that go through OpenCursor throw.
  c.Open = false;
  c.Ids.clear();
}

// ---------------------------------------------------------------------------
// "_CRoDbToDbDataCopier": the host's own steps, logged, each answering 1.
int32_t CopierNewLink(int32_t context, void* obj) { return LinkTwin(context, std::make_unique<CopierTwin>(obj)); }
void CopierDelLink(int32_t handle) { ReleaseTwin("_CRoDbToDbDataCopier", handle); }

// Writes the step and its arguments to the call log and the store's log and copies nothing itself.
// DoCopyFields with 7, 12 and 13 gives the store entry "DoCopyFields 7 12 13".
int32_t CopyStep(const char* step, std::initializer_list<long long> args) {
  LogCall(std::string("_CRoDbToDbDataCopier.") + step, args);
  std::string entry = step;
  for (long long a : args) {
    entry += ' ';
    entry += Num(a);
  }
  Store().LogEntry(entry);
  return 1;
}
int32_t DoCopyRecord(int32_t h, int32_t s, bool flag) { return CopyStep("DoCopyRecord", {h, s, flag}); }
int32_t DoAfterCopyRecord(int32_t h, int32_t s, int32_t d) { return CopyStep("DoAfterCopyRecord", {h, s, d}); }
int32_t DoCopyFields(int32_t h, int32_t s, int32_t d) { return CopyStep("DoCopyFields", {h, s, d}); }
int32_t DoCopyReferences(int32_t h, int32_t s, int32_t d) { return CopyStep("DoCopyReferences", {h, s, d}); }
int32_t DoCopyReference(int32_t h, int32_t s, int32_t d, int32_t n) { return CopyStep("DoCopyReference", {h, s, d, n}); }
int32_t BeforeCommit(int32_t h) { return CopyStep("BeforeCommit", {h}); }

// ---------------------------------------------------------------------------
void Install(CHost& host) {
  // Starts with an empty map, so handles from an earlier host are not taken for this one's.
  TheState() = State{&host, {}};
  host.OnUnload.push_back([] {
    // Every host-made object goes while the add-in is still loaded.
    CHost* h = CHost::CurrentOrNull();
    if (!h) return;
    for (int32_t handle : h->Handles())
      if (h->HasObject(handle))
        if (auto* db = dynamic_cast<RoDatabaseTwin*>(&h->Object(handle))) ClearCachesOf(*db);
    // Needed besides ClearCachesOf, which does not run here when no database link is left.
    DropDefinitions();
  });
  auto& f = CHostFunctions::Instance();
  f.Add<"_ARoObject", "Save">(&RoSave);
  f.Add<"_ARoObject", "GetObjectDef">(&RoGetObjectDef);
  f.Add<"_ARoObject", "IsNull">(&RoIsNull);
  f.Add<"_ARoObject", "Clear">(&RoClear);
  f.Add<"_ARoObject", "GetAString">(&RoGetAString);
  f.Add<"_ARoObject", "GetAMemo">(&RoGetAMemo);
  f.Add<"_ARoObject", "GetString">(&RoGetString);
  f.Add<"_ARoObject", "GetBoolean">(&RoGetBoolean);
  f.Add<"_ARoObject", "GetInteger">(&RoGetInteger);
  f.Add<"_ARoObject", "GetInt64">(&RoGetInt64);
  f.Add<"_ARoObject", "GetDateTime">(&RoGetDateTime);
  f.Add<"_ARoObject", "GetVariant">(&RoGetVariant);
  f.Add<"_ARoObject", "SetAString">(&RoSetAString);
  f.Add<"_ARoObject", "SetAMemo">(&RoSetAMemo);
  f.Add<"_ARoObject", "SetBoolean">(&RoSetBoolean);
  f.Add<"_ARoObject", "SetInteger">(&RoSetInteger);
  f.Add<"_ARoObject", "SetInt64">(&RoSetInt64);
  f.Add<"_ARoObject", "SetDateTime">(&RoSetDateTime);
  f.Add<"_ARoObject", "DelLink">(&ObjectDelLink);
  f.Add<"_CRoRecord", "NewLink">(&RecordNewLink);
  f.Add<"_CRoRecord", "_GetObject">(&RoGetObject);
  f.Add<"_CRoRecord", "_SetObject">(&RoSetObject);
  f.Add<"_CRoContainer", "NewLink">(&ContainerNewLink);
  f.Add<"_CRoContainer", "GetCount">(&RoGetCount);
  f.Add<"_CRoContainer", "GetItem">(&RoGetItem);
  f.Add<"_CRoContainer", "AddItem">(&RoAddItem);
  f.Add<"_CRoObjectDef", "NewLink">(&DefNewLink);
  f.Add<"_CRoObjectDef", "DelLink">(&DefDelLink);
  f.Add<"_CRoObjectDef", "Init">(&DefInit);
  f.Add<"_CRoObjectDef", "GetFieldNo">(&DefGetFieldNo);
  f.Add<"_CRoObjectDef", "GetFieldDef">(&DefGetFieldDef);
  f.Add<"_CRoDatabase", "NewLink">(&DbNewLink);
  f.Add<"_CRoDatabase", "DelLink">(&DbDelLink);
  f.Add<"_CRoDatabase", "StartTransaction">(&DbStartTransaction);
  f.Add<"_CRoDatabase", "Commit">(&DbCommit);
  f.Add<"_CRoDatabase", "Rollback">(&DbRollback);
  f.Add<"_CRoDatabase", "ClearCaches">(&DbClearCaches);
  f.Add<"_CRoDatabase", "CreateRecord">(&DbCreateRecord);
  f.Add<"_CRoDatabase", "GetRecord">(&DbGetRecord);
  f.Add<"_CRoDatabase", "LoadRecord">(&DbLoadRecord);
  f.Add<"_CRoDatabase", "ExecSQL">(&DbExecSQL);
  f.Add<"_CRoDatabase", "GetRecordCount">(&DbGetRecordCount);
  f.Add<"_CRoDatabase", "Refresh">(&DbRefresh);
  f.Add<"_CRoDatabase", "InvalidateDS">(&DbInvalidateDS);
  f.Add<"_CRoDatabase", "InvalidateLookupDS">(&DbInvalidateLookupDS);
  f.Add<"_CRoDatabase", "HasPrivilege">(&DbHasPrivilege);
  f.Add<"_CRoDatabase", "GenFacilityNo">(&DbGenFacilityNo);
  f.Add<"_CRoDatabase", "GenFacilityPartNo">(&DbGenFacilityPartNo);
  f.Add<"_CRoCursor", "NewLink">(&CursorNewLink);
  f.Add<"_CRoCursor", "DelLink">(&CursorDelLink);
  f.Add<"_CRoCursor", "Init">(&CursorInit);
  f.Add<"_CRoCursor", "Open1">(&CursorOpen1);
  f.Add<"_CRoCursor", "isEof">(&CursorIsEof);
  f.Add<"_CRoCursor", "getCurRecord">(&CursorCurRecord);
  f.Add<"_CRoCursor", "Next">(&CursorNext);
  f.Add<"_CRoCursor", "CountRecords">(&CursorCountRecords);
  f.Add<"_CRoCursor", "getDatabase">(&CursorDatabase);
  f.Add<"_CRoCursor", "Close">(&CursorClose);
  f.Add<"_CRoDbToDbDataCopier", "NewLink">(&CopierNewLink);
  f.Add<"_CRoDbToDbDataCopier", "DelLink">(&CopierDelLink);
  f.Add<"_CRoDbToDbDataCopier", "DoCopyRecord">(&DoCopyRecord);
  f.Add<"_CRoDbToDbDataCopier", "DoAfterCopyRecord">(&DoAfterCopyRecord);
  f.Add<"_CRoDbToDbDataCopier", "DoCopyFields">(&DoCopyFields);
  f.Add<"_CRoDbToDbDataCopier", "DoCopyReferences">(&DoCopyReferences);
  f.Add<"_CRoDbToDbDataCopier", "DoCopyReference">(&DoCopyReference);
  f.Add<"_CRoDbToDbDataCopier", "BeforeCommit">(&BeforeCommit);
}

// Runs while globals are initialised, so linking this source in is enough to register its
// functions.
[[maybe_unused]] const bool kInstalled = RegisterHostUnit("_CRoDatabase", &Install);

}  // namespace

}  // namespace Tavero
