/*
 * Runs the simulator's side of a pseudo-terminal in one poll loop. The constructor prepares the
 * pty, the record file, the symbolic link and a descriptor for stop signals; Run then waits on the
 * pty and that descriptor. Incoming bytes pass through OnInput, which cuts them into lines,
 * records them and asks the protocol for answers; these collect in pending_, which WriteDue sends
 * as pacing, the pty's buffer and the close-after limit allow. A stop signal leads through Drain,
 * which still records lines but sends nothing.
 */
#include "tools/tester-sim/Sim_link.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/rtl/Rtl_clock.h"

namespace Sim {

namespace {

using Clock = std::chrono::steady_clock;

void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += size_t(n);
  }
}

}  // namespace

std::chrono::nanoseconds Pacer::DueAfter(size_t sent) const {
  if (!Paced()) return std::chrono::nanoseconds(0);
  double platformMs = double(sent) * 1000.0 * 10.0 / double(baud_);
  return std::chrono::nanoseconds(int64_t(System::Clock::RealMs(platformMs) * 1e6));
}

// The copy into o_ has to come before the move into protocol_, and members are initialised in
// declaration order, so o_ must stay declared ahead of protocol_.
Link::Link(Options options) : o_(options), protocol_(std::move(options)), pacer_(o_.pace) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
  slavePath_ = ::ptsname(master_);
  slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) throw std::runtime_error("pty slave does not open: " + slavePath_);
  // Without raw mode the terminal would echo the answers back to the master, where OnInput would
  // take them for commands.
  termios t{};
  ::tcgetattr(slave_, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(slave_, TCSANOW, &t);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  if (!o_.record.empty()) {
    record_ = ::open(o_.record.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (record_ < 0) throw std::runtime_error("cannot write " + o_.record);
  }
  if (!o_.link.empty()) {
    // Made under another name and renamed, so the link appears complete.
    std::string tmp = o_.link + ".new";
    ::unlink(tmp.c_str());
    if (::symlink(slavePath_.c_str(), tmp.c_str()) != 0 || ::rename(tmp.c_str(), o_.link.c_str()) != 0)
      throw std::runtime_error("cannot link " + o_.link);
  }
  // The stop signals arrive through a descriptor; an ignored disposition inherited from
  // the starter would discard them.
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    ::signal(sig, SIG_DFL);
    sigaddset(&set, sig);
  }
  ::sigprocmask(SIG_BLOCK, &set, nullptr);
  signals_ = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  if (o_.parent > 0) {
    // Stopped with the test that started it, also when that test dies.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The starter may have ended before prctl took effect, and then no signal would come. The
    // raised SIGTERM is blocked, so it stays pending until Run sees it through the descriptor.
    if (::getppid() != o_.parent) ::raise(SIGTERM);
  }
}

Link::~Link() {
  ClosePty();
  if (record_ >= 0) ::close(record_);
  if (signals_ >= 0) ::close(signals_);
}

void Link::ClosePty() {
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
  master_ = slave_ = -1;
}

void Link::Record(const std::string& line) {
  if (record_ >= 0) WriteAll(record_, line + "\n");
}

void Link::OnInput(const char* data, size_t size, bool answer) {
  input_.append(data, size);
  size_t from = 0;
  for (size_t lf; (lf = input_.find('\n', from)) != std::string::npos; from = lf + 1) {
    std::string line = input_.substr(from, lf - from);
    Record(line);
    Action action = protocol_.OnLine(line);
    if (!answer) continue;
    if (action.dropPending) pending_.clear();
    if (action.out.empty()) continue;
    // An answer added to unsent bytes stays on the running clock, so the baud rate holds across
    // both. Only an empty queue starts a new clock.
    if (pending_.empty()) {
      answerStart_ = Clock::now();
      answerSent_ = 0;
    }
    pending_ += action.out;
  }
  // Keeps an unfinished line for the next read.
  input_.erase(0, from);
}

bool Link::WriteDue() {
  while (!pending_.empty()) {
    if (pacer_.Paced() && Clock::now() < answerStart_ + pacer_.DueAfter(answerSent_)) return true;
    size_t n = std::min(pending_.size(), pacer_.ChunkSize());
    if (o_.closeAfter >= 0) n = std::min(n, size_t(o_.closeAfter - sentTotal_));
    ssize_t w = n ? ::write(master_, pending_.data(), n) : 0;
    if (w < 0) return true;  // full: wait until the add-in reads
    pending_.erase(0, size_t(w));
    answerSent_ += size_t(w);
    sentTotal_ += long(w);
    if (o_.closeAfter >= 0 && sentTotal_ >= o_.closeAfter) {
      // Unplugged: the line hangs up for the add-in.
      ClosePty();
      return false;
    }
    if (size_t(w) < n) return true;
  }
  return true;
}

void Link::Drain() {
  // Lines the add-in wrote just before the stop may still be on their way through the pty.
  char buf[4096];
  for (;;) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) return;
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) return;
    OnInput(buf, size_t(n), false);
  }
}

int Link::Run() {
  std::printf("%s\n", slavePath_.c_str());
  std::fflush(stdout);
  if (o_.closeAfter == 0) {
    ClosePty();
    return 0;
  }
  char buf[4096];
  for (;;) {
    timespec timeout{};
    timespec* wait = nullptr;
    bool wantOut = !pending_.empty();
    if (wantOut && pacer_.Paced()) {
      auto due = answerStart_ + pacer_.DueAfter(answerSent_) - Clock::now();
      if (due > Clock::duration::zero()) {
        // Asking for POLLOUT before the chunk is due would make ppoll return at once, again and
        // again; the timeout wakes the loop instead.
        wantOut = false;
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(due).count();
        timeout = {time_t(ns / 1000000000), long(ns % 1000000000)};
        wait = &timeout;
      }
    }
    pollfd p[2] = {{master_, short(POLLIN | (wantOut ? POLLOUT : 0)), 0}, {signals_, POLLIN, 0}};
    int r = ::ppoll(p, 2, wait, nullptr);
    if (r < 0 && errno != EINTR) return 1;
    if (p[1].revents & POLLIN) {
      Drain();
      return 0;
    }
    if (p[0].revents & POLLIN) {
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n > 0) OnInput(buf, size_t(n), true);
    }
    // Called whatever ppoll reported: WriteDue checks the due time itself and the master is
    // non-blocking, so an early call just returns.
    if (!WriteDue()) return 0;
  }
}

}  // namespace Sim
