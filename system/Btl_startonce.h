// Single-instance guard: the first process of a name becomes the main process; later ones
// hand their command line to it through its message window and end.
#pragma once

#include "platform/Platform.h"

namespace BTL {

// The handler of received texts; its result is the reply to the sender.
using TStartOnceReceiveEvent = TClosure<int(UnicodeString&)>;

class CStartOnce {
 public:
  // Mutex "*VANTORIS-StartOnce*", window "*VANTORIS-MessageWindow*".
  CStartOnce();
  // One text for the mutex and the window name.
  explicit CStartOnce(const char* name);
  explicit CStartOnce(const WideChar* name);
  CStartOnce(const char* mutexName, const char* windowName);
  CStartOnce(const WideChar* mutexName, const WideChar* windowName);
  // Closes the mutex (the name is free again) and the message window.
  ~CStartOnce();
  CStartOnce(const CStartOnce&) = delete;
  CStartOnce& operator=(const CStartOnce&) = delete;

  // Takes the mutex name atomically: of processes starting at once exactly one becomes main.
  void Init();
  bool IsMainProcess() const { return mutex_ != nullptr; }
  // Whether a process holds the mutex name now.
  bool ExistsMainProcess() const;
  // Outside the main process: shows "kIDS_StartOnce_MessageIfNotSingular" and gives true.
  bool ShowMessageIfNotSingular() const;
  // Main process only: opens the hidden message window under the window name; its texts go
  // to OnReceive (read at each message).
  void CreateMessageWindow();
  // Delivers the text to the main process and returns its reply (0: none). Waits up to
  // 300 s for the main process's window unless the text is exactly "-IsReady".
  int SendMessageToMainProcess(const char* text);
  int SendMessageToMainProcess(const WideChar* text);
  // One WM_COPYDATA message of the text (UTF-16 with its NUL, dwData 0xFFFFFFFF).
  static int SendMessageTo(HWND window, const WideChar* text);

  const UnicodeString& MutexName() const { return mutexName_; }
  const UnicodeString& WindowName() const { return windowName_; }

  TStartOnceReceiveEvent OnReceive;

 private:
  static int Receive(CStartOnce* self, const void* data, DWORD bytes);

  HANDLE mutex_ = nullptr;
  UnicodeString mutexName_;
  UnicodeString windowName_;
  HWND window_ = nullptr;
};

// The number of the first switch found: "-Initialize" 2, "-1" 1, "-IsReady" 3, none 0.
// Parenthesised parts are left out; a switch counts only when no word character follows.
int GetStartOnceCommand(const UnicodeString& commandLine);
int GetStartOnceCommand(const AnsiString& commandLine);
// Whether the switch "-1" is found.
bool ContainsStartOnceCommand(const AnsiString& commandLine);

}  // namespace BTL
