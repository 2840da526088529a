#include "fmcore/guidance/vnav_turn_distance.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "common/geo/angle_units.h"
#include "common/perf/isa_airspeeds.h"
#include "common/systems/autoflight_record.h"
#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/guidance/leg_path_geometry.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/state/guidance_state.h"

namespace {

constexpr double kNoFromPoint = 200.0;
// A turn of less than a degree cuts less than a foot of a leg: none is counted.
constexpr double kStraightDeg = 1.0;
// Beyond this the turn is a reversal the corner formula does not describe.
constexpr double kLargestTurnDeg = 170.0;

// Radius (nm) of a turn at the bank limit, as LNAV's turn anticipation takes it;
// the corner cuts have always been measured with the full pi.
double TurnRadius(const AutoflightRecord* autoflight, double tasKt) {
  return BankLimitTurnRadiusNm(autoflight, tasKt, geo::kPi);
}

// The true airspeed predicted at a leg's fix; the present one without a prediction.
double PredictedTas(double tasNow, const RouteLeg& leg) {
  if (leg.speed <= 0.0f || leg.altitude <= 0) return tasNow;
  return leg.speed >= 1.0f ? IsaCasToTas(leg.speed, leg.altitude) : IsaMachToTas(leg.speed, leg.altitude);
}

// What a fly-by turn from course `in` to course `out` (true degrees) cuts off
// the two legs, the turn's tangent never longer than the shorter leg.
double CornerCut(double radius, double in, double out, double legIn, double legOut) {
  const double turn = std::min(std::fabs(SignedCourseDifference(in, out, 0)), kLargestTurnDeg);
  if (turn < kStraightDeg) return 0.0;
  const double half = std::tan(turn / 2.0 / geo::DegreesPerRadian());
  const double tangent = std::min({radius * half, legIn, legOut});
  if (!(tangent > 0.0)) return 0.0;
  return 2.0 * tangent - tangent / half * (turn / geo::DegreesPerRadian());
}

// An AT altitude the aircraft must be at when it passes the fix.
bool IsAtConstraint(const RouteLeg& leg) {
  return !AltitudeIsPredicted(leg.constraintFlags) && leg.altitudeKind == ALT_AT;
}

// LNAV turns short of this leg's fix onto the next leg.
bool FlownByTurn(const RouteLeg& leg) {
  const RouteLeg* next = leg.next;
  return next != nullptr && leg.discontinuity == 0 && next->discontinuity == 0 && leg.isHold == 0 &&
         next->isHold == 0 && LegFlyOver(leg) == 0 && leg.procLegType == 0 && next->procLegType == 0 &&
         leg.legKind != LEG_RUNWAY && leg.distance > 0.0f;
}

// The rest of the turn onto leg 1 after the fix before it was sequenced: the
// arc from the present track to the leg's course, then the line from its end
// to leg 1; minus the straight distance to leg 1. 0 once the turn is done.
double TurnInProgress(const VnavTick& t) {
  const GuidanceState& g = t.g;
  const RouteRecord& r = t.route;
  if (g.passedLeg.legNumber == 0 || LegFlyOver(g.passedLeg) != 0 || r.fromLat == kNoFromPoint) return 0.0;
  // Only the turn at the fix just passed onto leg 1: around a hold, and after
  // leaving one (the leg passed last is then the one before the hold), the
  // distance to leg 1 is the straight one.
  if (t.leg1.isHold != 0 || g.passedLeg.isHold != 0) return 0.0;
  float passedToLeg1 = 0.0f, passedCourse = 0.0f;
  DistanceAndCourse(g.passedLeg.lat, g.passedLeg.lon, t.leg1.lat, t.leg1.lon, passedToLeg1, passedCourse);
  if (std::fabs(SignedCourseDifference(passedCourse * geo::DegreesPerRadian(),
                                       g.passedLeg.course * geo::DegreesPerRadian(), 0)) >= kStraightDeg)
    return 0.0;
  const double course = g.passedLeg.course * geo::DegreesPerRadian();
  const double track = g.track + g.simVariation;
  const double turn = SignedCourseDifference(track, course, 0);
  if (std::fabs(turn) < kStraightDeg) return 0.0;
  const double radius = TurnRadius(&t.autoflight, g.trueAirspeed);
  const double side = turn > 0.0 ? 1.0 : -1.0;  // right turns positive
  // Flat east/north nm about the present position: near enough over one turn.
  const double east = (t.leg1.lon - g.lon) * 60.0 * std::cos(g.lat / geo::DegreesPerRadian());
  const double north = (t.leg1.lat - g.lat) * 60.0;
  const double a = track / geo::DegreesPerRadian(), b = course / geo::DegreesPerRadian();
  const double centreE = side * radius * std::cos(a), centreN = -side * radius * std::sin(a);
  const double endE = centreE - side * radius * std::cos(b), endN = centreN + side * radius * std::sin(b);
  const double arc = radius * std::fabs(turn) / geo::DegreesPerRadian();
  return arc + std::hypot(east - endE, north - endN) - t.toLeg1;
}

const RouteLeg* EndOfDescentLeg(const VnavTick& t) {
  const char* name = t.perf.endOfDescentFix;
  if (name[0] == '\0') return nullptr;
  int32_t n = 0;
  for (const RouteLeg* leg = &t.leg1; leg != nullptr && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n)
    if (std::strncmp(leg->name, name, sizeof leg->name) == 0) return leg;
  return nullptr;
}

}  // namespace

double CornerCutsAhead(const AutoflightRecord* autoflight, double tasNow, const RouteLeg& first, double legIn,
                       double courseInRad, const RouteLeg* end) {
  double cuts = 0.0;
  int32_t n = 0;
  for (const RouteLeg* leg = &first; leg != nullptr && leg != end && n <= MAX_ROUTE_LEGS; leg = leg->next, ++n) {
    if (IsAtConstraint(*leg)) break;
    if (FlownByTurn(*leg))
      cuts += CornerCut(TurnRadius(autoflight, PredictedTas(tasNow, *leg)), courseInRad * geo::DegreesPerRadian(),
                        leg->course * geo::DegreesPerRadian(), legIn, leg->distance);
    legIn = leg->distance;
    courseInRad = leg->course;
  }
  return cuts;
}

double TurnPathCorrection(const VnavTick& t) {
  const RouteRecord& r = t.route;
  const RouteLeg* end = EndOfDescentLeg(t);
  if (r.offset != 0 || end == nullptr) return 0.0;
  const bool fromKnown = r.fromLat != kNoFromPoint;
  float legIn = static_cast<float>(t.toLeg1), courseIn = 0.0f;
  if (fromKnown) DistanceAndCourse(r.fromLat, r.fromLon, t.leg1.lat, t.leg1.lon, legIn, courseIn);
  else
    DistanceAndCourse(t.g.lat, t.g.lon, t.leg1.lat, t.leg1.lon, legIn, courseIn);
  return TurnInProgress(t) - CornerCutsAhead(&t.autoflight, t.g.trueAirspeed, t.leg1, legIn, courseIn, end);
}
