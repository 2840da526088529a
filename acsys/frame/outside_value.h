// Doubles that come from outside the module (the mailbox, panel gauges, the
// simulator's tokens) turned into integers without undefined behaviour.
#pragma once

#include <cstdint>

namespace acsys {

// NaN gives 0; other values are limited to lo..hi, then truncated.
inline int32_t SaturatedInt(double v, int32_t lo = INT32_MIN, int32_t hi = INT32_MAX) {
  if (!(v == v)) return 0;
  if (v <= static_cast<double>(lo)) return lo;
  if (v >= static_cast<double>(hi)) return hi;
  return static_cast<int32_t>(v);
}

}  // namespace acsys
