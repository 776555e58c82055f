// The add-in object linked into the stand-in host of this process.
#include "addin/Qm_addin.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "addin/Qm_inifile.h"
#include "host/Aw_handshake.h"
#include "host/Aw_registerclass.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "tavero/Host.h"
#include "tavero/Tavero.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_driver.h"
#include "testsupport/InstallTree.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// The temporary UTF8String lives until the end of the full expression, so its characters are
// copied into the result in time.
std::string Text(const System::UnicodeString& s) { return System::UTF8String(s).c_str(); }

// Sorted "SECTION|key=value" lines of a settings file (python3's configparser).
std::string Values(const std::string& file) {
  // optionxform=str keeps the case of the keys, which configparser would otherwise lower, and
  // interpolation=None leaves percent signs alone. The file name stands in single quotes for the
  // shell, so it must not contain one itself.
  std::string command =
      "python3 -c \"import configparser,sys; c=configparser.ConfigParser(interpolation=None); "
      "c.optionxform=str; c.read(sys.argv[1], encoding='cp1252'); "
      "[print(l) for l in sorted(s + '|' + k + '=' + v for s in c.sections() for k, v in c[s].items())]\" '" +
      file + "'";
  std::string out;
  // The result stays empty when the pipe cannot be opened. The test that compares key sets allows
  // for this by first asserting that one known key is present.
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    ::pclose(p);
  }
  return out;
}

// The keys ("SECTION|key") of "SECTION|key=value" lines.
std::set<std::string> KeysOf(const std::string& lines) {
  // Cuts at the first '=', so further ones in a value do no harm: "STANDARD|AddIn is active=1"
  // gives "STANDARD|AddIn is active".
  std::set<std::string> keys;
  std::istringstream in(lines);
  std::string line;
  while (std::getline(in, line)) keys.insert(line.substr(0, line.find('=')));
  return keys;
}

// The host of this process with CAddIn as its add-in (English texts, rights file when given).
class AddInObject : public ::testing::Test {
 protected:
  // Builds a fresh host and add-in; a test may call it repeatedly, and the pair from the call
  // before is cleared first. The host is attached before the add-in is constructed, and the
  // handshake comes last, when there is an add-in to answer it.
  void Start(const std::string& rights = std::string()) {
    Stop();
    const std::string name = "AddIn_QUORVATIX_M_en.ids";
    tree.Write("Suite/AddIns/Data/IDS/" + name, QxTest::ReadBytes(QxTest::SourceRoot() + "/data/ids/" + name));
    Tavero::HostOptions options;
    options.LogFolder = tree.tmp().file("log") + "/";
    options.DatabaseFile = tree.tmp().file("host.db");
    if (!rights.empty()) {
      QxTest::WriteBytes(tree.tmp().file("rights.ini"), rights);
      options.RightsFile = tree.tmp().file("rights.ini");
    }
    host = std::make_unique<Tavero::CHost>(options);
    host->Attach(&FUNDA, &FUNDA_RO, tree.root() + "/AddIns/quorvatix_m.so");
    addIn = std::make_unique<QUORV_M::CAddIn>();
    host->Handshake();
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
    // Drops what the start itself logged, so that tests see only their own dialogs and boxes.
    ui.ClearLog();
  }
  // The add-in is destroyed while the host still exists, because the destructor of CCmdReceiver
  // gives menu items back.
  void Stop() {
    addIn.reset();
    host.reset();
  }
  void TearDown() override { Stop(); }

  std::string IniFile() const { return tree.tmp().file("Suite/UserData/Ini/quorvatix_m.ini"); }
  std::string TempFolder() const { return tree.root() + "/UserData/Temp/QUORVATIX_M/"; }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& e : ui.Log())
      if (e.kind == Vcl::UiKind::MessageBox) out.push_back(Text(e.caption) + " | " + Text(e.text));
    return out;
  }

  // Members are destroyed in reverse order: the scoped driver goes before the ui it points to, and
  // the tree outlives the host and the add-in.
  QxTest::InstallTree tree;
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scoped{&ui};
  std::unique_ptr<Tavero::CHost> host;
  std::unique_ptr<QUORV_M::CAddIn> addIn;
};

TEST_F(AddInObject, AnswersTheHostWithItsOwnNameAndOptions) {
  Start();
  EXPECT_EQ(Text(host->Record().AddInName), "BKT::QUORVATIX_M");
  EXPECT_EQ(Text(host->AddInText<"GetAddInName">()), "BKT::QUORVATIX_M");
  EXPECT_TRUE(addIn->HasOptionsDialog());
  EXPECT_FALSE(addIn->HasTesterDetection());
  EXPECT_EQ(AW::GetCurrentAddIn(), addIn.get());
}

// The tester identified while attached is not the tester of the next attachment (the export
// chooses its document by the order number).
TEST_F(AddInObject, DetachingForgetsTheLastIdentifiedTester) {
  Start();
  // The identity is set by hand, as no tester is connected. Init has to leave it alone; only the
  // detaching clears it.
  QUORV_M::g_TesterInfo.FSerialNo = u"0815";
  QUORV_M::g_TesterOrderNo = u"Q724A";
  host->Init();
  EXPECT_EQ(Text(QUORV_M::g_TesterOrderNo), "Q724A");
  host->BeforeDelete();
  EXPECT_TRUE(QUORV_M::g_TesterInfo.FSerialNo.IsEmpty());
  EXPECT_TRUE(QUORV_M::g_TesterOrderNo.IsEmpty());
}

TEST_F(AddInObject, TheFactoryIsRegisteredUnderTheTypeNameAndMakesTheNewestAddIn) {
  QUORV_M::RegisterCAddIn();
  const auto* queue = AW::RegisteredClassQueue();
  ASSERT_NE(queue, nullptr);
  const AW::CRegisteredClass* found = nullptr;
  for (const auto& c : *queue)
    if (c.TypeName() == "QUORV_M::CAddIn") found = &c;
  ASSERT_NE(found, nullptr);
  // The factory's void* was made from an AW::AAddIn*, so it must be cast back to exactly that type
  // before the dynamic_cast.
  auto* made = static_cast<AW::AAddIn*>(found->Factory()(0));
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<QUORV_M::CAddIn*>(made), nullptr);
  EXPECT_EQ(AW::GetCurrentAddIn(), made);
  // The object from the factory belongs to the caller.
  delete made;
}

TEST_F(AddInObject, StartUpRewritesTheWholeSettingsFileWithASendPauseOfAtLeast250) {
  Start();
  // Every key a full store writes.
  const std::string reference = tree.tmp().file("reference.ini");
  {
    // Learns the key set from the code instead of listing it: flipping the flag makes Store write
    // every key, here into a file of its own.
    QUORV_M::CIniFile full(QxTest::InstallTree::Unicode(reference));
    full.SetAddInIsActive(!full.FAddInIsActive);
    full.Store();
  }
  const std::set<std::string> allKeys = KeysOf(Values(reference));
  // Guards the comparisons below: two empty key sets would be equal as well.
  ASSERT_EQ(allKeys.count("SPECIFIC|SendSleepTimeBetweenLines"), 1u);
  // 100 and 249 are raised to 250, while 250 and 300 stay. With no stored pause, or no file, the
  // result is 250 too. The last two cases store flag 0, which shows that the inversion during
  // start-up is undone in both directions.
  const struct {
    const char* stored;  // lines of SPECIFIC; null: no file
    int pause;
    const char* active;
  } cases[] = {{"SendSleepTimeBetweenLines=100\r\n", 250, "1"},
               {"SendSleepTimeBetweenLines=300\r\n", 300, "1"},
               {"", 250, "1"},
               {nullptr, 250, "1"},
               {"SendSleepTimeBetweenLines=249\r\n", 250, "0"},
               {"SendSleepTimeBetweenLines=250\r\n", 250, "0"}};
  for (const auto& c : cases) {
    Start();  // start-up runs once per add-in
    // Start keeps the tree, so the settings file and the temporary folder of the case before are
    // still there and must go first.
    fs::remove(IniFile());
    if (c.stored)
      tree.Write("Suite/UserData/Ini/quorvatix_m.ini", std::string("[STANDARD]\r\nAddIn is active=") + c.active +
                                                          "\r\n[SPECIFIC]\r\nIniFile_Version=11\r\n" + c.stored);
    fs::remove_all(TempFolder());
    addIn->OnInit();
    const std::string label = c.stored ? c.stored : "(no file)";
    const std::string values = Values(IniFile());
    EXPECT_EQ(KeysOf(values), allKeys) << label;
    EXPECT_THAT(values, HasSubstr("SPECIFIC|SendSleepTimeBetweenLines=" + std::to_string(c.pause) + "\n")) << label;
    EXPECT_THAT(values, HasSubstr(std::string("STANDARD|AddIn is active=") + c.active + "\n")) << label;
    EXPECT_TRUE(fs::is_directory(TempFolder())) << label;
    EXPECT_TRUE(Boxes().empty()) << label;
  }
}

TEST_F(AddInObject, WorkflowCommandsRunTheirWorkflowsWhenTheRightsAllow) {
  Start();
  // The exports run their workflows (unanswered dialogs end them).
  for (int command : {207, 208, 209}) EXPECT_NO_THROW(addIn->OnCommand(command)) << command;
  // The import starts with its source choice (unanswered: cancelled, and the run ends).
  addIn->OnCommand(206);
  // A null request is answered with 0 and adds no dialog to the list checked below.
  EXPECT_EQ(addIn->OnReceiveFrom(0, nullptr, 0), 0);
  System::UnicodeString import = u"Import";
  EXPECT_EQ(addIn->OnReceiveFrom(0, &import, 0), 1);
  // The dialogs are expected in call order: the page of 207, the choice of 206, then the choice of
  // the "Import" request. Result 2 is the cancel value.
  std::vector<std::string> modals;
  for (const auto& e : ui.Log())
    if (e.kind == Vcl::UiKind::Modal) modals.push_back(Text(e.text) + " -> " + std::to_string(e.result));
  // 207 shows its introduction page first.
  EXPECT_THAT(modals, ElementsAre("TDLG_ImportInfo -> 2", "TDLG_Choice -> 2", "TDLG_Choice -> 2"));
  // 208 finds no employees in the new host database; 209 searches the tester first, and
  // none is connected here.
  EXPECT_THAT(Boxes(), ElementsAre("Tavero | There are no employees to send to the tester.",
                                   "Tavero | No tester was found. Please check that the tester is switched on and "
                                   "connected to the PC."));
}

TEST_F(AddInObject, ARefusedRightIsNamedInOneWarningBoxAndNothingRuns) {
  const std::string head = "Tavero | You do not have the right to:\n";
  const std::string foot = "\nPlease ask your administrator for the missing rights.";
  // The first case refuses both rights and still expects only testing to be named, because
  // ImportAllowed stops at the first refusal. For 208 and 209 CAddIn::OnCommand asks no right
  // itself, so the box comes from the workflow it runs.
  const struct {
    const char* rights;
    int command;  // 0: the "Import" request
    const char* right;
  } cases[] = {{"GLOBAL.EIS_TESTING.0=0\nGLOBAL.DB.5=0\n", 206, "- test installations\n"},
               {"GLOBAL.DB.5=0\n", 206, "- import data from the tester\n"},
               {"GLOBAL.DB.6=0\n", 207, "- export data to the tester\n"},
               {"GLOBAL.DB.6=0\n", 208, "- export data to the tester\n"},
               {"GLOBAL.DB.6=0\n", 209, "- export data to the tester\n"},
               {"GLOBAL.EIS_TESTING.0=0\n", 0, "- test installations\n"},
               {"GLOBAL.DB.5=0\n", 0, "- import data from the tester\n"}};
  for (const auto& c : cases) {
    Start(std::string("[Rights]\n") + c.rights);
    Tavero::CHostFunctions::Instance().ClearLog();
    if (c.command) {
      EXPECT_NO_THROW(addIn->OnCommand(c.command)) << c.rights;
    } else {
      System::UnicodeString request = u"Import";
      // The request counts as handled although the import was refused.
      EXPECT_EQ(addIn->OnReceiveFrom(0, &request, 0), 1) << c.rights;
    }
    EXPECT_THAT(Boxes(), ElementsAre(head + c.right + foot)) << c.rights;
    // Boxes() picks out message boxes only; the size of the whole log also rules out a modal
    // dialog.
    EXPECT_EQ(ui.Log().size(), 1u);
  }
  // The import right is not asked once testing is refused.
  Start("[Rights]\nGLOBAL.EIS_TESTING.0=0\n");
  Tavero::CHostFunctions::Instance().ClearLog();
  addIn->OnCommand(206);
  // The testing right accounts for the one expected call; a second would mean that ImportAllowed
  // went on to the import right.
  int asked = 0;
  for (const std::string& call : Tavero::CHostFunctions::Instance().Calls())
    if (call.find("CUserRights.HasPrivilege") == 0) ++asked;
  EXPECT_EQ(asked, 1);
}

TEST_F(AddInObject, RequestsByTextAreExactAndCaseSensitive) {
  // Testing is refused here, so a text wrongly taken for "Import" would leave a warning box in the
  // log.
  Start("[Rights]\nGLOBAL.EIS_TESTING.0=0\n");
  for (const char16_t* text : {u"options", u"import", u"OPTIONS", u"Import ", u""}) {
    System::UnicodeString request = text;
    EXPECT_EQ(addIn->OnReceiveFrom(0, &request, 0), 0) << Text(request);
  }
  EXPECT_EQ(addIn->OnReceiveFrom(0, nullptr, 0), 0);
  EXPECT_TRUE(ui.Log().empty());
  System::UnicodeString options = u"Options";
  EXPECT_EQ(addIn->OnReceiveFrom(0, &options, 0), 1);
  ASSERT_EQ(ui.Log().size(), 1u);
  EXPECT_EQ(ui.Log()[0].kind, Vcl::UiKind::Modal);
  EXPECT_EQ(Text(ui.Log()[0].caption), "Settings - QUORVATIX M");
}

TEST_F(AddInObject, SupportFilesAreTheExchangeFilesThatExist) {
  Start();
  BTL::CStringList files;
  // An entry put in beforehand shows that AddSupportFiles appends and does not clear the list.
  files.Add(u"kept");
  addIn->AddSupportFiles(files);
  ASSERT_EQ(files.getCount(), 1);
  const std::string temp = Text(QUORV_M::GetTesterTempFolder());
  EXPECT_EQ(temp, TempFolder());
  fs::create_directories(temp);
  QxTest::WriteBytes(temp + "QUORVATIX_M_Temp_Export.tvr", "x");
  addIn->AddSupportFiles(files);
  ASSERT_EQ(files.getCount(), 2);
  EXPECT_EQ(Text(files[1]), temp + "QUORVATIX_M_Temp_Export.tvr");
  // Written in another order than the one expected: the list follows the fixed order import,
  // export, sequences, not the order in which the files appeared.
  QxTest::WriteBytes(temp + "QUORVATIX_M_Temp_Sequences.tvr", "x");
  QxTest::WriteBytes(temp + "QUORVATIX_M_Temp_Import.tvr", "x");
  BTL::CStringList all;
  addIn->AddSupportFiles(all);
  ASSERT_EQ(all.getCount(), 3);
  EXPECT_EQ(Text(all[0]), temp + "QUORVATIX_M_Temp_Import.tvr");
  EXPECT_EQ(Text(all[1]), temp + "QUORVATIX_M_Temp_Export.tvr");
  EXPECT_EQ(Text(all[2]), temp + "QUORVATIX_M_Temp_Sequences.tvr");
}

}  // namespace
