// The installations of the host into the export database.
#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/dialogs/U_QUORVM_ChoiseForExport.h"
#include "addin/dialogs/U_QUORVM_ExportChoice.h"
#include "addin/dialogs/U_QUORVM_ExportFilter.h"
#include "addin/dialogs/U_QUORVM_ImportInfo.h"
#include "export/Quorv_m_export.h"
#include "tester/model/Str_database.h"
#include "tester/model/Str_nodes.h"
#include "ui/draw/Btl_msgbox.h"
#include "export/Qm_exportbox.h"

namespace QUORV_M {

namespace {

using namespace ExportBox;

constexpr int kIDS_NoInstallations = 300001300;
constexpr int kIDS_CountOne = 300030200;
constexpr int kIDS_CountManyHead = 300030201;
constexpr int kIDS_CountManyTail = 300030202;

// Installations (host table 244).
constexpr QHRO::EClass kFacilityClass = QHRO::EClass(244);

// A missing container counts as empty, so callers need no null check of their own.
int CountOf(AW::CRoContainer* list) { return list ? list->GetCount() : 0; }

}  // namespace

// Returns false when the export is to stop: no records, a cancelled dialog or an error. A walk
// that added nothing still returns true after its finish page, so callers who need to know must
// look at CollectedCount. Nodes made before a stop stay in the database.
bool CExport::CollectInstallations(CDatabaseObject& database) {
  HistoryDone.clear();
  CIniFile settings;

  const int records = GetRecordCount(kFacilityClass, 1);
  if (records == 0) {
    BTL::MessageBox1(T(kIDS_NoInstallations), kMbOkInformation);
    return false;
  }
  // The count page belongs to the full export. For a partial export the user is asked after the
  // walk, because the filter works on the filled database.
  if (!settings.FExportPartOfFacility) {
    const UnicodeString page =
        records == 1 ? T(kIDS_CountOne) : T(kIDS_CountManyHead) + IntToStr(records) + T(kIDS_CountManyTail);
    AWE::GAuto_FormPtr<TDLG_ImportInfo> info(false);
    if (!info->ExecuteNextCancel(page)) return false;
  }

  // Reset after the early returns above, so a cancel on the count page leaves the values of the
  // previous run.
  FacilityNo = UnicodeString();
  FacilityName = UnicodeString();
  FacilityId = 0;
  CollectedCount = 0;

  bool result = true;
  try {
    {
      // The inner block ends the cursor's life before any of the dialogs below opens, and also
      // when an exception leaves the loop.
      AW::CRoCursor cursor(this, kFacilityClass);
      cursor.Open1(1, true);
      Progress->PrepareExport(cursor.CountRecords());
      Progress->Start();
      while (!cursor.isEof()) {
        auto* facility = dynamic_cast<QHRO::AwCEI_Facility*>(cursor.getCurRecord());
        if (facility) {
          // Set before the installation is added, so after the walk these fields describe the last
          // one visited, even if it was not counted.
          FacilityNo = UnicodeString(facility->GetF_NO());
          FacilityName = UnicodeString(facility->GetF_DSGN());
          FacilityId = facility->GetK_ID();
        }
        // A null facility from the cast above is refused here. The bar advances for counted
        // installations, whereas its range covers all records.
        if (AddInstallation(facility, database)) {
          ++CollectedCount;
          Progress->Step();
        }
        cursor.Next();
      }
      cursor.Close();
    }
    Progress->Stop();

    if (CollectedCount == 0) {
      AWE::GAuto_FormPtr<TDLG_ImportInfo> info(false);
      info->ShowFinish(T(kIDS_ExportNothingAdded));
      return true;
    }
    if (settings.FExportPartOfFacility) {
      int scope = 0;
      {
        // The block closes the first dialog before the second opens; the chosen scope is passed on
        // to the filter.
        AWE::GAuto_FormPtr<TTDLG_ExportChoice> choice(false);
        if (!choice->Execute(scope)) return false;
      }
      AWE::GAuto_FormPtr<TTDLG_ExportFilter> filter(false);
      if (!filter->Execute(scope, &database)) return false;
    }
    if (!MissingParameters.empty()) result = CompleteMissingParameters(database);
  } catch (EProgressException) {
    // A cancel in the progress form ends without a message, unlike kEndOfExport below.
    Progress->Stop();
    return false;
  } catch (const Exception& e) {
    Progress->Stop();
    // kEndOfExport is a marker, thrown when the user stops at one of the tree questions. It is
    // replaced by the catalogue text and not shown itself.
    if (e.Message == kEndOfExport)
      BTL::MessageBox1(T(kIDS_ExportCancelled), kMbOkInformation);
    else if (!e.Message.IsEmpty())
      // An error that ends the collection (a host error, a history entry that could not be
      // made) is shown, so the user learns why the export stopped.
      BTL::MessageBox1(e.Message, kMbOkWarning);
    return false;
  } catch (...) {
    Progress->Stop();
    return false;
  }
  return result;
}

bool CExport::AddInstallation(QHRO::AwCEI_Facility* facility, CDatabaseObject& database) {
  if (!facility) return false;
  QHRO::AwCCustomer* customer = facility->GetObject0();
  if (!customer) return false;

  CStr_DBBase* customerNode = GetCustomerNode(customer, database);
  CIniFile settings;
  const AnsiString number = facility->GetF_NO();
  const AnsiString designation = facility->GetF_DSGN();
  AnsiString id, txt;
  // The name is assigned after the number and wins if both aim at the same field. With 0 and 1 the
  // id is the name and the number is dropped; with 1 and 0 the txt is the number and the name is
  // left out.
  if (settings.FImportExportNoAs == 0) id = number;
  if (settings.FImportExportNoAs == 1) txt = number;
  if (settings.FImportExportNameAs == 1) id = designation;
  if (settings.FImportExportNameAs == 2) txt = designation;

  auto* installation = new CStr_BUILDING(customerNode);
  installation->dbno = AnsiString(IntToStr(facility->GetK_ID()));
  installation->id = id;
  installation->txt = txt;
  // Added before its trees so that it precedes its children. It stays even if the tree is missing
  // and the installation is therefore not counted.
  database.nodes.push_back(installation);

  return AddInstallationTrees(installation, facility->GetObject2(), database);
}

bool CExport::AddInstallationTrees(CStr_DBBase* installation, QHRO::AwCEI_FacilityTree* tree,
                                   CDatabaseObject& database) {
  if (!tree) return false;
  const bool q724 = IsQ724Family();
  QHRO::AwCEI_Distributors* cabinets = tree->GetContainer2();
  QHRO::AwCEI_EPB_Bars* bars = tree->GetContainer3();
  const bool hasCabinets = CountOf(cabinets) > 0;
  const bool hasBars = CountOf(bars) > 0;

  // The answer is kept in the object, so one question covers the later installations too.
  if (q724 && hasCabinets && hasBars && !TreeChoiceAsked) {
    AWE::GAuto_FormPtr<TDLG_ChoiseForExport> choice(false);
    if (!choice->Execute(TreeChoice)) throw Exception(kEndOfExport);
    TreeChoiceAsked = true;
  }
  // -1 means nobody was asked and allows both trees, 0 is the installation tree alone, 1 the
  // bonding tree alone, 2 both.
  const bool installationTree = TreeChoice == -1 || TreeChoice == 0 || TreeChoice == 2;
  const bool bondingTree = TreeChoice == -1 || TreeChoice == 1 || TreeChoice == 2;

  if (installationTree) AddDistributorTree(installation, cabinets, database);
  if (q724 && bondingTree) AddBondingTree(installation, bars, database);
  if (hasBars && bondingTree) {
    if (q724) {
      AddBondingTree(installation, bars, database);
    } else if (BTL::MessageBox1(T(kIDS_ExportBondingTree), kMbYesNoQuestion) == kIdYes) {
      // Yes stops the whole export; no goes on without this installation's bars.
      throw Exception(kEndOfExport);
    }
  }
  AddEquipment(installation, tree->GetContainer4(), database);
  return true;
}

void CExport::AddDistributorTree(CStr_DBBase* installation, QHRO::AwCEI_Distributors* list,
                                 CDatabaseObject& database) {
  if (!list) return;
  // Two passes over the sorted list: cabinets without a feeding circuit first, then the fed ones.
  // A fed cabinet hangs below a circuit of another cabinet, whose node has to exist by then, even
  // if the fed one sorts first.
  const std::vector<QHRO::AwCEI_Distributor*> cabinets = LoadSortedDistributors(list);
  for (QHRO::AwCEI_Distributor* cabinet : cabinets)
    if (cabinet && !cabinet->GetObject3()) BuildDistributorNode(installation, cabinet, database);
  for (QHRO::AwCEI_Distributor* cabinet : cabinets)
    if (cabinet && cabinet->GetObject3()) GetDistributorNode(cabinet, database);
}

}  // namespace QUORV_M
