/*
 * Answers tree questions from the map that Load fills and does not edit that map when it writes.
 * SetOwner and Remove send their changes through WriteOwnerID and then call Refresh; the dataset's
 * AfterRefresh event leads back to Load, and that reload brings the new owners to GetOwnerID and
 * IsAbove.
 */
#include "db/datasets/Db_owneridtree.h"

#include <set>
#include <vector>

#include "db/datasets/Db_recordid.h"
#include "platform/data/Data_fields.h"

namespace DB {

using Data::Db::TDataSetNotifyEvent;

ATreeManager::ATreeManager(TDataSet* ds, const UnicodeString& idField, const UnicodeString& ownerIdField)
    : DataSet(ds), IDFieldName(idField), OwnerIDFieldName(ownerIdField) {
  fPreviousAfterOpen = ds->AfterOpen();
  fPreviousAfterRefresh = ds->AfterRefresh();
  ds->SetAfterOpen(TDataSetNotifyEvent(this, &ATreeManager::DoAfterOpen));
  ds->SetAfterRefresh(TDataSetNotifyEvent(this, &ATreeManager::DoAfterRefresh));
}

ATreeManager::~ATreeManager() {
  if (DataSet->AfterOpen() == TDataSetNotifyEvent(this, &ATreeManager::DoAfterOpen))
    DataSet->SetAfterOpen(fPreviousAfterOpen);
  if (DataSet->AfterRefresh() == TDataSetNotifyEvent(this, &ATreeManager::DoAfterRefresh))
    DataSet->SetAfterRefresh(fPreviousAfterRefresh);
}

void ATreeManager::Load() {
  fOwners.clear();
  TField* idField = DataSet->FieldByName(IDFieldName);
  TField* ownerField = DataSet->FieldByName(OwnerIDFieldName);
  for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) fOwners[GetID(idField)] = GetID(ownerField);
  DataSet->First();
  AfterLoad();
}

void ATreeManager::DoAfterOpen(TDataSet*) { Load(); }

void ATreeManager::DoAfterRefresh(TDataSet*) { Load(); }

void ATreeManager::Refresh() { DataSet->Refresh(); }

int64_t ATreeManager::GetOwnerID(int64_t id) const {
  const auto it = fOwners.find(id);
  return it == fOwners.end() ? 0 : it->second;
}

bool ATreeManager::IsAbove(int64_t id, int64_t start) const {
  std::set<int64_t> seen;
  // The insert fails on an ID already visited, which ends the walk: with 1:2 and 2:1 stored,
  // IsAbove(3, 1) visits 1 and 2, meets 1 again and yields false.
  for (int64_t cur = start; cur != 0 && seen.insert(cur).second; cur = GetOwnerID(cur))
    if (cur == id) return true;
  return false;
}

void ATreeManager::SetOwner(int64_t id, int64_t ownerId) {
  if (id == ownerId)
    throw System::Sysutils::Exception(u"Record " + IDToStr(id) + u" cannot own itself");
  if (IsAbove(id, ownerId)) {
    // With 1:0, 2:1, 3:2, SetOwner(1, 3) writes 3:0 and then 1:3; the second write alone would
    // close the ring 1, 3, 2. When ownerId already owns id the first write is skipped, as it would
    // make ownerId its own owner.
    const int64_t oldOwner = GetOwnerID(id);
    if (oldOwner != ownerId) WriteOwnerID(ownerId, oldOwner);
  }
  WriteOwnerID(id, ownerId);
  Refresh();
}

void ATreeManager::Remove(int64_t id) {
  // The owner is looked up before id is cleared, so the children get the former one: with 1:0,
  // 2:1, 3:2, Remove(2) writes 3:1, then 2:0.
  ChangeOwnerIDs(id, GetOwnerID(id));
  WriteOwnerID(id, 0);
  Refresh();
}

void ATreeManager::ChangeOwnerIDs(int64_t oldOwnerId, int64_t newOwnerId) {
  // Taken first: a write may reload the map.
  std::vector<int64_t> children;
  for (const auto& [id, owner] : fOwners)
    if (owner == oldOwnerId) children.push_back(id);
  for (int64_t id : children) WriteOwnerID(id, newOwnerId);
}

void ATreeManager::SyncOwnerID(TField* idField, TField* ownerField) {
  const int64_t owner = GetOwnerID(GetID(idField));
  if (GetID(ownerField) != owner) SetIDOrClear(ownerField, owner);
}

}  // namespace DB
