// Single files and file names: validity and cleaning of names, cutting names, time stamps
// in names, existence tests, the read-only flag, size, one folder, deleting one file after
// asking, attributes of one file.
//
// The functions that show a message box belong on the user-interface thread.
#pragma once

#include "platform/Platform.h"

namespace BTL {

// Names and validity. Not allowed in a file name: " * / : < > ? \ |
bool IsFileNameCharValid(WideChar c);
// False for a forbidden character, or when the name without extension is a reserved device
// name (AUX, CON, NUL, PRN, COM1..COM9, LPT1..LPT9, compared exactly as written).
bool IsFileNameValid(const UnicodeString& name);
// IsFileNameValid; when false, shows message (escape sequences applied, then formatted
// with the name for its "%s") in an error box first.
bool IsFileNameValidOrMessageBox(const UnicodeString& name, const UnicodeString& message);
// The name with line feeds, carriage returns and the forbidden characters replaced by c.
UnicodeString GetValidFileName(const UnicodeString& name, char c);
// The name part of path; with cutExtension everything from its last "." on is removed too.
UnicodeString ExtractFileName(const UnicodeString& path, bool cutExtension);
// Folder + name + "_yyyy-mm-dd_hh-mm-ss" (local time now) + extension.
UnicodeString FileNameAddDate(const UnicodeString& fileName);

// Tests.
// A file (not a folder) of that name exists; links followed.
bool FileExists(const UnicodeString& fileName);
// FileExists; a missing file with message true shows "kIDS_FileNotFound" (section ids_BTL)
// in an error box.
bool FileExistsEx(const UnicodeString& fileName, bool message);
// Raises Exception ("kIDS_CheckFileExists_FileNotFound" of ids_BTL with the name, an English
// text without a loaded repository) when the file does not exist.
void CheckFileExists(const UnicodeString& fileName);
// A folder or file of exactly that name exists (hidden ones and links too, even a link
// whose target is gone); one final delimiter is ignored.
bool PathExists(const UnicodeString& path);
// A UNC ("\\server", "//server"), extended ("\\?\UNC...") or URL path ("scheme:...").
bool IsNetPath(const UnicodeString& path);
// The entry exists and its read-only attribute is set; false when it cannot be read.
bool FileReadOnly(const UnicodeString& fileName);
// Size in bytes; the file stream's EFOpenError when the file cannot be opened.
Int64 GetFileSize(const UnicodeString& fileName);

// One folder, one file.
bool CreateDirectoryW(const UnicodeString& folder);
// Asks "kIDS_DeleteFileQuestion" (ids_BTL, Yes/No); deletes only on Yes.
bool DeleteFileW(const UnicodeString& fileName);
// Current attributes with attr added / removed; 0 on success, else a Windows error code.
int FileSetAttrOn(const UnicodeString& fileName, int attr);
int FileSetAttrOff(const UnicodeString& fileName, int attr);

// Folder (with a final delimiter) of a program set up by the installer with this id, read
// from its uninstall entry; empty when it cannot be read (the registry error is logged).
UnicodeString AppRegInstalledPath(const UnicodeString& installerId);
bool AppIsInstalled(const UnicodeString& installerId);

}  // namespace BTL
