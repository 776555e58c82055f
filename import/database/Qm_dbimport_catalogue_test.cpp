#include <gtest/gtest.h>

#include <functional>

#include "import/database/Qm_dbimport_testhost.h"
#include "import/database/Qm_recordwriters.h"

namespace {

using QUORV_M::CDatabaseObject;
using QUORV_M::CDBImport;
using QUORV_M::CStr_CIRCUIT;
using QUORV_M::CStr_DBBase;
using QUORV_M::CStr_ELECTRICALEQUIPMENT;
using QUORV_M::CStr_MACHINE;
using QUORV_M::CStr_RCD;
using QUORV_M::CStr_RCM;
using QxTest::AddNode;
using QxTest::Text;
namespace SU = System::Sysutils;

std::string T(int id) { return Text(QUORV_M::Ci18n().GetString(id)); }

__int64 KeyOf(AW::ARoObject* record) { return record ? record->GetInt64(0) : 0; }

class CatalogueRecords : public QxTest::DbImportTest {
 protected:
  void SetUp() override {
    QxTest::DbImportTest::SetUp();
    SU::FormatSettings = SU::TFormatSettings::Create(u"de-DE");
    Start();
    db = std::make_unique<CDBImport>();
  }
  void TearDown() override {
    db.reset();
    SU::ResetFormatSettings();
    QxTest::DbImportTest::TearDown();
  }

  // An installation with one tree, stored at once (no transaction runs).
  void MakeInstallation() {
    facility = QHRO::AwCEI_Facility::CreateRecord(db.get());
    facility->SetF_NO("1");
    facility->Save(true);
    tree = dynamic_cast<QHRO::AwCEI_FacilityTree*>(db->CreateRecord(QHRO::ecAwCEI_FacilityTree));
    tree->SetK_FACILITY_ID(facility->GetK_ID());
    tree->SetF_NO("1");
    tree->Save(true);
  }

  CStr_CIRCUIT* Circuit(const char* characteristic, const char* nominal) {
    auto* c = AddNode<CStr_CIRCUIT>(doc, nullptr, "C", "");
    c->characteristic = characteristic;
    c->nominalcurrent = nominal;
    return c;
  }
  template <class N>
  N* Cable(const char* conductor, const char* count, const char* cross) {
    auto* n = AddNode<N>(doc, nullptr, "X", "");
    n->typeofconduction = conductor;
    n->numberofconduction = count;
    n->crosssection = cross;
    return n;
  }
  CStr_RCD* Rcd(const char* characteristic, const char* type, const char* nominal, const char* fault) {
    auto* r = AddNode<CStr_RCD>(doc, nullptr, "R", "");
    r->characteristic = characteristic;
    r->type = type;
    r->nominalcurrent = nominal;
    r->nominalfaultcurrent = fault;
    return r;
  }
  CStr_RCM* Rcm(const char* type, const char* nominal, const char* fault) {
    auto* r = AddNode<CStr_RCM>(doc, nullptr, "M", "");
    r->type = type;
    r->nominalcurrent = nominal;
    r->nominalfaultcurrent = fault;
    return r;
  }

  std::unique_ptr<CDBImport> db;
  CDatabaseObject doc;
  QHRO::AwCEI_Facility* facility = nullptr;
  QHRO::AwCEI_FacilityTree* tree = nullptr;
};

// Lookups by designation alone: found as written (case counts), else created once.
TEST_F(CatalogueRecords, TextLookupsFindOrCreate) {
  struct Case {
    const char* name;
    int slot;
    const char* table;
    std::function<AW::ARoObject*(CDBImport&, const UnicodeString&)> get;
  } cases[] = {
      {"distributor type", QUORV_M::kSlotDistributorType, "EI_DISTRIBUTOR_TYPE",
       [](CDBImport& d, const UnicodeString& t) { return d.GetDistributorTypeObject(t); }},
      {"equipment type", QUORV_M::kSlotEquipmentType, "EI_EQUIPMENT_TYPE",
       [](CDBImport& d, const UnicodeString& t) { return d.GetEquipmentTypeObject(t); }},
      {"bonding conductor type", QUORV_M::kSlotBondingConductorType, "EI_EPB_CONDUCTOR_TYPE",
       [](CDBImport& d, const UnicodeString& t) { return d.GetBondingConductorTypeObject(t); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AW::ARoObject* made = c.get(*db, u"Sub-distribution");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(db->saveModes[c.slot], QUORV_M::kSaveCreate);
    db->saveModes[c.slot] = QUORV_M::kSaveNone;
    EXPECT_EQ(KeyOf(c.get(*db, u"Sub-distribution")), KeyOf(made));
    EXPECT_EQ(db->saveModes[c.slot], QUORV_M::kSaveNone);
    EXPECT_NE(KeyOf(c.get(*db, u"sub-distribution")), KeyOf(made));
    EXPECT_EQ(Query(std::string("select group_concat(F_DSGN, '|') from ") + c.table),
              "Sub-distribution|sub-distribution");
  }

  // Empty texts: no equipment type; the distributor type of no name; the standard bonding
  // conductor type only when it exists.
  EXPECT_EQ(db->GetEquipmentTypeObject(UnicodeString()), nullptr);
  EXPECT_EQ(Query("select count(*) from EI_EQUIPMENT_TYPE"), "2");
  AW::ARoObject* unnamed = db->GetDistributorTypeObject(UnicodeString());
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(KeyOf(db->GetDistributorTypeObject(UnicodeString())), KeyOf(unnamed));
  EXPECT_EQ(Query("select count(*) from EI_DISTRIBUTOR_TYPE where F_DSGN = ''"), "1");
  EXPECT_EQ(db->GetBondingConductorTypeObject(UnicodeString()), nullptr);
  EXPECT_EQ(Query("select count(*) from EI_EPB_CONDUCTOR_TYPE"), "2");
  AW::ARoObject* standard = db->GetBondingConductorTypeObject(QUORV_M::Ci18n().GetString(300000016));
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(KeyOf(db->GetBondingConductorTypeObject(UnicodeString())), KeyOf(standard));

  // The protective-device category is the standard one, made once.
  AW::ARoObject* category = db->GetOCPCategoryObject();
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(KeyOf(db->GetOCPCategoryObject()), KeyOf(category));
  EXPECT_EQ(Query("select group_concat(F_DSGN || ' ' || F_ACRONYM, '|') from EI_OCP_CATEGORY"), T(300000016) + " -");
}

// Locations by number, or by designation with a generated number.
TEST_F(CatalogueRecords, LocationsByNumberOrByDesignation) {
  MakeInstallation();
  EXPECT_EQ(db->GetLocationObject(UnicodeString(), tree, facility), nullptr);
  QHRO::AwCEI_Location* byNumber = db->GetLocationObject(u"R12", tree, facility);
  ASSERT_NE(byNumber, nullptr);
  EXPECT_EQ(db->saveModes[QUORV_M::kSlotLocation], QUORV_M::kSaveCreate);
  EXPECT_EQ(KeyOf(db->GetLocationObject(u"R12", tree, facility)), KeyOf(byNumber));

  // By designation: numbers the host generates, past the taken ones; the counter stays
  // where it gave the free number.
  Settings([](QUORV_M::CIniFile& ini) { ini.SetImportExportNoAs(1); });
  db->saveModes[QUORV_M::kSlotFacility] = QUORV_M::kSaveEdit;
  Sql("INSERT INTO EI_LOCATION (K_ID, K_FACILITY_TREE_ID, F_NO) VALUES (930, " + std::to_string(tree->GetK_ID()) +
      ", '0'), (931, " + std::to_string(tree->GetK_ID()) + ", '1')");
  struct Case {
    const char16_t* text;
    const char* number;
    int counter;
  } cases[] = {{u"Kitchen", "2", 2}, {u"Cellar", "3", 3}, {u"Kitchen", "2", 3}, {u"R12", "4", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(UnicodeString(c.text)));
    QHRO::AwCEI_Location* location = db->GetLocationObject(c.text, tree, facility);
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(Text(location->GetF_NO()), c.number);
    EXPECT_EQ(Query("select F_LOCATION_NO_GEN from EI_FACILITY"), std::to_string(c.counter));
  }
  EXPECT_EQ(Query("select group_concat(n, '|') from (select F_NO || ':' || ifnull(F_DSGN, '') as n from EI_LOCATION"
                  " order by K_ID)"),
            "0:|1:|R12:|2:Kitchen|3:Cellar|4:R12");
}

// An installation whose counter is not stored (found without "ImportEI_UpdateDetails": save
// mode 0) gives the same number again: the loop ends with the message instead of running on.
TEST_F(CatalogueRecords, LocationNumberThatDoesNotAdvance) {
  MakeInstallation();
  Settings([](QUORV_M::CIniFile& ini) {
    ini.SetImportExportNoAs(1);
    ini.SetImportEIUpdateDetails(false);
  });
  db->saveModes[QUORV_M::kSlotFacility] = QUORV_M::kSaveNone;
  Sql("INSERT INTO EI_LOCATION (K_ID, K_FACILITY_TREE_ID, F_NO) VALUES (930, " + std::to_string(tree->GetK_ID()) +
      ", '0')");
  try {
    db->GetLocationObject(u"Kitchen", tree, facility);
    ADD_FAILURE() << "no exception";
  } catch (Exception& e) {
    EXPECT_EQ(Text(e.Message), T(QUORV_M::kIDS_NumberNotAdvanced));
  }
  EXPECT_EQ(Query("select count(*) from EI_LOCATION"), "1");
}

}  // namespace
