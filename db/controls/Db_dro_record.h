// Database record objects: one object per table row with its 64-bit ID, new and modified
// flags, and the order of the steps of reading, writing, deleting and re-identifying it.
// Concrete classes supply the database work through the hooks.
#pragma once

#include <cstdint>

#include "base/Utl_autoobj.h"
#include "platform/data/Data_db.h"

namespace DRO {

class CMap;

class ADRO_Record : public UTL::AAutoObj {
 public:
  // New and modified; a non-zero ID enters the record in the map at once.
  explicit ADRO_Record(CMap* map, int64_t id = 0);
  // Takes the source's map only: new and modified, ID 0, not in the map.
  ADRO_Record(const ADRO_Record& other);
  // Copies nothing: the record leaves the map and becomes new and modified with ID 0.
  ADRO_Record& operator=(const ADRO_Record& other);
  ~ADRO_Record() override;

  // Left to each concrete class; the library never calls it.
  virtual void ClearValues() = 0;
  virtual int GetType() const { return 0; }

  int64_t GetID() const { return fID; }
  bool IsNew() const { return fNew; }
  bool IsModified() const { return fModified; }
  CMap* getMap() const { return fMap; }

  // Reads the row of the ID (0: the current one) unless the record already holds it clean.
  void Read(int64_t id);
  void Read(int id) { Read(int64_t(id)); }
  // Reads the dataset's current row, whatever the flags say.
  void Read(Data::Db::TDataSet* dataSet);
  // Inserts a new record (ID from GetNewID when it has none) or updates a stored one, when
  // modified; returns the ID.
  int64_t Write();
  // Marks a record with an ID for reading and reads it again.
  void Update();
  // A fresh identity for saving as a new row; returns the new ID.
  int64_t Assign();
  // Deletes a stored row; the record becomes new and modified with ID 0.
  void Delete();

  // The two halves of a read, for code that loads a record by other means.
  int64_t PrepareRead(int64_t id);
  void CompleteRead(int64_t id);

 protected:
  virtual int64_t GetNewID() { return 0; }
  virtual void DoInsert() {}
  virtual void DoUpdate() {}
  // True when the row was found and loaded.
  virtual bool DoRead(int64_t id) {
    (void)id;
    return false;
  }
  // The ID of the dataset's current row.
  virtual int64_t DoRead(Data::Db::TDataSet* dataSet) {
    (void)dataSet;
    return 0;
  }
  virtual void DoDelete() {}

  void SetModified(bool modified) { fModified = modified; }

 private:
  friend class CMap;
  void EnterMap();
  void LeaveMap();

  CMap* fMap = nullptr;  // not owned
  bool fModified = true;
  bool fNew = true;
  int64_t fID = 0;
};

using PDRO_Record = UTL::GAutoPtr<ADRO_Record>;

}  // namespace DRO
