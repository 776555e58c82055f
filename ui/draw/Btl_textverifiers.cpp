/*
 * Judges a field's text in two stages: the call operators test it during typing and leave it
 * unchanged, and ExitText rewrites it in place on leaving and returns whether it did. The decimal
 * class reuses the integer class's sign test and limits, and the unit class strips the unit from a
 * copy before running the decimal test. Time text is cut at the separator part by part, while date
 * text is split by DecodeDate and completed from today. UnicodeString positions count from 1, and
 * Pos gives 0 when nothing is found.
 */
#include "ui/draw/Btl_textverifiers.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/Btl_datetimeutilities.h"
#include "base/Btl_str_utilitiesw.h"
#include "base/Utl_rawtext.h"
#include "platform/Platform.h"
#include "platform/textrepo/TextRepo.h"

namespace BTL {

namespace {

namespace SU = System::Sysutils;

// Where long has 64 bits, a bare cast would turn 4294967305 into 9, a valid hour, so the range is
// tested before narrowing. On failure value stays as it was.
bool GetInt(const UnicodeString& text, int& value) {
  long v;
  if (!UTL::GetLong(text.c_str(), v) || v < INT_MIN || v > INT_MAX) return false;
  value = int(v);
  return true;
}

UnicodeString IntText(double value) { return UnicodeString(static_cast<long long>(std::trunc(value))); }

bool HasWildcard(const UnicodeString& text) { return text.Pos(u'%') > 0 || text.Pos(u'_') > 0; }

UnicodeString WithoutWildcards(const UnicodeString& text) {
  UnicodeString r;
  for (char16_t c : text.str())
    if (c != u'%' && c != u'_') r += c;
  return r;
}

// Matches do not overlap. Without the guard, an empty sub would match at the same place forever.
int Count(const UnicodeString& text, const UnicodeString& sub) {
  if (sub.IsEmpty()) return 0;
  int n = 0;
  for (size_t p = text.str().find(sub.str()); p != std::u16string::npos; p = text.str().find(sub.str(), p + sub.str().size()))
    ++n;
  return n;
}

char LocaleDecimalSeparator() { return char(SU::FormatSettings.DecimalSeparator); }

}  // namespace

// ---------------------------------------------------------------------------
bool ATextVerifier::operator()(const UnicodeString&) const { return true; }
bool ATextVerifier::ExitText(UnicodeString&) const { return false; }

// ---------------------------------------------------------------------------
bool CNumberTextVerifier::PlusMinusCheck(UnicodeString text) const {
  return text.Length() == 1 && (text[1] == u'-' || text[1] == u'+');
}

bool CNumberTextVerifier::operator()(const UnicodeString& text) const {
  long v;
  return UTL::GetLong(text.c_str(), v) || PlusMinusCheck(text);
}

bool CNumberTextVerifier::ExitText(UnicodeString& text) const {
  bool changed = false;
  long v = 0;
  bool ok = UTL::GetLong(text.c_str(), v);
  // The 0 still goes through the range test below: with 1..10, "-" becomes 0 and then 1.
  if (!ok && PlusMinusCheck(text)) {
    text = UnicodeString(0L);
    v = 0;
    changed = ok = true;
  }
  if (ok) {
    if (fMin != fMax) {
      if (double(v) < fMin) {
        text = IntText(fMin);
        changed = true;
      } else if (double(v) > fMax) {
        text = IntText(fMax);
        changed = true;
      }
    }
    return changed;
  }
  if (text.IsEmpty()) return false;
  // Text that is no integer gets the minimum even without a range: with limits 0 and 0, "abc"
  // becomes 0.
  text = IntText(fMin);
  return true;
}

// ---------------------------------------------------------------------------
CFloatTextVerifier::CFloatTextVerifier(double min, double max)
    : CNumberTextVerifier(min, max), fSeparator(LocaleDecimalSeparator()) {}

bool CFloatTextVerifier::operator()(const UnicodeString& text) const {
  return IsDouble(text) || PlusMinusCheck(text);
}

bool CFloatTextVerifier::ExitText(UnicodeString& text) const {
  bool changed = false;
  // Compares with the setting current at this call, not with fSeparator. The empty test comes
  // first, since an empty text has no last character to read.
  if (!text.IsEmpty() && text[text.Length()] == SU::FormatSettings.DecimalSeparator) {
    text.Delete(text.Length(), 1);
    changed = true;
  }
  double v;
  if (!ToDouble(text, v)) {
    if (PlusMinusCheck(text)) {
      text = SU::FloatToStr(0.0);
      return true;
    }
    return changed;
  }
  if (fMin != fMax) {
    if (v < fMin) {
      text = SU::FloatToStr(fMin);
      changed = true;
    } else if (v > fMax) {
      text = SU::FloatToStr(fMax);
      changed = true;
    }
  }
  return changed;
}

void CFloatTextVerifier::ClearDecimalSeparator(UnicodeString& text) const {
  // The BTL:: prefix is needed because the member of the same name hides the free function. Going
  // through unsigned char keeps a separator above 127 from turning negative where char is signed.
  text = BTL::SetDecimalSeparator(text, WideChar(static_cast<unsigned char>(fSeparator)));
}

void CFloatTextVerifier::SetDecimalSeparator(UnicodeString& text) const {
  if (fSeparator == '.') return;
  const size_t p = text.str().find(u'.');
  if (p != std::u16string::npos) text.str()[p] = WideChar(static_cast<unsigned char>(fSeparator));
}

// ---------------------------------------------------------------------------
CUnitTextVerifier::CUnitTextVerifier(const UnicodeString& unit)
    : CFloatTextVerifier(LocaleDecimalSeparator()), fUnit(unit) {}

bool CUnitTextVerifier::operator()(const UnicodeString& text) const {
  // Works on a copy, so the caller's text keeps its unit. "12.5 V V" loses one V, and the other
  // makes the decimal test fail.
  UnicodeString t = text;
  ClearUnit(t);
  return CFloatTextVerifier::operator()(t);
}

void CUnitTextVerifier::ClearUnit(UnicodeString& text) const {
  if (fUnit.IsEmpty()) return;
  const int p = text.Pos(fUnit);
  if (p > 0) text.Delete(p, fUnit.Length());
}

void CUnitTextVerifier::SetUnit(UnicodeString& text) const {
  if (!fUnit.IsEmpty()) text += u" " + fUnit;
}

// ---------------------------------------------------------------------------
CCurrencyTextVerifier::CCurrencyTextVerifier() : CUnitTextVerifier(I18N_Value(u"ids_BTL", u"kIDS_Currency")) {}

// ---------------------------------------------------------------------------
CTimeTextVerifier::CTimeTextVerifier() : ATextVerifierWithSeperator(UnicodeString(SU::FormatSettings.TimeSeparator)) {}

bool CTimeTextVerifier::operator()(const UnicodeString& text) const {
  if (HasWildcard(text)) return true;
  UnicodeString t = text;
  int i = 0;
  int v;
  // Takes off at most two leading parts and leaves the last one in t. "12:30:45" gives 12 and 30
  // and leaves 45 as seconds, while "1:2:3:4" leaves "3:4", which is no integer.
  while (i < 2) {
    const int p = fSeperator.IsEmpty() ? 0 : t.Pos(fSeperator);
    // Covers both no separator and one at the start; ":30" therefore stays whole and fails as an
    // integer below.
    if (p <= 1) break;
    if (!GetInt(t.SubString(1, p - 1), v) || !IsValueOk(v, i)) return false;
    t.Delete(1, p - 1 + fSeperator.Length());
    ++i;
  }
  return t.IsEmpty() || (GetInt(t, v) && IsValueOk(v, i));
}

bool CTimeTextVerifier::IsValueOk(int value, int index) const {
  static const int kLimits[] = {23, 59, 59};
  return index >= 0 && index < 3 && value >= 0 && value <= kLimits[index];
}

// ---------------------------------------------------------------------------
CDateTextVerifier::CDateTextVerifier() : CTimeTextVerifier(UnicodeString(SU::FormatSettings.DateSeparator)) {}

bool CDateTextVerifier::operator()(const UnicodeString& text) const {
  UnicodeString parts[3];
  DecodeDate(text, parts[0], parts[1], parts[2]);
  if (Count(text, fSeperator) >= 3) return false;
  for (UnicodeString& part : parts) {
    part = WithoutWildcards(part);
    // -1 doubles as the mark for unreadable, so a typed -1 is refused too. Ranges are not tested
    // here; ExitText forces them.
    if (!part.IsEmpty() && SU::StrToIntDef(part, -1) == -1) return false;
  }
  return true;
}

bool CDateTextVerifier::ExitText(UnicodeString& text) const {
  if (HasWildcard(text)) {
    const UnicodeString t = TrimDate(text);
    if (t.Length() == text.Length()) return false;
    text = t;
    return true;
  }
  if (text.Trim().IsEmpty()) return false;
  System::Word ty, tm, td;
  SU::DecodeDate(SU::Date(), ty, tm, td);
  UnicodeString ys, ms, ds;
  DecodeDate(text, ys, ms, ds);
  int year = ty, month = tm, day = td;
  if (!ys.IsEmpty()) {
    year = SU::StrToIntDef(ys, 0);
    bool digits = true;
    for (char16_t c : ys.str()) digits = digits && c >= u'0' && c <= u'9';
    // The length of the typed part decides: "23" becomes 2023, while "0023" stays year 23. The
    // digit test keeps a part such as "-5" from being completed.
    if (ys.Length() <= 2 && digits) year = To4DigitYear(year);
  }
  if (!ms.IsEmpty()) month = SU::StrToIntDef(ms, 1);
  if (!ds.IsEmpty()) day = SU::StrToIntDef(ds, 1);
  // Year and month must be in range before the day, whose upper limit depends on them: in 2023,
  // "29.2" becomes 28 February. An unreadable year arrives here as 0 and becomes 1.
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  day = std::clamp(day, 1, int(SU::MonthDaysOf(System::Word(year), System::Word(month))));
  const UnicodeString result =
      SU::DateTimeToStr(SU::EncodeDate(System::Word(year), System::Word(month), System::Word(day)));
  if (result == text) return false;
  text = result;
  return true;
}

bool CDateTextVerifier::IsValueOk(int value, int index) const {
  static const int kMin[] = {1, 1, 0};
  static const int kMax[] = {31, 12, 9999};
  return index >= 0 && index < 3 && value >= kMin[index] && value <= kMax[index];
}

}  // namespace BTL
