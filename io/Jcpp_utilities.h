// Platform variants as jsoncpp values (field values of datasets written as JSON).
#pragma once

#include <json/json.h>

#include "platform/Platform.h"

namespace JCPP {

// By the type code without the array and by-reference flags: Empty and Null give null;
// Smallint, Integer and Byte an integer; LongWord and Int64 a 64-bit integer, UInt64 an
// unsigned one; Single, Double and Currency a real; texts a UTF-8 string; Boolean true or
// false; Decimal its value (an integer when it has no fraction, else a real). Dates,
// ShortInt, Word, arrays and every other type give null.
Json::Value VariantToJsonValue(const System::Variant& v);

}  // namespace JCPP
