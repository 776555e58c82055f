// The library's own tagged value: nothing, a bool, a 32-bit or 64-bit integer, a double, a
// date-time, an 8-bit or a wide text, or an array of values (UTL::CVariants), with
// conversions between them, a text form for streams and conversions to and from the
// platform's Variant. Its conversion rules are its own: "0" and "1" are the only texts
// that are bools, doubles truncate toward zero, bools are no dates.
//
// Layout (the host reads arrays of values): the 8-byte data union (16 bytes with 64-bit
// pointers: pointer and 32-bit length of a text), then the pointer to the shared,
// stateless strategy of the value's type. 16 bytes in all with 32-bit pointers, 24 with
// 64-bit ones; the strategy's virtual slots keep the order listed in AVariantImp.
#pragma once

#include <cstddef>

#include "base/Utl_simplestring.h"
#include "platform/Platform.h"

namespace BTL {
class COutStream;
}

namespace UTL {

using System::AnsiString;
using System::TDateTime;
using System::UnicodeString;
using System::WideChar;

class CVariant;
class CVariants;

// The type of a value; also the index of its strategy.
enum EVariantDataType {
  vdtNull = 0,
  vdtBool = 1,
  vdtInt = 2,
  vdtInt64 = 3,
  vdtDouble = 4,
  vdtDateTime = 5,  // days since 30 December 1899, the fraction the time of day
  vdtAString = 6,
  vdtWString = 7,
  vdtVariants = 8,
};

// Texts of length 0 have no buffer (null pointer, length 0).
union UVariantData {
  bool Bool;
  int Int;
  __int64 Int64;
  double Double;
  double DateTime;
  struct {
    char* Chars;
    int Length;
  } AString;
  struct {
    WideChar* Chars;
    int Length;
  } WString;
  CVariants* Variants;
};

// The behaviour of one type. Stateless and shared by all values of the type; destroyed
// only with the strategy table (no virtual destructor).
class AVariantImp {
 public:
  explicit AVariantImp(EVariantDataType type) : FType(type) {}
  EVariantDataType Type() const { return FType; }

  // Slots 0 .. 13, in this order.
  virtual void Assign(UVariantData& destination, const UVariantData& source) const;
  virtual void Clear(UVariantData& data) const;
  virtual int GetCount(const UVariantData& data) const;
  virtual CVariant& GetItem(const UVariantData& data, int index) const;
  virtual void SetItem(const UVariantData& data, int index, const CVariant& value) const;
  virtual bool ToBool(const UVariantData& data, bool& value) const;
  virtual bool ToInt(const UVariantData& data, int& value) const;
  virtual bool ToInt64(const UVariantData& data, __int64& value) const;
  virtual bool ToDouble(const UVariantData& data, double& value) const;
  virtual bool ToDateTime(const UVariantData& data, TDateTime& value) const;
  virtual bool ToSStr(const UVariantData& data, CSimpleString& value) const;
  virtual bool ToAStr(const UVariantData& data, AnsiString& value) const;
  virtual bool ToWStr(const UVariantData& data, UnicodeString& value) const;
  virtual void WriteTo(const UVariantData& data, BTL::COutStream& stream) const;

 protected:
  ~AVariantImp() = default;

 private:
  EVariantDataType FType;
};

// Slots 5 .. 13 (ToDateTime, slot 9, apart: bools and arrays are no dates).
#define UTL_CVARIANT_SCALAR_SLOTS                                                    \
  bool ToBool(const UVariantData& data, bool& value) const override;               \
  bool ToInt(const UVariantData& data, int& value) const override;                 \
  bool ToInt64(const UVariantData& data, __int64& value) const override;           \
  bool ToDouble(const UVariantData& data, double& value) const override;           \
  bool ToSStr(const UVariantData& data, CSimpleString& value) const override;       \
  bool ToAStr(const UVariantData& data, AnsiString& value) const override;         \
  bool ToWStr(const UVariantData& data, UnicodeString& value) const override;      \
  void WriteTo(const UVariantData& data, BTL::COutStream& stream) const override;

#define UTL_CVARIANT_DATETIME_SLOT \
  bool ToDateTime(const UVariantData& data, TDateTime& value) const override;

#define UTL_CVARIANT_TEXT_SLOTS                                                      \
  void Assign(UVariantData& destination, const UVariantData& source) const override; \
  void Clear(UVariantData& data) const override;

class CVariantImp_Null final : public AVariantImp {
 public:
  CVariantImp_Null() : AVariantImp(vdtNull) {}
  UTL_CVARIANT_SCALAR_SLOTS
  UTL_CVARIANT_DATETIME_SLOT
};

class CVariantImp_Bool final : public AVariantImp {
 public:
  CVariantImp_Bool() : AVariantImp(vdtBool) {}
  UTL_CVARIANT_SCALAR_SLOTS
};

class CVariantImp_Int final : public AVariantImp {
 public:
  CVariantImp_Int() : AVariantImp(vdtInt) {}
  UTL_CVARIANT_SCALAR_SLOTS
  UTL_CVARIANT_DATETIME_SLOT
};

class CVariantImp_Int64 final : public AVariantImp {
 public:
  CVariantImp_Int64() : AVariantImp(vdtInt64) {}
  UTL_CVARIANT_SCALAR_SLOTS
  UTL_CVARIANT_DATETIME_SLOT
};

class CVariantImp_Double final : public AVariantImp {
 public:
  CVariantImp_Double() : AVariantImp(vdtDouble) {}
  UTL_CVARIANT_SCALAR_SLOTS
  UTL_CVARIANT_DATETIME_SLOT
};

class CVariantImp_DateTime final : public AVariantImp {
 public:
  CVariantImp_DateTime() : AVariantImp(vdtDateTime) {}
  UTL_CVARIANT_SCALAR_SLOTS
  UTL_CVARIANT_DATETIME_SLOT
};

class CVariantImp_AString final : public AVariantImp {
 public:
  CVariantImp_AString() : AVariantImp(vdtAString) {}
  UTL_CVARIANT_TEXT_SLOTS
  UTL_CVARIANT_SCALAR_SLOTS
  UTL_CVARIANT_DATETIME_SLOT
};

class CVariantImp_WString final : public AVariantImp {
 public:
  CVariantImp_WString() : AVariantImp(vdtWString) {}
  UTL_CVARIANT_TEXT_SLOTS
  UTL_CVARIANT_SCALAR_SLOTS
  UTL_CVARIANT_DATETIME_SLOT
};

class CVariantImp_Variants final : public AVariantImp {
 public:
  CVariantImp_Variants() : AVariantImp(vdtVariants) {}
  void Assign(UVariantData& destination, const UVariantData& source) const override;
  void Clear(UVariantData& data) const override;
  int GetCount(const UVariantData& data) const override;
  CVariant& GetItem(const UVariantData& data, int index) const override;
  void SetItem(const UVariantData& data, int index, const CVariant& value) const override;
  UTL_CVARIANT_SCALAR_SLOTS
};

#undef UTL_CVARIANT_TEXT_SLOTS
#undef UTL_CVARIANT_DATETIME_SLOT
#undef UTL_CVARIANT_SCALAR_SLOTS

// The nine strategies, indexed by type; built on the first CVariant::GetImp call and
// destroyed when the library unloads. Values must not outlive it.
class CVariantImps {
 public:
  static const CVariantImps& Get();
  const AVariantImp* operator[](EVariantDataType type) const { return FImps[type]; }

 private:
  CVariantImps();
  CVariantImp_Null FNull;
  CVariantImp_Bool FBool;
  CVariantImp_Int FInt;
  CVariantImp_Int64 FInt64;
  CVariantImp_Double FDouble;
  CVariantImp_DateTime FDateTime;
  CVariantImp_AString FAString;
  CVariantImp_WString FWString;
  CVariantImp_Variants FVariants;
  const AVariantImp* FImps[9];
};

class CVariant {
 public:
  CVariant();
  CVariant(bool value);
  CVariant(int value);
  CVariant(__int64 value);
  CVariant(double value);
  CVariant(const TDateTime& value);
  // A null pointer gives Null.
  CVariant(const char* text);
  CVariant(const WideChar* text);
  CVariant(const CSimpleString& text);
  // An empty text gives an empty text value, not Null.
  CVariant(const AnsiString& text);
  CVariant(const UnicodeString& text);
  CVariant(const System::Variant& value);
  CVariant(const CVariant& other);
  CVariant(CVariant&& other) noexcept;
  ~CVariant();

  CVariant& operator=(bool value);
  CVariant& operator=(int value);
  CVariant& operator=(__int64 value);
  CVariant& operator=(double value);
  CVariant& operator=(const TDateTime& value);
  CVariant& operator=(const char* text);
  CVariant& operator=(const WideChar* text);
  CVariant& operator=(const CSimpleString& text);
  CVariant& operator=(const AnsiString& text);
  CVariant& operator=(const UnicodeString& text);
  CVariant& operator=(const System::Variant& value);
  CVariant& operator=(const CVariant& other);
  CVariant& operator=(CVariant&& other) noexcept;

  EVariantDataType Type() const { return FImp->Type(); }
  static const AVariantImp* GetImp(EVariantDataType type);

  // These three do not release the old value: callers release first.
  void AssignString(const char* text, int length);
  void AssignString(const WideChar* text, int length);
  // EVariantError "Unsupported Variant Type." for kinds without a value type.
  void AssignVariant(const System::Variant& value);

  void Clear();
  // Raising conversions leave the value unchanged when they fail.
  void ChangeType(EVariantDataType type);

  // Arrays.
  void CreateArray();
  void AddItem(const CVariant& item);
  void SetItems(const int* values, int count);
  void SetItems(const double* values, int count);
  void SetItems(const System::Variant& values);
  int GetCount() const { return FImp->GetCount(FData); }
  // Indexes are not checked. Values that are no arrays raise EVariantError.
  CVariant& GetItem(int index) const { return FImp->GetItem(FData, index); }
  void SetItem(int index, const CVariant& value) { FImp->SetItem(FData, index, value); }

  // Whether the conversion succeeded; nothing is raised.
  bool ToValue(bool& value) const { return FImp->ToBool(FData, value); }
  bool ToValue(int& value) const { return FImp->ToInt(FData, value); }
  bool ToValue(__int64& value) const { return FImp->ToInt64(FData, value); }
  bool ToValue(double& value) const { return FImp->ToDouble(FData, value); }
  bool ToValue(TDateTime& value) const { return FImp->ToDateTime(FData, value); }
  bool ToValue(CSimpleString& value) const { return FImp->ToSStr(FData, value); }
  bool ToValue(AnsiString& value) const { return FImp->ToAStr(FData, value); }
  bool ToValue(UnicodeString& value) const { return FImp->ToWStr(FData, value); }

  // EVariantError when the conversion fails.
  bool ToBool() const;
  int ToInt() const;
  __int64 ToInt64() const;
  double ToDouble() const;
  TDateTime ToDateTime() const;
  AnsiString ToAString() const;
  UnicodeString ToWString() const;
  UnicodeString ToString() const;

  bool ToBoolDef(bool def) const;
  int ToIntDef(int def) const;
  __int64 ToInt64Def(__int64 def) const;
  double ToDoubleDef(double def) const;
  TDateTime ToDateTimeDef(const TDateTime& def) const;
  AnsiString ToStringDefA(const AnsiString& def) const;
  UnicodeString ToStringDef(const UnicodeString& def) const;

  operator AnsiString() const { return ToAString(); }
  operator UnicodeString() const { return ToWString(); }
  operator System::Variant() const { return ToVariant(); }
  System::Variant ToVariant() const;

  // Null, bools, numbers and dates; texts that are numbers.
  bool IsDouble() const;
  // The text form: NULL, 1/0, numbers, "quoted texts", [[1,2]] for arrays.
  void WriteTo(BTL::COutStream& stream) const { FImp->WriteTo(FData, stream); }

 private:
  UVariantData FData;
  const AVariantImp* FImp;

  void Release() { FImp->Clear(FData); }
  void Set(EVariantDataType type) { FImp = GetImp(type); }
  friend struct CVariantLayout;
};

// Field order and widths of the layout the host reads.
struct CVariantLayout {
  static constexpr std::size_t kDataOffset = offsetof(CVariant, FData);
  static constexpr std::size_t kImpOffset = offsetof(CVariant, FImp);
};
static_assert(CVariantLayout::kDataOffset == 0, "the data comes first");
static_assert(CVariantLayout::kImpOffset == sizeof(UVariantData), "the strategy pointer follows the data");
static_assert(sizeof(CVariant) == sizeof(UVariantData) + sizeof(void*), "data and strategy pointer only");
#if UINTPTR_MAX > 0xFFFFFFFFu
static_assert(sizeof(UVariantData) == 16 && sizeof(CVariant) == 24, "64-bit layout: 16-byte data, pointer at 16");
#else
static_assert(sizeof(UVariantData) == 8 && sizeof(CVariant) == 16, "32-bit layout: 8-byte data, pointer at 8");
#endif

}  // namespace UTL
