/*
 * Provides one shared CUrUser, built on first use, by reference.
 */
#include "db/access/Ur_user.h"

namespace UR {

CUrUser& CUrUser::CurUser() {
  static CUrUser user;
  return user;
}

}  // namespace UR
