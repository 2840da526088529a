#include <cmath>

#include "acsys/frame/panel_helpers.h"
#include "acsys/thrust/autothrottle_steps.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"

namespace acsys {
namespace {

constexpr double kAccelerationGain = 0.05;  // kt/s wanted per kt of speed error
constexpr double kCountsPerKtPerSecond = 100.0;

}  // namespace

void SpeedHoldStep(const ThrustContext& c) {
  ThrustState& s = *c.state;
  const double latitude = ReadSimToken(simtoken::kLatitude);
  const double longitude = ReadSimToken(simtoken::kLongitude);
  // A position that has not moved: the simulation is paused or stopped.
  const bool moved = latitude != s.lastLatitudeRaw || longitude != s.lastLongitudeRaw;
  s.lastLatitudeRaw = latitude;
  s.lastLongitudeRaw = longitude;
  if (!moved) return;

  const double wanted = (s.targetSpeed - s.inputs.airspeed) * kAccelerationGain;
  const double trend = s.trend.trend;
  double step = (wanted - trend) * kCountsPerKtPerSecond;
  if (!std::isfinite(step)) return;
  if (std::fabs(step) < 1.0) step = step < 0.0 ? -1.0 : 1.0;
  const ThrustLeverRange& range = *c.leverRange;
  if ((wanted > trend && s.n1Left < range.maxN1) || (wanted < trend && s.n1Left > range.minN1)) {
    SetThrottleLevers(c, s.leverLeft + step);
    s.leverLeft += step;
  }
}

}  // namespace acsys
