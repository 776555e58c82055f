// A temporary installation for tests of the product folders: <tmp>/Suite with the program
// in Suite/Bin. With redirect, PLATFORM_ROOT names Suite (and the shell folders lie in it);
// without, the root comes from the program's folder and HOME and the XDG variables point
// into the temporary folder. The environment and the program name are restored at the end.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/Vcl_application.h"
#include "testsupport/TestTemp.h"

namespace QxTest {

class InstallTree {
 public:
  explicit InstallTree(bool redirect = true) {
    for (const char* n : {"PLATFORM_ROOT", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_DOCUMENTS_DIR",
                          "XDG_PUBLICSHARE_DIR"}) {
      const char* v = std::getenv(n);
      saved_.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(n);
    }
    root_ = tmp_.file("Suite");
    MakeDir("Suite/Bin");
    if (redirect) {
      setenv("PLATFORM_ROOT", root_.c_str(), 1);
    } else {
      setenv("HOME", tmp_.path().c_str(), 1);
      setenv("XDG_CONFIG_HOME", tmp_.file("config").c_str(), 1);
      setenv("XDG_DATA_DIRS", tmp_.file("share").c_str(), 1);
    }
    exe_ = Vcl::Forms::Application->ExeName();
    Vcl::Forms::Application->SetExeName(Unicode(root_ + "/Bin/host"));
  }
  ~InstallTree() {
    Vcl::Forms::Application->SetExeName(exe_);
    for (auto& [n, v] : saved_) {
      if (v) setenv(n.c_str(), v->c_str(), 1);
      else unsetenv(n.c_str());
    }
  }
  InstallTree(const InstallTree&) = delete;
  InstallTree& operator=(const InstallTree&) = delete;

  // <tmp>/Suite, without a final delimiter.
  const std::string& root() const { return root_; }
  // A path below the root (relative = "" gives the root with its delimiter).
  System::UnicodeString U(const std::string& relative) const { return Unicode(root_ + "/" + relative); }
  const TempDir& tmp() const { return tmp_; }
  // Creates the folder (and its parents) below the temporary folder.
  void MakeDir(const std::string& relative) const {
    std::string path = tmp_.path();
    size_t start = 0;
    while (start <= relative.size()) {
      size_t end = relative.find('/', start);
      if (end == std::string::npos) end = relative.size();
      path += '/';
      path.append(relative, start, end - start);
      ::mkdir(path.c_str(), 0755);
      start = end + 1;
    }
  }
  // Writes a file below the temporary folder, making its folders.
  void Write(const std::string& relative, const std::string& bytes) const {
    size_t slash = relative.rfind('/');
    if (slash != std::string::npos) MakeDir(relative.substr(0, slash));
    WriteBytes(tmp_.file(relative), bytes);
  }
  static System::UnicodeString Unicode(const std::string& s) {
    return System::UnicodeString(System::UTF8String(s.c_str()));
  }

 private:
  TempDir tmp_;
  std::string root_;
  System::UnicodeString exe_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace QxTest
