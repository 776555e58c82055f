#include "system/Btl_pathnames.h"

#include <cstdlib>

#include "io/Btl_ini_applicationini.h"
#include "io/Btl_ini_language.h"
#include "platform/rtl/Rtl_processcache.h"
#include "platform/win/Win_shlobj.h"
#include "system/win/Btl_shellfolders.h"

namespace BTL {

namespace {

const UnicodeString kDelim(PathDelim);

bool IsDelim(WideChar c) { return c == u'\\' || c == u'/'; }

// Folder creation failures are not reported: the folder text is used all the same.
void Force(const UnicodeString& folder) {
  try {
    ForceDirectories(folder);
  } catch (const Exception&) {
  }
}

UnicodeString Sub(const UnicodeString& folder, const WideChar* name) { return folder + name + kDelim; }

// A first-use cache of one installation (see Rtl_processcache.h).
using Slot = System::ProcessCaches::TCached<UnicodeString>;

template <class F>
const UnicodeString& Cached(Slot& cache, F compute) {
  return cache.Get(compute);
}

// Made when first computed. The parent is asked first: it may start a new generation.
UnicodeString CachedCreated(Slot& cache, const UnicodeString& parent, const WideChar* name) {
  return cache.Get([&] {
    UnicodeString folder = Sub(parent, name);
    Force(folder);
    return folder;
  });
}

// The last name and result of a keyed folder.
struct KeyedValue {
  UnicodeString name;
  UnicodeString folder;
};
using Keyed = System::ProcessCaches::TCached<KeyedValue>;

template <class F>
UnicodeString KeyedFolder(Keyed& k, const UnicodeString& name, bool create, F compute) {
  KeyedValue* kept = k.Find();
  if (!kept || kept->name != name) {
    UnicodeString folder = compute();
    k.Set({name, folder});
    kept = k.Find();
    if (create) Force(kept->folder);
  }
  return kept->folder;
}

// One mapping of language texts to database definition folders for both forms.
UnicodeString DBDefFolder(const UnicodeString& language) {
  if (language == u"de" || language == u"ger" || language == u"German") return u"DBDef";
  if (language == u"en" || language == u"en_GB" || language == u"Englisch") return u"DBDef_ENG";
  return u"DBDef_" + GetLanguageA3Acronym(GetLanguage(language)).UpperCase();
}

Slot& ReplicationFolder() {
  static Slot folder;
  return folder;
}

}  // namespace

// ---------------------------------------------------------------------------
// Path texts.

UnicodeString AddPathDelimiter(const UnicodeString& path) {
  if (path.IsEmpty() || IsDelim(path[path.Length()])) return path;
  return path + kDelim;
}

UnicodeString DelPathDelimiter(const UnicodeString& path) {
  if (path.IsEmpty() || !IsDelim(path[path.Length()])) return path;
  return path.SubString(1, path.Length() - 1);
}

UnicodeString GetFullPath(const UnicodeString& path) {
  if (path.IsEmpty() || System::Sysutils::ExtractFilePath(path).IsEmpty()) return path;
  return System::Ioutils::TPath::GetFullPath(path);
}

UnicodeString ExtractFilePath(const UnicodeString& path) {
  if (path.IsEmpty()) return UnicodeString();
  return GetFullPath(System::Sysutils::ExtractFilePath(path));
}

UnicodeString GetEndSubPath(const UnicodeString& path, int count) {
  UnicodeString rest = DelPathDelimiter(GetFullPath(path));
  bool absolute = !rest.IsEmpty() && IsDelim(rest[1]);
  std::vector<UnicodeString> parts;
  for (;;) {
    UnicodeString name = System::Sysutils::ExtractFileName(rest);
    if (name.IsEmpty()) break;
    parts.insert(parts.begin(), name);
    rest = DelPathDelimiter(System::Sysutils::ExtractFilePath(rest));
  }
  if (!rest.IsEmpty()) parts.insert(parts.begin(), rest);
  else if (absolute) parts.insert(parts.begin(), UnicodeString());  // the root
  UnicodeString result;
  if (count <= 0) return result;
  int start = std::max(static_cast<int>(parts.size()) - count, 0);
  for (size_t i = static_cast<size_t>(start); i < parts.size(); ++i) result += parts[i] + kDelim;
  return result;
}

// ---------------------------------------------------------------------------
// Anchors.

UnicodeString GetApplicationPath() {
  static Slot cache;
  return Cached(cache, [] {
    UnicodeString exe =
        Vcl::Forms::Application ? Vcl::Forms::Application->ExeName() : Vcl::Forms::RunningExecutable();
    return BTL::ExtractFilePath(exe);
  });
}

UnicodeString GetBinPath() {
  static Slot cache;
  return Cached(cache, [] { return GetApplicationPath(); });
}

UnicodeString GetRootPath() {
  static Slot cache;
  return Cached(cache, [] {
    // PLATFORM_ROOT redirects the installation root, so tests and demos run in a temporary tree.
    const char* redirected = std::getenv("PLATFORM_ROOT");
    if (redirected && *redirected)
      return AddPathDelimiter(ExpandFileName(UnicodeString(System::UTF8String(redirected))));
    UnicodeString app = GetApplicationPath();
    int last = app.LastDelimiter(u"\\/");
    if (last > 0) app = app.SubString(1, last - 1);
    return BTL::ExtractFilePath(app);
  });
}

UnicodeString GetUserDataPathOf(const UnicodeString& userDataPath, int userDataLocation,
                                const UnicodeString& userDataSubPath) {
  if (!userDataPath.IsEmpty() && DirectoryExists(userDataPath)) return AddPathDelimiter(userDataPath);
  UnicodeString root = GetRootPath();
  UnicodeString sub = userDataSubPath;
  if (sub.IsEmpty()) sub = u"TAVERO" + kDelim + System::Sysutils::ExtractFileName(DelPathDelimiter(root));
  UnicodeString shell = GetShellPath(userDataLocation == 0 ? CSIDL_COMMON_DOCUMENTS : userDataLocation);
  // Without a shell folder the candidate would be relative to the current folder: skip it.
  if (!shell.IsEmpty()) {
    UnicodeString candidate = AddPathDelimiter(shell + sub);
    if (DirectoryExists(candidate)) return candidate;
  }
  return Sub(root, u"UserData");
}

UnicodeString GetUserDataPath() {
  static Slot cache;
  return Cached(cache, [] {
    const CApplicationIni& ini = CApplicationIni::Get();
    return GetUserDataPathOf(ini.UserDataPath, ini.UserDataLocation, ini.UserDataSubPath);
  });
}

UnicodeString GetUserDataPath(const UnicodeString& sub) {
  UnicodeString folder = GetUserDataPath() + sub;
  Force(folder);
  return folder;
}

// ---------------------------------------------------------------------------
// Program folders.

UnicodeString GetHelpPath() {
  static Slot cache;
  return Cached(cache, [] { return Sub(GetApplicationPath(), u"Help"); });
}

UnicodeString GetAddInsPath() {
  static Slot cache;
  return Cached(cache, [] { return Sub(GetRootPath(), u"AddIns"); });
}

UnicodeString GetUserRightsManagerAddInPath() {
  static Slot cache;
  return Cached(cache, [] { return Sub(GetRootPath(), u"UserRightsManager"); });
}

UnicodeString GetPrintingAddInsPath() {
  static Slot cache;
  return Cached(cache, [] { return Sub(GetRootPath(), u"PrintingAddIns"); });
}

UnicodeString GetPluginsPath() {
  static Slot cache;
  return Cached(cache, [] { return Sub(GetRootPath(), u"Plugins"); });
}

UnicodeString GetFallbackProgramDataPath() {
  UnicodeString common = GetCommonAppDataPath();
  if (common.IsEmpty()) common = u"/usr/local/share/";
  return Sub(common, u"TAVERO");
}

UnicodeString GetProgramDataPath() {
  static Slot cache;
  return Cached(cache, [] {
    UnicodeString folder = Sub(GetRootPath(), u"ProgramData");
    return DirectoryExists(folder) ? folder : GetFallbackProgramDataPath();
  });
}

UnicodeString GetProductPath() {
  static Slot cache;
  return Cached(cache, [] { return Sub(GetProgramDataPath(), u"Product"); });
}

UnicodeString GetProgramIDSPath() {
  static Slot cache;
  return Cached(cache, [] { return Sub(GetProgramDataPath(), u"IDS"); });
}

UnicodeString GetProgramIniPath() {
  static Slot cache;
  return Cached(cache, [] { return Sub(GetProgramDataPath(), u"Ini"); });
}

UnicodeString GetProgramStylesPath() {
  static Slot cache;
  return Cached(cache, [] { return Sub(GetProgramDataPath(), u"Styles"); });
}

UnicodeString GetIconsPath() {
  static Slot cache;
  return Cached(cache, [] { return Sub(GetProgramDataPath(), u"Icons"); });
}

UnicodeString GetProgramDBDefPath() {
  static Slot cache;
  return Cached(cache, [] { return GetProgramDataPath() + DBDefFolder(ReadLanguage(UnicodeString())) + kDelim; });
}

UnicodeString GetProgramDBDefPath(const UnicodeString& name) {
  static Keyed keyed;
  static Slot language;
  return KeyedFolder(keyed, name, false, [&name] {
    const UnicodeString& read = language.Get([] { return ReadLanguage(UnicodeString()); });
    return GetProgramDataPath() + DBDefFolder(read) + kDelim + name + kDelim;
  });
}

UnicodeString GetTestDataPath() {
  static Slot cache;
  return Cached(cache, [] {
    UnicodeString shell = GetShellPath(CSIDL_COMMON_DOCUMENTS);
    if (!shell.IsEmpty()) {
      UnicodeString folder = shell + u"TAVERO" + kDelim + u"TestData" + kDelim;
      if (DirectoryExists(folder)) return folder;
    }
    return Sub(GetRootPath(), u"TestData");
  });
}

UnicodeString GetProgramFilesPath() { return GetShellPath(CSIDL_PROGRAM_FILES); }

// ---------------------------------------------------------------------------
// User folders.

UnicodeString GetUserIniPath() {
  static Slot cache;
  return CachedCreated(cache, GetUserDataPath(), u"Ini");
}

UnicodeString GetUserFRPath() {
  static Slot cache;
  return Cached(cache, [] { return Sub(GetUserDataPath(), u"FR"); });
}

UnicodeString GetUserI18NPath() {
  static Slot cache;
  return CachedCreated(cache, GetUserDataPath(), u"I18N");
}

UnicodeString GetUserSisulizerPath() {
  static Slot cache;
  return CachedCreated(cache, GetUserDataPath(), u"Sisulizer");
}

UnicodeString GetUserFilterPath() {
  static Slot cache;
  return CachedCreated(cache, GetUserDataPath(), u"Filter");
}

UnicodeString GetUserDBColumnsPath() {
  static Slot cache;
  return CachedCreated(cache, GetUserDataPath(), u"Columns");
}

UnicodeString GetUserDBColumnsPath(const UnicodeString& name) {
  static Keyed keyed;
  return KeyedFolder(keyed, name, true, [&name] { return GetUserDBColumnsPath() + name + kDelim; });
}

UnicodeString GetUserFormIniPath() {
  static Slot cache;
  return CachedCreated(cache, GetUserDataPath(), u"FormIni");
}

UnicodeString GetUserDBGridPath() {
  static Slot cache;
  return CachedCreated(cache, GetUserDataPath(), u"Grd");
}

UnicodeString GetUserAddInDataPath() {
  static Slot cache;
  return CachedCreated(cache, GetUserDataPath(), u"AddIns");
}

UnicodeString GetLogPath() {
  static Slot cache;
  return CachedCreated(cache, GetUserDataPath(), u"Log");
}

UnicodeString GetProfilerPath() {
  static Slot cache;
  return CachedCreated(cache, GetUserDataPath(), u"Profiler");
}

UnicodeString GetUserDBPath() {
  static Slot cache;
  return Cached(cache, [] { return Sub(GetUserDataPath(), u"DB"); });
}

UnicodeString GetCustomDBDefPath(const UnicodeString& name) {
  static Keyed keyed;
  return KeyedFolder(keyed, name, true, [&name] { return GetUserDBPath() + name + kDelim + u"CustDBDef" + kDelim; });
}

UnicodeString GetCustomFormDefPath(const UnicodeString& name) {
  static Keyed keyed;
  return KeyedFolder(keyed, name, true,
                     [&name] { return GetUserDBPath() + name + kDelim + u"CustFormDef" + kDelim; });
}

UnicodeString GetDBSchemaCacheDir(const UnicodeString& name) {
  UnicodeString folder = GetUserDBPath() + u"SchemaCache_" + name;
  Force(folder);
  return folder;
}

UnicodeString GetTempPathW() {
  static Slot cache;
  return CachedCreated(cache, GetUserDataPath(), u"Temp");
}

AnsiString GetTempPathA() {
  static System::ProcessCaches::TCached<AnsiString> cache;
  const UnicodeString parent = GetUserDataPath();
  return cache.Get([&] {
    UnicodeString folder = Sub(parent, u"Temp");
    Force(folder);
    return AnsiString(folder);
  });
}

UnicodeString GetExportPath() {
  static Slot cache;
  return CachedCreated(cache, GetTempPathW(), u"Export");
}

UnicodeString GetTempUnitTestPath() {
  static Slot cache;
  return CachedCreated(cache, GetTempPathW(), u"UnitTest");
}

UnicodeString GetReplicationTempPath() {
  static Slot cache;
  return CachedCreated(cache, GetTempPathW(), u"Replica");
}

UnicodeString GetReplicationPath() {
  Slot& slot = ReplicationFolder();
  const UnicodeString* set = slot.Find();
  if (set && !set->IsEmpty()) return *set;
  UnicodeString folder = Sub(GetUserDataPath(), u"Replication");
  Force(folder);
  slot.Set(folder);
  return folder;
}

void SetReplicationPath(const UnicodeString& path) {
  UnicodeString folder = Trim(path);
  ReplicationFolder().Set(AddPathDelimiter(folder));
}

UnicodeString GetReplicationDir(const UnicodeString& name) {
  UnicodeString folder = GetReplicationPath() + name;
  Force(folder);
  return folder;
}

UnicodeString GetReplicationPath(const UnicodeString& name) { return AddPathDelimiter(GetReplicationDir(name)); }

UnicodeString GetReplicationTemp2Path() { return GetReplicationPath(UnicodeString(u"Temp")); }

// ---------------------------------------------------------------------------
// Path macros.

void AddDefaultPathMacrosTo(CStringPairs& pairs) {
  pairs.Add(u"%Root", GetRootPath());
  pairs.Add(u"%Bin", GetBinPath());
  pairs.Add(u"%AddIns", GetAddInsPath());
  pairs.Add(u"%ProgramData", GetProgramDataPath());
  pairs.Add(u"%TestData", GetTestDataPath());
  pairs.Add(u"%UserData", GetUserDataPath());
  pairs.Add(u"%Temp", GetTempPathW());
}

void AddDefaultPathMacrosTo2(CStringPairs& pairs) {
  AddDefaultPathMacrosTo(pairs);
  pairs.Add(u"%DATA", GetUserDataPath());
  pairs.Add(u"%PDATA", GetProgramDataPath());
  pairs.Add(u"%TDATA", GetTestDataPath());
}

UnicodeString ReplaceMacroToPath(const UnicodeString& text) {
  CStringPairs pairs;
  AddDefaultPathMacrosTo2(pairs);
  return pairs.ReplaceMacroToPath(text);
}

UnicodeString ReplacePathToMacro(const UnicodeString& text) {
  CStringPairs pairs;
  AddDefaultPathMacrosTo(pairs);
  for (const CStringPair& p : pairs) {
    UnicodeString folder = DelPathDelimiter(p.second);
    int n = folder.Length();
    if (n == 0 || text.Length() < n) continue;
    bool same = true;
    for (int i = 1; i <= n && same; ++i) {
      WideChar a = text[i], b = folder[i];
      same = a == b || (IsDelim(a) && IsDelim(b));
    }
    // Only a whole component: "/P/Suite" is no prefix of "/P/Suite2/x".
    if (!same || (text.Length() > n && !IsDelim(text[n + 1]))) continue;
    return p.first + text.SubString(n + 1, text.Length() - n);
  }
  return text;
}

}  // namespace BTL
