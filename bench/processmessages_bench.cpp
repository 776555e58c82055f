// Cost of an idle Application->ProcessMessages: without a window system, and with the
// offscreen window system and a shown form (what progress steps pay per call).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"

static void BM_IdleProcessMessagesWithoutWindowSystem(benchmark::State& state) {
  for (auto _ : state) Vcl::Forms::Application->ProcessMessages();
}
BENCHMARK(BM_IdleProcessMessagesWithoutWindowSystem);

static void BM_IdleProcessMessagesWithAShownForm(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "processmessages_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  Vcl::Forms::InitApplication();
  Vcl::Forms::TForm form(nullptr);
  for (int i = 0; i < 20; ++i) {
    auto* e = new Vcl::Stdctrls::TEdit(&form);
    e->SetParent(&form);
    e->SetBounds(8, 8 + i * 24, 150, 21);
  }
  form.Show();
  Vcl::Forms::Application->ProcessMessages();
  for (auto _ : state) Vcl::Forms::Application->ProcessMessages();
  form.Hide();
  (void)app;
}
BENCHMARK(BM_IdleProcessMessagesWithAShownForm);
