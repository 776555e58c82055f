// Short helpers around a query component: statements run through an existing query, tables
// read into lists, refreshing, and bringing a dataset out of edit state. UDAC works on the
// platform's query, DB on the library's query and on any dataset, by the same rules.
// Errors of the platform reach the caller unchanged.
#pragma once

#include "base/Btl_str_ci64strmap.h"
#include "platform/data/Data_uniquery.h"

namespace UDAC {

class TDB_Query;

using System::UnicodeString;
using System::Classes::TStrings;
using Uni::TCustomUniDataSet;
using Uni::TUniQuery;

// Nothing for a null query or an empty text; otherwise the query is closed and runs the
// text as the one line of its SQL.
void ExecSQL(TUniQuery* query, const UnicodeString& sql);
// Nothing for a null query or no lines; otherwise the lines run as one statement.
void ExecSQL(TUniQuery* query, TStrings* lines);
// Each line a statement of its own, in order; the first error stops the rest.
void ExecSQLs(TUniQuery* query, TStrings* lines);
// Opens the text as the one line of the SQL; true when a record came. False for a null
// query or an empty text. The flag changes nothing.
bool OpenSQL(TUniQuery* query, const UnicodeString& sql, bool forUpdate);
bool OpenSQL(TUniQuery* query, TStrings* lines, bool forUpdate);
// "select * from " table [" order by " orderBy] [" for update "]. Table and ordering must be
// plain names (the ordering a list with asc/desc), else EDatabaseError before anything runs.
bool OpenSQL(TUniQuery* query, const UnicodeString& table, const UnicodeString& orderBy, bool forUpdate);

// In edit or insert state: posted, also when nothing changed.
void Post(TCustomUniDataSet* ds);
// In edit or insert state: cancelled.
void Cancel(TCustomUniDataSet* ds);

}  // namespace UDAC

namespace DB {

using Data::Db::TDataSet;
using System::UnicodeString;
using System::Classes::TStrings;
using UDAC::TDB_Query;

void ExecSQL(TDB_Query* query, const UnicodeString& sql);
void ExecSQL(TDB_Query* query, TStrings* lines);
void ExecSQLs(TDB_Query* query, TStrings* lines);
bool OpenSQL(TDB_Query* query, const UnicodeString& sql, bool forUpdate);
bool OpenSQL(TDB_Query* query, TStrings* lines, bool forUpdate);
bool OpenSQL(TDB_Query* query, const UnicodeString& table, const UnicodeString& orderBy, bool forUpdate);
// The query closed; table, select list, filter and sorting set in one builder bracket
// (filter and sorting count only while SQL_Filtered / SQL_Sorted are on); opened. True when
// a record came.
bool OpenSQL(TDB_Query* query, const UnicodeString& table, const UnicodeString& select, const UnicodeString& filter,
             const UnicodeString& sorting, bool forUpdate);

// The map filled with (ID, text) of the table's records in ID order; cleared when there are
// none. Names must be plain. The map's count.
int GetSQLValues(TDB_Query* query, BTL::CI64StrMap* map, const UnicodeString& table, const UnicodeString& textField,
                 const UnicodeString& idField);
// The list cleared and filled with the texts of textField, ordered by idField unless it is
// empty. An integer idField gives each line its 64-bit value as the object, any other none.
// Names must be plain. The list's count.
int GetSQLValues(TDB_Query* query, TStrings* list, const UnicodeString& table, const UnicodeString& textField,
                 const UnicodeString& idField);

// A TDB_Query or a virtual query (told by its interface object).
bool IsLibraryQuery(TDataSet* ds);
// Refresh() of an active dataset.
void Refresh(TDataSet* ds);
// An active library query: the datasets of its lookup fields refreshed, then the query;
// true. Anything else: false. The flag changes nothing.
bool RefreshQuery(TDataSet* ds, bool flag);
// RefreshQuery, else Refresh() of an active dataset.
void RefreshDataSet(TDataSet* ds, bool flag);
// A real query with cached updates: the updates applied and committed in a transaction of
// its connection, then the cache cleared. On failure the transaction is rolled back and the
// cache kept. Any other dataset: nothing.
void ApplyUpdates(TDataSet* ds);

// In edit or insert state: cancelled.
void Cancel(TDataSet* ds);
// An insert is posted; an edit is posted when the record was modified, cancelled when not.
void Post(TDataSet* ds);

}  // namespace DB
