#include "fmcore/guidance/vnav_phase_support.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_leg.h"
#include "fmcore/guidance/descent_path_schedule.h"
#include "fmcore/guidance/guidance_maths.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/state/guidance_state.h"

namespace {

// A fly-by fix is sequenced at most a turn's anticipation before it; a passed
// fix farther than this is no longer the one being turned at.
constexpr double kPassedFixReachNm = 15.0;

}  // namespace

void DeleteLegConstraint(RouteLeg& leg) {
  leg.speed = 0.0f;
  leg.altitude = 0;
  leg.altitudeKind = ALT_AT;
  leg.constraintFlags = NO_CONSTRAINT;
}

bool TakeDescentDeleteRequest(PerfRecord& p, FmcStateRecord& fmcState, GuidanceState& g) {
  if (p.descentConstraintAction == 0) return false;
  p.descentConstraintAction = 0;
  // A T/D published ahead or already behind the aircraft; 0 is none.
  if (p.todDistance != 0.0f) {
    BeginDescentNow(fmcState);
    g.levelBeforePathTop = 0;
  }
  return true;
}

bool TopOfDescentBehind(const PerfRecord& p) { return p.todDistance < 0.0f; }

void BeginDescentNow(FmcStateRecord& fmcState) {
  fmcState.vnavPhase = VNAV_DESCENT;
  fmcState.vnavPageShown = VNAV_DESCENT;
}

namespace {

bool SameFix(const RouteLeg& a, const RouteLeg& b) {
  return a.legNumber != 0 && b.legNumber != 0 && a.lat == b.lat && a.lon == b.lon &&
         std::strncmp(a.name, b.name, sizeof a.name) == 0;
}

// The line the fix comes abeam across: square to the route's course through it
// when LNAV sequenced it on an offset, else square to the track flown.
double AbeamLineCourse(const GuidanceState& g) {
  const RouteLeg& fix = g.turnedFix;
  if (g.offsetSequenced != 0 && g.offsetSequencedLat == fix.lat && g.offsetSequencedLon == fix.lon)
    return geo::kRouteEditAngles.ToRadians(g.offsetSequencedThroughCourse);
  return geo::kRouteEditAngles.ToRadians(g.track + g.simVariation);
}

bool AheadOfAbeamNow(const GuidanceState& g) {
  const RouteLeg& fix = g.turnedFix;
  if (fix.legNumber == 0 || fix.isHold != 0) return false;
  float distance = 0.0f, bearing = 0.0f;
  DistanceAndCourse(g.lat, g.lon, fix.lat, fix.lon, distance, bearing);
  if (distance > kPassedFixReachNm) return false;
  // Within 90 degrees of the abeam line's course.
  return std::cos(bearing - AbeamLineCourse(g)) > 0.0;
}

}  // namespace

void KeepTurnedFix(GuidanceState& g) {
  if (g.passedLeg.legNumber != 0) {
    if (!SameFix(g.turnedFix, g.passedLeg)) g.turnedFixAbeam = 0;
    g.turnedFix = g.passedLeg;
    g.turnedFix.prev = g.turnedFix.next = nullptr;
    g.turnedFixConstraintAltitude = g.passedLegConstraintAltitude;
  } else if (!PassedFixAheadOfAbeam(g)) {
    g.turnedFix.legNumber = 0;
  }
  if (g.turnedFix.legNumber != 0 && !AheadOfAbeamNow(g)) g.turnedFixAbeam = 1;
}

void KeepDescentSpeedPassed(GuidanceState& g, const RouteLeg& passed) {
  if (passed.isHold != 0 || !descent_path::HasSpeedConstraint(passed)) return;
  if (g.descentSpeedPassed == 0.0f || passed.speed < g.descentSpeedPassed) g.descentSpeedPassed = passed.speed;
}

void KeepDescentCeilingPassed(GuidanceState& g, const RouteLeg& passed) {
  if (passed.isHold != 0 || AltitudeIsPredicted(passed.constraintFlags) || passed.altitude <= 0) return;
  const bool cap = passed.altitudeKind == ALT_AT || passed.altitudeKind == ALT_BELOW || passed.altitudeKind == ALT_WINDOW;
  if (!cap) return;
  if (g.descentCeilingPassed == 0 || passed.altitude < g.descentCeilingPassed) g.descentCeilingPassed = passed.altitude;
}

bool PassedFixAheadOfAbeam(const GuidanceState& g) { return g.turnedFixAbeam == 0 && AheadOfAbeamNow(g); }

double TurnedFixAbeamAheadNm(const GuidanceState& g) {
  if (!PassedFixAheadOfAbeam(g)) return 0.0;
  float distance = 0.0f, bearing = 0.0f;
  DistanceAndCourse(g.lat, g.lon, g.turnedFix.lat, g.turnedFix.lon, distance, bearing);
  const double relative = bearing - AbeamLineCourse(g);
  const double along = distance * std::cos(relative);
  const double aside = std::fabs(distance * std::sin(relative));
  // Turning toward the fix at the bank limit the aircraft comes abeam where
  // the fix lies on the radius through it: the arc to there is never longer
  // than the straight reach. Over the ground the turn is the tighter the
  // slower the aircraft goes: a headwind tightens it below the air's radius.
  const double speed = std::min<double>(g.trueAirspeed, g.groundSpeed);
  const double radius = TurnRadiusNm(speed, geo::kFullPiAngles.ToRadians(kAutoBankLimitDeg));
  if (!(radius > 0.0)) return along;
  return std::min(along, radius * std::atan2(along, radius - aside));
}
