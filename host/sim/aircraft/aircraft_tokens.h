// The aircraft as the simulator's token variables show it, each in the raw unit
// its readers convert back.
#pragma once

#include <cstdint>
#include <functional>

#include "host/sim/aircraft/aircraft.h"

namespace sim::aircraft {

using TokenWriter = std::function<void(int32_t token, double value)>;
using TokenReader = std::function<double(int32_t token)>;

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

// Every token the aircraft drives, in the order written.
const std::vector<int32_t>& AircraftTokenIds();

void WriteAircraftTokens(const Aircraft& aircraft, const TokenWriter& write);
// Flap, gear and spoiler handles (tokens 329, 333, 326).
Handles ReadHandles(const TokenReader& read);

}  // namespace sim::aircraft
