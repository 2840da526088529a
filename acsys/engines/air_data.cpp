/*
 * Turns one tick's simulator readings into the air-data record, in two stages. UpdateStaticAirData
 * writes temperatures, pressure, density, Mach and weight, and UpdateFlightAirData then reads
 * those fields back to derive speeds, lever positions, drag, thrust and trim, so it must run
 * second. Within the second stage the order matters too, because drag reads the control positions
 * and trim reads the thrust just stored. The acceleration ring is the one piece of state carried
 * from tick to tick.
 */
#include "acsys/engines/air_data.h"

#include <algorithm>
#include <cmath>

#include "acsys/perf/aero_coefficients.h"
#include "acsys/perf/throttle_position_for_n1.h"
#include "common/acsys/air_data_record.h"
#include "common/acsys/performance_model.h"
#include "common/geo/angle_units.h"
#include "common/perf/engine_tables.h"
#include "common/perf/mach_table.h"
#include "common/perf/speed_conversions.h"
#include "common/systems/systems_record.h"

namespace acsys {
namespace {

// Raw ambient pressure over this is the ratio to sea-level pressure: 8192 gives 0.5, stored
// inverted as 2.
constexpr double kPressureUnit = 16384.0;
// Raw Mach counts per Mach 1, so 16384 reads Mach 0.8.
constexpr double kMachUnit = 20480.0;
constexpr double kAirDataHandleRange = 16384.0;
constexpr double kFuelPoundsPerGallon = 6.7;
constexpr double kIdleN1 = 32.0;
constexpr double kLeverCounts = 163.84;

// Infinities and NaN become 0, so a division by zero yields 0 in the fields that pass through
// here.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// Mean of the ring's entries.
double Mean(const double* values, int count) {
  double sum = 0;
  for (int i = 0; i < count; ++i) sum += values[i];
  return count > 0 ? sum / count : 0.0;
}

// Stores changes between calls, not values, so it must run once per tick. The first call has
// nothing to compare with and only records the previous values; after ten changes the oldest is
// overwritten.
void PushRing(AccelerationRing* ring, double tasFps, double altitude) {
  if (ring->havePrevious) {
    ring->speedChange[ring->next] = tasFps - ring->previousTasFps;
    ring->altitudeChange[ring->next] = altitude - ring->previousAltitude;
    ring->next = (ring->next + 1) % kAccelerationRing;
    ring->count = std::min(ring->count + 1, kAccelerationRing);
  }
  ring->havePrevious = true;
  ring->previousTasFps = tasFps;
  ring->previousAltitude = altitude;
}

// One plus V/g times the speed gained per foot climbed, from the ring's means. At 644 ft/s,
// gaining 0.1 ft/s and 4 ft per tick, it is 1 + 20 x 0.1 / 4 = 1.5.
double AccelerationFactor(const AccelerationRing& ring, double tasFps) {
  const double altitudeChange = Mean(ring.altitudeChange, ring.count);
  // Level flight, descent, an empty ring or a mean climb under 1 ft per tick gives 1, which keeps
  // tiny divisors out. The negated test also catches NaN.
  if (!(altitudeChange >= 1.0)) return 1.0;
  return 1.0 + (tasFps / kGravity) * Mean(ring.speedChange, ring.count) / altitudeChange;
}

double Drag(const AirDataRecord& air, double tasFps, const PerformanceModel& m) {
  // Called for the induced drag it writes through the pointer.
  double inducedDrag = 0;
  LiftCoefficient(&inducedDrag, air.angleOfAttack, air.mach, air.spoilerPosition,
                  air.flapPosition, &m);
  // Positions run to 16384 at full travel, so flaps at 8192 add half of cdFlaps x flapLimit.
  const double flaps = m.cdFlaps * m.flapLimit * air.flapPosition / kAirDataHandleRange;
  const double gear = m.cdGear * air.gearPosition / kAirDataHandleRange;
  const double spoilers = m.cdSpoilers * m.spoilerLimit * air.spoilerPosition / kAirDataHandleRange;
  const double coefficient = flaps + DragCoefficient(air.mach, &m) + inducedDrag + gear + spoilers;
  return Finite(air.density * 0.5 * tasFps * tasFps * m.wingArea * coefficient);
}

// Net thrust of all engines at idle N1: table thrust less the ram term, which grows with true
// airspeed. It can therefore be negative at speed.
double IdleThrust(const AirDataRecord& air, double tasFps, const PerformanceModel& m) {
  const double t2 = air.inletTemperature;
  const double thrust = ThrustFromTable(kIdleN1, air.mach, t2, &m) * m.staticThrust *
                        air.totalPressureRatio;
  const double ram = tasFps / kGravity * m.inletArea * FuelFlowFromTable(kIdleN1, air.mach, t2, &m) *
                     air.totalPressureRatio / std::sqrt(air.totalTemperatureRatio);
  return Finite(m.engineCount * (thrust - ram));
}

}  // namespace

// A result that is not finite becomes 0 before the upper limit applies, so infinity reads 0 and
// not 450.
double ClampedCalibratedAirspeed(double mach, double pressureRatio) {
  return std::min(Finite(MachToCas(mach, pressureRatio)), kMaxCalibratedAirspeed);
}

bool UpdateStaticAirData(const SimReadings& r, const PerformanceModel& m,
                         const SystemsRecord* systems, AirDataRecord* air) {
  const double oat = r.outsideAirTemperature;
  air->inletTemperature = r.inletTemperatureRaw * 256.0;
  air->outsideAirTemperature = oat;
  // Converting a double outside the int32 range is undefined, hence the clamp; NaN has to go first
  // because clamp would let it through.
  air->onGround = static_cast<int32_t>(std::clamp(Finite(r.onGround), -2e9, 2e9));
  // Metres to feet, less a fixed 17 ft: a reading of 5.1816 m gives 0, and lower readings go
  // negative.
  air->radioAltitude = r.radioAltitudeM / 0.3048 - 17.0;
  air->inversePressureRatio = Finite(kPressureUnit / r.ambientPressure);
  // Gas law in slugs per cubic foot: at ratio 1 and 15 deg C this gives about 0.002377. Zero
  // ambient pressure leaves the inverse ratio at 0, and the density then also ends as 0.
  air->density = Finite(2116.2166 / air->inversePressureRatio / ((oat + 273.15) * 3089.81));
  air->altitude = r.altitudeFt;
  const double mach = r.machRaw / kMachUnit;
  air->mach = mach;
  // Total to static temperature ratio; its 3.5th power is the pressure ratio. Mach 0.8 gives 1.128
  // and about 1.52.
  const double ram = 1.0 + mach * mach / 5.0;
  air->totalPressureRatio = std::pow(ram, 3.5) * (r.ambientPressure / kPressureUnit);
  air->temperatureRatio = (oat + 273.15) / 288.15;
  air->totalTemperatureRatio = air->temperatureRatio * ram;
  // A negative payload sum counts as none; the weight is never negative or unbounded.
  const double payload = (systems != nullptr && systems->payloadOverride >= 0)
                             ? static_cast<double>(systems->payloadOverride)
                             : std::max(Finite(m.payloadTotal), 0.0);
  // Thousands of pounds: 1000 gallons of fuel add 6.7. An override of 0 is used as it stands,
  // while a negative one falls back on the model's payload.
  air->grossWeight = std::max(
      Finite((payload + m.emptyWeight + (r.fuel[0] + r.fuel[1] + r.fuel[2]) * kFuelPoundsPerGallon) /
             1000.0),
      0.0);
  // The record has been filled even when this returns false.
  return !(r.onGround == 0.0 && mach == 0.0);
}

void UpdateFlightAirData(const SimReadings& r, const PerformanceModel& m,
                         const ThrustLeverRange& range, AccelerationRing* ring,
                         AirDataRecord* air) {
  const double delta = r.ambientPressure / kPressureUnit;
  air->calibratedAirspeed = ClampedCalibratedAirspeed(air->mach, delta);
  air->trueAirspeed = Finite(TasFromMach(air->mach, air->temperatureRatio));
  const double tasFps = air->trueAirspeed * kKnotsToFeetPerSecond;
  // Pushed before the factor is computed, so that the mean includes this tick's change.
  PushRing(ring, tasFps, air->altitude);
  air->accelerationFactor = Finite(AccelerationFactor(*ring, tasFps));
  air->angleOfAttack = r.angleOfAttack;
  air->gearPosition = r.gear;
  air->flapPosition = r.flap;
  air->spoilerPosition = r.spoiler;
  const double t2 = air->inletTemperature;
  // Lever percent to counts: 100 becomes 16384.
  air->idleLeverPosition =
      Finite(ThrottlePositionForN1(range.minN1, air->mach, t2, air->altitude, &m)) * kLeverCounts;
  air->maxLeverPosition =
      Finite(ThrottlePositionForN1(range.maxN1, air->mach, t2, air->altitude, &m)) * kLeverCounts;
  air->drag = Drag(*air, tasFps, m);
  air->totalThrust = r.engine[0].thrust + r.engine[1].thrust;
  air->idleThrust = IdleThrust(*air, tasFps, m);
  // Last, because it reads the true airspeed, control positions and total thrust stored above.
  air->trim = TrimForFlight(*air, r.bankDeg, r.cgFraction, m);
}

// Finds the lift coefficient that carries the weight, the angle of attack that gives it, and then
// the elevator needed to balance the remaining pitching moment.
double TrimForFlight(const AirDataRecord& air, double bankDeg, double cgFraction,
                     const PerformanceModel& m) {
  const double tasFps = air.trueAirspeed * kKnotsToFeetPerSecond;
  const double q = air.density * 0.5 * tasFps * tasFps;
  const double qs = q * m.wingArea;
  // Each of these ends up as a divisor below; the negated test rejects NaN as well as 0.
  if (!(qs != 0.0) || m.cmElevator == 0.0 || m.wingRootChord == 0.0) return 0.0;
  if (bankDeg > 180.0) bankDeg -= 360.0;
  const double weight = air.grossWeight * 1000.0;
  const double thrust = air.totalThrust;
  // Banking raises the lift needed: at 60 degrees the weight term doubles. The part of the thrust
  // acting across the flight path is taken off.
  const double lift =
      (weight / std::cos(geo::kAircraftAngles.ToRadians(bankDeg)) - std::fabs(thrust * std::sin(air.angleOfAttack))) /
      qs;
  const double alpha =
      AngleOfAttackForLift(nullptr, lift, air.mach, air.spoilerPosition, air.flapPosition, &m);
  // The weight term vanishes with the centre of gravity at 0.25 of the chord and grows as it moves
  // aft; thrust adds its own moment.
  const double moment =
      -MomentCoefficient(alpha, air.mach, air.spoilerPosition, air.flapPosition, air.gearPosition, &m) +
      (cgFraction - 0.25) * weight / qs + thrust * 6.58 / m.wingRootChord * 12.0 / qs;
  return Finite(ScaleByPressureTable(moment, q, &m) / m.cmElevator);
}

}  // namespace acsys
