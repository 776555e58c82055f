// The application object: the program's facts and the entry to the UI driver.
// `Application` may be null ("no application" is a valid state, e.g. while shutting down).
#pragma once

#include <thread>

#include "platform/rtl/Rtl_object.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_types.h"

namespace Vcl::Forms {

using System::UnicodeString;

class PLATFORM_API TApplication : public System::TObject {
  PLATFORM_CLASS(TApplication, System::TObject, "TApplication")
 public:
  TApplication();
  ~TApplication() override;

  // The running executable (for tests and the host: settable).
  UnicodeString ExeName() const { return exeName_; }
  void SetExeName(const UnicodeString& name) { exeName_ = name; }
  // Default caption of message boxes: the executable's name without extension unless set.
  UnicodeString Title() const { return title_; }
  void SetTitle(const UnicodeString& t) { title_ = t; }
  UnicodeString HelpFile() const { return helpFile_; }
  void SetHelpFile(const UnicodeString& f) { helpFile_ = f; }
  // Whether the main form has the task-bar button (kept only: there is no task bar).
  bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
  void SetMainFormOnTaskBar(bool on) { mainFormOnTaskBar_ = on; }

  bool Terminated() const { return terminated_; }
  void Terminate() { terminated_ = true; }
  void ResetTerminated() { terminated_ = false; }

  // Runs the methods other threads queued with TThread::Synchronize, then the driver's events.
  void ProcessMessages();
  // Empty caption → Title.
  int MessageBox(const UnicodeString& text, const UnicodeString& caption, int flags);
  // The hidden main window's handle: an id for calls that take an owner window.
  HWND Handle() const { return reinterpret_cast<HWND>(const_cast<TApplication*>(this)); }

 private:
  UnicodeString exeName_;
  UnicodeString title_;
  UnicodeString helpFile_;
  bool mainFormOnTaskBar_ = false;
  bool terminated_ = false;
};

extern PLATFORM_API TApplication* Application;

// The thread that loaded the platform (the UI thread).
PLATFORM_API std::thread::id MainThreadID();
// The same thread as the kernel numbers it (what GetCurrentThreadId gives on it).
PLATFORM_API uint32_t MainThreadTid();
PLATFORM_API bool IsMainThread();

// The executable's path as the system reports it.
PLATFORM_API UnicodeString RunningExecutable();

}  // namespace Vcl::Forms
