#include "platform/win/Win_types.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/rtl/Rtl_string.h"

static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(BOOL) == 4 && sizeof(WORD) == 2);
static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*) && sizeof(LRESULT) == sizeof(void*));

namespace {
thread_local DWORD tLastError = 0;

std::string WindowsFolderUtf8() { return Win::PlatformFolderUtf8() + "/Windows"; }
}  // namespace

std::string Win::PlatformFolderUtf8() {
  const char* root = std::getenv("PLATFORM_ROOT");
  std::string base;
  if (root && *root) {
    base = root;
  } else {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) {
      base = xdg;
    } else {
      const char* home = std::getenv("HOME");
      base = std::string(home && *home ? home : "/tmp") + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    base += "/quorvatix-platform";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base;
}

DWORD GetLastError() { return tLastError; }
void SetLastError(DWORD code) { tLastError = code; }

DWORD SetLastErrorFromErrno(int err) {
  DWORD code;
  switch (err) {
    case 0: code = ERROR_SUCCESS; break;
    case ENOENT: code = ERROR_FILE_NOT_FOUND; break;
    case ENOTDIR:
    case ENAMETOOLONG: code = ERROR_PATH_NOT_FOUND; break;
    case EBADF: code = ERROR_INVALID_HANDLE; break;
    case EEXIST: code = ERROR_ALREADY_EXISTS; break;
    case EINVAL: code = ERROR_INVALID_PARAMETER; break;
    default: code = ERROR_ACCESS_DENIED; break;
  }
  tLastError = code;
  return code;
}

DWORD SetLastErrorFromErrno() { return SetLastErrorFromErrno(errno); }

UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size) {
  std::u16string w = System::CodePage::Utf8ToUtf16(WindowsFolderUtf8());
  if (!buffer || size <= w.size()) return UINT(w.size() + 1);
  w.copy(buffer, w.size());
  buffer[w.size()] = 0;
  return UINT(w.size());
}
