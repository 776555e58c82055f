#include "db/access/Db_errordlg.h"

#include <string>

#include "db/access/Db_dberror.h"
#include "db/datasets/Db_dbexception.h"
#include "io/Btl_ini_applicationini.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_dialogs.h"
#include "platform/win/Win_messagebox.h"

namespace DB {

namespace {

constexpr size_t kMaxMessage = 4095;

// The format filled through the checked formatter; the format itself when it does not fit.
std::u16string Printf(const System::UnicodeString& format, const System::FmtArg* args, size_t count) {
  const std::u16string fmt(format.c_str(), size_t(format.Length()));
  std::u16string text;
  if (!System::FormatPrintfW(text, fmt.c_str(), fmt.size(), args, count)) text = fmt;
  return text;
}

System::UnicodeString Printf1(const System::UnicodeString& format, const System::UnicodeString& arg) {
  const System::FmtArg a = System::MakeFmtArg(arg);
  return System::UnicodeString(Printf(format, &a, 1));
}

}  // namespace

void ShowDB_ErrorBox(const System::UnicodeString& text, int helpContext) {
  using namespace Vcl::Dialogs;
  if (helpContext != 0) {
    MessageDlgPosHelp(text, mtError, TMsgDlgButtons() << mbOK << mbHelp, helpContext, -1, -1,
                      BTL::CApplicationIni::Get().getIB_ErrorHelpFile());
    return;
  }
  auto* app = Vcl::Forms::Application;
  if (app)
    app->MessageBox(text, app->Title(), MB_ICONERROR | MB_OK);
  else
    Vcl::Detail::ShowMessageBoxForm(text, System::UnicodeString(), MB_ICONERROR | MB_OK);
}

void DB_ErrorMessageDlg(const System::UnicodeString& message, int errorNumber) {
  ShowDB_ErrorBox(message, CDatabaseError::GetErrorHelpContext(errorNumber, System::UnicodeString()));
}

void DB_ErrorMessageDlg(const System::UnicodeString& message, const System::UnicodeString& errorContext,
                        int errorNumber) {
  ShowDB_ErrorBox(message, CDatabaseError::GetErrorHelpContext(errorNumber, errorContext));
}

void DB_ErrorMessageDlg_V(const System::UnicodeString& format, const System::UnicodeString& errorContext,
                          int errorNumber, const System::FmtArg* args, size_t count) {
  std::u16string text = Printf(format, args, count);
  if (text.size() > kMaxMessage) {
    size_t n = kMaxMessage;
    // No half of a surrogate pair at the end.
    if (text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
    text.resize(n);
  }
  DB_ErrorMessageDlg(System::UnicodeString(text), errorContext, errorNumber);
}

void DB_ErrorMessageDlg(const System::UnicodeString& format, const System::Sysutils::Exception& e,
                        const System::UnicodeString& errorContext) {
  if (auto* dbe = dynamic_cast<const Data::Db::EDatabaseError*>(&e)) {
    const System::UnicodeString additional = Printf1(format, System::UnicodeString());
    CDatabaseError(additional, *dbe, errorContext, nullptr, dekNone).ShowErrorMessageDialog();
    return;
  }
  const System::UnicodeString text = Printf1(format, GetDB_ErrMessage(e));
  DB_ErrorMessageDlg(text, errorContext, GetDB_ErrCode(e));
}

void DB_ErrorMessageDlg(const System::Sysutils::Exception& e, const System::UnicodeString& errorContext) {
  if (auto* dbe = dynamic_cast<const Data::Db::EDatabaseError*>(&e)) {
    CDatabaseError(*dbe, errorContext, nullptr, dekNone).ShowErrorMessageDialog();
    return;
  }
  DB_ErrorMessageDlg(GetDB_ErrMessage(e), errorContext, GetDB_ErrCode(e));
}

}  // namespace DB
