#include "system/win/Btl_log.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/rtl/Rtl_processcache.h"
#include "system/Btl_pathnames.h"

namespace BTL {

namespace {

// Beside the program unless set; set or not, per installation (see Rtl_processcache.h).
struct LogFile {
  std::mutex lock;
  System::ProcessCaches::TCached<UnicodeString> file;
  const UnicodeString& Name() {
    return file.Get([] { return GetApplicationPath() + u"Log.txt"; });
  }
};

LogFile& TheLog() {
  static LogFile log;
  return log;
}

}  // namespace

void SetLogFile(const UnicodeString& file) {
  LogFile& log = TheLog();
  std::lock_guard<std::mutex> g(log.lock);
  log.file.Set(file);
}

UnicodeString GetLogFile() {
  LogFile& log = TheLog();
  std::lock_guard<std::mutex> g(log.lock);
  return log.Name();
}

void Log(const UnicodeString& text) {
  try {
    LogFile& log = TheLog();
    std::lock_guard<std::mutex> g(log.lock);  // one line at a time, never interleaved
    const UnicodeString name = log.Name();
    if (name.IsEmpty()) return;
    FILE* f = std::fopen(System::Detail::NativePath(name).c_str(), "ab");
    if (!f) return;
    AnsiString line = AnsiString(text) + "\r\n";
    std::fwrite(line.c_str(), 1, size_t(line.Length()), f);
    std::fflush(f);
    std::fclose(f);
  } catch (...) {
  }
}

}  // namespace BTL
