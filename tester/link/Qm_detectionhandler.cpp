#include "tester/link/Qm_detectionhandler.h"

#include "addin/Qm_dlg_progressbar.h"
#include "addin/Qm_i18n.h"

namespace QUORV_M {

namespace {
constexpr int kIdsSearchPort = 300000010;
constexpr int kIdsSearchDetail = 300000011;
}  // namespace

CDetectionHandler::CDetectionHandler(TDLG_PROGRESSBAR* dialog) : fDialog(dialog) {}

void CDetectionHandler::ShowSearchState(UnicodeString& port, UnicodeString& detail) {
  ShowSearchState(AnsiString(port), AnsiString(detail));
}

void CDetectionHandler::ShowSearchState(const AnsiString& port, const AnsiString& detail) {
  if (!fDialog) return;
  if (fDialog->GetPosition() >= fDialog->GetMax()) fDialog->SetPosition(0);
  fDialog->IncPosition(1);
  Ci18n texts;
  fDialog->SetText2(texts.GetString(kIdsSearchPort) + UnicodeString(port));
  fDialog->FLabel3->SetCaption(detail.IsEmpty() ? UnicodeString() : texts.GetString(kIdsSearchDetail) + UnicodeString(detail));
  BTL::Detail::ProgressProcessMessages();
}

void CDetectionHandler::CheckUserCancel() {
  if (!fDialog) return;
  fDialog->ThrowIfUserCancel();
  BTL::Detail::ProgressProcessMessages();
}

}  // namespace QUORV_M
