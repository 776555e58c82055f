/*
 * Opens a pseudo-terminal pair, writes a port map that names the slave as a COM port and announces
 * that map through PLATFORM_PORT_MAP. Send and Receive then play the remote device on the master
 * side. The environment variable belongs to the whole process, and the destructor removes it, so
 * one PtyPort at a time can be in effect.
 */
#include "testsupport/TestPty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace QxTest {

PtyPort::PtyPort(int number, const std::string& type) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pty");
  slavePath_ = ptsname(master_);
  slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
  if (slave_ < 0) throw std::runtime_error("pty slave does not open");
  termios t{};
  tcgetattr(master_, &t);
  // Raw mode turns off echo, line buffering and the translation of carriage returns, which would
  // otherwise alter binary data or hold it back.
  cfmakeraw(&t);
  tcsetattr(master_, TCSANOW, &t);
  mapFile_ = dir_.file("ports.map");
  std::ofstream(mapFile_) << "# test ports\nCOM" << number << "=" << slavePath_ << " " << type << "\n";
  setenv("PLATFORM_PORT_MAP", mapFile_.c_str(), 1);
}

PtyPort::~PtyPort() {
  unsetenv("PLATFORM_PORT_MAP");
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
}

void PtyPort::AddMapLine(const std::string& line) { std::ofstream(mapFile_, std::ios::app) << line << "\n"; }

void PtyPort::Send(const std::string& bytes, bool waitQueued) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) throw std::runtime_error("pty write failed");
    done += size_t(n);
  }
  if (!waitQueued) return;
  // The pty hands data to the slave's queue asynchronously.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    int queued = 0;
    ioctl(slave_, FIONREAD, &queued);
    if (size_t(queued) >= bytes.size()) return;
    pollfd p{slave_, POLLIN, 0};
    poll(&p, 1, 1);
  }
  throw std::runtime_error("pty data did not arrive");
}

std::string PtyPort::Receive(size_t count, int waitMs) {
  std::string got;
  while (got.size() < count) {
    pollfd p{master_, POLLIN, 0};
    // The timeout covers one wait and starts again after each piece of data, so a slow but steady
    // sender can take longer than waitMs in total.
    if (poll(&p, 1, waitMs) <= 0) break;
    char buf[256];
    // Reading no more than is still missing leaves surplus bytes for the next call. For a count of
    // 300, a full first read of 256 is followed by one of at most 44.
    ssize_t n = ::read(master_, buf, std::min(sizeof buf, count - got.size()));
    if (n <= 0) break;
    got.append(buf, size_t(n));
  }
  return got;
}

}  // namespace QxTest
