/*
 * Copies a host-side table definition into an object of its own: the constructor obtains a handle,
 * lets the host fill one record and copies texts, keys and lists out of it. Field definitions are
 * the exception, as GetFieldDef() asks the host for one at first use and keeps it in an array the
 * object owns. Field numbers are asked by name on each call and not kept. At load time the type
 * also registers the entries through which it can be created and deleted by name.
 */
#include "host/ro/Aw_roobjectdef.h"

#include <algorithm>

#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"

namespace AW {

using System::UnicodeString;

namespace {

// Keeps a count from the host inside a fixed array: with a limit of 16, 40 gives 16 and -3 gives
// 0.
int Clamp(int count, int most) { return std::clamp(count, 0, most); }

UnicodeString TextOf(const System::WideChar* text) { return text ? UnicodeString(text) : UnicodeString(); }

}  // namespace

CRoObjectDef::CRoObjectDef(int32_t handle, int createFlag) {
  static THostFunction<"_CRoObjectDef", "NewLink"> newLink;
  static THostFunction<"_CRoObjectDef", "Init"> init;
  static THostFunction<"_CRoObjectDef", "DelLink"> delLink;
  FHandle = (createFlag == 1 && handle == 0) ? LinkNew(newLink, this) : handle;
  try {
    // Starts zeroed, so whatever the host leaves unwritten reads as 0, null or an empty string in
    // Fill().
    KW::CRoObjectDefInit record{};
    record.Version = 8;
    init.Required()(FHandle, &record);
    Fill(record);
  } catch (...) {
    // No destructor runs for this object.
    FreeCaches();
    // Same condition as for LinkNew() above: a handle passed in by the caller is not released when
    // construction fails.
    if (createFlag == 1 && handle == 0) ReleaseLink(delLink, FHandle);
    throw;
  }
}

void CRoObjectDef::Fill(KW::CRoObjectDefInit& record) {
  FNumber1 = record.Number1;
  FFlag1 = record.Flag1;
  FNumber2 = record.Number2;
  FNumber3 = record.Number3;
  FKind = record.Kind;
  FFlag2 = record.Flag2;
  FFlag3 = record.Flag3;
  FName1 = TextOf(record.Name1);
  FName2 = TextOf(record.Name2);
  FName3 = TextOf(record.Name3);  // texts 3 and 4 lie crossed in the record
  FName4 = TextOf(record.Name4);
  FName5 = TextOf(record.Name5);
  if (record.Name7) FName7 = UnicodeString(record.Name7);
  FName6 = record.Name6;

  FFieldCount = std::max(record.FieldCount, 0);
  // The count is already at least 0 here, so the cast cannot turn a negative one into a huge size.
  // The elements begin with a null Name, which GetFieldDef() reads as not yet fetched.
  FFieldDefs = new CRoFieldDef[size_t(FFieldCount)];
  FIndexCount = record.IndexCount;

  const int primary = Clamp(record.PrimaryKeyCount, kMaxKeyFields);
  for (int i = 0; i < primary; ++i) FPrimaryKey << record.PrimaryKey[i];
  const int secondary = Clamp(record.SecondaryKeyCount, kMaxKeyFields);
  for (int i = 0; i < secondary; ++i) FSecondaryKey << record.SecondaryKey[i];

  FListACount = Clamp(record.ListACount, kMaxListA);
  for (int i = 0; i < FListACount; ++i) {
    FListA[i].First = record.ListAFirst[i];
    FListA[i].Second = record.ListASecond[i];
  }
  FListBCount = record.Flag1 ? Clamp(record.ListBCount, kMaxListB) : 0;
  for (int i = 0; i < FListBCount; ++i) FListB[i].Number = record.ListB[i];
  FListCCount = Clamp(record.ListCCount, kMaxListC);
  for (int i = 0; i < FListCCount; ++i) FListC[i] = record.ListC[i];
}

CRoObjectDef::~CRoObjectDef() noexcept(false) {
  static THostFunction<"_CRoObjectDef", "DelLink"> delLink;
  FreeCaches();
  ReleaseLink(delLink, FHandle);
}

// Shared by the destructor and the constructor's catch block. It walks whole arrays, not just the
// counted entries, which works since unused pointers are null and deleting null does nothing.
void CRoObjectDef::FreeCaches() {
  delete[] FFieldDefs;
  FFieldDefs = nullptr;
  delete[] FIndexDefs;
  FIndexDefs = nullptr;
  for (auto& entry : FListA) {
    delete entry.ReferenceDef;
    delete entry.FieldNos;
    delete entry.FieldDefs;
    entry.ReferenceDef = nullptr;
    entry.FieldNos = nullptr;
    entry.FieldDefs = nullptr;
  }
  for (auto& entry : FListB) {
    for (auto*& nos : entry.FieldNos) {
      delete nos;
      nos = nullptr;
    }
    for (auto*& defs : entry.FieldDefs) {
      delete defs;
      defs = nullptr;
    }
  }
  delete FReferenceDefs;
  FReferenceDefs = nullptr;
}

int CRoObjectDef::GetFieldNo(const UnicodeString& name) {
  static THostFunction<"_CRoObjectDef", "GetFieldNo"> fn;
  return fn.Required()(FHandle, &name);
}

CRoFieldDef* CRoObjectDef::GetFieldDef(int field) {
  static THostFunction<"_CRoObjectDef", "GetFieldDef"> fn;
  if (field < 0 || field >= FFieldCount)
    throw System::Sysutils::ERangeError(UnicodeString(u"Field number ") + UnicodeString(field) + u" outside 0.." +
                                        UnicodeString(FFieldCount - 1) + u" of \"" + FName2 + u"\"");
  CRoFieldDef* def = &FFieldDefs[field];
  // The pointer stays valid as long as this object, since the array is never resized.
  if (!def->Name) fn.Required()(FHandle, field, def);
  return def;
}

const UnicodeString& CRoObjectDef::GetName(int index) const {
  switch (index) {
    case 1: return FName1;
    case 2: return FName2;
    case 3: return FName3;
    case 4: return FName4;
    case 5: return FName5;
    case 6: return FName6;
    case 7: return FName7;
    default: return EmptyUnicodeString();
  }
}

namespace {

[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction<"CRoObjectDef", "NewObject">(&NewObjectEntry<CRoObjectDef>);
  KW::RegisterFunction<"CRoObjectDef", "DelObject">(&DelObjectEntry<CRoObjectDef>);
  RegisterClass("AW::CRoObjectDef", &FactoryOf<CRoObjectDef>);
  return true;
}();

}  // namespace

}  // namespace AW
