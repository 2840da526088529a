#include "tests/flight_generator/turn_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tests/flight_generator/crew_tolerances.h"

namespace flightgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBankLimitDeg = 25.0;   // the autopilot's bank limit in LNAV
constexpr double kRollRateDegPerSec = 5.0;  // the stand-in aircraft's roll rate (host/sim/aircraft)
constexpr double kGravityFtPerS2 = 32.174;
constexpr double kFtPerSecondPerKt = 1.68781;
constexpr double kFtPerNm = 6076.12;
constexpr double kStandardSeaLevelK = 288.15;
// TAS grows with altitude by about 2 % a thousand feet over CAS.
constexpr double kTasGrowthPerFt = 0.02 / 1000.0;
// The speeds the aircraft flies where no constraint limits it: the restriction
// below 10000 ft, the economy climb and descent above.
constexpr double kBelowLimitKt = 250.0;
constexpr double kAboveLimitKt = 320.0;
constexpr int kLargeTurnDeg = 90;
// LNAV sequences a fly-by fix this far before the arc's tangent point.
constexpr double kSequencingLeadNm = 0.6;
constexpr double kSlowestGroundSpeedKt = 100.0;
// The steepest the aircraft climbs (light) and the 3-degree path it descends on,
// to bound its altitude at a fix with no ceiling of its own.
constexpr double kSteepestClimbFtPerNm = 900.0;
constexpr double kPathFtPerNm = 320.0;
// The held ground speeds a direct-to out of a discontinuity is reckoned at, this far apart.
constexpr double kHeldSpeedStepKt = 10.0;

// The highest the aircraft may be at a fix: an AT or AT OR BELOW holds it there;
// elsewhere the steepest climb from the runway, or the path down to the final fix.
int HighestThere(const FlightPlan& plan, size_t leg, const Constraint& c) {
  const SampleRoute& r = *plan.route;
  if (c.kind == AltitudeKind::kAt || c.kind == AltitudeKind::kBelow) return c.altitudeFt;
  double along = r.firstFixNm, toGo = 0.0;
  const int finalLeg = FindLeg(r, r.finalFix);
  for (size_t i = 1; i < r.legs.size(); ++i) {
    const double d = DistanceNm(r.legs[i - 1].lat, r.legs[i - 1].lon, r.legs[i].lat, r.legs[i].lon);
    if (i <= leg) along += d;
    else if (static_cast<int>(i) <= finalLeg) toGo += d;
  }
  const double highest = r.legs[leg].part == LegPart::kClimb ? r.elevationFt + kSteepestClimbFtPerNm * along
                                                              : r.approachAltitudeFt + kPathFtPerNm * toGo;
  return std::max(c.altitudeFt, static_cast<int>(highest));
}

// The highest level the aircraft cruises at: the level planned, or a higher
// CRZ ALT the crew enters after the T/C (the climb goes on to it, past the
// fixes it reaches first).
int HighestCruiseFt(const FlightPlan& plan) {
  int level = plan.cruiseFt;
  for (const CrewEvent& e : plan.events)
    if (e.kind == EventKind::kNewCruiseLevel) level = std::max(level, e.value);
  return level;
}

double RadiusNm(double speedKt) {
  const double v = speedKt * kFtPerSecondPerKt;
  return v * v / (kGravityFtPerS2 * std::tan(kBankLimitDeg * kPi / 180.0)) / kFtPerNm;
}

// The nearest the flown turn comes to its fix, and the way flown there from
// where the turn begins.
struct NearestPass {
  double insideNm = 0;  // how far from the fix
  double leadNm = 0;    // where the turn begins, before the fix on the inbound course
  double flownNm = 0;   // along the turn from there to the nearest point
};

// LNAV begins the turn where the arc at its TAS radius meets the inbound course,
// plus a lead; over the ground the arc is tighter into a headwind. The nearest
// the path comes to the fix: on the arc, or on the outbound line after it.
NearestPass PassNearest(double turnDeg, double tasKt, double windKt) {
  const double half = turnDeg * kPi / 360.0;
  NearestPass p;
  p.leadNm = RadiusNm(tasKt) * std::tan(half) + kSequencingLeadNm;
  const double lead = p.leadNm;
  const double r = RadiusNm(std::max(tasKt - windKt, kSlowestGroundSpeedKt));
  // The fix at the origin, inbound along +x, the turn to the left (+y) from
  // (-lead, 0) about (-lead, r).
  const double turn = turnDeg * kPi / 180.0;
  p.insideNm = std::hypot(lead, 0.0);
  constexpr int kSteps = 360;
  double x = -lead, y = 0.0;
  for (int i = 1; i <= kSteps; ++i) {
    const double a = turn * i / kSteps;
    x = -lead + r * std::sin(a);
    y = r - r * std::cos(a);
    if (std::hypot(x, y) < p.insideNm) {
      p.insideNm = std::hypot(x, y);
      p.flownNm = r * a;
    }
  }
  // The outbound line from the arc's end: the foot of the perpendicular from
  // the fix, when it lies ahead.
  const double ux = std::cos(turn), uy = std::sin(turn);
  const double ahead = -(x * ux + y * uy);
  if (ahead > 0 && std::hypot(x + ahead * ux, y + ahead * uy) < p.insideNm) {
    p.insideNm = std::hypot(x + ahead * ux, y + ahead * uy);
    p.flownNm = r * turn + ahead;
  }
  return p;
}

// The turn the route makes at the fix of leg `i` (with a leg before and after
// it), flown at the most the speed may be there; `signedTurnDeg` the turn
// when the fix is reached otherwise than on the leg before (NaN: on it).
FixTurn TurnAt(const FlightPlan& plan, size_t i, double signedTurnDeg = std::nan("")) {
  const SampleRoute& r = *plan.route;
  const Constraint c = plan.ConstraintAt(i);
  FixTurn t;
  t.leg = static_cast<int>(i);
  t.signedTurnDeg = std::isnan(signedTurnDeg) ? SignedTurnDeg(r, i) : signedTurnDeg;
  t.turnDeg = std::fabs(t.signedTurnDeg);
  const int altitude = std::min(HighestThere(plan, i, c), HighestCruiseFt(plan));
  double cas = altitude < kSpeedLimitAltitudeFt ? kBelowLimitKt : kAboveLimitKt;
  if (c.speedKt) cas = std::min<double>(cas, c.speedKt);
  const double tas = cas * (1.0 + kTasGrowthPerFt * altitude) *
                     std::sqrt((kStandardSeaLevelK + plan.isaDeviationC) / kStandardSeaLevelK);
  const double wind = WindAt(plan, altitude).speedKt;
  t.groundSpeedKt = tas + wind;
  t.radiusNm = RadiusNm(tas);
  if (FlownOverTurn(t.turnDeg) && i + 1 < r.legs.size()) {
    // Flown over: passed overhead, nothing cut; the way out runs round the
    // circle begun at the fix and along its tangent to the next fix.
    t.flownOver = true;
    t.insideNm = kFlyOverPassNm;
    const double legOut = DistanceNm(r.legs[i].lat, r.legs[i].lon, r.legs[i + 1].lat, r.legs[i + 1].lon);
    const double turn = t.turnDeg * kPi / 180.0;
    // LNAV passes the fix 0.3 nm before it and the turn begins there, once
    // the aircraft has rolled to its bank (half the roll's time flown
    // straight): `early` before the fix.
    const double rollInNm = tas * kBankLimitDeg / kRollRateDegPerSec / 2.0 / 3600.0;
    const double early = std::max(kFlyOverPassNm - rollInNm, 0.0);
    const double r = t.radiusNm;
    // The fix at the origin, inbound along +x, turning left (+y) about
    // (-early, R); the next fix on the leg out at the turn's angle back.
    const double nx = legOut * std::cos(turn) + early, ny = legOut * std::sin(turn);
    const double d = std::hypot(nx, ny - r);
    if (d > r) {
      const double line = std::sqrt(d * d - r * r);
      // The tangent point, where the radius makes a right angle with the line.
      const double toNext = std::atan2(ny - r, nx);
      const double pointAt = toNext - std::acos(r / d);
      double sweep = pointAt + kPi / 2.0;  // from the radius where the turn begins (pointing -y)
      while (sweep < 0.0) sweep += 2.0 * kPi;
      // Read from where the turn passes nearest the fix, a little way round.
      const double toNearest = r * std::atan2(early, r);
      t.extraAfterNm = std::max(r * sweep - toNearest + line - legOut, 0.0);
    }
    return t;
  }
  t.insideNm = PassNearest(t.turnDeg, tas, wind).insideNm;
  const double half = t.turnDeg * kPi / 360.0;
  t.halfCornerNm = t.radiusNm * (std::tan(half) - half);
  // Read where the turn passes nearest the fix: begun a lead early, the turn
  // gets there sooner than its middle. Taken in still air, the least it cuts:
  // a headwind tightens the arc and cuts more.
  const NearestPass still = PassNearest(t.turnDeg, tas, 0.0);
  t.readCutNm = std::max(still.leadNm - still.flownNm, 0.0);
  t.arcToReadNm = std::min(still.flownNm, t.ArcNm());
  return t;
}

// Flat-earth nm east and north of a fix.
struct Offset {
  double east = 0, north = 0;
};
Offset OffsetOf(const SampleLeg& from, double lat, double lon) {
  return {(lon - from.lon) * 60.0 * std::cos(from.lat * kPi / 180.0), (lat - from.lat) * 60.0};
}

// The course (deg) of the line a direct-to ends on: from `at`, heading
// `headingDeg`, the shorter turn toward `to` at radius `radiusNm`, then the
// tangent from that circle to it; the straight line where the fix lies
// inside the circle (the turn then passes it).
double DirectToLineDeg(Offset at, double headingDeg, double radiusNm, Offset to) {
  const double h = headingDeg * kPi / 180.0;
  const double ux = std::sin(h), uy = std::cos(h);
  const double dx = to.east - at.east, dy = to.north - at.north;
  const double side = ux * dy - uy * dx > 0.0 ? -1.0 : 1.0;  // right turn +1, left -1
  // The centre, to the right of the heading for a right turn.
  const double cx = at.east + side * radiusNm * uy, cy = at.north - side * radiusNm * ux;
  const double d = std::hypot(to.east - cx, to.north - cy);
  if (d <= radiusNm) return std::atan2(dx, dy) * 180.0 / kPi;
  // Of the two tangent points, the one the turn's own way leaves toward the fix.
  const double toFix = std::atan2(to.north - cy, to.east - cx), spread = std::acos(radiusNm / d);
  double best = 0.0, bestAlong = -1.0;
  for (const double phi : {toFix + spread, toFix - spread}) {
    const double px = cx + radiusNm * std::cos(phi), py = cy + radiusNm * std::sin(phi);
    // Moving clockwise (right turn) at angle phi: (sin phi, -cos phi).
    const double vx = side * std::sin(phi), vy = -side * std::cos(phi);
    const double along = vx * (to.east - px) + vy * (to.north - py);
    if (along > bestAlong) {
      bestAlong = along;
      best = std::atan2(to.east - px, to.north - py) * 180.0 / kPi;
    }
  }
  return best;
}

}  // namespace

FixTurn DirectToFixTurn(const FlightPlan& plan, size_t fix, int heldSeconds) {
  const SampleRoute& r = *plan.route;
  FixTurn widest = TurnAt(plan, fix);
  if (fix < 2 || fix + 1 >= r.legs.size()) return widest;
  const SampleLeg& into = r.legs[fix - 2];
  const SampleLeg& before = r.legs[fix - 1];
  const SampleLeg& next = r.legs[fix];
  const SampleLeg& after = r.legs[fix + 1];
  const double heading = CourseDeg(into.lat, into.lon, before.lat, before.lon);
  const double out = CourseDeg(next.lat, next.lon, after.lat, after.lon);
  // Held anywhere from the slowest ground speed flown to the 320 kt above
  // 10000 ft at the cruise level with the wind there behind.
  const int cruise = HighestCruiseFt(plan);
  const double fastest = kAboveLimitKt * (1.0 + kTasGrowthPerFt * cruise) *
                             std::sqrt((kStandardSeaLevelK + plan.isaDeviationC) / kStandardSeaLevelK) +
                         WindAt(plan, cruise).speedKt;
  const Offset fixAt = OffsetOf(before, next.lat, next.lon);
  for (double gs = kSlowestGroundSpeedKt; gs <= fastest; gs += kHeldSpeedStepKt) {
    const double flownNm = gs * heldSeconds / 3600.0;
    const Offset at{flownNm * std::sin(heading * kPi / 180.0), flownNm * std::cos(heading * kPi / 180.0)};
    const double inbound = DirectToLineDeg(at, heading, RadiusNm(gs), fixAt);
    double turn = std::fmod(out - inbound + 540.0, 360.0) - 180.0;
    if (turn == -180.0) turn = 180.0;
    const FixTurn t = TurnAt(plan, fix, turn);
    if (t.insideNm > widest.insideNm) widest = t;
  }
  return widest;
}

std::vector<FixTurn> ConstrainedFixTurns(const FlightPlan& plan) {
  const SampleRoute& r = *plan.route;
  std::vector<FixTurn> turns;
  for (size_t i = r.firstFixNm > 0.0 ? 0 : 1; i + 1 < r.legs.size(); ++i) {
    const Constraint c = plan.ConstraintAt(i);
    if (!c.HasAltitude() && c.speedKt == 0) continue;
    turns.push_back(TurnAt(plan, i));
  }
  return turns;
}

std::vector<FixTurn> RouteTurns(const FlightPlan& plan) {
  const SampleRoute& r = *plan.route;
  std::vector<FixTurn> turns(r.legs.size());
  for (size_t i = 0; i < r.legs.size(); ++i) {
    if ((i > 0 || r.firstFixNm > 0.0) && i + 1 < r.legs.size()) turns[i] = TurnAt(plan, i);
    turns[i].leg = static_cast<int>(i);
  }
  return turns;
}

double ConstraintApproachNm(const FlightPlan& plan, std::string* why) {
  double approach = kConstraintApproachNm;
  *why = "no turn needs more";
  for (const FixTurn& t : ConstrainedFixTurns(plan)) {
    const double need = std::ceil(t.insideNm * 10.0) / 10.0;
    if (need <= approach) continue;
    approach = need;
    char text[160];
    std::snprintf(text, sizeof text, "%s: a turn of %.0f deg at up to %.0f kt ground speed passes %.2f nm inside",
                  plan.route->legs[static_cast<size_t>(t.leg)].name.c_str(), t.turnDeg, t.groundSpeedKt, t.insideNm);
    *why = text;
  }
  // Fixes passed while an offset is flown are passed abeam at the offset.
  for (const CrewEvent& e : plan.events) {
    if ((e.kind != EventKind::kOffset && e.kind != EventKind::kOffsetDescent) ||
        std::abs(e.value) + kConstraintApproachNm <= approach)
      continue;
    approach = std::abs(e.value) + kConstraintApproachNm;
    *why = "an offset of " + std::to_string(std::abs(e.value)) + " nm may be flown past a constrained fix";
  }
  return approach;
}

bool HasLargeTurnAtConstrainedFix(const FlightPlan& plan) {
  for (const FixTurn& t : ConstrainedFixTurns(plan))
    if (t.turnDeg > kLargeTurnDeg && plan.ConstraintAt(static_cast<size_t>(t.leg)).HasAltitude()) return true;
  return false;
}

}  // namespace flightgen
