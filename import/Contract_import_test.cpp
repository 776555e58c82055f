// What the import command relies on in the add-in shell's settings and in the summary dialog,
// where no other test says it: the settings keys with their sections and defaults, and a
// summary list that starts afresh each time it is shown.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "addin/Qm_inifile.h"
#include "addin/dialogs/Qm_dlgtest.h"
#include "addin/dialogs/U_QUORVM_Info.h"
#include "host/awu/Awe_formcreator.h"
#include "host/awu/Awu_testaddin.h"

namespace {

using namespace QxTest;
using QUORV_M::CIniFile;

// These tests put their own settings file into the fixture's tree and then construct a CIniFile,
// so Write has to come before the object that is to see its content.
class ImportSettingsContract : public AwuTest {
 protected:
  void Write(const std::string& content) { tree.Write("Suite/UserData/Ini/quorvatix_m.ini", content); }
};

std::string Num(int v) { return std::to_string(v); }
// Booleans are compared as text: a row that stores "0" expects "false" to be read.
std::string Flag(bool v) { return v ? "true" : "false"; }

// Each key: its section, the value read without it, a value stored and what is read then.
TEST_F(ImportSettingsContract, KeysSectionsAndDefaults) {
  // One row is one case, so a key may occur in several rows. "Used port" has three: 6 and 255 are
  // read as stored, while 256 gives the default -1, which fixes 255 as the highest port accepted.
  const struct {
    const char* section;
    const char* key;
    // The text as it stands behind the equals sign in the file, so a boolean is stored as 0 or 1.
    const char* stored;
    // Both are spelled as Num, Flag or Text returns them. Except in the row for port 256 they
    // differ, so a key that is ignored or looked up in the wrong section fails its case.
    std::string byDefault, read;
    std::function<std::string(CIniFile&)> value;
  } keys[] = {
      {"SPECIFIC", "BaudRate", "9600", "115200", "9600", [](CIniFile& i) { return Num(i.FBaudRate); }},
      {"SPECIFIC", "SendSleepTimeBetweenLines", "300", "150", "300",
       [](CIniFile& i) { return Num(i.FSendSleepTimeBetweenLines); }},
      {"SPECIFIC", "Export sequences", "0", "1", "0", [](CIniFile& i) { return Num(i.FExportSequences); }},
      {"COMMUNICATION", "Logging active", "0", "true", "false", [](CIniFile& i) { return Flag(i.FLoggingActive); }},
      {"COMMUNICATION", "Used port", "6", "-1", "6", [](CIniFile& i) { return Num(i.FUsedPort); }},
      {"COMMUNICATION", "Used port", "255", "-1", "255", [](CIniFile& i) { return Num(i.FUsedPort); }},
      {"COMMUNICATION", "Used port", "256", "-1", "-1", [](CIniFile& i) { return Num(i.FUsedPort); }},
      {"COMMUNICATION", "Max. ports number", "40", "30", "40", [](CIniFile& i) { return Num(i.FMaxPortsNumber); }},
      {"SPECIFIC", "ShowChoiceDLG", "0", "true", "false", [](CIniFile& i) { return Flag(i.FShowChoiceDLG); }},
      {"SPECIFIC", "LastImportChoice", "2", "0", "2", [](CIniFile& i) { return Num(i.FLastImportChoice); }},
      {"SPECIFIC", "LastChoiceFilePathName", "/data/x.tvr", "", "/data/x.tvr",
       [](CIniFile& i) { return Text(i.FLastChoiceFilePathName); }},
      {"SPECIFIC", "ShowImportInfoDLG", "0", "true", "false", [](CIniFile& i) { return Flag(i.FShowImportInfoDLG); }},
      {"SPECIFIC", "ShowImportFinishDLG", "0", "true", "false",
       [](CIniFile& i) { return Flag(i.FShowImportFinishDLG); }},
      {"SPECIFIC", "Display machine filter", "1", "false", "true",
       [](CIniFile& i) { return Flag(i.FDisplayMachineFilter); }},
      {"SPECIFIC", "Measurement filter", "1", "false", "true", [](CIniFile& i) { return Flag(i.FMeasurementFilter); }},
      {"SPECIFIC", "ImportPInst_NewLine", "0", "true", "false",
       [](CIniFile& i) { return Flag(i.FImportPInstNewLine); }},
      {"SPECIFIC", "Import-Export no as", "1", "0", "1", [](CIniFile& i) { return Num(i.FImportExportNoAs); }},
      {"SPECIFIC", "Import-Export name as", "1", "2", "1", [](CIniFile& i) { return Num(i.FImportExportNameAs); }},
      {"SPECIFIC", "ImportEI_UpdateDetails", "0", "true", "false",
       [](CIniFile& i) { return Flag(i.FImportEIUpdateDetails); }},
      {"SPECIFIC", "TaskKind", "Mine", "Wiederkehrende Pr\xC3\xBC" "fung", "Mine",
       [](CIniFile& i) { return Text(i.FTaskKind); }},
      {"SPECIFIC", "AddGeneralTest", "0", "true", "false", [](CIniFile& i) { return Flag(i.FAddGeneralTest); }},
      {"SPECIFIC", "DefaultTestIntervall_Month", "24", "12", "24",
       [](CIniFile& i) { return Num(i.FDefaultTestIntervallMonth); }},
  };
  // Both files of a case begin with this text. The key line, with its section header where one is
  // needed, is therefore the only difference between the two readings.
  const std::string version = "[SPECIFIC]\r\nIniFile_Version=11\r\n";
  for (const auto& k : keys) {
    SCOPED_TRACE(std::string(k.key) + "=" + k.stored);
    Write(version);
    {
      // The block ends the first object before the file is written again, so its destruction
      // cannot touch the stored value.
      CIniFile ini;
      EXPECT_EQ(k.value(ini), k.byDefault);
    }
    const std::string line = std::string(k.key) + "=" + k.stored + "\r\n";
    // The version text leaves [SPECIFIC] open, so a key of that section is simply appended. "Used
    // port" first needs its own header: "[COMMUNICATION]", then "Used port=6".
    Write(std::string(k.section) == "SPECIFIC" ? version + line : version + "[" + k.section + "]\r\n" + line);
    CIniFile ini;
    EXPECT_EQ(k.value(ini), k.read);
  }
}

// A setter marks the settings modified only when the value changes.
TEST_F(ImportSettingsContract, ASetterMarksAChangeOnly) {
  Write("[SPECIFIC]\r\nIniFile_Version=11\r\nShowChoiceDLG=1\r\nLastImportChoice=2\r\n");
  CIniFile ini;
  // Storing first gives the setters below an unmodified state to start from.
  ini.Store();
  EXPECT_FALSE(ini.FModified);
  // The file already holds 1 and 2 for these keys, so neither call changes a value.
  ini.SetShowChoiceDLG(true);
  ini.SetLastImportChoice(2);
  EXPECT_FALSE(ini.FModified);
  ini.SetLastImportChoice(1);
  EXPECT_TRUE(ini.FModified);
}

class SummaryListContract : public SmallDialogTest {};

// Each showing lists the head line and the texts given, nothing of an earlier showing.
TEST_F(SummaryListContract, EachShowingStartsWithTheHeadLine) {
  // All three showings use this one form; with a new form for each, leftover lines could not show
  // up.
  AWE::GAuto_FormPtr<TDLG_Info> info(false);
  std::vector<std::vector<std::string>> shown;
  // The handler copies the memo while the form is open and then closes it, which lets ShowTexts
  // return.
  const int id = ui.OnModal(u"TDLG_Info", [&shown](TCustomForm* f) {
    std::vector<std::string> lines;
    TStrings* memo = static_cast<TDLG_Info*>(f)->fMemo->Lines();
    for (int i = 0; i < memo->Count(); ++i) lines.push_back(Text(memo->Strings(i)));
    shown.push_back(lines);
    Vcl::UiDriver::CloseModal(f, Vcl::Controls::mrOk);
  });
  info->ShowTexts({u"one", u"two"});
  info->ShowTexts({u"three"});
  info->ShowTexts({});
  // The handler holds a reference to the local list, so it is removed before that list goes.
  ui.Remove(id);
  const std::string head = T(300030050);
  // An empty list of texts still shows the head line alone.
  EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{{head, "one", "two"}, {head, "three"}, {head}}));
}

}  // namespace
