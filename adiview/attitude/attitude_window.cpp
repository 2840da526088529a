/*
 * Masks the attitude picture to its window and draws the bank scale around it. Surround paints
 * black over everything outside the window, so it has to come after the sphere, which spills over
 * the edge, and before the scale, whose marks lie outside the radius and would be wiped. The round
 * and flat-sided variants share this code and differ only in outline and scale radii.
 */
#include "adiview/attitude/attitude_window.h"

#include <cmath>

#include "common/geo/angle_units.h"

namespace {

constexpr double BANK_MARKS[] = {-60, -45, -30, -20, -10, 10, 20, 30, 45, 60};

// The radii of one bank scale, as parts of the attitude radius.
struct BankScale {
  double markInner, markOuter, longOuter;
  double longAt;  // the long marks stand at -/+ this and, in the round scale, -/+ 60
  bool longAtSixty;
  double pointerBase;  // the pointer's base; its apex is on markInner
};

constexpr BankScale ROUND_SCALE{1.1, 1.21, 1.287, 30, true, 1.0};
// The pointer reaches from 0.9 to 1.0 of the radius here, inside the window, where the round scale
// has it between 1.0 and 1.1.
constexpr BankScale TRUNCATED_SCALE{1.0, 1.1, 1.2, 30, false, 0.9};

// A point at bank angle alpha (degrees, or radians with radians set) and radius r.
gfx::Point AtBank(const EadiLayout& l, double alphaRad, double r) {
  // Angle 0 is straight up and positive angles go to the right: 90 degrees gives the point at cx +
  // r, level with the centre.
  return {l.cx + std::sin(alphaRad) * r, l.cy - std::cos(alphaRad) * r};
}

double Rad(double deg) { return geo::kAircraftAngles.ToRadiansByHalfTurns(deg); }

void DrawBankScale(EadiModule& m, gfx::Canvas& c, const BankScale& scale) {
  const EadiLayout& l = m.layout;
  const double R = l.radius;
  const gfx::Pen& pen = m.paint.whitePen;
  for (double a : BANK_MARKS) {
    // Exact comparison works because both sides are whole numbers written as constants.
    const bool isLong = std::fabs(a) == scale.longAt || (scale.longAtSixty && std::fabs(a) == 60);
    c.Line(pen, AtBank(l, Rad(a), scale.markInner * R), AtBank(l, Rad(a), (isLong ? scale.longOuter : scale.markOuter) * R));
  }
  const gfx::Point index[] = {AtBank(l, 0, scale.markInner * R), AtBank(l, Rad(-3), scale.markOuter * R),
                              AtBank(l, Rad(3), scale.markOuter * R)};
  c.DrawPolygon(pen, index);
  const double bank = m.in.tok.bank;
  // Marks and zero index stay on screen without a valid IRS; only the pointer, which would show a
  // bank, is left out.
  if (m.in.irsValid != 1 || !std::isfinite(bank)) return;
  const double phi = Rad(bank);
  // The base is 0.05 radians to each side, about 2.9 degrees.
  const gfx::Point pointer[] = {AtBank(l, phi, scale.markInner * R), AtBank(l, phi - 0.05, scale.pointerBase * R),
                                AtBank(l, phi + 0.05, scale.pointerBase * R)};
  c.DrawPolygon(pen, pointer);
}

// Black over everything outside the window, then its outline.
void Surround(EadiModule& m, gfx::Canvas& c, bool round) {
  const EadiLayout& l = m.layout;
  const double R = l.radius;
  const gfx::Rect circle{l.cx - R, l.cy - R, 2 * R, 2 * R};
  const std::vector<gfx::Point> outline = round ? std::vector<gfx::Point>{} : TruncatedWindowOutline(l);
  if (round) c.ExcludeEllipse(circle);
  else c.ExcludePolygon(outline);
  // The clear reaches only what the exclusion left open. Without the reset after it, later drawing
  // would stay shut out of the window.
  c.Clear(gfx::MakeArgb(0, 0, 0));
  c.ResetClip();
  if (round) c.DrawEllipse(m.paint.blackPen, circle);
  else c.DrawPolygon(m.paint.blackPen, outline);
}

}  // namespace

std::vector<gfx::Point> TruncatedWindowOutline(const EadiLayout& l) {
  std::vector<gfx::Point> pts;
  const double R = l.radius;
  // Angles start at the left and pass over the top: 30 is upper left, 150 upper right, 210 lower
  // right and 330 lower left. The jump from 150 to 210 and the closing edge from 330 back to 30
  // form the flat sides, each 0.866 of the radius from the centre.
  auto add = [&](int a) { pts.push_back({l.cx - R * std::cos(Rad(a)), l.cy - R * std::sin(Rad(a))}); };
  for (int a = 30; a <= 150; a += 5) add(a);
  for (int a = 210; a <= 330; a += 5) add(a);
  return pts;
}

void DrawAttitudeWindowRound(EadiModule& m, gfx::Canvas& c) { Surround(m, c, true); }
void DrawAttitudeWindowTruncated(EadiModule& m, gfx::Canvas& c) { Surround(m, c, false); }
void DrawBankScaleRound(EadiModule& m, gfx::Canvas& c) { DrawBankScale(m, c, ROUND_SCALE); }
void DrawBankScaleTruncated(EadiModule& m, gfx::Canvas& c) { DrawBankScale(m, c, TRUNCATED_SCALE); }
