// Exporting a 100,000-row memory dataset of six fields through the ASCII export dialog's
// DoExport (";" between values, a header line), beside a bare loop that writes the same bytes
// from the same dataset with TFileStream (values joined, converted to the ANSI code page, one
// write per line). Goal: within 1.5 times the bare loop.
//
// Figures (Release, 15-core machine shared with other builds (load 5 to 8), medians of ten
// repetitions at --benchmark_min_time=0.3):
//   BM_BareFileStreamLoop  125 ms per 100,000 rows
//   BM_AsciiExport         149 ms per 100,000 rows   1.2 times: goal met
// (single runs range from 1.0 to 1.6 times with the load of the machine).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "db/controls/Db_dlg_asciiexport.h"
#include "platform/data/Data_client.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace {

using namespace Data::Db;

constexpr int kRows = 100000;

QApplication& App() {
  static int argc = 1;
  static char name[] = "db_asciiexport_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);  // outlives the dialog
  return *app;
}

// A temporary folder, removed at exit.
struct TempFolder {
  std::string path;
  TempFolder() {
    char pattern[] = "/tmp/asciiexp_benchXXXXXX";
    if (const char* d = mkdtemp(pattern)) path = d;
  }
  ~TempFolder() {
    if (!path.empty()) std::filesystem::remove_all(path);
  }
};

const std::string& Folder() {
  static TempFolder dir;
  return dir.path;
}

UnicodeString File(const char* name) { return UnicodeString(System::UTF8String((Folder() + "/" + name).c_str())); }

// NO, NAME, CODE, AMOUNT, COUNT and NOTE; no value that needs quotes.
TClientDataSet* Rows() {
  static std::unique_ptr<TClientDataSet> ds = [] {
    auto d = std::make_unique<TClientDataSet>(nullptr);
    d->FieldDefs().Add(u"NO", ftInteger);
    d->FieldDefs().Add(u"NAME", ftString, 30);
    d->FieldDefs().Add(u"CODE", ftString, 10);
    d->FieldDefs().Add(u"AMOUNT", ftFloat);
    d->FieldDefs().Add(u"COUNT", ftInteger);
    d->FieldDefs().Add(u"NOTE", ftString, 40);
    d->CreateDataSet();
    for (int i = 1; i <= kRows; ++i) {
      d->Append();
      d->Fields(0)->SetAsInteger(i);
      d->Fields(1)->SetAsString(u"Customer " + UnicodeString(i));
      d->Fields(2)->SetAsString(u"C" + UnicodeString(i % 977));
      d->Fields(3)->SetAsFloat(i * 0.25);
      d->Fields(4)->SetAsInteger(i % 13);
      d->Fields(5)->SetAsString(u"M\u00fcller und S\u00f6hne");
      d->Post();
    }
    return d;
  }();
  return ds.get();
}

void BM_BareFileStreamLoop(benchmark::State& state) {
  TClientDataSet* ds = Rows();
  const UnicodeString file = File("bare.csv");
  for (auto _ : state) {
    ds->DisableControls();
    TFileStream out(file, System::Classes::fmCreate);
    std::u16string line;
    std::string bytes;
    for (int i = 0; i < ds->FieldCount(); ++i) {
      if (i) line += u';';
      line += ds->Fields(i)->DisplayLabel().str();
    }
    bytes = System::CodePage::Utf16ToAnsi(line) + "\r\n";
    out.WriteBuffer(bytes.data(), int(bytes.size()));
    for (ds->First(); !ds->Eof(); ds->Next()) {
      line.clear();
      for (int i = 0; i < ds->FieldCount(); ++i) {
        if (i) line += u';';
        line += ds->Fields(i)->Text().str();
      }
      bytes = System::CodePage::Utf16ToAnsi(line);
      bytes += "\r\n";
      out.WriteBuffer(bytes.data(), int(bytes.size()));
    }
    ds->First();
    ds->EnableControls();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareFileStreamLoop)->Unit(benchmark::kMillisecond);

void BM_AsciiExport(benchmark::State& state) {
  App();
  TClientDataSet* ds = Rows();
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  ui.OnBox([](Vcl::Forms::TCustomForm* box) { box->SetModalResult(mrOk); });
  auto dialog = std::make_unique<TDB_DLG_AsciiExport>(nullptr);
  dialog->AfterConstruction();
  dialog->DataSet = ds;
  dialog->fE_File->SetText(File("export.csv"));
  dialog->fCB_Delimiter->SetText(u";");
  dialog->fWithFieldNames_CheckBox->SetChecked(true);
  for (auto _ : state) dialog->DoExport();
  state.SetItemsProcessed(state.iterations() * kRows);
  // The bare loop (run before) wrote the same bytes.
  std::ifstream a((Folder() + "/bare.csv").c_str(), std::ios::binary), b((Folder() + "/export.csv").c_str(), std::ios::binary);
  const std::string bare((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
  const std::string exported((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
  if (bare.empty() || bare != exported) state.SkipWithError("the export differs from the bare loop's bytes");
}
BENCHMARK(BM_AsciiExport)->Unit(benchmark::kMillisecond);

}  // namespace
