// Windows profile (ini) functions over our own profile-file engine; rules in README.md.
#pragma once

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
