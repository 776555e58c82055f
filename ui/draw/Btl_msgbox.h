// Message boxes: a text in a box, the pressed button back. Flags and results are the
// Windows message-box ones (16 stop, 48 exclamation, 33 question OK/Cancel, 36 question
// Yes/No ...; IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7; 0 when no box can be shown). The caption
// is the application's title, read at every call, unless one is passed.
//
// Formatting forms take printf arguments (Windows wide conventions: %s a wide text,
// %d an int, %f a double) and go through the checking formatter: arguments that do not
// fit the format leave the text unformatted. The _V forms take the arguments as an array.
#pragma once

#include <cstddef>

#include "platform/rtl/Rtl_fmtarg.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/vcl/Vcl_dialogs.h"

namespace BTL::MsgBoxDetail {

// The format filled with the arguments; the format itself when they do not fit.
System::UnicodeString Format(const System::UnicodeString& format, const System::FmtArg* args, size_t count);

}  // namespace BTL::MsgBoxDetail

namespace BTL {

// Without an application object the box has no owner; without a caption it then shows
// the system's default caption.
int MessageBoxW(const System::WideChar* text, int flags);
int MessageBoxW(const System::WideChar* text, const System::WideChar* caption, int flags);
int MessageBox1(const System::UnicodeString& text, int flags);

// The format's escape sequences (backslash n, r, t and a doubled backslash) become their characters, then it is
// formatted.
int MessageBox1_V(const System::UnicodeString& format, int flags, const System::FmtArg* args, size_t count);
int MessageBox2_V(const System::UnicodeString& format, const System::UnicodeString& caption, int flags,
                  const System::FmtArg* args, size_t count);

template <class... A>
int MessageBox1_VA(const System::UnicodeString& format, int flags, const A&... args) {
  return System::WithFmtArgs(
      [&](const System::FmtArg* a, size_t n) { return MessageBox1_V(format, flags, a, n); }, args...);
}
template <class... A>
int MessageBox2_VA(const System::UnicodeString& format, const System::UnicodeString& caption, int flags,
                   const A&... args) {
  return System::WithFmtArgs(
      [&](const System::FmtArg* a, size_t n) { return MessageBox2_V(format, caption, flags, a, n); }, args...);
}

// Texts from the module's string table (LoadStr); a missing id gives an empty text. The
// formatting forms treat the text like MessageBox1_VA.
int LoadMessageBox1(int textId, int flags);
int LoadMessageBox2(int textId, int captionId, int flags);
int LoadMessageBox1_V(int textId, int flags, const System::FmtArg* args, size_t count);
int LoadMessageBox2_V(int textId, int captionId, int flags, const System::FmtArg* args, size_t count);

template <class... A>
int LoadMessageBox1_VA(int textId, int flags, const A&... args) {
  return System::WithFmtArgs(
      [&](const System::FmtArg* a, size_t n) { return LoadMessageBox1_V(textId, flags, a, n); }, args...);
}
template <class... A>
int LoadMessageBox2_VA(int textId, int captionId, int flags, const A&... args) {
  return System::WithFmtArgs(
      [&](const System::FmtArg* a, size_t n) { return LoadMessageBox2_V(textId, captionId, flags, a, n); },
      args...);
}

}  // namespace BTL

// The same boxes for texts given as UnicodeString, a message dialog and the text raised as
// an exception. The formatting forms format the text as it stands (no escape sequences).
class CMsgBoxExRep {
 public:
  using UnicodeString = System::UnicodeString;
  using FmtArg = System::FmtArg;

  CMsgBoxExRep() = delete;

  static int MessageBox1(UnicodeString text, int flags);
  static int MessageBox2(UnicodeString text, UnicodeString caption, int flags);
  static int MessageBox3(UnicodeString text, const UnicodeString& caption, int flags);

  static int MessageBox1_V(UnicodeString format, int flags, const FmtArg* args, size_t count);
  static int MessageBox2_V(UnicodeString format, UnicodeString caption, int flags, const FmtArg* args,
                           size_t count);
  static int MessageBox3_V(UnicodeString format, const UnicodeString& caption, int flags, const FmtArg* args,
                           size_t count);

  template <class... A>
  static int MessageBox1_VA(UnicodeString format, int flags, const A&... args) {
    return System::WithFmtArgs(
        [&](const FmtArg* a, size_t n) { return MessageBox1_V(format, flags, a, n); }, args...);
  }
  template <class... A>
  static int MessageBox2_VA(UnicodeString format, UnicodeString caption, int flags, const A&... args) {
    return System::WithFmtArgs(
        [&](const FmtArg* a, size_t n) { return MessageBox2_V(format, caption, flags, a, n); }, args...);
  }
  template <class... A>
  static int MessageBox3_VA(UnicodeString format, const UnicodeString& caption, int flags, const A&... args) {
    return System::WithFmtArgs(
        [&](const FmtArg* a, size_t n) { return MessageBox3_V(format, caption, flags, a, n); }, args...);
  }

  // A help context other than 0 adds the Help button. Returns the modal result.
  static int MessageDlg(UnicodeString text, Vcl::Dialogs::TMsgDlgType type, Vcl::Dialogs::TMsgDlgButtons buttons,
                        int helpContext);
  static int MessageDlg_V(UnicodeString format, Vcl::Dialogs::TMsgDlgType type,
                          Vcl::Dialogs::TMsgDlgButtons buttons, int helpContext, const FmtArg* args, size_t count);
  template <class... A>
  static int MessageDlg_VA(UnicodeString format, Vcl::Dialogs::TMsgDlgType type,
                           Vcl::Dialogs::TMsgDlgButtons buttons, int helpContext, const A&... args) {
    return System::WithFmtArgs(
        [&](const FmtArg* a, size_t n) { return MessageDlg_V(format, type, buttons, helpContext, a, n); },
        args...);
  }

  // Raises Exception with the text and the help context.
  [[noreturn]] static void ThrowMessage(const UnicodeString& text, int helpContext);
};
