#include "io/Btl_ini_applicationini.h"

#include "base/Btl_str_utilitiesw.h"
#include "io/Btl_ini_language.h"
#include "platform/rtl/Rtl_processcache.h"
#include "io/Btl_ini_wininifile.h"
#include "system/Btl_file_utilities.h"
#include "system/Btl_pathnames.h"
#include "system/win/Win_createprocess.h"

namespace BTL {

namespace {

const WideChar* const kSection = u"Application";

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
  // Read again for each installation (see Rtl_processcache.h).
  static System::ProcessCaches::TCachedObject<const CApplicationIni> instance;
  return instance.Get([] { return std::make_unique<const CApplicationIni>(); });
}

void CApplicationIni::Set(const CApplicationIni* ini) { Given() = ini; }

UnicodeString CApplicationIni::GetHelpLanguage() const {
  // The user's Language.ini; its folder comes from this object's own user data values (the
  // folder services read them from this object and must not be asked while it loads).
  return ReadLanguage(GetUserDataPathOf(UserDataPath, UserDataLocation, UserDataSubPath) + u"Ini" +
                      UnicodeString(PathDelim) + u"Language.ini");
}

void CApplicationIni::Load() {
  CWIN_IniFile ini(ApplicationIniFile(), kSection);
  KernelName = ini.ReadString("KernelName", "");
  VendorNo = ini.ReadInteger("VendorNo", 0);
  Vendor = ini.ReadString("Vendor", "");
  VendorEx = ini.ReadString("VendorEx", "");
  VendorURL = ini.ReadString("VendorURL", "");
  AppVersion = ini.ReadInteger("AppVersion", 0);
  AppNo = ini.ReadInteger("AppNo", 0);
  AppName = ini.ReadString("AppName", "");
  AppName_VerNo = ini.ReadString("AppName_VerNo", "");
  AppFileName = ini.ReadString("AppFileName", "");
  AppAttributes = ini.ReadString("AppAttributes", "");
  MainFormOnTaskBar = ini.ReadInteger("MainFormOnTaskBar", -1);
  Title = ini.ReadString("Title", "");
  IB_ErrorHelpFile = ini.ReadString("IB_ErrorHelpFile", "IB_Error.chm");
  IconFile = ini.ReadString("IconFile", "");
  DefaultDBFile = ini.ReadString("DefaultDBFile", "");
  UserDataPath = ini.ReadString("UserDataPath", "");
  UserDataLocation = ini.ReadHex("UserDataLocation", 0);
  UserDataSubPath = ini.ReadString("UserDataSubPath", "");
  HomePageURL = ini.ReadString("HomePageURL", "");
  NewsURL = ini.ReadString("NewsURL", "");
  ForumURL = ini.ReadString("ForumURL", "");
  SupportURL = ini.ReadString("SupportURL", "");
  Extra = ini.ReadString("Extra", "");
  ExtraURL = ini.ReadString("ExtraURL", "");
  AutoURL = ini.ReadString("AutoURL", "");
  ChangeInfoURL = ini.ReadString("ChangeInfoURL", "");
  RemoteControlExe = ini.ReadString("RemoteControlExe", "TeamViewerQS.exe");
  RemoteControlCaption = ini.ReadString("RemoteControlCaption", "TeamViewer");

  UnicodeString language = GetHelpLanguage();
  HelpFile = ini.ReadString(u"HelpFile_" + language, UnicodeString());
  if (HelpFile.IsEmpty() || !FileExists(GetHelpPath() + HelpFile)) HelpFile = DefaultHelpFile(language);

  ExternalAppInstallPath = ini.ReadString("ExternalAppInstallPath", "");
  ExternalAppExe = ini.ReadString("ExternalAppExe", "");
  ExternalAppParams = ini.ReadString("ExternalAppParams", "");
  ExternalAppCaption = ini.ReadString("ExternalAppCaption", "");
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
  if (!keyPrefix.IsEmpty()) {
    CWIN_IniFile ini(ApplicationIniFile(), kSection);
    file = ini.ReadString(keyPrefix + u"_" + language, UnicodeString());
  }
  if (file.IsEmpty() || !FileExists(GetHelpPath() + file)) {
    file = DefaultHelpFile(language);
    if (!subFolder.IsEmpty()) file = subFolder + UnicodeString(PathDelim) + file;
  }
  return GetHelpPath() + file;
}

}  // namespace BTL
