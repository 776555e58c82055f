/*
 * Instantiates the item container over deque and vector, compiling its members.
 */
#include "base/Btl_gitems.h"

#include <vector>

namespace BTL {

template class GItems<int, std::deque<int>>;
template class GItems<int, std::vector<int>>;

}  // namespace BTL
