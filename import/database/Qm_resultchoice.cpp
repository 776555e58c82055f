#include "import/database/Qm_resultchoice.h"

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
  // The result filter dialog is not part of this build yet: every result is kept.
}

void SetResultChoice(CResultChoice choice) { Choice() = std::move(choice); }

}  // namespace QUORV_M
