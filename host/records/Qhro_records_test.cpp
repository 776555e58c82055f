// The generated record classes against a recording fake host whose definitions come from the
// generated schema: the factory table, the per-accessor field-number cache, series accessors,
// statics, references and dumps.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "host/Aw_registerclass.h"
#include "host/Aw_testhost.h"
#include "host/records/Qhro_all.h"
#include "host/records/Qhro_schema.h"
#include "io/Btl_strm_iostream.h"

namespace {

using System::AnsiString;
using System::TDateTime;
using System::UnicodeString;
using System::Variant;

// The fake host's records: class, values by field number, references by number.
struct FakeRecord {
  // -1 means not determined yet; Rec fills it in on first use.
  int cls = -1;
  // Not owned: the test deletes the object, and DelLink then drops this record.
  AW::ARoObject* object = nullptr;
  // A missing entry counts as null, and so does a stored Null or Empty variant.
  std::map<int, Variant> values;
  std::map<int, int32_t> refs;  // reference number -> other handle
  std::vector<int32_t> items;   // lists
};

// State shared by all the fake host functions. They are plain function pointers without a context
// argument, so they reach it through Store(). Handles count upwards and are not reset between
// tests, so a handle from an earlier test is not given out again.
struct FakeStore {
  std::map<int32_t, FakeRecord> records;
  std::map<int, AW::CRoObjectDef*> defs;  // by class
  // Map nodes do not move, so the character pointers handed out by Text stay valid while further
  // names are added.
  std::map<std::string, std::u16string> names;
  std::vector<std::string> log;
  int32_t next = 1;
  // Counts entries equal to the whole text, not those that merely contain it.
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += e == entry;
    return n;
  }
};

// "key n" (built by appending: g++ 12 warns falsely on literal + temporary string).
std::string Entry(const char* key, long long n) {
  std::string entry(key);
  entry += ' ';
  entry += std::to_string(n);
  return entry;
}

FakeStore& Store() {
  static FakeStore store;
  return store;
}

// The class of an add-in object, from its dynamic type's name.
int ClassOf(void* obj);

// A record by handle; its class is taken from the object on first use (while "NewLink" runs,
// the object is still being constructed).
FakeRecord& Rec(int32_t handle) {
  // at() throws for an unknown handle, so use of a deleted or invented handle fails the test
  // instead of creating a record.
  FakeRecord& r = Store().records.at(handle);
  if (r.cls < 0) r.cls = ClassOf(r.object);
  return r;
}

// The record's class must be in the schema, as the result of the search is dereferenced.
const QHRO::Schema::ClassDef& SchemaOf(int32_t handle) { return *QHRO::Schema::FindClass(Rec(handle).cls); }

int ClassOf(void* obj) {
  // A cast from void* adjusts nothing, so obj must have been an ARoObject pointer when it was
  // converted.
  const auto* object = static_cast<AW::ARoObject*>(obj);
  int status = 0;
  // typeid of the dereferenced object gives its dynamic type. "QHRO::AwCCustomer" loses its
  // six-character prefix and is then looked up as "AwCCustomer".
  char* name = abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status);
  std::string full = name ? name : "";
  // __cxa_demangle allocates with malloc, so the name is released with free once it has been
  // copied; free accepts null.
  std::free(name);
  const std::string prefix = "QHRO::";
  const auto* def = QHRO::Schema::FindClassByName(full.rfind(prefix, 0) == 0 ? full.c_str() + prefix.size() : "");
  return def ? def->classNo : -1;
}

// Handles begin at 1, which leaves 0 free for "no object" in SetObject.
int32_t NewLink(int32_t, void* obj) {
  const int32_t h = Store().next++;
  // The class must stay open here: the object's constructor is still running, so its dynamic type
  // is not yet the final one.
  Store().records[h] = FakeRecord{-1, static_cast<AW::ARoObject*>(obj), {}, {}, {}};
  Store().log.push_back("NewLink");
  return h;
}
void DelLink(int32_t handle) {
  Store().records.erase(handle);
  Store().log.push_back("DelLink");
}

const char16_t* Text(const std::string& name) {
  auto& slot = Store().names[name];
  // Widens character by character, which is right for ASCII names only.
  if (slot.empty()) slot.assign(name.begin(), name.end());
  return slot.c_str();
}

// One definition per class, made on the first request and kept until TearDown deletes it. Its
// handle is 100000 plus the class number, so class 584 gets 100584 and the definition functions
// below recover the class by subtraction.
AW::CRoObjectDef* GetObjectDef(int32_t handle) {
  const int cls = Rec(handle).cls;
  auto& def = Store().defs[cls];
  if (!def) def = new AW::CRoObjectDef(100000 + cls, 0);
  return def;
}
void DefInit(int32_t handle, KW::CRoObjectDefInit* record) {
  const auto& def = *QHRO::Schema::FindClass(handle - 100000);
  record->Kind = def.dumpKind;
  // Classes without a table go by their class name.
  record->Name1 = Text(def.table ? def.table : def.name);
  record->Name2 = Text(def.dumpName);
  record->Name3 = record->Name4 = record->Name5 = Text(def.name);
  record->FieldCount = def.columnCount;
  record->PrimaryKeyCount = def.primaryKeyCount;
  for (int i = 0; i < def.primaryKeyCount; ++i) record->PrimaryKey[i] = def.primaryKey[i];
  record->SecondaryKeyCount = def.secondaryKeyCount;
  for (int i = 0; i < def.secondaryKeyCount; ++i) record->SecondaryKey[i] = def.secondaryKey[i];
}
int32_t DefGetFieldNo(int32_t handle, const UnicodeString* name) {
  const auto& def = *QHRO::Schema::FindClass(handle - 100000);
  const AnsiString text(*name);
  // The tests count these entries, for example "GetFieldNo CUSTOMER F_ACRONYM", to see how often
  // an accessor asked. The class must have a table, because its name goes into the entry.
  std::string entry("GetFieldNo ");
  entry += def.table;
  entry += ' ';
  entry += text.c_str();
  Store().log.push_back(entry);
  return QHRO::Schema::FieldNo(def, text.c_str());
}
void DefGetFieldDef(int32_t handle, int32_t field, AW::CRoFieldDef* fieldDef) {
  fieldDef->Name = Text(QHRO::Schema::FindClass(handle - 100000)->columns[field].name);
}

// operator[] adds an empty variant for a field without a value. Has uses find instead and leaves
// the record as it was, which is why most getters ask it first.
Variant& Value(int32_t h, int32_t f) { return Store().records.at(h).values[f]; }
bool Has(int32_t h, int32_t f) {
  const auto& v = Store().records.at(h).values;
  auto it = v.find(f);
  return it != v.end() && !it->second.IsNull() && !it->second.IsEmpty();
}
bool IsNull(int32_t h, int32_t f) { return !Has(h, f); }
// Removes the entry, so the field reads as null afterwards.
void Clear(int32_t h, int32_t f) {
  Store().records.at(h).values.erase(f);
  Store().log.push_back(Entry("Clear", f));
}
// Serves both GetAString and GetAMemo, so the log does not tell them apart.
void GetAString(AnsiString* r, int32_t h, int32_t f) {
  Store().log.push_back(Entry("GetAString", f));
  *r = Has(h, f) ? AnsiString(Value(h, f)) : AnsiString();
}
void GetString(UnicodeString* r, int32_t h, int32_t f) { *r = Has(h, f) ? UnicodeString(Value(h, f)) : UnicodeString(); }
int32_t GetInteger(int32_t h, int32_t f) {
  // Logged with the field number, so that the series test can check the index arithmetic.
  Store().log.push_back(Entry("GetInteger", f));
  return Has(h, f) ? int(Value(h, f)) : 0;
}
int64_t GetInt64(int32_t h, int32_t f) { return Has(h, f) ? (long long)Value(h, f) : 0; }
bool GetBoolean(int32_t h, int32_t f) { return Has(h, f) && bool(Value(h, f)); }
double GetDateTime(int32_t h, int32_t f, int32_t) { return double(Value(h, f)); }
void GetVariant(Variant* r, int32_t h, int32_t f) { *r = Has(h, f) ? Value(h, f) : Variant::Null(); }
void SetAString(int32_t h, int32_t f, const AnsiString* v) { Value(h, f) = Variant(*v); }
void SetInteger(int32_t h, int32_t f, int32_t v) { Value(h, f) = Variant(v); }
void SetInt64(int32_t h, int32_t f, int64_t v) { Value(h, f) = Variant((long long)v); }
void SetBoolean(int32_t h, int32_t f, bool v) { Value(h, f) = Variant(v); }
void SetDateTime(int32_t h, int32_t f, double v) {
  Value(h, f) = Variant(v);
  Store().log.push_back(Entry("SetDateTime", f));
}
// A number without an entry gives null. References to lists are kept in the same map as those to
// records.
AW::ARoObject* GetObject(int32_t h, int32_t n) {
  auto& refs = Store().records.at(h).refs;
  auto it = refs.find(n);
  return it == refs.end() ? nullptr : Store().records.at(it->second).object;
}
// Only the reference changes; a key column belonging to it keeps its value. A null object arrives
// as handle 0.
void SetObject(int32_t h, int32_t n, int32_t other) { Store().records.at(h).refs[n] = other; }
int32_t GetCount(int32_t h) { return int32_t(Store().records.at(h).items.size()); }
// Both lookups throw for an index or handle that does not exist.
AW::ARoObject* GetItem(int32_t h, int32_t i) { return Store().records.at(Store().records.at(h).items.at(i)).object; }

// The database: CreateRecord makes the typed object through the add-in's NewRoObject, as
// the host does; GetRecord and LoadRecord search the fake records.
AW::CRoDatabase* gDatabase = nullptr;
// The new object's constructor calls back into NewLink, which adds the record and a log entry
// after this one. The caller owns the result.
AW::ARoObject* CreateRecord(int32_t, int32_t cls) {
  Store().log.push_back(Entry("CreateRecord", cls));
  return gDatabase->NewRoObject(QHRO::EClass(cls));
}
// Simplified search: count is only logged, and just the first key value is compared, with field 0.
AW::ARoObject* GetRecord(int32_t, int32_t cls, int32_t count, const UTL::CVariant* values) {
  std::string entry = Entry("GetRecord", cls);
  entry += ' ';
  entry += std::to_string(count);
  entry += ' ';
  entry += AnsiString(values[0].ToString()).c_str();
  Store().log.push_back(entry);
  // Values are compared as text, so an integer matches whatever its width. The object found is the
  // existing one, not a new copy, so it must not be given a second owner.
  for (auto& [h, r] : Store().records)
    if (Rec(h).cls == cls && Has(h, 0) && UnicodeString(Value(h, 0)) == values[0].ToString()) return r.object;
  return nullptr;
}
// Logs the class and each field with its value, such as "LoadRecord 21 1=M 2=T", so a test can
// check a query that finds nothing.
AW::ARoObject* LoadRecord(int32_t, int32_t cls, int32_t count, const UTL::CVariant* values, const int32_t* fields) {
  std::string entry = Entry("LoadRecord", cls);
  for (int i = 0; i < count; ++i) {
    entry += Entry("", fields[i]);
    entry += '=';
    entry += AnsiString(values[i].ToString()).c_str();
  }
  Store().log.push_back(entry);
  // The map is ordered by handle, so among several matches the earliest created record wins.
  for (auto& [h, r] : Store().records) {
    if (Rec(h).cls != cls) continue;
    bool match = true;
    // Stops at the first difference. A field without a value matches nothing.
    for (int i = 0; i < count && match; ++i)
      match = Has(h, fields[i]) && UnicodeString(Value(h, fields[i])) == values[i].ToString();
    if (match) return r.object;
  }
  return nullptr;
}
// A fixed number without a record behind it, which is why the matching DelLink has nothing to do.
int32_t DbNewLink(int32_t, void*) { return 9000; }
void DbDelLink(int32_t) {}

class HostRecords : public QxTest::HostTest {
 protected:
  void SetUp() override {
    // The base set-up and Connect come first, then the functions, and the database object last, as
    // it links itself through one of them.
    HostTest::SetUp();
    Connect();
    auto& f = Functions();
    // Functions are registered by class and function name. GetAMemo and SetAMemo share the
    // implementation of the string functions.
    f.Add<"_CRoRecord", "NewLink">(&NewLink);
    f.Add<"_CRoContainer", "NewLink">(&NewLink);
    f.Add<"_ARoObject", "DelLink">(&DelLink);
    f.Add<"_ARoObject", "GetObjectDef">(&GetObjectDef);
    f.Add<"_CRoObjectDef", "Init">(&DefInit);
    f.Add<"_CRoObjectDef", "GetFieldNo">(&DefGetFieldNo);
    f.Add<"_CRoObjectDef", "GetFieldDef">(&DefGetFieldDef);
    f.Add<"_ARoObject", "IsNull">(&IsNull);
    f.Add<"_ARoObject", "Clear">(&Clear);
    f.Add<"_ARoObject", "GetAString">(&GetAString);
    f.Add<"_ARoObject", "GetAMemo">(&GetAString);
    f.Add<"_ARoObject", "GetString">(&GetString);
    f.Add<"_ARoObject", "GetInteger">(&GetInteger);
    f.Add<"_ARoObject", "GetInt64">(&GetInt64);
    f.Add<"_ARoObject", "GetBoolean">(&GetBoolean);
    f.Add<"_ARoObject", "GetDateTime">(&GetDateTime);
    f.Add<"_ARoObject", "GetVariant">(&GetVariant);
    f.Add<"_ARoObject", "SetAString">(&SetAString);
    f.Add<"_ARoObject", "SetAMemo">(&SetAString);
    f.Add<"_ARoObject", "SetInteger">(&SetInteger);
    f.Add<"_ARoObject", "SetInt64">(&SetInt64);
    f.Add<"_ARoObject", "SetBoolean">(&SetBoolean);
    f.Add<"_ARoObject", "SetDateTime">(&SetDateTime);
    f.Add<"_CRoRecord", "_GetObject">(&GetObject);
    f.Add<"_CRoRecord", "_SetObject">(&SetObject);
    f.Add<"_CRoContainer", "GetCount">(&GetCount);
    f.Add<"_CRoContainer", "GetItem">(&GetItem);
    f.Add<"_CRoDatabase", "NewLink">(&DbNewLink);
    f.Add<"_CRoDatabase", "DelLink">(&DbDelLink);
    f.Add<"_CRoDatabase", "CreateRecord">(&CreateRecord);
    f.Add<"_CRoDatabase", "GetRecord">(&GetRecord);
    f.Add<"_CRoDatabase", "LoadRecord">(&LoadRecord);
    database = std::make_unique<QHRO::AwCDatabase>(0);
    gDatabase = database.get();
    // Drops what the set-up itself logged, so the tests count only their own calls.
    Store().log.clear();
  }
  void TearDown() override {
    // The objects go first, because their destructors still call DelLink in the host. The database
    // follows, then the definitions, and the base class ends the connection last.
    objects.clear();
    database.reset();
    gDatabase = nullptr;
    for (auto& [cls, def] : Store().defs) {
      // The handle is dropped before the delete: definition handles are made-up numbers, and the
      // fixture registers no function to release them.
      def->ResetHandle();
      delete def;
    }
    Store().defs.clear();
    HostTest::TearDown();
  }
  // A new typed object that the test owns.
  template <class T>
  T* Make() {
    // The object goes into the owning vector before the cast, so it is freed even if the cast
    // gives null because the factory made another class.
    AW::ARoObject* object = database->NewRoObject(T::ClassNo);
    objects.emplace_back(object);
    return dynamic_cast<T*>(object);
  }
  static int32_t HandleOf(AW::ARoObject* object) { return object->GetHandle(); }
  template <class F>
  static std::string DumpOf(F&& write) {
    BTL::COutStream out;
    write(out);
    return out.str(0).c_str();
  }

  std::unique_ptr<QHRO::AwCDatabase> database;
  std::vector<std::unique_ptr<AW::ARoObject>> objects;
};

TEST_F(HostRecords, NewRoObjectMakesTheClassOfTheNumberOrNull) {
  // The first NewRoObject call fills the table, and the calls after it leave the count at 1. This
  // expectation needs that no fill has been counted before the test.
  EXPECT_EQ(QHRO::FactoryTableFills(), 0);
  std::unique_ptr<AW::ARoObject> first(database->NewRoObject(QHRO::EClass(0)));
  EXPECT_NE(dynamic_cast<QHRO::AwCLuClass*>(first.get()), nullptr);
  EXPECT_NE(HandleOf(first.get()), 0);  // linked itself through "NewLink"
  std::unique_ptr<AW::ARoObject> last(database->NewRoObject(QHRO::EClass(584)));
  EXPECT_NE(dynamic_cast<QHRO::AwCRplConflictLog*>(last.get()), nullptr);
  // 34 and 563 are gaps within the table, -1 and 585 lie just outside it. None of them makes an
  // object, so NewLink stays at two calls.
  for (int none : {34, 563, -1, 585}) EXPECT_EQ(database->NewRoObject(QHRO::EClass(none)), nullptr) << none;
  EXPECT_EQ(QHRO::FactoryTableFills(), 1);
  EXPECT_EQ(Store().Count("NewLink"), 2);

  // Every entry makes its own class: records on CRoRecord, lists on CRoContainer.
  for (int no = 0; no < QHRO::kClassCount; ++no) {
    const auto* def = QHRO::Schema::FindClass(no);
    // Calls the table entry directly; even the entry of a gap must be callable and return null.
    std::unique_ptr<AW::ARoObject> object(QHRO::FactoryTable()[no]());
    if (!def) {
      EXPECT_EQ(object, nullptr) << no;
      continue;
    }
    ASSERT_NE(object, nullptr) << no;
    // The dynamic type is asked, so an entry placed under a wrong number is found.
    EXPECT_EQ(ClassOf(object.get()), no);
    const bool list = dynamic_cast<AW::CRoContainer*>(object.get()) != nullptr;
    EXPECT_EQ(list, def->kind == QHRO::Schema::ClassKind::List) << no;
  }
  // Clears the entries of the loop, so that the single DelLink counted below is that of first.
  Store().log.clear();
  first.reset();
  EXPECT_EQ(Store().Count("DelLink"), 1);
}

TEST_F(HostRecords, AnInheritedAccessorAsksForItsFieldNumberOnce) {
  auto* eiDue = Make<QHRO::AwCEI_DueDate>();
  auto* deviceDue = Make<QHRO::AwCDeviceDueDate>();
  Store().log.clear();
  // Both classes inherit this setter and therefore its cached field number. The host is asked
  // once, under the first class's table, and the second object uses the stored number 1.
  eiDue->SetF_DATE(TDateTime(46000.0));
  deviceDue->SetF_DATE(TDateTime(46001.0));
  eiDue->SetF_DATE(TDateTime(0.0));  // zero clears
  EXPECT_EQ(Store().log, (std::vector<std::string>{"GetFieldNo EI_DUE_DATE F_DATE", "SetDateTime 1", "SetDateTime 1",
                                                   "Clear 1"}));
  // The number is shared but the value is not: the second date is in the second object.
  EXPECT_EQ(double(Value(HandleOf(deviceDue), 1)), 46001.0);

  // Getter and setter are two accessors, with a cache each.
  auto* customer = Make<QHRO::AwCCustomer>();
  auto* manufacturer = Make<QHRO::AwCManufacturer>();
  Store().log.clear();
  customer->SetF_ACRONYM("ACME");
  EXPECT_EQ(customer->GetF_ACRONYM(), AnsiString("ACME"));
  EXPECT_EQ(manufacturer->GetF_ACRONYM(), AnsiString());
  EXPECT_EQ(customer->GetF_ACRONYM(), AnsiString("ACME"));
  // One question from the setter and one from the first getter call; the last read finds the
  // number in the cache. Manufacturer has an accessor of its own and so asks for itself.
  EXPECT_EQ(Store().Count("GetFieldNo CUSTOMER F_ACRONYM"), 2);
  EXPECT_EQ(Store().Count("GetFieldNo MANUFACTURER F_ACRONYM"), 1);
}

TEST_F(HostRecords, AFieldTheHostLacksRaisesAndIsAskedAgain) {
  auto* task = Make<QHRO::AwCEI_Task>();
  // Replaces the fixture's function for this test. The unary plus turns the lambda into a plain
  // function pointer.
  Functions().Add<"_CRoObjectDef", "GetFieldNo">(+[](int32_t, const UnicodeString*) -> int32_t {
    Store().log.push_back("unknown");
    return -1;
  });
  EXPECT_THROW(task->GetF_AUTO_UPDATE(), System::Sysutils::Exception);
  // The second call must reach the host again, which shows that -1 was not kept in the cache.
  EXPECT_THROW(task->GetF_AUTO_UPDATE(), System::Sysutils::Exception);
  EXPECT_EQ(Store().Count("unknown"), 2);
}

TEST_F(HostRecords, SeriesAccessorsAddTheIndexToTheFirstMember) {
  auto* task = Make<QHRO::AwCEI_Task>();
  const int32_t h = HandleOf(task);
  const auto& def = SchemaOf(h);
  const int first = QHRO::Schema::FieldNo(def, "F_INTERVAL_0");
  // Values are planted directly in the fake, so the getters are tested without relying on the
  // setters.
  Value(h, QHRO::Schema::FieldNo(def, "F_INTERVAL_3")) = Variant(36);
  Value(h, QHRO::Schema::FieldNo(def, "F_INTERVAL_UNIT_7")) = Variant(2);
  EXPECT_EQ(task->GetF_INTERVAL(3), 36);
  EXPECT_EQ(task->GetF_INTERVAL_UNIT(7), 2);
  // Index 3 must arrive at the host as the number of F_INTERVAL_0 plus 3.
  EXPECT_EQ(Store().Count(Entry("GetInteger", first + 3)), 1);

  auto* equipment = Make<QHRO::AwCTestEquipment>();
  equipment->SetF_USER_DEF(2, "third");
  EXPECT_EQ(equipment->GetF_USER_DEF(2), AnsiString("third"));
  // Index 2 belongs to the column F_USER_DEF_02, which is looked up here by its own name.
  EXPECT_EQ(AnsiString(Value(HandleOf(equipment), QHRO::Schema::FieldNo(SchemaOf(HandleOf(equipment)), "F_USER_DEF_02"))),
            AnsiString("third"));

  // Outside the series: ERangeError, and no host call.
  Store().log.clear();
  const struct {
    int interval;
    // The valid ranges are 0 to 7 for the intervals and 0 to 39 for the user fields, so each row
    // lies one step outside.
    int userDef;
  } outside[] = {{-1, -1}, {8, 40}};
  for (const auto& c : outside) {
    EXPECT_THROW(task->GetF_INTERVAL(c.interval), System::Sysutils::ERangeError);
    EXPECT_THROW(task->GetF_INTERVAL_UNIT(c.interval), System::Sysutils::ERangeError);
    EXPECT_THROW(equipment->GetF_USER_DEF(c.userDef), System::Sysutils::ERangeError);
    EXPECT_THROW(equipment->SetF_USER_DEF(c.userDef, "x"), System::Sysutils::ERangeError);
  }
  EXPECT_TRUE(Store().log.empty());
  // The last valid index is accepted and reads an unset field as empty.
  EXPECT_EQ(equipment->GetF_USER_DEF(39), AnsiString());
}

TEST_F(HostRecords, StaticsCreateGetAndLoadByTheClassKeys) {
  auto* customer = QHRO::AwCCustomer::CreateRecord(database.get());
  ASSERT_NE(customer, nullptr);
  objects.emplace_back(customer);
  // The fake host assigns no keys, so the test writes the primary key into field 0 itself.
  Value(HandleOf(customer), 0) = Variant(1000001LL);
  EXPECT_EQ(QHRO::AwCCustomer::GetRecord(database.get(), 1000001), customer);
  EXPECT_EQ(QHRO::AwCCustomer::GetRecord(database.get(), 42), nullptr);

  auto* facility = QHRO::AwCEI_Facility::CreateRecord(database.get());
  objects.emplace_back(facility);
  facility->SetObject0(customer);
  facility->SetF_NO("7");
  // SetObject0 stored only the reference, so the key column that LoadRecord compares is set by
  // hand.
  Value(HandleOf(facility), 1) = Variant(1000001LL);
  EXPECT_EQ(QHRO::AwCEI_Facility::LoadRecord(database.get(), 1000001, "7"), facility);
  // The first value matches and the second does not, so all the values have to agree.
  EXPECT_EQ(QHRO::AwCEI_Facility::LoadRecord(database.get(), 1000001, "8"), nullptr);
  EXPECT_EQ(facility->GetObject0(), customer);
  EXPECT_EQ(facility->GetObject2(), nullptr);

  auto* equipmentType = QHRO::AwCTestEquipmentType::CreateRecord(database.get());
  objects.emplace_back(equipmentType);
  equipmentType->SetF_MANUFACTURER("M");
  equipmentType->SetF_TYPE("T");
  EXPECT_EQ(QHRO::AwCTestEquipmentType::LoadRecord(database.get(), "M", "T"), equipmentType);
  EXPECT_EQ(Store().log.back(), "LoadRecord 21 1=M 2=T");
  // No such record exists and the result is ignored; what counts is the logged query with its
  // class and field numbers.
  QHRO::AwCEI_Location::LoadRecord(database.get(), 5, "12");
  EXPECT_EQ(Store().log.back(), "LoadRecord 218 1=5 5=12");
  QHRO::AwCEI_RCD_Type::LoadRecord(database.get(), "RCD A");
  EXPECT_EQ(Store().log.back(), "LoadRecord 172 2=RCD A");
  QHRO::AwCEI_OCP_Characteristic::LoadRecord(database.get(), "B");
  EXPECT_EQ(Store().log.back(), "LoadRecord 165 1=B");
}

TEST_F(HostRecords, ReferencesAndListsComeBackTyped) {
  auto* task = Make<QHRO::AwCEI_Task>();
  auto* kind = Make<QHRO::AwCEI_TaskKind>();
  // The reference is set in the fake itself, so GetObject2 is tested without its setter.
  Store().records.at(HandleOf(task)).refs[2] = HandleOf(kind);
  Value(HandleOf(kind), 3) = Variant(1);  // F_CATEGORY
  // Stored as a Unicode text but read through an AnsiString getter; the conversion happens in the
  // fake's GetAString.
  Value(HandleOf(kind), 1) = Variant(UnicodeString(u"Wiederkehrend"));
  QHRO::AwCEI_TaskKind* got = task->GetObject2();
  ASSERT_EQ(got, kind);
  EXPECT_EQ(got->GetF_CATEGORY(), 1);
  EXPECT_EQ(got->GetF_DSGN(), AnsiString("Wiederkehrend"));

  auto* list = Make<QHRO::AwCEI_TaskTestSpecList>();
  auto* item = Make<QHRO::AwCEI_TaskTestSpecItem>();
  Store().records.at(HandleOf(list)).items = {HandleOf(item)};
  Store().records.at(HandleOf(task)).refs[0] = HandleOf(list);
  // The list comes back through the same reference map, under number 0.
  ASSERT_EQ(task->GetContainer0(), list);
  EXPECT_EQ(list->GetItem(0), item);
  EXPECT_EQ(item->GetObject1(), nullptr);

  // A circuit's inherited references; the report item's tree object as a tree part.
  auto* circuit = Make<QHRO::AwCEI_Circuit>();
  auto* distributor = Make<QHRO::AwCEI_Distributor>();
  circuit->SetObject2(distributor);
  EXPECT_EQ(circuit->GetObject2(), distributor);
  circuit->SetObject3(nullptr);
  // A null object is passed on as handle 0, and the entry stays in the map.
  EXPECT_EQ(Store().records.at(HandleOf(circuit)).refs.at(3), 0);
  auto* result = Make<QHRO::AwCEI_TRI_Result>();
  result->SetObject2(circuit);
  // The base class pointer must refer to the same circuit; the comparison below converts both to
  // that base.
  QHRO::AwAEI_FacilityTreePart* part = result->GetObject2();
  EXPECT_EQ(part, circuit);
}

TEST_F(HostRecords, DumpsWithTheSchemasNamesAndKeys) {
  auto* facility = Make<QHRO::AwCEI_Facility>();
  const int32_t h = HandleOf(facility);
  Value(h, 0) = Variant(1000007LL);
  Value(h, 1) = Variant(1000001LL);
  facility->SetF_NO("3");
  facility->SetF_DSGN("Hall");
  facility->SetF_REPORT_NO_GEN(4);
  // The key dump puts quotes around the numeric keys too and ends without a line break.
  EXPECT_EQ(DumpOf([&](BTL::COutStream& out) { facility->DumpKey(out); }),
            "EI_FACILITY : {PK : [\"1000007\"], SK : [\"1000001\",\"3\"]}");
  // The full dump lists the columns in schema order: numbers bare, texts in quotes, fields without
  // a value as NULL, and a line break at the end.
  EXPECT_EQ(DumpOf([&](BTL::COutStream& out) { facility->Dump(out); }),
            "EI_FACILITY : {K_ID:1000007,CUST_ID:1000001,K_FACILITY_TYPE_ID:NULL,K_CUR_TREE_ID:NULL,"
            "K_CUR_REPORT_ID:NULL,F_STATUS:NULL,F_HAZARD_CLASS:NULL,F_NEXT_DATE:NULL,F_LAST_DATE:NULL,"
            "F_NO:\"3\",F_DSGN:\"Hall\",F_MEMO:NULL,F_FACILITY_TREE_NO_FORMAT:NULL,F_FACILITY_TREE_NO_GEN:NULL,"
            "F_REPORT_NO_GEN:4,F_LOCATION_NO_GEN:NULL,F_DISTRIBUTOR_NO_GEN:NULL,F_RCD_NO_GEN:NULL,"
            "F_CIRCUIT_NO_GEN:NULL,F_EPB_BAR_NO_GEN:NULL,F_EPB_CONDUCTOR_NO_GEN:NULL,F_EQUIPMENT_NO_GEN:NULL}\r\n");

  auto* distributors = Make<QHRO::AwCEI_Distributors>();
  auto* distributor = Make<QHRO::AwCEI_Distributor>();
  Value(HandleOf(distributor), 0) = Variant(1000010LL);
  Store().records.at(HandleOf(distributors)).items = {HandleOf(distributor)};
  // A list is dumped as the table name with ".L" and the primary keys of its items, not their
  // other fields.
  EXPECT_EQ(DumpOf([&](BTL::COutStream& out) { distributors->Dump(out); }),
            "EI_DISTRIBUTOR.L : {Key : ,Items : [[\"1000010\"]]}\r\n");
}

}  // namespace

namespace {

// Runs without the fixture, so no fake host functions are installed by this test; the queue must
// already hold the class.
TEST(HostRecordsRegistration, TheDatabaseClassWaitsForTheHandShakeAndLinksItsHandle) {
  const auto* queue = AW::RegisteredClassQueue();
  ASSERT_NE(queue, nullptr);
  const AW::CRegisteredClass* found = nullptr;
  for (const auto& c : *queue)
    if (c.TypeName() == AnsiString("QHRO::AwCDatabase")) found = &c;
  ASSERT_NE(found, nullptr);
  // A handle from the host: link mode, no new host object.
  std::unique_ptr<AW::CRoDatabase> database(static_cast<AW::CRoDatabase*>(found->Factory()(5)));
  ASSERT_NE(dynamic_cast<QHRO::AwCDatabase*>(database.get()), nullptr);
  EXPECT_EQ(database->GetHandle(), 5);
  // Handle 5 stands for no host object, so it is dropped before the destructor runs and nothing is
  // released in the host.
  database->ResetHandle();
}

}  // namespace
