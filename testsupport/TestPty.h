// A pseudo-terminal that the platform's port map names as a COM port, for serial tests.
// The test talks to the port through the master side; the slave stays open so the
// terminal's settings can be read back and the line never hangs up.
#pragma once

#include <string>

#include "testsupport/TestTemp.h"

namespace QxTest {

class PtyPort {
 public:
  // Maps COM<number> to the pty slave with the driver type through PLATFORM_PORT_MAP
  // (a file in a fresh temporary folder).
  explicit PtyPort(int number = 7, const std::string& type = "usbser");
  ~PtyPort();
  PtyPort(const PtyPort&) = delete;
  PtyPort& operator=(const PtyPort&) = delete;

  int master() const { return master_; }
  int slave() const { return slave_; }
  const std::string& slavePath() const { return slavePath_; }
  const std::string& mapFile() const { return mapFile_; }

  // Writes the bytes to the master side and, with waitQueued, waits until they are in the
  // slave's input queue (use false while a reader may take them).
  void Send(const std::string& bytes, bool waitQueued = true);
  // Reads from the master side until count bytes came or waitMs (real time) passed
  // without data.
  std::string Receive(size_t count, int waitMs = 5000);
  // Appends a line to the map file.
  void AddMapLine(const std::string& line);

 private:
  TempDir dir_;
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
  std::string mapFile_;
};

}  // namespace QxTest
