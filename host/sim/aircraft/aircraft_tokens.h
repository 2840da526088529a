// The aircraft as the simulator's token variables show it, each in the raw unit
// its readers convert back.
#pragma once

#include <cstdint>
#include <functional>

#include "host/sim/aircraft/aircraft.h"

namespace sim::aircraft {

using TokenWriter = std::function<void(int32_t token, double value)>;
using TokenReader = std::function<double(int32_t token)>;

// The token variables the aircraft writes or reads, by the simulator's numbers
// (host/ stands below the modules' token table and keeps its own names).
namespace token {
inline constexpr int32_t kUtcSecond = 5, kUtcHour = 6, kUtcMinute = 7, kUtcDay = 8;
inline constexpr int32_t kOnGround = 60;
inline constexpr int32_t kMaxOperatingSpeed = 63;
inline constexpr int32_t kMach = 64, kVerticalSpeed = 65;
inline constexpr int32_t kLatitude = 71, kLongitude = 72, kAltitudeM = 73, kAltitudeFt = 74;
inline constexpr int32_t kAltimeterSetting = 76;
inline constexpr int32_t kPitch = 77, kBank = 79;
inline constexpr int32_t kMagneticHeading = 81, kMagneticVariation = 82, kTrueHeading = 86;
inline constexpr int32_t kAirspeed = 116;
inline constexpr int32_t kFuelDensity = 306;
inline constexpr int32_t kSpoilerHandle = 326, kFlapHandle = 329, kGearHandle = 333;
inline constexpr int32_t kOutsideAirTemperature = 341;
inline constexpr int32_t kWindEast = 345, kWindNorth = 347;
inline constexpr int32_t kAmbientPressure = 348, kInletTemperature = 350;
inline constexpr int32_t kGroundVelocity = 551, kGroundVelocityNorth = 554, kGroundVelocityEast = 555;
inline constexpr int32_t kRadioAltitudeM = 614;
inline constexpr int32_t kAngleOfAttack = 789;
}  // namespace token

// Lever tokens of the two engines (0..1) and the throttle key event that sets both.
inline constexpr int32_t kLeverTokens[kMaxEngines] = {558, 568};
inline constexpr uint32_t kThrottleSetEvent = 0x100A1;
inline constexpr double kThrottleEventFullScale = 16384.0;

// Raw scales of the position and speed tokens.
inline constexpr double kLatitudeRawPerDeg = 111130.40236;
inline constexpr double kLongitudeRawPerDeg = 781874922259.2;
inline constexpr double kVerticalSpeedFpmPerRaw = 0.7689;
inline constexpr double kWindKtPerRaw = 1.9394;
inline constexpr double kMachRawPerMach = 20480.0;
inline constexpr double kPressureRawAtSeaLevel = 16384.0;
inline constexpr double kInletTempCPerRaw = 256.0;
inline constexpr double kRadioAltitudeBiasFt = 17.0;
inline constexpr double kMaxOperatingSpeedRawPerKt = 128.0;
// Pressure altitude is the altitude here: the altimeter stays at standard (inHg).
inline constexpr double kStandardAltimeterInHg = 29.92;

// Every token the aircraft drives, in the order written.
const std::vector<int32_t>& AircraftTokenIds();

void WriteAircraftTokens(const Aircraft& aircraft, const TokenWriter& write);
// Flap, gear and spoiler handles (tokens 329, 333, 326).
Handles ReadHandles(const TokenReader& read);

}  // namespace sim::aircraft
