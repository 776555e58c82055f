#include "io/Btl_ini_inifilehelpers.h"

#include "base/Btl_str_stringlist.h"

namespace BTL {

namespace {

// The key names of the section into names, then each key's text into values.
void ReadSectionOf(TCustomIniFile& ini, const UnicodeString& section, TStrings* names, TStrings* values) {
  names->Clear();
  values->Clear();
  ini.ReadSection(section, names);
  for (int i = 0; i < names->Count(); ++i) values->Add(ini.ReadString(section, names->Strings(i), UnicodeString()));
}

void WriteSectionOf(TCustomIniFile& ini, const UnicodeString& section, TStrings* names, TStrings* values) {
  for (int i = 0; i < names->Count(); ++i) ini.WriteString(section, names->Strings(i), values->Strings(i));
}

// Ends a write batch of the file; a file that cannot be written raises as a refused write does.
void EndBatch(Win::ProfileWriteBatch& batch, const UnicodeString& fileName) {
  if (!batch.End()) throw System::Inifiles::EIniFileException(u"Unable to write to " + fileName);
}

}  // namespace

bool SectionExists(const UnicodeString& fileName, const UnicodeString& section) {
  TIniFile ini(fileName);
  return ini.SectionExists(section);
}

void ReadSections(const UnicodeString& fileName, TStrings* sections) {
  TIniFile ini(fileName);
  ini.ReadSections(sections);
}

void ReadSection(const UnicodeString& fileName, const UnicodeString& section, TStrings* names, TStrings* values) {
  TIniFile ini(fileName);
  ReadSectionOf(ini, section, names, values);
}

void ReadSectionValues(const UnicodeString& fileName, const UnicodeString& section, TStrings* values) {
  CStringList names;
  ReadSection(fileName, section, names.getObject(), values);
}

void WriteSection(const UnicodeString& fileName, const UnicodeString& section, TStrings* names, TStrings* values) {
  TIniFile ini(fileName);
  Win::ProfileWriteBatch batch(fileName.c_str());
  WriteSectionOf(ini, section, names, values);
  EndBatch(batch, fileName);
}

void CopyIniFile(const UnicodeString& targetFileName, const UnicodeString& sourceFileName) {
  TIniFile target(targetFileName);
  TIniFile source(sourceFileName);
  CStringList sections, names, values;
  Win::ProfileWriteBatch batch(targetFileName.c_str());
  source.ReadSections(sections.getObject());
  for (int i = 0; i < sections.getObject()->Count(); ++i) {
    UnicodeString section = sections.getObject()->Strings(i);
    ReadSectionOf(source, section, names.getObject(), values.getObject());
    WriteSectionOf(target, section, names.getObject(), values.getObject());
  }
  EndBatch(batch, targetFileName);
}

void MIniFile::ReadValues(const UnicodeString& section, TStrings* values) const {
  values->Clear();
  TCustomIniFile* ini = fGet(fVariable);
  if (!ini) return;
  CStringList names;
  ini->ReadSection(section, names.getObject());
  for (int i = 0; i < names.getObject()->Count(); ++i) {
    values->Add(ini->ReadString(section, names.getObject()->Strings(i), UnicodeString()));
  }
}

CIniFile3::CIniFile3(const UnicodeString& fileName) : GBasePascalObject<TMemIniFile>(new TMemIniFile(fileName)), MIniFile(fObject) {}

void CIniFile3::Init(const UnicodeString& fileName) {
  if (fObject) {
    TMemIniFile* old = fObject;
    fObject = nullptr;
    System::TObject::Free(old);
  }
  fObject = new TMemIniFile(fileName);
}

}  // namespace BTL
