#include "common/perf/ticks_since.h"

#include <cmath>

#include "common/sim/sim_token_read.h"

namespace {

// The counter's value as an integer; a value that is not a number reads as 0.
int32_t TickValue(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

int32_t TicksBetween(int32_t now, int32_t start) {
  if (start == kNoTick) return 0;
  // 64 bits: a garbage start must not overflow the subtraction.
  int64_t elapsed = static_cast<int64_t>(now) - start;
  // The counter counts 0..65535; the documented correction is 65535, not 65536.
  if (elapsed < 0) elapsed += 65535;
  if (elapsed > INT32_MAX) return INT32_MAX;
  if (elapsed < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(elapsed);
}

int32_t TicksSince(int32_t start) {
  if (start == kNoTick) return 0;
  return TicksBetween(TickValue(ReadSimToken(simtoken::kTickCount)), start);
}
