// The tester database document: node list, attributes, length checks and encoding.
#include "export/Quorv_m_export.h"

namespace QUORV_M {

CSelectionLists CExport::BuildSelectionLists(CDatabaseObject&) { return {}; }
XML::CNodes CExport::BuildNodeList(CDatabaseObject&, const CSelectionLists&) { return {}; }
XML::CAttributes CExport::BuildNodeAttributes(int, CStr_DBBase*) { return {}; }
void CExport::CheckTextLengths(CStr_DBBase*, const UnicodeString&) {}
AnsiString CExport::WriteDocument(XML::TDLG_XMLReadWriter&, const XML::CNodes&) { return {}; }

}  // namespace QUORV_M
