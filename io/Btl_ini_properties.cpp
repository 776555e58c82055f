#include "io/Btl_ini_properties.h"

#include "base/Btl_str_csetdecimalseparator.h"
#include "ui/prop/Prop_utilities.h"

namespace BTL {

void WritePropertyToIni(AIni* ini, TObject* obj, const UnicodeString& property) {
  if (!ini) return;
  UnicodeString text;
  {
    CSetDecimalSeparator point('.');
    text = PROP::GetPropValueAsString(obj, property, false);
  }
  ini->WriteString(property, text);
}

void ReadPropertyFromIni(AIni* ini, TObject* obj, const UnicodeString& property) {
  if (!ini) return;
  const UnicodeString text = ini->ReadString(property, UnicodeString());
  if (!text.IsEmpty() || ini->KeyExists(property)) PROP::SetPropValueFromString(obj, property, text);
}

void WriteToIni(AIni* ini, const UnicodeString& key, TColor color) {
  ini->WriteString(key, Vcl::Graphics::ColorToString(color));
}

TColor ReadFromIni(AIni* ini, const UnicodeString& key, TColor def) {
  const UnicodeString text = ini->ReadString(key, UnicodeString());
  return text.IsEmpty() ? def : Vcl::Graphics::StringToColor(text);
}

}  // namespace BTL
