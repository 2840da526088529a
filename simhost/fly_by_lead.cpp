#include "simhost/fly_by_lead.h"

#include <algorithm>
#include <cmath>

#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"

namespace sim {
namespace {

// The autopilot's bank limit in LNAV and the stand-in aircraft's roll rate
// (host/sim/aircraft), as the generated flights' turn checks take them.
constexpr double kBankLimitDeg = 25.0;
constexpr double kRollRateDegPerSec = 5.0;
constexpr double kGravityFtPerS2 = 32.174;
constexpr double kFtPerNm = 6076.12;
constexpr double kSecondsPerHour = 3600.0;
// A wider course change is flown over its fix, not turned short of it
// (ICAO Doc 8168 PANS-OPS Vol II keeps fly-by turns within 120 degrees; the
// sample database codes them up to 150).
constexpr double kWidestFlyByTurnDeg = 150.0;

}  // namespace

double CourseChangeAtFixDeg(double trackDeg, double fixLat, double fixLon, double nextLat, double nextLon) {
  const double p1 = geo::kFullPiAngles.ToRadians(fixLat), p2 = geo::kFullPiAngles.ToRadians(nextLat),
               dl = geo::kFullPiAngles.ToRadians(nextLon - fixLon);
  const double y = std::sin(dl) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  if (x == 0.0 && y == 0.0) return 0.0;
  const double bearingDeg = geo::kFullPiAngles.ToDegrees(std::atan2(y, x));
  return std::fabs(geo::Wrap180(bearingDeg - trackDeg));
}

double FlyByTurnLeadNm(double courseChangeDeg, double trueAirspeedKt, double windKt) {
  const double groundKt = std::max(trueAirspeedKt, 0.0) + std::max(windKt, 0.0);
  const double feetPerSecond = groundKt * kFtPerNm / kSecondsPerHour;
  const double radius =
      feetPerSecond * feetPerSecond / (kGravityFtPerS2 * std::tan(geo::kFullPiAngles.ToRadians(kBankLimitDeg))) / kFtPerNm;
  const double turn = std::min(courseChangeDeg, kWidestFlyByTurnDeg);
  const double rollNm = groundKt * (kBankLimitDeg / kRollRateDegPerSec) / kSecondsPerHour;
  return radius * std::tan(geo::kFullPiAngles.ToRadians(turn / 2.0)) + rollNm;
}

}  // namespace sim
