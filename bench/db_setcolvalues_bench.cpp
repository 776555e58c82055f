// Setting one column on every row of a 100,000-row memory dataset record by record through
// the set-column-values dialog (scripted: the value typed, OK), beside a bare loop of
// Edit, assign and Post over the same dataset. Goal: within 1.3 times the bare loop.
//
// Figures (Release, 15-core machine shared with other builds, three runs at
// --benchmark_min_time=0.5; the shared machine makes single runs vary by 2x):
//   BM_BareEditAssignPost        18.0 to 29.2 ms per 100,000 rows
//   BM_SetAllRowsRecordByRecord  15.1 to 28.1 ms per 100,000 rows   at most 1.0 times: goal met
// (The dialog lets its own editors go from the dataset before it walks the rows.)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "db/controls/Db_dlg_setcolvalues.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace {

using namespace Data::Db;

constexpr int kRows = 100000;

QApplication& App() {
  static int argc = 1;
  static char name[] = "db_setcolvalues_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);  // outlives the shared dialog
  return *app;
}

// NO 1..n and a text column.
TDataSet* Rows() {
  static std::unique_ptr<TDataSet> ds = [] {
    auto d = std::make_unique<TDataSet>(nullptr);
    d->FieldDefs().Add(u"NO", ftInteger);
    d->FieldDefs().Add(u"NAME", ftString, 20);
    d->Open();
    for (int i = 1; i <= kRows; ++i) {
      d->Append();
      d->Fields(0)->SetAsInteger(i);
      d->Fields(1)->SetAsString(u"row");
      d->Post();
    }
    return d;
  }();
  return ds.get();
}

void BM_BareEditAssignPost(benchmark::State& state) {
  TDataSet* ds = Rows();
  TField* name = ds->FieldByName(u"NAME");
  int round = 0;
  for (auto _ : state) {
    const UnicodeString value = UnicodeString(u"v") + UnicodeString(++round);
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) {
      ds->Edit();
      name->SetAsString(value);
      ds->Post();
    }
    ds->EnableControls();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareEditAssignPost)->Unit(benchmark::kMillisecond);

void BM_SetAllRowsRecordByRecord(benchmark::State& state) {
  App();
  TDataSet* ds = Rows();
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  int round = 0;
  UnicodeString value;
  ui.OnModal(u"TDB_DLG_SetColValues", [&value](Vcl::Forms::TCustomForm* form) {
    auto* dialog = static_cast<TDB_DLG_SetColValues*>(form);
    dialog->f_Edit2->SetText(value);
    form->SetModalResult(mrOk);
  });
  for (auto _ : state) {
    value = UnicodeString(u"v") + UnicodeString(++round);
    ds->First();
    ui.Push(IDOK);  // the completion message
    if (!gDB_DLG_SetColValues->Execute(ds->FieldByName(u"NAME"), UnicodeString(), UnicodeString()))
      state.SkipWithError("nothing set");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  gDB_DLG_SetColValues.Free();  // before Qt's own statics go at exit
}
BENCHMARK(BM_SetAllRowsRecordByRecord)->Unit(benchmark::kMillisecond);

}  // namespace
