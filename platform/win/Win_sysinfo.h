// User, computer, environment, process and memory information of the Windows API.
#pragma once

#include "platform/win/Win_types.h"

using DWORDLONG = uint64_t;

struct MEMORYSTATUSEX {
  DWORD dwLength = 0;  // 64; must be set by the caller
  DWORD dwMemoryLoad = 0;
  DWORDLONG ullTotalPhys = 0;
  DWORDLONG ullAvailPhys = 0;
  DWORDLONG ullTotalPageFile = 0;
  DWORDLONG ullAvailPageFile = 0;
  DWORDLONG ullTotalVirtual = 0;
  DWORDLONG ullAvailVirtual = 0;
  DWORDLONG ullAvailExtendedVirtual = 0;
};
using LPMEMORYSTATUSEX = MEMORYSTATUSEX*;

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize = 0;  // 276 or 284 (the EX form)
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformId = 0;
  WCHAR szCSDVersion[128] = {};
};
struct OSVERSIONINFOEXW : OSVERSIONINFOW {
  WORD wServicePackMajor = 0;
  WORD wServicePackMinor = 0;
  WORD wSuiteMask = 0;
  BYTE wProductType = 0;
  BYTE wReserved = 0;
};
using LPOSVERSIONINFOW = OSVERSIONINFOW*;

constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
constexpr BYTE VER_NT_WORKSTATION = 1;
constexpr DWORD ERROR_BAD_LENGTH = 24;

enum COMPUTER_NAME_FORMAT {
  ComputerNameNetBIOS = 0,
  ComputerNameDnsHostname = 1,
  ComputerNameDnsDomain = 2,
  ComputerNameDnsFullyQualified = 3,
};

constexpr DWORD UNLEN = 256;
constexpr DWORD MAX_COMPUTERNAME_LENGTH = 15;

// The login name. size in characters, the NUL included: on success the count copied with
// the NUL; too small: FALSE, ERROR_INSUFFICIENT_BUFFER and the size needed.
PLATFORM_API BOOL GetUserNameW(LPWSTR buffer, LPDWORD size);
PLATFORM_API BOOL GetUserNameA(LPSTR buffer, LPDWORD size);
// The host name (DnsHostname: up to the first "."; NetBIOS: that, upper case, at most 15
// characters). On success size = characters without the NUL; too small (or no buffer):
// FALSE, ERROR_MORE_DATA and size = the size needed with the NUL.
PLATFORM_API BOOL GetComputerNameExW(COMPUTER_NAME_FORMAT format, LPWSTR buffer, LPDWORD size);
// The NetBIOS name in 8 bits; too small: FALSE, ERROR_BUFFER_OVERFLOW (111) and the size needed.
PLATFORM_API BOOL GetComputerNameA(LPSTR buffer, LPDWORD size);
constexpr DWORD ERROR_BUFFER_OVERFLOW = 111;

// From /proc/meminfo; dwLength must be 64 (else FALSE, ERROR_INVALID_PARAMETER).
PLATFORM_API BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status);

// A fixed Windows-like answer: NT platform, version 10.0.19045, workstation. The size field
// must be 276 or 284 (else FALSE, ERROR_BAD_LENGTH); the EX fields are filled for 284.
PLATFORM_API BOOL GetVersionExW(LPOSVERSIONINFOW info);

struct SYSTEM_INFO {
  WORD wProcessorArchitecture = 0;
  WORD wReserved = 0;
  DWORD dwPageSize = 0;
  LPVOID lpMinimumApplicationAddress = nullptr;
  LPVOID lpMaximumApplicationAddress = nullptr;
  uintptr_t dwActiveProcessorMask = 0;
  DWORD dwNumberOfProcessors = 0;
  DWORD dwProcessorType = 0;
  DWORD dwAllocationGranularity = 0;
  WORD wProcessorLevel = 0;
  WORD wProcessorRevision = 0;
};
using LPSYSTEM_INFO = SYSTEM_INFO*;
constexpr WORD PROCESSOR_ARCHITECTURE_INTEL = 0;
constexpr WORD PROCESSOR_ARCHITECTURE_IA64 = 6;
constexpr WORD PROCESSOR_ARCHITECTURE_AMD64 = 9;
constexpr DWORD PROCESSOR_AMD_X8664 = 8664;

// AMD64, the online processors (sysconf), the page size; both give the same record here
// (no 32-bit processes on a 64-bit system).
PLATFORM_API void GetSystemInfo(LPSYSTEM_INFO info);
PLATFORM_API void GetNativeSystemInfo(LPSYSTEM_INFO info);

constexpr DWORD PRODUCT_UNDEFINED = 0;
constexpr DWORD PRODUCT_PROFESSIONAL = 0x30;
// Version 6.0 and later: PRODUCT_PROFESSIONAL; earlier: FALSE and PRODUCT_UNDEFINED.
PLATFORM_API BOOL GetProductInfo(DWORD major, DWORD minor, DWORD spMajor, DWORD spMinor, LPDWORD type);

constexpr int SM_SERVERR2 = 89;
// SM_SERVERR2 is 0 (not Server 2003 R2); other indexes: 0.
PLATFORM_API int GetSystemMetrics(int index);

namespace Win {
// Test answers for the calls above; an unset field keeps the platform's own answer.
// versionFails makes GetVersionExW fail (ERROR_BAD_LENGTH); without a native entry or a
// product-info entry GetProcAddress(kernel32, ...) finds none.
struct SystemAnswers {
  bool versionFails = false;
  bool hasVersion = false;
  OSVERSIONINFOEXW version;
  bool hasNativeSystemInfo = true;
  bool hasProductInfo = true;
  int productType = -1;         // -1: the platform's answer
  int serverR2 = 0;
  int architecture = -1;        // GetSystemInfo; -1: AMD64
  int nativeArchitecture = -1;  // GetNativeSystemInfo; -1: AMD64
  int processors = -1;          // -1: sysconf
};
// Null: back to the platform's answers.
PLATFORM_API void SetSystemAnswers(const SystemAnswers* answers);
PLATFORM_API const SystemAnswers* CurrentSystemAnswers();
}  // namespace Win

// The variable's value (names ignore case). Windows names are mapped when the environment
// does not have them: TEMP and TMP → TMPDIR or /tmp, USERPROFILE → HOME, USERNAME → the
// login name, APPDATA → XDG_CONFIG_HOME or ~/.config, LOCALAPPDATA → XDG_DATA_HOME or
// ~/.local/share. Returns the length; the size needed (with the NUL) when the buffer is too
// small; 0 and ERROR_ENVVAR_NOT_FOUND when the variable is missing.
PLATFORM_API DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);
// Replaces each %NAME% by its value as above; unknown names stay as written. Returns the
// size needed with the NUL (the text is copied only when it fits).
PLATFORM_API DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR buffer, DWORD size);
// TMPDIR or /tmp, with a final delimiter; length, or the size needed with the NUL.
PLATFORM_API DWORD GetTempPathW(DWORD size, LPWSTR buffer);
// The current folder without a final delimiter (the root is "/"); length, or the size
// needed with the NUL.
PLATFORM_API DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer);

PLATFORM_API DWORD GetCurrentProcessId();
// The kernel's thread id (gettid).
PLATFORM_API DWORD GetCurrentThreadId();
