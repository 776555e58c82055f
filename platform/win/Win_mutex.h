// Named mutexes as markers between the processes of one user.
//
// A mutex name is a lock file "m-<hash of the name>.lock" in the user's private runtime folder
// (Win::RuntimeFolder). The process whose handle holds the file's exclusive lock (an open-file
// lock, F_OFD_SETLK: like flock it belongs to the open file and goes with the last handle or
// the process, and unlike flock it can be tested without being taken) has created the mutex.
// CreateMutexW takes the lock atomically: of two processes starting at once exactly one gets
// it; the others get a handle with ERROR_ALREADY_EXISTS. OpenMutexW gives a handle while some
// handle holds the lock, else null + ERROR_FILE_NOT_FOUND. The mutex is only a marker: it
// cannot be waited on or released.
#pragma once

#include <string>

#include "platform/win/Win_handles.h"
#include "platform/win/Win_files.h"
#include "platform/win/Win_types.h"

constexpr DWORD MUTEX_ALL_ACCESS = 0x1F0001;

PLATFORM_API HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCWSTR name);
PLATFORM_API HANDLE OpenMutexW(DWORD access, BOOL inherit, LPCWSTR name);

namespace Win {
// The user's private runtime folder without a final delimiter: $XDG_RUNTIME_DIR when it is a
// folder of this user with mode 0700, else /tmp/qx-runtime-<uid> (created 0700; refused
// unless it is a real folder of this user with no access for others). Empty when neither works.
PLATFORM_API std::string RuntimeFolder();
// 16 hex digits of a 64-bit FNV-1a hash of the name's UTF-8 bytes (for file names).
PLATFORM_API std::string NameHash(const std::u16string& name);
}  // namespace Win
