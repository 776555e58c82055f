// One-line texts with inline markup, drawn on a canvas.
//
// Codes ('\' and '#' start them; every other character is text):
//   \c        c in the font "Symbol" (Greek: "\W" an Omega), then the caller's font name
//   #Yc       the same
//   #ydc..c   the d (one decimal digit; a non-digit counts as 0) characters after d in
//             "Symbol" (fewer at the end of the text)
//   #sl       style: l = b, i, u, s adds bold, italic, underline, strike-out; any other letter
//             sets the plain style
//   #cl       font colour by letter (1 silver, 2 and 3 grey, b blue, c aqua, g green, k black,
//             l lime, m purple, n navy, o olive, p fuchsia, r red, t teal, w white, y yellow);
//             another letter gives the colour the canvas font had at the call
//   ##        a '#'
//   #r        the font name, colour and style the canvas font had at the call
//   #xy       (any other x) nothing
// A code cut off by the end of the text is dropped with its '\' or '#' only. The size of the
// font is never changed.
//
// The text is measured in the canvas font as the caller left it (codes not applied), aligned
// with that width, then drawn run by run, each advancing by its width in the font then in
// force. The drawing functions leave the canvas font as the last code set it. Text runs draw
// with a clear brush (the brush style is restored); transparent false fills the rectangle
// with the brush first.
#pragma once

#include <vector>

#include "platform/vcl/Vcl_graphics.h"
#include "platform/vcl/Vcl_stdctrls.h"

namespace BTL {

using System::UnicodeString;
using System::Classes::TAlignment;
using System::Types::TRect;
using Vcl::Graphics::TCanvas;
using Vcl::Graphics::TColor;
using Vcl::Graphics::TFontStyles;

// One drawing step.
class AOutlet {
 public:
  virtual ~AOutlet() = default;
  virtual int GetWidth(TCanvas* canvas);
  virtual int GetHeight(TCanvas* canvas);
  virtual void Draw(TCanvas* canvas, int x, int y);
  // Draw clipped to the list's rectangle.
  virtual void DrawClipped(TCanvas* canvas, int x, int y);
  virtual void AppendPlainText(UnicodeString& text);
};

class CTextOutlet : public AOutlet {
 public:
  CTextOutlet(const UnicodeString& text, const TRect* rect) : fText(text), fRect(rect) {}
  int GetWidth(TCanvas* canvas) override;
  int GetHeight(TCanvas* canvas) override;
  void Draw(TCanvas* canvas, int x, int y) override;
  // TextRect into the list's rectangle with its Left raised to x.
  void DrawClipped(TCanvas* canvas, int x, int y) override;
  void AppendPlainText(UnicodeString& text) override;

 private:
  UnicodeString fText;
  const TRect* fRect;
};

class CFontOutlet : public AOutlet {
 public:
  explicit CFontOutlet(const UnicodeString& name) : fName(name) {}
  void Draw(TCanvas* canvas, int x, int y) override;

 private:
  UnicodeString fName;
};

class CStyleOutlet : public AOutlet {
 public:
  // exact: the styles replace the font's; otherwise they are added.
  CStyleOutlet(bool exact, TFontStyles styles) : fExact(exact), fStyles(styles) {}
  void Draw(TCanvas* canvas, int x, int y) override;

 private:
  bool fExact;
  TFontStyles fStyles;
};

class CColorOutlet : public AOutlet {
 public:
  explicit CColorOutlet(TColor color) : fColor(color) {}
  void Draw(TCanvas* canvas, int x, int y) override;

 private:
  TColor fColor;
};

// The steps of one text, in text order; owns them. Lives for one call.
class COutletList : public std::vector<AOutlet*> {
 public:
  COutletList(const UnicodeString& text, TCanvas* canvas, const TRect& rect);
  ~COutletList();
  COutletList(const COutletList&) = delete;
  COutletList& operator=(const COutletList&) = delete;

  // Sum of the widths and largest height in the canvas font as it is now.
  int GetWidth() const;
  int GetHeight() const;

 private:
  TCanvas* fCanvas;
  TRect fRect;
};

// Aligned in rect, centred vertically.
void DrawTextW(TCanvas* canvas, const TRect& rect, const UnicodeString& text, TAlignment alignment, bool transparent);
// As an edit line: inset 1 at left and top, 3 at right; top-aligned.
void DrawLineText(TCanvas* canvas, const TRect& rect, const UnicodeString& text, TAlignment alignment,
                  bool transparent);
// As a grid cell: inset 2 at left and top, 3 at right; each run clipped to the cell.
void DrawCellText(TCanvas* canvas, const TRect& rect, const UnicodeString& text, TAlignment alignment,
                  bool transparent);

// Whether the text holds a '\' or a '#' (data texts such as paths do: draw those plain).
bool StrHasAttributes(const UnicodeString& text);
// The characters that would be drawn, symbols as their Latin letters.
UnicodeString GetPlainText(const UnicodeString& text);

}  // namespace BTL
