// What the tester search shows while it tries the ports: the port and the baud rate in the
// progress dialog, and the dialog's Cancel checked before each port.
#pragma once

#include "host/Aw_modules.h"
#include "platform/Platform.h"

class TDLG_PROGRESSBAR;

namespace QUORV_M {

using System::AnsiString;
using System::UnicodeString;

class CDetectionHandler : public AW::ADetectionHandler {
 public:
  // The dialog is not owned; null shows nothing and never cancels.
  explicit CDetectionHandler(TDLG_PROGRESSBAR* dialog);
  virtual ~CDetectionHandler() = default;

  void ShowSearchState(UnicodeString& port, UnicodeString& detail) override;
  void ReportDevice(AW::ADevice*) override {}
  int AskHost() override { return 0; }

  // The bar one on (from 0 again at its maximum), the port and the detail shown.
  virtual void ShowSearchState(const AnsiString& port, const AnsiString& detail);
  // Raises EProgressException when the user pressed Cancel, then runs the messages.
  virtual void CheckUserCancel();

 private:
  TDLG_PROGRESSBAR* fDialog;
};

}  // namespace QUORV_M
