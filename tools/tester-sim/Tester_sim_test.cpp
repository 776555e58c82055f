// tester-sim as a child process, driven through its pty by a raw client.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/rtl/Rtl_clock.h"
#include "platform/win/Win_comm.h"
#include "platform/win/Win_portmap.h"
#include "testsupport/TesterSim.h"
#include "tools/tester-sim/Sim_protocol.h"

namespace {

using QxTest::TesterSim;

// Owns one descriptor on the pty's slave side and speaks to the sim in plain bytes, with no serial
// port layer between.
class RawClient {
 public:
  explicit RawClient(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd_ < 0) throw std::runtime_error("cannot open " + path);
    // Raw mode matters in both directions. With echo on, the sim's answers would go back to it as
    // commands; with output processing on, "\n" could leave as "\r\n" and the sim would refuse
    // each command for its "\r". Line mode would also hold back an answer until its line feed.
    termios t{};
    ::tcgetattr(fd_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd_, TCSANOW, &t);
  }
  ~RawClient() { ::close(fd_); }

  void Send(const std::string& line) {
    std::string bytes = line + "\n";
    // write may take only part of the bytes, so the rest is sent from where it stopped.
    for (size_t done = 0; done < bytes.size();) {
      ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) throw std::runtime_error("write failed");
      done += size_t(n);
    }
  }
  // Reads until the text ends with `end` or has `size` bytes (at most 10 s; a hang-up ends
  // it too and sets hungUp).
  std::string Read(const std::string& end, size_t size = std::string::npos) {
    std::string got;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      // An empty `end` matches any text, so it is excluded here and leaves the size to decide.
      if (!end.empty() && got.size() >= end.size() && got.compare(got.size() - end.size(), end.size(), end) == 0) break;
      if (got.size() >= size) break;
      pollfd p{fd_, POLLIN, 0};
      // The short wait brings the loop back to its deadline when nothing arrives.
      if (::poll(&p, 1, 50) <= 0) continue;
      char buf[4096];
      ssize_t n = ::read(fd_, buf, sizeof buf);
      // After the master side is closed, Linux fails the read with EIO instead of returning 0, so
      // both count as a hang-up.
      if (n <= 0) {
        hungUp = true;
        break;
      }
      got.append(buf, size_t(n));
    }
    return got;
  }
  // Reads by length, because answers may hold line feeds inside. An answer shorter than expected
  // therefore costs the full 10 s before the comparison fails.
  std::string Ask(const std::string& line, const std::string& expected) {
    Send(line);
    return Read("", expected.size());
  }

  bool hungUp = false;

 private:
  int fd_ = -1;
};

// Uses the protocol's own function, so these tests check the way through the pty and not the form
// of a reply.
std::string Reply(const std::string& data) { return Sim::Protocol::XmlReply(data); }

TEST(TesterSimProgram, AnswersBothCommandSetsAndRecordsEveryLine) {
  for (const char* set : {"xml", "plain"}) {
    TesterSim sim({"--set", set, "--orderno", "Q710M"});
    RawClient client(sim.device());
    bool xml = std::string(set) == "xml";
    std::vector<std::pair<std::string, std::string>> exchange = {
        {"IDNXML:GET:ORDERNO", xml ? Reply("Q710M") : "200\n"},
        {"IDN:GET:ORDERNO", "0;Q710M\n"},
        {"IDN:GET:MANUFACTURER", "0;BRANDEL KOLTRIVAN\n"},
        {"", "200\n"},
        {"IDN:GET:XML\r", "200\n"},
        {"IDN:GET:XML", "0;2.1\n"}};
    std::vector<std::string> sent;
    for (const auto& [line, answer] : exchange) {
      EXPECT_EQ(client.Ask(line, answer), answer) << set << ": " << line;
      sent.push_back(line);
    }
    // The empty line and the one with "\r" count as received too, unchanged and in order.
    EXPECT_EQ(sim.Received(), sent);
  }
}

TEST(TesterSimProgram, MapsItsPtyAsComPort) {
  const char* before = std::getenv("PLATFORM_PORT_MAP");
  // Copied at once, since the pointer from getenv may not outlive a change of the variable. Unset
  // and empty are treated alike.
  std::string outer = before ? before : "";
  {
    TesterSim bluetooth({}, 3, "BthModem");
    TesterSim usb({}, 7, "usbser");
    // The variable names one map file, that of the sim started last, so the other port's line has
    // to be added there for both to be found.
    usb.AddMapLine(bluetooth.mapLine());
    EXPECT_EQ(std::string(std::getenv("PLATFORM_PORT_MAP")), usb.mapFile());
    EXPECT_EQ(usb.mapLine(), "COM7=" + usb.device() + " usbser");
    EXPECT_EQ(std::filesystem::read_symlink(usb.device()).string(), usb.slavePath());

    auto com3 = Win::PortDevice(u"COM3");
    auto com7 = Win::PortDevice(u"\\\\.\\COM7");
    ASSERT_TRUE(com3 && com7);
    EXPECT_EQ(com3->path, bluetooth.device());
    EXPECT_EQ(com3->driverType, u"BthModem");
    EXPECT_EQ(com7->path, usb.device());
    EXPECT_EQ(com7->driverType, u"usbser");
  }
  // Each sim gives back the map that was named before it.
  const char* after = std::getenv("PLATFORM_PORT_MAP");
  EXPECT_EQ(after ? std::string(after) : "", outer);
}

TEST(TesterSimProgram, AnswersThroughTheSerialPortLayer) {
  TesterSim sim;
  HANDLE port = CreateFileW(u"\\\\.\\COM7", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(port, INVALID_HANDLE_VALUE) << GetLastError();
  // Only total times are set: a read returns when its bytes are there or after 5 s, a write after
  // at most 500 ms.
  COMMTIMEOUTS t{0, 0, 5000, 0, 500};
  ASSERT_TRUE(SetCommTimeouts(port, &t));
  for (int round = 0; round < 2; ++round) {
    const std::string command = "IDN:GET:ORDERNO\n";
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(port, command.data(), DWORD(command.size()), &n, nullptr));
    // "0;Q724A\n" is exactly 8 bytes, so the read ends without waiting for the timeout. The resize
    // below makes a short answer show up as such.
    std::string answer(8, '\0');
    ASSERT_TRUE(ReadFile(port, answer.data(), 8, &n, nullptr));
    answer.resize(n);
    EXPECT_EQ(answer, "0;Q724A\n");
    // Closed and opened again, as the port search does.
    CloseHandle(port);
    port = CreateFileW(u"\\\\.\\COM7", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(port, INVALID_HANDLE_VALUE) << GetLastError();
    ASSERT_TRUE(SetCommTimeouts(port, &t));
  }
  CloseHandle(port);
}

// Read gives up after 10 s, and at 11520 bytes a second that is room for about 115 kB. A larger
// fixture would need a faster pace.
TEST(TesterSimProgram, PacedAnswerArrivesWhole) {
  TesterSim sim({"--pace", "115200"});
  RawClient client(sim.device());
  std::string expected = "0\n" + QxTest::ReadBytes(TesterSim::Fixture("database_q724.xml")) + "0\n";
  EXPECT_EQ(client.Ask("XML:GET:ALL", expected), expected);
}

TEST(TesterSimProgram, AbortStopsAnAnswerUnderWay) {
  TesterSim sim({"--pace", "1200"});  // 120 bytes per second
  RawClient client(sim.device());
  std::string full = Reply(QxTest::ReadBytes(TesterSim::Fixture("database_q724.xml")));
  client.Send("DATABASEXML:GET:DATA");
  // Waiting for the first byte makes sure that the answer has started, so the abort cannot
  // overtake it.
  std::string got = client.Read("", 1);
  client.Send("XML:ABORT");
  got += client.Read("0\n");
  ASSERT_GE(got.size(), 3u);
  EXPECT_LT(got.size(), full.size());
  // Without the abort's "0\n", what arrived must be an unbroken beginning of the full answer. The
  // question after it shows that no leftover bytes follow.
  std::string head = got.substr(0, got.size() - 2);
  EXPECT_EQ(full.substr(0, head.size()), head);
  EXPECT_EQ(client.Ask("IDN:GET:XML", "0;2.1\n"), "0;2.1\n");
}

TEST(TesterSimProgram, ClosesThePtyAfterNBytes) {
  TesterSim sim({"--close-after", "100"});
  RawClient client(sim.device());
  std::string full = "0\n" + QxTest::ReadBytes(TesterSim::Fixture("database_q724.xml")) + "0\n";
  client.Send("XML:GET:ALL");
  // Asks for more than will come, so the read ends by the hang-up. The last bytes before it may be
  // lost, hence at most 100 and not exactly 100.
  std::string got = client.Read("", full.size());
  EXPECT_TRUE(client.hungUp);
  EXPECT_LE(got.size(), 100u);
  EXPECT_EQ(full.substr(0, got.size()), got);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (sim.Running() && std::chrono::steady_clock::now() < until) ::poll(nullptr, 0, 5);
  EXPECT_FALSE(sim.Running());
}

TEST(TesterSimProgram, KeepsWhatWasWrittenToIt) {
  TesterSim sim({"--list-item", "1 A. Lindqvist"});
  RawClient client(sim.device());
  EXPECT_EQ(client.Ask("SLL:ITEMS:ADD 24 2 M. Osei", "0\n"), "0\n");
  // The protocol saves before it answers, so once the answer is here the file is up to date. The
  // same holds for the database and its final status.
  EXPECT_EQ(sim.List24(), (std::vector<std::string>{"1 A. Lindqvist", "2 M. Osei"}));

  std::vector<std::string> db = {"<?xml version=\"1.0\"?>", "<QUORVATIX_M>", "<DATABASE/>", "</QUORVATIX_M>"};
  EXPECT_EQ(client.Ask("XML:SET:DATABASE", "0\n"), "0\n");
  // Pieces get no answer, so they are sent without reading; only the last one brings the status.
  for (size_t i = 0; i + 1 < db.size(); ++i) client.Send(db[i]);
  EXPECT_EQ(client.Ask(db.back(), "0\n"), "0\n");  // the final status
  EXPECT_EQ(sim.WrittenDatabase(), "<?xml version=\"1.0\"?><QUORVATIX_M><DATABASE/></QUORVATIX_M>");

  // No answer ends a sequences write: stopping the sim still takes in every piece.
  std::string ack = "<reply><ERROR>0</ERROR></reply>\n";
  EXPECT_EQ(client.Ask("DATABASEXML:SET:SEQUENCES", ack), ack);
  for (const char* piece : {"<QUORVATIX>", "<SEQUENCES>", "<S id=\"1\"/>", "</SEQUENCES>", "</QUORVATIX>"})
    client.Send(piece);
  sim.Stop();
  EXPECT_EQ(sim.WrittenSequences(), "<QUORVATIX><SEQUENCES><S id=\"1\"/></SEQUENCES></QUORVATIX>");
  auto received = sim.Received();
  // One add, one database command with 4 pieces and one sequences command with 5: 1 + 5 + 6 = 12.
  ASSERT_EQ(received.size(), 12u);
  EXPECT_EQ(received.back(), "</QUORVATIX>");
}

TEST(TesterSimProgram, StopEndsTheProcess) {
  pid_t pid;
  {
    TesterSim sim;
    pid = sim.pid();
    // Signal 0 sends nothing and only asks whether the process exists.
    EXPECT_EQ(::kill(pid, 0), 0);
    sim.Stop();
    EXPECT_FALSE(sim.Running());
  }
  // A child that has ended but was not waited for would still be found, so ESRCH also shows that
  // Stop collected it. errno has to be read before another call can change it.
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  EXPECT_THROW(TesterSim({"--colour", "red"}), std::runtime_error);
}

}  // namespace
