// Variant: a tagged value of the runtime layer (numbers, texts, dates, currency,
// booleans, decimals and arrays), with the conversions and operators of the original.
//
// Conversion rules of this layer:
// - Float -> integer (Single, Double, Date, Currency, Decimal to any integer kind):
//   rounded to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2);
//   a result outside the target's range raises EVariantOverflowError, NaN too.
// - Integer -> narrower integer: outside the target's range raises EVariantOverflowError.
// - Text -> number: integer syntax (Val rules) or a float text with
//   FormatSettings.DecimalSeparator ("1,5" is 1.5 only under ","); anything else raises
//   EVariantTypeCastError. Text -> Boolean also takes "True"/"False" (any case).
// - Boolean true is stored as -1 (VARIANT_BOOL) and converts to the integer -1; as a
//   number it counts -1 in comparisons too (so True < False, True == -1).
// - Text of a Single has at most 7 significant digits (0.1f gives "0,1"), of a Double 15.
// - Empty converts to 0, "", false and the date 0; Null raises EVariantTypeCastError for
//   every implicit conversion (VarToStr gives "").
// - Comparisons: Null equals only Null, and is neither less nor greater than anything;
//   Empty is 0 against numbers and "" against texts. Number against text: as numbers when
//   the text is numeric, else as texts (the number's VarToStr). Texts compare by code unit.
// - Arithmetic: Null in gives Null out; text + text concatenates; a numeric text against a
//   number counts as the number. Integers give Integer, or Int64 when the result or an
//   operand needs 64 bits; Currency with integers stays Currency; Date +- number stays a
//   Date, Date - Date is a Double; everything else (and "/" always) gives a Double.
#pragma once

#include <compare>
#include <concepts>
#include <initializer_list>
#include <memory>
#include <type_traits>

#include "platform/rtl/Rtl_currency.h"
#include "platform/rtl/Rtl_datetime.h"
#include "platform/rtl/Rtl_dynarray.h"
#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_string.h"

namespace System {

using TVarType = Word;

constexpr TVarType varEmpty = 0x0000;
constexpr TVarType varNull = 0x0001;
constexpr TVarType varSmallint = 0x0002;
constexpr TVarType varInteger = 0x0003;
constexpr TVarType varSingle = 0x0004;
constexpr TVarType varDouble = 0x0005;
constexpr TVarType varCurrency = 0x0006;
constexpr TVarType varDate = 0x0007;
constexpr TVarType varOleStr = 0x0008;
constexpr TVarType varDispatch = 0x0009;
constexpr TVarType varError = 0x000A;
constexpr TVarType varBoolean = 0x000B;
constexpr TVarType varVariant = 0x000C;
constexpr TVarType varUnknown = 0x000D;
constexpr TVarType varDecimal = 0x000E;
constexpr TVarType varShortInt = 0x0010;
constexpr TVarType varByte = 0x0011;
constexpr TVarType varWord = 0x0012;
constexpr TVarType varLongWord = 0x0013;
constexpr TVarType varInt64 = 0x0014;
constexpr TVarType varUInt64 = 0x0015;
constexpr TVarType varString = 0x0100;
constexpr TVarType varUString = 0x0102;
constexpr TVarType varTypeMask = 0x0FFF;
constexpr TVarType varArray = 0x2000;
constexpr TVarType varByRef = 0x4000;

// The 16-byte DECIMAL: magnitude (Hi32:Lo64, 96 bits) / 10^scale, negative when sign
// has DECIMAL_NEG set.
struct DECIMAL {
  Word wReserved = 0;
  Byte scale = 0;
  Byte sign = 0;
  uint32_t Hi32 = 0;
  uint64_t Lo64 = 0;
};
static_assert(sizeof(DECIMAL) == 16, "DECIMAL is a 16-byte record");
constexpr Byte DECIMAL_NEG = 0x80;

enum TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };

// Bounds of one array dimension.
struct TVarArrayBound {
  int Low = 0;
  int High = -1;
};

namespace Detail {
struct VarHeap;
}

class PLATFORM_API Variant {
 public:
  Variant() = default;  // Unassigned (varEmpty)
  Variant(const Variant& o);
  Variant(Variant&& o) noexcept;
  Variant& operator=(const Variant& o);
  Variant& operator=(Variant&& o) noexcept;
  ~Variant();

  Variant(bool v);
  Variant(char v);  // varShortInt
  Variant(signed char v);
  Variant(unsigned char v);
  Variant(short v);
  Variant(unsigned short v);
  Variant(int v);
  Variant(unsigned v);
  Variant(long v);
  Variant(unsigned long v);
  Variant(long long v);
  Variant(unsigned long long v);
  Variant(float v);
  Variant(double v);
  Variant(long double v);  // varDouble
  Variant(const TDateTime& v);
  Variant(const Currency& v);
  Variant(const DECIMAL& v);
  Variant(const AnsiString& v);
  Variant(const UnicodeString& v);
  Variant(UnicodeString&& v);
  Variant(const char* v);     // varString; null gives an empty text
  Variant(const WideChar* v);  // varUString; null gives an empty text
  Variant(const TBytes& v);    // one-dimensional varByte array 0..n-1

  static Variant Null();
  static Variant Unassigned();
  static Variant Empty() { return Variant(); }

  // The full type code, flags included.
  TVarType VType() const { return vt_; }
  TVarType Type() const { return vt_; }
  bool IsNull() const { return vt_ == varNull; }
  bool IsEmpty() const { return vt_ == varEmpty; }
  bool IsArray() const { return (vt_ & varArray) != 0; }
  void Clear() { *this = Variant(); }

  // Conversions (see the rules at the top of this file).
  operator bool() const { return ToBool(); }
  operator char() const { return char(ToIntegerOf(varShortInt)); }
  operator signed char() const { return (signed char)ToIntegerOf(varShortInt); }
  operator unsigned char() const { return (unsigned char)ToIntegerOf(varByte); }
  operator short() const { return short(ToIntegerOf(varSmallint)); }
  operator unsigned short() const { return (unsigned short)ToIntegerOf(varWord); }
  operator int() const { return int(ToIntegerOf(varInteger)); }
  operator unsigned() const { return unsigned(ToIntegerOf(varLongWord)); }
  operator long() const { return long(ToIntegerOf(varInt64)); }
  operator unsigned long() const { return (unsigned long)ToUInt64(); }
  operator long long() const { return (long long)ToIntegerOf(varInt64); }
  operator unsigned long long() const { return ToUInt64(); }
  operator float() const;
  operator double() const { return ToDouble(); }
  operator long double() const { return ToDouble(); }
  operator TDateTime() const { return ToDateTime(); }
  operator Currency() const { return ToCurrency(); }
  operator UnicodeString() const { return ToUnicodeString(); }
  operator AnsiString() const { return ToAnsiString(); }

  // The stored text of a varUString or varOleStr without a copy (valid while the Variant
  // stands); null for any other type.
  const UnicodeString* WideText() const;

  bool ToBool() const;
  // The value as the given integer kind (varShortInt ... varInt64), range checked.
  int64_t ToIntegerOf(TVarType target) const;
  uint64_t ToUInt64() const;
  double ToDouble() const;
  TDateTime ToDateTime() const;
  Currency ToCurrency() const;
  UnicodeString ToUnicodeString() const;
  AnsiString ToAnsiString() const;

  // VarAsType: a new variant of the given type (varEmpty, varNull, the number kinds,
  // varDate, varCurrency, varBoolean, varDecimal, varOleStr, varString, varUString).
  Variant AsType(TVarType type) const;

  // Arrays. Indexes are checked against the bounds (EVariantBadIndexError).
  int ArrayDimCount() const;
  int ArrayLowBound(int dim) const;
  int ArrayHighBound(int dim) const;
  Variant GetElement(int i) const;
  Variant GetElement(int i, int j) const;
  void PutElement(int i, const Variant& value);
  void PutElement(int i, int j, const Variant& value);
  // Changes the high bound of the last dimension, keeping the elements.
  void ArrayRedim(int high);

  // Element proxy of v[i] for writing: v[i] = x.
  class PLATFORM_API ElementRef {
   public:
    ElementRef(Variant& owner, int index) : owner_(owner), index_(index) {}
    operator Variant() const { return owner_.GetElement(index_); }
    ElementRef& operator=(const Variant& v) {
      owner_.PutElement(index_, v);
      return *this;
    }
    ElementRef& operator=(const ElementRef& o) { return *this = Variant(o); }
    Variant Value() const { return owner_.GetElement(index_); }

   private:
    Variant& owner_;
    int index_;
  };
  ElementRef operator[](int i) { return ElementRef(*this, i); }
  Variant operator[](int i) const { return GetElement(i); }

  Variant operator-() const;
  Variant& operator+=(const Variant& o);
  Variant& operator-=(const Variant& o);
  Variant& operator*=(const Variant& o);
  Variant& operator/=(const Variant& o);

  friend PLATFORM_API bool operator==(const Variant& a, const Variant& b);
  friend PLATFORM_API std::partial_ordering operator<=>(const Variant& a, const Variant& b);
  friend PLATFORM_API Variant operator+(const Variant& a, const Variant& b);
  friend PLATFORM_API Variant operator-(const Variant& a, const Variant& b);
  friend PLATFORM_API Variant operator*(const Variant& a, const Variant& b);
  friend PLATFORM_API Variant operator/(const Variant& a, const Variant& b);

  // Mixed forms (v == 5, 1.5 < v, v + u"x"): the other operand becomes a Variant, so
  // the built-in operators over the conversions never compete.
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, Variant> && std::constructible_from<Variant, const T&>)
  friend bool operator==(const Variant& a, const T& b) {
    return a == Variant(b);
  }
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, Variant> && std::constructible_from<Variant, const T&>)
  friend std::partial_ordering operator<=>(const Variant& a, const T& b) {
    return a <=> Variant(b);
  }
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, Variant> && std::constructible_from<Variant, const T&>)
  friend Variant operator+(const Variant& a, const T& b) { return a + Variant(b); }
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, Variant> && std::constructible_from<Variant, const T&>)
  friend Variant operator+(const T& a, const Variant& b) { return Variant(a) + b; }
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, Variant> && std::constructible_from<Variant, const T&>)
  friend Variant operator-(const Variant& a, const T& b) { return a - Variant(b); }
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, Variant> && std::constructible_from<Variant, const T&>)
  friend Variant operator-(const T& a, const Variant& b) { return Variant(a) - b; }
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, Variant> && std::constructible_from<Variant, const T&>)
  friend Variant operator*(const Variant& a, const T& b) { return a * Variant(b); }
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, Variant> && std::constructible_from<Variant, const T&>)
  friend Variant operator*(const T& a, const Variant& b) { return Variant(a) * b; }
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, Variant> && std::constructible_from<Variant, const T&>)
  friend Variant operator/(const Variant& a, const T& b) { return a / Variant(b); }
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, Variant> && std::constructible_from<Variant, const T&>)
  friend Variant operator/(const T& a, const Variant& b) { return Variant(a) / b; }

  // Raw access for the conversion code.
  union Data {
    int16_t VSmallint;
    int32_t VInteger;
    float VSingle;
    double VDouble;
    int64_t VCurrency;  // value x 10 000
    double VDate;
    int16_t VBoolean;  // 0 or -1
    int8_t VShortInt;
    uint8_t VByte;
    uint16_t VWord;
    uint32_t VLongWord;
    int64_t VInt64;
    uint64_t VUInt64;
    DECIMAL VDecimal;
  };
  const Data& RawData() const { return d_; }

 private:
  TVarType vt_ = varEmpty;
  Data d_{.VInt64 = 0};
  std::shared_ptr<Detail::VarHeap> heap_;  // texts and arrays; arrays copy on write

  friend class VariantAccess;
};

namespace Variants {

// Type code with the flags, its low 12 bits, and the tests.
PLATFORM_API TVarType VarType(const Variant& v);
PLATFORM_API bool VarIsType(const Variant& v, TVarType type);
PLATFORM_API bool VarIsType(const Variant& v, std::initializer_list<TVarType> types);
PLATFORM_API bool VarIsNull(const Variant& v);
PLATFORM_API bool VarIsEmpty(const Variant& v);
// Empty or Null.
PLATFORM_API bool VarIsClear(const Variant& v);
PLATFORM_API bool VarIsArray(const Variant& v);
// Integer kinds, Single, Double, Currency, Decimal (not Boolean, not Date).
PLATFORM_API bool VarIsNumeric(const Variant& v);
PLATFORM_API bool VarIsOrdinal(const Variant& v);  // integer kinds and Boolean
PLATFORM_API bool VarIsFloat(const Variant& v);    // Single, Double, Currency, Decimal
PLATFORM_API bool VarIsStr(const Variant& v);      // varOleStr, varString, varUString

// "Empty", "Null", "Integer", "UnicodeString", ...; arrays "Array of Byte".
PLATFORM_API UnicodeString VarTypeAsText(TVarType type);

// Empty and Null give ""; numbers FloatToStr with the current separator; dates
// DateTimeToStr; Booleans "True"/"False"; currency CurrToStr; arrays raise
// EVariantTypeCastError. The Def forms give def for Empty and for Null.
PLATFORM_API UnicodeString VarToStr(const Variant& v);
PLATFORM_API UnicodeString VarToStrDef(const Variant& v, const UnicodeString& def);
PLATFORM_API UnicodeString VarToWideStr(const Variant& v);
PLATFORM_API UnicodeString VarToWideStrDef(const Variant& v, const UnicodeString& def);

PLATFORM_API Variant VarAsType(const Variant& v, TVarType type);
PLATFORM_API Variant VariantCast(const Variant& v, TVarType type);
PLATFORM_API Variant VarFromDateTime(const TDateTime& dt);
PLATFORM_API TDateTime VarToDateTime(const Variant& v);
PLATFORM_API Variant VarDecimalCreate(uint64_t magnitude, Byte scale, bool negative, uint32_t hi32 = 0);

PLATFORM_API TVariantRelationship VarCompareValue(const Variant& a, const Variant& b);
PLATFORM_API bool VarSameValue(const Variant& a, const Variant& b);

PLATFORM_API Variant Null();
PLATFORM_API Variant Unassigned();

// Arrays. bounds are {low, high} pairs, one per dimension (one or two dimensions); the
// element type is varVariant or a number, date, Boolean or text kind.
PLATFORM_API Variant VarArrayCreate(std::initializer_list<int> bounds, TVarType elemType);
PLATFORM_API Variant VarArrayCreate(const int* bounds, int boundsCount, TVarType elemType);
// A varVariant array 0..n-1 of the values.
PLATFORM_API Variant VarArrayOf(std::initializer_list<Variant> values);
PLATFORM_API Variant VarArrayOf(const Variant* values, int count);
PLATFORM_API int VarArrayDimCount(const Variant& v);  // 0 for a non-array
PLATFORM_API int VarArrayLowBound(const Variant& v, int dim);
PLATFORM_API int VarArrayHighBound(const Variant& v, int dim);
PLATFORM_API Variant VarArrayGet(const Variant& v, std::initializer_list<int> indices);
PLATFORM_API void VarArrayPut(Variant& v, const Variant& value, std::initializer_list<int> indices);
PLATFORM_API void VarArrayRedim(Variant& v, int high);
// The element storage of a number array (bytes for varByte); a varVariant array gives
// Variant*. The pointer stays valid until Unlock or the next change of the variant;
// a copy taken while locked shares what is written through it until either changes.
PLATFORM_API void* VarArrayLock(Variant& v);
PLATFORM_API void VarArrayUnlock(Variant& v);
// A one-dimensional varByte array to bytes (low to high bound); raises
// EVariantTypeCastError for other values.
PLATFORM_API TBytes VarToBytes(const Variant& v);
PLATFORM_API Variant BytesToVar(const TBytes& bytes);

}  // namespace Variants

using namespace Variants;

}  // namespace System
