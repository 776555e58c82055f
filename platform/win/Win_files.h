// Windows file functions over POSIX. Paths take "\" and "/" as delimiters.
#pragma once

#include "platform/win/Win_types.h"

constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_FILE_EXISTS = 80;

struct SECURITY_ATTRIBUTES {
  DWORD nLength = sizeof(SECURITY_ATTRIBUTES);
  LPVOID lpSecurityDescriptor = nullptr;
  BOOL bInheritHandle = FALSE;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// Creates one folder (mode 0777 less the umask; security attributes are ignored).
// 0 with the last error: ERROR_ALREADY_EXISTS when the name exists (folder or file),
// ERROR_PATH_NOT_FOUND when its parent is missing or the name is empty,
// ERROR_ACCESS_DENIED when the parent cannot be written.
PLATFORM_API BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security);

// Moves or renames a file or folder; never replaces an existing target
// (ERROR_ALREADY_EXISTS). A file moves to another file system by copy and delete; a folder
// cannot (ERROR_NOT_SAME_DEVICE). A missing source is ERROR_FILE_NOT_FOUND, a missing
// target folder ERROR_PATH_NOT_FOUND.
PLATFORM_API BOOL MoveFileW(LPCWSTR existing, LPCWSTR target);
// Copies the content and mode of a file (links followed). An existing target is
// overwritten unless failIfExists (then ERROR_FILE_EXISTS); a source that is a folder gives
// ERROR_ACCESS_DENIED, and so does a read-only target (owner write bit clear, whoever
// the caller is). A copy that fails leaves an existing target as it was.
PLATFORM_API BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists);

constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_FLAG_OVERLAPPED = 0x40000000u;

// Open a serial port "\\.\COMn" or "COMn" (GENERIC_READ|GENERIC_WRITE, share 0,
// OPEN_EXISTING); the rest of the serial API is in Win_comm.h. Other names are not served
// (files go through TFileStream): ERROR_INVALID_PARAMETER, as is a disposition other than
// OPEN_EXISTING. FILE_FLAG_OVERLAPPED: ERROR_NOT_SUPPORTED.
PLATFORM_API HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                DWORD disposition, DWORD flags, HANDLE templateFile);
// The name as cp1252 bytes, otherwise as CreateFileW.
PLATFORM_API HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                DWORD disposition, DWORD flags, HANDLE templateFile);
