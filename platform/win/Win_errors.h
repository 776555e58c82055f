// FormatMessageW for system error texts: our English text per Windows error code, ending
// with CR LF as the system's texts do. Only FORMAT_MESSAGE_FROM_SYSTEM without inserts.
#pragma once

#include <cstdarg>

#include "platform/win/Win_types.h"

constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;

constexpr DWORD LANG_NEUTRAL = 0x00;
constexpr DWORD SUBLANG_DEFAULT = 0x01;
constexpr DWORD LANG_USER_DEFAULT = 0x0400;
constexpr DWORD LANG_SYSTEM_DEFAULT = 0x0800;

constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;

// Copies the text of code (NUL-terminated) into buffer, size in characters, and returns
// its length without the NUL. 0 with the last error set when the code has no text
// (ERROR_MR_MID_NOT_FOUND), the buffer is too small (ERROR_INSUFFICIENT_BUFFER) or the
// flags ask for anything but FORMAT_MESSAGE_FROM_SYSTEM, optionally with
// FORMAT_MESSAGE_IGNORE_INSERTS (ERROR_INVALID_PARAMETER). Source and arguments are unused.
PLATFORM_API DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD code, DWORD language, LPWSTR buffer, DWORD size,
                                  va_list* arguments);
