// The aircraft's track over the ground as the systems module senses it through
// the simulator's token variables: on the wheels the heading, in the air the air
// vector (Mach, temperature, vertical speed, true heading) plus the wind.
// Formulas and constants: README.md.
#pragma once

#include <optional>

#include "peers/systems/irs_units.h"

namespace systems {

// Below this ground speed (kt) in the air no track is sensed.
inline constexpr double kMinTrackGroundSpeedKt = 20.0;
// Token 345 / 347 (the wind's east / north velocity) in knots per raw unit.
inline constexpr double kWindKtPerRaw = 1.9394;

// True track (0 to below 360) of this frame: token 86 while on the ground
// (token 60); in the air from tokens 64, 341, 65, 86, 345 and 347. None for a
// ground speed below kMinTrackGroundSpeedKt or a value that is not finite.
std::optional<double> SensedTrueTrackDeg(const SimulatorVariables& variables);

}  // namespace systems
