// Dataset accessors: what the library's queries know, asked of any dataset.
#pragma once

#include "platform/data/Data_db.h"

namespace DB {

class ASQLSelectBuilder;

// The select builder of a library query or virtual query; null for any other dataset.
ASQLSelectBuilder* GetSQLBuilder(Data::Db::TDataSet* ds);
// The number of records: a real or virtual query counts them in the database; any other
// dataset (a plain library query too) gives its RecordCount.
int CountRecords(Data::Db::TDataSet* ds);
// The records a library or virtual query has fetched so far; any other dataset gives its
// RecordCount.
int FetchedRecordCount(Data::Db::TDataSet* ds);

}  // namespace DB
