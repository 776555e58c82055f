#include "base/Utl_stdvector.h"

namespace UTL {

template class GStdVector<int>;

}  // namespace UTL
