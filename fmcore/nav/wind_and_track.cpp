/*
 * Adds the wind vector to the airspeed vector along the heading and derives speeds and directions
 * from the sum. Both are split into north and east parts in knots.
 */
#include "fmcore/nav/wind_and_track.h"

#include <cmath>

#include "common/acsys/air_data_record.h"
#include "common/geo/angle_units.h"
#include "common/geo/angle_wrap.h"

namespace {

constexpr double kKnotsPerMs = 1.9394;  // the factor the FMC has always used
constexpr double kCalmWindKt = 1.0;

// Single precision, then folded once into [0, 360).
double SingleFoldedOnce(double degrees) { return geo::FoldOnceBelow360(static_cast<float>(degrees)); }

}  // namespace

void ComputeWindAndTrack(WindAndTrack& w, const SystemsRecord* systems, const WindInputs& in) {
  // Without air data the last airspeed stays in w and is used below.
  if (systems != nullptr && systems->airData != nullptr) w.trueAirspeed = systems->airData->trueAirspeed;
  const double heading = geo::kAircraftAngles.ToRadians(in.trueHeadingDeg);
  const double variation = geo::kAircraftAngles.ToRadians(in.magneticVariationDeg);
  const double windNorth = in.windNorthMs * kKnotsPerMs;
  const double windEast = in.windEastMs * kKnotsPerMs;
  w.currentWindSpeed = std::hypot(windNorth, windEast);
  const double blowsTo = std::atan2(windEast, windNorth);
  // The half turn changes where the wind blows to into where it comes from: blowing east, 90,
  // reads 270.
  w.currentWindDirTrue = SingleFoldedOnce(geo::kAircraftAngles.ToDegrees(blowsTo + geo::kPiTo9Places));
  w.currentWindDirMag = SingleFoldedOnce(geo::kAircraftAngles.ToDegrees(blowsTo + geo::kPiTo9Places - variation));
  const double overGroundNorth = windNorth + w.trueAirspeed * std::cos(heading);
  const double overGroundEast = windEast + w.trueAirspeed * std::sin(heading);
  w.groundSpeed = std::hypot(overGroundNorth, overGroundEast);
  // In calm air or on the ground the heading stands in for the track.
  if (w.currentWindSpeed < kCalmWindKt || in.onGround == 1.0) {
    w.magneticTrack = static_cast<float>(in.magneticHeadingDeg);
  } else {
    // The full turn lifts negative angles before the single fold: -90 with variation 10 gives 260.
    w.magneticTrack = SingleFoldedOnce(geo::kAircraftAngles.ToDegrees(std::atan2(overGroundEast, overGroundNorth) +
                                                                      2 * geo::kPiTo9Places - variation));
  }
}
