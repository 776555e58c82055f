/*
 * Implements a value that carries its kind at run time, with conversions, comparison, arithmetic
 * and arrays of one or two dimensions. The kind tag tells whether the value sits in the inline
 * data or in a reference-counted heap block of text or array elements; copies share that block,
 * and array writers unshare it first. Comparison and arithmetic sort both operands into coarse
 * groups, then use exact integers for integer and currency pairs and floating point for other
 * numbers. The array flag has to be tested before the masked kind, because a masked array looks
 * like a plain value of its element kind.
 */
#include "platform/rtl/Rtl_variant.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/rtl/Rtl_intparse.h"
#include "platform/rtl/Rtl_numbers.h"

namespace System {

namespace Detail {

// Heap part of a Variant: the text of a text kind, or the elements of an array.
struct VarHeap {
  UnicodeString Wide;  // varUString, varOleStr
  AnsiString Ansi;     // varString
};

// An array's heap part (texts keep to the smaller VarHeap).
struct VarArrayHeap : VarHeap {
  TVarType ElemType = varEmpty;
  int Dims = 0;
  // Both ends are inclusive, and High may be Low - 1 for a dimension without elements. With Dims
  // at 1 just the first entry counts.
  TVarArrayBound Bounds[2];
  // ElemSize(ElemType) decides which store is in use: zero means Items, anything else means Raw.
  // Both are laid out with the last dimension varying fastest.
  std::vector<Variant> Items;  // varVariant and text elements
  std::vector<uint8_t> Raw;    // fixed-size elements
  // While this is above zero ArrayRedim refuses to run, because it would replace the storage whose
  // address VarArrayLock handed out.
  int LockCount = 0;
};

}  // namespace Detail

using Detail::VarArrayHeap;
using Detail::VarHeap;
using Sysutils::EVariantBadIndexError;
using Sysutils::EVariantBadVarTypeError;
using Sysutils::EVariantError;
using Sysutils::EVariantInvalidOpError;
using Sysutils::EVariantOverflowError;
using Sysutils::EVariantTypeCastError;

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

bool IsTextType(TVarType t) { return t == varOleStr || t == varString || t == varUString; }

// Boolean is left out on purpose of this test; callers that let it count as a number add
// varBoolean themselves.
bool IsIntType(TVarType t) {
  switch (t) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varUInt64:
      return true;
    default:
      return false;
  }
}

// Currency and Decimal count as float kinds here, a date does not, so VarIsNumeric and VarIsFloat
// are false for dates.
bool IsFloatType(TVarType t) { return t == varSingle || t == varDouble || t == varCurrency || t == varDecimal; }

// Size of a fixed-size array element; 0 for kinds held as Variants.
size_t ElemSize(TVarType t) {
  switch (t) {
    case varShortInt:
    case varByte:
      return 1;
    case varSmallint:
    case varWord:
    case varBoolean:
      return 2;
    case varInteger:
    case varLongWord:
    case varSingle:
      return 4;
    case varDouble:
    case varCurrency:
    case varDate:
    case varInt64:
    case varUInt64:
      return 8;
    case varDecimal:
      return 16;
    default:
      return 0;
  }
}

bool ValidElemType(TVarType t) { return ElemSize(t) != 0 || t == varVariant || IsTextType(t); }

[[noreturn]] void CastError(TVarType from, TVarType to) {
  throw EVariantTypeCastError(u"Could not convert variant of type (" + VarTypeAsText(from) + u") into type (" +
                              VarTypeAsText(to) + u")");
}

[[noreturn]] void OverflowError(TVarType from, TVarType to) {
  throw EVariantOverflowError(u"Overflow while converting variant of type (" + VarTypeAsText(from) +
                              u") into type (" + VarTypeAsText(to) + u")");
}

[[noreturn]] void InvalidOp() { throw EVariantInvalidOpError(u"Invalid variant operation"); }

// Exact up to n = 38, the largest power of ten an i128 can hold. Zero or a negative n gives 1.
i128 Pow10(int n) {
  i128 r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

// q rounded from num / den (den > 0), halves to even.
i128 DivRoundEven(i128 num, i128 den) {
  i128 q = num / den;
  i128 r = num % den;
  if (r < 0) r = -r;
  i128 twice = r * 2;
  // The step away from zero takes its sign from num, since q may be 0: -6 / 10 gives q = 0 and
  // must become -1. On a tie an even q stays, so 25 / 10 gives 2 and 35 / 10 gives 4.
  if (twice > den || (twice == den && (q % 2) != 0)) q += num < 0 ? -1 : 1;
  return q;
}

// Works from the floor, so negative ties also end on the even neighbour: -2.5 has floor -3 and
// diff 0.5, -3 is odd, and the result is -2. An infinity passes through unchanged.
double RoundHalfEven(double x) {
  double f = std::floor(x);
  double diff = x - f;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
  return f;
}

u128 DecimalMagnitude(const DECIMAL& d) { return (u128(d.Hi32) << 64) | u128(d.Lo64); }
bool DecimalNegative(const DECIMAL& d) { return (d.sign & DECIMAL_NEG) != 0; }

// The magnitude must fit 96 bits, as higher bits are cut off by the cast to Hi32. Zero is stored
// without a sign, so there is no negative zero from here.
DECIMAL MakeDecimal(u128 magnitude, int scale, bool negative) {
  DECIMAL d;
  d.Lo64 = uint64_t(magnitude);
  d.Hi32 = uint32_t(magnitude >> 64);
  d.scale = Byte(scale);
  d.sign = negative && magnitude != 0 ? DECIMAL_NEG : 0;
  return d;
}

constexpr u128 kDecimalMax = (u128(1) << 96) - 1;

// Drops trailing fractional zeros.
void NormalizeDecimal(u128& m, int& scale) {
  // Turns 1500 at scale 3 into 15 at scale 1. A zero magnitude runs down to scale 0, which lets
  // DecimalText recognise it as the single digit 0.
  while (scale > 0 && m % 10 == 0) {
    m /= 10;
    --scale;
  }
}

UnicodeString DecimalText(const DECIMAL& d, WideChar sep) {
  u128 m = DecimalMagnitude(d);
  int scale = d.scale;
  NormalizeDecimal(m, scale);
  std::u16string digits;
  do {
    digits.insert(digits.begin(), char16_t(u'0' + int(m % 10)));
    m /= 10;
  } while (m != 0);
  while (int(digits.size()) <= scale) digits.insert(digits.begin(), u'0');
  // The padding above guarantees a digit before the separator: 5 at scale 2 grows to 005 and then
  // becomes 0.05.
  if (scale > 0) digits.insert(digits.size() - size_t(scale), 1, sep);
  bool zero = digits == u"0";
  if (DecimalNegative(d) && !zero) digits.insert(digits.begin(), u'-');
  return UnicodeString(digits);
}

// [blanks][sign]digits[sep digits][blanks] as a decimal (no exponent).
bool ParseDecimal(std::u16string_view s, WideChar sep, DECIMAL& out) {
  size_t i = 0, n = s.size();
  while (i < n && s[i] == u' ') ++i;
  while (n > i && s[n - 1] == u' ') --n;
  bool neg = false;
  if (i < n && (s[i] == u'-' || s[i] == u'+')) neg = s[i++] == u'-';
  u128 m = 0;
  int scale = 0, digits = 0;
  bool frac = false;
  for (; i < n; ++i) {
    char16_t c = s[i];
    if (c == sep && !frac) {
      frac = true;
      continue;
    }
    if (c < u'0' || c > u'9') return false;
    ++digits;
    if (frac) {
      if (scale == 28) continue;  // beyond the precision of the record
      ++scale;
    }
    m = m * 10 + unsigned(c - u'0');
    // Checked after each digit, so m stays below 2^96 on entry to the next round and the
    // multiplication by ten cannot overflow the 128 bits.
    if (m > kDecimalMax) return false;
  }
  // A lone sign or separator ends here, while "5." and ".5" both pass with one digit.
  if (digits == 0) return false;
  NormalizeDecimal(m, scale);
  out = MakeDecimal(m, scale, neg);
  return true;
}

// A number text: an integer by the Val rules, else a float by FormatSettings.
struct TextNumber {
  bool IsInt = false;
  i128 Int = 0;
  double Float = 0.0;
};

bool ParseNumber(const UnicodeString& text, TextNumber& out) {
  int64_t iv = 0;
  if (Detail::ValInteger(text.view(), iv, false)) {
    out.IsInt = true;
    out.Int = iv;
    out.Float = double(iv);
    return true;
  }
  double f = 0.0;
  if (Sysutils::TryStrToFloat(text, f)) {
    out.IsInt = false;
    out.Float = f;
    return true;
  }
  return false;
}

// Case and surrounding blanks are ignored. On false the out parameter is left as it was, and
// callers go on to other readings.
bool ParseBoolText(const UnicodeString& text, bool& out) {
  UnicodeString t = text.Trim().LowerCase();
  if (t == u"true") {
    out = true;
    return true;
  }
  if (t == u"false") {
    out = false;
    return true;
  }
  return false;
}

// Meant for integer kinds alone: any other kind falls into the defaults and would get the range of
// an unsigned 64-bit value.
i128 RangeMin(TVarType t) {
  switch (t) {
    case varShortInt: return -128;
    case varSmallint: return -32768;
    case varInteger: return std::numeric_limits<int32_t>::min();
    case varInt64: return std::numeric_limits<int64_t>::min();
    default: return 0;  // unsigned kinds
  }
}

i128 RangeMax(TVarType t) {
  switch (t) {
    case varShortInt: return 127;
    case varByte: return 255;
    case varSmallint: return 32767;
    case varWord: return 65535;
    case varInteger: return std::numeric_limits<int32_t>::max();
    case varLongWord: return std::numeric_limits<uint32_t>::max();
    case varInt64: return std::numeric_limits<int64_t>::max();
    default: return std::numeric_limits<uint64_t>::max();
  }
}

}  // namespace

// A raw accessor for the helpers below.
class VariantAccess {
 public:
  // Strips the array and reference flags, so an array of bytes answers varByte. Test IsArray
  // before trusting the result as the kind of a plain value.
  static TVarType Base(const Variant& v) { return v.vt_ & varTypeMask; }
  static const Variant::Data& D(const Variant& v) { return v.d_; }
  static Variant Make(TVarType t, const Variant::Data& d) {
    Variant r;
    r.vt_ = t;
    r.d_ = d;
    return r;
  }
  static Variant MakeText(const UnicodeString& s) {
    Variant r;
    r.vt_ = varUString;
    r.heap_ = std::make_shared<VarHeap>();
    r.heap_->Wide = s;
    return r;
  }
  static Variant MakeAnsi(const AnsiString& s) {
    Variant r;
    r.vt_ = varString;
    r.heap_ = std::make_shared<VarHeap>();
    r.heap_->Ansi = s;
    return r;
  }
  // Needs a Variant whose kind has a heap block; for inline kinds heap_ is empty and there is
  // nothing to dereference.
  static const VarHeap& Heap(const Variant& v) { return *v.heap_; }
  // The array storage, unshared first (arrays copy on write).
  static VarArrayHeap& MutableArray(Variant& v) {
    if (!v.IsArray()) throw EVariantInvalidOpError(u"Variant is not an array");
    // Another owner means the block is visible through other Variants, so the whole array is
    // cloned before a write. References obtained from Array() before this call may then name the
    // old block.
    if (v.heap_.use_count() > 1)
      v.heap_ = std::make_shared<VarArrayHeap>(static_cast<const VarArrayHeap&>(*v.heap_));
    return static_cast<VarArrayHeap&>(*v.heap_);
  }
  static const VarArrayHeap& Array(const Variant& v) {
    if (!v.IsArray()) throw EVariantInvalidOpError(u"Variant is not an array");
    return static_cast<const VarArrayHeap&>(*v.heap_);
  }
  // Kind and block are set together, since the casts in Array and MutableArray rely on the array
  // flag meaning a VarArrayHeap. The shared pointer remembers the type it was made with, so
  // destruction through the base is correct without a virtual destructor.
  static void SetHeap(Variant& v, TVarType t, std::shared_ptr<VarHeap> h) {
    v.vt_ = t;
    v.heap_ = std::move(h);
  }
};

namespace {

using VA = VariantAccess;

// The integer value of an integer kind or a Boolean.
i128 IntOf(const Variant& v) {
  const Variant::Data& d = VA::D(v);
  switch (VA::Base(v)) {
    case varSmallint: return d.VSmallint;
    case varInteger: return d.VInteger;
    case varShortInt: return d.VShortInt;
    case varByte: return d.VByte;
    case varWord: return d.VWord;
    case varLongWord: return d.VLongWord;
    case varInt64: return d.VInt64;
    case varUInt64: return d.VUInt64;
    // True counts as -1, so True + 1 gives 0. Kinds not listed, Empty among them, read as 0.
    case varBoolean: return d.VBoolean != 0 ? -1 : 0;
    default: return 0;
  }
}

UnicodeString TextOf(const Variant& v) {
  TVarType t = VA::Base(v);
  // Ansi text is the one kind kept in the other member; reading Wide for it would give an empty
  // string.
  if (t == varString) return UnicodeString(VA::Heap(v).Ansi);
  return VA::Heap(v).Wide;
}

double DecimalToDouble(const DECIMAL& d) {
  long double x = (long double)DecimalMagnitude(d) / (long double)Pow10(d.scale);
  return double(DecimalNegative(d) ? -x : x);
}

// Value of a text, Float or integer kind as an integer of the target kind (not range checked yet).
i128 ToInt128(const Variant& v, TVarType target) {
  TVarType t = VA::Base(v);
  const Variant::Data& d = VA::D(v);
  auto fromDouble = [&](double x) -> i128 {
    // NaN and huge values have to be refused before the cast, which is undefined for them. The
    // limit of 1.9e19 lies just above the largest uint64_t; CheckedInt applies the exact range
    // afterwards.
    if (std::isnan(x)) OverflowError(v.VType(), target);
    double r = RoundHalfEven(x);
    if (r < -1.9e19 || r > 1.9e19) OverflowError(v.VType(), target);
    return i128(r);
  };
  if (v.IsArray()) CastError(v.VType(), target);
  switch (t) {
    case varEmpty: return 0;
    case varSingle: return fromDouble(d.VSingle);
    case varDouble: return fromDouble(d.VDouble);
    case varDate: return fromDouble(d.VDate);
    case varCurrency: return DivRoundEven(d.VCurrency, 10000);
    case varDecimal: {
      // The magnitude has no sign, so it is rounded first and negated afterwards; rounding to even
      // is symmetric, which makes both orders agree.
      i128 q = DivRoundEven(i128(DecimalMagnitude(d.VDecimal)), Pow10(d.VDecimal.scale));
      return DecimalNegative(d.VDecimal) ? -q : q;
    }
    case varOleStr:
    case varString:
    case varUString: {
      UnicodeString s = TextOf(v);
      // Texts above the signed 64-bit range, such as 18446744073709551615, would otherwise be read
      // as a double and lose digits.
      if (target == varUInt64) {
        uint64_t u = 0;
        if (Sysutils::TryStrToUInt64(s, u)) return u;
      }
      TextNumber num;
      if (ParseNumber(s, num)) return num.IsInt ? num.Int : fromDouble(num.Float);
      CastError(v.VType(), target);
    }
    default:
      if (IsIntType(t) || t == varBoolean) return IntOf(v);
      CastError(v.VType(), target);
  }
}

// Rounding happens before the range test: 255.4 fits varByte as 255, while 255.5 rounds to 256 and
// raises the overflow error.
i128 CheckedInt(const Variant& v, TVarType target) {
  i128 r = ToInt128(v, target);
  if (r < RangeMin(target) || r > RangeMax(target)) OverflowError(v.VType(), target);
  return r;
}

// Casts without a check, so the value must already lie in the range of t. The unused bytes of the
// data stay zero.
Variant MakeInt(TVarType t, i128 value) {
  Variant::Data d{.VInt64 = 0};
  switch (t) {
    case varSmallint: d.VSmallint = int16_t(value); break;
    case varInteger: d.VInteger = int32_t(value); break;
    case varShortInt: d.VShortInt = int8_t(value); break;
    case varByte: d.VByte = uint8_t(value); break;
    case varWord: d.VWord = uint16_t(value); break;
    case varLongWord: d.VLongWord = uint32_t(value); break;
    case varInt64: d.VInt64 = int64_t(value); break;
    case varUInt64: d.VUInt64 = uint64_t(value); break;
    default: break;
  }
  return VA::Make(t, d);
}

Variant MakeCurrency(int64_t val) {
  Variant::Data d{.VInt64 = 0};
  d.VCurrency = val;
  return VA::Make(varCurrency, d);
}

Variant MakeDecimalVariant(const DECIMAL& dec) {
  Variant::Data d{.VInt64 = 0};
  d.VDecimal = dec;
  return VA::Make(varDecimal, d);
}

// Goes through 15 significant decimal digits, which hides binary noise: 0.1 prints as
// 1.00000000000000e-01, gives m = 10^14 at scale 15, and normalizes to 1 at scale 1. The from kind
// serves the error text alone.
DECIMAL DoubleToDecimal(double x, TVarType from) {
  if (!std::isfinite(x)) OverflowError(from, varDecimal);
  if (x == 0.0) return DECIMAL{};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));  // d.dddddddddddddde+XX
  u128 m = 0;
  const char* p = buf;
  // Taking digits alone steps over the decimal point, whatever character the C locale prints for
  // it.
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') m = m * 10 + unsigned(*p - '0');
  int exp = std::atoi(p + 1);
  int scale = 14 - exp;
  // Large values have a negative scale, which the record cannot hold, so the zeros are written
  // into m: 2.5e20 starts at scale -6 and is multiplied by ten six times.
  while (scale < 0) {
    m *= 10;
    ++scale;
    if (m > kDecimalMax) OverflowError(from, varDecimal);
  }
  if (scale > 28) {
    m = u128(DivRoundEven(i128(m), Pow10(scale - 28)));
    scale = 28;
  }
  NormalizeDecimal(m, scale);
  return MakeDecimal(m, scale, x < 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction.

Variant::Variant(const Variant& o) = default;
// The source is reset to Empty because its heap block is gone; a text or array kind left behind
// would lead later calls to an empty pointer.
Variant::Variant(Variant&& o) noexcept : vt_(o.vt_), d_(o.d_), heap_(std::move(o.heap_)) { o.vt_ = varEmpty; }
Variant& Variant::operator=(const Variant& o) = default;
Variant& Variant::operator=(Variant&& o) noexcept {
  // Without this test a self-move would end by setting its own kind to Empty and lose the value.
  if (this != &o) {
    vt_ = o.vt_;
    d_ = o.d_;
    heap_ = std::move(o.heap_);
    o.vt_ = varEmpty;
  }
  return *this;
}
Variant::~Variant() = default;

// True is stored as -1, the COM convention, and IntOf gives the same number.
Variant::Variant(bool v) : vt_(varBoolean) { d_.VBoolean = v ? -1 : 0; }
Variant::Variant(char v) : vt_(varShortInt) { d_.VShortInt = int8_t(v); }
Variant::Variant(signed char v) : vt_(varShortInt) { d_.VShortInt = v; }
Variant::Variant(unsigned char v) : vt_(varByte) { d_.VByte = v; }
Variant::Variant(short v) : vt_(varSmallint) { d_.VSmallint = v; }
Variant::Variant(unsigned short v) : vt_(varWord) { d_.VWord = v; }
Variant::Variant(int v) : vt_(varInteger) { d_.VInteger = v; }
Variant::Variant(unsigned v) : vt_(varLongWord) { d_.VLongWord = v; }
Variant::Variant(long v) : vt_(varInt64) { d_.VInt64 = v; }
Variant::Variant(unsigned long v) : vt_(varUInt64) { d_.VUInt64 = v; }
Variant::Variant(long long v) : vt_(varInt64) { d_.VInt64 = v; }
Variant::Variant(unsigned long long v) : vt_(varUInt64) { d_.VUInt64 = v; }
Variant::Variant(float v) : vt_(varSingle) { d_.VSingle = v; }
Variant::Variant(double v) : vt_(varDouble) { d_.VDouble = v; }
Variant::Variant(long double v) : vt_(varDouble) { d_.VDouble = double(v); }
// Dates and currency are kept as their raw Val, a double and a count of 1/10 000, so no conversion
// or rounding takes place here.
Variant::Variant(const TDateTime& v) : vt_(varDate) { d_.VDate = v.Val; }
Variant::Variant(const Currency& v) : vt_(varCurrency) { d_.VCurrency = v.Val; }
Variant::Variant(const DECIMAL& v) : vt_(varDecimal) {
  // Conversions divide by Pow10(scale), so the limit also keeps that power exact within 128 bits.
  if (v.scale > 28) throw Sysutils::EVariantInvalidArgError(u"Decimal scale out of range (0..28)");
  d_.VDecimal = v;
}
Variant::Variant(const AnsiString& v) : Variant(VA::MakeAnsi(v)) {}
Variant::Variant(const UnicodeString& v) : vt_(varUString), heap_(std::make_shared<VarHeap>()) { heap_->Wide = v; }
Variant::Variant(UnicodeString&& v) : vt_(varUString), heap_(std::make_shared<VarHeap>()) {
  heap_->Wide = std::move(v);
}
Variant::Variant(const char* v) : Variant(VA::MakeAnsi(AnsiString(v))) {}
Variant::Variant(const WideChar* v) : Variant(VA::MakeText(UnicodeString(v))) {}
Variant::Variant(const TBytes& v) : Variant(BytesToVar(v)) {}

Variant Variant::Null() {
  Variant r;
  r.vt_ = varNull;
  return r;
}
Variant Variant::Unassigned() { return Variant(); }

// ---------------------------------------------------------------------------
// Conversions.

int64_t Variant::ToIntegerOf(TVarType target) const {
  if (vt_ == varNull) CastError(vt_, target);
  return int64_t(CheckedInt(*this, target));
}

// Separate from ToIntegerOf because the upper half of the unsigned range does not fit the int64_t
// returned there.
uint64_t Variant::ToUInt64() const {
  if (vt_ == varNull) CastError(vt_, varUInt64);
  return uint64_t(CheckedInt(*this, varUInt64));
}

bool Variant::ToBool() const {
  TVarType t = vt_ & varTypeMask;
  // Arrays are refused by the flag before the masked kind is used; an array of varByte would
  // otherwise be read as a single number.
  if (IsArray() || vt_ == varNull) CastError(vt_, varBoolean);
  if (IsTextType(t)) {
    UnicodeString s = TextOf(*this);
    bool b = false;
    // The words true and false are tried before numbers. A text that is neither, such as "yes",
    // raises the cast error instead of counting as false.
    if (ParseBoolText(s, b)) return b;
    TextNumber num;
    if (ParseNumber(s, num)) return num.IsInt ? num.Int != 0 : num.Float != 0.0;
    CastError(vt_, varBoolean);
  }
  switch (t) {
    case varEmpty: return false;
    case varSingle: return d_.VSingle != 0.0f;
    case varDouble: return d_.VDouble != 0.0;
    case varDate: return d_.VDate != 0.0;
    case varCurrency: return d_.VCurrency != 0;
    case varDecimal: return DecimalMagnitude(d_.VDecimal) != 0;
    default:
      if (IsIntType(t) || t == varBoolean) return IntOf(*this) != 0;
      CastError(vt_, varBoolean);
  }
}

double Variant::ToDouble() const {
  TVarType t = vt_ & varTypeMask;
  if (IsArray() || vt_ == varNull) CastError(vt_, varDouble);
  if (IsTextType(t)) {
    TextNumber num;
    if (ParseNumber(TextOf(*this), num)) return num.Float;
    CastError(vt_, varDouble);
  }
  switch (t) {
    case varEmpty: return 0.0;
    case varSingle: return d_.VSingle;
    case varDouble: return d_.VDouble;
    case varDate: return d_.VDate;
    case varCurrency: return double(d_.VCurrency) / 10000.0;
    case varDecimal: return DecimalToDouble(d_.VDecimal);
    default:
      if (IsIntType(t) || t == varBoolean) return double(IntOf(*this));
      CastError(vt_, varDouble);
  }
}

// A finite double beyond the float range raises, while an infinity or NaN is passed on as it is.
Variant::operator float() const {
  double x = ToDouble();
  if (std::isfinite(x) && std::fabs(x) > double(std::numeric_limits<float>::max())) OverflowError(vt_, varSingle);
  return float(x);
}

TDateTime Variant::ToDateTime() const {
  TVarType t = vt_ & varTypeMask;
  if (IsArray() || vt_ == varNull) CastError(vt_, varDate);
  if (t == varDate) return TDateTime(d_.VDate);
  if (IsTextType(t)) {
    UnicodeString s = TextOf(*this);
    TDateTime dt;
    // The date reading goes first; a text that is no date may still be a number, which is then
    // taken as the raw date value.
    if (Sysutils::TryStrToDateTime(s, dt)) return dt;
    TextNumber num;
    if (ParseNumber(s, num)) return TDateTime(num.Float);
    CastError(vt_, varDate);
  }
  try {
    return TDateTime(ToDouble());
  } catch (const EVariantTypeCastError&) {
    CastError(vt_, varDate);
  }
}

Currency Variant::ToCurrency() const {
  TVarType t = vt_ & varTypeMask;
  if (IsArray() || vt_ == varNull) CastError(vt_, varCurrency);
  // Largest magnitude of a currency value, in 1/10 000.
  const i128 maxVal = std::numeric_limits<int64_t>::max();
  switch (t) {
    case varEmpty: return Currency();
    case varCurrency: return Currency::FromVal(d_.VCurrency);
    case varDecimal: {
      // A 96-bit magnitude times 10000 needs at most 110 bits, so the product fits. 1.00005
      // becomes 1000050000 / 100000 = 10000.5, a tie that goes to the even 10000, which is 1.0000.
      i128 q = DivRoundEven(i128(DecimalMagnitude(d_.VDecimal)) * 10000, Pow10(d_.VDecimal.scale));
      if (q > maxVal) OverflowError(vt_, varCurrency);
      return Currency::FromVal(int64_t(DecimalNegative(d_.VDecimal) ? -q : q));
    }
    case varSingle:
    case varDouble:
    case varDate: {
      Currency c;
      if (!Sysutils::TryFloatToCurr(ToDouble(), c)) OverflowError(vt_, varCurrency);
      return c;
    }
    default:
      break;
  }
  if (IsTextType(t)) {
    Currency c;
    if (Sysutils::TryStrToCurr(TextOf(*this), c)) return c;
    TextNumber num;
    if (ParseNumber(TextOf(*this), num)) {  // hexadecimal integers
      // A text that is a number but was refused as currency gets the overflow error; the cast
      // error below is kept for texts that are no number at all.
      if (!num.IsInt || num.Int * 10000 > maxVal || num.Int * 10000 < -maxVal - 1) OverflowError(vt_, varCurrency);
      return Currency::FromVal(int64_t(num.Int * 10000));
    }
    CastError(vt_, varCurrency);
  }
  if (IsIntType(t) || t == varBoolean) {
    // The product is formed in 128 bits, so even the largest 64-bit value can be scaled first and
    // compared with the limits afterwards.
    i128 v = IntOf(*this) * 10000;
    if (v > maxVal || v < -maxVal - 1) OverflowError(vt_, varCurrency);
    return Currency::FromVal(int64_t(v));
  }
  CastError(vt_, varCurrency);
}

// Gives a view into the heap block without a copy, or nullptr for other kinds, Ansi text included.
// The pointer lasts only as long as some Variant still holds that block.
const UnicodeString* Variant::WideText() const {
  return (vt_ == varUString || vt_ == varOleStr) && heap_ ? &heap_->Wide : nullptr;
}

// Null raises here, whereas VarToStr turns it into an empty text. Empty gives an empty text in
// both.
UnicodeString Variant::ToUnicodeString() const {
  if (vt_ == varNull) CastError(vt_, varUString);
  return VarToStr(*this);
}

AnsiString Variant::ToAnsiString() const {
  if (vt_ == varNull) CastError(vt_, varString);
  // Returned directly, so Ansi text avoids a round trip through UTF-16.
  if (vt_ == varString) return heap_->Ansi;
  return AnsiString(VarToStr(*this));
}

Variant Variant::AsType(TVarType type) const {
  // Flags are refused, so this method cannot turn a value into an array or a reference.
  if (type & ~varTypeMask) throw EVariantBadVarTypeError(u"Invalid variant type");
  // Asking for the present kind is a plain copy that shares the heap block. It stands before the
  // Null test, so Null to Null succeeds.
  if (type == vt_) return *this;
  if (type == varEmpty) return Variant();
  if (type == varNull) return Null();
  if (vt_ == varNull || IsArray()) CastError(vt_, type);
  switch (type) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varUInt64:
      return MakeInt(type, CheckedInt(*this, type));
    case varSingle:
      return Variant(float(*this));
    case varDouble:
      return Variant(ToDouble());
    case varDate:
      return Variant(ToDateTime());
    case varCurrency:
      return Variant(ToCurrency());
    case varBoolean:
      return Variant(ToBool());
    case varDecimal: {
      TVarType t = vt_ & varTypeMask;
      if (t == varEmpty) return MakeDecimalVariant(DECIMAL{});
      if (IsIntType(t) || t == varBoolean) {
        i128 v = IntOf(*this);
        // Integers and currency are rebuilt from their exact integer instead of passing through a
        // double. Currency 12.5 is held as 125000 at scale 4 and ends as 125 at scale 1.
        return MakeDecimalVariant(MakeDecimal(u128(v < 0 ? -v : v), 0, v < 0));
      }
      if (t == varCurrency) {
        i128 v = d_.VCurrency;
        u128 m = u128(v < 0 ? -v : v);
        int scale = 4;
        NormalizeDecimal(m, scale);
        return MakeDecimalVariant(MakeDecimal(m, scale, v < 0));
      }
      if (IsTextType(t)) {
        DECIMAL dec;
        // Read digit by digit to keep up to 96 bits of precision. Texts it refuses, for example
        // those with an exponent, fall through to the double route with its 15 digits.
        if (ParseDecimal(TextOf(*this).view(), Sysutils::FormatSettings.DecimalSeparator, dec))
          return MakeDecimalVariant(dec);
      }
      return MakeDecimalVariant(DoubleToDecimal(ToDouble(), vt_));
    }
    case varOleStr: {
      Variant r = VA::MakeText(ToUnicodeString());
      // MakeText tags its result varUString, so the text is put back under the varOleStr tag with
      // a block of its own.
      VA::SetHeap(r, varOleStr, std::make_shared<VarHeap>(VA::Heap(r)));
      return r;
    }
    case varUString:
      return VA::MakeText(ToUnicodeString());
    case varString:
      return VA::MakeAnsi(ToAnsiString());
    default:
      CastError(vt_, type);
  }
}

// ---------------------------------------------------------------------------
// Arrays.

namespace {

// Builds the array block for VarArrayCreate, VarArrayOf and BytesToVar. Numeric elements start as
// zero bytes, texts as empty texts and Variants as Empty.
Variant MakeArray(const TVarArrayBound* bounds, int dimCount, TVarType elemType) {
  if (dimCount < 1 || dimCount > 2)
    throw Sysutils::EVariantArrayCreateError(u"Variant arrays have one or two dimensions");
  if (!ValidElemType(elemType)) throw EVariantBadVarTypeError(u"Invalid variant array element type");
  auto h = std::make_shared<VarArrayHeap>();
  h->ElemType = elemType;
  h->Dims = dimCount;
  size_t count = 1;
  for (int k = 0; k < dimCount; ++k) {
    // High = Low - 1 is accepted and gives a count of zero; this is how VarArrayOf and BytesToVar
    // represent no elements.
    if (bounds[k].High < bounds[k].Low - 1)
      throw Sysutils::EVariantArrayCreateError(u"Invalid variant array bounds");
    h->Bounds[k] = bounds[k];
    count *= size_t(int64_t(bounds[k].High) - bounds[k].Low + 1);
  }
  if (size_t sz = ElemSize(elemType)) {
    h->Raw.assign(count * sz, 0);
  } else if (IsTextType(elemType)) {
    // The elements are copies of one empty text and share its heap block. That works because PutAt
    // replaces an element instead of changing its text in place.
    Variant empty = elemType == varString ? VA::MakeAnsi(AnsiString()) : Variant(UnicodeString()).AsType(elemType);
    h->Items.assign(count, empty);
  } else {
    h->Items.resize(count);
  }
  Variant r;
  VA::SetHeap(r, TVarType(varArray | elemType), std::move(h));
  return r;
}

size_t FlatIndex(const VarArrayHeap& h, const int* idx, int n) {
  // Must match before the loop, which reads Bounds[k] for each index and has just two entries to
  // read.
  if (n != h.Dims) throw EVariantBadIndexError(u"Variant array index count does not match its dimensions");
  size_t flat = 0;
  for (int k = 0; k < n; ++k) {
    const TVarArrayBound& b = h.Bounds[k];
    if (idx[k] < b.Low || idx[k] > b.High) {
      UnicodeString msg = u"Variant array index out of bounds (";
      msg += UnicodeString(idx[k]) + u")";
      throw EVariantBadIndexError(msg);
    }
    // The last index moves fastest. With bounds 0..1 and 1..3, index (1, 2) gives 0 * 2 + 1 = 1,
    // then 1 * 3 + 1 = 4.
    flat = flat * size_t(int64_t(b.High) - b.Low + 1) + size_t(idx[k] - b.Low);
  }
  return flat;
}

Variant GetAt(const Variant& v, const int* idx, int n) {
  const VarArrayHeap& h = VA::Array(v);
  size_t flat = FlatIndex(h, idx, n);
  if (size_t sz = ElemSize(h.ElemType)) {
    Variant::Data d{.VInt64 = 0};
    // Copies the element's bytes to the start of the data, which relies on each member beginning
    // there. Zeroing first leaves no stray bytes behind a shorter element.
    std::memcpy(&d, h.Raw.data() + flat * sz, sz);
    return VA::Make(h.ElemType, d);
  }
  return h.Items[flat];
}

// Stores one element after converting it to the element kind. An array can be an element only of a
// varVariant array, because AsType refuses arrays for other kinds.
void PutAt(Variant& v, const Variant& value, const int* idx, int n) {
  const VarArrayHeap& ro = VA::Array(v);
  size_t flat = FlatIndex(ro, idx, n);
  TVarType et = ro.ElemType;
  Variant stored = et == varVariant ? value : value.AsType(et);  // may raise: the array is unchanged
  // Fetched after stored exists: when an array is put into itself, stored holds a second
  // reference, so the block is cloned here and the element receives the old one instead of forming
  // a cycle.
  VarArrayHeap& h = VA::MutableArray(v);
  if (size_t sz = ElemSize(et)) {
    std::memcpy(h.Raw.data() + flat * sz, &VA::D(stored), sz);
  } else {
    h.Items[flat] = std::move(stored);
  }
}

}  // namespace

int Variant::ArrayDimCount() const { return IsArray() ? VA::Array(*this).Dims : 0; }

// Dimensions count from 1, so dim 1 reads Bounds[0]. A value that is no array raises here, while
// ArrayDimCount answers 0 for it.
int Variant::ArrayLowBound(int dim) const {
  const VarArrayHeap& h = VA::Array(*this);
  if (dim < 1 || dim > h.Dims) throw EVariantBadIndexError(u"Variant array dimension out of range");
  return h.Bounds[dim - 1].Low;
}

int Variant::ArrayHighBound(int dim) const {
  const VarArrayHeap& h = VA::Array(*this);
  if (dim < 1 || dim > h.Dims) throw EVariantBadIndexError(u"Variant array dimension out of range");
  return h.Bounds[dim - 1].High;
}

Variant Variant::GetElement(int i) const { return GetAt(*this, &i, 1); }
Variant Variant::GetElement(int i, int j) const {
  int idx[2] = {i, j};
  return GetAt(*this, idx, 2);
}
void Variant::PutElement(int i, const Variant& value) { PutAt(*this, value, &i, 1); }
void Variant::PutElement(int i, int j, const Variant& value) {
  int idx[2] = {i, j};
  PutAt(*this, value, idx, 2);
}

// Changes the upper bound of the last dimension, keeping the elements whose indices remain and
// giving new ones the same defaults as MakeArray.
void Variant::ArrayRedim(int high) {
  VarArrayHeap& h = VA::MutableArray(*this);
  if (h.LockCount > 0) throw EVariantInvalidOpError(u"Variant array is locked");
  TVarArrayBound& last = h.Bounds[h.Dims - 1];
  // Low - 1 is allowed and empties the dimension.
  if (high < last.Low - 1) throw EVariantBadIndexError(u"Invalid variant array bounds");
  size_t outer = h.Dims == 2 ? size_t(int64_t(h.Bounds[0].High) - h.Bounds[0].Low + 1) : 1;
  size_t oldInner = size_t(int64_t(last.High) - last.Low + 1);
  size_t newInner = size_t(int64_t(high) - last.Low + 1);
  size_t sz = ElemSize(h.ElemType);
  size_t unit = sz ? sz : 1;
  // Copies row by row because the row length changes: going from 2 x 3 to 2 x 2, element (1, 0)
  // moves from position 3 to 2. For Raw the unit is the element size in bytes, for Items it is 1.
  auto regrid = [&](auto& store, auto fill) {
    std::remove_reference_t<decltype(store)> fresh(outer * newInner * unit, fill);
    for (size_t o = 0; o < outer; ++o)
      for (size_t k = 0; k < std::min(oldInner, newInner) * unit; ++k)
        fresh[o * newInner * unit + k] = store[o * oldInner * unit + k];
    store.swap(fresh);
  };
  if (sz) regrid(h.Raw, uint8_t(0));
  else {
    Variant fill = IsTextType(h.ElemType) ? Variant(UnicodeString()).AsType(h.ElemType) : Variant();
    regrid(h.Items, fill);
  }
  // Set last, so an allocation that fails while building the new store leaves the bounds matching
  // the old one.
  last.High = high;
}

// ---------------------------------------------------------------------------
// Comparison.

namespace {

enum class Kind { Empty, Null, Int, Float, Currency, Decimal, Date, Text, Array, Other };

// Sorts a value into the group that comparison and arithmetic branch on. Boolean falls under Int,
// which makes it behave as 0 or -1 in both.
Kind KindOf(const Variant& v) {
  if (v.IsArray()) return Kind::Array;
  TVarType t = v.VType() & varTypeMask;
  if (t == varEmpty) return Kind::Empty;
  if (t == varNull) return Kind::Null;
  if (IsIntType(t) || t == varBoolean) return Kind::Int;
  if (t == varSingle || t == varDouble) return Kind::Float;
  if (t == varCurrency) return Kind::Currency;
  if (t == varDecimal) return Kind::Decimal;
  if (t == varDate) return Kind::Date;
  if (IsTextType(t)) return Kind::Text;
  return Kind::Other;
}

template <class T>
TVariantRelationship Rel(const T& a, const T& b) {
  if (a < b) return vrLessThan;
  if (b < a) return vrGreaterThan;
  if (a == b) return vrEqual;
  return vrNotEqual;  // NaN
}

TVariantRelationship CompareTexts(const UnicodeString& a, const UnicodeString& b) {
  int c = a.Compare(b);
  return c < 0 ? vrLessThan : (c > 0 ? vrGreaterThan : vrEqual);
}

// Both numbers (Empty counts as the integer 0).
TVariantRelationship CompareNumbers(const Variant& a, const Variant& b) {
  Kind ka = KindOf(a), kb = KindOf(b);
  auto exactInt = [](Kind k) { return k == Kind::Int || k == Kind::Empty; };
  // Comparing in 128 bits keeps mixed signs right: the largest UInt64 is greater than the Int64
  // value -1.
  if (exactInt(ka) && exactInt(kb)) return Rel(IntOf(a), IntOf(b));
  // Integers and currency compare exactly in 1/10 000.
  auto scaled = [](const Variant& v, Kind k) -> i128 {
    // Integer 3 becomes 30000 and is found less than currency 3.0001, held as 30001. A 64-bit
    // value times 10000 fits easily.
    return k == Kind::Currency ? i128(VA::D(v).VCurrency) : IntOf(v) * 10000;
  };
  if ((exactInt(ka) || ka == Kind::Currency) && (exactInt(kb) || kb == Kind::Currency))
    return Rel(scaled(a, ka), scaled(b, kb));
  if (ka == Kind::Decimal || kb == Kind::Decimal) {
    // One Decimal side moves both sides to long double, which is not exact for every 96-bit
    // magnitude.
    auto ld = [](const Variant& v) -> long double {
      if (KindOf(v) != Kind::Decimal) return (long double)v.ToDouble();
      const DECIMAL& d = VA::D(v).VDecimal;
      long double x = (long double)DecimalMagnitude(d) / (long double)Pow10(d.scale);
      return DecimalNegative(d) ? -x : x;
    };
    return Rel(ld(a), ld(b));
  }
  return Rel(a.ToDouble(), b.ToDouble());
}

// A number (or Empty) against a text.
TVariantRelationship CompareNumberText(const Variant& num, const Variant& text, bool numFirst) {
  UnicodeString s = TextOf(text);
  TVariantRelationship r;
  TextNumber tn;
  TDateTime dt;
  bool b = false;
  // The readings are tried in order: number, then date or Boolean word where the other operand has
  // that kind, and last a comparison of the two as texts. So True against "1" compares -1 with 1.
  if (ParseNumber(s, tn)) {
    Variant n = tn.IsInt ? MakeInt(varInt64, tn.Int) : Variant(tn.Float);
    r = CompareNumbers(num, n);
  } else if (KindOf(num) == Kind::Date && Sysutils::TryStrToDateTime(s, dt)) {
    r = Rel(VA::D(num).VDate, dt.Val);
  } else if ((VA::Base(num) == varBoolean) && ParseBoolText(s, b)) {
    r = Rel(IntOf(num), i128(b ? -1 : 0));
  } else {
    r = CompareTexts(VarToStr(num), s);
  }
  // The result so far puts the number first. For "10" against 9 it compared 9 with 10 and found
  // less, which is turned to greater. Equal and not-equal need no change.
  if (!numFirst) {
    if (r == vrLessThan) r = vrGreaterThan;
    else if (r == vrGreaterThan) r = vrLessThan;
  }
  return r;
}

TVariantRelationship CompareArrays(const Variant& a, const Variant& b) {
  const VarArrayHeap& ha = VA::Array(a);
  const VarArrayHeap& hb = VA::Array(b);
  // Shared storage is equal without a look at its elements, so even a NaN inside does not make
  // copies differ.
  if (&ha == &hb) return vrEqual;
  if (ha.Dims != hb.Dims) return vrNotEqual;
  for (int k = 0; k < ha.Dims; ++k)
    if (ha.Bounds[k].Low != hb.Bounds[k].Low || ha.Bounds[k].High != hb.Bounds[k].High) return vrNotEqual;
  const TVarArrayBound& b0 = ha.Bounds[0];
  // A vector gets a dummy second dimension 0..0, so the inner loop runs once per element.
  const TVarArrayBound b1 = ha.Dims == 2 ? ha.Bounds[1] : TVarArrayBound{0, 0};
  for (int i = b0.Low; i <= b0.High; ++i)
    for (int j = b1.Low; j <= b1.High; ++j) {
      Variant x = ha.Dims == 2 ? a.GetElement(i, j) : a.GetElement(i);
      Variant y = ha.Dims == 2 ? b.GetElement(i, j) : b.GetElement(i);
      // Nested arrays recurse through VarCompareValue. The result is just equal or not equal;
      // arrays have no order.
      if (VarCompareValue(x, y) != vrEqual) return vrNotEqual;
    }
  return vrEqual;
}

}  // namespace

bool operator==(const Variant& a, const Variant& b) { return VarCompareValue(a, b) == vrEqual; }

std::partial_ordering operator<=>(const Variant& a, const Variant& b) {
  switch (VarCompareValue(a, b)) {
    case vrEqual: return std::partial_ordering::equivalent;
    case vrLessThan: return std::partial_ordering::less;
    case vrGreaterThan: return std::partial_ordering::greater;
    // Pairs without an order, such as Null and a number, end here, so <, <=, > and >= are all
    // false for them.
    default: return std::partial_ordering::unordered;
  }
}

// ---------------------------------------------------------------------------
// Arithmetic.

namespace {

enum class Op { Add, Sub, Mul, Div };

bool IsWide64(const Variant& v) {
  TVarType t = VA::Base(v);
  return t == varInt64 || t == varUInt64;
}

// A text operand of an arithmetic operation as a number.
Variant NumericOperand(const Variant& v) {
  Kind k = KindOf(v);
  if (k == Kind::Text) {
    TextNumber tn;
    if (!ParseNumber(TextOf(v), tn)) CastError(v.VType(), varDouble);
    // The kind is chosen by size so that a small number in a text does not widen the result: "5"
    // is an Integer, "2147483648" an Int64.
    if (tn.IsInt) return MakeInt(tn.Int >= INT32_MIN && tn.Int <= INT32_MAX ? varInteger : varInt64, tn.Int);
    return Variant(tn.Float);
  }
  if (k == Kind::Empty) return Variant(0);
  if (k == Kind::Other) InvalidOp();
  return v;
}

// Picks the narrowest kind allowed. 2147483647 + 1 becomes Int64, but a 64-bit operand keeps the
// result from shrinking to Integer. UInt64 is used only when an operand had it and Int64 is too
// small.
Variant IntResult(i128 r, bool wide, bool anyUnsigned64) {
  if (!wide && r >= INT32_MIN && r <= INT32_MAX) return MakeInt(varInteger, r);
  if (r >= INT64_MIN && r <= INT64_MAX) return MakeInt(varInt64, r);
  if (anyUnsigned64 && r >= 0 && r <= i128(UINT64_MAX)) return MakeInt(varUInt64, r);
  throw EVariantOverflowError(u"Variant integer overflow");
}

Variant Arith(const Variant& a0, const Variant& b0, Op op) {
  Kind ka0 = KindOf(a0), kb0 = KindOf(b0);
  // Tested before Null, so an array with Null raises instead of giving Null.
  if (ka0 == Kind::Array || kb0 == Kind::Array) InvalidOp();
  if (ka0 == Kind::Null || kb0 == Kind::Null) return Variant::Null();
  // Plus joins texts when both sides are text, or one is text and the other Empty: "2" + "3" is
  // "23", while "2" + 3 goes on to the numbers and gives 5.
  if (op == Op::Add && (ka0 == Kind::Text || kb0 == Kind::Text) &&
      (ka0 == Kind::Text || ka0 == Kind::Empty) && (kb0 == Kind::Text || kb0 == Kind::Empty)) {
    // The result stays Ansi only if no wide text takes part; otherwise both sides are joined as
    // Unicode.
    bool ansi = (ka0 == Kind::Empty || VA::Base(a0) == varString) && (kb0 == Kind::Empty || VA::Base(b0) == varString);
    if (ansi) {
      AnsiString s = ka0 == Kind::Empty ? AnsiString() : VA::Heap(a0).Ansi;
      if (kb0 != Kind::Empty) s += VA::Heap(b0).Ansi;
      return VA::MakeAnsi(s);
    }
    UnicodeString s = ka0 == Kind::Empty ? UnicodeString() : TextOf(a0);
    if (kb0 != Kind::Empty) s += TextOf(b0);
    return VA::MakeText(s);
  }
  // The kinds are taken again below, because a text operand has now become an integer or a double.
  Variant a = NumericOperand(a0), b = NumericOperand(b0);
  Kind ka = KindOf(a), kb = KindOf(b);
  // Division gives a Double for every pair that gets here, so 7 / 2 is 3.5 and integers are not
  // divided as integers.
  if (op == Op::Div) {
    double y = b.ToDouble();
    if (y == 0.0) throw Sysutils::EZeroDivide(u"Floating point division by zero");
    return Variant(a.ToDouble() / y);
  }
  if (ka == Kind::Date || kb == Kind::Date) {
    double x = a.ToDouble(), y = b.ToDouble();
    switch (op) {
      case Op::Add: return Variant(TDateTime(x + y));
      // The difference of two dates is a plain number of days; a date less a number is again a
      // date.
      case Op::Sub: return ka == Kind::Date && kb == Kind::Date ? Variant(x - y) : Variant(TDateTime(x - y));
      default: return Variant(x * y);
    }
  }
  if (ka == Kind::Int && kb == Kind::Int) {
    i128 x = IntOf(a), y = IntOf(b);
    // Two 64-bit factors can exceed even 128 bits, so the size is estimated before multiplying.
    // The limit is a little above the UInt64 range, and IntResult makes the exact decision.
    if (op == Op::Mul && std::fabs((long double)x * (long double)y) > 1.9e19L)
      throw EVariantOverflowError(u"Variant integer overflow");
    i128 r = op == Op::Add ? x + y : (op == Op::Sub ? x - y : x * y);
    bool u64 = VA::Base(a) == varUInt64 || VA::Base(b) == varUInt64;
    return IntResult(r, IsWide64(a) || IsWide64(b), u64);
  }
  if ((ka == Kind::Currency || ka == Kind::Int) && (kb == Kind::Currency || kb == Kind::Int)) {
    i128 x = ka == Kind::Currency ? i128(VA::D(a).VCurrency) : IntOf(a) * 10000;
    i128 y = kb == Kind::Currency ? i128(VA::D(b).VCurrency) : IntOf(b) * 10000;
    // Both operands are already scaled by 10000, so the estimate has to come before x * y, which
    // may not fit 128 bits. The exact limit is tested after rounding.
    if (op == Op::Mul && std::fabs((long double)x * (long double)y / 10000.0L) > 9.3e18L)
      throw EVariantOverflowError(u"Variant currency overflow");
    // The product carries the scale twice and loses it once: 1.5 * 2.5 is 15000 * 25000 / 10000 =
    // 37500, that is 3.75.
    i128 r = op == Op::Add ? x + y : (op == Op::Sub ? x - y : DivRoundEven(x * y, 10000));
    if (r < INT64_MIN || r > INT64_MAX) throw EVariantOverflowError(u"Variant currency overflow");
    return MakeCurrency(int64_t(r));
  }
  // Pairs with a Float or Decimal operand are computed in double, so a Decimal result does not
  // stay Decimal.
  double x = a.ToDouble(), y = b.ToDouble();
  return Variant(op == Op::Add ? x + y : (op == Op::Sub ? x - y : x * y));
}

}  // namespace

Variant operator+(const Variant& a, const Variant& b) { return Arith(a, b, Op::Add); }
Variant operator-(const Variant& a, const Variant& b) { return Arith(a, b, Op::Sub); }
Variant operator*(const Variant& a, const Variant& b) { return Arith(a, b, Op::Mul); }
Variant operator/(const Variant& a, const Variant& b) { return Arith(a, b, Op::Div); }

// The result is complete before it is assigned, so an operation that raises leaves the left side
// as it was.
Variant& Variant::operator+=(const Variant& o) { return *this = *this + o; }
Variant& Variant::operator-=(const Variant& o) { return *this = *this - o; }
Variant& Variant::operator*=(const Variant& o) { return *this = *this * o; }
Variant& Variant::operator/=(const Variant& o) { return *this = *this / o; }

Variant Variant::operator-() const {
  Kind k = KindOf(*this);
  if (k == Kind::Null) return *this;
  if (k == Kind::Decimal) {
    DECIMAL d = d_.VDecimal;
    // Decimals flip the sign bit because the subtraction below would pass through double and lose
    // digits. Zero gets no sign.
    d.sign = DecimalMagnitude(d) != 0 ? Byte(d.sign ^ DECIMAL_NEG) : 0;
    return Variant(d);
  }
  // Follows the rules of Arith: a text is negated as a number, Empty gives 0, and an array raises.
  return Variant(0) - *this;
}

// ---------------------------------------------------------------------------
// Free functions.

namespace Variants {

TVarType VarType(const Variant& v) { return v.VType(); }
bool VarIsType(const Variant& v, TVarType type) { return v.VType() == type; }
bool VarIsType(const Variant& v, std::initializer_list<TVarType> types) {
  for (TVarType t : types)
    if (v.VType() == t) return true;
  return false;
}
bool VarIsNull(const Variant& v) { return v.VType() == varNull; }
bool VarIsEmpty(const Variant& v) { return v.VType() == varEmpty; }
bool VarIsClear(const Variant& v) { return v.VType() == varEmpty || v.VType() == varNull; }
bool VarIsArray(const Variant& v) { return v.IsArray(); }
// Compares the full type including flags, so an array of integers is not numeric. Booleans and
// dates are not either.
bool VarIsNumeric(const Variant& v) {
  TVarType t = v.VType();
  return IsIntType(t) || IsFloatType(t);
}
bool VarIsOrdinal(const Variant& v) { return IsIntType(v.VType()) || v.VType() == varBoolean; }
bool VarIsFloat(const Variant& v) { return IsFloatType(v.VType()); }
bool VarIsStr(const Variant& v) { return IsTextType(v.VType()); }

UnicodeString VarTypeAsText(TVarType type) {
  UnicodeString base;
  switch (type & varTypeMask) {
    case varEmpty: base = u"Empty"; break;
    case varNull: base = u"Null"; break;
    case varSmallint: base = u"Smallint"; break;
    case varInteger: base = u"Integer"; break;
    case varSingle: base = u"Single"; break;
    case varDouble: base = u"Double"; break;
    case varCurrency: base = u"Currency"; break;
    case varDate: base = u"Date"; break;
    case varOleStr: base = u"OleStr"; break;
    case varDispatch: base = u"Dispatch"; break;
    case varError: base = u"Error"; break;
    case varBoolean: base = u"Boolean"; break;
    case varVariant: base = u"Variant"; break;
    case varUnknown: base = u"Unknown"; break;
    case varDecimal: base = u"Decimal"; break;
    case varShortInt: base = u"ShortInt"; break;
    case varByte: base = u"Byte"; break;
    case varWord: base = u"Word"; break;
    case varLongWord: base = u"LongWord"; break;
    case varInt64: base = u"Int64"; break;
    case varUInt64: base = u"UInt64"; break;
    case varString: base = u"String"; break;
    case varUString: base = u"UnicodeString"; break;
    default: {
      char buf[8];
      std::snprintf(buf, sizeof buf, "$%04X", unsigned(type & varTypeMask));
      base = UnicodeString(buf);
    }
  }
  // The prefixes are added from the inside out, so a reference to a byte array reads "Ref to Array
  // of Byte".
  if (type & varArray) base = u"Array of " + base;
  if (type & varByRef) base = u"Ref to " + base;
  return base;
}

UnicodeString VarToStr(const Variant& v) {
  if (v.IsArray()) CastError(v.VType(), varUString);
  const Variant::Data& d = v.RawData();
  TVarType t = v.VType();
  switch (t) {
    case varEmpty:
    case varNull:
      return UnicodeString();
    case varBoolean:
      return d.VBoolean ? u"True" : u"False";
    case varSingle:
      // Seven digits match what a float holds; as a double, 0.1f would show its tail as
      // 0.100000001.
      return Sysutils::FloatToStrF(d.VSingle, Sysutils::ffGeneral, 7, 0);
    case varDouble:
      return Sysutils::FloatToStr(d.VDouble);
    case varCurrency:
      return Sysutils::CurrToStr(Currency::FromVal(d.VCurrency));
    case varDate:
      return Sysutils::DateTimeToStr(TDateTime(d.VDate));
    case varDecimal:
      return DecimalText(d.VDecimal, Sysutils::FormatSettings.DecimalSeparator);
    // Apart from the other integers because the cast to long long would make values above the
    // Int64 maximum negative.
    case varUInt64:
      return UnicodeString((unsigned long long)d.VUInt64);
    default:
      if (IsIntType(t)) return UnicodeString((long long)IntOf(v));
      if (IsTextType(t)) return TextOf(v);
      CastError(t, varUString);
  }
}

// The default replaces both Null and Empty; an empty text is a value and is returned as it is.
UnicodeString VarToStrDef(const Variant& v, const UnicodeString& def) { return VarIsClear(v) ? def : VarToStr(v); }
UnicodeString VarToWideStr(const Variant& v) { return VarToStr(v); }
UnicodeString VarToWideStrDef(const Variant& v, const UnicodeString& def) { return VarToStrDef(v, def); }

Variant VarAsType(const Variant& v, TVarType type) { return v.AsType(type); }
Variant VariantCast(const Variant& v, TVarType type) { return v.AsType(type); }
Variant VarFromDateTime(const TDateTime& dt) { return Variant(dt); }
TDateTime VarToDateTime(const Variant& v) { return v.ToDateTime(); }

// Builds the value (hi32 * 2^64 + magnitude) / 10^scale, so magnitude 12345 at scale 2 is 123.45.
Variant VarDecimalCreate(uint64_t magnitude, Byte scale, bool negative, uint32_t hi32) {
  if (scale > 28) throw Sysutils::EVariantInvalidArgError(u"Decimal scale out of range (0..28)");
  DECIMAL d = MakeDecimal((u128(hi32) << 64) | magnitude, scale, negative);
  return Variant(d);
}

// The order of the tests matters: arrays and Null are settled before the pairs below, which assume
// plain values. Mixed text and number pairs pass the number first and say on which side it stood.
TVariantRelationship VarCompareValue(const Variant& a, const Variant& b) {
  Kind ka = KindOf(a), kb = KindOf(b);
  if (ka == Kind::Array || kb == Kind::Array)
    return ka == Kind::Array && kb == Kind::Array ? CompareArrays(a, b) : vrNotEqual;
  // Null equals Null and nothing else, and has no order against other values.
  if (ka == Kind::Null || kb == Kind::Null) return ka == kb ? vrEqual : vrNotEqual;
  if (ka == Kind::Other || kb == Kind::Other) return vrNotEqual;
  if (ka == Kind::Empty && kb == Kind::Empty) return vrEqual;
  if (ka == Kind::Text && kb == Kind::Text) return CompareTexts(TextOf(a), TextOf(b));
  // Empty acts as an empty text beside a text and as 0 beside a number.
  if (ka == Kind::Empty && kb == Kind::Text) return CompareTexts(UnicodeString(), TextOf(b));
  if (ka == Kind::Text && kb == Kind::Empty) return CompareTexts(TextOf(a), UnicodeString());
  if (ka == Kind::Text) return CompareNumberText(b, a, false);
  if (kb == Kind::Text) return CompareNumberText(a, b, true);
  return CompareNumbers(a, b);
}

bool VarSameValue(const Variant& a, const Variant& b) {
  // Stricter than ==: Integer 1 and Double 1.0 compare equal but are not the same value here.
  if (a.VType() != b.VType()) return false;
  return VarCompareValue(a, b) == vrEqual;
}

Variant Null() { return Variant::Null(); }
Variant Unassigned() { return Variant(); }

Variant VarArrayCreate(const int* bounds, int boundsCount, TVarType elemType) {
  if (boundsCount < 2 || boundsCount % 2 != 0)
    throw Sysutils::EVariantArrayCreateError(u"Variant array bounds come in low/high pairs");
  TVarArrayBound b[2];
  int dims = boundsCount / 2;
  // Has to precede the loop, since b has room for two pairs. The values {0, 1, 1, 3} describe two
  // rows with columns 1 to 3.
  if (dims > 2) throw Sysutils::EVariantArrayCreateError(u"Variant arrays have one or two dimensions");
  for (int k = 0; k < dims; ++k) b[k] = TVarArrayBound{bounds[2 * k], bounds[2 * k + 1]};
  return MakeArray(b, dims, elemType);
}

Variant VarArrayCreate(std::initializer_list<int> bounds, TVarType elemType) {
  return VarArrayCreate(bounds.begin(), int(bounds.size()), elemType);
}

Variant VarArrayOf(const Variant* values, int count) {
  // The indices start at 0; a count of 0 gives the bounds 0..-1 and an array without elements.
  TVarArrayBound b{0, count - 1};
  Variant r = MakeArray(&b, 1, varVariant);
  VarArrayHeap& h = VA::MutableArray(r);
  for (int i = 0; i < count; ++i) h.Items[size_t(i)] = values[i];
  return r;
}

Variant VarArrayOf(std::initializer_list<Variant> values) { return VarArrayOf(values.begin(), int(values.size())); }

int VarArrayDimCount(const Variant& v) { return v.ArrayDimCount(); }
int VarArrayLowBound(const Variant& v, int dim) { return v.ArrayLowBound(dim); }
int VarArrayHighBound(const Variant& v, int dim) { return v.ArrayHighBound(dim); }

Variant VarArrayGet(const Variant& v, std::initializer_list<int> indices) {
  return GetAt(v, indices.begin(), int(indices.size()));
}

void VarArrayPut(Variant& v, const Variant& value, std::initializer_list<int> indices) {
  PutAt(v, value, indices.begin(), int(indices.size()));
}

void VarArrayRedim(Variant& v, int high) { v.ArrayRedim(high); }

// Returns the first element's address: raw values for fixed-size kinds, Variant objects for the
// rest. Unsharing first keeps writes through it away from earlier copies. Locks nest, and each
// needs its own VarArrayUnlock before ArrayRedim works again.
void* VarArrayLock(Variant& v) {
  VarArrayHeap& h = VA::MutableArray(v);
  ++h.LockCount;
  if (ElemSize(h.ElemType)) return h.Raw.data();
  return h.Items.data();
}

void VarArrayUnlock(Variant& v) {
  VarArrayHeap& h = VA::MutableArray(v);
  if (h.LockCount == 0) throw EVariantInvalidOpError(u"Variant array is not locked");
  --h.LockCount;
}

TBytes VarToBytes(const Variant& v) {
  // The type must match exactly: an array of another kind or with two dimensions raises, and no
  // element is converted.
  if (v.VType() != (varArray | varByte) || v.ArrayDimCount() != 1) CastError(v.VType(), varArray | varByte);
  const VarArrayHeap& h = VA::Array(v);
  return TBytes(h.Raw.data(), int(h.Raw.size()));
}

Variant BytesToVar(const TBytes& bytes) {
  TVarArrayBound b{0, bytes.Length() - 1};
  Variant r = MakeArray(&b, 1, varByte);
  // Skipped for no bytes, where data() need not point to anything. The array built has low bound
  // 0.
  if (bytes.Length() > 0) std::memcpy(VA::MutableArray(r).Raw.data(), bytes.data(), size_t(bytes.Length()));
  return r;
}

}  // namespace Variants

}  // namespace System
