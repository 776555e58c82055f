#include "tester/xml/Str_selectionlists.h"

namespace QUORV_M {

CStr_LISTITEM::~CStr_LISTITEM() = default;

}  // namespace QUORV_M
