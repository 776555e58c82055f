// One step of the progress dialog (bar moved, pending messages run, cancel tested) on a
// shown dialog under the offscreen window system, with and without a changing text line.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#include "ui/forms/Btl_progressdlg.h"

namespace {

TProgressDLG* ShownDialog() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "progress_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  static TProgressDLG* dialog = [] {
    Vcl::Forms::InitApplication();
    auto* d = new TProgressDLG(nullptr);
    d->Prepare(1000000, true, true, u"Benchmark", u"Step", u"Items", nullptr, 0);
    d->Start(0);
    return d;
  }();
  return dialog;
}

}  // namespace

static void BM_ProgressIncPosition(benchmark::State& state) {
  TProgressDLG* d = ShownDialog();
  d->SetPosition(0);
  for (auto _ : state) {
    if (d->GetPosition() >= d->GetMax()) d->SetPosition(0);
    d->IncPosition(1);
  }
}
BENCHMARK(BM_ProgressIncPosition);

static void BM_ProgressIncPositionWithText(benchmark::State& state) {
  TProgressDLG* d = ShownDialog();
  d->SetPosition(0);
  int n = 0;
  for (auto _ : state) {
    if (d->GetPosition() >= d->GetMax()) d->SetPosition(0);
    d->IncPositionExt_VA(1, 1, "%d / %d", ++n, d->GetMax());
  }
}
BENCHMARK(BM_ProgressIncPositionWithText);
