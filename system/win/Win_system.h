// The machine and the user: names, system tests, shell folders, memory status, and the
// standard folders of the system and of the running module.
#pragma once

#include "platform/Platform.h"

namespace WIN {

// The login name; false (name unchanged) when the system has none.
bool GetUserNameW(UnicodeString& name);
bool GetUserNameW(AnsiString& name);
// The name or an empty text.
UnicodeString GetUserNameW();
AnsiString GetUserNameA();
// The name; a failure throws the last error.
UnicodeString GetUserNameWTLE();
AnsiString GetUserNameATLE();

// The DNS host name; a failure throws the last error.
UnicodeString GetComputerNameW();
// The NetBIOS name; a failure throws the last error.
AnsiString GetComputerNameA();

// USERDNSDOMAIN; false when it is not set.
bool GetDomainName(UnicodeString& name);
UnicodeString GetDomainNameW();

bool IsNT();
bool IsVista();

// The folder of one "User Shell Folders" value (name compared exactly), with %USERPROFILE%
// replaced; empty when there is none. Never throws.
UnicodeString GetUserShellFolderPathW(const WideChar* name);
AnsiString GetUserShellFolderPathA(const AnsiString& name);

// Fills the record (its length set to 64); a failure throws the last error.
void GlobalMemoryStatus(MEMORYSTATUSEX& status);

}  // namespace WIN

namespace BTL {

// Without a final delimiter; empty when the system call fails.
UnicodeString GetCurrentDirectoryW();
// With a final delimiter; empty when the folder is unknown.
UnicodeString GetCurrentPath();
UnicodeString GetWindowsDirectoryW();
UnicodeString GetWindowsPath();
// TEMP, else TMPDIR, else /tmp, with a final delimiter (never the root by accident).
UnicodeString GetWindowsTempPath();
// Full file name of a loaded module (0: the executable), made absolute.
UnicodeString GetModuleFileName2(uintptr_t module);
UnicodeString GetModuleFileNameW(HINSTANCE module);
// The module's folder with a final delimiter; a name without delimiter stays whole.
UnicodeString GetModulePath(HINSTANCE module);

}  // namespace BTL
