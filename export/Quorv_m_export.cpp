// Command 207: the export run and the send step.
#include "export/Quorv_m_export.h"

#include <utility>

#include "addin/Qm_devicemodel.h"
#include "addin/Qm_values.h"
#include "addin/Qm_hostfiles.h"
#include "addin/Qm_i18n.h"
#include "addin/dialogs/U_QUORVM_ImportInfo.h"
#include "host/awu/Awu_addin.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_detection.h"
#include "tester/link/Qm_driver.h"
#include "tester/model/Str_database.h"
#include "tester/xml/Xml_readwriter.h"
#include "ui/draw/Btl_msgbox.h"
#include "export/Qm_exportbox.h"

namespace QUORV_M {

namespace {

using namespace ExportBox;

constexpr uint32_t kPauseAfterTransfer = 50;  // ms
constexpr int kSendProgressMax = 1000;
// The guid of DATABASE: its children are the document's objects.
constexpr const char16_t* kDatabaseGuid = u"+99999999";

// Null entries don't count, so a list holding nothing but nulls is treated as empty.
bool AnyNode(const CDatabaseObject& database) {
  for (const CStr_DBBase* node : database.nodes)
    if (node) return true;
  return false;
}

// Looks for elements placed directly under DATABASE. A document with nothing but the header, the
// lists and DATABASE itself therefore counts as empty.
bool AnyObjectElement(const XML::CNodes& nodes) {
  for (const XML::CNode& node : nodes)
    if (node.GetParentGuid() == kDatabaseGuid) return true;
  return false;
}

// Without a current add-in the path is relative and begins with "Data".
UnicodeString DefinitionFileName() {
  AW::AAddIn* addIn = AW::GetCurrentAddIn();
  return (addIn ? addIn->GetAddInPath() : UnicodeString()) + u"Data" + PathDelim + u"Def.json";
}

}  // namespace

// A Yes to either question stops the export and a later No doesn't take it back: Yes then No
// returns true, No then No returns false. With q724 set the first text names 23 as the limit,
// otherwise 25.
bool TooLongTextsStopExport(bool idTooLong, const UnicodeString& longIds, bool txtTooLong,
                            const UnicodeString& longTxts, bool q724) {
  bool stop = false;
  if (idTooLong) {
    UnicodeString text = ReplaceFirst(T(kIDS_ExportIdTooLong), u"%XXXXX%", longIds);
    text = ReplaceFirst(text, u"%YYY%", q724 ? u"23" : u"25");
    if (BTL::MessageBox1(text, kMbYesNoQuestion) == kIdYes) stop = true;
  }
  // Asked also when the first answer stopped the export already.
  if (txtTooLong) {
    const UnicodeString text = ReplaceFirst(T(kIDS_ExportTxtTooLong), u"%XXXXX%", longTxts);
    if (BTL::MessageBox1(text, kMbYesNoQuestion) == kIdYes) stop = true;
  }
  return stop;
}

CExport::CExport() : QHRO::AwCDatabase(0) {}

// Frees the driver of a run that ended before the send step took it, for example when nothing was
// collected.
CExport::~CExport() {
  delete Driver;
  Driver = nullptr;
}

bool CExport::IsQ724Family() const {
  // Asked for every node of a document: the answer for the last order number is kept.
  static UnicodeString orderNo;
  // The cache is static and so shared by all objects. The known flag makes the first call ask even
  // when the order number is still empty and equals the empty orderNo.
  static bool known = false, answer = false;
  if (!known || orderNo != g_TesterOrderNo) {
    orderNo = g_TesterOrderNo;
    answer = IsQ724Device(orderNo);
    known = true;
  }
  return answer;
}

void CExport::Execute() {
  LongIdList = UnicodeString();
  LongTxtList = UnicodeString();
  IdTooLong = false;
  TxtTooLong = false;
  TreeChoice = -1;
  TreeChoiceAsked = false;
  MissingParameters.clear();
  WriteBackWanted = false;
  CollectedCount = 0;
  try {
    RunSteps();
  } catch (Exception& e) {
    const UnicodeString message = e.Message;
    // A cancel travels as an ordinary exception recognised by its text alone, so whoever raises it
    // must use exactly kEndOfExport. An empty message ends the run silently.
    if (message == kEndOfExport)
      BTL::MessageBox1(T(kIDS_ExportCancelled), kMbOkInformation);
    else if (!message.IsEmpty())
      BTL::MessageBox1(message, kMbOkWarning);
  }
}

void CExport::RunSteps() {
  XML::TDLG_XMLReadWriter engine(nullptr);
  {
    AWE::GAuto_FormPtr<TDLG_ImportInfo> intro(false);
    if (!intro->ExecuteNextCancel(T(kIDS_ExportIntro))) return;
  }
  if (!DetectTester(Driver, Progress, false, true)) return;

  // Asked after detection, because the answer depends on the order number of the tester.
  const bool q724 = IsQ724Family();
  if (q724) {
    // Loaded before the collection, so a missing list ends the run before any host data is
    // gathered.
    DefList.Clear();
    if (!LoadDefinitionList(DefList)) {
      BTL::MessageBox1(T(kIDS_ExportNoDefinitionList) + u"\r\n" + DefinitionFileName(), kMbOkWarning);
      return;
    }
  } else if (Driver) {
    Driver->SetLongTimeouts();
  }

  CDatabaseObject database;
  const UnicodeString container = GetTempExchangeFileName(false);
  if (!CollectInstallations(database)) return;
  // A database sent replaces the tester's: one without any installation collected, or
  // without objects, is not sent.
  if (CollectedCount == 0 || !AnyNode(database)) {
    ShowNothingToSend();
    return;
  }

  CSelectionLists lists;
  // For the Q724 family the lists stay empty and are still passed on.
  if (!q724) lists = BuildSelectionLists(database);
  XML::CNodes nodes = BuildNodeList(database, lists);
  if (!AnyObjectElement(nodes)) {
    ShowNothingToSend();
    return;
  }

  // Comes after the nodes are built and before anything is written, so a Yes leaves neither a
  // container nor a transfer behind.
  if (TooLongTextsStopExport(IdTooLong, LongIdList, TxtTooLong, LongTxtList, q724)) return;

  const AnsiString document = WriteDocument(engine, std::move(nodes));
  if (document.IsEmpty()) return;

  bool saved = false;
  // An exception and a plain false lead to the same warning with the container's path; the
  // exception's own message is not shown.
  try {
    saved = SaveTesterContainer(document, container);
  } catch (Exception&) {
    saved = false;
  }
  if (!saved) {
    BTL::MessageBox1(T(kIDS_ExportFileNotWritten) + u"\r\n" + container, kMbOkWarning);
    return;
  }
  if (!SendExportFile(container, false)) return;

  AWE::GAuto_FormPtr<TDLG_ImportInfo> finish(false);
  finish->ShowFinish(T(kIDS_ExportFinished));
}

void CExport::ShowNothingToSend() {
  // The collection has shown the closing page when it added no installation.
  if (CollectedCount > 0) {
    AWE::GAuto_FormPtr<TDLG_ImportInfo> page(false);
    page->ShowFinish(T(kIDS_ExportNothingAdded));
  }
}

// An empty text returns before the driver is touched, so the driver stays. Every later way out
// deletes it and sets it to null, so another send needs a new detection. Without a driver the
// result is false.
bool CExport::SendExportFile(const UnicodeString& path, bool) {
  AnsiString text = LoadTesterFile(path);
  if (text.IsEmpty()) return false;

  Progress->PrepareReadTester(kSendProgressMax);
  Progress->Start();
  bool written = false;
  try {
    if (Driver) {
      Progress->Stop();
      written = Driver->WriteDatabase(text, Progress);
      System::Clock::SleepMs(kPauseAfterTransfer);
      // The sequences follow only a database that was written; the returned result speaks for the
      // database alone.
      if (written) {
        Progress->PrepareWriteTester();
        Progress->Start();
        Driver->WriteSequences(Progress);
        Progress->SetPositionNoCancel(kSendProgressMax);
        System::Clock::SleepMs(kPauseAfterTransfer);
      }
    }
  } catch (EProgressException) {
    // A cancel ends here with false and no message. Abort needs the live driver, so it comes
    // before the delete.
    Progress->Stop();
    if (Driver) Driver->Abort();
    delete Driver;
    Driver = nullptr;
    return false;
  } catch (...) {
    // A port failure: the link goes, the run reports the message.
    delete Driver;
    // Must be null before the rethrow, or the destructor would delete the same driver again.
    Driver = nullptr;
    Progress->Stop();
    throw;
  }
  delete Driver;
  Driver = nullptr;
  Progress->Stop();
  return written;
}

}  // namespace QUORV_M
