// Draws the library's icon bitmaps into a folder:
//   BTL_ICON2_<NAME>.bmp and BTL_ICON2_<NAME>_DARK.bmp: 48 x 24, the normal glyph left and
//     the disabled one right;
//   BTL_MENU_ICONS.bmp and BTL_MENU_ICONS_DARK.bmp: one row of 16 x 16 images, the logo
//     first, then the icons in the order of their numbers.
// The colour of the bottom-left pixel (magenta) is the transparent one; nothing else uses it.
//
// With --db-tools, the tool panel's glyphs instead: DB_TOOL_<KIND>.bmp, two images side by
// side (normal, disabled) of 24 x 24, or 16 x 16 for COMMIT, COUNTRECORDS, ROLLBACK and
// SETCOLVALUES; and DB_TOOL_<KIND>_DARK.bmp, all of them 24 x 24.
//
// Usage: qx_icongen <folder>
//        qx_icongen --db-tools <folder>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Compared bit for bit in Render and Disabled, so it has to reach the file unchanged; BMP stores
// it without loss.
const QColor kKey(255, 0, 255);

// Every drawing takes its colours from here, so one drawing serves both the light and the dark
// set. The two sets below are filled by position, so the order of the fields matters.
struct Palette {
  QColor ink, paper, accent, red, green, blue, yellow;
};

const Palette kLight{QColor(48, 48, 48), QColor(250, 250, 250), QColor(30, 110, 200), QColor(200, 40, 40),
                     QColor(40, 150, 60), QColor(40, 90, 200), QColor(230, 170, 30)};
// Ink and paper swap brightness against the light set: light strokes on dark fills.
const Palette kDark{QColor(225, 225, 225), QColor(70, 70, 78), QColor(110, 180, 255), QColor(255, 100, 100),
                    QColor(110, 220, 120), QColor(120, 160, 255), QColor(255, 210, 80)};

using Draw = std::function<void(QPainter&, const Palette&)>;

// Drawing in a 24 x 24 box; the bottom-left corner stays free for the key colour.
QPen Line(const QColor& c, double w = 1.6) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The text lines are 3 units apart and stop short of the lower edge. For a page from y = 2 to 17
// they lie at 6, 9 and 12, since 15 is no longer below 17 - 2.
void Page(QPainter& p, const Palette& c, QRectF r) {
  p.setPen(Line(c.ink, 1.2));
  p.setBrush(c.paper);
  p.drawRect(r);
  for (double y = r.top() + 4; y < r.bottom() - 2; y += 3) p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

// The outline is 14 wide and 13 high before scaling, with its top left corner at o. The factor s
// applies to the points but not to the pen, so at 1.3 the shape grows to 18.2 by 16.9 and the
// stroke stays 1.2.
void Funnel(QPainter& p, const Palette& c, QPointF o, double s, const QColor& fill) {
  QPainterPath path;
  path.moveTo(o + QPointF(0, 0) * s);
  path.lineTo(o + QPointF(14, 0) * s);
  path.lineTo(o + QPointF(8.5, 7) * s);
  path.lineTo(o + QPointF(8.5, 13) * s);
  path.lineTo(o + QPointF(5.5, 11) * s);
  path.lineTo(o + QPointF(5.5, 7) * s);
  path.closeSubpath();
  p.setPen(Line(c.ink, 1.2));
  p.setBrush(fill);
  p.drawPath(path);
}

void Grid(QPainter& p, const Palette& c, QRectF r, const QColor& head) {
  p.setPen(Line(c.ink, 1.0));
  p.setBrush(c.paper);
  p.drawRect(r);
  // The head takes the top quarter, one of four equal rows. It is filled before the inner lines
  // are drawn, so that the column lines run through it.
  p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() / 4), head);
  for (int i = 1; i < 4; ++i) {
    double y = r.top() + r.height() * i / 4;
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  }
  for (int i = 1; i < 3; ++i) {
    double x = r.left() + r.width() * i / 3;
    p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
  }
}

// The tab starts 2 units below the top of r and the body 4 units below, so the upper strip of r
// stays empty. For (2, 4, 20, 15) the tab runs along y = 6 up to x = 10, then slopes to y = 8 at x
// = 12.
void Folder(QPainter& p, const Palette& c, QRectF r, const QColor& fill) {
  QPainterPath path;
  path.moveTo(r.left(), r.top() + 2);
  path.lineTo(r.left() + r.width() * 0.4, r.top() + 2);
  path.lineTo(r.left() + r.width() * 0.5, r.top() + 4);
  path.lineTo(r.right(), r.top() + 4);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(Line(c.ink, 1.2));
  p.setBrush(fill);
  p.drawPath(path);
}

void Cylinder(QPainter& p, const Palette& c, QRectF r) {
  p.setPen(Line(c.ink, 1.2));
  p.setBrush(c.blue);
  QRectF top(r.left(), r.top(), r.width(), 5);
  QPainterPath body;
  body.moveTo(r.left(), r.top() + 2.5);
  body.lineTo(r.left(), r.bottom() - 2.5);
  // Qt counts angles counter-clockwise from three o'clock, so 180 plus 180 follows the lower half
  // of the ellipse from the left side to the right one.
  body.arcTo(QRectF(r.left(), r.bottom() - 5, r.width(), 5), 180, 180);
  body.lineTo(r.right(), r.top() + 2.5);
  p.drawPath(body);
  p.setBrush(c.accent.lighter(130));
  // Drawn after the body, because it has to cover the body's open upper edge.
  p.drawEllipse(top);
}

void Arrow(QPainter& p, const QColor& col, QPointF from, QPointF to, double w = 2.0) {
  p.setPen(Line(col, w));
  p.drawLine(from, to);
  double a = std::atan2(to.y() - from.y(), to.x() - from.x());
  // The two head strokes run 5 units back from the tip, each turned 2.5 / 3.2 = 0.78 radians
  // (about 45 degrees) off the shaft. For an arrow down to (6, 20) they end near (2.5, 16.4) and
  // (9.5, 16.4).
  for (double d : {2.5, -2.5}) p.drawLine(to, to - QPointF(std::cos(a + d / 3.2) * 5, std::sin(a + d / 3.2) * 5));
}

// Small signs in the lower right quarter.
void Plus(QPainter& p, const QColor& col) {
  p.setPen(Line(col, 2.2));
  p.drawLine(QPointF(18, 14), QPointF(18, 22));
  p.drawLine(QPointF(14, 18), QPointF(22, 18));
}
void Minus(QPainter& p, const QColor& col) {
  p.setPen(Line(col, 2.2));
  p.drawLine(QPointF(14, 18), QPointF(22, 18));
}
// The default box is the small sign; icon 22 passes a larger one and uses the cross as the whole
// picture.
void Cross(QPainter& p, const QColor& col, QRectF r = QRectF(14, 14, 8, 8)) {
  p.setPen(Line(col, 2.2));
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomLeft());
}
// The points span 10 by 8.5 units from o, scaled by s. With s = 1.6 and o = (4, 4), as in icon 29,
// they become (4, 12), (9.6, 17.6) and (20, 5.6).
void Tick(QPainter& p, const QColor& col, double s = 1.0, QPointF o = QPointF(12, 12)) {
  p.setPen(Line(col, 2.4));
  QPointF pts[] = {o + QPointF(0, 5) * s, o + QPointF(3.5, 8.5) * s, o + QPointF(10, 1) * s};
  p.drawPolyline(pts, 3);
}
void Pencil(QPainter& p, const Palette& c) {
  p.setPen(Line(c.ink, 1.0));
  p.setBrush(c.yellow);
  QPointF pts[] = {{13, 21}, {14, 17}, {21, 10}, {23, 12}, {16, 19}};
  p.drawPolygon(pts, 5);
}
// The handle starts at 0.7 r on both axes, which is about on the rim at 45 degrees, and ends at
// 1.7 r. With the centre at 10 and r = 6 it runs from 14.2 to 20.2, so centre plus 1.7 r has to
// stay inside the box.
void Magnifier(QPainter& p, const Palette& c, QPointF o, double r) {
  p.setPen(Line(c.ink, 2.0));
  p.setBrush(c.accent.lighter(160));
  p.drawEllipse(o, r, r);
  p.setPen(Line(c.ink, 3.0));
  p.drawLine(o + QPointF(r * 0.7, r * 0.7), o + QPointF(r * 1.7, r * 1.7));
}
void Bars(QPainter& p, const Palette& c, bool rising) {
  for (int i = 0; i < 4; ++i) {
    // The heights are 4, 8, 12 and 16, or the same in reverse. All bars stand on y = 21 and begin
    // at x = 11, which leaves the left side free for the arrow of icons 9 and 10.
    double h = rising ? 4 + i * 4 : 16 - i * 4;
    p.fillRect(QRectF(11 + i * 3, 21 - h, 2.2, h), c.ink);
  }
}
void Bolt(QPainter& p, const Palette& c, QPointF o) {
  p.setPen(Line(c.ink, 1.0));
  p.setBrush(c.yellow);
  QPointF pts[] = {o + QPointF(6, 0), o + QPointF(0, 11), o + QPointF(5, 11), o + QPointF(3, 20), o + QPointF(11, 7),
                   o + QPointF(6, 7), o + QPointF(9, 0)};
  p.drawPolygon(pts, 7);
}
// Painted from back to front: the board, the sheet on it, then the clip over the upper edge.
void Clipboard(QPainter& p, const Palette& c) {
  p.setPen(Line(c.ink, 1.2));
  p.setBrush(c.yellow.darker(130));
  p.drawRoundedRect(QRectF(4, 3, 15, 19), 1.5, 1.5);
  p.setBrush(c.paper);
  p.drawRect(QRectF(7, 6, 9, 13));
  p.setBrush(c.ink);
  p.drawRect(QRectF(8.5, 1.5, 6, 3));
}

// The icons by number (1 to 50); the logo is number 50.
std::vector<Draw> Icons() {
  // Entry 0 stays an empty function, and calling it would throw, so no table may refer to it. The
  // numbers are shared: kNames and kDbTools index this list, and the menu strip places its images
  // by them, so a changed number has to be changed there too.
  std::vector<Draw> v(51);
  v[1] = [](QPainter& p, const Palette& c) {
    Page(p, c, QRectF(3, 2, 12, 15));
    // The second page comes later and has an opaque fill, so it hides the part of the first one
    // behind it.
    Page(p, c, QRectF(9, 7, 12, 15));
  };
  v[2] = [](QPainter& p, const Palette& c) { Funnel(p, c, QPointF(3, 4), 1.3, c.accent); };
  v[3] = [](QPainter& p, const Palette& c) {
    Funnel(p, c, QPointF(2, 2), 1.0, c.accent);
    Plus(p, c.green);
  };
  v[4] = [](QPainter& p, const Palette& c) {
    Funnel(p, c, QPointF(2, 2), 1.0, c.accent);
    p.setPen(Line(c.green, 2.0));
    // The painter still has the funnel's brush, which would fill the ring.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(18, 18), 3.5, 3.5);
  };
  v[5] = [](QPainter& p, const Palette& c) {
    Funnel(p, c, QPointF(2, 2), 1.0, c.accent);
    Minus(p, c.red);
  };
  v[6] = [](QPainter& p, const Palette& c) {
    Funnel(p, c, QPointF(2, 2), 1.0, c.accent);
    Cross(p, c.red);
  };
  v[7] = [](QPainter& p, const Palette& c) {
    Bars(p, c, true);
    Pencil(p, c);
  };
  v[8] = [](QPainter& p, const Palette& c) {
    Bars(p, c, true);
    Plus(p, c.green);
    Pencil(p, c);
  };
  v[9] = [](QPainter& p, const Palette& c) {
    Bars(p, c, true);
    Arrow(p, c.accent, QPointF(6, 20), QPointF(6, 3));
  };
  v[10] = [](QPainter& p, const Palette& c) {
    Bars(p, c, false);
    Arrow(p, c.accent, QPointF(6, 3), QPointF(6, 20));
  };
  v[11] = [](QPainter& p, const Palette& c) {
    Bars(p, c, true);
    Minus(p, c.red);
  };
  v[12] = [](QPainter& p, const Palette& c) {
    Bars(p, c, true);
    Cross(p, c.red);
  };
  v[13] = [](QPainter& p, const Palette& c) { Magnifier(p, c, QPointF(10, 10), 6); };
  v[14] = [](QPainter& p, const Palette& c) {
    Magnifier(p, c, QPointF(9, 9), 5);
    Arrow(p, c.green, QPointF(14, 21), QPointF(22, 21));
  };
  v[15] = [](QPainter& p, const Palette& c) {
    Grid(p, c, QRectF(3, 3, 18, 18), c.accent);
    // Lies inside the middle column, which spans x = 9 to 15, and starts just below the head,
    // which ends at y = 7.5. It covers the row lines there, so the column shows as one block.
    p.fillRect(QRectF(9.5, 8, 5, 13), c.yellow);
  };
  v[16] = [](QPainter& p, const Palette& c) {
    p.setPen(Line(c.ink, 1.8));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(5 + i * 3.5, 5), QPointF(5 + i * 3.5, 19));
    p.setPen(Line(c.red, 1.8));
    // The slash crosses all four strokes, which stand at x = 5, 8.5, 12 and 15.5.
    p.drawLine(QPointF(3, 16), QPointF(20, 7));
  };
  v[17] = [](QPainter& p, const Palette& c) {
    p.setPen(Line(c.ink, 1.2));
    p.setBrush(c.green);
    QPointF pts[] = {{7, 4}, {20, 12}, {7, 20}};
    p.drawPolygon(pts, 3);
  };
  v[18] = [](QPainter& p, const Palette& c) {
    Cylinder(p, c, QRectF(2, 2, 12, 18));
    p.setPen(Line(c.ink, 1.0));
    p.setBrush(c.green);
    QPointF pts[] = {{14, 12}, {22, 17}, {14, 22}};
    p.drawPolygon(pts, 3);
  };
  v[19] = [](QPainter& p, const Palette& c) {
    Cylinder(p, c, QRectF(2, 2, 12, 18));
    Tick(p, c.green, 1.0, QPointF(12, 12));
  };
  v[20] = [](QPainter& p, const Palette& c) {
    Cylinder(p, c, QRectF(2, 2, 12, 18));
    p.setPen(Line(c.red, 2.0));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree and a negative span runs clockwise: from twelve
    // o'clock through three and six to nine o'clock. The upper left quarter stays open for the
    // arrow head.
    p.drawArc(QRectF(13, 12, 9, 9), 90 * 16, -270 * 16);
    Arrow(p, c.red, QPointF(19, 12), QPointF(16, 12), 2.0);
  };
  v[21] = [](QPainter& p, const Palette& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(6 + i * 6, 14), 2, 2);
  };
  v[22] = [](QPainter& p, const Palette& c) { Cross(p, c.red, QRectF(6, 5, 12, 12)); };
  v[23] = [](QPainter& p, const Palette& c) { Folder(p, c, QRectF(2, 4, 20, 15), c.yellow); };
  v[24] = [](QPainter& p, const Palette& c) { Folder(p, c, QRectF(2, 4, 20, 15), c.red); };
  v[25] = [](QPainter& p, const Palette& c) {
    p.setPen(Line(c.ink, 1.2));
    p.setBrush(c.blue);
    p.drawRect(QRectF(3, 3, 18, 18));
    p.setBrush(c.paper);
    p.drawRect(QRectF(6, 3, 12, 7));
    p.drawRect(QRectF(7, 14, 10, 7));
  };
  v[26] = [](QPainter& p, const Palette& c) {
    p.setPen(Line(c.ink, 1.2));
    p.setBrush(c.blue);
    p.drawRect(QRectF(2, 2, 15, 15));
    p.setBrush(c.paper);
    p.drawRect(QRectF(5, 2, 9, 6));
    Pencil(p, c);
  };
  v[27] = [](QPainter& p, const Palette& c) {
    p.setPen(Line(c.ink, 1.2));
    p.setBrush(c.paper);
    p.drawRoundedRect(QRectF(5, 2, 14, 20), 2, 2);
    p.fillRect(QRectF(7.5, 4.5, 9, 4), c.green);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) p.fillRect(QRectF(7.5 + k * 3.2, 11 + r * 3.4, 2.2, 2.2), c.ink);
  };
  v[28] = [](QPainter& p, const Palette& c) {
    p.setPen(Line(c.ink, 1.0));
    p.setBrush(c.accent);
    QPainterPath gear;
    for (int i = 0; i < 16; ++i) {
      // Sixteen points, 22.5 degrees apart, alternate between radius 9 and 6, which gives eight
      // teeth. Point 0 is (21, 12), point 1 about (17.5, 14.3).
      double a = i * M_PI / 8, r = (i % 2) ? 6.0 : 9.0;
      QPointF pt(12 + std::cos(a) * r, 12 + std::sin(a) * r);
      if (i == 0)
        gear.moveTo(pt);
      else
        gear.lineTo(pt);
    }
    gear.closeSubpath();
    p.drawPath(gear);
    p.setBrush(c.paper);
    p.drawEllipse(QPointF(12, 12), 3, 3);
  };
  v[29] = [](QPainter& p, const Palette& c) { Tick(p, c.green, 1.6, QPointF(4, 4)); };
  v[30] = [](QPainter& p, const Palette& c) {
    p.setPen(Line(c.green, 2.4));
    p.setBrush(Qt::NoBrush);
    // Runs counter-clockwise from 60 to 340 degrees, which leaves a gap of 80 degrees on the
    // right. The arrow is laid along the top, where the arc begins.
    p.drawArc(QRectF(5, 5, 14, 14), 60 * 16, 280 * 16);
    Arrow(p, c.green, QPointF(12, 5.5), QPointF(17, 5.5), 2.4);
  };
  v[31] = [](QPainter& p, const Palette& c) {
    p.setPen(Line(c.ink, 2.4));
    QPointF pts[] = {{18, 5}, {6, 5}, {13, 12}, {6, 19}, {18, 19}};
    p.drawPolyline(pts, 5);
  };
  v[32] = [](QPainter& p, const Palette& c) {
    p.setPen(Line(c.ink, 2.4));
    QPointF pts[] = {{5, 20}, {12, 4}, {19, 20}};
    p.drawPolyline(pts, 3);
    p.drawLine(QPointF(8, 14), QPointF(16, 14));
  };
  v[33] = [](QPainter& p, const Palette& c) {
    p.setPen(Line(c.ink, 1.0));
    const QColor* cols[] = {&c.red, &c.green, &c.blue, &c.yellow};
    QPointF at[] = {{8, 8}, {16, 8}, {8, 16}, {16, 16}};
    for (int i = 0; i < 4; ++i) {
      p.setBrush(*cols[i]);
      p.drawEllipse(at[i], 3.5, 3.5);
    }
  };
  v[34] = [](QPainter& p, const Palette& c) { Arrow(p, c.accent, QPointF(12, 3), QPointF(12, 21), 3.0); };
  v[35] = [](QPainter& p, const Palette& c) { Arrow(p, c.accent, QPointF(12, 21), QPointF(12, 3), 3.0); };
  v[36] = [](QPainter& p, const Palette& c) { Bolt(p, c, QPointF(6, 2)); };
  v[37] = [](QPainter& p, const Palette& c) {
    Bolt(p, c, QPointF(2, 1));
    Bolt(p, c, QPointF(11, 3));
  };
  v[38] = [](QPainter& p, const Palette& c) {
    p.setPen(Line(c.ink, 1.8));
    p.drawLine(QPointF(7, 3), QPointF(15, 15));
    p.drawLine(QPointF(17, 3), QPointF(9, 15));
    // The blades were only lines, but the rings of the handles need an empty brush to stay hollow.
    p.setBrush(Qt::NoBrush);
    p.setPen(Line(c.red, 1.8));
    p.drawEllipse(QPointF(8, 18), 3, 3);
    p.drawEllipse(QPointF(16, 18), 3, 3);
  };
  v[39] = [](QPainter& p, const Palette& c) {
    Page(p, c, QRectF(3, 2, 12, 15));
    Page(p, c, QRectF(9, 7, 12, 15));
    // Starts 0.6 inside the page's corner (9, 7), half the width of its 1.2 outline, so the upper
    // and left borders stay visible.
    p.fillRect(QRectF(9.6, 7.6, 11, 2), c.accent);
  };
  v[40] = [](QPainter& p, const Palette& c) { Clipboard(p, c); };
  v[41] = [](QPainter& p, const Palette& c) {
    Clipboard(p, c);
    Cross(p, c.red);
  };
  v[42] = [](QPainter& p, const Palette& c) {
    Page(p, c, QRectF(3, 2, 14, 19));
    Magnifier(p, c, QPointF(14, 13), 4);
  };
  v[43] = [](QPainter& p, const Palette& c) {
    p.setPen(Line(c.ink, 1.2));
    p.setBrush(c.paper);
    p.drawRect(QRectF(7, 2, 10, 7));
    p.setBrush(c.accent);
    p.drawRoundedRect(QRectF(2, 9, 20, 9), 1.5, 1.5);
    p.setBrush(c.paper);
    p.drawRect(QRectF(7, 15, 10, 6));
  };
  v[44] = [](QPainter& p, const Palette& c) { Grid(p, c, QRectF(3, 3, 18, 18), c.accent); };
  v[45] = [](QPainter& p, const Palette& c) { Grid(p, c, QRectF(3, 3, 18, 18), c.red); };
  v[46] = [](QPainter& p, const Palette& c) {
    Grid(p, c, QRectF(2, 2, 15, 14), c.accent);
    // Drawn over the grid's lower right corner; icons 47 to 49 place their second shape in the
    // same way.
    Folder(p, c, QRectF(11, 12, 11, 9), c.yellow);
  };
  v[47] = [](QPainter& p, const Palette& c) {
    Grid(p, c, QRectF(2, 2, 15, 14), c.red);
    Folder(p, c, QRectF(11, 12, 11, 9), c.yellow);
  };
  v[48] = [](QPainter& p, const Palette& c) {
    Grid(p, c, QRectF(2, 2, 15, 14), c.accent);
    Funnel(p, c, QPointF(12, 11), 0.75, c.yellow);
  };
  v[49] = [](QPainter& p, const Palette& c) {
    Grid(p, c, QRectF(2, 2, 15, 14), c.red);
    Funnel(p, c, QPointF(12, 11), 0.75, c.yellow);
  };
  v[50] = [](QPainter& p, const Palette& c) {
    p.setPen(Line(c.ink, 1.2));
    p.setBrush(c.accent);
    p.drawEllipse(QPointF(12, 11.5), 10, 10);
    // The pen takes the paper colour, so the strokes stand out from the accent disc in both
    // palettes.
    p.setPen(Line(c.paper, 2.2));
    QPointF vee[] = {{5.5, 7}, {8.5, 16}, {11.5, 7}};
    p.drawPolyline(vee, 3);
    QPointF en[] = {{13, 16}, {13, 7}, {18.5, 16}, {18.5, 7}};
    p.drawPolyline(en, 4);
  };
  return v;
}

// The icon drawn at size x size: antialiased on transparency, then made opaque on the key
// colour (half-covered pixels take the ink; the rest is key).
QImage Render(const Draw& draw, const Palette& pal, int size) {
  // An alpha channel is needed here: after drawing, a pixel's alpha tells how much of it the
  // shapes cover.
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawings stay in units of 24 whatever the size. At 16 the factor is 2/3, so a pen of 1.6
    // becomes about 1.07 pixels.
    p.scale(size / 24.0, size / 24.0);
    draw(p, pal);
  }
  QImage out(size, size, QImage::Format_RGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      QRgb px = img.pixel(x, y);
      // Coverage from 110 of 255 (about 43 percent) counts as drawn. Such a pixel keeps its own
      // colour and just becomes opaque; it is not mixed with the key colour, which would leave a
      // magenta fringe around the shapes.
      QRgb rgb = qAlpha(px) >= 110 ? (px | 0xFF000000) : kKey.rgb();
      // A drawn pixel that happens to have exactly the key colour is shifted by one step, or it
      // would turn transparent.
      if (rgb == kKey.rgb() && qAlpha(px) >= 110) rgb = qRgb(254, 0, 254);
      out.setPixel(x, y, rgb);
    }
  // Set last and whatever was drawn there, because the colour of this pixel decides what is
  // transparent in the whole image.
  out.setPixel(0, size - 1, kKey.rgb());
  return out;
}

// The disabled look: a flat grey of the shapes.
QImage Disabled(const QImage& normal, bool dark) {
  QImage out = normal.copy();
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      QRgb px = out.pixel(x, y);
      // The background has to keep the exact key colour, or the disabled half would lose its
      // transparency.
      if (px == kKey.rgb()) continue;
      int g = qGray(px);
      // Squeezes the greys into a narrow band: 140 to 225 for light, 70 to 155 for dark. The light
      // ink of 48 becomes 140 + 16 = 156 and the light paper of 250 becomes 223, so shapes stay
      // readable with little contrast. Equal channels cannot produce the key colour.
      g = dark ? 70 + g / 3 : 140 + g / 3;
      out.setPixel(x, y, qRgb(g, g, g));
    }
  return out;
}

struct Named {
  // Index into the list from Icons(), used without a range check, so it has to be from 1 to 50.
  int icon;
  const char* name;
};

// The resource names of the icons (without BTL_ICON2_), upper-case.
const Named kNames[] = {
    {1, "DUP"},
    {2, "FILTER"},
    {3, "ADDFIELDFILTER_AND"},
    {4, "ADDFIELDFILTER_OR"},
    {5, "DELLASTFIELDFILTER"},
    {6, "CLEARFILTER"},
    {7, "SORT_EDIT"},
    {8, "SORT_ADDANDEDIT"},
    {9, "SORT_ASC"},
    {10, "SORT_DESC"},
    {11, "SORT_REMOVE"},
    {12, "SORT_CLEAR"},
    {13, "FIND"},
    {14, "FIND_REPEAT"},
    {15, "SET_COLUMN_VALUES"},
    {16, "COUNT_RECORDS"},
    {17, "ACTION"},
    {18, "DB_START_TRANSACTION"},
    {19, "DB_COMMIT"},
    {20, "DB_ROLLBACK"},
    {21, "ELLIPSIS"},
    {22, "CLEAR"},
    {23, "OPEN"},
    {24, "RED_OPEN"},
    {25, "SAVE"},
    {26, "SAVE_AS"},
    {27, "CALCULATE"},
    {28, "OPTIONS"},
    {29, "CHECK"},
    {30, "REFRESH"},
    {31, "SUM"},
    {32, "EDITFONT"},
    {33, "EDITCOLOR"},
    {34, "ARROW_DOWN"},
    {35, "ARROW_UP"},
    {36, "FLASH"},
    {37, "FLASH2"},
    {38, "CLIPBOARD_CUT"},
    {39, "CLIPBOARD_COPY"},
    {40, "CLIPBOARD_PASTE"},
    {41, "CLIPBOARD_DELETE"},
    {42, "PREVIEW"},
    {43, "PRINT"},
    {44, "TABLE"},
    {45, "RED_TABLE"},
    {46, "OPEN_TABLE"},
    {47, "OPEN_RED_TABLE"},
    {48, "FILTER_TABLE"},
    {49, "FILTER_RED_TABLE"},
    {50, "VN"},
};

// The tool panel's kinds that have a glyph: the icon drawn for each and its light size.
struct DbTool {
  int icon;
  const char* name;
  int size;
};

// The names become parts of the file names as they stand and differ from those in kNames for some
// icons: number 19 is COMMIT here and DB_COMMIT there.
const DbTool kDbTools[] = {
    {17, "ACTION", 24},
    {3, "ADDFIELDFILTER_AND", 24},
    {4, "ADDFIELDFILTER_OR", 24},
    {6, "CLEARFILTER", 24},
    {19, "COMMIT", 16},
    {16, "COUNTRECORDS", 16},
    {5, "DELLASTFIELDFILTER", 24},
    {1, "DUP", 24},
    {2, "FILTER", 24},
    {13, "FIND", 24},
    {14, "FINDREPEAT", 24},
    {20, "ROLLBACK", 16},
    {15, "SETCOLVALUES", 16},
    {9, "SORT_ASC", 24},
    {10, "SORT_DESC", 24},
    {18, "STARTTRANSACTION", 24},
};

// The normal image left, the disabled one right.
QImage Glyph(const Draw& draw, bool dark, int size) {
  QImage normal = Render(draw, dark ? kDark : kLight, size);
  // Twice as wide as high: 48 x 24 for size 24, 32 x 16 for size 16. A new QImage has undefined
  // pixels, but the two halves drawn below cover it completely.
  QImage glyph(2 * size, size, QImage::Format_RGB32);
  QPainter p(&glyph);
  p.drawImage(0, 0, normal);
  // Made from the finished normal image, so both halves have the same outline and the same
  // transparent pixels.
  p.drawImage(size, 0, Disabled(normal, dark));
  return glyph;
}

// Reports a failure itself, so callers just have to stop with an exit code.
bool Save(const QImage& img, const QString& file) {
  if (img.save(file, "BMP")) return true;
  std::fprintf(stderr, "qx_icongen: cannot write %s\n", file.toLocal8Bit().constData());
  return false;
}

}  // namespace

// Returns 2 for wrong arguments and 1 if the folder or a file cannot be written. The first failure
// ends the run, and files written before it stay.
int main(int argc, char** argv) {
  const bool dbTools = argc == 3 && std::string(argv[1]) == "--db-tools";
  if (argc != 2 && !dbTools) {
    std::fprintf(stderr, "usage: qx_icongen [--db-tools] <folder>\n");
    return 2;
  }
  // The folder is the last argument in both forms of the call.
  QDir dir(QString::fromLocal8Bit(argv[argc - 1]));
  // Creates the folder with any missing parents, and also succeeds if it already exists.
  if (!dir.mkpath(".")) return 1;
  const std::vector<Draw> icons = Icons();
  if (dbTools) {
    for (const DbTool& t : kDbTools) {
      // For COMMIT this writes DB_TOOL_COMMIT.bmp at 32 x 16, and the next line writes
      // DB_TOOL_COMMIT_DARK.bmp at 48 x 24.
      if (!Save(Glyph(icons[t.icon], false, t.size), dir.filePath(QString("DB_TOOL_%1.bmp").arg(t.name)))) return 1;
      if (!Save(Glyph(icons[t.icon], true, 24), dir.filePath(QString("DB_TOOL_%1_DARK.bmp").arg(t.name)))) return 1;
    }
    return 0;
  }
  // Each pass writes the 50 named glyphs and one menu strip for its palette.
  for (bool dark : {false, true}) {
    const Palette& pal = dark ? kDark : kLight;
    const QString suffix = dark ? "_DARK" : "";
    for (const Named& n : kNames)
      if (!Save(Glyph(icons[n.icon], dark, 24), dir.filePath(QString("BTL_ICON2_%1%2.bmp").arg(n.name, suffix))))
        return 1;
    // 51 places of 16 pixels make it 816 wide: place 0 for the logo and places 1 to 50 for the
    // icons. The logo therefore appears twice, at x = 0 and, as number 50, at x = 800.
    QImage strip(16 * 51, 16, QImage::Format_RGB32);
    {
      QPainter p(&strip);
      p.drawImage(0, 0, Render(icons[50], pal, 16));
      // Drawn afresh at 16 and not shrunk from the 24-pixel glyphs, since scaling would blend the
      // key colour into the edges. An icon's number is also its position in the strip, so the
      // order must not change.
      for (int i = 1; i <= 50; ++i) p.drawImage(16 * i, 0, Render(icons[i], pal, 16));
    }
    if (!Save(strip, dir.filePath(QString("BTL_MENU_ICONS%1.bmp").arg(suffix)))) return 1;
  }
  return 0;
}
