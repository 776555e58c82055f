#include "system/win/Win_error.h"

#include "io/Btl_ini_language.h"
#include "io/Btl_ini_wininifile.h"
#include "platform/vcl/Vcl_application.h"
#include "system/Btl_pathnames.h"
#include "ui/draw/Btl_msgbox.h"

namespace WIN {

namespace {

constexpr DWORD kSystemMessageSize = 1024;
constexpr int kStopBox = 16;  // MB_ICONERROR + MB_OK

bool ApplicationTerminating() {
  return Vcl::Forms::Application == nullptr || Vcl::Forms::Application->Terminated();
}

void ShowLastErrorBox(const UnicodeString& text) { BTL::MessageBoxW(text.c_str(), u"LastError", kStopBox); }

}  // namespace

UnicodeString GetSystemMessage(unsigned long code) {
  WideChar buffer[kSystemMessageSize];
  DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, DWORD(code), LANG_USER_DEFAULT, buffer,
                             kSystemMessageSize, nullptr);
  if (n == 0) return u"The function 'FormatMessage' fails.";
  return UnicodeString(buffer, int(n));
}

UnicodeString GetErrorMessage(unsigned long code) { return GetSystemMessage(code); }

UnicodeString GetErrorMessage(unsigned long code, const UnicodeString& source) {
  if (source.IsEmpty()) return GetSystemMessage(code);
  UnicodeString file = BTL::GetProgramIDSPath() + u"WIN_Error_" + BTL::ReadLanguage(u"") + u".ids";
  if (!FileExists(file)) return u"WIN-Error-IDS File is missing.";
  BTL::CWIN_IniFile ini(file, source);
  UnicodeString text = ini.ReadEscSeqString(UnicodeString().sprintf(u"%lu", code), u"");
  if (text.IsEmpty()) return UnicodeString().sprintf(u"Unexpected error %d in %s.", int(code), source.c_str());
  return text;
}

UnicodeString GetLastError() { return GetSystemMessage(::GetLastError()); }

XWinError::XWinError(unsigned long code) : Exception(GetErrorMessage(code)), code_(DWORD(code)) {}

XWinError::XWinError(unsigned long code, const UnicodeString& source)
    : Exception(GetErrorMessage(code, source)), source_(source), code_(DWORD(code)) {}

XWinError::XWinError(unsigned long code, const UnicodeString& source, const UnicodeString& extra)
    : XWinError(code, source) {
  if (!extra.IsEmpty()) Message += u"\n" + extra;
}

XLastError::XLastError() : XWinError(::GetLastError()) {}

XLastError::XLastError(const UnicodeString& context) : XWinError(::GetLastError()) {
  if (!context.IsEmpty()) Message += u"\n" + context;
}

void ThrowLastError() {
  DWORD code = ::GetLastError();
  if (code == 0) return;
  if (!ApplicationTerminating()) throw XLastError();
  ShowLastErrorBox(GetSystemMessage(code));
}

void ThrowLastError(const UnicodeString& file, int line) {
  DWORD code = ::GetLastError();
  if (code == 0) return;
  UnicodeString context = u"File:" + file + u"\nLine: " + IntToStr(line) + u"\n";
  if (!ApplicationTerminating()) throw XLastError(context);
  ShowLastErrorBox(context + GetSystemMessage(code));
}

void ThrowSystemError(unsigned long code) { throw XWinError(code); }
void ThrowSystemError(unsigned long code, const UnicodeString& source) { throw XWinError(code, source); }

}  // namespace WIN

namespace BTL {

UnicodeString GetSystemMessage(unsigned long code) { return WIN::GetSystemMessage(code); }
UnicodeString GetLastError() { return WIN::GetLastError(); }
void ThrowLastError(const char* file, int line) { WIN::ThrowLastError(UnicodeString(file ? file : ""), line); }

}  // namespace BTL
