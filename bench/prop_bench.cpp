// Published properties read as text over a code-built form of a few hundred controls, as the
// property documents and the settings layer read them. The form is shown on the offscreen
// window system, so its controls have their widgets.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "bench/QtBench.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "ui/prop/Prop_utilities.h"

using System::UnicodeString;
using System::Sysutils::IntToStr;
using namespace Vcl::Stdctrls;

namespace {

void EnsureWindowSystem() { QxBench::NeedApplication("prop_bench"); }

// Rows of a label, an edit, a check box, a combo box and a button on panels of ten rows;
// every fifth row has a memo instead of the combo box. About six controls per row.
std::unique_ptr<Vcl::Forms::TForm> MakeForm(int rows) {
  EnsureWindowSystem();
  auto form = std::make_unique<Vcl::Forms::TForm>(nullptr);
  form->SetName(u"FRM_Bench");
  form->SetCaption(u"Settings");
  form->SetClientWidth(800);
  auto* popup = new Vcl::Menus::TPopupMenu(form.get());
  popup->SetName(u"POP");
  Vcl::Extctrls::TPanel* panel = nullptr;
  for (int i = 0; i < rows; ++i) {
    const UnicodeString n = IntToStr(i);
    if (i % 10 == 0) {
      panel = new Vcl::Extctrls::TPanel(form.get());
      panel->SetName(u"PNL_" + n);
      panel->SetParent(form.get());
      panel->SetAlign(Vcl::Controls::alTop);
      panel->SetHeight(10 * 26 + 4);
      panel->SetColor(i % 20 ? Vcl::Graphics::clBtnFace : 0x123456);
    }
    const int top = 2 + (i % 10) * 26;
    auto* label = new TLabel(form.get());
    label->SetName(u"LBL_" + n);
    label->SetParent(panel);
    label->SetBounds(8, top + 3, 120, 13);
    label->SetCaption(u"Value " + n + u":");
    auto* edit = new TEdit(form.get());
    edit->SetName(u"EDT_" + n);
    edit->SetParent(panel);
    edit->SetBounds(136, top, 150, 21);
    edit->SetText(u"text " + n);
    edit->SetPopupMenu(popup);
    edit->SetHint(u"Hint, " + n);
    auto* check = new TCheckBox(form.get());
    check->SetName(u"CHK_" + n);
    check->SetParent(panel);
    check->SetBounds(296, top + 2, 100, 17);
    check->SetChecked(i % 2 == 0);
    if (i % 5 == 4) {
      auto* memo = new TMemo(form.get());
      memo->SetName(u"MEM_" + n);
      memo->SetParent(panel);
      memo->SetBounds(404, top, 200, 21);
      memo->Lines()->SetCommaText(u"a,\"b,c\",d");
    } else {
      auto* combo = new TComboBox(form.get());
      combo->SetName(u"CMB_" + n);
      combo->SetParent(panel);
      combo->SetBounds(404, top, 200, 21);
      combo->Items()->SetCommaText(u"one,two,three");
      combo->SetItemIndex(i % 3);
    }
    auto* button = new TButton(form.get());
    button->SetName(u"BTN_" + n);
    button->SetParent(panel);
    button->SetBounds(612, top, 75, 23);
    button->SetCaption(u"&Go " + n);
  }
  form->Show();
  Vcl::Forms::Application->ProcessMessages();
  return form;
}

// Every published property of every component, through the property list, with type names.
void BM_FormPropertiesAsString(benchmark::State& state) {
  auto form = MakeForm(int(state.range(0)));
  size_t chars = 0, props = 0;
  for (auto _ : state) {
    for (int i = 0; i < form->ComponentCount(); ++i) {
      System::TObject* c = form->Components(i);
      PROP::CPropList list(c);
      for (int k = 0; k < list.GetCount(); ++k) chars += size_t(PROP::GetPropValueAsString(c, list[k], true).Length());
      props += size_t(list.GetCount());
    }
  }
  benchmark::DoNotOptimize(chars);
  state.counters["controls"] = form->ComponentCount();
  state.SetItemsProcessed(int64_t(props));
  form->Hide();
}
BENCHMARK(BM_FormPropertiesAsString)->Arg(50)->Unit(benchmark::kMillisecond);

// A few properties by name and a font path on every component, as a settings dialog reads them.
void BM_NamedPropertiesAsString(benchmark::State& state) {
  auto form = MakeForm(int(state.range(0)));
  static const char16_t* const kNames[] = {u"Caption", u"Text", u"Color", u"Visible", u"Lines", u"Items", u"Checked"};
  size_t chars = 0;
  for (auto _ : state) {
    for (int i = 0; i < form->ComponentCount(); ++i) {
      System::TObject* c = form->Components(i);
      for (const char16_t* name : kNames) chars += size_t(PROP::GetPropValueAsString(c, name, false).Length());
      chars += size_t(PROP::GetPropPathValueAsString(c, u"Font.Size", false).Length());
      chars += size_t(PROP::GetPropPathValueAsString(c, u"PopupMenu.AutoPopup", false).Length());
    }
  }
  benchmark::DoNotOptimize(chars);
  state.counters["controls"] = form->ComponentCount();
  state.SetItemsProcessed(state.iterations() * form->ComponentCount());
  form->Hide();
}
BENCHMARK(BM_NamedPropertiesAsString)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
