#include "system/win/Btl_log.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "system/Btl_pathnames.h"

namespace BTL {

namespace {

struct LogFile {
  std::mutex lock;
  UnicodeString name = GetApplicationPath() + u"Log.txt";
};

LogFile& TheLog() {
  static LogFile log;
  return log;
}

}  // namespace

void SetLogFile(const UnicodeString& file) {
  LogFile& log = TheLog();
  std::lock_guard<std::mutex> g(log.lock);
  log.name = file;
}

UnicodeString GetLogFile() {
  LogFile& log = TheLog();
  std::lock_guard<std::mutex> g(log.lock);
  return log.name;
}

void Log(const UnicodeString& text) {
  try {
    LogFile& log = TheLog();
    std::lock_guard<std::mutex> g(log.lock);  // one line at a time, never interleaved
    if (log.name.IsEmpty()) return;
    FILE* f = std::fopen(System::Detail::NativePath(log.name).c_str(), "ab");
    if (!f) return;
    AnsiString line = AnsiString(text) + "\r\n";
    std::fwrite(line.c_str(), 1, size_t(line.Length()), f);
    std::fflush(f);
    std::fclose(f);
  } catch (...) {
  }
}

}  // namespace BTL
