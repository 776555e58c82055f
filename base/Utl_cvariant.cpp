/*
 * Holds a value of one of nine kinds and converts it to the others. A CVariant pairs raw data,
 * FData, with FImp, a pointer to the handler of its kind in one shared table; the handlers keep no
 * value themselves and get the data passed in to copy, free, convert or write. A handler reports
 * an impossible conversion by returning false, which CVariant turns into an EVariantError or the
 * caller's default. Texts and arrays own heap memory, so data and handler must change together:
 * build the new content, release the old, then set the kind.
 */
#include "base/Utl_cvariant.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "base/Btl_datetimeutilities.h"
#include "base/Btl_str_utilitiesa.h"
#include "base/Btl_str_utilitiesw.h"
#include "base/Btl_str_variantutilities.h"
#include "base/Utl_cvariants.h"
#include "io/Btl_strm_iostream.h"

namespace UTL {

namespace {

namespace SU = System::Sysutils;
namespace SV = System::Variants;

// Marked noreturn so that functions with a result, such as GetItem and ToVariant, may end in this
// call.
[[noreturn]] void Raise(const char* text) { throw SU::EVariantError(UnicodeString(text)); }

// Gives null pointers and zero lengths whatever the kind. It frees nothing, so owned memory must
// be released or handed on before.
void Zero(UVariantData& data) { std::memset(static_cast<void*>(&data), 0, sizeof data); }

// Truncation toward zero; false for NaN and values outside the 64-bit range.
bool Truncate(double d, __int64& value) {
  // Written as a negated range test because NaN fails both comparisons and so is refused. The
  // upper bound is strict since 2^63 no longer fits and the cast would be undefined. 2.9 gives 2,
  // -2.9 gives -2.
  if (!(d > -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
  value = static_cast<__int64>(d);
  return true;
}

// Keeps the lower 32 bits and lets the rest go: 4294967297 gives 1, 4294967295 gives -1.
int Low32(__int64 v) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// An empty text arrives here as a null pointer with length 0, as CopyText leaves it.
AnsiString AText(const UVariantData& d) { return AnsiString(d.AString.Chars, d.AString.Length); }
UnicodeString WText(const UVariantData& d) { return UnicodeString(d.WString.Chars, d.WString.Length); }

// "0" and "1" only.
template <class S>
bool TextToBool(const S& text, bool& value) {
  // These strings count from 1, so text[1] is the first character; the length test must come
  // before it. "true", "01" and an empty text are refused.
  if (text.Length() != 1 || (text[1] != '0' && text[1] != '1')) return false;
  value = text[1] == '1';
  return true;
}

bool TextToDateTime(const UnicodeString& text, TDateTime& value) {
  // The date utilities give 0 for what is no date.
  const TDateTime d = BTL::StrToDateTime(text);
  // A result of exactly 0 therefore counts as failure, and value stays as it was.
  if (double(d) == 0.0) return false;
  value = d;
  return true;
}

// Serves the conversions of arrays. The element converts by its own rules, so a nested [[5]] gives
// 5 as well, while an empty array or one of two elements is refused.
template <class T>
bool Single(const UVariantData& d, T& value) {
  if (!d.Variants || d.Variants->size() != 1) return false;
  return d.Variants->front().ToValue(value);
}

// The text goes over as a terminated pointer without its length, so it ends at the first zero
// character.
void SetSimple(CSimpleString& target, const AnsiString& text) {
  if (text.IsEmpty())
    target.clear();
  else
    target = text.c_str();
}

}  // namespace

// ---------------------------------------------------------------------------
// Base behaviour.

void AVariantImp::Assign(UVariantData& destination, const UVariantData& source) const {
  // Enough for kinds whose value lies in the union itself. A kind that owns memory must override
  // this and Clear, or two values would free the same block. The destination is overwritten, not
  // released, so it must own nothing.
  std::memcpy(static_cast<void*>(&destination), &source, sizeof destination);
}
void AVariantImp::Clear(UVariantData&) const {}
int AVariantImp::GetCount(const UVariantData&) const { return 0; }
// For kinds that are no arrays. Their count is 0, so a loop bounded by GetCount does not get here.
CVariant& AVariantImp::GetItem(const UVariantData&, int) const { Raise("Invalid AVariantImp::GetItem call"); }
void AVariantImp::SetItem(const UVariantData&, int, const CVariant&) const {
  Raise("Invalid AVariantImp::SetItem call");
}
// The conversions default to refusal; a kind overrides those that it supports.
bool AVariantImp::ToBool(const UVariantData&, bool&) const { return false; }
bool AVariantImp::ToInt(const UVariantData&, int&) const { return false; }
bool AVariantImp::ToInt64(const UVariantData&, __int64&) const { return false; }
bool AVariantImp::ToDouble(const UVariantData&, double&) const { return false; }
bool AVariantImp::ToDateTime(const UVariantData&, TDateTime&) const { return false; }
bool AVariantImp::ToSStr(const UVariantData&, CSimpleString&) const { return false; }
bool AVariantImp::ToAStr(const UVariantData&, AnsiString&) const { return false; }
bool AVariantImp::ToWStr(const UVariantData&, UnicodeString&) const { return false; }
void AVariantImp::WriteTo(const UVariantData&, BTL::COutStream&) const {}

// ---------------------------------------------------------------------------
// Null.

bool CVariantImp_Null::ToBool(const UVariantData&, bool& v) const { return v = false, true; }
// The comma assigns first and then yields true, a form used throughout these handlers. Null counts
// as a successful conversion to the empty value of the target type, not as a failure.
bool CVariantImp_Null::ToInt(const UVariantData&, int& v) const { return v = 0, true; }
bool CVariantImp_Null::ToInt64(const UVariantData&, __int64& v) const { return v = 0, true; }
bool CVariantImp_Null::ToDouble(const UVariantData&, double& v) const { return v = 0.0, true; }
bool CVariantImp_Null::ToDateTime(const UVariantData&, TDateTime& v) const { return v = TDateTime(0.0), true; }
bool CVariantImp_Null::ToSStr(const UVariantData&, CSimpleString& v) const { return v.clear(), true; }
bool CVariantImp_Null::ToAStr(const UVariantData&, AnsiString& v) const { return v = AnsiString(), true; }
bool CVariantImp_Null::ToWStr(const UVariantData&, UnicodeString& v) const { return v = UnicodeString(), true; }
// Without quotes, which tells it from a text that reads NULL.
void CVariantImp_Null::WriteTo(const UVariantData&, BTL::COutStream& s) const { s << "NULL"; }

// ---------------------------------------------------------------------------
// Bool: no date.

bool CVariantImp_Bool::ToBool(const UVariantData& d, bool& v) const { return v = d.Bool, true; }
bool CVariantImp_Bool::ToInt(const UVariantData& d, int& v) const { return v = d.Bool ? 1 : 0, true; }
bool CVariantImp_Bool::ToInt64(const UVariantData& d, __int64& v) const { return v = d.Bool ? 1 : 0, true; }
bool CVariantImp_Bool::ToDouble(const UVariantData& d, double& v) const { return v = d.Bool ? 1.0 : 0.0, true; }
bool CVariantImp_Bool::ToSStr(const UVariantData& d, CSimpleString& v) const {
  return v = d.Bool ? "1" : "0", true;
}
bool CVariantImp_Bool::ToAStr(const UVariantData& d, AnsiString& v) const { return v = d.Bool ? "1" : "0", true; }
bool CVariantImp_Bool::ToWStr(const UVariantData& d, UnicodeString& v) const {
  return v = d.Bool ? u"1" : u"0", true;
}
// Looks the same in the output as the integers 1 and 0.
void CVariantImp_Bool::WriteTo(const UVariantData& d, BTL::COutStream& s) const { s << (d.Bool ? "1" : "0"); }

// ---------------------------------------------------------------------------
// Int.

bool CVariantImp_Int::ToBool(const UVariantData& d, bool& v) const { return v = d.Int != 0, true; }
bool CVariantImp_Int::ToInt(const UVariantData& d, int& v) const { return v = d.Int, true; }
bool CVariantImp_Int::ToInt64(const UVariantData& d, __int64& v) const { return v = d.Int, true; }
bool CVariantImp_Int::ToDouble(const UVariantData& d, double& v) const { return v = d.Int, true; }
// The number is taken as a count of days from 30 December 1899, so 2 is 1 January 1900.
bool CVariantImp_Int::ToDateTime(const UVariantData& d, TDateTime& v) const { return v = TDateTime(double(d.Int)), true; }
bool CVariantImp_Int::ToSStr(const UVariantData& d, CSimpleString& v) const {
  return SetSimple(v, AnsiString(d.Int)), true;
}
bool CVariantImp_Int::ToAStr(const UVariantData& d, AnsiString& v) const { return v = AnsiString(d.Int), true; }
bool CVariantImp_Int::ToWStr(const UVariantData& d, UnicodeString& v) const { return v = UnicodeString(d.Int), true; }
void CVariantImp_Int::WriteTo(const UVariantData& d, BTL::COutStream& s) const { s << d.Int; }

// ---------------------------------------------------------------------------
// Int64.

bool CVariantImp_Int64::ToBool(const UVariantData& d, bool& v) const { return v = d.Int64 != 0, true; }
// A value beyond 32 bits wraps and still reports success: 5000000000 gives 705032704.
bool CVariantImp_Int64::ToInt(const UVariantData& d, int& v) const { return v = Low32(d.Int64), true; }
bool CVariantImp_Int64::ToInt64(const UVariantData& d, __int64& v) const { return v = d.Int64, true; }
// Beyond 2^53 not every integer has a double of its own: 9007199254740993 becomes
// 9007199254740992.
bool CVariantImp_Int64::ToDouble(const UVariantData& d, double& v) const { return v = double(d.Int64), true; }
bool CVariantImp_Int64::ToDateTime(const UVariantData& d, TDateTime& v) const {
  return v = TDateTime(double(d.Int64)), true;
}
bool CVariantImp_Int64::ToSStr(const UVariantData& d, CSimpleString& v) const {
  return SetSimple(v, AnsiString(d.Int64)), true;
}
bool CVariantImp_Int64::ToAStr(const UVariantData& d, AnsiString& v) const { return v = AnsiString(d.Int64), true; }
bool CVariantImp_Int64::ToWStr(const UVariantData& d, UnicodeString& v) const {
  return v = UnicodeString(d.Int64), true;
}
void CVariantImp_Int64::WriteTo(const UVariantData& d, BTL::COutStream& s) const { s << d.Int64; }

// ---------------------------------------------------------------------------
// Double and DateTime share the number rules; their texts differ.

namespace {

// Goes through 64 bits, so only NaN and values that Truncate refuses fail. 4294967298.5 is cut to
// 4294967298 and wraps to 2.
bool NumberToInt(double x, int& v) {
  __int64 t;
  if (!Truncate(x, t)) return false;
  v = Low32(t);
  return true;
}

bool NumberToInt64(double x, __int64& v) { return Truncate(x, v); }

UnicodeString DoubleText(double x) { return SU::FloatToStr(System::Extended(x)); }
UnicodeString DateText(double x) { return SU::DateTimeToStr(TDateTime(x)); }

}  // namespace

// NaN differs from 0 and so gives true, although ToInt refuses it.
bool CVariantImp_Double::ToBool(const UVariantData& d, bool& v) const { return v = d.Double != 0.0, true; }
bool CVariantImp_Double::ToInt(const UVariantData& d, int& v) const { return NumberToInt(d.Double, v); }
bool CVariantImp_Double::ToInt64(const UVariantData& d, __int64& v) const { return NumberToInt64(d.Double, v); }
bool CVariantImp_Double::ToDouble(const UVariantData& d, double& v) const { return v = d.Double, true; }
bool CVariantImp_Double::ToDateTime(const UVariantData& d, TDateTime& v) const {
  return v = TDateTime(d.Double), true;
}
bool CVariantImp_Double::ToSStr(const UVariantData& d, CSimpleString& v) const {
  return SetSimple(v, AnsiString(DoubleText(d.Double))), true;
}
bool CVariantImp_Double::ToAStr(const UVariantData& d, AnsiString& v) const {
  return v = AnsiString(DoubleText(d.Double)), true;
}
bool CVariantImp_Double::ToWStr(const UVariantData& d, UnicodeString& v) const {
  return v = DoubleText(d.Double), true;
}
// The stream formats the number itself, so the output need not match ToWStr, which uses
// FloatToStr.
void CVariantImp_Double::WriteTo(const UVariantData& d, BTL::COutStream& s) const { s << d.Double; }

bool CVariantImp_DateTime::ToBool(const UVariantData& d, bool& v) const { return v = d.DateTime != 0.0, true; }
// Cuts off the time of day: 2.75, which is 18:00 on 1 January 1900, gives 2.
bool CVariantImp_DateTime::ToInt(const UVariantData& d, int& v) const { return NumberToInt(d.DateTime, v); }
bool CVariantImp_DateTime::ToInt64(const UVariantData& d, __int64& v) const {
  return NumberToInt64(d.DateTime, v);
}
bool CVariantImp_DateTime::ToDouble(const UVariantData& d, double& v) const { return v = d.DateTime, true; }
bool CVariantImp_DateTime::ToDateTime(const UVariantData& d, TDateTime& v) const {
  return v = TDateTime(d.DateTime), true;
}
bool CVariantImp_DateTime::ToSStr(const UVariantData& d, CSimpleString& v) const {
  return SetSimple(v, AnsiString(DateText(d.DateTime))), true;
}
bool CVariantImp_DateTime::ToAStr(const UVariantData& d, AnsiString& v) const {
  return v = AnsiString(DateText(d.DateTime)), true;
}
bool CVariantImp_DateTime::ToWStr(const UVariantData& d, UnicodeString& v) const {
  return v = DateText(d.DateTime), true;
}
void CVariantImp_DateTime::WriteTo(const UVariantData& d, BTL::COutStream& s) const { s << DateText(d.DateTime); }

// ---------------------------------------------------------------------------
// Texts own a terminated buffer; length 0 keeps none.

namespace {

// Resets the target first, so it is a valid empty text if the allocation throws. An old buffer in
// the target is not freed; that is up to the caller. For "abc" it allocates four characters and
// puts the terminator at index 3. The length governs the copy, so zeros inside the text survive.
template <class Ch>
void CopyText(Ch*& chars, int& length, const Ch* source, int sourceLength) {
  chars = nullptr;
  length = 0;
  if (!source || sourceLength <= 0) return;
  chars = new Ch[size_t(sourceLength) + 1];
  std::memcpy(chars, source, sizeof(Ch) * size_t(sourceLength));
  chars[sourceLength] = Ch(0);
  length = sourceLength;
}

// delete[] accepts null, so an empty text or a second call does no harm.
template <class Ch>
void FreeText(Ch*& chars, int& length) {
  delete[] chars;
  chars = nullptr;
  length = 0;
}

}  // namespace

// Gives the destination a buffer of its own, as both values will free theirs.
void CVariantImp_AString::Assign(UVariantData& dst, const UVariantData& src) const {
  CopyText(dst.AString.Chars, dst.AString.Length, src.AString.Chars, src.AString.Length);
}
void CVariantImp_AString::Clear(UVariantData& d) const { FreeText(d.AString.Chars, d.AString.Length); }
bool CVariantImp_AString::ToBool(const UVariantData& d, bool& v) const { return TextToBool(AText(d), v); }
bool CVariantImp_AString::ToInt(const UVariantData& d, int& v) const { return BTL::ToInt(AText(d), v); }
bool CVariantImp_AString::ToInt64(const UVariantData& d, __int64& v) const {
  // A local of the exact type that StrToInt64 fills by reference; v is written only on success.
  int64_t x;
  if (!BTL::StrToInt64(AText(d), x)) return false;
  v = x;
  return true;
}
bool CVariantImp_AString::ToDouble(const UVariantData& d, double& v) const { return BTL::ToDouble(AText(d), v); }
bool CVariantImp_AString::ToDateTime(const UVariantData& d, TDateTime& v) const {
  // Widened first, because the one date parser takes wide text.
  return TextToDateTime(UnicodeString(AText(d)), v);
}
bool CVariantImp_AString::ToSStr(const UVariantData& d, CSimpleString& v) const { return SetSimple(v, AText(d)), true; }
bool CVariantImp_AString::ToAStr(const UVariantData& d, AnsiString& v) const { return v = AText(d), true; }
bool CVariantImp_AString::ToWStr(const UVariantData& d, UnicodeString& v) const {
  return v = UnicodeString(AText(d)), true;
}
void CVariantImp_AString::WriteTo(const UVariantData& d, BTL::COutStream& s) const {
  // The quotes tell the text 1 from the number 1 in the output.
  s << "\"" << AText(d) << "\"";
}

void CVariantImp_WString::Assign(UVariantData& dst, const UVariantData& src) const {
  CopyText(dst.WString.Chars, dst.WString.Length, src.WString.Chars, src.WString.Length);
}
void CVariantImp_WString::Clear(UVariantData& d) const { FreeText(d.WString.Chars, d.WString.Length); }
bool CVariantImp_WString::ToBool(const UVariantData& d, bool& v) const { return TextToBool(WText(d), v); }
bool CVariantImp_WString::ToInt(const UVariantData& d, int& v) const { return BTL::ToInt(WText(d), v); }
bool CVariantImp_WString::ToInt64(const UVariantData& d, __int64& v) const {
  int64_t x;
  if (!BTL::StrToInt64(WText(d), x)) return false;
  v = x;
  return true;
}
bool CVariantImp_WString::ToDouble(const UVariantData& d, double& v) const { return BTL::ToDouble(WText(d), v); }
bool CVariantImp_WString::ToDateTime(const UVariantData& d, TDateTime& v) const {
  return TextToDateTime(WText(d), v);
}
bool CVariantImp_WString::ToSStr(const UVariantData& d, CSimpleString& v) const {
  // Narrowing goes through the ANSI code page, so characters outside it are lost here and in
  // ToAStr, but not in ToWStr.
  return SetSimple(v, AnsiString(WText(d))), true;
}
bool CVariantImp_WString::ToAStr(const UVariantData& d, AnsiString& v) const {
  return v = AnsiString(WText(d)), true;
}
bool CVariantImp_WString::ToWStr(const UVariantData& d, UnicodeString& v) const { return v = WText(d), true; }
void CVariantImp_WString::WriteTo(const UVariantData& d, BTL::COutStream& s) const {
  s << u"\"" << WText(d) << u"\"";
}

// ---------------------------------------------------------------------------
// Arrays own their CVariants; a one-element array converts as its element.

void CVariantImp_Variants::Assign(UVariantData& dst, const UVariantData& src) const {
  // Copies the whole list, nested arrays included, since each array deletes its own. A null source
  // gives an empty list, so the destination has one in either case.
  dst.Variants = src.Variants ? new CVariants(*src.Variants) : new CVariants();
}
void CVariantImp_Variants::Clear(UVariantData& d) const {
  delete d.Variants;
  d.Variants = nullptr;
}
int CVariantImp_Variants::GetCount(const UVariantData& d) const { return d.Variants ? int(d.Variants->size()) : 0; }
// Needs an existing list and an index from 0 to GetCount - 1; neither is checked here. The result
// refers to the element itself, so writing to it changes the array.
CVariant& CVariantImp_Variants::GetItem(const UVariantData& d, int index) const {
  return (*d.Variants)[size_t(index)];
}
void CVariantImp_Variants::SetItem(const UVariantData& d, int index, const CVariant& value) const {
  (*d.Variants)[size_t(index)] = value;
}
bool CVariantImp_Variants::ToBool(const UVariantData& d, bool& v) const { return Single(d, v); }
bool CVariantImp_Variants::ToInt(const UVariantData& d, int& v) const { return Single(d, v); }
bool CVariantImp_Variants::ToInt64(const UVariantData& d, __int64& v) const { return Single(d, v); }
bool CVariantImp_Variants::ToDouble(const UVariantData& d, double& v) const { return Single(d, v); }
bool CVariantImp_Variants::ToSStr(const UVariantData& d, CSimpleString& v) const { return Single(d, v); }
bool CVariantImp_Variants::ToAStr(const UVariantData& d, AnsiString& v) const { return Single(d, v); }
bool CVariantImp_Variants::ToWStr(const UVariantData& d, UnicodeString& v) const { return Single(d, v); }
void CVariantImp_Variants::WriteTo(const UVariantData& d, BTL::COutStream& s) const {
  s << "[";
  // A missing list is written through an empty one, so both look alike.
  if (d.Variants)
    d.Variants->WriteTo(s);
  else
    CVariants().WriteTo(s);
  s << "]";
}

// ---------------------------------------------------------------------------

CVariantImps::CVariantImps()
    : FImps{&FNull, &FBool, &FInt, &FInt64, &FDouble, &FDateTime, &FAString, &FWString, &FVariants} {}

// Built on first use, so that CVariants created during static initialisation find it ready. The
// pointers in FImps must keep the order of EVariantDataType, because GetImp picks the handler by
// type.
const CVariantImps& CVariantImps::Get() {
  static const CVariantImps table;
  return table;
}

// The handler belongs to the table and is shared by all values of its kind; a CVariant does not
// delete it.
const AVariantImp* CVariant::GetImp(EVariantDataType type) { return CVariantImps::Get()[type]; }

// ---------------------------------------------------------------------------

CVariant::CVariant() : FImp(GetImp(vdtNull)) { Zero(FData); }

// The constructors start as Null by delegation, store the data and set the kind last. Once the
// delegated constructor is done the destructor runs even if the body throws, so the value must be
// valid at each step.
CVariant::CVariant(bool value) : CVariant() {
  FData.Bool = value;
  Set(vdtBool);
}
CVariant::CVariant(int value) : CVariant() {
  FData.Int = value;
  Set(vdtInt);
}
CVariant::CVariant(__int64 value) : CVariant() {
  FData.Int64 = value;
  Set(vdtInt64);
}
CVariant::CVariant(double value) : CVariant() {
  FData.Double = value;
  Set(vdtDouble);
}
CVariant::CVariant(const TDateTime& value) : CVariant() {
  FData.DateTime = double(value);
  Set(vdtDateTime);
}
CVariant::CVariant(const char* text) : CVariant() {
  // A null pointer leaves the value Null, whereas "" becomes a text of length 0.
  if (text) AssignString(text, int(std::strlen(text)));
}
CVariant::CVariant(const WideChar* text) : CVariant() {
  if (text) AssignString(text, int(System::Detail::TextLength(text)));
}
CVariant::CVariant(const CSimpleString& text) : CVariant() { AssignString(text.c_str(), int(text.length())); }
CVariant::CVariant(const AnsiString& text) : CVariant() { AssignString(text.c_str(), text.Length()); }
CVariant::CVariant(const UnicodeString& text) : CVariant() { AssignString(text.c_str(), text.Length()); }
CVariant::CVariant(const System::Variant& value) : CVariant() { AssignVariant(value); }

CVariant::CVariant(const CVariant& other) : CVariant() {
  // The handler is taken over only after its copy has succeeded. If the copy throws, this value is
  // still Null and has nothing to free.
  other.FImp->Assign(FData, other.FData);
  FImp = other.FImp;
}

// Takes over buffer or list by pointer and turns the source into Null, so that only one of the two
// frees it.
CVariant::CVariant(CVariant&& other) noexcept : FData(other.FData), FImp(other.FImp) {
  Zero(other.FData);
  other.FImp = GetImp(vdtNull);
}

CVariant::~CVariant() { Release(); }

// These overloads build a temporary and move it in, which leaves releasing the old value to the
// move assignment alone.
CVariant& CVariant::operator=(bool value) { return *this = CVariant(value); }
CVariant& CVariant::operator=(int value) { return *this = CVariant(value); }
CVariant& CVariant::operator=(__int64 value) { return *this = CVariant(value); }
CVariant& CVariant::operator=(double value) { return *this = CVariant(value); }
CVariant& CVariant::operator=(const TDateTime& value) { return *this = CVariant(value); }
CVariant& CVariant::operator=(const char* text) { return *this = CVariant(text); }
CVariant& CVariant::operator=(const WideChar* text) { return *this = CVariant(text); }
CVariant& CVariant::operator=(const CSimpleString& text) { return *this = CVariant(text); }
CVariant& CVariant::operator=(const AnsiString& text) { return *this = CVariant(text); }
CVariant& CVariant::operator=(const UnicodeString& text) { return *this = CVariant(text); }
CVariant& CVariant::operator=(const System::Variant& value) { return *this = CVariant(value); }

// The new value is built before the old one is released, so a text taken from this
// value, or a failing conversion, leaves it intact.
CVariant& CVariant::operator=(const CVariant& other) {
  // The copy may throw, the move may not; all the risk lies before this value is touched.
  if (this != &other) *this = CVariant(other);
  return *this;
}

CVariant& CVariant::operator=(CVariant&& other) noexcept {
  // Without this test a self-move would release the data and then take over the freed pointers.
  if (this != &other) {
    Release();
    FData = other.FData;
    FImp = other.FImp;
    Zero(other.FData);
    other.FImp = GetImp(vdtNull);
  }
  return *this;
}

// Overwrites FData without releasing it, so the value must own nothing yet, as in the
// constructors. A null pointer gives Null; a valid pointer with length 0 gives an empty text
// without a buffer.
void CVariant::AssignString(const char* text, int length) {
  Zero(FData);
  if (!text) {
    Set(vdtNull);
    return;
  }
  CopyText(FData.AString.Chars, FData.AString.Length, text, length);
  Set(vdtAString);
}

void CVariant::AssignString(const WideChar* text, int length) {
  Zero(FData);
  if (!text) {
    Set(vdtNull);
    return;
  }
  CopyText(FData.WString.Chars, FData.WString.Length, text, length);
  Set(vdtWString);
}

// Like AssignString, expects a value that owns nothing. It becomes Null first, so that an
// exception from a conversion below leaves something valid to destroy.
void CVariant::AssignVariant(const System::Variant& value) {
  Zero(FData);
  Set(vdtNull);
  // Asked before the switch, whose cases name single values only.
  if (value.IsArray()) {
    // The elements are converted while the unique_ptr owns the list, as an unsupported element
    // raises; the value takes the list over afterwards.
    auto items = std::make_unique<CVariants>();
    items->SetItems(value);
    FData.Variants = items.release();
    Set(vdtVariants);
    return;
  }
  switch (value.VType()) {
    case System::varEmpty:
    case System::varNull:
      return;
    case System::varSmallint:
    case System::varInteger:
    case System::varSingle:
      FData.Int = int(value);
      Set(vdtInt);
      return;
    case System::varDouble:
    case System::varCurrency:
      FData.Double = value.ToDouble();
      Set(vdtDouble);
      return;
    case System::varDate:
      FData.DateTime = double(value.ToDateTime());
      Set(vdtDateTime);
      return;
    // Narrow strings are widened too, so an AString sent through ToVariant and back returns as
    // WString.
    case System::varOleStr:
    case System::varString:
    case System::varUString: {
      const UnicodeString text = value.ToUnicodeString();
      AssignString(text.c_str(), text.Length());
      return;
    }
    case System::varBoolean:
      FData.Bool = value.ToBool();
      Set(vdtBool);
      return;
    case System::varDecimal:
    case System::varInt64:
      FData.Int64 = BTL::ToInt64(value);
      Set(vdtInt64);
      return;
    // Types not listed, varByte for instance, are refused. In an assignment it is the temporary
    // that fails, so the target keeps its old value.
    default:
      Raise("Unsupported Variant Type.");
  }
}

void CVariant::Clear() {
  Release();
  Zero(FData);
  Set(vdtNull);
}

// The conversion runs, and may raise, before anything is assigned, so a failed change leaves value
// and type as they were. An array of one element turns into that element's converted value; one of
// several elements raises for the other types, except vdtNull, which drops the content without
// converting.
void CVariant::ChangeType(EVariantDataType type) {
  if (type == Type()) return;
  switch (type) {
    case vdtNull:
      Clear();
      break;
    case vdtBool:
      *this = ToBool();
      break;
    case vdtInt:
      *this = ToInt();
      break;
    case vdtInt64:
      *this = ToInt64();
      break;
    case vdtDouble:
      *this = ToDouble();
      break;
    case vdtDateTime:
      *this = ToDateTime();
      break;
    case vdtAString:
      *this = ToAString();
      break;
    case vdtWString:
      *this = ToWString();
      break;
    // Wraps the present value as the only element: 5 becomes [5], and Null becomes an array
    // holding one Null, unlike CreateArray, which gives an empty one.
    case vdtVariants: {
      const CVariant old(*this);
      AddItem(old);
      break;
    }
  }
}

// An existing array stays with its elements. Otherwise the new list is allocated before the old
// value is released, so that a failed allocation loses nothing.
void CVariant::CreateArray() {
  if (Type() == vdtVariants) return;
  auto items = std::make_unique<CVariants>();
  Release();
  Zero(FData);
  FData.Variants = items.release();
  Set(vdtVariants);
}

// Appends to an array. Any other value is dropped, not kept as the first element: 5 followed by
// AddItem(7) gives [7].
void CVariant::AddItem(const CVariant& item) {
  const CVariant copy(item);  // the item may be this value or one of its elements
  CreateArray();
  FData.Variants->push_back(copy);
}

// A value that is no array is given up before the numbers are stored.
void CVariant::SetItems(const int* values, int count) {
  CreateArray();
  FData.Variants->SetItems(values, count);
}

void CVariant::SetItems(const double* values, int count) {
  CreateArray();
  FData.Variants->SetItems(values, count);
}

// Elements of a Variant can be of an unsupported type and raise, so they are converted into a
// local list first; this value changes only when all have succeeded.
void CVariant::SetItems(const System::Variant& values) {
  CVariants items;
  items.SetItems(values);
  CreateArray();
  *FData.Variants = std::move(items);
}

// ---------------------------------------------------------------------------

namespace {

// The type T selects the ToValue overload, and the error text names the target of the failed
// conversion.
template <class T>
T Convert(const CVariant& v, const char* error) {
  T value{};
  if (!v.ToValue(value)) Raise(error);
  return value;
}

// The default stands in for a refused conversion, not for a missing value: Null converts
// successfully, so ToIntDef(7) on Null gives 0, while ToBoolDef(true) on an empty text gives true.
template <class T>
T ConvertDef(const CVariant& v, const T& def) {
  T value{};
  return v.ToValue(value) ? value : def;
}

}  // namespace

bool CVariant::ToBool() const { return Convert<bool>(*this, "Bool conversion error"); }
int CVariant::ToInt() const { return Convert<int>(*this, "Int conversion error"); }
__int64 CVariant::ToInt64() const { return Convert<__int64>(*this, "Int64 conversion error"); }
double CVariant::ToDouble() const { return Convert<double>(*this, "Double conversion error"); }
TDateTime CVariant::ToDateTime() const { return Convert<TDateTime>(*this, "TDateTime conversion error"); }
AnsiString CVariant::ToAString() const { return Convert<AnsiString>(*this, "AStringT conversion error"); }
UnicodeString CVariant::ToWString() const { return Convert<UnicodeString>(*this, "WStringT conversion error"); }
UnicodeString CVariant::ToString() const { return Convert<UnicodeString>(*this, "String conversion error"); }

bool CVariant::ToBoolDef(bool def) const { return ConvertDef(*this, def); }
int CVariant::ToIntDef(int def) const { return ConvertDef(*this, def); }
__int64 CVariant::ToInt64Def(__int64 def) const { return ConvertDef(*this, def); }
double CVariant::ToDoubleDef(double def) const { return ConvertDef(*this, def); }
TDateTime CVariant::ToDateTimeDef(const TDateTime& def) const { return ConvertDef(*this, def); }
AnsiString CVariant::ToStringDefA(const AnsiString& def) const { return ConvertDef(*this, def); }
UnicodeString CVariant::ToStringDef(const UnicodeString& def) const { return ConvertDef(*this, def); }

System::Variant CVariant::ToVariant() const {
  switch (Type()) {
    case vdtNull:
      return SV::Null();
    // Leaves as the integer 1 or 0, so the way back through AssignVariant gives an Int, not a
    // Bool.
    case vdtBool:
      return System::Variant(FData.Bool ? 1 : 0);
    case vdtInt:
      return System::Variant(FData.Int);
    case vdtInt64:
      return System::Variant(static_cast<long long>(FData.Int64));
    case vdtDouble:
      return System::Variant(FData.Double);
    // Passed on as a date; as a plain double it would come back as the Double kind.
    case vdtDateTime:
      return SV::VarFromDateTime(TDateTime(FData.DateTime));
    case vdtAString:
      return System::Variant(AText(FData));
    case vdtWString:
      return System::Variant(WText(FData));
    case vdtVariants:
      return FData.Variants ? FData.Variants->ToVariant() : CVariants().ToVariant();
  }
  // Reached only for a type value outside the cases above, all of which return.
  Raise("Variant conversion error");
}

bool CVariant::IsDouble() const {
  switch (Type()) {
    case vdtAString:
      return BTL::IsDouble(AText(FData));
    case vdtWString:
      return BTL::IsDouble(WText(FData));
    case vdtVariants:
      return false;
    default:
      return true;
  }
}

}  // namespace UTL
