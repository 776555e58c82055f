#include "export/Qm_selectionlist.h"

namespace QUORV_M {

CExportSelectionList::CExportSelectionList() : QHRO::AwCDatabase(0) {}
CExportSelectionList::~CExportSelectionList() = default;

bool CExportSelectionList::Build(CDatabaseObject&, const AnsiString&) { return false; }
bool CExportSelectionList::BuildRcdLists(CDatabaseObject&) { return false; }
bool CExportSelectionList::BuildBreakerLists(CDatabaseObject&) { return false; }
bool CExportSelectionList::BuildCableLists(CDatabaseObject&) { return false; }
bool CExportSelectionList::BuildEquipmentTypeList(CDatabaseObject&) { return false; }
bool CExportSelectionList::BuildLocationList(CDatabaseObject&) { return false; }
bool CExportSelectionList::FinishList(CSelectionList&, CDatabaseObject&) { return false; }
std::vector<CListItem> CExportSelectionList::CollectUsedItems(const AnsiString&, CDatabaseObject&) { return {}; }
bool CExportSelectionList::ContainsText(const std::vector<CListItem>&, const AnsiString&) { return false; }
AnsiString CExportSelectionList::RcdTypeText(int) { return {}; }
AnsiString CExportSelectionList::RcdCharacteristicText(int) { return {}; }
AnsiString CExportSelectionList::ThreeDigitId(int) { return {}; }
AnsiString CExportSelectionList::WithoutAmpere(const AnsiString& text) { return text; }
AnsiString CExportSelectionList::WithoutMilliAmpere(const AnsiString& text) { return text; }

}  // namespace QUORV_M
