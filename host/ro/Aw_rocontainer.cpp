#include "host/ro/Aw_rocontainer.h"

#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"
#include "io/Btl_strm_iostream.h"

namespace AW {

namespace {

int32_t HandleOf(const ARoObject* object) { return object ? object->GetHandle() : 0; }

}  // namespace

CRoContainer::CRoContainer(int32_t handle, int createFlag) {
  static CHostFunction newLink("_CRoContainer", "NewLink");
  FHandle = (createFlag == 1 && handle == 0) ? LinkNew(newLink, static_cast<ARoObject*>(this)) : handle;
}

int CRoContainer::GetCount() {
  static CHostFunction fn("_CRoContainer", "GetCount");
  return fn.Required<HostFn::RoGetCount>()(FHandle);
}

ARoObject* CRoContainer::GetItem(int index) {
  static CHostFunction fn("_CRoContainer", "GetItem");
  return fn.Required<HostFn::RoGetItem>()(FHandle, index);
}

void CRoContainer::AddItem(ARoObject* item) {
  static CHostFunction fn("_CRoContainer", "AddItem");
  fn.Required<HostFn::RoAddItem>()(FHandle, HandleOf(item));
}

void CRoContainer::Dump(BTL::COutStream& out) {
  CRoObjectDef& def = RequireObjectDef();
  CRoKey key;
  BuildKey(def.GetPrimaryKey(), key);
  WriteRoHeader(out, def);
  out << " : {Key : ";
  WriteRoKey(out, key);
  out << ",Items : [";
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    if (i) out << ",";
    if (ARoObject* item = GetItem(i)) WritePrimaryKey(out, *item);
    else out << "NULL";
  }
  out << "]}" << "\r\n";
}

// ---------------------------------------------------------------------------
CRoDbToDbDataCopier::CRoDbToDbDataCopier(int32_t handle, int createFlag) {
  static CHostFunction newLink("_CRoDbToDbDataCopier", "NewLink");
  FHandle = (createFlag == 1 && handle == 0) ? LinkNew(newLink, this) : handle;
}

CRoDbToDbDataCopier::~CRoDbToDbDataCopier() noexcept(false) {
  static CHostFunction delLink("_CRoDbToDbDataCopier", "DelLink");
  ReleaseLink(delLink, FHandle);
}

int32_t CRoDbToDbDataCopier::DoCopyRecord(ARoObject* source, bool flag) {
  static CHostFunction fn("_CRoDbToDbDataCopier", "DoCopyRecord");
  return fn.Required<HostFn::RoDoCopyRecord>()(FHandle, HandleOf(source), flag);
}

int32_t CRoDbToDbDataCopier::DoAfterCopyRecord(ARoObject* source, ARoObject* destination) {
  static CHostFunction fn("_CRoDbToDbDataCopier", "DoAfterCopyRecord");
  return fn.Required<HostFn::RoCopyPair>()(FHandle, HandleOf(source), HandleOf(destination));
}

int32_t CRoDbToDbDataCopier::DoCopyFields(ARoObject* source, ARoObject* destination) {
  static CHostFunction fn("_CRoDbToDbDataCopier", "DoCopyFields");
  return fn.Required<HostFn::RoCopyPair>()(FHandle, HandleOf(source), HandleOf(destination));
}

int32_t CRoDbToDbDataCopier::DoCopyReferences(ARoObject* source, ARoObject* destination) {
  static CHostFunction fn("_CRoDbToDbDataCopier", "DoCopyReferences");
  return fn.Required<HostFn::RoCopyPair>()(FHandle, HandleOf(source), HandleOf(destination));
}

int32_t CRoDbToDbDataCopier::DoCopyReference(ARoObject* source, ARoObject* destination, int32_t reference) {
  static CHostFunction fn("_CRoDbToDbDataCopier", "DoCopyReference");
  return fn.Required<HostFn::RoDoCopyReference>()(FHandle, HandleOf(source), HandleOf(destination), reference);
}

int32_t CRoDbToDbDataCopier::BeforeCommit() {
  static CHostFunction fn("_CRoDbToDbDataCopier", "BeforeCommit");
  return fn.Required<HostFn::RoBeforeCommit>()(FHandle);
}

// ---------------------------------------------------------------------------
namespace {

CRoDbToDbDataCopier* Copier(void* obj) { return static_cast<CRoDbToDbDataCopier*>(obj); }

int32_t DoCopyRecordEntry(void* copier, ARoObject* source, bool flag) {
  return GuardEntry<int32_t>(0, [&] { return copier ? Copier(copier)->DoCopyRecord(source, flag) : 0; });
}
int32_t DoAfterCopyRecordEntry(void* copier, ARoObject* source, ARoObject* destination) {
  return GuardEntry<int32_t>(0, [&] { return copier ? Copier(copier)->DoAfterCopyRecord(source, destination) : 0; });
}
int32_t DoCopyFieldsEntry(void* copier, ARoObject* source, ARoObject* destination) {
  return GuardEntry<int32_t>(0, [&] { return copier ? Copier(copier)->DoCopyFields(source, destination) : 0; });
}
int32_t DoCopyReferencesEntry(void* copier, ARoObject* source, ARoObject* destination) {
  return GuardEntry<int32_t>(0, [&] { return copier ? Copier(copier)->DoCopyReferences(source, destination) : 0; });
}
int32_t DoCopyReferenceEntry(void* copier, ARoObject* source, ARoObject* destination, int32_t reference) {
  return GuardEntry<int32_t>(
      0, [&] { return copier ? Copier(copier)->DoCopyReference(source, destination, reference) : 0; });
}
int32_t BeforeCommitEntry(void* copier) {
  return GuardEntry<int32_t>(0, [&] { return copier ? Copier(copier)->BeforeCommit() : 0; });
}

[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction(&NewObjectEntry<CRoContainer>, "CRoContainer", "NewObject");
  RegisterClass("AW::CRoContainer", &FactoryOf<CRoContainer>);
  KW::RegisterFunction(&NewObjectEntry<CRoDbToDbDataCopier>, "CRoDbToDbDataCopier", "NewObject");
  KW::RegisterFunction(&DelObjectEntry<CRoDbToDbDataCopier>, "CRoDbToDbDataCopier", "DelObject");
  KW::RegisterFunction(&DoCopyRecordEntry, "CRoDbToDbDataCopier", "DoCopyRecord");
  KW::RegisterFunction(&DoAfterCopyRecordEntry, "CRoDbToDbDataCopier", "DoAfterCopyRecord");
  KW::RegisterFunction(&DoCopyFieldsEntry, "CRoDbToDbDataCopier", "DoCopyFields");
  KW::RegisterFunction(&DoCopyReferencesEntry, "CRoDbToDbDataCopier", "DoCopyReferences");
  KW::RegisterFunction(&DoCopyReferenceEntry, "CRoDbToDbDataCopier", "DoCopyReference");
  KW::RegisterFunction(&BeforeCommitEntry, "CRoDbToDbDataCopier", "BeforeCommit");
  RegisterClass("AW::CRoDbToDbDataCopier", &FactoryOf<CRoDbToDbDataCopier>);
  return true;
}();

}  // namespace

}  // namespace AW
