// Dataset accessors: what the library's queries know, asked of any dataset.
#pragma once

#include "platform/data/Data_db.h"

namespace DB {

class ASQLSelectBuilder;

// The select builder of a library query; null for any other dataset.
ASQLSelectBuilder* GetSQLBuilder(Data::Db::TDataSet* ds);
// The number of records: a library query counts them in the database; any other dataset
// gives its RecordCount.
int CountRecords(Data::Db::TDataSet* ds);
// The records a library query has fetched so far; any other dataset gives its RecordCount.
int FetchedRecordCount(Data::Db::TDataSet* ds);

}  // namespace DB
