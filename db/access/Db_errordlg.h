// The error message of a failed database action, shown to the user.
#pragma once

#include "platform/rtl/Rtl_exception.h"

namespace DB {

// A message box with the error's text (and the extra message before it when given); returns
// when the user closed it.
void DB_ErrorMessageDlg(const System::Sysutils::Exception& e, const System::UnicodeString& extraMessage);

}  // namespace DB
