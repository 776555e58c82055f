// Shell special folders by CSIDL number.
//
// With PLATFORM_ROOT set (tests, demos) every folder lies in that tree:
//   5 Documents -> $PLATFORM_ROOT/Users/Documents
//   35 common application data -> $PLATFORM_ROOT/ProgramData
//   38 program files -> $PLATFORM_ROOT/Program Files
//   46 common documents -> $PLATFORM_ROOT/Users/Public/Documents
// Otherwise the XDG places: 5 the user's documents folder (XDG_DOCUMENTS_DIR, else its
// line in $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Documents), 35 the first folder of
// XDG_DATA_DIRS (/usr/local/share), 38 /opt, 46 XDG_PUBLICSHARE_DIR (the same way, else
// ~/Public). The folders are named, not created.
#pragma once

#include "platform/win/Win_types.h"

constexpr int CSIDL_PERSONAL = 5;
constexpr int CSIDL_COMMON_APPDATA = 35;
constexpr int CSIDL_PROGRAM_FILES = 38;
constexpr int CSIDL_COMMON_DOCUMENTS = 46;

// An item list of one folder; made by SHGetSpecialFolderLocation, freed by ILFree.
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;

// S_OK and *list set; E_INVALIDARG and *list null for a number the platform does not know.
PLATFORM_API HRESULT SHGetSpecialFolderLocation(HWND owner, int csidl, LPITEMIDLIST* list);
// Copies the folder (no final delimiter) into path, which holds MAX_PATH characters; FALSE
// (path empty) for a null list or a folder that does not fit.
PLATFORM_API BOOL SHGetPathFromIDListW(LPCITEMIDLIST list, LPWSTR path);
PLATFORM_API void ILFree(LPITEMIDLIST list);
