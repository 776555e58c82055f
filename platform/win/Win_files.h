// Windows file functions over POSIX. Paths take "\" and "/" as delimiters.
#pragma once

#include "platform/win/Win_types.h"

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
