// Whole folders and folder trees: creating folder chains, deleting files and trees,
// copying and moving, listing and searching files by mask or name, attributes of a tree.
//
// Walks never descend through a link to a folder: a link is an entry of its own (deleted,
// skipped or copied as what it points to, as each function says), so a tree operation
// never reaches outside the tree and never loops. An empty folder text or the root names no
// tree: nothing is walked, changed or deleted. Run on the user-interface thread.
#pragma once

#include "platform/Platform.h"

class TProgressDLG;

namespace BTL {

// Creates every missing level of path; true when all of them exist at the end.
bool CreatePath(const UnicodeString& path);
// Creates root (when given and missing), then each level of subPath below it; subPath is
// joined to root as it stands, so root should end with a delimiter.
bool CreatePath(const UnicodeString& root, const UnicodeString& subPath);
// Deletes the files of folder that match mask, hidden and read-only ones included; true
// when every deletion succeeded or there was nothing to delete.
bool DeleteAllFiles(const UnicodeString& folder, const UnicodeString& mask);
// Deletes the tree; true when the folder itself could be removed. Links in it are deleted
// as links.
bool DeleteFolder(const UnicodeString& folder);
bool RemovePath(const UnicodeString& folder);

// Copies the tree of source into target (both with a final delimiter): every subfolder is
// recreated, files are overwritten (unless read-only), failed copies are skipped; links to
// files are copied as files, links to folders are skipped; a target inside the source is
// not copied into itself. True when every folder and file could be made; a failure does
// not stop the others. With a dialog: the target folder as its second text, one step per
// file.
bool CopyPathExt(const UnicodeString& source, const UnicodeString& target, TProgressDLG* dialog);
bool CopyPath(const UnicodeString& source, const UnicodeString& target);
// CopyPathExt under the library's progress dialog (no Cancel) with message (empty: the
// text "kIDS_CopyFolderMsg") over as many steps as the source tree has entries.
bool CopyPathProgressed(const UnicodeString& source, const UnicodeString& target, const UnicodeString& message);
// Moves every file of the source tree directly into target (the tree is flattened).
// Returns the number of files found; -1 when source is empty or missing or target empty;
// -2 at the first failed move, or with raise the Windows error of it as an exception.
int MoveFiles(UnicodeString source, UnicodeString target, bool raise);
// Creates target's parent folder when missing, then moves source to target.
bool MoveDir(const UnicodeString& source, const UnicodeString& target);
// MoveDir of both texts without their last character (their final delimiter).
bool MovePath(const UnicodeString& source, const UnicodeString& target);

// The number of entries of folder (with a final delimiter) + "*.*", hidden ones included.
// Without recursion every entry counts, "." and ".." and folders included; with recursion
// a folder counts the entries of its own tree instead, and "." and ".." count nothing. A
// link to a folder counts as one entry and is never entered. Shows the hourglass cursor
// meanwhile. 0 for an empty text or the root.
int CountFiles(const UnicodeString& folder, bool recursive);

// Appends the names of the entries that FindFirst finds for pattern and attr (clears the
// list first when asked); true when the list grew.
bool FindFiles(const UnicodeString& pattern, int attr, TStringList* list, bool clear);
bool FindFiles(const UnicodeString& pattern, TStringList* list, bool clear);
// Clears the list, then adds the names of the entries in folder that match mask, in listing
// order, leaving out folders (hidden and read-only files are listed); true when the list is
// not empty.
bool GetFiles(const UnicodeString& folder, const UnicodeString& mask, TStringList* list);
// Depth-first search of the tree of folder (no final delimiter) for a file of that name
// (compared exactly); found receives the folder that holds it.
bool SearchDirForFile(const UnicodeString& folder, const UnicodeString& fileName, UnicodeString& found);
// The same; with a dialog each folder searched is its second text, and it steps once per
// entry compared and per subfolder searched.
bool SearchDirForFileExt(const UnicodeString& folder, const UnicodeString& fileName, UnicodeString& found,
                         TProgressDLG* dialog);
// Appends the full paths of the files of the tree that match mask, hidden files left out:
// the folder's own first, then those of its subfolders depth first. True when the list
// grew.
bool SearchDirForFiles(const UnicodeString& folder, const UnicodeString& mask, TStringList* list);
// The same; with a dialog each folder searched is its second text, and it steps once per
// path a folder takes over from its subfolders.
bool SearchDirForFilesExt(const UnicodeString& folder, const UnicodeString& mask, TStringList* list,
                          TProgressDLG* dialog);
// SearchDirForFilesExt under the library's progress dialog (no Cancel) with message (empty:
// the text "kIDS_SearchFolderMsg") over as many steps as the tree has entries.
bool SearchDirForFilesProgressed(const UnicodeString& folder, const UnicodeString& mask, TStringList* list,
                                 const UnicodeString& message);

// Adds (on) or removes the attributes of every file of the tree of folder (no final
// delimiter); folders keep theirs, links are left alone. Makes folder the current folder
// and leaves it so; lets the message loop run once per entry. The result of the last
// change or subtree (0 for success), or the listing's error when folder cannot be listed.
int DirSetAttr(const UnicodeString& folder, int attr, bool on);
int DirSetAttrOn(const UnicodeString& folder, int attr);
int DirSetAttrOff(const UnicodeString& folder, int attr);

}  // namespace BTL
