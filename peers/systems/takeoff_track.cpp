#include "peers/systems/takeoff_track.h"

#include <algorithm>
#include <cmath>

#include "peers/systems/roll_autopilot.h"

namespace systems {

double TakeoffTrackHold::Bank(bool onGround, std::optional<double> trueTrackDeg, double bankLimitDeg) {
  if (!trueTrackDeg || !std::isfinite(*trueTrackDeg)) return 0.0;
  if (onGround || !runwayTrackDeg_) runwayTrackDeg_ = *trueTrackDeg;
  if (onGround) return 0.0;
  // The track error folded into -180..180; the heading follows it one for one.
  double error = std::fmod(*runwayTrackDeg_ - *trueTrackDeg, 360.0);
  if (error > 180.0) error -= 360.0;
  if (error < -180.0) error += 360.0;
  const double limit = std::min(bankLimitDeg, kTakeoffBankLimitDeg);
  return std::clamp(kBankPerDegreeOfHeadingError * error, -limit, limit);
}

}  // namespace systems
