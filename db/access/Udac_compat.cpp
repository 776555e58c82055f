/*
 * Brings the older component names onto the UDAC connection, query, statement and script classes.
 * A form's Params list is the input for a connection: Loaded hands it to setParams, which fills in
 * the connection settings as long as no provider has been chosen. Statements find their connection
 * through the registry of named TUDAC_Database objects, so that connection has to be registered
 * before the statement gets its name.
 */
#include "db/access/Udac_compat.h"

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/win/Win_messagebox.h"

using System::UnicodeString;

void TIBOuDatabase::Publish(System::Typinfo::TPublisher<TIBOuDatabase>& p) {
  // Stored(false) stops the writing only: a form that contains these values still loads them, and
  // the next save drops them.
  p.Prop(u"LoginCaption", &TIBOuDatabase::getLoginCaption, &TIBOuDatabase::setLoginCaption).Stored(false);
  p.Prop(u"LoginAttempts", &TIBOuDatabase::getLoginAttempts, &TIBOuDatabase::setLoginAttempts).Stored(false);
  p.Prop(u"SQLDialect", &TIBOuDatabase::getSQLDialect, &TIBOuDatabase::setSQLDialect).Stored(false);
  p.Prop(u"Params", &TIBOuDatabase::getParams, &TIBOuDatabase::setParams).Stored(false);
  p.Prop(u"Isolation", &TIBOuDatabase::getIsolation, &TIBOuDatabase::setIsolation).Stored(false);
  p.Prop(u"SavedPassword", &TIBOuDatabase::getSavedPassword, &TIBOuDatabase::setSavedPassword).Stored(false);
}

TIBOuDatabase::TIBOuDatabase(TComponent* owner)
    : TUDAC_Database(owner), params_(std::make_unique<TStringList>()) {}

TIBOuDatabase::~TIBOuDatabase() = default;

void TIBOuDatabase::Loaded() {
  TUDAC_Database::Loaded();
  setParams(params_.get());
}

void TIBOuDatabase::setParams(TStringList* value) {
  // Loaded passes the own list, so the copy is skipped and only the step below runs. A null value
  // empties the list.
  if (value != params_.get()) {
    if (value)
      params_->Assign(value);
    else
      params_->Clear();
  }
  // Setting the provider closes this gate. After a first call with PATH=a, a second with PATH=b
  // changes the list while Database stays "a".
  if (!ProviderName().IsEmpty()) return;
  SetProviderName(u"InterBase");
  SetDatabase(params_->Values(u"PATH"));
  SetUsername(params_->Values(u"USER NAME"));
  SetPassword(UDAC::DefaultAdminPassword());
}

// ---------------------------------------------------------------------------
void TIBu_DSQL::Publish(System::Typinfo::TPublisher<TIBu_DSQL>& p) {
  p.Prop(u"DatabaseName", &TIBu_DSQL::getDatabaseName, &TIBu_DSQL::setDatabaseName);
  p.Prop(u"IB_Connection", &TIBu_DSQL::getIB_Connection, &TIBu_DSQL::setIB_Connection).Stored(false);
}

TIBu_DSQL::TIBu_DSQL(System::Classes::TComponent* owner) : Uni::TUniSQL(owner) {}

TIBu_DSQL::~TIBu_DSQL() = default;

void TIBu_DSQL::setDatabaseName(UnicodeString name) {
  databaseName_ = name;
  // Find looks once and leaves no request behind, so a connection named later is not picked up.
  if (TUDAC_Database* db = TUDAC_Database::Find(name)) SetConnection(db);
}

std::unique_ptr<Data::Db::TParams> TIBu_DSQL::CreateParamsObject() { return Uni::TUniSQL::CreateParamsObject(); }

// ---------------------------------------------------------------------------
void TIBu_Script::Publish(System::Typinfo::TPublisher<TIBu_Script>& p) {
  p.Prop(u"IB_Connection", &TIBu_Script::getIB_Connection, &TIBu_Script::setIB_Connection).Stored(false);
}

TIBu_Script::TIBu_Script(System::Classes::TComponent* owner) : Uni::TUniScript(owner) {}

TIBu_Script::~TIBu_Script() = default;

// ---------------------------------------------------------------------------
namespace Db_udac_ibo {

void Register() {
  try {
    System::Classes::RegisterComponents(
        u"TVR_DB", {TIBOuDatabase::StaticClass(), TIBu_Database::StaticClass(), TIBu_Cursor::StaticClass(),
                    TIBOuQuery::StaticClass(), TIBu_DSQL::StaticClass(), TIBu_Script::StaticClass()});
  } catch (const System::Sysutils::EExternal& e) {
    // Nothing is raised again after the box, so Register then returns normally.
    const UnicodeString text = u"Ext. Error in DB_UDAC_IBO " + e.Message + u" | " + e.ClassName();
    ::MessageBoxW(nullptr, text.c_str(), u"TVR_DB", MB_ICONERROR);
  }
}

}  // namespace Db_udac_ibo
