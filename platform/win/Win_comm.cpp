/*
 * Carries the Windows serial port calls over to Linux terminal devices. CreateFile maps a COM name
 * to a device, opens it non-blocking, locks it, makes it raw and returns a handle; calls that take
 * a handle find the CommPort behind it through PortOf and report failure as FALSE plus a last
 * error. Settings travel as a DCB translated to termios2. Input passes through a read-ahead
 * buffer, so waiting, purging and counting must consider it besides the kernel's queue. A mutex
 * per port guards this state and is released before a wait; deadlines are in platform time.
 */
#include "platform/win/Win_comm.h"

// The kernel's termios2 (arbitrary rates through BOTHER); glibc's <termios.h> is not used
// in this file, its struct termios would clash.
#include <asm/termbits.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/rtl/Rtl_clock.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/win/Win_portmap.h"

// Sizes also reach callers as data: GetDefaultCommConfigW compares the caller's size with
// sizeof(COMMCONFIG), and GetCommProperties reports sizeof(COMMPROP).
static_assert(sizeof(DCB) == 28, "DCB keeps the Windows layout");
static_assert(sizeof(COMMTIMEOUTS) == 20);
static_assert(sizeof(COMSTAT) == 12);
static_assert(sizeof(COMMCONFIG) == 52);
static_assert(sizeof(COMMPROP) == 64);

namespace {

using System::UnicodeString;

// Being the largest value, it loses every std::min against a real deadline, and DeadlineAfter can
// saturate to it.
constexpr uint64_t kNoDeadline = UINT64_MAX;
constexpr size_t kReadAhead = 4096;  // bytes a read takes from the device at most

struct Rate {
  speed_t code;
  DWORD baud;
};
// Searched in both directions: code to baud in TermiosToDcb, baud to code in DcbToTermios. A rate
// missing here is still usable through BOTHER.
constexpr Rate kRates[] = {{B50, 50},         {B75, 75},         {B110, 110},         {B134, 134},
                           {B150, 150},       {B200, 200},       {B300, 300},         {B600, 600},
                           {B1200, 1200},     {B1800, 1800},     {B2400, 2400},       {B4800, 4800},
                           {B9600, 9600},     {B19200, 19200},   {B38400, 38400},     {B57600, 57600},
                           {B115200, 115200}, {B230400, 230400}, {B460800, 460800},   {B500000, 500000},
                           {B576000, 576000}, {B921600, 921600}, {B1000000, 1000000}, {B1152000, 1152000},
                           {B1500000, 1500000}, {B2000000, 2000000}, {B2500000, 2500000}, {B3000000, 3000000},
                           {B3500000, 3500000}, {B4000000, 4000000}};

// The errors a driver gives for an ioctl it does not have. Callers take them as a missing feature,
// not as a broken line.
bool Unsupported(int err) { return err == ENOTTY || err == EINVAL; }

// Sets the last error and also returns it, so OpenPort can use the call inside a conditional
// expression. The three codes tested first mean the device itself failed or went away.
DWORD SetErrorOfIo(int err) {
  if (err == EIO || err == ENXIO || err == ENODEV) {
    SetLastError(ERROR_GEN_FAILURE);
    return ERROR_GEN_FAILURE;
  }
  return SetLastErrorFromErrno(err);
}

// The object behind a port handle; it owns the descriptor. Calls hold it by shared_ptr until they
// return, so the descriptor is not closed under a call that is still running.
class CommPort : public Win::KernelObject {
 public:
  CommPort(int fd, DWORD modemLines) : modemLines(modemLines), fd_(fd) {}
  ~CommPort() override {
    // The exclusive flag belongs to the terminal and would outlive this descriptor while
    // another one keeps the terminal open.
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);  // ends the flock too
  }

  int fd() const { return fd_; }

  std::mutex lock;  // guards the fields below; never held while waiting
  DCB dcb{};
  COMMTIMEOUTS timeouts{};
  DWORD mask = 0;
  // Driver error totals as last seen; ClearCommError reports what changed since then. They stay
  // unused while haveCounts is false, as on a device without TIOCGICOUNT.
  serial_icounter_struct counts{};
  bool haveCounts = false;
  // Read-ahead: bytes taken from the device and not yet given to a reader, rx[rxBegin, rxEnd).
  std::unique_ptr<char[]> rx;
  // 0 <= rxBegin <= rxEnd <= kReadAhead; equal values mean empty, whatever they are.
  size_t rxBegin = 0, rxEnd = 0;
  const DWORD modemLines;  // reported when the device has no modem lines

  // The caller must hold lock; BufferedOf is the variant that takes it.
  size_t Buffered() const { return rxEnd - rxBegin; }

 private:
  int fd_;
};

std::shared_ptr<CommPort> PortOf(HANDLE h) {
  auto port = Win::FindHandleAs<CommPort>(h);
  if (!port) SetLastError(ERROR_INVALID_HANDLE);
  return port;
}

// The port behind a handle for a call whose other arguments are checked: an unknown handle is
// reported first, then the invalid arguments.
std::shared_ptr<CommPort> PortOf(HANDLE h, bool argsValid) {
  // argsValid was computed by the caller before the handle was looked up, so that expression must
  // itself cope with null pointers, as in dcb && ValidDcb(*dcb).
  auto port = PortOf(h);
  if (port && !argsValid) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return port;
}

// --- termios <-> DCB --------------------------------------------------------

void TermiosToDcb(const termios2& t, DCB& d) {
  std::memset(&d, 0, sizeof d);
  d.DCBlength = sizeof(DCB);
  // termios2 carries the rate as a plain number. When that is 0, the rate is taken from the CBAUD
  // code through the table.
  DWORD baud = t.c_ospeed;
  if (!baud) {
    for (const Rate& r : kRates)
      if (r.code == (t.c_cflag & CBAUD)) baud = r.baud;
  }
  d.BaudRate = baud;
  switch (t.c_cflag & CSIZE) {
    case CS5: d.ByteSize = 5; break;
    case CS6: d.ByteSize = 6; break;
    case CS7: d.ByteSize = 7; break;
    default: d.ByteSize = 8; break;
  }
  // CMSPAR turns the parity bit into a constant, and PARODD then picks its value: set for mark,
  // clear for space. Without CMSPAR the same flag picks odd or even.
  if (!(t.c_cflag & PARENB))
    d.Parity = NOPARITY;
  else if (t.c_cflag & CMSPAR)
    d.Parity = (t.c_cflag & PARODD) ? MARKPARITY : SPACEPARITY;
  else
    d.Parity = (t.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
  // CSTOPB is one flag for two DCB values: with 5 data bits it is read as 1.5 stop bits, with 6 to
  // 8 as 2.
  d.StopBits = !(t.c_cflag & CSTOPB) ? ONESTOPBIT : (d.ByteSize == 5 ? ONE5STOPBITS : TWOSTOPBITS);
  d.fBinary = 1;
  d.fParity = (t.c_iflag & INPCK) ? 1 : 0;
  d.fOutxCtsFlow = (t.c_cflag & CRTSCTS) ? 1 : 0;
  d.fRtsControl = (t.c_cflag & CRTSCTS) ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
  // termios holds no state for DTR, so it is reported as enabled.
  d.fDtrControl = DTR_CONTROL_ENABLE;
  d.fOutX = (t.c_iflag & IXON) ? 1 : 0;
  d.fInX = (t.c_iflag & IXOFF) ? 1 : 0;
  d.XonChar = char(t.c_cc[VSTART]);
  d.XoffChar = char(t.c_cc[VSTOP]);
  // termios has no such limits either; these are the same fixed values as in
  // GetDefaultCommConfigW.
  d.XonLim = 2048;
  d.XoffLim = 512;
}

// Must hold before DcbToTermios runs, which uses ByteSize - 5 as an array index: a ByteSize of 4
// or 9 would read outside kSizes.
bool ValidDcb(const DCB& d) {
  return d.BaudRate != 0 && d.ByteSize >= 5 && d.ByteSize <= 8 && d.Parity <= SPACEPARITY &&
         d.StopBits <= TWOSTOPBITS;
}

// Changes a termios2 that was read from the device. Bits not named here keep their values, which
// is how the raw mode set at opening survives a SetCommState.
void DcbToTermios(const DCB& d, termios2& t) {
  t.c_cflag &= ~(CBAUD | CIBAUD | CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  t.c_cflag |= CREAD | CLOCAL;
  // A rate outside the table, say 250000, leaves BOTHER in place, and the kernel then takes the
  // number from c_ispeed and c_ospeed.
  speed_t code = BOTHER;
  for (const Rate& r : kRates)
    if (r.baud == d.BaudRate) code = r.code;
  t.c_cflag |= code;
  t.c_ispeed = t.c_ospeed = d.BaudRate;
  static const tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  t.c_cflag |= kSizes[d.ByteSize - 5];
  switch (d.Parity) {
    case ODDPARITY: t.c_cflag |= PARENB | PARODD; break;
    case EVENPARITY: t.c_cflag |= PARENB; break;
    case MARKPARITY: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case SPACEPARITY: t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (d.StopBits != ONESTOPBIT) t.c_cflag |= CSTOPB;
  // CRTSCTS is a single switch for both directions, so a request for either CTS or RTS handshaking
  // turns it on.
  if (d.fOutxCtsFlow || d.fRtsControl == RTS_CONTROL_HANDSHAKE) t.c_cflag |= CRTSCTS;
  t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | IGNPAR | PARMRK | ISTRIP);
  if (d.fOutX) t.c_iflag |= IXON;
  if (d.fInX) t.c_iflag |= IXOFF;
  if (d.fParity) t.c_iflag |= INPCK;
  t.c_cc[VSTART] = cc_t(d.XonChar);
  t.c_cc[VSTOP] = cc_t(d.XoffChar);
}

// Makes the line pass bytes unchanged: without ICANON input does not wait for a line end, without
// ISIG a 0x03 raises no signal, without ICRNL a 0x0D stays one, and without OPOST output is not
// rewritten.
void MakeRaw(termios2& t) {
  t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK | IGNPAR);
  t.c_oflag &= ~OPOST;
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag |= CREAD | CLOCAL;
  // With VMIN and VTIME both 0 a read returns at once, with 0 when nothing is there. ReadAvailable
  // therefore treats 0 and EAGAIN alike.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
}

// Sets or clears a modem line; a device without modem lines (a pty) ignores it.
bool SetModemLine(int fd, int line, bool on) {
  // These two requests change just the bits given in line; the other modem lines keep their state.
  if (::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0) return true;
  if (Unsupported(errno)) return true;
  SetErrorOfIo(errno);
  return false;
}

// --- waiting ----------------------------------------------------------------

uint64_t Now() { return System::Clock::TickMs(); }

// Compares with the room left above start instead of adding first, so the sum cannot wrap: a span
// too long to represent becomes no deadline.
uint64_t DeadlineAfter(uint64_t start, uint64_t platformMs) {
  return platformMs >= kNoDeadline - start ? kNoDeadline : start + platformMs;
}

// Waits for events until the deadline (platform time). >0 events, 0 deadline passed,
// -1 error (last error set).
int WaitFor(int fd, short events, uint64_t deadline, short& revents) {
  // The time-out is worked out anew in each round, so a wait interrupted by a signal does not
  // start over with its full length.
  for (;;) {
    int timeout = -1;
    if (deadline != kNoDeadline) {
      uint64_t now = Now();
      // A deadline already passed still gets one poll with time-out 0. Callers use this to ask for
      // the present state by passing the start time as the deadline.
      if (now >= deadline) timeout = 0;
      else {
        // The platform clock need not run at real speed, so the rest is converted for poll. It is
        // rounded up: 0.3 ms becomes 1, because a 0 would be taken below as the deadline having
        // passed.
        double real = std::ceil(System::Clock::RealMs(double(deadline - now)));
        timeout = real >= double(INT_MAX) ? INT_MAX : std::max(1, int(real));
      }
    }
    pollfd p{fd, events, 0};
    int r = ::poll(&p, 1, timeout);
    if (r < 0) {
      if (errno == EINTR) continue;
      SetErrorOfIo(errno);
      return -1;
    }
    if (r > 0) {
      revents = p.revents;
      return 1;
    }
    // poll can end before the deadline, for instance when the wait was cut to INT_MAX; then the
    // loop goes on.
    if (timeout == 0 || Now() >= deadline) return 0;
  }
}

// Reads what is there, up to size. >=0 bytes, -1 error (last error set).
long ReadAvailable(int fd, char* buf, DWORD size) {
  // A result of 0 does not tell an idle line from a hung-up one; WaitReadable makes that
  // distinction.
  for (;;) {
    ssize_t r = ::read(fd, buf, size);
    if (r >= 0) return long(r);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    SetErrorOfIo(errno);
    return -1;
  }
}

// Waits for input; >0 readable, 0 time-out, -1 error or hang-up (last error set).
int WaitReadable(int fd, uint64_t deadline) {
  short revents = 0;
  int r = WaitFor(fd, POLLIN, deadline, revents);
  if (r <= 0) return r;
  if (revents & POLLIN) {
    // A hung-up line stays readable for ever; once its buffer is empty the device is gone.
    int queued = 0;
    if (!(revents & (POLLHUP | POLLERR)) || (::ioctl(fd, FIONREAD, &queued) == 0 && queued > 0)) return 1;
  }
  SetLastError(ERROR_GEN_FAILURE);  // hang-up or error without data: the device is gone
  return -1;
}

// The count may be out of date once the lock is released. ReadPort and WaitCommEvent use it just
// to decide whether to wait.
size_t BufferedOf(CommPort& port) {
  std::lock_guard<std::mutex> guard(port.lock);
  return port.Buffered();
}

// Gives the read-ahead bytes, then what the device has, up to size; what the device gives
// beyond size stays in the read-ahead. >=0 bytes, -1 error (last error set).
long TakeAvailable(CommPort& port, char* buf, DWORD size) {
  // The lock is held across the device read, which is allowed because the descriptor is
  // non-blocking and the read does not wait.
  std::lock_guard<std::mutex> guard(port.lock);
  DWORD got = 0;
  for (;;) {
    // With size 10, 4 bytes buffered and 20 in the device, the first round copies 4, the refill
    // brings 20, and the second round copies 6 and leaves 14 for the next read.
    const size_t n = std::min(port.Buffered(), size_t(size - got));
    if (n) std::memcpy(buf + got, port.rx.get() + port.rxBegin, n);
    port.rxBegin += n;
    got += DWORD(n);
    // Getting past this line means the read-ahead was used up, since n was then all of it. The
    // refill below can thus overwrite the buffer from its start without losing bytes.
    if (got == size) return long(got);
    if (!port.rx) port.rx = std::make_unique<char[]>(kReadAhead);
    long r = ReadAvailable(port.fd(), port.rx.get(), DWORD(kReadAhead));
    if (r < 0) return got ? long(got) : -1;  // the bytes given are not lost; the next read fails
    port.rxBegin = 0;
    port.rxEnd = size_t(r);
    if (r == 0) return long(got);
  }
}

// Reads up to size bytes under the port's time-outs. A time-out is no error: the result is TRUE
// with got below size, possibly 0. The two special MAXDWORD settings are handled first, the
// general rule in the loop after them.
BOOL ReadPort(CommPort& port, char* buf, DWORD size, DWORD& got) {
  got = 0;
  if (size == 0) return TRUE;
  COMMTIMEOUTS t;
  {
    std::lock_guard<std::mutex> guard(port.lock);
    // Works on a copy, so the lock is free during the wait and a SetCommTimeouts meanwhile applies
    // to later reads.
    t = port.timeouts;
  }
  const int fd = port.fd();
  const uint64_t start = Now();
  auto takeWhatIsThere = [&]() -> bool {
    long r = TakeAvailable(port, buf + got, size - got);
    if (r < 0) return false;
    got += DWORD(r);
    return true;
  };

  // Return at once with what is buffered (read-ahead bytes have arrived already).
  if (t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 && t.ReadTotalTimeoutConstant == 0) {
    // With start as the deadline this does not wait; it serves to notice a device that is gone. An
    // idle line gives 0 and ends as TRUE with no bytes.
    if (!BufferedOf(port) && WaitReadable(fd, start) < 0) return FALSE;
    return takeWhatIsThere() ? TRUE : FALSE;
  }
  // Buffered bytes at once; else the first byte that comes within the constant.
  if (t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == MAXDWORD &&
      t.ReadTotalTimeoutConstant != 0 && t.ReadTotalTimeoutConstant != MAXDWORD) {
    // With a constant of 500, the call ends as soon as something arrives, even if less than size,
    // or after 500 ms with got 0.
    int w = BufferedOf(port) ? 1 : WaitReadable(fd, DeadlineAfter(start, t.ReadTotalTimeoutConstant));
    if (w < 0) return FALSE;
    if (w > 0 && !takeWhatIsThere()) return FALSE;
    return TRUE;
  }

  // Total time-out = multiplier x bytes + constant (none when both are 0); a non-zero
  // interval time-out bounds the gap after each byte (MAXDWORD: no bound).
  const uint64_t total = uint64_t(t.ReadTotalTimeoutMultiplier) * size + t.ReadTotalTimeoutConstant;
  // A multiplier of 2, a constant of 100 and 50 bytes give 200 ms. The product is formed in 64
  // bits, as two large DWORDs would overflow 32.
  const uint64_t totalDeadline = total ? DeadlineAfter(start, total) : kNoDeadline;
  const DWORD interval = t.ReadIntervalTimeout == MAXDWORD ? 0 : t.ReadIntervalTimeout;
  uint64_t lastByte = 0;
  for (;;) {
    DWORD before = got;
    if (!takeWhatIsThere()) return FALSE;
    if (got == size) return TRUE;
    // The gap is measured from when this call took the bytes, not from their arrival on the line.
    if (got != before) lastByte = Now();
    uint64_t deadline = totalDeadline;
    // The interval counts only once a byte is there. With the last one at 130, an interval of 20
    // and a total deadline of 200, the wait ends at 150; before the first byte it would last until
    // 200.
    if (interval && got > 0) deadline = std::min(deadline, DeadlineAfter(lastByte, interval));
    int w = WaitReadable(fd, deadline);
    if (w < 0) return got ? TRUE : FALSE;  // bytes already taken are not lost
    if (w == 0) {
      // The deadline passed; take what came in the meantime.
      return takeWhatIsThere() || got ? TRUE : FALSE;
    }
  }
}

// Writes until all bytes are accepted, the deadline passes or an error comes up. done is kept
// current throughout, so it is right on each way out; size 0 succeeds without touching the device.
BOOL WritePort(CommPort& port, const char* data, DWORD size, DWORD& done) {
  done = 0;
  COMMTIMEOUTS t;
  {
    std::lock_guard<std::mutex> guard(port.lock);
    t = port.timeouts;
  }
  const uint64_t total = uint64_t(t.WriteTotalTimeoutMultiplier) * size + t.WriteTotalTimeoutConstant;
  const uint64_t deadline = total ? DeadlineAfter(Now(), total) : kNoDeadline;
  while (done < size) {
    // The non-blocking write may accept just a part; the next round goes on behind it.
    ssize_t w = ::write(port.fd(), data + done, size - done);
    if (w > 0) {
      done += DWORD(w);
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      SetErrorOfIo(errno);
      return FALSE;
    }
    // Reached when the output queue has no room. The deadline was fixed before the loop, so
    // repeated waits share one time budget.
    short revents = 0;
    int r = WaitFor(port.fd(), POLLOUT, deadline, revents);
    if (r < 0) return FALSE;
    if (r == 0) return TRUE;  // write time-out: short count
    // Woken without POLLOUT, so by a hang-up or an error alone.
    if (!(revents & POLLOUT)) {
      SetLastError(ERROR_GEN_FAILURE);
      return FALSE;
    }
  }
  return TRUE;
}

// "\\.\COMn" or "COMn" (any case): the rest of the name after "COM"; none for other names.
bool IsPortName(std::u16string_view v) {
  if (v.size() >= 4 && v.substr(0, 4) == u"\\\\.\\") v.remove_prefix(4);
  // At least one digit must follow: "COM" fails here and "COM1:" in the loop below, while "com12"
  // passes. Whether such a port exists is for PortDevice to say.
  if (v.size() < 4) return false;
  auto up = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
  if (up(v[0]) != u'C' || up(v[1]) != u'O' || up(v[2]) != u'M') return false;
  for (char16_t c : v.substr(3))
    if (c < u'0' || c > u'9') return false;
  return true;
}

HANDLE OpenPort(const UnicodeString& name, DWORD access, DWORD disposition, DWORD flags) {
  if (!IsPortName(name.view()) || disposition != OPEN_EXISTING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (flags & FILE_FLAG_OVERLAPPED) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return INVALID_HANDLE_VALUE;
  }
  std::optional<Win::SerialPortDevice> device = Win::PortDevice(name);
  if (!device) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // Both access bits, or neither, open the device for reading and writing.
  int mode = O_RDWR;
  if ((access & (GENERIC_READ | GENERIC_WRITE)) == GENERIC_READ) mode = O_RDONLY;
  if ((access & (GENERIC_READ | GENERIC_WRITE)) == GENERIC_WRITE) mode = O_WRONLY;
  // O_NONBLOCK keeps the open from waiting for a carrier and is what the read and write loops rely
  // on. O_NOCTTY keeps the port from becoming the controlling terminal. O_CLOEXEC matters for the
  // lock, which a descriptor inherited by a started program would keep alive.
  int fd = ::open(device->path.c_str(), mode | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    if (err == ENOENT || err == ENXIO || err == ENODEV || err == ENOTDIR)
      SetLastError(ERROR_FILE_NOT_FOUND);
    else if (err == EBUSY || err == EACCES || err == EPERM)
      SetLastError(ERROR_ACCESS_DENIED);
    else
      SetLastErrorFromErrno(err);
    return INVALID_HANDLE_VALUE;
  }
  // From here on the port owns fd, so the error returns below close it through the destructor.
  auto port = std::make_shared<CommPort>(fd, device->modemLines);
  // No sharing: a second open of the device fails while this one lasts. TIOCEXCL keeps
  // other programs out too (root excepted); flock holds even for root.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    SetLastError(errno == EWOULDBLOCK ? ERROR_ACCESS_DENIED : SetErrorOfIo(errno));
    return INVALID_HANDLE_VALUE;
  }
  termios2 t{};
  // Doubles as the test for a terminal: an ordinary file has no such ioctl and is reported as not
  // found.
  if (::ioctl(fd, TCGETS2, &t) != 0) {
    SetLastError(Unsupported(errno) ? ERROR_FILE_NOT_FOUND : SetErrorOfIo(errno));  // not a terminal
    return INVALID_HANDLE_VALUE;
  }
  ::ioctl(fd, TIOCEXCL);
  // Settings are changed only after the lock was obtained, so an open refused by flock leaves the
  // line settings of the running port alone.
  MakeRaw(t);
  // Read back after setting, because a driver may adjust what it was given; the first DCB then
  // shows what is in force.
  if (::ioctl(fd, TCSETS2, &t) != 0 || ::ioctl(fd, TCGETS2, &t) != 0) {
    SetErrorOfIo(errno);
    return INVALID_HANDLE_VALUE;
  }
  TermiosToDcb(t, port->dcb);
  serial_icounter_struct counts{};
  // The starting point for ClearCommError: errors counted before the opening are not reported as
  // new.
  if (::ioctl(fd, TIOCGICOUNT, &counts) == 0) {
    port->counts = counts;
    port->haveCounts = true;
  }
  return Win::AddHandle(port);
}

}  // namespace

// Share mode, security attributes and template are ignored; a port is opened exclusively in any
// case.
HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD flags,
                   HANDLE) {
  return OpenPort(UnicodeString(name), access, disposition, flags);
}

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD flags,
                   HANDLE) {
  return OpenPort(UnicodeString(name), access, disposition, flags);
}

// The count is cleared before any check, so a refused call leaves 0 there. A null buffer is
// accepted when size is 0.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped) {
  if (read) *read = 0;
  auto port = PortOf(file, !overlapped && (buffer || !size));
  if (!port) return FALSE;
  DWORD got = 0;
  BOOL ok = ReadPort(*port, static_cast<char*>(buffer), size, got);
  if (read) *read = got;
  return ok;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  if (written) *written = 0;
  auto port = PortOf(file, !overlapped && (buffer || !size));
  if (!port) return FALSE;
  DWORD done = 0;
  BOOL ok = WritePort(*port, static_cast<const char*>(buffer), size, done);
  // Stored on failure too: the caller learns how many bytes were accepted before the error.
  if (written) *written = done;
  return ok;
}

// Answers from the stored DCB without asking the device.
BOOL GetCommState(HANDLE file, LPDCB dcb) {
  auto port = PortOf(file, dcb != nullptr);
  if (!port) return FALSE;
  std::lock_guard<std::mutex> guard(port->lock);
  *dcb = port->dcb;
  dcb->DCBlength = sizeof(DCB);
  return TRUE;
}

// The new DCB is stored last, after the device and the modem lines took it, so a failed call
// leaves GetCommState with the earlier one.
BOOL SetCommState(HANDLE file, LPDCB dcb) {
  auto port = PortOf(file, dcb && ValidDcb(*dcb));
  if (!port) return FALSE;
  std::lock_guard<std::mutex> guard(port->lock);
  termios2 t{};
  if (::ioctl(port->fd(), TCGETS2, &t) != 0) {
    SetErrorOfIo(errno);
    return FALSE;
  }
  DcbToTermios(*dcb, t);
  if (::ioctl(port->fd(), TCSETS2, &t) != 0) {
    SetErrorOfIo(errno);
    return FALSE;
  }
  // ENABLE raises the line and DISABLE drops it; with HANDSHAKE it is left untouched. RTS below
  // follows the same pattern.
  if (dcb->fDtrControl != DTR_CONTROL_HANDSHAKE &&
      !SetModemLine(port->fd(), TIOCM_DTR, dcb->fDtrControl != DTR_CONTROL_DISABLE))
    return FALSE;
  if (dcb->fRtsControl != RTS_CONTROL_HANDSHAKE &&
      !SetModemLine(port->fd(), TIOCM_RTS, dcb->fRtsControl != RTS_CONTROL_DISABLE))
    return FALSE;
  // A pty keeps only some of the line settings; the state read back is the one asked for.
  port->dcb = *dcb;
  port->dcb.DCBlength = sizeof(DCB);
  return TRUE;
}

BOOL GetCommTimeouts(HANDLE file, LPCOMMTIMEOUTS timeouts) {
  auto port = PortOf(file, timeouts != nullptr);
  if (!port) return FALSE;
  std::lock_guard<std::mutex> guard(port->lock);
  *timeouts = port->timeouts;
  return TRUE;
}

// The values are stored unchecked; reads, writes and waits interpret them when they start.
BOOL SetCommTimeouts(HANDLE file, LPCOMMTIMEOUTS timeouts) {
  auto port = PortOf(file, timeouts != nullptr);
  if (!port) return FALSE;
  std::lock_guard<std::mutex> guard(port->lock);
  port->timeouts = *timeouts;
  return TRUE;
}

BOOL SetupComm(HANDLE file, DWORD, DWORD) {
  // The kernel's queues have fixed sizes.
  return PortOf(file) ? TRUE : FALSE;
}

BOOL GetCommMask(HANDLE file, LPDWORD mask) {
  auto port = PortOf(file, mask != nullptr);
  if (!port) return FALSE;
  std::lock_guard<std::mutex> guard(port->lock);
  *mask = port->mask;
  return TRUE;
}

// Any mask is stored; WaitCommEvent is where one that is not 0 and lacks EV_RXCHAR gets refused.
BOOL SetCommMask(HANDLE file, DWORD mask) {
  auto port = PortOf(file);
  if (!port) return FALSE;
  std::lock_guard<std::mutex> guard(port->lock);
  port->mask = mask;
  return TRUE;
}

// Waits for input without taking it; the bytes stay for ReadFile. A time-out returns TRUE with
// *mask 0. With EV_RXCHAR set there is no time limit, whatever the port's time-outs are.
BOOL WaitCommEvent(HANDLE file, LPDWORD mask, LPOVERLAPPED overlapped) {
  auto port = PortOf(file, mask && !overlapped);
  if (!port) return FALSE;
  *mask = 0;
  DWORD wanted;
  COMMTIMEOUTS t;
  {
    std::lock_guard<std::mutex> guard(port->lock);
    wanted = port->mask;
    t = port->timeouts;
  }
  uint64_t deadline = kNoDeadline;
  if (wanted == 0) {
    // No mask set: wait as a one-byte read waits for its byte.
    const uint64_t start = Now();
    // The cases mirror ReadPort for size 1: a multiplier of 10 and a constant of 100 give 110 ms,
    // and both 0 wait without limit unless the interval is MAXDWORD.
    if (t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 && t.ReadTotalTimeoutConstant == 0)
      deadline = start;
    else if (t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == MAXDWORD)
      deadline = DeadlineAfter(start, t.ReadTotalTimeoutConstant);
    else if (uint64_t total = uint64_t(t.ReadTotalTimeoutMultiplier) + t.ReadTotalTimeoutConstant)
      deadline = DeadlineAfter(start, total);
  } else if (!(wanted & EV_RXCHAR)) {
    SetLastError(ERROR_INVALID_PARAMETER);  // only received characters are reported
    return FALSE;
  }
  // Bytes in the read-ahead have left the kernel's queue, so poll would not report them and the
  // wait could last although input is there.
  int w = BufferedOf(*port) ? 1 : WaitReadable(port->fd(), deadline);
  if (w < 0) return FALSE;
  if (w > 0) *mask = EV_RXCHAR;
  return TRUE;
}

// Unknown flag bits are refused, and no flags at all succeed without effect. The ABORT flags are
// handled like their CLEAR counterparts.
BOOL PurgeComm(HANDLE file, DWORD flags) {
  auto port = PortOf(file, !(flags & ~(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR)));
  if (!port) return FALSE;
  bool rx = flags & (PURGE_RXABORT | PURGE_RXCLEAR);
  bool tx = flags & (PURGE_TXABORT | PURGE_TXCLEAR);
  if (!rx && !tx) return TRUE;
  int which = rx && tx ? TCIOFLUSH : (rx ? TCIFLUSH : TCOFLUSH);
  // Held over both steps, so no read can refill the read-ahead between emptying it and flushing
  // the kernel's queue.
  std::lock_guard<std::mutex> guard(port->lock);
  if (rx) port->rxBegin = port->rxEnd = 0;
  if (::ioctl(port->fd(), TCFLSH, which) != 0) {
    SetErrorOfIo(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL ClearCommError(HANDLE file, LPDWORD errors, LPCOMSTAT stat) {
  auto port = PortOf(file);
  if (!port) return FALSE;
  int fd = port->fd();
  int in = 0, out = 0;
  size_t buffered = 0;
  DWORD found = 0;
  {
    std::lock_guard<std::mutex> guard(port->lock);
    // The input count is required, whereas a device that cannot tell its output count is taken to
    // have 0 waiting.
    if (::ioctl(fd, FIONREAD, &in) != 0) {
      SetErrorOfIo(errno);
      return FALSE;
    }
    // Read under the same lock as FIONREAD; otherwise a read in between could move bytes from the
    // queue to the read-ahead and they would be counted twice.
    buffered = port->Buffered();
    if (::ioctl(fd, TIOCOUTQ, &out) != 0) out = 0;
    serial_icounter_struct c{};
    if (port->haveCounts && ::ioctl(fd, TIOCGICOUNT, &c) == 0) {
      // A frame total going from 3 to 5 sets CE_FRAME once. The new totals are then stored, so the
      // next call reports nothing unless they move again, even if the caller passed no errors
      // pointer.
      if (c.frame != port->counts.frame) found |= CE_FRAME;
      if (c.overrun != port->counts.overrun) found |= CE_OVERRUN;
      if (c.parity != port->counts.parity) found |= CE_RXPARITY;
      if (c.brk != port->counts.brk) found |= CE_BREAK;
      if (c.buf_overrun != port->counts.buf_overrun) found |= CE_RXOVER;
      port->counts = c;
    }
  }
  if (errors) *errors = found;
  if (stat) {
    std::memset(stat, 0, sizeof *stat);
    // 10 bytes in the kernel's queue and 6 in the read-ahead make 16, which is what ReadFile could
    // deliver now.
    stat->cbInQue = DWORD(size_t(in) + buffered);
    stat->cbOutQue = DWORD(out);
  }
  return TRUE;
}

// A function the device does not support counts as done. The stored DCB is not changed by setting
// DTR or RTS here.
BOOL EscapeCommFunction(HANDLE file, DWORD function) {
  auto port = PortOf(file);
  if (!port) return FALSE;
  int fd = port->fd();
  int r = 0;
  switch (function) {
    case SETRTS: return SetModemLine(fd, TIOCM_RTS, true) ? TRUE : FALSE;
    case CLRRTS: return SetModemLine(fd, TIOCM_RTS, false) ? TRUE : FALSE;
    case SETDTR: return SetModemLine(fd, TIOCM_DTR, true) ? TRUE : FALSE;
    case CLRDTR: return SetModemLine(fd, TIOCM_DTR, false) ? TRUE : FALSE;
    case SETBREAK: r = ::ioctl(fd, TIOCSBRK); break;
    case CLRBREAK: r = ::ioctl(fd, TIOCCBRK); break;
    // Suspends output in the terminal itself, as a received XOFF would; SETXON resumes it.
    case SETXOFF: r = ::ioctl(fd, TCXONC, TCOOFF); break;
    case SETXON: r = ::ioctl(fd, TCXONC, TCOON); break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
  if (r != 0 && !Unsupported(errno)) {
    SetErrorOfIo(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL GetCommModemStatus(HANDLE file, LPDWORD status) {
  auto port = PortOf(file, status != nullptr);
  if (!port) return FALSE;
  int lines = 0;
  if (::ioctl(port->fd(), TIOCMGET, &lines) != 0) {
    if (!Unsupported(errno)) {
      SetErrorOfIo(errno);
      return FALSE;
    }
    *status = port->modemLines;  // no modem lines (a pty): as the port map says
    return TRUE;
  }
  // RLSD is the Windows name for the carrier detect line.
  DWORD s = 0;
  if (lines & TIOCM_CTS) s |= MS_CTS_ON;
  if (lines & TIOCM_DSR) s |= MS_DSR_ON;
  if (lines & TIOCM_RI) s |= MS_RING_ON;
  if (lines & TIOCM_CD) s |= MS_RLSD_ON;
  *status = s;
  return TRUE;
}

// Apart from the queue sizes these are fixed values that do not depend on the device.
BOOL GetCommProperties(HANDLE file, LPCOMMPROP p) {
  auto port = PortOf(file, p != nullptr);
  if (!port) return FALSE;
  std::memset(p, 0, sizeof *p);
  p->wPacketLength = sizeof(COMMPROP);
  p->wPacketVersion = 2;
  p->dwServiceMask = SP_SERIALCOMM;
  p->dwMaxBaud = BAUD_USER;
  p->dwProvSubType = PST_RS232;
  // DTR/DSR, RTS/CTS, RLSD, parity check, XON/XOFF, settable XON/XOFF, total and interval time-outs.
  p->dwProvCapabilities = 0x01 | 0x02 | 0x04 | 0x08 | 0x10 | 0x20 | 0x40 | 0x80;
  p->dwSettableParams = 0x7F;  // parity, baud, data bits, stop bits, handshaking, parity check, RLSD
  p->dwSettableBaud = 0x1007FFFF;  // every table rate and user-defined ones
  p->wSettableData = 0x000F;       // 5 to 8 data bits
  p->wSettableStopParity = 0x1F07;  // 1, 1.5, 2 stop bits; no, odd, even, mark, space parity
  int in = 0, out = 0;
  // The ioctl serves only to see whether the queue can be queried; its count is not used. On
  // failure the size stays 0 and the call still succeeds.
  if (::ioctl(port->fd(), FIONREAD, &in) == 0) p->dwCurrentRxQueue = 4096;
  if (::ioctl(port->fd(), TIOCOUTQ, &out) == 0) p->dwCurrentTxQueue = 4096;
  return TRUE;
}

// Needs no open port. A caller can first pass a null config to learn the size: that ends in
// ERROR_INSUFFICIENT_BUFFER with *size filled in, before the name is examined.
BOOL GetDefaultCommConfigW(LPCWSTR name, LPCOMMCONFIG config, LPDWORD size) {
  if (!name || !size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!config || *size < sizeof(COMMCONFIG)) {
    *size = sizeof(COMMCONFIG);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  UnicodeString n(name);
  std::optional<Win::SerialPortDevice> device = IsPortName(n.view()) ? Win::PortDevice(n) : std::nullopt;
  struct stat st;
  // The device is looked at by path and not opened, so this also works while the port is in use.
  // Anything but a character device counts as not found.
  if (!device || ::stat(device->path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  std::memset(config, 0, sizeof *config);
  config->dwSize = sizeof(COMMCONFIG);
  config->wVersion = 1;
  DCB& d = config->dcb;
  d.DCBlength = sizeof(DCB);
  // A fixed 9600 baud, 8 data bits, no parity, 1 stop bit, not the current state of the device.
  d.BaudRate = CBR_9600;
  d.ByteSize = 8;
  d.Parity = NOPARITY;
  d.StopBits = ONESTOPBIT;
  d.fBinary = 1;
  d.fDtrControl = DTR_CONTROL_ENABLE;
  d.fRtsControl = RTS_CONTROL_ENABLE;
  d.XonChar = 0x11;
  d.XoffChar = 0x13;
  d.XonLim = 2048;
  d.XoffLim = 512;
  config->dwProviderSubType = PST_RS232;
  *size = sizeof(COMMCONFIG);
  return TRUE;
}

BOOL GetDefaultCommConfigA(LPCSTR name, LPCOMMCONFIG config, LPDWORD size) {
  // Checked before the conversion to UnicodeString; the other arguments are left to the wide
  // version.
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  UnicodeString n(name);
  return GetDefaultCommConfigW(n.c_str(), config, size);
}
