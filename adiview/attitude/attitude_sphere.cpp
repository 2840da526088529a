/*
 * Draws the banked attitude picture by plain vector sums instead of a rotated canvas. One vector
 * runs along the horizon for the sphere's half-width, the other is one degree of pitch at right
 * angles to it, and the horizon, marks and labels are placed as multiples of these from the
 * centre. Nothing is clipped to the window here, and the sky and ground polygons reach past its
 * circle. The pitch limit marks come last and ignore bank.
 */
#include "adiview/attitude/attitude_sphere.h"

#include <algorithm>
#include <cmath>

#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"

namespace {

struct LadderMark {
  // Positive offsets lie on the sky side of the horizon, negative ones on the ground side.
  double k;     // pitch offset, degrees
  double half;  // half-length as a part of the sphere's half-width
};

constexpr LadderMark LADDER[] = {
    {-30, 1.0 / 3},   {-20, 1.0 / 3},   {-10, 1.0 / 3},   {10, 1.0 / 3},    {20, 1.0 / 3},    {30, 1.0 / 3},
    {-25, 1.0 / 6},   {-15, 1.0 / 6},   {-5, 1.0 / 6},    {5, 1.0 / 6},     {15, 1.0 / 6},    {25, 1.0 / 6},
    {-27.5, 1.0 / 12}, {-22.5, 1.0 / 12}, {-17.5, 1.0 / 12}, {-12.5, 1.0 / 12}, {-7.5, 1.0 / 12}, {-2.5, 1.0 / 12},
    {2.5, 1.0 / 12},  {7.5, 1.0 / 12},  {12.5, 1.0 / 12}, {17.5, 1.0 / 12}, {22.5, 1.0 / 12}, {27.5, 1.0 / 12},
};

// The 10-degree marks' labels and the pitch range that shows each.
bool LabelShown(int k, double pitch) {
  // The 20 and 30 degree labels appear only once the pitch has moved toward them. At pitch 0 just
  // the two 10s show; at pitch 5 the -20 label joins them, and past 10 the -30 label does.
  switch (k) {
    case -10: return pitch > -10;
    case 10: return pitch < 10;
    case -20: return pitch > 0;
    case 20: return pitch < 0;
    case -30: return pitch > 10;
    case 30: return pitch < -10;
    default: return false;
  }
}

gfx::Point Add(gfx::Point a, gfx::Point b, double f = 1.0) { return {a.x + f * b.x, a.y + f * b.y}; }

}  // namespace

void DrawAttitudeSphere(EadiModule& m, gfx::Canvas& c) {
  const EadiLayout& l = m.layout;
  const EadiTokens& t = m.in.tok;
  if (!std::isfinite(t.pitch) || !std::isfinite(t.bank)) return;
  const double R = l.radius;
  const double phi = geo::kAircraftAngles.ToRadiansByHalfTurns(geo::FoldAbove180(t.bank));
  const double sn = std::sin(phi), cs = std::cos(phi);
  const gfx::Point u{cs * R, sn * R};
  // This vector points to the sky side, so a positive pitch moves the horizon up the screen, as
  // for nose down. At zero bank and pitch 11 the horizon stands 11/22, or half a radius, above the
  // centre.
  const gfx::Point d{sn * R / EADI_PITCH_PER_RADIUS, -cs * R / EADI_PITCH_PER_RADIUS};
  const gfx::Point centre{l.cx, l.cy};

  const double theta = t.pitch;
  // At 22 degrees the horizon touches the edge of the sphere. Stopping at 23 keeps it just
  // outside, where one colour fills everything and the other polygon is skipped.
  const double thetaC = std::clamp(theta, -23.0, 23.0);
  const gfx::Point horizon = Add(centre, d, thetaC);
  const gfx::Point aPlus = Add(horizon, u), aMinus = Add(horizon, u, -1);
  if (thetaC < 22) {
    const gfx::Point p{l.cx + sn * R, l.cy - cs * R};
    const gfx::Point sky[] = {aPlus, aMinus, Add(p, u, -1), Add(p, u)};
    c.FillPolygon(m.paint.skyBrush, sky);
  }
  if (thetaC > -22) {
    const gfx::Point q{l.cx - sn * R, l.cy + cs * R};
    const gfx::Point ground[] = {aPlus, aMinus, Add(q, u, -1), Add(q, u)};
    c.FillPolygon(m.paint.groundBrush, ground);
  }
  c.Line(m.paint.whitePen, aPlus, aMinus);

  // The ladder moves with the pitch itself, beyond the horizon's clamp.
  const gfx::Point zero = Add(centre, d, theta);
  for (const LadderMark& mark : LADDER) {
    // A mark is drawn only while it is less than one radius from the centre. At pitch -5 the 25
    // mark is 20 degrees away and shows; the 30 mark is 25 away and does not.
    if (!(std::fabs(theta + mark.k) < EADI_PITCH_PER_RADIUS)) continue;
    const gfx::Point at = Add(zero, d, mark.k);
    c.Line(m.paint.whitePen, Add(at, u, mark.half), Add(at, u, -mark.half));
  }
  for (int k = -30; k <= 30; k += 10) {
    if (k == 0 || !(std::fabs(theta + k) < EADI_PITCH_PER_RADIUS) || !LabelShown(k, theta)) continue;
    const gfx::Point at = Add(zero, d, k);
    const char* label = std::abs(k) == 10 ? "10" : std::abs(k) == 20 ? "20" : "30";
    for (double side : {1.0, -1.0}) {
      // The label centre sits at about 0.45 of the half-width, beyond the end of the longest marks
      // at 0.33.
      const gfx::Point p = Add(at, u, side / 2.2);
      // Moving the origin to the label first makes the rotation turn the text about its own
      // centre. The reset after each label keeps the transforms from adding up.
      c.Translate(p.x, p.y);
      c.Rotate(t.bank);
      c.DrawText(label, {0, 0}, m.paint.labelFont, m.paint.whiteBrush.argb,
                 {gfx::HAlign::kCenter, gfx::VAnchor::kCenter, std::nullopt});
      c.ResetTransform();
    }
  }
  if (t.flaps > 10) DrawPitchLimitIndicator(m, c, R);
}

void DrawPitchLimitIndicator(EadiModule& m, gfx::Canvas& c, double radius) {
  const EadiLayout& l = m.layout;
  const double R = radius;
  // With 9 degrees angle of attack in the air, 6 degrees are left and the marks stand 6/22 of the
  // radius above the centre. Beyond 15 degrees the margin is negative and they drop below it.
  const double margin = m.in.onGround ? 15.0 : 15.0 - m.in.tok.angleOfAttack;
  if (!std::isfinite(margin)) return;
  const double e = l.cy - R * margin / EADI_PITCH_PER_RADIUS;
  const double f = e - R / 20;
  const double o = R / 7, t = R / 3.73, len = R / 20;
  const gfx::Pen& pen = m.paint.yellowPen;
  for (double side : {-1.0, 1.0}) {
    c.Line(pen, l.cx + side * o, e, l.cx + side * o, f);
    c.Line(pen, l.cx + side * o, f, l.cx + side * (t + len), f);
    // The three slanted strokes start at about 0.27, 0.22 and 0.17 of the radius, all outside the
    // inner end at 0.14.
    for (int n = 0; n < 3; ++n) {
      const double x = l.cx + side * (t - n * len);
      c.Line(pen, x, f, x + side * R / 20, f - R / 10);
    }
  }
}
