// The aircraft's operating limits: the maximum operating speed and Mach, and
// the ceiling, the highest level of its maximum-altitude table. Every speed the
// FMC computes for the aircraft to fly and every altitude it takes from the
// crew is held to these.
#pragma once

#include <cstdint>

// Maximum operating speed (kt CAS) and Mach.
inline constexpr double kMaxOperatingCasKt = 360.0;
inline constexpr double kMaxOperatingMach = 0.86;

// The highest figure of the maximum-altitude table (hundreds of feet), and the
// same in feet.
inline constexpr int32_t kCeilingHundredsFt = 431;
inline constexpr int32_t kCeilingFt = kCeilingHundredsFt * 100;

// The highest CAS (kt) the aircraft may fly at a pressure ratio: the maximum
// operating speed, or below it where the maximum Mach comes first.
double MaxOperatingCas(double delta);
// The highest Mach at a pressure ratio: the maximum Mach, or below it where the
// maximum operating speed comes first.
double MaxOperatingMach(double delta);
