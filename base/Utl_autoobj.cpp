/*
 * Drops references and deletes the object through its virtual destructor at zero.
 */
#include "base/Utl_autoobj.h"

namespace UTL {

AAutoObj::~AAutoObj() = default;

void AAutoObj::Release() {
  if (--fRefCount == 0) delete this;
}

MAutoObj::~MAutoObj() = default;

}  // namespace UTL
