// The registry of the Windows API over a file-backed store: one file per root key in the
// platform's registry folder ($PLATFORM_ROOT/Registry/ when PLATFORM_ROOT is set, else
// $XDG_DATA_HOME or ~/.local/share, + /quorvatix-platform/Registry/). There is no cache:
// every call reads the file again and a change is in the file before the call returns.
//
// Key and value names ignore case (the Unicode simple case map) and keep the spelling they
// were created with. Sub-keys enumerate in upper-case name order, values in the order they
// were first written. The access rights asked for are not checked (KEY_WOW64_* ignored).
//
// HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM is not stored: it always exists and its
// REG_SZ values (driver name, "COMn") are the serial ports, asked for at each read; writes
// to it are refused with ERROR_ACCESS_DENIED.
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders
// holds the user folders as REG_EXPAND_SZ texts under %USERPROFILE% unless the store has
// that key already.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/rtl/Rtl_string.h"
#include "platform/win/Win_time.h"
#include "platform/win/Win_types.h"

using HKEY = struct HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;
using LPBYTE = BYTE*;
using PVOID = void*;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(uintptr_t(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(uintptr_t(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(uintptr_t(0x80000002u));
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(uintptr_t(0x80000003u));
inline HKEY const HKEY_CURRENT_CONFIG = reinterpret_cast<HKEY>(uintptr_t(0x80000005u));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Type filters of RegGetValueW.
constexpr DWORD RRF_RT_REG_NONE = 0x01;
constexpr DWORD RRF_RT_REG_SZ = 0x02;
constexpr DWORD RRF_RT_REG_EXPAND_SZ = 0x04;
constexpr DWORD RRF_RT_REG_BINARY = 0x08;
constexpr DWORD RRF_RT_REG_DWORD = 0x10;
constexpr DWORD RRF_RT_REG_MULTI_SZ = 0x20;
constexpr DWORD RRF_RT_REG_QWORD = 0x40;
constexpr DWORD RRF_RT_ANY = 0xFFFF;
constexpr DWORD RRF_NOEXPAND = 0x10000000;

constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
constexpr DWORD ERROR_KEY_DELETED = 1018;
constexpr DWORD ERROR_UNSUPPORTED_TYPE = 1630;

// Opens an existing key below `key` (null or empty sub-key: the key itself, a new handle).
// ERROR_FILE_NOT_FOUND when it is missing, ERROR_INVALID_HANDLE for a handle that is no key.
PLATFORM_API LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
// Opens the key, creating it and its missing parents; disposition (may be null) tells which.
PLATFORM_API LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                                     REGSAM access, const void* security, PHKEY result, LPDWORD disposition);
// Closes a handle from RegOpenKeyExW/RegCreateKeyExW; a root key is a successful no-op.
PLATFORM_API LSTATUS RegCloseKey(HKEY key);
// The stored bytes as they are (no terminator added). data null: the size in *size. A buffer
// that is too small: ERROR_MORE_DATA and the size needed. A null or empty name is the
// default value.
PLATFORM_API LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                      LPDWORD size);
// A value of a key or of a sub-key of it, filtered by type (RRF_RT_*; another type:
// ERROR_UNSUPPORTED_TYPE). Texts always end with a NUL, added when stored without; sizes in
// bytes with that NUL; REG_EXPAND_SZ is expanded (and reported as REG_SZ) unless
// RRF_NOEXPAND. data null: the size; too small: ERROR_MORE_DATA and the size needed.
PLATFORM_API LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR valueName, DWORD flags, LPDWORD type, PVOID data,
                                  LPDWORD size);
// Stores the bytes as given (REG_SZ: (length + 1) × 2 bytes with the NUL, as callers pass them).
PLATFORM_API LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                                    DWORD size);
PLATFORM_API LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName);
// Deletes a key without sub-keys (ERROR_ACCESS_DENIED when it has some).
PLATFORM_API LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey);
// Sub-key number `index`. *nameSize: characters with the NUL on input, without it on
// output; too small: ERROR_MORE_DATA. Past the last: ERROR_NO_MORE_ITEMS.
PLATFORM_API LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                                   LPWSTR keyClass, LPDWORD classSize, LPFILETIME lastWrite);
// Value number `index`: name as for RegEnumKeyExW, type, data as for RegQueryValueExW.
PLATFORM_API LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                                   LPDWORD type, LPBYTE data, LPDWORD dataSize);
// Counts and longest lengths (names in characters without the NUL, data in bytes).
PLATFORM_API LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classSize, LPDWORD reserved,
                                      LPDWORD subKeys, LPDWORD maxSubKeyLen, LPDWORD maxClassLen, LPDWORD values,
                                      LPDWORD maxValueNameLen, LPDWORD maxValueLen, LPDWORD securityDescriptor,
                                      LPFILETIME lastWrite);

namespace Win {

// The serial ports as (value name, "COMn") pairs, e.g. ("\Device\Serial0", "COM1").
using SerialCommProvider = std::function<std::vector<std::pair<System::UnicodeString, System::UnicodeString>>()>;
// Replaces the source of the SERIALCOMM values (tests; null restores the default, the port
// list Win::SerialCommValues).
PLATFORM_API void SetSerialCommProvider(SerialCommProvider provider);

// The folder of the store, with a final delimiter.
PLATFORM_API System::UnicodeString RegistryFolder();

}  // namespace Win
