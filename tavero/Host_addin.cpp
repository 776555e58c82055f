// The host's "CAddIn" functions: what the add-in asks about the host and the add-in file,
// message boxes through the UI driver, the last error, and form-class announcements.
#include <filesystem>

#include "platform/rtl/Rtl_files.h"
#include "platform/vcl/Vcl_application.h"
#include "tavero/Host.h"

namespace Tavero {

namespace {

using System::UnicodeString;
using System::WideChar;
using System::Sysutils::Exception;

CHost& HostOf(int32_t context) {
  CHost& host = CHost::Current();
  if (context != host.Context()) throw Exception(u"a host function of CAddIn was called with a foreign host context");
  return host;
}

UnicodeString FileName(CHost& host) { return UnicodeString(System::UTF8String(host.FileName().c_str())); }

const WideChar* GetAppTitle(int32_t context) {
  LogCall("CAddIn.GetAppTitle");
  CHost& host = HostOf(context);
  return host.KeepText("GetAppTitle", host.Options().Title);
}

const WideChar* GetAppVersionNo(int32_t context) {
  LogCall("CAddIn.GetAppVersionNo");
  CHost& host = HostOf(context);
  return host.KeepText("GetAppVersionNo", host.Options().VersionText);
}

const WideChar* GetEmployeeNo(int32_t context) {
  LogCall("CAddIn.GetEmployeeNo");
  CHost& host = HostOf(context);
  return host.KeepText("GetEmployeeNo", host.Options().EmployeeNo);
}

const WideChar* GetAddInFileName(int32_t context) {
  LogCall("CAddIn.GetAddInFileName");
  CHost& host = HostOf(context);
  return host.KeepText("GetAddInFileName", System::Sysutils::ExtractFileName(FileName(host)));
}

const WideChar* GetAddInFileNameWithoutExt(int32_t context) {
  LogCall("CAddIn.GetAddInFileNameWithoutExt");
  CHost& host = HostOf(context);
  UnicodeString name = System::Sysutils::ChangeFileExt(System::Sysutils::ExtractFileName(FileName(host)), u"");
  return host.KeepText("GetAddInFileNameWithoutExt", name);
}

const WideChar* GetAddInPath(int32_t context) {
  LogCall("CAddIn.GetAddInPath");
  CHost& host = HostOf(context);
  std::filesystem::path path = std::filesystem::absolute(host.FileName()).parent_path();
  UnicodeString folder = System::Sysutils::IncludeTrailingPathDelimiter(System::UTF8String(path.string().c_str()));
  return host.KeepText("GetAddInPath", folder);
}

const WideChar* GetLogPath(int32_t context) {
  LogCall("CAddIn.GetLogPath");
  CHost& host = HostOf(context);
  std::string folder = host.Options().LogFolder;
  if (folder.empty()) folder = (std::filesystem::temp_directory_path() / "tavero-log").string();
  std::filesystem::create_directories(folder);
  UnicodeString text = System::Sysutils::IncludeTrailingPathDelimiter(System::UTF8String(folder.c_str()));
  return host.KeepText("GetLogPath", text);
}

int32_t MessageBox2(int32_t context, const WideChar* text, const WideChar* caption, int32_t flags) {
  LogCall("CAddIn.MessageBox2", System::UTF8String(UnicodeString(text ? text : u"")).c_str());
  HostOf(context);
  using Vcl::Forms::Application;
  if (!Application) return 0;
  return Application->MessageBox(text ? text : u"", caption ? caption : u"", flags);
}

void IB_ErrorMessageDlg(int32_t context, const WideChar* text, int32_t code) {
  LogCall("CAddIn.IB_ErrorMessageDlg", System::UTF8String(UnicodeString(text ? text : u"")).c_str());
  HostOf(context);
  using Vcl::Forms::Application;
  if (!Application) return;
  UnicodeString message = UnicodeString(text ? text : u"") + u"\n\nDatabase error " +
                          UnicodeString(std::to_string(code).c_str());
  Application->MessageBox(message, u"Database error", 0x10);
}

int32_t GetLastError(int32_t context) {
  LogCall("CAddIn.GetLastError");
  return HostOf(context).LastError;
}

const WideChar* GetLastErrorMessage(int32_t context) {
  LogCall("CAddIn.GetLastErrorMessage");
  CHost& host = HostOf(context);
  return host.KeepText("GetLastErrorMessage", host.LastErrorMessage);
}

int32_t GetLastIB_ErrCode(int32_t context) {
  LogCall("CAddIn.GetLastIB_ErrCode");
  return HostOf(context).LastIBErrCode;
}

void RegisterFormClass(int32_t context, System::TMetaClass* formClass) {
  LogCall("CAddIn.RegisterFormClass",
          formClass ? System::UTF8String(formClass->ClassName()).c_str() : std::string("(null)"));
  HostOf(context).FormClasses.push_back(formClass);
}

void Install(CHost&) {
  auto& f = CHostFunctions::Instance();
  f.Add<"CAddIn", "GetAppTitle">(&GetAppTitle);
  f.Add<"CAddIn", "GetAppVersionNo">(&GetAppVersionNo);
  f.Add<"CAddIn", "GetEmployeeNo">(&GetEmployeeNo);
  f.Add<"CAddIn", "GetAddInFileName">(&GetAddInFileName);
  f.Add<"CAddIn", "GetAddInFileNameWithoutExt">(&GetAddInFileNameWithoutExt);
  f.Add<"CAddIn", "GetAddInPath">(&GetAddInPath);
  f.Add<"CAddIn", "GetLogPath">(&GetLogPath);
  f.Add<"CAddIn", "MessageBox2">(&MessageBox2);
  f.Add<"CAddIn", "IB_ErrorMessageDlg">(&IB_ErrorMessageDlg);
  f.Add<"CAddIn", "GetLastError">(&GetLastError);
  f.Add<"CAddIn", "GetLastErrorMessage">(&GetLastErrorMessage);
  f.Add<"CAddIn", "GetLastIB_ErrCode">(&GetLastIB_ErrCode);
  f.Add<"CAddIn", "RegisterFormClass">(&RegisterFormClass);
}

[[maybe_unused]] const bool kInstalled = RegisterHostUnit("CAddIn", &Install);

}  // namespace

}  // namespace Tavero
