/*
 * Stores a node's type code and parent pointer; the parent is not told.
 */
#include "tester/model/Str_dbbase.h"

namespace QUORV_M {

CStr_Base::~CStr_Base() = default;

CStr_DBBase::CStr_DBBase(int32_t type, CStr_DBBase* parentNode) : typeCode(type), parent(parentNode) {}

CStr_DBBase::~CStr_DBBase() = default;

}  // namespace QUORV_M
