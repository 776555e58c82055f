// Path texts and the product's folders.
//
// Path texts: input accepts "\" and "/" as delimiters; folders are written with PathDelim.
//
// Folders: every folder function returns an absolute folder ending with the delimiter,
// computed at its first call and kept for the life of the process (unless noted). Two
// anchors: the folder of the running program (Application->ExeName()) and the user data
// folder (from Application.ini, else under the shell's common documents, else
// root + "UserData/"). The folders that hold user-written files are created (with their
// parents) when they are computed; a failed creation is ignored. Meant for the
// user-interface thread: the caches take no locks.
//
// The environment variable PLATFORM_ROOT, when set and not empty, is the installation root
// in place of the folder above the program's folder, so tests and demos run in a tree of
// their own.
#pragma once

#include "base/Btl_str_stringpairs.h"
#include "platform/Platform.h"

namespace BTL {

// ---------------------------------------------------------------------------
// Path texts.
// path + PathDelim unless it is empty or already ends with "\" or "/".
UnicodeString AddPathDelimiter(const UnicodeString& path);
// path without one final "\" or "/".
UnicodeString DelPathDelimiter(const UnicodeString& path);
// The absolute form (relative to the current folder, "." and ".." resolved) of a path with
// a folder part; a bare file name and an empty text come back unchanged.
UnicodeString GetFullPath(const UnicodeString& path);
// The folder part up to and including its last delimiter, made absolute; empty for a name
// without folder part.
UnicodeString ExtractFilePath(const UnicodeString& path);
// The last count components of the absolute path, each followed by PathDelim; the root of
// an absolute path counts as one (empty) component, so a count larger than the number of
// folders gives the whole path with its leading delimiter. Empty for count <= 0.
UnicodeString GetEndSubPath(const UnicodeString& path, int count);

// ---------------------------------------------------------------------------
// Anchors.
UnicodeString GetApplicationPath();
UnicodeString GetBinPath();
// PLATFORM_ROOT when set, else the folder above the application folder.
UnicodeString GetRootPath();
// The user data folder: Application.ini's UserDataPath when that folder exists; else the
// shell folder UserDataLocation (0: common documents) + UserDataSubPath (empty:
// "TAVERO/" + the root folder's name) when that exists; else root + "UserData/". Not created.
UnicodeString GetUserDataPath();
// The same rule for the given values, computed on each call.
UnicodeString GetUserDataPathOf(const UnicodeString& userDataPath, int userDataLocation,
                                const UnicodeString& userDataSubPath);
// GetUserDataPath() + sub (no delimiter added), created on every call.
UnicodeString GetUserDataPath(const UnicodeString& sub);

// ---------------------------------------------------------------------------
// Program folders (not created).
UnicodeString GetHelpPath();       // application + "Help/"
UnicodeString GetAddInsPath();     // root + "AddIns/"
UnicodeString GetUserRightsManagerAddInPath();  // root + "UserRightsManager/"
UnicodeString GetPrintingAddInsPath();          // root + "PrintingAddIns/"
UnicodeString GetPluginsPath();                 // root + "Plugins/"
// root + "ProgramData/" when it exists, else GetFallbackProgramDataPath().
UnicodeString GetProgramDataPath();
// The program data folder of an installation without root + "ProgramData/": the common
// application data folder + "TAVERO/".
UnicodeString GetFallbackProgramDataPath();
UnicodeString GetProductPath();        // program data + "Product/"
UnicodeString GetProgramIDSPath();     // program data + "IDS/"
UnicodeString GetProgramIniPath();     // program data + "Ini/"
UnicodeString GetProgramStylesPath();  // program data + "Styles/"
UnicodeString GetIconsPath();          // program data + "Icons/"
// The database definitions of the user's language (Language.ini): "de", "ger" and "German"
// give program data + "DBDef/"; "en", "en_GB" and "Englisch" "DBDef_ENG/"; any other
// language "DBDef_" + its upper-case three-letter code + "/".
UnicodeString GetProgramDBDefPath();
// The same folder + name + "/" (the language is read at the first call of this form).
UnicodeString GetProgramDBDefPath(const UnicodeString& name);
// Common documents + "TAVERO/TestData/" when it exists, else root + "TestData/".
UnicodeString GetTestDataPath();
// The shell's program files folder; asked on every call.
UnicodeString GetProgramFilesPath();

// ---------------------------------------------------------------------------
// User folders (created when computed unless noted).
UnicodeString GetUserIniPath();          // user data + "Ini/"
UnicodeString GetUserFRPath();           // user data + "FR/", not created
UnicodeString GetUserI18NPath();         // user data + "I18N/"
UnicodeString GetUserSisulizerPath();    // user data + "Sisulizer/"
UnicodeString GetUserFilterPath();       // user data + "Filter/"
UnicodeString GetUserDBColumnsPath();    // user data + "Columns/"
UnicodeString GetUserDBColumnsPath(const UnicodeString& name);  // columns + name + "/"
UnicodeString GetUserFormIniPath();      // user data + "FormIni/"
UnicodeString GetUserDBGridPath();       // user data + "Grd/"
UnicodeString GetUserAddInDataPath();    // user data + "AddIns/"
UnicodeString GetLogPath();              // user data + "Log/"
UnicodeString GetProfilerPath();         // user data + "Profiler/"
UnicodeString GetUserDBPath();           // user data + "DB/", not created
UnicodeString GetCustomDBDefPath(const UnicodeString& name);    // user DB + name + "/CustDBDef/"
UnicodeString GetCustomFormDefPath(const UnicodeString& name);  // user DB + name + "/CustFormDef/"
// user DB + "SchemaCache_" + name (no delimiter added), created on every call.
UnicodeString GetDBSchemaCacheDir(const UnicodeString& name);
UnicodeString GetTempPathW();            // user data + "Temp/"
AnsiString GetTempPathA();               // the same folder as an 8-bit text
UnicodeString GetExportPath();           // temp + "Export/"
UnicodeString GetTempUnitTestPath();     // temp + "UnitTest/"
UnicodeString GetReplicationTempPath();  // temp + "Replica/"

// The replication folder: the one set, else user data + "Replication/" (created when the
// default is taken).
UnicodeString GetReplicationPath();
// Trims the path and adds a final delimiter unless it is empty; creates nothing. An empty
// path makes the next GetReplicationPath fall back to its default.
void SetReplicationPath(const UnicodeString& path);
// Replication folder + name (no delimiter added), created on every call.
UnicodeString GetReplicationDir(const UnicodeString& name);
// GetReplicationDir(name) with a final delimiter, created on every call.
UnicodeString GetReplicationPath(const UnicodeString& name);
UnicodeString GetReplicationTemp2Path();  // GetReplicationPath("Temp")

// ---------------------------------------------------------------------------
// Path macros.
// "%Root", "%Bin", "%AddIns", "%ProgramData", "%TestData", "%UserData", "%Temp" with their
// folders, in this order.
void AddDefaultPathMacrosTo(CStringPairs& pairs);
// The seven, then "%DATA" (user data), "%PDATA" (program data), "%TDATA" (test data).
void AddDefaultPathMacrosTo2(CStringPairs& pairs);
// The first occurrence of the first of the ten macros that occurs is replaced by its
// folder without the final delimiter; one macro per call.
UnicodeString ReplaceMacroToPath(const UnicodeString& text);
// A path that starts with one of the seven folders (compared exactly, "\" and "/" alike)
// followed by a delimiter or the end has that folder replaced by its macro; the first
// folder in the list order that fits wins. Anything else comes back unchanged.
UnicodeString ReplacePathToMacro(const UnicodeString& text);

}  // namespace BTL
