/*
 * Checks CIniFile against real files in a temporary folder, first without an add-in and then with
 * one. Most cases write a file as raw bytes, load it, perhaps call setters and Store, and then
 * look at the members or at the bytes on disk. FModified is the recurring probe, since it decides
 * whether Store writes. One test has the result read by Python's own ini parser, so that the
 * format is not judged by the code that wrote it.
 */
#include "host/awu/Awu_inifile.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cstdio>

#include "host/awu/Awu_testaddin.h"
#include "platform/textrepo/TextRepo.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace QxTest;
using AWU::CIniFile;
using System::UnicodeString;
using ::testing::HasSubstr;
using ::testing::StartsWith;


// Settings files without an add-in: the stored values as they are read.
class SettingsFile : public ::testing::Test {
 protected:
  // The table-driven tests call this once per row with the same file name and rely on the new
  // content replacing the old.
  UnicodeString Write(const std::string& content) {
    WriteBytes(temp.file("addin.ini"), content);
    return temp.ufile("addin.ini");
  }
  TempDir temp;
};

TEST_F(SettingsFile, PortsAreReadWithinTheirBounds) {
  // The two settings are independent and share a row only to save cases. Port 255 and count 256
  // are the last values accepted, 256 and 257 the first refused.
  struct Case {
    const char* usedPort;
    const char* maxPorts;
    int port;
    const char* portName;
    int max;
  } cases[] = {
      {"300", "0", -1, "", 20},    {"-5", "257", -1, "", 20},    {"0", "256", 0, "COM 1", 256},
      {"2", "-1", 2, "COM 3", 20}, {"255", "1", 255, "COM 256", 1}, {"256", "40", -1, "", 40},
  };
  for (const Case& c : cases) {
    UnicodeString file =
        Write(std::string("[COMMUNICATION]\r\nUsed port=") + c.usedPort + "\r\nMax. ports number=" + c.maxPorts + "\r\n");
    CIniFile ini(false, file);
    ini.Load();
    EXPECT_EQ(ini.FUsedPort, c.port) << c.usedPort;
    EXPECT_EQ(Text(ini.GetUsedPortName()), c.portName) << c.usedPort;
    EXPECT_EQ(ini.FMaxPortsNumber, c.max) << c.maxPorts;
    // A value corrected while reading does not count as a change, so the file keeps its "300"
    // until a setter changes something.
    EXPECT_FALSE(ini.FModified);
  }
}

TEST_F(SettingsFile, DataFileModeIsTheFirstWordItContains) {
  struct Case {
    const char* stored;  // null: no key
    int mode;
  } cases[] = {{"Into", 4}, {"vialog", 1}, {"", 0}, {"FROM file", 3}, {"none", 0}, {"other", 0}, {nullptr, 2}};
  for (const Case& c : cases) {
    UnicodeString file = Write(c.stored ? std::string("[IMPORT]\r\nData file mode=") + c.stored + "\r\n" : "");
    CIniFile ini(false, file);
    ini.Load();
    EXPECT_EQ(ini.FDataFileMode, c.mode) << (c.stored ? c.stored : "(missing)");
  }
}

TEST_F(SettingsFile, MissingFileGivesTheDefaults) {
  CIniFile ini(false, temp.ufile("none.ini"));
  ini.Load();
  EXPECT_EQ(Text(ini.FShowFirstUseDialog), "1");
  EXPECT_TRUE(ini.FAddInIsActive);
  EXPECT_TRUE(ini.FDetectionActive);
  EXPECT_EQ(ini.FUsedPort, -1);
  EXPECT_EQ(ini.FMaxPortsNumber, 20);
  EXPECT_FALSE(ini.FUseInvalidPorts);
  EXPECT_EQ(Text(ini.FSupportedPortTypes), ",Serial");
  EXPECT_TRUE(ini.FLoggingActive);
  EXPECT_FALSE(ini.FDetectionSoundOn);
  EXPECT_TRUE(ini.FSupportModeOn);
  // The 2 comes from the "via" default used when reading. The member's own initial value is 0, so
  // this also shows that Load has run.
  EXPECT_EQ(ini.FDataFileMode, 2);
  // Nothing changed, nothing written.
  ini.Store();
  EXPECT_FALSE(System::Sysutils::FileExists(temp.ufile("none.ini")));
}

TEST_F(SettingsFile, SettersMarkOnlyRealChanges) {
  CIniFile ini(false, temp.ufile("a.ini"));
  ini.Load();
  ini.SetUsedPort(-1);
  ini.SetSupportMode(true);  // all three already as support mode sets them
  // True is stored as the text "1", which is also the default read from a missing file, so nothing
  // changes.
  ini.SetShowFirstUseDialog(true);
  EXPECT_FALSE(ini.FModified);
  ini.SetSupportMode(false);
  EXPECT_TRUE(ini.FModified);
  EXPECT_FALSE(ini.FSupportModeOn);
  EXPECT_FALSE(ini.FLoggingActive);
  EXPECT_EQ(ini.FDataFileMode, 0);
  ini.SetSupportMode(true);
  EXPECT_EQ(ini.FDataFileMode, 2);
  EXPECT_TRUE(ini.FLoggingActive);
}

TEST_F(SettingsFile, HeaderOnlyReadsAndWritesStandardAlone) {
  UnicodeString file = Write("[COMMUNICATION]\r\nUsed port=4\r\n");
  CIniFile ini(true, file);
  ini.Load();
  // The stored 4 was not read, so the member still has its initial -1.
  EXPECT_EQ(ini.FUsedPort, -1);
  ini.SetVersion(u"2");
  ini.Store();
  std::string bytes = ReadBytes(temp.file("addin.ini"));
  EXPECT_THAT(bytes, HasSubstr("[STANDARD]"));
  EXPECT_THAT(bytes, HasSubstr("Version=2"));
  // Had COMMUNICATION been written as well, that -1 would have replaced the stored 4.
  EXPECT_THAT(bytes, Not(HasSubstr("Used port=-1")));
}

TEST_F(SettingsFile, StoreMakesAReadOnlyFileWritable) {
  UnicodeString file = Write("[STANDARD]\r\nVersion=1\r\n");
  // Without write permission the file counts as read-only, which Store must notice and clear
  // before it saves.
  ASSERT_EQ(::chmod(temp.file("addin.ini").c_str(), 0444), 0);
  CIniFile ini(false, file);
  ini.Load();
  ini.SetVersion(u"2");
  ini.Store();
  struct stat st;
  ASSERT_EQ(::stat(temp.file("addin.ini").c_str(), &st), 0);
  // Looks at the permission bit itself, because a successful write alone proves nothing for an
  // account that ignores permissions, such as root.
  EXPECT_TRUE(st.st_mode & S_IWUSR);
  EXPECT_THAT(ReadBytes(temp.file("addin.ini")), HasSubstr("Version=2"));
  EXPECT_FALSE(ini.FModified);
}

TEST_F(SettingsFile, StoreWritesEveryKeyInOneRewrite) {
  UnicodeString file = Write("[STANDARD]\r\nVersion=1\r\n");
  CIniFile ini(false, file);
  ini.Load();
  ini.SetVersion(u"2");
  // The counter is not tied to this object, so only the difference across Store is meaningful.
  const auto before = Win::ProfileFileRewrites();
  ini.Store();
  EXPECT_EQ(Win::ProfileFileRewrites(), before + 1);
  const std::string bytes = ReadBytes(temp.file("addin.ini"));
  // Only Version was changed. The other two lines were not in the file, which shows that unchanged
  // defaults are written too.
  for (const char* line : {"Version=2\r\n", "Detection active=1\r\n", "[IMPORT]\r\n"})
    EXPECT_THAT(bytes, HasSubstr(line));
  ini.Store();  // unchanged: nothing written
  EXPECT_EQ(Win::ProfileFileRewrites(), before + 1);
}

TEST_F(SettingsFile, AFailedStoreShowsTheErrorBoxAndStaysModified) {
  ASSERT_TRUE(TVR_IDS::Load(TextRepoFixtures(), u"en"));
  // The scripted driver receives the message box so that no real dialog waits for a click. It is
  // declared before the scope object that points to it and therefore outlives it.
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scoped(&ui);
  WriteBytes(temp.file("plain"), "x");
  // A folder that is a file: no write can succeed, not even as root.
  UnicodeString file = temp.ufile("plain/addin.ini");
  CIniFile ini(false, file);
  ini.Load();
  ini.SetVersion(u"2");
  ini.Store();
  ASSERT_EQ(ui.Log().size(), 1u);
  EXPECT_EQ(ui.Log()[0].kind, Vcl::UiKind::MessageDlg);
  EXPECT_THAT(Text(ui.Log()[0].text), StartsWith("The settings file \"" + Text(file) + "\" could not be written."));
  // The second placeholder must have been replaced by the exception's message, whose wording is
  // left open here.
  EXPECT_THAT(Text(ui.Log()[0].text), Not(HasSubstr("%2")));
  EXPECT_TRUE(ini.FModified);
  EXPECT_EQ(Text(ini.FVersion), "2");
  TVR_IDS::Unload();
}

// The file as python3's configparser reads it (cp1252): "SECTION|key=value" lines, keys in
// lower case.
std::string PythonRead(const std::string& file) {
  // Interpolation is off so that a percent sign in a value is read literally. The path stands in
  // single quotes for the shell and must not contain one itself.
  std::string command =
      "python3 -c \"import configparser,sys; c=configparser.ConfigParser(interpolation=None); "
      "c.read(sys.argv[1], encoding='cp1252'); "
      "[print(s + '|' + k + '=' + v) for s in c.sections() for k, v in c[s].items()]\" '" + file + "'";
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    ::pclose(p);
  }
  // If python3 cannot run, the text is empty and the caller's comparisons fail.
  return out;
}

TEST_F(SettingsFile, AStoredFileReadsBackInPython) {
  CIniFile ini(false, temp.ufile("addin.ini"));
  ini.Load();
  ini.SetUsedPort(2);
  ini.SetUsedPortType(u"usbser");
  ini.SetDataFileMode(AWU::dfmInto);
  ini.SetAddInName(u"QUORVATIX_M");
  ini.SetDetectionSoundOn(true);
  ini.Store();
  std::string file = temp.file("addin.ini");
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"STANDARD", "addin name", "QUORVATIX_M"}, {"STANDARD", "show first use dialog", "1"},
      {"STANDARD", "addin is active", "1"},      {"COMMUNICATION", "used port", "2"},
      {"COMMUNICATION", "max. ports number", "20"}, {"COMMUNICATION", "supported port types", ",Serial"},
      {"COMMUNICATION", "used port type", "usbser"}, {"COMMUNICATION", "detection sound on", "1"},
      {"COMMUNICATION", "use invalid ports", "0"}, {"IMPORT", "data file mode", "into"},
  };
  std::string read = PythonRead(file);
  // The line break at the end makes the whole value count: "used port=2" would otherwise also be
  // found in "used port=20".
  for (const Case& c : cases)
    EXPECT_THAT(read, HasSubstr(std::string(c.section) + "|" + c.key + "=" + c.value + "\n")) << read;
}

// With the add-in: its name and file version brought into STANDARD.
class SettingsWithAddIn : public AwuTest {};

TEST_F(SettingsWithAddIn, AVersionChangeShowsTheFirstUseDialogAgainUnlessNever) {
  struct Case {
    const char* stored;
    const char* after;
  } cases[] = {{"0", "1"}, {"never", "never"}, {"NEVER", "NEVER"}, {"1", "1"}};
  for (const Case& c : cases) {
    std::string file = tree.tmp().file("v.ini");
    // The file has an older version and no add-in name, so Load changes both and FModified is true
    // in every row, even where the dialog text stays.
    WriteBytes(file, std::string("[STANDARD]\r\nVersion=0.9.0.0\r\nShow first use dialog=") + c.stored + "\r\n");
    CIniFile ini(true, InstallTree::Unicode(file));
    ini.Load();
    EXPECT_EQ(Text(ini.FShowFirstUseDialog), c.after) << c.stored;
    EXPECT_EQ(Text(ini.FVersion), "1.0.0.0");
    EXPECT_EQ(Text(ini.FAddInName), "QUORVATIX_M");
    EXPECT_TRUE(ini.FModified);
  }
  // The same version: "0" stays.
  std::string file = tree.tmp().file("same.ini");
  // Name and version both match the add-in here, so Load has nothing to correct.
  WriteBytes(file, "[STANDARD]\r\nVersion=1.0.0.0\r\nAddIn name=QUORVATIX_M\r\nShow first use dialog=0\r\n");
  CIniFile ini(true, InstallTree::Unicode(file));
  ini.Load();
  EXPECT_EQ(Text(ini.FShowFirstUseDialog), "0");
  EXPECT_FALSE(ini.FModified);
}

TEST_F(SettingsWithAddIn, TheDefaultConstructorUsesTheAddInsFile) {
  CIniFile ini;
  EXPECT_EQ(Text(ini.FileName()), tree.root() + "/UserData/Ini/quorvatix_m.ini");
}

TEST(ByteToHexText, TwoUpperCaseDigits) {
  EXPECT_EQ(std::string(AWU::ByteToHexText(0x0A).c_str()), "0A");
  EXPECT_EQ(std::string(AWU::ByteToHexText(0xE4).c_str()), "E4");
  EXPECT_EQ(std::string(AWU::ByteToHexText(0).c_str()), "00");
}

}  // namespace
