#include "io/Btl_ini_applicationini.h"

#include <vector>

#include "base/Btl_str_utilitiesw.h"
#include "io/Btl_ini_language.h"
#include "system/Btl_file_utilities.h"
#include "system/Btl_pathnames.h"
#include "system/win/Win_createprocess.h"

namespace BTL {

namespace {

const WideChar* const kSection = u"Application";

// Key by key through the profile functions, as the Windows profile settings read them.
class CProfileReader {
 public:
  explicit CProfileReader(const UnicodeString& file) : file_(file) {}

  UnicodeString ReadString(const UnicodeString& key, const UnicodeString& def) const {
    std::vector<WideChar> buffer(1024);
    for (;;) {
      DWORD n = GetPrivateProfileStringW(kSection, key.c_str(), def.c_str(), buffer.data(),
                                         static_cast<DWORD>(buffer.size()), file_.c_str());
      if (n + 1 < buffer.size()) return UnicodeString(buffer.data(), static_cast<int>(n));
      buffer.resize(buffer.size() * 2);
    }
  }
  int ReadInteger(const UnicodeString& key, int def) const {
    return static_cast<int>(GetPrivateProfileIntW(kSection, key.c_str(), def, file_.c_str()));
  }
  // Hexadecimal digits; a missing key reads as 0, a text that is no number as the default.
  int ReadHex(const UnicodeString& key, int def) const {
    int value = 0;
    return HexToInt(ReadString(key, u"0"), value) ? value : def;
  }

 private:
  UnicodeString file_;
};

UnicodeString ApplicationIniFile() { return GetProductPath() + u"Application.ini"; }

UnicodeString DefaultHelpFile(const UnicodeString& language) {
  return u"Hilfe_" + language + u"/HTML/Help_" + language + u".html";
}

const CApplicationIni*& Given() {
  static const CApplicationIni* given = nullptr;
  return given;
}

}  // namespace

CApplicationIni::CApplicationIni() { Load(); }

const CApplicationIni& CApplicationIni::Get() {
  if (const CApplicationIni* given = Given()) return *given;
  static const CApplicationIni instance;
  return instance;
}

void CApplicationIni::Set(const CApplicationIni* ini) { Given() = ini; }

UnicodeString CApplicationIni::GetHelpLanguage() const {
  // The user's Language.ini; its folder comes from this object's own user data values (the
  // folder services read them from this object and must not be asked while it loads).
  return ReadLanguage(GetUserDataPathOf(UserDataPath, UserDataLocation, UserDataSubPath) + u"Ini" +
                      UnicodeString(PathDelim) + u"Language.ini");
}

void CApplicationIni::Load() {
  CProfileReader ini(ApplicationIniFile());
  KernelName = ini.ReadString(u"KernelName", u"");
  VendorNo = ini.ReadInteger(u"VendorNo", 0);
  Vendor = ini.ReadString(u"Vendor", u"");
  VendorEx = ini.ReadString(u"VendorEx", u"");
  VendorURL = ini.ReadString(u"VendorURL", u"");
  AppVersion = ini.ReadInteger(u"AppVersion", 0);
  AppNo = ini.ReadInteger(u"AppNo", 0);
  AppName = ini.ReadString(u"AppName", u"");
  AppName_VerNo = ini.ReadString(u"AppName_VerNo", u"");
  AppFileName = ini.ReadString(u"AppFileName", u"");
  AppAttributes = ini.ReadString(u"AppAttributes", u"");
  MainFormOnTaskBar = ini.ReadInteger(u"MainFormOnTaskBar", -1);
  Title = ini.ReadString(u"Title", u"");
  IB_ErrorHelpFile = ini.ReadString(u"IB_ErrorHelpFile", u"IB_Error.chm");
  IconFile = ini.ReadString(u"IconFile", u"");
  DefaultDBFile = ini.ReadString(u"DefaultDBFile", u"");
  UserDataPath = ini.ReadString(u"UserDataPath", u"");
  UserDataLocation = ini.ReadHex(u"UserDataLocation", 0);
  UserDataSubPath = ini.ReadString(u"UserDataSubPath", u"");
  HomePageURL = ini.ReadString(u"HomePageURL", u"");
  NewsURL = ini.ReadString(u"NewsURL", u"");
  ForumURL = ini.ReadString(u"ForumURL", u"");
  SupportURL = ini.ReadString(u"SupportURL", u"");
  Extra = ini.ReadString(u"Extra", u"");
  ExtraURL = ini.ReadString(u"ExtraURL", u"");
  AutoURL = ini.ReadString(u"AutoURL", u"");
  ChangeInfoURL = ini.ReadString(u"ChangeInfoURL", u"");
  RemoteControlExe = ini.ReadString(u"RemoteControlExe", u"TeamViewerQS.exe");
  RemoteControlCaption = ini.ReadString(u"RemoteControlCaption", u"TeamViewer");

  UnicodeString language = GetHelpLanguage();
  HelpFile = ini.ReadString(u"HelpFile_" + language, u"");
  if (HelpFile.IsEmpty() || !FileExists(GetHelpPath() + HelpFile)) HelpFile = DefaultHelpFile(language);

  ExternalAppInstallPath = ini.ReadString(u"ExternalAppInstallPath", u"");
  ExternalAppExe = ini.ReadString(u"ExternalAppExe", u"");
  ExternalAppParams = ini.ReadString(u"ExternalAppParams", u"");
  ExternalAppCaption = ini.ReadString(u"ExternalAppCaption", u"");
  if (ExternalAppInstallPath.IsEmpty() && !ExternalAppExe.IsEmpty())
    ExternalAppInstallPath = System::Sysutils::ExtractFilePath(ExternalAppExe);
}

UnicodeString CApplicationIni::getHelpFileEx() const { return GetHelpPath() + HelpFile; }

UnicodeString CApplicationIni::getIB_ErrorHelpFile() const {
  return IB_ErrorHelpFile.IsEmpty() ? UnicodeString() : GetHelpPath() + IB_ErrorHelpFile;
}

UnicodeString CApplicationIni::getDefaultDBFileEx() const { return GetUserDBPath() + DefaultDBFile; }

void CApplicationIni::AssignToCurrApplication() const {
  Vcl::Forms::TApplication* app = Vcl::Forms::Application;
  if (!app) return;
  if (MainFormOnTaskBar != -1) app->SetMainFormOnTaskBar(MainFormOnTaskBar != 0);
  app->SetTitle(getTitle());
  app->SetHelpFile(getHelpFileEx());
}

void CApplicationIni::OpenExternalApp() const {
  if (ExternalAppExe.IsEmpty()) return;
  // The program as one word: quoted, so that blanks in its path do not split it.
  UnicodeString line = u"\"" + ExternalAppExe + u"\"";
  if (!ExternalAppParams.IsEmpty()) line += u" " + ExternalAppParams;
  WIN::ExecApplication(nullptr, line.c_str(), 1);
}

UnicodeString CApplicationIni::GetHelpFile(const UnicodeString& subFolder, const UnicodeString& keyPrefix) const {
  UnicodeString language = GetHelpLanguage();
  UnicodeString file;
  if (!keyPrefix.IsEmpty()) file = CProfileReader(ApplicationIniFile()).ReadString(keyPrefix + u"_" + language, u"");
  if (file.IsEmpty() || !FileExists(GetHelpPath() + file)) {
    file = DefaultHelpFile(language);
    if (!subFolder.IsEmpty()) file = subFolder + UnicodeString(PathDelim) + file;
  }
  return GetHelpPath() + file;
}

}  // namespace BTL
