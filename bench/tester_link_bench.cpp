// Reading a tester database of 300 KB from tester-sim on a pty paced like a 115200 baud
// line, through the driver (communication log on, and off for comparison): the rate from
// the first to the last byte against the line's 11520 bytes/s, and the CPU the process
// spends while it waits for the bytes and for the closing silence (goals: at least 95% of
// the line rate, under 5% of a core).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "addin/Qm_dlg_progressbar.h"
#include "addin/Qm_inifile.h"
#include "host/Aw_handshake.h"
#include "host/awu/Awu_addin.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "tavero/Host.h"
#include "tester/link/Qm_detectionhandler.h"
#include "tester/link/Qm_driver.h"
#include "testsupport/OffscreenHost.h"
#include "testsupport/TestTemp.h"
#include "testsupport/TesterSim.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double kLineBytesPerSecond = 11520.0;

class CBenchAddIn : public AWU::AAddIn {};

// Every progress step (one per 250 bytes received) runs the message loop: its time is
// the time that byte came.
class StepClock : public Vcl::HeadlessUiDriver {
 public:
  void ProcessMessages() override {
    if (recording) steps.push_back(SteadyClock::now());
  }
  bool recording = false;
  std::vector<SteadyClock::time_point> steps;
};

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::string Database(size_t size) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVATIX_M version=\"2.1\">\n<DATABASE>\n";
  for (int i = 0; xml.size() < size; ++i)
    xml += "<MEASUREMENT id=\"" + std::to_string(i) + "\" txt=\"Loop impedance L1-PE\" value=\"0.42\" unit=\"Ohm\"/>\n";
  return xml + "</DATABASE>\n</QUORVATIX_M>\n";
}

struct Setup : QxTest::OffscreenHost<CBenchAddIn> {
  Setup() : OffscreenHost("tester_link_bench") {
    QUORV_M::CIniFile settings;
    settings.SetUsedPort(6);
    settings.Store();
    QxTest::WriteBytes(files.file("db.xml"), Database(300 * 1024));
  }
  QxTest::TempDir files;
};

}  // namespace

// Argument: the communication log on (1, the goal's case) or off (0, for comparison).
static void BM_ReadDatabaseAt115200(benchmark::State& state) {
  static Setup setup;
  {
    QUORV_M::CIniFile settings;
    settings.SetLoggingActive(state.range(0) != 0);
    settings.Store();
  }
  QxTest::TesterSim sim({"--database", setup.files.file("db.xml"), "--pace", "115200"});
  StepClock clock;
  Vcl::ScopedUiDriver scoped(&clock);
  QUORV_M::CDriver driver;
  QUORV_M::CDetectionHandler handler(nullptr);
  if (!driver.Search(&handler, false)) {
    state.SkipWithError("tester-sim not found on COM7");
    return;
  }
  TDLG_PROGRESSBAR dialog(nullptr);
  double bytes = 0, rate = 0, cpu = 0;
  for (auto _ : state) {
    dialog.PrepareReadTester(1000);
    dialog.Start();
    driver.SetProgress(true, &dialog);
    clock.steps.clear();
    clock.recording = true;
    const double cpu0 = CpuSeconds();
    const auto t0 = SteadyClock::now();
    System::AnsiString reply;
    const bool ok = driver.SendCommand(driver.GetCommand(QUORV_M::kCmdReadDatabase), reply, 1, false, true);
    const double wall = std::chrono::duration<double>(SteadyClock::now() - t0).count();
    cpu = (CpuSeconds() - cpu0) / wall;
    clock.recording = false;
    dialog.Stop();
    if (!ok || clock.steps.size() < 2) {
      state.SkipWithError("the read failed");
      return;
    }
    bytes = reply.Length();
    const double span = std::chrono::duration<double>(clock.steps.back() - clock.steps.front()).count();
    rate = 250.0 * double(clock.steps.size() - 1) / span;
  }
  state.counters["bytes"] = bytes;
  state.counters["bytes_per_s"] = rate;
  state.counters["line_rate_pct"] = 100.0 * rate / kLineBytesPerSecond;
  state.counters["cpu_pct_of_core"] = 100.0 * cpu;
}
BENCHMARK(BM_ReadDatabaseAt115200)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);
