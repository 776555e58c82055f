// The process-wide diagnostic log: one 8-bit file stream, opened for appending on first
// use. Callers write their own lines; nothing is added to them but the separator line
// written once per process when the log is first used. Also a guard that sends the
// standard output into a file for one scope. Unguarded process state: one thread only.
#pragma once

#include <fstream>
#include <streambuf>

#include "platform/Platform.h"

namespace UTL {

// Takes effect only while the log stream has not been made yet. Empty: the log folder +
// "Log.txt".
void set_log_file(System::UnicodeString fileName);
void set_logging(bool on);
// Null while logging is off. Otherwise the log stream, made on the first call (in the
// failed state when the file cannot be opened, so writes are dropped) and kept for the
// life of the process.
std::ofstream* get_log_stream();

// Sends std::cout into a file while the guard lives. The file is always created (emptied);
// std::cout is switched only when the name is not null and redirect is true. A file that
// cannot be opened swallows what is written during the guard's life.
class CCoutToFile {
 public:
  CCoutToFile(const char* fileName, bool redirect);
  ~CCoutToFile();
  CCoutToFile(const CCoutToFile&) = delete;
  CCoutToFile& operator=(const CCoutToFile&) = delete;

 private:
  std::streambuf* fSaved;
  std::ofstream fFile;
  bool fRedirected = false;
};

}  // namespace UTL
