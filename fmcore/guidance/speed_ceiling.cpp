#include "fmcore/guidance/speed_ceiling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/acsys/air_data_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_predictions.h"

namespace {

// The crew's speed tolerance: a speed held on pitch is held within it.
constexpr double kSpeedToleranceKt = 5.0;
// An autopilot turns the flight path at about 0.05 g (a gentle pitch change a
// passenger hardly feels): 97 ft/min each second.
constexpr double kPathTurnFpmPerSec = 0.05 * kGravityFtPerSec2 * 60.0;
// The speed is brought to the ceiling over this time once the path has turned.
constexpr double kSpeedTimeConstantSec = 5.0;

bool CanPredict(const SystemsRecord& systems) {
  const AirDataRecord* air = systems.airData;
  return air != nullptr && systems.performanceData != nullptr && air->trueAirspeed > 1.0 &&
         air->calibratedAirspeed > 1.0 && air->grossWeight > 0.0;
}

// What the CAS changes by (kt/s) for each ft/min the flight path is off the
// one that holds it: the angle off it takes g x sin from the speed, of which
// the part a constant CAS would put into the height (the energy share) goes
// into the CAS at CAS / TAS.
double CasRatePerFpm(const AirDataRecord& air) {
  const SpeedState s = SpeedStateAt(air.calibratedAirspeed, air.altitude, AtmosphereAt(air.altitude));
  const double share = s.valid ? s.energyShare : 1.0;
  const double vFtPerSec = air.trueAirspeed * kFtPerSecPerKt;
  return kGravityFtPerSec2 * share / 60.0 / vFtPerSec / kFtPerSecPerKt * (air.calibratedAirspeed / air.trueAirspeed);
}

}  // namespace

double SpeedCeilingAt(double altitudeFt, double restrictionKt) {
  if (!(restrictionKt > 0.0) || altitudeFt > kLowAltitudeSpeedLimitFt) return 0.0;
  return kLowAltitudeSpeedLimitKt - kSpeedToleranceKt;
}

int32_t CeilingVerticalSpeed(const SystemsRecord& systems, double ceilingCas, double verticalSpeedFpm) {
  if (!CanPredict(systems) || !(ceilingCas > 0.0)) return std::numeric_limits<int32_t>::min();
  const AirDataRecord& air = *systems.airData;
  const double cas = air.calibratedAirspeed;
  const double rate = CasRatePerFpm(air);
  // The descent that holds the present speed; steeper than it the speed grows,
  // and goes on growing while the path turns to it: half the present
  // acceleration over the turn's time.
  const double holding = AvailableVerticalSpeed(cas, &systems);
  const double off = holding - verticalSpeedFpm;
  const double gaining = std::max(off, 0.0) * rate;
  const double turned = cas + gaining * (off > 0.0 ? off / kPathTurnFpmPerSec : 0.0) / 2.0;
  // From there, the acceleration that brings the speed to the ceiling.
  const double wanted = (ceilingCas - turned) / kSpeedTimeConstantSec;
  const double fpm = holding - wanted / rate;
  if (!std::isfinite(fpm)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::trunc(std::min(fpm, 0.0)));
}
