#include "system/Btl_file_utilities.h"

#include <set>
#include <string>

#include "io/Btl_ci18n.h"
#include "system/Btl_pathnames.h"
#include "system/Registry.h"
#include "system/win/Btl_log.h"
#include "ui/draw/Btl_msgbox.h"

namespace BTL {

namespace {

constexpr int kIconError = 0x10;      // MB_ICONERROR
constexpr int kYesNoQuestion = 0x24;  // MB_YESNO + MB_ICONQUESTION
constexpr int kIdYes = 6;
constexpr const WideChar* kSection = u"ids_BTL";

constexpr std::u16string_view kForbidden = u"\"*/:<>?\\|";

const std::set<std::u16string>& ReservedNames() {
  static const std::set<std::u16string> names = [] {
    std::set<std::u16string> s;
    const UnicodeString list =
        u"AUX,CON,NUL,PRN,COM1,COM2,COM3,COM4,COM5,COM6,COM7,COM8,COM9,"
        u"LPT1,LPT2,LPT3,LPT4,LPT5,LPT6,LPT7,LPT8,LPT9";
    size_t start = 0;
    const std::u16string& t = list.str();
    while (start <= t.size()) {
      size_t comma = t.find(u',', start);
      if (comma == std::u16string::npos) comma = t.size();
      s.insert(t.substr(start, comma - start));
      start = comma + 1;
    }
    return s;
  }();
  return names;
}

bool IsDelimiter(WideChar c) { return c == u'\\' || c == u'/'; }

}  // namespace

bool IsFileNameCharValid(WideChar c) { return kForbidden.find(c) == std::u16string_view::npos; }

bool IsFileNameValid(const UnicodeString& name) {
  for (WideChar c : name.str())
    if (!IsFileNameCharValid(c)) return false;
  return ReservedNames().count(ExtractFileName(name, true).str()) == 0;
}

bool IsFileNameValidOrMessageBox(const UnicodeString& name, const UnicodeString& message) {
  if (IsFileNameValid(name)) return true;
  MessageBox1_VA(message, kIconError, name);
  return false;
}

UnicodeString GetValidFileName(const UnicodeString& name, char c) {
  const WideChar with = System::CodePage::AnsiToWide(static_cast<unsigned char>(c));
  std::u16string s = name.str();
  for (WideChar& ch : s)
    if (ch == u'\n' || ch == u'\r' || !IsFileNameCharValid(ch)) ch = with;
  return UnicodeString(s);
}

UnicodeString ExtractFileName(const UnicodeString& path, bool cutExtension) {
  UnicodeString name = System::Sysutils::ExtractFileName(path);
  if (cutExtension) {
    int dot = name.LastDelimiter(u".");
    if (dot > 0) name = name.SubString(1, dot - 1);
  }
  return name;
}

UnicodeString FileNameAddDate(const UnicodeString& fileName) {
  return System::Sysutils::ExtractFilePath(fileName) + ExtractFileName(fileName, true) +
         FormatDateTime(u"_yyyy-mm-dd_hh-nn-ss", Now()) + ExtractFileExt(fileName);
}

bool FileExists(const UnicodeString& fileName) { return System::Sysutils::FileExists(fileName); }

bool FileExistsEx(const UnicodeString& fileName, bool message) {
  if (FileExists(fileName)) return true;
  if (message) Ci18nRep::MessageBox1_VASect(kSection, u"kIDS_FileNotFound", kIconError, fileName);
  return false;
}

void CheckFileExists(const UnicodeString& fileName) {
  if (FileExists(fileName)) return;
  if (_g_IDS) throw Exception(I18N_ValueEvalSect(kSection, u"kIDS_CheckFileExists_FileNotFound", fileName));
  throw Exception(u"The file \"" + fileName + u"\" was not found.");
}

bool PathExists(const UnicodeString& path) {
  if (path.IsEmpty()) return false;
  UnicodeString p = path;
  if (p.Length() > 1 && IsDelimiter(p[p.Length()])) p.SetLength(p.Length() - 1);
  // The entry itself, its name exactly as given: a listing would match names without
  // regard to case, and a folder "I18N" is not there because "i18n" is.
  return FileGetAttr(p, false) != -1;
}

bool IsNetPath(const UnicodeString& path) {
  const int colon = path.Pos(u":");
  const int n = path.Length();
  if (colon == 2) return false;
  // "\\?\C:" has its colon at 6.
  if (n > 4 && System::Ioutils::TPath::IsExtendedPrefixed(path)) return colon != 6;
  if (n > 2 && ((path[1] == u'\\' && path[2] == u'\\') || (path[1] == u'/' && path[2] == u'/'))) return true;
  return colon > 2;
}

bool FileReadOnly(const UnicodeString& fileName) {
  int attr = FileGetAttr(fileName);
  return attr != -1 && (attr & faReadOnly) != 0;
}

Int64 GetFileSize(const UnicodeString& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyNone);
  return stream.Size();
}

bool CreateDirectoryW(const UnicodeString& folder) { return ::CreateDirectoryW(folder.c_str(), nullptr) != FALSE; }

bool DeleteFileW(const UnicodeString& fileName) {
  if (Ci18nRep::MessageBox1_VASect(kSection, u"kIDS_DeleteFileQuestion", kYesNoQuestion, fileName) != kIdYes)
    return false;
  return System::Sysutils::DeleteFile(fileName);
}

int FileSetAttrOn(const UnicodeString& fileName, int attr) {
  int current = FileGetAttr(fileName);
  if (current == -1) return int(ERROR_FILE_NOT_FOUND);
  return FileSetAttr(fileName, current | attr);
}

int FileSetAttrOff(const UnicodeString& fileName, int attr) {
  int current = FileGetAttr(fileName);
  if (current == -1) return int(ERROR_FILE_NOT_FOUND);
  return FileSetAttr(fileName, current & ~attr);
}

UnicodeString AppRegInstalledPath(const UnicodeString& installerId) {
  CRegistry reg;
  try {
    UnicodeString path = reg.ReadStrValue(
        HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + installerId + u"_is1\\",
        u"Inno Setup: App Path");
    return AddPathDelimiter(path);
  } catch (const RegistryError& e) {
    Log(e.getDescription() + u" " + e.getErrMsg());
    return UnicodeString();
  }
}

bool AppIsInstalled(const UnicodeString& installerId) { return !AppRegInstalledPath(installerId).IsEmpty(); }

}  // namespace BTL
