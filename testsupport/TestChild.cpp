#include "testsupport/TestChild.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace QxTest {

namespace {

std::string SleepProgram() {
  for (const char* p : {"/usr/bin/sleep", "/bin/sleep"})
    if (std::filesystem::exists(p)) return p;
  throw std::runtime_error("no sleep program");
}

}  // namespace

ChildProcess::ChildProcess(const TempDir& folder, const std::string& name) : path_(folder.file(name)) {
  if (!std::filesystem::exists(path_)) std::filesystem::copy_file(SleepProgram(), path_);
  char* argv[] = {const_cast<char*>(path_.c_str()), const_cast<char*>("600"), nullptr};
  int rc = ::posix_spawn(&pid_, path_.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) throw std::runtime_error("cannot start " + path_);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
}

int ChildProcess::Wait() {
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return status;
}

}  // namespace QxTest
