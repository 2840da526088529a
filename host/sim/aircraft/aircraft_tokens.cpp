/*
 * Turns the aircraft's state into numbered simulator variables and reads the pilot's handles back.
 * The writer takes one clock reading and the current state, scales each value to its raw unit and
 * passes it to a callback, so the code holds no link to the simulator itself. The list of ids
 * repeats the writer's sequence by hand, so a token added to one must be added to the other at the
 * same place. Tank and engine numbers come from tables that both share.
 */
#include "host/sim/aircraft/aircraft_tokens.h"

#include <cmath>
#include <vector>

namespace sim::aircraft {
namespace {

// Rows are filled by position, so the member order must match the columns of the table below.
struct EngineTokens {
  int32_t n1, n2, thrust, fuelFlow, egt, combustion, running;
};
// The row is the engine index, the same one that selects the engine's state when writing.
constexpr EngineTokens kEngineTokens[kMaxEngines] = {
    {624, 625, 633, 638, 567, 131, 406},
    {643, 644, 652, 657, 577, 166, 445},
};
constexpr int32_t kFuelTokens[kFuelTanks] = {303, 304, 305};

// fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -20 stays -20,
// then becomes 340.
double Fold360(double deg) {
  double d = std::fmod(deg, 360.0);
  if (d < 0) d += 360.0;
  return d;
}

}  // namespace

const std::vector<int32_t>& AircraftTokenIds() {
  // Built once, on the first call; the returned reference stays valid for later callers.
  static const std::vector<int32_t> ids = [] {
    using namespace token;
    std::vector<int32_t> v = {kUtcSecond,       kUtcHour,          kUtcMinute,       kUtcDay,
                              kOnGround,        kMaxOperatingSpeed, kMach,           kVerticalSpeed,
                              kLatitude,        kLongitude,        kAltitudeM,       kAltitudeFt,
                              kAltimeterSetting, kPitch,           kBank,            kMagneticHeading,
                              kMagneticVariation, kTrueHeading,    kAirspeed,        kOutsideAirTemperature,
                              kWindEast,        kWindNorth,        kAmbientPressure, kInletTemperature,
                              kGroundVelocity,  kGroundVelocityNorth, kGroundVelocityEast, kRadioAltitudeM,
                              kAngleOfAttack};
    for (int32_t tank : kFuelTokens) v.push_back(tank);
    v.push_back(kFuelDensity);
    for (const EngineTokens& e : kEngineTokens)
      for (int32_t id : {e.n1, e.n2, e.thrust, e.fuelFlow, e.egt, e.combustion, e.running}) v.push_back(id);
    return v;
  }();
  return ids;
}

void WriteAircraftTokens(const Aircraft& aircraft, const TokenWriter& write) {
  using namespace token;
  const AircraftState& s = aircraft.State();
  int day = 0, hour = 0, minute = 0, second = 0;
  aircraft.ClockNow(&day, &hour, &minute, &second);
  write(kUtcSecond, second);
  write(kUtcHour, hour);
  write(kUtcMinute, minute);
  write(kUtcDay, day);
  write(kOnGround, s.onGround ? 1.0 : 0.0);
  write(kMaxOperatingSpeed, s.maxOperatingCasKt * kMaxOperatingSpeedRawPerKt);
  write(kMach, s.mach * kMachRawPerMach);
  // This scale is feet per minute per raw unit, so it divides: 768.9 ft/min is written as 1000.
  write(kVerticalSpeed, s.verticalSpeedFpm / kVerticalSpeedFpmPerRaw);
  write(kLatitude, s.position.latitudeDeg * kLatitudeRawPerDeg);
  // West longitudes count on past 180.
  const double lon = s.position.longitudeDeg < 0.0 ? 360.0 + s.position.longitudeDeg : s.position.longitudeDeg;
  // 90 west is -90 in the state, becomes 270 above, and is scaled from there.
  write(kLongitude, lon * kLongitudeRawPerDeg);
  write(kAltitudeM, s.altitudeFt * 0.3048);
  write(kAltitudeFt, s.altitudeFt);
  write(kAltimeterSetting, kStandardAltimeterInHg);
  // Token 77 counts the pitch nose down positive.
  write(kPitch, 0.0 - s.pitchDeg);
  // Token 79 counts the bank left wing down positive, 0..360 (20 right is 340).
  write(kBank, Fold360(0.0 - s.bankDeg));
  const double variation = aircraft.MagneticVariationDeg();
  // Variation is positive east, so it is subtracted: true 5 with variation 10 gives -5, folded to
  // 355.
  write(kMagneticHeading, Fold360(s.trueHeadingDeg - variation));
  write(kMagneticVariation, variation);
  write(kTrueHeading, s.trueHeadingDeg);
  write(kAirspeed, s.calibratedAirspeedKt);
  write(kOutsideAirTemperature, s.air.oatC);
  // The velocity the air moves with, east and north, in m/s as the readers scale it.
  write(kWindEast, s.wind.eastKt / kWindKtPerRaw);
  write(kWindNorth, s.wind.northKt / kWindKtPerRaw);
  write(kAmbientPressure, s.air.delta * kPressureRawAtSeaLevel);
  write(kInletTemperature, s.totalTemperatureC / kInletTempCPerRaw);
  // The velocity over the ground, in ft/s: its size, then north and east.
  write(kGroundVelocity, s.groundSpeedKt * kFtPerSecPerKt);
  write(kGroundVelocityNorth, s.groundNorthKt * kFtPerSecPerKt);
  write(kGroundVelocityEast, s.groundEastKt * kFtPerSecPerKt);
  const double radioAltitude = s.altitudeFt - aircraft.TerrainElevationFt();
  // The bias is added in feet before the change to metres, so an aircraft at terrain height writes
  // 17 ft, or 5.18 m, not 0.
  write(kRadioAltitudeM, (radioAltitude + kRadioAltitudeBiasFt) * 0.3048);
  write(kAngleOfAttack, s.angleOfAttackRad);
  for (int t = 0; t < kFuelTanks; ++t) write(kFuelTokens[t], s.fuelGal[t]);
  // The weight of a gallon, which turns the tank quantities into pounds.
  write(kFuelDensity, kFuelLbPerGal);
  for (int e = 0; e < kMaxEngines; ++e) {
    const EngineState& engine = s.engines[e];
    const EngineTokens& t = kEngineTokens[e];
    write(t.n1, engine.n1);
    write(t.n2, engine.n2);
    write(t.thrust, engine.thrustLbf);
    write(t.fuelFlow, engine.fuelFlowLbH);
    // Celsius to Fahrenheit, then to Rankine: 500 C is 932 F and is written as 1391.6.
    write(t.egt, engine.egtC * 9.0 / 5.0 + 32.0 + kRankineOffset);
    write(t.combustion, engine.running ? 1.0 : 0.0);
    write(t.running, engine.running ? 1.0 : 0.0);
  }
}

// The braces fill the result by position, so the order of the reads must follow the members of
// Handles.
Handles ReadHandles(const TokenReader& read) {
  return {read(token::kFlapHandle), read(token::kGearHandle), read(token::kSpoilerHandle)};
}

}  // namespace sim::aircraft
