/*
 * Computes the route line's turns without keeping state. DrawRoutePath scales the radius from
 * TurnRadiusNm to pixels, then calls FlyByTurn, or FlyOverTurnsRight followed by FlyOverTurnTo at
 * a fly-over point. The direction leaving one turn is the inbound direction of the next.
 */
#include "hsiview/route/route_path_geometry.h"

#include <cmath>

#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"

double ScreenDirection(gfx::Point a, gfx::Point b) {
  return geo::WrapTwoPiOnce(std::atan2(b.y - a.y, b.x - a.x), geo::kTwoPiTo9Places);
}

// From 350 to 10 degrees is -340, wrapped to 20, a right turn. A value that is not finite counts
// as straight on.
double WrapTurn(double d) {
  if (!std::isfinite(d)) return 0.0;
  return geo::WrapPi(d, geo::kPiTo9Places, geo::kTwoPiTo9Places);
}

double TurnRadiusNm(double tas) { return tas * tas / (std::tan(0.43625) * 11.23) / 6080.0; }

namespace {

gfx::Point Move(gfx::Point p, double direction, double dx, double dy) {
  return {p.x + dx * std::cos(direction), p.y + dy * std::sin(direction)};
}

double Degrees(double radians) { return geo::kAircraftAngles.ToDegrees(radians); }

}  // namespace

TurnArc FlyByTurn(gfx::Point corner, double inbound, double outbound, double rpx, double rpy) {
  TurnArc t;
  const double d = WrapTurn(outbound - inbound);
  t.turn = d;
  t.outbound = outbound;
  // A 90 degree turn starts one radius before the corner. The distance grows without limit towards
  // 180 degrees, so the caller compares it with the leg lengths.
  const double k = std::tan(std::fabs(d) / 2.0);
  t.anticipationX = k * rpx;
  t.anticipationY = k * rpy;
  t.a = Move(corner, inbound, -t.anticipationX, -t.anticipationY);
  t.b = Move(corner, outbound, t.anticipationX, t.anticipationY);
  // The centre lies a quarter turn to the turn's side of A, so the arc's start angle, seen from
  // the centre, points the opposite way.
  const double side = d >= 0 ? geo::kPiTo9Places / 2 : -geo::kPiTo9Places / 2;
  t.centre = Move(t.a, inbound + side, rpx, rpy);
  t.startDeg = Degrees(inbound - side);
  t.sweepDeg = Degrees(d >= 0 ? std::fabs(d) : -std::fabs(d));
  return t;
}

bool FlyOverTurnsRight(double inbound, double target, int turnDirection, bool* forced) {
  const double d = WrapTurn(target - inbound);
  bool right = d >= 0;
  bool isForced = false;
  // Forced only when the leg's side opposes the shorter turn: a target 90 degrees right with
  // direction 1 goes left, the long way round.
  if (turnDirection == 1 && d > 0) right = false, isForced = true;
  if (turnDirection == 2 && d < 0) right = true, isForced = true;
  if (forced) *forced = isForced;
  return right;
}

FlyOverTurn FlyOverTurnTo(gfx::Point w, double inbound, gfx::Point next, bool right, double rpx, double rpy) {
  FlyOverTurn f;
  const double sigma = right ? 1.0 : -1.0;
  const gfx::Point c = Move(w, inbound + sigma * geo::kPiTo9Places / 2, rpx, rpy);
  // The turn's geometry in the across scale; a circle while rx and ry agree.
  const double r = rpx;
  const double L = std::hypot(next.x - c.x, next.y - c.y);
  // A point on or inside the circle has no usable tangent, and acos and the square root below need
  // L greater than r.
  if (!(r > 0) || !std::isfinite(L) || !(L > r)) return f;
  const double tangent = std::sqrt(L * L - r * r);
  if (!(tangent > 0)) return f;
  const double towardsNext = std::atan2(next.y - c.y, next.x - c.x);
  // The radius to T is perpendicular to the line on to N, so the angle between them is acos(r /
  // L): 60 degrees when L is 2r. sigma picks the tangent point that is left heading towards N.
  const double alpha = towardsNext - sigma * std::acos(r / L);
  const gfx::Point t{c.x + rpx * std::cos(alpha), c.y + rpy * std::sin(alpha)};
  const double start = inbound - sigma * geo::kPiTo9Places / 2;
  // Round from W to T in the turn's direction, however far that is.
  double sweep = std::fmod(sigma * (alpha - start), geo::kTwoPiTo9Places);
  // fmod keeps the sign, so -90 degrees becomes 270 in the turn's direction.
  if (sweep < 0) sweep += geo::kTwoPiTo9Places;
  f.exists = true;
  f.rollOutLength = tangent;
  f.arc.a = w;
  f.arc.b = t;
  f.arc.centre = c;
  f.arc.outbound = ScreenDirection(t, next);
  f.arc.turn = sigma * sweep;
  f.arc.startDeg = Degrees(start);
  f.arc.sweepDeg = Degrees(sigma * sweep);
  // From half a turn up, the roll-out line no longer meets the inbound line ahead of W, so the
  // corner stays at W.
  const double k = sweep < geo::kPiTo9Places ? std::tan(sweep / 2.0) : 0.0;
  f.arc.anticipationX = k * rpx;
  f.arc.anticipationY = k * rpy;
  f.corner = Move(w, inbound, f.arc.anticipationX, f.arc.anticipationY);
  return f;
}
