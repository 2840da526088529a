#include <algorithm>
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
constexpr double kGravityFtPerSec2 = 32.174;
constexpr double kFtPerSecPerKt = 1.6878098571;
// Levelling off, the climb rate the height still to go allows: that height
// closed in this time, an exponential capture. The speed hold answers an
// acceleration only after several seconds (its step, then the engines): a
// climb kept up closer to the altitude leaves thrust on that the autopilot's
// capture turns into speed.
constexpr double kLevelOffPathSec = 15.0;
// Near its target (within this) a level-off's speed-hold step is this many
// times the plain one, so that the climb's thrust comes off within that time.
constexpr double kLevelOffNearTargetKt = 3.0;
constexpr double kLevelOffStepFactor = 3.0;

// Within kLevelOffNearTargetKt of the target: short of it by more, the pitch
// still trades the climb for speed.
bool NearTarget(const ThrustState& s) { return s.inputs.airspeed >= s.targetSpeed - kLevelOffNearTargetKt; }

// The least climb rate kept in the last feet before a level-off, as crews and
// controllers expect: between 500 and 1500 ft/min for the last 1000 ft (AIM
// 4-4-10), or the rate the height to go allows when that is less. Short of it
// the thrust also gives the climb: left to hold speed alone while the pitch
// holds speed too, a climb still gaining speed levels where the speed is
// reached, short of its altitude, and stays there.
constexpr double kLastFeetClimbFpm = 500.0;

// The speed (kt/s) a climb's level-off is about to give: the climb beyond the
// rate the height to go allows (kLevelOffPathSec), g sin(gamma) of the
// difference, that the autopilot's capture will turn into speed (0 while the
// speed is not near its target); or, negative, the speed a climb slower than
// kLastFeetClimbFpm will take away once the thrust for it comes.
double LevelOffSpeedTrend(const ThrustContext& c, double levelOffFt) {
  const ThrustState& s = *c.state;
  const double toGoFt = std::max(0.0, levelOffFt - s.inputs.altitudeFt);
  const double pathFpm = toGoFt * 60.0 / kLevelOffPathSec;
  const double leastFpm = std::min(kLastFeetClimbFpm, pathFpm);
  const double tasFps = c.airData->trueAirspeed * kFtPerSecPerKt;
  if (!(tasFps > 1.0)) return 0.0;
  const double verticalFpm = s.inputs.verticalSpeedFpm;
  double beyondFpm = 0.0;
  if (toGoFt > 0.0 && verticalFpm < leastFpm) beyondFpm = verticalFpm - leastFpm;
  else if (verticalFpm > pathFpm && NearTarget(s)) beyondFpm = verticalFpm - pathFpm;
  if (!std::isfinite(beyondFpm)) return 0.0;
  return kGravityFtPerSec2 * (beyondFpm / 60.0) / tasFps / kFtPerSecPerKt;
}

// One speed-hold step; extraTrendKt (speed on its way that the trend does not
// show yet) and the step's factor as for a level-off.
void HoldSpeed(const ThrustContext& c, double extraTrendKt, double stepFactor, bool lessThrustAtOnce) {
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
  double step = (wanted - trend) * kCountsPerKtPerSecond * stepFactor;
  if (!std::isfinite(step)) return;
  if (std::fabs(step) < 1.0) step = step < 0.0 ? -1.0 : 1.0;
  const ThrustLeverRange& range = *c.leverRange;
  if ((wanted > trend && s.n1Left < range.maxN1) || (wanted < trend && s.n1Left > range.minN1)) {
    SetThrottleLevers(c, s.leverLeft + step, lessThrustAtOnce);
    s.leverLeft += step;
  }
}

}  // namespace

void SpeedHoldStep(const ThrustContext& c) { HoldSpeed(c, 0.0, 1.0, false); }

void LevelOffSpeedHoldStep(const ThrustContext& c, double levelOffFt) {
  HoldSpeed(c, LevelOffSpeedTrend(c, levelOffFt), NearTarget(*c.state) ? kLevelOffStepFactor : 1.0, true);
}

}  // namespace acsys
