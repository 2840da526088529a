/*
 * Works out the direction of movement over the ground from one frame's token readings. In the air
 * it turns Mach and temperature into true airspeed, takes out the climb or descent, splits the
 * rest into east and north by heading, adds the wind and takes the angle of the sum.
 */
#include "peers/systems/ground_track.h"

#include <algorithm>
#include <cmath>

#include "common/geo/angle_units.h"
#include "common/perf/speed_conversions.h"
#include "common/sim/sim_tokens.h"
#include "peers/systems/heading_angles.h"

namespace systems {
namespace {

constexpr double kRad = geo::kFullPiAngles.RadiansPerDegree();
constexpr double kFtPerSecPerKt = 1.6878098571;

}  // namespace

std::optional<double> SensedTrueTrackDeg(const SimulatorVariables& variables) {
  if (!variables) return std::nullopt;
  const double heading = variables(simtoken::kTrueHeading.id);
  if (!std::isfinite(heading)) return std::nullopt;
  // On the runway the wheels carry the aircraft along its heading.
  if (variables(simtoken::kOnGround.id) != 0.0) return geo::Wrap0To360(heading);
  const double mach = variables(simtoken::kMach.id) / simtoken::kMachRawPerMach;
  const double theta = TemperatureRatio(variables(simtoken::kOutsideAirTemperature.id));
  const double tas = theta > 0.0 ? mach * kSeaLevelSpeedOfSoundKt * std::sqrt(theta) : 0.0;
  const double fpm = variables(simtoken::kVerticalSpeed.id) * simtoken::kVerticalSpeedFpmPerRaw;
  const double tasFps = tas * kFtPerSecPerKt;
  // 200 kt is 337.6 ft/s, so 2000 fpm (33.3 ft/s) gives 0.099 and about 199 kt horizontally. The
  // clamp keeps the square root's argument from going negative, and a near-zero airspeed is not
  // divided by.
  const double sinGamma = tasFps > 1.0 ? std::clamp(fpm / 60.0 / tasFps, -1.0, 1.0) : 0.0;
  const double horizontal = tas * std::sqrt(1.0 - sinGamma * sinGamma);
  const double east = horizontal * std::sin(heading * kRad) + variables(simtoken::kWindEast.id) * kWindKtPerRaw;
  const double north = horizontal * std::cos(heading * kRad) + variables(simtoken::kWindNorth.id) * kWindKtPerRaw;
  const double groundSpeed = std::hypot(east, north);
  // NaN compares false with the limit, so it needs its own test.
  if (!std::isfinite(groundSpeed) || groundSpeed < kMinTrackGroundSpeedKt) return std::nullopt;
  // East comes first, so the angle runs clockwise from north: 300 kt north and 38.8 kt east give
  // 7.4 degrees.
  return geo::Wrap0To360(std::atan2(east, north) / kRad);
}

}  // namespace systems
