// The language of the user interface: stored as a short code in the user's Language.ini
// (section MAIN, key Language, default "de") and held while the process runs as the
// current language.
#pragma once

#include "platform/Platform.h"

namespace BTL {

enum ELanguage : int {
  kLang_None = 0,
  kLang_German = 1,
  kLang_English = 2,
  kLang_Dutch = 3,
  kLang_French = 4,
  kLang_Italian = 5,
  kLang_Spanish = 6,
  kLang_Hungarian = 7,
  kLang_Romanian = 8,
  kLang_Klingon = 9,
};

// The program name under which the process counts as the development environment: there
// the language file is not read and "de" holds.
extern const WideChar* const kDevelopmentEnvironmentExe;
bool IsDevelopmentEnvironment();

// The code stored in the file; an empty name means GetUserIniPath() + "Language.ini".
// "de" when the file, section or key is missing, and in the development environment.
UnicodeString ReadLanguage(const UnicodeString& fileName);
// Writes the code (same default file) and makes GetLanguage(code) the current language.
// A refused write throws the last system error (WIN::XLastError).
void WriteLanguage(const UnicodeString& code, const UnicodeString& fileName);
// The current language becomes GetLanguage(ReadLanguage of the default file).
void SetDefLanguage();
// kLang_None sets kLang_German.
void SetCurLanguage(ELanguage language);
void SetCurrLanguage(ELanguage language);
ELanguage GetCurLanguage();
ELanguage GetCurrLanguage();

// DE 1, EN and EN_GB 2, NL 3, FR 4, IT 5, ES 6, HU 7, RO 8, XX 9 (any case); else kLang_None.
ELanguage GetLanguage(const UnicodeString& code);
// "German", "English", ... ; empty for other values.
UnicodeString GetI18NLanguageName(ELanguage language);
// "DE", "EN", ... ; empty for other values.
UnicodeString GetLanguageAcronym(ELanguage language);
// "ger", "eng", "nld", "fre", "ita", "spa", "hun", "rum", "tlh"; empty for other values.
UnicodeString GetLanguageA3Acronym(ELanguage language);
UnicodeString GetCurLanguageA3Acronym();
UnicodeString GetCurrLanguageA3Acronym();

// GetUserDataPath() + "I18N/" + name + "/"; created (with its parents) whenever it differs
// from the folder this function returned last.
UnicodeString GetI18NLanguageDataPath(ELanguage language);
UnicodeString GetI18NLanguageDataPath();
// GetRootPath() + "BIN_" + code + "/"; created the same way.
UnicodeString GetI18NLanguageBinPath(ELanguage language);

}  // namespace BTL
