// The library's string grid on 10 000 rows: moving a block of 100 rows from the top to the
// end and back, inserting 100 rows at the top (and deleting them again), and repainting a
// full page of cells with the cell hooks set (a font per cell, one disabled column).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#include "bench/QtBench.h"
#include "platform/vcl/Vcl_forms.h"
#include "ui/controls/Ctl_stringgrid.h"

namespace {

void NeedApplication() { QxBench::NeedApplication("stringgrid_bench"); }

void FillRows(TCTL_StringGrid& grid, int rows) {
  grid.SetColCount(6);
  grid.SetRowCount(rows);
  for (int r = 1; r < rows; ++r)
    for (int c = 0; c < 6; ++c) grid.SetCells(c, r, u"row " + System::UnicodeString(r) + u" col " + System::UnicodeString(c));
}

struct Hooks : System::TObject {
  long cells = 0;
  bool Enabled(System::TObject*, int c, int) {
    ++cells;
    return c != 3;
  }
  bool Font(System::TObject*, int, int r, Vcl::Grids::TGridDrawState, BTL::CFont& font) {
    if (r % 2) font.mColor = Vcl::Graphics::clNavy;
    return true;
  }
};

}  // namespace

static void BM_MoveRows10000(benchmark::State& state) {
  TCTL_StringGrid grid(nullptr);
  FillRows(grid, 10000);
  for (auto _ : state) {
    grid.MoveRows(1, 9999, 100);
    grid.MoveRows(9900, 1, 100);
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_MoveRows10000)->Unit(benchmark::kMillisecond);

static void BM_InsertRows10000(benchmark::State& state) {
  TCTL_StringGrid grid(nullptr);
  FillRows(grid, 10000);
  for (auto _ : state) {
    grid.InsertRows(1, 100);
    grid.DeleteRows(1, 100);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_InsertRows10000)->Unit(benchmark::kMillisecond);

static void BM_RepaintPage(benchmark::State& state) {
  NeedApplication();
  Vcl::Forms::TForm form(nullptr);
  form.SetClientWidth(640);
  form.SetClientHeight(480);
  auto* grid = new TCTL_StringGrid(&form);
  grid->SetParent(&form);
  grid->SetBounds(0, 0, 640, 480);
  grid->SetDefaultColWidth(100);
  FillRows(*grid, 10000);
  Hooks hooks;
  grid->setOnIsCellEnabled(FPtr_HasTextAttributes(&hooks, &Hooks::Enabled));
  grid->setOnGetCellFont(FPtr_GetCellFont(&hooks, &Hooks::Font));
  form.Show();
  Vcl::Forms::Application->ProcessMessages();
  hooks.cells = 0;
  for (auto _ : state) {
    grid->Invalidate();
    grid->Update();
  }
  if (hooks.cells == 0) state.SkipWithError("nothing painted");
  state.SetItemsProcessed(hooks.cells);
  form.Hide();
}
BENCHMARK(BM_RepaintPage)->Unit(benchmark::kMillisecond);
