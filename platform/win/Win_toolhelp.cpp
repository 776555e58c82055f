#include "platform/win/Win_toolhelp.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/Rtl_string.h"
#include "platform/win/Win_handles.h"
#include "platform/win/Win_process.h"
#include "platform/win/Win_sysinfo.h"

namespace {

class Snapshot : public Win::KernelObject {
 public:
  std::mutex lock;
  std::vector<PROCESSENTRY32W> entries;
  size_t next = 0;
};

// Parent id and thread count from /proc/<pid>/status.
void ReadStatus(DWORD pid, PROCESSENTRY32W& e) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    std::istringstream value(line.substr(line.find(':') + 1));
    unsigned long n = 0;
    if (line.rfind("PPid:", 0) == 0 && value >> n) e.th32ParentProcessID = DWORD(n);
    if (line.rfind("Threads:", 0) == 0 && value >> n) e.cntThreads = DWORD(n);
  }
}

BOOL Fetch(HANDLE snapshot, LPPROCESSENTRY32W entry, bool first) {
  auto s = Win::FindHandleAs<Snapshot>(snapshot);
  if (!s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!entry || entry->dwSize < sizeof(PROCESSENTRY32W)) {
    SetLastError(ERROR_BAD_LENGTH);
    return FALSE;
  }
  std::lock_guard<std::mutex> guard(s->lock);
  if (first) s->next = 0;
  if (s->next >= s->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  DWORD size = entry->dwSize;
  *entry = s->entries[s->next++];
  entry->dwSize = size;
  return TRUE;
}

}  // namespace

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD) {
  auto s = std::make_shared<Snapshot>();
  if (flags & TH32CS_SNAPPROCESS) {
    for (DWORD pid : Win::RunningProcessIds()) {
      std::string name = Win::ProcessExecutableName(pid);
      if (name.empty()) continue;  // ended meanwhile
      PROCESSENTRY32W e{};
      e.dwSize = sizeof(PROCESSENTRY32W);
      e.th32ProcessID = pid;
      e.pcPriClassBase = 8;
      ReadStatus(pid, e);
      std::u16string wide = System::CodePage::Utf8ToUtf16(name);
      size_t n = std::min(wide.size(), std::size(e.szExeFile) - 1);
      std::copy_n(wide.begin(), n, e.szExeFile);
      e.szExeFile[n] = u'\0';
      s->entries.push_back(e);
    }
  }
  return Win::AddHandle(std::move(s));
}

BOOL Process32FirstW(HANDLE snapshot, LPPROCESSENTRY32W entry) { return Fetch(snapshot, entry, true); }

BOOL Process32NextW(HANDLE snapshot, LPPROCESSENTRY32W entry) { return Fetch(snapshot, entry, false); }
