// Database login data: the connection values per server kind (Firebird, MS SQL Server),
// their URL forms, settings keys and command-line switches, their transfer to and from a
// connection, and the connection test.
//
// Passwords: "SQL_Password" is written only when Remember is set and the storage is not 0;
// a settings file that receives it is made owner-only (mode 0600) first. Storage 2 only
// scrambles the text (it is no protection), and password switches on a command line are
// visible to the other users of the machine.
#pragma once

#include <functional>

#include "db/access/Udac_database.h"
#include "io/Btl_ini_inifileex.h"

namespace UR {
class CUrUser;
}

namespace DB {

using System::UnicodeString;
using System::Classes::TStrings;
using Uni::TUniConnection;

enum EPasswordStorage : int { psNone = 0, psPlainText = 1, psCrypted = 2 };
// Authentication not given (command line, user record).
constexpr EAuthentication auNotGiven = EAuthentication(-1);

class ADbLoginData {
 public:
  virtual ~ADbLoginData() = default;

  UnicodeString Server;
  UnicodeString Parameters;
  int Port = 0;
  UnicodeString Database;
  // Whether the password is kept in the settings file.
  bool Remember = true;
  EPasswordStorage PasswordStorage = psCrypted;
  EAuthentication Authentication = auWindows;
  UnicodeString SQL_UserName;
  UnicodeString SQL_Password;
  UnicodeString SQL_Role;
  // Comma text of recently used URLs.
  UnicodeString MRUDatabaseURLs;

  virtual ESqlDialectTag getSqlDialectTag() const = 0;
  virtual UnicodeString getSqlDialectName() const = 0;
  // The connection's provider name.
  virtual UnicodeString getProviderName() const = 0;
  // Database alone without a server, else Server ["/" Port] ":" Database.
  virtual UnicodeString getDatabaseURL() const;
  // Reads a plain path or alias, a drive path, server ":" path, server "/" port ":" path.
  virtual void setDatabaseURL(const UnicodeString& url);
  virtual void AssignConnectionValues(TUniConnection* c);
  // A connection of another provider is closed and switched to this one.
  virtual void AssignConnectionValuesTo(TUniConnection* c) const;
  // The keys of the current section.
  virtual void DoReadFrom(BTL::AIni* ini);
  virtual void DoWriteTo(BTL::AIni* ini) const;
  virtual bool NeedNetwork() const { return !Server.IsEmpty(); }

  // The eleven fields above.
  void Assign(const ADbLoginData& other);
  // The provider names and the eleven fields.
  bool IsEqual(const ADbLoginData& other) const;
  // Section "DB." + dialect name.
  void ReadFrom(BTL::AIni* ini);
  void WriteTo(BTL::AIni* ini) const;
  // The section stays the settings object's current one.
  void ReadFrom(BTL::AIni* ini, const UnicodeString& section);
  void WriteTo(BTL::AIni* ini, const UnicodeString& section) const;

 protected:
  ADbLoginData() = default;
  ADbLoginData(const ADbLoginData&) = default;
  ADbLoginData& operator=(const ADbLoginData&) = default;
};

class CFirebirdLoginData : public ADbLoginData {
 public:
  // User "SYSDBA" with the default administrator password.
  CFirebirdLoginData();

  // -1 where a command line gave no number.
  TIB_Protocol Protocol = cpLocal;
  int ForcedWrites = 0;

  ESqlDialectTag getSqlDialectTag() const override { return sdFirebird; }
  UnicodeString getSqlDialectName() const override { return u"Firebird"; }
  UnicodeString getProviderName() const override { return u"InterBase"; }
  // With a server the protocol becomes TCP/IP.
  void setDatabaseURL(const UnicodeString& url) override;
  void AssignConnectionValues(TUniConnection* c) override;
  void AssignConnectionValuesTo(TUniConnection* c) const override;
  void DoReadFrom(BTL::AIni* ini) override;
  void DoWriteTo(BTL::AIni* ini) const override;
  bool NeedNetwork() const override { return Protocol != cpLocal || !Server.IsEmpty(); }

  void Assign(const CFirebirdLoginData& other);
  bool IsEqual(const CFirebirdLoginData& other) const;
};

class CMsSqlServerLoginData : public ADbLoginData {
 public:
  // Parameters hold the named-instance part of the server, beginning with "\".
  bool SqlExpress = false;

  ESqlDialectTag getSqlDialectTag() const override { return sdMsSqlServer; }
  UnicodeString getSqlDialectName() const override { return u"MsSqlServer"; }
  UnicodeString getProviderName() const override { return u"SQL Server"; }
  // Server [instance] ["\SQLEXPRESS"] ":" [Port ":"] Database.
  UnicodeString getDatabaseURL() const override;
  // Reads what getDatabaseURL writes, and server "/" port ":" database.
  void setDatabaseURL(const UnicodeString& url) override;
  void AssignConnectionValues(TUniConnection* c) override;
  // An empty server is this computer.
  void AssignConnectionValuesTo(TUniConnection* c) const override;
  void DoReadFrom(BTL::AIni* ini) override;
  void DoWriteTo(BTL::AIni* ini) const override;
  // False for no server or this computer.
  bool NeedNetwork() const override;

  void Assign(const CMsSqlServerLoginData& other);
  bool IsEqual(const CMsSqlServerLoginData& other) const;
};

class CDbLoginData {
 public:
  using ConnectedHandler = std::function<void(TUDAC_Database*)>;

  explicit CDbLoginData(ESqlDialectTag tag = sdFirebird) : SqlDialectTag(tag) {}
  CDbLoginData(const CDbLoginData& other) { Assign(other); }
  CDbLoginData& operator=(const CDbLoginData& other) {
    Assign(other);
    return *this;
  }
  virtual ~CDbLoginData() = default;

  // The server kind in use: 0 Firebird, any other the MS SQL Server values.
  ESqlDialectTag SqlDialectTag = sdFirebird;
  UnicodeString MRUDatabaseURLs;
  bool LoginOnProgramStart = true;
  bool MultiTransaction = false;
  int RepliCentralNo = 0;
  int RepliBranchNo = 0;
  CFirebirdLoginData Firebird;
  CMsSqlServerLoginData MsSqlServer;

  // The value set of the server kind in use.
  ADbLoginData& Current() { return SqlDialectTag == sdFirebird ? static_cast<ADbLoginData&>(Firebird) : MsSqlServer; }
  const ADbLoginData& Current() const {
    return SqlDialectTag == sdFirebird ? static_cast<const ADbLoginData&>(Firebird) : MsSqlServer;
  }

  UnicodeString getServer() const { return Current().Server; }
  void setServer(const UnicodeString& v) { Current().Server = v; }
  UnicodeString getParameters() const { return Current().Parameters; }
  void setParameters(const UnicodeString& v) { Current().Parameters = v; }
  int getPort() const { return Current().Port; }
  void setPort(int v) { Current().Port = v; }
  UnicodeString getDatabase() const { return Current().Database; }
  void setDatabase(const UnicodeString& v) { Current().Database = v; }
  bool getRemember() const { return Current().Remember; }
  void setRemember(bool v) { Current().Remember = v; }
  EPasswordStorage getPasswordStorage() const { return Current().PasswordStorage; }
  void setPasswordStorage(EPasswordStorage v) { Current().PasswordStorage = v; }
  EAuthentication getAuthentication() const { return Current().Authentication; }
  void setAuthentication(EAuthentication v) { Current().Authentication = v; }
  UnicodeString getSQL_UserName() const { return Current().SQL_UserName; }
  void setSQL_UserName(const UnicodeString& v) { Current().SQL_UserName = v; }
  UnicodeString getSQL_Password() const { return Current().SQL_Password; }
  void setSQL_Password(const UnicodeString& v) { Current().SQL_Password = v; }
  UnicodeString getSQL_Role() const { return Current().SQL_Role; }
  void setSQL_Role(const UnicodeString& v) { Current().SQL_Role = v; }
  UnicodeString getProviderName() const { return Current().getProviderName(); }
  // "Firebird", "MsSqlServer", else "Unknown".
  UnicodeString getSqlDialectName() const;

  // Back to the start values (the MRU lists of the value sets and their storage settings
  // stay).
  void Clear();
  void Assign(const CDbLoginData& other);
  // Without the MRU list.
  bool IsEqual(const CDbLoginData& other) const;
  void AssignAuthenticationOf(const UR::CUrUser& user);
  // The other's authentication unless -1, its user name, password and role unless empty.
  void AssignNoneEmptyAuthenticationOf(const CDbLoginData& other);

  // Switches prefix + "Database", "SqlUserName", "SqlPassword", "SqlRole", "Protocol",
  // "ForcedWrites", "BranchNo", "Authentication"; a switch with an empty value changes
  // nothing. Quoted values; the protocol and forced-writes values end at a blank.
  void AssignCommandline(const UnicodeString& commandLine, const UnicodeString& prefix);
  // Prefix "-Admin".
  void AssignAdminCommandline(const UnicodeString& commandLine);
  // "-Database", "-SQL_UserName", "-SQL_Password", "-SQL_Role", "-Protocol", "-ForcedWrites",
  // "-BranchNo", "-Authentication": each switch present sets its value, also an empty one;
  // a protocol or forced-writes value that is no number gives -1, an unknown authentication
  // -1. Absent switches change nothing.
  void AssignQHCommandline(const UnicodeString& commandLine);

  // Firebird as it is; MS SQL Server with "$MS:" in front.
  UnicodeString getDatabaseURL() const;
  // "$FB:" and "$MS:" choose the kind, else the extension (".MDF": MS SQL Server, the file
  // name without extension as the database; any other: Firebird).
  void setDatabaseURL(const UnicodeString& url);

  // Connects a connection of its own with the values in use; errors reach the caller.
  void CheckConnectionValues(const ConnectedHandler& handler = {}) const;
  // False with the error's message when the connect raises an Exception (a cancel,
  // EAbort, passes through).
  bool TestConnectionValues(UnicodeString& message, const ConnectedHandler& handler = {}) const;
  bool DbExists() const;
  bool NeedNetwork() const { return Current().NeedNetwork(); }

  // Provider "InterBase" gives tag 0 and the Firebird values, any other tag 1.
  void AssignConnectionValues(TUniConnection* c);
  void AssignConnectionValuesTo(TUniConnection* c) const;

  // Keys of the section, the Firebird values in section + ".Firebird"; the MS SQL Server
  // values are not stored.
  void ReadFrom(BTL::AIni* ini) { ReadFrom(ini, u"DB"); }
  void ReadFrom(BTL::AIni* ini, const UnicodeString& section);
  void ReadFrom(const UnicodeString& fileName, const UnicodeString& section);
  void WriteTo(BTL::AIni* ini) const { WriteTo(ini, u"DB"); }
  void WriteTo(BTL::AIni* ini, const UnicodeString& section) const;
  void WriteTo(const UnicodeString& fileName, const UnicodeString& section) const;

  // This platform offers no browsing for servers: the lists come back empty.
  static void GetServerList(TStrings* list, ESqlDialectTag tag);
  void GetServerList(TStrings* list) const;
  // Tag 0 empties the list, tag 1 fills it with the server's databases.
  void GetDatabaseNames(TStrings* list) const;
};

// Login data kept in a settings file (the file's Load and Save read and write them).
class CDbLoginDataIni : public BTL::CIniFileEx, public CDbLoginData {
 public:
  // The user settings folder + file name.
  CDbLoginDataIni(const UnicodeString& fileName, const UnicodeString& section);
  // folder + file name when the folder is not empty.
  CDbLoginDataIni(const UnicodeString& folder, const UnicodeString& fileName, const UnicodeString& section);

  UnicodeString LoginSection() const { return section_; }
  void AssignConnectionValuesTo(TUniConnection* c) const { CDbLoginData::AssignConnectionValuesTo(c); }

 protected:
  void DoLoad() override;
  void DoSave() override;

 private:
  UnicodeString section_;
};

using BTL::MakeIniFileOwnerOnly;

}  // namespace DB
