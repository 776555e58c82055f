// The UI driver: there is no window system, so message boxes, dialogs, modal loops and
// ProcessMessages go to the current driver. Tests install a scripted driver that records
// what was shown and answers from a queue; the command-line host installs its own.
#pragma once

#include <deque>
#include <vector>

#include "platform/rtl/Rtl_string.h"

namespace Vcl {

using System::UnicodeString;

enum class UiKind { MessageBox, MessageDlg, InputQuery, Modal, Execute, Progress };

struct UiEvent {
  UiKind kind;
  UnicodeString caption;
  UnicodeString text;
  int flags = 0;   // message-box flags, dialog type or buttons
  int result = 0;  // what the driver answered
  unsigned buttons = 0;  // dialog buttons as bits (1 << mbYes ...)
  int helpContext = 0;   // help context of a dialog
};

class PLATFORM_API UiDriver {
 public:
  virtual ~UiDriver();
  // MB_* flags; returns IDOK, IDCANCEL, IDYES, IDNO ... or 0 when no box can be shown.
  virtual int MessageBox(const UnicodeString& text, const UnicodeString& caption, int flags) = 0;
  // Dialog type (mtWarning 0 ... mtCustom 4), buttons as bits (1 << mbYes ...); returns a modal result.
  virtual int MessageDlg(const UnicodeString& caption, const UnicodeString& text, int dlgType, unsigned buttons,
                         int helpContext) = 0;
  // Returns true when confirmed; value holds the text entered.
  virtual bool InputQuery(const UnicodeString& caption, const UnicodeString& prompt, UnicodeString& value) = 0;
  // Runs queued events (called by Application->ProcessMessages and modal loops).
  virtual void ProcessMessages() {}
};

// Without a window system no box can be shown: every question gets the "none" answer.
class PLATFORM_API HeadlessUiDriver : public UiDriver {
 public:
  int MessageBox(const UnicodeString&, const UnicodeString&, int) override { return 0; }
  int MessageDlg(const UnicodeString&, const UnicodeString&, int, unsigned, int) override { return 0; }
  bool InputQuery(const UnicodeString&, const UnicodeString&, UnicodeString&) override { return false; }
};

// Answers from a queue and logs every question. An empty queue answers with the
// default button of the box (the first one) and counts it as unanswered.
class PLATFORM_API ScriptedUiDriver : public UiDriver {
 public:
  struct Answer {
    int result = 0;
    bool hasText = false;
    UnicodeString text;
  };

  void Push(int result) { answers_.push_back({result, false, UnicodeString()}); }
  void PushText(int result, const UnicodeString& text) { answers_.push_back({result, true, text}); }
  size_t Pending() const { return answers_.size(); }
  int Unanswered() const { return unanswered_; }
  const std::vector<UiEvent>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

  int MessageBox(const UnicodeString& text, const UnicodeString& caption, int flags) override;
  int MessageDlg(const UnicodeString& caption, const UnicodeString& text, int dlgType, unsigned buttons,
                 int helpContext) override;
  bool InputQuery(const UnicodeString& caption, const UnicodeString& prompt, UnicodeString& value) override;

 protected:
  bool Next(Answer& a);

 private:
  std::deque<Answer> answers_;
  std::vector<UiEvent> log_;
  int unanswered_ = 0;
};

// The current driver; never null (a headless one by default).
PLATFORM_API UiDriver* CurrentUiDriver();
// Installs a driver (null restores the default) and returns the previous one.
PLATFORM_API UiDriver* SetUiDriver(UiDriver* driver);

// Installs a driver for a scope.
class ScopedUiDriver {
 public:
  explicit ScopedUiDriver(UiDriver* d) : prev_(SetUiDriver(d)) {}
  ~ScopedUiDriver() { SetUiDriver(prev_); }
  ScopedUiDriver(const ScopedUiDriver&) = delete;
  ScopedUiDriver& operator=(const ScopedUiDriver&) = delete;

 private:
  UiDriver* prev_;
};

// Button results of message boxes.
constexpr int kIDOK = 1, kIDCANCEL = 2, kIDABORT = 3, kIDRETRY = 4, kIDIGNORE = 5, kIDYES = 6, kIDNO = 7;
// The result of the default (first) button of a box with these MB_* flags.
PLATFORM_API int DefaultMessageBoxResult(int flags);

}  // namespace Vcl
