// What a filter manager filters through, whatever the data is: the filterable fields, the
// current field and its value, the view name of saved filters, whether the record stays
// current, and the filter and primary filter texts.
#pragma once

#include "db/filter/Db_filterexpression.h"
#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/rtl/Rtl_strings.h"
#include "platform/rtl/Rtl_variant.h"

namespace RO {
class ADatabase;
}
namespace Vcl::Dbgrids {
class TDBGrid;
}

namespace DB {

class AFilterDestination {
 public:
  using UnicodeString = System::UnicodeString;
  using Variant = System::Variant;
  using TStrings = System::Classes::TStrings;
  using TDataSet = Data::Db::TDataSet;

  AFilterDestination() = default;
  AFilterDestination(const AFilterDestination&) = delete;
  AFilterDestination& operator=(const AFilterDestination&) = delete;
  virtual ~AFilterDestination() = default;

  // Empty; false (no primary filter).
  virtual UnicodeString GetPrimaryFilter() const;
  virtual bool SetPrimaryFilter(const UnicodeString& filter, bool keepCursor);
  // SetSqlFilter with an empty text.
  virtual bool ClearSqlFilter(bool keepCursor);
  virtual bool SetSqlFilter(const UnicodeString& filter, bool keepCursor) = 0;
  // "(" filter2 ") AND (" filter ")" when both are given, else the one that is, to SetSqlFilter.
  virtual bool SetSqlFilter2(const UnicodeString& filter, const UnicodeString* filter2, bool keepCursor);
  virtual void SetFilterInfo(const UnicodeString& info);
  virtual bool GetKeepCursor();
  virtual RO::ADatabase* GetRoDb() const;
  // -1: no record class.
  virtual int GetClassNo() const;
  virtual UnicodeString GetViewName() const = 0;
  // GetViewName.
  virtual UnicodeString GetFolderName() const;
  virtual void GetFieldNames(TStrings* list) const;
  virtual void GetFieldLabels(TStrings* list) const;
  virtual bool GetFieldValue(const UnicodeString& fieldName, Variant& value) const;
  virtual bool IsFieldFilterable(const UnicodeString& fieldName) const;
  virtual bool GetCurFieldName(UnicodeString& fieldName) const;

  // SetSqlFilter2; a database error shows the error dialog, another Exception the
  // application's exception box; false after either.
  bool TrySetSqlFilter2(const UnicodeString& filter, const UnicodeString* filter2, bool keepCursor);
  bool IsCurFieldFilterable() const;
  bool GetCurFieldValue(Variant& value) const;
  // An equality condition on the field's current value (kind Null for a null or
  // unassigned value);
  // false, the condition untouched, for a field that is not filterable or has no value.
  bool GetFieldFilterCondition(CFilterCondition& condition, const UnicodeString& fieldName) const;
  bool GetCurFieldFilterCondition(CFilterCondition& condition) const;

  // The list cleared, then the name (or display label) of each field that is not calculated,
  // with the field as object.
  static void DoGetFieldNamesOf(TDataSet* dataSet, TStrings* list);
  static void DoGetFieldLabelsOf(TDataSet* dataSet, TStrings* list);

 protected:
  // The name of the grid's selected field (when the grid has fields); false when empty.
  static bool GetGridCurFieldName(Vcl::Dbgrids::TDBGrid* grid, UnicodeString& fieldName);
  // Whether the grid is a library data grid with kDG_FilterKeepCursor.
  static bool GetGridKeepCursor(Vcl::Dbgrids::TDBGrid* grid);
};

}  // namespace DB
