/*
 * Brings installations from a tester or a file into the host database. Execute settles the source,
 * has the tester's data saved to a file if need be, and parses that file into one document, so
 * both sources share the rest of the path. RunBuildingPasses then offers the document's buildings
 * and has the chosen ones written, pass after pass. The list of offered buildings is shared by the
 * passes: its imported marks decide what is skipped and when the choosing ends.
 */
#include "import/Quorv_m_import.h"

#include <vector>

#include "addin/Qm_devicemodel.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/dialogs/U_QUORVM_Choice.h"
#include "addin/dialogs/U_QUORVM_Filter.h"
#include "addin/dialogs/U_QUORVM_Info.h"
#include "host/awu/Awu_addin.h"
#include "import/database/Qm_dbimport.h"
#include "platform/win/Win_files.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_detection.h"
#include "tester/link/Qm_driver.h"
#include "tester/model/Str_document.h"
#include "tester/xml/Qm_xmlimport.h"
#include "ui/draw/Btl_msgbox.h"

namespace QUORV_M {

namespace {

constexpr int kMbOkWarning = 0x30;      // MB_OK | MB_ICONWARNING
constexpr int kMbOkInformation = 0x40;  // MB_OK | MB_ICONINFORMATION

// Sources of the choice dialog.
constexpr int kSourceTester = 0;
constexpr int kSourceFile = 2;

UnicodeString T(int id) { return Ci18n().GetString(id); }

}  // namespace

// Replaces a language file already in the temp folder, as FALSE lets CopyFileW overwrite. The
// folder is created first because CopyFileW does not create directories. Without a current add-in
// nothing is copied.
void CopyDefaultTranslations() {
  AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn();
  if (!addIn) return;
  const UnicodeString from = addIn->GetDataPath(true) + u"TranslationFile.tvr";
  System::Sysutils::ForceDirectories(GetTesterTempFolder());
  CopyFileW(from.c_str(), GetTempLanguageFileName().c_str(), FALSE);
}

CImport::CImport() { progress.CreateForm(); }

// The import owns the driver it hands to DetectTester and ReadTesterData, and keeps it until here.
CImport::~CImport() {
  delete driver;
  driver = nullptr;
}

void CImport::Execute() {
  CIniFile settings;
  if (settings.FShowChoiceDLG) {
    fileName = UnicodeString();
    AWE::GAuto_FormPtr<TDLG_Choice> choice(false);
    if (!choice->Execute(source, fileName)) return;
  } else {
    source = kSourceTester;
    fileName = GetTempExchangeFileName(true);
  }

  bool ok = true;
  // Any source other than kSourceFile counts as the tester.
  const bool fromTester = source != kSourceFile;
  if (fromTester) {
    ok = ReadFromTester();
  } else {
    progress->PrepareReadTester(2);
    progress->Start();
    CopyDefaultTranslations();
    progress->Step();
  }

  CCompleteXMLObject document;
  if (ok) {
    ok = ImportTesterXmlFile(document, fileName, fromTester);
    // A file that yields no text (a damaged container) fails without a word of its own.
    if (!ok && !fileName.IsEmpty() && LoadTesterFile(fileName).IsEmpty())
      BTL::MessageBox1(T(kIDS_ImportFileNotRead) + u"\r\n" + fileName, kMbOkWarning);
  }
  if (ok) {
    const bool supported = CheckDeviceModel(document.testDevice, false);
    // Progress ends before the message boxes and dialogs below; the else branch does the same for
    // a failed read.
    progress->Stop();
    // The check refuses a document without an order number without a word.
    if (!supported && document.testDevice.orderno.IsEmpty())
      BTL::MessageBox1(T(kIDS_ImportNoOrderNumber), kMbOkWarning);
    if (supported) {
      // Buildings take precedence: the message about machines appears only when the document has
      // no building at all.
      if (document.database.buildingCount > 0)
        RunBuildingPasses(document);
      else if (document.database.machineCount > 0)
        BTL::MessageBox1(T(kIDS_ImportMachinesOnly), kMbOkWarning);
      else
        BTL::MessageBox1(T(kIDS_ImportNoData), kMbOkInformation);
    }
  } else {
    progress->Stop();
  }
}

// True means that the container is written and fileName names it, ready for parsing. A failed
// detection returns without a message from here.
bool CImport::ReadFromTester() {
  if (!DetectTester(driver, progress, false, false)) return false;
  UnicodeString text;
  if (!ReadTesterData(text, driver, progress)) {
    // A read that broke off says nothing of its own; a cancel ends quietly.
    if (!progress->getUserCancel()) BTL::MessageBox1(T(kIDS_ImportNotRead), kMbOkWarning);
    return false;
  }
  if (!SaveTesterContainer(AnsiString(text), fileName)) {
    BTL::MessageBox1(T(kIDS_ImportFileNotWritten) + u"\r\n" + fileName, kMbOkWarning);
    return false;
  }
  // A name ending in ".xml" or ".etc" got the container's extension: read what was written.
  fileName = TesterContainerName(fileName);
  return true;
}

// False comes only from a document without nodes. Nodes without a building among them give true
// and an empty list.
bool CImport::CollectBuildings(CCompleteXMLObject& document, CFilterObjects& offered) {
  const CNodeVector& nodes = document.database.nodes;
  if (nodes.empty()) {
    BTL::MessageBox1(T(kIDS_ImportNoData), kMbOkInformation);
    return false;
  }
  for (CStr_DBBase* node : nodes) {
    if (!node || node->GetType() != kNodeBuilding) continue;
    CFilterObject object;
    object.building.id = node->id;
    object.building.txt = node->txt;
    // The nearest customer above the building is taken; without one the object's customer fields
    // stay as constructed.
    for (CStr_DBBase* up = node->GetParent(); up; up = up->GetParent()) {
      if (up->GetType() != kNodeCustomer) continue;
      object.customer.id = up->id;
      object.customer.txt = up->txt;
      // A new customer's MEMO gets it.
      object.customer.comment = up->comment;
      break;
    }
    offered.objects.push_back(object);
  }
  return true;
}

// A single building is imported in one pass without the filter dialog. With several, the dialog
// returns after each pass until it is left, an import fails or all are done: of three buildings,
// two may go in the first pass and one in the second, and the third pass ends at allDone.
void CImport::RunBuildingPasses(CCompleteXMLObject& document) {
  CFilterObjects offered;
  if (!CollectBuildings(document, offered)) return;
  const size_t n = offered.objects.size();
  bool ok = true;
  do {
    CFilterObjects chosen;
    if (n > 1) {
      bool allDone = false;
      ok = ChooseBuildings(offered, chosen, allDone);
      if (ok && allDone) return;
    } else {
      for (size_t i = 0; i < n; ++i) {
        // The index leads from the chosen copy back to the offered entry, where ImportChoices sets
        // the mark.
        offered.objects[i].index = int32_t(i);
        chosen.objects.push_back(offered.objects[i]);
      }
    }
    if (ok) ok = ImportChoices(document, offered, chosen);
  } while (n > 1 && ok);
}

bool CImport::ChooseBuildings(CFilterObjects& offered, CFilterObjects& chosen, bool& allDone) {
  bool all = true;
  for (const CFilterObject& object : offered.objects) all = all && object.imported;
  if (all) {
    allDone = true;
    return true;
  }
  AWE::GAuto_FormPtr<TDLG_Filter> filter(false);
  return filter->Execute(offered, chosen, true);
}

// Stops at the first building that fails. Those before it keep their marks, and their summary
// lines are still shown before false is returned.
bool CImport::ImportChoices(CCompleteXMLObject& document, CFilterObjects& offered, CFilterObjects& chosen) {
  std::vector<UnicodeString> summary;
  bool ok = true;
  {
    // The block destroys the importer before the summary dialog opens.
    CDBImport import;
    for (const CFilterObject& object : chosen.objects) {
      // An index outside the offered list is never used for access; such an object is imported but
      // marks no entry.
      const bool indexed = object.index >= 0 && size_t(object.index) < offered.objects.size();
      if (indexed && offered.objects[size_t(object.index)].imported) continue;
      ok = import.Import(document.database, object, document.testDevice);
      if (!ok) break;
      if (indexed) offered.objects[size_t(object.index)].imported = true;
      summary.insert(summary.end(), import.summaryLines.begin(), import.summaryLines.end());
    }
  }
  if (!summary.empty()) {
    AWE::GAuto_FormPtr<TDLG_Info> info(false);
    info->ShowTexts(summary);
  }
  return ok;
}

}  // namespace QUORV_M
