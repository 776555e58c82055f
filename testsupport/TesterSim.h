// The tester stand-in (tools/tester-sim) as a child process of a test: started with
// options, its pty mapped as a COM port through a PLATFORM_PORT_MAP file, stopped by its
// pid when the object goes. Files of a fresh temporary folder receive what it records.
// The sim runs at this process's time scale (System::Clock::TimeScale when it starts) and
// ends with the thread that started it, should the test die.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "testsupport/TestTemp.h"

namespace QxTest {

class TesterSim {
 public:
  // Starts tester-sim with the options (after the defaults below, so an option given here
  // wins), waits until its pty is ready and writes the map file with the line
  // "COM<number>=<pty link> <type>" ("usbser", "BthModem", ...). PLATFORM_PORT_MAP names
  // that file until the object goes (then the earlier value comes back).
  // Defaults: the fixture database (Q724 family), sequences and language file; the lines
  // received, the database and sequences written and list 24 go to files of the folder.
  explicit TesterSim(const std::vector<std::string>& options = {}, int comNumber = 7,
                     const std::string& type = "usbser");
  ~TesterSim();
  TesterSim(const TesterSim&) = delete;
  TesterSim& operator=(const TesterSim&) = delete;

  pid_t pid() const { return pid_; }
  // The link to the pty slave (what the map names) and the slave itself.
  const std::string& device() const { return link_; }
  const std::string& slavePath() const { return slave_; }
  const std::string& mapFile() const { return mapFile_; }
  // "COM7=<link> usbser": to map this sim in another map file too.
  const std::string& mapLine() const { return mapLine_; }
  // Appends a line ("COM3=/dev/pts/9 usbser") to this sim's map file.
  void AddMapLine(const std::string& line);

  // The lines received so far, without their line feeds.
  std::vector<std::string> Received() const;
  // Waits (at most 10 s) until at least count lines were received; returns them.
  std::vector<std::string> WaitReceived(size_t count) const;
  // The last database and sequences write, reassembled from its pieces; empty before one.
  std::string WrittenDatabase() const;
  std::string WrittenSequences() const;
  // List 24 as the sim holds it: "ID TEXT" per item.
  std::vector<std::string> List24() const;

  // Stops the sim now (what was already sent to it is still recorded). Idempotent.
  void Stop();
  // Whether the process still runs (false after --close-after closed the pty).
  bool Running();
  // Waits (at most 10 s) until the process has ended on its own; true when it has.
  bool WaitExited();

  // A fixture of tools/tester-sim/fixtures.
  static std::string Fixture(const std::string& name);
  // The program (QX_TESTER_SIM overrides the built one).
  static std::string Program();

 private:
  TempDir dir_;
  pid_t pid_ = -1;
  std::string link_;
  std::string slave_;
  std::string mapFile_;
  std::string mapLine_;
  std::string previousMap_;
  bool hadMap_ = false;
};

// What the sim keeps of a document the driver writes: its pieces (up to and including each
// ">", line breaks and tabs as blanks, trimmed) joined, "XML_VERSION" filled in.
inline std::string WrittenPieces(const std::string& text, const std::string& version) {
  std::string out;
  size_t at = 0;
  for (size_t end = text.find('>'); end != std::string::npos; end = text.find('>', at)) {
    std::string piece = text.substr(at, end + 1 - at);
    at = end + 1;
    for (char& c : piece)
      if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    const size_t from = piece.find_first_not_of(' ');
    piece = piece.substr(from, piece.find_last_not_of(' ') + 1 - from);
    out += piece;
  }
  const size_t v = out.find("XML_VERSION");
  if (v != std::string::npos) out.replace(v, 11, version);
  return out;
}

}  // namespace QxTest
