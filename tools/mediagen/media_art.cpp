/*
 * Paints each picture onto a fresh image with QPainter and returns it. The helpers share colours,
 * font and panel style, and Plain is called on each painter before it draws, so that edges and
 * text stay unsmoothed and the colour count low. Both diagrams start from one fuselage. Window
 * pictures start filled with the key colour, so whatever the body does not cover marks the outside
 * of the window. Later shapes cover earlier ones, so the drawing order matters.
 */
#include "media_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include "setupdesk/ui/program_fonts.h"

namespace mediagen {

namespace {

const QColor kBody(200, 207, 215);
const QColor kPanel(234, 237, 241);
const QColor kPanelEdge(138, 150, 164);
const QColor kInk(28, 40, 58);
const QColor kBrand(36, 72, 120);
const QColor kDiagramBack(222, 228, 234);
const QColor kHull(250, 250, 250);
const QColor kHullEdge(110, 120, 132);

// The pixel size replaces the 8 asked for first, so the text keeps its height whatever the
// screen's DPI. Smoothed glyphs would add many in-between colours, and the pictures must fit a
// 256-colour palette.
QFont Font(int pixels, bool bold) {
  QFont f = setupdesk::ui::ProgramFont(8, bold);
  f.setPixelSize(pixels);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

void Plain(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
}

QImage Blank(int w, int h, const QColor& c) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(c);
  return image;
}

void Panel(QPainter& p, const QRect& r) {
  p.setPen(kPanelEdge);
  p.setBrush(kPanel);
  p.drawRoundedRect(r, 6, 6);
}

// The fuselage seen from above, nose to the left.
void Fuselage(QPainter& p) {
  p.setPen(QPen(kHullEdge, 2));
  p.setBrush(QColor(196, 204, 214));
  // Wings and tail planes first, the hull over them. They keep clear of the rows
  // where the program writes its labels (the maximum fuel from x 480 at the top, the
  // zone and hold weights along the bottom), so no text lies on the drawing.
  p.drawPolygon(QPolygon({{410, 20}, {444, 20}, {474, 3}, {460, 3}}));
  p.drawPolygon(QPolygon({{410, 122}, {444, 122}, {474, 139}, {460, 139}}));
  p.drawPolygon(QPolygon({{680, 40}, {706, 40}, {730, 22}, {718, 22}}));
  p.drawPolygon(QPolygon({{680, 102}, {706, 102}, {730, 120}, {718, 120}}));
  QPainterPath hull;
  hull.moveTo(90, 18);
  hull.lineTo(668, 18);
  hull.lineTo(730, 62);
  hull.lineTo(730, 80);
  hull.lineTo(668, 122);
  hull.lineTo(90, 122);
  // The nose is two curves that mirror each other about y 70; the second ends where the path began
  // and so closes the outline.
  hull.cubicTo(36, 122, 14, 96, 14, 70);
  hull.cubicTo(14, 44, 36, 18, 90, 18);
  p.setBrush(kHull);
  p.drawPath(hull);
  // Cockpit windows.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 120, 160));
  p.drawRect(36, 60, 8, 8);
  p.drawRect(36, 72, 8, 8);
}

// Centres the text in a band from y 18 to 29, just inside the hull's top edge and above the hold
// boxes, which begin at y 34.
void ZoneCaption(QPainter& p, int left, int right, const QString& text) {
  p.setPen(QColor(120, 130, 142));
  p.setFont(Font(10, true));
  p.drawText(QRect(left, 18, right - left, 12), Qt::AlignCenter, text);
}

// Seat types 0 to 3 have their own colour; any other value gets grey instead of failing.
QColor ZoneColour(int seatType) {
  switch (seatType) {
    case 0: return {122, 58, 140};
    case 1: return {40, 92, 168};
    case 2: return {24, 132, 118};
    case 3: return {204, 112, 28};
    default: return {96, 96, 96};
  }
}

}  // namespace

QImage MainBackground() {
  // Everything starts as outside; only the body and tab painted over it become part of the window.
  QImage image = Blank(800, 600, QColor::fromRgb(kKeyColour));
  QPainter p(&image);
  Plain(p);
  // The window's shape: a rounded body with a raised title tab.
  p.setPen(QPen(kPanelEdge, 2));
  p.setBrush(kBody);
  QPainterPath body;
  body.addRoundedRect(QRectF(1, 22, 798, 577), 26, 26);
  QPainterPath tab;
  tab.addRoundedRect(QRectF(24, 1, 420, 80), 18, 18);
  // Tab and body overlap from y 22 to 81. Joined into one path they get a single outline; drawn
  // one by one, the edge of one would run across the other.
  p.drawPath(body.united(tab));

  p.setPen(kBrand);
  p.setFont(Font(26, true));
  p.drawText(QRect(44, 10, 250, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("767 Setupdesk"));
  p.setPen(kInk);
  p.setFont(Font(12, false));
  p.drawText(QRect(46, 46, 240, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Load and balance, 767-300ER"));

  Panel(p, QRect(50, 95, 336, 196));   // instructions
  Panel(p, QRect(392, 132, 380, 158));  // configuration, generator and fuel
  Panel(p, QRect(50, 448, 700, 70));   // weights
  p.setPen(kPanelEdge);
  // The brush is still the one Panel set, so this rectangle is filled too. Its inside measures 740
  // x 145, one pixel more on every side than a 738 x 143 diagram.
  p.drawRect(QRect(29, 294, 741, 146));  // frame of the diagram
  return image;
}

QImage SeatMap() {
  QImage image = Blank(738, 143, kDiagramBack);
  QPainter p(&image);
  Plain(p);
  Fuselage(p);
  p.setPen(QPen(QColor(190, 196, 204), 1, Qt::DashLine));
  for (int x : {170, 346, 500}) p.drawLine(x, 24, x, 116);
  ZoneCaption(p, 100, 170, QStringLiteral(""));
  p.setPen(QColor(150, 158, 168));
  p.setFont(Font(9, true));
  p.drawText(QRect(60, 100, 40, 14), Qt::AlignCenter, QStringLiteral("FWD"));
  return image;
}

QImage CargoLayout() {
  QImage image = Blank(738, 143, kDiagramBack);
  QPainter p(&image);
  Plain(p);
  Fuselage(p);
  for (int i = 0; i < 5; ++i) {
    // Holds repeat every 112 pixels from x 105. With its outline a box covers 110 pixels, from 103
    // to 212 for the first, and the next starts at 215, so two pixels stay free between them.
    const int left = 112 * i + 105;
    p.setPen(QPen(kHullEdge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(left - 2, 34, 109, 74);
    ZoneCaption(p, left, left + 106, QStringLiteral("HOLD %1").arg(i + 1));
  }
  p.setPen(QColor(150, 158, 168));
  p.setFont(Font(9, true));
  p.drawText(QRect(40, 100, 40, 14), Qt::AlignCenter, QStringLiteral("FWD"));
  return image;
}

QImage SeatPicture(int seatType, bool occupied) {
  QImage image = Blank(10, 10, kHull);
  QPainter p(&image);
  Plain(p);
  const QColor zone = ZoneColour(seatType);
  p.setPen(occupied ? zone.darker(140) : QColor(150, 156, 164));
  p.setBrush(occupied ? zone : QColor(236, 238, 241));
  // With a one-pixel pen drawRect covers one pixel more than the size given: 7 reaches from pixel
  // 1 to 8, the same height as the back rest, and leaves a rim of hull colour all round.
  p.drawRect(1, 1, 7, 7);
  // The back rest.
  p.fillRect(QRect(1, 1, 2, 8), occupied ? zone.darker(140) : QColor(170, 176, 184));
  return image;
}

QImage ButtonStrip(int frameWidth, int frameHeight, const QString& caption) {
  struct Look {
    QColor face, edge, text;
    int shift;
  };
  // The order is the order of the frames from top to bottom in the strip, so it cannot change
  // without the program that cuts the strip.
  const Look looks[4] = {
      {{58, 96, 146}, {30, 52, 84}, {250, 250, 250}, 0},     // enabled
      {{34, 62, 100}, {18, 32, 54}, {230, 236, 244}, 1},     // down
      {{92, 140, 198}, {40, 72, 116}, {255, 255, 255}, 0},   // highlight
      {{168, 174, 182}, {128, 134, 142}, {214, 218, 222}, 0}, // disabled
  };
  QImage image = Blank(frameWidth, frameHeight * 4, kBody);
  QPainter p(&image);
  Plain(p);
  for (int i = 0; i < 4; ++i) {
    const Look& l = looks[i];
    const QRect frame(0, frameHeight * i, frameWidth, frameHeight);
    p.setPen(l.edge);
    p.setBrush(l.face);
    // One less in each direction because the pen adds a pixel: at full size the right edge would
    // be clipped and the bottom edge would land in the next frame.
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    p.setPen(l.face.lighter(130));
    p.drawLine(frame.left() + 1, frame.top() + 1, frame.right() - 1, frame.top() + 1);
    // Adding the same amount to all four sides moves the rectangle without resizing it, so the
    // caption of the pressed button sits one pixel right and down.
    const QRect inner = frame.adjusted(l.shift, l.shift, l.shift, l.shift);
    if (caption == QStringLiteral("+") || caption == QStringLiteral("-")) {
      const QPoint c = inner.center();
      // Signs are drawn as bars of odd length, which have a true middle pixel. In the first 42 x
      // 42 frame the centre is 20, so the bar runs from 10 to 30.
      p.fillRect(QRect(c.x() - 10, c.y() - 2, 21, 5), l.text);
      if (caption == QStringLiteral("+")) p.fillRect(QRect(c.x() - 2, c.y() - 10, 5, 21), l.text);
      continue;
    }
    if (caption == QStringLiteral("OK")) {
      // A check mark before the word.
      const QPoint o = inner.topLeft() + QPoint(46, frameHeight / 2);
      p.setPen(QPen(l.text, 4));
      p.drawLine(o + QPoint(0, 0), o + QPoint(7, 8));
      p.drawLine(o + QPoint(7, 8), o + QPoint(22, -10));
      p.setPen(l.text);
      p.setFont(Font(17, true));
      p.drawText(inner.adjusted(76, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
      continue;
    }
    p.setPen(l.text);
    // Narrow frames take the small text: 42 pixels wide gives size 10, 155 gives 16.
    p.setFont(Font(frameWidth < 60 ? 10 : 16, true));
    p.drawText(inner, Qt::AlignCenter, caption);
  }
  return image;
}

QImage DialogPicture(DialogIcon icon) {
  QImage image = Blank(440, 190, QColor::fromRgb(kKeyColour));
  QPainter p(&image);
  Plain(p);
  p.setPen(QPen(kPanelEdge, 2));
  p.setBrush(kPanel);
  p.drawRoundedRect(QRect(1, 1, 437, 187), 22, 22);
  // No pen stays in force for the icon below, so its shapes get no outline and keep their exact
  // size.
  p.setPen(Qt::NoPen);
  p.setBrush(kBody);
  p.drawRoundedRect(QRect(14, 14, 130, 162), 12, 12);

  // The middle of the left plate across, but above its middle in height: the lowest icon point is
  // y 118, which leaves room for the caption from y 140.
  const QPoint c(79, 82);
  switch (icon) {
    case DialogIcon::Info:
      p.setBrush(QColor(40, 92, 168));
      p.drawEllipse(c, 36, 36);
      p.fillRect(QRect(c.x() - 5, c.y() - 24, 10, 10), QColor(250, 250, 250));
      p.fillRect(QRect(c.x() - 5, c.y() - 8, 10, 32), QColor(250, 250, 250));
      break;
    case DialogIcon::Error:
      p.setBrush(QColor(196, 40, 32));
      p.drawPolygon(QPolygon({{c.x(), c.y() - 38}, {c.x() + 42, c.y() + 34}, {c.x() - 42, c.y() + 34}}));
      p.fillRect(QRect(c.x() - 5, c.y() - 16, 10, 30), QColor(250, 250, 250));
      p.fillRect(QRect(c.x() - 5, c.y() + 19, 10, 9), QColor(250, 250, 250));
      break;
    case DialogIcon::Progress:
      p.setBrush(QColor(24, 132, 118));
      p.drawEllipse(c, 36, 36);
      p.setBrush(QColor(250, 250, 250));
      p.drawEllipse(c, 28, 28);
      p.fillRect(QRect(c.x() - 2, c.y() - 22, 5, 24), QColor(24, 132, 118));
      p.fillRect(QRect(c.x() - 2, c.y() - 2, 18, 5), QColor(24, 132, 118));
      break;
  }
  p.setPen(QColor(120, 130, 142));
  p.setFont(Font(10, true));
  p.drawText(QRect(14, 140, 130, 20), Qt::AlignCenter, QStringLiteral("767 Setupdesk"));
  return image;
}

QImage MoveCursorPicture() {
  // This picture needs an alpha channel, unlike the others. With opaque colours and no smoothing
  // each pixel is either fully clear or fully solid, which suits the one-bit mask of a cursor
  // file.
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  Plain(p);
  // The four tips lie 15 pixels from (16, 16), the point used as the hot spot.
  const QPolygon arrow({{16, 1}, {22, 8}, {18, 8}, {18, 14}, {24, 14}, {24, 10}, {31, 16}, {24, 22}, {24, 18},
                        {18, 18}, {18, 24}, {22, 24}, {16, 31}, {10, 24}, {14, 24}, {14, 18}, {8, 18}, {8, 22},
                        {1, 16}, {8, 10}, {8, 14}, {14, 14}, {14, 8}, {10, 8}});
  p.setPen(QColor(255, 255, 255));
  p.setBrush(QColor(16, 16, 16));
  p.drawPolygon(arrow);
  return image;
}

}  // namespace mediagen
