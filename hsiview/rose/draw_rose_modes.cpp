// The full-rose ILS and VOR modes: compass rose, heading box, pointers,
// deviation and glideslope scales, ADF needles and the aircraft symbol.
#include <cmath>
#include <cstdio>
#include <string>

#include "common/geo/angle_units.h"
#include "common/systems/efis_settings.h"
#include "common/systems/irs_record.h"
#include "hsiview/frame/ehsi_gauge.h"
#include "hsiview/geometry/display_geometry.h"
#include "hsiview/rose/compass_shapes.h"
#include "hsiview/rose/rose_painter.h"
#include "hsiview/rose/source_annunciations.h"

namespace {

constexpr gfx::TextOptions kRoseCentred{gfx::HAlign::kCenter, gfx::VAnchor::kCenter, std::nullopt};

// Bundles what the helpers below need for one frame. Shapes are given in design units around the
// rose centre and placed by f; values taken from the layout are in pixels and are divided by f.S()
// before they enter a shape.
struct Rose {
  EhsiModule& m;
  gfx::Canvas& c;
  const EhsiPaintSet& p;
  RoseFrame f;
  double Rd;  // rose radius in design units
  int mode;

  void Closed(const gfx::Pen& pen, std::initializer_list<DesignPoint> pts, double phi, double dx = 0) {
    DrawClosedShape(c, pen, f, pts, phi, dx);
  }

  // The dots lie at a quarter and a half of the rose radius on either side, across the course. The
  // signs of k do not matter to the picture, as the four dots are symmetrical.
  void DeviationScale(double courseAngle) {
    const double quarter = (m.layout.radius / 4) / f.S();
    const double r = 3.0 * f.S();
    for (int k : {-2, -1, 1, 2}) {
      // k = 1 lies to the left of the course direction.
      const gfx::Point at = f.At({-k * quarter, 0}, courseAngle);
      c.DrawEllipse(p.whitePen, {at.x - r, at.y - r, 2 * r, 2 * r});
    }
  }

  // Takes the deviation itself, not pixels: 120 units give 120 / 240, half the radius, which is
  // the outer dot of DeviationScale.
  void DeviationBar(double courseAngle, double units) {
    const double dx = units * (m.layout.radius / 240.0) / f.S();
    Closed(p.magentaPen, {{0, -51}, {4, -51}, {4, 51}, {-4, 51}, {-4, -51}, {0, -51}}, courseAngle, dx);
  }

  // Centred on the rose's own height. A deviation of 120 moves the diamond by height / 6, the
  // distance of the outer dots; positive values move it down.
  void Glideslope() {
    const EhsiLayout& l = m.layout;
    const double s = f.S();
    const double x0 = 0.94 * l.width;
    const double r = 3.0 * s;
    for (int k : {-2, -1, 1, 2}) {
      const double y = l.cy + k * l.height / 12.0;
      c.DrawEllipse(p.whitePen, {x0 + 6 * s - r, y - r, 2 * r, 2 * r});
    }
    c.DrawRectangle(p.whitePen, gfx::Rect::FromLTRB(x0, l.cy - 1.5 * s, x0 + 12 * s, l.cy + 1.5 * s));
    if (m.in.tokens.glideslopeValid != 0) {
      const double g = m.in.tokens.glideslopeDeviation * (l.height / 6.0) / 120.0;
      // The left corner of the diamond; its other corners are laid out from here, so that the
      // middle falls on the column of dots.
      const gfx::Point o{x0, l.cy + g};
      const gfx::Point pts[] = {{o.x, o.y}, {o.x + 6 * s, o.y - 6 * s}, {o.x + 12 * s, o.y}, {o.x + 6 * s, o.y + 6 * s}};
      c.DrawPolygon(p.magentaPen, pts);
    }
  }

  void Adf(int receiver, double phi) {
    const double R = Rd;
    // Every group becomes a figure of its own in one path, so the strokes stay unconnected but are
    // drawn together.
    auto lines = [&](std::initializer_list<std::initializer_list<DesignPoint>> groups) {
      gfx::Path path;
      for (const auto& g : groups) {
        const auto pts = f.Shape(g, phi);
        path.StartFigure();
        path.AddLines(pts);
      }
      c.DrawPath(p.greenPen, path);
    };
    if (receiver == 0) {
      lines({{{-3, -5 - R}, {0, -8 - R}, {3, -5 - R}}, {{0, -8 - R}, {0, 13 - R}}, {{-6, 13 - R}, {6, 13 - R}}});
      lines({{{-8, 4 + R}, {0, 2 + R}, {8, 4 + R}}, {{0, 8 + R}, {0, -15 + R}}});
    } else {
      DrawAdf2Needle(c, p.greenPen, f, R, phi);
    }
  }

  void AircraftSymbol() {
    // The two halves mirror each other through the sign of side, and the angle 0 keeps the symbol
    // upright whatever the heading.
    for (double side : {-1.0, 1.0}) {
      c.Line(p.whitePen, f.At({side * -12, 20}, 0), f.At({side * -6, 20}, 0));
      c.Line(p.whitePen, f.At({side * -6, 20}, 0), f.At({side * -6, 0}, 0));
      c.Line(p.whitePen, f.At({side * -6, 0}, 0), f.At({side * -20, 0}, 0));
      c.Line(p.whitePen, f.At({side * -6, 0}, 0), f.At({side * -6, -20}, 0));
    }
  }
};

}  // namespace

// Works from one set of conditions: headingAvailable allows everything that turns with the
// heading, while alignMode alone still gives the rose without numbers. The pointers come first,
// then the aircraft symbol, the fixed marks with the heading box, and last the ticks.
void DrawRoseModes(EhsiModule& m, gfx::Canvas& canvas) {
  const EhsiFrameInputs& in = m.in;
  const EhsiLayout& l = m.layout;
  const EhsiPaintSet& p = m.paint;
  const EhsiSideState& side = m.SideState();
  canvas.ResetState();
  canvas.Clear(gfx::MakeArgb(0, 0, 0));
  Rose rose{m, canvas, p, RoseFrame(l.cx, l.cy, l.s), l.radius / l.s, in.effectiveMode};
  const double R = l.radius;
  const double s = l.s;

  DrawSourceAnnunciations(m, canvas, in.magneticHeading);

  const bool irsValid = side.irsValid != 0;
  const bool alignMode = IsDisplayedAlignMode(in.irsMode);
  // Heading entry mode alone is not enough; a heading must have been stored as well.
  const bool headingEntered = in.irsMode == IRS_MODE_HEADING_ENTRY && in.irsStoredHeading != IRS_UNIT_HEADING_BIAS_NONE;
  const bool headingAvailable = irsValid || headingEntered;
  const bool roseDrawn = headingAvailable || alignMode;
  const double reference = side.trueReference ? in.trueHeading : in.magneticHeading;
  const int flags = static_cast<int>(in.tokens.nav1ReceiverFlags);
  const bool localizer = (flags & 0x80) != 0;
  const double Rd = rose.Rd;

  if (headingAvailable) {
    // The selected heading marker: a box just outside the rose with a stroke through its middle,
    // turned by the same reference as the ticks so that it stays at its bearing on the scale.
    rose.Closed(p.magentaPen,
                {{0, -Rd - 2}, {0, -Rd - 10}, {8, -Rd - 10}, {8, -Rd - 2}, {-8, -Rd - 2}, {-8, -Rd - 10},
                 {0, -Rd - 10}, {0, -Rd - 2}},
                in.tokens.selectedHeading - reference);
    // Needs a valid IRS: an entered heading brings up the rose but not this track pointer.
    if (irsValid)
      canvas.Polyline(p.whitePen, rose.f.Shape({{0, -Rd}, {8, 12 - Rd}, {-8, 12 - Rd}, {0, -Rd}},
                                               in.track - in.magneticHeading));
    const double course = rose.mode == EFIS_MODE_ILS ? in.tokens.ilsCourse : in.vor.course;
    // Measured from the magnetic heading, also when the ticks are turned by the true heading.
    const double courseAngle = course - in.magneticHeading;
    rose.Closed(p.whitePen,
                {{0, -98}, {4, -89}, {4, -64}, {11, -64}, {11, -60}, {4, -60}, {4, -53}, {-4, -53}, {-4, -60},
                 {-11, -60}, {-11, -64}, {-4, -64}, {-4, -89}, {0, -98}},
                courseAngle);
    rose.Closed(p.whitePen, {{0, 98}, {-4, 93}, {-4, 53}, {4, 53}, {4, 93}, {0, 98}}, courseAngle);
    rose.DeviationScale(courseAngle);
    // The kind test relies on the order of the constants: every kind from NAVAID_KIND_VOR up
    // passes.
    if (rose.mode == EFIS_MODE_VOR && in.vor.tuning == 0 && in.vor.kind >= NAVAID_KIND_VOR) {
      float deviation = 0;
      const int toFrom = CourseDeviation(static_cast<int>(in.vor.course), in.vor.bearing, &deviation);
      // The triangle lies ahead of the centre along the course and is turned to the other side for
      // FROM. With TO_FROM_NONE it is left out, while the bar below is still drawn.
      if (toFrom != TO_FROM_NONE)
        rose.Closed(p.whitePen, {{0, -36}, {8, -29}, {-8, -29}, {0, -36}},
                    courseAngle + (toFrom == TO_FROM_FROM ? 180.0 : 0.0));
      rose.DeviationBar(courseAngle, deviation);
    }
    if (rose.mode == EFIS_MODE_ILS) {
      if (in.tokens.nav1Signal > 0 && localizer) rose.DeviationBar(courseAngle, in.tokens.localizerDeviation);
      rose.Glideslope();
    }
    // Each needle needs its own bus power and a signal. The radials are used as they come, since
    // the heading is at the top here.
    if (m.electrical && m.electrical->leftBusPower == ELECTRICAL_POWERED && in.adfSignal[0] > 0)
      rose.Adf(0, in.adfRadial[0]);
    if (m.electrical && m.electrical->adf2BusPower == ELECTRICAL_POWERED && in.adfSignal[1] > 0)
      rose.Adf(1, in.adfRadial[1]);
  } else {
    // Without a heading the scale stands upright. In VOR mode the bar then takes the nav 1
    // deviation instead of CourseDeviation, and only while bit 0x80 is clear; ILS mode needs it
    // set.
    rose.DeviationScale(0);
    const bool deviationShown = (rose.mode == EFIS_MODE_ILS && localizer) || (rose.mode == EFIS_MODE_VOR && !localizer);
    if (in.tokens.nav1Signal > 0 && deviationShown)
      rose.DeviationBar(0, in.tokens.localizerDeviation);
    if (rose.mode == EFIS_MODE_ILS) rose.Glideslope();
  }

  rose.AircraftSymbol();

  const double cx = l.cx, cy = l.cy, T = cy - R;
  // Marks fixed on the display, at every 45 degrees around the rose. Screen angles grow clockwise
  // from the right, so 270 is the top, where the heading box replaces the mark.
  for (int angle = 0; angle < 360; angle += 45) {
    const double a = geo::kAircraftAngles.ToRadians(angle);
    if (angle == 270) {
      // An open line: from the rose up a short stem, round the box and back to the stem's upper
      // end.
      const gfx::Point box[] = {{cx, T}, {cx, T - 8 * s}, {cx - 10 * s, T - 18 * s}, {cx - 20 * s, T - 18 * s},
                                {cx - 20 * s, T - 36 * s}, {cx + 20 * s, T - 36 * s}, {cx + 20 * s, T - 18 * s},
                                {cx + 10 * s, T - 18 * s}, {cx, T - 8 * s}};
      const gfx::Rect truBox{cx + 24 * s, T - 35 * s, 36 * s, 16 * s};
      const gfx::TextOptions rightBottom{gfx::HAlign::kRight, gfx::VAnchor::kBottom, std::nullopt};
      const gfx::TextOptions leftBottom{gfx::HAlign::kLeft, gfx::VAnchor::kBottom, std::nullopt};
      if (headingAvailable || alignMode) {
        canvas.Polyline(p.whitePen, box);
        canvas.DrawText("HDG", {cx - 20 * s, T - 18 * s}, p.largeFont, p.greenBrush.argb, rightBottom);
        const std::string number =
            headingAvailable ? FormatHeadingBox(side.trueReference ? in.trueHeading : in.magneticHeading) : "---";
        canvas.DrawText(number, {cx, T - 24 * s}, p.extraLargeFont, p.whiteBrush.argb, kRoseCentred);
        // Without a heading, which here means alignment, the TRU box appears in amber even if the
        // magnetic reference is selected.
        if (side.trueReference || !headingAvailable) {
          canvas.DrawRectangle(headingAvailable ? p.whitePen : p.amberPen, truBox);
          canvas.DrawTextInRect("TRU", truBox, p.largeFont, p.greenBrush.argb);
        } else {
          canvas.DrawText("M", {cx + 20 * s, T - 18 * s}, p.largeFont, p.greenBrush.argb, leftBottom);
        }
      } else {
        // Neither heading nor alignment: an amber flag near the display's upper edge, 2 pixels
        // down, instead of the box on the rose.
        const gfx::Rect hdgBox{cx - 40 * s / 3, 2, 80 * s / 3, 18 * s - 4};
        canvas.DrawRectangle(p.amberPen, hdgBox);
        canvas.DrawTextInRect("HDG", hdgBox, p.smallFont, p.amberBrush.argb);
      }
    } else if (headingAvailable || alignMode) {
      const double outer = angle == 0 ? 1.1 : 1.15;
      canvas.Line(p.whitePen, {cx + R * std::cos(a), cy + R * std::sin(a)},
                  {cx + outer * R * std::cos(a), cy + outer * R * std::sin(a)});
    }
  }

  // What follows turns with the heading, so it is left out when there is neither a heading nor an
  // alignment.
  if (!roseDrawn) return;
  gfx::Path ticks;
  for (int compass = 0; compass < 360; compass += 5) {
    // Screen angle 270 (twelve o'clock) is the reference heading.
    const double screen = compass - reference + 270.0;
    const double a = geo::kAircraftAngles.ToRadians(screen);
    // Ticks at whole tens reach further inwards than those at the fives between them.
    const double inner = compass % 10 == 0 ? 0.86 : 0.93;
    ticks.StartFigure();
    ticks.AddLine({cx + inner * R * std::cos(a), cy + inner * R * std::sin(a)}, {cx + R * std::cos(a), cy + R * std::sin(a)});
    // Numbers appear at every 30 degrees, and none while aligning, when the scale has no heading
    // to stand for.
    if (compass % 30 != 0 || alignMode) continue;
    // Turns the number with its place on the rose: bearing 120 with reference 90 is at screen
    // angle 300 and is turned by 30. fmod keeps the sign, hence the correction for negative
    // results.
    double rotation = std::fmod(screen + 90.0, 360.0);
    if (rotation < 0) rotation += 360.0;
    char text[8];
    // Beyond a quarter turn a single digit gets a leading blank: bearing 30 with reference 90 is
    // turned by 300 and reads " 3".
    std::snprintf(text, sizeof text, rotation > 90.0 ? "%2d" : "%d", compass / 10);
    // Moving the origin to the number's place first makes it turn about its own centre; Restore
    // undoes both before the next one.
    canvas.Save();
    canvas.Translate(cx + 0.72 * R * std::cos(a), cy + 0.72 * R * std::sin(a));
    canvas.Rotate(rotation);
    canvas.DrawText(text, {0, 0}, p.annunciationFont, p.whiteBrush.argb, kRoseCentred);
    canvas.Restore();
  }
  // The ticks were gathered in one path and are stroked in one go, after the numbers.
  canvas.DrawPath(p.whitePen, ticks);
}
