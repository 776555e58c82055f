// Named shared memory: Windows file mappings of the paging file over POSIX shared memory.
//
// A name becomes the shm object "/qxmap-<uid>-<name, escaped>", created with mode 0600: only
// processes of the same user reach it. CreateFileMappingW creates the object at the given size,
// or joins an existing one (ERROR_ALREADY_EXISTS, the creator's size stays). Lifetime: the name
// is removed when the last handle and view of the creating process is gone; processes that
// still have it open or mapped keep their memory, but later opens by name fail (2), and a
// later CreateFileMappingW makes a new block. OpenFileMappingW opens by name with the access
// asked (null + ERROR_FILE_NOT_FOUND when there is none). MapViewOfFile maps from offset 0 (or
// a page multiple); a view beyond the mapping's real size fails with ERROR_ACCESS_DENIED, as
// does more access than the handle has. Read-only views are PROT_READ: writing to them faults.
#pragma once

#include <cstddef>

#include "platform/win/Win_files.h"
#include "platform/win/Win_handles.h"
#include "platform/win/Win_types.h"

using SIZE_T = std::size_t;

constexpr DWORD ERROR_INVALID_ADDRESS = 487;

constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD PAGE_READWRITE = 0x04;
constexpr DWORD FILE_MAP_WRITE = 0x0002;
constexpr DWORD FILE_MAP_READ = 0x0004;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0xF001F;

PLATFORM_API HANDLE CreateFileMappingW(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protect, DWORD sizeHigh,
                                       DWORD sizeLow, LPCWSTR name);
PLATFORM_API HANDLE OpenFileMappingW(DWORD access, BOOL inherit, LPCWSTR name);
PLATFORM_API LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T size);
PLATFORM_API BOOL UnmapViewOfFile(LPCVOID address);
