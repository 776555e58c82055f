/*
 * Moves Variants between lists, arrays, comma texts, keyed maps and SQL assignment lines. Typed
 * lookups pass a found value to the variant utilities, so the default serves both an absent key
 * and a value those converters refuse. New integer keys come from one helper that relies on the
 * sorted order of the maps. SQL text is built per pair from a checked name and a literal, and it
 * reaches the caller's lines only after the last pair has passed.
 */
#include "base/Btl_str_variantcontainers.h"

#include <limits>
#include <memory>

#include "base/Btl_str_variantutilities.h"

namespace BTL {

namespace SV = System::Variants;

namespace {

// Compares by value, not by type: integer 2 equals double 2.0.
bool Equal(const Variant& a, const Variant& b) { return SV::VarCompareValue(a, b) == System::vrEqual; }
// A pair without an order, such as one with NaN, is not less in either direction.
bool Less(const Variant& a, const Variant& b) { return (a <=> b) == std::partial_ordering::less; }

// std::map keeps its keys ascending, so the last entry holds the largest. Gaps are not refilled:
// keys 1 and 7 give 8.
template <class Map, class Key>
Key NextKey(const Map& map) {
  if (map.empty()) return 1;
  const Key largest = map.rbegin()->first;
  // Tested before the addition, because signed overflow is undefined behaviour.
  if (largest == std::numeric_limits<Key>::max())
    throw System::Classes::EListError(UnicodeString(u"No free key after the largest key"));
  const Key next = largest + 1;
  // 0 is never handed out: a largest key of -1 gives 1, while -5 gives -4.
  return next == 0 ? 1 : next;
}

// Letters, digits, "_" and "$", parts joined by single dots; no digit first.
bool IsSqlName(const UnicodeString& name) {
  const auto& s = name.str();
  // True at the start and after each dot, while the current part has no character yet. "T..X"
  // fails at its second dot; "" and "T." fail at the final return.
  bool partStart = true;
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c == u'.') {
      if (partStart) return false;
      partStart = true;
      continue;
    }
    const bool digit = c >= u'0' && c <= u'9';
    if (!(digit || c == u'_' || c == u'$' || System::iswalpha(c))) return false;
    if (partStart && digit) return false;
    partStart = false;
  }
  return !partStart;
}

}  // namespace

// ---------------------------------------------------------------------------

void CVariants::Assign(const UTL::CVariants& values) {
  // Built aside, so the list keeps its old values if a conversion throws.
  CVariants converted;
  converted.reserve(values.size());
  for (const UTL::CVariant& v : values) converted.push_back(v.ToVariant());
  *this = std::move(converted);
}

void CVariants::AddVariantsTo(UTL::CVariants& values) const {
  values.reserve(values.size() + size());
  for (const Variant& v : *this) values.emplace_back(v);
}

void CVariants::GetVariants(UTL::CVariants& values) const {
  values.clear();
  AddVariantsTo(values);
}

void CVariants::AssignArray(const Variant& value) {
  clear();
  if (!value.IsArray()) {
    push_back(value);
    return;
  }
  const int low = SV::VarArrayLowBound(value, 1), high = SV::VarArrayHighBound(value, 1);
  // An empty array with bounds 0 and -1 reserves nothing and skips the loop.
  if (high >= low) reserve(size_t(high - low + 1));
  // Elements move to indexes from 0: bounds 2 and 3 fill items 0 and 1.
  for (int i = low; i <= high; ++i) push_back(value.GetElement(i));
}

Variant CVariants::getVarArray() const { return SV::VarArrayOf(data(), int(size())); }

UnicodeString CVariants::getCommaText() const {
  System::Classes::TStringList lines;
  // A value VarToStr refuses, such as Null or a boolean, becomes an empty item.
  for (const Variant& v : *this) lines.Add(VarToStrDef(v, UnicodeString()));
  return lines.CommaText();
}

void CVariants::setCommaText(const UnicodeString& text) {
  System::Classes::TStringList lines;
  lines.SetCommaText(text);
  CVariants values;
  values.reserve(size_t(lines.Count()));
  // Types come from the text alone, so a string "12" written by getCommaText returns as an
  // integer.
  for (int i = 0; i < lines.Count(); ++i) values.push_back(StringToBestVariant(lines.Strings(i)));
  *this = std::move(values);
}

bool CVariants::operator==(const CVariants& other) const {
  if (size() != other.size()) return false;
  for (size_t i = 0; i < size(); ++i)
    if (!Equal((*this)[i], other[i])) return false;
  return true;
}

bool CVariants::operator<(const CVariants& other) const {
  const size_t n = std::min(size(), other.size());
  // The first unequal pair decides and later ones are not looked at.
  for (size_t i = 0; i < n; ++i)
    if (!Equal((*this)[i], other[i])) return Less((*this)[i], other[i]);
  return size() < other.size();
}

bool CVariants::operator==(const Variant& value) const { return size() == 1 && Equal(front(), value); }

// The empty test must come first, since front() needs an element.
bool CVariants::operator<(const Variant& value) const { return empty() || Less(front(), value); }

bool CVariants::operator==(int value) const {
  return size() == 1 && front().ToIntegerOf(System::varInteger) == value;
}

bool CVariants::operator<(int value) const { return empty() || front().ToIntegerOf(System::varInteger) < value; }

// ---------------------------------------------------------------------------

bool CStrVariantMap::Find(const UnicodeString& key, Variant& value) const {
  const auto it = find(key);
  if (it == end()) return false;
  // Reached only on a hit; for an absent key the caller's value stays as it was.
  value = it->second;
  return true;
}

Variant CStrVariantMap::Find(const UnicodeString& key) const { return FindDef(key, Variant()); }

Variant CStrVariantMap::FindDef(const UnicodeString& key, const Variant& def) const {
  const auto it = find(key);
  return it == end() ? def : it->second;
}

int CStrVariantMap::FindInt(const UnicodeString& key, int def) const {
  const auto it = find(key);
  // A stored Null gives 0, not def, because ToInt accepts it; a text such as "abc" gives def.
  return it == end() ? def : ToIntDef(it->second, def);
}

__int64 CStrVariantMap::FindInt64(const UnicodeString& key, __int64 def) const {
  const auto it = find(key);
  return it == end() ? def : ToInt64Def(it->second, def);
}

int CStrVariantMap::FindPropertyInt(const UnicodeString& key, int def) const {
  const auto it = find(key);
  // Unlike FindInt, this reads the text "true" as 1.
  return it == end() ? def : ToPropertyIntDef(it->second, def);
}

void CStrVariantMap::AddInfoTextTo(System::Classes::TStrings* lines) const {
  for (const auto& [key, value] : *this) lines->Add(key + u" = " + VarToStrDef(value, UnicodeString()));
}

UnicodeString CStrVariantMap::getDebugText() const {
  UnicodeString text;
  for (const auto& [key, value] : *this) text += UnicodeString(u"[") + key + u"]='" + VarToVStr(value) + u";";
  return text;
}

// ---------------------------------------------------------------------------

bool CInt64VariantMap::Find(__int64 key, Variant& value) const {
  const auto it = find(key);
  if (it == end()) return false;
  value = it->second;
  return true;
}

Variant CInt64VariantMap::Find(__int64 key) const { return FindDef(key, Variant()); }

Variant CInt64VariantMap::FindDef(__int64 key, const Variant& def) const {
  const auto it = find(key);
  return it == end() ? def : it->second;
}

__int64 CInt64VariantMap::Append(const Variant& value) {
  // Taken before operator[] inserts, so a throw leaves the map unchanged.
  const __int64 key = NextKey<CInt64VariantMap, __int64>(*this);
  (*this)[key] = value;
  return key;
}

Variant CNativeIntVariantMap::Find(int key) const {
  const auto it = find(key);
  return it == end() ? Variant() : it->second;
}

int CNativeIntVariantMap::Add(const Variant& value) {
  const int key = NextKey<CNativeIntVariantMap, int>(*this);
  (*this)[key] = value;
  return key;
}

// ---------------------------------------------------------------------------

void CNameValuePairs::AddSqlUpdateAssignTo(System::Classes::TStrings* lines) const {
  // Lines are collected here and handed over after the loop, so a bad third pair doesn't leave two
  // lines behind.
  std::vector<UnicodeString> built;
  built.reserve(size());
  for (const CNameValuePair& pair : *this) {
    if (!IsSqlName(pair.Name))
      throw System::Sysutils::EConvertError(UnicodeString(u"'") + pair.Name + u"' is no field name for SQL");
    UnicodeString literal;
    if (!VarToSqlValue(pair.Value, literal))
      throw System::Sysutils::EConvertError(UnicodeString(u"The value of ") + pair.Name + u" has no SQL literal");
    built.push_back(pair.Name + u"=" + literal);
  }
  for (const UnicodeString& line : built) lines->Add(line);
}

UnicodeString CNameValuePairs::GetSqlUpdateAssign() const {
  System::Classes::TStringList lines;
  AddSqlUpdateAssignTo(&lines);
  UnicodeString text;
  // Joined by hand, since CommaText would add its own quotes around lines with blanks or quotes.
  // Three lines get two commas.
  for (int i = 0; i < lines.Count(); ++i) {
    if (i > 0) text += u",";
    text += lines.Strings(i);
  }
  return text;
}

}  // namespace BTL
