// The installation-tester module the add-in offers the host: the host's test workflow asks
// it for its caption and version, opens the settings and the help from it, reads the
// identity of the tester last read, and imports measurements from the tester as results of
// the host's current test. Every call into the host goes to the module's host twin.
// User-interface thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "addin/Qm_dlg_progressbar.h"
#include "host/Aw_modules.h"
#include "ui/forms/Btl_formcreators.h"
#include "host/records/Qhro_all.h"
#include "import/Qm_filterobjects.h"
#include "import/database/Qm_resultparameter.h"
#include "tester/model/Str_document.h"
#include "tester/model/Str_measurement.h"
#include "tester/xml/Str_testdevice.h"

namespace QUORV_M {

using System::AnsiString;
using System::TDateTime;
using System::UnicodeString;

class CDriver;
class CStr_DBBase;

class CMPwrInstTester : public AW::AM_PwrInstTester {
 public:
  // The name the class is registered under with the host.
  static constexpr const char* kTypeName = "QUORV_M::CMPwrInstTester";

  // Handle 0 asks the host for a new twin.
  explicit CMPwrInstTester(int32_t handle);
  ~CMPwrInstTester() override;
  CMPwrInstTester(const CMPwrInstTester&) = delete;
  CMPwrInstTester& operator=(const CMPwrInstTester&) = delete;
  const char* TypeName() const override { return kTypeName; }

  // --- module operations, in slot order -------------------------------------------------
  UnicodeString GetCaption() override;
  UnicodeString GetVersionText() override;
  void Init() override;
  bool HasHelp() override { return true; }
  void ExecuteHelp(int context) override;
  bool HasOptionsDialog() override { return true; }
  void ExecuteOptionsDialog() override;
  // The measurement import run; the argument is not used. 1 at a normal end, 0 early.
  int Import2(bool value) override;
  // Kinds 0 to 2 run Import2; any other kind answers 0.
  int Import3(int kind) override;
  bool GetTesterInfo(AW::CTesterInfo* info) override;

  // Finds the tester, reads its database and keeps it in fileName. False at the first failure.
  bool ReadFromTester();

  // --- the import run ---------------------------------------------------------------------
  // Inserts placeholder measurements for branches without one and enters the building keys.
  bool CollectMeasurementObjects(CCompleteXMLObject& document, CFilterObjects& offered);
  void AddMeasurementFilterObject(CStr_DBBase* measurement, CFilterObjects& list);
  bool PassesBuildingFilter(CStr_DBBase* measurement, const CFilterObjects& list);
  // The building filter.
  bool ChooseInstallations(CFilterObjects& offered, CFilterObjects& chosen);
  bool TransferMeasurements(CCompleteXMLObject& document, CFilterObjects& chosen);
  void UpdateTesterInfo(const CStr_TESTDEVICE& device);
  // Conversion, grouping and the result choice.
  bool ConvertMeasurements();
  // Hand-over to the host's test and the protocol fields. A value group goes to the host as
  // NewValueGroupFor(reinterpret_cast<void*>(intptr_t(kind)), key): the host reads the
  // object pointer's value as the object kind.
  void PassResultsToHost();
  // The largest positive F_VALUE, 0 when none.
  double MaxResultValue(const std::vector<QHRO::AwCEI_TRI_Result*>& records);

  // --- dispatch of one measurement --------------------------------------------------------
  // May throw the Exception "DO_CANCEL".
  void ImportMeasurement(CMeasurementObject& measurement);
  CParameter BuildLocationParameter(CMeasurementObject& measurement);
  UnicodeString ParameterSummary(const std::vector<CStr_PARAMETER>& parameters);
  void AbbreviateParameterNames(UnicodeString& text);
  int32_t ConductorCode(const std::vector<CStr_PARAMETER>& parameters, int32_t defaultCode);
  int32_t FactorCode(const std::vector<CStr_PARAMETER>& parameters);
  // True when the host's standard measurement 10001 exists or was inserted.
  bool EnsureRotatingFieldMeasuring();

  // --- result records ---------------------------------------------------------------------
  // A new host result record with its standard fields; null when the host created none.
  QHRO::AwCEI_TRI_Result* WriteResultRecord(int32_t code, const UnicodeString& unit, const UnicodeString& comment,
                                            TDateTime testDateTime, double lowerLimitFactor,
                                            double upperLimitFactor, double valueFactor, const AnsiString& variable,
                                            const AnsiString& value, const AnsiString& resultUnit,
                                            const AnsiString& lowerlimit, const AnsiString& lowerlimitunit,
                                            const AnsiString& upperlimit, const AnsiString& upperlimitunit,
                                            const AnsiString& lowertolerance, const AnsiString& uppertolerance,
                                            const AnsiString& setpoint, const AnsiString& passed);
  // 0, 1 (passed) or 2 (failed).
  int32_t TestResultCode(const AnsiString& resultPassed, const AnsiString& measurementPassed);
  // Null records are ignored.
  void CollectResult(QHRO::AwCEI_TRI_Result* record, bool firstResult, const CParameter& location);
  void HandOverResult(QHRO::AwCEI_TRI_Result* record, CParameter location);
  void AddLocationResults(const CParameter& location);
  AW::CPwrInstResult MainResultOf(QHRO::AwCEI_TRI_Result* record);

  // --- converters: (measurement, result index, test date-time) -> the record or null ------
  QHRO::AwCEI_TRI_Result* ConvertInsulationResistance(CMeasurementObject& measurement, int32_t index,
                                                      TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertReiso(CMeasurementObject& measurement, int32_t index, TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertUiso(CMeasurementObject& measurement, int32_t index, TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertLowResistance(CMeasurementObject& measurement, int32_t index,
                                               TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertImd(CMeasurementObject& measurement, int32_t index, TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertRcm(CMeasurementObject& measurement, int32_t index, TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertResidualVoltage(CMeasurementObject& measurement, int32_t index,
                                                 TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertEarthResistance(CMeasurementObject& measurement, int32_t index,
                                                 TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertLineImpedance(CMeasurementObject& measurement, int32_t index,
                                               TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertLoopImpedance(CMeasurementObject& measurement, int32_t index,
                                               TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertRcdTripCurrent(CMeasurementObject& measurement, int32_t index,
                                                TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertRcdTripTest(CMeasurementObject& measurement, int32_t index,
                                             TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertZst(CMeasurementObject& measurement, int32_t index, TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertMeter(CMeasurementObject& measurement, int32_t index, TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertClamp(CMeasurementObject& measurement, int32_t index, TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertVoltage(CMeasurementObject& measurement, int32_t index, TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertEarthBattery(CMeasurementObject& measurement, int32_t index,
                                              TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertLeakageCurrent(CMeasurementObject& measurement, int32_t index,
                                                TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertHighVoltage(CMeasurementObject& measurement, int32_t index,
                                             TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertRotatingField(CMeasurementObject& measurement, int32_t index,
                                               TDateTime testDateTime);
  QHRO::AwCEI_TRI_Result* ConvertRcdWaveSignal(CMeasurementObject& measurement, int32_t index,
                                               TDateTime testDateTime);

  // --- members, in construction order -----------------------------------------------------
  QHRO::AwCDatabase database{0};
  CDriver* driver = nullptr;  // owned; only during the reading step of a run
  BTL::GAuto_FormPtr<TDLG_PROGRESSBAR> progress{false};
  UnicodeString fileName;
  int32_t source = 0;  // 0 read the tester, 1 read and keep the file, 2 import a data file
  UnicodeString testerName;
  bool sameTester = false;
  bool sameBuildingName = false;
  UnicodeString buildingName;
  int32_t transferredCount = 0;
  std::map<UnicodeString, CStr_DBBase*> chosenMachines;  // by guid; not owned
  int32_t importKind = 1;
  bool nameQuestionAsked = false;
  std::map<UnicodeString, UnicodeString> resultKeys;
  UnicodeString parameterSummary;
  int32_t conductorCode = 0;
  int32_t factorCode = 81000;
  std::vector<CEI_TRI_ResultWithParameter> results;
  std::vector<CMeasurementObject*> measurements;  // not owned
  int32_t currentMeasurementNo = 0;
};

// Test-only: forget the module-created flag, so a test can make the first module again.
void ResetPwrInstTesterCreatedForTests();

}  // namespace QUORV_M
