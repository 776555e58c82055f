#include "platform/win/Win_process.h"

#include <dirent.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/rtl/Rtl_string.h"
#include "platform/win/Win_createprocess.h"
#include "platform/win/Win_handles.h"
#include "platform/win/Win_module.h"

namespace {

HANDLE const kCurrentThread = reinterpret_cast<HANDLE>(intptr_t(-2));

std::string ProcFile(DWORD pid, const char* name) { return "/proc/" + std::to_string(pid) + "/" + name; }

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The fields of /proc/<pid>/stat: comm (between the first "(" and the last ")") and the
// fields after it, starting with the state.
struct Stat {
  bool ok = false;
  std::string comm;
  std::vector<std::string> rest;
};

Stat ReadStat(DWORD pid) {
  Stat st;
  std::string text = ReadAll(ProcFile(pid, "stat"));
  size_t open = text.find('('), close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return st;
  st.comm = text.substr(open + 1, close - open - 1);
  std::istringstream fields(text.substr(close + 1));
  for (std::string f; fields >> f;) st.rest.push_back(f);
  st.ok = !st.rest.empty();
  return st;
}

bool IsRunning(const Stat& st) { return st.ok && st.rest[0] != "Z" && st.rest[0] != "X"; }

int PidfdOpen(pid_t pid) { return int(::syscall(SYS_pidfd_open, pid, 0)); }
int PidfdSignal(int fd, int sig) { return int(::syscall(SYS_pidfd_send_signal, fd, sig, nullptr, 0)); }

class ProcessObject : public Win::KernelObject {
 public:
  ProcessObject(DWORD pid, DWORD access, int fd) : pid_(pid), access_(access), fd_(fd) {}
  ~ProcessObject() override { ::close(fd_); }
  DWORD pid() const { return pid_; }
  DWORD access() const { return access_; }
  // Still the process the handle was opened for, and not ended.
  bool Alive() const { return PidfdSignal(fd_, 0) == 0 || errno == EPERM; }
  int Signal(int sig) const { return PidfdSignal(fd_, sig); }

 private:
  DWORD pid_;
  DWORD access_;
  int fd_;
};

std::atomic<DWORD>& PriorityClass() {
  static std::atomic<DWORD> value{NORMAL_PRIORITY_CLASS};
  return value;
}
thread_local int tThreadPriority = THREAD_PRIORITY_NORMAL;

bool OwnProcess(HANDLE process) {
  if (process == GetCurrentProcess()) return true;
  auto object = Win::FindHandleAs<ProcessObject>(process);
  return object && object->pid() == DWORD(::getpid());
}

bool KnownProcessHandle(HANDLE process) {
  return process == GetCurrentProcess() || Win::FindHandleAs<ProcessObject>(process) != nullptr;
}

}  // namespace

HANDLE OpenProcess(DWORD desiredAccess, BOOL, DWORD processId) {
  if (processId == 0 || !IsRunning(ReadStat(processId))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  int fd = PidfdOpen(pid_t(processId));
  if (fd < 0) {
    SetLastError(errno == ESRCH ? ERROR_INVALID_PARAMETER : SetLastErrorFromErrno());
    return nullptr;
  }
  return Win::AddHandle(std::make_shared<ProcessObject>(processId, desiredAccess, fd));
}

BOOL Win::Detail::TerminateOpenedProcess(HANDLE process, UINT, bool& handled) {
  handled = true;
  if (process == GetCurrentProcess()) {
    ::kill(::getpid(), SIGTERM);
    return TRUE;
  }
  auto object = Win::FindHandleAs<ProcessObject>(process);
  if (!object) {
    handled = false;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!(object->access() & PROCESS_TERMINATE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (object->Signal(SIGTERM) != 0) {
    SetLastError(errno == ESRCH ? ERROR_ACCESS_DENIED : SetLastErrorFromErrno());
    return FALSE;
  }
  return TRUE;
}

namespace {

// One argument quoted for the Windows command-line rules: backslashes are doubled only
// before a quote (an escaped one or the closing one).
std::u16string QuoteArgument(const std::u16string& arg) {
  if (!arg.empty() && arg.find_first_of(u" \t\"") == std::u16string::npos) return arg;
  std::u16string out = u"\"";
  size_t slashes = 0;
  for (char16_t c : arg) {
    if (c == u'\\') {
      ++slashes;
      continue;
    }
    out.append(c == u'"' ? 2 * slashes + 1 : slashes, u'\\');
    slashes = 0;
    out += c;
  }
  out.append(2 * slashes, u'\\');
  out += u'"';
  return out;
}

}  // namespace

LPWSTR GetCommandLineW() {
  static std::u16string line = [] {
    const std::string all = ReadAll("/proc/self/cmdline");
    std::u16string joined;
    size_t start = 0;
    while (start < all.size()) {
      size_t end = all.find('\0', start);
      if (end == std::string::npos) end = all.size();
      if (!joined.empty()) joined += u' ';
      joined += QuoteArgument(System::CodePage::Utf8ToUtf16(std::string_view(all).substr(start, end - start)));
      start = end + 1;
    }
    return joined;
  }();
  return line.data();
}

HANDLE GetCurrentThread() { return kCurrentThread; }

BOOL SetPriorityClass(HANDLE process, DWORD priorityClass) {
  if (!KnownProcessHandle(process)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!OwnProcess(process)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  switch (priorityClass) {
    case IDLE_PRIORITY_CLASS:
    case BELOW_NORMAL_PRIORITY_CLASS:
    case NORMAL_PRIORITY_CLASS:
    case ABOVE_NORMAL_PRIORITY_CLASS:
    case HIGH_PRIORITY_CLASS:
    case REALTIME_PRIORITY_CLASS:
      PriorityClass() = priorityClass;
      return TRUE;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
}

DWORD GetPriorityClass(HANDLE process) {
  if (!KnownProcessHandle(process)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!OwnProcess(process)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  return PriorityClass();
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
  if (thread != kCurrentThread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (priority != THREAD_PRIORITY_IDLE && priority != THREAD_PRIORITY_TIME_CRITICAL &&
      (priority < THREAD_PRIORITY_LOWEST || priority > THREAD_PRIORITY_HIGHEST)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  tThreadPriority = priority;
  return TRUE;
}

int GetThreadPriority(HANDLE thread) {
  if (thread != kCurrentThread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return THREAD_PRIORITY_ERROR_RETURN;
  }
  return tThreadPriority;
}

namespace Win {

std::vector<DWORD> RunningProcessIds() {
  std::vector<DWORD> ids;
  DIR* dir = ::opendir("/proc");
  if (!dir) return ids;
  while (dirent* e = ::readdir(dir)) {
    char* end = nullptr;
    unsigned long id = std::strtoul(e->d_name, &end, 10);
    if (!end || *end || id == 0 || e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    if (IsRunning(ReadStat(DWORD(id)))) ids.push_back(DWORD(id));
  }
  ::closedir(dir);
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::string ProcessExecutablePath(DWORD processId) {
  std::string link = ProcFile(processId, "exe");
  std::string path(4096, '\0');
  ssize_t n = ::readlink(link.c_str(), path.data(), path.size());
  if (n < 0) {
    int err = errno;
    SetLastError(err == EACCES || err == EPERM ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return std::string();
  }
  path.resize(size_t(n));
  const std::string deleted = " (deleted)";
  if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
    path.resize(path.size() - deleted.size());
  return path;
}

std::string ProcessExecutableName(DWORD processId) {
  DWORD saved = GetLastError();
  std::string path = ProcessExecutablePath(processId);
  SetLastError(saved);
  if (!path.empty()) return path.substr(path.rfind('/') + 1);
  Stat st = ReadStat(processId);
  if (!st.ok) return std::string();
  // The kernel cuts the name to 15 bytes; the first argument often has it whole.
  std::string cmdline = ReadAll(ProcFile(processId, "cmdline"));
  std::string first = cmdline.substr(0, cmdline.find('\0'));
  first = first.substr(first.rfind('/') == std::string::npos ? 0 : first.rfind('/') + 1);
  if (!st.comm.empty() && first.size() > st.comm.size() && first.compare(0, st.comm.size(), st.comm) == 0) return first;
  return st.comm;
}

bool IsProcessOfCurrentUser(DWORD processId) {
  std::istringstream status(ReadAll(ProcFile(processId, "status")));
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Uid:", 0) == 0) {
      std::istringstream fields(line.substr(4));
      unsigned long real = 0;
      return bool(fields >> real) && uid_t(real) == ::getuid();
    }
  }
  return false;
}

DWORD ProcessIdOfHandle(HANDLE process, DWORD access) {
  if (process == GetCurrentProcess()) return DWORD(::getpid());
  auto object = FindHandleAs<ProcessObject>(process);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  DWORD granted = object->access();
  if (granted & PROCESS_QUERY_INFORMATION) granted |= PROCESS_QUERY_LIMITED_INFORMATION;
  if ((granted & access) != access) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  if (!object->Alive()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return object->pid();
}

}  // namespace Win
