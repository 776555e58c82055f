// The replication conflict column: an integer column "C_IS_DEFECT" a select can compute for
// each record (1 when the record is listed in a conflict log). Switched process wide.
#pragma once

#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/rtl/Rtl_strings.h"
#include "platform/vcl/Vcl_colors.h"

namespace DB {

class CConflictInfo {
 public:
  using UnicodeString = System::UnicodeString;

  // The process-wide instance, made with the initial values on first use.
  static CConflictInfo* Get();

  bool Active = false;
  Vcl::Graphics::TColor Color = Vcl::Graphics::clYellow;
  Vcl::Graphics::TColor FontColor = Vcl::Graphics::clBlack;
  UnicodeString FieldName = u"C_IS_DEFECT";
  // Read from the host's texts on the first UpdateConflictFieldOf when empty.
  mutable UnicodeString DisplayLabel;
  // %1 table alias, %2 table name, %3 key field.
  UnicodeString CalcTemplate =
      u"IIF( exists (select 1 from R$CONFLICT_LOG L where L.f_tab_name = '%2' and L.f_tab_id = %1.%3) or "
      u"exists (select 1 from T_CONFLICT_LOG L where L.f_tab_name = '%2' and L.f_tab_id = %1.%3),1,0)";
  // %1 table name, %3 key field; both conflict logs, as the column.
  UnicodeString FilterTemplate =
      u" %3 in ( select F_TAB_ID from R$CONFLICT_LOG WHERE F_TAB_NAME = '%1' "
      u"union select F_TAB_ID from T_CONFLICT_LOG WHERE F_TAB_NAME = '%1' )";

  // The templates filled in. Alias, table and key must be plain SQL names (EDatabaseError
  // otherwise); the table name goes in as a literal.
  UnicodeString GenCalc(const UnicodeString& alias, const UnicodeString& tableName,
                        const UnicodeString& keyField) const;
  UnicodeString GetFilterExpression(const UnicodeString& tableName, const UnicodeString& keyField) const;
  // Enters the column's expression in the name=expression lines when the column is in use
  // and alias, table and key are plain names (an alias with "(" or ":" never is); returns
  // whether the column is in use.
  bool UpdateOf(System::Classes::TStrings* calcFields, const UnicodeString& alias, const UnicodeString& tableName,
                const UnicodeString& keyField) const;
  // Adds the integer field FieldName to ds (when Active and wanted) or removes it, with ds
  // closed for the change and its open state restored. Nothing on a dataset without fields.
  void UpdateConflictFieldOf(Data::Db::TDataSet* ds, bool wanted) const;
};

}  // namespace DB
