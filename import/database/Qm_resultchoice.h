// The user's choice among the new measurement results of a building, before they are
// saved (the result filter dialog). The choice takes the entries out of the list and puts
// back the kept ones; a cancel leaves the list empty, a failure gives it back unchanged.
#pragma once

#include <functional>
#include <vector>

#include "import/database/Qm_resultparameter.h"

namespace QUORV_M {

using CResultChoice = std::function<void(std::vector<CEI_TRI_ResultWithParameter>& results)>;

void ChooseResults(std::vector<CEI_TRI_ResultWithParameter>& results);
// Tests put their own choice in place; an empty function restores the dialog.
void SetResultChoice(CResultChoice choice);

}  // namespace QUORV_M
