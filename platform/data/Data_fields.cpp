/*
 * Converts field values between the Variants a dataset holds and the typed or text forms callers
 * use, and builds fields from field definitions. Reads go through ValueRef or AsVariant to the
 * dataset, then through the accessor's own conversion. Writes run from SetAsVariant to the virtual
 * SetVarValue, where a field class converts and checks the value, and end in WriteValue, which
 * checks the dataset state and hands the value over. Text setters parse first and then join the
 * same path, so range checks sit in one place. The definition lists at the end are filled from the
 * dataset on demand and drive the creation of fields.
 */
#include "platform/data/Data_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_numbers.h"

namespace Data::Db {

using System::VarToStr;
using namespace System::Sysutils;

namespace {

// Null and unassigned variants both count as no value; the typed getters test this before they
// look at the type.
bool IsClear(const Variant& v) { return v.IsNull() || v.IsEmpty(); }

bool IsTextVariant(System::TVarType t) {
  return t == System::varString || t == System::varUString || t == System::varOleStr;
}

// Booleans and dates are left out on purpose of the callers: those that accept them test for
// varBoolean or varDate separately.
bool IsNumberVariant(System::TVarType t) {
  switch (t) {
    case System::varSmallint: case System::varInteger: case System::varSingle: case System::varDouble:
    case System::varCurrency: case System::varDecimal: case System::varShortInt: case System::varByte:
    case System::varWord: case System::varLongWord: case System::varInt64: case System::varUInt64:
      return true;
    default:
      return false;
  }
}

// The value of an integer variant of any kind but varUInt64, as it stands; false for others.
bool SmallIntegerOf(const Variant& v, int64_t& i) {
  // Reads the raw union member that belongs to the type tag, which avoids a general conversion for
  // the common types.
  const Variant::Data& d = v.RawData();
  switch (v.VType()) {
    case System::varSmallint: i = d.VSmallint; return true;
    case System::varInteger: i = d.VInteger; return true;
    case System::varShortInt: i = d.VShortInt; return true;
    case System::varByte: i = d.VByte; return true;
    case System::varWord: i = d.VWord; return true;
    case System::varLongWord: i = d.VLongWord; return true;
    case System::varInt64: i = d.VInt64; return true;
    default: return false;
  }
}

// Decimal digits of an integer, straight into the wide text.
UnicodeString IntegerText(int64_t i) {
  // The longest result, "-9223372036854775808", has 20 characters, so the buffer is large enough
  // and the error code of to_chars needs no check.
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, i).ptr;
  char16_t wide[24];
  const size_t n = size_t(end - digits);
  for (size_t k = 0; k < n; ++k) wide[k] = char16_t(digits[k]);
  return UnicodeString(std::u16string_view(wide, n));
}

// FloatToStr's text (15 significant digits, general format) of a double whose shortest
// round-trip digits number 15 or fewer: the exact value rounds to those digits, since it lies
// within half a unit in the last place of them. False for zero, subnormal and non-finite
// values and longer digit strings, which FloatToStr formats.
bool ShortFloatText(double value, System::WideChar sep, UnicodeString& text) {
  if (!std::isnormal(value)) return false;
  char buf[40];
  // The shortest round-trip form in scientific notation gives one digit, a point and an exponent:
  // 123.5 becomes "1.235e+02".
  const char* end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr;
  const char* p = buf;
  const bool negative = *p == '-';
  if (negative) ++p;
  char digits[24];
  int count = 0;
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') {
      // Keeps the digit buffer in bounds; strings this long are left to FloatToStr anyway.
      if (count == 17) return false;
      digits[count++] = *p;
    }
  while (count > 1 && digits[count - 1] == '0') --count;
  if (count > 15 || p == end) return false;
  int e10 = 0;
  // from_chars accepts a minus sign but no plus sign, so a plus is stepped over first.
  std::from_chars(p + 1 + (p[1] == '+'), end, e10);
  // For 123.5 the parsed exponent is 2, which makes 3 digits before the point: "123", the
  // separator, then "5".
  const int exponent = e10 + 1;  // digits before the decimal point
  char16_t out[48];
  size_t n = 0;
  if (negative) out[n++] = u'-';
  // Fixed notation covers exponents from -3 to 15. 0.000123 has exponent -3 and is written out,
  // while 0.0000123 has -4 and becomes "1.23E-5"; 1e15 has exponent 16 and becomes "1E15".
  if (exponent < -3 || exponent > 15) {
    out[n++] = char16_t(digits[0]);
    if (count > 1) {
      out[n++] = sep;
      for (int i = 1; i < count; ++i) out[n++] = char16_t(digits[i]);
    }
    out[n++] = u'E';
    int e = exponent - 1;
    if (e < 0) {
      out[n++] = u'-';
      e = -e;
    }
    char ebuf[8];
    const char* eend = std::to_chars(ebuf, ebuf + sizeof ebuf, e).ptr;
    for (const char* q = ebuf; q < eend; ++q) out[n++] = char16_t(*q);
  } else {
    if (exponent <= 0) out[n++] = u'0';
    // Digits that ran out are filled with zeros: 1200 has the digits "12" and exponent 4, giving
    // "1200".
    for (int i = 0; i < exponent; ++i) out[n++] = i < count ? char16_t(digits[i]) : u'0';
    if (count > exponent) {
      out[n++] = sep;
      // A negative index stands for a zero just after the separator. 0.0012 has exponent -2, so
      // indexes -2 and -1 write "00" before the digits "12".
      for (int i = exponent; i < count; ++i) out[n++] = i < 0 ? u'0' : char16_t(digits[i]);
    }
  }
  text = UnicodeString(std::u16string_view(out, n));
  return true;
}

bool IsIntegerVariant(System::TVarType t) {
  switch (t) {
    case System::varSmallint: case System::varInteger: case System::varShortInt: case System::varByte:
    case System::varWord: case System::varLongWord: case System::varInt64: case System::varUInt64:
      return true;
    default:
      return false;
  }
}

using u128 = unsigned __int128;

// Joins the two parts of the 96-bit unsigned number; scale and sign are kept apart from it.
u128 Magnitude(const TBcd& d) { return (u128(d.Hi32) << 64) | d.Lo64; }

TBcd MakeBcd(u128 magnitude, int scale, bool negative) {
  // A TBcd has room for 96 bits of magnitude, so anything above them must raise here rather than
  // be cut off by the casts below.
  if (magnitude >> 96) throw EDatabaseError(u"BCD overflow");
  TBcd d;
  d.Lo64 = uint64_t(magnitude);
  d.Hi32 = uint32_t(magnitude >> 64);
  d.scale = System::Byte(scale);
  // Zero is never marked negative, so code that tests only the sign need not consider minus zero.
  d.sign = negative && magnitude ? System::DECIMAL_NEG : 0;
  return d;
}

u128 Pow10(int n) {
  u128 r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

// The value at the given scale; extra decimals other than zeros raise.
TBcd Rescale(const TBcd& d, int scale, const UnicodeString& fieldName) {
  u128 m = Magnitude(d);
  int s = d.scale;
  // Decimals are dropped one at a time and only while they are zeros: 1.500 at scale 2 becomes 150
  // with scale 2, while 1.505 raises.
  while (s > scale) {
    if (m % 10 != 0)
      throw EDatabaseError(u"Value " + BcdToStr(d) + u" has more decimals than field '" + fieldName + u"' allows (" +
                           UnicodeString(scale) + u")");
    m /= 10;
    --s;
  }
  // Going the other way, 1.5 at scale 4 turns 15 into 15000.
  if (s < scale) m *= Pow10(scale - s);
  return MakeBcd(m, scale, d.sign & System::DECIMAL_NEG);
}

// Counts decimal digits. The loop runs at least once, so zero has one digit.
int Digits(u128 m) {
  int n = 0;
  do {
    ++n;
    m /= 10;
  } while (m);
  return n;
}

// Turns text, decimal, currency, integer and boolean variants into a TBcd without a detour through
// floating point. Whatever is left is read as a double, so callers refuse unsuitable types before
// they call.
TBcd VariantToBcd(const Variant& v) {
  System::TVarType t = v.VType();
  // A Decimal's text is exact (trailing zeros dropped: the field's scale restores them).
  if (t == System::varDecimal) return StrToBcd(VarToStr(v));
  if (IsTextVariant(t)) return StrToBcd(v.ToUnicodeString());
  if (t == System::varCurrency) {
    int64_t val = v.ToCurrency().Val;
    // A Currency counts ten-thousandths, hence scale 4: 1.25 has Val 12500. Negating in the
    // unsigned 128-bit type is well defined even for the smallest int64_t.
    return MakeBcd(u128(val < 0 ? -(u128)val : (u128)val), 4, val < 0);
  }
  if (IsIntegerVariant(t) || t == System::varBoolean) {
    int64_t i = (long long)v;
    // Adding one before negating and one after avoids signed overflow for the smallest int64_t,
    // whose magnitude does not fit the signed type.
    return MakeBcd(i < 0 ? u128(-(i + 1)) + 1 : u128(i), 0, i < 0);
  }
  // Floats by their shortest text.
  return StrToBcd([&] { UnicodeString t = FloatToStr(System::Extended(v.ToDouble())); return t; }());
}

// Indexed by the numeric value of TFieldType, so the order of the names must follow the order of
// the enumerators.
UnicodeString TypeNames[] = {
    u"Unknown", u"String", u"SmallInt", u"Integer", u"Word", u"Boolean", u"Float", u"Currency", u"BCD", u"Date",
    u"Time", u"DateTime", u"Bytes", u"VarBytes", u"AutoInc", u"Blob", u"Memo", u"Graphic", u"FmtMemo",
    u"ParadoxOle", u"dBaseOle", u"TypedBinary", u"Cursor", u"FixedChar", u"WideString", u"Largeint", u"ADT",
    u"Array", u"Reference", u"DataSet", u"OraBlob", u"OraClob", u"Variant", u"Interface", u"IDispatch", u"Guid",
    u"TimeStamp", u"FMTBcd", u"FixedWideChar", u"WideMemo", u"OraTimeStamp", u"OraInterval", u"LongWord",
    u"Shortint", u"Byte", u"Extended", u"Connection", u"Params", u"Stream", u"TimeStampOffset", u"Object",
    u"Single"};

}  // namespace

UnicodeString FieldTypeName(TFieldType type) {
  size_t i = size_t(type);
  // A value beyond the table gets the name "Unknown" instead of an out-of-range read.
  return i < std::size(TypeNames) ? TypeNames[i] : UnicodeString(u"Unknown");
}

// Parses spaces, an optional sign, digits with at most one decimal point, and spaces again. The
// number is collected as one integer while scale counts the digits after the point: "-12.50" gives
// 1250, scale 2, negative.
TBcd StrToBcd(const UnicodeString& text) {
  std::u16string_view s = text.view();
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) neg = s[i++] == u'-';
  u128 m = 0;
  int scale = 0, digits = 0;
  bool point = false;
  char16_t sep = System::Sysutils::FormatSettings.DecimalSeparator;
  for (; i < s.size(); ++i) {
    char16_t c = s[i];
    if (c >= u'0' && c <= u'9') {
      m = m * 10 + unsigned(c - u'0');
      // Checked after every digit: m was below 2^96 before the step, so ten times m plus a digit
      // still fits 128 bits and cannot wrap unnoticed.
      if (m >> 96) throw EConvertError(u"'" + text + u"' is not a valid BCD value");
      ++digits;
      // Both the plain point and the locale's separator are accepted, so text written by BcdToStr
      // can be read whatever the locale.
      if (point) ++scale;
    } else if ((c == u'.' || c == sep) && !point) {
      point = true;
    } else {
      break;
    }
  }
  while (i < s.size() && s[i] == u' ') ++i;
  // Any character the loop stopped at and that is not a trailing space leaves i short of the end.
  // A second point, a letter or an inner space is therefore refused, as is text without digits.
  if (digits == 0 || i != s.size() || scale > 28) throw EConvertError(u"'" + text + u"' is not a valid BCD value");
  return MakeBcd(m, scale, neg);
}

// Writes the value with all the decimals of its scale and a plain point, independent of the
// locale. Code that parses the result needs invariant settings or StrToBcd.
UnicodeString BcdToStr(const TBcd& v) {
  u128 m = Magnitude(v);
  std::u16string digits;
  do {
    // The lowest digit comes out first, so each one is put in front of the others; zero still
    // yields one digit.
    digits.insert(digits.begin(), char16_t(u'0' + int(m % 10)));
    m /= 10;
  } while (m);
  int scale = v.scale;
  if (scale > 0) {
    while (int(digits.size()) <= scale) digits.insert(digits.begin(), u'0');
    // The padding before this guarantees a digit left of the point: 5 with scale 2 grows from "5"
    // to "005" and ends as "0.05".
    digits.insert(digits.end() - scale, u'.');
  }
  if ((v.sign & System::DECIMAL_NEG) && Magnitude(v) != 0) digits.insert(digits.begin(), u'-');
  return UnicodeString(std::u16string_view(digits));
}

// Splits a list at semicolons, trims the parts and drops empty ones: "ID; ;Name " gives ID and
// Name, and an empty string gives an empty list.
std::vector<UnicodeString> SplitFieldNames(const UnicodeString& names) {
  std::vector<UnicodeString> out;
  std::u16string_view s = names.view();
  size_t start = 0;
  // The comparison includes the end, so the part after the last semicolon is visited too; start
  // then becomes size + 1 and ends the loop.
  while (start <= s.size()) {
    size_t end = s.find(u';', start);
    if (end == std::u16string_view::npos) end = s.size();
    UnicodeString n = UnicodeString(s.substr(start, end - start)).Trim();
    if (!n.IsEmpty()) out.push_back(n);
    start = end + 1;
  }
  return out;
}

// ---------------------------------------------------------------------------
TField::TField(TComponent* owner) : TComponent(owner) {}

TField::~TField() {
  Destroying();
  // The dataset's list holds plain pointers, so a field has to take itself out before it is gone.
  if (dataSet_) std::erase(dataSet_->fields_, this);
}

int TField::DataSize() const { return size_; }

int TField::Index() const {
  if (!dataSet_) return -1;
  auto it = std::find(dataSet_->fields_.begin(), dataSet_->fields_.end(), this);
  return it == dataSet_->fields_.end() ? -1 : int(it - dataSet_->fields_.begin());
}

// Moves the field within the dataset's order; a position out of range is clamped to the first or
// last place. Moving A to 2 in A, B, C gives B, C, A.
void TField::SetIndex(int index) {
  if (!dataSet_) return;
  auto& list = dataSet_->fields_;
  int cur = Index();
  index = std::clamp(index, 0, int(list.size()) - 1);
  if (cur < 0 || cur == index) return;
  list.erase(list.begin() + cur);
  list.insert(list.begin() + index, this);
  // Both notifications follow the completed move, so listeners see the new order and not a list
  // that lacks this field.
  dataSet_->DataEvent(deFieldListChange);
  dataSet_->DataEvent(deLayoutChange);
}

// Leaves the old dataset's list before joining the new one, so a field is never in two lists. A
// null dataset detaches it.
void TField::SetDataSet(TDataSet* ds) {
  if (ds == dataSet_) return;
  if (dataSet_) std::erase(dataSet_->fields_, this);
  dataSet_ = ds;
  if (ds) {
    ds->fields_.push_back(this);
    // The number is the one-based position at the time of joining; SetIndex does not change it
    // later.
    fieldNo_ = int(ds->fields_.size());
  }
}

// Only data and internally calculated fields can be modified by a user. Other kinds answer no even
// while the dataset itself is writable.
bool TField::CanModify() const {
  const bool stored = fieldKind_ == fkData || fieldKind_ == fkInternalCalc;
  return stored && !readOnly_ && dataSet_ && dataSet_->CanModify();
}

void TField::SetLookupCache(bool v) {
  lookupCache_ = v;
  // Turning the cache off frees the list. Turning it on builds nothing yet: CalcLookupValue fills
  // the list at first use.
  if (!v) lookupList_.reset();
}

// Reads each key and result pair of the lookup dataset into memory by walking it from the first
// record to the end, then returns to the record that was current.
void TField::RefreshLookupList() {
  // Dropped first, so an inactive lookup dataset or an error during the walk leaves no stale list
  // behind.
  lookupList_.reset();
  if (!lookupDataSet_ || !lookupDataSet_->Active()) return;
  auto list = std::make_unique<std::vector<std::pair<Variant, Variant>>>();
  TDataSet* ds = lookupDataSet_;
  // Keeps attached controls from following the walk; it is matched by EnableControls on both the
  // normal and the exception path.
  ds->DisableControls();
  TBookmark mark = ds->GetBookmark();
  try {
    ds->First();
    while (!ds->Eof()) {
      list->emplace_back(ds->FieldValues(lookupKeyFields_), ds->FieldValues(lookupResultField_));
      ds->Next();
    }
    if (mark.Length() > 0 && ds->BookmarkValid(mark)) ds->GotoBookmark(mark);
  } catch (...) {
    ds->EnableControls();
    throw;
  }
  ds->EnableControls();
  // Handed over only when complete, so a walk that throws cannot leave half a list in use.
  lookupList_ = std::move(list);
}

namespace {

// Keys of several fields arrive as arrays and match only if bounds and all elements match. A null
// never equals anything, not even another null.
bool SameKey(const Variant& a, const Variant& b) {
  if (System::Variants::VarIsArray(a) && System::Variants::VarIsArray(b)) {
    int lo = a.ArrayLowBound(1), hi = a.ArrayHighBound(1);
    if (b.ArrayLowBound(1) != lo || b.ArrayHighBound(1) != hi) return false;
    for (int i = lo; i <= hi; ++i)
      if (!SameKey(a.GetElement(i), b.GetElement(i))) return false;
    return true;
  }
  if (IsClear(a) || IsClear(b)) return false;
  try {
    return System::Variants::VarSameValue(a, b);
  } catch (const Exception&) {
    // Values whose types cannot be compared raise in VarSameValue; their texts decide instead.
    return VarToStr(a) == VarToStr(b);
  }
}

}  // namespace

// Sets this field to the result that belongs to the current key values, taken from the cached list
// or from a lookup in the other dataset.
void TField::CalcLookupValue() {
  if (!dataSet_) return;
  Variant keys = dataSet_->FieldValues(keyFields_);
  // Stays null when there is no match, the key is null or the lookup dataset is closed, so the
  // result of a former key does not linger.
  Variant result = Variant::Null();
  // Only a single key is tested here. For an array, the cached search leaves null elements to
  // SameKey.
  bool anyNull = System::Variants::VarIsArray(keys) ? false : IsClear(keys);
  if (!anyNull && lookupDataSet_ && lookupDataSet_->Active()) {
    if (lookupCache_) {
      if (!lookupList_) RefreshLookupList();
      if (lookupList_)
        for (const auto& [k, v] : *lookupList_)
          if (SameKey(k, keys)) {
            result = v;
            // The first match wins when the lookup dataset has duplicate keys.
            break;
          }
    } else {
      result = lookupDataSet_->Lookup(lookupKeyFields_, keys, lookupResultField_);
    }
  }
  // Goes straight to the dataset, past the state and read-only checks of WriteValue and past the
  // validation handler.
  dataSet_->SetFieldData(this, result);
}

bool TField::IsNull() const {
  // Looking at the stored variant in place spares a copy; AsVariant is the fallback when the
  // dataset offers no such pointer.
  if (const Variant* stored = dataSet_ ? dataSet_->StoredFieldValue(const_cast<TField*>(this)) : nullptr)
    return IsClear(*stored);
  return IsClear(AsVariant());
}

// Returns the dataset's own variant when there is one, else a copy placed in scratch. The caller's
// scratch must outlive the reference, and the reference should not be kept across a write to the
// field. A stored value can be unassigned as well as null, hence the IsClear test in the callers.
const Variant& TField::ValueRef(Variant& scratch) const {
  if (const Variant* stored = dataSet_ ? dataSet_->StoredFieldValue(const_cast<TField*>(this)) : nullptr)
    return *stored;
  scratch = AsVariant();
  return scratch;
}

Variant TField::AsVariant() const {
  if (!dataSet_) return Variant::Null();
  // An unassigned stored value is reported as Null, so callers see one form of no value on this
  // path.
  if (const Variant* stored = dataSet_->StoredFieldValue(const_cast<TField*>(this)))
    return IsClear(*stored) ? Variant::Null() : *stored;
  Variant v;
  if (!dataSet_->GetFieldData(const_cast<TField*>(this), v)) return Variant::Null();
  return v;
}

// Entry point for writes. Null goes directly to WriteValue, so the SetVarValue overrides need no
// case for it; an unassigned variant is treated as null unless the field says it takes such
// values.
void TField::SetAsVariant(const Variant& v) {
  if (v.IsNull() || (v.IsEmpty() && !TakesEmptyValue()))
    WriteValue(Variant::Null());
  else
    SetVarValue(v);
}

// The default stores the value as it is; field classes override it to convert and check.
void TField::SetVarValue(const Variant& v) { WriteValue(v); }

// The last gate before the dataset: it checks the state, then the read-only flag, then runs the
// validation handler. Overrides of SetVarValue must end here, or these checks are lost.
void TField::WriteValue(const Variant& v) {
  if (!dataSet_) throw EDatabaseError(u"Field '" + fieldName_ + u"' has no dataset");
  TDataSetState st = dataSet_->State();
  // In the two calculation states only fields that are not plain data may be written, so a
  // calculation handler cannot alter stored data.
  bool calc = fieldKind_ != fkData;
  bool writable = st == dsEdit || st == dsInsert || st == dsSetKey || st == dsNewValue ||
                  (st == dsCalcFields && calc) || (st == dsInternalCalc && calc);
  if (!writable) dataSet_->DatabaseError(u"Dataset not in edit or insert mode");
  // Search keys and calculated results are not edits of the record, so the read-only flag does not
  // stop them.
  if (readOnly_ && st != dsSetKey && st != dsCalcFields && st != dsInternalCalc)
    dataSet_->DatabaseError(u"Field '" + DisplayName() + u"' cannot be modified");
  // Runs before the value is handed over: a handler that throws leaves the field as it was.
  if (onValidate_ && st != dsCalcFields) onValidate_(this);
  dataSet_->SetFieldData(this, v);
}

// Switches the dataset into dsOldValue for the length of one read, so that the normal read path
// fetches the old value.
Variant TField::OldValue() const {
  if (!dataSet_) return Variant::Null();
  TDataSetState s = dataSet_->SetTempState(dsOldValue, nullptr);
  Variant v;
  try {
    v = AsVariant();
  } catch (...) {
    // The state must be put back on failure too, or later reads would go on in dsOldValue.
    dataSet_->RestoreState(s);
    throw;
  }
  dataSet_->RestoreState(s);
  return v;
}

Variant TField::NewValue() const { return AsVariant(); }
void TField::SetNewValue(const Variant& v) { SetAsVariant(v); }

UnicodeString TField::AsString() const {
  Variant scratch;
  const Variant& v = ValueRef(scratch);
  if (IsClear(v)) return UnicodeString();
  if (System::Variants::VarIsArray(v)) {
    System::TBytes b = System::Variants::VarToBytes(v);
    std::u16string s;
    // Each byte becomes the character with the same code, so byte 0x41 reads as "A"; no text
    // encoding is applied.
    for (int i = 0; i < b.Length(); ++i) s += char16_t(b[i]);
    return UnicodeString(std::u16string_view(s));
  }
  return VarToStr(v);
}

void TField::SetAsString(const UnicodeString& s) { SetAsVariant(Variant(s)); }

// Always throws. AsBoolean relies on this and has no return after its call.
void TField::AccessError(const char16_t* typeName) const {
  throw EDatabaseError(u"Cannot access field '" + fieldName_ + u"' as type " + typeName);
}

void TField::ConvertError(const UnicodeString& text) const {
  throw EDatabaseError(u"'" + text + u"' is not a valid value for field '" + DisplayName() + u"'");
}

// Null reads as 0, text is parsed, and types outside the number list, such as booleans and dates,
// raise.
int TField::AsInteger() const {
  Variant scratch;
  const Variant& v = ValueRef(scratch);
  if (IsClear(v)) return 0;
  if (IsTextVariant(v.VType())) return StrToInt(v.ToUnicodeString());
  if (!IsNumberVariant(v.VType())) AccessError(u"Integer");
  return int(v);
}

int64_t TField::AsLargeInt() const {
  Variant scratch;
  const Variant& v = ValueRef(scratch);
  if (IsClear(v)) return 0;
  if (IsTextVariant(v.VType())) return StrToInt64(v.ToUnicodeString());
  if (!IsNumberVariant(v.VType())) AccessError(u"Largeint");
  return (long long)v;
}

// Accepts booleans, numbers and the words True and False in any case; other text raises like an
// unsuitable type. Null reads as false.
bool TField::AsBoolean() const {
  Variant scratch;
  const Variant& v = ValueRef(scratch);
  if (IsClear(v)) return false;
  if (v.VType() == System::varBoolean || IsNumberVariant(v.VType())) return v.ToBool();
  if (IsTextVariant(v.VType())) {
    UnicodeString s = v.ToUnicodeString();
    if (s.CompareIC(u"True") == 0) return true;
    if (s.CompareIC(u"False") == 0) return false;
  }
  AccessError(u"Boolean");
}

double TField::AsFloat() const {
  Variant scratch;
  const Variant& v = ValueRef(scratch);
  if (IsClear(v)) return 0.0;
  if (IsTextVariant(v.VType())) return double(StrToFloat(v.ToUnicodeString()));
  // A date is accepted too and yields its day count with the time as fraction.
  if (!IsNumberVariant(v.VType()) && v.VType() != System::varDate) AccessError(u"Float");
  return v.ToDouble();
}

System::Currency TField::AsCurrency() const {
  Variant scratch;
  const Variant& v = ValueRef(scratch);
  if (IsClear(v)) return System::Currency();
  if (IsTextVariant(v.VType())) return System::Sysutils::StrToCurr(v.ToUnicodeString());
  if (!IsNumberVariant(v.VType())) AccessError(u"Currency");
  return v.ToCurrency();
}

TBcd TField::AsBCD() const {
  Variant scratch;
  const Variant& v = ValueRef(scratch);
  if (IsClear(v)) return TBcd();
  // Needed before the conversion: VariantToBcd would accept a boolean and try to read any unknown
  // type as a double.
  if (!IsNumberVariant(v.VType()) && !IsTextVariant(v.VType())) AccessError(u"BCD");
  return VariantToBcd(v);
}

System::TDateTime TField::AsDateTime() const {
  Variant scratch;
  const Variant& v = ValueRef(scratch);
  if (IsClear(v)) return System::TDateTime();
  if (IsTextVariant(v.VType())) return StrToDateTime(v.ToUnicodeString());
  // A number is taken as a day count, the reverse of what AsFloat does with a date.
  if (v.VType() != System::varDate && !IsNumberVariant(v.VType())) AccessError(u"DateTime");
  return v.ToDateTime();
}

System::TBytes TField::AsBytes() const {
  Variant scratch;
  const Variant& v = ValueRef(scratch);
  if (IsClear(v)) return System::TBytes();
  if (System::Variants::VarIsArray(v)) return System::Variants::VarToBytes(v);
  UnicodeString s = VarToStr(v);
  System::TBytes b;
  b.SetLength(s.Length());
  // The string counts from 1 and the byte array from 0. Only the low 8 bits of a character
  // survive, so U+0141 becomes 0x41.
  for (int i = 0; i < s.Length(); ++i) b[i] = System::Byte(s[i + 1]);
  return b;
}

UnicodeString TField::GetText(bool) const { return AsString(); }

// A handler replaces GetText altogether; if it leaves t alone, the text is empty.
UnicodeString TField::TextOf(bool displayText) const {
  if (onGetText_) {
    UnicodeString t;
    onGetText_(const_cast<TField*>(this), t, displayText);
    return t;
  }
  return GetText(displayText);
}

// With a handler set, nothing is stored here: the handler has to assign the value itself.
void TField::SetText(const UnicodeString& s) {
  if (onSetText_)
    onSetText_(this, s);
  else
    SetAsString(s);
}

// Passes the address of a local pointer, so a receiver may read the field through it only during
// the call.
void TField::FocusControl() {
  if (!dataSet_) return;
  TField* f = this;
  dataSet_->DataEvent(deFocusControl, reinterpret_cast<intptr_t>(&f));
}

// Copies the value only, not name, size or other settings, and the value takes the same checked
// path as any write. A null source clears the field.
void TField::Assign(TPersistent* source) {
  if (!source) {
    Clear();
    return;
  }
  if (auto* f = dynamic_cast<TField*>(source)) {
    SetAsVariant(f->AsVariant());
    return;
  }
  TComponent::Assign(source);
}

// ---------------------------------------------------------------------------
TStringField::TStringField(TComponent* owner) : TField(owner) {
  SetDataType(ftString);
  // A default width; CreateField replaces it with the size from the definition, even when that is
  // 0.
  SetSize(20);
}

// Fixed-width fields are padded with blanks when read: "AB" with size 4 comes out as "AB" and two
// blanks. The stored value is not changed, and null stays empty.
UnicodeString TStringField::AsString() const {
  UnicodeString s = TField::AsString();
  if (fixedChar_ && s.Length() < Size() && !IsNull()) s += UnicodeString::StringOfChar(u' ', Size() - s.Length());
  return s;
}

void TStringField::SetVarValue(const Variant& v) {
  if (System::Variants::VarIsArray(v)) AccessError(u"String");
  // Numbers, dates and booleans are stored as their text, so the dataset receives a text variant.
  WriteValue(IsTextVariant(v.VType()) ? v : Variant(VarToStr(v)));
}

TWideStringField::TWideStringField(TComponent* owner) : TStringField(owner) { SetDataType(ftWideString); }
// Two bytes for each character plus the terminator: size 20 takes 42 bytes.
int TWideStringField::DataSize() const { return (Size() + 1) * 2; }

TGuidField::TGuidField(TComponent* owner) : TStringField(owner) {
  SetDataType(ftGuid);
  SetSize(38);
}

// Accepts only the 38-character form with braces and dashes. An x in the pattern stands for one
// hexadecimal digit of either case; every other position must match literally.
void TGuidField::SetVarValue(const Variant& v) {
  UnicodeString s = VarToStr(v);
  static const char pattern[] = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
  bool ok = s.Length() == 38;
  for (int i = 0; ok && i < 38; ++i) {
    char16_t c = s[i + 1];
    ok = pattern[i] == 'x' ? ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))
                           : c == char16_t(pattern[i]);
  }
  if (!ok) ConvertError(s);
  WriteValue(Variant(s));
}

// ---------------------------------------------------------------------------
TNumericField::TNumericField(TComponent* owner) : TField(owner) { SetAlignment(taRightJustify); }

TIntegerField::TIntegerField(TComponent* owner) : TIntegerField(owner, INT32_MIN, INT32_MAX, ftInteger) {}

// lo_ and hi_ are the limits of the field type; minValue_ and maxValue_ are a range of the user's,
// and both being 0 means that none is set.
TIntegerField::TIntegerField(TComponent* owner, int64_t lo, int64_t hi, TFieldType type)
    : TNumericField(owner), minValue_(0), maxValue_(0), lo_(lo), hi_(hi) {
  SetDataType(type);
}

UnicodeString TIntegerField::AsString() const {
  Variant scratch;
  const Variant& v = ValueRef(scratch);
  if (IsClear(v)) return UnicodeString();
  int64_t i;
  // The common integer types are read directly; everything else takes the checked conversion of
  // AsLargeInt.
  return IntegerText(SmallIntegerOf(v, i) ? i : AsLargeInt());
}

// Blank text clears the field and surrounding spaces are ignored. The parsed number goes on to
// SetVarValue, so typed text meets the same range check as a number.
void TIntegerField::SetAsString(const UnicodeString& s) {
  if (s.Trim().IsEmpty()) {
    Clear();
    return;
  }
  int64_t i;
  if (!TryStrToInt64(s.Trim(), i)) throw EDatabaseError(u"'" + s + u"' is not a valid integer value");
  SetVarValue(Variant(static_cast<long long>(i)));
}

void TIntegerField::SetVarValue(const Variant& v) {
  int64_t i;
  if (IsTextVariant(v.VType())) {
    // SetAsString calls back with an integer variant, which does not enter this branch again, so
    // the detour ends after one round.
    SetAsString(v.ToUnicodeString());
    return;
  }
  if (IsIntegerVariant(v.VType()) || v.VType() == System::varBoolean) {
    i = (long long)v;
  } else if (IsNumberVariant(v.VType())) {
    double d = v.ToDouble();
    // The limits lie just inside the int64_t range of about 9.223e18, so llround never gets a
    // value it cannot represent; NaN and infinities are refused as well.
    if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18) ConvertError(VarToStr(v));
    // Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    i = std::llround(d);
  } else {
    AccessError(u"Integer");
  }
  // As soon as either user limit is not 0, the pair replaces the type's limits: with 1 and 10 set,
  // 0 and 11 raise.
  int64_t lo = minValue_ != 0 || maxValue_ != 0 ? minValue_ : lo_;
  int64_t hi = minValue_ != 0 || maxValue_ != 0 ? maxValue_ : hi_;
  if (i < lo || i > hi)
    throw EDatabaseError(UnicodeString(static_cast<long long>(i)) + u" is not a valid value for field '" +
                         DisplayName() + u"'. The allowed range is " + UnicodeString(static_cast<long long>(lo)) +
                         u" to " + UnicodeString(static_cast<long long>(hi)));
  // The permitted range and not the value picks the variant type, so small and large numbers of
  // one field are stored with the same type.
  if (lo >= INT32_MIN && hi <= INT32_MAX)
    WriteValue(Variant(int(i)));
  else
    WriteValue(Variant(static_cast<long long>(i)));
}

UnicodeString TIntegerField::GetText(bool displayText) const {
  const UnicodeString& fmt = displayText ? displayFormat_ : editFormat_;
  if (fmt.IsEmpty()) return AsString();  // empty for no value
  // Without this test a null would be formatted as 0.
  if (IsNull()) return UnicodeString();
  return FormatFloat(fmt, System::Extended(AsLargeInt()));
}

TSmallintField::TSmallintField(TComponent* owner) : TIntegerField(owner, -32768, 32767, ftSmallint) {}
TShortintField::TShortintField(TComponent* owner) : TIntegerField(owner, -128, 127, ftShortint) {}
TByteField::TByteField(TComponent* owner) : TIntegerField(owner, 0, 255, ftByte) {}
TWordField::TWordField(TComponent* owner) : TIntegerField(owner, 0, 65535, ftWord) {}
// The upper limit exceeds INT32_MAX, so SetVarValue stores these values as 64-bit variants.
TLongWordField::TLongWordField(TComponent* owner) : TIntegerField(owner, 0, 4294967295LL, ftLongWord) {}
TAutoIncField::TAutoIncField(TComponent* owner) : TIntegerField(owner, INT32_MIN, INT32_MAX, ftAutoInc) {}
TLargeintField::TLargeintField(TComponent* owner) : TIntegerField(owner, INT64_MIN, INT64_MAX, ftLargeint) {}

// ---------------------------------------------------------------------------
TFloatField::TFloatField(TComponent* owner) : TNumericField(owner) { SetDataType(ftFloat); }

UnicodeString TFloatField::AsString() const {
  Variant scratch;
  const Variant& v = ValueRef(scratch);
  if (IsClear(v)) return UnicodeString();
  // A double is read from the variant directly; other stored types are converted by AsFloat.
  const double d = v.VType() == System::varDouble ? v.RawData().VDouble : AsFloat();
  UnicodeString text;
  // The fast formatter declines zero, very small and long values, which FloatToStr then handles.
  if (ShortFloatText(d, FormatSettings.DecimalSeparator, text)) return text;
  return FloatToStr(System::Extended(d));
}

// Blank text becomes null rather than 0, and text that is no number raises before anything is
// stored.
void TFloatField::SetAsString(const UnicodeString& s) {
  if (s.Trim().IsEmpty()) {
    Clear();
    return;
  }
  System::Extended e;
  if (!TryStrToFloat(s.Trim(), e)) throw EDatabaseError(u"'" + s + u"' is not a valid floating point value");
  SetVarValue(Variant(double(e)));
}

// Numbers, booleans and dates end up as a double; text comes back here as one after SetAsString
// has parsed it.
void TFloatField::SetVarValue(const Variant& v) {
  if (IsTextVariant(v.VType())) {
    SetAsString(v.ToUnicodeString());
    return;
  }
  if (!IsNumberVariant(v.VType()) && v.VType() != System::varBoolean && v.VType() != System::varDate)
    AccessError(u"Float");
  WriteValue(Variant(v.ToDouble()));
}

UnicodeString TFloatField::GetText(bool displayText) const {
  const UnicodeString& fmt = displayText ? displayFormat_ : editFormat_;
  if (fmt.IsEmpty()) return AsString();  // empty for no value
  if (IsNull()) return UnicodeString();
  return FormatFloat(fmt, System::Extended(AsFloat()));
}

TSingleField::TSingleField(TComponent* owner) : TFloatField(owner) {
  SetDataType(ftSingle);
  precision_ = 7;
}

void TSingleField::SetVarValue(const Variant& v) {
  if (IsTextVariant(v.VType())) {
    SetAsString(v.ToUnicodeString());
    return;
  }
  if (!IsNumberVariant(v.VType())) AccessError(u"Single");
  // Rounding to float happens before the write, so the dataset never holds more precision than the
  // type has. Text gets here too, since the inherited SetAsString calls this override.
  WriteValue(Variant(float(v.ToDouble())));
}

TExtendedField::TExtendedField(TComponent* owner) : TFloatField(owner) {
  SetDataType(ftExtended);
  precision_ = 19;
}

// ---------------------------------------------------------------------------
TCurrencyField::TCurrencyField(TComponent* owner) : TNumericField(owner) { SetDataType(ftCurrency); }

System::Currency TCurrencyField::AsCurrency() const {
  Variant scratch;
  const Variant& v = ValueRef(scratch);
  if (IsClear(v)) return System::Currency();
  return v.ToCurrency();
}

UnicodeString TCurrencyField::AsString() const {
  if (IsNull()) return UnicodeString();
  return System::Sysutils::CurrToStr(AsCurrency());
}

void TCurrencyField::SetAsString(const UnicodeString& s) {
  if (s.Trim().IsEmpty()) {
    Clear();
    return;
  }
  System::Currency c;
  if (!System::Sysutils::TryStrToCurr(s.Trim(), c)) throw EDatabaseError(u"'" + s + u"' is not a valid currency value");
  SetVarValue(Variant(c));
}

// Text is parsed and comes back as Currency. A decimal is converted digit by digit, so a value
// with a nonzero fifth decimal raises instead of being rounded.
void TCurrencyField::SetVarValue(const Variant& v) {
  if (IsTextVariant(v.VType())) {
    SetAsString(v.ToUnicodeString());
    return;
  }
  if (!IsNumberVariant(v.VType())) AccessError(u"Currency");
  if (v.VType() == System::varDecimal) {
    // Exactly, when the value has at most four decimals.
    TBcd d = Rescale(VariantToBcd(v), 4, FieldName());
    // At scale 4 the magnitude is the Currency's Val itself: 12.5 gives 125000. What does not fit
    // int64_t has to be refused before the cast.
    u128 m = Magnitude(d);
    if (m > u128(INT64_MAX)) throw EDatabaseError(u"Value out of range for field '" + DisplayName() + u"'");
    int64_t val = int64_t(m);
    WriteValue(Variant(System::Currency::FromVal(d.sign ? -val : val)));
    return;
  }
  WriteValue(Variant(v.ToCurrency()));
}

UnicodeString TCurrencyField::GetText(bool displayText) const {
  if (IsNull()) return UnicodeString();
  UnicodeString fmt = displayText ? displayFormat_ : editFormat_;
  if (fmt.IsEmpty()) return AsString();
  // The number passes through a floating-point value here, for display and edit text only; the
  // stored value is untouched.
  return FormatFloat(fmt, System::Extended(AsCurrency().ToDouble()));
}

TBCDField::TBCDField(TComponent* owner) : TCurrencyField(owner) {
  SetDataType(ftBCD);
  SetSize(4);
}

// Stores a Currency, but first holds the value to the field's own number of decimals and digits.
void TBCDField::SetVarValue(const Variant& v) {
  TBcd d;
  if (v.VType() == System::varDouble || v.VType() == System::varSingle) {
    d = VariantToBcd(v);
  } else if (IsTextVariant(v.VType())) {
    // Text is handled here and not in SetAsString, so blank text has to be turned into null at
    // this point.
    if (v.ToUnicodeString().Trim().IsEmpty()) {
      WriteValue(Variant::Null());
      return;
    }
    try {
      d = StrToBcd(v.ToUnicodeString());
    } catch (const EConvertError&) {
      // Callers get the same exception type as for other refused field values, not the parser's.
      throw EDatabaseError(u"'" + v.ToUnicodeString() + u"' is not a valid BCD value");
    }
  } else if (IsNumberVariant(v.VType()) || v.VType() == System::varBoolean) {
    d = VariantToBcd(v);
  } else {
    AccessError(u"BCD");
  }
  // A Currency keeps four decimals, so a larger size would have no effect.
  int scale = std::clamp(Size(), 0, 4);
  d = Rescale(d, scale, FieldName());
  // Digits are counted at the field's scale. With precision 5 and size 2, 999.99 passes with five
  // digits, while 1000.00 has six and raises.
  if (precision_ > 0 && Digits(Magnitude(d)) > precision_)
    throw EDatabaseError(u"Value " + BcdToStr(d) + u" is out of range for field '" + DisplayName() + u"'");
  // Now to the four decimals of Currency: 999.99 goes from 99999 to 9999900. It has to follow the
  // precision test, or the added zeros would be counted.
  d = Rescale(d, 4, FieldName());
  u128 m = Magnitude(d);
  if (m > u128(INT64_MAX)) throw EDatabaseError(u"Value out of range for field '" + DisplayName() + u"'");
  int64_t val = int64_t(m);
  WriteValue(Variant(System::Currency::FromVal(d.sign ? -val : val)));
}

// ---------------------------------------------------------------------------
TFMTBCDField::TFMTBCDField(TComponent* owner) : TNumericField(owner) {
  SetDataType(ftFMTBcd);
  SetSize(8);
}

TBcd TFMTBCDField::AsBCD() const {
  Variant scratch;
  const Variant& v = ValueRef(scratch);
  if (IsClear(v)) return TBcd();
  return VariantToBcd(v);
}

// Shows at least Size decimals, or more if the value has them: 1.5 with size 4 reads "1.5000".
// Using the larger scale means that Rescale never has to drop a digit.
UnicodeString TFMTBCDField::AsString() const {
  Variant scratch;
  const Variant& v = ValueRef(scratch);
  if (IsClear(v)) return UnicodeString();
  return BcdToStr(Rescale(VariantToBcd(v), std::max<int>(Size(), VariantToBcd(v).scale), FieldName()));
}

System::Currency TFMTBCDField::AsCurrency() const {
  if (IsNull()) return System::Currency();
  // BcdToStr writes a plain point, so the text must be read with invariant settings; the user's
  // locale may expect a comma.
  return System::Sysutils::StrToCurr(BcdToStr(AsBCD()), System::Sysutils::TFormatSettings::Invariant());
}

void TFMTBCDField::SetAsString(const UnicodeString& s) {
  if (s.Trim().IsEmpty()) {
    Clear();
    return;
  }
  TBcd d;
  try {
    d = StrToBcd(s);
  } catch (const EConvertError&) {
    throw EDatabaseError(u"'" + s + u"' is not a valid BCD value");
  }
  // The parsed value travels as a variant that is not text, so SetVarValue goes on to the scale
  // and precision checks.
  SetVarValue(Variant(d));
}

void TFMTBCDField::SetVarValue(const Variant& v) {
  if (IsTextVariant(v.VType())) {
    SetAsString(v.ToUnicodeString());
    return;
  }
  if (!IsNumberVariant(v.VType()) && v.VType() != System::varBoolean) AccessError(u"BCD");
  // StrToBcd allows no more than 28 decimals, and the scale is held to the same bound. Surplus
  // nonzero decimals raise, they are not rounded.
  TBcd d = Rescale(VariantToBcd(v), std::clamp(Size(), 0, 28), FieldName());
  if (precision_ > 0 && Digits(Magnitude(d)) > precision_)
    throw EDatabaseError(u"Value " + BcdToStr(d) + u" is out of range for field '" + DisplayName() + u"'");
  WriteValue(Variant(d));
}

UnicodeString TFMTBCDField::GetText(bool displayText) const {
  if (IsNull()) return UnicodeString();
  UnicodeString fmt = displayText ? displayFormat_ : editFormat_;
  if (fmt.IsEmpty()) return AsString();
  // Parsed with invariant settings to match BcdToStr, then formatted as floating point.
  return FormatFloat(fmt, System::Extended(StrToFloat(BcdToStr(AsBCD()), TFormatSettings::Invariant())));
}

// ---------------------------------------------------------------------------
namespace {

// "True;False" -> the text of true (first) or false (second).
UnicodeString BooleanText(const UnicodeString& displayValues, bool v) {
  // Pos counts from 1 and gives 0 when nothing is found. In "Yes;No" the separator is at 4, so
  // true takes 3 characters from 1 and false takes 2 from 5. Without a separator, the whole text
  // stands for true and false is empty.
  int sep = displayValues.Pos(u";");
  if (sep == 0) return v ? displayValues : UnicodeString();
  return v ? displayValues.SubString(1, sep - 1) : displayValues.SubString(sep + 1, displayValues.Length() - sep);
}

}  // namespace

TBooleanField::TBooleanField(TComponent* owner) : TField(owner) { SetDataType(ftBoolean); }

UnicodeString TBooleanField::AsString() const {
  if (IsNull()) return UnicodeString();
  return BooleanText(displayValues_, AsBoolean());
}

// Only the field's own two words are accepted, in any case: with "Yes;No" set, "True" raises.
// Empty text is tested first, so it clears the field even when the word for false is empty.
void TBooleanField::SetAsString(const UnicodeString& s) {
  if (s.IsEmpty()) {
    Clear();
  } else if (s.CompareIC(BooleanText(displayValues_, true)) == 0) {
    SetAsBoolean(true);
  } else if (s.CompareIC(BooleanText(displayValues_, false)) == 0) {
    SetAsBoolean(false);
  } else {
    throw EDatabaseError(u"'" + s + u"' is not a valid boolean value for field '" + FieldName() + u"'");
  }
}

void TBooleanField::SetVarValue(const Variant& v) {
  if (IsTextVariant(v.VType())) {
    SetAsString(v.ToUnicodeString());
    return;
  }
  // Numbers are accepted besides booleans, and the write below turns them into a boolean.
  if (v.VType() != System::varBoolean && !IsNumberVariant(v.VType())) AccessError(u"Boolean");
  WriteValue(Variant(v.ToBool()));
}

// ---------------------------------------------------------------------------
TDateTimeField::TDateTimeField(TComponent* owner) : TDateTimeField(owner, ftDateTime) {}
TDateTimeField::TDateTimeField(TComponent* owner, TFieldType type) : TField(owner) { SetDataType(type); }
TDateField::TDateField(TComponent* owner) : TDateTimeField(owner, ftDate) {}
TTimeField::TTimeField(TComponent* owner) : TDateTimeField(owner, ftTime) {}
TSQLTimeStampField::TSQLTimeStampField(TComponent* owner) : TDateTimeField(owner, ftTimeStamp) {}

// Serves date, time and combined fields alike; the data type picks the parser, so a date field
// does not take its text through the combined one.
void TDateTimeField::SetAsString(const UnicodeString& s) {
  if (s.Trim().IsEmpty()) {
    Clear();
    return;
  }
  System::TDateTime dt;
  bool ok = DataType() == ftDate   ? TryStrToDate(s.Trim(), dt)
            : DataType() == ftTime ? TryStrToTime(s.Trim(), dt)
                                   : TryStrToDateTime(s.Trim(), dt);
  if (!ok) throw EDatabaseError(u"'" + s + u"' is not a valid date and time");
  SetVarValue(Variant(dt));
}

void TDateTimeField::SetVarValue(const Variant& v) {
  if (IsTextVariant(v.VType())) {
    SetAsString(v.ToUnicodeString());
    return;
  }
  if (v.VType() != System::varDate && !IsNumberVariant(v.VType())) AccessError(u"DateTime");
  double d = v.ToDateTime().Val;
  // The whole part is the day and the fraction the time. From 45000.75 a date field keeps 45000
  // and a time field keeps 0.75.
  if (DataType() == ftDate) d = std::trunc(d);
  // Days before the epoch are negative while their time still counts forward, so the sign is
  // dropped: -1.25 gives 0.25.
  if (DataType() == ftTime) d = std::fabs(d - std::trunc(d));
  WriteValue(Variant(System::TDateTime(d)));
}

UnicodeString TDateTimeField::GetText(bool displayText) const {
  Variant scratch;
  const Variant& v = ValueRef(scratch);
  if (IsClear(v)) return UnicodeString();
  System::TDateTime dt = AsDateTime();
  // The display format applies to display text only; edit text uses the standard forms below,
  // which follow the data type.
  if (displayText && !displayFormat_.IsEmpty()) return FormatDateTime(displayFormat_, dt);
  switch (DataType()) {
    case ftDate: return DateToStr(dt);
    case ftTime: return TimeToStr(dt);
    default: return DateTimeToStr(dt);
  }
}

// ---------------------------------------------------------------------------
TBytesField::TBytesField(TComponent* owner) : TBytesField(owner, ftBytes) {}
TBytesField::TBytesField(TComponent* owner, TFieldType type) : TField(owner) {
  SetDataType(type);
  SetSize(16);
}
TVarBytesField::TVarBytesField(TComponent* owner) : TBytesField(owner, ftVarBytes) {}

// One character per byte, the reverse of SetAsString for characters up to U+00FF.
UnicodeString TBytesField::AsString() const {
  System::TBytes b = AsBytes();
  std::u16string s;
  for (int i = 0; i < b.Length(); ++i) s += char16_t(b[i]);
  return UnicodeString(std::u16string_view(s));
}

void TBytesField::SetAsString(const UnicodeString& s) {
  System::TBytes b;
  b.SetLength(s.Length());
  // Higher bits of a character are lost, as in TField::AsBytes.
  for (int i = 0; i < s.Length(); ++i) b[i] = System::Byte(s[i + 1]);
  SetVarValue(Variant(b));
}

void TBytesField::SetVarValue(const Variant& v) {
  if (IsTextVariant(v.VType())) {
    SetAsString(v.ToUnicodeString());
    return;
  }
  if (!System::Variants::VarIsArray(v)) AccessError(u"Bytes");
  System::TBytes b = System::Variants::VarToBytes(v);
  // Size 0 means no limit. Shorter values are stored at their own length without padding.
  if (Size() > 0 && b.Length() > Size())
    throw EDatabaseError(u"Value is too long for field '" + DisplayName() + u"' (" + UnicodeString(Size()) +
                         u" bytes)");
  WriteValue(Variant(b));
}

TBlobField::TBlobField(TComponent* owner) : TBlobField(owner, ftBlob) {}
TBlobField::TBlobField(TComponent* owner, TFieldType type) : TField(owner) { SetDataType(type); }
TMemoField::TMemoField(TComponent* owner) : TBlobField(owner, ftMemo) {}
// The base constructor has already set ftMemo; this body runs after it and replaces the type.
TWideMemoField::TWideMemoField(TComponent* owner) : TMemoField(owner) { SetDataType(ftWideMemo); }
TGraphicField::TGraphicField(TComponent* owner) : TBlobField(owner, ftGraphic) {}

UnicodeString TBlobField::AsString() const { return TField::AsString(); }

void TBlobField::SetAsString(const UnicodeString& s) {
  // Empty text is stored as null, so the field cannot tell an empty text from no value when set
  // this way.
  if (s.IsEmpty()) {
    Clear();
    return;
  }
  SetVarValue(Variant(s));
}

void TBlobField::SetVarValue(const Variant& v) {
  bool text = DataType() == ftMemo || DataType() == ftWideMemo || DataType() == ftFmtMemo || DataType() == ftOraClob;
  if (text) {
    WriteValue(IsTextVariant(v.VType()) ? v : Variant(System::Variants::VarIsArray(v) ? AsString() : VarToStr(v)));
    return;
  }
  // Types that do not hold text take byte arrays or strings and pass them on unconverted; numbers,
  // dates and the like raise.
  if (!System::Variants::VarIsArray(v) && !IsTextVariant(v.VType())) AccessError(u"Blob");
  WriteValue(v);
}

// Display text is only a marker, and its case tells whether there is content: a memo shows
// "(Memo)" when null and "(MEMO)" otherwise. Edit text is the content itself.
UnicodeString TBlobField::GetText(bool displayText) const {
  if (!displayText) return AsString();
  UnicodeString t = u"(" + FieldTypeName(DataType()) + u")";
  return IsNull() ? t : t.UpperCase();
}

// ---------------------------------------------------------------------------
TVariantField::TVariantField(TComponent* owner) : TField(owner) { SetDataType(ftVariant); }
void TVariantField::SetVarValue(const Variant& v) { WriteValue(v); }

TInterfaceField::TInterfaceField(TComponent* owner) : TInterfaceField(owner, ftInterface) {}
TInterfaceField::TInterfaceField(TComponent* owner, TFieldType type) : TField(owner) { SetDataType(type); }
TIDispatchField::TIDispatchField(TComponent* owner) : TInterfaceField(owner, ftIDispatch) {}
// Refuses every value that reaches it; null does not, because SetAsVariant writes it directly.
void TInterfaceField::SetVarValue(const Variant&) { AccessError(u"Interface"); }

TObjectField::TObjectField(TComponent* owner) : TObjectField(owner, ftObject) {}
TObjectField::TObjectField(TComponent* owner, TFieldType type) : TField(owner) { SetDataType(type); }
TADTField::TADTField(TComponent* owner) : TObjectField(owner, ftADT) {}
TArrayField::TArrayField(TComponent* owner) : TObjectField(owner, ftArray) {}
TReferenceField::TReferenceField(TComponent* owner) : TObjectField(owner, ftReference) {}
TDataSetField::TDataSetField(TComponent* owner) : TObjectField(owner, ftDataSet) {}

// Joins the display texts of the child fields, such as "(1, x)"; with no children the result is
// "()".
UnicodeString TObjectField::AsString() const {
  UnicodeString s;
  for (TField* f : children_) {
    if (!s.IsEmpty()) s += u", ";
    s += f->DisplayText();
  }
  return u"(" + s + u")";
}

void TObjectField::SetVarValue(const Variant& v) {
  if (!System::Variants::VarIsArray(v)) AccessError(FieldTypeName(DataType()).c_str());
  int lo = v.ArrayLowBound(1), hi = v.ArrayHighBound(1);
  // Elements go to the children in order, counted from the array's own lower bound. Surplus
  // elements are ignored, and children without an element keep their value.
  for (int i = lo; i <= hi && size_t(i - lo) < children_.size(); ++i) children_[size_t(i - lo)]->SetAsVariant(v.GetElement(i));
}

TAggregateField::TAggregateField(TComponent* owner) : TField(owner) { SetFieldKind(fkAggregate); }

// ---------------------------------------------------------------------------
System::TMetaClass* FieldClassOf(TFieldType type) {
  // Some types share a class, such as ftString and ftFixedChar, so the class alone does not tell
  // the type and creators must set it afterwards. A type not listed gets a plain TField.
  switch (type) {
    case ftString: case ftFixedChar: return TStringField::StaticClass();
    case ftWideString: case ftFixedWideChar: return TWideStringField::StaticClass();
    case ftSmallint: return TSmallintField::StaticClass();
    case ftInteger: return TIntegerField::StaticClass();
    case ftWord: return TWordField::StaticClass();
    case ftShortint: return TShortintField::StaticClass();
    case ftByte: return TByteField::StaticClass();
    case ftLongWord: return TLongWordField::StaticClass();
    case ftAutoInc: return TAutoIncField::StaticClass();
    case ftLargeint: return TLargeintField::StaticClass();
    case ftBoolean: return TBooleanField::StaticClass();
    case ftFloat: return TFloatField::StaticClass();
    case ftSingle: return TSingleField::StaticClass();
    case ftExtended: return TExtendedField::StaticClass();
    case ftCurrency: return TCurrencyField::StaticClass();
    case ftBCD: return TBCDField::StaticClass();
    case ftFMTBcd: return TFMTBCDField::StaticClass();
    case ftDate: return TDateField::StaticClass();
    case ftTime: return TTimeField::StaticClass();
    case ftDateTime: return TDateTimeField::StaticClass();
    case ftTimeStamp: case ftOraTimeStamp: return TSQLTimeStampField::StaticClass();
    case ftBytes: return TBytesField::StaticClass();
    case ftVarBytes: return TVarBytesField::StaticClass();
    case ftBlob: case ftOraBlob: case ftTypedBinary: return TBlobField::StaticClass();
    case ftMemo: case ftFmtMemo: case ftOraClob: return TMemoField::StaticClass();
    case ftWideMemo: return TWideMemoField::StaticClass();
    case ftGraphic: return TGraphicField::StaticClass();
    case ftGuid: return TGuidField::StaticClass();
    case ftVariant: return TVariantField::StaticClass();
    case ftInterface: return TInterfaceField::StaticClass();
    case ftIDispatch: return TIDispatchField::StaticClass();
    case ftADT: return TADTField::StaticClass();
    case ftArray: return TArrayField::StaticClass();
    case ftReference: return TReferenceField::StaticClass();
    case ftDataSet: return TDataSetField::StaticClass();
    default: return TField::StaticClass();
  }
}

// Makes a field without asking a dataset for the class; CreateField uses it when no dataset is
// involved.
TField* CreateFieldOfType(TFieldType type, TComponent* owner) {
  System::TMetaClass* cls = FieldClassOf(type);
  auto* f = static_cast<TField*>(cls->Create(owner));
  // Replaces the constructor's default, which can differ: a TMemoField made for ftFmtMemo starts
  // out as ftMemo.
  f->SetDataType(type);
  // The cast holds because FieldClassOf maps both fixed types to TStringField or a class derived
  // from it; a change there must keep that.
  if (type == ftFixedChar || type == ftFixedWideChar) static_cast<TStringField*>(f)->SetFixedChar(true);
  return f;
}

// Lets the class registry find field classes by name. FieldClassOf does not depend on it, so a new
// field class has to be added in both places.
void RegisterFieldClasses() {
  System::Classes::RegisterClasses(
      {TField::StaticClass(), TStringField::StaticClass(), TWideStringField::StaticClass(),
       TGuidField::StaticClass(), TNumericField::StaticClass(), TIntegerField::StaticClass(),
       TSmallintField::StaticClass(), TShortintField::StaticClass(), TByteField::StaticClass(),
       TWordField::StaticClass(), TLongWordField::StaticClass(), TAutoIncField::StaticClass(),
       TLargeintField::StaticClass(), TFloatField::StaticClass(), TSingleField::StaticClass(),
       TExtendedField::StaticClass(), TCurrencyField::StaticClass(), TBCDField::StaticClass(),
       TFMTBCDField::StaticClass(), TBooleanField::StaticClass(), TDateTimeField::StaticClass(),
       TDateField::StaticClass(), TTimeField::StaticClass(), TSQLTimeStampField::StaticClass(),
       TBytesField::StaticClass(), TVarBytesField::StaticClass(), TBlobField::StaticClass(),
       TMemoField::StaticClass(), TWideMemoField::StaticClass(), TGraphicField::StaticClass(),
       TVariantField::StaticClass(), TInterfaceField::StaticClass(), TIDispatchField::StaticClass(),
       TObjectField::StaticClass(), TADTField::StaticClass(), TArrayField::StaticClass(),
       TReferenceField::StaticClass(), TDataSetField::StaticClass(), TAggregateField::StaticClass()});
}

// ---------------------------------------------------------------------------
TField* TFieldDef::CreateField(TComponent* owner, TField* parent, const UnicodeString& fieldName, bool) const {
  // A dataset chooses the class of its fields.
  TDataSet* of = dynamic_cast<TDataSet*>(owner);
  // A child field may have an owner that is no dataset; its parent then tells which dataset it
  // belongs to.
  if (!of && parent) of = parent->DataSet();
  TField* f;
  if (of) {
    f = static_cast<TField*>(of->GetFieldClass(const_cast<TFieldDef*>(this))->Create(owner));
    f->SetDataType(DataType);
    if (DataType == ftFixedChar || DataType == ftFixedWideChar)
      if (auto* s = dynamic_cast<TStringField*>(f)) s->SetFixedChar(true);
  } else {
    f = CreateFieldOfType(DataType, owner);
  }
  f->SetFieldName(fieldName.IsEmpty() ? Name : fieldName);
  // String and bytes fields take even size 0, which replaces their defaults of 20 and 16. Other
  // classes keep the default when the definition gives none, such as 4 decimals for TBCDField.
  if (Size > 0 || dynamic_cast<TStringField*>(f) || dynamic_cast<TBytesField*>(f)) f->SetSize(Size);
  if (auto* b = dynamic_cast<TBCDField*>(f)) b->SetPrecision(Precision);
  if (auto* b = dynamic_cast<TFMTBCDField*>(f)) b->SetPrecision(Precision);
  f->SetRequired(Required || Attributes.Contains(faRequired));
  f->SetReadOnly(Attributes.Contains(faReadonly));
  f->SetVisible(!Attributes.Contains(faHiddenCol));
  if (InternalCalcField) f->SetFieldKind(fkInternalCalc);
  // A child of an object field is listed with its parent and joins the parent's dataset. Other
  // fields join the owner if it is a dataset, and else stay unattached.
  if (auto* obj = dynamic_cast<TObjectField*>(parent)) {
    obj->Fields().push_back(f);
    f->SetDataSet(parent->DataSet());
  } else if (auto* ds = dynamic_cast<TDataSet*>(owner)) {
    f->SetDataSet(ds);
  }
  return f;
}

// Copies everything but the number, which tells the place of this definition in its own list.
void TFieldDef::Assign(const TFieldDef& other) {
  int no = FieldNo;
  *this = other;
  FieldNo = no;
}

void TFieldDefs::Add(const UnicodeString& name, TFieldType type, int size, bool required) {
  TFieldDef& d = AddFieldDef();
  d.Name = name;
  d.DataType = type;
  d.Size = size;
  d.Required = required;
}

TFieldDef& TFieldDefs::AddFieldDef() {
  defs_.emplace_back();
  // Numbers count from 1, so the size after the insertion is the number of the new entry.
  defs_.back().FieldNo = int(defs_.size());
  return defs_.back();
}

// Ignores case; among duplicate names the first one is found.
int TFieldDefs::IndexOf(const UnicodeString& name) const {
  for (size_t i = 0; i < defs_.size(); ++i)
    if (defs_[i].Name.CompareIC(name) == 0) return int(i);
  return -1;
}

// Returns null for an unknown name, unlike TIndexDefs::Find, which raises.
const TFieldDef* TFieldDefs::Find(const UnicodeString& name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &defs_[size_t(i)];
}

void TFieldDefs::Clear() {
  defs_.clear();
  // Without this reset, the next Update would take the emptied list for current and not fill it.
  updated_ = false;
}

void TFieldDefs::Assign(const TFieldDefs& other) {
  defs_ = other.defs_;
  // Numbers are set anew from the positions in this list, whatever the source held.
  for (size_t i = 0; i < defs_.size(); ++i) defs_[i].FieldNo = int(i) + 1;
}

// Asks the dataset for its definitions once; later calls do nothing until Clear. The flag is set
// last, so a call that throws is tried again next time.
void TFieldDefs::Update() {
  if (updated_ || !dataSet_) return;
  dataSet_->InternalInitFieldDefs();
  updated_ = true;
}

// Follows the same pattern as TFieldDefs::Update, with the index definitions of the dataset.
void TIndexDefs::Update() {
  if (updated_ || !dataSet_) return;
  dataSet_->UpdateIndexDefs();
  updated_ = true;
}

TIndexDef& TIndexDefs::Add(const UnicodeString& name, const UnicodeString& fields, TIndexOptions options) {
  TIndexDef& d = AddIndexDef();
  d.Name = name;
  d.Fields = fields;
  d.Options = options;
  return d;
}

TIndexDef& TIndexDefs::AddIndexDef() {
  defs_.emplace_back();
  return defs_.back();
}

int TIndexDefs::IndexOf(const UnicodeString& name) const {
  for (size_t i = 0; i < defs_.size(); ++i)
    if (defs_[i].Name.CompareIC(name) == 0) return int(i);
  return -1;
}

const TIndexDef& TIndexDefs::Find(const UnicodeString& name) const {
  int i = IndexOf(name);
  if (i < 0) throw EDatabaseError(u"Index '" + name + u"' not found");
  return defs_[size_t(i)];
}

// Finds the first index that starts with the given fields in the given order: "A;B" is served by
// an index on "A;B;C", but not by one on "B;A".
const TIndexDef* TIndexDefs::GetIndexForFields(const UnicodeString& fields, bool caseInsensitive) const {
  std::vector<UnicodeString> want = SplitFieldNames(fields);
  for (const TIndexDef& d : defs_) {
    // The flag only narrows the search: without it, an index that ignores case can be returned as
    // well.
    if (caseInsensitive && !d.Options.Contains(ixCaseInsensitive)) continue;
    std::vector<UnicodeString> have = SplitFieldNames(d.Fields);
    // An empty request would match every index, so it is made to match none.
    if (have.size() < want.size() || want.empty()) continue;
    bool ok = true;
    for (size_t i = 0; ok && i < want.size(); ++i) ok = have[i].CompareIC(want[i]) == 0;
    if (ok) return &d;
  }
  return nullptr;
}

}  // namespace Data::Db
