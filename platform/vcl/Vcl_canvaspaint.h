// Inside the layer: painting a control's own canvas.
#pragma once

#include "platform/vcl/Vcl_graphics.h"

class QPainter;

namespace Vcl::Detail {

// Runs paint with the canvas drawing on painter in the given font and brush colour; the
// canvas lets go of the painter even when paint throws.
template <class Paint>
void PaintCanvas(Vcl::Graphics::TCanvas* canvas, QPainter* painter, Vcl::Graphics::TFont* font,
                 Vcl::Graphics::TColor color, Paint paint) {
  canvas->SetFont(font);
  canvas->Brush()->SetColor(color);
  canvas->BeginPaint(painter);
  try {
    paint();
  } catch (...) {
    canvas->EndPaint();
    throw;
  }
  canvas->EndPaint();
}

}  // namespace Vcl::Detail
