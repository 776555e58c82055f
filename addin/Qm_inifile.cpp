/*
 * Loads and saves the add-in's part of the settings file. Construction runs Load, which reaches
 * the overrides here: LoadCommunication applies the add-in's own defaults, and LoadSpecific fills
 * the members from SPECIFIC, then raises the layout version and writes the section back if the
 * number differs. SaveSpecific is the counterpart of LoadSpecific and has to use the same key
 * texts. The twelve export parameters go through one table that serves both directions.
 */
#include "addin/Qm_inifile.h"

#include "host/awu/Awu_addin.h"

namespace QUORV_M {

const WideChar* const kStandardTaskKind = u"Wiederkehrende Pr\u00FCfung";

namespace {

// The layout of SPECIFIC this build writes.
constexpr int kIniFileVersion = 11;

// The twelve standard export parameters: key, member, default.
struct Parameter {
  const WideChar* key;
  // Pointer to a member, so one loop can reach the matching field of whichever object is being
  // loaded or saved.
  UnicodeString CIniFile::*member;
  const WideChar* def;
};
// A new text parameter needs only a row here and a member in the class. The defaults apply when
// the key is absent; the members themselves start empty.
const Parameter kParameters[] = {
    {u"RCD nominal current", &CIniFile::FRcdNominalCurrent, u"25"},
    {u"RCD nominal fault current", &CIniFile::FRcdNominalFaultCurrent, u"30"},
    {u"RCD type", &CIniFile::FRcdType, u"A"},
    {u"RCD characteristic", &CIniFile::FRcdCharacteristic, u"RCD"},
    {u"Circuit characteristic", &CIniFile::FCircuitCharacteristic, u"B"},
    {u"Circuit nb. of conduction", &CIniFile::FCircuitNbOfConduction, u"3"},
    {u"Circuit nominal current", &CIniFile::FCircuitNominalCurrent, u"16"},
    {u"Circuit cross section", &CIniFile::FCircuitCrossSection, u"1.5"},
    {u"Circuit type of conduction", &CIniFile::FCircuitTypeOfConduction, u"NYM-J"},
    {u"Equ. type of conduction", &CIniFile::FEquTypeOfConduction, u"NYM-J"},
    {u"Equ. nb. of conduction", &CIniFile::FEquNbOfConduction, u"3"},
    {u"Equ. cross section", &CIniFile::FEquCrossSection, u"1.5"},
};

}  // namespace

// Load is called in this body and not left to the base constructor, because virtual calls made
// there would not reach the overrides of this class.
CIniFile::CIniFile() { Load(); }

CIniFile::CIniFile(const UnicodeString& fileName) : AWU::CIniFile(false, fileName) { Load(); }

CIniFile::~CIniFile() = default;

void CIniFile::GetDefaultTaskKind(UnicodeString& taskKind) {
  AW::AAddIn* addIn = AW::GetCurrentAddIn();
  // Without a current add-in the title is empty, which leads to the standard task kind. Upper case
  // makes the search independent of case, and Pos counts from 1, so 0 means not found.
  UnicodeString title = addIn ? addIn->GetAppTitle().UpperCase() : UnicodeString();
  taskKind = title.Pos(u"MIRELD") > 0 ? UnicodeString(u"\u00D6VE") : UnicodeString(kStandardTaskKind);
}

void CIniFile::LoadCommunication() {
  // The base reads the section first; the two values below are then read again with the add-in's
  // defaults and replace what the base has set.
  AWU::CIniFile::LoadCommunication();
  SetSupportedPortTypes(ReadString(u"Supported port types", u"usbser"));
  int count = ReadInteger(u"Max. ports number", 30);
  // Counts from 1 to 256 are kept and others become 30: 40 stays 40, while 0 and 257 both give 30.
  FMaxPortsNumber = count <= 0 || count > 256 ? 30 : count;
}

void CIniFile::LoadSpecific() {
  UnicodeString defaultTaskKind;
  GetDefaultTaskKind(defaultTaskKind);
  // A missing key reads as 0, so a new or empty file counts as an old layout and is written out at
  // the end of this method.
  FIniFileVersion = ReadInteger(u"IniFile_Version", 0);
  FBaudRate = ReadInteger(u"BaudRate", 115200);
  FLastImportChoice = ReadInteger(u"LastImportChoice", 0);
  FLastChoiceFilePathName = ReadString(u"LastChoiceFilePathName", u"");
  FShowChoiceDLG = ReadBool(u"ShowChoiceDLG", true);
  FShowImportInfoDLG = ReadBool(u"ShowImportInfoDLG", true);
  FShowImportFinishDLG = ReadBool(u"ShowImportFinishDLG", true);
  FTaskKind = ReadString(u"TaskKind", defaultTaskKind);
  FDefaultTestIntervallMonth = ReadInteger(u"DefaultTestIntervall_Month", 12);
  FNoFormatStringCount = ReadInteger(u"NoFormatString_Count", 3);
  FAddGeneralTest = ReadBool(u"AddGeneralTest", true);
  FImportPInstNewLine = ReadBool(u"ImportPInst_NewLine", true);
  FSyncNrTxt = ReadBool(u"Sync_Nr_Txt", true);
  FImportEIUpdateDetails = ReadBool(u"ImportEI_UpdateDetails", true);
  FAssortBeforeExport = ReadInteger(u"Befor Export assort objekt of tree", 0);
  FExportSequences = ReadInteger(u"Export sequences", 1);
  FExportPartOfFacility = ReadBool(u"Export part of facility", false);
  FChoiceExportOnlyRcdOrDistributor = ReadBool(u"Choice export only RCD or Distributor", true);
  FXmlLangFileVersion = ReadString(u"xml lang-file version", u"");
  FDisplayMachineFilter = ReadBool(u"Display machine filter", false);
  FImportExportNoAs = ReadInteger(u"Import-Export no as", 0);
  FImportExportNameAs = ReadInteger(u"Import-Export name as", 2);
  FMeasurementFilter = ReadBool(u"Measurement filter", false);
  FSendSleepTimeBetweenLines = ReadInteger(u"SendSleepTimeBetweenLines", 150);
  FMissingParameter = ReadBool(u"Missing parameter", false);
  // Has to run before the version step below, which writes these members back; unread ones would
  // replace the file's values with empty texts.
  for (const Parameter& p : kParameters) this->*p.member = ReadString(p.key, p.def);
  FDisplayAddToHistoryQuery = ReadBool(u"Display query for adding exported installation to history", true);

  // An older layout's task kind is replaced by the default.
  if (FIniFileVersion < 10) SetTaskKind(defaultTaskKind);
  // Compares for inequality, so a higher number is set to 11 as well. At 11 nothing is written,
  // even if keys are missing from the file.
  if (FIniFileVersion != kIniFileVersion) {
    SetIniFileVersion(kIniFileVersion);
    // Saves the whole section, not just the version, so keys the file lacked appear with the
    // values just loaded.
    WriteBatched([this] { SaveSpecific(); });
  }
}

// Key texts must match those in LoadSpecific letter for letter, odd spellings such as "Befor
// Export assort objekt of tree" included. With a differing key the next load would miss the stored
// value and take the default.
void CIniFile::SaveSpecific() {
  WriteInteger(u"IniFile_Version", FIniFileVersion);
  WriteInteger(u"BaudRate", FBaudRate);
  WriteInteger(u"LastImportChoice", FLastImportChoice);
  WriteString(u"LastChoiceFilePathName", FLastChoiceFilePathName);
  WriteBool(u"ShowChoiceDLG", FShowChoiceDLG);
  WriteBool(u"ShowImportInfoDLG", FShowImportInfoDLG);
  WriteBool(u"ShowImportFinishDLG", FShowImportFinishDLG);
  WriteString(u"TaskKind", FTaskKind);
  WriteInteger(u"DefaultTestIntervall_Month", FDefaultTestIntervallMonth);
  WriteInteger(u"NoFormatString_Count", FNoFormatStringCount);
  WriteBool(u"AddGeneralTest", FAddGeneralTest);
  WriteBool(u"ImportPInst_NewLine", FImportPInstNewLine);
  WriteBool(u"Sync_Nr_Txt", FSyncNrTxt);
  WriteBool(u"ImportEI_UpdateDetails", FImportEIUpdateDetails);
  WriteInteger(u"SendSleepTimeBetweenLines", FSendSleepTimeBetweenLines);
  WriteInteger(u"Befor Export assort objekt of tree", FAssortBeforeExport);
  WriteInteger(u"Export sequences", FExportSequences);
  WriteBool(u"Export part of facility", FExportPartOfFacility);
  WriteBool(u"Choice export only RCD or Distributor", FChoiceExportOnlyRcdOrDistributor);
  WriteString(u"xml lang-file version", FXmlLangFileVersion);
  // Written as a bool: 0 and 1 read back as they were.
  WriteBool(u"Import-Export no as", FImportExportNoAs != 0);
  WriteInteger(u"Import-Export name as", FImportExportNameAs);
  WriteBool(u"Display machine filter", FDisplayMachineFilter);
  WriteBool(u"Measurement filter", FMeasurementFilter);
  WriteBool(u"Missing parameter", FMissingParameter);
  for (const Parameter& p : kParameters) WriteString(p.key, this->*p.member);
  WriteBool(u"Display query for adding exported installation to history", FDisplayAddToHistoryQuery);
}

}  // namespace QUORV_M
