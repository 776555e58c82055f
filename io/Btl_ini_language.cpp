/*
 * Translates between the stored language code, the ELanguage value and the texts of each language,
 * and keeps one current language for the process. SetDefLanguage runs the whole chain:
 * ReadLanguage fetches the code, GetLanguage turns it into a value, and the result goes into the
 * variable behind Current(). WriteLanguage goes the other way and updates file and variable
 * together. Nothing here loads the file by itself, so German holds until one of these functions or
 * a setter has run. The same table texts also name the language folders, which are created when
 * their path is asked for.
 */
#include "io/Btl_ini_language.h"

#include "io/Btl_ini_cinifile.h"
#include "platform/rtl/Rtl_processcache.h"

#include "system/Btl_file_utilities.h"
#include "system/Btl_pathnames.h"

namespace BTL {

const WideChar* const kDevelopmentEnvironmentExe = u"qx-ide";

namespace {

const WideChar* const kSection = u"MAIN";
const WideChar* const kKey = u"Language";
const WideChar* const kDefault = u"de";

// The name becomes part of the I18N data path and the code part of the BIN_ path, so changing
// either text also changes the folder that is used.
struct LanguageInfo {
  const WideChar* name;
  const WideChar* code;
  const WideChar* a3;
};

// Indexed by ELanguage.
const LanguageInfo kLanguages[] = {
    {u"", u"", u""},
    {u"German", u"DE", u"ger"},
    {u"English", u"EN", u"eng"},
    {u"Dutch", u"NL", u"nld"},
    {u"French", u"FR", u"fre"},
    {u"Italian", u"IT", u"ita"},
    {u"Spanish", u"ES", u"spa"},
    {u"Hungarian", u"HU", u"hun"},
    {u"Romanian", u"RO", u"rum"},
    {u"Klingon", u"XX", u"tlh"},
};

// The check comes before the indexing because an ELanguage can be cast from any int: 10 and -1
// give null, and so does kLang_None. A language added to the enum needs its row at the matching
// index and a new upper bound here.
const LanguageInfo* Info(ELanguage language) {
  if (language <= kLang_None || language > kLang_Klingon) return nullptr;
  return &kLanguages[language];
}

// German until set, again after the caches are dropped (an add-in attaches or detaches).
ELanguage& Current() {
  static System::ProcessCaches::TCached<ELanguage, false> current;
  // The lambda supplies the starting value; the reference that is returned is what the setters
  // assign to.
  return current.Get([] { return kLang_German; });
}

UnicodeString DefaultFile(const UnicodeString& fileName) {
  return fileName.IsEmpty() ? GetUserIniPath() + u"Language.ini" : fileName;
}

// The folder made for the last call; created again only when it changes.
UnicodeString ForceChanged(System::ProcessCaches::TCached<UnicodeString>& last, const UnicodeString& folder) {
  // Null means that no folder is remembered yet and counts as a change. Only the names are
  // compared, so a folder deleted in the meantime is not noticed while the same one is asked for.
  const UnicodeString* made = last.Find();
  if (!made || folder != *made) {
    ForceDirectories(folder);
    last.Set(folder);
  }
  return folder;
}

}  // namespace

bool IsDevelopmentEnvironment() {
  UnicodeString exe = Vcl::Forms::Application ? Vcl::Forms::Application->ExeName() : Vcl::Forms::RunningExecutable();
  return BTL::ExtractFileName(exe, false) == kDevelopmentEnvironmentExe;
}

UnicodeString ReadLanguage(const UnicodeString& fileName) {
  // This comes before the file name is looked at, so a name passed explicitly is ignored there
  // too.
  if (IsDevelopmentEnvironment()) return kDefault;
  CIniFile ini(kSection, DefaultFile(fileName));
  return ini.GetVclString(kKey, kDefault);
}

void WriteLanguage(const UnicodeString& code, const UnicodeString& fileName) {
  CIniFile ini(kSection, DefaultFile(fileName));
  ini.WriteString(kKey, code);
  // Comes after the write, so an exception from WriteString leaves the current language as it was.
  Current() = GetLanguage(code);
}

void SetDefLanguage() { Current() = GetLanguage(ReadLanguage(UnicodeString())); }

void SetCurLanguage(ELanguage language) { Current() = language == kLang_None ? kLang_German : language; }
void SetCurrLanguage(ELanguage language) { SetCurLanguage(language); }
ELanguage GetCurLanguage() { return Current(); }
ELanguage GetCurrLanguage() { return Current(); }

ELanguage GetLanguage(const UnicodeString& code) {
  static const struct {
    const WideChar* code;
    ELanguage language;
  } kAccepted[] = {
      {u"DE", kLang_German}, {u"EN", kLang_English}, {u"EN_GB", kLang_English}, {u"NL", kLang_Dutch},
      {u"FR", kLang_French}, {u"IT", kLang_Italian}, {u"ES", kLang_Spanish},    {u"HU", kLang_Hungarian},
      {u"RO", kLang_Romanian}, {u"XX", kLang_Klingon},
  };
  UnicodeString upper = AnsiUpperCase(code);
  // The whole text has to match, so "de_at" passes through the table and ends as kLang_None. EN_GB
  // is accepted on input only: GetLanguageAcronym gives "EN" for the same value.
  for (const auto& a : kAccepted)
    if (AnsiSameText(upper, a.code)) return a.language;
  return kLang_None;
}

UnicodeString GetI18NLanguageName(ELanguage language) {
  const LanguageInfo* i = Info(language);
  return i ? UnicodeString(i->name) : UnicodeString();
}

UnicodeString GetLanguageAcronym(ELanguage language) {
  const LanguageInfo* i = Info(language);
  return i ? UnicodeString(i->code) : UnicodeString();
}

UnicodeString GetLanguageA3Acronym(ELanguage language) {
  const LanguageInfo* i = Info(language);
  return i ? UnicodeString(i->a3) : UnicodeString();
}

UnicodeString GetCurLanguageA3Acronym() { return GetLanguageA3Acronym(Current()); }
UnicodeString GetCurrLanguageA3Acronym() { return GetCurLanguageA3Acronym(); }

UnicodeString GetI18NLanguageDataPath(ELanguage language) {
  // Each path function remembers its own last folder, so alternating data and bin calls do not
  // make each other create folders again.
  static System::ProcessCaches::TCached<UnicodeString> last;
  return ForceChanged(last, GetUserDataPath() + u"I18N" + UnicodeString(PathDelim) + GetI18NLanguageName(language) + UnicodeString(PathDelim));
}

UnicodeString GetI18NLanguageDataPath() { return GetI18NLanguageDataPath(Current()); }

UnicodeString GetI18NLanguageBinPath(ELanguage language) {
  static System::ProcessCaches::TCached<UnicodeString> last;
  return ForceChanged(last, GetRootPath() + u"BIN_" + GetLanguageAcronym(language) + UnicodeString(PathDelim));
}

}  // namespace BTL
