/*
 * Draws a label's caption as attributed text while the flag is set, and otherwise declines before
 * touching the canvas.
 */
#include "ui/controls/Btl_labelextension.h"

#include "ui/draw/Btl_attributedtext.h"

namespace BTL {

bool CLabelExtension::Paint() {
  if (!TextHasAttributes || !Control) return false;
  TCanvas* canvas = Control->Canvas();
  if (!Control->Transparent()) {
    canvas->Brush()->SetColor(Control->Color());
    canvas->Brush()->SetStyle(Vcl::Graphics::bsSolid);
  } else if (Control->Parent()) {
    canvas->Brush()->SetColor(Control->Parent()->Color());
    // The style comes after the colour, because assigning a colour to a clear VCL brush turns it
    // solid again.
    canvas->Brush()->SetStyle(Vcl::Graphics::bsClear);
  }
  canvas->SetFont(Control->Font());
  BTL::DrawTextW(canvas, Control->ClientRect(), Control->Caption(), Control->Alignment(), Control->Transparent());
  return true;
}

void CLabelExtension::SetTextHasAttributes(bool v) {
  if (v == TextHasAttributes) return;
  TextHasAttributes = v;
  if (Control) Control->Invalidate();
}

}  // namespace BTL
