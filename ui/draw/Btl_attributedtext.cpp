/*
 * Turns a text with inline codes into a list of small steps and runs them in order on a canvas.
 * The COutletList constructor parses and notes the canvas font of that moment, so that a reset can
 * return to it. The drawing functions build a list, measure it while the font is still untouched,
 * then let DrawList run it. Code steps change the canvas font and take no width; text steps draw
 * in the font left by the steps before them.
 */
#include "ui/draw/Btl_attributedtext.h"

#include <algorithm>

namespace BTL {

namespace {

using Vcl::Graphics::fsBold;
using Vcl::Graphics::fsItalic;
using Vcl::Graphics::fsStrikeOut;
using Vcl::Graphics::fsUnderline;
using Vcl::Graphics::TBrushStyle;
using Vcl::Graphics::TFontStyle;

const UnicodeString kSymbolFont = u"Symbol";

// The colour of a '#' 'c' letter; false for a letter outside the table.
bool ColorOf(char16_t letter, TColor& color) {
  // Red is the lowest byte and blue the highest, so 'r' is 0x0000FF. Case counts: 'R' falls to the
  // default, which leaves color as the caller set it.
  switch (letter) {
    case u'1': color = 0xC0C0C0; return true;
    case u'2': color = 0x808080; return true;
    case u'3': color = 0x808080; return true;
    case u'b': color = 0xFF0000; return true;
    case u'c': color = 0xFFFF00; return true;
    case u'g': color = 0x008000; return true;
    case u'k': color = 0x000000; return true;
    case u'l': color = 0x00FF00; return true;
    case u'm': color = 0x800080; return true;
    case u'n': color = 0x800000; return true;
    case u'o': color = 0x008080; return true;
    case u'p': color = 0xFF00FF; return true;
    case u'r': color = 0x0000FF; return true;
    case u't': color = 0x808000; return true;
    case u'w': color = 0xFFFFFF; return true;
    case u'y': color = 0x00FFFF; return true;
    default: return false;
  }
}

// A known letter gives one style to add. Another gives the empty set, and exact must then be true,
// since adding nothing would not make the font plain.
TFontStyles StyleOf(char16_t letter, bool& exact) {
  TFontStyles s;
  exact = false;
  switch (letter) {
    case u'b': s << fsBold; break;
    case u'i': s << fsItalic; break;
    case u'u': s << fsUnderline; break;
    case u's': s << fsStrikeOut; break;
    default: exact = true; break;
  }
  return s;
}

// Halves are cut: 0 to 141 with width 30 centres at 55. Text wider than the space starts left of
// it: 0 to 100 with width 120 gives -20 right-justified, -10 centred.
int AlignedX(int left, int right, int width, TAlignment alignment) {
  switch (alignment) {
    case System::Classes::taLeftJustify: return left;
    case System::Classes::taRightJustify: return right - width;
    default: return left + (right - left - width) / 2;
  }
}

// Runs the steps from x, each advancing by its width after it ran; text runs draw on a
// clear brush.
void DrawList(TCanvas* canvas, COutletList& list, int x, int y, bool clipped) {
  auto* brush = canvas->Brush();
  const TBrushStyle style = brush->Style();
  brush->SetStyle(Vcl::Graphics::bsClear);
  int advance = 0;
  for (AOutlet* o : list) {
    if (clipped)
      o->DrawClipped(canvas, x + advance, y);
    else
      o->Draw(canvas, x + advance, y);
    // Asked after the step ran, so a run counts in the font it was drawn in; code steps give 0.
    advance += o->GetWidth(canvas);
  }
  brush->SetStyle(style);
}

}  // namespace

// ---------------------------------------------------------------------------
int AOutlet::GetWidth(TCanvas*) { return 0; }
int AOutlet::GetHeight(TCanvas*) { return 0; }
void AOutlet::Draw(TCanvas*, int, int) {}
void AOutlet::DrawClipped(TCanvas* canvas, int x, int y) { Draw(canvas, x, y); }
void AOutlet::AppendPlainText(UnicodeString&) {}

int CTextOutlet::GetWidth(TCanvas* canvas) { return canvas->TextWidth(fText); }
int CTextOutlet::GetHeight(TCanvas* canvas) { return canvas->TextHeight(fText); }
void CTextOutlet::Draw(TCanvas* canvas, int x, int y) { canvas->TextOut(x, y, fText); }
void CTextOutlet::DrawClipped(TCanvas* canvas, int x, int y) {
  // A copy, since the runs share the list's rectangle. With a cell from 10 to 50, a run at x 60
  // gets Left 60, past Right, and is skipped as empty; a run at x 4 keeps Left 10 and loses its
  // first 6 pixels.
  TRect r = *fRect;
  if (x > r.Left) r.Left = x;
  if (r.IsEmpty()) return;
  canvas->TextRect(r, x, y, fText);
}
void CTextOutlet::AppendPlainText(UnicodeString& text) { text += fText; }

void CFontOutlet::Draw(TCanvas* canvas, int, int) { canvas->Font()->SetName(fName); }

void CStyleOutlet::Draw(TCanvas* canvas, int, int) {
  TFontStyles s = fStyles;
  // Adds to the style in force when the step runs, so "#sb#si" ends bold and italic.
  if (!fExact) s += canvas->Font()->Style();
  canvas->Font()->SetStyle(s);
}

void CColorOutlet::Draw(TCanvas* canvas, int, int) { canvas->Font()->SetColor(fColor); }

// ---------------------------------------------------------------------------
COutletList::COutletList(const UnicodeString& text, TCanvas* canvas, const TRect& rect)
    : fCanvas(canvas), fRect(rect) {
  const std::u16string& s = text.str();
  const int n = int(s.size());
  // Copied before any step runs: drawing changes the canvas font, yet "#r" and the end of a symbol
  // run must return to these values.
  const UnicodeString fontName = canvas->Font()->Name();
  const TColor fontColor = canvas->Font()->Color();
  const TFontStyles fontStyle = canvas->Font()->Style();
  // Text steps keep a pointer to fRect; it stays valid because the list cannot be copied and
  // deletes its steps itself.
  auto run = [&](int from, int count) {
    if (count > 0) push_back(new CTextOutlet(UnicodeString(s.substr(size_t(from), size_t(count))), &fRect));
  };
  auto symbols = [&](int from, int count) {
    push_back(new CFontOutlet(kSymbolFont));
    run(from, count);
    push_back(new CFontOutlet(fontName));
  };
  int p = 0;
  while (p < n) {
    int q = p;
    while (q < n && s[size_t(q)] != u'\\' && s[size_t(q)] != u'#') ++q;
    if (q > p) run(p, q - p);
    p = q;
    if (p >= n) break;
    const int left = n - p - 1;  // characters after the code's first
    const char16_t c1 = left >= 1 ? s[size_t(p + 1)] : 0;
    if (s[size_t(p)] == u'\\') {
      if (left < 1) {
        p += 1;
        continue;
      }
      symbols(p + 1, 1);
      p += 2;
      continue;
    }
    if (left >= 1 && c1 == u'#') {
      run(p + 1, 1);
      p += 2;
      continue;
    }
    // Stands before the test for two characters because "#r" is complete with one letter, even at
    // the end of the text.
    if (left >= 1 && c1 == u'r') {
      push_back(new CFontOutlet(fontName));
      push_back(new CColorOutlet(fontColor));
      push_back(new CStyleOutlet(true, fontStyle));
      p += 2;
      continue;
    }
    if (left < 2) {
      p += 1;
      continue;
    }
    const char16_t c2 = s[size_t(p + 2)];
    switch (c1) {
      case u'Y':
        symbols(p + 2, 1);
        p += 3;
        break;
      case u'y': {
        const int count = (c2 >= u'0' && c2 <= u'9') ? c2 - u'0' : 0;
        p += 3;
        if (count > 0) {
          // In "#y5ab" p is now 3 and n is 5, so 2 characters are taken, not 5. They are not
          // parsed: a '#' among them becomes a symbol too.
          const int taken = std::min(count, n - p);
          symbols(p, taken);
          p += taken;
        }
        break;
      }
      case u's': {
        bool exact;
        const TFontStyles styles = StyleOf(c2, exact);
        push_back(new CStyleOutlet(exact, styles));
        p += 3;
        break;
      }
      case u'c': {
        TColor color = fontColor;
        ColorOf(c2, color);
        push_back(new CColorOutlet(color));
        p += 3;
        break;
      }
      default:
        p += 3;
        break;
    }
  }
}

COutletList::~COutletList() {
  for (AOutlet* o : *this) delete o;
}

int COutletList::GetWidth() const {
  int w = 0;
  for (AOutlet* o : *this) w += o->GetWidth(fCanvas);
  return w;
}

int COutletList::GetHeight() const {
  int h = 0;
  for (AOutlet* o : *this) h = std::max(h, o->GetHeight(fCanvas));
  return h;
}

// ---------------------------------------------------------------------------
void DrawTextW(TCanvas* canvas, const TRect& rect, const UnicodeString& text, TAlignment alignment, bool transparent) {
  COutletList list(text, canvas, rect);
  const int x = AlignedX(rect.Left, rect.Right, list.GetWidth(), alignment);
  const int y = rect.Top + (rect.Bottom - rect.Top - list.GetHeight()) / 2;
  // Comes before DrawList, as a later fill would cover the text. An empty text still gets its
  // fill.
  if (!transparent) canvas->FillRect(rect);
  DrawList(canvas, list, x, y, false);
}

void DrawLineText(TCanvas* canvas, const TRect& rect, const UnicodeString& text, TAlignment alignment,
                  bool transparent) {
  const TRect r(rect.Left + 1, rect.Top + 1, rect.Right - 3, rect.Bottom);
  COutletList list(text, canvas, rect);
  const int x = AlignedX(r.Left, r.Right, list.GetWidth(), alignment);
  if (!transparent) canvas->FillRect(r);
  DrawList(canvas, list, x, r.Top, false);
}

void DrawCellText(TCanvas* canvas, const TRect& rect, const UnicodeString& text, TAlignment alignment,
                  bool transparent) {
  const TRect r(rect.Left + 2, rect.Top + 2, rect.Right - 3, rect.Bottom);
  // Takes rect, not r, so clipping is at the cell's own edge: in a cell from 10 to 50, text is
  // aligned within 12 to 47 but may show up to 50.
  COutletList list(text, canvas, rect);
  const int x = AlignedX(r.Left, r.Right, list.GetWidth(), alignment);
  if (!transparent) canvas->FillRect(r);
  DrawList(canvas, list, x, rect.Top + 2, true);
}

bool StrHasAttributes(const UnicodeString& text) {
  return text.str().find_first_of(u"\\#") != std::u16string::npos;
}

UnicodeString GetPlainText(const UnicodeString& text) {
  TCanvas scratch;
  // The parser reads a font from its canvas, so a scratch one serves; nothing is drawn, and the
  // empty rectangle is never used.
  COutletList list(text, &scratch, TRect(0, 0, 0, 0));
  UnicodeString plain;
  for (AOutlet* o : list) o->AppendPlainText(plain);
  return plain;
}

}  // namespace BTL
