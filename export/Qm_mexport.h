// Command 209: the machines of the host's inventory list, under their customers, sent to a
// tester of the Q724 family.
#pragma once

#include "addin/Qm_dlg_progressbar.h"
#include "host/awu/Awe_formcreator.h"
#include "host/records/Qhro_all.h"
#include "platform/Platform.h"
#include "tester/xml/Xml_node.h"

namespace QUORV_M {

using System::AnsiString;
using System::UnicodeString;

class CDatabaseObject;
class CDriver;
class CStr_DBBase;

class CMExport : public QHRO::AwCDatabase {
 public:
  CMExport();
  ~CMExport() override;
  CMExport(const CMExport&) = delete;
  CMExport& operator=(const CMExport&) = delete;

  void Execute();
  // True when at least one machine device gave a node (a machine without customer gives none).
  bool CollectMachines(CDatabaseObject& database);
  bool AddMachine(QHRO::AwCDevice* device, CDatabaseObject& database);
  CStr_DBBase* GetCustomerNode(QHRO::AwCCustomer* customer, CDatabaseObject& database);
  void AddMachineNode(CStr_DBBase* customer, QHRO::AwCDevice* device, CDatabaseObject& database);
  QHRO::AwCDevice* LoadDevice(__int64 id);
  XML::CAttributes BuildNodeAttributes(int type, CStr_DBBase* node);
  bool SendExportFile(const UnicodeString& path, bool flag);
  void ShowMissingDesignation(const AnsiString& deviceNo, const AnsiString& text, const AnsiString& customerAcronym,
                              const AnsiString& deviceNoAgain);

  CDriver* Driver = nullptr;
  AWE::GAuto_FormPtr<TDLG_PROGRESSBAR> Progress{false};

 private:
  // The collection's count of machine devices met (with or without a node).
  int fMachinesMet = 0;
};

// Texts of the machine export.
constexpr int kIDS_MExportQ724Only = 700020240;        // the tester is not of the Q724 family
constexpr int kIDS_MExportCollecting = 700020241;      // the inventory list is walked
constexpr int kIDS_MExportConnect = 300030206;         // first page: connect the tester
constexpr int kIDS_MExportNothingAdded = 300030205;    // machines met, none gave a node
constexpr int kIDS_MExportSend = 300030306;            // second page: the machines are sent
constexpr int kIDS_MExportDone = 300030210;            // closing page
constexpr int kIDS_MExportFileNotWritten = 300030212;  // the container file, named below it

// The message that ends a run after the missing designation of a device kind was shown.
extern const char* const kNoObjectDesignation;

// The node list of a machine document: the document element (date as its "date"), DATABASE,
// then one CUSTOMER or MACHINE element per node of the database in its order, with the
// attributes of the run's BuildNodeAttributes.
XML::CNodes BuildMachineNodeList(CMExport& run, const CDatabaseObject& database, const UnicodeString& date);
// The document's bytes: the nodes written as XML 1.0, UTF-8, standalone, converted for the
// tester; empty when writing fails.
AnsiString WriteMachineDocument(const XML::CNodes& nodes);

}  // namespace QUORV_M
