// A child process for tests that look at the process list: a copy of the system's sleep
// program under a name of the test's choosing, started in the background and killed (and
// waited for) when the object goes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "testsupport/TestTemp.h"

namespace QxTest {

class ChildProcess {
 public:
  // Copies sleep to folder/name (once per name) and starts it.
  ChildProcess(const TempDir& folder, const std::string& name);
  // Starts the program with the arguments, the environment with `env` ("NAME=value") added.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& env);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The executable's absolute path.
  const std::string& path() const { return path_; }
  // Waits for the end and returns the wait status (the child is then gone).
  int Wait();

 private:
  std::string path_;
  pid_t pid_ = -1;
};

}  // namespace QxTest
