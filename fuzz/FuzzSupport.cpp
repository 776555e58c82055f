/*
 * Gives the fuzz targets a private folder on disk, a way to stop on a broken property, and
 * printable forms of byte strings. libFuzzer calls the initializer once, before the first input,
 * and that call makes the folder through WorkDir. Its path stays in one global, which WorkDir
 * returns and the exit handler uses to delete the folder. Fail ends in abort, which runs no exit
 * handlers, so after a failure the folder stays on disk.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace QxFuzz {

namespace {

std::string gWorkDir;

void RemoveWorkDir() {
  std::error_code ec;
  if (!gWorkDir.empty()) std::filesystem::remove_all(gWorkDir, ec);
}

void MakeWorkDir() {
  const char* base = std::getenv("QX_FUZZ_TMP");
  if (!base || !*base) base = std::getenv("TMPDIR");
  if (!base || !*base) base = "/tmp";
  std::string pattern = std::string(base) + "/qx-fuzz-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  gWorkDir = pattern + "/";
  ::setenv("PLATFORM_ROOT", pattern.c_str(), 1);
  std::atexit(RemoveWorkDir);
}

}  // namespace

void Fail(const char* file, int line, const char* what, const std::string& detail) {
  std::fprintf(stderr, "\n%s:%d: property failed: %s\n%s\n", file, line, what, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

std::string Show(const std::string& bytes) {
  std::string r = "\"";
  // Unsigned, so bytes from 0x80 up pass unchanged and UTF-8 stays readable; a newline becomes
  // \x0A.
  for (unsigned char c : bytes) {
    if (c < 32 || c == '"' || c == '\\' || c == 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      r += buf;
    } else {
      r += char(c);
    }
  }
  return r + "\"";
}

std::string Show(const UnicodeString& text) { return Show(text.ToUtf8()); }

const std::string& WorkDir() {
  if (gWorkDir.empty()) MakeWorkDir();
  return gWorkDir;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) Fail(__FILE__, __LINE__, "WriteFile", path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace QxFuzz

// Before the first input: the work folder exists and PLATFORM_ROOT points at it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QxFuzz::WorkDir();
  return 0;
}
