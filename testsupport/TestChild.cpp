/*
 * Starts child processes with posix_spawn and ties each one to the life of its object. Both
 * constructors leave the process id in pid_, and a value above zero means a child that has yet to
 * be waited for. Wait collects the child and sets pid_ back to -1, so the destructor then neither
 * kills nor waits a second time.
 */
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
  // copy_file throws when the target exists, so a second child of the same name reuses the first
  // copy.
  if (!std::filesystem::exists(path_)) std::filesystem::copy_file(SleepProgram(), path_);
  char* argv[] = {const_cast<char*>(path_.c_str()), const_cast<char*>("600"), nullptr};
  int rc = ::posix_spawn(&pid_, path_.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) throw std::runtime_error("cannot start " + path_);
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& env)
    : path_(program) {
  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers are taken once argStore is complete, since a growing vector would move its
  // strings and leave them dangling.
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    bool replaced = false;
    // The compared prefix includes the equals sign: "PATH=/x" drops an inherited "PATH=/bin" but
    // keeps "PATHEXT=1".
    for (const auto& n : env) replaced = replaced || v.rfind(n.substr(0, n.find('=') + 1), 0) == 0;
    if (!replaced) envStore.push_back(v);
  }
  envStore.insert(envStore.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  int rc = ::posix_spawn(&pid_, path_.c_str(), nullptr, nullptr, argv.data(), envp.data());
  if (rc != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + path_);
  }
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
