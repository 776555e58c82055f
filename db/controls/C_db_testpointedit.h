// The library's data-aware edit for showing a field: a TDBEdit that starts read-only and
// left-aligned (the edit's only alignment). Its published value properties give the bound
// field's value in several forms, computed on each read; writing them changes nothing.
#pragma once

#include "platform/vcl/Vcl_dbctrls.h"

class TDB_TestPointEdit : public Vcl::Dbctrls::TDBEdit {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_TestPointEdit, Vcl::Dbctrls::TDBEdit, "TDB_TestPointEdit")
 public:
  using UnicodeString = System::UnicodeString;

  explicit TDB_TestPointEdit(System::Classes::TComponent* owner);
  ~TDB_TestPointEdit() override;

  // True without a field or for a null field.
  bool getNullValue() const;
  // The field's display text.
  UnicodeString getTextValue() const;
  // The field's value as text.
  UnicodeString getStringValue() const;
  // The value as text, RTF turned into plain text with LF line breaks.
  UnicodeString getRTF2TextValue() const;
  // The display text as a number; 0 when it is none.
  int getIntValue() const;
  __int64 getInt64Value() const;
  double getFloatValue() const;
  // A number with a unit and an SI prefix ("4.7 k").
  double getFloatValueWithUnit() const;

  // The writers take the value and ignore it.
  void setNullValue(bool) {}
  void setTextValue(UnicodeString) {}
  void setIntValue(int) {}
  void setInt64Value(__int64) {}
  void setFloatValue(double) {}
  void setFloatValueWithUnit(double) {}
};

namespace C_db_testpointedit {
// Puts TDB_TestPointEdit on the palette page "TVR_DB".
void Register();
}  // namespace C_db_testpointedit
