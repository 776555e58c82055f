// The host's record store: the classes of the host schema (tables, columns in field-number
// order, references), buffered records and the operations behind the host's record, cursor,
// container and database objects, over one store connection (SQLite or Firebird).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tavero/Host_storedb.h"

namespace Tavero {

struct StoreColumn {
  std::string Name;
  StoreType Type;
};

// n:1: Column is this table's column holding the target's key; Target -1 for a target that
// is an abstract base, whose class number ClassColumn holds.
// 1:n: Target is the list class, Item the item class (-1: every class deriving from ItemName),
// Column the item class's reference number that names the owner.
struct StoreReference {
  int Number = 0;
  bool Many = false;
  int Target = -1;
  int Item = -1;
  std::string ItemName;
  int Column = -1;
  int ClassColumn = -1;
};

struct StoreClass {
  int Number = -1;       // -1: a host table without a record class
  std::string Name;      // the class name ("AwCCustomer")
  std::string DumpName;  // the name written in dumps
  int Kind = 2;          // 2 record, 3 list
  bool List = false;     // a list class: no table of its own
  int Item = -1;         // list classes: the item class (-1: an abstract one, ItemName)
  std::string ItemName;
  std::vector<std::string> Ancestors;  // abstract bases, nearest first
  std::string Table;
  std::vector<StoreColumn> Columns;  // column 0 is the key
  std::vector<StoreReference> References;
  std::vector<int> PrimaryKey{0};
  std::vector<int> SecondaryKey;
  bool TreePart = false;  // copied with its facility tree

  int FieldNo(const std::string& name) const;
  const StoreReference* Reference(int number) const;
};

class StoreSchema {
 public:
  void Add(StoreClass c);
  const StoreClass* Find(int number) const;
  const StoreClass* FindTable(const std::string& table) const;
  const std::vector<StoreClass>& Classes() const { return classes_; }

 private:
  std::vector<StoreClass> classes_;
  std::map<int, size_t> byNumber_;
};

// The host's own schema.
const StoreSchema& HostSchema();

// Class numbers the store itself needs.
namespace StoreClassNo {
constexpr int Customer = 1, Device = 10, StdMeasuring = 161, Distributor = 222, Rcd = 224, Circuit = 228,
              Facility = 244, FacilityTree = 246, TestReport = 255, TaskKind = 277;
}

// One host record: its values buffered until Save.
struct StoreRecord {
  const StoreClass* Class = nullptr;
  std::vector<Variant> Values;
  std::vector<bool> Changed;
  bool Saved = false;  // a row exists (as far as the store knows)

  int64_t Id() const;
  const Variant& Value(int field) const;
  // Raises ERangeError for a field number outside the class.
  void Set(int field, const Variant& value);
};

class RecordStore {
 public:
  // Keys from the generator start above every fixed key.
  static constexpr int64_t kFirstId = 1000000;

  RecordStore(std::unique_ptr<StoreConnection> connection, const StoreSchema& schema = HostSchema());
  ~RecordStore();

  StoreConnection& Connection() { return *connection_; }
  const StoreSchema& Schema() const { return schema_; }
  // Raises for an unknown or list class.
  const StoreClass& RecordClass(int number) const;

  // Transactions: Commit and Rollback without one do nothing and are logged.
  bool InTransaction() const { return connection_->InTransaction(); }
  void StartTransaction();
  void Commit();
  void Rollback();

  // A new record with a fresh key; no row until it is saved.
  std::unique_ptr<StoreRecord> Create(int classNo);
  // The record with that key; null when there is none.
  std::unique_ptr<StoreRecord> Read(int classNo, int64_t id);
  // One INSERT (new) or UPDATE (changed fields) statement; commits at once outside a transaction.
  void Save(StoreRecord& record);
  // The lowest key whose fields equal the values (texts exact, integers by number).
  std::optional<int64_t> Find(int classNo, const std::vector<Variant>& values, const std::vector<int>& fieldNos);
  // Keys of a class in order.
  std::vector<int64_t> Ids(int classNo);
  int Count(int classNo);
  // The items of a 1:n reference of the owner as class and key, in key order.
  std::vector<std::pair<int, int64_t>> Items(const StoreRecord& owner, const StoreReference& reference);
  // The classes a 1:n reference's items can have.
  std::vector<const StoreClass*> ItemClasses(const StoreReference& reference) const;
  // Where an item of that class keeps its owner's key (-1: nowhere).
  int BackColumn(const StoreClass& item, const StoreReference& reference) const;

  // A statement of the add-in's; runs in the running transaction (or commits at once).
  // An insert with an explicit key moves the generator past it.
  void ExecSQL(const UnicodeString& sql);

  UnicodeString GenFacilityNo(int64_t customerId);
  UnicodeString GenFacilityPartNo(int64_t facilityId, int kind);
  // A copy of the facility's current tree with everything on it; the new tree's key.
  int64_t DupCurTree(int64_t facilityId);

  // Called after the store itself rewrote a row (so cached copies can follow).
  std::function<void(int classNo, int64_t id)> RowRewritten;

  void LogEntry(const std::string& entry) { log_.push_back(entry); }
  const std::vector<std::string>& Log() const { return log_; }

 private:
  void CreateSchema();
  void AddStandardData();
  // Runs f in the running transaction or in one of its own.
  template <class F>
  void InTransactionDo(F f);

  std::unique_ptr<StoreConnection> connection_;
  const StoreSchema& schema_;
  std::vector<std::string> log_;
  std::map<const StoreClass*, std::string> inserts_;
  std::map<const StoreClass*, std::string> selects_;
  // Items of the detail lists read since the connection's last write.
  uint64_t itemsStamp_ = 0;
  std::map<std::tuple<int, int64_t, const StoreReference*>, std::vector<std::pair<int, int64_t>>> items_;
};

// Converts a value to what a column of that type holds (raises when it cannot).
Variant ToColumnValue(StoreType type, const Variant& value);

}  // namespace Tavero
