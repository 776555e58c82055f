// %-macros of kept SQL texts: the filter, sorting, current record, row limit and dialect
// pieces of a query written into a statement. A macro set is filled from texts or from a
// query's interface (only then are the field names known for the alias forms) and expands
// any number of texts; it can also list every macro with its value into a dataset.
#pragma once

#include <cstdint>

#include "base/Btl_str_stringmaps.h"
#include "db/access/Db_iquery.h"
#include "db/access/Udac_dialect.h"
#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_string.h"

namespace DB {

class CSQL_MacroVariables {
 public:
  using UnicodeString = System::UnicodeString;
  using TDataSet = Data::Db::TDataSet;
  using TField = Data::Db::TField;

  // The texts one expansion derives from the members.
  struct CMacroValues {
    UnicodeString SingleRow;
    UnicodeString SingleRowTab;
    UnicodeString WhereOr;
    UnicodeString WhereAnd;
    UnicodeString Where;
    UnicodeString OrFilter;
    UnicodeString AndFilter;
    UnicodeString WhereCurrRec;
    UnicodeString StdWhere;
    UnicodeString StdWhereAnd;
    UnicodeString StdOrderBy;
    UnicodeString StdOrderComma;
    UnicodeString OrderBy;
    UnicodeString OrderComma;
    UnicodeString CommaOrder;
  };

  CSQL_MacroVariables(ESqlDialectTag dialect, const UnicodeString& query, const UnicodeString& view,
                      const UnicodeString& currRecFilter, const UnicodeString& filter,
                      const UnicodeString& sorting, int64_t currRecID, int rowCountLimit);
  CSQL_MacroVariables(ESqlDialectTag dialect, const UnicodeString& query, const UnicodeString& view,
                      const UnicodeString& filter, const UnicodeString& sorting, int64_t currRecID,
                      int rowCountLimit);
  // Filled from the query (SetVars); null gives the neutral set of the pointer form.
  explicit CSQL_MacroVariables(AIQuery* query);
  CSQL_MacroVariables(const CSQL_MacroVariables& other) = default;
  // A copy of the other set; for null no query, dialect 2, ID 0 and no limit.
  explicit CSQL_MacroVariables(const CSQL_MacroVariables* other);
  CSQL_MacroVariables& operator=(const CSQL_MacroVariables& other) = default;

  // Every member from the query (the extra values stay).
  void SetVars(AIQuery* query);
  // currRecOnly: the standard filter becomes the current-record condition, the standard
  // sorting and the filter empty (the sorting stays).
  void SetVars(AIQuery* query, bool currRecOnly);
  void InitRowCountLimit(int limit);

  const UnicodeString& getFilter() const { return Filter; }
  // Also the standard filter.
  void setFilter(const UnicodeString& filter);
  const UnicodeString& getSorting() const { return Sorting; }
  // Also the standard sorting.
  void setSorting(const UnicodeString& sorting);

  UnicodeString ApplySQLMacros(const UnicodeString& sql) const;
  void GetMacroValues(CMacroValues& values) const;
  // %IF_FB, %IF_MS and %STR.
  UnicodeString DoApplySQLStrings(const UnicodeString& sql, const CMacroValues& values) const;
  UnicodeString DoApplySQLMacros(const UnicodeString& sql, const CMacroValues& values) const;
  // The alias forms; the text unchanged without a query.
  UnicodeString DoApplySQLMacros1(const UnicodeString& sql, const CMacroValues& values) const;
  // The plain macros, then the extra values in key order.
  UnicodeString DoApplySQLMacros2(const UnicodeString& sql, const CMacroValues& values) const;

  // Appends one record per macro (macro text and value), then goes to the first record;
  // nothing for a null dataset.
  void AddValuesTo(TDataSet* dataSet, const UnicodeString& macroFieldName, const UnicodeString& valueFieldName) const;
  void AddAliasValuesTo(TDataSet* dataSet, TField* macroField, TField* valueField, const CMacroValues& values) const;
  // Line breaks (CR LF) of the value become blanks.
  void AddValueTo(TDataSet* dataSet, TField* macroField, TField* valueField, const UnicodeString& macro,
                  const UnicodeString& value) const;

  AIQuery* IQuery = nullptr;  // not owned
  ESqlDialectTag SqlDialectTag = sdOther;
  UnicodeString Query;
  UnicodeString OriginalQuery;
  UnicodeString View;
  UnicodeString CurrRecFilter;
  UnicodeString StdFilter;
  UnicodeString StdSorting;
  int64_t CurrRecID = 0;
  int RowCountLimit = 0;
  UnicodeString FbRowCountLimit;
  UnicodeString MsRowCountLimit;
  // Further macro texts (the caller includes any "%") and their values.
  BTL::CStrStrMap ExtraValues;

 private:
  UnicodeString Filter;
  UnicodeString Sorting;
};

// One text expanded with a set made from the texts.
System::UnicodeString ApplySQLMacros(ESqlDialectTag dialect, const System::UnicodeString& sql,
                                     const System::UnicodeString& query, const System::UnicodeString& view,
                                     const System::UnicodeString& filter, const System::UnicodeString& sorting,
                                     int64_t currRecID, int rowCountLimit);

}  // namespace DB
