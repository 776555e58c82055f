// Texts of one language by numeric id: Ci18nIniFile is the ".ids" file base + "_" + the
// user's language code (from a language settings file in the user's ini folder) + ".ids"
// in the program's text folder, section "IDS"; Gi18nIniFile<E> is the same with the ids of
// an enumeration.
#pragma once

#include "io/Btl_ini_idsini.h"

namespace BTL {

class Ci18nIniFile : public CIDSIniFile {
 public:
  // A null key format is the default one ("000000000").
  Ci18nIniFile(const UnicodeString& baseName, const char* keyFormat, const UnicodeString& languageFileName);

  // Another section, file and folder (the folder ends with a delimiter); a null key format
  // is the default one.
  void Init(const UnicodeString& section, const UnicodeString& fileName, const char* keyFormat,
            const UnicodeString& folder);
};

template <class E>
class Gi18nIniFile : public Ci18nIniFile {
 public:
  Gi18nIniFile(const UnicodeString& name, const char* keyFormat) : Ci18nIniFile(name, keyFormat, u"Language.ini") {}

  // The text of the id; empty when the key or the file is missing.
  UnicodeString GetString(int id) override { return AIDSIni::GetString(id); }
  void GetString(E id, UnicodeString& text) { text = GetString(int(id)); }
  UnicodeString GetString(E id) { return GetString(int(id)); }
};

}  // namespace BTL
