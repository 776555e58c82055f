// Nodes of the tester's installation tree: CStr_Base holds the keys every node shares,
// CStr_DBBase the node itself, told apart by its type code. Texts are the tester's, as read.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace QUORV_M {

using System::AnsiString;

// Type codes of the tree's node classes.
enum ENodeType : int32_t {
  kNodeCustomer = 1,
  kNodeBuilding = 2,
  kNodeDistributionCabinet = 3,
  kNodeRcd = 4,
  kNodeCircuit = 5,
  kNodeMeasurement = 6,
  kNodeElectricalEquipment = 7,
  kNodeReport = 8,
  kNodeMachine = 9,
  kNodeGrounding = 10,
  kNodeRcm = 11,
  kNodeEpConductor = 12,
  kNodeEpBusbar = 13,
  kNodeImd = 14,
  kNodeMeasuringPoint = 15,
};

class CStr_Base {
 public:
  CStr_Base() = default;
  CStr_Base(const CStr_Base&) = default;
  CStr_Base& operator=(const CStr_Base&) = default;
  virtual ~CStr_Base();

  AnsiString id;       // "id"
  AnsiString txt;      // "txt"
  AnsiString comment;  // "comment"
};

class CStr_DBBase : public CStr_Base {
 public:
  CStr_DBBase(int32_t type, CStr_DBBase* parentNode);
  ~CStr_DBBase() override;

  int32_t GetType() const { return typeCode; }
  CStr_DBBase* GetParent() const { return parent; }
  int32_t GetObjectKind() const { return objectKind; }
  void SetParent(CStr_DBBase* parentNode) { parent = parentNode; }
  void SetObjectKind(int32_t kind) { objectKind = kind; }

  AnsiString dbno;  // host key as decimal text ("dbno")
  AnsiString guid;  // the element's guid ("guid")
  bool missingParameters = false;
  int64_t facilityTreeId = 0;

 private:
  int32_t typeCode;
  int32_t objectKind = 0;
  CStr_DBBase* parent;  // not owned; null at the top of the tree
};

}  // namespace QUORV_M
