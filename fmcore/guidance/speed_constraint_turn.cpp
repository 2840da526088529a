/*
 * Finds how far ahead of a fix its turn begins, from the change between the course in and the
 * course out and the turn radius at the bank limit. Cases without a turn to lead answer 0 before
 * any radius is worked out.
 */
#include "fmcore/guidance/speed_constraint_turn.h"

#include <algorithm>
#include <cmath>

#include "common/fmc/route_record.h"
#include "common/fmc/turn_back_rule.h"
#include "common/geo/angle_units.h"
#include "common/perf/speed_conversions.h"
#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/guidance/leg_path_geometry.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/guidance/vnav_turn_distance.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/state/guidance_state.h"

namespace {

// No latitude reaches 200, so this value in fromLat can mark a route without a FROM point.
constexpr double kNoFromPoint = 200.0;
// A course change of less than a degree is no turn: the fix's speed is flown
// at the fix.
constexpr double kStraightDeg = 1.0;

double CourseDeg(double fromLat, double fromLon, double toLat, double toLon) {
  float distance = 0.0f, course = 0.0f;
  DistanceAndCourse(fromLat, fromLon, toLat, toLon, distance, course);
  return course * geo::kFullPiAngles.DegreesPerRadian();
}

}  // namespace

double TurnBeginsBeforeFixNm(const VnavTick& t, const RouteLeg& leg, double cas, double altitudeFt) {
  // Must stay first: leg.next is read below without a null test of its own. The negated comparison
  // also turns away a NaN speed.
  if (!FlownByTurn(leg) || !(cas > 0.0)) return 0.0;
  // The course in: from the direct-to's FROM point or the fix before, else
  // from where the aircraft is.
  double fromLat = t.g.lat, fromLon = t.g.lon;
  if (&leg == &t.leg1 && t.route.fromLat != kNoFromPoint) {
    fromLat = t.route.fromLat;
    fromLon = t.route.fromLon;
  } else if (leg.prev != nullptr && leg.prev->discontinuity == 0 && leg.prev->isHold == 0 && &leg != &t.leg1) {
    // The fix before gives the course in only when the route joins the two: across a discontinuity
    // or after a hold, the aircraft's position stands in.
    fromLat = leg.prev->lat;
    fromLon = leg.prev->lon;
  }
  const double in = CourseDeg(fromLat, fromLon, leg.lat, leg.lon);
  const double out = CourseDeg(leg.lat, leg.lon, leg.next->lat, leg.next->lon);
  if (TurnsBackAtTheFix(in, out)) return 0.0;
  // Left and right turns count alike. The cap matters because tan(turn / 2) grows without bound as
  // the turn nears 180 degrees.
  const double turn = std::min(std::fabs(SignedCourseDifference(in, out, 0)), turn_back::kWidestFlyByTurnDeg);
  if (turn < kStraightDeg) return 0.0;
  const Atmosphere air = AtmosphereAt(altitudeFt, PredictionIsaDeviation(&t.systems));
  const double tas = CasToTas(cas, air.delta, air.theta);
  const double radius = BankLimitTurnRadiusNm(&t.autoflight, tas, geo::kAircraftAngles);
  // With a radius of 2 NM, a 90 degree turn gives 2 x tan 45 = 2 NM, plus the roll-in lead.
  return radius * std::tan(geo::kNavDegreeAngles.ToRadians(turn / 2.0)) + kTurnRollInLeadNm;
}
