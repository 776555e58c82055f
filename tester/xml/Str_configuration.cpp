#include "tester/xml/Str_configuration.h"

namespace QUORV_M {

CStr_PROFILES::~CStr_PROFILES() = default;

CStr_CULTURES::~CStr_CULTURES() = default;

}  // namespace QUORV_M
