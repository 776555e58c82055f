#include "base/Utl_sv_simplevector.h"

namespace UTL {

// The instances of the base layer.
template class GSimpleVector<bool>;
template class GSimpleVector<int>;
template class GSimpleVector<long long>;
template class GSimpleVector<double>;

}  // namespace UTL
