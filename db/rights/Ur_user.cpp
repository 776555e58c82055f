/*
 * Holds the login record: its default values, the comparison that decides whether a user has
 * changed, and its storage in an ini section. Saving and loading use the same keys, so a change to
 * one needs the same change in the other. CurUser gives access to the record inside the current
 * rights instance.
 */
#include "db/rights/Ur_user.h"

#include "db/rights/Ur_rights.h"
#include "io/Btl_ini_inifileex.h"

namespace UR {

namespace {
// A static inside a function is built at its first use, so a CUrUser constructed during static
// initialization already finds it. It is empty until SetDefaultAdminPassword is called.
UnicodeString& AdminPassword() {
  static UnicodeString password;
  return password;
}
}  // namespace

UnicodeString DefaultAdminPassword() { return AdminPassword(); }
// Reaches only records constructed afterwards, since the constructor copies the value.
void SetDefaultAdminPassword(const UnicodeString& password) { AdminPassword() = password; }

CUrUser::CUrUser() : SQL_UserName(u"SYSDBA"), SQL_Password(DefaultAdminPassword()) {}

// AUserRights::SetUser relies on this. A field added here makes its change drop the loaded objects
// and call DoUserChanged; Remark and the first and last name do neither.
bool CUrUser::operator==(const CUrUser& o) const {
  return UserName == o.UserName && Password == o.Password && UserID == o.UserID && UserNo == o.UserNo &&
         UserGroupID == o.UserGroupID && UserGroupName == o.UserGroupName && UserGroupNo == o.UserGroupNo &&
         SQL_UserName == o.SQL_UserName && SQL_Password == o.SQL_Password && SQL_Role == o.SQL_Role &&
         FB_UserName == o.FB_UserName && FB_Password == o.FB_Password && FB_Role == o.FB_Role &&
         MS_Authentication == o.MS_Authentication && MS_UserName == o.MS_UserName && MS_Password == o.MS_Password;
}

UnicodeString CUrUser::getFullName() const {
  if (FirstName.IsEmpty()) return LastName;
  if (LastName.IsEmpty()) return FirstName;
  return FirstName + u" " + LastName;
}

// Selects the section and leaves it selected. SaveValuesTo writes to whichever section is current,
// so a caller can choose another one.
void CUrUser::SaveTo(BTL::AIni* ini) const {
  ini->setSection(u"User");
  SaveValuesTo(ini);
}

void CUrUser::LoadFrom(BTL::AIni* ini) {
  ini->setSection(u"User");
  LoadValuesFrom(ini);
}

void CUrUser::SaveValuesTo(BTL::AIni* ini) const {
  // The passwords are only scrambled or plain: the file is for its owner alone.
  BTL::MakeIniFileOwnerOnly(ini);
  ini->WriteString(u"UserName", UserName);
  ini->WriteCryptString(u"Password", UnicodeString(Password));
  ini->WriteInt(u"UserGroupNo", UserGroupNo);
  ini->WriteInt(u"UserNo", UserNo);
  ini->WriteString(u"SQL_UserName", SQL_UserName);
  ini->WriteCryptString(u"SQL_Password", SQL_Password);
  ini->WriteString(u"SQL_Role", SQL_Role);
  ini->WriteString(u"FB_UserName", FB_UserName);
  ini->WriteString(u"FB_Password", FB_Password);
  ini->WriteString(u"FB_Role", FB_Role);
  ini->WriteInt(u"MS_Authentication", MS_Authentication);
  ini->WriteString(u"MS_UserName", MS_UserName);
  ini->WriteString(u"MS_Password", MS_Password);
}

// A missing key gives an empty string or 0 and replaces the old value, also the SYSDBA set by the
// constructor. Fields that are not stored, such as UserID and UserGroupName, keep what they had.
void CUrUser::LoadValuesFrom(BTL::AIni* ini) {
  UserName = ini->ReadString(u"UserName", UnicodeString());
  Password = AnsiString(ini->ReadCryptString(u"Password", UnicodeString()));
  UserGroupNo = ini->ReadInt(u"UserGroupNo", 0);
  UserNo = ini->ReadInt(u"UserNo", 0);
  SQL_UserName = ini->ReadString(u"SQL_UserName", UnicodeString());
  SQL_Password = ini->ReadCryptString(u"SQL_Password", UnicodeString());
  SQL_Role = ini->ReadString(u"SQL_Role", UnicodeString());
  FB_UserName = ini->ReadString(u"FB_UserName", UnicodeString());
  FB_Password = ini->ReadString(u"FB_Password", UnicodeString());
  FB_Role = ini->ReadString(u"FB_Role", UnicodeString());
  MS_Authentication = ini->ReadInt(u"MS_Authentication", 0);
  MS_UserName = ini->ReadString(u"MS_UserName", UnicodeString());
  MS_Password = ini->ReadString(u"MS_Password", UnicodeString());
}

// Points into the instance that is current at the time of the call, so it should not be kept
// across AUserRights::Set. A write through it bypasses SetUser and leaves the loaded objects as
// they are.
CUrUser* CUrUser::CurUser() { return const_cast<CUrUser*>(&AUserRights::Get()->getUser()); }

}  // namespace UR
