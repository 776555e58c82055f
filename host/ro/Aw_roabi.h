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
class CVariant;
}

// The host's class numbers (0 .. 584); the generated record layer defines the values.
namespace QHRO {
enum EClass : int32_t;
}

namespace KW {
struct CRoObjectDefInit;
}

namespace AW {

class ARoObject;
class CRoContainer;
class CRoDatabase;
class CRoObjectDef;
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

constexpr int32_t kRoDatabaseVersion = 110;

}  // namespace AW
