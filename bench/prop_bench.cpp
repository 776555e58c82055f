// Published properties read as text over a form of a few hundred controls, as the property
// documents and the settings layer read them.
#include <benchmark/benchmark.h>

#include <memory>

#include "testsupport/PropSample.h"
#include "ui/prop/Prop_utilities.h"

using QxTest::TSampleControl;
using System::UnicodeString;

namespace {

std::unique_ptr<System::Classes::TComponent> MakeForm(int controls) {
  auto form = std::make_unique<System::Classes::TComponent>(nullptr);
  for (int i = 0; i < controls; ++i) {
    auto* c = new TSampleControl(form.get());
    c->SetName(u"Control" + System::Sysutils::IntToStr(i));
    c->SetCaption(u"Caption " + System::Sysutils::IntToStr(i));
    c->SetColor(i % 2 ? 0x0000FF : 0x123456);
    c->Lines()->Add(u"a");
    c->Lines()->Add(u"b,c");
    c->SetRatio(i / 7.0);
  }
  return form;
}

// Every published property of every control, through the property list.
void BM_AllPropertiesAsString(benchmark::State& state) {
  auto form = MakeForm(int(state.range(0)));
  size_t chars = 0;
  for (auto _ : state) {
    for (int i = 0; i < form->ComponentCount(); ++i) {
      System::TObject* c = form->Components(i);
      PROP::CPropList list(c);
      for (int k = 0; k < list.GetCount(); ++k) chars += size_t(PROP::GetPropValueAsString(c, list[k], true).Length());
    }
  }
  benchmark::DoNotOptimize(chars);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AllPropertiesAsString)->Arg(300);

// A few properties by name and by path, as a settings dialog reads them.
void BM_NamedPropertiesAsString(benchmark::State& state) {
  auto form = MakeForm(int(state.range(0)));
  static const char16_t* const kNames[] = {u"Caption", u"Color", u"Visible", u"Lines", u"Ratio"};
  size_t chars = 0;
  for (auto _ : state) {
    for (int i = 0; i < form->ComponentCount(); ++i) {
      System::TObject* c = form->Components(i);
      for (const char16_t* name : kNames) chars += size_t(PROP::GetPropValueAsString(c, name, false).Length());
      chars += size_t(PROP::GetPropPathValueAsString(c, u"Font.Size", false).Length());
    }
  }
  benchmark::DoNotOptimize(chars);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NamedPropertiesAsString)->Arg(300);

}  // namespace
