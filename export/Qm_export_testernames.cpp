/*
 * Sends the host's employees to the tester's list of persons in two stages: the records are first
 * read completely into Employees, then written over the tester link one by one. Execute checks the
 * export right and starts the second stage only when the first found someone. Driver is filled by
 * the detection and owned by this object, so TransferNames needs a successful detection before it.
 */
#include "export/Qm_export_testernames.h"

#include "addin/Qm_addin.h"
#include "addin/Qm_devicemodel.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_rights.h"
#include "addin/dialogs/U_QUORVM_ImportInfo.h"
#include "host/records/Qhro_employees.h"
#include "host/ro/Aw_rodatabase.h"
#include "tester/link/Qm_detection.h"
#include "tester/link/Qm_driver.h"
#include "ui/draw/Btl_msgbox.h"
#include "export/Qm_exportbox.h"

namespace QUORV_M {

namespace {

using namespace ExportBox;

constexpr int kIDS_NoEmployees = 300001301;
constexpr int kIDS_ListNotEditable = 300001310;
constexpr int kIDS_ClearListFirst = 300001311;
constexpr int kIDS_NamesAdded = 300001320;
constexpr int kIDS_ConnectTester = 300030206;
constexpr int kIDS_ModelTakesNoList = 700020234;

constexpr int kProgressMax = 1000;
constexpr unsigned kPauseAtEnd = 150;

}  // namespace

CExport_TesterNames::CExport_TesterNames() : QHRO::AwCDatabase(0) {}

CExport_TesterNames::~CExport_TesterNames() {
  // Still needed after TransferNames: its return for a Q724 model leaves Driver set. The other
  // ways out have already nulled it, and deleting null does nothing.
  delete Driver;
  Driver = nullptr;
}

void CExport_TesterNames::Execute() {
  // Host data leaves for the tester: the export right is needed as for the other exports.
  if (!HasExportRight()) {
    ShowRefusedRight(kIDS_RightExport);
    return;
  }
  if (CollectEmployees()) SendNames();
}

bool CExport_TesterNames::CollectEmployees() {
  const QHRO::EClass cls = QHRO::AwCEmployee::ClassNo;
  AW::CRoCursor cursor(this, cls);
  // Counting comes first, so with no employees the cursor is never opened.
  if (GetRecordCount(cls, 1) <= 0) {
    BTL::MessageBox1(T(kIDS_NoEmployees), kMbOkInformation);
    return false;
  }
  cursor.Open1(1, true);
  while (!cursor.isEof()) {
    if (auto* record = dynamic_cast<QHRO::AwCEmployee*>(cursor.getCurRecord())) {
      CEmployee employee;
      const AnsiString first = record->GetF_FIRST_NAME();
      // The blank depends on the first name alone: "Zoe" and "Adler" give "Zoe Adler", a lone
      // "Lund" stays as it is, and a lone "Eva" becomes "Eva " with the blank at its end.
      employee.Name = first.IsEmpty() ? first : first + " ";
      employee.Name += record->GetF_LAST_NAME();
      employee.No = record->GetF_NO();
      Employees.push_back(employee);
    }
    cursor.Next();
  }
  return !Employees.empty();
}

bool CExport_TesterNames::SendNames() {
  const bool clearFirst = BTL::MessageBox1(T(kIDS_ClearListFirst), kMbYesNoQuestion) == kIdYes;
  {
    // The inner block ends this form pointer's life before detection starts using Progress.
    AWE::GAuto_FormPtr<TDLG_ImportInfo> info(false);
    if (!info->ExecuteNextCancel(T(kIDS_ConnectTester))) return false;
  }
  if (!DetectTester(Driver, Progress, false, true)) return false;
  return TransferNames(clearFirst);
}

bool CExport_TesterNames::TransferNames(bool clearFirst) {
  if (!Driver) return false;  // no tester found
  if (IsQ724Device(g_TesterOrderNo)) {
    BTL::MessageBox1(T(kIDS_ModelTakesNoList), kMbOkWarning);
    return false;
  }
  TDLG_PROGRESSBAR* progress = Progress;
  int added = 0;
  bool ok = false;
  try {
    progress->PrepareReadTester(kProgressMax);
    progress->Start();
    if (!Driver->GetListEditable()) {
      // Driver is released and the progress form stopped before the box, which waits for the user.
      delete Driver;
      Driver = nullptr;
      progress->Stop();
      BTL::MessageBox1(T(kIDS_ListNotEditable), kMbOkInformation);
      return false;
    }
    // ClearList runs only if there are names to send and the user agreed. If it fails, the loop
    // ends before the first name.
    ok = Employees.empty() || !clearFirst || Driver->ClearList();
    for (const CEmployee& employee : Employees) {
      if (!ok) break;
      bool itemAdded = false;
      ok = Driver->AddListItem(CListItem{employee.No, employee.Name}, itemAdded, progress);
      // Counted apart from ok, so the final number covers only items the driver reported as added.
      if (itemAdded) ++added;
    }
    progress->SetPosition(progress->GetMax());
    System::Sysutils::Sleep(kPauseAtEnd);
  } catch (const EProgressException&) {
    // Each list command is a whole exchange: nothing is left to abort on the tester.
    progress->Stop();
    delete Driver;
    Driver = nullptr;
    return false;
  } catch (...) {
    // Joins the path of a refused command: clean up below, then return false without a box.
    ok = false;
  }
  delete Driver;
  Driver = nullptr;
  progress->Stop();
  if (!ok) return false;
  BTL::MessageBox1(T(kIDS_NamesAdded) + UnicodeString(added), kMbOkInformation);
  return true;
}

}  // namespace QUORV_M
