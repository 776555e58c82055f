#include "base/Utl_logstream.h"

#include <iostream>
#include <memory>

#include "platform/rtl/Rtl_processcache.h"
#include "system/Btl_pathnames.h"

namespace UTL {

using System::AnsiString;
using System::UnicodeString;

namespace {

struct LogState {
  UnicodeString fileName;
  bool logging = true;
  bool firstUse = true;
  std::unique_ptr<std::ofstream> stream;
  uint64_t generation = 0;
};

// Made on first use, destroyed (flushing and closing the file) at exit. Per installation:
// when the process caches are dropped the file is closed and the next use starts afresh.
LogState& State() {
  static LogState state;
  const uint64_t now = System::ProcessCaches::Generation();
  if (state.generation != now) {
    state = LogState();
    state.generation = now;
  }
  return state;
}

std::string SystemName(const UnicodeString& fileName) { return System::Detail::NativePath(fileName); }

}  // namespace

void set_log_file(UnicodeString fileName) { State().fileName = std::move(fileName); }

void set_logging(bool on) { State().logging = on; }

std::ofstream* get_log_stream() {
  LogState& state = State();
  if (!state.logging) return nullptr;
  if (!state.stream) {
    if (state.fileName.IsEmpty()) state.fileName = BTL::GetLogPath() + u"Log.txt";
    state.stream = std::make_unique<std::ofstream>(SystemName(state.fileName), std::ios_base::out | std::ios_base::app);
  }
  if (state.firstUse) {
    const AnsiString now(System::Sysutils::DateTimeToStr(System::Sysutils::Now()));
    *state.stream << "\r\n" << now.c_str() << " ----------------------------------------------------\r\n" << std::flush;
    state.firstUse = false;
  }
  return state.stream.get();
}

// ---------------------------------------------------------------------------
CCoutToFile::CCoutToFile(const char* fileName, bool redirect) : fSaved(std::cout.rdbuf()) {
  if (!fileName) return;
  fFile.open(SystemName(UnicodeString(fileName)), std::ios_base::out | std::ios_base::trunc);
  if (redirect) {
    std::cout.rdbuf(fFile.rdbuf());  // also clears std::cout's error state
    fRedirected = true;
  }
}

CCoutToFile::~CCoutToFile() {
  if (fRedirected) std::cout.rdbuf(fSaved);
}

}  // namespace UTL
