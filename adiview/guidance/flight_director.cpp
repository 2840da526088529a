/*
 * Draws the fixed aircraft symbol, then the attitude flag, and over them the magenta command in
 * one of two styles. Both styles keep one order: the symbol is drawn whatever the records hold,
 * the filter in m.renderers steps only with a valid IRS and an autoflight record, and the switch
 * is tested last. The filter therefore goes on following while the switch is off, and the bars
 * need not slide in from an old position when it is turned on.
 */
#include "adiview/guidance/flight_director.h"

#include <cmath>
#include <vector>

namespace {

constexpr gfx::Point DELTA_SYMBOL[] = {{0, 0}, {90, 30}, {60, 30}, {0, 11}, {-60, 30}, {-90, 30}};
// The right wing only, in half units of s with y downward; the left wing is mirrored from it when
// drawn.
constexpr gfx::Point WING[] = {{26, 6}, {96, 30}, {111, 35}, {111, 25}};
// The wing's outline and its diagonal: points 3, 0, 1, 2, 3, 1.
constexpr int WING_STROKE[] = {3, 0, 1, 2, 3, 1};

// "ATT" when the IRS gives no attitude and is neither aligning nor taking a heading.
void DrawAttitudeFlag(EadiModule& m, gfx::Canvas& c) {
  // Only a validity of 0 raises the flag, while the bars need exactly 1. Without an IRS record
  // there is no flag.
  if (m.in.irsValid != 0 || m.irs == nullptr) return;
  if (m.in.irsMode == IRS_MODE_HEADING_ENTRY || m.in.irsMode == IRS_MODE_ALIGN) return;
  const gfx::TextSize size = c.MeasureText("ATT", m.paint.font16);
  const gfx::Rect box{m.layout.cx - size.width / 2, 0.37 * m.layout.height, size.width, size.height};
  c.DrawTextInRect("ATT", box, m.paint.font16, m.paint.amberBrush.argb);
  c.DrawRectangle(m.paint.amberPen, box);
}

bool InAir(const EadiModule& m) { return !m.in.onGround; }

}  // namespace

void DrawFlightDirectorSplitCue(EadiModule& m, gfx::Canvas& c) {
  const EadiLayout& l = m.layout;
  const double cx = l.cx, cy = l.cy, R = l.radius, s = l.s;
  const EadiPaintSet& p = m.paint;
  for (double side : {1.0, -1.0}) {
    const gfx::Point wing[] = {{cx + side * R / 5, cy - 3 * s},           {cx + side * R / 1.5, cy - 3 * s},
                               {cx + side * R / 1.5, cy + 2 * s},         {cx + side * (R / 5 + 5 * s), cy + 2 * s},
                               {cx + side * (R / 5 + 5 * s), cy + R / 5}, {cx + side * R / 5, cy + R / 5}};
    c.FillDrawPolygon(p.blackBrush, p.whitePen, wing);
  }
  const gfx::Point square[] = {{cx - 2 * s, cy - 3 * s}, {cx + 2 * s, cy - 3 * s}, {cx + 2 * s, cy + 2 * s},
                               {cx - 2 * s, cy + 2 * s}};
  c.FillDrawPolygon(p.blackBrush, p.whitePen, square);
  DrawAttitudeFlag(m, c);
  if (m.in.irsValid != 1 || m.autoflight == nullptr) return;
  SplitCueFilter& f = m.renderers.splitCue;
  StepSplitCue(f, m.autoflight->fdPitchCommand, m.autoflight->fdRollCommand, InAir(m));
  if (m.in.fdSwitch == 0) return;
  // The radius stands for 22 degrees: with R = 110, a pitch value of 5 puts the bar 25 pixels
  // below the centre.
  const double yP = cy + f.pitch * R / 22;
  // The filter holds the roll command negated, so the minus here moves the bar right for a
  // positive command.
  const double xR = cx - f.roll * R / 22;
  c.Line(p.wideMagentaPen, cx - R / 2, yP, cx + R / 2, yP);
  c.Line(p.wideMagentaPen, xR, cy - R / 2, xR, cy + R / 2);
}

void DrawFlightDirectorSingleCue(EadiModule& m, gfx::Canvas& c) {
  const EadiLayout& l = m.layout;
  const double cx = l.cx, cy = l.cy, s = l.s;
  const EadiPaintSet& p = m.paint;
  std::vector<gfx::Point> delta;
  for (const gfx::Point& q : DELTA_SYMBOL) delta.push_back({cx + s * q.x / 2, cy + s * q.y / 2});
  c.FillDrawPolygon(p.blackBrush, p.whitePen, delta);
  DrawAttitudeFlag(m, c);
  if (m.in.irsValid != 1 || m.autoflight == nullptr) return;
  SingleCueFilter& f = m.renderers.singleCue;
  StepSingleCue(f, m.autoflight->fdPitchCommand, m.autoflight->fdRollCommand, InAir(m), l.radius, m.in.tok.bank);
  if (m.in.fdSwitch == 0) return;
  for (double side : {1.0, -1.0}) {
    gfx::Point wing[4];
    for (int i = 0; i < 4; ++i) {
      const double x = WING[i].x * s / 2, y = WING[i].y * s / 2;
      // Polar form turns each point about the symbol's centre. The left wing is the mirror image
      // with the sign of f.roll swapped, so both wings turn the same way; f.pitch is already in
      // pixels.
      const double q = std::hypot(x, y), a = std::atan2(y, x);
      wing[i] = side > 0 ? gfx::Point{cx + q * std::cos(a - f.roll), cy + f.pitch + q * std::sin(a - f.roll)}
                         : gfx::Point{cx - q * std::cos(a + f.roll), cy + f.pitch + q * std::sin(a + f.roll)};
    }
    std::vector<gfx::Point> stroke;
    for (int i : WING_STROKE) stroke.push_back(wing[i]);
    c.Polyline(p.wideMagentaPen, stroke);
  }
}
