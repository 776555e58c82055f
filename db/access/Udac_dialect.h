// The SQL dialect of a connection (from its provider name), the provider names, the split of
// a Firebird database text, and table and index maintenance routed by dialect to the
// Firebird or the MS SQL Server functions (Udac_maintenance.h). The two guards switch the
// indexes or the triggers of a database off for a block (bulk loading) and on again after it.
#pragma once

#include "platform/data/Data_uni.h"

namespace DB {

enum ESqlDialectTag : int {
  sdFirebird = 0,    // provider "InterBase"
  sdMsSqlServer = 1, // provider "SQL Server"
  sdOther = 2,       // no provider, or another one
};

}  // namespace DB

namespace UDAC {

using System::UnicodeString;
using Uni::TUniConnection;

// 0 for the provider "InterBase", 1 for "SQL Server", else 2 (exact comparison); 2 for null.
DB::ESqlDialectTag GetSqlDialectTag(TUniConnection* connection);
// "InterBase", "SQL Server", empty for any other tag.
UnicodeString GetProviderName(DB::ESqlDialectTag tag);
// The server and the file of a Firebird database text (ExtractFbDatabase); the server is
// empty for a local database.
UnicodeString GetDatabaseServer(const UnicodeString& database);
UnicodeString GetDatabasePath(const UnicodeString& database);

// Routed by dialect; other dialects: true, nothing, 0 (see each).
bool IsTableEmpty(TUniConnection* connection, const UnicodeString& table);  // other: true
void ClearTable(TUniConnection* connection, const UnicodeString& table, const UnicodeString& keyField,
                bool skipSpecialKeys);
// 0 when not connected; MS SQL Server: -1 (not counted).
int CountAttachments(TUniConnection* connection);
// Firebird only.
void SetStatisticsIndex(TUniConnection* connection, const UnicodeString& index);
void SetStatisticsIndexes(TUniConnection* connection);
void ActivateIndex(TUniConnection* connection, const UnicodeString& index, bool active);
void RecreateIndex(TUniConnection* connection, const UnicodeString& index);
void RecreateIndexes(TUniConnection* connection);
void RecreateIndexes2(TUniConnection* connection);
// Firebird and MS SQL Server.
void ActivateIndexes(TUniConnection* connection, bool active);
void ActivateTriggers(TUniConnection* connection, bool active);

// Switches the indexes off in a transaction of their own (committed) and on again at the end.
// Holds nothing when enabled is false or the dialect is neither Firebird nor MS SQL Server.
// A failed switch-off holds nothing either and is raised only when raiseErrors is true.
// A failed switch-on reaches the caller, unless another exception is passing already.
class CDeactivateIndexes {
 public:
  CDeactivateIndexes(TUniConnection* connection, bool raiseErrors, bool enabled);
  ~CDeactivateIndexes() noexcept(false);
  CDeactivateIndexes(const CDeactivateIndexes&) = delete;
  CDeactivateIndexes& operator=(const CDeactivateIndexes&) = delete;
  // The connection to be restored (null: nothing).
  TUniConnection* Connection() const { return connection_; }

 private:
  TUniConnection* connection_ = nullptr;
  int uncaught_ = 0;
};

// The same for the triggers.
class CDeactivateTriggers {
 public:
  CDeactivateTriggers(TUniConnection* connection, bool raiseErrors, bool enabled);
  ~CDeactivateTriggers() noexcept(false);
  CDeactivateTriggers(const CDeactivateTriggers&) = delete;
  CDeactivateTriggers& operator=(const CDeactivateTriggers&) = delete;
  TUniConnection* Connection() const { return connection_; }

 private:
  TUniConnection* connection_ = nullptr;
  int uncaught_ = 0;
};

}  // namespace UDAC
