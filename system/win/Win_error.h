// Windows error codes as texts and exceptions.
//
// WIN::ThrowLastError is called after a failed Windows call: it throws XLastError only when
// a last error is pending, and while the application is shutting down (no application
// object, or Terminated) it shows the text in a stop box captioned "LastError" instead.
#pragma once

#include "platform/Platform.h"

namespace WIN {

// The system text of the code as FormatMessageW gives it (final line break kept);
// "The function 'FormatMessage' fails." when there is none.
UnicodeString GetSystemMessage(unsigned long code);
// GetSystemMessage(code).
UnicodeString GetErrorMessage(unsigned long code);
// The product's text of the code for a source: key code (decimal) of section source in the
// error-text file "WIN_Error_" + language + ".ids" of the program's text folder, escape
// sequences applied. "WIN-Error-IDS File is missing." without the file; "Unexpected error
// <code> in <source>." when the key is missing or empty; an empty source: the system text.
UnicodeString GetErrorMessage(unsigned long code, const UnicodeString& source);
// GetSystemMessage of the thread's last error.
UnicodeString GetLastError();

// The exception of a Windows error: its message is the error's text.
class XWinError : public Exception {
 public:
  explicit XWinError(unsigned long code);
  // The code's error for a source (a section of the error-text file): GetErrorMessage(code, source).
  XWinError(unsigned long code, const UnicodeString& source);
  // The same; an extra text that is not empty follows the message after a line break.
  XWinError(unsigned long code, const UnicodeString& source, const UnicodeString& extra);
  UnicodeString ClassName() const override { return u"XWinError"; }

  // The section of the error-text file the message came from; empty for the system text.
  const UnicodeString& Source() const { return source_; }
  DWORD ErrorCode() const { return code_; }

 private:
  UnicodeString source_;
  DWORD code_;
};

// XWinError of the thread's last error at construction.
class XLastError : public XWinError {
 public:
  XLastError();
  // A context that is not empty follows the text after a line break.
  explicit XLastError(const UnicodeString& context);
  UnicodeString ClassName() const override { return u"XLastError"; }
};

void ThrowLastError();
// The same with the place of the failure: the message is the system text + "\n" +
// "File:" + file + "\nLine: " + line + "\n".
void ThrowLastError(const UnicodeString& file, int line);
[[noreturn]] void ThrowSystemError(unsigned long code);
[[noreturn]] void ThrowSystemError(unsigned long code, const UnicodeString& source);

}  // namespace WIN

namespace BTL {

UnicodeString GetSystemMessage(unsigned long code);
UnicodeString GetLastError();
// WIN::ThrowLastError(file, line); meant for __FILE__ and __LINE__ of the failing call.
void ThrowLastError(const char* file, int line);

}  // namespace BTL
