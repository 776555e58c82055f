// The connection a dataset works on.
#pragma once

#include "platform/data/Data_uni.h"

namespace DB {

// The connection of a UniDAC dataset or a virtual query; null for any other dataset and for
// null.
Uni::TUniConnection* GetConnection(Data::Db::TDataSet* dataSet);

}  // namespace DB
