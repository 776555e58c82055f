// Command 207's work between the host and the wire on a large installation: 10,000 circuits
// (100 cabinets of 100, an RCD and cable and protective-device types each) in the stand-in
// host's record store, collected into the export database by the node builders and written
// as the tester's document (encoded bytes), for a tester outside the Q724 family (with its
// selection lists) and one of the Q724 family.
// Counters: the document's bytes, the time these bytes take on the wire at 115200 baud (ten
// bits a byte) and the ratio of the collection-to-bytes time to it. Goal: below 1%.
// Measured (Release, shared 15-core machine, 1.65-1.67 MB document): 1.3-1.4 s a run, 0.91-0.96%
// of the wire time (medians of 5); callgrind counts 3.3 G instructions a run for either family.
// Most of what is left is the stand-in host's SQLite: every read outside a transaction takes and
// drops the file lock.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "export/Quorv_m_export.h"
#include "host/Aw_handshake.h"
#include "host/awu/Awu_addin.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "tavero/Host.h"
#include "tavero/Host_database.h"
#include "tavero/Tavero_load.h"
#include "tester/link/Qm_driver.h"
#include "tester/model/Str_database.h"
#include "tester/xml/Xml_readwriter.h"
#include "testsupport/InstallTree.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"

#include <QApplication>

namespace {

class CExportBenchAddIn : public AWU::AAddIn {};

constexpr int kCabinets = 100;
constexpr int kCircuitsPerCabinet = 100;
constexpr double kBitsPerSecond = 115200.0;
constexpr double kBitsPerByte = 10.0;

// One installation with its current tree: cabinets, an RCD on each, circuits behind it.
std::string Records() {
  std::string json =
      "{\"none\": \"Standard\", \"records\": [\n"
      "{\"table\": \"CUSTOMER\", \"key\": \"c\", \"CUST_NO\": \"10001\", \"F_ACRONYM\": \"BENCH\"},\n"
      "{\"table\": \"EI_RCD_TYPE\", \"key\": \"rcd\", \"F_DSGN\": \"RCD 40A 30mA\", \"F_RCD_TYPE\": 0, "
      "\"F_I_N\": \"40\", \"F_I_DELTA_N\": \"30\"},\n"
      "{\"table\": \"EI_OCP_CHARACTERISTIC\", \"key\": \"chB\", \"F_DSGN\": \"B\"},\n"
      "{\"table\": \"EI_OCP_TYPE\", \"key\": \"b16\", \"F_DSGN\": \"B16\", \"F_I_N\": \"16\", "
      "\"K_OCP_CHARACTERISTIC_ID\": {\"ref\": \"chB\"}},\n"
      "{\"table\": \"EI_CABLE_TYPE\", \"key\": \"nym\", \"F_DSGN\": \"NYM-J 3x1,5\", \"F_CABLE_DSGN\": \"NYM-J\", "
      "\"F_LEAD_COUNT\": 3, \"F_LEAD_CROSS_SECTION\": \"1,5\"},\n"
      "{\"table\": \"EI_FACILITY\", \"key\": \"f\", \"CUST_ID\": {\"ref\": \"c\"}, \"F_NO\": \"A-1\", "
      "\"F_DSGN\": \"Plant\", \"K_CUR_TREE_ID\": {\"ref\": \"t\"}},\n"
      "{\"table\": \"EI_FACILITY_TREE\", \"key\": \"t\", \"K_FACILITY_ID\": {\"ref\": \"f\"}, \"F_NO\": \"1\"}";
  for (int d = 0; d < kCabinets; ++d) {
    const std::string dn = std::to_string(d);
    json += ",\n{\"table\": \"EI_DISTRIBUTOR\", \"key\": \"d" + dn + "\", \"F_NO\": \"UV" + dn +
            "\", \"F_DSGN\": \"Cabinet " + dn + "\", \"K_FACILITY_TREE_ID\": {\"ref\": \"t\"}}";
    json += ",\n{\"table\": \"EI_RCD\", \"key\": \"r" + dn + "\", \"F_NO\": \"Q" + dn +
            "\", \"F_DSGN\": \"RCD " + dn + "\", \"K_FACILITY_TREE_ID\": {\"ref\": \"t\"}, "
            "\"K_TYPE_ID\": {\"ref\": \"rcd\"}, \"K_DISTRIBUTOR_ID\": {\"ref\": \"d" + dn + "\"}}";
    for (int c = 0; c < kCircuitsPerCabinet; ++c) {
      const std::string cn = dn + "." + std::to_string(c);
      json += ",\n{\"table\": \"EI_CIRCUIT\", \"F_NO\": \"" + cn + "\", \"F_DSGN\": \"Circuit " + cn +
              "\", \"K_FACILITY_TREE_ID\": {\"ref\": \"t\"}, \"K_DISTRIBUTOR_ID\": {\"ref\": \"d" + dn +
              "\"}, \"K_RCD_ID\": {\"ref\": \"r" + dn + "\"}, \"K_CABLE_TYPE_ID\": {\"ref\": \"nym\"}, "
              "\"K_OCP_TYPE_ID\": {\"ref\": \"b16\"}}";
    }
  }
  return json + "\n]}\n";
}

struct Setup {
  Setup() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char* argv[] = {const_cast<char*>("export_document_bench"), nullptr};
    app = std::make_unique<QApplication>(argc, argv);
    Vcl::Forms::InitApplication();
    for (const char* lang : {"de", "en"}) {
      const std::string ids = std::string("AddIn_QUORVATIX_M_") + lang + ".ids";
      tree.Write("Suite/AddIns/Data/IDS/" + ids, QxTest::ReadBytes(QxTest::SourceRoot() + "/data/ids/" + ids));
    }
    Tavero::HostOptions options;
    options.LogFolder = tree.tmp().file("log") + "/";
    file = tree.tmp().file("host.db");
    options.DatabaseFile = file;
    host = std::make_unique<Tavero::CHost>(options);
    host->Attach(&FUNDA, &FUNDA_RO, tree.root() + "/AddIns/quorvatix_m.so");
    addIn = std::make_unique<CExportBenchAddIn>();
    host->Handshake();
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
    tree.Write("Suite/UserData/Ini/quorvatix_m.ini", "[SPECIFIC]\r\nIniFile_Version=11\r\n");
    const std::string records = tree.tmp().file("records.json");
    QxTest::WriteBytes(records, Records());
    Tavero::LoadRecords(Tavero::CurrentDatabase().Store(), records);
    facilityId = std::stoll(QxTest::SqliteCli(options.DatabaseFile, "SELECT K_ID FROM EI_FACILITY"));
    circuits = std::stoi(QxTest::SqliteCli(options.DatabaseFile, "SELECT count(*) FROM EI_CIRCUIT"));
  }
  std::unique_ptr<QApplication> app;
  QxTest::InstallTree tree;
  std::string file;
  std::unique_ptr<Tavero::CHost> host;
  std::unique_ptr<CExportBenchAddIn> addIn;
  int64_t facilityId = 0;
  int circuits = 0;
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Collection and document of the installation for the tester model; the document's size.
size_t ExportBytes(const Setup& s, bool q724) {
  QUORV_M::CExport run;
  QUORV_M::CDatabaseObject database;
  QHRO::AwCEI_Facility* facility = QHRO::AwCEI_Facility::GetRecord(&run, s.facilityId);
  if (!facility) return 0;
  run.FacilityNo = facility->GetF_NO();
  run.FacilityName = facility->GetF_DSGN();
  run.FacilityId = s.facilityId;
  if (!run.AddInstallation(facility, database)) return 0;
  const QUORV_M::CSelectionLists lists = q724 ? QUORV_M::CSelectionLists() : run.BuildSelectionLists(database);
  XML::TDLG_XMLReadWriter engine;
  return size_t(run.WriteDocument(engine, run.BuildNodeList(database, lists)).Length());
}

void BM_ExportDocument(benchmark::State& state, const char* orderNo) {
  Setup& s = TheSetup();
  Vcl::HeadlessUiDriver headless;
  Vcl::ScopedUiDriver scoped(&headless);
  QUORV_M::g_TesterOrderNo = System::UnicodeString(orderNo);
  const bool q724 = std::string(orderNo).rfind("Q724", 0) == 0;
  size_t bytes = 0;
  double seconds = 0, cpuSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    bytes = ExportBytes(s, q724);
    cpuSeconds += ProcessCpuSeconds() - cpuStart;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (bytes == 0) {
      state.SkipWithError("the export made no document");
      return;
    }
  }
  const double wire = double(bytes) * kBitsPerByte / kBitsPerSecond;
  const double perRun = seconds / double(state.iterations());
  state.counters["circuits"] = double(s.circuits);
  state.counters["bytes"] = double(bytes);
  state.counters["wire_s"] = wire;
  state.counters["ratio_pct"] = 100.0 * perRun / wire;
  // The same on the process's CPU time: what a busy machine's waits for a core leave out.
  state.counters["cpu_ratio_pct"] = 100.0 * cpuSeconds / double(state.iterations()) / wire;
}

}  // namespace

BENCHMARK_CAPTURE(BM_ExportDocument, Q710M, "Q710M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportDocument, Q724A, "Q724A")->Unit(benchmark::kMillisecond);
