#include "platform/win/Win_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/rtl/Rtl_files.h"

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
  std::string native = System::Detail::NativePath(System::UnicodeString(path));
  if (native.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (::mkdir(native.c_str(), 0777) != 0) {
    int err = errno;
    // A missing parent is a missing path, as on Windows.
    SetLastError(err == ENOENT ? ERROR_PATH_NOT_FOUND : SetLastErrorFromErrno(err));
    return FALSE;
  }
  return TRUE;
}
