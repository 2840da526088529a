#include "acsys/thrust/airspeed_trend.h"

#include <algorithm>
#include <cmath>

#include "common/perf/ticks_since.h"

namespace acsys {
namespace {

constexpr double kTicksPerSecond = 18.0;

}  // namespace

bool SampleAirspeedTrend(AirspeedTrend* t, double airspeed, int32_t tickNow, int32_t* speedTrend) {
  if (t->previousAirspeed != 0.0) t->trend = airspeed - t->previousAirspeed;
  const int slot = static_cast<int>(t->samples % kTrendRing);
  t->value[slot] = t->trend;
  t->tick[slot] = static_cast<double>(tickNow);
  bool updated = false;
  if (t->samples >= kTrendRing) {
    const int oldest = static_cast<int>((t->samples + 1) % kTrendRing);
    // Wrap-aware span of the 18 Hz counter.
    const int32_t span = TicksBetween(tickNow, static_cast<int32_t>(t->tick[oldest]));
    if (span != 0) {
      double sum = 0;
      for (double v : t->value) sum += v;
      t->trend = sum * kTicksPerSecond / span;
      const double tenths = t->trend * 10.0;
      if (std::isfinite(tenths)) {
        *speedTrend = static_cast<int32_t>(std::clamp(tenths, -2147483647.0, 2147483647.0));
        updated = true;
      }
    }
  }
  t->previousAirspeed = airspeed;
  ++t->samples;
  return updated;
}

}  // namespace acsys
