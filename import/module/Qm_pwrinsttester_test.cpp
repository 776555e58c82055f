// The installation-tester module in the stand-in host: its creation, its entries, its help and
// settings, Import3, the tester identity, and what its host twin keeps of the calls.
#include "import/module/Qm_pwrinsttester.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "addin/Qm_dlg_settings.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_testhost.h"
#include "base/Utl_cvariant.h"
#include "host/Aw_database.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/win/Win_shellexec.h"
#include "tavero/Host_database.h"
#include "tavero/Host_modules.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_driver.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TaveroRun.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using QUORV_M::CMPwrInstTester;
using System::UnicodeString;
namespace fs = std::filesystem;

// A module whose run only records how it was called.
class CImport2Probe : public CMPwrInstTester {
 public:
  explicit CImport2Probe(int32_t handle) : CMPwrInstTester(handle) {}
  // Keeps importKind as it stands during the call, which shows that Import3 stores the kind before
  // it starts the run. The answer 7 differs from the 0 of a refused kind, so a test can tell that
  // it was passed through.
  int Import2(bool value) override {
    Runs.push_back({value, importKind});
    return 7;
  }
  struct Run {
    bool value;
    int kind;
    // Lets whole lists of runs be compared in one expectation.
    bool operator==(const Run&) const = default;
  };
  std::vector<Run> Runs;
};

class PwrInstTesterTest : public QxTest::AddInShellTest {
 protected:
  void SetUp() override { Start(); }
  // The stand-in add-in detaches as the add-in does: the tester identity goes too.
  void TearDown() override {
    // The identity is global and would otherwise carry over into the next test. It is reset before
    // the base class takes the host down.
    QUORV_M::Detail::ResetTesterIdentity();
    AddInShellTest::TearDown();
  }

  // The host's entries of the module classes.
  template <AW::AbiName Class, AW::AbiName Method>
  AW::AddInEntryType<Class, Method> Entry() {
    // The two names select the entry and also its function type, so a call with the wrong
    // arguments does not compile.
    return host->RequiredEntry<Class, Method>();
  }
  // "Init" creates the module unless the host made one through the class factory before.
  void ExpectOneModuleAfterInit(bool hostFirst) {
    // The creation is remembered outside any one module, so it is reset here to keep earlier tests
    // from deciding the outcome.
    QUORV_M::ResetPwrInstTesterCreatedForTests();
    const Tavero::RegisteredClass* cls = host->FindClass(CMPwrInstTester::kTypeName);
    ASSERT_NE(cls, nullptr);
    if (hostFirst) {
      // Makes the module as the host would, through the registered class, before "Init" has had a
      // chance to.
      ASSERT_NE(cls->Factory(0), nullptr);
    }
    // The second call must not add a module. In both cases the count of NewLink ends at 1, whoever
    // made the one module.
    host->Init();
    host->Init();
    EXPECT_EQ(Calls("CM_PwrInstTester.NewLink"), 1);
  }
  std::string Db() const { return tree.tmp().file("host.db"); }
  // Reads the host's database file with the sqlite3 program, so the check does not lean on the
  // host's own reading code.
  std::string Query(const std::string& sql) {
    Tavero::CurrentDatabase();
    return QxTest::SqliteCli(Db(), sql);
  }
};

TEST_F(PwrInstTesterTest, InitCreatesOneModule) { ExpectOneModuleAfterInit(false); }

TEST_F(PwrInstTesterTest, AModuleTheHostMadeBeforeInitIsTheOnlyOne) { ExpectOneModuleAfterInit(true); }

// Kinds 0 and 2 run Import2 with false and kind 1 runs it with true. Kinds 3 and -1 answer 0
// without a run, yet the kind is still stored, the old results are cleared and the translations
// are restored.
TEST_F(PwrInstTesterTest, Import3RunsTheImportForKindsZeroToTwoOnly) {
  tree.Write("Suite/AddIns/Data/TranslationFile.tvr", "default translations");
  const struct {
    int kind;
    int answer;
    std::vector<CImport2Probe::Run> runs;
  } cases[] = {
      {0, 7, {{false, 0}}}, {1, 7, {{true, 1}}}, {2, 7, {{false, 2}}}, {3, 0, {}}, {-1, 0, {}},
  };
  auto import3 = Entry<"AM_InstallationTester", "Import3">();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // A new module for each kind, so that importKind starts from its default of 1 and no earlier
    // run is counted.
    CImport2Probe module(0);
    EXPECT_EQ(module.importKind, 1);
    // Two empty entries stand for the results of an earlier import; they must be gone after the
    // call, even for a refused kind.
    module.results.resize(2);
    // Overwrites the working copy first, so finding the default text afterwards proves that this
    // call put it back.
    QxTest::WriteBytes(QxTest::Text(QUORV_M::GetTempLanguageFileName()), "a tester's own language file");
    EXPECT_EQ(import3(&module, c.kind), c.answer);
    EXPECT_EQ(module.Runs, c.runs);
    EXPECT_EQ(module.importKind, c.kind);
    EXPECT_THAT(module.results, IsEmpty());
    // The working copy of the translations is the add-in's default again.
    EXPECT_EQ(QxTest::ReadBytes(QxTest::Text(QUORV_M::GetTempLanguageFileName())), "default translations");
  }
  EXPECT_THAT(Boxes(), IsEmpty());
}

// The entry fills the caller's structure from the global identity. With no tester identified it
// still answers true and hands over empty fields.
TEST_F(PwrInstTesterTest, TesterInfoIsTheAddInsLastIdentityOrEmpty) {
  CMPwrInstTester module(0);
  auto get = Entry<"AM_InstallationTester", "GetTesterInfo">();
  AW::CTesterInfo info;
  // Stale contents show that the call overwrites the structure and does not merely leave empty
  // fields alone.
  info.FManufacturer = u"stale";
  info.FValues[2] = 9;
  ASSERT_TRUE(get(&module, &info));
  for (const UnicodeString* s : {&info.FManufacturer, &info.FType, &info.FSerialNo, &info.FFirmwareVersion})
    EXPECT_TRUE(s->IsEmpty());
  EXPECT_THAT(info.FValues, ElementsAre(0, 0, 0, 0));

  // What the identification of a tester leaves.
  QUORV_M::g_TesterInfo.FManufacturer = u"BRANDEL KOLTRIVAN";
  QUORV_M::g_TesterInfo.FType = u"KX 720";
  QUORV_M::g_TesterInfo.FSerialNo = u"0815";
  QUORV_M::g_TesterInfo.FFirmwareVersion = u"2.04";
  ASSERT_TRUE(get(&module, &info));
  EXPECT_EQ(QxTest::Text(info.FManufacturer + u"|" + info.FType + u"|" + info.FSerialNo + u"|" + info.FFirmwareVersion),
            "BRANDEL KOLTRIVAN|KX 720|0815|2.04");
  // The numbers stay zero even with an identity set, since only the four texts were given.
  EXPECT_THAT(info.FValues, ElementsAre(0, 0, 0, 0));
  // Without a structure to fill the entry answers false.
  EXPECT_FALSE(get(&module, nullptr));
}

TEST_F(PwrInstTesterTest, CaptionVersionHelpAndSettingsAnswerAsTheAddIn) {
  // The caption expected below joins the company name with the part of the product name inside the
  // brackets, so " Tester" must drop out.
  addIn->Info().CompanyName = u"PROBE WORKS";
  addIn->Info().ProductName = u"[PROBE M] Tester";
  addIn->Info().FileVersion = u"4.3.2.1";
  CMPwrInstTester module(0);
  UnicodeString text;
  // The entry takes the place for the returned string as its first argument, ahead of the module.
  Entry<"AModule", "GetCaption">()(&text, &module);
  EXPECT_EQ(QxTest::Text(text), "PROBE WORKS - PROBE M");
  Entry<"AModule", "GetVersionText">()(&text, &module);
  EXPECT_EQ(QxTest::Text(text), "4.3.2.1");
  // The extra parentheses are needed because the macro would otherwise split its argument at the
  // comma between the two template names.
  EXPECT_TRUE((Entry<"AModule", "HasHelp">()(&module)));
  EXPECT_TRUE((Entry<"AModule", "HasOptionsDialog">()(&module)));
  EXPECT_EQ(std::string(module.TypeName()), "QUORV_M::CMPwrInstTester");

  int shown = 0;
  // Must be registered before the entry is called, because the dialog runs modally inside that
  // call. The handler also has to close the form, or the call would not come back.
  ui.OnModal(u"TDLG_Settings", [&](Vcl::Forms::TCustomForm* f) {
    ++shown;
    auto* dialog = static_cast<TDLG_Settings*>(f);
    EXPECT_EQ(dialog->PageControl1->ActivePage(), dialog->TabSheet1);
    Vcl::UiDriver::CloseModal(f, Vcl::Controls::mrCancel);
  });
  Entry<"AModule", "ExecuteOptionsDialog">()(&module);
  // Guards against a silent pass: the expectation in the handler only counts if the dialog really
  // opened.
  EXPECT_EQ(shown, 1);
}

TEST_F(PwrInstTesterTest, HelpOpensTheHelpDocumentOrNamesTheMissingManual) {
  std::vector<std::vector<std::u16string>> launched;
  // Records the command in place of starting a viewer. The lambda refers to a local list, so the
  // previous launcher is put back at the end of the test.
  Win::ShellLauncher previous = Win::SetShellLauncher([&](const std::vector<std::u16string>& argv, const std::u16string&) {
    launched.push_back(argv);
    return true;
  });
  CMPwrInstTester module(0);
  auto help = Entry<"AModule", "ExecuteHelp">();

  // The manual does not exist yet, so the call must show the message with the full path and launch
  // nothing.
  help(&module, 12);
  EXPECT_THAT(launched, IsEmpty());
  const std::string manual = tree.root() + "/AddIns/Docs/Manual_en.pdf";
  EXPECT_THAT(Boxes(), ElementsAre("The help document was not found: " + manual));
  // Drops the first message, so that the empty check at the end speaks for the second call alone.
  ui.ClearLog();

  // The path given to Write starts one folder above tree.root(), so this creates exactly the file
  // named in manual.
  tree.Write("Suite/AddIns/Docs/Manual_en.pdf", "%PDF");
  help(&module, 0);
  ASSERT_EQ(launched.size(), 1u);
  // The document is the last argument of the command; the program in front of it is left open.
  EXPECT_EQ(QxTest::Text(UnicodeString(launched[0].back().c_str())), manual);
  EXPECT_THAT(Boxes(), IsEmpty());
  Win::SetShellLauncher(previous);
}

// Mixes the four kinds of call, so that the dump shows one common order and not one list for each
// function.
TEST_F(PwrInstTesterTest, TheHostsTestKeepsTheModulesCallsInOrder) {
  CMPwrInstTester module(0);
  UnicodeString caption = u"Fehlerstrom", empty, other = u"Phi";
  module.DefExtraValueField(4, caption, empty);
  {
    // Built for the call and gone right after it: the host reads the key during the call.
    UTL::CVariant key(UnicodeString(u"UV 1"));
    // The integer 7 travels in the pointer argument and is never dereferenced here; the dump shows
    // it as a plain number.
    module.NewValueGroupFor(reinterpret_cast<void*>(intptr_t(7)), key);
  }
  // Built from a text alone, this result appears in the dump with code 1000 and a 1 in the third
  // number, where the measured value below has 0.
  AW::CPwrInstResult line(u"Circuit 1");
  module.AddResult(&line);
  module.DefExtraValueField(4, caption, empty);  // repeated: nothing new
  module.DefExtraValueField(15, other, empty);
  AW::CPwrInstResult value(1000004, u"12.5", u"mA");
  module.AddResult(&value);
  UnicodeString tester = u"J. Doe";
  module.SetFieldValue(0, tester);

  // A row holds the call, three numbers and two texts parted by a bar. For a result the first
  // number is its code and the texts are value and unit, as in "1000004 -1 0 12.5|mA".
  const std::string expected =
      "DefExtraValueField 4 0 0 Fehlerstrom|\n"
      "NewValueGroupFor 7 0 0 UV 1|\n"
      "AddResult 1000 -1 1 Circuit 1|\n"
      "DefExtraValueField 15 0 0 Phi|\n"
      "AddResult 1000004 -1 0 12.5|mA\n"
      "SetFieldValue 0 0 0 J. Doe|\n";
  EXPECT_EQ(Tavero::DumpTestCalls(u"Test 1"), expected);
  // The same rows, read by the sqlite3 program.
  EXPECT_EQ(Query("select F_SEQ, F_CALL, F_NO, F_VALUE from HOST_TEST_CALLS where F_TEST = 'Test 1' "
                  "and F_CALL <> 'AddResult' order by F_SEQ"),
            "1|DefExtraValueField|4|Fehlerstrom\n2|NewValueGroupFor|7|UV 1\n4|DefExtraValueField|15|Phi\n"
            "6|SetFieldValue|0|J. Doe\n");

  // Each host function is looked up once and kept.
  for (const char* fn : {"AddResult", "NewValueGroupFor", "SetFieldValue", "DefExtraValueField"})
    EXPECT_EQ(Tavero::CHostFunctions::Instance().LookupCount(std::string("CM_PwrInstTester.") + fn), 1) << fn;

  // Another test starts its own list.
  host->Options().TestName = u"Test 2";
  module.SetFieldValue(0, tester);
  // A single row shows that the new test did not inherit the calls made under "Test 1", and the
  // next check shows that the old list was not touched.
  EXPECT_EQ(Tavero::DumpTestCalls(u"Test 2"), "SetFieldValue 0 0 0 J. Doe|\n");
  EXPECT_EQ(Tavero::DumpTestCalls(u"Test 1"), expected);
}

// Repeats the essential steps on a Firebird file: a doubled definition gives one row, and a
// protocol field survives the object that wrote it.
TEST_F(PwrInstTesterTest, AFirebirdHostKeepsTheCallsAndTheProtocolAlike) {
  // Firebird places its lock and temporary files in the folders named by these variables. They are
  // set before the database is first used, to keep those files inside the test's own folder.
  setenv("FIREBIRD_LOCK", tree.tmp().path().c_str(), 1);
  setenv("FIREBIRD_TMP", tree.tmp().path().c_str(), 1);
  host->Options().DatabaseFile = tree.tmp().file("host.fdb");
  host->Options().Firebird = true;
  CMPwrInstTester module(0);
  UnicodeString caption = u"Phi", empty;
  module.DefExtraValueField(15, caption, empty);
  module.DefExtraValueField(15, caption, empty);
  AW::CPwrInstResult value(1000015, u"0.9", u"");
  module.AddResult(&value);
  EXPECT_EQ(Tavero::DumpTestCalls(u"Test 1"), "DefExtraValueField 15 0 0 Phi|\nAddResult 1000015 -1 0 0.9|\n");
  {
    // The block ends the first list before the second is built, so the value read below must come
    // from storage and not from the living object.
    AW::CLST_VDE_0100 protocol(0, 1);
    protocol.SetStringValueOf(u"F_ANLAGE", u"Hall 3");
  }
  AW::CLST_VDE_0100 again(0, 1);
  EXPECT_EQ(again.GetStringValueOf(u"F_ANLAGE"), u"Hall 3");
}

// Construction makes one host twin and one database link, and the destructor must give back each
// of them exactly once.
TEST_F(PwrInstTesterTest, TheModuleHoldsItsTwinAndADatabaseLinkWhileItLives) {
  {
    // The inner block sets the module's lifetime, so the counts after it are those left by the
    // destructor.
    CMPwrInstTester module(0);
    EXPECT_NE(module.GetHandle(), 0);
    // Creating the module does not yet make a driver.
    EXPECT_EQ(module.driver, nullptr);
    EXPECT_EQ(Calls("CM_PwrInstTester.NewLink"), 1);
    EXPECT_EQ(Calls("_CRoDatabase.NewLink"), 1);
    EXPECT_EQ(Calls("_CRoDatabase.DelLink"), 0);
  }
  EXPECT_EQ(Calls("_CRoDatabase.DelLink"), 1);
  // The twin is released through the DelLink of AObject, not through one under the module's own
  // class name.
  EXPECT_EQ(Calls("AObject.DelLink"), 1);
}

// The list binds to whichever test is named in the host's options when it is built. Each test has
// its own protocol row, so the second begins empty.
TEST_F(PwrInstTesterTest, TheVde0100ListStandsOnTheProtocolOfTheHostsTest) {
  {
    AW::CLST_VDE_0100 protocol(0, 1);
    // A field that was never written reads as an empty text.
    EXPECT_EQ(protocol.GetStringValueOf(u"F_ANLAGE"), u"");
    protocol.SetStringValueOf(u"F_ANLAGE", u"Hall 2");
    protocol.SetStringValueOf(u"F_ERDUNGS_WIDERSTAND", u"1,5");
  }
  {
    AW::CLST_VDE_0100 again(0, 1);
    EXPECT_EQ(again.GetStringValueOf(u"F_ANLAGE"), u"Hall 2");
  }
  // Changed between two lists, never while one is alive, so each list clearly belongs to one test.
  host->Options().TestName = u"Test 2";
  {
    AW::CLST_VDE_0100 second(0, 1);
    EXPECT_EQ(second.GetStringValueOf(u"F_ANLAGE"), u"");
    second.SetStringValueOf(u"F_RCD_U_L", u"4.2");
  }
  // Follows F_VDE_ID from each test to its protocol row. The numbers come back as written, "1,5"
  // with its comma and "4.2" with its point, and the fields a test did not set print as nothing.
  EXPECT_EQ(Query("select t.F_TEST, v.F_ANLAGE, v.F_ERDUNGS_WIDERSTAND, v.F_RCD_U_L from HOST_TESTS t "
                  "join VDE_0100 v on v.K_ID = t.F_VDE_ID order by t.F_TEST"),
            "Test 1|Hall 2|1,5|\nTest 2|||4.2\n");
}

// ---------------------------------------------------------------------------
// The built module in the tavero program.
using QxTest::CommandOutput;
using QxTest::ShellQuote;

// Starts the real host program as a separate process on an install tree of its own, and judges it
// by its printed output.
class TaveroModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path built = fs::path(QX_ADDIN_MODULE);
    // Comes first because copy_file does not create folders; this one call makes AddIns for the
    // module as well as Data/IDS for its files.
    fs::create_directories(tree.root() + "/AddIns/Data/IDS");
    fs::copy_file(built, Module());
    for (const auto& entry : fs::directory_iterator(built.parent_path() / "Data" / "IDS"))
      fs::copy_file(entry.path(), tree.root() + "/AddIns/Data/IDS/" + entry.path().filename().string());
    // Sets English for the started program, so that its texts do not depend on the machine.
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
  }
  std::string Module() const { return tree.root() + "/AddIns/quorvatix_m.so"; }
  // stdout and stderr of tavero with the options.
  std::string Run(const std::string& options) {
    // The offscreen platform lets Qt run without a display. The options are added unquoted, so
    // that one string can carry several of them, while each path is quoted.
    return CommandOutput("QT_QPA_PLATFORM=offscreen " + ShellQuote(QX_TAVERO_FILE) + " --addin " + ShellQuote(Module()) +
                         " --log-folder " + ShellQuote(tree.tmp().file("log") + "/") + " --db " +
                         ShellQuote(tree.tmp().file("host.db")) + " " + options + " 2>&1");
  }
  QxTest::InstallTree tree;
};

// The list is compared in full and in order, so adding, dropping or moving a class registration
// fails here.
TEST_F(TaveroModuleTest, TheModuleSendsAllClassRegistrationsInTheHostsOrder) {
  std::vector<std::string> names;
  // The fixed start of a trace line is 21 characters long, counting its last space, so cutting
  // there leaves the class name alone.
  std::istringstream lines(Run("--trace"));
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("trace: RegisterClass ", 0) == 0) names.push_back(line.substr(21));
  EXPECT_THAT(names, ElementsAre("QUORV_M::CAddIn", "QUORV_M::CMPwrInstTester", "AW::CScript", "AW::ADatabase",
                                 "AW::CDatabase", "AW::CLST", "AW::CLST_Customer", "AW::CLST_EI_Facility",
                                 "AW::CLST_Inventory", "AW::CLST_VDE_0100", "AW::CEvalItems", "AW::CMenuItem",
                                 "AW::CResults", "AW::CStdTransferInStream", "AW::CTransfers", "AW::CUserRights",
                                 "AW::CValues", "AW::CRoContainer", "AW::CRoDbToDbDataCopier", "AW::CRoCursor",
                                 "AW::CRoDatabase", "AW::CRoObjectDef", "AW::CRoRecord", "QHRO::AwCDatabase"));
}

TEST_F(TaveroModuleTest, Import3ReachesTheModuleTheAddInMadeAtInit) {
  // Kinds 3 and -1 lie outside 0 to 2, so each answers 0 without starting an import, which could
  // otherwise open a window in the child process.
  const std::string out = Run("--trace --import3 3 --import3 -1");
  EXPECT_THAT(out, ::testing::HasSubstr("import3: 0\nimport3: 0\n"));
  EXPECT_THAT(out, ::testing::HasSubstr("trace: CM_PwrInstTester.NewLink"));
  EXPECT_THAT(out, ::testing::Not(::testing::HasSubstr("box:")));
  // The option needs a kind; without one the program prints its usage text.
  EXPECT_THAT(Run("--import3"), ::testing::HasSubstr("usage: tavero"));
}

}  // namespace
