#include "platform/vcl/Vcl_application.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <string>

#include "platform/rtl/Rtl_thread.h"

namespace Vcl::Forms {

namespace {

const std::thread::id kMainThread = std::this_thread::get_id();
const uint32_t kMainThreadTid = uint32_t(syscall(SYS_gettid));

UnicodeString NameWithoutExt(const UnicodeString& path) {
  int slash = path.LastDelimiter(u"/\\");
  UnicodeString name = path.SubString(slash + 1, path.Length());
  int dot = name.LastDelimiter(u".");
  return dot > 1 ? name.SubString(1, dot - 1) : name;
}

TApplication* CreateDefault() {
  static TApplication app;
  return &app;
}

}  // namespace

UnicodeString RunningExecutable() {
  std::string buf(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return UnicodeString();
  buf.resize(size_t(n));
  return UnicodeString(System::UTF8String(buf.c_str()));
}

TApplication::TApplication() : exeName_(RunningExecutable()), title_(NameWithoutExt(exeName_)) {}

TApplication::~TApplication() {
  if (Application == this) Application = nullptr;
}

void TApplication::ProcessMessages() {
  System::Classes::CheckSynchronize();
  CurrentUiDriver()->ProcessMessages();
}

int TApplication::MessageBox(const UnicodeString& text, const UnicodeString& caption, int flags) {
  return CurrentUiDriver()->MessageBox(text, caption.IsEmpty() ? title_ : caption, flags);
}

TApplication* Application = CreateDefault();

std::thread::id MainThreadID() { return kMainThread; }
uint32_t MainThreadTid() { return kMainThreadTid; }
bool IsMainThread() { return std::this_thread::get_id() == kMainThread; }

}  // namespace Vcl::Forms
