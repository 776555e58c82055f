#include "platform/win/Win_psapi.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/rtl/Rtl_string.h"
#include "platform/win/Win_process.h"

namespace {

// The token of every process's executable module.
HMODULE const kExecutable = reinterpret_cast<HMODULE>(uintptr_t(0x400000));

// The executable's path of a process opened for module queries; empty with the last error.
std::string ExecutableOf(HANDLE process, HMODULE module) {
  DWORD pid = Win::ProcessIdOfHandle(process, PROCESS_QUERY_INFORMATION | PROCESS_VM_READ);
  if (!pid) return std::string();
  if (module && module != kExecutable) {
    SetLastError(ERROR_INVALID_HANDLE);
    return std::string();
  }
  std::string path = Win::ProcessExecutablePath(pid);
  if (path.empty() && GetLastError() != ERROR_ACCESS_DENIED) SetLastError(ERROR_PARTIAL_COPY);
  return path;
}

DWORD CopyOut(const std::string& text, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::u16string wide = System::CodePage::Utf8ToUtf16(text);
  DWORD n = DWORD(std::min<size_t>(wide.size(), size - 1));
  std::copy_n(wide.begin(), n, buffer);
  buffer[n] = u'\0';
  if (n < wide.size()) SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return n;
}

}  // namespace

BOOL K32EnumProcesses(DWORD* ids, DWORD cb, DWORD* bytesReturned) {
  if (!ids || !bytesReturned) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<DWORD> running = Win::RunningProcessIds();
  size_t n = std::min<size_t>(running.size(), cb / sizeof(DWORD));
  std::copy_n(running.begin(), n, ids);
  *bytesReturned = DWORD(n * sizeof(DWORD));
  return TRUE;
}

BOOL K32EnumProcessModules(HANDLE process, HMODULE* modules, DWORD cb, DWORD* needed) {
  if (ExecutableOf(process, nullptr).empty()) return FALSE;
  if (needed) *needed = sizeof(HMODULE);
  if (modules && cb >= sizeof(HMODULE)) modules[0] = kExecutable;
  return TRUE;
}

DWORD K32GetModuleBaseNameW(HANDLE process, HMODULE module, LPWSTR baseName, DWORD size) {
  std::string path = ExecutableOf(process, module);
  if (path.empty()) return 0;
  return CopyOut(path.substr(path.rfind('/') + 1), baseName, size);
}

DWORD K32GetModuleFileNameExW(HANDLE process, HMODULE module, LPWSTR fileName, DWORD size) {
  std::string path = ExecutableOf(process, module);
  if (path.empty()) return 0;
  return CopyOut(path, fileName, size);
}

BOOL K32GetProcessMemoryInfo(HANDLE process, PPROCESS_MEMORY_COUNTERS counters, DWORD cb) {
  DWORD pid = Win::ProcessIdOfHandle(process, PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ);
  if (!pid) return FALSE;
  if (!counters || cb < sizeof(PROCESS_MEMORY_COUNTERS)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::string base = "/proc/" + std::to_string(pid) + "/";
  std::ifstream status(base + "status");
  if (!status) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  PROCESS_MEMORY_COUNTERS c{};
  c.cb = sizeof(PROCESS_MEMORY_COUNTERS);
  for (std::string line; std::getline(status, line);) {
    std::istringstream value(line.substr(line.find(':') + 1));
    unsigned long long kb = 0;
    if (line.rfind("VmRSS:", 0) == 0 && value >> kb) c.WorkingSetSize = SIZE_T(kb * 1024);
    if (line.rfind("VmHWM:", 0) == 0 && value >> kb) c.PeakWorkingSetSize = SIZE_T(kb * 1024);
  }
  std::ifstream statFile(base + "stat");
  std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
  size_t close = stat.rfind(')');
  if (close != std::string::npos) {
    // After the name: state ppid pgrp session tty tpgid flags minflt cminflt majflt ...
    std::istringstream fields(stat.substr(close + 1));
    std::string f[10];
    for (auto& x : f) fields >> x;
    c.PageFaultCount = DWORD(std::strtoull(f[7].c_str(), nullptr, 10) + std::strtoull(f[9].c_str(), nullptr, 10));
  }
  *counters = c;
  return TRUE;
}
