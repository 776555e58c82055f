// Path texts: delimiters and absolute folders. Input accepts "\" and "/" as delimiters.
#pragma once

#include "platform/Platform.h"

namespace BTL {

// path + PathDelim unless it is empty or already ends with "\" or "/".
UnicodeString AddPathDelimiter(const UnicodeString& path);
// The absolute form (relative to the current folder, "." and ".." resolved) of a path with
// a folder part; a bare file name and an empty text come back unchanged.
UnicodeString GetFullPath(const UnicodeString& path);
// The folder part up to and including its last delimiter, made absolute; empty for a name
// without folder part.
UnicodeString ExtractFilePath(const UnicodeString& path);

}  // namespace BTL
