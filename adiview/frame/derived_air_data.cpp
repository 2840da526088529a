/*
 * Works out the frame's ground speed and leaves it in the module's inputs for the readout. On the
 * ground it scales the simulator's ground velocity; in the air it adds the wind to the true
 * airspeed as vectors.
 */
#include "adiview/frame/derived_air_data.h"

#include <cmath>

#include "common/acsys/air_data_record.h"
#include "common/geo/angle_units.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"
#include "host/gauge/gauges.h"

namespace {

constexpr double KNOTS_PER_MPS = 1.9394;

}  // namespace

std::optional<double> GroundSpeedKnots(const GroundSpeedInputs& in) {
  double gs = 0;
  if (in.onGround) {
    gs = 0.6 * in.groundVelocityFps;
  } else {
    if (!in.trueAirspeedKnots) return std::nullopt;
    // North is the cosine part and east the sine part: at heading 90 the whole airspeed goes into
    // the east sum.
    const double a = geo::kAircraftAngles.ToRadiansByHalfTurns(in.trueHeadingDeg);
    const double v = *in.trueAirspeedKnots;
    const double north = in.windNorthMps * KNOTS_PER_MPS;
    const double east = in.windEastMps * KNOTS_PER_MPS;
    gs = std::sqrt((north + v * std::cos(a)) * (north + v * std::cos(a)) +
                   (east + v * std::sin(a)) * (east + v * std::sin(a)));
  }
  // An input that is no number ends here, so the readout can limit and convert the value without a
  // check of its own.
  if (!std::isfinite(gs)) return std::nullopt;
  return gs;
}

// Runs after the side inputs, which clear m.in, and after the tokens, which set onGround.
void UpdateDerivedAirData(EadiModule& m) {
  GroundSpeedInputs in;
  in.onGround = m.in.onGround;
  in.groundVelocityFps = ReadSimToken(simtoken::kGroundVelocity);
  // acsys publishes the record; without it the items that need it are left out.
  const AirDataRecord* air = m.systems ? m.systems->airData : nullptr;
  if (air != nullptr) in.trueAirspeedKnots = air->trueAirspeed;
  in.trueHeadingDeg = ReadSimToken(simtoken::kTrueHeading);
  in.windEastMps = ReadSimToken(simtoken::kWindEast);
  in.windNorthMps = ReadSimToken(simtoken::kWindNorth);
  m.in.groundSpeed = GroundSpeedKnots(in);
}
