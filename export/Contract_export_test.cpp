// What the exports rely on in the add-in shell's settings and in the tester link, where no
// other test says it: the export's settings keys with their defaults, the choice setter, and
// the long time-outs that reach the port before a database is sent.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "addin/Qm_inifile.h"
#include "host/awu/Awu_comport.h"
#include "host/awu/Awu_testaddin.h"
#include "tester/link/Qm_xfer_testfixture.h"

namespace {

using namespace QxTest;
using QUORV_M::CIniFile;

class ExportSettingsContract : public AwuTest {
 protected:
  void Write(const std::string& content) { tree.Write("Suite/UserData/Ini/quorvatix_m.ini", content); }
};

std::string Num(int v) { return std::to_string(v); }
std::string Flag(bool v) { return v ? "true" : "false"; }

// Each key of section SPECIFIC: the value read without it, a value stored and what is read then.
TEST_F(ExportSettingsContract, KeysAndDefaults) {
  const struct {
    const char* key;
    const char* stored;
    std::string byDefault, read;
    std::function<std::string(CIniFile&)> value;
  } keys[] = {
      {"Choice export only RCD or Distributor", "0", "true", "false",
       [](CIniFile& i) { return Flag(i.FChoiceExportOnlyRcdOrDistributor); }},
      {"Export part of facility", "1", "false", "true", [](CIniFile& i) { return Flag(i.FExportPartOfFacility); }},
      {"Befor Export assort objekt of tree", "1", "0", "1", [](CIniFile& i) { return Num(i.FAssortBeforeExport); }},
      {"Befor Export assort objekt of tree", "2", "0", "2", [](CIniFile& i) { return Num(i.FAssortBeforeExport); }},
      {"Missing parameter", "1", "false", "true", [](CIniFile& i) { return Flag(i.FMissingParameter); }},
      {"Display query for adding exported installation to history", "0", "true", "false",
       [](CIniFile& i) { return Flag(i.FDisplayAddToHistoryQuery); }},
      {"RCD nominal current", "40", "25", "40", [](CIniFile& i) { return Text(i.FRcdNominalCurrent); }},
      {"RCD nominal fault current", "300", "30", "300", [](CIniFile& i) { return Text(i.FRcdNominalFaultCurrent); }},
      {"RCD type", "B+", "A", "B+", [](CIniFile& i) { return Text(i.FRcdType); }},
      {"RCD characteristic", "SRCD", "RCD", "SRCD", [](CIniFile& i) { return Text(i.FRcdCharacteristic); }},
      {"Circuit characteristic", "C", "B", "C", [](CIniFile& i) { return Text(i.FCircuitCharacteristic); }},
      {"Circuit nb. of conduction", "5", "3", "5", [](CIniFile& i) { return Text(i.FCircuitNbOfConduction); }},
      {"Circuit nominal current", "32", "16", "32", [](CIniFile& i) { return Text(i.FCircuitNominalCurrent); }},
      {"Circuit cross section", "2.5", "1.5", "2.5", [](CIniFile& i) { return Text(i.FCircuitCrossSection); }},
      {"Circuit type of conduction", "NYY-J", "NYM-J", "NYY-J",
       [](CIniFile& i) { return Text(i.FCircuitTypeOfConduction); }},
      {"Equ. type of conduction", "H07RN-F", "NYM-J", "H07RN-F",
       [](CIniFile& i) { return Text(i.FEquTypeOfConduction); }},
      {"Equ. nb. of conduction", "4", "3", "4", [](CIniFile& i) { return Text(i.FEquNbOfConduction); }},
      {"Equ. cross section", "0.75", "1.5", "0.75", [](CIniFile& i) { return Text(i.FEquCrossSection); }},
  };
  const std::string version = "[SPECIFIC]\r\nIniFile_Version=11\r\n";
  for (const auto& k : keys) {
    SCOPED_TRACE(std::string(k.key) + "=" + k.stored);
    Write(version);
    {
      CIniFile ini;
      EXPECT_EQ(k.value(ini), k.byDefault);
    }
    Write(version + k.key + "=" + k.stored + "\r\n");
    CIniFile ini;
    EXPECT_EQ(k.value(ini), k.read);
  }
}

// The choice setter marks the settings modified only when the value changes, and the value
// stored is read back.
TEST_F(ExportSettingsContract, ChoiceSetterMarksAChangeOnly) {
  Write("[SPECIFIC]\r\nIniFile_Version=11\r\nChoice export only RCD or Distributor=1\r\n");
  {
    CIniFile ini;
    ini.Store();
    EXPECT_FALSE(ini.FModified);
    ini.SetChoiceExportOnlyRcdOrDistributor(true);
    EXPECT_FALSE(ini.FModified);
    ini.SetChoiceExportOnlyRcdOrDistributor(false);
    EXPECT_TRUE(ini.FModified);
    ini.Store();
  }
  CIniFile again;
  EXPECT_FALSE(again.FChoiceExportOnlyRcdOrDistributor);
}

class ExportLinkContract : public XferTest {};

// The port of the found tester takes the long time-outs (milliseconds) and reports them back.
TEST_F(ExportLinkContract, LongTimeoutsReachThePort) {
  ASSERT_NO_FATAL_FAILURE(Detect(Q710()));
  ASSERT_NE(driver->GetPort(), nullptr);
  driver->SetLongTimeouts();
  COMMTIMEOUTS t{};
  ASSERT_TRUE(driver->GetPort()->GetTimeouts(&t));
  EXPECT_EQ(t.ReadIntervalTimeout, 200u);
  EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 100u);
  EXPECT_EQ(t.ReadTotalTimeoutConstant, 15000u);
  EXPECT_EQ(t.WriteTotalTimeoutMultiplier, 0u);
  EXPECT_EQ(t.WriteTotalTimeoutConstant, 15000u);
}

}  // namespace
