// Start-up of the stand-in host with the add-in, `tavero --addin quorvatix_m.so --menu`, beside
// a minimal Qt 6 Widgets program that builds one window, both offscreen and each started as a
// whole process: the two are run alternately, and the medians of each and their ratio are
// reported (tavero's times are the benchmark's manual time). tavero runs in an installation of
// its own (PLATFORM_ROOT): the add-in with its data, English texts, a settings file from the
// first start on (the first-use information off).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A temporary installation, removed at the end.
class Installation {
 public:
  Installation() {
    const char* t = std::getenv("TMPDIR");
    std::string tmpl = std::string(t && *t ? t : "/tmp") + "/startup_bench-XXXXXX";
    if (!::mkdtemp(tmpl.data())) std::abort();
    root_ = tmpl;
    const fs::path module(QX_ADDIN_FILE);
    const fs::path addIns = fs::path(Suite()) / "AddIns";
    fs::create_directories(addIns);
    fs::create_directories(fs::path(Suite()) / "UserData" / "Ini");
    fs::create_directories(fs::path(root_) / "runtime");
    ::chmod((root_ + "/runtime").c_str(), 0700);
    fs::copy_file(module, addIns / module.filename());
    fs::copy(module.parent_path() / "Data", addIns / "Data", fs::copy_options::recursive);
    const fs::path database = module.parent_path() / "database.db";
    if (fs::exists(database)) fs::copy_file(database, addIns / "database.db");
    Write("UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
    Write("UserData/Ini/quorvatix_m.ini", "[STANDARD]\r\nShow first use dialog=never\r\n");
    module_ = (addIns / module.filename()).string();
  }
  ~Installation() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string Suite() const { return root_ + "/Suite"; }
  const std::string& Root() const { return root_; }
  const std::string& Module() const { return module_; }

 private:
  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(Suite() + "/" + relative, std::ios::binary) << text;
  }
  std::string root_, module_;
};

// Runs the program to its end with its output to /dev/null; the wall time in seconds, or a
// negative number when it failed.
double RunProcess(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto& mine : env) replaced = replaced || mine.rfind(name + "=", 0) == 0;
    if (!replaced) envp.push_back(*e);
  }
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_StartupTaveroMenuVsQtWindow(benchmark::State& state) {
  Installation installation;
  const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "QT_LOGGING_RULES=default.warning=false",
                                        "PLATFORM_ROOT=" + installation.Suite(),
                                        "XDG_RUNTIME_DIR=" + installation.Root() + "/runtime"};
  const std::vector<std::string> qt = {QX_QT_WINDOW_FILE};
  const std::vector<std::string> tavero = {QX_TAVERO_FILE, "--addin", installation.Module(), "--db",
                                           installation.Root() + "/host.db", "--log-folder",
                                           installation.Root() + "/log/", "--menu"};
  // The first start makes the host database and the settings file.
  if (RunProcess(tavero, env) < 0) {
    state.SkipWithError("tavero failed");
    return;
  }
  std::vector<double> qtTimes, taveroTimes;
  for (auto _ : state) {
    const double q = RunProcess(qt, env);
    const double t = RunProcess(tavero, env);
    if (q < 0 || t < 0) {
      state.SkipWithError(q < 0 ? "the Qt program failed" : "tavero failed");
      return;
    }
    qtTimes.push_back(q);
    taveroTimes.push_back(t);
    state.SetIterationTime(t);
  }
  const double qtMedian = Median(qtTimes), taveroMedian = Median(taveroTimes);
  state.counters["qt_ms"] = qtMedian * 1000;
  state.counters["tavero_ms"] = taveroMedian * 1000;
  state.counters["ratio"] = taveroMedian / qtMedian;
}
BENCHMARK(BM_StartupTaveroMenuVsQtWindow)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

}  // namespace
