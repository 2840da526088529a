#include "fmcore/guidance/vnav_route_out.h"

#include <algorithm>
#include <cmath>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_leg.h"
#include "common/geo/angle_units.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/guidance/vnav_hold.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/state/guidance_state.h"

namespace {

constexpr float kNoPathAngle = -9999.0f;
constexpr int32_t kNoConstraintAltitude = 99999;
// Until the aircraft has stopped climbing or descending the altitude it levels
// at follows it: the level-off from a descent rate ends some hundred feet on,
// and the altitude published is the one flown. Below this rate it is level.
constexpr double kLevelFpm = 100.0;
// Within this of the last fix's altitude the descent to it is over: the
// autopilot captures and holds it (an altitude hold keeps within 50 ft).
constexpr double kOnAltitudeFt = 50.0;
// The steepest descent asked for on the last mile to the fix: what an
// airliner makes at idle with the speedbrake out at the 250-kt restricted
// speed, about 2,500 ft/min (an ordinary idle descent there is 1,500-2,000).
constexpr double kSteepestFpm = -2500.0;
constexpr double kMinutesPerHour = 60.0;

// The highest altitude the fix may be crossed at: an AT, AT OR BELOW or a
// window's top; none (0) for an AT OR ABOVE or a fix without an altitude.
int32_t CeilingAtFix(const RouteLeg& fix) {
  if (fix.legNumber == 0 || fix.isHold != 0 || AltitudeIsPredicted(fix.constraintFlags)) return 0;
  const bool capped = fix.altitudeKind == ALT_AT || fix.altitudeKind == ALT_BELOW || fix.altitudeKind == ALT_WINDOW;
  return capped ? fix.altitude : 0;
}

// The fix is ahead of the aircraft while it lies within 90 degrees of the
// track (the aircraft flies on its track once the route runs out).
bool FixAhead(const GuidanceState& g, const RouteLeg& fix, double& distanceNm) {
  float distance = 0.0f, bearing = 0.0f;
  DistanceAndCourse(g.lat, g.lon, fix.lat, fix.lon, distance, bearing);
  distanceNm = distance;
  const double track = geo::kRouteEditAngles.ToRadians(g.track + g.simVariation);
  return std::cos(bearing - track) > 0.0;
}

// The route ran out up to a mile before its last fix, and that fix caps the
// altitude: the descent goes on to the cap as a path to the fix would, at the
// rate that makes it there, and levels after it. Past the fix, still above
// (the rate was bounded), it goes on down at the rate it had. Returns the
// vertical speed, 0 once the fix's altitude is reached or none is owed.
double DescentToLastFix(const VnavParts& parts, RouteOutHold& hold) {
  const GuidanceState& g = parts.g;
  const int32_t ceiling = CeilingAtFix(hold.lastFix);
  if (ceiling == 0 || parts.fmcState.vnavPhase != VNAV_DESCENT || g.altitude <= ceiling + kOnAltitudeFt) {
    hold.descentFpm = 0;
    return 0.0;
  }
  double distance = 0.0;
  if (FixAhead(g, hold.lastFix, distance) && g.groundSpeed > 1.0 && distance > 0.0) {
    const double minutes = distance / g.groundSpeed * kMinutesPerHour;
    const double needed = -(g.altitude - ceiling) / minutes;
    hold.descentFpm = static_cast<int32_t>(std::lround(std::max(needed, kSteepestFpm)));
  } else if (hold.descentFpm == 0) {
    return 0.0;  // passed before any descent to it began: nothing owed that LNAV knew of
  }
  return hold.descentFpm;
}

}  // namespace

bool RouteRunsOutAhead(const RouteLeg* leg1) { return leg1 == nullptr || leg1->discontinuity != 0; }

void HoldWithoutRouteAhead(const VnavParts& parts, GuidanceOutputs& out) {
  GuidanceState& g = parts.g;
  RouteOutHold& hold = g.routeOut;
  if (hold.held == 0) {
    hold.held = 1;
    hold.speed = out.vnavTargetSpeed;
    hold.altitude = static_cast<int32_t>(std::lround(g.altitude));
  } else if (std::fabs(g.verticalSpeed) > kLevelFpm) {
    hold.altitude = static_cast<int32_t>(std::lround(g.altitude));
  }
  const AutoflightRecord& af = parts.autoflight;
  const int32_t speed = af.mcpSpeedOverride != 0 ? static_cast<int32_t>(af.selectedSpeed) : hold.speed;
  const int32_t held = std::max(speed, MinimumFlapSpeed(g, parts.perf));
  const double toFix = DescentToLastFix(parts, hold);
  out.vnavPhaseCode = VNAV_CODE_LEVEL_OR_PATH;
  out.pitchSubmode = toFix < 0.0 ? PITCH_SUBMODE_VNAV_PTH : PITCH_SUBMODE_VNAV_ALT;
  out.autothrottleSubmode = AT_SUBMODE_SPD;
  out.vnavVerticalSpeed = static_cast<int32_t>(toFix);
  // Down to the fix's altitude the autopilot levels at it (or at the MCP
  // altitude, whichever is higher); after it, where the aircraft levels.
  out.vnavTargetAltitude = toFix < 0.0 ? CeilingAtFix(hold.lastFix) : hold.altitude;
  out.constraintAltitude = kNoConstraintAltitude;
  out.verticalDeviation = 0;
  out.currentPathAngle = kNoPathAngle;
  out.requiredPathAngle = 0.0f;
  out.requiredVerticalSpeed = 0.0f;
  out.todDistance = 0.0;
  out.vnavTargetSpeed = held;
  out.commandedSpeed = held;
}

void EndHoldWithoutRoute(const VnavParts& parts) { parts.g.routeOut = RouteOutHold{}; }
