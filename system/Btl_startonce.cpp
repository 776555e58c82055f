#include "system/Btl_startonce.h"

#include "base/Btl_str_utilitiesa.h"
#include "base/Btl_str_utilitiesw.h"
#include "io/Btl_ci18n.h"
#include "platform/win/Win_copydata.h"
#include "platform/win/Win_mutex.h"
#include "system/win/Win_tickcount.h"

namespace BTL {

namespace {

constexpr int kWaitForWindowMs = 300000;
constexpr int kWaitStepMs = 500;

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
  if (window_) Win::DestroyMessageWindow(window_);
  if (mutex_) ::CloseHandle(mutex_);
}

void CStartOnce::Init() {
  if (mutex_) return;
  ::SetLastError(0);
  HANDLE h = ::CreateMutexW(nullptr, FALSE, mutexName_.c_str());
  if (!h) return;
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

int CStartOnce::Receive(CStartOnce* self, const void* data, DWORD bytes) {
  // UTF-16 up to the first NUL, never beyond the bytes announced.
  const WideChar* p = static_cast<const WideChar*>(data);
  size_t units = data ? bytes / sizeof(WideChar) : 0;
  size_t n = 0;
  while (n < units && p[n]) ++n;
  UnicodeString text = n ? UnicodeString(p, int(n)) : UnicodeString();
  return self->OnReceive ? self->OnReceive(text) : 0;
}

void CStartOnce::CreateMessageWindow() {
  if (!IsMainProcess() || window_) return;
  window_ = Win::CreateMessageWindow(std::u16string(windowName_.c_str()), [this](const COPYDATASTRUCT& d) {
    return LRESULT(Receive(this, d.lpData, d.cbData));
  });
}

int CStartOnce::SendMessageToMainProcess(const char* text) {
  if (!text || !*text) return 0;
  UnicodeString wide(text);
  return SendMessageToMainProcess(wide.c_str());
}

int CStartOnce::SendMessageToMainProcess(const WideChar* text) {
  if (!text || !*text) return 0;
  HWND window = ::FindWindowW(nullptr, windowName_.c_str());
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
  cds.cbData = DWORD((copy.Length() + 1) * sizeof(WideChar));
  cds.lpData = const_cast<WideChar*>(copy.c_str());
  return int(::SendMessageA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
}

namespace {

template <class S, class Ch>
int CommandOf(const S& commandLine, Ch open, Ch close) {
  S text = DeleteSubStrings(commandLine, open, close);
  if (GetCommandPosition(text, S("-Initialize")) > 0) return 2;
  if (GetCommandPosition(text, S("-1")) > 0) return 1;
  if (GetCommandPosition(text, S("-IsReady")) > 0) return 3;
  return 0;
}

}  // namespace

int GetStartOnceCommand(const UnicodeString& commandLine) { return CommandOf(commandLine, u'(', u')'); }
int GetStartOnceCommand(const AnsiString& commandLine) { return CommandOf(commandLine, '(', ')'); }
bool ContainsStartOnceCommand(const AnsiString& commandLine) {
  return GetCommandPosition(DeleteSubStrings(commandLine, '(', ')'), AnsiString("-1")) > 0;
}

}  // namespace BTL
