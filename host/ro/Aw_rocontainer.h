// Lists of host records (the 1:n references), the add-in side of the host's copy of records
// between databases, and the ordered list of class numbers.
#pragma once

#include <cstdint>

#include "base/Utl_sv_simplevector.h"
#include "host/ro/Aw_roobject.h"

namespace AW {

class CRoContainer : public ARoObject {
 public:
  // Create flag 1 with handle 0 links a new host list ("_CRoContainer" "NewLink").
  CRoContainer(int32_t handle, int createFlag);

  int GetCount();
  // The item (host-owned), or null.
  ARoObject* GetItem(int index);
  // Null passes 0.
  void AddItem(ARoObject* item);

  // Header, " : {Key : ", the own primary key, ",Items : [", the items' primary keys
  // ("NULL" for a missing item), "]}", "\r\n".
  void Dump(BTL::COutStream& out) override;
};

// Each step hands the work back to the host's step of the same name and answers its result.
class CRoDbToDbDataCopier {
 public:
  CRoDbToDbDataCopier(int32_t handle, int createFlag);
  virtual ~CRoDbToDbDataCopier() noexcept(false);
  CRoDbToDbDataCopier(const CRoDbToDbDataCopier&) = delete;
  CRoDbToDbDataCopier& operator=(const CRoDbToDbDataCopier&) = delete;

  virtual int32_t DoCopyRecord(ARoObject* source, bool flag);
  // The destination may be null (passes 0).
  virtual int32_t DoAfterCopyRecord(ARoObject* source, ARoObject* destination);
  virtual int32_t DoCopyFields(ARoObject* source, ARoObject* destination);
  virtual int32_t DoCopyReferences(ARoObject* source, ARoObject* destination);
  virtual int32_t DoCopyReference(ARoObject* source, ARoObject* destination, int32_t reference);
  virtual int32_t BeforeCommit();

  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

 protected:
  int32_t FHandle = 0;
  UnicodeString FText1;
  UnicodeString FText2;
};

// An ordered list of class numbers.
class CRoPrioritySequence : public UTL::GSimpleVector<QHRO::EClass> {};

}  // namespace AW
