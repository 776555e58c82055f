/*
 * Gives tests a private folder and whole-file reads and writes in binary mode, so that line
 * endings and zero bytes pass unchanged. Paths are kept as UTF-8 std::string and converted to
 * UnicodeString on request.
 */
#include "testsupport/TestTemp.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace QxTest {

TempDir::TempDir() {
  std::string base = std::filesystem::temp_directory_path().string() + "/qxtest-XXXXXX";
  // mkdtemp replaces the six X characters in place, so base holds the real folder name afterwards.
  if (!mkdtemp(base.data())) throw std::runtime_error("mkdtemp failed");
  path_ = base;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, which matters inside a destructor.
  std::filesystem::remove_all(path_, ec);
}

System::UnicodeString TempDir::ufile(const std::string& name) const {
  return System::UnicodeString(System::UTF8String(file(name).c_str()));
}

System::UnicodeString TempDir::upath() const {
  return System::UnicodeString(System::UTF8String((path_ + "/").c_str()));
}

std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string SourceRoot() { return QX_SOURCE_ROOT; }

System::UnicodeString TextRepoFixtures() {
  return System::UnicodeString(System::UTF8String((SourceRoot() + "/data/textrepo").c_str()));
}

}  // namespace QxTest
