// Helpers around host records and files: the add-in's entry in the lookup of standard
// measurings, the definition list, results by moment and the host's cancel option.
#pragma once

#include <utility>
#include <vector>

#include "import/database/Qm_resultparameter.h"
#include "platform/Platform.h"
#include "tester/files/Qm_jsonlist.h"
#include "tester/xml/Xml_node.h"

namespace QUORV_M {

using System::AnsiString;
using System::TDateTime;
using System::UnicodeString;

// The insert of one LU_EI_STD_MEASURING row as a statement text (the host's ExecSQL takes
// no parameters): texts are SQL literals with their quotes doubled.
UnicodeString BuildStdMeasuringInsertSql(int id, const UnicodeString& dsgn, const UnicodeString& groupDsgn,
                                         const UnicodeString& acronym, const UnicodeString& unit, bool custom,
                                         int valueType);

// Copies the add-in's "Data/Def.json" to the temporary folder and loads the copy. False, and
// the target unchanged, when there is no copy or the copy does not load.
bool LoadDefinitionList(CDefList& target);
void CopyDefinitionMaps(const CJsonList& list, CDefList& target);

using ResultAt = std::pair<CEI_TRI_ResultWithParameter, int>;
// The results whose F_DATE + F_TIME equals the moment, with their index, in list order.
std::vector<ResultAt> FindResultsByDate(std::vector<CEI_TRI_ResultWithParameter> results, TDateTime moment);
// True when the first result's moment is later than the second's.
bool IsLaterResult(CEI_TRI_ResultWithParameter a, CEI_TRI_ResultWithParameter b);

// qh.ini [OPTIONS] ShowWarningAfterCancel is "TRUE" (blanks and case ignored).
bool ShowWarningAfterCancel();
UnicodeString GetUserIniFolder();

// The value of the first attribute of that exact name; empty when there is none.
AnsiString GetAttributeValue(const UnicodeString& name, const XML::CAttributes& attributes);

}  // namespace QUORV_M
