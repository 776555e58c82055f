/*
 * Makes one process per name the main one and carries text from the others to it. Each constructor
 * calls Init, which tries to claim the mutex name; the main process then opens a message window
 * titled with windowName_. Senders find that window by its title, pass the text with WM_COPYDATA
 * and get the handler's reply as the result. OnReceive is copied when the window is made, so it
 * must be set before CreateMessageWindow.
 */
#include "system/Btl_startonce.h"

#include "base/Btl_str_utilitiesa.h"
#include "base/Btl_str_utilitiesw.h"
#include "io/Btl_ci18n.h"
#include "platform/win/Win_mutex.h"
#include "platform/vcl/Vcl_loop.h"
#include "system/win/Win_tickcount.h"

namespace BTL {

namespace {

constexpr int kWaitForWindowMs = 300000;
constexpr int kWaitStepMs = 500;

// Forgets the form when it is freed.
class CFormWatch : public TComponent {
 public:
  explicit CFormWatch(TBTL_MessageReceiverDLG*& form) : TComponent(nullptr), form_(form) {}
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == form_) form_ = nullptr;
  }

 private:
  // Refers to the guard's own form_ pointer, so clearing it here is seen there. The watch must not
  // outlive the guard.
  TBTL_MessageReceiverDLG*& form_;
};

}  // namespace

CStartOnce::CStartOnce() : mutexName_(u"*VANTORIS-StartOnce*"), windowName_(u"*VANTORIS-MessageWindow*") { Init(); }
CStartOnce::CStartOnce(const char* name) : mutexName_(name), windowName_(name) { Init(); }
CStartOnce::CStartOnce(const WideChar* name) : mutexName_(name), windowName_(name) { Init(); }
CStartOnce::CStartOnce(const char* mutexName, const char* windowName) : mutexName_(mutexName), windowName_(windowName) {
  Init();
}
CStartOnce::CStartOnce(const WideChar* mutexName, const WideChar* windowName)
    : mutexName_(mutexName), windowName_(windowName) {
  Init();
}

CStartOnce::~CStartOnce() {
  if (form_) {
    // form_ is cleared before the delete, so the notification sent meanwhile matches nothing.
    // Exceptions are held back because one leaving a destructor would end the program.
    TBTL_MessageReceiverDLG* form = form_;
    form_ = nullptr;
    try {
      delete form;
    } catch (...) {
    }
  }
  // Goes after the form, which still notifies the watch while it is being freed.
  delete formWatch_;
  // Closed last, so the name becomes free only after the old window is gone and a new main process
  // does not meet it.
  if (mutex_) ::CloseHandle(mutex_);
}

// Does nothing once the mutex is held. In a process that is not the main one, a further call tries
// again and can succeed after the name has become free.
void CStartOnce::Init() {
  if (mutex_) return;
  ::SetLastError(0);
  // FALSE leaves the mutex unowned: nobody waits on it, and the open handle alone keeps the name
  // taken.
  HANDLE h = ::CreateMutexW(nullptr, FALSE, mutexName_.c_str());
  if (!h) return;
  // CreateMutexW also returns a handle when the name exists, so only the last error tells the
  // cases apart. That handle must be closed, or this process would keep the name taken after the
  // main one has ended.
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(h);  // another process is the main one
    return;
  }
  mutex_ = h;
}

bool CStartOnce::ExistsMainProcess() const {
  HANDLE h = ::OpenMutexW(MUTEX_ALL_ACCESS, FALSE, mutexName_.c_str());
  if (!h) return false;
  ::CloseHandle(h);
  return true;
}

bool CStartOnce::ShowMessageIfNotSingular() const {
  if (IsMainProcess()) return false;
  Ci18nRep::MessageBox1(u"ids_BTL", u"kIDS_StartOnce_MessageIfNotSingular", MB_ICONERROR);
  return true;
}

void CStartOnce::CreateMessageWindow() {
  if (!IsMainProcess() || form_) return;
  try {
    if (Application) {
      // CreateForm can make the first form it creates the main form, so the state before the call
      // is needed to tell whether that happened.
      TForm* mainForm = Application->MainForm();
      Application->CreateForm(__classid(TBTL_MessageReceiverDLG), BTL_MessageReceiverDLG);
      // An invisible message window is never the program's main form.
      if (!mainForm && Application->MainForm() == BTL_MessageReceiverDLG) Application->SetMainForm(nullptr);
    } else {
      BTL_MessageReceiverDLG = new TBTL_MessageReceiverDLG(nullptr);
    }
    form_ = BTL_MessageReceiverDLG;
    if (!form_) return;
    if (!formWatch_) formWatch_ = new CFormWatch(form_);
    // Asks the form to report its end to the watch, which then sets form_ to null when the
    // Application or other code frees it.
    form_->FreeNotification(formWatch_);
    form_->SetCaption(windowName_);
    form_->OnReceive = OnReceive;
    // The form is never shown, so its window handle has to be forced here; otherwise FindWindowW
    // would find nothing.
    if (Vcl::Loop::HaveWindowSystem()) form_->HandleNeeded();
  } catch (const Exception&) {
    // No window: later processes find none and give up.
  }
}

int CStartOnce::SendMessageToMainProcess(const char* text) {
  if (!text || !*text) return 0;
  UnicodeString wide(text);
  return SendMessageToMainProcess(wide.c_str());
}

int CStartOnce::SendMessageToMainProcess(const WideChar* text) {
  if (!text || !*text) return 0;
  HWND window = ::FindWindowW(nullptr, windowName_.c_str());
  // The main process holds the mutex before it opens its window, so a sender started early must
  // wait. "-IsReady" asks about the present moment and gets 0 at once.
  if (!window && UnicodeString(text) != u"-IsReady") {
    CTimer deadline(kWaitForWindowMs);
    while (!window && deadline()) {
      Sleep(kWaitStepMs);
      window = ::FindWindowW(nullptr, windowName_.c_str());
    }
  }
  return window ? SendMessageTo(window, text) : 0;
}

int CStartOnce::SendMessageTo(HWND window, const WideChar* text) {
  if (!window || !text || !*text) return 0;
  UnicodeString copy(text);
  COPYDATASTRUCT cds;
  cds.dwData = 0xFFFFFFFF;
  // Size in bytes including the terminating NUL: "-1" takes (2 + 1) * 2 = 6.
  cds.cbData = DWORD((copy.Length() + 1) * sizeof(WideChar));
  cds.lpData = const_cast<WideChar*>(copy.c_str());
  // SendMessageA returns only after the receiver has handled the message, so the local copy and
  // cds live long enough.
  return int(::SendMessageA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
}

namespace {

template <class S, class Ch>
int CommandOf(const S& commandLine, Ch open, Ch close) {
  // Parenthesised parts go first, then the order of the tests decides: "prog -Initialize -1" gives
  // 2, but "prog -1 (-Initialize)" gives 1.
  S text = DeleteSubStrings(commandLine, open, close);
  if (GetCommandPosition(text, S("-Initialize")) > 0) return 2;
  if (GetCommandPosition(text, S("-1")) > 0) return 1;
  if (GetCommandPosition(text, S("-IsReady")) > 0) return 3;
  return 0;
}

}  // namespace

int GetStartOnceCommand(const UnicodeString& commandLine) { return CommandOf(commandLine, u'(', u')'); }
int GetStartOnceCommand(const AnsiString& commandLine) { return CommandOf(commandLine, '(', ')'); }
// Looks for "-1" alone, so it is also true for "prog -Initialize -1", where GetStartOnceCommand
// answers 2.
bool ContainsStartOnceCommand(const AnsiString& commandLine) {
  return GetCommandPosition(DeleteSubStrings(commandLine, '(', ')'), AnsiString("-1")) > 0;
}

}  // namespace BTL
