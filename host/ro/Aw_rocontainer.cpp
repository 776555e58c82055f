/*
 * Forwards list and record-copy operations to the host, turning add-in objects into handles on the
 * way out. For the copier the path also runs inward: a registered entry receives the host's call,
 * dispatches it to a virtual method, and the base method hands it back to the host, so a derived
 * copier can step in between. The entries and class factories are registered by a static
 * initialiser when the module loads.
 */
#include "host/ro/Aw_rocontainer.h"

#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"
#include "io/Btl_strm_iostream.h"

namespace AW {

namespace {

// Lets callers pass null records: the host then receives handle 0 in place of a pointer being
// dereferenced.
int32_t HandleOf(const ARoObject* object) { return object ? object->GetHandle() : 0; }

}  // namespace

CRoContainer::CRoContainer(int32_t handle, int createFlag) {
  static THostFunction<"_CRoContainer", "NewLink"> newLink;
  // Only the pair flag 1 and handle 0 links a new list; (50, 0) and (50, 1) both adopt 50. The
  // cast matters because the address handed over is later read back as an ARoObject pointer, for
  // instance by the "ARoObject" "DelObject" entry.
  FHandle = (createFlag == 1 && handle == 0) ? LinkNew(newLink, static_cast<ARoObject*>(this)) : handle;
}

int CRoContainer::GetCount() {
  static THostFunction<"_CRoContainer", "GetCount"> fn;
  return fn.Required()(FHandle);
}

ARoObject* CRoContainer::GetItem(int index) {
  static THostFunction<"_CRoContainer", "GetItem"> fn;
  // The index goes to the host unchecked; the range is not tested here.
  return fn.Required()(FHandle, index);
}

void CRoContainer::AddItem(ARoObject* item) {
  static THostFunction<"_CRoContainer", "AddItem"> fn;
  fn.Required()(FHandle, HandleOf(item));
}

void CRoContainer::Dump(BTL::COutStream& out) {
  // The definition and the key are obtained before the first write, so an exception there leaves
  // no half-written line in the output.
  CRoObjectDef& def = RequireObjectDef();
  CRoKey key;
  BuildKey(def.GetPrimaryKey(), key);
  WriteRoHeader(out, def);
  out << " : {Key : ";
  WriteRoKey(out, key);
  out << ",Items : [";
  // Read once, so the loop keeps its bound even if the list changes meanwhile; an item that has
  // gone shows as "NULL" when the host answers null for it.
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
  static THostFunction<"_CRoDbToDbDataCopier", "NewLink"> newLink;
  // Passes the copier itself as the add-in object, with no cast to ARoObject, since this class
  // does not derive from it.
  FHandle = (createFlag == 1 && handle == 0) ? LinkNew(newLink, this) : handle;
}

// Destructors are noexcept by default, and an exception from the release would then end the
// process; noexcept(false) lets it reach the caller.
CRoDbToDbDataCopier::~CRoDbToDbDataCopier() noexcept(false) {
  static THostFunction<"_CRoDbToDbDataCopier", "DelLink"> delLink;
  ReleaseLink(delLink, FHandle);
}

int32_t CRoDbToDbDataCopier::DoCopyRecord(ARoObject* source, bool flag) {
  static THostFunction<"_CRoDbToDbDataCopier", "DoCopyRecord"> fn;
  return fn.Required()(FHandle, HandleOf(source), flag);
}

int32_t CRoDbToDbDataCopier::DoAfterCopyRecord(ARoObject* source, ARoObject* destination) {
  static THostFunction<"_CRoDbToDbDataCopier", "DoAfterCopyRecord"> fn;
  return fn.Required()(FHandle, HandleOf(source), HandleOf(destination));
}

int32_t CRoDbToDbDataCopier::DoCopyFields(ARoObject* source, ARoObject* destination) {
  static THostFunction<"_CRoDbToDbDataCopier", "DoCopyFields"> fn;
  return fn.Required()(FHandle, HandleOf(source), HandleOf(destination));
}

int32_t CRoDbToDbDataCopier::DoCopyReferences(ARoObject* source, ARoObject* destination) {
  static THostFunction<"_CRoDbToDbDataCopier", "DoCopyReferences"> fn;
  return fn.Required()(FHandle, HandleOf(source), HandleOf(destination));
}

int32_t CRoDbToDbDataCopier::DoCopyReference(ARoObject* source, ARoObject* destination, int32_t reference) {
  static THostFunction<"_CRoDbToDbDataCopier", "DoCopyReference"> fn;
  return fn.Required()(FHandle, HandleOf(source), HandleOf(destination), reference);
}

int32_t CRoDbToDbDataCopier::BeforeCommit() {
  static THostFunction<"_CRoDbToDbDataCopier", "BeforeCommit"> fn;
  return fn.Required()(FHandle);
}

// ---------------------------------------------------------------------------
namespace {

// Valid only for an address stored as a CRoDbToDbDataCopier pointer; a derived copier must be
// converted to that base before it becomes void*.
CRoDbToDbDataCopier* Copier(void* obj) { return static_cast<CRoDbToDbDataCopier*>(obj); }

int32_t DoCopyRecordEntry(void* copier, ARoObject* source, bool flag) {
  // A null copier answers 0 without a call. The call through the base pointer is virtual, so an
  // override runs first and decides whether the host's step is still called.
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

// The constant exists for the side effects of its initialiser. The order of initialisation between
// source files is unspecified, so nothing here may rely on another file's globals being ready.
[[maybe_unused]] const bool kRegistered = [] {
  // The entry yields the new list as an ARoObject pointer. No "DelObject" is registered for the
  // list, because lists are deleted through the one for "ARoObject".
  KW::RegisterFunction<"CRoContainer", "NewObject">(&NewObjectEntryAs<CRoContainer, ARoObject>);
  RegisterClass("AW::CRoContainer", &FactoryOf<CRoContainer>);
  KW::RegisterFunction<"CRoDbToDbDataCopier", "NewObject">(&NewObjectEntry<CRoDbToDbDataCopier>);
  KW::RegisterFunction<"CRoDbToDbDataCopier", "DelObject">(&DelObjectEntry<CRoDbToDbDataCopier>);
  KW::RegisterFunction<"CRoDbToDbDataCopier", "DoCopyRecord">(&DoCopyRecordEntry);
  KW::RegisterFunction<"CRoDbToDbDataCopier", "DoAfterCopyRecord">(&DoAfterCopyRecordEntry);
  KW::RegisterFunction<"CRoDbToDbDataCopier", "DoCopyFields">(&DoCopyFieldsEntry);
  KW::RegisterFunction<"CRoDbToDbDataCopier", "DoCopyReferences">(&DoCopyReferencesEntry);
  KW::RegisterFunction<"CRoDbToDbDataCopier", "DoCopyReference">(&DoCopyReferenceEntry);
  KW::RegisterFunction<"CRoDbToDbDataCopier", "BeforeCommit">(&BeforeCommitEntry);
  RegisterClass("AW::CRoDbToDbDataCopier", &FactoryOf<CRoDbToDbDataCopier>);
  return true;
}();

}  // namespace

}  // namespace AW
