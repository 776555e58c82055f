// The application object: the program's facts, the forms it owns, its exception handling
// and the entry to the message loop and the UI driver.
// `Application` may be null ("no application" is a valid state, e.g. while shutting down).
#pragma once

#include <cstdint>
#include <functional>
#include <thread>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_closure.h"
#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_object.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_types.h"

namespace Vcl::Forms {

using System::UnicodeString;

class TForm;

// Help commands of HelpCommand (and the command OnHelp sees).
constexpr int HELP_CONTEXT = 1;
constexpr int HELP_QUIT = 2;
constexpr int HELP_FINDER = 11;
// OnHelp: false in CallHelp keeps the help launcher from being called.
using THelpEvent = System::TClosure<bool(int Command, intptr_t Data, bool& CallHelp)>;
// What opens help: the help file, the command and its data; true when it was opened. There
// is no help viewer: the default launcher opens nothing; tests install a recorder.
using THelpLauncher = std::function<bool(const UnicodeString& helpFile, int command, intptr_t data)>;
// Replaces the launcher (an empty one restores the default). Returns the previous launcher.
PLATFORM_API THelpLauncher SetHelpLauncher(THelpLauncher launcher);

using TExceptionEvent = System::TClosure<void(System::TObject* Sender, System::Sysutils::Exception* E)>;

class PLATFORM_API TApplication : public System::Classes::TComponent {
  PLATFORM_COMPONENT_CLASS(TApplication, System::Classes::TComponent, "TApplication")
 public:
  explicit TApplication(System::Classes::TComponent* owner = nullptr);
  ~TApplication() override;

  // The running executable (for tests and the host: settable; a new name drops the
  // process-wide caches, the product's folders derive from it).
  UnicodeString ExeName() const { return exeName_; }
  void SetExeName(const UnicodeString& name);
  // Default caption of message boxes: the executable's name without extension unless set.
  UnicodeString Title() const { return title_; }
  void SetTitle(const UnicodeString& t) { title_ = t; }
  UnicodeString HelpFile() const { return helpFile_; }
  void SetHelpFile(const UnicodeString& f) { helpFile_ = f; }
  // The help file of the active form when it names one, else HelpFile.
  UnicodeString CurrentHelpFile() const;
  // OnHelp, then (unless it cleared CallHelp) the help launcher with CurrentHelpFile; the
  // launcher's result, or OnHelp's when the launcher was not called.
  bool HelpContext(int context);
  bool HelpCommand(int command, intptr_t data);
  THelpEvent OnHelp() const { return onHelp_; }
  void SetOnHelp(THelpEvent e) { onHelp_ = e; }
  // Whether the main form has the task-bar button (kept only: there is no task bar).
  bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
  void SetMainFormOnTaskBar(bool on) { mainFormOnTaskBar_ = on; }

  bool Terminated() const { return terminated_; }
  void Terminate() { terminated_ = true; }
  void ResetTerminated() { terminated_ = false; }

  // Creates a component of the class (a form, a data module ...) owned by the application.
  // The reference (a variable of the class's pointer type) is set before the constructor
  // runs (forms and data modules; other classes after it) and reset to null when the
  // constructor throws. The first form created this way becomes MainForm.
  void CreateForm(System::TMetaClass* instanceClass, void* reference);
  template <class T>
  void CreateForm(System::TMetaClass* instanceClass, T*& reference) {
    CreateForm(instanceClass, static_cast<void*>(&reference));
  }
  TForm* MainForm() const { return mainForm_; }
  // For the host and tests: another main form (null: none).
  void SetMainForm(TForm* form) { mainForm_ = form; }

  // Runs Qt's pending events, the methods other threads queued with TThread::Synchronize
  // and the UI driver's work; an exception other than Exception raised in a handler meanwhile
  // leaves ProcessMessages.
  void ProcessMessages();
  // Empty caption → Title.
  int MessageBox(const UnicodeString& text, const UnicodeString& caption, int flags);
  // The hidden main window's handle: an id for calls that take an owner window.
  HWND Handle() const { return reinterpret_cast<HWND>(const_cast<TApplication*>(this)); }

  // Inside a catch block: an Exception (EAbort excepted) goes to OnException, or to
  // ShowException when none is set; any other exception is raised again.
  void HandleException(System::TObject* sender);
  // A message box with the exception's message (a final "." added) and the title.
  void ShowException(System::Sysutils::Exception* e);
  TExceptionEvent OnException() const { return onException_; }
  void SetOnException(TExceptionEvent e) { onException_ = e; }

 protected:
  void Notification(System::Classes::TComponent* component, System::Classes::TOperation operation) override;

 private:
  UnicodeString exeName_;
  UnicodeString title_;
  UnicodeString helpFile_;
  bool mainFormOnTaskBar_ = false;
  bool terminated_ = false;
  TForm* mainForm_ = nullptr;
  TExceptionEvent onException_;
  THelpEvent onHelp_;
};

extern PLATFORM_API TApplication* Application;

// The thread that loaded the platform (the UI thread).
PLATFORM_API std::thread::id MainThreadID();
// The same thread as the kernel numbers it (what GetCurrentThreadId gives on it).
PLATFORM_API uint32_t MainThreadTid();
PLATFORM_API bool IsMainThread();

// The executable's path as the system reports it.
PLATFORM_API UnicodeString RunningExecutable();

// For a program that created its QApplication: wakes the loop for Synchronize, keeps the
// application running when windows close, and makes sure Application and Screen exist.
PLATFORM_API void InitApplication();
// Before the QApplication ends: frees what Application owns (forms, data modules) and
// lets every other form's window go.
PLATFORM_API void DoneApplication();

}  // namespace Vcl::Forms
