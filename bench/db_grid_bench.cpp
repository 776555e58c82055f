// The library's data grid over 100,000 rows of a memory dataset: (a) repainting a full page
// with the replication conflict colours on and two coloured columns, beside the same page of
// a plain data grid (goal: within 1.3 times); (b) paging from the first to the last row with
// the scroll bar workaround, beside the inherited scroll bar update (goal: within 1.2 times).
//
// Figures (Release, machine shared with other builds, three runs at --benchmark_min_time=0.3;
// the page is 24 rows of 4 columns):
//   BM_PlainGridRepaintPage        1.13 to 1.49 ms
//   BM_LibraryGridRepaintPage      1.18 to 1.68 ms   0.86 to 1.13 times: goal met (a coloured
//                                  cell asked again for the default painting it already has
//                                  is not painted twice)
//   BM_PagingInheritedScrollBar    6.29 to 10.7 ms per 100,000 rows
//   BM_PagingScrollBarWorkaround   6.75 to 10.7 ms per 100,000 rows   at most 1.07 times: goal met
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "bench/QtBench.h"
#include "db/controls/C_tdb_grid.h"
#include "db/datasets/Db_conflictinfo.h"
#include "platform/vcl/Vcl_forms.h"

namespace {

using namespace Data::Db;
using Vcl::Dbgrids::TDBGrid;

constexpr int kRows = 100000;

void NeedApplication() { QxBench::NeedApplication("db_grid_bench"); }

// NO 1..n, NAME, CITY and the conflict column (1 on every seventh row).
TDataSet* Rows() {
  static std::unique_ptr<TDataSet> ds = [] {
    auto d = std::make_unique<TDataSet>(nullptr);
    d->FieldDefs().Add(u"NO", ftInteger);
    d->FieldDefs().Add(u"NAME", ftString, 20);
    d->FieldDefs().Add(u"CITY", ftString, 20);
    d->FieldDefs().Add(u"C_IS_DEFECT", ftInteger);
    d->Open();
    for (int i = 1; i <= kRows; ++i) {
      d->Append();
      d->Fields(0)->SetAsInteger(i);
      d->Fields(1)->SetAsString(u"name " + System::UnicodeString(i));
      d->Fields(2)->SetAsString(i % 2 ? u"London" : u"Paris");
      d->Fields(3)->SetAsInteger(i % 7 == 0 ? 1 : 0);
      d->Post();
    }
    return d;
  }();
  return ds.get();
}

// A form with the grid over the rows, shown.
struct Page {
  Vcl::Forms::TForm form{nullptr};
  TDataSource source{nullptr};
  TDBGrid* grid;
  template <class G>
  static std::unique_ptr<Page> Make(EDBGridOptions2* options = nullptr) {
    NeedApplication();
    auto p = std::make_unique<Page>();
    p->form.SetClientWidth(640);
    p->form.SetClientHeight(480);
    G* grid = new G(&p->form);
    if constexpr (std::is_base_of_v<DB::CDBGridBehaviour, G>) {
      if (options) grid->setOptions2(*options);
    }
    p->grid = grid;
    p->grid->SetParent(&p->form);
    p->grid->SetBounds(0, 0, 640, 480);
    p->source.SetDataSet(Rows());
    p->grid->SetDataSource(&p->source);
    p->grid->Columns()->Items(1)->SetColor(Vcl::Graphics::clAqua);
    p->grid->Columns()->Items(2)->SetColor(Vcl::Graphics::clMoneyGreen);
    p->form.Show();
    Vcl::Forms::Application->ProcessMessages();
    return p;
  }
  ~Page() { form.Hide(); }
};

template <class G>
void RepaintPage(benchmark::State& state) {
  DB::CConflictInfo::Get()->Active = true;
  auto page = Page::Make<G>();
  Rows()->SetRecNo(kRows / 2);
  for (auto _ : state) {
    page->grid->Invalidate();
    page->grid->Update();
  }
  state.SetItemsProcessed(state.iterations() * page->grid->VisibleRowCount());
}

void BM_PlainGridRepaintPage(benchmark::State& state) { RepaintPage<TDBGrid>(state); }
BENCHMARK(BM_PlainGridRepaintPage)->Unit(benchmark::kMillisecond);

void BM_LibraryGridRepaintPage(benchmark::State& state) { RepaintPage<TDB_Grid>(state); }
BENCHMARK(BM_LibraryGridRepaintPage)->Unit(benchmark::kMillisecond);

void PageThrough(benchmark::State& state, bool workaround) {
  EDBGridOptions2 options = DB::DefaultDBGridOptions2();
  if (workaround) options << kDK_UpdateScrollBarWorkaround;
  auto page = Page::Make<TDB_Grid>(&options);
  TDataSet* ds = Rows();
  const int step = page->grid->VisibleRowCount();
  long moves = 0;
  for (auto _ : state) {
    ds->First();
    while (!ds->Eof()) {
      ds->MoveBy(step);
      ++moves;
    }
  }
  state.SetItemsProcessed(moves);
}

void BM_PagingInheritedScrollBar(benchmark::State& state) { PageThrough(state, false); }
BENCHMARK(BM_PagingInheritedScrollBar)->Unit(benchmark::kMillisecond);

void BM_PagingScrollBarWorkaround(benchmark::State& state) { PageThrough(state, true); }
BENCHMARK(BM_PagingScrollBarWorkaround)->Unit(benchmark::kMillisecond);

}  // namespace
