// Elapsed ticks of the simulator's 18 Hz tick counter (token 1), which wraps.
#pragma once

#include <cstdint>

// Start value meaning "not started".
inline constexpr int32_t kNoTick = 99999;

// now - start, plus 65535 when negative; 0 for a start of kNoTick.
int32_t TicksBetween(int32_t now, int32_t start);

// Reads token 1 through the module's panel services and returns TicksBetween.
int32_t TicksSince(int32_t start);
