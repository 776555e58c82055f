#include "db/filter/Db_filterexpression_types.h"

namespace DB {

System::UnicodeString GetFilterConType(EFilterConditionType) { return {}; }
EFilterConditionType GetFilterConType(const System::UnicodeString&) { return EFilterConditionType::Invalid; }
System::UnicodeString GetFilterCompareOp(EFilterCompareOp) { return {}; }
EFilterCompareOp GetFilterCompareOp(const System::UnicodeString&) { return EFilterCompareOp::Invalid; }

}  // namespace DB
