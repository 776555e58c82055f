/*
 * Converts Variants to and from numbers, dates, texts, SQL literals and tagged texts. The
 * conversions that report success as a bool switch on the base type code and refuse arrays, and
 * the forms with a default or an exception build on them. Empty and Null count as 0 for integers
 * and booleans but as a failure for doubles, currencies, dates and display texts. Display texts
 * follow the regional decimal separator, while SQL literals use a dot. VarToVStr and VStrToVar
 * form a pair: a type code written by one must be understood by the other.
 */
#include "base/Btl_str_variantutilities.h"

#include <cmath>
#include <string>

#include "base/Btl_datetimeutilities.h"
#include "base/Btl_str_csetdecimalseparator.h"
#include "base/Btl_str_utilitiesw.h"
#include "base/Btl_str_utilitiesw2.h"

namespace BTL {

namespace {

using System::AnsiString;
using System::TVarType;
using System::WideChar;
namespace SU = System::Sysutils;
namespace SV = System::Variants;

// The mask drops the array flag, so an array of integers has the same code as one integer. Callers
// that need a single value must test IsScalar as well.
TVarType Code(const Variant& v) { return TVarType(v.VType() & System::varTypeMask); }

bool IsStringCode(TVarType c) { return c == System::varOleStr || c == System::varString || c == System::varUString; }

bool IsScalar(const Variant& v) { return !v.IsArray(); }

// Integer texts: optional sign and decimal digits, blanks around them allowed.
bool IsWholeIntegerText(const UnicodeString& text) {
  const auto& s = text.str();
  size_t b = 0, e = s.size();
  auto blank = [](char16_t c) { return System::iswspace(c) != 0; };
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  // At most one sign is skipped. A sign alone leaves b == e and fails like an empty text; "+ 5"
  // and "$1F" fail in the digit loop.
  if (b < e && (s[b] == u'+' || s[b] == u'-')) ++b;
  if (b == e) return false;
  for (size_t i = b; i < e; ++i)
    if (s[i] < u'0' || s[i] > u'9') return false;
  return true;
}

// --- decimals ---------------------------------------------------------------

unsigned __int128 Magnitude(const System::DECIMAL& d) {
  // The 96-bit magnitude is joined from its upper 32 and lower 64 bits. The cast comes first,
  // since shifting a 32-bit value by 64 is undefined.
  return (static_cast<unsigned __int128>(d.Hi32) << 64) | d.Lo64;
}

// A zero can carry the sign bit; testing the magnitude avoids the text "-0".
bool IsNegative(const System::DECIMAL& d) { return (d.sign & System::DECIMAL_NEG) != 0 && Magnitude(d) != 0; }

// The exact value: digits, the separator before the last scale digits, a minus sign.
UnicodeString DecimalText(const System::DECIMAL& d, WideChar separator) {
  unsigned __int128 m = Magnitude(d);
  std::u16string digits;
  // The loop runs at least once, so 0 gives "0" and not an empty text.
  do {
    digits.insert(digits.begin(), char16_t(u'0' + int(m % 10)));
    m /= 10;
  } while (m != 0);
  const size_t scale = d.scale;
  if (scale > 0) {
    // Pads until one digit stands before the separator: magnitude 5 with scale 2 has one digit,
    // gets 2 + 1 - 1 = 2 zeros, and "005" becomes "0.05". Trailing zeros stay, so 1250 with scale
    // 2 gives "12.50".
    if (digits.size() <= scale) digits.insert(digits.begin(), scale + 1 - digits.size(), u'0');
    digits.insert(digits.end() - std::ptrdiff_t(scale), char16_t(separator));
  }
  if (IsNegative(d)) digits.insert(digits.begin(), u'-');
  return UnicodeString(digits.c_str(), int(digits.size()));
}

bool DecimalIsWhole(const System::DECIMAL& d) {
  // p becomes 10 to the power of scale, and a remainder means a fraction: with scale 2, 1200 % 100
  // is 0 and whole, 1250 % 100 is 50 and not. Scales up to 28 fit easily into 128 bits.
  unsigned __int128 p = 1;
  for (int i = 0; i < d.scale; ++i) p *= 10;
  return Magnitude(d) % p == 0;
}

UnicodeString Decimal64(__int64 v) { return SU::IntToStr(static_cast<long long>(v)); }
UnicodeString DecimalU64(unsigned __int64 v) { return SU::UIntToStr(static_cast<unsigned long long>(v)); }

// The text of an Int64 or UInt64 variant.
UnicodeString Text64(const Variant& v) {
  // Unsigned values need their own path: above 9223372036854775807 the signed reading would turn
  // negative.
  return Code(v) == System::varUInt64 ? DecimalU64(v.RawData().VUInt64) : Decimal64(v.RawData().VInt64);
}

UnicodeString IntText(int v) {
  UnicodeString s;
  s.sprintf(u"%i", v);
  return s;
}

// FloatToStr with "." whatever the regional settings say.
UnicodeString FloatToStrDot(double v) {
  // Must exist before FloatToStr runs, which reads the global separator. With a comma, 1.5 would
  // become "1,5" and split into two items in an SQL list.
  CSetDecimalSeparator dot('.');
  return SU::FloatToStr(System::Extended(v));
}

[[noreturn]] void ThrowConvert(const char* message) { throw System::Sysutils::EConvertError(UnicodeString(message)); }

// The value convert finds, else def.
template <class T>
T OrDefault(bool (*convert)(const Variant&, T&), const Variant& value, T def) {
  // v is read only if convert succeeded. T also selects the converter where one name has several
  // overloads, as ToInt64 has for int64_t and __int64.
  T v;
  return convert(value, v) ? v : def;
}

}  // namespace

// ---------------------------------------------------------------------------

bool IsNullOrEmpty(const Variant& value) {
  return value.VType() == System::varEmpty || value.VType() == System::varNull;
}

bool IsIntType(const Variant& value) {
  const TVarType c = Code(value);
  switch (c) {
    case System::varSmallint:
    case System::varInteger:
    case System::varInt64:
      return true;
    case System::varDecimal:
      // A decimal counts as an integer if its fraction is zero, so 12.00 passes and 12.50 doesn't.
      return DecimalIsWhole(value.RawData().VDecimal);
    default:
      // The text goes to the overload for strings, so this is no endless recursion.
      return IsStringCode(c) && IsIntType(value.ToUnicodeString());
  }
}

bool IsFloatType(const Variant& value) {
  const TVarType c = Code(value);
  switch (c) {
    case System::varSmallint:
    case System::varInteger:
    case System::varSingle:
    case System::varDouble:
    case System::varCurrency:
    case System::varDecimal:
    case System::varInt64:
      return true;
    default:
      return IsStringCode(c) && IsDouble(value.ToUnicodeString());
  }
}

bool IsStringType(const Variant& value) { return IsStringCode(Code(value)); }

// ---------------------------------------------------------------------------

bool ToInt(const Variant& value, int& result) {
  if (!IsScalar(value)) return false;
  const TVarType c = Code(value);
  switch (c) {
    case System::varEmpty:
    case System::varNull:
      result = 0;
      return true;
    case System::varSmallint:
    case System::varInteger:
    case System::varSingle:
    case System::varDouble:
    case System::varCurrency:
    case System::varBoolean:
    case System::varByte:
    case System::varLongWord:
    case System::varDecimal:
      result = int(value.ToIntegerOf(System::varInteger));
      return true;
    case System::varInt64:
    case System::varUInt64:
      // Keeps the low 32 bits instead of failing: 4294967301 becomes 5. Callers that need the full
      // value use ToInt64.
      result = static_cast<int>(static_cast<uint32_t>(value.ToIntegerOf(System::varInt64)));
      return true;
    default:
      if (IsStringCode(c)) {
        const UnicodeString text = value.ToUnicodeString();
        // The check runs first and limits texts to decimal digits with an optional sign, so "2.5"
        // and "$1F" are refused whatever the text overload accepts.
        return IsWholeIntegerText(text) && BTL::ToInt(text, result);
      }
      return false;
  }
}

bool ToInt64(const Variant& value, int64_t& result) {
  if (!IsScalar(value)) return false;
  const TVarType c = Code(value);
  switch (c) {
    case System::varEmpty:
    case System::varNull:
      result = 0;
      return true;
    case System::varSmallint:
    case System::varInteger:
    case System::varSingle:
    case System::varDouble:
    case System::varCurrency:
    case System::varBoolean:
    case System::varByte:
    case System::varLongWord:
      result = value.ToIntegerOf(System::varInteger);
      return true;
    case System::varDecimal:
    case System::varInt64:
    case System::varUInt64:
      // Decimals are asked for 64 bits here, unlike in ToInt, so 5000000000 fits.
      result = value.ToIntegerOf(System::varInt64);
      return true;
    default:
      if (IsStringCode(c)) {
        const UnicodeString text = value.ToUnicodeString();
        return IsWholeIntegerText(text) && BTL::StrToInt64(text, result);
      }
      return false;
  }
}

// int64_t and __int64 are distinct types here, and a reference to one can't bind to the other. The
// local copy bridges them, and result changes only on success.
bool ToInt64(const Variant& value, __int64& result) {
  int64_t v;
  if (!ToInt64(value, v)) return false;
  result = v;
  return true;
}

// Follows the integer rules: 2 and "2" are true, Null is false, and the text "true" is refused
// because it is no integer.
bool ToBool(const Variant& value, bool& result) {
  int v;
  if (!ToInt(value, v)) return false;
  result = v != 0;
  return true;
}

bool VarToDouble(const Variant& value, double& result) {
  if (!IsScalar(value)) return false;
  const TVarType c = Code(value);
  switch (c) {
    case System::varSmallint:
    case System::varInteger:
    case System::varSingle:
    case System::varDouble:
    case System::varCurrency:
    case System::varDate:
    case System::varBoolean:
    case System::varByte:
    case System::varInt64:
    case System::varUInt64:
    case System::varDecimal:
      result = value.ToDouble();
      return true;
    // Empty and Null land here and fail, unlike in ToInt, so VarToDoubleDef returns its default
    // for them.
    default:
      return IsStringCode(c) && BTL::ToDouble(value.ToUnicodeString(), result);
  }
}

bool VarWithUnitToDouble(const Variant& value, double& result) {
  // Only texts can carry a unit; other values take the plain conversion.
  if (IsStringType(value) && IsScalar(value)) return ValueWithUnitToDouble(value.ToUnicodeString(), result);
  return VarToDouble(value, result);
}

bool VarToCurrency(const Variant& value, Currency& result) {
  if (!IsScalar(value)) return false;
  const TVarType c = Code(value);
  switch (c) {
    case System::varSmallint:
    case System::varInteger:
    case System::varBoolean:
    case System::varByte:
      // Whole numbers go in directly, without the detour through double that the next group takes.
      result = Currency(int(value.ToIntegerOf(System::varInteger)));
      return true;
    case System::varSingle:
    case System::varDouble:
    case System::varInt64:
    case System::varUInt64:
    case System::varDecimal:
      result = SU::FloatToCurr(System::Extended(value.ToDouble()));
      return true;
    case System::varCurrency:
      // Taken over as Currency, so the fixed four decimals don't pass through binary floating
      // point.
      result = value.ToCurrency();
      return true;
    default:
      if (IsStringCode(c)) {
        double d;
        if (!BTL::ToDouble(value.ToUnicodeString(), d)) return false;
        result = SU::FloatToCurr(System::Extended(d));
        return true;
      }
      return false;
  }
}

bool VarToDateTime(const Variant& value, TDateTime& result) {
  if (!IsScalar(value)) return false;
  const TVarType c = Code(value);
  switch (c) {
    case System::varSmallint:
    case System::varInteger:
    case System::varBoolean:
    case System::varByte:
      // The number counts days from 1899-12-30, the zero of TDateTime; 1 is the day after.
      result = TDateTime(double(value.ToIntegerOf(System::varInteger)));
      return true;
    case System::varSingle:
    case System::varDouble:
    case System::varCurrency:
    case System::varInt64:
    case System::varUInt64:
    case System::varDecimal:
      result = TDateTime(value.ToDouble());
      return true;
    case System::varDate:
      result = SV::VarToDateTime(value);
      return true;
    default:
      if (IsStringCode(c)) {
        const UnicodeString text = value.ToUnicodeString();
        double d;
        // Numbers are tried before dates, so "45000" is read as a day count and never as a date
        // text.
        if (BTL::ToDouble(text, d)) {
          result = TDateTime(d);
          return true;
        }
        const TDateTime dt = BTL::StrToDateTime(text);
        // 0.0 counts as a failed parse, which means a text for 1899-12-30 00:00 is refused too.
        if (double(dt) == 0.0) return false;
        result = dt;
        return true;
      }
      return false;
  }
}

bool VarToStr(const Variant& value, UnicodeString& result) {
  if (!IsScalar(value)) return false;
  const TVarType c = Code(value);
  if (c == System::varDate) {
    // Only the date is written; the time of day is lost in this text.
    result = SU::DateToStr(value.ToDateTime());
    return true;
  }
  if (IsStringCode(c)) {
    result = value.ToUnicodeString();
    return true;
  }
  switch (c) {
    case System::varInt64:
    case System::varUInt64:
      result = Text64(value);
      return true;
    case System::varDecimal:
      // Uses the regional separator, as FloatToStr does below, so all numbers shown to the user
      // look alike.
      result = DecimalText(value.RawData().VDecimal, SU::FormatSettings.DecimalSeparator);
      return true;
    case System::varSmallint:
    case System::varInteger:
      result = IntText(int(value.ToIntegerOf(System::varInteger)));
      return true;
    case System::varSingle:
    case System::varDouble:
    case System::varCurrency:
      result = SU::FloatToStr(System::Extended(value.ToDouble()));
      return true;
    // Empty, Null and booleans are among the types that end here, so VarToStrDef gives its default
    // for them.
    default:
      return false;
  }
}

bool VarToSqlValue(const Variant& value, UnicodeString& result) {
  // Cleared first, so a refused value leaves an empty text and not an old literal.
  result = UnicodeString();
  if (!IsScalar(value)) return false;
  const TVarType c = Code(value);
  if (IsNullOrEmpty(value)) {
    result = u"NULL";
    return true;
  }
  if (IsStringCode(c)) {
    // A quote inside the text must be doubled, or it would end the literal: O'Neil becomes
    // 'O''Neil'.
    result = UnicodeString(u"'") + SQLValueDelim(value.ToUnicodeString()) + u"'";
    return true;
  }
  switch (c) {
    case System::varInt64:
    case System::varUInt64:
      result = Text64(value);
      return true;
    case System::varBoolean:
      // Read from the raw field because a true Variant boolean is stored as -1, while the literal
      // must be 1.
      result = value.RawData().VBoolean != 0 ? u"1" : u"0";
      return true;
    case System::varSmallint:
    case System::varInteger:
    case System::varShortInt:
    case System::varByte:
    case System::varWord:
    case System::varLongWord:
      // Goes through 64 bits because a LongWord can reach 4294967295, which an int can't hold.
      result = Decimal64(value.ToIntegerOf(System::varInt64));
      return true;
    case System::varDecimal:
      // A fixed dot instead of the regional separator; the digits stay exact, as no double is
      // involved.
      result = DecimalText(value.RawData().VDecimal, u'.');
      return true;
    case System::varSingle:
    case System::varDouble:
    case System::varCurrency: {
      const double d = value.ToDouble();
      // SQL has no literal for NaN or the infinities; the database would store NULL.
      result = std::isfinite(d) ? FloatToStrDot(d) : UnicodeString(u"NULL");
      return true;
    }
    case System::varDate:
      // A date literal: compared with DATE columns, so the time of day is dropped.
      result = GetSQLDateString(value.ToDateTime(), true);
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------

int ToIntDef(const Variant& value, int def) { return OrDefault<int>(ToInt, value, def); }

// The explicit type picks the __int64 overload of ToInt64.
__int64 ToInt64Def(const Variant& value, __int64 def) { return OrDefault<__int64>(ToInt64, value, def); }

bool ToBoolDef(const Variant& value, bool def) { return OrDefault<bool>(ToBool, value, def); }

double VarToDoubleDef(const Variant& value, double def) { return OrDefault<double>(VarToDouble, value, def); }

double ToDoubleDef(const Variant& value, double def) { return VarToDoubleDef(value, def); }

Currency VarToCurrencyDef(const Variant& value, Currency def) { return OrDefault<Currency>(VarToCurrency, value, def); }

TDateTime VarToDateTimeDef(const Variant& value, TDateTime def) { return OrDefault<TDateTime>(VarToDateTime, value, def); }

UnicodeString VarToStrDef(const Variant& value, const UnicodeString& def) { return OrDefault<UnicodeString>(VarToStr, value, def); }

UnicodeString ToStrDef(const Variant& value, const UnicodeString& def) { return VarToStrDef(value, def); }

int ToInt(const Variant& value) {
  int v;
  // Throws only where the bool form fails, so Null gives 0 here as well.
  if (!ToInt(value, v)) ThrowConvert("Variant-To-Int-Convert-Error, invalid type.");
  return v;
}

__int64 ToInt64(const Variant& value) {
  __int64 v;
  if (!ToInt64(value, v)) ThrowConvert("Variant-To-Int64-Convert-Error, invalid type.");
  return v;
}

UnicodeString VarToSqlValue(const Variant& value) {
  UnicodeString s;
  VarToSqlValue(value, s);
  return s;
}

// The cast names the exact constructor type, so the value stays 64 bits wide.
Variant ToVariant(__int64 value) { return Variant(static_cast<long long>(value)); }

// ---------------------------------------------------------------------------

int Compare(const Variant& a, const Variant& b) {
  // Null orders below everything else and equals only Null. It is settled here, so the Variant
  // comparison below never sees a Null.
  if (a.VType() == System::varNull) return b.VType() == System::varNull ? 0 : -1;
  if (b.VType() == System::varNull) return 1;
  if (SV::VarCompareValue(a, b) == System::vrEqual) return 0;
  // Whatever is neither equal nor greater gives -1.
  return (a <=> b) == std::partial_ordering::greater ? 1 : -1;
}

bool AreEqual(const Variant& a, const Variant& b) {
  // The same object is equal to itself without a look at its content.
  if (&a == &b) return true;
  // Two single values compare by value; an array never equals a single value.
  if (!a.IsArray() || !b.IsArray()) return !a.IsArray() && !b.IsArray() && SV::VarCompareValue(a, b) == System::vrEqual;
  const int low = SV::VarArrayLowBound(a, 1), high = SV::VarArrayHighBound(a, 1);
  // Bounds must match, not just lengths: the same two elements under 0..1 and 2..3 are not equal.
  if (low != SV::VarArrayLowBound(b, 1) || high != SV::VarArrayHighBound(b, 1)) return false;
  for (int i = low; i <= high; ++i)
    if (!AreEqual(a.GetElement(i), b.GetElement(i))) return false;
  return true;
}

// ---------------------------------------------------------------------------

UnicodeString VarToVStr(const Variant& value) {
  const TVarType c = Code(value);
  // The type code leads, so VStrToVar can tell how to read the rest: integer 12 gives "3:12",
  // while the string "12" gets the prefix "258:".
  UnicodeString s = IntText(int(c)) + u":";
  switch (c) {
    case System::varEmpty:
    case System::varNull:
      break;
    case System::varSmallint:
    case System::varInteger:
    case System::varBoolean:
    case System::varByte:
      s += IntText(int(value.ToIntegerOf(System::varInteger)));
      break;
    case System::varSingle:
    case System::varDouble:
      // Uses the current separator, and VStrToVar reads it the same way, so both must run under
      // the same setting. Currency, dates and decimals use a dot on both sides.
      s += SU::FloatToStr(System::Extended(value.ToDouble()));
      break;
    case System::varCurrency: {
      CSetDecimalSeparator dot('.');
      s += SU::CurrToStr(value.ToCurrency());
      break;
    }
    case System::varDate:
      // Written as a day number and not as a date text, which keeps the time of day.
      s += FloatToStrDot(double(value.ToDateTime()));
      break;
    case System::varDecimal:
      s += DecimalText(value.RawData().VDecimal, u'.');
      break;
    case System::varInt64:
    case System::varUInt64:
      s += Text64(value);
      break;
    default:
      // Strings end here and are written in an encoded form that VStrToVar decodes in its own
      // default case.
      s += BinaryDataToStringW(value.ToAnsiString());
      break;
  }
  return s;
}

Variant VStrToVar(const UnicodeString& text) {
  const int colon = text.Pos(u":");
  // A text without a colon has no type code and reads as Null.
  if (colon == 0) return SV::Null();
  // A prefix that is no number falls back to 1, the code of Null. Only the first colon separates,
  // so the value may contain more.
  const int code = SU::StrToIntDef(text.SubString(1, colon - 1), 1);
  const UnicodeString part = text.SubString(colon + 1, text.Length() - colon);
  switch (code) {
    case System::varEmpty:
      return Variant();
    case System::varNull:
      return SV::Null();
    case System::varSmallint:
    case System::varInteger:
    case System::varBoolean:
    case System::varByte:
      // Small integers, booleans and bytes all come back as integers; the narrower type is not
      // restored.
      return Variant(SU::StrToInt(part));
    case System::varSingle:
    case System::varDouble:
      return Variant(double(SU::StrToFloat(part)));
    case System::varCurrency: {
      CSetDecimalSeparator dot('.');
      return Variant(SU::StrToCurr(part));
    }
    case System::varDate: {
      CSetDecimalSeparator dot('.');
      return SV::VarFromDateTime(TDateTime(double(SU::StrToFloat(part))));
    }
    case System::varDecimal:
    case System::varInt64:
    case System::varUInt64: {
      const int dot = part.Pos(u".");
      if (code == System::varDecimal && dot != 0) {
        // Exact decimals with a fraction come back as decimals.
        const bool negative = part.SubString(1, 1) == u"-";
        UnicodeString digits = part.SubString(negative ? 2 : 1, part.Length());
        // Counts the digits behind the dot: "-12.5" loses its sign, "12.5" has length 4 and the
        // dot at 3, so the scale is 1 and the magnitude 125.
        const int scale = digits.Length() - digits.Pos(u".");
        digits = DeleteChars(digits, u'.');
        uint64_t magnitude;
        // 28 is the largest scale a DECIMAL can have. The digits must also fit into 64 bits, so
        // longer decimals throw instead of losing digits.
        if (scale > 28 || !IsWholeIntegerText(digits) || !StrToUInt64(digits, magnitude))
          throw SU::EConvertError(UnicodeString(u"'") + part + u"' is not a valid decimal value");
        return SV::VarDecimalCreate(magnitude, System::Byte(scale), negative);
      }
      // Values above the signed range need the unsigned parser; a minus sign goes to the signed
      // one below. Decimals without a dot also end there and come back as Int64.
      if (code == System::varUInt64 && part.SubString(1, 1) != u"-")
        return Variant(static_cast<unsigned long long>(SU::StrToUInt64(part)));
      return Variant(static_cast<long long>(SU::StrToInt64(part)));
    }
    default:
      return Variant(StringToBinaryData(part));
  }
}

// ---------------------------------------------------------------------------

System::DynamicArray<unsigned char> VarToBytes(const Variant& value) {
  // The full type must be a one-dimensional byte array; anything else, Null included, gives an
  // empty result.
  if (value.VType() != (System::varArray | System::varByte) || SV::VarArrayDimCount(value) != 1) return {};
  return SV::VarToBytes(value);
}

Variant BytesToVar(const System::DynamicArray<unsigned char>& bytes) {
  // Empty input becomes Null, which VarToBytes turns back into an empty array.
  if (bytes.Length() == 0) return SV::Null();
  return SV::BytesToVar(bytes);
}

Variant ForEeachVar_Sum(const Variant& value) {
  // Single values and arrays of several dimensions come back unchanged.
  if (!value.IsArray() || SV::VarArrayDimCount(value) != 1) return value;
  const int low = SV::VarArrayLowBound(value, 1), high = SV::VarArrayHighBound(value, 1);
  if (high < low) return Variant(0);
  // Starting with the first element instead of 0 keeps its type, so a one-element array returns
  // just that element. For 2, 3, 4 the sum goes 2, 5, 9.
  Variant sum = value.GetElement(low);
  for (int i = low + 1; i <= high; ++i) sum += value.GetElement(i);
  return sum;
}

namespace {

// Steps 1 and 2 of the best fit: integers (Val rules, also "$1F"), then numbers.
bool BestNumber(const UnicodeString& text, Variant& result) {
  const UnicodeString t = text.Trim();
  // Strings count from 1. The Val rules would take a leading x as a hex prefix and turn "x1F" into
  // 31, so such texts skip the integer step.
  if (!t.IsEmpty() && t[1] != u'x' && t[1] != u'X') {
    int64_t v;
    if (SU::TryStrToInt64(t, v)) {
      // The smallest fitting type wins: 2147483647 stays an integer, 2147483648 becomes an Int64.
      if (v >= INT32_MIN && v <= INT32_MAX)
        result = Variant(int(v));
      else
        result = Variant(static_cast<long long>(v));
      return true;
    }
  }
  double d;
  // Reached by texts with a fraction and by numbers too large for 64 bits.
  if (IsDouble(text) && BTL::ToDouble(text, d)) {
    result = Variant(d);
    return true;
  }
  return false;
}

}  // namespace

Variant StringToBestVariant(const UnicodeString& text) {
  Variant v;
  if (BestNumber(text, v)) return v;
  // Numbers have been ruled out by now; only a truly empty text becomes Null, and the rest stays a
  // string.
  if (text.IsEmpty()) return SV::Null();
  return Variant(text);
}

Variant StringToBestPropertyValue(const UnicodeString& text) {
  Variant v;
  if (BestNumber(text, v)) return v;
  // The words match exactly and in lower case; "True" stays a string.
  if (text == u"false") return Variant(0);
  if (text == u"true") return Variant(1);
  if (text.IsEmpty() || text == u"null") return SV::Null();
  return Variant(text);
}

int ToPropertyIntDef(const Variant& value, int def) {
  // Texts are first typed by the property rules: "true" gives 1, "$1F" gives 31, which ToIntDef
  // alone refuses, and "abc" gives def. "null" and an empty text become Null and so give 0, not
  // def.
  if (IsStringType(value) && IsScalar(value)) return ToIntDef(StringToBestPropertyValue(value.ToUnicodeString()), def);
  return ToIntDef(value, def);
}

}  // namespace BTL
