// Platform variants as numbers, dates, texts, SQL literals and bytes; comparison and
// equality of variants; typed texts that read back into variants; the best-fitting
// variant of a text. The functions look at the type code without the array and
// by-reference flags; arrays convert to no scalar.
//
// Rules of this unit:
// - Number casts are the platform's (floats to integers round halves to even; values
//   outside the target raise the platform's EVariantOverflowError).
// - Decimal variants count with their scale and sign (-12.50 is -12.5).
// - Texts convert to integers only when the whole text, blanks around it aside, is an
//   integer ("1.5" and "12abc" are no integers).
// - SQL literals never come out empty for a scalar: booleans are 1 and 0, texts are
//   quoted with inner quotes doubled, dates carry their time of day when it is not 0.
#pragma once

#include "platform/Platform.h"

namespace BTL {

using System::Currency;
using System::TDateTime;
using System::UnicodeString;
using System::Variant;

// ---------------------------------------------------------------------------
// Type tests.
// Empty or Null.
bool IsNullOrEmpty(const Variant& value);
// Smallint, Integer, Int64, a decimal without fraction, or a text BTL::IsIntType accepts.
bool IsIntType(const Variant& value);
// Smallint, Integer, Single, Double, Currency, Decimal, Int64, or a number text.
bool IsFloatType(const Variant& value);
// OleStr, String, UString.
bool IsStringType(const Variant& value);

// ---------------------------------------------------------------------------
// Conversions that report success; the result is left alone on failure.
// Empty and Null give 0; Smallint ... Currency, Boolean (true is -1), Byte, LongWord,
// Decimal by the platform cast; Int64/UInt64 their low 32 bits; integer texts.
bool ToInt(const Variant& value, int& result);
bool ToInt64(const Variant& value, __int64& result);
bool ToInt64(const Variant& value, int64_t& result);
// ToInt, then not 0.
bool ToBool(const Variant& value, bool& result);
// Numbers, Boolean, Date, Byte, Int64/UInt64, Decimal and number texts; not Empty or Null.
bool VarToDouble(const Variant& value, double& result);
// As VarToDouble; texts may carry a unit with an SI prefix ("4.7 k" is 4700).
bool VarWithUnitToDouble(const Variant& value, double& result);
bool VarToCurrency(const Variant& value, Currency& result);
// Numbers as day numbers, dates, number texts, date texts (not the date 0).
bool VarToDateTime(const Variant& value, TDateTime& result);
// Dates as their date part (DateToStr), texts, integers in decimal, floats FloatToStr with
// the current separator, decimals exactly; Empty, Null, Boolean, Byte ... LongWord fail.
bool VarToStr(const Variant& value, UnicodeString& result);
// The SQL literal; on failure the text is emptied.
bool VarToSqlValue(const Variant& value, UnicodeString& result);

// ---------------------------------------------------------------------------
// Defaults and exceptions.
int ToIntDef(const Variant& value, int def);
__int64 ToInt64Def(const Variant& value, __int64 def);
bool ToBoolDef(const Variant& value, bool def);
double VarToDoubleDef(const Variant& value, double def);
double ToDoubleDef(const Variant& value, double def);
Currency VarToCurrencyDef(const Variant& value, Currency def);
TDateTime VarToDateTimeDef(const Variant& value, TDateTime def);
UnicodeString VarToStrDef(const Variant& value, const UnicodeString& def);
UnicodeString ToStrDef(const Variant& value, const UnicodeString& def);
// EConvertError "Variant-To-Int-Convert-Error, invalid type." when it fails.
int ToInt(const Variant& value);
// EConvertError "Variant-To-Int64-Convert-Error, invalid type." when it fails.
__int64 ToInt64(const Variant& value);
// Empty when the value has no SQL literal.
UnicodeString VarToSqlValue(const Variant& value);
// An Int64 variant.
Variant ToVariant(__int64 value);

// ---------------------------------------------------------------------------
// Comparison. Null is below everything but Null; otherwise the platform comparison.
int Compare(const Variant& a, const Variant& b);
// The platform equality; arrays element by element over the first dimension.
bool AreEqual(const Variant& a, const Variant& b);

// ---------------------------------------------------------------------------
// Typed texts: "code:value" ("3:42"), read back by VStrToVar. Booleans and bytes come
// back as integers, texts as 8-bit texts; a text without ":" reads as Null.
UnicodeString VarToVStr(const Variant& value);
Variant VStrToVar(const UnicodeString& text);

// ---------------------------------------------------------------------------
// Bytes, sums, best-fitting values.
// The bytes of a one-dimensional byte array; empty for any other value.
System::DynamicArray<unsigned char> VarToBytes(const Variant& value);
// A byte array 0..n-1; Null for no bytes.
Variant BytesToVar(const System::DynamicArray<unsigned char>& bytes);
// The sum of the elements of a one-dimensional array (0 for none); other values unchanged.
Variant ForEeachVar_Sum(const Variant& value);
// Integer (Integer or Int64 by its range), then double, Null for "", else the text.
Variant StringToBestVariant(const UnicodeString& text);
// As StringToBestVariant; "false" and "true" give 0 and 1, "" and "null" Null.
Variant StringToBestPropertyValue(const UnicodeString& text);
// Texts through StringToBestPropertyValue, then ToIntDef.
int ToPropertyIntDef(const Variant& value, int def);

}  // namespace BTL
