/*
 * Checks the add-in's settings against real files in a temporary suite tree. Each test writes a
 * settings file or starts without one, constructs CIniFile, and compares the members and often the
 * bytes on disk. That covers the layout upgrade done during construction, the code page of stored
 * texts, the add-in's port defaults and a full round trip through Store. The last test has
 * Python's configparser read the result as an independent reader.
 */
#include "addin/Qm_inifile.h"

#include <gmock/gmock.h>

#include <cstdio>

#include "host/awu/Awu_testaddin.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace QxTest;
using QUORV_M::CIniFile;
using ::testing::HasSubstr;
using ::testing::Not;

class AddInSettings : public AwuTest {
 protected:
  // The same path as in Write, so Bytes returns what a test wrote or what CIniFile made of it.
  std::string File() const { return tree.tmp().file("Suite/UserData/Ini/quorvatix_m.ini"); }
  void Write(const std::string& content) { tree.Write("Suite/UserData/Ini/quorvatix_m.ini", content); }
  std::string Bytes() const { return ReadBytes(File()); }
};

TEST_F(AddInSettings, TheSpecificLayoutIsBroughtToVersion11) {
  struct Case {
    int version;
    const char* taskKind;  // after loading
    bool written;
  } cases[] = {{9, "Wiederkehrende Pr\xC3\xBC" "fung", true}, {10, "Mine", true}, {11, "Mine", false}};
  // Below version 10 the task kind gives way to the default, at 10 only the layout is renewed, and
  // at 11 the file has to stay untouched.
  for (const Case& c : cases) {
    Write("[SPECIFIC]\r\nIniFile_Version=" + std::to_string(c.version) + "\r\nTaskKind=Mine\r\nBaudRate=9600\r\n");
    // Taken before construction, because constructing CIniFile may already rewrite the file.
    std::string before = Bytes();
    CIniFile ini;
    EXPECT_EQ(ini.FIniFileVersion, 11) << c.version;
    EXPECT_EQ(Text(ini.FTaskKind), c.taskKind) << c.version;
    EXPECT_EQ(ini.FBaudRate, 9600);
    if (c.written) {
      // Right after construction, before any Store.
      EXPECT_THAT(Bytes(), HasSubstr("IniFile_Version=11")) << c.version;
      // This key was not in the input; finding it shows that the upgrade writes the whole section.
      EXPECT_THAT(Bytes(), HasSubstr("SendSleepTimeBetweenLines=150"));
      // cp1252
      EXPECT_THAT(Bytes(), HasSubstr(c.version == 9 ? "TaskKind=Wiederkehrende Pr\xFC" "fung\r\n" : "TaskKind=Mine\r\n"));
      // The write during construction does not clear the flag.
      EXPECT_TRUE(ini.FModified);
    } else {
      // Comparing all bytes also shows that a current file with only three keys is not filled up
      // with defaults.
      EXPECT_EQ(Bytes(), before);
    }
  }
}

TEST_F(AddInSettings, AnOldFileUnderAMireldHostGetsOeveInCp1252) {
  // Mixed case on purpose: the host title has to match whatever its case.
  host->Options().Title = u"Tavero mIrEld edition";
  Write("[SPECIFIC]\r\nIniFile_Version=3\r\nTaskKind=Old\r\n");
  CIniFile ini;
  EXPECT_EQ(ini.FTaskKind, u"\u00D6VE");
  // The O with diaeresis is the single byte D6 in the file. The escape ends there because V is no
  // hex digit.
  EXPECT_THAT(Bytes(), HasSubstr("TaskKind=\xD6VE\r\n"));
}

TEST_F(AddInSettings, ExchangeModesSurviveALoadAndStore) {
  Write("[SPECIFIC]\r\nIniFile_Version=11\r\nImport-Export no as=1\r\nImport-Export name as=2\r\n");
  {
    CIniFile ini;
    EXPECT_EQ(ini.FImportExportNoAs, 1);
    EXPECT_EQ(ini.FImportExportNameAs, 2);
    // Changes an unrelated key, so the two exchange modes have to come through the save unaltered.
    ini.SetLastImportChoice(2);
    ini.Store();
  }
  EXPECT_THAT(Bytes(), HasSubstr("Import-Export no as=1\r\n"));
  EXPECT_THAT(Bytes(), HasSubstr("Import-Export name as=2\r\n"));
  CIniFile again;
  EXPECT_EQ(again.FImportExportNoAs, 1);
  EXPECT_EQ(again.FImportExportNameAs, 2);
}

TEST_F(AddInSettings, CommunicationDefaultsOfTheAddIn) {
  struct Case {
    const char* content;
    const char* types;
    int maxPorts;
  } cases[] = {
      {"", "usbser", 30},
      {"[COMMUNICATION]\r\nSupported port types=,Serial\r\nMax. ports number=0\r\n", ",Serial", 30},
      {"[COMMUNICATION]\r\nMax. ports number=40\r\n", "usbser", 40},
      {"[COMMUNICATION]\r\nMax. ports number=257\r\n", "usbser", 30},
  };
  for (const Case& c : cases) {
    // The version line keeps construction from upgrading the layout, so these cases exercise the
    // port defaults alone.
    Write(std::string(c.content) + "[SPECIFIC]\r\nIniFile_Version=11\r\n");
    CIniFile ini;
    EXPECT_EQ(Text(ini.FSupportedPortTypes), c.types) << c.content;
    EXPECT_EQ(ini.FMaxPortsNumber, c.maxPorts) << c.content;
  }
}

// A first start: everything from the defaults, one Store makes the whole file.
TEST_F(AddInSettings, AFirstStartWritesACompleteFileThatPythonReads) {
  {
    CIniFile ini;
    // No file exists yet, so the version reads as 0 and the layout step has already changed the
    // settings.
    EXPECT_TRUE(ini.FModified);
    EXPECT_EQ(Text(ini.FCircuitCrossSection), "1.5");
    ini.Store();
  }
  // configparser lower-cases keys, hence the lower-case names expected below, and
  // interpolation=None makes it take percent signs literally.
  std::string command =
      "python3 -c \"import configparser,sys; c=configparser.ConfigParser(interpolation=None); "
      "c.read(sys.argv[1], encoding='cp1252'); "
      "[print(s + '|' + k + '=' + v) for s in c.sections() for k, v in c[s].items()]\" '" + File() + "'";
  std::string out;
  // If the command cannot be started, out stays empty and the expectations below fail.
  if (FILE* p = ::popen(command.c_str(), "r")) {
    // Longer lines arrive in pieces, which appending to out joins again.
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    ::pclose(p);
  }
  // The newline added to each expected line pins the end of the value; without it "number=30"
  // would also match 300.
  for (const char* line :
       {"STANDARD|version=1.0.0.0", "STANDARD|addin name=QUORVATIX_M", "COMMUNICATION|supported port types=usbser",
        "COMMUNICATION|max. ports number=30", "IMPORT|data file mode=via", "SPECIFIC|inifile_version=11",
        "SPECIFIC|baudrate=115200", "SPECIFIC|taskkind=Wiederkehrende Pr\xC3\xBC" "fung",
        "SPECIFIC|befor export assort objekt of tree=0", "SPECIFIC|import-export no as=0",
        "SPECIFIC|import-export name as=2", "SPECIFIC|circuit cross section=1.5",
        "SPECIFIC|equ. type of conduction=NYM-J",
        "SPECIFIC|display query for adding exported installation to history=1"})
    EXPECT_THAT(out, HasSubstr(std::string(line) + "\n"));
  // Reading the stored file again must find nothing left to upgrade.
  CIniFile reread;
  EXPECT_FALSE(reread.FModified);
}

}  // namespace
