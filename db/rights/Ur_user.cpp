#include "db/rights/Ur_user.h"

namespace UR {

CUrUser& CUrUser::CurUser() {
  static CUrUser user;
  return user;
}

}  // namespace UR
