// ":NAME" parameters of SQL texts, as the Uni components bind them.
#pragma once

#include <vector>

#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_strings.h"

namespace Uni {

// The text with "?" in place of each ":NAME" and the name of each "?", in order. Quoted
// texts, quoted names and comments are left alone; "::" stays as it is.
PLATFORM_API void ParseParameters(const System::UnicodeString& sql, System::UnicodeString& positional,
                                  std::vector<System::UnicodeString>& slots);

// The values of the named parameters, one per slot (Null for a null parameter); EUniError
// when a name has no parameter.
PLATFORM_API std::vector<System::Variant> SlotValues(const std::vector<System::UnicodeString>& slots,
                                                     Data::Db::TParams* params);

// Fills a new parameter list with one parameter per name of the slots (in order, once
// each), keeping the type, kind and value of the names `old` has.
PLATFORM_API void FillParams(Data::Db::TParams& fresh, const std::vector<System::UnicodeString>& slots,
                             const Data::Db::TParams* old);

}  // namespace Uni
