#include "db/datasets/Db_recordid.h"

#include "platform/rtl/Rtl_numbers.h"

namespace DB {

int64_t GetID(TField* field) { return field->AsLargeInt(); }

void SetID(TParam* param, int64_t id) { param->SetAsLargeInt(id); }

System::UnicodeString IDToStr(int64_t id) { return System::Sysutils::IntToStr(id); }

}  // namespace DB
