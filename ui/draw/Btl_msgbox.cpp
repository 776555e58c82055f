/*
 * Turns texts, format strings and string-table ids into message boxes and returns the pressed
 * button. The formatting forms fill in their arguments first and then continue as the plain forms
 * do, ending in one helper that chooses between the application's box and the bare system one. The
 * message dialog and the raised exception do not pass through that helper.
 */
#include "ui/draw/Btl_msgbox.h"

#include <string>

#include "base/Btl_str_utilitiesw.h"
#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_resstr.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/win/Win_messagebox.h"

using System::UnicodeString;
using System::WideChar;
using Vcl::Forms::Application;

namespace BTL::MsgBoxDetail {

UnicodeString Format(const UnicodeString& format, const System::FmtArg* args, size_t count) {
  // The result is whatever the formatter leaves here, also when the arguments do not fit, so
  // callers need no fallback of their own.
  std::u16string out;
  System::FormatPrintfW(out, format.c_str(), size_t(format.Length()), args, count);
  return UnicodeString(std::move(out));
}

}  // namespace BTL::MsgBoxDetail

namespace {

UnicodeString Title() { return Application ? Application->Title() : UnicodeString(); }

// Through the application when there is one; otherwise an unowned system box, whose
// null caption is the system's default.
int ShowBox(const UnicodeString& text, const WideChar* caption, int flags) {
  // Only a null caption selects the title; a pointer to an empty text is handed on as an empty
  // caption.
  if (Application) return Application->MessageBox(text, caption ? UnicodeString(caption) : Title(), flags);
  return ::MessageBoxW(nullptr, text.c_str(), caption, UINT(flags));
}

}  // namespace

namespace BTL {

int MessageBoxW(const WideChar* text, int flags) { return ShowBox(UnicodeString(text), nullptr, flags); }

int MessageBoxW(const WideChar* text, const WideChar* caption, int flags) {
  return ShowBox(UnicodeString(text), caption, flags);
}

int MessageBox1(const UnicodeString& text, int flags) { return ShowBox(text, nullptr, flags); }

int MessageBox1_V(const UnicodeString& format, int flags, const System::FmtArg* args, size_t count) {
  // Escapes are replaced before the arguments go in, so backslashes inside an argument survive:
  // with the format "a\n%s" and the argument "C:\new", the line breaks after the a and the path
  // stays whole.
  return MessageBox1(MsgBoxDetail::Format(ApplyEscapeSequences(format), args, count), flags);
}

int MessageBox2_V(const UnicodeString& format, const UnicodeString& caption, int flags, const System::FmtArg* args,
                  size_t count) {
  // The caption is neither unescaped nor formatted.
  return ShowBox(MsgBoxDetail::Format(ApplyEscapeSequences(format), args, count), caption.c_str(), flags);
}

int LoadMessageBox1_V(int textId, int flags, const System::FmtArg* args, size_t count) {
  // The loaded text serves as a format, so a literal percent sign in it must be doubled.
  return MessageBox1_V(System::Sysutils::LoadStr(textId), flags, args, count);
}

int LoadMessageBox2_V(int textId, int captionId, int flags, const System::FmtArg* args, size_t count) {
  return MessageBox2_V(System::Sysutils::LoadStr(textId), System::Sysutils::LoadStr(captionId), flags, args, count);
}

// Unlike the formatting form, this shows the loaded text as it stands: percent signs and escape
// sequences are not interpreted.
int LoadMessageBox1(int textId, int flags) { return MessageBox1(System::Sysutils::LoadStr(textId), flags); }

int LoadMessageBox2(int textId, int captionId, int flags) {
  // Kept in a local so that the pointer passed below stays valid while the box is open.
  UnicodeString caption = System::Sysutils::LoadStr(captionId);
  return ShowBox(System::Sysutils::LoadStr(textId), caption.c_str(), flags);
}

}  // namespace BTL

int CMsgBoxExRep::MessageBox1(UnicodeString text, int flags) { return ShowBox(text, nullptr, flags); }

int CMsgBoxExRep::MessageBox2(UnicodeString text, UnicodeString caption, int flags) {
  return ShowBox(text, caption.c_str(), flags);
}

int CMsgBoxExRep::MessageBox3(UnicodeString text, const UnicodeString& caption, int flags) {
  return ShowBox(text, caption.c_str(), flags);
}

int CMsgBoxExRep::MessageBox1_V(UnicodeString format, int flags, const FmtArg* args, size_t count) {
  return MessageBox1(BTL::MsgBoxDetail::Format(format, args, count), flags);
}

int CMsgBoxExRep::MessageBox2_V(UnicodeString format, UnicodeString caption, int flags, const FmtArg* args,
                                size_t count) {
  return MessageBox2(BTL::MsgBoxDetail::Format(format, args, count), caption, flags);
}

int CMsgBoxExRep::MessageBox3_V(UnicodeString format, const UnicodeString& caption, int flags, const FmtArg* args,
                                size_t count) {
  return MessageBox3(BTL::MsgBoxDetail::Format(format, args, count), caption, flags);
}

int CMsgBoxExRep::MessageDlg(UnicodeString text, Vcl::Dialogs::TMsgDlgType type,
                             Vcl::Dialogs::TMsgDlgButtons buttons, int helpContext) {
  // The set is passed by value, so the caller's buttons do not change; adding Help when it is
  // already there has no effect.
  if (helpContext != 0) buttons << Vcl::Dialogs::mbHelp;
  return Vcl::Dialogs::MessageDlg(text, type, buttons, helpContext);
}

int CMsgBoxExRep::MessageDlg_V(UnicodeString format, Vcl::Dialogs::TMsgDlgType type,
                               Vcl::Dialogs::TMsgDlgButtons buttons, int helpContext, const FmtArg* args,
                               size_t count) {
  // Goes through MessageDlg so that the Help button rule holds here too.
  return MessageDlg(BTL::MsgBoxDetail::Format(format, args, count), type, buttons, helpContext);
}

void CMsgBoxExRep::ThrowMessage(const UnicodeString& text, int helpContext) {
  // The text is not treated as a format, so percent signs need no doubling.
  throw System::Sysutils::Exception(text, helpContext);
}
