// The FMC's own starting values a generated flight plans with (fmcore's record
// defaults): the descent's speed transition, 240 kt at 10000 ft, 10 kt under
// the 250-kt restriction below that altitude.
#pragma once

namespace flightgen {

inline constexpr int kDescentTransitionFt = 10000;
inline constexpr int kDescentTransitionKt = 240;

}  // namespace flightgen
