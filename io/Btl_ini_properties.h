// A published property of any object, a colour or a font kept in a settings object:
// properties as the text forms of the property access (without type names), colours as
// identifiers or "$00BBGGRR" texts, fonts in a section of their own.
#pragma once

#include "io/Btl_ini_ini.h"
#include "platform/vcl/Vcl_colors.h"
#include "platform/vcl/Vcl_graphics.h"

namespace BTL {

using System::TObject;
using Vcl::Graphics::TColor;
using Vcl::Graphics::TFont;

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

// The font in the section nested under the current one (current + "." + key, or the key):
// "Name", "Size", "Bold", "Italic", "Underline", "StrikeOut" (booleans as the store writes
// them) and "Color" (as WriteToIni writes a colour). The current section is put back.
void WriteToIni(AIni* ini, const UnicodeString& key, TFont* font);
// Reads the same keys with the font's present values as defaults: missing keys leave the
// font as it is.
void ReadFromIni(AIni* ini, const UnicodeString& key, TFont* font);

}  // namespace BTL
