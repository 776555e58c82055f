#include "host/ro/Aw_roobject.h"

#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"
#include "host/ro/Aw_rocontainer.h"
#include "io/Btl_strm_iostream.h"

namespace AW {

using System::Sysutils::Exception;

ARoObject::~ARoObject() noexcept(false) {
  static CHostFunction delLink("_ARoObject", "DelLink");
  ReleaseLink(delLink, FHandle);
}

void ARoObject::Save(bool flag) {
  static CHostFunction fn("_ARoObject", "Save");
  fn.Required<HostFn::RoSave>()(FHandle, flag);
}

CRoObjectDef* ARoObject::GetObjectDef() {
  static CHostFunction fn("_ARoObject", "GetObjectDef");
  return fn.Required<HostFn::RoGetObjectDef>()(FHandle);
}

CRoObjectDef& ARoObject::RequireObjectDef() {
  CRoObjectDef* def = GetObjectDef();
  if (!def) throw Exception(UnicodeString(u"The host gives no table definition for object ") + UnicodeString(FHandle));
  return *def;
}

int ARoObject::GetFieldNo(const UnicodeString& name) {
  CRoObjectDef& def = RequireObjectDef();
  const int field = def.GetFieldNo(name);
  if (field < 0) throw Exception(u"Table \"" + def.GetName(2) + u"\" has no field \"" + name + u"\"");
  return field;
}

bool ARoObject::IsNull(int field) {
  static CHostFunction fn("_ARoObject", "IsNull");
  return fn.Required<HostFn::RoIsNull>()(FHandle, field);
}

bool ARoObject::IsNull(const UnicodeString& name) { return IsNull(GetFieldNo(name)); }

void ARoObject::Clear(int field) {
  static CHostFunction fn("_ARoObject", "Clear");
  fn.Required<HostFn::RoClear>()(FHandle, field);
}

AnsiString ARoObject::GetAString(int field) {
  static CHostFunction fn("_ARoObject", "GetAString");
  auto call = fn.Required<HostFn::RoGetAString>();
  AnsiString result;
  call(&result, FHandle, field);
  return result;
}

AnsiString ARoObject::GetAMemo(int field) {
  static CHostFunction fn("_ARoObject", "GetAMemo");
  auto call = fn.Required<HostFn::RoGetAString>();
  AnsiString result;
  call(&result, FHandle, field);
  return result;
}

UnicodeString ARoObject::GetString(int field) {
  static CHostFunction fn("_ARoObject", "GetString");
  auto call = fn.Required<HostFn::RoGetString>();
  UnicodeString result;
  call(&result, FHandle, field);
  return result;
}

bool ARoObject::GetBoolean(int field) {
  static CHostFunction fn("_ARoObject", "GetBoolean");
  return fn.Required<HostFn::RoGetBoolean>()(FHandle, field);
}

int ARoObject::GetInteger(int field) {
  static CHostFunction fn("_ARoObject", "GetInteger");
  return fn.Required<HostFn::RoGetInteger>()(FHandle, field);
}

__int64 ARoObject::GetInt64(int field) {
  static CHostFunction fn("_ARoObject", "GetInt64");
  return fn.Required<HostFn::RoGetInt64>()(FHandle, field);
}

namespace {

CHostFunction& GetDateTimeFunction() {
  static CHostFunction fn("_ARoObject", "GetDateTime");
  return fn;
}

}  // namespace

TDateTime ARoObject::GetDate(int field) {
  if (IsNull(field)) return TDateTime(0.0);
  return TDateTime(GetDateTimeFunction().Required<HostFn::RoGetDateTime>()(FHandle, field, 0));
}

TDateTime ARoObject::GetTime(int field) {
  if (IsNull(field)) return TDateTime(0.0);
  return TDateTime(GetDateTimeFunction().Required<HostFn::RoGetDateTime>()(FHandle, field, 1));
}

TDateTime ARoObject::GetDateTime(int field) {
  if (IsNull(field)) return TDateTime(0.0);
  return TDateTime(GetDateTimeFunction().Required<HostFn::RoGetDateTime>()(FHandle, field, 2));
}

Variant ARoObject::GetVariant(int field) {
  static CHostFunction fn("_ARoObject", "GetVariant");
  auto call = fn.Required<HostFn::RoGetVariant>();
  Variant result;
  call(&result, FHandle, field);
  return result;
}

void ARoObject::SetAString(int field, const AnsiString& value) {
  static CHostFunction fn("_ARoObject", "SetAString");
  auto call = fn.Required<HostFn::RoSetAString>();
  const AnsiString copy(value.c_str());
  call(FHandle, field, &copy);
}

void ARoObject::SetAMemo(int field, const AnsiString& value) {
  static CHostFunction fn("_ARoObject", "SetAMemo");
  fn.Required<HostFn::RoSetAString>()(FHandle, field, &value);
}

void ARoObject::SetBoolean(int field, bool value) {
  static CHostFunction fn("_ARoObject", "SetBoolean");
  fn.Required<HostFn::RoSetBoolean>()(FHandle, field, value);
}

void ARoObject::SetInteger(int field, int value) {
  static CHostFunction fn("_ARoObject", "SetInteger");
  fn.Required<HostFn::RoSetInteger>()(FHandle, field, value);
}

void ARoObject::SetInt64(int field, __int64 value) {
  static CHostFunction fn("_ARoObject", "SetInt64");
  fn.Required<HostFn::RoSetInt64>()(FHandle, field, value);
}

void ARoObject::SetDateTime(int field, const TDateTime& value) {
  static CHostFunction fn("_ARoObject", "SetDateTime");
  const double days = value.Val;
  if (days == 0.0) {
    Clear(field);
    return;
  }
  fn.Required<HostFn::RoSetDateTime>()(FHandle, field, days);
}

void ARoObject::SetDate(int field, const TDateTime& value) { SetDateTime(field, value); }
void ARoObject::SetTime(int field, const TDateTime& value) { SetDateTime(field, value); }

// ---------------------------------------------------------------------------
void ARoObject::BuildKey(const CRoFieldNos& fields, CRoKey& key) {
  key.Clear();
  for (int i = 0; i < fields.GetCount(); ++i) key << GetString(fields.at(i));
}

void ARoObject::GetKey(CRoKey& key) { BuildKey(RequireObjectDef().GetPrimaryKey(), key); }

void WriteRoHeader(BTL::COutStream& out, const CRoObjectDef& def) {
  out << def.GetName(2);
  if (def.GetKind() == 2) out << ".S";
  else if (def.GetKind() == 3) out << ".L";
}

void WriteRoKey(BTL::COutStream& out, const CRoKey& key) {
  if (key.GetCount() == 0) return;
  out << "[";
  for (int i = 0; i < key.GetCount(); ++i) {
    if (i) out << ",";
    key[i].WriteTo(out);
  }
  out << "]";
}

void ARoObject::WriteFields(BTL::COutStream& out, CRoObjectDef& def) {
  out << "{";
  for (int field = 0; field < def.GetFieldCount(); ++field) {
    if (field) out << ",";
    const CRoFieldDef* fieldDef = def.GetFieldDef(field);
    if (fieldDef->Kind >= 14 && fieldDef->Kind <= 18) continue;
    out << (fieldDef->Name ? UnicodeString(fieldDef->Name) : UnicodeString()) << ":";
    UTL::CVariant(GetVariant(field)).WriteTo(out);
  }
  out << "}";
}

void WritePrimaryKey(BTL::COutStream& out, ARoObject& object) {
  CRoKey key;
  object.GetKey(key);
  WriteRoKey(out, key);
}

void ARoObject::DumpKey(BTL::COutStream& out) {
  CRoObjectDef& def = RequireObjectDef();
  CRoKey key;
  BuildKey(def.GetPrimaryKey(), key);
  WriteRoHeader(out, def);
  out << " : {Key : ";
  WriteRoKey(out, key);
  out << "}";
}

void ARoObject::Dump(BTL::COutStream& out) {
  CRoObjectDef& def = RequireObjectDef();
  WriteRoHeader(out, def);
  out << " : ";
  WriteFields(out, def);
  out << "\r\n";
}

// ---------------------------------------------------------------------------
CRoRecord::CRoRecord(int32_t handle, int createFlag) {
  static CHostFunction newLink("_CRoRecord", "NewLink");
  FHandle = (createFlag == 1 && handle == 0) ? LinkNew(newLink, static_cast<ARoObject*>(this)) : handle;
}

void CRoRecord::DumpKey(BTL::COutStream& out) {
  CRoObjectDef& def = RequireObjectDef();
  CRoKey primary;
  BuildKey(def.GetPrimaryKey(), primary);
  CRoKey secondary;
  BuildKey(def.GetSecondaryKey(), secondary);
  WriteRoHeader(out, def);
  out << " : {PK : ";
  WriteRoKey(out, primary);
  if (secondary.GetCount() > 0) {
    out << ", SK : ";
    WriteRoKey(out, secondary);
  }
  out << "}";
}

ARoObject* CRoRecord::GetObject(int reference) {
  static CHostFunction fn("_CRoRecord", "_GetObject");
  return fn.Required<HostFn::RoGetObject>()(FHandle, reference);
}

CRoContainer* CRoRecord::GetContainer(int reference) {
  static CHostFunction fn("_CRoRecord", "_GetObject");
  return dynamic_cast<CRoContainer*>(fn.Required<HostFn::RoGetObject>()(FHandle, reference));
}

void CRoRecord::SetObject(int reference, ARoObject* object) {
  static CHostFunction fn("_CRoRecord", "_SetObject");
  fn.Required<HostFn::RoSetObject>()(FHandle, reference, object ? object->GetHandle() : 0);
}

// ---------------------------------------------------------------------------
namespace {

void DelRoObject(void* obj) {
  GuardEntry([&] {
    if (!obj) return;
    ARoObject* object = static_cast<ARoObject*>(obj);
    object->ResetHandle();
    delete object;
  });
}

[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction(&NewObjectEntry<CRoRecord>, "CRoRecord", "NewObject");
  KW::RegisterFunction(&DelRoObject, "ARoObject", "DelObject");
  RegisterClass("AW::CRoRecord", &FactoryOf<CRoRecord>);
  return true;
}();

}  // namespace

}  // namespace AW
