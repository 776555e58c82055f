// Windows scalar and handle types, error codes and the thread's last error.
// Global namespace, as the Windows headers have them; no macros with Windows names.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/Rtl_types.h"

using BOOL = int32_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using INT = int32_t;
using CHAR = char;
using WCHAR = System::WideChar;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = System::WideChar*;
using LPCWSTR = const System::WideChar*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;
using PVOID = void*;
using ULONG_PTR = uintptr_t;
using HANDLE = void*;
using PHANDLE = HANDLE*;
using HWND = struct HWND__*;
// A device context: while a control paints, the painter its canvas draws with.
using HDC = struct HDC__*;
using HINSTANCE = struct HINSTANCE__*;
using HMODULE = HINSTANCE;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
constexpr DWORD MAX_PATH = 260;
constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD MAXDWORD = 0xFFFFFFFFu;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(intptr_t(-1));

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD NO_ERROR = 0;
constexpr DWORD ERROR_INVALID_FUNCTION = 1;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_ENVVAR_NOT_FOUND = 203;
constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD ERROR_OPERATION_ABORTED = 995;

// Thread-local; untouched by successful calls.
PLATFORM_API DWORD GetLastError();
PLATFORM_API void SetLastError(DWORD code);
// Sets the last error from errno (ENOENT 2, ENOTDIR 3, EACCES/EPERM/EROFS 5, EBADF 6,
// EEXIST 183, EINVAL 87, others 5) and returns the code.
PLATFORM_API DWORD SetLastErrorFromErrno();
PLATFORM_API DWORD SetLastErrorFromErrno(int err);

// The platform's Windows folder without a final delimiter: $PLATFORM_ROOT/Windows, else
// $XDG_DATA_HOME (or ~/.local/share)/quorvatix-platform/Windows. Returns the length copied,
// or the size needed including the NUL when size is too small.
PLATFORM_API UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size);

namespace Win {
// The platform's data folder (UTF-8, no final '/'): $PLATFORM_ROOT, else
// $XDG_DATA_HOME (or ~/.local/share)/quorvatix-platform. Read at each call.
PLATFORM_API std::string PlatformFolderUtf8();
}  // namespace Win
