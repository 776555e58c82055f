// The tester document import on a generated database of a few MB (thousands of
// measurements): ImportTesterXmlFile with its progress form (offscreen) against pugixml's
// raw parse of the same bytes (goal: at least 1/5 of its throughput), and the walk over a
// parsed node list alone (ConvertNodes, headless). Counters: nodes/s and MB/s.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>

#include "host/Aw_handshake.h"
#include "host/awu/Awu_addin.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "tavero/Host.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/xml/Qm_xmlimport.h"
#include "tester/xml/Xml_readwriter.h"
#include "testsupport/OffscreenHost.h"
#include "testsupport/TestTemp.h"

namespace {

// Adds nothing to AAddIn; it only gives OffscreenHost the add-in class it takes as template
// argument.
class CModelBenchAddIn : public AWU::AAddIn {};

// One index yields four elements whose guids differ by their letter: Measurement(7) gives M7, P7,
// R7 and V7. A caller that never repeats an index therefore gets no duplicate guids.
std::string Measurement(int i) {
  const std::string n = std::to_string(i);
  return "        <MEASUREMENT guid=\"M" + n + "\" id=\"M" + n +
         "\" txt=\"Loop impedance\" type=\"ZS\" testdate=\"01.03.2026 10:00:00\" tester=\"Anna\" completed=\"1\" "
         "passed=\"1\">\n"
         "          <PARAMETER selectionlist=\"\" description=\"30 mA\" value=\"a\" guid=\"P" + n + "\"/>\n"
         "          <RESULT variable=\"Zs\" value=\"0,42 Ohm\" lowerlimit=\"\" upperlimit=\"1,44 Ohm\" passed=\"1\" "
         "guid=\"R" + n + "\"/>\n"
         "          <VERIFICATION variable=\"visual\" value=\"ok\" setpoint=\"good\" passed=\"1\" guid=\"V" + n + "\"/>\n"
         "        </MEASUREMENT>\n";
}

// A customer with installations, cabinets and circuits, four measurements per circuit.
std::string Document(size_t size) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVATIX_M version=\"2.4\" guid=\"G-ROOT\">\n"
      "  <DATABASE version=\"3\" level=\"1\" size=\"9\" language=\"en\" country=\"GB\" guid=\"G-DB\">\n"
      "  <CUSTOMER guid=\"C1\" dbno=\"1\" id=\"K-1\" txt=\"Customer\">\n";
  // m runs on across circuits and is never reset, so circuit c holds measurements 4c to 4c+3
  // (circuit 5: M20 to M23). The size is tested before each circuit, which makes it a lower bound:
  // the last circuit and the closing tags go beyond it.
  int m = 0;
  for (int c = 0; xml.size() < size; ++c) {
    const std::string n = std::to_string(c);
    // A new cabinet starts at every 20th circuit and first closes the one before it; circuit 0 has
    // none to close. Cabinets take the circuit's number, so they are D0, D20, D40. The last one is
    // closed by the return below, which relies on the loop having run at least once, so size must
    // exceed the length of the header.
    if (c % 20 == 0)
      xml += (c ? "    </DISTRIBUTIONCABINET>\n" : "") + std::string("    <DISTRIBUTIONCABINET guid=\"D") + n +
             "\" id=\"UV-" + n + "\" txt=\"Cabinet\">\n";
    xml += "      <CIRCUIT guid=\"S" + n + "\" id=\"F-" + n + "\" txt=\"Circuit\" crosssection=\"2,5 mm\" nominalcurrent=\"16\">\n";
    for (int k = 0; k < 4; ++k) xml += Measurement(m++);
    xml += "      </CIRCUIT>\n";
  }
  return xml + "    </DISTRIBUTIONCABINET>\n  </CUSTOMER>\n  </DATABASE>\n</QUORVATIX_M>\n";
}

struct Setup : QxTest::OffscreenHost<CModelBenchAddIn> {
  Setup() : OffscreenHost("tester_model_bench") {
    System::Sysutils::ForceDirectories(QUORV_M::GetTesterTempFolder());
    bytes = Document(4 * 1024 * 1024);
    file = files.file("model.xml");
    QxTest::WriteBytes(file, bytes);
    pugi::xml_document doc;
    doc.load_buffer(bytes.data(), bytes.size());
    nodes = doc.select_nodes("//*").size();
    measurements = doc.select_nodes("//MEASUREMENT").size();
  }
  QxTest::TempDir files;
  std::string bytes, file;
  size_t nodes = 0, measurements = 0;
};

// Built on the first call and then shared, so the benchmarks work on the same document and its
// generation stays outside their timed loops.
Setup& TheSetup() {
  static Setup setup;
  return setup;
}

// Call it after the loop, when iterations() is the full number of runs. kIsRate divides the totals
// by the measured time. MB means 10^6 bytes here, so the 4 * 1024 * 1024 requested shows as about
// 4.19.
void Rates(benchmark::State& state, const Setup& s) {
  const double runs = double(state.iterations());
  state.counters["nodes_per_s"] = benchmark::Counter(double(s.nodes) * runs, benchmark::Counter::kIsRate);
  state.counters["MB_per_s"] = benchmark::Counter(double(s.bytes.size()) * runs / 1e6, benchmark::Counter::kIsRate);
  state.counters["nodes"] = double(s.nodes);
  state.counters["measurements"] = double(s.measurements);
  state.counters["MB"] = double(s.bytes.size()) / 1e6;
}

}  // namespace

static void BM_PugixmlRawParse(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) {
    pugi::xml_document doc;
    // load_buffer parses a private copy and leaves s.bytes unchanged, so each iteration sees the
    // same input; the copy is part of the time.
    benchmark::DoNotOptimize(doc.load_buffer(s.bytes.data(), s.bytes.size()));
  }
  Rates(state, s);
}
BENCHMARK(BM_PugixmlRawParse)->Unit(benchmark::kMillisecond);

static void BM_ImportTesterXmlFile(benchmark::State& state) {
  Setup& s = TheSetup();
  const System::UnicodeString file(s.file.c_str());
  for (auto _ : state) {
    // A fresh model per iteration keeps imports from piling up; its destruction is timed too.
    QUORV_M::CCompleteXMLObject model;
    // An import that reports success but leaves no nodes also counts as failed, so an empty run
    // can't pass as a fast one.
    if (!QUORV_M::ImportTesterXmlFile(model, file, false) || model.database.nodes.empty()) {
      state.SkipWithError("the import failed");
      return;
    }
  }
  Rates(state, s);
}
BENCHMARK(BM_ImportTesterXmlFile)->Unit(benchmark::kMillisecond);

static void BM_ConvertNodesHeadless(benchmark::State& state) {
  Setup& s = TheSetup();
  Vcl::HeadlessUiDriver headless;
  // Declared after the driver it points to, so it is destroyed first.
  Vcl::ScopedUiDriver scoped(&headless);
  XML::TDLG_XMLReadWriter engine;
  if (!engine.LoadXml(System::AnsiString(s.bytes), false)) {
    state.SkipWithError("the engine did not parse the document");
    return;
  }
  // Parsed once before the loop; the iterations convert this same list.
  const XML::CNodes nodes = engine.GetNodes();
  for (auto _ : state) {
    // Creating the model and handing over the nodes are kept out of the time, as is freeing the
    // model below. That is why the model is on the heap: reset() can destroy it while the clock is
    // stopped.
    state.PauseTiming();
    auto model = std::make_unique<QUORV_M::CCompleteXMLObject>();
    QUORV_M::CXml_Import import;
    import.SetNodes(nodes);
    state.ResumeTiming();
    if (!import.ConvertNodes(*model)) {
      state.SkipWithError("the conversion failed");
      return;
    }
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  Rates(state, s);
}
BENCHMARK(BM_ConvertNodesHeadless)->Unit(benchmark::kMillisecond);
