// The user on whose behalf the library works: the application login, the user's number and
// group, and the database logins per server kind. Saved to and loaded from section "User".
#pragma once

#include <cstdint>

#include "platform/rtl/Rtl_string.h"

namespace BTL {
class AIni;
}

namespace UR {

using System::AnsiString;
using System::UnicodeString;

// The default administrator password of Firebird connections (empty unless a program sets
// it; nothing is built in).
UnicodeString DefaultAdminPassword();
void SetDefaultAdminPassword(const UnicodeString& password);

class CUrUser {
 public:
  CUrUser();
  CUrUser(const CUrUser& other) { *this = other; }
  CUrUser& operator=(const CUrUser& other) = default;

  // Every field from UserName through MS_Password; the name fields and Remark are not compared.
  bool operator==(const CUrUser& other) const;
  bool operator!=(const CUrUser& other) const { return !(*this == other); }

  bool BelongsToAddminGroup() const { return UserGroupID == -1; }
  // "First Last"; the one that is set when the other is empty.
  UnicodeString getFullName() const;

  // Section "User", then the values.
  void SaveTo(BTL::AIni* ini) const;
  void LoadFrom(BTL::AIni* ini);
  // The keys of the current section; a settings file written to is made owner-only. Loading replaces every saved field, also by the
  // reading defaults (empty, 0).
  void SaveValuesTo(BTL::AIni* ini) const;
  void LoadValuesFrom(BTL::AIni* ini);

  // The user of the current rights model (AUserRights::Get()); never null.
  static CUrUser* CurUser();
  static CUrUser* CurrUser() { return CurUser(); }
  static int CurUserNo() { return CurUser()->UserNo; }

  UnicodeString UserName;
  AnsiString Password;
  int64_t UserID = 0;
  int UserNo = 0;
  // -1: the administrator group; 0: no user set yet.
  int64_t UserGroupID = 0;
  UnicodeString UserGroupName;
  int UserGroupNo = 0;
  // For the server kind in use.
  UnicodeString SQL_UserName, SQL_Password, SQL_Role;
  // Firebird.
  UnicodeString FB_UserName, FB_Password, FB_Role;
  // MS SQL Server; -1: authentication not set.
  int MS_Authentication = -1;
  UnicodeString MS_UserName, MS_Password;
  UnicodeString FirstName, LastName;
  UnicodeString Remark;
};

}  // namespace UR
