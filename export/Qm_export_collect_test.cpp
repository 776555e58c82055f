// The installation collection: count page, the walk over the host's installations, the
// tree choice and the bonding-tree question, the export scope and tree filter, cancels.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/dialogs/U_QUORVM_ChoiseForExport.h"
#include "addin/dialogs/U_QUORVM_ExportChoice.h"
#include "addin/dialogs/U_QUORVM_ExportFilter.h"
#include "addin/dialogs/U_QUORVM_ImportInfo.h"
#include "addin/Qm_dlg_progressbar.h"
#include "export/Qm_export_testhost.h"
#include "tester/model/Str_nodes.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vcl::UiDriver;

// One installation of the records file: customer and current tree present or not, the
// number of cabinets and bonding bars in its tree.
struct CollectInstallation {
  // When false, the reference is left out of the record, so the host finds no customer for the
  // installation.
  bool customer = true;
  // Without a tree the two counts below have no effect, since cabinets and bars are records of the
  // tree.
  bool tree = true;
  int cabinets = 0;
  int bars = 0;
};

// Records of installations of one customer ("ACME"); installation i is "Hall i".
std::string CollectRecords(const std::vector<CollectInstallation>& list) {
  std::string out = R"({"none": "Standard", "records": [
    {"table": "CUSTOMER", "key": "c", "CUST_NO": "1001", "F_ACRONYM": "ACME", "F_DSGN": "Acme"})";
  // Installation 0 gets the keys f0 and t0, the number A0 and the name Hall 0. The tests rely on
  // these names.
  for (size_t i = 0; i < list.size(); ++i) {
    std::string f = "f", t = "t";
    f += std::to_string(i);
    t += std::to_string(i);
    const CollectInstallation& in = list[i];
    out += ",\n    {\"table\": \"EI_FACILITY\", \"key\": \"" + f + "\", \"F_NO\": \"A" + std::to_string(i) +
           "\", \"F_DSGN\": \"Hall " + std::to_string(i) + "\"";
    if (in.customer) out += ", \"CUST_ID\": {\"ref\": \"c\"}";
    // Points ahead to the tree record written further down, which in turn points back to the
    // installation.
    if (in.tree) out += ", \"K_CUR_TREE_ID\": {\"ref\": \"" + t + "\"}";
    out += "}";
    if (!in.tree) continue;
    out += ",\n    {\"table\": \"EI_FACILITY_TREE\", \"key\": \"" + t + "\", \"K_FACILITY_ID\": {\"ref\": \"" + f +
           "\"}, \"F_DSGN\": \"Test\"}";
    // The tree's key is part of the cabinet's key, for example t1d0, so cabinets of different
    // installations do not clash.
    for (int k = 0; k < in.cabinets; ++k)
      out += ",\n    {\"table\": \"EI_DISTRIBUTOR\", \"key\": \"" + t + "d" + std::to_string(k) +
             "\", \"K_FACILITY_TREE_ID\": {\"ref\": \"" + t + "\"}, \"F_DSGN\": \"Board " + std::to_string(k) + "\"}";
    for (int k = 0; k < in.bars; ++k)
      out += ",\n    {\"table\": \"EI_EPB_BAR\", \"key\": \"" + t + "b" + std::to_string(k) +
             "\", \"K_FACILITY_TREE_ID\": {\"ref\": \"" + t + "\"}, \"F_DSGN\": \"Bar " + std::to_string(k) + "\"}";
  }
  return out + "\n]}";
}

// Runs the real collection on records loaded into the test host. Handlers answer the dialogs as
// the switches below say and note in modals what appeared, so a test can check both the order of
// the questions and the outcome.
class CollectTest : public QxTest::ExportTest {
 protected:
  // The host has to run before the export object is made. Q710M is the starting model, so tests
  // about the tree choice switch to a Q724 model themselves.
  void SetUp() override {
    ExportTest::SetUp();
    Start();
    runHolder = std::make_unique<QUORV_M::CExport>();
    run = runHolder.get();
    Tester("Q710M");
    // One form serves as count page and as finish page; the visible Finish button tells them
    // apart. The finish page is closed with OK whatever pageNext says.
    ui.OnModal(u"TDLG_ImportInfo", [this](TCustomForm* f) {
      auto* page = static_cast<TDLG_ImportInfo*>(f);
      const bool finish = page->fcxBtn_Finish->Visible();
      modals.push_back((finish ? "finish: " : "page: ") + Text(page->fRE_Info->Text()));
      UiDriver::CloseModal(f, finish || pageNext ? mrOk : mrCancel);
    });
    // Notes how many nodes exist when the scope is asked, which shows whether the walk came first.
    // The pointer is set during Collect alone, hence the null check.
    ui.OnModal(u"TTDLG_ExportChoice", [this](TCustomForm* f) {
      modals.push_back("scope nodes " + std::to_string(database ? database->nodes.size() : 0));
      auto* d = static_cast<TTDLG_ExportChoice*>(f);
      UiDriver::Click(scopeOk ? d->fB_OK : d->fB_Cancel);
    });
    ui.OnModal(u"TTDLG_ExportFilter", [this](TCustomForm* f) {
      auto* d = static_cast<TTDLG_ExportFilter*>(f);
      modals.push_back("filter mode " + std::to_string(d->Mode));
      UiDriver::Click(filterOk ? d->fB_OK : d->fB_Cancel);
    });
    // Picks the option by clicking into its row, a little right of the left edge and at half
    // height, and then confirms. A negative treeItem cancels instead.
    ui.OnModal(u"TDLG_ChoiseForExport", [this](TCustomForm* f) {
      modals.push_back("trees");
      auto* d = static_cast<TDLG_ChoiseForExport*>(f);
      if (treeItem < 0) {
        UiDriver::Click(d->fB_Cancel);
        return;
      }
      const System::Types::TRect r = d->fRG_ChoisForExport->ItemRect(treeItem);
      UiDriver::ClickAt(d->fRG_ChoisForExport, r.Left + 4, (r.Top + r.Bottom) / 2);
      UiDriver::Click(d->fB_Ok);
    });
  }

  // Expected texts come from the same catalogue as the shown ones, so the tests do not depend on
  // their wording.
  static std::string T(int id) { return Text(QUORV_M::Ci18n().GetString(id)); }

  // The collection over what the host holds; the nodes it made as "type id/txt".
  bool Collect() {
    // The database lives for this one call. The member points to it so the dialog handlers can
    // look inside, and is cleared before the object goes away. A node is noted as, for example, "2
    // A0/Hall 0".
    QUORV_M::CDatabaseObject db;
    database = &db;
    const bool r = run->CollectInstallations(db);
    database = nullptr;
    nodes.clear();
    for (QUORV_M::CStr_DBBase* n : db.nodes)
      nodes.push_back(std::to_string(n->GetType()) + " " + Text(UnicodeString(n->id)) + "/" +
                      Text(UnicodeString(n->txt)));
    boxes = TakeBoxes();
    return r;
  }
  bool ProgressVisible() {
    TDLG_PROGRESSBAR* p = run->Progress;
    return p->Visible();
  }

  void TearDown() override {
    // The export's host link goes before the host.
    runHolder.reset();
    // The base class takes the host down, so this comes last.
    ExportTest::TearDown();
  }

  // Made once the host runs.
  std::unique_ptr<QUORV_M::CExport> runHolder;
  // A plain view of the object that runHolder owns.
  QUORV_M::CExport* run = nullptr;
  QUORV_M::CDatabaseObject* database = nullptr;
  // Affects the count page: true goes on, false cancels.
  bool pageNext = true;
  bool scopeOk = true;
  bool filterOk = true;
  int treeItem = 2;  // -1: Cancel
  // modals grows until a test clears it, whereas boxes and nodes are renewed by each Collect.
  std::vector<std::string> modals, boxes, nodes;
};

// The number of records is asked before a cursor is opened, so an empty host gives the box alone,
// with no page and no walk.
TEST_F(CollectTest, NoInstallationRecordsIsSaidAndEndsTheCollection) {
  EXPECT_FALSE(Collect());
  EXPECT_THAT(boxes, ElementsAre(T(300001300)));
  EXPECT_THAT(modals, IsEmpty());
  EXPECT_EQ(Calls("_CRoCursor.Open1"), 0);
}

TEST_F(CollectTest, CountPageNamesOneOrTheNumberAndCancelWalksNothing) {
  struct Case {
    int installations;
    bool next;
    std::string page;
  } cases[] = {{1, true, T(300030200)},
               {5, true, T(300030201) + "5" + T(300030202)},
               {5, false, T(300030201) + "5" + T(300030202)}};
  Load(CollectRecords(std::vector<CollectInstallation>(1)));
  int loaded = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.installations) + (c.next ? " next" : " cancel"));
    // Runs once, at the second case: one installation plus four makes five. The third case finds
    // the five already there.
    if (loaded < c.installations) {
      // Four more installations of another customer file.
      std::string more = CollectRecords(std::vector<CollectInstallation>(4));
      // The second customer gets a number of its own. The 6 characters replaced are the four
      // digits with their quotes.
      more.replace(more.find("\"1001\""), 6, "\"1002\"");
      // Changes each value that begins with A, so A0 becomes B0. The customer's names match too
      // and become BCME and Bcme.
      for (size_t at = more.find("\"A"); at != std::string::npos; at = more.find("\"A", at + 1)) more[at + 1] = 'B';
      Load(more);
      loaded = 5;
    }
    modals.clear();
    pageNext = c.next;
    // The call log would otherwise still hold the Open1 of the case before, and the count below is
    // meant for one run.
    Tavero::CHostFunctions::Instance().ClearLog();
    EXPECT_EQ(Collect(), c.next);
    EXPECT_THAT(modals, ElementsAre("page: " + c.page));
    EXPECT_THAT(boxes, IsEmpty());
    // Not checked after a cancel: the collection returns before it resets the counter, which still
    // holds the 5 of the case before.
    if (c.next) {
      EXPECT_EQ(run->CollectedCount, c.installations);
    }
    EXPECT_EQ(Calls("_CRoCursor.Open1"), c.next ? 1 : 0);
    EXPECT_FALSE(ProgressVisible());
  }
}

TEST_F(CollectTest, InstallationNodeTakesNumberAndNameAsTheSettingsSay) {
  Load(CollectRecords({CollectInstallation{}}));
  // The key is given by the host database, so it is read back and not assumed. The query has one
  // result because one installation is loaded.
  const std::string dbno = Query("SELECT K_ID FROM EI_FACILITY");
  struct Case {
    int noAs, nameAs;
    // The id and the txt with a slash between. For 0 and 1 both values go to the id and the name
    // replaces the number, giving "Hall 0/"; for 1 and 0 the name goes nowhere, giving "/A0".
    const char* idTxt;
  } cases[] = {{0, 2, "A0/Hall 0"}, {0, 1, "Hall 0/"}, {1, 2, "/Hall 0"}, {1, 0, "/A0"}, {0, 0, "A0/"}};
  for (const Case& c : cases) {
    Settings([&](QUORV_M::CIniFile& s) {
      s.FImportExportNoAs = c.noAs;
      s.FImportExportNameAs = c.nameAs;
      // The fields are written directly here, so the change is marked by hand.
      s.FModified = true;
    });
    QUORV_M::CDatabaseObject db;
    ASSERT_TRUE(run->CollectInstallations(db));
    QUORV_M::CStr_DBBase* building = nullptr;
    for (QUORV_M::CStr_DBBase* n : db.nodes)
      if (n->GetType() == QUORV_M::kNodeBuilding) building = n;
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(Text(UnicodeString(building->id)) + "/" + Text(UnicodeString(building->txt)), c.idTxt)
        << c.noAs << " " << c.nameAs;
    EXPECT_EQ(Text(UnicodeString(building->dbno)), dbno);
    // The collection leaves the data of the last installation visited in the export object; here
    // there is just one.
    EXPECT_EQ(run->FacilityId, std::stoll(dbno));
    EXPECT_EQ(Text(run->FacilityNo), "A0");
    EXPECT_EQ(Text(run->FacilityName), "Hall 0");
  }
}

// Without a customer no node is made at all. Without a tree the building node is made but not
// counted, so the first case has one building, a count of 0 and the finish page. In the second,
// two buildings stand against a count of 1.
TEST_F(CollectTest, InstallationsWithoutCustomerOrTreeAreNotCounted) {
  struct Case {
    const char* what;
    std::vector<CollectInstallation> installations;
    int counted;
    int buildings;
    bool finishPage;
  } cases[] = {
      {"no customer, no tree", {{false, true, 0, 0}, {true, false, 0, 0}}, 0, 1, true},
      {"one of three counted", {{false, true, 0, 0}, {true, true, 0, 0}, {true, false, 0, 0}}, 1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The host database lasts through the whole test, so the records of the case before are
    // removed first.
    Sql("DELETE FROM EI_FACILITY");
    Sql("DELETE FROM EI_FACILITY_TREE");
    Sql("DELETE FROM CUSTOMER");
    Load(CollectRecords(c.installations));
    modals.clear();
    EXPECT_TRUE(Collect());
    EXPECT_EQ(run->CollectedCount, c.counted);
    int buildings = 0;
    // The blank belongs to the prefix: it keeps longer type numbers that begin with 2 from being
    // counted as buildings.
    for (const std::string& n : nodes) buildings += n.rfind("2 ", 0) == 0;
    EXPECT_EQ(buildings, c.buildings);
    ASSERT_FALSE(modals.empty());
    // The finish page can follow the count page, so the last entry decides. With something
    // counted, the count page itself is the last one.
    EXPECT_EQ(modals.back() == "finish: " + T(300030205), c.finishPage) << modals.back();
  }
}

// The 3 nodes are the common customer and the two installations. A cancelled scope dialog means
// the filter is never opened, and the count stays at 2 in all cases because the walk is over by
// then.
TEST_F(CollectTest, ExportPartOfFacilityAsksScopeAndFilterAfterTheWalk) {
  Load(CollectRecords({CollectInstallation{}, CollectInstallation{}}));
  Settings([](QUORV_M::CIniFile& s) { s.SetExportPartOfFacility(true); });
  struct Case {
    bool scopeOk, filterOk, result;
    std::vector<std::string> modals;
  } cases[] = {
      {true, true, true, {"scope nodes 3", "filter mode 0"}},
      {false, true, false, {"scope nodes 3"}},
      {true, false, false, {"scope nodes 3", "filter mode 0"}},
  };
  for (const Case& c : cases) {
    modals.clear();
    scopeOk = c.scopeOk;
    filterOk = c.filterOk;
    EXPECT_EQ(Collect(), c.result);
    // No count page; the walk has filled the database when the scope is asked.
    EXPECT_EQ(modals, c.modals);
    EXPECT_THAT(boxes, IsEmpty());
    EXPECT_EQ(run->CollectedCount, 2);
  }
}

// Two installations with both trees give one question, and item 1 then takes one bar from each, 2
// in all. With one kind of tree there is nothing to choose, and TreeChoice stays at -1.
TEST_F(CollectTest, TreeChoiceIsAskedOnceForTheQ724FamilyWhenBothTreesExist) {
  Tester("Q724A");
  struct Case {
    const char* what;
    std::vector<CollectInstallation> installations;
    int item;  // -1 Cancel
    bool result;
    int questions;
    std::vector<std::string> boxes;
    int bars;  // bonding-bar nodes made
  } cases[] = {
      {"two with both trees", {{true, true, 1, 1}, {true, true, 2, 1}}, 1, true, 1, {}, 2},
      {"bars only: the bonding tree, not asked", {{true, true, 0, 2}}, 1, true, 0, {}, 2},
      {"cabinets only", {{true, true, 3, 0}}, 1, true, 0, {}, 0},
      {"cancelled", {{true, true, 1, 1}, {true, true, 1, 1}}, -1, false, 1, {T(300030207)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sql("DELETE FROM EI_FACILITY");
    Sql("DELETE FROM EI_FACILITY_TREE");
    Sql("DELETE FROM CUSTOMER");
    Load(CollectRecords(c.installations));
    // A new export object for the case, because the answer is remembered in the object and would
    // suppress the question.
    QUORV_M::CExport fresh;
    modals.clear();
    treeItem = c.item;
    QUORV_M::CDatabaseObject db;
    EXPECT_EQ(fresh.CollectInstallations(db), c.result);
    boxes = TakeBoxes();
    int asked = 0;
    for (const std::string& m : modals) asked += m == "trees";
    EXPECT_EQ(asked, c.questions);
    EXPECT_EQ(boxes, c.boxes);
    // A cancel counts as not asked: the exception leaves before the flag is set, and the choice
    // keeps its starting value.
    EXPECT_EQ(fresh.TreeChoiceAsked, c.questions > 0 && c.item >= 0);
    EXPECT_EQ(fresh.TreeChoice, c.questions > 0 && c.item >= 0 ? c.item : -1);
    int bars = 0;
    for (QUORV_M::CStr_DBBase* n : db.nodes) bars += n->GetType() == QUORV_M::kNodeEpBusbar;
    EXPECT_EQ(bars, c.bars);
  }
}

// The middle installation has no bars, so three installations raise two questions. Yes at the
// first one stops with a count of 0. No and then yes stops at the third installation with a count
// of 2, followed by the cancel message.
TEST_F(CollectTest, OtherModelsAskWhetherToStopForEachBondingTree) {
  Load(CollectRecords({{true, true, 1, 1}, {true, true, 1, 0}, {true, true, 0, 2}}));
  struct Case {
    std::vector<int> answers;
    bool result;
    std::vector<std::string> boxes;
    int counted;
  } cases[] = {
      {{Vcl::kIDNO, Vcl::kIDNO}, true, {T(300020026), T(300020026)}, 3},
      {{Vcl::kIDYES}, false, {T(300020026), T(300030207)}, 0},
      {{Vcl::kIDNO, Vcl::kIDYES}, false, {T(300020026), T(300020026), T(300030207)}, 2},
  };
  for (const Case& c : cases) {
    // The answers are queued before the run, one for each question the case expects.
    for (int a : c.answers) ui.Push(a);
    modals.clear();
    EXPECT_EQ(Collect(), c.result);
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(run->CollectedCount, c.counted);
    EXPECT_FALSE(run->TreeChoiceAsked);
    EXPECT_FALSE(ProgressVisible());
  }
}

TEST_F(CollectTest, CancelInTheProgressFormEndsQuietly) {
  Load(CollectRecords(std::vector<CollectInstallation>(3)));
  // Clicks Cancel while the progress form handles its messages, so the collection is interrupted
  // from within its own walk.
  ui.OnProcessMessages(u"TDLG_PROGRESSBAR", 1, [](TCustomForm* f) {
    UiDriver::Click(static_cast<TDLG_PROGRESSBAR*>(f)->fBtn_Cancel);
  });
  EXPECT_FALSE(Collect());
  EXPECT_THAT(boxes, IsEmpty());
  EXPECT_THAT(modals, ElementsAre("page: " + T(300030201) + "3" + T(300030202)));
  // Just an upper limit, since the exact number depends on when the progress form handles its
  // messages.
  EXPECT_LT(run->CollectedCount, 3);
  EXPECT_FALSE(ProgressVisible());
}

// The nodes of the database as "type name parent-name" in list order.
std::vector<std::string> Tree(const QUORV_M::CDatabaseObject& db) {
  // The parent is named by its txt, for example "3 Board 0 < Hall 0"; a node without a parent,
  // such as the customer, has no second part.
  std::vector<std::string> out;
  for (QUORV_M::CStr_DBBase* n : db.nodes) {
    std::string line = std::to_string(n->GetType()) + " " + Text(UnicodeString(n->txt));
    if (QUORV_M::CStr_DBBase* p = n->GetParent()) line += " < " + Text(UnicodeString(p->txt));
    out.push_back(line);
  }
  return out;
}

// Both installations hold one cabinet and one bar, so a choice that reached the first one alone
// would give a count of 1 where 2 is expected.
TEST_F(CollectTest, TheTreeChoiceAppliesToEveryInstallation) {
  Tester("Q724A");
  Load(CollectRecords({{true, true, 1, 1}, {true, true, 1, 1}}));
  struct Case {
    int item;
    int cabinets, bars;
  } cases[] = {{0, 2, 0}, {1, 0, 2}, {2, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    QUORV_M::CExport fresh;
    treeItem = c.item;
    QUORV_M::CDatabaseObject db;
    ASSERT_TRUE(fresh.CollectInstallations(db));
    int cabinets = 0, bars = 0;
    for (QUORV_M::CStr_DBBase* n : db.nodes) {
      cabinets += n->GetType() == QUORV_M::kNodeDistributionCabinet;
      bars += n->GetType() == QUORV_M::kNodeEpBusbar;
    }
    EXPECT_EQ(cabinets, c.cabinets);
    EXPECT_EQ(bars, c.bars);  // the second pass over the bars adds none twice
  }
}

TEST_F(CollectTest, OtherModelsLeaveTheBondingTreeOutOnNo) {
  Load(CollectRecords({{true, true, 1, 1}}));
  ui.Push(Vcl::kIDNO);
  QUORV_M::CDatabaseObject db;
  ASSERT_TRUE(run->CollectInstallations(db));
  // The list is compared in full, so a bar node that slipped in would show, as would a parent
  // standing behind its child.
  EXPECT_THAT(Tree(db), ElementsAre("1 ACME", "2 Hall 0 < ACME", "3 Board 0 < Hall 0"));
}

// Sub has number 1 and Main number 2, but Sub is fed by the circuit Feed of Main. It is therefore
// passed over at first and appears behind Main and Feed, with the circuit as its parent. The
// second installation checks that its own cabinet ends up below Shed.
TEST_F(CollectTest, FedCabinetsFollowInTheSecondPassBelowTheirFeedingCircuit) {
  Load(R"({"none": "Standard", "records": [
    {"table": "CUSTOMER", "key": "c", "CUST_NO": "1001", "F_ACRONYM": "ACME"},
    {"table": "EI_FACILITY", "key": "f", "CUST_ID": {"ref": "c"}, "F_DSGN": "Hall", "K_CUR_TREE_ID": {"ref": "t"}},
    {"table": "EI_FACILITY", "key": "g", "CUST_ID": {"ref": "c"}, "F_DSGN": "Shed", "K_CUR_TREE_ID": {"ref": "u"}},
    {"table": "EI_FACILITY_TREE", "key": "t", "K_FACILITY_ID": {"ref": "f"}, "F_DSGN": "Test"},
    {"table": "EI_FACILITY_TREE", "key": "u", "K_FACILITY_ID": {"ref": "g"}, "F_DSGN": "Test"},
    {"table": "EI_DISTRIBUTOR", "key": "sub", "F_NO": "1", "K_FACILITY_TREE_ID": {"ref": "t"}, "F_DSGN": "Sub",
     "K_CIRCUIT_ID": {"ref": "feed"}},
    {"table": "EI_DISTRIBUTOR", "key": "main", "F_NO": "2", "K_FACILITY_TREE_ID": {"ref": "t"}, "F_DSGN": "Main"},
    {"table": "EI_CIRCUIT", "key": "feed", "F_NO": "1", "K_FACILITY_TREE_ID": {"ref": "t"}, "F_DSGN": "Feed",
     "K_DISTRIBUTOR_ID": {"ref": "main"}},
    {"table": "EI_DISTRIBUTOR", "key": "shed", "F_NO": "1", "K_FACILITY_TREE_ID": {"ref": "u"}, "F_DSGN": "Board"}]})");
  QUORV_M::CDatabaseObject db;
  ASSERT_TRUE(run->CollectInstallations(db));
  // One customer node for both installations.
  EXPECT_THAT(Tree(db), ElementsAre("1 ACME", "2 Hall < ACME", "3 Main < Hall", "5 Feed < Main", "3 Sub < Feed",
                                    "2 Shed < ACME", "3 Board < Shed"));
}

}  // namespace
