#include "base/Btl_pascalobject.h"

namespace BTL {

// The holders the library itself uses.
template class GBasePascalObject<System::Classes::TFileStream>;
template class GBasePascalObject<System::Classes::TMemoryStream>;
template class GBasePascalObject<System::Classes::TStringStream>;
template class GPascalObject<System::Classes::TStringList>;
template class GAutoPascalObject<System::Classes::TStringList>;

}  // namespace BTL
