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
