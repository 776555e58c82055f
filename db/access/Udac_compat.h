// The connection, query, statement and script components under the class and property
// names older forms and code use. TIBOuDatabase reads its connection from a Params list
// ("PATH", "USER NAME") once the form is loaded; the statement and script components reach
// their connection as IB_Connection, and TIBu_DSQL also by the registered DatabaseName.
#pragma once

#include <memory>

#include "db/access/Udac_database.h"
#include "db/access/Udac_query.h"
#include "platform/data/Data_uniscript.h"
#include "platform/data/Data_unisql.h"
#include "platform/rtl/Rtl_typinfo.h"

enum TIB_Isolation : int { tiConcurrency = 0, tiConsistency = 1, tiCommitted = 2 };
PLATFORM_ENUM_TYPEINFO(TIB_Isolation, tiConcurrency, tiConsistency, tiCommitted)

class TIBOuDatabase : public TUDAC_Database {
  // Published, none stored: LoginCaption, LoginAttempts, SQLDialect, Params, Isolation,
  // SavedPassword. Only Params is read here; the others are held for the users.
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TIBOuDatabase, TUDAC_Database, "TIBOuDatabase")
 public:
  using TStringList = System::Classes::TStringList;

  explicit TIBOuDatabase(TComponent* owner);
  ~TIBOuDatabase() override;

  // The platform's Loaded, then setParams(Params).
  void Loaded() override;

  // The own list takes the lines of value (unless it is the own list). A connection without
  // provider then becomes an InterBase one: Database from "PATH", Username from
  // "USER NAME", Password the configured default administrator password. A connection whose
  // provider is set keeps its values.
  void setParams(TStringList* value);
  TStringList* getParams() const { return params_.get(); }
  TIBOuDatabase* getHandle() { return this; }

  UnicodeString getLoginCaption() const { return loginCaption_; }
  void setLoginCaption(UnicodeString v) { loginCaption_ = v; }
  int getLoginAttempts() const { return loginAttempts_; }
  void setLoginAttempts(int v) { loginAttempts_ = v; }
  int getSQLDialect() const { return sqlDialect_; }
  void setSQLDialect(int v) { sqlDialect_ = v; }
  TIB_Isolation getIsolation() const { return isolation_; }
  void setIsolation(TIB_Isolation v) { isolation_ = v; }
  UnicodeString getSavedPassword() const { return savedPassword_; }
  void setSavedPassword(UnicodeString v) { savedPassword_ = v; }

 private:
  UnicodeString loginCaption_;
  int loginAttempts_ = 999;
  int sqlDialect_ = 3;
  std::unique_ptr<TStringList> params_;
  TIB_Isolation isolation_ = tiCommitted;
  UnicodeString savedPassword_;
};

class TIBu_Database : public TIBOuDatabase {
  PLATFORM_COMPONENT_CLASS(TIBu_Database, TIBOuDatabase, "TIBu_Database")
 public:
  explicit TIBu_Database(TComponent* owner) : TIBOuDatabase(owner) {}
};

class TIBu_Cursor : public UDAC::TDB_Query {
  PLATFORM_COMPONENT_CLASS(TIBu_Cursor, UDAC::TDB_Query, "TIBu_Cursor")
 public:
  explicit TIBu_Cursor(System::Classes::TComponent* owner) : UDAC::TDB_Query(owner) {}
};

class TIBOuQuery : public UDAC::TDB_Query {
  PLATFORM_COMPONENT_CLASS(TIBOuQuery, UDAC::TDB_Query, "TIBOuQuery")
 public:
  explicit TIBOuQuery(System::Classes::TComponent* owner) : UDAC::TDB_Query(owner) {}
};

class TIBu_DSQL : public Uni::TUniSQL {
  // Published: DatabaseName (stored), IB_Connection (not stored).
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TIBu_DSQL, Uni::TUniSQL, "TIBu_DSQL")
 public:
  using UnicodeString = System::UnicodeString;

  explicit TIBu_DSQL(System::Classes::TComponent* owner);
  ~TIBu_DSQL() override;

  UnicodeString getDatabaseName() const { return databaseName_; }
  // Stores the name; the connection registered under it at this moment becomes the
  // component's connection. An unknown name leaves the connection as it is.
  void setDatabaseName(UnicodeString name);
  Uni::TUniConnection* getIB_Connection() const { return Connection(); }
  void setIB_Connection(Uni::TUniConnection* c) { SetConnection(c); }

 protected:
  std::unique_ptr<Data::Db::TParams> CreateParamsObject() override;

 private:
  UnicodeString databaseName_;
};

class TIBu_Script : public Uni::TUniScript {
  // Published: IB_Connection (not stored).
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TIBu_Script, Uni::TUniScript, "TIBu_Script")
 public:
  explicit TIBu_Script(System::Classes::TComponent* owner);
  ~TIBu_Script() override;

  Uni::TUniConnection* getIB_Connection() const { return Connection(); }
  void setIB_Connection(Uni::TUniConnection* c) { SetConnection(c); }
};

namespace Db_udac_ibo {
// The six classes on the palette page "TVR_DB". An EExternal on the way is shown in an
// error box; other errors reach the caller.
void Register();
}  // namespace Db_udac_ibo
