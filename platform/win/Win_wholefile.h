#pragma once
// Whole-file reads and atomic replacement, shared by the profile engine and TIniFile.
// Internal to the platform library (not exported).

#include <sys/stat.h>

#include <string>

namespace Win::Detail {

std::string FolderOf(const std::string& path);

// The file a link (or a chain of links, dangling or not) finally names; st is its state
// when it exists.
std::string FollowLinks(std::string path, bool& exists, struct stat& st);

// The whole content of a file that is not a folder; st is its state. On failure errno tells
// why (EISDIR for a folder).
bool ReadWholeFile(const std::string& path, std::string& bytes, struct stat& st);

struct ReplaceResult {
  int error = 0;            // errno of the failure, 0 on success
  bool tempOpened = false;  // false: the temporary file could not be created
  explicit operator bool() const { return error == 0; }
};

// Replaces the content of path (links already followed): the bytes go to a temporary file
// beside it, "<name>.tmp-XXXXXX", which is renamed over it, so the file is always the old or
// the new one and a failure leaves the old. When exists, the file keeps st's mode and owner;
// a new one gets the mode a plain create gives. No fsync: a power loss can lose the last write.
ReplaceResult ReplaceWholeFile(const std::string& path, bool exists, const struct stat& st,
                               const std::string& bytes);

}  // namespace Win::Detail
