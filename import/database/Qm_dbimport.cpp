/*
 * Runs the import of one building as a single host transaction and decides whether it is kept.
 * Import resets the per-building state, lets ImportFacility do the writing between
 * StartTransaction and the commit or rollback, and turns exceptions into a box, a quiet end or a
 * rethrow. The summary entries and refused edits gathered on the way live in members, so a
 * rollback also clears the summary lines, and refused edits are shown only after a commit.
 */
#include "import/database/Qm_dbimport.h"

#include <algorithm>

#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/Qm_rights.h"
#include "host/Aw_addin.h"
#include "ui/draw/Btl_msgbox.h"

namespace QUORV_M {

namespace {

constexpr int kMbOkError = 0x10;        // MB_OK | MB_ICONERROR
constexpr int kMbOkWarning = 0x30;      // MB_OK | MB_ICONWARNING
constexpr int kMbOkInformation = 0x40;  // MB_OK | MB_ICONINFORMATION

// An exception shown as information, not as an error.
constexpr int kIDS_InformationException = 700020212;

enum ESummaryIds {
  kIDS_SummaryFacility = 300030055,
  kIDS_SummaryTest = 300030056,
  kIDS_SummaryReport = 300030057,
  kIDS_SummaryJoin = 300030053,
  kIDS_SummaryNew = 300030051,
  kIDS_SummaryExisting = 300030052,
  kIDS_SummaryNoMeasurements = 300001520,
  kIDS_SummaryNoNewResults = 300030058,
};

UnicodeString T(int id) { return Ci18n().GetString(id); }

// Heading, joining text, entry and suffix run together, giving for example: Installation tree: "1"
// (new).
UnicodeString EntryLine(int headId, const CFinalInfo& info) {
  return T(headId) + T(kIDS_SummaryJoin) + info.text + T(info.isNew ? kIDS_SummaryNew : kIDS_SummaryExisting);
}

}  // namespace

CFinalInfo::~CFinalInfo() = default;

CDBImport::CDBImport() : QHRO::AwCDatabase(0) {}

// Members go in reverse order, then the database wrapper.
CDBImport::~CDBImport() = default;

bool CDBImport::Import(CDatabaseObject& database, const CFilterObject& filterObject,
                       const CStr_TESTDEVICE& device) {
  // Cleared before the rights check, so a refused building does not leave the lines of the one
  // before it.
  summaryLines.clear();
  if (!CheckImportRights(this)) return false;
  saveModes.fill(kSaveNone);
  newTestAnswer = -1;
  facilityInfo = CFinalInfo();
  testInfo = CFinalInfo();
  reportInfo = CFinalInfo();
  refusedEdits.clear();
  selectionClosed = false;
  CIniFile settings;
  filter = filterObject;
  testDevice = device;
  noMeasurements = false;
  updateDetails = settings.FImportEIUpdateDetails;

  ClearCaches();
  StartTransaction();
  bool completed = false;
  try {
    const int n = int(database.nodes.size());
    progress->PrepareDatabaseImport(n + 1);
    progress->Start();
    ImportFacility(database);
    // A host error recorded during the import is shown and rolls the building back.
    const bool hostError = AW::GetCurrentAddIn()->ShowLastError() != 0;
    progress->Stop();
    // The only place that sets completed: every handled exception skips it and so ends in the
    // rollback below.
    completed = !hostError && !selectionClosed;
  } catch (EProgressException) {
    // A cancel shows no box; the building is rolled back and Import returns false.
    progress->Stop();
  } catch (Exception& e) {
    progress->Stop();
    const UnicodeString message = e.Message;
    // The kind of exception is told by its text alone, so the comparison needs the same translated
    // string that was thrown.
    BTL::MessageBox1(message, message == T(kIDS_InformationException) ? kMbOkInformation : kMbOkError);
  } catch (...) {
    progress->Stop();
    // An error the host has reported falls through to the common rollback; otherwise the rethrow
    // bypasses that block, so the rollback happens here first.
    if (AW::GetCurrentAddIn()->ShowLastError() == 0) {
      Rollback();
      summaryLines.clear();
      throw;
    }
  }
  if (!completed) {
    Rollback();
    summaryLines.clear();
    return false;
  }
  Commit();
  RefreshHost();
  ShowRefusedEdits();
  return true;
}

void CDBImport::AddSummaryLines() {
  summaryLines.push_back(EntryLine(kIDS_SummaryFacility, facilityInfo));
  summaryLines.push_back(EntryLine(kIDS_SummaryTest, testInfo));
  UnicodeString report = T(kIDS_SummaryReport);
  // Having no measurements takes precedence over having no new results; reportInfo is used only
  // when neither applies.
  if (noMeasurements)
    report += u": " + T(kIDS_SummaryNoMeasurements);
  else if (!newResultsWritten)
    report += u": " + T(kIDS_SummaryNoNewResults);
  else
    report += T(kIDS_SummaryJoin) + reportInfo.text + T(reportInfo.isNew ? kIDS_SummaryNew : kIDS_SummaryExisting);
  summaryLines.push_back(report);
}

void CDBImport::RefreshHost() {
  static constexpr int kRefreshed[] = {244, 246, 255, 1, 21, 23, 266, 172, 171, 177, 164, 167, 166, 271};
  static constexpr int kInvalidated[] = {224, 222, 238, 228, 270, 166};
  for (int cls : kRefreshed) Refresh(QHRO::EClass(cls));
  for (int cls : kInvalidated) {
    InvalidateDS(QHRO::EClass(cls));
    InvalidateLookupDS(QHRO::EClass(cls));
  }
}

void CDBImport::NoteRefusedEdit(const UnicodeString& text) {
  // The linear search keeps the order in which the texts first came.
  if (std::find(refusedEdits.begin(), refusedEdits.end(), text) == refusedEdits.end()) refusedEdits.push_back(text);
}

// One warning for the building, each table's text once; tables without a text show none.
void CDBImport::ShowRefusedEdits() {
  UnicodeString message;
  for (const UnicodeString& text : refusedEdits) {
    // Skipped before the separator is added, so "A", "", "B" gives two lines without a gap.
    if (text.IsEmpty()) continue;
    if (!message.IsEmpty()) message += u"\r\n";
    message += text;
  }
  refusedEdits.clear();
  if (!message.IsEmpty()) BTL::MessageBox1(message, kMbOkWarning);
}

}  // namespace QUORV_M
