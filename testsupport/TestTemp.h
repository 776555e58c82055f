// Temporary folders and file helpers for tests.
#pragma once

#include <string>

#include "platform/rtl/Rtl_string.h"

namespace QxTest {

// A fresh folder under the system temporary folder, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Absolute path without a trailing delimiter.
  const std::string& path() const { return path_; }
  // Path of a file inside the folder.
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // The same as text, for calls that take UnicodeString.
  System::UnicodeString ufile(const std::string& name) const;
  // The folder as text with a trailing delimiter.
  System::UnicodeString upath() const;

 private:
  std::string path_;
};

// The source tree's root (absolute, no trailing delimiter) and its folder of text
// repository fixtures, whatever path the compiler was given for a test's source.
std::string SourceRoot();
System::UnicodeString TextRepoFixtures();

std::string ReadBytes(const std::string& file);
void WriteBytes(const std::string& file, const std::string& bytes);

}  // namespace QxTest
