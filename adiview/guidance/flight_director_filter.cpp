/*
 * Turns the autoflight commands into shown bar positions that creep toward their targets once per
 * call. The first call jumps straight to finite targets. The roll limits are applied after the
 * rate, so they win over it.
 */
#include "adiview/guidance/flight_director_filter.h"

#include <algorithm>
#include <cmath>

#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"

namespace {

constexpr double SINGLE_CUE_BANK_LIMIT = 0.4363323;  // 25 degrees

// Moves value toward target by at most rate; a non-finite target leaves it.
void Follow(double& value, double target, double rate, bool first) {
  if (!std::isfinite(target)) return;
  if (first) value = target;
  else value += std::clamp(target - value, -rate, rate);
}

}  // namespace

void StepSplitCue(SplitCueFilter& f, double pitchCommand, double rollCommand, bool inAir) {
  const double p = inAir && std::isfinite(pitchCommand) ? std::clamp(pitchCommand, -5.0, 5.0) : pitchCommand;
  Follow(f.pitch, p, 0.3, f.first);
  Follow(f.roll, -rollCommand, 0.1, f.first);
  f.roll = std::clamp(f.roll, -10.0, 10.0);
  f.first = false;
}

void StepSingleCue(SingleCueFilter& f, double pitchCommand, double rollCommand, bool inAir, double radius,
                   double bankDeg) {
  const double p = inAir && std::isfinite(pitchCommand) ? std::clamp(pitchCommand, -5.0, 5.0) : pitchCommand;
  // Pixels, not degrees: 5 degrees at radius 110 give 25, approached by 0.3 pixel a frame.
  Follow(f.pitch, p * radius / 22.0, 0.3, f.first);
  // A command of 10 becomes 25 degrees with its sign turned; the rate is 0.1 radian a frame.
  Follow(f.roll, geo::kAircraftAngles.ToRadiansByHalfTurns(-rollCommand * 25.0 / 10.0), 0.1, f.first);
  f.first = false;
  if (!std::isfinite(bankDeg)) return;
  const double b = geo::FoldAbove180(bankDeg) * geo::kAircraftAngles.RadiansPerDegree();
  // With b at 10 degrees, the value is held within -35..15 degrees.
  f.roll = std::clamp(f.roll, -SINGLE_CUE_BANK_LIMIT - b, SINGLE_CUE_BANK_LIMIT - b);
}
