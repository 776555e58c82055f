/*
 * Answers Windows questions about the user, computer, memory, version and environment from Linux
 * sources such as the account database, /proc, sysconf and environ. Texts are gathered as UTF-8
 * and converted on the way out, with each call keeping its own rule for the size it reports. The
 * processor, version, product and metric calls first look at the optional SystemAnswers record,
 * which tests set before calling. Environment lookups and expansion share WindowsEnv, so both know
 * the same mapped names.
 */
#include "platform/win/Win_sysinfo.h"

#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/rtl/Rtl_string.h"

extern char** environ;

// Callers pass these sizes in the records, so a changed layout would make valid calls fail. 276 is
// five DWORDs (20) plus 128 characters of 2 bytes; the EX form adds 8 bytes.
static_assert(sizeof(MEMORYSTATUSEX) == 64);
static_assert(sizeof(OSVERSIONINFOW) == 276);
static_assert(sizeof(OSVERSIONINFOEXW) == 284);

namespace {

using System::CodePage::Utf16ToUtf8;
using System::CodePage::Utf8ToUtf16;

// Reads a null pointer as an empty text.
std::u16string Len(LPCWSTR p) { return p ? std::u16string(p) : std::u16string(); }

// Changes ASCII letters only, so the bytes of other UTF-8 characters stay intact and the locale
// plays no part.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

// Keeps a variable that is set but empty apart from one that is missing; NonEmptyEnv below treats
// the two alike.
std::optional<std::string> Env(const char* name) {
  const char* v = std::getenv(name);
  if (v) return std::string(v);
  return std::nullopt;
}

std::string NonEmptyEnv(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

// HOME wins over the account entry, and "/" is the last resort, so the result is an absolute
// folder even for a user without an entry.
std::string Home() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

// The account entry comes before USER, so changing that variable does not rename a user who has an
// entry.
std::string LoginName() {
  if (passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return pw->pw_name;
  if (const char* u = std::getenv("USER"); u && *u) return u;
  return std::string();
}

std::string HostName() {
  char buf[256] = {};
  // One byte less than the zeroed buffer is offered, so the text is terminated even when a long
  // name is cut.
  if (gethostname(buf, sizeof buf - 1) != 0) return "localhost";
  std::string h = buf;
  size_t dot = h.find('.');
  if (dot != std::string::npos) h.resize(dot);
  return h.empty() ? "localhost" : h;
}

// The environment as Windows sees it: exact name, then any case, then the mapped names.
std::optional<std::string> WindowsEnv(const std::string& name) {
  if (name.empty()) return std::nullopt;
  // The exact name goes first because Linux may hold both "Path" and "PATH"; the scan below takes
  // the first match in any case.
  if (auto v = Env(name.c_str())) return v;
  std::string up = Upper(name);
  for (char** e = environ; e && *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (eq && Upper(std::string(*e, size_t(eq - *e))) == up) return std::string(eq + 1);
  }
  // Reached only when no real variable matched, so a TEMP set in the environment beats TMPDIR.
  if (up == "TEMP" || up == "TMP") return NonEmptyEnv("TMPDIR", "/tmp");
  if (up == "USERPROFILE") return Home();
  if (up == "USERNAME") return LoginName();
  if (up == "APPDATA") return NonEmptyEnv("XDG_CONFIG_HOME", Home() + "/.config");
  if (up == "LOCALAPPDATA") return NonEmptyEnv("XDG_DATA_HOME", Home() + "/.local/share");
  return std::nullopt;
}

// Copies with the NUL when it fits: returns the length; else the size needed with the NUL.
DWORD CopyOut(const std::u16string& text, LPWSTR buffer, DWORD size) {
  // A size equal to the length is too small, as the NUL needs a place: for "/tmp", size 4 returns
  // 5 and copies nothing, size 5 copies and returns 4.
  if (!buffer || size <= text.size()) return DWORD(text.size() + 1);
  text.copy(buffer, text.size());
  buffer[text.size()] = 0;
  return DWORD(text.size());
}

// Finds the line "key:" and reads its number; "MemTotal:  16384 kB" gives 16384, as strtoull skips
// the spaces and stops at the unit. A missing key gives 0.
uint64_t MemInfoKb(const std::string& all, const char* key) {
  std::istringstream in(all);
  std::string line;
  size_t n = std::strlen(key);
  while (std::getline(in, line))
    if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':') return std::strtoull(line.c_str() + n + 1, nullptr, 10);
  return 0;
}

}  // namespace

BOOL GetUserNameW(LPWSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string name = Utf8ToUtf16(LoginName());
  // On both paths the reported size counts the NUL: the name "anna" gives 5 whether it was copied
  // or not. The computer name calls leave the NUL out on success.
  if (!buffer || *size <= name.size()) {
    *size = DWORD(name.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  name.copy(buffer, name.size());
  buffer[name.size()] = 0;
  *size = DWORD(name.size() + 1);
  return TRUE;
}

BOOL GetUserNameA(LPSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Converted before measuring, because the size counts bytes of the ANSI text, which may differ
  // from the UTF-16 length.
  std::string name = System::CodePage::Utf16ToAnsi(Utf8ToUtf16(LoginName()));
  if (!buffer || *size <= name.size()) {
    *size = DWORD(name.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = DWORD(name.size() + 1);
  return TRUE;
}

BOOL GetComputerNameExW(COMPUTER_NAME_FORMAT format, LPWSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string host = HostName();
  if (format == ComputerNameNetBIOS) {
    host = Upper(host);
    if (host.size() > MAX_COMPUTERNAME_LENGTH) host.resize(MAX_COMPUTERNAME_LENGTH);
  } else if (format == ComputerNameDnsDomain) {
    // No domain is reported: success gives an empty text and size 0, yet the buffer still needs
    // room for the NUL.
    host.clear();
  }
  std::u16string name = Utf8ToUtf16(host);
  if (!buffer || *size <= name.size()) {
    *size = DWORD(name.size() + 1);
    SetLastError(ERROR_MORE_DATA);
    return FALSE;
  }
  name.copy(buffer, name.size());
  buffer[name.size()] = 0;
  *size = DWORD(name.size());
  return TRUE;
}

BOOL GetComputerNameA(LPSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string host = Upper(HostName());
  // Cut before the size check, so a buffer of 16 characters is enough for any host name.
  if (host.size() > MAX_COMPUTERNAME_LENGTH) host.resize(MAX_COMPUTERNAME_LENGTH);
  if (!buffer || *size <= host.size()) {
    *size = DWORD(host.size() + 1);
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return FALSE;
  }
  std::memcpy(buffer, host.c_str(), host.size() + 1);
  *size = DWORD(host.size());
  return TRUE;
}

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status) {
  // The caller must fill in dwLength first; it shows which record layout the pointer refers to.
  if (!status || status->dwLength != sizeof(MEMORYSTATUSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::ifstream f("/proc/meminfo");
  std::stringstream ss;
  ss << f.rdbuf();
  std::string all = ss.str();
  uint64_t total = MemInfoKb(all, "MemTotal") * 1024;
  uint64_t avail = MemInfoKb(all, "MemAvailable") * 1024;
  // MemFree stands in when MemAvailable is absent or zero.
  if (!avail) avail = MemInfoKb(all, "MemFree") * 1024;
  uint64_t swapTotal = MemInfoKb(all, "SwapTotal") * 1024;
  uint64_t swapFree = MemInfoKb(all, "SwapFree") * 1024;
  // Without a usable MemTotal, both physical figures come from sysconf, whose -1 for failure is
  // turned into 0 pages or a 4096-byte page.
  if (!total) {
    long pages = sysconf(_SC_PHYS_PAGES), avpages = sysconf(_SC_AVPHYS_PAGES), page = sysconf(_SC_PAGESIZE);
    total = uint64_t(pages > 0 ? pages : 0) * uint64_t(page > 0 ? page : 4096);
    avail = uint64_t(avpages > 0 ? avpages : 0) * uint64_t(page > 0 ? page : 4096);
  }
  // Keeps the unsigned subtraction below from wrapping. With 16000 total and 4000 available the
  // load is 12000 * 100 / 16000 = 75.
  if (avail > total) avail = total;
  status->dwMemoryLoad = total ? DWORD((total - avail) * 100 / total) : 0;
  status->ullTotalPhys = total;
  status->ullAvailPhys = avail;
  status->ullTotalPageFile = total + swapTotal;
  status->ullAvailPageFile = avail + swapFree;
  // The virtual figures are a fixed 128 TiB, not measured.
  status->ullTotalVirtual = 1ull << 47;
  status->ullAvailVirtual = 1ull << 47;
  status->ullAvailExtendedVirtual = 0;
  return TRUE;
}

namespace {
// Holds the one shared set of test answers; empty means the platform's own.
std::optional<Win::SystemAnswers>& Answers() {
  static std::optional<Win::SystemAnswers> answers;
  return answers;
}

// Serves both system info calls, which differ only in the architecture they pass; a negative one
// means AMD64.
void FillSystemInfo(LPSYSTEM_INFO info, int architecture) {
  if (!info) return;
  *info = SYSTEM_INFO{};
  const Win::SystemAnswers* a = Win::CurrentSystemAnswers();
  info->wProcessorArchitecture = WORD(architecture >= 0 ? architecture : PROCESSOR_ARCHITECTURE_AMD64);
  long page = sysconf(_SC_PAGESIZE);
  info->dwPageSize = page > 0 ? DWORD(page) : 4096;
  info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(uintptr_t(0x10000));
  info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(uintptr_t(0x7FFFFFFEFFFF));
  long n = sysconf(_SC_NPROCESSORS_ONLN);
  DWORD count = n > 0 ? DWORD(n) : 1;
  if (a && a->processors >= 0) count = DWORD(a->processors);
  info->dwNumberOfProcessors = count;
  // One bit per processor: 4 gives 0xF. From 64 on the full mask is used, because shifting a
  // 64-bit value by 64 is undefined.
  info->dwActiveProcessorMask = count >= 64 ? ~uintptr_t(0) : ((uintptr_t(1) << count) - 1);
  info->dwProcessorType = PROCESSOR_AMD_X8664;
  info->dwAllocationGranularity = 0x10000;
  info->wProcessorLevel = 6;
}
}  // namespace

// Stores a copy, so the caller's record may go away afterwards. Pointers from CurrentSystemAnswers
// refer to that copy and must not be kept across a reset.
void Win::SetSystemAnswers(const SystemAnswers* answers) {
  if (answers)
    Answers() = *answers;
  else
    Answers().reset();
}

const Win::SystemAnswers* Win::CurrentSystemAnswers() { return Answers() ? &*Answers() : nullptr; }

void GetSystemInfo(LPSYSTEM_INFO info) {
  const Win::SystemAnswers* a = Win::CurrentSystemAnswers();
  FillSystemInfo(info, a ? a->architecture : -1);
}

void GetNativeSystemInfo(LPSYSTEM_INFO info) {
  const Win::SystemAnswers* a = Win::CurrentSystemAnswers();
  FillSystemInfo(info, a ? a->nativeArchitecture : -1);
}

BOOL GetProductInfo(DWORD major, DWORD, DWORD, DWORD, LPDWORD type) {
  if (!type) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const Win::SystemAnswers* a = Win::CurrentSystemAnswers();
  // A set product type wins before the version is looked at, so it is returned for a major below 6
  // too.
  if (a && a->productType >= 0) {
    *type = DWORD(a->productType);
    return TRUE;
  }
  if (major < 6) {
    *type = PRODUCT_UNDEFINED;
    return FALSE;
  }
  *type = PRODUCT_PROFESSIONAL;
  return TRUE;
}

int GetSystemMetrics(int index) {
  const Win::SystemAnswers* a = Win::CurrentSystemAnswers();
  if (index == SM_SERVERR2) return a ? a->serverR2 : 0;
  return 0;
}

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
  // The size field decides how much may be written, so it is checked before anything else.
  if (!info || (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW) &&
                info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXW))) {
    SetLastError(ERROR_BAD_LENGTH);
    return FALSE;
  }
  if (const Win::SystemAnswers* a = Win::CurrentSystemAnswers()) {
    if (a->versionFails) {
      SetLastError(ERROR_BAD_LENGTH);
      return FALSE;
    }
    if (a->hasVersion) {
      // Assigning the whole record overwrites the caller's size field with the one in the answers,
      // so it is saved here and put back.
      DWORD size = info->dwOSVersionInfoSize;
      if (size == sizeof(OSVERSIONINFOEXW))
        *static_cast<OSVERSIONINFOEXW*>(info) = a->version;
      else
        *info = static_cast<const OSVERSIONINFOW&>(a->version);
      info->dwOSVersionInfoSize = size;
      return TRUE;
    }
  }
  info->dwMajorVersion = 10;
  info->dwMinorVersion = 0;
  info->dwBuildNumber = 19045;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  // The shorter record ends before these fields, so they may be written only for the 284 size.
  if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXW)) {
    auto* ex = static_cast<OSVERSIONINFOEXW*>(info);
    ex->wServicePackMajor = 0;
    ex->wServicePackMinor = 0;
    ex->wSuiteMask = 0x0100 | 0x0200;  // single user, personal
    ex->wProductType = VER_NT_WORKSTATION;
    ex->wReserved = 0;
  }
  return TRUE;
}

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
  auto v = WindowsEnv(Utf16ToUtf8(Len(name)));
  if (!v) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    // Leaves an empty text for callers that read the buffer without checking the result.
    if (buffer && size) buffer[0] = 0;
    return 0;
  }
  return CopyOut(Utf8ToUtf16(*v), buffer, size);
}

// Walks the text once from left to right. Inserted values are not scanned again, so a "%" inside a
// value stays plain text.
DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR buffer, DWORD size) {
  std::u16string src = Len(source), out;
  size_t i = 0;
  while (i < src.size()) {
    // A "%" without a partner is copied like any other character.
    size_t close = src[i] == u'%' ? src.find(u'%', i + 1) : std::u16string::npos;
    if (close == std::u16string::npos) {
      out += src[i++];
      continue;
    }
    auto v = WindowsEnv(Utf16ToUtf8(src.substr(i + 1, close - i - 1)));
    if (v) {
      out += Utf8ToUtf16(*v);
      i = close + 1;
    } else {
      // Both percent signs are kept; "%%" also ends here, since an empty name is never found.
      out += src.substr(i, close - i + 1);  // unknown: stays as written
      i = close + 1;
    }
  }
  DWORD need = DWORD(out.size() + 1);
  // When the text does not fit, the buffer is left untouched and only the return value tells the
  // size.
  if (buffer && size >= need) {
    out.copy(buffer, out.size());
    buffer[out.size()] = 0;
  }
  return need;
}

DWORD GetTempPathW(DWORD size, LPWSTR buffer) {
  std::string t = NonEmptyEnv("TMPDIR", "/tmp");
  // back() needs a non-empty text, which NonEmptyEnv ensures with its "/tmp" fallback.
  if (t.back() != '/') t += '/';
  return CopyOut(Utf8ToUtf16(t), buffer, size);
}

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer) {
  // With a null buffer and size 0, getcwd allocates as much as the path needs; the result must be
  // released with free.
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) {
    SetLastErrorFromErrno();
    return 0;
  }
  std::string c = cwd;
  std::free(cwd);
  return CopyOut(Utf8ToUtf16(c), buffer, size);
}

DWORD GetCurrentProcessId() { return DWORD(getpid()); }

// On Linux the main thread's id equals the process id.
DWORD GetCurrentThreadId() { return DWORD(syscall(SYS_gettid)); }
