#include "testsupport/TesterSim.h"

#include "platform/rtl/Rtl_clock.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace QxTest {

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::string TesterSim::Program() {
  const char* env = std::getenv("QX_TESTER_SIM");
  // A variable that is set but empty counts as not set.
  if (env && *env) return env;
#ifdef QX_TESTER_SIM
  return QX_TESTER_SIM;
#else
  throw std::runtime_error("tester-sim is not known to this build");
#endif
}

std::string TesterSim::Fixture(const std::string& name) { return SourceRoot() + "/tools/tester-sim/fixtures/" + name; }

TesterSim::TesterSim(const std::vector<std::string>& options, int comNumber, const std::string& type) {
  link_ = dir_.file("ttyTester");
  std::vector<std::string> args = {Program(),
                                   "--parent", std::to_string(::getpid()),
                                   "--link", link_,
                                   "--record", dir_.file("received.txt"),
                                   "--write-out", dir_.file("database_written.xml"),
                                   "--sequences-out", dir_.file("sequences_written.xml"),
                                   "--list-out", dir_.file("list24.txt"),
                                   "--database", Fixture("database_q724.xml"),
                                   "--sequences", Fixture("sequences.xml"),
                                   "--language", Fixture("language.xml")};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The sim's time runs as fast as this process's (pacing, waits).
  std::vector<std::string> env = {"PLATFORM_TIME_SCALE=" + std::to_string(System::Clock::TimeScale())};
  // The inherited time scale is left out, so the environment holds just the one entry made above.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("PLATFORM_TIME_SCALE=", 0) != 0) env.push_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int out[2];
  // With O_CLOEXEC both pipe ends close in the child at exec, while the duplicate on standard
  // output stays open. The parent closes its own write end after the spawn; otherwise a sim that
  // dies early would never show up as end of file in the loop below.
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  int rc = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (rc != 0) {
    ::close(out[0]);
    pid_ = -1;
    throw std::runtime_error("cannot start " + args[0]);
  }
  // The sim prints the slave's path once the pty and the link are ready.
  std::string line;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd p{out[0], POLLIN, 0};
    // The short timeout brings the loop back to its 10 second deadline even when the sim prints
    // nothing.
    if (::poll(&p, 1, 100) <= 0) continue;
    char buf[256];
    ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, size_t(n));
  }
  ::close(out[0]);
  if (line.find('\n') == std::string::npos) {
    // The destructor does not run when a constructor throws, so the child has to be ended here.
    Stop();
    throw std::runtime_error("tester-sim did not start (" + args[0] + ")");
  }
  slave_ = line.substr(0, line.find('\n'));

  mapFile_ = dir_.file("ports.map");
  mapLine_ = "COM" + std::to_string(comNumber) + "=" + link_ + " " + type;
  std::ofstream(mapFile_) << "# tester-sim\n" << mapLine_ << "\n";
  if (const char* prev = std::getenv("PLATFORM_PORT_MAP")) {
    hadMap_ = true;
    // The value is copied into a string because the setenv below may invalidate the pointer from
    // getenv.
    previousMap_ = prev;
  }
  ::setenv("PLATFORM_PORT_MAP", mapFile_.c_str(), 1);
}

TesterSim::~TesterSim() {
  Stop();
  if (hadMap_)
    ::setenv("PLATFORM_PORT_MAP", previousMap_.c_str(), 1);
  else
    ::unsetenv("PLATFORM_PORT_MAP");
}

void TesterSim::AddMapLine(const std::string& line) { std::ofstream(mapFile_, std::ios::app) << line << "\n"; }

bool TesterSim::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // WNOHANG returns 0 while the child is alive. Once it has ended, this call also collects it, so
  // its exit status is gone afterwards.
  if (::waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

void TesterSim::Stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status = 0;
  for (;;) {
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    // An error other than an interrupted call means there is no child left to wait for, so the
    // loop ends instead of running to the deadline.
    if (r == pid_ || (r < 0 && errno != EINTR)) break;
    // A sim that ignores SIGTERM for 5 seconds is killed, and the blocking wait then collects it.
    if (std::chrono::steady_clock::now() > end) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  pid_ = -1;
}

std::vector<std::string> TesterSim::Received() const { return Lines(ReadBytes(dir_.file("received.txt"))); }

std::vector<std::string> TesterSim::WaitReceived(size_t count) const {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto lines = Received();
  while (lines.size() < count && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    lines = Received();
  }
  // After the deadline this returns what has arrived, possibly fewer lines than count, so callers
  // have to check the size.
  return lines;
}

bool TesterSim::WaitExited() {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Running() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // Asking again is harmless after the loop saw the end: pid_ is then -1 and Running returns false
  // at once.
  return !Running();
}

std::string TesterSim::WrittenDatabase() const { return ReadBytes(dir_.file("database_written.xml")); }
std::string TesterSim::WrittenSequences() const { return ReadBytes(dir_.file("sequences_written.xml")); }
std::vector<std::string> TesterSim::List24() const { return Lines(ReadBytes(dir_.file("list24.txt"))); }

}  // namespace QxTest
