// The identity map of record objects of one kind: the one live object per ID. The map
// never owns, frees or retains a record; records enter and leave it themselves.
#pragma once

#include <cstdint>

#include "db/controls/Db_dro_record.h"
#include "platform/rtl/Rtl_closure.h"

namespace DRO {

using FPtr_NotifyRecord = System::TClosure<void(ADRO_Record* record)>;

class CMap {
 public:
  class CImplementation;

  CMap();
  // Every record that refers to the map is left with none.
  ~CMap();
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;

  // Enters the record under its ID when that ID has no entry yet.
  void Insert(ADRO_Record* record);
  // Removes the entry under the record's ID, whichever record it holds.
  void Erase(ADRO_Record* record);
  // None for ID 0 or an ID without entry.
  ADRO_Record* GetRecord(int64_t id) const;
  // Detaches every record in the map (its map becomes none), then empties the map.
  void Clear();
  // Calls the closure for every record in ascending ID order.
  void Notify(FPtr_NotifyRecord notify) const;

  int getCount() const;

 private:
  friend class ADRO_Record;
  // Records that refer to this map, in it or not.
  void Attach(ADRO_Record* record);
  void Detach(ADRO_Record* record);

  CImplementation* fImpl;
};

}  // namespace DRO
