#include "system/win/Win_processlist.h"

#include <vector>

#include "platform/win/Win_createprocess.h"
#include "system/win/Win_error.h"

namespace {

// Closes a handle on every way out.
class CHandleGuard {
 public:
  explicit CHandleGuard(HANDLE h) : fHandle(h) {}
  ~CHandleGuard() {
    if (fHandle && fHandle != INVALID_HANDLE_VALUE) ::CloseHandle(fHandle);
  }
  CHandleGuard(const CHandleGuard&) = delete;
  CHandleGuard& operator=(const CHandleGuard&) = delete;

 private:
  HANDLE fHandle;
};

UnicodeString LowerFileName(const UnicodeString& program) { return AnsiLowerCase(ExtractFileName(program)); }

// The snapshot walk: every entry (everyone) or the entries of that lower-cased file name
// (an empty name matches none), until the visitor returns false.
template <class Visit>
void Walk(bool everyone, const UnicodeString& lowerName, Visit visit) {
  HANDLE snapshot = WIN::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE || !snapshot) return;
  CHandleGuard guard(snapshot);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(PROCESSENTRY32W);
  for (BOOL ok = ::Process32FirstW(snapshot, &entry); ok; ok = ::Process32NextW(snapshot, &entry)) {
    if (!everyone && AnsiLowerCase(UnicodeString(entry.szExeFile)) != lowerName) continue;
    if (!visit(entry)) break;
  }
}

}  // namespace

namespace WIN {

HANDLE OpenProcess(unsigned long access, int inherit, unsigned long id) {
  HANDLE h = ::OpenProcess(DWORD(access), inherit, DWORD(id));
  if (!h) ThrowLastError();
  return h;
}

HANDLE CreateToolhelp32Snapshot(unsigned long flags, unsigned long id) {
  HANDLE h = ::CreateToolhelp32Snapshot(DWORD(flags), DWORD(id));
  if (h == INVALID_HANDLE_VALUE) ThrowLastError();
  return h;
}

void K32GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS& counters) {
  counters.cb = sizeof(PROCESS_MEMORY_COUNTERS);
  if (!::K32GetProcessMemoryInfo(process, &counters, sizeof(PROCESS_MEMORY_COUNTERS))) ThrowLastError();
}

unsigned long K32GetProcessMemoryInfo(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  K32GetProcessMemoryInfo(process, counters);
  return counters.WorkingSetSize;
}

unsigned long K32GetProcessMemoryInfo(unsigned long id) {
  HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
  if (!h) return 0;
  CHandleGuard guard(h);
  return K32GetProcessMemoryInfo(h);
}

unsigned long K32GetProcessMemoryInfo() { return K32GetProcessMemoryInfo(::GetCurrentProcess()); }

unsigned long GetProcessMemoryInfoWithoutException(unsigned long id) {
  HANDLE h = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, DWORD(id));
  if (!h) return 0;
  CHandleGuard guard(h);
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(PROCESS_MEMORY_COUNTERS);
  if (!::K32GetProcessMemoryInfo(h, &counters, sizeof(PROCESS_MEMORY_COUNTERS))) return 0;
  return counters.WorkingSetSize;
}

bool IsExeRunning(const UnicodeString& program) {
  bool found = false;
  Walk(false, LowerFileName(program), [&](const PROCESSENTRY32W&) {
    found = true;
    return false;
  });
  return found;
}

void ForEachProcess(FPtr_ProcessEntry callback) {
  Walk(true, UnicodeString(), [&](const PROCESSENTRY32W& e) { return callback(e); });
}

void ForEachProcess(const UnicodeString& program, FPtr_ProcessEntry callback) {
  Walk(false, LowerFileName(program), [&](const PROCESSENTRY32W& e) { return callback(e); });
}

int CountProcesses(const UnicodeString& program) {
  int count = 0;
  Walk(false, LowerFileName(program), [&](const PROCESSENTRY32W&) {
    ++count;
    return true;
  });
  return count;
}

bool KillProcess(const UnicodeString& program, bool all) {
  const bool byPath = !ExtractFilePath(program).IsEmpty();
  const UnicodeString path = byPath ? ExpandFileName(program) : UnicodeString();
  const DWORD access = PROCESS_TERMINATE | (byPath ? PROCESS_QUERY_INFORMATION | PROCESS_VM_READ : 0);
  bool result = false;
  bool terminated = false;
  DWORD openError = 0;

  Walk(false, LowerFileName(program), [&](const PROCESSENTRY32W& e) {
    if (!Win::IsProcessOfCurrentUser(e.th32ProcessID)) return true;
    HANDLE h = ::OpenProcess(access, FALSE, e.th32ProcessID);
    if (!h) {
      DWORD code = ::GetLastError();
      if (code != ERROR_INVALID_PARAMETER) openError = code;  // 87: it has ended meanwhile
      return true;
    }
    CHandleGuard guard(h);
    if (byPath) {
      std::vector<WideChar> name(4096, u'\0');
      DWORD n = ::K32GetModuleFileNameExW(h, nullptr, name.data(), DWORD(name.size()));
      if (n == 0 || UnicodeString(name.data(), int(n)) != path) return true;
    }
    result = ::TerminateProcess(h, 0) != FALSE;
    terminated = terminated || result;
    return all || !terminated;
  });

  if (openError && (all || !terminated)) {
    ::SetLastError(openError);
    ThrowLastError();
  }
  return result;
}

int CSelfProcess::SetPriorityClass(unsigned long priorityClass) {
  BOOL ok = ::SetPriorityClass(::GetCurrentProcess(), DWORD(priorityClass));
  if (!ok) throw XLastError();
  return ok;
}

unsigned long CSelfProcess::GetPriorityClass() {
  DWORD value = ::GetPriorityClass(::GetCurrentProcess());
  if (value == 0) throw XLastError();
  return value;
}

int CSelfProcess::SetPriority(int priority) {
  BOOL ok = ::SetThreadPriority(::GetCurrentThread(), priority);
  if (!ok) throw XLastError();
  return ok;
}

int CSelfProcess::GetPriority() {
  int value = ::GetThreadPriority(::GetCurrentThread());
  if (value == THREAD_PRIORITY_ERROR_RETURN) throw XLastError();
  return value;
}

unsigned long CSelfProcess::GetProcessId() { return ::GetCurrentProcessId(); }

UnicodeString CSelfProcess::GetProcessFileName() {
  return Vcl::Forms::Application ? Vcl::Forms::Application->ExeName() : Vcl::Forms::RunningExecutable();
}

}  // namespace WIN

namespace BTL {

UnicodeString GetProcessName(unsigned long id) {
  WideChar name[260] = {};
  HANDLE h = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, DWORD(id));
  if (h) {
    CHandleGuard guard(h);
    HMODULE module = nullptr;
    DWORD needed = 0;
    if (::K32EnumProcessModules(h, &module, sizeof(module), &needed)) ::K32GetModuleBaseNameW(h, module, name, 260);
  }
  return UnicodeString(name);
}

bool ProcessIsRunning(UnicodeString name) {
  // Processes whose name cannot be read give "": an empty name matches nothing.
  if (name.IsEmpty()) return false;
  // Room for 1024 ids, more while the list fills it (a full list may have been cut).
  std::vector<DWORD> ids(1024);
  DWORD bytes = 0;
  for (;;) {
    if (!::K32EnumProcesses(ids.data(), DWORD(ids.size() * sizeof(DWORD)), &bytes)) return false;
    if (bytes < ids.size() * sizeof(DWORD)) break;
    ids.resize(ids.size() * 2);
  }
  for (size_t i = 0, n = bytes / sizeof(DWORD); i < n; ++i)
    if (ids[i] != 0 && AnsiCompareStr(GetProcessName(ids[i]), name) == 0) return true;
  return false;
}

}  // namespace BTL
