// Rebuilding the 10 000 lines of the data-bound check list box from a memory dataset (key,
// text and value field per record), beside filling a plain check list box with the same
// texts, keys and states from a prepared vector. Both boxes lie on a shown offscreen form.
// Goal: within 1.5 times the plain fill.
//
// Figures (Release, machine shared with other builds, medians of three runs at
// --benchmark_min_time=0.3; the runs spread from 31 to 58 ms, the ratio within each run
// from 0.96 to 1.07):
//   BM_PlainCheckListFill   47.1 ms per 10 000 lines
//   BM_DBCheckListRebuild   50.4 ms per 10 000 lines   1.07 times: goal met
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <vector>

#include "bench/QtBench.h"
#include "db/controls/Ctl_dbchecklistbox.h"
#include "platform/vcl/Vcl_forms.h"

namespace {

using namespace Data::Db;

constexpr int kRows = 10000;

void NeedApplication() { QxBench::NeedApplication("db_checklistbox_bench"); }

// K_ID 1..n, a name and a value text ("0", "1" or "2").
TDataSet* Rows() {
  static std::unique_ptr<TDataSet> ds = [] {
    auto d = std::make_unique<TDataSet>(nullptr);
    d->FieldDefs().Add(u"K_ID", ftLargeint);
    d->FieldDefs().Add(u"NAME", ftString, 30);
    d->FieldDefs().Add(u"VAL", ftString, 2);
    d->Open();
    for (int i = 1; i <= kRows; ++i) {
      d->Append();
      d->Fields()->Fields(0)->SetAsLargeInt(i);
      d->Fields()->Fields(1)->SetAsString(u"option " + System::UnicodeString(i));
      d->Fields()->Fields(2)->SetAsString(System::UnicodeString(i % 3));
      d->Post();
    }
    d->First();
    return d;
  }();
  return ds.get();
}

}  // namespace

static void BM_PlainCheckListFill(benchmark::State& state) {
  NeedApplication();
  TDataSet* ds = Rows();
  std::vector<System::UnicodeString> texts;
  std::vector<int64_t> keys;
  std::vector<Vcl::Stdctrls::TCheckBoxState> states;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    keys.push_back(ds->Fields()->Fields(0)->AsLargeInt());
    texts.push_back(ds->Fields()->Fields(1)->Text());
    const int v = ds->Fields()->Fields(2)->AsString().ToInt();
    states.push_back(v == 0 ? Vcl::Stdctrls::cbUnchecked : v == 1 ? Vcl::Stdctrls::cbChecked : Vcl::Stdctrls::cbGrayed);
  }
  Vcl::Forms::TForm form(nullptr);
  auto* box = new Vcl::Checklst::TCheckListBox(&form);
  box->SetParent(&form);
  box->SetBounds(0, 0, 300, 400);
  form.Show();
  for (auto _ : state) {
    System::Classes::TStrings* lines = box->Items();
    lines->BeginUpdate();
    lines->Clear();
    for (size_t i = 0; i < texts.size(); ++i)
      lines->AddObject(texts[i], reinterpret_cast<System::TObject*>(static_cast<intptr_t>(keys[i])));
    lines->EndUpdate();
    for (size_t i = 0; i < states.size(); ++i) box->SetState(int(i), states[i]);
  }
  form.Hide();
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainCheckListFill)->Unit(benchmark::kMillisecond);

static void BM_DBCheckListRebuild(benchmark::State& state) {
  NeedApplication();
  TDataSet* ds = Rows();
  Vcl::Forms::TForm form(nullptr);
  TDataSource source(nullptr);
  source.SetDataSet(ds);
  auto* box = new TCTL_DBCheckListBox(&form);
  box->SetParent(&form);
  box->SetBounds(0, 0, 300, 400);
  box->setKeyFieldName(u"K_ID");
  box->setItemFieldName(u"NAME");
  box->setValueFieldName(u"VAL");
  box->setDataSource(&source);
  form.Show();
  for (auto _ : state) box->InsertItems();
  if (box->Items()->Count() != kRows) state.SkipWithError("lines missing");
  form.Hide();
  box->setDataSource(nullptr);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DBCheckListRebuild)->Unit(benchmark::kMillisecond);
