// The MS SQL Server maintenance functions of Udac_maintenance.h.
#include "db/access/Udac_maintenance.h"
#include "db/access/Udac_sql.h"
#include "db/access/Udac_transaction.h"
#include "ui/forms/Btl_busyguards.h"

namespace UDAC {

using Data::Db::EDatabaseError;
using System::Classes::TStringList;

namespace {

UnicodeString B(bool v) { return v ? u"true" : u"false"; }

// The clause starts with a space because it is appended directly to the table name: "T" with "ID"
// gives "T where ID > 0 or ID < -1". Rows with a NULL key match neither comparison, so they are
// not counted either.
UnicodeString KeyFilter(const UnicodeString& keyField, bool skipSpecialKeys) {
  if (!skipSpecialKeys) return UnicodeString();
  return u" where " + keyField + u" > 0 or " + keyField + u" < -1";
}

// The lines go out together as one batch. The index script depends on that, since its variable
// @Script lives no longer than the batch that declares it. No transaction guard is opened here.
void ExecLines(TUniConnection* c, TStrings* lines) {
  CDSQL q(c);
  q.ExecSQL(lines);
}

// Names checked; errors reach the caller.
bool DoIsTableEmpty(TUniConnection* c, TStrings* lines) {
  CTransaction t(c, true);
  bool empty = true;
  {
    CCursor cursor(c);
    // A row that comes back means "not empty". An error leaves this function before the commit,
    // and the guard then rolls back.
    empty = !cursor.OpenSQL(lines);
  }
  t.Commit();
  return empty;
}

bool DoIsTableEmpty(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField,
                    bool skipSpecialKeys) {
  TStringList lines;
  lines.Add(u"select top 1 1 from " + table + KeyFilter(keyField, skipSpecialKeys));
  return DoIsTableEmpty(c, &lines);
}

// Errors of the test mean "not empty".
template <class F>
bool EmptyOrFalse(F test) {
  // The guard inside the test has already rolled back when the exception arrives here. Callers
  // check names before they come here, since a refused name would otherwise turn into a plain
  // false.
  try {
    return test();
  } catch (const System::Sysutils::Exception&) {
    return false;
  }
}

}  // namespace

void ActivateMsIndexes(TUniConnection* c, bool active) {
  if (RecordMaintenanceCall(c, u"ActivateMsIndexes(" + B(active) + u")")) return;
  BTL::CHourGlassCursorSQLWait cursor(true);
  TStringList lines;
  lines.Add(active ? u"-- Rebuild All Indices" : u"-- Disable All Indices");
  lines.Add(u"DECLARE @Script NVARCHAR(MAX)");
  lines.Add(u"DECLARE curIndices CURSOR FAST_FORWARD READ_ONLY FOR");
  // Each row of the cursor is a finished statement, such as ALTER INDEX [IX_A] ON [dbo].[T]
  // DISABLE. QUOTENAME brackets the catalogue names, so names with blanks or reserved words work
  // too.
  lines.Add(UnicodeString(
                u"    SELECT 'ALTER INDEX ' + QUOTENAME(indices.name) + ' ON ' + "
                u"QUOTENAME(SCHEMA_NAME(tableNames.schema_id))+'.'+ QUOTENAME(tableNames.name)") +
            (active ? u" + ' REBUILD'" : u" + ' DISABLE'"));
  lines.Add(u"    FROM");
  lines.Add(u"        sys.indexes indices  INNER JOIN ");
  lines.Add(u"        sys.tables tableNames ON indices.object_id = tableNames.object_id");
  lines.Add(u"    WHERE ");
  // Clustered indexes stay out: disabling one would make its table's data inaccessible.
  lines.Add(u"        indices.type_desc = 'NONCLUSTERED' AND ");
  lines.Add(u"        indices.name IS NOT NULL AND");
  // Only indexes not yet in the wanted state are picked, so a second call with the same value
  // finds nothing to do. REBUILD is also what enables a disabled index again.
  lines.Add(active ? u"        indices.is_disabled = 1;" : u"        indices.is_disabled = 0;");
  lines.Add(u"OPEN curIndices");
  lines.Add(u"FETCH NEXT FROM curIndices INTO @Script");
  lines.Add(u"WHILE @@FETCH_STATUS = 0");
  lines.Add(u"BEGIN");
  lines.Add(u"    PRINT @Script");
  lines.Add(u"    EXECUTE sp_executesql @Script ");
  lines.Add(u"");
  // Moves to the next row and refreshes @@FETCH_STATUS; without it the loop would run the same
  // statement without end.
  lines.Add(u"    FETCH NEXT FROM curIndices INTO @Script");
  lines.Add(u"END");
  lines.Add(u"CLOSE curIndices");
  lines.Add(u"DEALLOCATE curIndices");
  ExecLines(c, &lines);
}

void ActivateMsTriggers(TUniConnection* c, bool active) {
  if (RecordMaintenanceCall(c, u"ActivateMsTriggers(" + B(active) + u")")) return;
  BTL::CHourGlassCursorSQLWait cursor(true);
  TStringList lines;
  lines.Add(active ? u"ENABLE TRIGGER ALL ON DATABASE;" : u"DISABLE TRIGGER ALL ON DATABASE;");
  ExecLines(c, &lines);
}

bool IsMsTableEmpty(TUniConnection* c, const UnicodeString& table) {
  if (const auto v = RecordMaintenanceCall(c, u"IsMsTableEmpty(" + table + u")")) return bool(*v);
  CheckPlainSqlName(table);
  return EmptyOrFalse([&] {
    TStringList lines;
    lines.Add(u"select top 1 1 from");
    lines.Add(table);
    return DoIsTableEmpty(c, &lines);
  });
}

bool IsMsTableEmpty(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField,
                    bool skipSpecialKeys) {
  if (const auto v = RecordMaintenanceCall(c, MaintenanceTableCall(u"IsMsTableEmpty", table, keyField, skipSpecialKeys))) return bool(*v);
  CheckMaintenanceTableNames(table, keyField, skipSpecialKeys);
  return EmptyOrFalse([&] { return DoIsTableEmpty(c, table, keyField, skipSpecialKeys); });
}

int64_t CountMsTable(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField,
                     bool skipSpecialKeys) {
  if (const auto v = RecordMaintenanceCall(c, MaintenanceTableCall(u"CountMsTable", table, keyField, skipSpecialKeys))) return int64_t(*v);
  CheckMaintenanceTableNames(table, keyField, skipSpecialKeys);
  return CountInOwnTransaction(c, u"select count(*) from " + table + KeyFilter(keyField, skipSpecialKeys));
}

void ClearMsTable(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField, bool skipSpecialKeys) {
  if (RecordMaintenanceCall(c, MaintenanceTableCall(u"ClearMsTable", table, keyField, skipSpecialKeys))) return;
  CheckMaintenanceTableNames(table, keyField, skipSpecialKeys);
  TStringList lines;
  lines.Add(u"delete top( 100000 ) from");
  lines.Add(table);
  // This must select the same rows as KeyFilter. If it matched fewer, the test would still see
  // rows that no batch deletes, and the clear would end with the error below; if it matched more,
  // the kept keys 0 and -1 would be lost.
  if (skipSpecialKeys && !keyField.IsEmpty()) lines.Add(u" where " + keyField + u"< -1 or " + keyField + u"> 0");
  // The emptiness test's errors end the loop here: "not empty" would repeat it for ever.
  while (!DoIsTableEmpty(c, table, keyField, skipSpecialKeys)) {
    int deleted = 0;
    {
      CTransaction t(c, true);
      Uni::TUniSQL q(nullptr);
      q.SetConnection(c);
      q.SQL()->Assign(&lines);
      q.Execute();
      // Read while the statement object still exists; the check after the block needs the number.
      deleted = q.RowsAffected();
      t.Commit();
    }
    // A short batch is normal: 250,000 rows go as 100,000, 100,000 and 50,000, and the next test
    // ends the loop. Only a batch of zero stops with an error, raised after its transaction has
    // been closed.
    if (deleted == 0)
      throw EDatabaseError(u"Table " + table + u" cannot be cleared: no row deleted, rows remain");
  }
}

}  // namespace UDAC
