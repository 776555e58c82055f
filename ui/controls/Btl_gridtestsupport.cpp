/*
 * Tests the key, then the exact shift set, and only then opens the dialog.
 */
#include "ui/controls/Btl_gridtestsupport.h"

#include "ui/forms/Btl_formcreators.h"
#include "ui/forms/Btl_stringgridviewdlg.h"

namespace BTL {

void ExecuteTestSupport(TStringGrid* grid, WORD& Key, TShiftState Shift) {
  if (Key != VK_F11) return;
  const TShiftState ctrl = TShiftState() << ssCtrl;
  bool onlyCurrentRow;
  if (Shift == ctrl) onlyCurrentRow = true;
  else if (Shift == (TShiftState() << ssCtrl << ssShift)) onlyCurrentRow = false;
  else return;
  // Zeroed through the reference before the dialog runs, so the key stays taken even if Execute
  // raises.
  Key = 0;
  GAuto_FormPtr<TBTL_StringGridViewDialog> dialog(false);
  dialog->Execute(grid, onlyCurrentRow);
}

}  // namespace BTL
