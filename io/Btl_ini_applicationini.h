// The product-wide facts of an installation, read once from Application.ini (section
// "Application") in the product folder.
#pragma once

#include "platform/Platform.h"

namespace BTL {

class CApplicationIni {
 public:
  // Defaults, then Load.
  CApplicationIni();

  // The object given to Set, else the process-wide one, made and loaded on the first call.
  static const CApplicationIni& Get();
  // Not owned; null returns to the process-wide object.
  static void Set(const CApplicationIni* ini);

  // Reads GetProductPath() + "Application.ini"; a missing file gives the defaults.
  void Load();

  UnicodeString getAppName() const { return AppName; }
  UnicodeString getTitle() const { return Title; }
  // GetHelpPath() + HelpFile.
  UnicodeString getHelpFileEx() const;
  // Empty when IB_ErrorHelpFile is empty, else GetHelpPath() + it.
  UnicodeString getIB_ErrorHelpFile() const;
  // GetUserDBPath() + DefaultDBFile.
  UnicodeString getDefaultDBFileEx() const;

  // Title, help file, task-bar setting (unless -1) to the VCL application.
  void AssignToCurrApplication() const;
  // Starts ExternalAppExe with ExternalAppParams (nothing without a program); the program
  // is taken as one word, the parameters are split into arguments; no shell sees them.
  // Passes on the error of a start that fails.
  void OpenExternalApp() const;
  // The help file of the language under the help folder: the value of keyPrefix + "_" +
  // language when it names an existing file there, else subFolder/Hilfe_xx/HTML/Help_xx.html.
  UnicodeString GetHelpFile(const UnicodeString& subFolder, const UnicodeString& keyPrefix) const;

  // The language whose help is used: "de", or Language of the user's Language.ini.
  UnicodeString GetHelpLanguage() const;

  UnicodeString KernelName;
  int VendorNo = 0;
  UnicodeString Vendor;
  UnicodeString VendorEx;
  UnicodeString VendorURL;
  int AppVersion = 0;
  int AppNo = 0;
  UnicodeString AppName;
  UnicodeString AppName_VerNo;
  UnicodeString AppFileName;
  UnicodeString AppAttributes;
  int MainFormOnTaskBar = -1;
  UnicodeString Title;
  UnicodeString HelpFile;
  UnicodeString IB_ErrorHelpFile;
  UnicodeString IconFile;
  UnicodeString DefaultDBFile;
  UnicodeString UserDataPath;
  int UserDataLocation = 0;
  UnicodeString UserDataSubPath;
  UnicodeString HomePageURL;
  UnicodeString NewsURL;
  UnicodeString ForumURL;
  UnicodeString SupportURL;
  UnicodeString Extra;
  UnicodeString ExtraURL;
  UnicodeString AutoURL;
  UnicodeString ChangeInfoURL;
  UnicodeString RemoteControlExe;
  UnicodeString RemoteControlCaption;
  UnicodeString ExternalAppInstallPath;
  UnicodeString ExternalAppExe;
  UnicodeString ExternalAppParams;
  UnicodeString ExternalAppCaption;
};

}  // namespace BTL
