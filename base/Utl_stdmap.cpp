/*
 * Compiles the int-to-int map's members and holds CIntToIntMap's destructor.
 */
#include "base/Utl_stdmap.h"

namespace UTL {

template class GStdMap<int, int>;

CIntToIntMap::~CIntToIntMap() = default;

}  // namespace UTL
