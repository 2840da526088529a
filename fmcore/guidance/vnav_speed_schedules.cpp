/*
 * Rewrites the speeds of a performance record in place from its weight, cost index and cruise
 * altitude, in the order climb, cruise, descent, because the later blocks read what the earlier
 * ones wrote.
 */
#include "fmcore/guidance/vnav_speed_schedules.h"

#include <algorithm>
#include <cmath>

#include "common/fmc/perf_record.h"
#include "common/perf/operating_limits.h"
#include "common/perf/speed_conversions.h"
#include "fmcore/guidance/econ_cruise_mach.h"

namespace {

constexpr int32_t kMaxClimbCas = 350;

int32_t Trunc(double v) { return static_cast<int32_t>(std::trunc(v)); }

int32_t MaxAngleSpeed(double w) {
  // The two lines meet at 230 for a weight of 330; neither is clamped, so a weight under 180 gives
  // less than 188.
  return w <= 330.0 ? Trunc((w - 180.0) / 150.0 * 42.0 + 188.0) : Trunc((w - 330.0) / 90.0 * 32.0 + 230.0);
}

int32_t EconDescentCas(int32_t costIndex) {
  if (costIndex <= 34) return 250;
  if (costIndex >= 124) return 349;
  return Trunc((costIndex - 34) / 90.0 * 99.0 + 250.0);
}

}  // namespace

void UpdateVnavSpeedSchedules(PerfRecord& p) {
  const double w = p.grossWeight;
  p.maxAngleSpeed = MaxAngleSpeed(w);
  if (p.climbEcon != 0) {
    p.climbCas = Trunc(p.costIndex * 0.31 + 275.5);
    // Weight 310 at cost index 100: 306 from the index, plus 23, gives 329.
    p.climbCas = std::min(Trunc((w - 200.0) / 220.0 * 46.0 + p.climbCas), kMaxClimbCas);
    p.climbMach = p.cruiseSpeed;
  }
  if (p.cruiseEcon != 0 || p.cruiseLrc != 0) {
    const float econMach = EconCruiseMach(p.grossWeight, p.costIndex, p.cruiseAltitude, p.cruiseLrc);
    p.cruiseSpeed = WithinOperatingMach(econMach, p.cruiseAltitude);
    if (p.climbEcon != 0) {
      // The climb meets the ECON Mach at the cruise level, both held to the
      // maximum operating speed and Mach.
      p.climbMach = p.cruiseSpeed;
      const int32_t crossoverCas = Trunc(MachToCas(econMach, PressureRatio(p.cruiseAltitude)));
      p.climbCas = std::min(std::max(p.climbCas, crossoverCas), Trunc(kMaxOperatingCasKt));
    }
  }
  if (p.descentEcon != 0) {
    p.descentCas = EconDescentCas(p.costIndex);
    // Taken after the cruise block, so a cruise speed refreshed this tick is used; otherwise the
    // one already in the record stands.
    p.descentMach = p.cruiseSpeed;
  }
}
