// The driver's commands on the tester's selection list 24.
#include "tester/link/Qm_driver.h"

#include "addin/Qm_dlg_progressbar.h"

namespace QUORV_M {

namespace {

const char* const kList = "24";

// Ids and texts go out as they are, separated by single blanks: a control character
// would break the line (or start another command), a blank in the id would move the text.
bool IsSendable(const AnsiString& text, bool blankAllowed) {
  for (int i = 1; i <= text.Length(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (c == ' ' && !blankAllowed) return false;
  }
  return true;
}

void Step(TDLG_PROGRESSBAR* dialog) {
  if (dialog) dialog->Step();
}

}  // namespace

bool CDriver::GetListEditable() {
  AnsiString reply;
  return SendCommand(AnsiString("SLL:GET:EDITABLE ") + kList, reply, 3, false, false);
}

bool CDriver::ClearList() {
  AnsiString reply;
  return SendCommand(AnsiString("SLL:LIST:CLEAR ") + kList, reply, 3, false, false);
}

bool CDriver::AddListItem(const CListItem& item, bool& added, TDLG_PROGRESSBAR* dialog) {
  added = false;
  if (!IsSendable(item.Id, false) || !IsSendable(item.Txt, true)) return false;
  const AnsiString entry = AnsiString(kList) + " " + item.Id + " " + item.Txt;

  AnsiString reply;
  bool ok = SendCommand(AnsiString("SLL:LIST:CONTAINS ") + entry, reply, 2, true, false);
  Step(dialog);
  if (!ok) return false;
  // The tester answers with a "0" in the value when the item is missing.
  if (reply.Pos("0") == 0) return true;

  ok = SendCommand(AnsiString("SLL:ITEMS:COUNT ") + kList, reply, 2, true, false);
  Step(dialog);
  if (!ok) return false;
  const int count = reply.ToIntDef(0);

  ok = SendCommand(AnsiString("SLL:LIST:MAXITEMS ") + kList, reply, 2, true, false);
  Step(dialog);
  if (!ok) return false;
  const int maximum = reply.ToIntDef(0);
  if (count >= maximum) return false;

  ok = SendCommand(AnsiString("SLL:ITEMS:ADD ") + entry, reply, 2, true, false);
  added = true;
  Step(dialog);
  return ok;
}

}  // namespace QUORV_M
