// Bindings of one record column to one control of a form: the record's value shown in the
// control and the user's input written back (an unchanged value keeps the record clean). A
// binding may name a lookup column that receives the control's lookup text.
#pragma once

#include "base/Utl_stdvector.h"
#include "db/controls/Db_old_sql_record.h"
#include "ui/controls/Btl_wincontrolproxi.h"

namespace Vcl::Controls {
class TControl;
}

namespace DB_OLD {

class CSQL_RecordControl {
 public:
  using TControl = Vcl::Controls::TControl;
  using EDisplay = BTL::AWinControlProxi::EDisplay;

  // Unbound; the proxy for the control in the display mode.
  CSQL_RecordControl(const UnicodeString& fieldName, TControl* control, EDisplay display);
  // Unbound; plain text mode.
  CSQL_RecordControl(const UnicodeString& fieldName, TControl* control, const UnicodeString& lookupFieldName);
  // Bound; the control is filled at once.
  CSQL_RecordControl(ASQL_Record* record, const UnicodeString& fieldName, TControl* control, EDisplay display);
  CSQL_RecordControl(ASQL_Record* record, const UnicodeString& fieldName, TControl* control,
                     const UnicodeString& lookupFieldName);
  CSQL_RecordControl(const CSQL_RecordControl&) = delete;
  CSQL_RecordControl& operator=(const CSQL_RecordControl&) = delete;
  // A binding still bound writes the control's value back first.
  ~CSQL_RecordControl();

  // Binds (null unbinds); with fill the control shows the record's value.
  void SetRecord(ASQL_Record* record, bool fill);
  ASQL_Record* GetRecord() const { return fRecord; }
  // Writes back, then unbinds.
  void Post();
  // Unbinds without writing.
  void Cancel();
  // Record to control.
  void UpdateWinControlValue();
  // Control to record.
  void UpdateItemValue();

  const UnicodeString& GetFieldName() const { return fFieldName; }
  const UnicodeString& GetLookupFieldName() const { return fLookupFieldName; }
  BTL::AWinControlProxi* GetProxi() const { return fProxi; }

 private:
  ASQL_Record* fRecord = nullptr;  // not owned
  UnicodeString fFieldName;
  UnicodeString fLookupFieldName;
  BTL::AWinControlProxi* fProxi = nullptr;  // owned
};

// The bindings of one dialog, owned; operations run in the order the bindings were added.
class CSQL_RecordControlList : public UTL::GStdVector<CSQL_RecordControl*> {
 public:
  using TControl = Vcl::Controls::TControl;

  CSQL_RecordControlList() = default;
  CSQL_RecordControlList(const CSQL_RecordControlList&) = delete;
  CSQL_RecordControlList& operator=(const CSQL_RecordControlList&) = delete;
  ~CSQL_RecordControlList();

  CSQL_RecordControl* Add(const UnicodeString& fieldName, TControl* control,
                          const UnicodeString& lookupFieldName = UnicodeString());
  CSQL_RecordControl* Add(ASQL_Record* record, const UnicodeString& fieldName, TControl* control,
                          const UnicodeString& lookupFieldName = UnicodeString());
  void SetRecord(ASQL_Record* record, bool fill);
  void Post();
  void Cancel();
  // Every binding cancelled (nothing written back) and freed.
  void Clear();
};

}  // namespace DB_OLD
