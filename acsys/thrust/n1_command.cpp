#include <cmath>

#include "acsys/frame/panel_helpers.h"
#include "acsys/perf/throttle_position_for_n1.h"
#include "acsys/thrust/autothrottle_steps.h"
#include "acsys/thrust/thrust_limits.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"

namespace acsys {
namespace {

constexpr double kN1Deadband = 0.05;
// Lever percent to counts as the N1 command has always scaled it (the air data
// uses 163.84).
constexpr double kCommandCountsPerPercent = 163.83;

// Climb thrust coming back while the pitch holds the speed (a level-off
// released into the climb, the speed still gaining toward its target): thrust
// added as the speed arrives comes on about as fast as the autopilot can turn
// the climb to take it (200 ft/min a second, about 0.1 g), and the speed
// passes its target by what the turn leaves over. The levers wait while the
// speed's trend would reach the target within kPitchTakeUpSec (the time that
// turn takes for a climb's thrust, some 2000 ft/min); once the pitch has the
// speed (trend within kArrivedTrendKtPerSec) the thrust comes, as the pitch
// takes it. Only a real thrust change waits (more than kPendingN1 % short).
constexpr double kPitchTakeUpSec = 10.0;
constexpr double kArrivedTrendKtPerSec = 0.2;
constexpr double kPendingN1 = 2.0;

bool SpeedArriving(const ThrustState& s) {
  const double toGain = s.targetSpeed - s.inputs.airspeed;
  const double trend = s.trend.trend;
  return toGain > 0.0 && trend > kArrivedTrendKtPerSec && toGain < trend * kPitchTakeUpSec;
}

}  // namespace

void ThrustN1Command(const ThrustContext& c, int mode) {
  ThrustState& s = *c.state;
  SystemsRecord* systems = c.block->systems();
  const AutoflightRecord* autoflight = c.block->autoflight();
  if (systems == nullptr || autoflight == nullptr) return;
  const double engineN1 = ReadSimToken(simtoken::kEngine1N1);
  const int32_t atMode = autoflight->autothrottleMode;
  if (atMode < AT_MODE_N1 || atMode == AT_MODE_NO_LABEL) return;

  const ThrustInputs& in = s.inputs;
  const int32_t reference = systems->thrustReferenceMode;
  double target = systems->n1Target;
  if (reference == THRUST_REF_GA) {
    bool found = false;
    target = GoAroundClimbN1(c, &found);
    systems->n1Target = static_cast<float>(target);
    if (!found) return;
  } else if (reference >= THRUST_REF_TO && reference <= THRUST_REF_CRZ) {
    target = ReferenceN1Limit(c, reference);
    systems->n1Target = static_cast<float>(target);
  }

  if (std::fabs(s.n1Left - target) <= kN1Deadband) return;
  if (mode == kN1ModeClimb && target - s.n1Left > kPendingN1 && SpeedArriving(s)) return;
  double wanted = ThrottlePositionForN1(target, in.mach, in.inletTemperature, in.altitudeFt, c.model);
  const double now = ThrottlePositionForN1(engineN1, in.mach, in.inletTemperature, in.altitudeFt, c.model);
  const double step = mode == kN1ModeAutothrottle ? 2.0 : 0.5;
  if (s.lastLeverPercent == 0.0 || std::fabs(now - s.lastLeverPercent) > 2.0 * step) s.lastLeverPercent = now;
  if (std::fabs(wanted - s.lastLeverPercent) >= step) {
    wanted = wanted > s.lastLeverPercent ? s.lastLeverPercent + step : s.lastLeverPercent - 2.0 * step;
  }
  if (!std::isfinite(wanted)) return;
  SetThrottleLevers(c, std::trunc(wanted * kCommandCountsPerPercent));
  s.lastLeverPercent = wanted;
}

}  // namespace acsys
