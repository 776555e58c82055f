// The add-in's settings: the framework's settings file with the add-in's keys in SPECIFIC
// and its own defaults for "Supported port types" ("usbser") and "Max. ports number" (30).
// Construction reads the whole file; an older SPECIFIC layout is brought to version 11 and
// written at once. Make one on the stack, read the members, change them through the
// setters, Store, let it go.
#pragma once

#include "host/awu/Awu_inifile.h"

namespace QUORV_M {

using System::UnicodeString;

// The task kind of the host's standard data that an import uses by default.
extern const WideChar* const kStandardTaskKind;

class CIniFile : public AWU::CIniFile {
 public:
  // The current add-in's settings file.
  CIniFile();
  // The same on a file of the caller's.
  explicit CIniFile(const UnicodeString& fileName);
  ~CIniFile() override;

  void LoadCommunication() override;
  void LoadSpecific() override;
  void SaveSpecific() override;

  // "ÖVE" under a host whose title holds "MIRELD" (any case), else kStandardTaskKind.
  void GetDefaultTaskKind(UnicodeString& taskKind);

  void SetIniFileVersion(int value) { Assign(FIniFileVersion, value); }
  void SetLastImportChoice(int value) { Assign(FLastImportChoice, value); }
  void SetLastChoiceFilePathName(const UnicodeString& value) { Assign(FLastChoiceFilePathName, value); }
  void SetShowChoiceDLG(bool value) { Assign(FShowChoiceDLG, value); }
  void SetShowImportInfoDLG(bool value) { Assign(FShowImportInfoDLG, value); }
  void SetTaskKind(const UnicodeString& value) { Assign(FTaskKind, value); }
  void SetAddGeneralTest(bool value) { Assign(FAddGeneralTest, value); }
  void SetImportPInstNewLine(bool value) { Assign(FImportPInstNewLine, value); }
  void SetImportEIUpdateDetails(bool value) { Assign(FImportEIUpdateDetails, value); }
  void SetSendSleepTimeBetweenLines(int value) { Assign(FSendSleepTimeBetweenLines, value); }
  void SetAssortBeforeExport(int value) { Assign(FAssortBeforeExport, value); }
  void SetExportSequences(int value) { Assign(FExportSequences, value); }
  void SetExportPartOfFacility(bool value) { Assign(FExportPartOfFacility, value); }
  void SetChoiceExportOnlyRcdOrDistributor(bool value) { Assign(FChoiceExportOnlyRcdOrDistributor, value); }
  void SetDisplayMachineFilter(bool value) { Assign(FDisplayMachineFilter, value); }
  void SetImportExportNoAs(int value) { Assign(FImportExportNoAs, value); }
  void SetImportExportNameAs(int value) { Assign(FImportExportNameAs, value); }
  void SetMeasurementFilter(bool value) { Assign(FMeasurementFilter, value); }
  void SetMissingParameter(bool value) { Assign(FMissingParameter, value); }
  void SetDisplayAddToHistoryQuery(bool value) { Assign(FDisplayAddToHistoryQuery, value); }

  // SPECIFIC, one member per key.
  int FIniFileVersion = 0;                   // "IniFile_Version"
  int FBaudRate = 115200;                    // "BaudRate"
  int FLastImportChoice = 0;                 // "LastImportChoice": 0 tester, 1 tester and file, 2 file
  UnicodeString FLastChoiceFilePathName;     // "LastChoiceFilePathName"
  bool FShowChoiceDLG = true;                // "ShowChoiceDLG"
  bool FShowImportInfoDLG = true;            // "ShowImportInfoDLG"
  bool FShowImportFinishDLG = true;          // "ShowImportFinishDLG"
  UnicodeString FTaskKind;                   // "TaskKind"
  int FDefaultTestIntervallMonth = 12;       // "DefaultTestIntervall_Month"
  int FNoFormatStringCount = 3;              // "NoFormatString_Count"
  bool FAddGeneralTest = true;               // "AddGeneralTest"
  bool FImportPInstNewLine = true;           // "ImportPInst_NewLine"
  bool FSyncNrTxt = true;                    // "Sync_Nr_Txt"
  bool FImportEIUpdateDetails = true;        // "ImportEI_UpdateDetails"
  int FSendSleepTimeBetweenLines = 150;      // "SendSleepTimeBetweenLines" (ms)
  int FAssortBeforeExport = 0;               // "Befor Export assort objekt of tree": 0 number, 1 designation
  int FExportSequences = 1;                  // "Export sequences": 0 predefined, 1 imported
  bool FExportPartOfFacility = false;        // "Export part of facility"
  bool FChoiceExportOnlyRcdOrDistributor = true;  // "Choice export only RCD or Distributor"
  bool FDisplayMachineFilter = false;        // "Display machine filter"
  int FImportExportNoAs = 0;                 // "Import-Export no as": 0 ID MODE, 1 TXT MODE
  int FImportExportNameAs = 2;               // "Import-Export name as": 0 -, 1 ID MODE, 2 TXT MODE
  UnicodeString FXmlLangFileVersion;         // "xml lang-file version"
  bool FMeasurementFilter = false;           // "Measurement filter"
  bool FMissingParameter = false;            // "Missing parameter"
  UnicodeString FRcdNominalCurrent;          // "RCD nominal current"
  UnicodeString FRcdNominalFaultCurrent;     // "RCD nominal fault current"
  UnicodeString FRcdType;                    // "RCD type"
  UnicodeString FRcdCharacteristic;          // "RCD characteristic"
  UnicodeString FCircuitCharacteristic;      // "Circuit characteristic"
  UnicodeString FCircuitNbOfConduction;      // "Circuit nb. of conduction"
  UnicodeString FCircuitNominalCurrent;      // "Circuit nominal current"
  UnicodeString FCircuitCrossSection;        // "Circuit cross section"
  UnicodeString FCircuitTypeOfConduction;    // "Circuit type of conduction"
  UnicodeString FEquTypeOfConduction;        // "Equ. type of conduction"
  UnicodeString FEquNbOfConduction;          // "Equ. nb. of conduction"
  UnicodeString FEquCrossSection;            // "Equ. cross section"
  bool FDisplayAddToHistoryQuery = true;     // "Display query for adding exported installation to history"
};

}  // namespace QUORV_M
