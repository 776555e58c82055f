// The second option set of the library's data grids (Options2), flag n in bit n.
#pragma once

#include "platform/rtl/Rtl_set.h"

enum EDBGridOption2 {
  kDG_RestoreAllowed,
  kDG_Find,
  kDG_Sorting,
  kDG_SortingGrouped,
  kDG_KeepCursor,
  kDG_FilterKeepCursor,
  kDG_Append,
  kDG_Insert,
  kDG_Delete,
  kDG_RightMouseButton,
  kDG_DG_CutCopyPaste,
  kDG_DG_SetColValues,
  kDG_Unite,
  kDG_DG_ConfirmSetColValues,
  kDG_DG_EditPopup,
  kDG_RowMoving,
  kDG_EditColumnsDef,
  kDK_UpdateScrollBarWorkaround
};

using EDBGridOptions2 = System::Set<EDBGridOption2, kDG_RestoreAllowed, kDK_UpdateScrollBarWorkaround>;

namespace DB {

// The value of a new grid's Options2 as a number.
constexpr int kDefaultDBGridOptions2 = 66025;

inline EDBGridOptions2 DefaultDBGridOptions2() { return EDBGridOptions2::FromInt(kDefaultDBGridOptions2); }

}  // namespace DB
