#include "db/datasets/Db_recordid.h"

namespace DB {

int64_t GetID(TField* field) { return field->AsLargeInt(); }

void SetID(TParam* param, int64_t id) { param->SetAsLargeInt(id); }

}  // namespace DB
