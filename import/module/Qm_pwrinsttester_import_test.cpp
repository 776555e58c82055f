// The tester module's measurement import in the stand-in host: placeholders and building
// keys, the building and machine filters, the early ends of a run, and whole runs on data
// files, from tester-sim and in tavero, against golden transcripts of what the host's test
// received (import/module/testdata).
#include <gmock/gmock.h>

#include <filesystem>

#include "addin/Qm_dlg_settings.h"
#include "addin/Qm_i18n.h"
#include "addin/dialogs/Qm_dlg_resultfilter.h"
#include "addin/dialogs/U_QUORVM_Choice.h"
#include "addin/dialogs/U_QUORVM_Filter.h"
#include "addin/dialogs/U_QUORVM_ImportInfo.h"
#include "addin/dialogs/U_QUORVM_MaschineFilter.h"
#include "host/Aw_database.h"
#include "import/database/Qm_dbimport_testhost.h"
#include "import/module/Qm_moduleimport_testhost.h"
#include "platform/rtl/Rtl_clock.h"
#include "tavero/Host_database.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_driver.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TaveroRun.h"
#include "testsupport/TesterSim.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;
using Vcl::UiDriver;
using Vcl::Forms::TCustomForm;

std::string T(int id) { return Text(QUORV_M::Ci18n().GetString(QUORV_M::EIDS(id))); }

class ModuleImport : public ModuleImportTest {
 protected:
  void SetUp() override {
    ModuleImportTest::SetUp();
    // Pages of the information dialog: their text, answered as the test says.
    ui.OnModal(u"TDLG_ImportInfo", [this](TCustomForm* f) {
      auto* page = static_cast<TDLG_ImportInfo*>(f);
      pages.push_back(Text(Trim(page->fRE_Info->Lines()->Text())));
      if (page->fcxBtn_Finish->Visible()) {
        UiDriver::Click(page->fcxBtn_Finish);
      } else {
        if (!infoNext) {
          UiDriver::Click(page->fcxBtn_Cancel);
          return;
        }
        UiDriver::Check(page->fCB_DontShowAgain, dontShowAgain);
        UiDriver::Click(page->fcxBtn_OK);
      }
    });
  }

  static std::string Fixture(const std::string& name) { return SourceRoot() + "/import/module/testdata/" + name; }
  // The source dialog answered with the data file.
  void FromFile(const std::string& name) {
    ui.OnModal(u"TDLG_Choice", [this](TCustomForm* f) {
      auto* choice = static_cast<TDLG_Choice*>(f);
      ++choiceShown;
      if (cancelChoice) {
        UiDriver::Click(choice->fcxBtn_Cancel);
        return;
      }
      UiDriver::Check(choice->fcxRB_File2DB, true);
      UiDriver::Click(choice->fcxBtn_OK);
    });
    ui.PushFile(InstallTree::Unicode(Fixture(name)));
  }
  // The forms shown modally, by class, in order.
  std::vector<std::string> Forms() const {
    std::vector<std::string> out;
    for (const auto& e : ui.Log())
      if (e.kind == Vcl::UiKind::Modal) out.push_back(Text(e.text));
    return out;
  }

  // The run's answer, the calls the host keeps for its current test, the protocol fields
  // written, the grouping number, code and value of each result kept, the pages and boxes.
  std::string Outcome(int answer) {
    std::ostringstream out;
    out << "answer " << answer << "\n" << Tavero::DumpTestCalls(Tavero::CHost::Current().Options().TestName);
    for (const std::string& call : Tavero::CHostFunctions::Instance().Calls())
      if (call.rfind("CLST.SetStringValueOf ", 0) == 0) out << "protocol" << call.substr(call.find(' ', 22)) << "\n";
    out << "results:\n";
    for (const auto& entry : module->results)
      out << entry.result->GetF_GROUPING_NO() << " " << entry.result->GetF_STD_MEASURING() << " "
          << Text(entry.result->GetF_VALUE()) << "\n";
    for (const std::string& page : pages) out << "page " << page << "\n";
    for (const std::string& box : Boxes()) out << "box " << box << "\n";
    return out.str();
  }
  // A whole run on a data file: the answer, what the host received, the grouping number,
  // code and value of each result kept, the pages and the boxes.
  std::string RunOn(const std::string& file, int kind) {
    FromFile(file);
    return Outcome(module->Import3(kind));
  }
  // A fresh module (and host log) for the next run.
  void NewModule() {
    module.reset();
    Tavero::TestCalls(u"");  // the host makes its table of calls on first use
    Tavero::CurrentDatabase().Store().ExecSQL(u"delete from HOST_TEST_CALLS");
    Tavero::CHostFunctions::Instance().ClearLog();
    ui.ClearLog();
    pages.clear();
    module = std::make_unique<QUORV_M::CMPwrInstTester>(0);
  }

  std::vector<std::string> pages;
  bool infoNext = true;
  bool dontShowAgain = false;
  bool cancelChoice = false;
  int choiceShown = 0;
  QUORV_M::CCompleteXMLObject document;
};

// CUSTOMER A, BUILDING B1, DISTRIBUTIONCABINET D1, CIRCUIT C1, MEASUREMENT M1, CIRCUIT C2,
// BUILDING B2.
TEST_F(ModuleImport, PlaceholderForTheBranchWithoutMeasurement) {
  auto& db = document.database;
  auto* a = AddNode<QUORV_M::CStr_CUSTOMER>(db, nullptr, "A", "Kunde A");
  auto* b1 = AddNode<QUORV_M::CStr_BUILDING>(db, a, "B1", "Halle 1");
  auto* d1 = AddNode<QUORV_M::CStr_DISTRIBUTIONCABINET>(db, b1, "D1", "Verteiler");
  auto* c1 = AddNode<QUORV_M::CStr_CIRCUIT>(db, d1, "C1", "Steckdosen");
  auto* m1 = AddNode<QUORV_M::CMeasurementObject>(db, c1, "M1", "Erdung");
  auto* c2 = AddNode<QUORV_M::CStr_CIRCUIT>(db, d1, "C2", "Licht");
  auto* b2 = AddNode<QUORV_M::CStr_BUILDING>(db, a, "B2", "Halle 2");

  QUORV_M::CFilterObjects offered;
  ASSERT_TRUE(module->CollectMeasurementObjects(document, offered));
  ASSERT_EQ(db.nodes.size(), 8u);
  EXPECT_THAT(std::vector<QUORV_M::CStr_DBBase*>(db.nodes.begin(), db.nodes.end()),
              ElementsAre(a, b1, d1, c1, m1, c2, ::testing::_, b2));
  auto* placeholder = static_cast<QUORV_M::CMeasurementObject*>(db.nodes[6]);
  EXPECT_EQ(placeholder->GetType(), QUORV_M::kNodeMeasurement);
  EXPECT_TRUE(placeholder->placeholder);
  EXPECT_EQ(placeholder->GetParent(), c2);
  EXPECT_FALSE(m1->placeholder);
  EXPECT_TRUE(db.nodesByGuid.empty());

  ASSERT_EQ(offered.objects.size(), 1u);
  EXPECT_EQ(offered.objects[0], FilterOf(a, b1));
  EXPECT_FALSE(offered.includesUnassigned);
  // One building: no dialog.
  QUORV_M::CFilterObjects chosen;
  EXPECT_TRUE(module->ChooseInstallations(offered, chosen));
  EXPECT_TRUE(Forms().empty());
  EXPECT_EQ(chosen.objects.size(), 1u);
}

TEST_F(ModuleImport, KeysOfMeasurementsUnderACustomerAndWithoutStructure) {
  auto& db = document.database;
  auto* a = AddNode<QUORV_M::CStr_CUSTOMER>(db, nullptr, "A", "Kunde A");
  AddNode<QUORV_M::CStr_CIRCUIT>(db, a, "C1", "Steckdosen");
  QUORV_M::CFilterObjects offered;
  // The circuit's placeholder stands directly below the customer's circuit: key (A, no building).
  ASSERT_TRUE(module->CollectMeasurementObjects(document, offered));
  ASSERT_EQ(db.nodes.size(), 3u);
  ASSERT_EQ(offered.objects.size(), 1u);
  EXPECT_EQ(Text(offered.objects[0].customer.id), "A");
  EXPECT_TRUE(offered.objects[0].building.id.IsEmpty() && offered.objects[0].building.txt.IsEmpty());
  EXPECT_FALSE(offered.includesUnassigned);

  // A tree with nothing but a customer has no measurement at all.
  QUORV_M::CCompleteXMLObject bare;
  AddNode<QUORV_M::CStr_CUSTOMER>(bare.database, nullptr, "A", "Kunde A");
  QUORV_M::CFilterObjects none;
  EXPECT_FALSE(module->CollectMeasurementObjects(bare, none));
  EXPECT_THAT(Boxes(), ElementsAre(T(300010125)));
}

TEST_F(ModuleImport, BuildingFilterOffersTheMeasurementsWithoutInstallation) {
  auto& db = document.database;
  auto* top = AddNode<QUORV_M::CMeasurementObject>(db, nullptr, "M0", "Ohne Anlage");
  auto* a = AddNode<QUORV_M::CStr_CUSTOMER>(db, nullptr, "A", "Kunde A");
  auto* b = AddNode<QUORV_M::CStr_BUILDING>(db, a, "B", "Halle");
  auto* m1 = AddNode<QUORV_M::CMeasurementObject>(db, b, "M1", "Erdung");
  QUORV_M::CFilterObjects offered;
  ASSERT_TRUE(module->CollectMeasurementObjects(document, offered));
  EXPECT_EQ(db.nodes.size(), 4u);
  EXPECT_TRUE(offered.includesUnassigned);
  ASSERT_EQ(offered.objects.size(), 1u);

  struct Entry {
    std::string text;
    bool checked;
    bool operator==(const Entry& o) const { return text == o.text && checked == o.checked; }
  };
  std::vector<Entry> entries;
  bool ok = true;
  ui.OnModal(u"TDLG_Filter", [&](TCustomForm* f) {
    auto* filter = static_cast<TDLG_Filter*>(f);
    for (int i = 0; i < filter->fCLB_Anlage->Items()->Count(); ++i)
      entries.push_back({Text(filter->fCLB_Anlage->Items()->Strings(i)), filter->fCLB_Anlage->Checked(i)});
    UiDriver::Click(ok ? filter->fcxBtn_OK : filter->fcxBtn_Cancel);
  });
  QUORV_M::CFilterObjects chosen;
  ASSERT_TRUE(module->ChooseInstallations(offered, chosen));
  EXPECT_THAT(entries, ElementsAre(Entry{T(300030110), true}, Entry{"Kunde A (ID: A) - Halle (ID: B) ", true}));
  EXPECT_TRUE(chosen.includesUnassigned);
  EXPECT_EQ(chosen.objects.size(), 1u);

  QUORV_M::CFilterObjects onlyBuilding;
  onlyBuilding.objects.push_back(FilterOf(a, b));
  EXPECT_FALSE(module->PassesBuildingFilter(top, onlyBuilding));
  EXPECT_TRUE(module->PassesBuildingFilter(m1, onlyBuilding));
  QUORV_M::CFilterObjects onlyUnassigned;
  onlyUnassigned.includesUnassigned = true;
  EXPECT_TRUE(module->PassesBuildingFilter(top, onlyUnassigned));
  EXPECT_FALSE(module->PassesBuildingFilter(m1, onlyUnassigned));

  ok = false;
  QUORV_M::CFilterObjects cancelled;
  EXPECT_FALSE(module->ChooseInstallations(offered, cancelled));
  EXPECT_TRUE(cancelled.objects.empty());
}

TEST_F(ModuleImport, InformationPageComesFirstForKindOneOnly) {
  // Cancel on the page ends the run before the source choice.
  FromFile("placeholder.xml");
  infoNext = false;
  EXPECT_EQ(module->Import3(1), 1);
  EXPECT_THAT(pages, ElementsAre(T(300030000)));
  EXPECT_EQ(choiceShown, 0);

  // Next with the box ticked stores the setting; the source dialog then comes.
  infoNext = true;
  dontShowAgain = true;
  cancelChoice = true;
  EXPECT_EQ(module->Import3(1), 1);
  EXPECT_EQ(choiceShown, 1);
  EXPECT_FALSE(QUORV_M::CIniFile().FShowImportInfoDLG);
  EXPECT_EQ(pages.size(), 2u);

  // The other kinds never show it.
  Settings([](QUORV_M::CIniFile& ini) { ini.SetShowImportInfoDLG(true); });
  EXPECT_EQ(module->Import3(0), 1);
  EXPECT_EQ(module->Import3(2), 1);
  EXPECT_EQ(pages.size(), 2u);
  EXPECT_EQ(choiceShown, 3);
  EXPECT_EQ(module->transferredCount, 0);
}

TEST_F(ModuleImport, MachineFilterListsTheMachinesAndItsCancelEndsWithZero) {
  Settings([](QUORV_M::CIniFile& ini) { ini.SetDisplayMachineFilter(true); });
  FromFile("machines.xml");
  std::vector<std::string> machines;
  ui.OnModal(u"TDLG_MFilter", [&](TCustomForm* f) {
    auto* filter = static_cast<TDLG_MFilter*>(f);
    for (int i = 0; i < filter->fCLB_Anlage->Items()->Count(); ++i)
      machines.push_back(Text(filter->fCLB_Anlage->Items()->Strings(i)));
    UiDriver::Click(filter->fcxBtn_Cancel);
  });
  EXPECT_EQ(module->Import3(2), 0);
  EXPECT_EQ(machines.size(), 2u);
  EXPECT_EQ(module->chosenMachines.size(), 2u);
  // No building filter, nothing handed over.
  EXPECT_THAT(Forms(), ::testing::Not(::testing::Contains("TDLG_Filter")));
  EXPECT_TRUE(Twin().Results.empty());
}

TEST_F(ModuleImport, MachineFilterWithoutMeasurementsUnderMachines) {
  Settings([](QUORV_M::CIniFile& ini) { ini.SetDisplayMachineFilter(true); });
  FromFile("placeholder.xml");
  EXPECT_EQ(module->Import3(2), 1);
  EXPECT_THAT(Forms(), ::testing::Not(::testing::Contains("TDLG_MFilter")));
  EXPECT_THAT(Boxes(), ElementsAre(T(300010125)));
  EXPECT_TRUE(pages.empty());  // no finish page
}

TEST_F(ModuleImport, AnUnreadableDataFileEndsWithZero) {
  tree.Write("Suite/broken.xml", "<QUORVATIX_M><DATABASE>");
  ui.OnModal(u"TDLG_Choice", [](TCustomForm* f) {
    auto* choice = static_cast<TDLG_Choice*>(f);
    UiDriver::Check(choice->fcxRB_File2DB, true);
    UiDriver::Click(choice->fcxBtn_OK);
  });
  ui.PushFile(InstallTree::Unicode(tree.root() + "/broken.xml"));
  EXPECT_EQ(module->Import3(0), 0);
  EXPECT_TRUE(Twin().Results.empty());
  EXPECT_TRUE(pages.empty());
}

// The tree with one measured and one empty circuit: the empty one's placeholder writes
// nothing, the one building needs no filter; the tester identity comes from the file.
TEST_F(ModuleImport, PlaceholderDocumentForEveryKind) {
  for (int kind : {0, 1, 2}) {
    NewModule();
    ExpectGolden("placeholder_kind" + std::to_string(kind) + ".txt", RunOn("placeholder.xml", kind));
  }
  AW::CTesterInfo info;
  ASSERT_TRUE(module->GetTesterInfo(&info));
  EXPECT_EQ(Text(info.FManufacturer), "BRANDEL KOLTRIVAN");
  EXPECT_EQ(Text(info.FType), "QUORVATIX M");
  EXPECT_EQ(Text(info.FSerialNo), "20261228");
  EXPECT_EQ(Text(info.FFirmwareVersion), "");
}

// 10:00, 10:00 and 09:30 of one day give 1, 1, 2; a result of the next day gets 1 and moves
// them to 2, 2, 3. Kind 2 sends a line value per number, kind 1 a value group per number
// and the tester name as field 0.
TEST_F(ModuleImport, GroupingNumbersByMomentLatestFirst) {
  ExpectGolden("grouping_kind2.txt", RunOn("grouping.xml", 2));
  NewModule();
  ExpectGolden("grouping_nextday_kind2.txt", RunOn("grouping_nextday.xml", 2));
  NewModule();
  ExpectGolden("grouping_kind1.txt", RunOn("grouping.xml", 1));
}

// Kind 0: a line value at the first result of every measurement and at every change of the
// tested object, or before every result with "ImportPInst_NewLine".
TEST_F(ModuleImport, LineValuesOfKindZero) {
  Settings([](QUORV_M::CIniFile& ini) { ini.SetImportPInstNewLine(false); });
  ExpectGolden("grouping_kind0.txt", RunOn("grouping.xml", 0));
  Settings([](QUORV_M::CIniFile& ini) { ini.SetImportPInstNewLine(true); });
  NewModule();
  ExpectGolden("grouping_kind0_newline.txt", RunOn("grouping.xml", 0));
}

// Earth resistances 0.25, "---", 1.5 and 0.8, a touch voltage and a voltage drop: the maxima
// go into the protocol, written with the user's decimal separator; the measurement directly
// under the building gives its name to an empty F_ANLAGE.
TEST_F(ModuleImport, ProtocolFieldsOfKindZero) {
  ExpectGolden("protocol_kind0.txt", RunOn("protocol.xml", 0));
  auto field = [](const char16_t* name) { return Text(AW::CLST_VDE_0100(0, 1).GetStringValueOf(name)); };
  EXPECT_EQ(field(u"F_ANLAGE"), "Halle 1");
  EXPECT_EQ(field(u"F_ERDUNGS_WIDERSTAND"), "1.5");

  // A name already there stays.
  AW::CLST_VDE_0100(0, 1).SetStringValueOf(u"F_ANLAGE", u"Werk Nord");
  System::Sysutils::FormatSettings.DecimalSeparator = u',';
  NewModule();
  ExpectGolden("protocol_kind0_de.txt", RunOn("protocol.xml", 0));
  EXPECT_EQ(field(u"F_ANLAGE"), "Werk Nord");
  EXPECT_EQ(field(u"F_ERDUNGS_WIDERSTAND"), "1,5");
  // Kinds 1 and 2 leave the protocol alone.
  NewModule();
  EXPECT_THAT(RunOn("protocol.xml", 2), ::testing::Not(::testing::HasSubstr("protocol ")));
}

// The entry of text 300030110 alone: only the measurement at the top of the tree.
TEST_F(ModuleImport, BuildingFilterWithTheUnassignedEntryOnly) {
  ui.OnModal(u"TDLG_Filter", [](TCustomForm* f) {
    auto* filter = static_cast<TDLG_Filter*>(f);
    ASSERT_EQ(filter->fCLB_Anlage->Items()->Count(), 2);
    filter->fCLB_Anlage->SetChecked(1, false);
    UiDriver::Click(filter->fcxBtn_OK);
  });
  ExpectGolden("filters_unassigned_kind2.txt", RunOn("filters.xml", 2));
}

TEST_F(ModuleImport, MachineFilterTransfersTheChosenMachineOnly) {
  Settings([](QUORV_M::CIniFile& ini) { ini.SetDisplayMachineFilter(true); });
  ui.OnModal(u"TDLG_MFilter", [](TCustomForm* f) {
    auto* filter = static_cast<TDLG_MFilter*>(f);
    filter->fCLB_Anlage->SetChecked(0, true);
    UiDriver::Click(filter->fcxBtn_OK);
  });
  ExpectGolden("machines_first_kind2.txt", RunOn("machines.xml", 2));
  EXPECT_THAT(Forms(), ::testing::Not(::testing::Contains("TDLG_Filter")));
}

// Names as "-": the question once per run. Cancel, or No and the settings closed without
// saving, end the transfer before anything is handed over and without a finish page.
TEST_F(ModuleImport, DashNameQuestionCanCancelTheTransfer) {
  Settings([](QUORV_M::CIniFile& ini) { ini.SetImportExportNameAs(0); });
  int settingsShown = 0;
  ui.OnModal(u"TDLG_Settings", [&](TCustomForm* f) {
    ++settingsShown;
    UiDriver::Click(static_cast<TDLG_Settings*>(f)->fcxBtn_Cancel);
  });
  struct Case {
    const char* name;
    int answer;
    bool handed;
  } cases[] = {{"cancel", Vcl::Controls::mrCancel, false}, {"no, settings cancelled", Vcl::Controls::mrNo, false},
               {"yes", Vcl::Controls::mrYes, true}};
  for (const Case& c : cases) {
    NewModule();
    FromFile("grouping.xml");
    ui.Push(c.answer);
    EXPECT_EQ(module->Import3(2), 1) << c.name;
    EXPECT_THAT(Boxes(), ElementsAre(T(700020242))) << c.name;
    EXPECT_EQ(!Twin().Results.empty(), c.handed) << c.name;
    EXPECT_EQ(pages.size(), c.handed ? 1u : 0u) << c.name;
  }
  EXPECT_EQ(settingsShown, 1);
}

// Cancel on the progress form at the first result handed over: the rest stays behind, the
// finish page counts the one that went.
TEST_F(ModuleImport, ProgressCancelDuringTheHandOverKeepsTheCountSoFar) {
  ui.OnProcessMessages(u"TDLG_PROGRESSBAR", 1, [](TCustomForm* f) {
    auto* bar = static_cast<TDLG_PROGRESSBAR*>(f);
    if (bar->GetMax() == 4) UiDriver::Click(bar->fBtn_Cancel);  // 4 results; 3 measurements, 12 steps
  });
  const std::string run = RunOn("grouping.xml", 2);
  EXPECT_EQ(module->transferredCount, 1);
  EXPECT_THAT(run, ::testing::HasSubstr("answer 1\n"));
  EXPECT_THAT(pages, ElementsAre(T(300030010) + "1"));
  ExpectGolden("grouping_cancelled_kind2.txt", run);
}

TEST_F(ModuleImport, CancelInTheResultChoiceHandsNothingOver) {
  Settings([](QUORV_M::CIniFile& ini) { ini.SetMeasurementFilter(true); });
  tree.Write("Suite/AddIns/database.db", ReadBytes(QX_ADDIN_DATABASE));
  int shown = 0;
  ui.OnModal(u"TDLG_ResultFilter", [&](TCustomForm* f) {
    ++shown;
    UiDriver::Click(static_cast<TDLG_ResultFilter*>(f)->fB_Cancel);
  });
  FromFile("grouping.xml");
  EXPECT_EQ(module->Import3(2), 1);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(Twin().Results.empty());
  EXPECT_TRUE(module->results.empty());
  EXPECT_EQ(module->transferredCount, 0);
  EXPECT_TRUE(pages.empty());
}


// A host failure during the transfer (here: a host without the protocol's field writer) is
// shown and ends the run without the finish page that would report success.
TEST_F(ModuleImport, HostFailureInTheTransferIsShownNotReportedAsSuccess) {
  Tavero::CHostFunctions::Instance().Remove("CLST", "SetStringValueOf");
  FromFile("placeholder.xml");
  EXPECT_EQ(module->Import3(0), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_THAT(Boxes()[0], ::testing::HasSubstr("SetStringValueOf"));
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(module->transferredCount, 1);
}


// From the tester: tester-sim serves the grouping document on COM7 and the run gives what the
// data file gave; the tester's firmware joins the identity.
TEST_F(ModuleImport, ReadFromTheTesterGivesWhatTheDataFileGave) {
  System::Clock::SetTimeScale(20);
  ASSERT_TRUE(System::Sysutils::ForceDirectories(QUORV_M::GetTesterTempFolder()));
  Settings([](QUORV_M::CIniFile& ini) {
    ini.SetShowChoiceDLG(false);
    ini.SetUsedPort(6);  // COM7
  });
  {
    TesterSim sim({"--database", Fixture("grouping.xml")});
    ExpectGolden("grouping_kind2.txt", Outcome(module->Import3(2)));
  }
  AW::CTesterInfo info;
  ASSERT_TRUE(module->GetTesterInfo(&info));
  EXPECT_EQ(Text(info.FManufacturer), "BRANDEL KOLTRIVAN");
  EXPECT_FALSE(info.FFirmwareVersion.IsEmpty());
  EXPECT_TRUE(System::Sysutils::FileExists(QUORV_M::GetTempExchangeFileName(true)));
  System::Clock::SetTimeScale(0);
}


// The built module in the tavero program, started with --import3 on this test's tree; the
// calls its host keeps are read back from the host database with the sqlite3 program.
class TaveroImport3 : public ModuleImport {
 protected:
  void SetUp() override {
    ModuleImport::SetUp();
    const std::filesystem::path built(QX_ADDIN_MODULE);
    std::filesystem::copy_file(built, tree.root() + "/AddIns/quorvatix_m.so");
  }
  // tavero's output; the UI script holds one answer per line.
  std::string Tavero(const std::string& options, const std::string& script, const std::string& env = "") {
    WriteBytes(tree.tmp().file("answers.txt"), script);
    const std::string command = env + " QT_QPA_PLATFORM=offscreen '" + std::string(QX_TAVERO_FILE) + "' --addin '" +
                                tree.root() + "/AddIns/quorvatix_m.so' --log-folder '" + tree.tmp().file("log") +
                                "/' --db '" + TaveroDb() + "' --ui-script '" + tree.tmp().file("answers.txt") + "' " +
                                options + " 2>&1";
    return CommandOutput(command);
  }
  std::string TaveroDb() const { return tree.tmp().file("tavero.db"); }
  // The calls of the host's test "Test 1" as the in-process transcripts write them.
  std::string KeptCalls() {
    return SqliteCli(TaveroDb(),
                     "select F_CALL || ' ' || F_NO || ' ' || F_ID || ' ' || F_FLAG || ' ' || coalesce(F_VALUE, '') || "
                     "'|' || coalesce(F_TEXT, '') from HOST_TEST_CALLS where F_TEST = 'Test 1' order by F_SEQ;");
  }
  // The calls of a golden transcript.
  static std::string GoldenCalls(const std::string& name) {
    std::istringstream lines(ReadBytes(Fixture(name)));
    std::string out;
    for (std::string line; std::getline(lines, line) && line != "results:";)
      if (line.rfind("answer ", 0) != 0 && line.rfind("protocol ", 0) != 0) out += line + "\n";
    return out;
  }
};

TEST_F(TaveroImport3, TesterReadThroughTesterSim) {
  System::Clock::SetTimeScale(20);
  // tavero's script answers boxes only: the run goes without its pages and the source dialog.
  Settings([](QUORV_M::CIniFile& ini) {
    ini.SetShowChoiceDLG(false);
    ini.SetShowImportInfoDLG(false);
    ini.FShowImportFinishDLG = false;  // written with the rest
    ini.SetUsedPort(6);  // COM7
  });
  TesterSim sim({"--database", Fixture("grouping.xml")});
  const std::string out = Tavero("--import3 1", "", "PLATFORM_TIME_SCALE=20 PLATFORM_LOCALE=en-US");
  EXPECT_THAT(out, ::testing::HasSubstr("import3: 1\n"));
  EXPECT_THAT(out, ::testing::Not(::testing::HasSubstr("box:")));
  EXPECT_EQ(KeptCalls(), GoldenCalls("grouping_kind1.txt"));
  System::Clock::SetTimeScale(0);
}

}  // namespace
