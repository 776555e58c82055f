// Windows profile (ini) functions over our own profile-file engine; rules in README.md.
#pragma once

#include <string>

#include "platform/win/Win_types.h"

// Private profile files. A null or empty file name means the system profile (win.ini in
// the Windows folder); a name without a folder lives in the Windows folder.
PLATFORM_API DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR def, LPWSTR buffer,
                                            DWORD size, LPCWSTR file);
PLATFORM_API DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer,
                                            DWORD size, LPCSTR file);
PLATFORM_API UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT def, LPCWSTR file);
PLATFORM_API UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT def, LPCSTR file);
PLATFORM_API BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file);
PLATFORM_API BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
// "key=value" entries of the section, each NUL-terminated, then one more NUL.
PLATFORM_API DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR buffer, DWORD size, LPCWSTR file);
PLATFORM_API DWORD GetPrivateProfileSectionNamesW(LPWSTR buffer, DWORD size, LPCWSTR file);
// Replaces the section's lines by the NUL-separated "key=value" entries; null deletes it.
PLATFORM_API BOOL WritePrivateProfileSectionW(LPCWSTR section, LPCWSTR data, LPCWSTR file);

// The system profile (win.ini in the Windows folder).
PLATFORM_API DWORD GetProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR def, LPWSTR buffer, DWORD size);
PLATFORM_API UINT GetProfileIntW(LPCWSTR section, LPCWSTR key, INT def);
PLATFORM_API BOOL WriteProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value);

namespace Win {

// Write batches (the platform's own, no Windows function). Between BeginProfileWrites and
// the matching EndProfileWrites on a file, writes to it change only the engine's copy, which
// every profile call of the process reads at once; the file is rewritten once, as a whole
// and atomically, when the outermost scope ends, by a flush (WritePrivateProfileString with
// null section, key and value) and at the process's exit for a scope left open. Scopes nest
// per file; a write outside any scope is in the file when it returns, as ever. While a batch
// is open the file is not looked at: a change by another program is overwritten at its end.
// A write into a batch succeeds without touching the disk: a file that cannot be written
// fails the outermost end (FALSE, last error set as a lone write sets it), and the changes
// are then lost. An end without a begin is ERROR_INVALID_PARAMETER.
PLATFORM_API BOOL BeginProfileWrites(LPCWSTR file);
PLATFORM_API BOOL EndProfileWrites(LPCWSTR file);

// One scope as an object: End reports the outermost end's write; the destructor ends a
// scope that is still open (a failure then only sets the last error).
class PLATFORM_API ProfileWriteBatch {
 public:
  explicit ProfileWriteBatch(LPCWSTR file);
  ~ProfileWriteBatch();
  ProfileWriteBatch(const ProfileWriteBatch&) = delete;
  ProfileWriteBatch& operator=(const ProfileWriteBatch&) = delete;

  // Ends the scope (later calls do nothing and give true); false when the file could not be
  // written.
  bool End();

 private:
  std::u16string file_;
  bool open_ = false;
};

// Files the engine has rewritten in this process (one a lone write, one a batch).
PLATFORM_API unsigned long long ProfileFileRewrites();

}  // namespace Win
