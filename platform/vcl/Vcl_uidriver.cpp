#include "platform/vcl/Vcl_uidriver.h"

#include <atomic>

namespace Vcl {

UiDriver::~UiDriver() = default;

namespace {

HeadlessUiDriver& Headless() {
  static HeadlessUiDriver d;
  return d;
}

std::atomic<UiDriver*>& Slot() {
  static std::atomic<UiDriver*> s{nullptr};
  return s;
}

// Bit of a dialog button (mbYes 0, mbNo 1, mbOK 2, mbCancel 3, mbAbort 4, mbRetry 5, mbIgnore 6, mbAll 7,
// mbNoToAll 8, mbYesToAll 9, mbHelp 10, mbClose 11) to its modal result (mrAll 8, mrNoToAll 9,
// mrYesToAll 10, mrClose 11); Help does not close a dialog.
int FirstButtonResult(unsigned buttons) {
  static const int results[] = {6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 0, 11};
  for (int b = 0; b < 12; ++b)
    if (buttons & (1u << b) && results[b]) return results[b];
  return 0;
}

}  // namespace

UiDriver* CurrentUiDriver() {
  UiDriver* d = Slot().load();
  return d ? d : &Headless();
}

UiDriver* SetUiDriver(UiDriver* driver) {
  UiDriver* prev = Slot().exchange(driver);
  return prev;
}

int DefaultMessageBoxResult(int flags) {
  switch (flags & 0x0F) {
    case 0: return kIDOK;      // MB_OK
    case 1: return kIDOK;      // MB_OKCANCEL
    case 2: return kIDABORT;   // MB_ABORTRETRYIGNORE
    case 3: return kIDYES;     // MB_YESNOCANCEL
    case 4: return kIDYES;     // MB_YESNO
    case 5: return kIDRETRY;   // MB_RETRYCANCEL
    default: return kIDOK;
  }
}

bool ScriptedUiDriver::Next(Answer& a) {
  if (answers_.empty()) {
    ++unanswered_;
    return false;
  }
  a = answers_.front();
  answers_.pop_front();
  return true;
}

int ScriptedUiDriver::MessageBox(const UnicodeString& text, const UnicodeString& caption, int flags) {
  Answer a;
  int r = Next(a) ? a.result : DefaultMessageBoxResult(flags);
  log_.push_back({UiKind::MessageBox, caption, text, flags, r});
  return r;
}

int ScriptedUiDriver::MessageDlg(const UnicodeString& caption, const UnicodeString& text, int dlgType,
                                 unsigned buttons, int helpContext) {
  Answer a;
  int r = Next(a) ? a.result : FirstButtonResult(buttons);
  log_.push_back({UiKind::MessageDlg, caption, text, dlgType, r, buttons, helpContext});
  return r;
}

bool ScriptedUiDriver::InputQuery(const UnicodeString& caption, const UnicodeString& prompt, UnicodeString& value) {
  Answer a;
  bool ok = false;
  if (Next(a)) {
    ok = a.result == kIDOK;
    if (ok && a.hasText) value = a.text;
  }
  log_.push_back({UiKind::InputQuery, caption, prompt, 0, ok ? kIDOK : kIDCANCEL});
  return ok;
}

}  // namespace Vcl
