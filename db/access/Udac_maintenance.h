// Table and index maintenance of Firebird and MS SQL Server databases, the functions the
// dialect routes to. Firebird (Udac_fbmaintenance.cpp): indexes and triggers switched off and
// on, index statistics and rebuilds, counting, testing and emptying tables in batches, a
// table's size estimated from index statistics, the client attachments of the database file.
// "In a transaction guard": inside a UDAC::CTransaction of their own, committed at the end
// (part of the caller's transaction when one runs).
// Names from the caller that go into statements (tables, key fields, indexes, triggers) must
// be plain SQL names (EDatabaseError before any statement); names compared in the catalogue go
// in as literals; names read from the catalogue are written quoted unless plain upper case.
// MS SQL Server (Udac_msmaintenance.cpp): all non-clustered indexes and all triggers of the
// database switched off and on, counting, testing and emptying tables in batches.
// A recorder, when installed, receives every call of these functions instead (tests).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/data/Data_uni.h"

namespace UDAC {

using System::UnicodeString;
using Uni::TUniConnection;

// --- Firebird: indexes. The index list: the user indexes other than foreign-key indexes
// and those with the index ID 1.
// "set statistics index " + index.
void SetFbStatisticsIndex(TUniConnection* c, const UnicodeString& index);
// In a transaction guard: one EXECUTE BLOCK that sets the statistics of every index.
void SetFbStatisticsIndexes(TUniConnection* c);
// In a transaction guard: true when the index exists and is active.
bool IsFbIndexesActive(TUniConnection* c, const UnicodeString& index);
// "alter index " + index + " active" / " inactive".
void ActivateFbIndex(TUniConnection* c, const UnicodeString& index, bool active);
// In a transaction guard: every index of the list whose name does not begin with "RDB$".
void ActivateFbIndexes(TUniConnection* c, bool active);
// Off, on, statistics.
void RecreateFbIndex(TUniConnection* c, const UnicodeString& index);
// In a transaction guard: RecreateFbIndex for every index of the list.
void RecreateFbIndexes(TUniConnection* c);
// The same with a progress dialog (texts of section "ids_DB").
void RecreateFbIndexes2(TUniConnection* c);

// --- Firebird: triggers.
// In a transaction guard: true when the trigger exists and is active.
bool IsFbTriggerActive(TUniConnection* c, const UnicodeString& trigger);
// "alter trigger " + trigger + " active" / " inactive".
void ActivateFbTrigger(TUniConnection* c, const UnicodeString& trigger, bool active);
// In a transaction guard: every trigger of the user tables not made by the server itself
// (check constraints' triggers cannot be switched).
void ActivateFbTriggers(TUniConnection* c, bool active);

// --- Firebird: tables. With skipSpecialKeys only the records whose keyField is above 0 or
// below -1 count (the keys 0 and -1 are kept); keyField is then required.
// SetFbStatisticsIndexes.
void PrepareApproximatedFbRecordCount(TUniConnection* c);
// From the statistics of the table's primary-key index, no transaction guard; 0 without a
// primary key, without statistics or for an unknown table (the name as stored, upper case).
int GetApproximatedFbRecordCount(TUniConnection* c, const UnicodeString& table);
bool IsFbTableEmpty(TUniConnection* c, const UnicodeString& table);
bool IsFbTableEmpty(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField,
                    bool skipSpecialKeys);
int64_t CountFbTable(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField,
                     bool skipSpecialKeys);
// Deletes in batches of 100,000 rows, each committed, until the table tests empty. A batch
// that deletes fewer rows than that while the table still tests not empty afterwards ends
// with EDatabaseError; batches committed before an error stay deleted.
void ClearFbTable(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField, bool skipSpecialKeys);
// In a transaction guard: the attachments from client processes (not embedded ones) to the
// connection's database file.
int CountFbAttachments(TUniConnection* c);

// --- MS SQL Server. Table and key filter as for Firebird.
// Under the SQL-wait cursor, one batch: rebuilds every disabled non-clustered index (active)
// or disables every enabled one.
void ActivateMsIndexes(TUniConnection* c, bool active);
// Under the SQL-wait cursor: "ENABLE TRIGGER ALL ON DATABASE;" or "DISABLE ...".
void ActivateMsTriggers(TUniConnection* c, bool active);
// In a transaction guard: true when no row came back. A failing test gives false (not
// empty); names that are not plain are refused all the same.
bool IsMsTableEmpty(TUniConnection* c, const UnicodeString& table);
bool IsMsTableEmpty(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField,
                    bool skipSpecialKeys);
// In a transaction guard; 0 when no row came back.
int64_t CountMsTable(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField,
                     bool skipSpecialKeys);
// Deletes in batches of 100,000 rows, each committed, while the table tests not empty. A
// failing emptiness test, and a batch that deletes nothing from a table still not empty, end
// with the error; batches committed before stay deleted.
void ClearMsTable(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField, bool skipSpecialKeys);

// Test hook: receives every call of the functions above as one line, "ActivateFbIndexes(false)",
// "ClearMsTable(T, ID, true)", with the connection; its result is the function's (a boolean or
// an integer; ignored by the others). What it raises, the function raises. Null removes it.
using TMaintenanceRecorder = std::function<System::Variant(TUniConnection* c, const UnicodeString& call)>;
void SetMaintenanceRecorder(TMaintenanceRecorder recorder);
// The recorder's answer when one is installed (it took the call), else nothing.
std::optional<System::Variant> RecordMaintenanceCall(TUniConnection* c, const UnicodeString& call);

// Shared by the Firebird and MS SQL Server functions: the call line of a table function,
// "Name(table, keyField, skipSpecialKeys)", and the check of the names it puts into statements.
UnicodeString MaintenanceTableCall(const char16_t* name, const UnicodeString& table, const UnicodeString& keyField,
                                   bool skipSpecialKeys);
void CheckMaintenanceTableNames(const UnicodeString& table, const UnicodeString& keyField, bool skipSpecialKeys);
// The first column of the count statement's row (0 without a row), read in a transaction of
// its own.
int64_t CountInOwnTransaction(TUniConnection* c, const UnicodeString& countSql);

}  // namespace UDAC
