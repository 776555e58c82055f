/*
 * Compiles GAutoObjVector's members for AAutoObj pointers, which must offer Retain and Release.
 */
#include "base/Utl_sv_autoobjvector.h"

#include "base/Utl_autoobj.h"

namespace UTL {

template class GAutoObjVector<AAutoObj*>;

}  // namespace UTL
