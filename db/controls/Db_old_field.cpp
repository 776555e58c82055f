/*
 * Copies a dataset column's properties into a standalone description and turns a value's shown
 * text into an SQL literal. The constructor takes the copies once, so later changes to the field
 * don't reach the description. GetSQLLiteral branches on the copied type: booleans go through
 * BooleanOf, floating-point texts through NormaliseNumber, dates through the TryStrTo functions,
 * and the remaining texts are quoted. The number and date paths read the global FormatSettings
 * during the call, so one text can give different literals under different settings.
 */
#include "db/controls/Db_old_field.h"

#include "base/Btl_datetimeutilities.h"
#include "base/Btl_str_utilitiesw.h"
#include "db/datasets/Db_recordid.h"
#include "platform/data/Data_uniquery.h"

namespace DB_OLD {

using namespace Data::Db;
using System::WideChar;
using System::Sysutils::EConvertError;
using System::Sysutils::FormatSettings;

namespace {

// Wider than the set for which NewField makes a CFloatField: an ftFMTBcd column is a plain AField,
// yet its literal still goes through NormaliseNumber.
bool IsFloatType(TFieldType t) {
  switch (t) {
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case Data::Db::ftExtended:
    case Data::Db::ftSingle:
      return true;
    default:
      return false;
  }
}

bool IsIntegerType(TFieldType t) {
  switch (t) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftLongWord:
    case ftShortint:
    case ftByte:
    case ftAutoInc:
      return true;
    default:
      return false;
  }
}

bool IsDateTimeType(TFieldType t) {
  switch (t) {
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
    case ftOraTimeStamp:
    case ftTimeStampOffset:
      return true;
    default:
      return false;
  }
}

bool IsDigit(WideChar c) { return c >= u'0' && c <= u'9'; }

[[noreturn]] void NoNumber(const UnicodeString& text) {
  throw EConvertError(u"'" + text + u"' is not a valid floating point value");
}

// The locale's separators. While a scoped "." stands in for a decimal comma, the decimal
// separator equals the thousands separator; the locale's decimal separator is then the other
// one of "." and ",".
void LocaleSeparators(WideChar& decimal, WideChar& thousands) {
  decimal = FormatSettings.DecimalSeparator;
  thousands = FormatSettings.ThousandSeparator;
  // With German settings and a scoped point both are ".", so decimal becomes "," again and
  // "1.234,5" still reads as 1234.5.
  if (decimal == thousands) decimal = thousands == u'.' ? u',' : u'.';
}

// Whether the text up to end holds the separator only as thousands grouping: not first, and
// each occurrence followed by exactly three digits up to the next one or to end.
bool IsGrouping(const std::u16string& s, WideChar sep, size_t end) {
  size_t first = s.find(sep);
  if (first == 0 || first == std::u16string::npos || first >= end) return false;
  size_t p = first;
  while (p < end) {
    size_t next = s.find(sep, p + 1);
    // The last group runs to end: in "1.234.567" with end 9 the separators stand at 1 and 5, and
    // both gaps, 5 - 1 - 1 and 9 - 5 - 1, are 3.
    if (next == std::u16string::npos || next > end) next = end;
    if (next - p - 1 != 3) return false;
    for (size_t i = p + 1; i < next; ++i)
      if (!IsDigit(s[i])) return false;
    p = next;
  }
  return true;
}

// A number text of the locale (sign, digits, thousands groups, decimal part, exponent) as a
// text with "." and no grouping. A text with one separator character reads it as the decimal
// point unless it is the locale's thousands separator grouping three digits.
UnicodeString NormaliseNumber(const UnicodeString& text) {
  WideChar decimal, thousands;
  LocaleSeparators(decimal, thousands);
  std::u16string s = text.Trim().str();
  const UnicodeString currency = FormatSettings.CurrencyString;
  if (!currency.IsEmpty()) {
    const std::u16string c = currency.str();
    // The currency text goes before the exponent search, since the "E" in a symbol such as "EUR"
    // would be taken for an exponent.
    if (s.size() > c.size() && s.compare(s.size() - c.size(), c.size(), c) == 0) s.erase(s.size() - c.size());
    if (s.size() > c.size() && s.compare(0, c.size(), c) == 0) s.erase(0, c.size());
    s = UnicodeString(s).Trim().str();
  }
  size_t expo = s.find_first_of(u"eE");
  const size_t intEnd = expo == std::u16string::npos ? s.size() : expo;
  // The decimal separator: the locale's when the text holds it; else the other separator
  // when it occurs once and does not group digits.
  size_t decPos = std::u16string::npos;
  WideChar group = thousands;
  // The last decimal separator before the exponent counts; an earlier one stays in the integer
  // part and is refused there, as in "3,5,1".
  const size_t ld = s.rfind(decimal, intEnd == 0 ? 0 : intEnd - 1);
  if (ld != std::u16string::npos && ld < intEnd) {
    decPos = ld;
  } else {
    // With German settings "3.5" has one point and no group of three behind it, so the point is
    // decimal; "1.234" groups and stays the whole number 1234; "1.234.567" has two points and is
    // left to the grouping check.
    const WideChar other = decimal == u',' ? u'.' : u',';
    const size_t first = s.find(other);
    if (first != std::u16string::npos && first < intEnd && s.find(other, first + 1) >= intEnd &&
        !(other == thousands && IsGrouping(s, other, intEnd))) {
      decPos = first;
      group = decimal;  // no grouping is read beside a stand-in decimal point
    }
  }
  std::u16string out;
  size_t i = 0;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
    if (s[i] == u'-') out += u'-';
    ++i;
  }
  bool digits = false;
  const size_t intPartEnd = decPos == std::u16string::npos ? intEnd : decPos;
  // Checked on the part behind the sign, so "1.23,5" is refused rather than read as 123.5.
  // IsGrouping doesn't look at the characters before the first separator; the loop below does.
  if (intPartEnd > i && s.find(group, i) < intPartEnd) {
    if (!IsGrouping(s.substr(i, intPartEnd - i), group, intPartEnd - i)) NoNumber(text);
  }
  for (; i < intPartEnd; ++i) {
    if (s[i] == group) continue;
    if (!IsDigit(s[i])) NoNumber(text);
    out += s[i];
    digits = true;
  }
  if (decPos != std::u16string::npos) {
    out += u'.';
    for (i = decPos + 1; i < intEnd; ++i) {
      if (!IsDigit(s[i])) NoNumber(text);
      out += s[i];
      digits = true;
    }
  }
  // Catches a lone sign, a lone separator and an exponent without mantissa, while ",5" and "5,"
  // pass as ".5" and "5.".
  if (!digits) NoNumber(text);
  if (expo != std::u16string::npos) {
    out += u'E';
    i = expo + 1;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) out += s[i++];
    if (i >= s.size()) NoNumber(text);
    for (; i < s.size(); ++i) {
      if (!IsDigit(s[i])) NoNumber(text);
      out += s[i];
    }
  }
  return UnicodeString(out);
}

// Tries the column's own texts first, so display values "0;1" make "0" true, then True and False,
// then an integer, where nonzero is true. When the result is false, value is left unwritten.
bool BooleanOf(const UnicodeString& text, const UnicodeString& displayValues, bool& value) {
  const int semi = displayValues.Pos(u";");
  const UnicodeString yes = semi > 0 ? displayValues.SubString(1, semi - 1) : displayValues;
  const UnicodeString no = semi > 0 ? displayValues.SubString(semi + 1, displayValues.Length()) : UnicodeString();
  if (!yes.IsEmpty() && System::Sysutils::SameText(text, yes)) {
    value = true;
    return true;
  }
  // An empty false text counts once there is a ";": with "Ja;" the empty text means false.
  // GetSQLLiteral must therefore call this before its own test for emptiness, or such a value
  // would become NULL.
  if (semi > 0 && System::Sysutils::SameText(text, no)) {
    value = false;
    return true;
  }
  if (System::Sysutils::SameText(text, u"True")) {
    value = true;
    return true;
  }
  if (System::Sysutils::SameText(text, u"False")) {
    value = false;
    return true;
  }
  int64_t n;
  if (System::Sysutils::TryStrToInt64(text.Trim(), n)) {
    value = n != 0;
    return true;
  }
  return false;
}

}  // namespace

AField::AField(TField* field) : fField(field) {
  if (!field) return;
  fAlignment = field->Alignment();
  fDisplayWidth = field->DisplayWidth();
  fDisplayName = field->DisplayName();
  fFieldName = field->FieldName();
  fFieldKind = field->FieldKind();
  fDataType = field->DataType();
  fIndex = field->Index();
  fIsBlob = DB::IsBlob(field);
  if (auto* b = dynamic_cast<TBooleanField*>(field)) fDisplayValues = b->DisplayValues();
  if (fDataType == ftBoolean) {
    // Native literals need a UniDAC dataset with a connection whose provider is InterBase; with
    // another dataset class the cast gives null and the flag form stays.
    auto* uni = dynamic_cast<Uni::TCustomUniDataSet*>(field->DataSet());
    if (uni && uni->Connection() && uni->Connection()->ProviderName() == u"InterBase") fBooleanLiteral = eblNative;
  }
}

AField::~AField() = default;

UnicodeString AField::ConvertDisplayValue(const UnicodeString& text) const { return text; }

UTL::GAutoPtr<AField> AField::NewField(TField* field) {
  // field must not be null here, unlike in the constructor.
  const TFieldType t = field->DataType();
  if (t == ftFloat || t == ftCurrency || t == ftBCD) return UTL::GAutoPtr<AField>(new CFloatField(field));
  return UTL::GAutoPtr<AField>(new AField(field));
}

UnicodeString AField::GetSQLLiteral(const UnicodeString& text) const {
  if (fDataType == ftBoolean) {
    bool value = false;
    if (!BooleanOf(text, fDisplayValues, value)) {
      if (text.Trim().IsEmpty()) return u"NULL";
      throw EConvertError(u"'" + text + u"' is not a valid boolean value");
    }
    if (fBooleanLiteral == eblNative) return value ? u"TRUE" : u"FALSE";
    return value ? u"1" : u"0";
  }
  const bool typed = IsFloatType(fDataType) || IsIntegerType(fDataType) || IsDateTimeType(fDataType);
  if (typed && text.Trim().IsEmpty()) return u"NULL";
  if (IsFloatType(fDataType)) return u"'" + NormaliseNumber(text) + u"'";
  if (IsDateTimeType(fDataType)) {
    System::TDateTime dt;
    const UnicodeString t = text.Trim();
    bool ok = fDataType == ftTime ? System::Sysutils::TryStrToTime(t, dt) : System::Sysutils::TryStrToDateTime(t, dt);
    if (!ok) throw EConvertError(u"'" + text + u"' is not a valid date and time");
    if (fDataType == ftDate) return BTL::GetSQLDateString(dt, true);
    if (fDataType == ftTime) return BTL::GetSQLTimeString(dt, true);
    return BTL::GetSQLDateTimeString(dt, true);
  }
  // Integer texts also end here, unparsed. For the types NewField gives a CFloatField the function
  // has already returned, so a locale separator put in by that class can't reach the literal.
  return u"'" + BTL::SQLValueDelim(ConvertDisplayValue(text)) + u"'";
}

UnicodeString CFloatField::ConvertDisplayValue(const UnicodeString& text) const {
  return BTL::AdaptDecimalSeparator(text);
}

}  // namespace DB_OLD
