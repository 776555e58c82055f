// Version information of files: the build puts a version record into each of our binaries
// (an ELF section ".qxversion": "QXVERSION1\n" and UTF-8 "Name=Value\n" lines, ended by a
// NUL; cmake/VersionRecord.cmake generates it from the project version). Files without the
// section have no version information (size 0, ERROR_RESOURCE_TYPE_NOT_FOUND 1813).
//
// GetFileVersionInfoW copies a block of the layer's own layout: VerQueryValueW answers
// "\VarFileInfo\Translation" with one (language 0x0409, code page 0x04B0) pair and
// "\StringFileInfo\040904B0\<name>" with the UTF-16 value of the record's line (names
// ignore case; the leading "\" may be left out). Other sub-blocks: FALSE.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win/Win_time.h"
#include "platform/win/Win_types.h"

constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;

PLATFORM_API DWORD GetFileVersionInfoSizeW(LPCWSTR file, LPDWORD handle);
PLATFORM_API BOOL GetFileVersionInfoW(LPCWSTR file, DWORD handle, DWORD size, LPVOID data);
PLATFORM_API BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length);

// 100 ns intervals since 1601-01-01 UTC to the calendar date and time (UTC).
PLATFORM_API BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);

namespace Win {
// The record's lines of a file (empty when it has none).
PLATFORM_API std::vector<std::pair<std::u16string, std::u16string>> ReadVersionRecord(const std::u16string& file);
// The file's creation time (birth time where the file system keeps it, else the time of the
// last change); FALSE with the last error when the file cannot be read.
PLATFORM_API BOOL GetFileCreationTime(LPCWSTR file, LPFILETIME creation);
}  // namespace Win
