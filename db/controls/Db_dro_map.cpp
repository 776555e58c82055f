/*
 * Keeps two collections: the entries that lookups and notification use, and the set of records
 * whose reference to this map must be cleared when it goes. A record with ID 0 is attached but has
 * no entry.
 */
#include "db/controls/Db_dro_map.h"

#include <map>
#include <set>

namespace DRO {

class CMap::CImplementation {
 public:
  std::map<int64_t, ADRO_Record*> entries;
  std::set<ADRO_Record*> attached;
};

CMap::CMap() : fImpl(new CImplementation) {}

CMap::~CMap() {
  for (ADRO_Record* r : fImpl->attached) r->fMap = nullptr;
  delete fImpl;
}

void CMap::Attach(ADRO_Record* record) { fImpl->attached.insert(record); }
void CMap::Detach(ADRO_Record* record) { fImpl->attached.erase(record); }

void CMap::Insert(ADRO_Record* record) {
  if (!record) return;
  fImpl->entries.emplace(record->GetID(), record);
}

void CMap::Erase(ADRO_Record* record) {
  if (!record) return;
  fImpl->entries.erase(record->GetID());
}

ADRO_Record* CMap::GetRecord(int64_t id) const {
  if (id == 0) return nullptr;
  auto it = fImpl->entries.find(id);
  return it == fImpl->entries.end() ? nullptr : it->second;
}

void CMap::Clear() {
  for (auto& [id, r] : fImpl->entries) {
    r->fMap = nullptr;
    // With its map gone the record will no longer call Detach, so a pointer left here would dangle
    // once the record is freed.
    fImpl->attached.erase(r);
  }
  fImpl->entries.clear();
}

void CMap::Notify(FPtr_NotifyRecord notify) const {
  if (!notify) return;
  // By key, so that a handler may add or remove records on the way.
  auto it = fImpl->entries.begin();
  while (it != fImpl->entries.end()) {
    const int64_t id = it->first;
    notify(it->second);
    // The handler may have erased the current node. With keys 1, 2, 3 and 1 deleted, the search
    // past 1 finds 2.
    it = fImpl->entries.upper_bound(id);
  }
}

int CMap::getCount() const { return int(fImpl->entries.size()); }

}  // namespace DRO
