// Table definitions of the host: the record the host fills on "Init", the field
// definitions fetched on first use, key lists and the host's further number lists.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/Utl_sv_simplevector.h"
#include "host/ro/Aw_roabi.h"
#include "host/ro/Aw_rokey.h"
#include "platform/Platform.h"

namespace KW {

// Filled by the host in "_CRoObjectDef" "Init". Texts point to the host's NUL-terminated
// 16-bit strings (copied at once); Name6 is a string object the add-in constructs.
struct CRoObjectDefInit {
  int32_t Version;  // 8, written by the add-in
  int32_t Number1;
  uint8_t Flag1;  // 0: list B counts as empty
  uint8_t Reserved1[3];
  int32_t Number2;
  int32_t Number3;
  int32_t Kind;  // 2 and 3: the dump suffixes ".S" and ".L"
  uint8_t Flag2;
  uint8_t Reserved2[3];
  const System::WideChar* Name1;
  const System::WideChar* Name2;  // the name written in dumps
  const System::WideChar* Name4;
  const System::WideChar* Name3;
  const System::WideChar* Name5;
  int32_t FieldCount;
  int32_t IndexCount;
  int32_t PrimaryKeyCount;
  int32_t PrimaryKey[16];
  int32_t SecondaryKeyCount;
  int32_t SecondaryKey[16];
  const System::WideChar* Name7;  // may be null
  int32_t ListACount;
  int32_t ListAFirst[128];
  int32_t ListBCount;
  int32_t ListB[128];
  int32_t ListCCount;
  int32_t ListC[32];
  uint8_t Flag3;
  uint8_t Reserved3[3];
  int32_t ListASecond[128];
  System::UnicodeString Name6;
};

}  // namespace KW

namespace AW {

// One field of a table definition, filled by the host in "_CRoObjectDef" "GetFieldDef".
// The add-in reads the name and the kind code; the rest is the host's.
struct CRoFieldDef {
  int32_t Value0 = 2;
  int32_t Value4 = -1;
  const System::WideChar* Name = nullptr;  // the host's; null until filled
  int32_t Value12 = 0;
  int32_t Value16 = 0;
  int32_t Value20 = 0;
  int32_t Value24 = 0;
  int32_t Kind = 0;  // dumps leave out 14 .. 18
  int32_t Value32 = 0;
  uint8_t Byte36 = 0;
  uint8_t Reserved37[3] = {};
  int32_t Value40 = 0;
  int32_t Value44 = -1;
  uint8_t Flags48[3] = {};  // bits 0 .. 23
  uint8_t Flags51 = 0;      // bits 0 .. 7
  uint8_t Reserved52[4] = {};
  System::Variant Default;
};

// Host definitions this system keeps but never fills.
struct CRoIndexDef {
  CRoFieldNos FieldNos;
};
struct CRoFieldDefs {
  CRoFieldNos FieldNos;
};
struct CRoReferenceDef {
  int32_t Number = -1;
};

class CRoObjectDef {
 public:
  static constexpr int kMaxKeyFields = 16;
  static constexpr int kMaxListA = 128;
  static constexpr int kMaxListB = 128;
  static constexpr int kMaxListC = 32;

  // Link mode (create flag 1, handle 0) asks "NewLink" first; then "Init" fills it.
  CRoObjectDef(int32_t handle, int createFlag);
  ~CRoObjectDef() noexcept(false);
  CRoObjectDef(const CRoObjectDef&) = delete;
  CRoObjectDef& operator=(const CRoObjectDef&) = delete;

  // The host's answer, unchecked (-1 for a name the table lacks).
  int GetFieldNo(const System::UnicodeString& name);
  // Fetched from the host until it names the field; ERangeError outside 0 .. field count - 1.
  CRoFieldDef* GetFieldDef(int field);

  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

  int32_t GetNumber1() const { return FNumber1; }
  uint8_t GetFlag1() const { return FFlag1; }
  int32_t GetNumber2() const { return FNumber2; }
  int32_t GetNumber3() const { return FNumber3; }
  int32_t GetKind() const { return FKind; }
  uint8_t GetFlag2() const { return FFlag2; }
  uint8_t GetFlag3() const { return FFlag3; }
  // Name texts 1 .. 7; text 2 is the name written in dumps.
  const System::UnicodeString& GetName(int index) const;
  int GetFieldCount() const { return FFieldCount; }
  int GetIndexCount() const { return FIndexCount; }
  const CRoFieldNos& GetPrimaryKey() const { return FPrimaryKey; }
  const CRoFieldNos& GetSecondaryKey() const { return FSecondaryKey; }

  int GetListACount() const { return FListACount; }
  int32_t GetListAFirst(int i) const { return FListA[i].First; }
  int32_t GetListASecond(int i) const { return FListA[i].Second; }
  int GetListBCount() const { return FListBCount; }
  int32_t GetListB(int i) const { return FListB[i].Number; }
  int GetListCCount() const { return FListCCount; }
  int32_t GetListC(int i) const { return FListC[i]; }

 private:
  struct SListAEntry {
    int32_t First = -1;
    int32_t Second = -1;
    const CRoReferenceDef* ReferenceDef = nullptr;
    CRoFieldNos* FieldNos = nullptr;
    CRoFieldDefs* FieldDefs = nullptr;
    int32_t Value = 0;
  };
  struct SListBEntry {
    int32_t Number = -1;
    CRoFieldNos* FieldNos[3] = {};
    CRoFieldDefs* FieldDefs[3] = {};
  };

  void Fill(KW::CRoObjectDefInit& record);
  void FreeCaches();

  int32_t FHandle = 0;
  int32_t FNumber1 = 0;
  uint8_t FFlag1 = 0;
  int32_t FNumber2 = 0;
  int32_t FNumber3 = 0;
  int32_t FKind = 0;
  uint8_t FFlag2 = 0;
  uint8_t FFlag3 = 0;
  System::UnicodeString FName1, FName2, FName3, FName4, FName5, FName6;
  int32_t FFieldCount = 0;
  CRoFieldDef* FFieldDefs = nullptr;
  int32_t FIndexCount = 0;
  CRoIndexDef* FIndexDefs = nullptr;
  CRoFieldNos FPrimaryKey;
  CRoFieldNos FSecondaryKey;
  CRoFieldDefs FFieldList1;
  CRoFieldDefs FFieldList2;
  System::UnicodeString FName7;
  int32_t FListACount = 0;
  SListAEntry FListA[kMaxListA];
  UTL::GSimpleVector<const CRoReferenceDef*>* FReferenceDefs = nullptr;
  int32_t FListBCount = 0;
  SListBEntry FListB[kMaxListB];
  int32_t FListCCount = 0;
  int32_t FListC[kMaxListC] = {};
};

}  // namespace AW

// The order and the widths of the fixed-layout records; pointers, strings and variants take
// their native size.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
namespace AW::Detail {
using KW::CRoObjectDefInit;
static_assert(offsetof(CRoObjectDefInit, Version) == 0);
static_assert(offsetof(CRoObjectDefInit, Number1) == 4);
static_assert(offsetof(CRoObjectDefInit, Flag1) == 8);
static_assert(offsetof(CRoObjectDefInit, Number2) == 12);
static_assert(offsetof(CRoObjectDefInit, Number3) == 16);
static_assert(offsetof(CRoObjectDefInit, Kind) == 20);
static_assert(offsetof(CRoObjectDefInit, Flag2) == 24);
static_assert(offsetof(CRoObjectDefInit, Name1) >= 28 && offsetof(CRoObjectDefInit, Name1) % alignof(void*) == 0);
static_assert(offsetof(CRoObjectDefInit, Name5) == offsetof(CRoObjectDefInit, Name1) + 4 * sizeof(void*));
static_assert(offsetof(CRoObjectDefInit, FieldCount) == offsetof(CRoObjectDefInit, Name5) + sizeof(void*));
static_assert(offsetof(CRoObjectDefInit, PrimaryKey) == offsetof(CRoObjectDefInit, FieldCount) + 12);
static_assert(offsetof(CRoObjectDefInit, SecondaryKeyCount) == offsetof(CRoObjectDefInit, PrimaryKey) + 64);
static_assert(offsetof(CRoObjectDefInit, SecondaryKey) == offsetof(CRoObjectDefInit, SecondaryKeyCount) + 4);
static_assert(offsetof(CRoObjectDefInit, Name7) >= offsetof(CRoObjectDefInit, SecondaryKey) + 64);
static_assert(offsetof(CRoObjectDefInit, ListAFirst) == offsetof(CRoObjectDefInit, ListACount) + 4);
static_assert(offsetof(CRoObjectDefInit, ListBCount) == offsetof(CRoObjectDefInit, ListAFirst) + 512);
static_assert(offsetof(CRoObjectDefInit, ListCCount) == offsetof(CRoObjectDefInit, ListB) + 512);
static_assert(offsetof(CRoObjectDefInit, Flag3) == offsetof(CRoObjectDefInit, ListC) + 128);
static_assert(offsetof(CRoObjectDefInit, ListASecond) == offsetof(CRoObjectDefInit, Flag3) + 4);
static_assert(offsetof(CRoObjectDefInit, Name6) >= offsetof(CRoObjectDefInit, ListASecond) + 512);
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(offsetof(CRoObjectDefInit, Name1) == 28 && offsetof(CRoObjectDefInit, Name7) == 192);
static_assert(offsetof(CRoObjectDefInit, ListASecond) == 1364 && offsetof(CRoObjectDefInit, Name6) == 1876);
#endif

static_assert(offsetof(CRoFieldDef, Value0) == 0);
static_assert(offsetof(CRoFieldDef, Value4) == 4);
static_assert(offsetof(CRoFieldDef, Name) == 8);
static_assert(offsetof(CRoFieldDef, Value12) == 8 + sizeof(void*));
static_assert(offsetof(CRoFieldDef, Kind) == offsetof(CRoFieldDef, Value12) + 16);
static_assert(offsetof(CRoFieldDef, Byte36) == offsetof(CRoFieldDef, Kind) + 8);
static_assert(offsetof(CRoFieldDef, Value40) == offsetof(CRoFieldDef, Byte36) + 4);
static_assert(offsetof(CRoFieldDef, Flags48) == offsetof(CRoFieldDef, Value40) + 8);
static_assert(offsetof(CRoFieldDef, Flags51) == offsetof(CRoFieldDef, Flags48) + 3);
static_assert(offsetof(CRoFieldDef, Default) >= offsetof(CRoFieldDef, Flags51) + 5);
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(offsetof(CRoFieldDef, Kind) == 28 && offsetof(CRoFieldDef, Default) == 56 && sizeof(CRoFieldDef) == 72);
#endif
}  // namespace AW::Detail
#pragma GCC diagnostic pop
