// The sorting of a dataset as an ordered list of sort keys (field name and direction), the
// ORDER BY text and index field lists built from it, and AssignSortingTo, which applies such a
// list to a query with a select builder, a virtual query, a client dataset or a memory table.
#pragma once

#include "base/Utl_stdvector.h"
#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_string.h"

namespace DB {

// The name of the index that AssignSortingTo makes on client datasets and memory tables.
inline constexpr const char16_t* kSortingIndexName = u"CTL_SQL_Order";

// One sort key: 0 ascending, 1 descending.
class CColumnSorting {
 public:
  CColumnSorting() = default;
  CColumnSorting(const System::UnicodeString& fieldName, int direction) : FieldName(fieldName), Direction(direction) {}

  bool IsDescending() const { return Direction == 1; }

  System::UnicodeString FieldName;
  int Direction = 0;
};

// Entry 0 is the primary key. Name comparisons are exact (case-sensitive).
class CQuerySorting : public UTL::GStdVector<CColumnSorting> {
 public:
  using UnicodeString = System::UnicodeString;
  using WideChar = System::WideChar;

  // Clears the list and appends one entry.
  void SetSorting(const UnicodeString& name, int direction);
  // The first entry of that name; -1 when none.
  int IndexOf(const UnicodeString& name) const;
  CColumnSorting* Find(const UnicodeString& name);
  const CColumnSorting* Find(const UnicodeString& name) const;
  bool Contains(const UnicodeString& name) const { return IndexOf(name) >= 0; }
  // Removes every entry of that name; the number removed.
  int Remove(const UnicodeString& name);
  // The first entry whose name occurs at a lower index; -1 when all names differ.
  int FindDuplicate() const;
  // "NAME, DATE desc, NO"; empty for an empty list.
  UnicodeString GetSQL_Sorting() const;
  // All names joined by the separator.
  UnicodeString GetFieldNames(WideChar separator) const;
  // The descending names joined by the separator.
  UnicodeString GetDescFieldNames(WideChar separator) const;
  // All names joined by the separator, each descending one followed by the suffix.
  UnicodeString GetFieldNamesEx(WideChar separator, const UnicodeString& suffix) const;
  // The entry when the list holds exactly one; null otherwise.
  const CColumnSorting* GetSingle() const;
};

// Applies the sorting: as the ORDER BY of a library query whose select builder is in use, through
// a virtual query's own sorting (one key) or its builder, as the index "CTL_SQL_Order" of a client
// dataset or memory table. Without keepCursor the dataset moves to its first record afterwards.
// Datasets of any other class are left as they are.
void AssignSortingTo(Data::Db::TDataSet* dataSet, const CQuerySorting& sorting, bool keepCursor);

}  // namespace DB
