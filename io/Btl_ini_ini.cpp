/*
 * Turns typed and composite values into the single strings that a store keeps, and back again. A
 * read fetches the text from fImp and then strips, decodes or parses it; the matching write builds
 * the same form, so both halves of a pair have to change together. Whole sections are copied
 * between settings objects through a list of lines, which lets the two sides use different stores.
 * A store must be in place before keys are read or written. Load and Save wrap the store's own
 * work with the hooks DoLoad and DoSave.
 */
#include "io/Btl_ini_ini.h"

#include <algorithm>

#include "base/Btl_datetimeutilities.h"
#include "base/Btl_str_csetdecimalseparator.h"
#include "base/Btl_str_stringlist.h"
#include "base/Btl_str_utilitiesw.h"
#include "io/Btl_ci18n.h"
#include "io/Btl_ini_csimplecrypt.h"

namespace BTL {


// An object that never got a store holds null here, and deleting null does nothing.
AIni::~AIni() { delete fImp; }

void AIni::SetImp(AIniImp* imp) {
  // Without this test, passing the current store again would delete it and keep a pointer to freed
  // memory.
  if (imp == fImp) return;
  delete fImp;
  // File and section are kept by the store, so they change along with it and have to be set again
  // where the new store lacks them.
  fImp = imp;
}

void AIni::Init(const UnicodeString& section, const UnicodeString& fileName, const UnicodeString& folder) {
  setSection(section);
  setFile(folder + fileName);
}

bool AIni::ShowReadOnlyWarinig() {
  if (!FileReadOnly()) return false;
  Ci18nRep::MessageBox1_VASect(u"ids_BTL", u"IDS_IniFileReadOnlyWarning", 48, getFile());
  return true;
}

void AIni::Load() {
  fImp->Load();
  // Runs after the store has loaded, so that an override reads the new values.
  DoLoad();
}

void AIni::LoadAnsi() {
  fImp->LoadAnsi();
  DoLoad();
}

void AIni::Save() {
  // Runs before the store saves; in the other order, values written by an override would miss this
  // save.
  DoSave();
  fImp->Save();
}

// Only the pointer is kept, so the settings object must outlive the batch.
CIniWriteBatch::CIniWriteBatch(AIni* ini) : fIni(ini) { fIni->Begin(); }

CIniWriteBatch::~CIniWriteBatch() {
  if (!fIni) return;
  // An exception leaving a destructor ends the program, so a write error is dropped here. Callers
  // that need to know of it must call End themselves.
  try {
    fIni->End();
  } catch (...) {
  }
}

void CIniWriteBatch::End() {
  AIni* ini = fIni;
  // Cleared before the call: if the store raises, the destructor finds null and does not end the
  // same batch a second time. A repeated End does nothing for the same reason.
  fIni = nullptr;
  if (ini) ini->End();
}

void AIni::ReadSections(TStrings* list) { fImp->ReadSections(list); }

void AIni::ReadKeys(const UnicodeString& section, TStrings* list) {
  CStringsUpdate update(list);
  fImp->ReadKeys(section, list);
}

void AIni::ReadValues(const UnicodeString& section, TStrings* list) {
  CStringsUpdate update(list);
  fImp->ReadValues(section, list);
}

void AIni::ReadSectionValues(const UnicodeString& section, TStrings* list) {
  CStringsUpdate update(list);
  fImp->ReadSectionValues(section, list);
}

void AIni::ReadSectionValues(const UnicodeString& section, TStrings* keys, TStrings* values) {
  CStringsUpdate updateKeys(keys);
  CStringsUpdate updateValues(values);
  fImp->ReadSectionValues2(section, keys, values);
}

void AIni::SetSectionValues(const UnicodeString& section, TStrings* lines) {
  // Erasing first removes the keys that the new lines do not contain; WriteSectionValues on its
  // own does not do this.
  fImp->EraseSection(section);
  fImp->WriteSectionValues(section, lines);
}

void AIni::WriteSectionValues(const UnicodeString& section, AIni* source, const UnicodeString& sourceSection) {
  CStringList lines;
  // The source section is read completely into the list before anything is written to the target.
  source->ReadSectionValues(sourceSection.IsEmpty() ? section : sourceSection, lines);
  fImp->WriteSectionValues(section, lines);
}

void AIni::WriteMissingSectionValues(const UnicodeString& section, AIni* source,
                                     const UnicodeString& sourceSection) {
  CStringList lines;
  source->ReadSectionValues(sourceSection.IsEmpty() ? section : sourceSection, lines);
  fImp->WriteMissingSectionValues(section, lines);
}

void AIni::SetSectionValues(const UnicodeString& section, AIni* source, const UnicodeString& sourceSection) {
  // The target is erased before the source is read, so the source must not be this same section of
  // this same object; it would be read back empty.
  fImp->EraseSection(section);
  WriteSectionValues(section, source, sourceSection);
}

void AIni::WriteValues(AIni* source) {
  CStringList sections;
  source->ReadSections(sections);
  // The empty source section makes each section go to the one of the same name. Sections that only
  // the target has are not touched.
  for (int i = 0; i < sections.getCount(); ++i) WriteSectionValues(sections[i], source, UnicodeString());
}

void AIni::WriteMissingValues(AIni* source) {
  CStringList sections;
  source->ReadSections(sections);
  for (int i = 0; i < sections.getCount(); ++i) WriteMissingSectionValues(sections[i], source, UnicodeString());
}

void AIni::ReadSectionValues(const UnicodeString& section, CStringPairs& pairs) {
  CStringList keys, values;
  fImp->ReadSectionValues2(section, keys, values);
  pairs.Clear();
  // The store fills both lists in step, so the same index gives a key and its value.
  for (int i = 0; i < keys.getCount(); ++i) pairs.Add(keys[i], values[i]);
}

void AIni::WriteSectionValues(const UnicodeString& section, const CStringPairs& pairs) {
  CStringList lines;
  pairs.GetPairs(lines);
  fImp->WriteSectionValues(section, lines);
}

void AIni::SetSectionValues(const UnicodeString& section, const CStringPairs& pairs) {
  fImp->EraseSection(section);
  WriteSectionValues(section, pairs);
}

void AIni::SetValues(AIni* source) {
  // Clears before the source is read, so the source must be another settings object.
  Clear();
  WriteValues(source);
}

bool AIni::ReadBool(const char* key, const char* trueWord, const char* falseWord, bool def) {
  UnicodeString text = ReadString(K(key), UnicodeString());
  if (text.IsEmpty()) return def;
  // Both sides are put in upper case: with the words "yes" and "no", a stored "Yes" gives true,
  // and "maybe" falls through to the default.
  text = System::Sysutils::AnsiUpperCase(text);
  if (text == System::Sysutils::AnsiUpperCase(K(trueWord))) return true;
  if (text == System::Sysutils::AnsiUpperCase(K(falseWord))) return false;
  return def;
}

void AIni::WriteBool(const char* key, bool value, const char* trueWord, const char* falseWord) {
  fImp->WriteString(K(key), K(value ? trueWord : falseWord));
}

int AIni::ReadHex(const char* key, int def) {
  int value;
  // The result is used only when the conversion succeeds, as value is not set before. With a
  // default of 5, "1F" gives 31, "zz" gives 5 and a missing key gives 0.
  return BTL::HexToInt(ReadString(K(key), u"0"), value) ? value : def;
}

double AIni::ReadFloat(const UnicodeString& key, double def) {
  // Has to be a named object so that the setting lasts until the store has converted the number. A
  // file written under one regional setting thus reads the same under another.
  CSetDecimalSeparator dot('.');
  return fImp->ReadFloat(key, def);
}

void AIni::WriteFloat(const UnicodeString& key, double value) {
  CSetDecimalSeparator dot('.');
  fImp->WriteFloat(key, value);
}

UnicodeString AIni::StripBrackets(const UnicodeString& text) {
  // Positions count from 1, and the length test keeps an empty text from being indexed. One pair
  // goes at a time: "[[a]]" becomes "[a]", and "[]" becomes empty.
  if (text.Length() > 1 && text[1] == u'[' && text[text.Length()] == u']') return text.SubString(2, text.Length() - 2);
  return text;
}

UnicodeString AIni::ReadStringEx(const UnicodeString& key, const UnicodeString& def) {
  // The default passes through the same step, so a default of "[x]" comes back as "x".
  return StripBrackets(fImp->ReadString(key, def));
}

void AIni::WriteStringEx(const UnicodeString& key, const UnicodeString& value) {
  // The brackets protect blanks at either end, which the Windows profile functions trim on
  // reading. A value with brackets of its own survives too, as reading removes just the outer
  // pair.
  fImp->WriteString(key, u"[" + value + u"]");
}

UnicodeString AIni::ReadEscSeqString(const UnicodeString& key, const UnicodeString& def) {
  return BTL::ApplyEscapeSequences(fImp->ReadString(key, def));
}

void AIni::WriteEscSeqString(const UnicodeString& key, const UnicodeString& value) {
  fImp->WriteString(key, BTL::InsertEscapeSequences(value));
}

UnicodeString AIni::Format(const UnicodeString& format, const FmtArg* args, size_t count) {
  std::u16string out;
  System::FormatPrintfW(out, format.c_str(), size_t(format.Length()), args, count);
  return UnicodeString(std::move(out));
}

UnicodeString AIni::ReadString_V(const UnicodeString& key, const FmtArg* args, size_t count) {
  // Escape sequences are resolved before the arguments go in, so an argument such as "C:\new"
  // keeps its backslash.
  return Format(ReadEscSeqString(key, UnicodeString()), args, count);
}

UnicodeString AIni::IdKey(int id) {
  // Built once, on the first call, and shared by later ones.
  static const UnicodeString picture(u"000000000");
  return BTL::FormatInt(picture, id);
}

UnicodeString AIni::ReadIDString(int id, const UnicodeString& def) { return ReadEscSeqString(IdKey(id), def); }

UnicodeString AIni::ReadIDString_V(int id, const FmtArg* args, size_t count) {
  return Format(ReadIDString(id, UnicodeString()), args, count);
}

UnicodeString AIni::ReadCryptString(const UnicodeString& key, const UnicodeString& def) {
  UnicodeString text = fImp->ReadString(key, UnicodeString());
  // The default is plain text and must not go through Decrypt.
  return text.IsEmpty() ? def : BTL::Decrypt(text);
}

void AIni::WriteCryptString(const UnicodeString& key, const UnicodeString& value) {
  fImp->WriteString(key, BTL::Encrypt(value));
}

UnicodeString AIni::ReadCommaText(const UnicodeString& key, const UnicodeString& def) {
  return StripBrackets(fImp->ReadString(key, def));
}

void AIni::WriteCommaText(const UnicodeString& key, const UnicodeString& value) {
  // Without the brackets, a comma text that begins and ends with a quoted item, such as "a b","c
  // d", would lose its outer quotation marks to the profile functions.
  fImp->WriteString(key, u"[" + value + u"]");
}

void AIni::ReadStrings(const UnicodeString& key, TStrings* list) {
  // A missing key assigns the empty comma text, so earlier items do not stay in the list.
  list->SetCommaText(ReadCommaText(key, UnicodeString()));
}

void AIni::WriteStrings(const UnicodeString& key, TStrings* list) { WriteCommaText(key, list->CommaText()); }

void AIni::ReadBools(const UnicodeString& key, bool* values, int count, bool def) {
  UTL::CIntVector stored;
  stored.setCommaText(ReadCommaText(key, UnicodeString()));
  // Surplus stored values are ignored and absent ones filled: "[1,0]" read with count 4 and
  // default true gives true, false, true, true.
  int n = std::min(int(stored.size()), count);
  for (int i = 0; i < n; ++i) values[i] = stored[i] != 0;
  for (int i = std::max(n, 0); i < count; ++i) values[i] = def;
}

void AIni::WriteBools(const UnicodeString& key, const bool* values, int count) {
  UnicodeString text;
  for (int i = 0; i < count; ++i) {
    // The comma goes before each item but the first. A count of 0 stores "[]", which ReadBools
    // later fills with the default.
    if (i > 0) text += u",";
    text += values[i] ? u"1" : u"0";
  }
  WriteCommaText(key, text);
}

void AIni::ReadInts(const UnicodeString& key, UTL::CIntVector& values) {
  // The vector parses its own comma text and only the brackets are handled here; the 64-bit,
  // double and flag variants work the same way.
  values.setCommaText(ReadCommaText(key, UnicodeString()));
}

void AIni::WriteInts(const UnicodeString& key, const UTL::CIntVector& values) {
  WriteCommaText(key, values.getCommaText());
}

void AIni::ReadInts(const UnicodeString& key, UTL::CInt64Vector& values) {
  values.setCommaText(ReadCommaText(key, UnicodeString()));
}

void AIni::WriteInts(const UnicodeString& key, const UTL::CInt64Vector& values) {
  WriteCommaText(key, values.getCommaText());
}

void AIni::ReadDoubles(const UnicodeString& key, UTL::CDoubleVector& values) {
  values.setCommaText(ReadCommaText(key, UnicodeString()));
}

void AIni::WriteDoubles(const UnicodeString& key, const UTL::CDoubleVector& values) {
  WriteCommaText(key, values.getCommaText());
}

void AIni::ReadFlags(const UnicodeString& key, UTL::CFlags& flags) {
  flags.setCommaText(ReadCommaText(key, UnicodeString()));
}

void AIni::WriteFlags(const UnicodeString& key, const UTL::CFlags& flags) { WriteCommaText(key, flags.getCommaText()); }

TDateTime AIni::ReadSqlDateTime(const char* key) {
  UnicodeString text = fImp->ReadString(K(key), UnicodeString());
  if (text.IsEmpty()) return TDateTime(0.0);
  // In this pattern "nn" stands for the minutes, since "mm" is the month.
  return BTL::StrToDateTime(u"yyyy-mm-dd hh:nn:ss.ccc", text);
}

AnsiString AIni::ReadData(const UnicodeString& key, const AnsiString& def) {
  // Brackets are removed from the wide text: a detour through the ANSI code page would lose
  // the characters of the bytes 0x80 to 0x9F, and the default is given in the stored form.
  UnicodeString text = fImp->ReadString(key, u"[" + BTL::BinaryDataToStringW(def) + u"]");
  // Stored text and default take the same way out. Because the default was wrapped above, default
  // bytes that themselves read "[x]" come back whole instead of losing their brackets.
  return BTL::StringToBinaryData(StripBrackets(text));
}

void AIni::WriteData(const UnicodeString& key, const AnsiString& data) {
  // This form must match the one ReadData builds for its default.
  fImp->WriteString(key, u"[" + BTL::BinaryDataToStringW(data) + u"]");
}

}  // namespace BTL
