#include "db/access/Udac_dialect.h"

#include <exception>
#include <functional>

#include "db/access/Udac_database.h"
#include "db/access/Udac_maintenance.h"
#include "db/access/Udac_transaction.h"

namespace UDAC {

namespace {

// Switch-off and switch-on in a transaction of their own; rolled back when the switch fails.
// A transaction already running is the caller's: it is neither started nor committed here.
void InTransaction(TUniConnection* c, const std::function<void()>& work) {
  CTransaction t(c, true);
  work();
  t.Commit();
}

using TSwitch = void (*)(TUniConnection*, bool);

TUniConnection* SwitchOff(TUniConnection* c, bool raiseErrors, bool enabled, TSwitch fb, TSwitch ms) {
  if (!enabled || !c) return nullptr;
  const DB::ESqlDialectTag d = GetSqlDialectTag(c);
  if (d != DB::sdFirebird && d != DB::sdMsSqlServer) return nullptr;
  try {
    InTransaction(c, [&] { (d == DB::sdFirebird ? fb : ms)(c, false); });
  } catch (...) {
    if (raiseErrors) throw;
    return nullptr;
  }
  return c;
}

void SwitchOn(TUniConnection* c, int uncaughtBefore, TSwitch fb, TSwitch ms) {
  if (!c) return;
  try {
    InTransaction(c, [&] { (GetSqlDialectTag(c) == DB::sdFirebird ? fb : ms)(c, true); });
  } catch (...) {
    // Another exception is passing: it goes on, this one is dropped.
    if (std::uncaught_exceptions() > uncaughtBefore) return;
    throw;
  }
}

}  // namespace

DB::ESqlDialectTag GetSqlDialectTag(TUniConnection* connection) {
  if (!connection) return DB::sdOther;
  const UnicodeString p = connection->ProviderName();
  if (p == u"InterBase") return DB::sdFirebird;
  if (p == u"SQL Server") return DB::sdMsSqlServer;
  return DB::sdOther;
}

UnicodeString GetProviderName(DB::ESqlDialectTag tag) {
  switch (tag) {
    case DB::sdFirebird: return u"InterBase";
    case DB::sdMsSqlServer: return u"SQL Server";
    default: return UnicodeString();
  }
}

UnicodeString GetDatabaseServer(const UnicodeString& database) {
  TIB_Protocol protocol = cpLocal;
  UnicodeString server, path;
  ExtractFbDatabase(database, protocol, server, path);
  return server;
}

UnicodeString GetDatabasePath(const UnicodeString& database) {
  TIB_Protocol protocol = cpLocal;
  UnicodeString server, path;
  ExtractFbDatabase(database, protocol, server, path);
  return path;
}

bool IsTableEmpty(TUniConnection* connection, const UnicodeString& table) {
  switch (GetSqlDialectTag(connection)) {
    case DB::sdFirebird: return IsFbTableEmpty(connection, table);
    case DB::sdMsSqlServer: return IsMsTableEmpty(connection, table);
    default: return true;
  }
}

void ClearTable(TUniConnection* connection, const UnicodeString& table, const UnicodeString& keyField,
                bool skipSpecialKeys) {
  switch (GetSqlDialectTag(connection)) {
    case DB::sdFirebird: ClearFbTable(connection, table, keyField, skipSpecialKeys); break;
    case DB::sdMsSqlServer: ClearMsTable(connection, table, keyField, skipSpecialKeys); break;
    default: break;
  }
}

int CountAttachments(TUniConnection* connection) {
  if (!connection || !connection->Connected()) return 0;
  switch (GetSqlDialectTag(connection)) {
    case DB::sdFirebird: return CountFbAttachments(connection);
    case DB::sdMsSqlServer: return -1;
    default: return 0;
  }
}

void SetStatisticsIndex(TUniConnection* connection, const UnicodeString& index) {
  if (GetSqlDialectTag(connection) == DB::sdFirebird) SetFbStatisticsIndex(connection, index);
}

void SetStatisticsIndexes(TUniConnection* connection) {
  if (GetSqlDialectTag(connection) == DB::sdFirebird) SetFbStatisticsIndexes(connection);
}

void ActivateIndex(TUniConnection* connection, const UnicodeString& index, bool active) {
  if (GetSqlDialectTag(connection) == DB::sdFirebird) ActivateFbIndex(connection, index, active);
}

void RecreateIndex(TUniConnection* connection, const UnicodeString& index) {
  if (GetSqlDialectTag(connection) == DB::sdFirebird) RecreateFbIndex(connection, index);
}

void RecreateIndexes(TUniConnection* connection) {
  if (GetSqlDialectTag(connection) == DB::sdFirebird) RecreateFbIndexes(connection);
}

void RecreateIndexes2(TUniConnection* connection) {
  if (GetSqlDialectTag(connection) == DB::sdFirebird) RecreateFbIndexes2(connection);
}

void ActivateIndexes(TUniConnection* connection, bool active) {
  switch (GetSqlDialectTag(connection)) {
    case DB::sdFirebird: ActivateFbIndexes(connection, active); break;
    case DB::sdMsSqlServer: ActivateMsIndexes(connection, active); break;
    default: break;
  }
}

void ActivateTriggers(TUniConnection* connection, bool active) {
  switch (GetSqlDialectTag(connection)) {
    case DB::sdFirebird: ActivateFbTriggers(connection, active); break;
    case DB::sdMsSqlServer: ActivateMsTriggers(connection, active); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
CDeactivateIndexes::CDeactivateIndexes(TUniConnection* connection, bool raiseErrors, bool enabled)
    : uncaught_(std::uncaught_exceptions()) {
  connection_ = SwitchOff(connection, raiseErrors, enabled, &ActivateFbIndexes, &ActivateMsIndexes);
}

CDeactivateIndexes::~CDeactivateIndexes() noexcept(false) {
  SwitchOn(connection_, uncaught_, &ActivateFbIndexes, &ActivateMsIndexes);
}

CDeactivateTriggers::CDeactivateTriggers(TUniConnection* connection, bool raiseErrors, bool enabled)
    : uncaught_(std::uncaught_exceptions()) {
  connection_ = SwitchOff(connection, raiseErrors, enabled, &ActivateFbTriggers, &ActivateMsTriggers);
}

CDeactivateTriggers::~CDeactivateTriggers() noexcept(false) {
  SwitchOn(connection_, uncaught_, &ActivateFbTriggers, &ActivateMsTriggers);
}

}  // namespace UDAC
