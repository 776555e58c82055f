/*
 * Builds an add-in's identity from its module's version record and derives names, help and the
 * first-use step from it. The constructor fills FVersionInfo and makes the object the current
 * add-in; the title and subtitle are read from the current one, which may be another object than
 * the one asked. File names combine the module's name with the user's paths or the Docs folder and
 * the language. Init and ShowHelp reach their dialogs through runners installed from outside, and
 * both do without when none is set.
 */
#include "host/awu/Awu_addin.h"

#include "base/Btl_str_utilitiesw.h"
#include "host/awu/Awu_inifile.h"
#include "io/Win_inifilew.h"
#include "platform/win/Win_resources.h"
#include "platform/win/Win_version.h"
#include "system/Btl_pathnames.h"
#include "system/win/Win_shell.h"
#include "ui/draw/Btl_msgbox.h"

namespace AWU {

using System::Sysutils::ExtractFileExt;
using System::Sysutils::ExtractFileName;
using System::Sysutils::FileExists;
using System::Sysutils::FormatSettings;
using System::Sysutils::IntToStr;

namespace {

// Returned by reference, so that the constructor and destructor write the same slot that
// GetCurrentAWUAddIn reads.
AAddIn*& CurrentAWUAddIn() {
  static AAddIn* current = nullptr;
  return current;
}

struct Runners {
  FirstUseInfoRunner firstUse = nullptr;
  ReadMeRunner readMe = nullptr;
};
Runners& DialogRunners() {
  static Runners runners;
  return runners;
}

// The file of the module this code lives in (the add-in's DLL).
UnicodeString OwnModuleFileName() {
  // The address of this very function lies in the wanted module, and the allocation base of that
  // memory is the module's handle. This works for a library and for a program alike.
  MEMORY_BASIC_INFORMATION info;
  if (VirtualQuery(reinterpret_cast<const void*>(&OwnModuleFileName), &info, sizeof info) == 0)
    return UnicodeString();
  WideChar buffer[256];
  DWORD count = GetModuleFileNameW(static_cast<HMODULE>(info.AllocationBase), buffer, 256);
  return UnicodeString(buffer, int(count));
}

// Accepts one optional sign and then digits alone: "-7" passes, while "", "+", " 5" and "1.0" do
// not. Strings count from 1, hence the start at 1 and the end at n.
bool IsPlainDecimal(const UnicodeString& text) {
  int n = text.Length();
  int i = 1;
  if (n > 0 && (text[1] == u'-' || text[1] == u'+')) ++i;
  if (i > n) return false;
  for (; i <= n; ++i)
    if (text[i] < u'0' || text[i] > u'9') return false;
  return true;
}

// The fallback serves when no add-in is current, for instance after the newest one was destroyed
// while an older one lives on.
const AAddIn& Current(const AAddIn& fallback) {
  AAddIn* current = GetCurrentAWUAddIn();
  return current ? *current : fallback;
}

}  // namespace

AAddIn* GetCurrentAWUAddIn() { return CurrentAWUAddIn(); }
void SetFirstUseInfoRunner(FirstUseInfoRunner runner) { DialogRunners().firstUse = runner; }
void SetReadMeRunner(ReadMeRunner runner) { DialogRunners().readMe = runner; }

AAddIn::AAddIn(int32_t hostValue, bool flag) : AW::AAddIn(hostValue, flag) {
  CurrentAWUAddIn() = this;
  UnicodeString file = OwnModuleFileName();
  BTL::ReadVersionInfo(file, FVersionInfo);
  // The reader puts placeholders (or the file's date) where the record lacks an entry; the
  // add-in's identity takes a missing entry as empty.
  auto lines = Win::ReadVersionRecord(file.c_str());
  // The comparison ignores case, so an entry "companyname" counts as present too.
  auto has = [&lines](const char16_t* name) {
    for (const auto& line : lines)
      if (System::Sysutils::AnsiSameText(UnicodeString(line.first.c_str()), UnicodeString(name))) return true;
    return false;
  };
  // Pairs an entry's name with the member it fills, so that one loop can empty the members whose
  // entry is missing.
  struct Used {
    const char16_t* name;
    UnicodeString BTL::CVersionInfo::*field;
  };
  // The file date is looked up as "Dateidatum". Members not listed here keep what the reader put
  // in them.
  for (const Used& u : {Used{u"CompanyName", &BTL::CVersionInfo::CompanyName},
                        Used{u"ProductName", &BTL::CVersionInfo::ProductName},
                        Used{u"FileVersion", &BTL::CVersionInfo::FileVersion},
                        Used{u"Dateidatum", &BTL::CVersionInfo::FileDate},
                        Used{u"LegalCopyright", &BTL::CVersionInfo::LegalCopyright}})
    if (!has(u.name)) FVersionInfo.*u.field = UnicodeString();
}

// The slot is cleared only if it still points here, so destroying an older add-in leaves a newer
// one current.
AAddIn::~AAddIn() {
  // A settings object made after the add-in went must not reach it.
  if (CurrentAWUAddIn() == this) CurrentAWUAddIn() = nullptr;
}

// The settings object lives in the inner block, so it is gone before OnInit runs. The file is
// stored only when the dialog was due.
void AAddIn::Init() {
  {
    AAddIn& current = GetCurrentAWUAddIn() ? *GetCurrentAWUAddIn() : *this;
    CIniFile ini(true, current.GetAddInIniFileName());
    ini.Restore();
    if (ini.IsShowFirstUseDialog()) {
      // The flag is off while the dialog is open and is then set from its answer. Without a runner
      // dontShowAgain stays false, so the flag is stored as on.
      ini.SetShowFirstUseDialog(false);
      bool dontShowAgain = false;
      if (FirstUseInfoRunner runner = DialogRunners().firstUse) dontShowAgain = runner();
      ini.SetShowFirstUseDialog(!dontShowAgain);
      ini.Store();
    }
  }
  OnInit();
}

UnicodeString AAddIn::GetAddInName() {
  return BTL::ExchangeAll(UnicodeString(u"VELMARIT::") + GetProductTitle(), u" ", u"_");
}

UnicodeString AAddIn::GetCaption() { return GetCompanyName() + u" - " + GetProductTitle(); }

int64_t AAddIn::GetVersionNo() {
  UnicodeString version = GetFileVersion();
  // TryStrToInt would also take "$1F" or " 5", which must give 0 here, so the text is checked
  // first. Digits beyond the range of int pass this check but fail in the conversion and give 0 as
  // well.
  if (!IsPlainDecimal(version)) return 0;
  int value = 0;
  if (!System::Sysutils::TryStrToInt(version, value)) return 0;
  return int64_t(value);
}

UnicodeString AAddIn::GetVersionText() { return u"Version " + GetFileVersion(); }
UnicodeString AAddIn::GetCopyrightText() { return FVersionInfo.LegalCopyright; }
bool AAddIn::HasHelp() { return !GetHelpFileName().IsEmpty(); }
void AAddIn::ExecuteHelp(NativeInt) { ShowHelp(0); }

// Three rules in turn, each used only if the title is still empty: the text in brackets, the text
// before the first ";", the whole text. In "[Tester] Import;x" the brackets are at 1 and 8, so 6
// characters from position 2 give "Tester". In "[] rest;x" the brackets are empty, and the second
// rule gives "[] rest".
UnicodeString AAddIn::GetProductTitle() {
  UnicodeString p = Current(*this).GetProductName();
  UnicodeString title;
  int a = p.Pos(u"[");
  if (a > 0) {
    int b = p.Pos(u"]");
    if (b > 0 && b > a) title = p.SubString(a + 1, b - a - 1);
  }
  if (title.IsEmpty()) {
    int c = p.Pos(u";");
    if (c > 1) title = p.SubString(1, c - 1);
  }
  if (title.IsEmpty()) title = p;
  return title.Trim();
}

UnicodeString AAddIn::GetProductCaption() { return GetProductTitle() + u" - AddIn"; }

// Drops everything up to the first "]", whether or not a "[" comes before it: "a] b" gives "b".
// Without a "]" the whole text is the subtitle.
UnicodeString AAddIn::GetProductSubtitle() {
  UnicodeString p = Current(*this).GetProductName();
  int b = p.Pos(u"]");
  if (b > 0) p.Delete(1, b);
  return p.Trim();
}

// The extension decides who opens the file; what is neither HTML, CHM nor PDF goes to the read-me
// runner, which leaves no shell result to check. The context reaches only the HTML address and the
// CHM parameters.
void AAddIn::ShowHelp(int32_t context) {
  UnicodeString file = GetHelpFileName();
  if (file.IsEmpty()) return;
  UnicodeString ext = ExtractFileExt(file).UpperCase();
  HINSTANCE result;
  if (ext == u".HTML") {
    WideChar program[MAX_PATH + 1] = {0};
    ::FindExecutableW(file.c_str(), nullptr, program);
    UnicodeString path = BTL::CharReplace(file, u'\\', u'/');
    // An absolute POSIX path brings its own leading "/".
    UnicodeString address = (path.Length() > 0 && path[1] == u'/' ? u"file://" : u"file:///") + path;
    if (context != 0) address += u"?contextid=" + IntToStr(context);
    address = BTL::ExchangeAll(address, u" ", u"%20");
    result = ::ShellExecuteW(nullptr, nullptr, program, address.c_str(), nullptr, SW_SHOWNORMAL);
  } else if (ext == u".CHM") {
    UnicodeString parameters = file;
    if (context != 0) parameters = u"-mapid " + IntToStr(context) + u" ms-its:" + file;
    result = ::ShellExecuteW(nullptr, u"open", u"hh.exe", parameters.c_str(), nullptr, SW_SHOWNORMAL);
  } else if (ext == u".PDF") {
    result = ::ShellExecuteW(nullptr, nullptr, file.c_str(), u"", nullptr, SW_SHOWNORMAL);
  } else {
    if (ReadMeRunner runner = DialogRunners().readMe) runner(file);
    return;
  }
  // An empty text means that the launch raised no error, and then no box is shown.
  UnicodeString error = WIN::ShellErrorMessage(result, file);
  if (!error.IsEmpty()) BTL::MessageBoxW(error.c_str(), GetProductCaption().c_str(), 0);
}

// StrToDate goes by the global FormatSettings, so format and separator are swapped around this one
// call and put back on both ways out. "03.11.2026" is thus 3 November whatever the user's settings
// are.
TDateTime AAddIn::GetVersionDate() const {
  UnicodeString format = FormatSettings.ShortDateFormat;
  WideChar separator = FormatSettings.DateSeparator;
  // The "/" in the format stands for the date separator, which is why that is set too.
  FormatSettings.ShortDateFormat = u"dd/mm/yyyy";
  FormatSettings.DateSeparator = u'.';
  try {
    TDateTime value = System::Sysutils::StrToDate(FVersionInfo.FileDate);
    FormatSettings.ShortDateFormat = format;
    FormatSettings.DateSeparator = separator;
    return value;
  } catch (...) {
    FormatSettings.ShortDateFormat = format;
    FormatSettings.DateSeparator = separator;
    throw;
  }
}

UnicodeString AAddIn::GetLanguage() const {
  WIN::CIniFileW ini(u"MAIN", u"Language.ini", BTL::GetUserIniPath());
  UnicodeString language;
  ini.GetString(u"Language", language, u"German");
  return language;
}

// The extension includes its dot, so keeping p characters keeps the dot: in "N.dll" it is found at
// 2, which gives "N.". Pos finds the first occurrence, so "a.so.b.so" gives "a.". A name without
// an extension gives an empty text.
UnicodeString AAddIn::GetAddInBaseName(bool keepDot) {
  UnicodeString name = ExtractFileName(GetAddInFileName());
  UnicodeString ext = ExtractFileExt(name);
  int p = ext.IsEmpty() ? 0 : name.Pos(ext);
  UnicodeString base = name.SubString(1, p);
  if (!keepDot && base.Length() > 0 && base[base.Length()] == u'.') base.SetLength(base.Length() - 1);
  return base;
}

UnicodeString AAddIn::GetPlainAddInName() {
  UnicodeString name = GetAddInName();
  int p = name.Pos(u"::");
  // SubString stops at the end of the text, so the full length is enough as the count.
  return p > 0 ? name.SubString(p + 2, name.Length()) : name;
}

// The kept dot joins the new extension: "N.dll" gives "N.ini".
UnicodeString AAddIn::GetAddInIniFileName() { return BTL::GetUserIniPath() + GetAddInBaseName(true) + u"ini"; }
UnicodeString AAddIn::GetAddInLogFileName() { return BTL::GetLogPath() + GetAddInBaseName(true) + u"log"; }
UnicodeString AAddIn::GetAddInDatFileName() { return BTL::GetTempPathW() + GetAddInBaseName(true) + u"dat"; }

UnicodeString AAddIn::GetDocsPath(bool withDelimiter) {
  return GetAddInPath() + u"Docs" + (withDelimiter ? UnicodeString(System::Sysutils::PathDelim) : UnicodeString());
}

UnicodeString AAddIn::GetDataPath(bool withDelimiter) {
  return GetAddInPath() + u"Data" + (withDelimiter ? UnicodeString(System::Sysutils::PathDelim) : UnicodeString());
}

UnicodeString AAddIn::GetChmFileName() {
  return GetDocsPath(true) + GetAddInBaseName(false) + u"_" + GetLanguage() + u".chm";
}

UnicodeString AAddIn::GetHtmlHelpFileName() {
  UnicodeString language = GetLanguage();
  UnicodeString d = System::Sysutils::PathDelim;
  return GetDocsPath(true) + u"Help_" + language + d + u"HTML" + d + u"Help_" + language + u".html";
}

UnicodeString AAddIn::GetManualFileName() { return GetDocsPath(true) + u"Manual_" + GetLanguage() + u".pdf"; }
UnicodeString AAddIn::GetReadmeFileName() { return GetDocsPath(true) + u"Readme_" + GetLanguage() + u".rtf"; }
HICON AAddIn::GetAddInIcon() { return LoadIconW(HInstance(), u"ADDINICON"); }

UnicodeString AAddIn::GetHintsFileName() { return GetDocsPath(true) + u"Hints_" + GetLanguage() + u".rtf"; }

// The order of the list is the order of preference. Nothing is remembered between calls, so a
// changed language or a newly added file counts at once.
UnicodeString AAddIn::GetHelpFileName() {
  for (UnicodeString (AAddIn::*name)() : {&AAddIn::GetHtmlHelpFileName, &AAddIn::GetChmFileName,
                                          &AAddIn::GetManualFileName, &AAddIn::GetHintsFileName,
                                          &AAddIn::GetReadmeFileName}) {
    UnicodeString file = (this->*name)();
    if (FileExists(file)) return file;
  }
  return UnicodeString();
}

}  // namespace AWU
