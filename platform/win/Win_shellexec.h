// Shell execution over the desktop's opener (xdg-open) and finding the program of a document.
//
// ShellExecuteW: an address with a scheme ("http:", "https:", "mailto:", "file:", ...) and the
// verbs null, "open" and "explore" on an existing file or folder go to the opener as
// {"xdg-open", file}; "open" (or no verb) on an executable file runs that program with the
// parameters split by the Windows rules, in folder when given; "print" hands the file to
// {"lp", file}. No shell ever sees a text. Results above 32 are success (42); errors are the
// Windows codes: 2 missing file, 3 missing folder part, 31 unknown verb or no program to
// hand the file to. Tests install a recorder in place of the spawn.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/Win_createprocess.h"
#include "platform/win/Win_types.h"

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_OOM = 8;
constexpr int SE_ERR_NOASSOC = 31;

PLATFORM_API HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder,
                                     INT show);
// The program that opens the document: the file itself when it is executable, else the
// opener's path. Result holds MAX_PATH characters: 42, or 2 (no such file), 31 (no opener),
// 8 (the path does not fit).
PLATFORM_API HINSTANCE FindExecutableW(LPCWSTR file, LPCWSTR folder, LPWSTR result);

namespace Win {

// The argument vector (argv[0] = program) and working folder (empty = the caller's) of one
// launch. Returns whether the program started.
using ShellLauncher = std::function<bool(const std::vector<std::u16string>& argv, const std::u16string& folder)>;
// Replaces the spawn (null restores it). Returns the previous launcher.
PLATFORM_API ShellLauncher SetShellLauncher(ShellLauncher launcher);

}  // namespace Win
