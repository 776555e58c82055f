#include "tavero/Tavero_load.h"

#include <json/json.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "tavero/Host_store.h"

namespace Tavero {

namespace {

using System::Sysutils::Exception;

UnicodeString U(const std::string& s) { return UnicodeString(System::CodePage::Utf8ToUtf16(s)); }
std::string Utf8(const UnicodeString& s) { return System::UTF8String(s).c_str(); }

struct LoadFailure {
  std::string what;
};

[[noreturn]] void Fail(const std::string& what) { throw LoadFailure{what}; }

struct Entry {
  size_t index = 0;
  std::string key;
  const StoreClass* cls = nullptr;
  std::unique_ptr<StoreRecord> record;
  std::vector<int> plainFields;  // columns set from values (not references)
  bool numbered = false;         // F_NO given
};

std::string Name(const Entry& e) {
  std::string name = "record " + std::to_string(e.index + 1) + " (" + e.cls->Table;
  if (!e.key.empty()) name += " \"" + e.key + "\"";
  return name + ")";
}

// The facility counter that numbers the objects of a table on an installation's tree.
const char* CounterOf(const std::string& table) {
  static const std::map<std::string, const char*> counters = {
      {"EI_FACILITY_TREE", "F_FACILITY_TREE_NO_GEN"}, {"EI_LOCATION", "F_LOCATION_NO_GEN"},
      {"EI_DISTRIBUTOR", "F_DISTRIBUTOR_NO_GEN"},     {"EI_RCD", "F_RCD_NO_GEN"},
      {"EI_CIRCUIT", "F_CIRCUIT_NO_GEN"},             {"EI_EPB_BAR", "F_EPB_BAR_NO_GEN"},
      {"EI_EPB_CONDUCTOR", "F_EPB_CONDUCTOR_NO_GEN"}, {"EI_EQUIPMENT", "F_EQUIPMENT_NO_GEN"}};
  auto it = counters.find(table);
  return it == counters.end() ? nullptr : it->second;
}

int64_t IdOf(const Variant& v) { return v.IsNull() || v.IsEmpty() ? 0 : v.ToIntegerOf(System::varInt64); }

std::optional<long long> NumberOf(const Variant& v) {
  if (v.IsNull() || v.IsEmpty()) return std::nullopt;
  try {
    return static_cast<long long>(ToColumnValue(StoreType::BigInt, v).ToIntegerOf(System::varInt64));
  } catch (Exception&) {
    return std::nullopt;
  }
}

class Loader {
 public:
  explicit Loader(RecordStore& store) : store_(store) {}

  int Run(const Json::Value& root) {
    if (!root.isObject() || !root["records"].isArray()) Fail("wants an object with a \"records\" array");
    const Json::Value& none = root["none"];
    if (!none.isNull() && !none.isString()) Fail("\"none\" is not a text");
    const Json::Value& records = root["records"];
    for (Json::ArrayIndex i = 0; i < records.size(); ++i) Declare(i, records[i]);
    for (Json::ArrayIndex i = 0; i < records.size(); ++i) Fill(entries_[i], records[i], none);
    RefuseLoaded();
    Number();
    for (Entry& e : entries_) Save(e);
    return int(entries_.size());
  }

 private:
  // Every record gets its class and a fresh key first, so references may point ahead.
  void Declare(size_t index, const Json::Value& json) {
    Entry e;
    e.index = index;
    if (!json.isObject()) Fail("record " + std::to_string(index + 1) + " is not an object");
    if (!json["table"].isString()) Fail("record " + std::to_string(index + 1) + " names no \"table\"");
    const std::string table = json["table"].asString();
    const StoreClass* cls = store_.Schema().FindTable(table);
    if (!cls || cls->List || cls->Number < 0)
      Fail("record " + std::to_string(index + 1) + ": no host table " + table);
    e.cls = cls;
    if (json.isMember("key")) {
      if (!json["key"].isString()) Fail(Name(e) + ": \"key\" is not a text");
      e.key = json["key"].asString();
      if (!keys_.emplace(e.key, index).second) Fail(Name(e) + ": key \"" + e.key + "\" given twice");
    }
    e.record = store_.Create(cls->Number);
    entries_.push_back(std::move(e));
  }

  void Fill(Entry& e, const Json::Value& json, const Json::Value& none) {
    for (const std::string& member : json.getMemberNames()) {
      if (member == "table" || member == "key" || member == "none") continue;
      const int field = e.cls->FieldNo(member);
      if (field < 0) Fail(Name(e) + ": no column " + member);
      if (field == 0) Fail(Name(e) + ": " + member + " is the key the store gives");
      const Json::Value& value = json[member];
      if (value.isNull()) continue;
      Variant v;
      bool plain = true;
      if (value.isObject()) {
        if (value.size() != 1 || !value["ref"].isString()) Fail(Name(e) + ": " + member + " wants {\"ref\": KEY}");
        auto it = keys_.find(value["ref"].asString());
        if (it == keys_.end()) Fail(Name(e) + ": " + member + " names no record \"" + value["ref"].asString() + "\"");
        v = Variant(static_cast<long long>(entries_[it->second].record->Id()));
        plain = false;
      } else if (value.isString()) {
        v = Variant(U(value.asString()));
      } else if (value.isBool()) {
        v = Variant(value.asBool());
      } else if (value.isInt64()) {
        v = Variant(static_cast<long long>(value.asInt64()));
      } else if (value.isDouble()) {
        v = Variant(value.asDouble());
      } else {
        Fail(Name(e) + ": " + member + " is neither a value nor a reference");
      }
      Set(e, field, v, member);
      if (plain) e.plainFields.push_back(field);
      if (member == "F_NO") e.numbered = true;
    }
    if (json.isMember("none")) {
      if (!json["none"].isBool()) Fail(Name(e) + ": \"none\" is not true or false");
      if (!json["none"].asBool()) return;
      const int dsgn = e.cls->FieldNo("F_DSGN");
      if (dsgn < 0) Fail(Name(e) + ": a none entry needs a table with F_DSGN");
      if (!none.isString()) Fail(Name(e) + ": a none entry needs the file's \"none\" text");
      Set(e, dsgn, Variant(U(none.asString())), "F_DSGN");
      if (std::find(e.plainFields.begin(), e.plainFields.end(), dsgn) == e.plainFields.end())
        e.plainFields.push_back(dsgn);
    }
  }

  static void Set(Entry& e, int field, const Variant& v, const std::string& column) {
    try {
      e.record->Set(field, ToColumnValue(e.cls->Columns[size_t(field)].Type, v));
    } catch (Exception& x) {
      Fail(Name(e) + ": " + column + ": " + Utf8(x.Message));
    }
  }

  // Records that stand on their own (not on an installation's tree) must be new.
  void RefuseLoaded() {
    for (const Entry& e : entries_) {
      if (e.cls->TreePart || e.cls->Number == StoreClassNo::FacilityTree || e.plainFields.empty()) continue;
      std::vector<Variant> values;
      for (int f : e.plainFields) values.push_back(e.record->Value(f));
      if (auto id = store_.Find(e.cls->Number, values, e.plainFields))
        Fail(Name(e) + " is in the database already (key " + std::to_string(*id) + ")");
    }
  }

  Entry* ById(int64_t id) {
    for (Entry& e : entries_)
      if (e.record->Id() == id) return &e;
    return nullptr;
  }

  // The installation (of the file) a tree or tree object belongs to.
  Entry* FacilityOf(const Entry& e) {
    int64_t treeId = 0;
    if (e.cls->Number == StoreClassNo::FacilityTree) {
      Entry* facility = ById(IdOf(e.record->Value(e.cls->FieldNo("K_FACILITY_ID"))));
      return facility && facility->cls->Number == StoreClassNo::Facility ? facility : nullptr;
    }
    if (int f = e.cls->FieldNo("K_FACILITY_TREE_ID"); f >= 0) treeId = IdOf(e.record->Value(f));
    Entry* tree = treeId ? ById(treeId) : nullptr;
    return tree && tree->cls->Number == StoreClassNo::FacilityTree ? FacilityOf(*tree) : nullptr;
  }

  // Given numbers raise the installation's counters; missing ones take the next.
  void Number() {
    std::vector<std::pair<Entry*, Entry*>> numbered;  // object, its installation
    for (Entry& e : entries_) {
      const char* counter = CounterOf(e.cls->Table);
      if (!counter) continue;
      Entry* facility = FacilityOf(e);
      if (!facility) continue;
      const int gen = facility->cls->FieldNo(counter);
      const long long n = NumberOf(facility->record->Value(gen)).value_or(0);
      if (e.numbered) {
        if (auto given = NumberOf(e.record->Value(e.cls->FieldNo("F_NO"))); given && *given > n)
          facility->record->Set(gen, Variant(*given));
      } else {
        numbered.emplace_back(&e, facility);
      }
    }
    for (auto& [e, facility] : numbered) {
      const int gen = facility->cls->FieldNo(CounterOf(e->cls->Table));
      const long long n = NumberOf(facility->record->Value(gen)).value_or(0) + 1;
      facility->record->Set(gen, Variant(n));
      e->record->Set(e->cls->FieldNo("F_NO"), Variant(UnicodeString(n)));
    }
  }

  void Save(Entry& e) {
    if (e.cls->Number == StoreClassNo::Facility && !e.numbered) {
      const int64_t customer = IdOf(e.record->Value(e.cls->FieldNo("CUST_ID")));
      if (!customer) Fail(Name(e) + ": an installation without F_NO needs its customer (CUST_ID)");
      e.record->Set(e.cls->FieldNo("F_NO"), Variant(store_.GenFacilityNo(customer)));
    }
    try {
      store_.Save(*e.record);
    } catch (Exception& x) {
      Fail(Name(e) + ": " + Utf8(x.Message));
    }
  }

  RecordStore& store_;
  std::vector<Entry> entries_;
  std::map<std::string, size_t> keys_;
};

}  // namespace

int LoadRecords(RecordStore& store, const std::string& fileName) {
  auto failure = [&](const std::string& what) { return Exception(U("--load " + fileName + ": " + what)); };
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw failure("cannot read the file");
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["rejectDupKeys"] = true;
  Json::Value root;
  std::string errors;
  if (!Json::parseFromStream(builder, in, &root, &errors)) {
    while (!errors.empty() && (errors.back() == '\n' || errors.back() == ' ')) errors.pop_back();
    throw failure("not valid JSON: " + errors);
  }
  if (store.InTransaction()) throw failure("the store is inside a transaction");
  store.StartTransaction();
  try {
    const int count = Loader(store).Run(root);
    store.Commit();
    return count;
  } catch (LoadFailure& f) {
    store.Rollback();
    throw failure(f.what + "; nothing loaded");
  } catch (Exception& x) {
    store.Rollback();
    throw failure(Utf8(x.Message) + "; nothing loaded");
  } catch (...) {
    store.Rollback();
    throw;
  }
}

}  // namespace Tavero
