// The tester's end of the line: a pseudo-terminal whose slave the add-in opens as a COM
// port. One loop reads lines, hands them to the protocol and sends its answers, unpaced
// or like a serial line of a given baud rate.
#pragma once

#include <chrono>
#include <string>

#include "tools/tester-sim/Sim_options.h"
#include "tools/tester-sim/Sim_protocol.h"

namespace Sim {

// When each chunk of a paced answer is due: chunks of at most 16 bytes, baud / 10 bytes
// per second (8 data bits, start and stop bit), in platform time (PLATFORM_TIME_SCALE).
class Pacer {
 public:
  static constexpr size_t kChunk = 16;
  explicit Pacer(long baud) : baud_(baud) {}
  bool Paced() const { return baud_ > 0; }
  // Bytes allowed in one write.
  size_t ChunkSize() const { return Paced() ? kChunk : size_t(1) << 16; }
  // Real time from the start of an answer until the byte at offset `sent` may go out.
  std::chrono::nanoseconds DueAfter(size_t sent) const;

 private:
  long baud_;
};

class Link {
 public:
  // Opens the pty (slave in raw mode, held open so the line never hangs up while the
  // add-in closes and reopens the port) and the link to it.
  explicit Link(Options options);
  ~Link();
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  const std::string& SlavePath() const { return slavePath_; }
  // Serves until SIGTERM, SIGINT or SIGHUP (then takes in what is still arriving, without
  // answering) or until the close-after count of bytes has been sent. Returns the exit code.
  int Run();

 private:
  void OnInput(const char* data, size_t size, bool answer);
  void Record(const std::string& line);
  bool WriteDue();  // false once the pty has been closed
  void ClosePty();
  void Drain();

  Options o_;
  Protocol protocol_;
  Pacer pacer_;
  int master_ = -1;
  int slave_ = -1;
  int record_ = -1;
  int signals_ = -1;
  std::string slavePath_;
  std::string input_;
  std::string pending_;
  size_t answerSent_ = 0;
  std::chrono::steady_clock::time_point answerStart_;
  long sentTotal_ = 0;
};

}  // namespace Sim
