// Whole-file and whole-section jobs on an ini file given by name, each through a platform
// TIniFile made for the one call: section test and list, a section as parallel lists of
// names and values, and the merge of one ini file into another. MIniFile reads the values
// of a section through any platform ini object; CIniFile3 owns a TMemIniFile.
#pragma once

#include <concepts>

#include "base/Btl_pascalobject.h"
#include "platform/Platform.h"

namespace BTL {

bool SectionExists(const UnicodeString& fileName, const UnicodeString& section);
// The list is emptied first.
void ReadSections(const UnicodeString& fileName, TStrings* sections);
// Both lists are emptied, then filled in the file's order: equal length.
void ReadSection(const UnicodeString& fileName, const UnicodeString& section, TStrings* names, TStrings* values);
// The values alone.
void ReadSectionValues(const UnicodeString& fileName, const UnicodeString& section, TStrings* values);
// names[i] = values[i] for every name; nothing is removed. values needs as many entries as
// names (else the list-index exception).
void WriteSection(const UnicodeString& fileName, const UnicodeString& section, TStrings* names, TStrings* values);
// Every key of every section of the source into the target (a merge: nothing is deleted).
void CopyIniFile(const UnicodeString& targetFileName, const UnicodeString& sourceFileName);

// Reads through the ini object that the owner's pointer variable holds at the time of the
// call (the variable is bound, not its value).
class MIniFile {
 public:
  template <class T>
    requires std::derived_from<T, TCustomIniFile>
  explicit MIniFile(T*& variable) noexcept
      : fVariable(&variable), fGet([](void* v) -> TCustomIniFile* { return *static_cast<T**>(v); }) {}

  // The values of the section's keys in key order; the list is emptied first. Without an
  // ini object the list stays empty.
  void ReadValues(const UnicodeString& section, TStrings* values) const;

 private:
  void* fVariable;
  TCustomIniFile* (*fGet)(void*);
};

// Owns a TMemIniFile; nothing is written back to the file unless the caller does it
// through the object (UpdateFile).
class CIniFile3 : public GBasePascalObject<TMemIniFile>, public MIniFile {
 public:
  CIniFile3() noexcept : MIniFile(fObject) {}
  explicit CIniFile3(const UnicodeString& fileName);
  // Frees the current object, then makes one for the file.
  void Init(const UnicodeString& fileName);
};

}  // namespace BTL
