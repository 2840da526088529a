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
// The last mile to the fix is flown as a descent path is: no steeper than the
// standard 3-degree descent path (about 318 ft per nm). An aircraft that far
// above the fix's altitude was not on a path to it, and a dive for it would
// gain speed past the restriction.
constexpr double kPathAngleDeg = 3.0;
constexpr double kFtPerNm = 6076.0;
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
// altitude: while the fix is ahead the descent goes on toward the cap as a
// path to the fix would, at the rate that makes it there (no steeper than a
// descent path), and the aircraft levels once at the cap or past the fix.
// Returns the vertical speed, 0 when none is owed.
double DescentToLastFix(const VnavParts& parts, const RouteOutHold& hold) {
  const GuidanceState& g = parts.g;
  const int32_t ceiling = CeilingAtFix(hold.lastFix);
  if (ceiling == 0 || parts.fmcState.vnavPhase != VNAV_DESCENT || g.altitude <= ceiling + kOnAltitudeFt) return 0.0;
  double distance = 0.0;
  if (!FixAhead(g, hold.lastFix, distance) || g.groundSpeed <= 1.0 || distance <= 0.0) return 0.0;
  const double minutes = distance / g.groundSpeed * kMinutesPerHour;
  const double needed = -(g.altitude - ceiling) / minutes;
  const double pathFpm =
      -std::tan(geo::kRouteEditAngles.ToRadians(kPathAngleDeg)) * g.groundSpeed * kFtPerNm / kMinutesPerHour;
  return std::round(std::max(needed, pathFpm));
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
