#include "peers/systems/takeoff_track.h"

#include <algorithm>
#include <cmath>

#include "peers/systems/heading_angles.h"
#include "peers/systems/roll_autopilot.h"

namespace systems {

double TakeoffTrackHold::Bank(bool onGround, std::optional<double> trueTrackDeg, double bankLimitDeg) {
  if (!trueTrackDeg || !std::isfinite(*trueTrackDeg)) return 0.0;
  if (onGround || !runwayTrackDeg_) runwayTrackDeg_ = *trueTrackDeg;
  if (onGround) return 0.0;
  // The track error folded into -180..180; the heading follows it one for one.
  const double error = ShortChange(*trueTrackDeg, *runwayTrackDeg_);
  const double limit = std::min(bankLimitDeg, kTakeoffBankLimitDeg);
  return std::clamp(kBankPerDegreeOfHeadingError * error, -limit, limit);
}

}  // namespace systems
