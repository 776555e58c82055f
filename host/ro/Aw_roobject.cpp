/*
 * Implements add-in objects that hold a host handle and forward each field access to a host
 * function. Each method keeps its THostFunction in a function-local static, so the lookup is
 * shared by all objects. Names, keys and dumps build on these calls: the definition supplies field
 * numbers and key lists, BuildKey turns them into texts, and the Write functions format them. The
 * handle also decides about release: the destructor gives back a link that is not 0, while the
 * DelObject entry sets the handle to 0 first.
 */
#include "host/ro/Aw_roobject.h"

#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"
#include "host/ro/Aw_rocontainer.h"
#include "io/Btl_strm_iostream.h"

namespace AW {

using System::Sysutils::Exception;

// Destructors are noexcept by default, and an exception leaving one would end the process.
// noexcept(false) lets an error from the release reach the caller.
ARoObject::~ARoObject() noexcept(false) {
  static THostFunction<"_ARoObject", "DelLink"> delLink;
  ReleaseLink(delLink, FHandle);
}

void ARoObject::Save(bool flag) {
  static THostFunction<"_ARoObject", "Save"> fn;
  fn.Required()(FHandle, flag);
}

CRoObjectDef* ARoObject::GetObjectDef() {
  static THostFunction<"_ARoObject", "GetObjectDef"> fn;
  return fn.Required()(FHandle);
}

CRoObjectDef& ARoObject::RequireObjectDef() {
  CRoObjectDef* def = GetObjectDef();
  if (!def) throw Exception(UnicodeString(u"The host gives no table definition for object ") + UnicodeString(FHandle));
  return *def;
}

int ARoObject::GetFieldNo(const UnicodeString& name) {
  CRoObjectDef& def = RequireObjectDef();
  const int field = def.GetFieldNo(name);
  // A negative number from the definition means that the name is unknown. Raising here keeps it
  // from reaching a host call as a field number.
  if (field < 0) throw Exception(u"Table \"" + def.GetName(2) + u"\" has no field \"" + name + u"\"");
  return field;
}

bool ARoObject::IsNull(int field) {
  static THostFunction<"_ARoObject", "IsNull"> fn;
  return fn.Required()(FHandle, field);
}

// Costs three host calls: definition, field number, null test. An unknown name raises before the
// null test is made.
bool ARoObject::IsNull(const UnicodeString& name) { return IsNull(GetFieldNo(name)); }

void ARoObject::Clear(int field) {
  static THostFunction<"_ARoObject", "Clear"> fn;
  fn.Required()(FHandle, field);
}

AnsiString ARoObject::GetAString(int field) {
  static THostFunction<"_ARoObject", "GetAString"> fn;
  auto call = fn.Required();
  AnsiString result;
  // The host writes its result through the address, so an empty string has to exist before the
  // call. The other text getters and GetVariant work the same way.
  call(&result, FHandle, field);
  return result;
}

AnsiString ARoObject::GetAMemo(int field) {
  static THostFunction<"_ARoObject", "GetAMemo"> fn;
  auto call = fn.Required();
  AnsiString result;
  call(&result, FHandle, field);
  return result;
}

UnicodeString ARoObject::GetString(int field) {
  static THostFunction<"_ARoObject", "GetString"> fn;
  auto call = fn.Required();
  UnicodeString result;
  call(&result, FHandle, field);
  return result;
}

bool ARoObject::GetBoolean(int field) {
  static THostFunction<"_ARoObject", "GetBoolean"> fn;
  return fn.Required()(FHandle, field);
}

int ARoObject::GetInteger(int field) {
  static THostFunction<"_ARoObject", "GetInteger"> fn;
  return fn.Required()(FHandle, field);
}

__int64 ARoObject::GetInt64(int field) {
  static THostFunction<"_ARoObject", "GetInt64"> fn;
  return fn.Required()(FHandle, field);
}

namespace {

// GetDate, GetTime and GetDateTime share this one function object. They differ in the last
// argument they pass: 0, 1 and 2.
THostFunction<"_ARoObject", "GetDateTime">& GetDateTimeFunction() {
  static THostFunction<"_ARoObject", "GetDateTime"> fn;
  return fn;
}

}  // namespace

TDateTime ARoObject::GetDate(int field) {
  // The null test comes first, so a null field never gets as far as the value call.
  if (IsNull(field)) return TDateTime(0.0);
  return TDateTime(GetDateTimeFunction().Required()(FHandle, field, 0));
}

TDateTime ARoObject::GetTime(int field) {
  if (IsNull(field)) return TDateTime(0.0);
  return TDateTime(GetDateTimeFunction().Required()(FHandle, field, 1));
}

TDateTime ARoObject::GetDateTime(int field) {
  if (IsNull(field)) return TDateTime(0.0);
  return TDateTime(GetDateTimeFunction().Required()(FHandle, field, 2));
}

Variant ARoObject::GetVariant(int field) {
  static THostFunction<"_ARoObject", "GetVariant"> fn;
  auto call = fn.Required();
  Variant result;
  call(&result, FHandle, field);
  return result;
}

void ARoObject::SetAString(int field, const AnsiString& value) {
  static THostFunction<"_ARoObject", "SetAString"> fn;
  auto call = fn.Required();
  // Building from c_str() ends the copy at the first NUL: five bytes "ab\0cd" become "ab". The
  // copy lives until this method returns, so its address is good for the duration of the call.
  const AnsiString copy(value.c_str());
  call(FHandle, field, &copy);
}

void ARoObject::SetAMemo(int field, const AnsiString& value) {
  static THostFunction<"_ARoObject", "SetAMemo"> fn;
  // Passes the caller's own string, so embedded NUL bytes and the full length are kept, unlike
  // SetAString.
  fn.Required()(FHandle, field, &value);
}

void ARoObject::SetBoolean(int field, bool value) {
  static THostFunction<"_ARoObject", "SetBoolean"> fn;
  fn.Required()(FHandle, field, value);
}

void ARoObject::SetInteger(int field, int value) {
  static THostFunction<"_ARoObject", "SetInteger"> fn;
  fn.Required()(FHandle, field, value);
}

void ARoObject::SetInt64(int field, __int64 value) {
  static THostFunction<"_ARoObject", "SetInt64"> fn;
  fn.Required()(FHandle, field, value);
}

void ARoObject::SetDateTime(int field, const TDateTime& value) {
  static THostFunction<"_ARoObject", "SetDateTime"> fn;
  const double days = value.Val;
  // 0 stands for null in both directions: it is cleared here, and the date getters read a null
  // field as 0. A time of exactly midnight, 0.0, is therefore stored as null.
  if (days == 0.0) {
    Clear(field);
    return;
  }
  fn.Required()(FHandle, field, days);
}

// SetDate and SetTime cut nothing off: 45000.25 given to SetDate is passed on with its fraction.
void ARoObject::SetDate(int field, const TDateTime& value) { SetDateTime(field, value); }
void ARoObject::SetTime(int field, const TDateTime& value) { SetDateTime(field, value); }

// ---------------------------------------------------------------------------
void ARoObject::BuildKey(const CRoFieldNos& fields, CRoKey& key) {
  // Old contents go first, so a reused key holds this object's values alone. GetString gives
  // texts, so a numeric field 1 enters the key as "1". CRoKey drops values past its limit.
  key.Clear();
  for (int i = 0; i < fields.GetCount(); ++i) key << GetString(fields.at(i));
}

void ARoObject::GetKey(CRoKey& key) { BuildKey(RequireObjectDef().GetPrimaryKey(), key); }

void WriteRoHeader(BTL::COutStream& out, const CRoObjectDef& def) {
  out << def.GetName(2);
  // Other kinds get no suffix: table T is written as "T", as "T.S" for kind 2 and as "T.L" for
  // kind 3.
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
    // The comma comes before the kind test, so a left-out field still leaves its separator. With
    // the second of three fields left out the result has the form {A:1,,C:2}, and the position
    // still tells the field number.
    if (field) out << ",";
    const CRoFieldDef* fieldDef = def.GetFieldDef(field);
    // Fields of kinds 14 to 18 are skipped before GetVariant, so their values are never fetched
    // from the host.
    if (fieldDef->Kind >= 14 && fieldDef->Kind <= 18) continue;
    // A field without a name is written as an empty text before the colon.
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
  // The key is read before the first output, so an exception from a host call leaves the stream
  // untouched.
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
  static THostFunction<"_CRoRecord", "NewLink"> newLink;
  // The host is asked for a link only when the flag is 1 and the handle is 0. Handle 7 with flag 1
  // keeps 7, and handle 0 with flag 0 stays unlinked. The pointer passed is the ARoObject one, the
  // type that DelRoObject casts back to.
  FHandle = (createFlag == 1 && handle == 0) ? LinkNew(newLink, static_cast<ARoObject*>(this)) : handle;
}

void CRoRecord::DumpKey(BTL::COutStream& out) {
  CRoObjectDef& def = RequireObjectDef();
  CRoKey primary;
  BuildKey(def.GetPrimaryKey(), primary);
  CRoKey secondary;
  // Both keys are read before anything is written, as in the base class. An empty secondary key
  // drops the whole SK part, not just its brackets.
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
  static THostFunction<"_CRoRecord", "_GetObject"> fn;
  return fn.Required()(FHandle, reference);
}

CRoContainer* CRoRecord::GetContainer(int reference) {
  static THostFunction<"_CRoRecord", "_GetObject"> fn;
  // Uses the same host function as GetObject. The dynamic_cast turns a reference that leads to a
  // plain record into null instead of a wrongly typed pointer.
  return dynamic_cast<CRoContainer*>(fn.Required()(FHandle, reference));
}

void CRoRecord::SetObject(int reference, ARoObject* object) {
  static THostFunction<"_CRoRecord", "_SetObject"> fn;
  // The host gets the other object's handle, not its address, and 0 when there is no object.
  fn.Required()(FHandle, reference, object ? object->GetHandle() : 0);
}

// ---------------------------------------------------------------------------
namespace {

// Entry through which the host deletes an add-in object. The handle must be reset before the
// delete, or the destructor would send a DelLink back to the host that is just removing the
// object. The virtual destructor makes it work for every class derived from ARoObject.
void DelRoObject(void* obj) {
  GuardEntry([&] {
    if (!obj) return;
    ARoObject* object = static_cast<ARoObject*>(obj);
    object->ResetHandle();
    delete object;
  });
}

// The lambda runs once during static initialisation, so the entries are registered without an
// explicit call. NewObject is registered for CRoRecord, while deletion is registered under the
// base class name.
[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction<"CRoRecord", "NewObject">(&NewObjectEntryAs<CRoRecord, ARoObject>);
  KW::RegisterFunction<"ARoObject", "DelObject">(&DelRoObject);
  RegisterClass("AW::CRoRecord", &FactoryOf<CRoRecord>);
  return true;
}();

}  // namespace

}  // namespace AW
