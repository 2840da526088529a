#include <algorithm>
#include <cmath>

#include "acsys/thrust/autothrottle_steps.h"
#include "common/acsys/air_data_record.h"
#include "common/systems/systems_block.h"
#include "host/gauge/gauges.h"

namespace acsys {
namespace {

// An armed side whose engine is not in state 1 bounds the command by the lever
// range; the lower bound holds in the air only.
double BoundBySide(double p, int32_t armed, int32_t engineState, double lower, double upper,
                   bool onGround) {
  if (armed == 0 || engineState == 1) return p;
  if (p > upper) return upper;
  if (p < lower && !onGround) return lower;
  return p;
}

}  // namespace

void SetThrottleLevers(const ThrustContext& c, double position, bool lessThrustAtOnce) {
  const AutothrottleArmRecord* arm = c.block->autothrottleArm();
  const IrsRecord* irs = c.block->irs();
  if (arm == nullptr || irs == nullptr) return;
  const AirDataRecord& air = *c.airData;
  const ThrustState& s = *c.state;
  const double lower = air.idleLeverPosition;
  const double upper = air.maxLeverPosition;
  double p = BoundBySide(position, arm->autothrottleArmLeft, irs->engineFailureLeft, lower, upper,
                         s.inputs.onGround);
  p = BoundBySide(p, arm->autothrottleArmRight, irs->engineFailureRight, lower, upper, s.inputs.onGround);
  // The event takes 0..16383 only: a negative value would reach the simulator as
  // a huge unsigned one (or reverse thrust), so the sent value is bounded always.
  if (!std::isfinite(p)) return;
  p = std::clamp(p, 0.0, kMaxLeverCounts);
  if (std::fabs(s.leverLeft - p) > 2.0 || (lessThrustAtOnce && p < s.leverLeft))
    trigger_key_event(kThrottleSetEvent, static_cast<UINT32>(p));
}

}  // namespace acsys
