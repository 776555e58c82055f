/*
 * Finds or creates the customer and installation for the building in the filter, decides which
 * test tree receives the data, and then runs the structure and measurement imports. ImportFacility
 * asks GetFacility, which asks GetCustomer; pick lists step in where the document gives no usable
 * answer, and a null installation ends the pass early. The save mode that GetFacility notes in
 * saveModes is reused by later SaveFacility calls. Tree numbers come from a counter on the
 * installation, which is stored before the host is asked for a number.
 */
#include "import/database/Qm_dbimport.h"

#include "addin/Qm_i18n.h"
#include "addin/dialogs/U_QUORVM_Msg.h"
#include "addin/Qm_inifile.h"
#include "addin/Qm_rights.h"
#include "addin/Qm_values.h"
#include "host/Aw_database.h"
#include "import/database/Qm_recordwriters.h"
#include "ui/draw/Btl_msgbox.h"

namespace QUORV_M {

namespace {

constexpr int kMbOkInformation = 0x40;  // MB_OK | MB_ICONINFORMATION

enum EFacilityIds {
  kIDS_CustomerCaption = 300030060,
  kIDS_ProgressFacility = 700020232,
  kIDS_SelectCustomer = 300001501,
  kIDS_SelectFacility = 300001500,
};

// Checked after a star is added: 20 characters still pass, 21 end the search in GetCustomer.
constexpr size_t kMaxCustomerNo = 20;
constexpr int kTreeNumberKind = 0;

UnicodeString T(int id) { return Ci18n().GetString(id); }
UnicodeString U(const AnsiString& text) { return UnicodeString(text); }
AnsiString A(const UnicodeString& text) { return AnsiString(text); }
UnicodeString Quoted(const UnicodeString& text) { return u"\"" + text + u"\""; }

// The tester text that becomes the host's number: id (0) or txt (1).
UnicodeString NumberOf(const CStr_Base& node, int noAs) {
  if (noAs == 0) return U(node.id);
  if (noAs == 1) return U(node.txt);
  return UnicodeString();
}

// The tester text that becomes the host's designation: none (0), id (1) or txt (2).
UnicodeString DesignationOf(const CStr_Base& node, int nameAs) {
  if (nameAs == 1) return U(node.id);
  if (nameAs == 2) return U(node.txt);
  return UnicodeString();
}

}  // namespace

// Ends a numbering loop that would otherwise go on forever: the same number twice means that
// raising the counter had no effect.
void CheckNumberAdvanced(const UnicodeString& previous, const UnicodeString& number, int messageId) {
  if (number == previous) throw Exception(T(messageId));
}

// Raises and stores the counter until the number generated from it is free, then stores one less
// than the last value. With the counter at 4, the number for 5 taken and that for 6 free, it
// stores 5, 6 and finally 5, and returns the number made at 6.
UnicodeString ReserveTreeNumber(AW::CRoDatabase& database, QHRO::AwCEI_Facility* facility,
                                const std::function<void()>& save,
                                const std::function<bool(const UnicodeString&)>& exists, int messageId) {
  int n = facility->GetF_FACILITY_TREE_NO_GEN();
  UnicodeString number;
  bool first = true;
  do {
    const UnicodeString previous = number;
    ++n;
    facility->SetF_FACILITY_TREE_NO_GEN(n);
    // GenFacilityPartNo gets just the installation's id, so the raised counter must be stored
    // before the call.
    save();
    number = database.GenFacilityPartNo(facility->GetK_ID(), kTreeNumberKind);
    if (!first) CheckNumberAdvanced(previous, number, messageId);
    first = false;
  } while (exists(number));
  facility->SetF_FACILITY_TREE_NO_GEN(n - 1);
  save();
  return number;
}

void CDBImport::ImportFacility(CDatabaseObject& database) {
  QHRO::AwCEI_Facility* facility = GetFacility();
  if (!facility) return;
  QHRO::AwCCustomer* customer = facility->GetObject0();
  facilityInfo.text = Quoted(U(facility->GetF_NO())) + u" (" + T(kIDS_CustomerCaption) + u": " +
                      Quoted(customer ? U(customer->GetF_ACRONYM()) : UnicodeString()) + u")";

  QHRO::AwCEI_FacilityTree* tree = facility->GetObject2();
  // A protected tree is replaced by a copy; if NewTest returns null, control falls through to the
  // creation of an empty tree below.
  if (tree && tree->GetF_PROTECTED()) {
    tree = NewTest(facility);
    facility->SetObject2(tree);
    SaveFacility(this, facility, saveModes[kSlotFacility]);
    testInfo.isNew = true;
  } else if (tree) {
    QHRO::AwCEI_TestReport* report = facility->GetObject4();
    if (report && report->GetF_PROTECTED() && HasCreatePrivilege(QHRO::ecAwCEI_FacilityTree, this)) {
      tree = NewTest(facility);
      facility->SetObject2(tree);
      SaveFacility(this, facility, saveModes[kSlotFacility]);
      testInfo.isNew = true;
    } else if (report && !report->GetF_PROTECTED()) {
      // ImportMeasurements reads this answer later: 0 makes it start a new report in the same
      // tree. Resetting it first keeps an old answer from surviving an exception in the dialog.
      newTestAnswer = -1;
      newTestAnswer = AskNewTest();
      if (newTestAnswer == 0) {
        facility->SetObject2(tree);
        facility->SetF_REPORT_NO_GEN(facility->GetF_REPORT_NO_GEN() + 1);
        SaveFacility(this, facility, saveModes[kSlotFacility]);
        testInfo.isNew = false;
      }
    }
  }

  if (!tree) {
    // The first tree of a free generated number.
    const UnicodeString number = PrepareTreeNumber(facility);
    tree = QHRO::AwCEI_FacilityTree::CreateRecord(this);
    if (!tree) throw Exception(T(kIDS_CreateRefused));
    tree->SetK_FACILITY_ID(facility->GetK_ID());
    tree->SetF_NO(A(number));
    tree->SetF_PROTECTED(false);
    // Trees have no writer of their own: the common one with the tree's class.
    SaveRecord(this, QHRO::ecAwCEI_FacilityTree, tree, kSaveCreate);
    facility->SetObject2(tree);
    SaveFacility(this, facility, saveModes[kSlotFacility]);
    testInfo.isNew = true;
  }

  // FindHostObject looks up cabinets, circuits and the like by tree and number, so the structure
  // goes in before the measurements.
  ImportStructure(database, tree, facility);
  testInfo.text = Quoted(U(tree->GetF_NO()));
  ImportMeasurements(database, facility);
  AddSummaryLines();
}

QHRO::AwCEI_Facility* CDBImport::GetFacility() {
  if (filter.IsEmpty()) return SelectFacility();
  QHRO::AwCCustomer* customer = GetCustomer();
  if (!customer) return nullptr;
  CIniFile settings;
  UnicodeString number = NumberOf(filter.building, settings.FImportExportNoAs);
  const UnicodeString designation = DesignationOf(filter.building, settings.FImportExportNameAs);
  if (number.IsEmpty()) number = GenFacilityNo(customer->GetCUST_ID());
  progress->SetInfoText(ReplaceAll(T(kIDS_ProgressFacility), u"XXXX", number));
  progress->Step();

  QHRO::AwCEI_Facility* facility = QHRO::AwCEI_Facility::LoadRecord(this, customer->GetCUST_ID(), A(number));
  if (!facility) {
    saveModes[kSlotFacility] = kSaveCreate;
    facility = QHRO::AwCEI_Facility::CreateRecord(this);
    if (facility) {
      facility->SetF_NO(A(number));
      facility->SetF_DSGN(A(designation));
      facility->SetObject0(customer);
    }
    SaveFacility(this, facility, kSaveCreate);
    facilityInfo.isNew = true;
  } else if (updateDetails) {
    saveModes[kSlotFacility] = kSaveEdit;
    // With the name setting at 0 the designation is empty, and this update clears the stored one.
    facility->SetF_DSGN(A(designation));
    SaveFacility(this, facility, kSaveEdit);
  }
  return facility;
}

// Looks up the name first, then the number, and appends a star to both on a clash. A known name
// with number B1, imported with B2, becomes a new customer with the starred name and number B2*,
// if both are free.
QHRO::AwCCustomer* CDBImport::GetCustomer() {
  saveModes[kSlotCustomer] = kSaveEdit;
  if (filter.customer.txt.IsEmpty()) return SelectCustomer();
  UnicodeString name = U(filter.customer.txt);
  UnicodeString number = U(filter.customer.id);
  for (;;) {
    QHRO::AwCCustomer* c = FindCustomer(name, UnicodeString());
    if (!c) {
      if (number.IsEmpty()) number = name;
      if (FindCustomer(UnicodeString(), number)) {
        // The number belongs to a customer of another name.
        name += u"*";
        number += u"*";
        if (size_t(number.Length()) > kMaxCustomerNo) return SelectCustomer();
        continue;
      }
      saveModes[kSlotCustomer] = kSaveCreate;
      c = QHRO::AwCCustomer::CreateRecord(this);
      if (c) {
        c->SetCUST_NO(A(number));
        c->SetF_ACRONYM(A(name));
        c->SetMEMO(filter.customer.comment);
      }
      SaveCustomer(this, c, kSaveCreate);
      return c;
    }
    if (number.IsEmpty() || U(c->GetCUST_NO()) == number) return c;
    // Same name, other number.
    name += u"*";
    number += u"*";
    // Unlike the number clash above, there is a customer at hand: the one found under the last
    // name tried is used although its number differs.
    if (size_t(number.Length()) > kMaxCustomerNo) return c;
  }
}

// A non-empty argument adds its value and its field number together, so that key and fields stay
// aligned whether the search goes by name or by number.
QHRO::AwCCustomer* CDBImport::FindCustomer(const UnicodeString& name, const UnicodeString& number) {
  AW::CRoKey key;
  AW::CRoFieldNos fields;
  if (!name.IsEmpty()) {
    key << name;
    fields << 1;
  }
  if (!number.IsEmpty()) {
    key << number;
    fields << 2;
  }
  return dynamic_cast<QHRO::AwCCustomer*>(LoadRecord(QHRO::ecAwCCustomer, key, fields));
}

QHRO::AwCCustomer* CDBImport::SelectCustomer() {
  BTL::MessageBox1(T(kIDS_SelectCustomer), kMbOkInformation);
  AW::CLST_Customer list(0, 1);
  const int64_t id = list.ExecuteSelectLST();
  QHRO::AwCCustomer* customer = id != 0 ? QHRO::AwCCustomer::GetRecord(this, id) : nullptr;
  if (!customer) selectionClosed = true;
  return customer;
}

QHRO::AwCEI_Facility* CDBImport::SelectFacility() {
  BTL::MessageBox1(T(kIDS_SelectFacility), kMbOkInformation);
  AW::CLST_EI_Facility list(0, 1);
  const int64_t id = list.ExecuteSelectLST();
  QHRO::AwCEI_Facility* facility = id != 0 ? QHRO::AwCEI_Facility::GetRecord(this, id) : nullptr;
  if (!facility) selectionClosed = true;
  return facility;
}

// Has the host copy a tree of the installation. Null means no create privilege or no copy, and
// ImportFacility then creates an empty tree.
QHRO::AwCEI_FacilityTree* CDBImport::NewTest(QHRO::AwCEI_Facility* facility) {
  if (!HasCreatePrivilege(QHRO::ecAwCEI_FacilityTree, this)) return nullptr;
  const AnsiString format = facility->GetF_FACILITY_TREE_NO_FORMAT();
  AW::CLST_EI_Facility list(0, 1);
  // DupCurTree takes no argument, so the list has to stand on this installation's row.
  list.First();
  while (!list.Eof() && list.GetCurrID() != facility->GetK_ID()) list.Next();
  // The returned number is not used here; what counts is the counter left stored for the copy.
  PrepareTreeNumber(facility);
  list.Refresh();
  int64_t id = list.DupCurTree();
  // An id of 0 means that the copy failed; it is tried once more.
  if (id == 0) id = list.DupCurTree();
  QHRO::AwCEI_FacilityTree* tree = id != 0 ? LoadFacilityTree(id) : nullptr;
  facility->SetF_FACILITY_TREE_NO_FORMAT(format);
  facility->SetObject2(tree);
  SaveFacility(this, facility, saveModes[kSlotFacility]);
  list.Refresh();
  return tree;
}

UnicodeString CDBImport::PrepareTreeNumber(QHRO::AwCEI_Facility* facility) {
  return ReserveTreeNumber(
      *this, facility, [&] { SaveFacility(this, facility, saveModes[kSlotFacility]); },
      [&](const UnicodeString& number) { return TreeNumberExists(number); });
}

// The key is the number alone, so a tree of another installation also makes it taken.
bool FacilityTreeNumberExists(AW::CRoDatabase& database, const UnicodeString& number) {
  AW::CRoKey key;
  key << number;
  AW::CRoFieldNos fields;
  fields << 3;
  return database.LoadRecord(QHRO::ecAwCEI_FacilityTree, key, fields) != nullptr;
}

// A load that throws counts like a missing record, so NewTest gets null rather than an exception.
QHRO::AwCEI_FacilityTree* LoadFacilityTreeById(AW::CRoDatabase& database, __int64 id) {
  try {
    AW::CRoKey key;
    key << id;
    AW::CRoFieldNos fields;
    fields << 0;
    return dynamic_cast<QHRO::AwCEI_FacilityTree*>(database.LoadRecord(QHRO::ecAwCEI_FacilityTree, key, fields));
  } catch (Exception&) {
    return nullptr;
  }
}

bool CDBImport::TreeNumberExists(const UnicodeString& number) { return FacilityTreeNumberExists(*this, number); }

QHRO::AwCEI_FacilityTree* CDBImport::LoadFacilityTree(__int64 id) { return LoadFacilityTreeById(*this, id); }

int32_t CDBImport::AskNewTest() {
  AWE::GAuto_FormPtr<TDLG_Msg> dialog(false);
  return dialog->Execute();
}

}  // namespace QUORV_M
