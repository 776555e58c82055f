// Add-in objects over host records: each holds only the handle of its host-side object, and
// every field read or write is one host call ("_ARoObject" ...). Records add references
// ("_CRoRecord") and their own key dump.
#pragma once

#include <cstdint>

#include "host/ro/Aw_roabi.h"
#include "host/ro/Aw_rokey.h"
#include "host/ro/Aw_roobjectdef.h"
#include "platform/Platform.h"

namespace BTL {
class COutStream;
}

namespace AW {

using System::AnsiString;
using System::TDateTime;
using System::UnicodeString;
using System::Variant;

class CRoContainer;

class ARoObject {
 public:
  // Releases the link ("_ARoObject" "DelLink") when the handle is not 0.
  virtual ~ARoObject() noexcept(false);
  // Header, " : {Key : ", the primary key, "}".
  virtual void DumpKey(BTL::COutStream& out);
  // Header, " : ", the field list, "\r\n".
  virtual void Dump(BTL::COutStream& out);

  ARoObject(const ARoObject&) = delete;
  ARoObject& operator=(const ARoObject&) = delete;

  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

  void Save(bool flag);
  // The host's definition (host-owned), asked anew on every call.
  CRoObjectDef* GetObjectDef();
  // Two host calls, nothing cached. A name the table lacks raises an Exception naming the
  // table and the field.
  int GetFieldNo(const UnicodeString& name);

  bool IsNull(int field);
  bool IsNull(const UnicodeString& name);
  // Sets the field to null.
  void Clear(int field);

  AnsiString GetAString(int field);
  AnsiString GetAMemo(int field);
  UnicodeString GetString(int field);
  bool GetBoolean(int field);
  int GetInteger(int field);
  __int64 GetInt64(int field);
  // A null field reads as 0 (one host call).
  TDateTime GetDate(int field);
  TDateTime GetTime(int field);
  TDateTime GetDateTime(int field);
  Variant GetVariant(int field);

  // Passes a copy up to the first NUL byte.
  void SetAString(int field, const AnsiString& value);
  void SetAMemo(int field, const AnsiString& value);
  void SetBoolean(int field, bool value);
  void SetInteger(int field, int value);
  void SetInt64(int field, __int64 value);
  // 0 clears the field.
  void SetDateTime(int field, const TDateTime& value);
  void SetDate(int field, const TDateTime& value);
  void SetTime(int field, const TDateTime& value);

  // Replaces the key's values with the primary key's texts.
  void GetKey(CRoKey& key);

 protected:
  ARoObject() = default;

  // The definition; raises when the host gives none.
  CRoObjectDef& RequireObjectDef();
  // The field texts of a key list, as 16-bit text values.
  void BuildKey(const CRoFieldNos& fields, CRoKey& key);
  void WriteFields(BTL::COutStream& out, CRoObjectDef& def);

  int32_t FHandle = 0;
};

class CRoRecord : public ARoObject {
 public:
  // Create flag 1 with handle 0 links a new host record ("_CRoRecord" "NewLink").
  CRoRecord(int32_t handle, int createFlag);

  // Header, " : {PK : ", the primary key, ", SK : " and the secondary key when it has
  // values, "}".
  void DumpKey(BTL::COutStream& out) override;

  // The record of n:1 reference n, or null (host-owned).
  ARoObject* GetObject(int reference);
  // The list of 1:n reference n (host-owned); null when the host gives no container.
  CRoContainer* GetContainer(int reference);
  // Null passes 0.
  void SetObject(int reference, ARoObject* object);
};

// Pieces of the dumps. The header: the definition's name, ".S" for kind 2, ".L" for kind 3.
void WriteRoHeader(BTL::COutStream& out, const CRoObjectDef& def);
// "[v,v]" by each value's text output; nothing for an empty key.
void WriteRoKey(BTL::COutStream& out, const CRoKey& key);
// The key text of an object's primary key.
void WritePrimaryKey(BTL::COutStream& out, ARoObject& object);

}  // namespace AW
