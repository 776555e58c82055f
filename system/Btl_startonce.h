// Single-instance guard: the first process of a name becomes the main process; later ones
// hand their command line to it through its message window and end.
#pragma once

#include "platform/Platform.h"
#include "ui/forms/Btl_messagereceiver.h"

namespace BTL {

// The handler of received texts; its result is the reply to the sender.
using TStartOnceReceiveEvent = TBTL_MessageReceiveEvent;

class CStartOnce {
 public:
  // Mutex "*VANTORIS-StartOnce*", window "*VANTORIS-MessageWindow*".
  CStartOnce();
  // One text for the mutex and the window name.
  explicit CStartOnce(const char* name);
  explicit CStartOnce(const WideChar* name);
  CStartOnce(const char* mutexName, const char* windowName);
  CStartOnce(const WideChar* mutexName, const WideChar* windowName);
  // Closes the mutex (the name is free again) and frees the message window's form.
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
  // Main process only: creates the hidden message window, a TBTL_MessageReceiverDLG made by
  // Application->CreateForm into BTL_MessageReceiverDLG (it does not become the main form),
  // with the window name as caption and OnReceive as its handler (handed over now: set
  // OnReceive first). Without a window system no window can be opened.
  void CreateMessageWindow();
  // The message window's form; null before CreateMessageWindow and once it is freed.
  TBTL_MessageReceiverDLG* MessageWindow() const { return form_; }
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
  HANDLE mutex_ = nullptr;
  UnicodeString mutexName_;
  UnicodeString windowName_;
  TBTL_MessageReceiverDLG* form_ = nullptr;
  // Tells when the form is freed by others (the Application at its end).
  TComponent* formWatch_ = nullptr;
};

// The number of the first switch found: "-Initialize" 2, "-1" 1, "-IsReady" 3, none 0.
// Parenthesised parts are left out; a switch counts only when no word character follows.
int GetStartOnceCommand(const UnicodeString& commandLine);
int GetStartOnceCommand(const AnsiString& commandLine);
// Whether the switch "-1" is found.
bool ContainsStartOnceCommand(const AnsiString& commandLine);

}  // namespace BTL
