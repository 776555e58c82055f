#include "system/win/Btl_shellfolders.h"

#include "platform/win/Win_shlobj.h"

namespace BTL {

UnicodeString GetShellPath(int csidl) {
  LPITEMIDLIST list = nullptr;
  if (SHGetSpecialFolderLocation(nullptr, csidl, &list) != S_OK || !list) return UnicodeString();
  WCHAR buffer[MAX_PATH];
  BOOL ok = SHGetPathFromIDListW(list, buffer);
  ILFree(list);
  if (!ok) return UnicodeString();
  UnicodeString path(buffer);
  if (!path.IsEmpty() && path[path.Length()] != u'\\' && path[path.Length()] != u'/') path += PathDelim;
  return path;
}

UnicodeString GetCommonAppDataPath() { return GetShellPath(CSIDL_COMMON_APPDATA); }

}  // namespace BTL
