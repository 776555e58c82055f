// A published property of any object, or a colour, kept in a settings object: properties
// as the text forms of the property access (without type names), colours as identifiers or
// "$00BBGGRR" texts.
#pragma once

#include "io/Btl_ini_ini.h"
#include "platform/vcl/Vcl_colors.h"

namespace BTL {

using System::TObject;
using Vcl::Graphics::TColor;

// The key named like the property, in the current section. Floats are written with ".".
void WritePropertyToIni(AIni* ini, TObject* obj, const UnicodeString& property);
// Sets the property when the stored text is not empty or the key exists; otherwise the
// property is left alone. A store that cannot tell an empty value from a missing key (the
// Windows profile) leaves the property alone for an empty value.
void ReadPropertyFromIni(AIni* ini, TObject* obj, const UnicodeString& property);

void WriteToIni(AIni* ini, const UnicodeString& key, TColor color);
// The default for a missing or empty value; a text that names no colour raises
// EConvertError.
TColor ReadFromIni(AIni* ini, const UnicodeString& key, TColor def);

}  // namespace BTL
