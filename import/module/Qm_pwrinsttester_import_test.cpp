// The tester module's measurement import in the stand-in host: placeholders and building
// keys, the building and machine filters, and the early ends of a run.
#include <gmock/gmock.h>

#include "addin/Qm_i18n.h"
#include "addin/dialogs/U_QUORVM_Choice.h"
#include "addin/dialogs/U_QUORVM_Filter.h"
#include "addin/dialogs/U_QUORVM_ImportInfo.h"
#include "addin/dialogs/U_QUORVM_MaschineFilter.h"
#include "import/database/Qm_dbimport_testhost.h"
#include "import/module/Qm_moduleimport_testhost.h"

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
  EXPECT_THAT(Boxes(), ElementsAre(T(300010121)));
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
  EXPECT_THAT(Boxes(), ElementsAre(T(300010121)));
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

}  // namespace
