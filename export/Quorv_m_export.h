// Command 207: the host's installations sent to the tester as its database, with the
// selection lists (models outside the Q724 family) and the completion of values the tester
// needs. One object serves one run; user-interface thread only. Commands 208 and 209 have
// their own classes (Qm_export_testernames.h, Qm_mexport.h).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "addin/Qm_dlg_progressbar.h"
#include "export/Qm_export_testernames.h"
#include "export/Qm_mexport.h"
#include "export/Qm_missingparameter.h"
#include "export/Qm_selectionlist.h"
#include "host/awu/Awe_formcreator.h"
#include "host/records/Qhro_all.h"
#include "platform/Platform.h"
#include "tester/files/Qm_jsonlist.h"
#include "tester/xml/Xml_node.h"

namespace XML {
class TDLG_XMLReadWriter;
}

namespace QUORV_M {

using System::AnsiString;
using System::UnicodeString;

class CDatabaseObject;
class CDriver;
class CStr_DBBase;

// Texts of the export run.
constexpr int kIDS_ExportIntro = 300030206;       // introduction page
constexpr int kIDS_ExportCancelled = 300030207;   // "END_OF_EXPORT" reached the run
constexpr int kIDS_ExportFinished = 300030210;    // closing page
constexpr int kIDS_ExportIdTooLong = 300020025;   // "%XXXXX%" the list, "%YYY%" the limit
constexpr int kIDS_ExportTxtTooLong = 300020028;  // "%XXXXX%" the list
constexpr int kIDS_ExportBondingTree = 300020026;  // bonding tree not sent to this model
constexpr int kIDS_ExportWriteBack = 300020027;    // write completed values back?
constexpr int kIDS_ExportNothingAdded = 300030205;  // no installation could be added
constexpr int kIDS_ExportNoDefinitionList = 300030211;  // Def.json not loaded; the file follows
constexpr int kIDS_ExportFileNotWritten = 300030212;    // container not written; the file follows
// The message of the exception that a user cancel inside the export raises.
inline const char16_t* const kEndOfExport = u"END_OF_EXPORT";

// The questions about texts the tester cannot hold (the "id" limit 23 for the Q724 family,
// else 25); both are asked when both lists are filled. True when a Yes stops the export.
bool TooLongTextsStopExport(bool idTooLong, const UnicodeString& longIds, bool txtTooLong,
                            const UnicodeString& longTxts, bool q724);

class CExport : public QHRO::AwCDatabase {
 public:
  CExport();
  ~CExport() override;
  CExport(const CExport&) = delete;
  CExport& operator=(const CExport&) = delete;

  // The whole run; every outcome is shown to the user by the run itself.
  void Execute();
  // Loads the container and sends it with the test sequences; the flag is not used.
  bool SendExportFile(const UnicodeString& path, bool flag);
  // The identified tester is of the Q724 family.
  bool IsQ724Family() const;

  // --- installation collection ---
  bool CollectInstallations(CDatabaseObject& database);
  bool AddInstallation(QHRO::AwCEI_Facility* facility, CDatabaseObject& database);
  bool AddInstallationTrees(CStr_DBBase* installation, QHRO::AwCEI_FacilityTree* tree, CDatabaseObject& database);
  void AddDistributorTree(CStr_DBBase* installation, QHRO::AwCEI_Distributors* list, CDatabaseObject& database);

  // --- completion of missing values and write-back ---
  // The history question, then the settings dialog or the missing-parameter dialog; false
  // ends the export.
  bool CompleteMissingParameters(CDatabaseObject& database);
  void ApplyDialogParameters(CDatabaseObject& database);
  void ApplyStandardParameters(CDatabaseObject& database);
  // One node's completed values into its host record, in a host transaction of its own.
  void WriteBackNode(CStr_DBBase* node);

  // --- the document ---
  CSelectionLists BuildSelectionLists(CDatabaseObject& database);
  // The header, the lists (other models), DATABASE and one element per node; runs the
  // write-back of nodes with missing parameters when it is wanted.
  XML::CNodes BuildNodeList(CDatabaseObject& database, const CSelectionLists& lists);
  XML::CAttributes BuildNodeAttributes(int type, CStr_DBBase* node);
  void CheckTextLengths(CStr_DBBase* node, const UnicodeString& kindText);
  // The document's bytes: Windows-1252 text, or UTF-8 (Q724 family) with "mmÂ²" mended.
  // Empty when the engine wrote nothing.
  AnsiString WriteDocument(XML::TDLG_XMLReadWriter& engine, XML::CNodes nodes);

  // --- node builders ---
  CStr_DBBase* GetCustomerNode(QHRO::AwCCustomer* customer, CDatabaseObject& database);
  void AddBondingTree(CStr_DBBase* parent, QHRO::AwCEI_EPB_Bars* list, CDatabaseObject& database);
  void AddEquipment(CStr_DBBase* parent, QHRO::AwCEI_Equipments* list, CDatabaseObject& database);
  std::vector<QHRO::AwCEI_Distributor*> LoadSortedDistributors(QHRO::AwCEI_Distributors* list);
  std::vector<QHRO::AwCEI_EPB_Bar*> LoadSortedBondingBars(QHRO::AwCEI_EPB_Bars* list);
  std::vector<QHRO::AwCEI_EPB_Conductor*> LoadSortedBondingConductors(QHRO::AwCEI_EPB_Conductors* list);
  std::vector<QHRO::AwCEI_Equipment*> LoadSortedEquipment(QHRO::AwCEI_Equipments* list);
  std::vector<QHRO::AwCEI_RCD*> LoadSortedRcds(QHRO::AwCEI_RCDs* list);
  std::vector<QHRO::AwCEI_Circuit*> LoadSortedCircuits(QHRO::AwCEI_Circuits* list);
  CStr_DBBase* BuildDistributorNode(CStr_DBBase* parent, QHRO::AwCEI_Distributor* record, CDatabaseObject& database);
  CStr_DBBase* BuildRcdNode(CStr_DBBase* parent, QHRO::AwCEI_RCD* record, CDatabaseObject& database);
  CStr_DBBase* BuildCircuitNode(CStr_DBBase* parent, QHRO::AwCEI_Circuit* record, CDatabaseObject& database);
  CStr_DBBase* BuildEquipmentNode(CStr_DBBase* parent, QHRO::AwCEI_Equipment* record, CDatabaseObject& database);
  CStr_DBBase* BuildBondingBarNode(CStr_DBBase* parent, QHRO::AwCEI_EPB_Bar* record, CDatabaseObject& database);
  CStr_DBBase* BuildBondingConductorNode(CStr_DBBase* parent, QHRO::AwCEI_EPB_Conductor* record,
                                         CDatabaseObject& database);
  CStr_DBBase* GetDistributorNode(QHRO::AwCEI_Distributor* record, CDatabaseObject& database);
  CStr_DBBase* GetRcdNode(QHRO::AwCEI_RCD* record, CDatabaseObject& database);
  CStr_DBBase* GetCircuitNode(QHRO::AwCEI_Circuit* record, CDatabaseObject& database);
  CStr_DBBase* GetBondingBarNode(QHRO::AwCEI_EPB_Bar* record, CDatabaseObject& database);
  CStr_DBBase* GetBondingConductorNode(QHRO::AwCEI_EPB_Conductor* record, CDatabaseObject& database);
  void AddRcds(CStr_DBBase* cabinet, QHRO::AwCEI_RCDs* list, CDatabaseObject& database);
  void AddCircuits(CStr_DBBase* cabinet, QHRO::AwCEI_Circuits* list, CDatabaseObject& database);
  void AddBondingConductors(CStr_DBBase* bar, QHRO::AwCEI_EPB_Conductors* list, CDatabaseObject& database);
  bool IsRcdOfCircuitDistributor(QHRO::AwCEI_Circuit* circuit);

  // --- parameter values, missing parameters, history entry ---
  AnsiString AmpereText(const AnsiString& current);
  AnsiString MilliAmpereText(const AnsiString& current);
  AnsiString RcdKindText(const AnsiString& designation);
  AnsiString RcdTypeFromCode(int code, const AnsiString& comment);
  AnsiString TesterCharacteristic(const AnsiString& designation);
  // A type record's designation is the host's no-selection entry.
  bool IsNoneEntry(const AnsiString& designation);
  // The checks of an RCD, circuit or equipment node (Q724 family only): one record per
  // failing check in MissingParameters, the node's flag set.
  void RaiseMissingParameters(CStr_DBBase* node);
  // Clears the record caches first: the record passed in is freed and must not be used after.
  void AddHistoryEntry(QHRO::AwCEI_Facility* facility);
  void ReserveFreeTreeNo(QHRO::AwCEI_Facility* facility);
  bool TreeNoExists(const UnicodeString& number);
  QHRO::AwCEI_FacilityTree* LoadFacilityTree(__int64 id);
  void SaveFacility(QHRO::AwCEI_Facility* facility);

  // --- run state ---
  CDriver* Driver = nullptr;
  AWE::GAuto_FormPtr<TDLG_PROGRESSBAR> Progress{false};
  CDefList DefList;
  UnicodeString FacilityNo;
  UnicodeString FacilityName;
  int64_t FacilityId = 0;
  int32_t TreeChoice = -1;
  bool TreeChoiceAsked = false;
  std::vector<CMissingParameter> MissingParameters;
  bool WriteBackWanted = false;
  bool IdTooLong = false;
  bool TxtTooLong = false;
  UnicodeString LongIdList;
  UnicodeString LongTxtList;
  std::map<int64_t, int64_t> HistoryDone;
  // Installations added by the collection (the history question's singular or plural).
  int32_t CollectedCount = 0;

 private:
  // --- the run's steps (Execute reports what they raise) ---
  void RunSteps();
  // Nothing to send: the closing page 300030205 unless the collection has shown it.
  void ShowNothingToSend();

  // --- the document: the kind texts of the length lists, read once per object ---
  UnicodeString KindText(int id);
  std::map<int, UnicodeString> KindTexts;

  // --- node builders' own state ---
  // The settings a builder reads for each object (and a loader for each list).
  struct CNodeSettings {
    int assort = 0;  // "Befor Export assort objekt of tree"
    int noAs = 0;    // "Import-Export no as"
    int nameAs = 2;  // "Import-Export name as"
  };
  // The settings file's values, read again only when the file's stamp has changed (or the
  // file is too new for its stamp to tell).
  CNodeSettings ReadNodeSettings();
  struct CSettingsStamp {
    bool valid = false;
    UnicodeString file;
    bool exists = false;
    int64_t size = 0, inode = 0, modified = 0, changed = 0;  // times in ns
    bool operator==(const CSettingsStamp&) const = default;
  };
  CSettingsStamp FSettingsStamp;
  CNodeSettings FSettings;
  // The node of a record known to have none (the caller's lookup missed).
  CStr_DBBase* MakeDistributorNode(CStr_DBBase* parent, QHRO::AwCEI_Distributor* record, CDatabaseObject& database);
  CStr_DBBase* MakeRcdNode(CStr_DBBase* parent, QHRO::AwCEI_RCD* record, CDatabaseObject& database);
  CStr_DBBase* MakeCircuitNode(CStr_DBBase* parent, QHRO::AwCEI_Circuit* record, CDatabaseObject& database);
  CStr_DBBase* MakeBondingBarNode(CStr_DBBase* parent, QHRO::AwCEI_EPB_Bar* record, CDatabaseObject& database);
  CStr_DBBase* MakeBondingConductorNode(CStr_DBBase* parent, QHRO::AwCEI_EPB_Conductor* record,
                                        CDatabaseObject& database);
  // dbno, tree id, comment, id and txt of a tree part's node.
  void FillPartTexts(CStr_DBBase* node, QHRO::AwAEI_Object* record, const CNodeSettings& settings);
  // The first node of the type whose dbno is the key in decimal, or null.
  CStr_DBBase* FindNode(const CDatabaseObject& database, int type, __int64 key);
  // The index behind FindNode: (type code, dbno) to the first such node of the list. The
  // list's indexed part is compared with the record of it when an outer call of the
  // builders begins; inside one the list only grows by the builders' own nodes.
  struct CIndexedNode {
    CStr_DBBase* node;
    int32_t type;
    AnsiString dbno;
  };
  const CDatabaseObject* FIndexOf = nullptr;
  std::vector<CIndexedNode> FIndexed;
  std::map<std::pair<int32_t, AnsiString>, CStr_DBBase*> FIndex;
  int FCallDepth = 0;
  bool FIndexChecked = false;
  void SyncIndex(const CDatabaseObject& database);
  friend class CBuilderCall;
  // Records whose node a resolver is looking for (type code, K_ID) with the node count at
  // that moment: met again with no node added since, the record is on a cycle.
  std::map<std::pair<int32_t, int64_t>, size_t> FResolving;
  friend class CResolvingGuard;

  // --- parameter values: text 300000016 in capitals, read on the first test of a run ---
  UnicodeString NoneEntryText;
  bool NoneEntryTextRead = false;
};

}  // namespace QUORV_M
