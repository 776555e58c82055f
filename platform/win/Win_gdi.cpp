/*
 * Draws and measures text for a device handle with Qt fonts, following the DT_ flags of DrawTextW,
 * and fills in the font metrics for GetTextMetricsW. DrawTextW splits the text into lines, has
 * Measure() turn each into pieces with x offsets, and then either stores the size in the rectangle
 * or paints the lines. Both functions get the canvas through CanvasOf(), and with it the font.
 * Measuring and painting share the same Line data, so a calculated rectangle fits what is drawn
 * later.
 */
#include "platform/win/Win_gdi.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/rtl/Rtl_string.h"
#include "platform/vcl/Vcl_graphics.h"

namespace {

using System::UnicodeString;
using Vcl::Graphics::TCanvas;

// The cast gives null when there is no application object or only a non-GUI one; Qt's fonts need
// the GUI kind.
bool HaveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

TCanvas* CanvasOf(HDC dc) {
  TCanvas* canvas = HaveGui() ? TCanvas::FromHandle(dc) : nullptr;
  if (!canvas) SetLastError(ERROR_INVALID_HANDLE);
  return canvas;
}

// QChar and char16_t have the same layout, and QString copies the characters, so the view need not
// outlive the result.
QString Q(std::u16string_view s) { return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size())); }

// One line as it is drawn: pieces between tabs at their x offsets, the accelerator.
struct Line {
  struct Piece {
    int x;
    QString text;
  };
  std::vector<Piece> pieces;
  int width = 0;
  int accelX = -1, accelWidth = 0;  // the underlined character
};

struct Layout {
  QFontMetrics fm;
  UINT format;
  int tabWidth;
};

// Removes the prefix marks: "&&" is "&", "&x" marks x; a last lone "&" goes.
std::u16string StripPrefix(std::u16string_view s, int& accel) {
  std::u16string out;
  accel = -1;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'&') {
      if (i + 1 >= s.size()) break;
      ++i;
      if (s[i] != u'&' && accel < 0) accel = int(out.size());
    }
    out += s[i];
  }
  return out;
}

Line Measure(const Layout& l, const Vcl::Graphics::TFont& font, std::u16string_view raw) {
  int accel = -1;
  std::u16string text = (l.format & DT_NOPREFIX) ? std::u16string(raw) : StripPrefix(raw, accel);
  text = Vcl::Graphics::ShownText(font, UnicodeString(text)).str();
  Line line;
  int x = 0;
  size_t start = 0;
  // Closes the stretch from start to end: finds the underline if the marked character lies in it,
  // stores the piece unless it is empty, and moves x on. start is read by reference, so it must be
  // updated after each call.
  auto piece = [&](size_t end) {
    std::u16string_view part(text.data() + start, end - start);
    if (accel >= int(start) && accel < int(end)) {
      line.accelX = x + l.fm.horizontalAdvance(Q(part.substr(0, size_t(accel) - start)));
      line.accelWidth = l.fm.horizontalAdvance(Q(part.substr(size_t(accel) - start, 1)));
    }
    if (!part.empty()) line.pieces.push_back({x, Q(part)});
    x += l.fm.horizontalAdvance(Q(part));
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\t') continue;
    piece(i);
    // A tab moves to the next stop, never staying in place: with stops every 48 pixels x = 50 goes
    // to 96, and so does x = 48. Without DT_EXPANDTABS it is as wide as a space.
    if (l.format & DT_EXPANDTABS)
      x = l.tabWidth > 0 ? (x / l.tabWidth + 1) * l.tabWidth : x;
    else
      x += l.fm.horizontalAdvance(QLatin1Char(' '));
    start = i + 1;
  }
  piece(text.size());
  // x also contains trailing tabs, so they count in the width although they give no piece.
  line.width = x;
  return line;
}

// Lines end at CR LF, CR or LF.
std::vector<std::u16string_view> SplitLines(std::u16string_view s) {
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != u'\r' && s[i] != u'\n') continue;
    lines.push_back(s.substr(start, i - start));
    if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines.push_back(s.substr(start));
  return lines;
}

}  // namespace

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
  TCanvas* canvas = CanvasOf(dc);
  if (!canvas || !rect) return 0;
  std::u16string_view all;
  // A negative count means the text ends at its NUL; otherwise exactly count characters are taken.
  if (text) all = count < 0 ? std::u16string_view(text) : std::u16string_view(text, size_t(count));
  if (all.empty()) {
    if (format & DT_CALCRECT) {
      rect->Right = rect->Left;
      rect->Bottom = rect->Top;
    }
    return 0;
  }
  // With DT_TABSTOP bits 8..15 hold the tab size in characters, no other formats.
  int tabChars = 8;
  if (format & DT_TABSTOP) {
    tabChars = int((format >> 8) & 0xFF);
    if (tabChars == 0) tabChars = 8;
    // Left in place, the tab size would be read below as flags that occupy the same bits, such as
    // DT_CALCRECT.
    format &= ~0xFF00u;
  }
  const Vcl::Graphics::TFont& font = *canvas->Font();
  QFont qfont = font.ToQFont();
  Layout layout{QFontMetrics(qfont), format, 0};
  // Tab stops are counted in average character widths: 8 characters of 6 pixels give a stop every
  // 48.
  layout.tabWidth = tabChars * layout.fm.averageCharWidth();

  std::vector<Line> lines;
  if (format & DT_SINGLELINE) {
    std::u16string one(all);
    // Each character is replaced on its own, so a CR LF turns into two spaces.
    std::replace_if(one.begin(), one.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
    lines.push_back(Measure(layout, font, one));
  } else {
    for (std::u16string_view s : SplitLines(all)) lines.push_back(Measure(layout, font, s));
  }
  const int lineHeight = layout.fm.height() + ((format & DT_EXTERNALLEADING) ? std::max(0, layout.fm.leading()) : 0);
  const int height = lineHeight * int(lines.size());
  int maxWidth = 0;
  for (const Line& line : lines) maxWidth = std::max(maxWidth, line.width);

  // Left and Top stay as they are and nothing is painted.
  if (format & DT_CALCRECT) {
    rect->Right = rect->Left + maxWidth;
    rect->Bottom = rect->Top + height;
    return height;
  }

  int top = rect->Top;
  if (format & DT_SINGLELINE) {
    if (format & DT_BOTTOM)
      top = rect->Bottom - lineHeight;
    else if (format & DT_VCENTER)
      top = (rect->Top + rect->Bottom - lineHeight) / 2;
  }

  // A bitmap's canvas hands out its image, a painting canvas its painter.
  QPainter own;
  QPainter* p = nullptr;
  // The handle is either the address of the canvas's image, which needs a painter of its own here,
  // or already a QPainter. If the image is null or cannot be painted on, p stays null and only the
  // height is returned.
  if (static_cast<void*>(canvas->Surface()) == static_cast<void*>(dc)) {
    if (!canvas->Surface()->isNull() && own.begin(canvas->Surface())) p = &own;
  } else {
    p = reinterpret_cast<QPainter*>(dc);
  }
  if (p) {
    // The painter may be the caller's, so its font, pen and clip are put back by restore().
    p->save();
    p->setFont(qfont);
    // Intersecting keeps a narrower clip that the painter already has.
    if (!(format & DT_NOCLIP)) p->setClipRect(QRect(rect->Left, rect->Top, rect->Width(), rect->Height()), Qt::IntersectClip);
    const QColor ink = Vcl::Graphics::ToQColor(font.Color());
    const bool opaque = canvas->Brush()->Style() != Vcl::Graphics::bsClear;
    const QColor back = Vcl::Graphics::ToQColor(canvas->Brush()->Color());
    int y = top;
    for (const Line& line : lines) {
      int x = rect->Left;
      if (format & DT_RIGHT)
        x = rect->Right - line.width;
      else if (format & DT_CENTER)
        x = (rect->Left + rect->Right - line.width) / 2;
      // The brush fills just the area behind the line's own width, and before the text, which it
      // would otherwise cover.
      if (opaque && line.width > 0) p->fillRect(QRect(x, y, line.width, lineHeight), back);
      p->setPen(ink);
      if (!(format & DT_PREFIXONLY))
        for (const Line::Piece& piece : line.pieces) p->drawText(x + piece.x, y + layout.fm.ascent(), piece.text);
      // Runs for DT_PREFIXONLY too, which leaves out the text and keeps the underline. The line is
      // at least one pixel below the baseline and one pixel thick.
      if (line.accelX >= 0 && !(format & DT_HIDEPREFIX)) {
        int uy = y + layout.fm.ascent() + std::max(1, layout.fm.underlinePos());
        p->fillRect(QRect(x + line.accelX, uy, line.accelWidth, std::max(1, int(layout.fm.lineWidth()))), ink);
      }
      y += lineHeight;
    }
    p->restore();
  }
  // Counts from the rectangle's top to the end of the text: with the centred line above, (22 - 10)
  // + 16 = 28.
  return (top - rect->Top) + height;
}

BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW tm) {
  TCanvas* canvas = CanvasOf(dc);
  if (!canvas || !tm) return FALSE;
  const Vcl::Graphics::TFont& font = *canvas->Font();
  QFont qfont = font.ToQFont();
  QFontMetrics fm(qfont);
  *tm = TEXTMETRICW{};
  tm->tmHeight = fm.height();
  tm->tmAscent = fm.ascent();
  tm->tmDescent = fm.descent();
  // The part of the height beyond the nominal size: a height of 19 at 16 pixels gives 3.
  // pixelSize() is -1 for a font sized in points, which counts as 0 here.
  tm->tmInternalLeading = std::max(0, fm.height() - std::max(0, qfont.pixelSize()));
  tm->tmExternalLeading = std::max(0, fm.leading());
  tm->tmAveCharWidth = fm.averageCharWidth();
  tm->tmMaxCharWidth = fm.maxWidth();
  tm->tmWeight = qfont.weight();
  tm->tmOverhang = 0;
  tm->tmDigitizedAspectX = font.PixelsPerInch();
  tm->tmDigitizedAspectY = font.PixelsPerInch();
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFFFC;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = qfont.italic() ? 0xFF : 0;
  tm->tmUnderlined = qfont.underline() ? 0xFF : 0;
  tm->tmStruckOut = qfont.strikeOut() ? 0xFF : 0;
  // TMPF_FIXED_PITCH has a reversed sense in Windows: the bit set means variable pitch, so a
  // fixed-pitch font gets 0.
  tm->tmPitchAndFamily = BYTE(TMPF_VECTOR | TMPF_TRUETYPE | (QFontInfo(qfont).fixedPitch() ? 0 : TMPF_FIXED_PITCH));
  tm->tmCharSet = font.Charset();
  return TRUE;
}
