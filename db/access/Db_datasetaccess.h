// Dataset accessors: what the library's queries know, asked of any dataset. A library query
// is a UDAC::TDB_Query (a real query too), a virtual query a DB::TDB_VirtualQuery; anything
// else gets the neutral answer. GetConnection is in Db_connection.h, FetchCanceled with the
// query (Udac_query.h).
#pragma once

#include "db/access/Db_connection.h"
#include "db/datasets/Db_fieldutils.h"
#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_closure.h"

namespace RO {
class ADatabase;
}

namespace DB {

class ASQLSelectBuilder;

// The record class number, the field and the information to fill.
using TRoFieldInfoGetter = System::TClosure<void(int classNo, Data::Db::TField* field, CFieldInfo& info)>;

// The select builder of a library query, or of a dataset with a query interface object (a
// virtual query); null for any other dataset.
ASQLSelectBuilder* GetSQLBuilder(Data::Db::TDataSet* ds);
// Real and virtual queries: their record-object database and class number; null and -1
// for anything else.
RO::ADatabase* GetRoDB(Data::Db::TDataSet* ds);
int GetClassNo(Data::Db::TDataSet* ds);
// Real and virtual queries only; nothing for others.
void SetDataSetRoInfo(Data::Db::TDataSet* ds, RO::ADatabase* db, int classNo);
void SetClassNo(Data::Db::TDataSet* ds, int classNo);
void SetRoFieldInfoGetter(Data::Db::TDataSet* ds, TRoFieldInfoGetter getter);
// The WHERE text of a library or virtual query; empty otherwise.
System::UnicodeString GetSelectFilter(Data::Db::TDataSet* ds);
// Library and virtual queries: filter and both primary filters emptied in one change, the
// change's result. Any other dataset: its filter emptied and switched off; true when it had
// been switched on.
bool ClearFilter(Data::Db::TDataSet* ds, bool keepPosition);
// Library and virtual queries re-read the current record; any other dataset is refreshed.
void RefreshCurrRec(Data::Db::TDataSet* ds);
// The number of records: a real or virtual query counts them in the database; any other
// dataset (a plain library query too) gives its RecordCount.
int CountRecords(Data::Db::TDataSet* ds);
// The records a library or virtual query has fetched so far; any other dataset gives its
// RecordCount.
int FetchedRecordCount(Data::Db::TDataSet* ds);
// Whether fetching a library query shows a progress dialog; nothing for others.
void ShowFetchProgressDialog(Data::Db::TDataSet* ds, bool show);

}  // namespace DB
