#include "db/access/Db_ibdbini.h"

#include "db/access/Udac_dialect.h"
#include "system/Btl_pathnames.h"

namespace DB {

CIB_DBIni::CIB_DBIni(const UnicodeString& fileName)
    : BTL::CIniFileEx(fileName), SQL_Password(UDAC::DefaultAdminPassword()) {}

CIB_DBIni::CIB_DBIni(const UnicodeString& fileName, const UnicodeString& section)
    : CIB_DBIni(UnicodeString(), fileName, section) {}

CIB_DBIni::CIB_DBIni(const UnicodeString& folder, const UnicodeString& fileName, const UnicodeString& section)
    : BTL::CIniFileEx((folder.IsEmpty() ? BTL::GetUserIniPath() : folder) + fileName, section),
      SQL_Password(UDAC::DefaultAdminPassword()) {}

void CIB_DBIni::DoLoad() {
  Database = ReadString(u"Database", UnicodeString());
  Protocol = TIB_Protocol(ReadInt(u"Protocol", cpLocal));
  ForcedWrites = ReadInt(u"ForcedWrites", 0);
  Remember = ReadBool(u"Remember", true);
  PasswordStorage = EPasswordStorage(ReadInt(u"PasswordStorage", psCrypted));
  SQL_UserName = ReadString(u"SQL_UserName", u"SYSDBA");
  SQL_Role = ReadString(u"SQL_Role", UnicodeString());
  switch (PasswordStorage) {
    case psCrypted: SQL_Password = ReadCryptString(u"SQL_Password", UDAC::DefaultAdminPassword()); break;
    case psPlainText: SQL_Password = ReadString(u"SQL_Password", UDAC::DefaultAdminPassword()); break;
    default: SQL_Password = UnicodeString(); break;
  }
}

void CIB_DBIni::DoSave() {
  WriteString(u"Database", Database);
  WriteInt(u"Protocol", int(Protocol));
  WriteInt(u"ForcedWrites", ForcedWrites);
  WriteBool(u"Remember", Remember);
  WriteString(u"SQL_UserName", SQL_UserName);
  WriteString(u"SQL_Role", SQL_Role);
  WriteInt(u"PasswordStorage", int(PasswordStorage));
  if (Remember && (PasswordStorage == psCrypted || PasswordStorage == psPlainText)) {
    MakeIniFileOwnerOnly(this);
    if (PasswordStorage == psCrypted)
      WriteCryptString(u"SQL_Password", SQL_Password);
    else
      WriteString(u"SQL_Password", SQL_Password);
  } else {
    WriteString(u"SQL_Password", UnicodeString());
  }
}

void CIB_DBIni::SetConnectionValues(TUDAC_Database* db) {
  Protocol = db->getProtocol();
  Database = db->getFbDatabase();
  SQL_UserName = db->Username();
  SQL_Password = db->Password();
  SQL_Role = db->getSQLRole();
}

void CIB_DBIni::GetConnectionValues(TUDAC_Database* db) const {
  db->setProtocol(Protocol);
  db->setFbDatabase(Database);
  db->SetUsername(SQL_UserName);
  db->SetPassword(SQL_Password);
  db->setSQLRole(SQL_Role);
}

void CIB_DBIni::SetConnectionValues(TUniConnection* c) {
  Protocol = UDAC::GetFbProtocol(c);
  Database = UDAC::GetFbDatabase(Protocol, c->Server(), c->Database());
  SQL_UserName = c->Username();
  SQL_Password = c->Password();
  SQL_Role = UDAC::GetFbRole(c);
}

void CIB_DBIni::GetConnectionValues(TUniConnection* c) const {
  UDAC::SetFbProtocol(c, Protocol, 4);
  c->SetServer(UDAC::GetDatabaseServer(Database));
  c->SetDatabase(UDAC::GetDatabasePath(Database));
  c->SetUsername(SQL_UserName);
  c->SetPassword(SQL_Password);
  UDAC::SetFbRole(c, SQL_Role);
}

}  // namespace DB
