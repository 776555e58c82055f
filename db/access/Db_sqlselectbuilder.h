// The SELECT statement of a query kept as parts: table or table expression, select list,
// calculated fields, distinct, two primary filters, a filter with a second filter and a
// switch, grouping, sorting with a switch, a row limit and a master link. Each change
// regenerates the statement and hands it to the owner (OnSQLChange); changes inside
// BeginSQLChange / EndSQLChange brackets regenerate once, at the end of the outermost one.
#pragma once

#include <memory>

#include "db/access/Udac_dialect.h"
#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_closure.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/rtl/Rtl_strings.h"

namespace DB {

class ASQLSelectBuilder;

// The builder, the generated statement's lines (valid for the call) and the keep-position flag.
using TSQLChangeEvent =
    System::TClosure<void(ASQLSelectBuilder* builder, System::Classes::TStrings* sql, bool keepPosition)>;

class ASQLSelectBuilder {
 public:
  using UnicodeString = System::UnicodeString;
  using TStrings = System::Classes::TStrings;
  using TStringList = System::Classes::TStringList;
  using TDataSet = Data::Db::TDataSet;

  // A builder of a dataset (dialect 2 of its own; the dataset's query gives the dialect).
  explicit ASQLSelectBuilder(TDataSet* dataSet);
  // A builder without dataset for that dialect.
  explicit ASQLSelectBuilder(ESqlDialectTag dialect);
  ~ASQLSelectBuilder();
  ASQLSelectBuilder(const ASQLSelectBuilder&) = delete;
  ASQLSelectBuilder& operator=(const ASQLSelectBuilder&) = delete;

  // The builder behind the dataset's query interface; null when it has none.
  static ASQLSelectBuilder* Get(TDataSet* dataSet);

  TDataSet* DataSet() const { return dataSet_; }
  ESqlDialectTag getSqlDialectTag() const;
  // Ignored for a builder of a dataset.
  void setSqlDialectTag(ESqlDialectTag tag);
  int ChangeLevel() const { return changeLevel_; }
  bool Changed() const { return changed_; }
  TSQLChangeEvent OnSQLChange() const { return onSQLChange_; }
  void SetOnSQLChange(const TSQLChangeEvent& ev) { onSQLChange_ = ev; }

  // The parts. The three line lists notify the builder of each change of their content.
  const UnicodeString& SQL_Table() const { return table_; }
  TStringList* SQL_TableExpr() const { return tableExpr_.get(); }
  TStringList* SQL_Select() const { return select_.get(); }
  // Lines name=expression.
  TStringList* SQL_CalcFields() const { return calcFields_.get(); }
  bool SQL_SelectCalcFields() const { return selectCalcFields_; }
  bool SQL_Distinct() const { return distinct_; }
  const UnicodeString& SQL_Filter() const { return filter_; }
  const UnicodeString& SQL_Filter2() const { return filter2_; }
  bool SQL_Filtered() const { return filtered_; }
  const UnicodeString& SQL_PrimaryFilter1() const { return primaryFilter1_; }
  const UnicodeString& SQL_PrimaryFilter2() const { return primaryFilter2_; }
  const UnicodeString& SQL_Grouping() const { return grouping_; }
  const UnicodeString& SQL_Sorting() const { return sorting_; }
  bool SQL_Sorted() const { return sorted_; }
  int SQL_RowCountLimit() const { return rowCountLimit_; }
  const UnicodeString& MasterLinkField() const { return masterLinkField_; }
  const UnicodeString& MasterLinkMasterField() const { return masterLinkMasterField_; }
  const UnicodeString& ROM_Name() const { return romName_; }
  const UnicodeString& PrimaryKeyFieldName() const { return primaryKeyFieldName_; }
  bool ConflictInfoDisabled() const { return conflictInfoDisabled_; }
  void SetConflictInfoDisabled(bool v) { conflictInfoDisabled_ = v; }
  bool ConflictInfoIncluded() const { return conflictInfoIncluded_; }
  // The last generation's lines joined with CR LF.
  const UnicodeString& GeneratedSQL() const { return generatedSQL_; }

  void setSQL_Table(const UnicodeString& table);
  void setSQL_TableExpr(TStrings* lines);
  void setSQL_Select(TStrings* lines);
  void setSQL_CalcFields(TStrings* lines);
  void setSQL_SelectCalcFields(bool v);
  void setSQL_Distinct(bool v);
  void setSQL_Filter(const UnicodeString& filter);
  void setSQL_Filter2(const UnicodeString& filter);
  void setSQL_Filtered(bool v);
  void setSQL_PrimaryFilter1(const UnicodeString& filter);
  void setSQL_PrimaryFilter2(const UnicodeString& filter);
  void setSQL_Grouping(const UnicodeString& grouping);
  // Not stored when IsSqlSortingEqual finds it equal to the current one.
  void setSQL_Sorting(const UnicodeString& sorting);
  void setSQL_Sorted(bool v);
  void setSQL_RowCountLimit(int limit);
  // "detail = :master" (blanks and one ":" dropped); a text without "=" clears the link.
  void setSQL_MasterLink(const UnicodeString& link);
  void setROM_Name(const UnicodeString& name);
  void setPrimaryKeyFieldName(const UnicodeString& name);

  bool IsUsed() const;
  // Each line ended by CR LF; empty when the builder is not in use.
  UnicodeString GenSQL();
  // Appends the statement's lines; false when the builder is not in use.
  bool DoGenSQL(TStringList* lines);
  UnicodeString GetPrimaryFilter() const;
  UnicodeString GetSecondaryFilter() const;
  UnicodeString GetSelectFilter() const;
  UnicodeString GetSelectSorting() const;
  UnicodeString GetFirebirdSelectLimit() const;
  UnicodeString GetMsSqlServerSelectLimit() const;
  void AddFirebirdSelectLimitTo(TStrings* lines) const;
  void AddMsSqlServerSelectLimitTO(TStrings* lines) const;
  UnicodeString getSQL_MasterLink() const;
  UnicodeString getMasterLinkParam() const;
  bool IsEqual(const ASQLSelectBuilder& other) const;
  bool IsFilterAndSortingEqual(const ASQLSelectBuilder& other) const;
  bool IsConflictInfoSupported() const;
  bool NeedConflictInfoUpdate() const;

  void BeginSQLChange();
  // True when the end of the outermost bracket regenerated. An end without an open bracket
  // acts as the end of an outermost one.
  bool EndSQLChange(bool keepPosition);
  // Each in one bracket; the result of its end.
  bool Assign(const ASQLSelectBuilder& other, bool keepPosition);
  bool AssignFilter(const ASQLSelectBuilder& other, const UnicodeString& filter, const UnicodeString& sorting,
                    bool keepPosition);
  bool AssignFilterAndSorting(const ASQLSelectBuilder& other, bool keepPosition);
  bool ClearFilter(bool keepPosition);
  bool ClearSorting(bool keepPosition);
  bool ClearFilterAndSorting(bool keepPosition);
  bool SetPrimaryFilter1(const UnicodeString& filter, bool keepPosition);
  bool SetSqlFilter(const UnicodeString& filter, bool keepPosition);
  // The primary filter 1 too when primaryFilter is given.
  bool SetSqlFilter(const UnicodeString& filter, const UnicodeString* primaryFilter, bool keepPosition);

  // The change handlers of the three line lists.
  void DoSQL_TableExprChange(System::TObject* sender);
  void DoSQL_SelectChange(System::TObject* sender);
  void DoSQL_CalcFieldsChange(System::TObject* sender);

 private:
  void UpdateSQL(bool keepPosition);
  // Replaces every calculated field's name by its expression.
  UnicodeString ExpandCalcFields(const UnicodeString& text) const;
  UnicodeString Combine(std::initializer_list<const UnicodeString*> parts) const;
  // The lines taken in one bracket (one regeneration).
  void TakeLines(TStringList* list, TStrings* lines);
  template <class F>
  bool Bracket(bool keepPosition, F changes);

  TDataSet* dataSet_ = nullptr;
  ESqlDialectTag sqlDialectTag_ = sdOther;
  int changeLevel_ = 0;
  bool changed_ = false;
  TSQLChangeEvent onSQLChange_;
  UnicodeString table_;
  std::unique_ptr<TStringList> tableExpr_;
  std::unique_ptr<TStringList> select_;
  std::unique_ptr<TStringList> calcFields_;
  bool selectCalcFields_ = true;
  bool distinct_ = false;
  UnicodeString filter_;
  UnicodeString filter2_;
  bool filtered_ = false;
  UnicodeString primaryFilter1_;
  UnicodeString primaryFilter2_;
  UnicodeString grouping_;
  UnicodeString sorting_;
  bool sorted_ = false;
  int rowCountLimit_ = 0;
  UnicodeString masterLinkField_;
  UnicodeString masterLinkMasterField_;
  UnicodeString romName_;
  UnicodeString primaryKeyFieldName_;
  bool conflictInfoDisabled_ = false;
  bool conflictInfoIncluded_ = false;
  UnicodeString generatedSQL_;
};

class CSQLSelectBuilder : public ASQLSelectBuilder {
 public:
  explicit CSQLSelectBuilder(TDataSet* dataSet) : ASQLSelectBuilder(dataSet) {}
  explicit CSQLSelectBuilder(ESqlDialectTag dialect) : ASQLSelectBuilder(dialect) {}
};

}  // namespace DB
