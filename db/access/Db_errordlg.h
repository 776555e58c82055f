// Error messages of failed database actions, shown to the user. A help context not 0 gives an
// error message dialog with OK and Help on the error help file of Application.ini; 0 a message
// box with the application's title and the error icon. Help contexts come from "IB_Error.ini"
// by error number (the context's section, then "global"); without an error help file they
// are 0.
#pragma once

#include <cstddef>

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_fmtarg.h"

namespace DB {

// The box for a text and a help context.
void ShowDB_ErrorBox(const System::UnicodeString& text, int helpContext);

void DB_ErrorMessageDlg(const System::UnicodeString& message, int errorNumber);
void DB_ErrorMessageDlg(const System::UnicodeString& message, const System::UnicodeString& errorContext,
                        int errorNumber);

// The format filled printf-style through the checked formatter (a format that does not fit its
// arguments is shown as it is), cut at 4,095 characters.
void DB_ErrorMessageDlg_V(const System::UnicodeString& format, const System::UnicodeString& errorContext,
                          int errorNumber, const System::FmtArg* args, size_t count);

template <class... A>
void DB_ErrorMessageDlg_VA(const System::UnicodeString& format, int errorNumber, const A&... args) {
  System::WithFmtArgs(
      [&](const System::FmtArg* a, size_t n) {
        DB_ErrorMessageDlg_V(format, System::UnicodeString(), errorNumber, a, n);
      },
      args...);
}

template <class... A>
void DB_ErrorMessageDlg_VA(const System::UnicodeString& format, const System::UnicodeString& errorContext,
                           int errorNumber, const A&... args) {
  System::WithFmtArgs(
      [&](const System::FmtArg* a, size_t n) { DB_ErrorMessageDlg_V(format, errorContext, errorNumber, a, n); },
      args...);
}

// The format has one text placeholder. A database error: the error dialog of its analysis,
// the format (placeholder empty) as additional message; any other exception: a box with the
// placeholder filled by GetDB_ErrMessage.
void DB_ErrorMessageDlg(const System::UnicodeString& format, const System::Sysutils::Exception& e,
                        const System::UnicodeString& errorContext);
// A database error: the error dialog of its analysis; any other exception: a box with
// GetDB_ErrMessage and the help context of GetDB_ErrCode.
void DB_ErrorMessageDlg(const System::Sysutils::Exception& e, const System::UnicodeString& errorContext);

}  // namespace DB
