// Attributed cell texts: DrawCellText over a page of grid cells with symbol, style and
// colour codes, beside the same cells drawn plain with TextRect, on an offscreen bitmap.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/vcl/Vcl_graphics.h"
#include "ui/draw/Btl_attributedtext.h"

namespace {

using namespace Vcl::Graphics;
using System::UnicodeString;

void EnsureGui() {
  // The last argument 0 keeps a platform the caller has already set; the variable must be in place
  // before the application object is constructed, which reads it.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Static because QGuiApplication keeps references to argc and argv for as long as it lives.
  static int argc = 1;
  static char name[] = "drawtext_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

std::vector<UnicodeString> Cells(int n) {
  const char16_t* patterns[] = {u"100 M\\W", u"#crFail#r at 230 V", u"#sbU#sn = 12,5 #y2mA", u"Isolation #cg#sbok",
                                u"R##12 #cb\\W#r"};
  std::vector<UnicodeString> v;
  // The patterns repeat every five cells, but the appended index makes each text different: i = 7
  // gives the third pattern followed by 7.
  for (int i = 0; i < n; ++i) v.push_back(UnicodeString(patterns[i % 5]) + UnicodeString(i));
  return v;
}

void BM_DrawCellTextMarkedUp(benchmark::State& state) {
  EnsureGui();
  TBitmap bmp(800, 600);
  TCanvas* c = bmp.Canvas();
  const auto cells = Cells(int(state.range(0)));
  for (auto _ : state) {
    for (size_t i = 0; i < cells.size(); ++i) {
      // 240 cells fill the 800 x 600 bitmap once: i = 239 gives column 7, row 29, so 700..800 by
      // 580..600. Larger counts wrap to the top rows.
      const int col = int(i % 8), row = int(i / 8) % 30;
      // Resetting colour and style gives each cell the same starting font, whatever the cell
      // before it left set.
      c->Font()->SetColor(clBlack);
      c->Font()->SetStyle(TFontStyles());
      BTL::DrawCellText(c, TRect(col * 100, row * 20, col * 100 + 100, row * 20 + 20), cells[i],
                        System::Classes::taLeftJustify, false);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(cells.size()));
}
BENCHMARK(BM_DrawCellTextMarkedUp)->Arg(240);

void BM_TextRectPlain(benchmark::State& state) {
  EnsureGui();
  TBitmap bmp(800, 600);
  TCanvas* c = bmp.Canvas();
  std::vector<UnicodeString> cells;
  // Codes are stripped before the timed loop, so only drawing is measured.
  for (const UnicodeString& s : Cells(int(state.range(0)))) cells.push_back(BTL::GetPlainText(s));
  for (auto _ : state) {
    for (size_t i = 0; i < cells.size(); ++i) {
      const int col = int(i % 8), row = int(i / 8) % 30;
      const TRect r(col * 100, row * 20, col * 100 + 100, row * 20 + 20);
      c->TextRect(r, r.Left + 2, r.Top + 2, cells[i]);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(cells.size()));
}
BENCHMARK(BM_TextRectPlain)->Arg(240);

}  // namespace
