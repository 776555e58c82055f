// The binary interface of the remote-object classes: the host functions of "_ARoObject",
// "_CRoRecord", "_CRoObjectDef", "_CRoContainer", "_CRoDbToDbDataCopier", "_CRoDatabase" and
// "_CRoCursor", and the entries the add-in registers for the host. Both sides include this
// header. Handles come first (after a result object the caller provides); a reference
// crosses as a pointer; bools as one byte; dates as a double.
#pragma once

#include <cstdint>

#include "host/Aw_hostabi.h"
#include "platform/Platform.h"

namespace UTL {
// The signatures below use this type only through pointers, so a declaration is enough here and
// the definition need not be included.
class CVariant;
}

// The host's class numbers (0 .. 584); the generated record layer defines the values.
namespace QHRO {
// An enum declared ahead of its values needs a fixed underlying type, and the definition must
// repeat int32_t. The signatures pass class numbers as plain int32_t, to which this unscoped enum
// converts implicitly; the way back, as in the NewRoObject entry, takes a cast.
enum EClass : int32_t;
}

namespace KW {
// RoDefInit takes this by address and not by copy, so both sides must agree on the layout of the
// struct.
struct CRoObjectDefInit;
}

namespace AW {

// In the host functions a record goes in as a handle and comes back as an ARoObject pointer. In
// the add-in entries it is the reverse: records arrive as pointers, and NewRoObject answers with a
// handle.
class ARoObject;
class CRoContainer;
class CRoDatabase;
class CRoObjectDef;
// The caller provides the storage and passes its address to RoDefGetFieldDef, which returns
// nothing itself. The layout is therefore part of the binary interface.
struct CRoFieldDef;

namespace HostFn {
// "NewLink" (host context, add-in object) and "DelLink" (handle) as in Aw_hostabi.h.

// "_ARoObject"
using RoSave = void (*)(int32_t handle, bool flag);
using RoGetObjectDef = CRoObjectDef* (*)(int32_t handle);
using RoIsNull = bool (*)(int32_t handle, int32_t field);
using RoClear = void (*)(int32_t handle, int32_t field);
using RoGetAString = void (*)(System::AnsiString* result, int32_t handle, int32_t field);
using RoGetString = void (*)(System::UnicodeString* result, int32_t handle, int32_t field);
using RoGetBoolean = bool (*)(int32_t handle, int32_t field);
using RoGetInteger = int32_t (*)(int32_t handle, int32_t field);
using RoGetInt64 = int64_t (*)(int32_t handle, int32_t field);
// kind: 0 date, 1 time, 2 date and time.
using RoGetDateTime = double (*)(int32_t handle, int32_t field, int32_t kind);
using RoGetVariant = void (*)(System::Variant* result, int32_t handle, int32_t field);
using RoSetAString = void (*)(int32_t handle, int32_t field, const System::AnsiString* value);
using RoSetBoolean = void (*)(int32_t handle, int32_t field, bool value);
using RoSetInteger = void (*)(int32_t handle, int32_t field, int32_t value);
using RoSetInt64 = void (*)(int32_t handle, int32_t field, int64_t value);
using RoSetDateTime = void (*)(int32_t handle, int32_t field, double value);

// "_CRoRecord"
using RoGetObject = ARoObject* (*)(int32_t handle, int32_t reference);
using RoSetObject = void (*)(int32_t handle, int32_t reference, int32_t otherHandle);

// "_CRoObjectDef"
using RoDefInit = void (*)(int32_t handle, KW::CRoObjectDefInit* record);
using RoDefGetFieldNo = int32_t (*)(int32_t handle, const System::UnicodeString* name);
using RoDefGetFieldDef = void (*)(int32_t handle, int32_t field, CRoFieldDef* fieldDef);

// "_CRoContainer"
using RoGetCount = int32_t (*)(int32_t handle);
using RoGetItem = ARoObject* (*)(int32_t handle, int32_t index);
using RoAddItem = void (*)(int32_t handle, int32_t itemHandle);

// "_CRoDbToDbDataCopier": the copier's handle, then the records' handles.
using RoDoCopyRecord = int32_t (*)(int32_t handle, int32_t source, bool flag);
using RoCopyPair = int32_t (*)(int32_t handle, int32_t source, int32_t destination);
using RoDoCopyReference = int32_t (*)(int32_t handle, int32_t source, int32_t destination, int32_t reference);
using RoBeforeCommit = int32_t (*)(int32_t handle);

// "_CRoDatabase"
using RoDbVoid = void (*)(int32_t handle);
using RoCreateRecord = ARoObject* (*)(int32_t handle, int32_t cls);
// values: the key's first value slot; count values follow.
using RoGetRecord = ARoObject* (*)(int32_t handle, int32_t cls, int32_t count, const UTL::CVariant* values);
// fieldNos: the first of count field numbers, one per value.
using RoLoadRecord = ARoObject* (*)(int32_t handle, int32_t cls, int32_t count, const UTL::CVariant* values,
                                    const int32_t* fieldNos);
using RoExecSQL = bool (*)(int32_t handle, const System::UnicodeString* sql, bool flag);
using RoGetRecordCount = int32_t (*)(int32_t handle, int32_t cls, int32_t mode);
using RoDbClass = void (*)(int32_t handle, int32_t cls);
using RoHasPrivilege = bool (*)(int32_t handle, int32_t cls, int32_t code);
using RoGenFacilityNo = void (*)(System::UnicodeString* result, int32_t handle, int64_t customerId);
using RoGenFacilityPartNo = void (*)(System::UnicodeString* result, int32_t handle, int64_t facilityId, int32_t kind);

// "_CRoCursor"
using RoCursorInit = void (*)(int32_t handle, int32_t database, int32_t cls);
using RoCursorOpen1 = void (*)(int32_t handle, int32_t mode, bool flag);
using RoCursorVoid = void (*)(int32_t handle);
using RoCursorBool = bool (*)(int32_t handle);
using RoCursorInt = int32_t (*)(int32_t handle);
using RoCursorRecord = ARoObject* (*)(int32_t handle);
using RoCursorDatabase = CRoDatabase* (*)(int32_t handle);
}  // namespace HostFn

// Each line of this table ties a class name and a function name to one signature. The wrappers
// repeat the same pair in THostFunction, so the spelling, including the leading underscore and the
// letter case, has to agree in both places. A signature changed here must change on the host side
// too, because the call goes through a plain function pointer.
AW_HOST_FUNCTION("_CRoContainer", "GetCount", HostFn::RoGetCount);
// The result may be null for a missing item, so callers test it before use, as CRoContainer::Dump
// does.
AW_HOST_FUNCTION("_CRoContainer", "GetItem", HostFn::RoGetItem);
AW_HOST_FUNCTION("_CRoContainer", "AddItem", HostFn::RoAddItem);
// The only copy step that takes a source without a destination; the pair steps below work on both
// records.
AW_HOST_FUNCTION("_CRoDbToDbDataCopier", "DoCopyRecord", HostFn::RoDoCopyRecord);
// This step and the next two share one signature, so the compiler cannot tell them apart if their
// names are swapped. A destination handle of 0 stands for no destination.
AW_HOST_FUNCTION("_CRoDbToDbDataCopier", "DoAfterCopyRecord", HostFn::RoCopyPair);
AW_HOST_FUNCTION("_CRoDbToDbDataCopier", "DoCopyFields", HostFn::RoCopyPair);
AW_HOST_FUNCTION("_CRoDbToDbDataCopier", "DoCopyReferences", HostFn::RoCopyPair);
// Adds the reference number to the pair, so one call deals with one reference, while
// DoCopyReferences takes the pair alone.
AW_HOST_FUNCTION("_CRoDbToDbDataCopier", "DoCopyReference", HostFn::RoDoCopyReference);
AW_HOST_FUNCTION("_CRoDbToDbDataCopier", "BeforeCommit", HostFn::RoBeforeCommit);
AW_HOST_FUNCTION("_CRoDatabase", "StartTransaction", HostFn::RoDbVoid);
AW_HOST_FUNCTION("_CRoDatabase", "Commit", HostFn::RoDbVoid);
AW_HOST_FUNCTION("_CRoDatabase", "Rollback", HostFn::RoDbVoid);
// The one function of this table that the database wrapper treats as optional; the other wrappers
// insist on theirs.
AW_HOST_FUNCTION("_CRoDatabase", "ClearCaches", HostFn::RoDbVoid);
AW_HOST_FUNCTION("_CRoDatabase", "CreateRecord", HostFn::RoCreateRecord);
// The values travel as a pointer to the first slot plus a count. A key of two values passes count
// 2 and the address of slot 0, so the slots must lie next to each other in memory and stay alive
// during the call.
AW_HOST_FUNCTION("_CRoDatabase", "GetRecord", HostFn::RoGetRecord);
// One count covers both arrays: values[i] belongs to fieldNos[i]. The caller must make sure that
// both have that length, since the signature cannot express a difference.
AW_HOST_FUNCTION("_CRoDatabase", "LoadRecord", HostFn::RoLoadRecord);
AW_HOST_FUNCTION("_CRoDatabase", "ExecSQL", HostFn::RoExecSQL);
AW_HOST_FUNCTION("_CRoDatabase", "GetRecordCount", HostFn::RoGetRecordCount);
// InvalidateDS, InvalidateLookupDS and Refresh all take a database handle and a class number, so
// only the name selects the effect.
AW_HOST_FUNCTION("_CRoDatabase", "InvalidateDS", HostFn::RoDbClass);
AW_HOST_FUNCTION("_CRoDatabase", "InvalidateLookupDS", HostFn::RoDbClass);
AW_HOST_FUNCTION("_CRoDatabase", "Refresh", HostFn::RoDbClass);
AW_HOST_FUNCTION("_CRoDatabase", "HasPrivilege", HostFn::RoHasPrivilege);
// The generated number comes back through the first argument: the caller constructs an empty
// string and passes its address ahead of the handle.
AW_HOST_FUNCTION("_CRoDatabase", "GenFacilityNo", HostFn::RoGenFacilityNo);
AW_HOST_FUNCTION("_CRoDatabase", "GenFacilityPartNo", HostFn::RoGenFacilityPartNo);
// Takes two handles, the cursor's and then the database's. Both are int32_t, so the compiler does
// not notice when they are exchanged.
AW_HOST_FUNCTION("_CRoCursor", "Init", HostFn::RoCursorInit);
AW_HOST_FUNCTION("_CRoCursor", "Open1", HostFn::RoCursorOpen1);
AW_HOST_FUNCTION("_CRoCursor", "isEof", HostFn::RoCursorBool);
AW_HOST_FUNCTION("_CRoCursor", "getCurRecord", HostFn::RoCursorRecord);
AW_HOST_FUNCTION("_CRoCursor", "Next", HostFn::RoCursorVoid);
AW_HOST_FUNCTION("_CRoCursor", "CountRecords", HostFn::RoCursorInt);
// Answers an object pointer and not a handle, unlike Init, which takes the database by handle.
AW_HOST_FUNCTION("_CRoCursor", "getDatabase", HostFn::RoCursorDatabase);
AW_HOST_FUNCTION("_CRoCursor", "Close", HostFn::RoCursorVoid);
AW_HOST_FUNCTION("_ARoObject", "Save", HostFn::RoSave);
AW_HOST_FUNCTION("_ARoObject", "GetObjectDef", HostFn::RoGetObjectDef);
AW_HOST_FUNCTION("_ARoObject", "IsNull", HostFn::RoIsNull);
AW_HOST_FUNCTION("_ARoObject", "Clear", HostFn::RoClear);
// GetAString and GetAMemo share a signature, as do SetAString and SetAMemo; the name alone decides
// between string and memo access.
AW_HOST_FUNCTION("_ARoObject", "GetAString", HostFn::RoGetAString);
AW_HOST_FUNCTION("_ARoObject", "GetAMemo", HostFn::RoGetAString);
// The Unicode getter has its own type because the result object differs from the AnsiString one.
// Passing the wrong kind of string object would let the host write into a foreign layout.
AW_HOST_FUNCTION("_ARoObject", "GetString", HostFn::RoGetString);
AW_HOST_FUNCTION("_ARoObject", "GetBoolean", HostFn::RoGetBoolean);
AW_HOST_FUNCTION("_ARoObject", "GetInteger", HostFn::RoGetInteger);
AW_HOST_FUNCTION("_ARoObject", "GetInt64", HostFn::RoGetInt64);
AW_HOST_FUNCTION("_ARoObject", "GetVariant", HostFn::RoGetVariant);
AW_HOST_FUNCTION("_ARoObject", "SetAString", HostFn::RoSetAString);
AW_HOST_FUNCTION("_ARoObject", "SetAMemo", HostFn::RoSetAString);
AW_HOST_FUNCTION("_ARoObject", "SetBoolean", HostFn::RoSetBoolean);
AW_HOST_FUNCTION("_ARoObject", "SetInteger", HostFn::RoSetInteger);
AW_HOST_FUNCTION("_ARoObject", "SetInt64", HostFn::RoSetInt64);
// The double follows TDateTime: whole days since 30 December 1899, with the time of day as the
// fraction, so 1.5 is noon on 31 December 1899. The setter takes no kind, whereas GetDateTime
// needs one to choose between date, time and both.
AW_HOST_FUNCTION("_ARoObject", "SetDateTime", HostFn::RoSetDateTime);
AW_HOST_FUNCTION("_ARoObject", "GetDateTime", HostFn::RoGetDateTime);
// The underscore before GetObject and SetObject is part of the host's function name. Reading
// yields an object pointer, while writing takes the other record's handle.
AW_HOST_FUNCTION("_CRoRecord", "_GetObject", HostFn::RoGetObject);
AW_HOST_FUNCTION("_CRoRecord", "_SetObject", HostFn::RoSetObject);
AW_HOST_FUNCTION("_CRoObjectDef", "Init", HostFn::RoDefInit);
AW_HOST_FUNCTION("_CRoObjectDef", "GetFieldNo", HostFn::RoDefGetFieldNo);
AW_HOST_FUNCTION("_CRoObjectDef", "GetFieldDef", HostFn::RoDefGetFieldDef);

// Entries the add-in registers (class name without underscore).
namespace RoEntry {
// "CRoRecord" / "CRoContainer" / "CRoObjectDef" / "CRoDbToDbDataCopier" / "CRoDatabase" /
// "CRoCursor" "NewObject": a new add-in object over the host handle.
using NewObject = void* (*)(int32_t handle);
// "ARoObject" / "CRoObjectDef" / "CRoDbToDbDataCopier" / "CRoDatabase" / "CRoCursor" "DelObject".
using DelObject = void (*)(void* obj);
// "CRoDatabase" "GetVersion" (110) and "GetAddInDBDefNo" (11904).
using DbNumber = int32_t (*)(void* database);
// "CRoDatabase" "NewRoObject": the new object's host handle, 0 for none.
using NewRoObject = int32_t (*)(void* database, int32_t cls);
// "CRoDbToDbDataCopier" steps: the copier, then add-in record objects.
using DoCopyRecord = int32_t (*)(void* copier, ARoObject* source, bool flag);
using CopyPair = int32_t (*)(void* copier, ARoObject* source, ARoObject* destination);
using DoCopyReference = int32_t (*)(void* copier, ARoObject* source, ARoObject* destination, int32_t reference);
using BeforeCommit = int32_t (*)(void* copier);
}  // namespace RoEntry

// These pairs describe calls in the other direction, from the host into the add-in. The functions
// given to KW::RegisterFunction under the same names are written to these signatures.
AW_ADDIN_ENTRY("CRoDatabase", "GetVersion", RoEntry::DbNumber);
AW_ADDIN_ENTRY("CRoDatabase", "GetAddInDBDefNo", RoEntry::DbNumber);
AW_ADDIN_ENTRY("CRoDatabase", "NewRoObject", RoEntry::NewRoObject);
// The copier steps exist in both directions. The host calls the entry with object pointers, the
// entry calls the virtual method, and the base method calls the host function of the same name
// with handles.
AW_ADDIN_ENTRY("CRoDbToDbDataCopier", "DoCopyRecord", RoEntry::DoCopyRecord);
AW_ADDIN_ENTRY("CRoDbToDbDataCopier", "DoAfterCopyRecord", RoEntry::CopyPair);
AW_ADDIN_ENTRY("CRoDbToDbDataCopier", "DoCopyFields", RoEntry::CopyPair);
AW_ADDIN_ENTRY("CRoDbToDbDataCopier", "DoCopyReferences", RoEntry::CopyPair);
AW_ADDIN_ENTRY("CRoDbToDbDataCopier", "DoCopyReference", RoEntry::DoCopyReference);
AW_ADDIN_ENTRY("CRoDbToDbDataCopier", "BeforeCommit", RoEntry::BeforeCommit);

// Answered to the host by the "GetVersion" entry, whichever database object it asks about.
constexpr int32_t kRoDatabaseVersion = 110;

}  // namespace AW
