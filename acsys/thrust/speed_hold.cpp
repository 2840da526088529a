#include <cmath>

#include "acsys/frame/panel_helpers.h"
#include "acsys/thrust/autothrottle_steps.h"
#include "common/acsys/air_data_record.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"

namespace acsys {
namespace {

constexpr double kAccelerationGain = 0.05;  // kt/s wanted per kt of speed error
constexpr double kCountsPerKtPerSecond = 100.0;
// A capture takes the vertical speed down by 100 ft/min per second or more
// (0.05 g); slower changes are the climb's own (thrust lapse, speed on pitch).
constexpr double kCaptureFpmPerTick = 100.0 * 0.2;  // 200 ms ticks
constexpr double kGravityFtPerSec2 = 32.174;
constexpr double kFtPerSecPerKt = 1.6878098571;

}  // namespace

double LevelOffSpeedTrend(const ThrustContext& c) {
  ThrustState& s = *c.state;
  const double vs = s.inputs.verticalSpeedFpm;
  const bool capturing = vs > 0.0 && s.lastVerticalSpeedFpm - vs > kCaptureFpmPerTick;
  s.lastVerticalSpeedFpm = vs;
  const double tasFps = c.airData->trueAirspeed * kFtPerSecPerKt;
  if (!capturing || !(tasFps > 1.0)) return 0.0;
  return kGravityFtPerSec2 * (vs / 60.0) / tasFps / kFtPerSecPerKt;
}

namespace {

// One speed-hold step; extraTrendKt and lessThrustAtOnce as for a level-off.
void HoldSpeed(const ThrustContext& c, double extraTrendKt, bool lessThrustAtOnce) {
  ThrustState& s = *c.state;
  const double latitude = ReadSimToken(simtoken::kLatitude);
  const double longitude = ReadSimToken(simtoken::kLongitude);
  // A position that has not moved: the simulation is paused or stopped.
  const bool moved = latitude != s.lastLatitudeRaw || longitude != s.lastLongitudeRaw;
  s.lastLatitudeRaw = latitude;
  s.lastLongitudeRaw = longitude;
  if (!moved) return;

  const double wanted = (s.targetSpeed - s.inputs.airspeed) * kAccelerationGain;
  const double trend = s.trend.trend + extraTrendKt;
  double step = (wanted - trend) * kCountsPerKtPerSecond;
  if (!std::isfinite(step)) return;
  if (std::fabs(step) < 1.0) step = step < 0.0 ? -1.0 : 1.0;
  const ThrustLeverRange& range = *c.leverRange;
  if ((wanted > trend && s.n1Left < range.maxN1) || (wanted < trend && s.n1Left > range.minN1)) {
    SetThrottleLevers(c, s.leverLeft + step, lessThrustAtOnce);
    s.leverLeft += step;
  }
}

}  // namespace

void SpeedHoldStep(const ThrustContext& c) { HoldSpeed(c, 0.0, false); }

void LevelOffSpeedHoldStep(const ThrustContext& c, double levelOffTrendKt) { HoldSpeed(c, levelOffTrendKt, true); }

}  // namespace acsys
