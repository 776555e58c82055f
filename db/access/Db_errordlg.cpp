#include "db/access/Db_errordlg.h"

#include "platform/vcl/Vcl_dialogs.h"

namespace DB {

void DB_ErrorMessageDlg(const System::Sysutils::Exception& e, const System::UnicodeString& extraMessage) {
  System::UnicodeString text = e.Message;
  if (!extraMessage.IsEmpty()) text = extraMessage + u"\n\n" + text;
  Vcl::Dialogs::MessageDlg(text, Vcl::Dialogs::mtError, Vcl::Dialogs::TMsgDlgButtons() << Vcl::Dialogs::mbOK, 0);
}

}  // namespace DB
