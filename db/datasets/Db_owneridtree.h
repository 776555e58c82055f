// Trees stored through an owner column: each record names the ID of the record it belongs
// to (0: a root). ATreeManager keeps the map ID -> owner ID of a dataset, reloaded whenever
// the dataset opens or refreshes, and moves records within the tree without creating cycles.
// It never writes to the database itself: every change goes through WriteOwnerID, after
// which the dataset is refreshed.
//
// The manager takes the dataset's AfterOpen and AfterRefresh events; its destructor puts
// back the handlers that were there, as long as the events still point to the manager.
// Walking up from an ID stops at an ID met before, so stored cycles end.
#pragma once

#include <cstdint>
#include <map>

#include "platform/data/Data_db.h"

namespace DB {

using Data::Db::TDataSet;
using Data::Db::TField;
using System::UnicodeString;

class ATreeManager {
 public:
  ATreeManager(TDataSet* ds, const UnicodeString& idField, const UnicodeString& ownerIdField);
  virtual ~ATreeManager();
  ATreeManager(const ATreeManager&) = delete;
  ATreeManager& operator=(const ATreeManager&) = delete;

  TDataSet* DataSet;
  UnicodeString IDFieldName;
  UnicodeString OwnerIDFieldName;

  // Reads every record's ID and owner (a repeated ID keeps the last owner read); the dataset
  // stands on its first record afterwards; then AfterLoad.
  void Load();
  void DoAfterOpen(TDataSet* ds);
  void DoAfterRefresh(TDataSet* ds);
  // Refreshes the dataset, which reloads the map.
  void Refresh();
  // The owner of the ID as last loaded; 0 when the ID is unknown.
  int64_t GetOwnerID(int64_t id) const;
  const std::map<int64_t, int64_t>& getOwnerMap() const { return fOwners; }

  // Moves record id under ownerId. When ownerId lies below id, ownerId first takes id's
  // former place. Then a refresh. A record cannot own itself: Exception, nothing written.
  void SetOwner(int64_t id, int64_t ownerId);
  // The children of id move to id's owner, id becomes a root; then a refresh.
  void Remove(int64_t id);
  // WriteOwnerID(id, newOwnerId) for every ID owned by oldOwnerId, ascending; the map stays.
  void ChangeOwnerIDs(int64_t oldOwnerId, int64_t newOwnerId);
  // Writes the map's owner of the record into ownerField when it differs (null for 0); the
  // dataset must be in edit or insert state.
  void SyncOwnerID(TField* idField, TField* ownerField);

 protected:
  // Stores ownerId as the owner of record id.
  virtual void WriteOwnerID(int64_t id, int64_t ownerId) = 0;
  virtual void AfterLoad() {}

 private:
  // Whether id is met walking up from start (start itself included).
  bool IsAbove(int64_t id, int64_t start) const;

  std::map<int64_t, int64_t> fOwners;
  Data::Db::TDataSetNotifyEvent fPreviousAfterOpen;
  Data::Db::TDataSetNotifyEvent fPreviousAfterRefresh;
};

}  // namespace DB
