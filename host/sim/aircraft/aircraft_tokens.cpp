#include "host/sim/aircraft/aircraft_tokens.h"

#include <cmath>
#include <vector>

namespace sim::aircraft {
namespace {

constexpr int32_t kEngineTokens[kMaxEngines][7] = {
    // N1, N2, thrust, fuel flow, EGT, combustion, lever
    {624, 625, 633, 638, 567, 131, 558},
    {643, 644, 652, 657, 577, 166, 568},
};
constexpr int32_t kFuelTokens[kFuelTanks] = {303, 304, 305};

double Fold360(double deg) {
  double d = std::fmod(deg, 360.0);
  if (d < 0) d += 360.0;
  return d;
}

}  // namespace

const std::vector<int32_t>& AircraftTokenIds() {
  static const std::vector<int32_t> ids = {5,   6,   7,   8,   60,  64,  65,  71,  72,  73,  74,  79,
                                           81,  82,  86,  341, 345, 347, 348, 350, 614, 789, 303, 304,
                                           305, 624, 625, 633, 638, 567, 131, 643, 644, 652, 657, 577, 166};
  return ids;
}

void WriteAircraftTokens(const Aircraft& aircraft, const TokenWriter& write) {
  const AircraftState& s = aircraft.State();
  int day = 0, hour = 0, minute = 0, second = 0;
  aircraft.ClockNow(&day, &hour, &minute, &second);
  write(5, second);
  write(6, hour);
  write(7, minute);
  write(8, day);
  write(60, s.onGround ? 1.0 : 0.0);
  write(64, s.mach * kMachRawPerMach);
  write(65, s.verticalSpeedFpm / kVerticalSpeedFpmPerRaw);
  write(71, s.position.latitudeDeg * kLatitudeRawPerDeg);
  // West longitudes count on past 180.
  const double lon = s.position.longitudeDeg < 0.0 ? 360.0 + s.position.longitudeDeg : s.position.longitudeDeg;
  write(72, lon * kLongitudeRawPerDeg);
  write(73, s.altitudeFt * 0.3048);
  write(74, s.altitudeFt);
  // Token 79 counts the bank left wing down positive, 0..360 (20 right is 340).
  write(79, Fold360(0.0 - s.bankDeg));
  const double variation = aircraft.MagneticVariationDeg();
  write(81, Fold360(s.trueHeadingDeg - variation));
  write(82, variation);
  write(86, s.trueHeadingDeg);
  write(341, s.air.oatC);
  // The velocity the air moves with, east and north, in m/s as the readers scale it.
  write(345, s.wind.eastKt / kWindKtPerRaw);
  write(347, s.wind.northKt / kWindKtPerRaw);
  write(348, s.air.delta * kPressureRawAtSeaLevel);
  write(350, s.totalTemperatureC / kInletTempCPerRaw);
  const double radioAltitude = s.altitudeFt - aircraft.TerrainElevationFt();
  write(614, (radioAltitude + kRadioAltitudeBiasFt) * 0.3048);
  write(789, s.angleOfAttackRad);
  for (int t = 0; t < kFuelTanks; ++t) write(kFuelTokens[t], s.fuelGal[t]);
  // The weight of a gallon, which turns the tank quantities into pounds.
  write(306, kFuelLbPerGal);
  for (int e = 0; e < kMaxEngines; ++e) {
    const EngineState& engine = s.engines[e];
    write(kEngineTokens[e][0], engine.n1);
    write(kEngineTokens[e][1], engine.n2);
    write(kEngineTokens[e][2], engine.thrustLbf);
    write(kEngineTokens[e][3], engine.fuelFlowLbH);
    write(kEngineTokens[e][4], engine.egtC * 9.0 / 5.0 + 32.0 + kRankineOffset);
    write(kEngineTokens[e][5], engine.running ? 1.0 : 0.0);
  }
}

Handles ReadHandles(const TokenReader& read) { return {read(329), read(333), read(326)}; }

}  // namespace sim::aircraft
