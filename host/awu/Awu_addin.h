// The add-in utility base: an add-in's identity from the version record of its module
// (title, subtitle, caption, version, copyright), the names of the files it keeps (settings,
// log, data, help, manual, read-me, hints), the first-use information at Init and the help.
#pragma once

#include <cstdint>

#include "base/Btl_str_stringlist.h"
#include "host/Aw_addin.h"
#include "platform/win/Win_icons.h"
#include "system/Btl_versioninfo.h"

namespace AWU {

using System::NativeInt;
using System::TDateTime;
using System::UnicodeString;

class AAddIn : public AW::AAddIn {
 public:
  explicit AAddIn(int32_t hostValue = 0, bool flag = false);
  ~AAddIn() override;

  // Settings file (STANDARD only) loaded, first-use information when due, then OnInit.
  void Init() override;
  // "VELMARIT::" + title, every blank replaced by "_".
  UnicodeString GetAddInName() override;
  // Company and title joined by " - ".
  UnicodeString GetCaption() override;
  // The file version as a plain decimal integer; 0 for any other text.
  int64_t GetVersionNo() override;
  UnicodeString GetVersionText() override;
  UnicodeString GetCopyrightText() override;
  bool HasHelp() override;
  void ExecuteHelp(NativeInt) override;

  // From the product name of the current AWU add-in: "[title] subtitle", "title;..." or the
  // whole text.
  virtual UnicodeString GetProductTitle();
  virtual UnicodeString GetProductCaption();
  virtual UnicodeString GetProductSubtitle();
  // Opens the first help file there is (HTML, CHM, PDF manual, hints, read-me); 0: no context.
  virtual void ShowHelp(int32_t context);
  virtual void OnInit() {}
  // Files of the add-in for the support file; none here.
  virtual void AddSupportFiles(BTL::CStringList&) {}

  UnicodeString GetCompanyName() const { return FVersionInfo.CompanyName; }
  UnicodeString GetProductName() const { return FVersionInfo.ProductName; }
  UnicodeString GetFileVersion() const { return FVersionInfo.FileVersion; }
  // The file date (day.month.year); raises EConvertError for a text that is no date, the
  // process's date format left as it was.
  TDateTime GetVersionDate() const;
  // "Language" of section MAIN of the user's Language.ini, "German" when missing.
  UnicodeString GetLanguage() const;
  // The module's file name up to its extension's dot (kept or not).
  UnicodeString GetAddInBaseName(bool keepDot);
  // GetAddInName after its first "::".
  UnicodeString GetPlainAddInName();
  UnicodeString GetAddInIniFileName();
  UnicodeString GetAddInLogFileName();
  UnicodeString GetAddInDatFileName();
  UnicodeString GetDocsPath(bool withDelimiter);
  UnicodeString GetDataPath(bool withDelimiter);
  UnicodeString GetChmFileName();
  UnicodeString GetHtmlHelpFileName();
  UnicodeString GetManualFileName();
  UnicodeString GetReadmeFileName();
  UnicodeString GetHintsFileName();
  // The first help file that exists, or empty.
  UnicodeString GetHelpFileName();
  // The module's icon resource "ADDINICON" (null when the module has none).
  HICON GetAddInIcon();

 protected:
  BTL::CVersionInfo FVersionInfo;
};

// The AWU add-in constructed last (null before the first and after it is destroyed).
AAddIn* GetCurrentAWUAddIn();

// The dialogs Init and ShowHelp open, installed by their unit: the first-use information
// (shown modally unless its "do not show again" box is ticked; returns that box) and the
// read-me dialog on a file. Without them Init shows nothing and an RTF help opens nothing.
using FirstUseInfoRunner = bool (*)();
using ReadMeRunner = void (*)(const UnicodeString& fileName);
void SetFirstUseInfoRunner(FirstUseInfoRunner runner);
void SetReadMeRunner(ReadMeRunner runner);

}  // namespace AWU
