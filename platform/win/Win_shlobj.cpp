/*
 * Maps CSIDL numbers to folder paths and passes them out as item lists. SHGetSpecialFolderLocation
 * asks FolderOf for a UTF-8 path, converts it to UTF-16 and allocates the list;
 * SHGetPathFromIDListW copies the text out, and ILFree deletes the list. The environment is read
 * again on each lookup, so a changed variable takes effect at once.
 */
#include "platform/win/Win_shlobj.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/rtl/Rtl_string.h"

// Holds the whole path as text; callers see just the forward declaration in the header.
struct ITEMIDLIST {
  std::u16string path;
};

namespace {

// An unset variable and an empty one both give an empty text, so callers treat them alike.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string Home() {
  std::string h = Env("HOME");
  return h.empty() ? std::string("/tmp") : h;
}

// Keeps a lone "/" as the root; "/srv/share/" becomes "/srv/share".
std::string StripSlashes(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// XDG user folder: the variable, else its line in user-dirs.dirs
// (NAME="$HOME/Folder" or NAME="/abs"), else ~/fallback.
std::string XdgUserDir(const char* name, const char* fallback) {
  std::string v = Env(name);
  if (!v.empty()) return StripSlashes(v);
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty()) config = Home() + "/.config";
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  const std::string prefix = std::string(name) + "=";
  while (std::getline(in, line)) {
    // Comments and other variables fail this prefix test, as the prefix includes the "=".
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    std::string value = line.substr(prefix.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // With HOME=/home/u, "$HOME/Docs" becomes "/home/u/Docs".
    if (value.compare(0, 5, "$HOME") == 0) value = Home() + value.substr(5);
    // A relative or empty value is passed over and the search goes on, down to the fallback.
    if (!value.empty() && value.front() == '/') return StripSlashes(value);
  }
  return Home() + "/" + fallback;
}

std::string FirstDataDir() {
  std::string dirs = Env("XDG_DATA_DIRS");
  // Without a colon, find gives npos and substr takes the whole text.
  std::string first = dirs.substr(0, dirs.find(':'));
  return first.empty() ? std::string("/usr/local/share") : StripSlashes(first);
}

// The folder of a CSIDL number; empty for an unknown number.
std::string FolderOf(int csidl) {
  // PLATFORM_ROOT redirects the whole installation (tests and demos run in a temporary tree).
  std::string root = StripSlashes(Env("PLATFORM_ROOT"));
  if (!root.empty()) {
    // An empty root avoids a doubled slash: "/" gives "/ProgramData", not "//ProgramData".
    if (root == "/") root.clear();
    switch (csidl) {
      case CSIDL_PERSONAL: return root + "/Users/Documents";
      case CSIDL_COMMON_APPDATA: return root + "/ProgramData";
      case CSIDL_PROGRAM_FILES: return root + "/Program Files";
      case CSIDL_COMMON_DOCUMENTS: return root + "/Users/Public/Documents";
      default: return std::string();
    }
  }
  switch (csidl) {
    case CSIDL_PERSONAL: return XdgUserDir("XDG_DOCUMENTS_DIR", "Documents");
    case CSIDL_COMMON_APPDATA: return FirstDataDir();
    case CSIDL_PROGRAM_FILES: return "/opt";
    case CSIDL_COMMON_DOCUMENTS: return XdgUserDir("XDG_PUBLICSHARE_DIR", "Public");
    default: return std::string();
  }
}

}  // namespace

HRESULT SHGetSpecialFolderLocation(HWND, int csidl, LPITEMIDLIST* list) {
  if (!list) return E_INVALIDARG;
  *list = nullptr;
  std::string folder = FolderOf(csidl);
  if (folder.empty()) return E_INVALIDARG;
  *list = new ITEMIDLIST{System::CodePage::Utf8ToUtf16(folder)};
  return S_OK;
}

BOOL SHGetPathFromIDListW(LPCITEMIDLIST list, LPWSTR path) {
  if (!path) return FALSE;
  path[0] = 0;
  // A size of MAX_PATH is refused too, because the final NUL needs a place.
  if (!list || list->path.empty() || list->path.size() >= MAX_PATH) return FALSE;
  list->path.copy(path, list->path.size());
  path[list->path.size()] = 0;
  return TRUE;
}

void ILFree(LPITEMIDLIST list) { delete list; }
