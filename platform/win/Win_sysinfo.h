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
