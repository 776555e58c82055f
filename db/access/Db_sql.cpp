/*
 * Assembles SQL texts from names and values. CSQL fills a template from left to right, while the
 * two action classes collect columns and put the statement together only when converted to a text.
 * ASQL_Action holds what INSERT and UPDATE share: its helpers shape a value and pass it to the
 * virtual Add or AddLiteral of the derived class, and Execute runs the converted text. The
 * functions at the end build a search condition and compare orderings, and need no object.
 */
#include "db/access/Db_sql.h"

#include <vector>

#include "base/Btl_str_csetdecimalseparator.h"
#include "base/Btl_str_cstringbuilder.h"
#include "base/Btl_str_utilitiesw.h"
#include "base/Btl_str_variantutilities.h"
#include "db/access/Db_queryhandles.h"
#include "db/access/Udac_sql.h"
#include "platform/rtl/Rtl_numbers.h"
#include "platform/rtl/Rtl_strutils.h"

namespace DB {

using System::Classes::TStringList;

namespace {

// The quotes inside are doubled before the outer ones are added: O'Neil becomes 'O''Neil'.
UnicodeString Quoted(const UnicodeString& value) {
  return UnicodeString(u"'") + BTL::SQLValueDelim(value) + u"'";
}

// Raises the list's own index error when values has fewer lines than names.
void CheckPairedLines(TStrings* names, TStrings* values) {
  // Reading the last line that will be needed is enough: with 3 names and 2 values, Strings(2)
  // raises before any column is added. Surplus values are ignored. values must not be null when
  // there are names.
  if (names->Count() > 0) (void)values->Strings(names->Count() - 1);
}

}  // namespace

// ---------------------------------------------------------------------------
CSQL::CSQL(const UnicodeString& sql) : sql_(sql), placeholder_(u"$$") {}
CSQL::CSQL(const char* placeholder, const UnicodeString& sql) : sql_(sql), placeholder_(placeholder) {}
CSQL::CSQL(const WideChar* placeholder, const UnicodeString& sql) : sql_(sql), placeholder_(placeholder) {}

// Fills one placeholder per call. With "a=$$ and b=$$" and the value 5, at is 3, the text becomes
// "a=5 and b=$$" and the next search starts at 4. Once no placeholder is left, further values are
// dropped without an error.
void CSQL::Fill(const UnicodeString& value) {
  if (placeholder_.IsEmpty()) return;
  // Searching after the previous value keeps a placeholder inside a value from being filled.
  const int at = System::Strutils::PosEx(placeholder_, sql_, searchFrom_);
  if (at <= 0) return;
  sql_ = sql_.SubString(1, at - 1) + value + sql_.SubString(at + placeholder_.Length(), sql_.Length());
  searchFrom_ = at + value.Length();
}

CSQL& CSQL::operator<<(const Variant& value) {
  Fill(System::Variants::VarToStr(value));
  return *this;
}
CSQL& CSQL::operator<<(const AnsiString& value) {
  Fill(UnicodeString(value));
  return *this;
}
CSQL& CSQL::operator<<(const UnicodeString& value) {
  Fill(value);
  return *this;
}
// A null pointer counts as an empty text and still uses up its placeholder, so the values after it
// keep their places.
CSQL& CSQL::operator<<(const char* value) {
  Fill(UnicodeString(value ? value : ""));
  return *this;
}
CSQL& CSQL::operator<<(const WideChar* value) {
  Fill(value ? UnicodeString(value) : UnicodeString());
  return *this;
}
CSQL& CSQL::operator<<(int value) {
  Fill(System::Sysutils::IntToStr(value));
  return *this;
}
CSQL& CSQL::operator<<(__int64 value) {
  Fill(System::Sysutils::IntToStr(value));
  return *this;
}
CSQL& CSQL::operator<<(double value) {
  UnicodeString text;
  {
    // Holds only while the number is converted. With a decimal comma, 1.5 would become 1,5, which
    // SQL reads as two values.
    BTL::CSetDecimalSeparator dot('.');
    text = System::Sysutils::FloatToStr(value);
  }
  Fill(text);
  return *this;
}

// ---------------------------------------------------------------------------
ASQL_Action::~ASQL_Action() = default;

void ASQL_Action::AddNull(const UnicodeString& name, bool add) {
  if (add) AddLiteral(name, u"NULL");
}

void ASQL_Action::AddStr(const UnicodeString& name, const UnicodeString& value, bool add, int maxLength) {
  if (!add) return;
  UnicodeString v = value;
  // Cut before quoting, so maxLength counts the characters of the value itself, and a doubled
  // quote can't be split.
  if (maxLength > 0 && v.Length() > maxLength) BTL::ReduceLength(v, maxLength);
  Add(name, v, true);
}

void ASQL_Action::AddFieldValuePairs(const BTL::CNameValuePairs& pairs) {
  // All values are converted before the first column is added, because AddLiteral changes the
  // statement at once: an error at the third pair would otherwise leave two columns behind.
  std::vector<UnicodeString> literals;
  literals.reserve(pairs.size());
  for (const BTL::CNameValuePair& pair : pairs) {
    UnicodeString literal;
    if (!BTL::VarToSqlValue(pair.Value, literal))
      throw System::Sysutils::EConvertError(UnicodeString(u"The value of ") + pair.Name + u" has no SQL literal");
    literals.push_back(literal);
  }
  for (size_t i = 0; i < pairs.size(); ++i) AddLiteral(pairs[i].Name, literals[i]);
}

void ASQL_Action::Execute() const {
  // The conversion is virtual and gives the text of the derived class. The columns are kept
  // afterwards, so a second call runs the same statement again unless Clear comes between.
  const UnicodeString sql = *this;
  if (sql.IsEmpty()) return;
  CQuery(UDAC::ADSQL::DefaultConnection).ExecSQL(sql);
}

// ---------------------------------------------------------------------------
CSQL_Insert::CSQL_Insert(const UnicodeString& table) : table_(table) {}

// The table name stays, so the object can take the next record for the same table.
void CSQL_Insert::Clear() {
  columns_ = UnicodeString();
  values_ = UnicodeString();
}

void CSQL_Insert::AddValue(const UnicodeString& name, const UnicodeString& separator, const UnicodeString& value) {
  // Empty columns_ marks the first column, so names must not be empty. The separator goes between
  // the values only: Add of A with 1 and then AddNull of B give "A,B" and "'1', NULL".
  if (columns_.IsEmpty()) {
    columns_ = name;
    values_ = value;
  } else {
    columns_ += UnicodeString(u",") + name;
    values_ += separator + value;
  }
}

void CSQL_Insert::Add(const UnicodeString& name, const UnicodeString& value, bool add) {
  if (add) AddValue(name, u",", Quoted(value));
}

// Writes only the parameter's name into the statement; its value has to be bound where the
// statement is run.
void CSQL_Insert::AddParam(const UnicodeString& name, bool add) {
  if (add) AddValue(name, u",", UnicodeString(u":") + name);
}

void CSQL_Insert::AddNull(const UnicodeString& name, bool add) {
  if (add) AddValue(name, u", ", u"NULL");
}

void CSQL_Insert::AddLiteral(const UnicodeString& name, const UnicodeString& literal) {
  AddValue(name, u",", literal);
}

void CSQL_Insert::Add(TStrings* names, TStrings* values) {
  if (!names) return;
  CheckPairedLines(names, values);
  for (int i = 0; i < names->Count(); ++i) Add(names->Strings(i), values->Strings(i), true);
}

void CSQL_Insert::AddParams(TStrings* names) {
  if (!names) return;
  for (int i = 0; i < names->Count(); ++i) AddParam(names->Strings(i), true);
}

CSQL_Insert::operator UnicodeString() const {
  if (columns_.IsEmpty()) return UnicodeString();
  BTL::CStringBuilder sb(2048);
  sb << "insert into " << table_ << " (" << columns_ << ") values (" << values_ << ")";
  return sb.ToString();
}

// ---------------------------------------------------------------------------
CSQL_Update::CSQL_Update(const UnicodeString& table, const UnicodeString& where)
    : table_(table), where_(where), names_(new TStringList), values_(new TStringList) {}

CSQL_Update::CSQL_Update(const UnicodeString& table, const UnicodeString& field, const UnicodeString& op,
                         const UnicodeString& value)
    : CSQL_Update(table, UnicodeString()) {
  Where(field, op, value);
}

CSQL_Update::~CSQL_Update() = default;

// Replaces an earlier condition instead of adding to it. ID, "=" and 7 give ID='7'; an operator
// that is a word must bring its own blanks, as in " like ".
void CSQL_Update::Where(const UnicodeString& field, const UnicodeString& op, const UnicodeString& value) {
  where_ = field + op + Quoted(value);
}

// The condition goes too, unlike the table. Without a new Where, the next statement has no where
// clause and changes every record of the table.
void CSQL_Update::Clear() {
  where_ = UnicodeString();
  names_->Clear();
  values_->Clear();
}

void CSQL_Update::Add(const UnicodeString& name, const UnicodeString& value, bool add) {
  if (add) AddLiteral(name, Quoted(value));
}

void CSQL_Update::AddLiteral(const UnicodeString& name, const UnicodeString& literal) {
  // Names and values belong together by position. Every column passes through here, which keeps
  // the two lists equally long.
  names_->Add(name);
  values_->Add(literal);
}

void CSQL_Update::Add(TStrings* names, TStrings* values) {
  if (!names) return;
  CheckPairedLines(names, values);
  for (int i = 0; i < names->Count(); ++i) Add(names->Strings(i), values->Strings(i), true);
}

// Two columns and a condition give, for example, "update T set A = '1',B = NULL where ID='7'".
// Without columns the text is empty, and Execute then runs nothing.
CSQL_Update::operator UnicodeString() const {
  if (names_->Count() == 0) return UnicodeString();
  UnicodeString sql = UnicodeString(u"update ") + table_ + u" set ";
  for (int i = 0; i < names_->Count(); ++i) {
    if (i > 0) sql += u",";
    sql += names_->Strings(i) + u" = " + values_->Strings(i);
  }
  if (!where_.IsEmpty()) sql += UnicodeString(u" where ") + where_;
  return sql;
}

// ---------------------------------------------------------------------------
namespace {

// The options choose among four forms. For NAME and ab they are NAME='ab', NAME like 'ab%' for a
// partial key, and the same two with UPPER on both sides when case is ignored, so the database
// does the upper-casing for column and value alike.
UnicodeString Condition(const UnicodeString& name, const Variant& value, Data::Db::TLocateOptions options) {
  const UnicodeString v = BTL::SQLValueDelim(System::Variants::VarToStr(value));
  const bool ci = options.Contains(Data::Db::loCaseInsensitive);
  const bool partial = options.Contains(Data::Db::loPartialKey);
  if (ci && partial) return UnicodeString(u"UPPER(") + name + u") like UPPER('" + v + u"%')";
  if (ci) return UnicodeString(u"UPPER(") + name + u") = UPPER('" + v + u"')";
  if (partial) return name + u" like '" + v + u"%'";
  return name + u"='" + v + u"'";
}

}  // namespace

UnicodeString GetSqlFilterExpression(const UnicodeString& fieldNames, const Variant& values,
                                     Data::Db::TLocateOptions options) {
  if (!System::Variants::VarIsArray(values)) return Condition(fieldNames, values, options);
  TStringList names;
  names.SetDelimiter(u';');
  names.SetDelimitedText(fieldNames);
  // Variant arrays need not start at 0, so the value for name i is at low + i. The array must have
  // at least as many values as there are names.
  const int low = System::Variants::VarArrayLowBound(values, 1);
  UnicodeString result;
  for (int i = 0; i < names.Count(); ++i) {
    if (i > 0) result += u" and ";
    result += Condition(names.Strings(i), System::Variants::VarArrayGet(values, {low + i}), options);
  }
  return result;
}

namespace {

// Counts tabs, line breaks and other control characters as blanks too.
bool IsBlank(WideChar c) { return c <= u' '; }

// The items of an ORDER BY text: the column without blanks, upper-cased, and "~DESC" for a
// descending item (a trailing ASC dropped).
std::vector<UnicodeString> SortingItems(const UnicodeString& text) {
  std::vector<UnicodeString> raw;
  UnicodeString item;
  int depth = 0;
  for (int i = 1; i <= text.Length(); ++i) {
    const WideChar c = text[i];
    if (c == u'(') ++depth;
    // The depth never falls below 0; otherwise a stray ")" would keep the commas after it from
    // separating items. Within parentheses a comma belongs to the item, so "COALESCE(A, B) desc,
    // C" has two.
    if (c == u')' && depth > 0) --depth;
    if (c == u',' && depth == 0) {
      raw.push_back(item);
      item = UnicodeString();
    } else {
      item += c;
    }
  }
  raw.push_back(item);
  std::vector<UnicodeString> items;
  for (const UnicodeString& r : raw) {
    UnicodeString s = System::Sysutils::AnsiUpperCase(r).Trim();
    UnicodeString direction;
    // The last word, when blanks set it apart from the column.
    int at = s.Length();
    while (at > 0 && !IsBlank(s[at])) --at;
    // at is the blank before the last word. For "NAME DESC" it is 5, the last word is DESC and the
    // column NAME. At 0 there is just one word, so a column that is itself called DESC stays a
    // column.
    if (at > 0) {
      const UnicodeString last = s.SubString(at + 1, s.Length() - at);
      if (last == u"ASC" || last == u"DESC") {
        if (last == u"DESC") direction = u"~DESC";
        s = s.SubString(1, at - 1);
      }
    }
    UnicodeString column;
    for (int i = 1; i <= s.Length(); ++i)
      if (!IsBlank(s[i])) column += s[i];
    // The "~" keeps a descending A, "A~DESC", apart from a column named ADESC.
    items.push_back(column + direction);
  }
  // An empty text is no item at all.
  if (items.size() == 1 && items[0].IsEmpty()) items.clear();
  return items;
}

}  // namespace

bool IsSqlSortingEqual(const UnicodeString& a, const UnicodeString& b) {
  // The sequence of the items counts: "a asc, B" equals "A,b", but "A,B" differs from "B,A". Two
  // empty texts are equal.
  return SortingItems(a) == SortingItems(b);
}

}  // namespace DB
