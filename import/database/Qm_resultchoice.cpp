#include "import/database/Qm_resultchoice.h"

#include "addin/dialogs/Qm_dlg_resultfilter.h"
#include "host/awu/Awe_formcreator.h"

namespace QUORV_M {

namespace {

CResultChoice& Choice() {
  static CResultChoice choice;
  return choice;
}

}  // namespace

void ChooseResults(std::vector<CEI_TRI_ResultWithParameter>& results) {
  if (Choice()) {
    Choice()(results);
    return;
  }
  // The dialog gives back the ticked entries; after a failure it has warned and the list
  // is as it was, so every result is kept.
  AWE::GAuto_FormPtr<TDLG_ResultFilter> dialog(false);
  dialog->Execute(results);
}

void SetResultChoice(CResultChoice choice) { Choice() = std::move(choice); }

}  // namespace QUORV_M
