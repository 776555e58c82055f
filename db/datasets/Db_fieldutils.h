// Field type tests.
#pragma once

#include "platform/data/Data_db.h"
#include "platform/data/Data_fields.h"

namespace DB {

// Small, plain, word, large, long-word and short integers (not auto-increment, not byte).
bool IsIntegerField(Data::Db::TFieldType type);
// The field's data type as above; false for null.
bool IsIntegerField(Data::Db::TField* field);

}  // namespace DB
