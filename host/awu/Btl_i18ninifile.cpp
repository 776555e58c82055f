/*
 * Picks a text file by the user's language code, which must be read first because the file name
 * contains it: base T and code de give T_de.ids.
 */
#include "host/awu/Btl_i18ninifile.h"

#include "io/Btl_ini_language.h"
#include "system/Btl_pathnames.h"

namespace BTL {

Ci18nIniFile::Ci18nIniFile(const UnicodeString& baseName, const char* keyFormat,
                           const UnicodeString& languageFileName) {
  UnicodeString folder = GetProgramIDSPath();
  UnicodeString language = ReadLanguage(GetUserIniPath() + languageFileName);
  // The qualification is needed, as this class's own Init hides the inherited one.
  AIni::Init(u"IDS", baseName + u"_" + language + u".ids", folder);
  if (keyFormat) SetKeyFormat(keyFormat);
  else SetDefaultKeyFormat();
}

void Ci18nIniFile::Init(const UnicodeString& section, const UnicodeString& fileName, const char* keyFormat,
                        const UnicodeString& folder) {
  AIni::Init(section, fileName, folder);
  if (keyFormat) SetKeyFormat(keyFormat);
  else SetDefaultKeyFormat();
}

}  // namespace BTL
