#include "fmcore/guidance/vnav_route_out.h"

#include <algorithm>
#include <cmath>

#include "common/fmc/perf_record.h"
#include "common/fmc/route_leg.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/guidance/vnav_hold.h"
#include "fmcore/guidance/vnav_phase_support.h"
#include "fmcore/state/guidance_state.h"

namespace {

constexpr float kNoPathAngle = -9999.0f;
constexpr int32_t kNoConstraintAltitude = 99999;
// Until the aircraft has stopped climbing or descending the altitude it levels
// at follows it: the level-off from a descent rate ends some hundred feet on,
// and the altitude published is the one flown. Below this rate it is level.
constexpr double kLevelFpm = 100.0;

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
  out.vnavPhaseCode = VNAV_CODE_LEVEL_OR_PATH;
  out.pitchSubmode = PITCH_SUBMODE_VNAV_ALT;
  out.autothrottleSubmode = AT_SUBMODE_SPD;
  out.vnavVerticalSpeed = 0;
  out.vnavTargetAltitude = hold.altitude;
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
