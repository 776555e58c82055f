/*
 * Implements the application object that creates and owns forms, pumps messages, routes help
 * requests and shows exceptions. The default object is built during static initialisation;
 * InitApplication then hooks queued methods into Qt's loop and sets the screen, and
 * DoneApplication takes components, windows and widgets down in turn. Message boxes and part of
 * the pumping go through CurrentUiDriver().
 */
#include "platform/vcl/Vcl_application.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QMetaObject>

#include <mutex>
#include <string>

#include "platform/rtl/Rtl_processcache.h"
#include "platform/rtl/Rtl_thread.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_widgets.h"
#include "platform/win/Win_messagebox.h"

namespace Vcl::Forms {

namespace {

// Taken during static initialisation, so the thread that runs it counts as the main thread for
// IsMainThread.
const std::thread::id kMainThread = std::this_thread::get_id();
const uint32_t kMainThreadTid = uint32_t(syscall(SYS_gettid));

UnicodeString NameWithoutExt(const UnicodeString& path) {
  int slash = path.LastDelimiter(u"/\\");
  UnicodeString name = path.SubString(slash + 1, path.Length());
  int dot = name.LastDelimiter(u".");
  // "/opt/My.Tool.exe" gives "My.Tool". A dot in position 1, as in ".profile", does not start an
  // extension, so that name stays whole.
  return dot > 1 ? name.SubString(1, dot - 1) : name;
}

TApplication* CreateDefault() {
  static TApplication app;
  return &app;
}

// A method was queued for the main thread: run the queue from Qt's loop.
void WakeForSynchronize() {
  // The queued connection runs the lambda in the thread of the Qt application object, not in the
  // caller's. Before that object exists nothing is posted.
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, [] { System::Classes::CheckSynchronize(); }, Qt::QueuedConnection);
}

}  // namespace

UnicodeString RunningExecutable() {
  std::string buf(4096, '\0');
  // readlink writes no terminator, so its byte count sets the length; a path over 4095 bytes is
  // cut.
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return UnicodeString();
  buf.resize(size_t(n));
  return UnicodeString(System::UTF8String(buf.c_str()));
}

TApplication::TApplication(System::Classes::TComponent* owner)
    : TComponent(owner), exeName_(RunningExecutable()), title_(NameWithoutExt(exeName_)) {}

namespace {
std::mutex& HelpMutex() {
  static std::mutex m;
  return m;
}
THelpLauncher& HelpLauncher() {
  static THelpLauncher launcher;
  return launcher;
}
}  // namespace

THelpLauncher SetHelpLauncher(THelpLauncher launcher) {
  std::lock_guard<std::mutex> lock(HelpMutex());
  THelpLauncher previous = std::move(HelpLauncher());
  HelpLauncher() = std::move(launcher);
  return previous;
}

UnicodeString TApplication::CurrentHelpFile() const {
  if (Screen)
    if (TCustomForm* form = Screen->ActiveCustomForm())
      if (!form->HelpFile().IsEmpty()) return form->HelpFile();
  return helpFile_;
}

bool TApplication::HelpContext(int context) { return HelpCommand(HELP_CONTEXT, context); }

// Two flags steer the chain: handled skips onHelp_, and a cleared callHelp skips the launcher. A
// form that sets handled but leaves callHelp true still reaches the launcher, whose result
// replaces the form's.
bool TApplication::HelpCommand(int command, intptr_t data) {
  bool callHelp = true;
  bool result = false;
  bool handled = false;
  if (Screen)
    if (TCustomForm* form = Screen->ActiveCustomForm()) result = form->DoHelp(command, data, callHelp, handled);
  if (!handled && onHelp_) result = onHelp_(command, data, callHelp);
  if (!callHelp) return result;
  THelpLauncher launcher;
  {
    // Copied under the lock but called outside it, so a launcher may itself call SetHelpLauncher
    // without deadlock.
    std::lock_guard<std::mutex> lock(HelpMutex());
    launcher = HelpLauncher();
  }
  return launcher ? launcher(CurrentHelpFile(), command, data) : false;
}

void TApplication::SetExeName(const UnicodeString& name) {
  if (name == exeName_) return;
  exeName_ = name;
  System::ProcessCaches::Drop();
}

TApplication::~TApplication() {
  // Done here, while the Notification override is still in force; in the base destructor virtual
  // calls no longer reach it.
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

// reference must be the address of a pointer to the created class itself: the address stored is
// that of the complete object, which can differ from the address of a base. On failure the pointer
// is set to null.
void TApplication::CreateForm(System::TMetaClass* instanceClass, void* reference) {
  if (!instanceClass || !reference) return;
  void** ref = static_cast<void**>(reference);
  System::TObject* obj = nullptr;
  try {
    Vcl::Detail::PendingReference() = ref;
    obj = instanceClass->Create(this);
    Vcl::Detail::PendingReference() = nullptr;
  } catch (...) {
    Vcl::Detail::PendingReference() = nullptr;
    *ref = nullptr;
    throw;
  }
  if (!obj) {
    *ref = nullptr;
    return;
  }
  *ref = dynamic_cast<void*>(obj);
  // The first TForm created becomes the main form. Notification clears mainForm_ when that form
  // goes, so the next one created takes its place.
  if (!mainForm_)
    if (auto* form = dynamic_cast<TForm*>(obj)) mainForm_ = form;
}

void TApplication::Notification(System::Classes::TComponent* component, System::Classes::TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == System::Classes::opRemove && mainForm_ &&
      component == static_cast<System::Classes::TComponent*>(mainForm_))
    mainForm_ = nullptr;
}

void TApplication::ProcessMessages() {
  if (!IsMainThread()) return;
  Vcl::Loop::Runner runner;
  Vcl::Loop::ProcessQtEvents();
  if (!runner.Stopped()) System::Classes::CheckSynchronize();
  Vcl::Detail::FreeReleasedForms();
  Vcl::Detail::FlushDeletedWidgets();
  if (!runner.Stopped()) CurrentUiDriver()->ProcessMessages();
  // Comes last so that released forms and deleted widgets are freed before a stored exception
  // leaves.
  runner.Rethrow();
}

int TApplication::MessageBox(const UnicodeString& text, const UnicodeString& caption, int flags) {
  return CurrentUiDriver()->MessageBox(text, caption.IsEmpty() ? title_ : caption, flags);
}

// Works only inside a catch block, since it picks up the exception being handled. EAbort ends
// silently and must be caught before the general Exception.
void TApplication::HandleException(System::TObject* sender) {
  std::exception_ptr e = std::current_exception();
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (System::Sysutils::EAbort&) {
  } catch (System::Sysutils::Exception& ex) {
    if (onException_)
      onException_(sender, &ex);
    else
      ShowException(&ex);
  }
}

void TApplication::ShowException(System::Sysutils::Exception* e) {
  if (!e) return;
  UnicodeString msg = e->Message;
  // Indexes are 1-based, so this is the last character. "Not found" gains a full stop; "Done." and
  // "Done!" do not, as neither ending sorts above the full stop.
  if (!msg.IsEmpty() && msg[msg.Length()] > u'.') msg += u".";
  MessageBox(msg, title_, int(MB_OK | MB_ICONERROR));
}

TApplication* Application = CreateDefault();

std::thread::id MainThreadID() { return kMainThread; }
uint32_t MainThreadTid() { return kMainThreadTid; }
bool IsMainThread() { return std::this_thread::get_id() == kMainThread; }

void InitApplication() {
  System::Classes::SetWakeMainThread(&WakeForSynchronize);
  QGuiApplication::setQuitOnLastWindowClosed(false);
  if (!Application) Application = CreateDefault();
  if (!Screen) Screen = Vcl::Detail::DefaultScreen();
}

void DoneApplication() {
  if (Application) Application->DestroyComponents();
  Vcl::Detail::ReleaseWindows();
  Vcl::Detail::FlushDeletedWidgets();
  // The wake hook is removed last, so methods queued during the teardown above can still post to
  // Qt.
  System::Classes::SetWakeMainThread(nullptr);
}

}  // namespace Vcl::Forms
