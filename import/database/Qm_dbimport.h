// The database import: writes one building of a tester document, with its customer,
// installation, test, structure objects and measurements, into the host database in one
// host transaction. One object serves one pass of the import command over several
// buildings; Import is called once per building.
// User-interface thread only: the progress form processes messages at every step.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "addin/Qm_dlg_progressbar.h"
#include "addin/Qm_inifile.h"
#include "host/awu/Awe_formcreator.h"
#include "host/records/Qhro_all.h"
#include "import/database/Qm_filterobject.h"
#include "import/database/Qm_resultparameter.h"
#include "tester/model/Str_document.h"
#include "tester/xml/Str_testdevice.h"

namespace QUORV_M {

using System::AnsiString;
using System::TDateTime;
using System::UnicodeString;

class CMeasurementObject;
class CStr_REPORT;

// One entry of the summary shown after an import.
class CFinalInfo {
 public:
  CFinalInfo() = default;
  CFinalInfo(const CFinalInfo&) = default;
  CFinalInfo& operator=(const CFinalInfo&) = default;
  ~CFinalInfo();

  UnicodeString text;
  bool isNew = false;  // the record it names was created by this import
};

// Slots of CDBImport::saveModes, one per kind of record written.
enum ESaveModeSlot : int32_t {
  kSlotFacility = 0,
  kSlotCustomer = 2,
  kSlotCircuit = 3,
  kSlotDistributor = 4,
  kSlotRCD = 5,
  kSlotBondingConductor = 6,
  kSlotBondingBar = 7,
  kSlotEquipment = 8,
  kSlotLocation = 9,
  kSlotDistributorType = 10,
  kSlotEquipmentType = 11,
  kSlotOCPCategory = 12,
  kSlotBondingConductorType = 13,
  kSlotRCDType = 14,
  kSlotOCPType = 15,
  kSlotCableType = 16,
  kSlotOCPCharacteristic = 17,
  kSlotTestReport = 18,
  kSlotDueDate = 19,
};

// Save modes handed to the record writers.
enum ESaveMode : int32_t { kSaveNone = 0, kSaveEdit = 1, kSaveCreate = 2 };

// Text of the Exception that ends a numbering loop whose host number did not change.
constexpr int kIDS_NumberNotAdvanced = 700020290;
// Raises that Exception (or the text of messageId) when the host gave the same number twice
// in a row (its counter was not stored), so the loop cannot run forever.
void CheckNumberAdvanced(const UnicodeString& previous, const UnicodeString& number,
                         int messageId = kIDS_NumberNotAdvanced);

// The tree number of a new test, shared by the import's new test and the export's history
// entry: the installation's tree counter counted up (the installation saved by `save` after
// each step) until the number the host generates for it (kind 0) names no tree (`exists`),
// then set back by one and saved, so that the host's next tree copy takes that number.
// The free number; CheckNumberAdvanced's Exception (messageId) when the number stands still.
UnicodeString ReserveTreeNumber(AW::CRoDatabase& database, QHRO::AwCEI_Facility* facility,
                                const std::function<void()>& save,
                                const std::function<bool(const UnicodeString&)>& exists,
                                int messageId = kIDS_NumberNotAdvanced);

// A facility tree with that number (field 3) exists.
bool FacilityTreeNumberExists(AW::CRoDatabase& database, const UnicodeString& number);
// The facility tree with that key; null when there is none or the host reports an error.
QHRO::AwCEI_FacilityTree* LoadFacilityTreeById(AW::CRoDatabase& database, __int64 id);

class CDBImport : public QHRO::AwCDatabase {
 public:
  CDBImport();
  ~CDBImport() override;
  CDBImport(const CDBImport&) = delete;
  CDBImport& operator=(const CDBImport&) = delete;

  // One building in one host transaction. True when committed (also with nothing written),
  // false when refused, rolled back or cancelled. An exception outside the Exception family
  // that the host did not report leaves after the rollback.
  bool Import(CDatabaseObject& database, const CFilterObject& filter, const CStr_TESTDEVICE& testDevice);

  // --- frame ---
  // The three summary lines of the building.
  void AddSummaryLines();
  // Tells the host to refresh the tables the import touches.
  void RefreshHost();
  // A refused edit: its table's no-edit text, shown once in one warning after the building.
  void NoteRefusedEdit(const UnicodeString& text);
  void ShowRefusedEdits();

  // --- customer and installation ---
  void ImportFacility(CDatabaseObject& database);
  QHRO::AwCEI_Facility* GetFacility();
  QHRO::AwCCustomer* GetCustomer();
  QHRO::AwCCustomer* FindCustomer(const UnicodeString& name, const UnicodeString& number);
  QHRO::AwCCustomer* SelectCustomer();
  QHRO::AwCEI_Facility* SelectFacility();
  QHRO::AwCEI_FacilityTree* NewTest(QHRO::AwCEI_Facility* facility);
  UnicodeString PrepareTreeNumber(QHRO::AwCEI_Facility* facility);  // the free number found
  bool TreeNumberExists(const UnicodeString& number);
  QHRO::AwCEI_FacilityTree* LoadFacilityTree(__int64 id);
  // The new-test-or-extension question: 0 new test, 1 extension, -1 closed.
  int32_t AskNewTest();

  // --- structure objects ---
  void ImportStructure(CDatabaseObject& database, QHRO::AwCEI_FacilityTree* tree, QHRO::AwCEI_Facility* facility);
  bool IsStructureNode(CStr_DBBase* node);
  bool IsInFilter(CStr_DBBase* node);
  void ImportNode(CDatabaseObject& database, CStr_DBBase* node, QHRO::AwCEI_Facility* facility,
                  QHRO::AwCEI_FacilityTree* tree);
  void MakeNumberUnique(CStr_DBBase* node);
  void ImportDistributor(CDatabaseObject& database, CStr_DBBase* node, QHRO::AwCEI_Facility* facility,
                         QHRO::AwCEI_FacilityTree* tree);
  void ImportRCD(CDatabaseObject& database, CStr_DBBase* node, QHRO::AwCEI_Facility* facility,
                 QHRO::AwCEI_FacilityTree* tree);
  void ImportCircuit(CDatabaseObject& database, CStr_DBBase* node, QHRO::AwCEI_Facility* facility,
                     QHRO::AwCEI_FacilityTree* tree);
  void ImportEquipment(CDatabaseObject& database, CStr_DBBase* node, QHRO::AwCEI_Facility* facility,
                       QHRO::AwCEI_FacilityTree* tree);
  void ImportBondingBar(CDatabaseObject& database, CStr_DBBase* node, QHRO::AwCEI_Facility* facility,
                        QHRO::AwCEI_FacilityTree* tree);
  void ImportBondingConductor(CDatabaseObject& database, CStr_DBBase* node, QHRO::AwCEI_Facility* facility,
                              QHRO::AwCEI_FacilityTree* tree);
  QHRO::AwCEI_Circuit* FindParentCircuit(CStr_DBBase* node, QHRO::AwCEI_FacilityTree* tree);
  QHRO::AwCEI_Distributor* FindParentDistributor(CStr_DBBase* node, QHRO::AwCEI_FacilityTree* tree);
  QHRO::AwCEI_RCD* FindParentRCD(CStr_DBBase* node, QHRO::AwCEI_FacilityTree* tree);
  QHRO::AwCEI_EPB_Conductor* FindParentBondingConductor(CStr_DBBase* node, QHRO::AwCEI_FacilityTree* tree);
  QHRO::AwCEI_EPB_Bar* FindParentBondingBar(CStr_DBBase* node, QHRO::AwCEI_FacilityTree* tree);
  void ShowRenamedNodes();

  // --- catalogue records ---
  QHRO::AwCEI_Location* GetLocationObject(const UnicodeString& text, QHRO::AwCEI_FacilityTree* tree,
                                          QHRO::AwCEI_Facility* facility);
  QHRO::AwCEI_DistributorType* GetDistributorTypeObject(const UnicodeString& text);
  QHRO::AwCEI_EquipmentType* GetEquipmentTypeObject(const UnicodeString& text);
  QHRO::AwCEI_EPB_ConductorType* GetBondingConductorTypeObject(const UnicodeString& text);
  QHRO::AwCEI_OCP_Category* GetOCPCategoryObject();
  QHRO::AwCEI_OCP_Type* GetBreakerObject(CStr_DBBase* node);
  QHRO::AwCEI_CableType* GetCableObject(CStr_DBBase* node, bool isEquipment);
  QHRO::AwCEI_RCD_Type* GetRCDTypeObject(CStr_DBBase* node);
  QHRO::AwCEI_RCD_Type* FindRCDType(const UnicodeString& designation, const UnicodeString& nominalCurrent,
                                    const UnicodeString& faultCurrent, int32_t typeIndex, bool delayed);
  QHRO::AwCEI_RCD_Type* CreateRCDType(const UnicodeString& designation, const UnicodeString& nominalCurrent,
                                      const UnicodeString& faultCurrent, int32_t typeIndex, bool delayed);
  int32_t RCDTypeIndex(UnicodeString& typeText);
  bool IsSelectiveRCD(const UnicodeString& text);

  // --- measurements and reports ---
  void ImportMeasurements(CDatabaseObject& database, QHRO::AwCEI_Facility* facility);
  bool HasMeasurementNodes(CDatabaseObject& database);
  bool IsMeasurementNode(CStr_DBBase* node);
  bool TestReportNoExists(const UnicodeString& number);
  void AddGeneralTest(QHRO::AwCEI_TestReport* report);
  void AddGeneralTestTasks(QHRO::AwCEI_TestReport* report);
  void AddGeneralTestSpecs(QHRO::AwCEI_TestReport* report, AW::ARoObject* task);
  void AddGeneralTestGroups(QHRO::AwCEI_TestReport* report, AW::ARoObject* testPlan);
  void AddGeneralTestSteps(QHRO::AwCEI_TestReport* report, QHRO::AwCEI_TRI_Group* group, AW::CRoContainer* steps);
  QHRO::AwCEI_TRI_Group* GetResultGroup(QHRO::AwCEI_TestReport* report, const UnicodeString& designation);
  void ImportMeasurementNodes(CDatabaseObject& database, QHRO::AwCEI_TestReport* report);
  void ImportMeasurementNode(CStr_DBBase* node, QHRO::AwCEI_TestReport* report);
  AW::ARoObject* FindHostObject(CStr_DBBase* node, QHRO::AwCEI_TestReport* report);
  void SetTesterNames(QHRO::AwCEI_TestReport* report);
  void ImportTestEquipment(QHRO::AwCEI_TestReport* report);
  QHRO::AwCTestEquipmentType* GetTestEquipmentType();
  void AddUsedTestEquipment(QHRO::AwCEI_TestReport* report, QHRO::AwCTestEquipmentType* type,
                            QHRO::AwCTestEquipment* device);
  UnicodeString GetFirmwareText();
  TDateTime CalcNextTestDate(QHRO::AwCEI_TestReport* report, QHRO::AwCEI_Facility* facility);
  void TruncateTestDates();

  // --- conversion of measurements and reports ---
  void ConvertMeasurement(CMeasurementObject* node, AW::ARoObject* hostObject, QHRO::AwCEI_TestReport* report);
  void ConvertResults(CMeasurementObject* node, AW::ARoObject* hostObject, QHRO::AwCEI_TestReport* report);
  void ConvertWaveSignals(CMeasurementObject* node, AW::ARoObject* hostObject, QHRO::AwCEI_TestReport* report);
  void ConvertVerifications(CMeasurementObject* node, AW::ARoObject* hostObject, QHRO::AwCEI_TestReport* report);
  void ImportReportNode(CStr_REPORT* node, AW::ARoObject* hostObject, QHRO::AwCEI_TestReport* report);
  void ConvertReport(CStr_REPORT* node, AW::ARoObject* hostObject, QHRO::AwCEI_TestReport* report);
  void ConvertDefect(CStr_REPORT* node, AW::ARoObject* hostObject, QHRO::AwCEI_TestReport* report);
  QHRO::AwCEI_Defect* GetDefect(const UnicodeString& text);
  QHRO::AwCEI_DefectGroup* GetDefectGroup();
  UnicodeString GetConductorText(CMeasurementObject* node);
  UnicodeString GetFactorText(CMeasurementObject* node);
  UnicodeString GetWaveText(CMeasurementObject* node);
  int32_t GetConductorCode(CMeasurementObject* node, int32_t defaultCode);
  int32_t GetFactorCode(CMeasurementObject* node);
  // The host's standard measuring code of a tester result; 0 when no rule gives one.
  static int32_t GetStdMeasuringCode(const UnicodeString& function, const UnicodeString& variable,
                                     int32_t factorCode, int32_t conductorCode);
  // The add-in settings of the measurement pass, read once per building.
  CIniFile& Settings();

  // --- members, in order ---
  CFilterObject filter;
  CStr_TESTDEVICE testDevice;
  std::vector<CStr_DBBase*> importedNodes;  // not owning
  int32_t measurementCounter = 0;
  int32_t reportCounter = 0;
  std::vector<UnicodeString> testerNames;
  int32_t overallResult = 0;
  bool newResultsWritten = false;
  TDateTime earliestDate = 0.0;
  TDateTime latestDate = 0.0;
  CFinalInfo facilityInfo;
  CFinalInfo testInfo;
  CFinalInfo reportInfo;
  bool noMeasurements = false;
  bool updateDetails = false;
  int32_t currentNodeIndex = 0;
  std::map<UnicodeString, UnicodeString> waveSignalsSeen;
  std::vector<UnicodeString> summaryLines;
  std::vector<CEI_TRI_ResultWithParameter> resultsToSave;
  std::array<int32_t, 20> saveModes{};
  AWE::GAuto_FormPtr<TDLG_PROGRESSBAR> progress{false};
  int32_t newTestAnswer = -1;
  bool longNumberWarned = false;
  std::vector<CStr_DBBase*> renamedNodes;  // not owning
  // No-edit texts of the writes refused in this building, each once, in order.
  std::vector<UnicodeString> refusedEdits;
  // A selection closed without a choice: the building rolls back.
  bool selectionClosed = false;
  // The measurement results among resultsToSave (not their wave signals and verifications):
  // they count toward the report's result and dates once saved.
  std::set<QHRO::AwCEI_TRI_Result*> measuredResults;
  std::unique_ptr<CIniFile> settings;
};

}  // namespace QUORV_M
