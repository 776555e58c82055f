#include "system/Btl_pathnames.h"

namespace BTL {

UnicodeString AddPathDelimiter(const UnicodeString& path) {
  if (path.IsEmpty()) return path;
  WideChar last = path[path.Length()];
  if (last == u'\\' || last == u'/') return path;
  return path + UnicodeString(PathDelim);
}

UnicodeString GetFullPath(const UnicodeString& path) {
  if (path.IsEmpty() || System::Sysutils::ExtractFilePath(path).IsEmpty()) return path;
  return System::Ioutils::TPath::GetFullPath(path);
}

UnicodeString ExtractFilePath(const UnicodeString& path) {
  if (path.IsEmpty()) return UnicodeString();
  return GetFullPath(System::Sysutils::ExtractFilePath(path));
}

}  // namespace BTL
