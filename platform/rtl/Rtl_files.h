// Paths and file services.
//
// Paths: "/" is the delimiter; "\" on input counts as one too and path results carry
// "/". There are no drives ("C:" is a plain name). Names reach the system as UTF-8 of
// the text.
//
// Attributes: read-only = owner write bit clear; hidden = the name starts with "."
// ("." and ".." themselves are not hidden); faArchive = anything that is not a folder;
// faSymLink marks a symbolic link; never faSysFile or faVolumeID.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Rtl_dynarray.h"
#include "platform/rtl/Rtl_string.h"

namespace System::Detail {
// The name as the system sees it: "\" turned into "/", UTF-8.
PLATFORM_API std::string NativePath(const UnicodeString& name);
struct FindState;
}  // namespace System::Detail

namespace System::Sysutils {

constexpr WideChar PathDelim = u'/';
inline constexpr const WideChar* DriveDelim = u"";
constexpr WideChar PathSep = u':';

constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faVolumeID = 0x08;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faNormal = 0x80;
constexpr int faTemporary = 0x100;
constexpr int faSymLink = 0x400;
constexpr int faAnyFile = 0x1FF;

// ---------------------------------------------------------------------------
// Path texts (no file-system access, except ExpandFileName reading the current folder).
PLATFORM_API bool IsPathDelimiter(const UnicodeString& s, int index);  // 1-based
// Up to and including the last delimiter; "" when there is none.
PLATFORM_API UnicodeString ExtractFilePath(const UnicodeString& fileName);
// The same without the final delimiter, unless that delimiter is the root or follows
// another delimiter.
PLATFORM_API UnicodeString ExtractFileDir(const UnicodeString& fileName);
PLATFORM_API UnicodeString ExtractFileName(const UnicodeString& fileName);
// From the last "." of the name part, dot included ("" when none; ".profile" is all
// extension).
PLATFORM_API UnicodeString ExtractFileExt(const UnicodeString& fileName);
PLATFORM_API UnicodeString ExtractFileDrive(const UnicodeString& fileName);  // always ""
PLATFORM_API UnicodeString ChangeFileExt(const UnicodeString& fileName, const UnicodeString& extension);
// Adds "/" unless the text ends with a delimiter ("" becomes "/").
PLATFORM_API UnicodeString IncludeTrailingPathDelimiter(const UnicodeString& s);
PLATFORM_API UnicodeString IncludeTrailingBackslash(const UnicodeString& s);
// Removes one final delimiter; the root "/" stays.
PLATFORM_API UnicodeString ExcludeTrailingPathDelimiter(const UnicodeString& s);
PLATFORM_API UnicodeString ExcludeTrailingBackslash(const UnicodeString& s);
// Absolute (relative to the current folder), "." and ".." resolved textually, doubled
// delimiters collapsed, a final delimiter kept; "" stays "".
PLATFORM_API UnicodeString ExpandFileName(const UnicodeString& fileName);
// destName relative to the folder of baseName (its path part: give folders with a final
// delimiter). Components compare exactly.
PLATFORM_API UnicodeString ExtractRelativePath(const UnicodeString& baseName, const UnicodeString& destName);

// ---------------------------------------------------------------------------
// File services.
// Anything but a folder; links followed unless followLink is false.
PLATFORM_API bool FileExists(const UnicodeString& fileName, bool followLink = true);
PLATFORM_API bool DirectoryExists(const UnicodeString& directory, bool followLink = true);
// Creates the folder and its missing parents; true when it exists afterwards. An empty
// name raises EInOutError.
PLATFORM_API bool ForceDirectories(const UnicodeString& dir);
PLATFORM_API bool CreateDir(const UnicodeString& dir);
PLATFORM_API bool RemoveDir(const UnicodeString& dir);
// Files only, not folders.
PLATFORM_API bool DeleteFile(const UnicodeString& fileName);
// Fails when the new name exists already or lies on another file system.
PLATFORM_API bool RenameFile(const UnicodeString& oldName, const UnicodeString& newName);
// The fa* bits, -1 when the entry is missing.
PLATFORM_API int FileGetAttr(const UnicodeString& fileName, bool followLink = true);
// Only faReadOnly has an effect: set, it clears every write bit; cleared, it sets the
// owner write bit. 0 or a Windows error code (2 missing, 3 path missing, 5 refused).
PLATFORM_API int FileSetAttr(const UnicodeString& fileName, int attr, bool followLink = true);
PLATFORM_API bool FileIsReadOnly(const UnicodeString& fileName);
PLATFORM_API bool FileSetReadOnly(const UnicodeString& fileName, bool readOnly);
// Without a final delimiter (the root is "/").
PLATFORM_API UnicodeString GetCurrentDir();
PLATFORM_API bool SetCurrentDir(const UnicodeString& dir);

// ---------------------------------------------------------------------------
// Folder listing.
struct PLATFORM_API TSearchRec {
  int Time = 0;        // modification time, DOS packed local date and time
  Int64 Size = 0;
  int Attr = 0;
  UnicodeString Name;  // name only
  int ExcludeAttr = 0;
  double TimeStamp = 0;  // modification time, local, days since 1899-12-30
  std::shared_ptr<System::Detail::FindState> FindHandle;
};

// pattern = folder + mask ("*" and "?", ignoring case; "*.*" matches names without a
// dot too; a final ".*" is optional, a final "." asks for no extension). Ordinary files
// always qualify; hidden and folder entries only when attr asks for faHidden or
// faDirectory ("." and ".." are folders). Entries come sorted by name, compared in
// upper case and then by code unit. 0 when found; 3 when the folder is missing, 2 when
// no name matches, 18 when matching names are all filtered out.
PLATFORM_API int FindFirst(const UnicodeString& path, int attr, TSearchRec& f);
// 0 for the next entry, 18 when there is none.
PLATFORM_API int FindNext(TSearchRec& f);
PLATFORM_API void FindClose(TSearchRec& f);

// The FindFirst mask rules, plus "[abc]", "[a-z]" and "[!a]" sets.
PLATFORM_API bool MatchesMask(const UnicodeString& fileName, const UnicodeString& mask);

// ---------------------------------------------------------------------------
// Sleeps ms of platform time.
PLATFORM_API void Sleep(unsigned ms);
// The variable's value, "" when it is not set (names are case-sensitive).
PLATFORM_API UnicodeString GetEnvironmentVariable(const UnicodeString& name);

}  // namespace System::Sysutils

namespace System::Ioutils {

class PLATFORM_API TPath {
 public:
  // ExpandFileName.
  static UnicodeString GetFullPath(const UnicodeString& path);
  // path2 when it is absolute or path1 is empty, else path1 + delimiter + path2.
  static UnicodeString Combine(const UnicodeString& path1, const UnicodeString& path2);
  // Starts with "\\?\" (or "//?/").
  static bool IsExtendedPrefixed(const UnicodeString& path);
  // TMPDIR or /tmp, with a final delimiter.
  static UnicodeString GetTempPath();
  static UnicodeString GetFileName(const UnicodeString& path);
  // With the dot; "" when there is none or the name ends with ".".
  static UnicodeString GetExtension(const UnicodeString& path);
  static UnicodeString GetDirectoryName(const UnicodeString& path);
  static UnicodeString GetFileNameWithoutExtension(const UnicodeString& path);
};

class PLATFORM_API TDirectory {
 public:
  // Full paths of the files (not folders; hidden ones included) directly in folder that
  // match mask, in FindFirst order.
  static TStringDynArray GetFiles(const UnicodeString& folder, const UnicodeString& mask = u"*");
  static bool Exists(const UnicodeString& path, bool followLink = true);
};

class PLATFORM_API TFile {
 public:
  static bool Exists(const UnicodeString& path, bool followLink = true);
};

}  // namespace System::Ioutils
