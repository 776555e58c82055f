/*
 * Converts object properties, colours and fonts to and from the texts of a settings object. A
 * property or colour takes one key in the section the caller has set, while a font takes several
 * keys in a nested section and uses the colour functions for one of them. Saving the settings
 * object is left to the caller.
 */
#include "io/Btl_ini_properties.h"

#include "base/Btl_str_csetdecimalseparator.h"
#include "io/Btl_ini_inifileex.h"
#include "ui/prop/Prop_utilities.h"

namespace BTL {

void WritePropertyToIni(AIni* ini, TObject* obj, const UnicodeString& property) {
  if (!ini) return;
  UnicodeString text;
  {
    // Lives only as long as the conversion, so that 0.5 becomes "0.5" even where the program uses
    // a comma.
    CSetDecimalSeparator point('.');
    text = PROP::GetPropValueAsString(obj, property, false);
  }
  ini->WriteString(property, text);
}

void ReadPropertyFromIni(AIni* ini, TObject* obj, const UnicodeString& property) {
  if (!ini) return;
  const UnicodeString text = ini->ReadString(property, UnicodeString());
  // A missing key and an empty value both read as empty text, so KeyExists is asked only in that
  // case, to let a stored empty value through.
  if (!text.IsEmpty() || ini->KeyExists(property)) PROP::SetPropValueFromString(obj, property, text);
}

void WriteToIni(AIni* ini, const UnicodeString& key, TColor color) {
  ini->WriteString(key, Vcl::Graphics::ColorToString(color));
}

TColor ReadFromIni(AIni* ini, const UnicodeString& key, TColor def) {
  const UnicodeString text = ini->ReadString(key, UnicodeString());
  return text.IsEmpty() ? def : Vcl::Graphics::StringToColor(text);
}

namespace {

using Vcl::Graphics::TFontStyle;
using Vcl::Graphics::TFontStyles;

struct StyleKey {
  const char16_t* key;
  TFontStyle style;
};
// Writing and reading both loop over this table, so a style added here is stored and restored
// under the same key.
constexpr StyleKey kStyleKeys[] = {{u"Bold", Vcl::Graphics::fsBold},
                                   {u"Italic", Vcl::Graphics::fsItalic},
                                   {u"Underline", Vcl::Graphics::fsUnderline},
                                   {u"StrikeOut", Vcl::Graphics::fsStrikeOut}};

}  // namespace

void WriteToIni(AIni* ini, const UnicodeString& key, TFont* font) {
  if (!ini || !font) return;
  CSetIniSectionEx section(ini, key);
  CIniWriteBatch batch(ini);
  ini->WriteString(u"Name", font->Name());
  ini->WriteInt(u"Size", font->Size());
  const TFontStyles style = font->Style();
  for (const StyleKey& k : kStyleKeys) ini->WriteBool(k.key, style.Contains(k.style));
  WriteToIni(ini, u"Color", font->Color());
  batch.End();
}

void ReadFromIni(AIni* ini, const UnicodeString& key, TFont* font) {
  if (!ini || !font) return;
  CSetIniSectionEx section(ini, key);
  font->SetName(ini->ReadString(u"Name", font->Name()));
  // An unchanged size is not set again: that would round a height set at another density.
  const int size = ini->ReadInt(u"Size", font->Size());
  if (size != font->Size()) font->SetSize(size);
  for (const StyleKey& k : kStyleKeys) {
    // Fetched anew in each round because the round before may have changed it. A missing key
    // yields the flag the font already has, so the style stays as it is.
    TFontStyles style = font->Style();
    if (ini->ReadBool(k.key, style.Contains(k.style)))
      style << k.style;
    else
      style >> k.style;
    font->SetStyle(style);
  }
  font->SetColor(ReadFromIni(ini, u"Color", font->Color()));
}

}  // namespace BTL
