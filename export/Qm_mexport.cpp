/*
 * Sends the machines of the host's inventory to a Q724 tester. Execute detects the tester, gathers
 * customer and machine nodes into a CDatabaseObject, turns them into a flat list of XML nodes
 * linked by guids, writes the document to a temporary container and hands that file to the driver.
 * A customer's node enters the list before its first machine, because the XML engine needs the
 * parent first. The driver is shared by detection and sending; SendExportFile deletes it after a
 * transfer, and the destructor does so when the run ended earlier.
 */
#include "export/Qm_mexport.h"

#include "addin/Qm_addin.h"
#include "addin/Qm_devicemodel.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/Qm_nodelookup.h"
#include "addin/Qm_rights.h"
#include "addin/Qm_values.h"
#include "addin/dialogs/U_QUORVM_ImportInfo.h"
#include "export/Qm_export_encoding.h"
#include "host/Aw_database.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_detection.h"
#include "tester/link/Qm_driver.h"
#include "tester/model/Str_database.h"
#include "tester/model/Str_nodes.h"
#include "tester/xml/Xml_readwriter.h"
#include "ui/draw/Btl_msgbox.h"
#include "export/Qm_exportbox.h"

namespace QUORV_M {

// Serves as the text of an exception, not as words for the user: Execute recognises it and stays
// quiet.
const char* const kNoObjectDesignation = "NoObjectDesignation";

namespace {

using namespace ExportBox;

constexpr uint8_t kAttribute = XML::kNodeAttribute;
constexpr int kProgressMax = 1000;
constexpr unsigned kPauseAfterTransfer = 50;

// Fixed guids for the two outer elements, which have no number in the host database.
const UnicodeString kRootGuid = u"-99999999";
const UnicodeString kDatabaseGuid = u"+99999999";

// "Import-Export no as" and "Import-Export name as".
constexpr int kNoAsDeviceNo = 0, kNoAsKind = 1;
// The two settings count differently: 1 stands for the kind in the first one and for the device
// number here. With any other value the text stays empty.
constexpr int kNameAsDeviceNo = 1, kNameAsKind = 2;

AnsiString Decimal(__int64 value) { return AnsiString(static_cast<long long>(value)); }

// The guid of a node's element. Customers and devices are numbered apart in the host, so a
// customer's number may equal a device's: the customer's guid carries a mark, as the engine
// hangs a child under the latest element registered with its parent's guid.
UnicodeString GuidOf(const CStr_DBBase& node) {
  // With customer 5 and device 5 the guids are "C5" and "5", so the machine's parent cannot be
  // mistaken for the machine.
  const UnicodeString dbno(node.dbno);
  return node.GetType() == kNodeCustomer ? u"C" + dbno : dbno;
}

// The device kind behind a device's type, or null.
QHRO::AwCDevKind* KindOf(QHRO::AwCDevice* device) {
  QHRO::AwCDevType* type = device->GetObject1();
  return type ? type->GetObject0() : nullptr;
}

// The inventory list's data controls stay disabled while the list is walked.
class CControlsDisabled {
 public:
  // The destructor enables the controls again on each way out, including an exception thrown while
  // a machine is added. A null data set is allowed.
  explicit CControlsDisabled(Data::Db::TDataSet* dataSet) : fDataSet(dataSet) {
    if (fDataSet) fDataSet->DisableControls();
  }
  ~CControlsDisabled() {
    if (fDataSet) fDataSet->EnableControls();
  }
  CControlsDisabled(const CControlsDisabled&) = delete;
  CControlsDisabled& operator=(const CControlsDisabled&) = delete;

 private:
  Data::Db::TDataSet* fDataSet;
};

}  // namespace

CMExport::CMExport() : QHRO::AwCDatabase(0) {}

CMExport::~CMExport() {
  // Null after a transfer, which delete accepts; otherwise this frees the driver of a run that
  // stopped before sending.
  delete Driver;
  Driver = nullptr;
}

// Each step can end the run: right, tester, tester family, machines, the two dialogs, the file.
// Nothing is sent before the last of them has passed, and exceptions of the host library end in
// the message box at the bottom.
void CMExport::Execute() {
  try {
    // Host data leave only with the export right.
    if (!HasExportRight()) {
      ShowRefusedRight(kIDS_RightExport);
      return;
    }
    if (!DetectTester(Driver, Progress, false, true)) return;
    if (!IsQ724Device(g_TesterOrderNo)) {
      BTL::MessageBox1(T(kIDS_MExportQ724Only), kMbOkWarning);
      return;
    }
    CDatabaseObject database;
    const UnicodeString container = GetTempExchangeFileName(false);
    if (!CollectMachines(database)) {
      // Machines met, but none under a customer: nothing goes to the tester.
      if (fMachinesMet > 0) BTL::MessageBox1(T(kIDS_MExportNothingAdded), kMbOkInformation);
      // An inventory without any machine ends here with no message of its own.
      return;
    }
    {
      AWE::GAuto_FormPtr<TDLG_ImportInfo> info(false);
      if (!info->ExecuteNextCancel(T(kIDS_MExportConnect))) return;
    }
    const AnsiString document = WriteMachineDocument(
        BuildMachineNodeList(*this, database, System::Sysutils::FormatDateTime(u"yyyy-mm-dd hh:nn:ss", Now())));
    if (document.IsEmpty()) return;
    {
      AWE::GAuto_FormPtr<TDLG_ImportInfo> info(false);
      if (!info->ExecuteNextCancel(T(kIDS_MExportSend))) return;
    }
    bool written = false;
    try {
      // An exception while writing is treated like a false result, so the user gets the message
      // with the path of the file and not the general one below.
      written = SaveTesterContainer(document, container);
    } catch (System::Sysutils::Exception&) {
      written = false;
    }
    if (!written) {
      BTL::MessageBox1(T(kIDS_MExportFileNotWritten) + u"\r\n" + container, kMbOkWarning);
      return;
    }
    // A failed transfer only leaves out the closing page; no message is shown from here.
    if (SendExportFile(container, false)) {
      AWE::GAuto_FormPtr<TDLG_ImportInfo> finish(false);
      finish->ShowFinish(T(kIDS_MExportDone));
    }
  } catch (System::Sysutils::Exception& e) {
    const UnicodeString message = e.Message;
    // The missing designation was shown already.
    if (message.IsEmpty() || message == UnicodeString(kNoObjectDesignation)) return;
    BTL::MessageBox1(message, kMbOkWarning);
  }
}

// Returns whether at least one machine was added. fMachinesMet counts those met, with or without a
// customer, and so lets Execute tell an inventory without machines from one whose machines have no
// customer.
bool CMExport::CollectMachines(CDatabaseObject& database) {
  fMachinesMet = 0;
  BTL::MessageBox1(T(kIDS_MExportCollecting), kMbOkInformation);
  ClearCaches();
  AW::CLST_Inventory inventory(0, 1);
  Data::Db::TDataSet* rows = inventory.GetDataSet();
  if (!rows) return false;
  CControlsDisabled disabled(rows);
  int added = 0;
  for (rows->First(); !rows->Eof(); rows->Next()) {
    QHRO::AwCDevice* device = LoadDevice(rows->FieldByName(u"DEV_ID")->AsLargeInt());
    if (!device) continue;
    QHRO::AwCDevType* type = device->GetObject1();
    if (!type || !type->GetF_IS_MACHINE()) continue;
    // Counted before AddMachine, which refuses a device without a customer.
    ++fMachinesMet;
    if (AddMachine(device, database)) ++added;
  }
  return added > 0;
}

bool CMExport::AddMachine(QHRO::AwCDevice* device, CDatabaseObject& database) {
  if (!device) return false;
  QHRO::AwCCustomer* customer = device->GetObject0();
  if (!customer) return false;
  // The customer's node is found or created first, as the argument, so it stands in the list ahead
  // of its machines.
  AddMachineNode(GetCustomerNode(customer, database), device, database);
  return true;
}

CStr_DBBase* CMExport::GetCustomerNode(QHRO::AwCCustomer* customer, CDatabaseObject& database) {
  const __int64 id = customer->GetCUST_ID();
  // Searched by type and number together, since a machine in the same list may have the customer's
  // number.
  auto found = FindNodeByTypeAndDbNo(database.nodes.begin(), database.nodes.end(), kNodeCustomer, id);
  if (found != database.nodes.end()) return *found;
  auto* node = new CStr_CUSTOMER(nullptr);
  node->dbno = Decimal(id);
  node->id = customer->GetCUST_NO();
  node->txt = customer->GetF_ACRONYM();
  database.nodes.push_back(node);
  return node;
}

void CMExport::AddMachineNode(CStr_DBBase* customer, QHRO::AwCDevice* device, CDatabaseObject& database) {
  const __int64 id = device->GetDEV_ID();
  auto found = FindNodeByTypeAndDbNo(database.nodes.begin(), database.nodes.end(), kNodeMachine, id);
  // A device listed twice in the inventory keeps its single node; a parent is only filled in where
  // none was set.
  if (found != database.nodes.end()) {
    if (!(*found)->GetParent()) (*found)->SetParent(customer);
    return;
  }
  auto* node = new CStr_MACHINE(customer);
  try {
    node->dbno = Decimal(id);
    QHRO::AwCDevType* type = device->GetObject1();
    QHRO::AwCDevKind* kind = KindOf(device);
    if (type) {
      node->type = type->GetTYPE_NAME();
      if (QHRO::AwCManufacturer* maker = type->GetObject1()) node->manufacturer = maker->GetF_ACRONYM();
    }
    // The memo is converted from RTF, so the comment sent holds plain text.
    node->comment = AnsiString(RtfToPlain(UnicodeString(device->GetMEMO())));
    node->serialno = device->GetSERIAL_NO();

    const AnsiString deviceNo = device->GetDEV_NO();
    const AnsiString kindText = kind ? kind->GetDSCR() : AnsiString();
    const int noAs = CIniFile().FImportExportNoAs;
    if (noAs == kNoAsDeviceNo) {
      node->id = deviceNo;
    } else if (noAs == kNoAsKind) {
      // A kind without a description has nothing to serve as the id, so the user is told which
      // device it is and the whole export stops. A device without any kind passes and gets an
      // empty id.
      if (kind && kindText.IsEmpty()) {
        QHRO::AwCCustomer* owner = device->GetObject0();
        ShowMissingDesignation(deviceNo, kindText, owner ? owner->GetF_ACRONYM() : AnsiString(), deviceNo);
        throw System::Sysutils::Exception(UnicodeString(kNoObjectDesignation));
      }
      node->id = kindText;
    }
    const int nameAs = CIniFile().FImportExportNameAs;
    if (nameAs == kNameAsDeviceNo) node->txt = deviceNo;
    else if (nameAs == kNameAsKind) node->txt = kindText;
  } catch (...) {
    // The node enters database.nodes only after this block, so it is freed here and the list keeps
    // no pointer to it.
    delete node;
    throw;
  }
  database.nodes.push_back(node);
}

QHRO::AwCDevice* CMExport::LoadDevice(__int64 id) {
  AW::CRoKey key;
  AW::CRoFieldNos fields;
  key << id;
  fields << 0;
  // The cast gives null for a record of another class as well as for no record; CollectMachines
  // skips both.
  return dynamic_cast<QHRO::AwCDevice*>(LoadRecord(QHRO::ecAwCDevice, key, fields));
}

// Customers get three attributes, their comment always empty, and machines get six. Another type
// or a null node gives an empty list.
XML::CAttributes CMExport::BuildNodeAttributes(int type, CStr_DBBase* node) {
  XML::CAttributes list;
  if (!node) return list;
  if (type == kNodeCustomer) {
    list.Add(u"id", UnicodeString(node->id), kAttribute);
    list.Add(u"txt", UnicodeString(node->txt), kAttribute);
    list.Add(u"comment", UnicodeString(), kAttribute);
  } else if (type == kNodeMachine) {
    auto* machine = dynamic_cast<CStr_MACHINE*>(node);
    list.Add(u"id", UnicodeString(node->id), kAttribute);
    list.Add(u"txt", UnicodeString(node->txt), kAttribute);
    list.Add(u"comment", UnicodeString(node->comment), kAttribute);
    list.Add(u"manufacturer", machine ? UnicodeString(machine->manufacturer) : UnicodeString(), kAttribute);
    list.Add(u"serialno", machine ? UnicodeString(machine->serialno) : UnicodeString(), kAttribute);
    list.Add(u"type", machine ? UnicodeString(machine->type) : UnicodeString(), kAttribute);
  }
  return list;
}

// Reads the container back and sends it: first the database, then the sequences, but only when the
// database was accepted. The driver is used up by this call, whichever way the transfer ends; an
// empty file returns before it is touched.
bool CMExport::SendExportFile(const UnicodeString& path, bool) {
  AnsiString text = LoadTesterFile(path);
  if (text.IsEmpty()) return false;
  Progress->PrepareReadTester(kProgressMax);
  Progress->Start();
  bool result = false;
  try {
    if (Driver) {
      result = Driver->WriteDatabase(text, Progress);
      Progress->SetPositionNoCancel(Progress->GetMax());
      System::Sysutils::Sleep(kPauseAfterTransfer);
      if (result) {
        Progress->Stop();
        Progress->PrepareWriteTester();
        Progress->Start();
        // Does not change the result, unless it throws.
        Driver->WriteSequences(Progress);
        Progress->SetPositionNoCancel(Progress->GetMax());
        System::Sysutils::Sleep(kPauseAfterTransfer);
      }
    }
  } catch (EProgressException) {
    Progress->Stop();
    // The transfer is aborted while the driver still exists; only then is it deleted and the
    // pointer cleared, so that the destructor does not free it again.
    if (Driver) Driver->Abort();
    delete Driver;
    Driver = nullptr;
    return false;
  } catch (...) {
    // Any other exception counts as a failed transfer and goes on to the common clean-up below.
    result = false;
  }
  delete Driver;
  Driver = nullptr;
  Progress->Stop();
  return result;
}

void CMExport::ShowMissingDesignation(const AnsiString& deviceNo, const AnsiString&, const AnsiString& customerAcronym,
                                      const AnsiString& deviceNoAgain) {
  const UnicodeString text = T(300030300) + UnicodeString(deviceNo) + T(300030301) + UnicodeString(customerAcronym) +
                             T(300030302) + T(300030408) + T(300030303) + UnicodeString(deviceNoAgain) + T(300030304);
  BTL::MessageBox1(text, kMbOkWarning);
}

// Builds a flat list in which each element names its parent's guid. Customer 5 with device 17
// gives CUSTOMER "C5" under "+99999999" and MACHINE "17" under "C5". Null nodes and other types
// are left out.
XML::CNodes BuildMachineNodeList(CMExport& run, const CDatabaseObject& database, const UnicodeString& date) {
  XML::CNodes nodes;
  XML::CNode element(u"QUORVATIX", kRootGuid, UnicodeString());
  element.AddAttribute(u"version", u"XML_VERSION", kAttribute);
  element.AddAttribute(u"date", date, kAttribute);
  nodes.push_back(element);
  nodes.emplace_back(u"DATABASE", kDatabaseGuid, kRootGuid);
  UnicodeString parentGuid = kDatabaseGuid;
  for (CStr_DBBase* node : database.nodes) {
    if (!node) continue;
    if (node->GetParent()) parentGuid = GuidOf(*node->GetParent());
    UnicodeString name;
    if (node->GetType() == kNodeCustomer) {
      name = u"CUSTOMER";
      // A customer hangs directly under DATABASE, whatever parent the node before it had left in
      // parentGuid.
      parentGuid = kDatabaseGuid;
    } else if (node->GetType() == kNodeMachine) {
      name = u"MACHINE";
    } else {
      continue;
    }
    element = XML::CNode(name, GuidOf(*node), parentGuid);
    element.SetAttributes(run.BuildNodeAttributes(node->GetType(), node));
    nodes.push_back(element);
  }
  return nodes;
}

AnsiString WriteMachineDocument(const XML::CNodes& nodes) {
  UnicodeString text;
  {
    XML::TDLG_XMLReadWriter writer;
    text = writer.WriteXml(u"1.0", u"utf-8", u"yes", nodes);
  }
  // An empty result makes Execute stop before the send dialog, with no file written.
  if (text.IsEmpty()) return AnsiString();
  return ToTesterUtf8(text);
}

}  // namespace QUORV_M
