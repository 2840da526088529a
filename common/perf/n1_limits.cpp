/*
 * Works out N1 limits from the fixed tables, with a derate cut for climb and a reduced N1 for an
 * assumed temperature. The reduced N1 is found by computing the thrust that the takeoff limit
 * gives at the assumed temperature, then searching for the N1 that gives the same thrust at the
 * actual temperature.
 */
#include "common/perf/n1_limits.h"

#include <cmath>

#include "common/acsys/performance_model.h"
#include "common/perf/engine_tables.h"
#include "common/perf/n1_limit_tables.h"
#include "common/systems/systems_record.h"

namespace {

constexpr double kDerateCut = 0.036;
constexpr uint32_t kWashOutBit = 1u << 5;
constexpr uint32_t kHighWashOutBit = 1u << 6;

}  // namespace

double TakeoffN1Limit(double alt, double t, int wing, int engine, int bleed2, int bleed1) {
  return N1LimitFromTable(kTakeoffN1Table, alt, t, {wing, engine, bleed2, bleed1});
}

double ContinuousN1Limit(double alt, double t, int wing, int engine, int bleed2, int bleed1) {
  return N1LimitFromTable(kContinuousN1Table, alt, t, {wing, engine, bleed2, bleed1}) + 1.0;
}

double ClimbDerateCut(double alt, int derate, uint32_t optionBits) {
  if (derate != 1 && derate != 2) return 0.0;
  double cut = kDerateCut;
  if ((optionBits & kWashOutBit) != 0) {
    // With the wash-out bit set, the cut is whole up to 10,000 ft and fades linearly to 0 at top.
    // With top at 12,000 ft, derate 1 at 11,000 ft gives 0.036 x 1000 / 2000 = 0.018.
    const double top = (optionBits & kHighWashOutBit) != 0 ? 30000.0 : 12000.0;
    if (alt >= top) {
      cut = 0.0;
    } else if (alt > 10000.0) {
      cut = kDerateCut * (top - alt) / (top - 10000.0);
    }
  }
  return derate == 2 ? 2.0 * cut : cut;
}

double ClimbN1Limit(double alt, double t, int wing, int engine, int bleed2, int bleed1,
                    const SystemsRecord* systems) {
  const double limit = N1LimitFromTable(kClimbN1Table, alt, t, {wing, engine, bleed2, bleed1});
  if (systems == nullptr) return limit;
  // The cut scales the whole limit, anti-ice and bleed increments included: a limit of 100 with a
  // cut of 0.036 becomes 96.4.
  return limit * (1.0 - ClimbDerateCut(alt, systems->derate, systems->optionBits));
}

double AssumedTemperatureN1(double alt, double t, double assumed, int wing, int engine,
                            int bleed2, int bleed1, const PerformanceModel* model) {
  const double staticThrust = model != nullptr ? model->staticThrust : 0.0;
  const double limit = TakeoffN1Limit(alt, assumed, wing, engine, bleed2, bleed1);
  const double required = ThrustFromTable(limit, 0.0, assumed, model) * staticThrust;

  double low = 60.0;
  double high = 115.0;
  double n = 87.5;
  // The interval halves every step, so 0.001 is reached in about 16 steps; the cap
  // only matters for a table that gives NaN.
  for (int step = 0; step < 64; ++step) {
    const double thrust = ThrustFromTable(n, 0.0, t, model) * staticThrust;
    double next;
    // Halving relies on thrust rising with N1. Too little thrust at 87.5 moves the low end there
    // and tries 101.25 next; a requirement out of reach ends near 115.
    if (thrust < required) {
      low = n;
      next = (n + high) / 2.0;
    } else {
      high = n;
      next = (low + n) / 2.0;
    }
    if (std::fabs(next - n) <= 0.001) return next;
    n = next;
  }
  return n;
}
