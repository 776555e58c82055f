// Searching a 200 x 5000 string grid cell by cell, and 100 000 lines of a string list, for a
// text that only the last cell (line) holds: every find-again walks the whole grid (list).
// The find dialog is answered once by a script under the offscreen window system.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#include "base/Btl_str_cstringsearchinstrings.h"
#include "ui/controls/Btl_gridcellsearch.h"
#include "ui/forms/Btl_finddlg.h"

namespace {

Vcl::ScriptedUiDriver& Driver() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "gridsearch_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  static Vcl::ScriptedUiDriver* driver = [] {
    Vcl::Forms::InitApplication();
    auto* d = new Vcl::ScriptedUiDriver;
    Vcl::SetUiDriver(d);
    d->OnModal(u"FindDLG", [](TCustomForm* form) {
      auto* dlg = static_cast<TFindDLG*>(form);
      dlg->setFindText(u"needle");
      dlg->setEntireWord(false);
      dlg->setMatchCase(false);
      dlg->setForward(true);
      Vcl::UiDriver::CloseModal(form, mrOk);
    });
    return d;
  }();
  return *driver;
}

}  // namespace

static void BM_GridCellSearchRepeat(benchmark::State& state) {
  Vcl::ScriptedUiDriver& ui = Driver();
  TStringGrid grid(nullptr);
  grid.SetColCount(200);
  grid.SetRowCount(5000);
  for (int r = 1; r < 5000; ++r)
    for (int c = 1; c < 200; ++c) grid.SetCells(c, r, u"cell text " + UnicodeString(c));
  grid.SetCells(199, 4999, u"the NEEDLE");
  BTL::CGridCellSearch search(&grid);
  if (!search.Execute()) state.SkipWithError("not found");
  for (auto _ : state) {
    benchmark::DoNotOptimize(search.Repeat());
    ui.ClearLog();
  }
  state.SetItemsProcessed(state.iterations() * 199 * 4999);
}
BENCHMARK(BM_GridCellSearchRepeat)->Unit(benchmark::kMillisecond);

static void BM_StringListSearchRepeat(benchmark::State& state) {
  Vcl::ScriptedUiDriver& ui = Driver();
  TStringList lines;
  for (int i = 0; i < 100000; ++i) lines.Add(u"line number " + UnicodeString(i));
  lines.SetStrings(99999, u"the NEEDLE");
  BTL::CStringSearchInStrings search(&lines);
  search.StartIndex = 0;
  if (search.Execute() != 99999) state.SkipWithError("not found");
  for (auto _ : state) {
    search.StartIndex = 0;
    benchmark::DoNotOptimize(search.Repeat());
    ui.ClearLog();
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_StringListSearchRepeat)->Unit(benchmark::kMillisecond);
