// The user record as the database login reads it: the user number and the login values
// kept per server kind.
#pragma once

#include <cstdint>

#include "platform/rtl/Rtl_string.h"

namespace UR {

using System::UnicodeString;

class CUrUser {
 public:
  int64_t UserNo = 0;
  // For the server kind in use.
  UnicodeString SQL_UserName, SQL_Password, SQL_Role;
  // Firebird.
  UnicodeString FB_UserName, FB_Password, FB_Role;
  // MS SQL Server; -1: authentication not set.
  int MS_Authentication = -1;
  UnicodeString MS_UserName, MS_Password;

  // The current user of the process.
  static CUrUser& CurUser();
};

}  // namespace UR
