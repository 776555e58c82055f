/*
 * Registers the edit's value properties and works out each one from the bound field. Every getter
 * starts from Field(), directly or through getTextValue, and without a field yields true, empty
 * text or 0. The number getters parse DisplayText rather than the stored value, so a display
 * format decides what they see.
 */
#include "db/controls/C_db_testpointedit.h"

#include "base/Btl_str_utilitiesw.h"
#include "base/Btl_str_utilitiesw2.h"
#include "platform/data/Data_fields.h"
#include "platform/rtl/Rtl_numbers.h"
#include "platform/rtl/Rtl_palette.h"
#include "ui/draw/Btl_rtf2plain.h"

void TDB_TestPointEdit::Publish(System::Typinfo::TPublisher<TDB_TestPointEdit>& p) {
  using E = TDB_TestPointEdit;
  p.Prop(u"Caption", &E::getTextValue, &E::setTextValue);
  p.Prop(u"NullValue", &E::getNullValue, &E::setNullValue);
  p.Prop(u"TextValue", &E::getTextValue, &E::setTextValue);
  // StringValue and RTF2TextValue take setTextValue too, as all the text properties share one
  // setter.
  p.Prop(u"StringValue", &E::getStringValue, &E::setTextValue);
  p.Prop(u"RTF2TextValue", &E::getRTF2TextValue, &E::setTextValue);
  p.Prop(u"IntValue", &E::getIntValue, &E::setIntValue);
  p.Prop(u"Int64Value", &E::getInt64Value, &E::setInt64Value);
  p.Prop(u"FloatValue", &E::getFloatValue, &E::setFloatValue);
  p.Prop(u"FloatValueWithUnit", &E::getFloatValueWithUnit, &E::setFloatValueWithUnit);
}

TDB_TestPointEdit::TDB_TestPointEdit(System::Classes::TComponent* owner) : TDBEdit(owner) { SetReadOnly(true); }

TDB_TestPointEdit::~TDB_TestPointEdit() = default;

bool TDB_TestPointEdit::getNullValue() const {
  TField* f = Field();
  return !f || f->IsNull();
}

UnicodeString TDB_TestPointEdit::getTextValue() const {
  TField* f = Field();
  return f ? f->DisplayText() : UnicodeString();
}

UnicodeString TDB_TestPointEdit::getStringValue() const {
  TField* f = Field();
  return f ? f->AsString() : UnicodeString();
}

UnicodeString TDB_TestPointEdit::getRTF2TextValue() const {
  TField* f = Field();
  if (!f) return UnicodeString();
  // Reads AsString, not DisplayText, since the converter needs the stored markup.
  return BTL::CRTF2Plain(f->AsString(), u"\n").GetPlainText();
}

// The whole text must be an integer in int range: "3.5" and "12345678901" both give 0, while
// getInt64Value gives 3 and 12345678901.
int TDB_TestPointEdit::getIntValue() const { return System::Sysutils::StrToIntDef(getTextValue(), 0); }

__int64 TDB_TestPointEdit::getInt64Value() const { return BTL::StrToInt64Def(getTextValue(), 0); }

double TDB_TestPointEdit::getFloatValue() const { return BTL::ToDoubleDef(getTextValue(), 0); }

double TDB_TestPointEdit::getFloatValueWithUnit() const { return BTL::ValueWithUnitToDoubleDef(getTextValue(), 0); }

namespace C_db_testpointedit {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TDB_TestPointEdit::StaticClass()}); }
}  // namespace C_db_testpointedit
