#include "tester/link/Qm_detection.h"

#include "addin/Qm_devicemodel.h"
#include "addin/Qm_i18n.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_driver.h"
#include "ui/draw/Btl_msgbox.h"

namespace QUORV_M {

namespace {

enum {
  kIdsNoTesterFound = 300001150,
  kIdsPortErrorTitle = 300001200,
  kIdsPortNoExistence = 300001210,
  kIdsPortInUse = 300001211,
  kIdsPortUnknownError = 300001212,
  kIdsNoTesterLink = 300001240,
};

constexpr int kMbOkError = 0x10;    // MB_OK | MB_ICONERROR
constexpr int kMbOkWarning = 0x30;  // MB_OK | MB_ICONWARNING

void ProcessMessages() { BTL::Detail::ProgressProcessMessages(); }

void DeleteDriver(CDriver*& holder) {
  delete holder;
  holder = nullptr;
}

// The text of a port error the search passes on; 0 for any other message.
int PortErrorText(const UnicodeString& message) {
  if (message == u"PortNoExistence") return kIdsPortNoExistence;
  if (message == u"PortInUse") return kIdsPortInUse;
  if (message == u"PortUnknownError") return kIdsPortUnknownError;
  return 0;
}

// After a cancel: tell the tester, then let the driver go.
void AbortAndDelete(CDriver*& holder) {
  if (holder) holder->Abort();
  DeleteDriver(holder);
}

}  // namespace

bool DetectTester(CDriver*& holder, TDLG_PROGRESSBAR* dialog, bool profile, bool exporting) {
  if (!holder) holder = new CDriver();
  bool found = false;
  try {
    dialog->PrepareDetectTester();
    CDetectionHandler handler(dialog);
    ProcessMessages();
    dialog->Start();
    found = holder->Search(&handler, exporting);
    dialog->SetPosition(dialog->GetMax() / 2);
    Sleep(250);
    dialog->SetPosition(dialog->GetMax());
    ProcessMessages();
    Sleep(50);
    dialog->Stop();
  } catch (EProgressException) {
    AbortAndDelete(holder);
    dialog->Stop();
    return false;
  } catch (Exception& e) {
    // The user declined the model: the driver stays (port closed) for the caller.
    if (e.Message == u"END_DETECTION") {
      dialog->Stop();
      return false;
    }
    if (const int text = PortErrorText(e.Message)) {
      DeleteDriver(holder);
      dialog->Stop();
      Ci18n texts;
      BTL::MessageBox1(texts.GetString(kIdsPortErrorTitle) + texts.GetString(text), kMbOkError);
      return false;
    }
    found = false;
    dialog->Stop();
  } catch (...) {
    DeleteDriver(holder);
    dialog->Stop();
    throw;
  }
  if (!found) {
    BTL::MessageBox1(Ci18n().GetString(kIdsNoTesterFound), kMbOkWarning);
    DeleteDriver(holder);
    return false;
  }
  if (profile && holder && !IsQ724Device(UnicodeString(g_TesterOrderNo))) {
    try {
      holder->SetProfile();
    } catch (...) {
    }
  }
  return true;
}

bool ReadTesterData(UnicodeString& text, CDriver*& holder, TDLG_PROGRESSBAR* dialog) {
  dialog->Stop();
  dialog->PrepareReadTester(1000);
  dialog->Start();
  bool result = false;
  try {
    if (holder) {
      holder->SetProgress(true, dialog);
      result = holder->ReadDatabase(text, dialog);
      dialog->Stop();
      if (result && holder->IsXmlCommandSet()) result = ReadTesterLanguageFile(holder, dialog);
    } else {
      BTL::MessageBox1(Ci18n().GetString(kIdsNoTesterLink), kMbOkError);
    }
  } catch (EProgressException) {
    dialog->Stop();
    AbortAndDelete(holder);
    return false;
  } catch (...) {
    result = false;
  }
  DeleteDriver(holder);
  dialog->Stop();
  return result;
}

bool ReadTesterLanguageFile(CDriver*& holder, TDLG_PROGRESSBAR* dialog) {
  dialog->Stop();
  dialog->PrepareReadLanguageFile();
  dialog->Start();
  bool result = false;
  try {
    if (holder) {
      holder->SetProgress(true, dialog);
      UnicodeString text;
      result = holder->ReadTranslationFile(text);
      if (result) {
        // A container that cannot be written leaves the read's result as it is.
        try {
          SaveTesterContainer(AnsiString(text), GetTempLanguageFileName());
        } catch (Exception&) {
        }
      }
    } else {
      BTL::MessageBox1(Ci18n().GetString(kIdsNoTesterLink), kMbOkError);
    }
  } catch (EProgressException) {
    dialog->Stop();
    AbortAndDelete(holder);
    return false;
  } catch (...) {
    dialog->Stop();
    result = false;
  }
  dialog->Stop();
  return result;
}

}  // namespace QUORV_M
