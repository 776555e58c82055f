// The connection values of one Firebird database in a settings file of the older layout:
// database string (server and path in Firebird's notation), protocol, user, password, role
// and password storage. "SQL_Password" is written only when Remember is set (the file is
// then made owner-only); storage 2 only scrambles it.
#pragma once

#include "db/access/Db_logindata.h"

namespace DB {

// One Firebird login: database text (server and path in Firebird's notation), protocol,
// forced-writes mode, user, password, role.
struct CIB_Login {
  UnicodeString Database;
  TIB_Protocol Protocol = cpLocal;
  TIB_ForcedWrites ForcedWrites = fwDefault;
  UnicodeString UserName;
  UnicodeString Password;
  UnicodeString Role;
};

class CIB_DBIni : public BTL::CIniFileEx {
 public:
  // The file as named.
  explicit CIB_DBIni(const UnicodeString& fileName);
  // The user settings folder + file name, the section current.
  CIB_DBIni(const UnicodeString& fileName, const UnicodeString& section);
  // folder + file name when the folder is not empty.
  CIB_DBIni(const UnicodeString& folder, const UnicodeString& fileName, const UnicodeString& section);

  UnicodeString Database;
  TIB_Protocol Protocol = cpLocal;
  int ForcedWrites = 0;
  // A new object starts with false; a file without the key reads true.
  bool Remember = false;
  EPasswordStorage PasswordStorage = psCrypted;
  UnicodeString SQL_UserName = u"SYSDBA";
  // The default administrator password.
  UnicodeString SQL_Password;
  UnicodeString SQL_Role;

  // From and to a connection: protocol, database string, user, password, role.
  void SetConnectionValues(TUDAC_Database* db);
  void GetConnectionValues(TUDAC_Database* db) const;
  void SetConnectionValues(TUniConnection* c);
  void GetConnectionValues(TUniConnection* c) const;

 protected:
  void DoLoad() override;
  void DoSave() override;
};

}  // namespace DB
