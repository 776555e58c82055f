// The machine export in this process: the machines of the inventory list collected into
// customer and machine nodes, the document built from such nodes, and the run's ends before
// anything is sent (right, tester family, nothing under a customer).
#include "export/Qm_mexport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

#include "addin/Qm_addin.h"
#include "addin/Qm_i18n.h"
#include "addin/dialogs/U_QUORVM_ImportInfo.h"
#include "export/Qm_export_testhost.h"
#include "platform/rtl/Rtl_clock.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/model/Str_nodes.h"
#include "testsupport/TesterSim.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using QUORV_M::CDatabaseObject;
using QUORV_M::CStr_DBBase;
using QUORV_M::CStr_MACHINE;
using QxTest::Text;
namespace Q = QUORV_M;

// An 8-bit node text (code page 1252) in UTF-8.
std::string Text(const System::AnsiString& s) { return Text(System::UnicodeString(s)); }

// Customers, two device kinds (one without a designation), device types with and without
// kind and manufacturer, machines and other devices in the inventory list.
std::string Records(const std::string& devices) {
  return R"({"none": "Standard", "records": [
    {"table": "CUSTOMER", "key": "c1", "CUST_NO": "1001", "F_ACRONYM": "MUELLER", "F_DSGN": "Müller GmbH"},
    {"table": "CUSTOMER", "key": "c2", "CUST_NO": "1002", "F_ACRONYM": "SMITH", "F_DSGN": "Smith"},
    {"table": "MANUFACTURER", "key": "m1", "F_ACRONYM": "ACME", "F_DSGN": "Acme Tools"},
    {"table": "DEV_KIND", "key": "kDrill", "DSCR": "Bohrmaschine"},
    {"table": "DEV_KIND", "key": "kBlank", "DSCR": ""},
    {"table": "DEV_TYPE", "key": "tDrill", "K_DEV_KIND_ID": {"ref": "kDrill"}, "K_MANUFACTURER_ID": {"ref": "m1"},
     "TYPE_NAME": "Drill 500", "F_IS_MACHINE": true},
    {"table": "DEV_TYPE", "key": "tSaw", "TYPE_NAME": "Saw 9", "F_IS_MACHINE": true},
    {"table": "DEV_TYPE", "key": "tLead", "K_DEV_KIND_ID": {"ref": "kDrill"}, "TYPE_NAME": "Lead",
     "F_IS_MACHINE": false},
    {"table": "DEV_TYPE", "key": "tBlank", "K_DEV_KIND_ID": {"ref": "kBlank"}, "TYPE_NAME": "Press",
     "F_IS_MACHINE": true})" +
         devices + "]}";
}

// In inventory order: machines of two customers (the first customer's again after the
// second's), a device that is no machine, one without type, a machine without customer.
const char* const kInventory = R"(,
    {"table": "DEVICE", "key": "d1", "CUST_ID": {"ref": "c1"}, "K_DEV_TYPE_ID": {"ref": "tDrill"}, "DEV_NO": "M-1",
     "SERIAL_NO": "S 1", "MEMO": "{\\rtf1\\ansi Bohrer \\b Halle\\b0  2\\par}"},
    {"table": "DEVICE", "key": "d2", "CUST_ID": {"ref": "c2"}, "K_DEV_TYPE_ID": {"ref": "tSaw"}, "DEV_NO": "M-2",
     "MEMO": "plain memo"},
    {"table": "DEVICE", "key": "d3", "CUST_ID": {"ref": "c1"}, "K_DEV_TYPE_ID": {"ref": "tLead"}, "DEV_NO": "L-1"},
    {"table": "DEVICE", "key": "d4", "CUST_ID": {"ref": "c1"}, "DEV_NO": "X-1"},
    {"table": "DEVICE", "key": "d5", "K_DEV_TYPE_ID": {"ref": "tDrill"}, "DEV_NO": "M-5"},
    {"table": "DEVICE", "key": "d6", "CUST_ID": {"ref": "c1"}, "K_DEV_TYPE_ID": {"ref": "tDrill"}, "DEV_NO": "M-6",
     "SERIAL_NO": "S 6"})";

// One line per node: the customer's "C id/txt", a machine's "M id/txt/comment/manufacturer/
// serialno/type < parent's id".
std::string Nodes(const CDatabaseObject& db) {
  std::string out;
  for (const CStr_DBBase* node : db.nodes) {
    if (node->GetType() == Q::kNodeCustomer) {
      out += "C " + Text(node->id) + "/" + Text(node->txt) + "\n";
    } else if (const auto* m = dynamic_cast<const CStr_MACHINE*>(node)) {
      out += "M " + Text(m->id) + "/" + Text(m->txt) + "/" + Text(m->comment) + "/" + Text(m->manufacturer) + "/" +
             Text(m->serialno) + "/" + Text(m->type) + " < " + (m->GetParent() ? Text(m->GetParent()->id) : "-") +
             "\n";
    } else {
      out += "? " + std::to_string(node->GetType()) + "\n";
    }
  }
  return out;
}

class MachineExport : public QxTest::ExportTest {
 protected:
  // As the settings file holds them (the dialog stores only 0 and 1 for the id).
  void SetIdAndName(int noAs, int nameAs) {
    tree.Write("Suite/UserData/Ini/quorvatix_m.ini", "[SPECIFIC]\r\nIniFile_Version=11\r\nImport-Export no as=" +
                                                        std::to_string(noAs) + "\r\nImport-Export name as=" +
                                                        std::to_string(nameAs) + "\r\n");
  }
  std::string Key(const std::string& sql) { return Query(sql); }
};

// Which texts become a machine's id and txt, by the two settings; everything else the same.
TEST_F(MachineExport, CollectionGroupsTheMachinesUnderTheirCustomersWithTheChosenIdAndTxt) {
  const struct {
    int noAs, nameAs;
    const char* nodes;
  } cases[] = {
      {0, 2,
       "C 1001/MUELLER\n"
       "M M-1/Bohrmaschine/Bohrer Halle 2/ACME/S 1/Drill 500 < 1001\n"
       "C 1002/SMITH\n"
       "M M-2//plain memo///Saw 9 < 1002\n"
       "M M-6/Bohrmaschine//ACME/S 6/Drill 500 < 1001\n"},
      // From the kind: a type without kind gives an empty id and no warning.
      {1, 1,
       "C 1001/MUELLER\n"
       "M Bohrmaschine/M-1/Bohrer Halle 2/ACME/S 1/Drill 500 < 1001\n"
       "C 1002/SMITH\n"
       "M /M-2/plain memo///Saw 9 < 1002\n"
       "M Bohrmaschine/M-6//ACME/S 6/Drill 500 < 1001\n"},
      {2, 0,
       "C 1001/MUELLER\n"
       "M //Bohrer Halle 2/ACME/S 1/Drill 500 < 1001\n"
       "C 1002/SMITH\n"
       "M //plain memo///Saw 9 < 1002\n"
       "M ///ACME/S 6/Drill 500 < 1001\n"},
      {-1, 3,
       "C 1001/MUELLER\n"
       "M //Bohrer Halle 2/ACME/S 1/Drill 500 < 1001\n"
       "C 1002/SMITH\n"
       "M //plain memo///Saw 9 < 1002\n"
       "M ///ACME/S 6/Drill 500 < 1001\n"},
  };
  Start();
  ASSERT_GT(Load(Records(kInventory)), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.noAs) + "/" + std::to_string(c.nameAs));
    SetIdAndName(c.noAs, c.nameAs);
    Q::CMExport run;
    CDatabaseObject db;
    EXPECT_TRUE(run.CollectMachines(db));
    EXPECT_EQ(Nodes(db), c.nodes);
    EXPECT_THAT(TakeBoxes(), ElementsAre("The machines of the inventory list are collected."));
    // The host's keys, in decimal.
    ASSERT_EQ(db.nodes.size(), 5u);
    EXPECT_EQ(Text(db.nodes[0]->dbno), Key("SELECT CUST_ID FROM CUSTOMER WHERE CUST_NO = '1001'"));
    EXPECT_EQ(Text(db.nodes[1]->dbno), Key("SELECT DEV_ID FROM DEVICE WHERE DEV_NO = 'M-1'"));
    EXPECT_EQ(Text(db.nodes[4]->dbno), Key("SELECT DEV_ID FROM DEVICE WHERE DEV_NO = 'M-6'"));
  }
  // One inventory list for each collection.
  EXPECT_EQ(Calls("CLST_Inventory.NewLink"), 4);
}

// A device met twice (two rows of the inventory list) gives one node; a node met without a
// parent takes the customer; a device without customer gives none.
TEST_F(MachineExport, ADeviceMetAgainAddsNoSecondNode) {
  Start();
  ASSERT_GT(Load(Records(kInventory)), 0);
  Q::CMExport run;
  CDatabaseObject db;
  auto device = [&](const char* no) {
    return run.LoadDevice(std::stoll(Key(std::string("SELECT DEV_ID FROM DEVICE WHERE DEV_NO = '") + no + "'")));
  };
  EXPECT_TRUE(run.AddMachine(device("M-1"), db));
  EXPECT_TRUE(run.AddMachine(device("M-1"), db));
  EXPECT_TRUE(run.AddMachine(device("M-6"), db));
  EXPECT_FALSE(run.AddMachine(device("M-5"), db));
  EXPECT_FALSE(run.AddMachine(nullptr, db));
  EXPECT_EQ(run.LoadDevice(987654321), nullptr);
  EXPECT_EQ(Nodes(db),
            "C 1001/MUELLER\n"
            "M M-1/Bohrmaschine/Bohrer Halle 2/ACME/S 1/Drill 500 < 1001\n"
            "M M-6/Bohrmaschine//ACME/S 6/Drill 500 < 1001\n");
  db.nodes[1]->SetParent(nullptr);
  run.AddMachineNode(db.nodes[0], device("M-1"), db);
  EXPECT_EQ(db.nodes.size(), 3u);
  EXPECT_EQ(db.nodes[1]->GetParent(), db.nodes[0]);
}

// The id from a device kind without designation: the warning names the machine and its
// customer, and the collection ends with "NoObjectDesignation" (the list's controls given back).
TEST_F(MachineExport, AKindWithoutDesignationEndsTheCollection) {
  Start();
  ASSERT_GT(Load(Records(R"(,
    {"table": "DEVICE", "key": "d1", "CUST_ID": {"ref": "c1"}, "K_DEV_TYPE_ID": {"ref": "tDrill"}, "DEV_NO": "M-1"},
    {"table": "DEVICE", "key": "d2", "CUST_ID": {"ref": "c2"}, "K_DEV_TYPE_ID": {"ref": "tBlank"}, "DEV_NO": "P-7"})")),
            0);
  SetIdAndName(1, 2);
  Q::CMExport run;
  CDatabaseObject db;
  try {
    run.CollectMachines(db);
    ADD_FAILURE() << "no exception";
  } catch (System::Sysutils::Exception& e) {
    EXPECT_EQ(Text(e.Message), "NoObjectDesignation");
  }
  EXPECT_THAT(TakeBoxes(),
              ElementsAre("The machines of the inventory list are collected.",
                          "The machine P-7 of customer SMITH has no designation of its Machine kind. Enter the "
                          "designation of the device kind of P-7 and export again."));
  EXPECT_EQ(Nodes(db), "C 1001/MUELLER\nM Bohrmaschine/Bohrmaschine//ACME//Drill 500 < 1001\nC 1002/SMITH\n");
  // By the device number the same devices pass.
  SetIdAndName(0, 2);
  CDatabaseObject again;
  EXPECT_TRUE(run.CollectMachines(again));
  EXPECT_THAT(Nodes(again), HasSubstr("M P-7//"));
}

// The attributes by type code, in their order.
TEST_F(MachineExport, AttributesOfCustomersAndMachines) {
  Start();
  Q::CMExport run;
  CDatabaseObject db;
  auto* customer = QxTest::AddNode<Q::CStr_CUSTOMER>(db, nullptr, "1001", "MUELLER");
  customer->comment = "not sent";
  auto* machine = QxTest::AddNode<CStr_MACHINE>(db, customer, "M-1", "Drill");
  machine->comment = "memo";
  machine->manufacturer = "ACME";
  machine->serialno = "S 1";
  machine->type = "Drill 500";
  auto text = [](const XML::CAttributes& list) {
    std::string out;
    for (const auto& a : list.GetItems())
      out += Text(a.GetName()) + "=" + Text(a.GetValue()) + ":" + std::to_string(a.GetNodeType()) + " ";
    return out;
  };
  EXPECT_EQ(text(run.BuildNodeAttributes(1, customer)), "id=1001:2 txt=MUELLER:2 comment=:2 ");
  EXPECT_EQ(text(run.BuildNodeAttributes(9, machine)),
            "id=M-1:2 txt=Drill:2 comment=memo:2 manufacturer=ACME:2 serialno=S 1:2 type=Drill 500:2 ");
  EXPECT_EQ(text(run.BuildNodeAttributes(2, customer)), "");
  EXPECT_EQ(text(run.BuildNodeAttributes(9, nullptr)), "");
}

// The document: each CUSTOMER before its machines, a machine of a customer met again under
// that customer, a device whose number equals a customer's under its customer (not under the
// machine), "mmÂ²" and "mm²" both as the bytes of "mm²", "Á" in two bytes.
TEST_F(MachineExport, DocumentOfCustomersAndMachines) {
  Start();
  Q::CMExport run;
  CDatabaseObject db;
  auto* c1 = QxTest::AddNode<Q::CStr_CUSTOMER>(db, nullptr, "1001", "MUELLER");
  c1->dbno = "5";
  auto* m5 = QxTest::AddNode<CStr_MACHINE>(db, c1, "M-5", "Bohrmaschine");
  m5->dbno = "5";
  m5->type = "Kabel 2,5mm\xC2\xB2";  // "mmÂ²" in code page 1252
  auto* c2 = QxTest::AddNode<Q::CStr_CUSTOMER>(db, nullptr, "1002", "\xC1RVAI");
  c2->dbno = "7";
  auto* m8 = QxTest::AddNode<CStr_MACHINE>(db, c2, "M-8", "S\xE4ge <1>");
  m8->dbno = "8";
  m8->comment = "Halle & Hof";
  auto* m6 = QxTest::AddNode<CStr_MACHINE>(db, c1, "M-6", "");
  m6->dbno = "6";
  m6->type = "1,5 mm\xB2";
  const XML::CNodes nodes = Q::BuildMachineNodeList(run, db, u"2026-12-28 09:05:07");
  std::string names;
  for (const auto& n : nodes) names += Text(n.GetName()) + " ";
  EXPECT_EQ(names, "QUORVATIX DATABASE CUSTOMER MACHINE CUSTOMER MACHINE MACHINE ");
  ExpectExportGolden("209_document.xml", Q::WriteMachineDocument(nodes).str());
  EXPECT_EQ(Q::WriteMachineDocument(XML::CNodes()), "");
}

// The run's ends before the document: no right, no port; a tester outside the Q724 family
// is refused before the inventory list is asked; no machine device, and machines without
// customer, end after the collection's box.
class MachineExportRun : public MachineExport {
 protected:
  void SetUp() override {
    MachineExport::SetUp();
    System::Clock::SetTimeScale(20);
  }
  void TearDown() override {
    sim.reset();
    MachineExport::TearDown();
    System::Clock::SetTimeScale(0);
  }
  void StartWithTester(const std::vector<std::string>& simOptions, const std::string& rights = std::string()) {
    Start(rights);
    Settings([](Q::CIniFile& ini) {
      ini.SetUsedPort(6);
      ini.SetExportSequences(0);  // the default sequences
    });
    ASSERT_TRUE(System::Sysutils::ForceDirectories(Q::GetTesterTempFolder()));
    sim = std::make_unique<QxTest::TesterSim>(simOptions);
  }
  std::unique_ptr<QxTest::TesterSim> sim;
};

TEST_F(MachineExportRun, EndsBeforeAnythingIsSent) {
  const std::string collecting = "The machines of the inventory list are collected.";
  const struct {
    const char* what;
    std::vector<std::string> sim;
    const char* rights;
    const char* devices;
    std::vector<std::string> boxes;
    bool askedTester, walkedList;
  } cases[] = {
      {"no right", {}, "[Rights]\nGLOBAL.DB.6=0\n", kInventory,
       {"You do not have the right to:\n- export data to the tester\n\nPlease ask your administrator for the missing "
        "rights."},
       false, false},
      {"Q710M", {"--set", "plain", "--orderno", "Q710M"}, "", kInventory,
       {"Machines can only be sent to a tester of the Q724 family."}, true, false},
      {"no machine device", {}, "", R"(,
    {"table": "DEVICE", "key": "d3", "CUST_ID": {"ref": "c1"}, "K_DEV_TYPE_ID": {"ref": "tLead"}, "DEV_NO": "L-1"})",
       {collecting}, true, true},
      {"machines without customer", {}, "", R"(,
    {"table": "DEVICE", "key": "d5", "K_DEV_TYPE_ID": {"ref": "tDrill"}, "DEV_NO": "M-5"})",
       {collecting, "No installation could be added to the export."}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithTester(c.sim, c.rights);
    ASSERT_GT(Load(Records(c.devices)), 0);
    Tavero::CHostFunctions::Instance().ClearLog();
    ui.ClearLog();
    int pages = 0;
    const int handler = ui.OnModal(u"TDLG_ImportInfo", [&](Vcl::Forms::TCustomForm*) { ++pages; });
    {
      Q::CMExport run;
      run.Execute();
      EXPECT_EQ(run.Driver != nullptr, c.askedTester);
    }
    ui.Remove(handler);
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(TakeBoxes(), c.boxes);
    EXPECT_EQ(!sim->Received().empty(), c.askedTester);
    EXPECT_EQ(Calls("CLST_Inventory"), c.walkedList ? 1 : 0);
    EXPECT_EQ(sim->WrittenDatabase(), "");
    sim.reset();
    Stop();
    std::filesystem::remove(DbFile());
  }
}

// The sending: both pages, the container, the database and the sequences written, the
// closing page, the driver gone; a cancel while the database goes sends the abort and shows
// no closing page; a container that cannot be written is named and nothing is sent.
TEST_F(MachineExportRun, SendingEndsWithTheClosingPageTheAbortOrTheNamedFile) {
  const std::string collecting = "The machines of the inventory list are collected.";
  const std::string container = Text(Q::GetTempExchangeFileName(false));
  const struct {
    const char* what;
    bool cancel, blockContainer;
    std::vector<std::string> pages, boxes;
    bool written, aborted;
  } cases[] = {
      {"sent", false, false, {"next", "next", "finish"}, {collecting}, true, false},
      {"cancel while sending", true, false, {"next", "next"}, {collecting}, false, true},
      {"container not writable", false, true, {"next", "next"},
       {collecting, "The export file could not be written:\r\n" + container}, false, false},
  };
  // Enough machines for the document to go in many pieces.
  std::string devices;
  for (int i = 1; i <= 40; ++i)
    devices += R"(,
    {"table": "DEVICE", "CUST_ID": {"ref": "c1"}, "K_DEV_TYPE_ID": {"ref": "tDrill"}, "DEV_NO": "M-)" +
               std::to_string(i) + R"(", "SERIAL_NO": "serial number )" + std::to_string(i) + "\"}";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithTester({});
    ASSERT_GT(Load(Records(devices)), 0);
    // The add-in's default test sequences.
    ASSERT_TRUE(Q::SaveTesterContainer(AnsiString(QxTest::ReadBytes(QxTest::TesterSim::Fixture("sequences.xml"))),
                                       tree.U("AddIns/Data/QUORVATIX_M_TVR_Def_Sequences.tvr")));
    std::filesystem::remove_all(container);
    if (c.blockContainer) std::filesystem::create_directories(container + "/blocked");
    ui.ClearLog();
    std::vector<std::string> pages;
    const int onPage = ui.OnModal(u"TDLG_ImportInfo", [&](Vcl::Forms::TCustomForm* f) {
      auto* page = static_cast<TDLG_ImportInfo*>(f);
      const bool finish = page->fcxBtn_Finish->Visible();
      pages.push_back(finish ? "finish" : "next");
      Vcl::UiDriver::Click(finish ? page->fcxBtn_Finish : page->fcxBtn_OK);
    });
    // A click on Cancel at a turn of the loop while the document's pieces go (the form stays
    // shown from the start of the send step on, so its turns count from there).
    const std::string sending = Text(Q::Ci18n().GetString(Q::kIDS_ProgressSequencesPhase2));
    bool clicked = false;
    std::vector<int> onTurns;
    for (int n = 1; n <= 40; ++n)
      onTurns.push_back(ui.OnProcessMessages(u"DLG_PROGRESSBAR", n, [&](Vcl::Forms::TCustomForm* f) {
        auto* progress = static_cast<TDLG_PROGRESSBAR*>(f);
        if (!c.cancel || clicked || Text(progress->fLabel1->Caption()) != sending) return;
        clicked = true;
        Vcl::UiDriver::Click(progress->fBtn_Cancel);
      }));
    {
      Q::CMExport run;
      run.Execute();
      // The send step lets the driver go; before it, the run keeps it for its end.
      EXPECT_EQ(run.Driver != nullptr, c.blockContainer);
    }
    ui.Remove(onPage);
    for (int id : onTurns) ui.Remove(id);
    EXPECT_EQ(clicked, c.cancel);
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(TakeBoxes(), c.boxes);
    EXPECT_EQ(!sim->WrittenDatabase().empty(), c.written);
    EXPECT_EQ(!sim->WrittenSequences().empty(), c.written);
    const std::vector<std::string> received = sim->Received();
    EXPECT_EQ(std::count(received.begin(), received.end(), "XML:ABORT"), c.aborted ? 1 : 0);
    sim.reset();
    Stop();
    std::filesystem::remove(DbFile());
    std::filesystem::remove_all(container);
  }
}

}  // namespace
