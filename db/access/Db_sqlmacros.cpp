#include "db/access/Db_sqlmacros.h"

#include "base/Btl_str_stringlist.h"
#include "base/Btl_str_utilitiesw.h"
#include "db/access/Db_sqlselectbuilder.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_fieldutils.h"
#include "db/datasets/Db_recordid.h"
#include "platform/rtl/Rtl_numbers.h"
#include "platform/rtl/Rtl_strutils.h"

namespace DB {

using System::UnicodeString;
using System::WideChar;
using System::Sysutils::IntToStr;
using System::Sysutils::Trim;

namespace {

// Forms a cut form's own parameter may produce again (a value that contains the form);
// beyond that the rest stays as written, so the expansion always ends.
constexpr int kMaxProducedForms = 1024;

int CountOf(const UnicodeString& text, const UnicodeString& name) {
  int n = 0;
  for (int at = BTL::Pos(text, name, 1); at > 0; at = BTL::Pos(text, name, at + name.Length())) ++n;
  return n;
}

// Cuts the first form of the name that can be cut: the name not running on into a word
// character, then blanks and a balanced, non-empty parameter in parentheses. Forms that
// cannot be cut stay in the text and are passed over.
bool CutForm(UnicodeString& text, const UnicodeString& name, WideChar escape, int& at, UnicodeString& parameter) {
  for (int from = 1;;) {
    at = BTL::Pos(text, name, from);
    if (at <= 0) return false;
    UnicodeString tail = text.SubString(at, text.Length() - at + 1);
    parameter = BTL::CutCommandParameter(tail, name, u'(', u')', escape);
    if (!parameter.IsEmpty()) {
      text = text.SubString(1, at - 1) + tail;
      return true;
    }
    from = at + 1;
  }
}

// Each form of the name replaced by produce(parameter); a form the insertion produced is
// handled in the same loop.
template <class F>
UnicodeString ReplaceForms(UnicodeString text, const UnicodeString& name, WideChar escape, F produce) {
  int budget = CountOf(text, name) + kMaxProducedForms;
  int at = 0;
  UnicodeString parameter;
  while (budget-- > 0 && CutForm(text, name, escape, at, parameter)) text.Insert(produce(parameter), at);
  return text;
}

bool InSet(const char* set, WideChar c) {
  if (c == 0 || c > 255) return false;
  for (const char* s = set; *s; ++s)
    if (WideChar(static_cast<unsigned char>(*s)) == c) return true;
  return false;
}

// The separators of the field-name tokens (the blank first).
constexpr const char* kSeparators = " ,;=<>()[]!|%&~^+-*/";

// Every token of the value (split like ExtractStrings at the separators, CR and LF, text in
// quotes kept in its token) that names a field is written alias + "." + token. Only whole
// tokens change: quoted literals, longer names and names already qualified stay as they are.
UnicodeString Qualify(const UnicodeString& value, const UnicodeString& alias, const BTL::CSortedStringList& fields) {
  const std::u16string& s = value.str();
  std::u16string out;
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    while (i < n && s[i] == u' ') out += s[i++];
    const size_t head = i;
    WideChar quote = 0;
    while (i < n) {
      const WideChar c = s[i];
      if (quote) {
        if (c == quote) quote = 0;
        ++i;
        continue;
      }
      if (c == u'\'' || c == u'"') {
        quote = c;
        ++i;
        continue;
      }
      if (c == u'\r' || c == u'\n' || InSet(kSeparators, c)) break;
      ++i;
    }
    const UnicodeString token(s.substr(head, i - head));
    const UnicodeString name = Trim(token);
    if (!name.IsEmpty() && fields.Contains(name)) {
      const int lead = token.Pos(name) - 1;
      out += token.str().substr(0, size_t(lead));
      out += alias.str() + u"." + name.str();
      out += token.str().substr(size_t(lead + name.Length()));
    } else {
      out += token.str();
    }
    if (i < n) out += s[i++];
  }
  return UnicodeString(std::move(out));
}

struct AliasForm {
  const char16_t* name;
  UnicodeString CSQL_MacroVariables::CMacroValues::*value;
};

using V = CSQL_MacroVariables::CMacroValues;

const AliasForm kAliasForms[] = {
    {u"%ALIAS_OR_FILTER", &V::OrFilter},         {u"%ALIAS_AND_FILTER", &V::AndFilter},
    {u"%ALIAS_STD_WHERE_AND", &V::StdWhereAnd},  {u"%ALIAS_STD_WHERE", &V::StdWhere},
    {u"%ALIAS_WHERE_CUR_REC", &V::WhereCurrRec}, {u"%ALIAS_WHERE_CURR_REC", &V::WhereCurrRec},
    {u"%ALIAS_WHERE_OR", &V::WhereOr},           {u"%ALIAS_WHERE_AND", &V::WhereAnd},
    {u"%ALIAS_WHERE", &V::Where},                {u"%ALIAS_STD_ORDER_BY", &V::StdOrderBy},
    {u"%ALIAS_STD_ORDER,", &V::StdOrderComma},   {u"%ALIAS_ORDER_BY", &V::OrderBy},
    {u"%ALIAS_ORDER,", &V::OrderComma},          {u"%,ALIAS_ORDER", &V::CommaOrder},
};

}  // namespace

// ---------------------------------------------------------------------------
CSQL_MacroVariables::CSQL_MacroVariables(ESqlDialectTag dialect, const UnicodeString& query,
                                         const UnicodeString& view, const UnicodeString& currRecFilter,
                                         const UnicodeString& filter, const UnicodeString& sorting,
                                         int64_t currRecID, int rowCountLimit)
    : SqlDialectTag(dialect),
      Query(query),
      OriginalQuery(query),
      View(view),
      CurrRecFilter(currRecFilter),
      CurrRecID(currRecID),
      Filter(filter),
      Sorting(sorting) {
  InitRowCountLimit(rowCountLimit);
}

CSQL_MacroVariables::CSQL_MacroVariables(ESqlDialectTag dialect, const UnicodeString& query,
                                         const UnicodeString& view, const UnicodeString& filter,
                                         const UnicodeString& sorting, int64_t currRecID, int rowCountLimit)
    : CSQL_MacroVariables(dialect, query, view, UnicodeString(), filter, sorting, currRecID, rowCountLimit) {}

CSQL_MacroVariables::CSQL_MacroVariables(AIQuery* query) { SetVars(query); }

CSQL_MacroVariables::CSQL_MacroVariables(const CSQL_MacroVariables* other) {
  if (other) *this = *other;
}

void CSQL_MacroVariables::SetVars(AIQuery* query) {
  if (!query) {
    BTL::CStrStrMap extra = std::move(ExtraValues);
    *this = CSQL_MacroVariables(static_cast<const CSQL_MacroVariables*>(nullptr));
    ExtraValues = std::move(extra);
    return;
  }
  IQuery = query;
  SqlDialectTag = query->getSqlDialectTag();
  Query = query->GetQuery2();
  System::Classes::TStrings* sql = query->getSQL();
  OriginalQuery = sql ? sql->Text() : UnicodeString();
  ASQLSelectBuilder* builder = query->getSQLBuilder();
  View = builder ? builder->SQL_Table() : UnicodeString();
  CurrRecFilter = query->GetCurrRecFilter();
  setFilter(query->GetSelectFilter2());
  setSorting(builder ? builder->SQL_Sorting() : UnicodeString());
  InitRowCountLimit(builder ? builder->SQL_RowCountLimit() : 0);
  CurrRecID = 0;
  TDataSet* ds = query->DataSet;
  if (ds && ds->FieldCount() > 0 && IsIntegerField(ds->Fields(0))) CurrRecID = GetID(ds->Fields(0));
}

void CSQL_MacroVariables::SetVars(AIQuery* query, bool currRecOnly) {
  SetVars(query);
  if (!currRecOnly) return;
  StdFilter = CurrRecFilter;
  StdSorting = UnicodeString();
  Filter = UnicodeString();
}

void CSQL_MacroVariables::InitRowCountLimit(int limit) {
  RowCountLimit = limit;
  FbRowCountLimit = UnicodeString();
  MsRowCountLimit = UnicodeString();
  if (limit <= 0) return;
  if (SqlDialectTag == sdFirebird) FbRowCountLimit = UnicodeString(u"rows 1 to ") + IntToStr(limit);
  if (SqlDialectTag == sdMsSqlServer) MsRowCountLimit = UnicodeString(u"top(") + IntToStr(limit) + u")";
}

void CSQL_MacroVariables::setFilter(const UnicodeString& filter) {
  Filter = filter;
  StdFilter = filter;
}

void CSQL_MacroVariables::setSorting(const UnicodeString& sorting) {
  Sorting = sorting;
  StdSorting = sorting;
}

// ---------------------------------------------------------------------------
void CSQL_MacroVariables::GetMacroValues(CMacroValues& v) const {
  v = CMacroValues();
  if (SqlDialectTag == sdFirebird) {
    v.SingleRow = u"select 1 as CONSTANT from RDB$DATABASE";
    v.SingleRowTab = u"RDB$DATABASE";
  } else if (SqlDialectTag == sdMsSqlServer) {
    v.SingleRow = u"select 1 as CONSTANT";
  }
  v.WhereOr = u"where";
  v.WhereAnd = u"where";
  if (!Filter.IsEmpty()) {
    v.WhereOr = u"where " + Filter + u" or ";
    v.WhereAnd = u"where " + Filter + u" and ";
    v.Where = u"where " + Filter + u" ";
    v.OrFilter = u"or " + Filter + u" ";
    v.AndFilter = u"and " + Filter + u" ";
  }
  if (!CurrRecFilter.IsEmpty()) v.WhereCurrRec = u"where " + CurrRecFilter + u" ";
  if (!StdFilter.IsEmpty()) {
    v.StdWhere = u"where " + StdFilter + u" ";
    v.StdWhereAnd = u"where " + StdFilter + u" and ";
  }
  if (!StdSorting.IsEmpty()) {
    v.StdOrderBy = u" order by " + StdSorting;
    v.StdOrderComma = StdSorting + u",";
  }
  if (!Sorting.IsEmpty()) {
    v.OrderBy = u" order by " + Sorting;
    v.OrderComma = Sorting + u",";
    v.CommaOrder = u"," + Sorting;
  }
}

UnicodeString CSQL_MacroVariables::ApplySQLMacros(const UnicodeString& sql) const {
  CMacroValues v;
  GetMacroValues(v);
  return DoApplySQLMacros(DoApplySQLStrings(sql, v), v);
}

UnicodeString CSQL_MacroVariables::DoApplySQLStrings(const UnicodeString& sql, const CMacroValues& v) const {
  UnicodeString text = ReplaceForms(sql, u"%IF_FB", u'\\', [&](const UnicodeString& p) {
    return SqlDialectTag == sdFirebird ? DoApplySQLMacros(p, v) : UnicodeString();
  });
  text = ReplaceForms(text, u"%IF_MS", u'\\', [&](const UnicodeString& p) {
    return SqlDialectTag == sdMsSqlServer ? DoApplySQLMacros(p, v) : UnicodeString();
  });
  return ReplaceForms(text, u"%STR", u'\\', [&](const UnicodeString& p) {
    return UnicodeString(u"'") + BTL::SQLValueDelim(DoApplySQLMacros(p, v)) + u"'";
  });
}

UnicodeString CSQL_MacroVariables::DoApplySQLMacros(const UnicodeString& sql, const CMacroValues& v) const {
  return DoApplySQLMacros2(DoApplySQLMacros1(sql, v), v);
}

namespace {
void FieldNamesOf(AIQuery* query, BTL::CSortedStringList& names) {
  Data::Db::TDataSet* ds = query ? query->DataSet : nullptr;
  if (!ds) return;
  for (int i = 0; i < ds->FieldCount(); ++i) names.Add(ds->Fields(i)->FieldName());
}
}  // namespace

UnicodeString CSQL_MacroVariables::DoApplySQLMacros1(const UnicodeString& sql, const CMacroValues& v) const {
  if (!IQuery) return sql;
  BTL::CSortedStringList fields;
  FieldNamesOf(IQuery, fields);
  UnicodeString text = sql;
  for (const AliasForm& form : kAliasForms) {
    const UnicodeString& value = v.*form.value;
    text = ReplaceForms(text, form.name, WideChar(0),
                        [&](const UnicodeString& p) { return Qualify(value, Trim(p), fields); });
  }
  return text;
}

namespace {
// The plain macros in their order; the value by the table of GetMacroValues or a member.
template <class Add>
void PlainMacros1To21(const CSQL_MacroVariables& m, const V& v, Add add) {
  add(u"%SINGLE_ROW_TAB", v.SingleRowTab);
  add(u"%SINGLE_ROW", v.SingleRow);
  add(u"%ORIGINAL_QUERY", m.OriginalQuery);
  add(u"%QUERY", m.Query);
  add(u"%VIEW", m.View);
  add(u"%FILTER", m.getFilter());
  add(u"%SORTING", m.getSorting());
  add(u"%OR_FILTER", v.OrFilter);
  add(u"%AND_FILTER", v.AndFilter);
  add(u"%STD_WHERE_AND", v.StdWhereAnd);
  add(u"%STD_WHERE", v.StdWhere);
  add(u"%WHERE_CUR_REC", v.WhereCurrRec);
  add(u"%WHERE_CURR_REC", v.WhereCurrRec);
  add(u"%WHERE_OR", v.WhereOr);
  add(u"%WHERE_AND", v.WhereAnd);
  add(u"%WHERE", v.Where);
  add(u"%STD_ORDER_BY", v.StdOrderBy);
  add(u"%STD_ORDER,", v.StdOrderComma);
  add(u"%ORDER_BY", v.OrderBy);
  add(u"%ORDER,", v.OrderComma);
  add(u"%,ORDER", v.CommaOrder);
}

template <class Add>
void PlainMacros22To26(const CSQL_MacroVariables& m, Add add) {
  add(u"%CURR_REC_ID", IntToStr(m.CurrRecID));
  add(u"%CUR_REC_ID", IntToStr(m.CurrRecID));
  add(u"%ROW_COUNT_LIMIT", IntToStr(m.RowCountLimit));
  add(u"%FB_ROW_COUNT_LIMIT", m.FbRowCountLimit);
  add(u"%MS_ROW_COUNT_LIMIT", m.MsRowCountLimit);
}
}  // namespace

UnicodeString CSQL_MacroVariables::DoApplySQLMacros2(const UnicodeString& sql, const CMacroValues& v) const {
  UnicodeString text = sql;
  auto exchange = [&](const UnicodeString& macro, const UnicodeString& value) {
    text = BTL::ExchangeAll(text, macro, value);
  };
  PlainMacros1To21(*this, v, exchange);
  PlainMacros22To26(*this, exchange);
  for (const auto& [key, value] : ExtraValues)
    if (!key.IsEmpty()) exchange(key, value);
  return text;
}

// ---------------------------------------------------------------------------
void CSQL_MacroVariables::AddValuesTo(TDataSet* dataSet, const UnicodeString& macroFieldName,
                                      const UnicodeString& valueFieldName) const {
  if (!dataSet) return;
  CDisableControls disabled(dataSet);
  TField* macroField = dataSet->FieldByName(macroFieldName);
  TField* valueField = dataSet->FieldByName(valueFieldName);
  CMacroValues v;
  GetMacroValues(v);
  auto add = [&](const UnicodeString& macro, const UnicodeString& value) {
    AddValueTo(dataSet, macroField, valueField, macro, value);
  };
  PlainMacros1To21(*this, v, add);
  AddAliasValuesTo(dataSet, macroField, valueField, v);
  PlainMacros22To26(*this, add);
  for (const auto& [key, value] : ExtraValues) add(key, value);
  add(u"%STR( ... )", UnicodeString());
  add(u"%IF_FB( ... )", UnicodeString());
  add(u"%IF_MS( ... )", UnicodeString());
  dataSet->First();
}

void CSQL_MacroVariables::AddAliasValuesTo(TDataSet* dataSet, TField* macroField, TField* valueField,
                                           const CMacroValues& v) const {
  if (!IQuery) return;
  BTL::CSortedStringList fields;
  FieldNamesOf(IQuery, fields);
  for (const AliasForm& form : kAliasForms)
    AddValueTo(dataSet, macroField, valueField, UnicodeString(form.name) + u"( x )", Qualify(v.*form.value, u"x", fields));
}

void CSQL_MacroVariables::AddValueTo(TDataSet* dataSet, TField* macroField, TField* valueField,
                                     const UnicodeString& macro, const UnicodeString& value) const {
  dataSet->Append();
  macroField->SetAsString(macro);
  valueField->SetAsString(BTL::ExchangeAll(value, u"\r\n", u" "));
  dataSet->Post();
}

// ---------------------------------------------------------------------------
UnicodeString ApplySQLMacros(ESqlDialectTag dialect, const UnicodeString& sql, const UnicodeString& query,
                             const UnicodeString& view, const UnicodeString& filter, const UnicodeString& sorting,
                             int64_t currRecID, int rowCountLimit) {
  return CSQL_MacroVariables(dialect, query, view, filter, sorting, currRecID, rowCountLimit).ApplySQLMacros(sql);
}

}  // namespace DB
