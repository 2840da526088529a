// Level-flight fuel flow: the N1 whose net thrust balances the drag.
#include <cmath>

#include "common/acsys/performance_model.h"
#include "common/perf/n1_limits.h"
#include "common/perf/speed_conversions.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_predictions.h"

namespace {

constexpr double kLowestN1 = 50.0;
constexpr double kHighestN1 = 115.0;
constexpr double kDownStep = 1.0;
constexpr double kUpStep = 0.1;
// The N1s a halving search lays out: down from the limit to the lowest N1,
// and a first stretch of the way up (the way up ends within a whole percent).
constexpr int kMaxDownN1s = 128;
constexpr int kUpN1s = 16;

// The search: down a whole percent at a time while the thrust still covers the
// drag, then up a tenth at a time until it exceeds it.
double SteppedThrust(const NetThrustAtCondition& thrustAt, double n1, double thrust, double drag) {
  while (n1 > kLowestN1 && thrust >= drag) thrust = thrustAt(n1 -= kDownStep);
  while (n1 < kHighestN1 && thrust <= drag) thrust = thrustAt(n1 += kUpStep);
  return thrust;
}

// The first of n1s[from..count) where the thrust passes `drag` (`Passes`), the
// thrust rising with N1 along them; count when none does. `thrust` gets the
// thrust there (count: not worked out).
template <typename Passes>
int FirstPassing(const NetThrustAtCondition& thrustAt, const double* n1s, int from, int count, Passes passes,
                 double& thrust) {
  int below = from - 1, above = count;
  while (above - below > 1) {
    const int mid = below + (above - below) / 2;
    const double t = thrustAt(n1s[mid]);
    if (passes(t)) {
      above = mid;
      thrust = t;
    } else {
      below = mid;
    }
  }
  return above;
}

// The stepped search's very thrust with a few thrusts worked out, where the
// thrust rises with N1: each of its loops stops at the first N1 of its
// sequence where its condition fails, and over the same N1s (made by the same
// subtractions and additions) halving finds that N1.
double HalvedThrust(const NetThrustAtCondition& thrustAt, double n1, double thrust, double drag) {
  double down[kMaxDownN1s];
  int count = 0;
  down[count++] = n1;
  while (down[count - 1] > kLowestN1) {
    if (count == kMaxDownN1s) return SteppedThrust(thrustAt, n1, thrust, drag);
    down[count] = down[count - 1] - kDownStep;
    ++count;
  }
  // down[count - 1] is the first at or below the lowest N1: the loop ends there
  // whatever its thrust, which is then worked out.
  double t = 0.0;
  const int stop = FirstPassing(thrustAt, down, 1, count - 1, [drag](double x) { return x < drag; }, t);
  n1 = down[stop];
  thrust = stop == 0 ? thrust : stop == count - 1 ? thrustAt(n1) : t;
  for (;;) {
    if (!(n1 < kHighestN1 && thrust <= drag)) return thrust;
    double up[kUpN1s];
    int ups = 0;
    up[ups++] = n1;
    while (ups < kUpN1s && up[ups - 1] < kHighestN1) {
      up[ups] = up[ups - 1] + kUpStep;
      ++ups;
    }
    // up[0] does not pass; the last is either past the highest N1 (where the
    // loop ends whatever its thrust) or the start of the next stretch.
    const bool ended = !(up[ups - 1] < kHighestN1);
    const int last = ups - 1;
    const int first = FirstPassing(thrustAt, up, 1, last, [drag](double x) { return x > drag; }, t);
    if (first < last) return t;
    n1 = up[last];
    thrust = thrustAt(n1);
    if (ended) return thrust;
  }
}

}  // namespace

double CruiseFuelFlow(double tas, double altitude, double weight, const PerformanceModel* model) {
  if (model == nullptr) return 0.0;
  const Atmosphere air = AtmosphereAt(altitude);
  const double mach = TasToMach(tas, air.theta);
  const double k = 1.0 + mach * mach / 5.0;
  const double tat = k * air.theta * 288.15 - 273.15;
  const double deltaT = std::pow(k, 3.5) * air.delta;
  const double thetaT = k * air.theta;
  const double v = tas * kFtPerSecPerKt;
  const double drag = DragAt(*model, air, mach, v, weight * 1000.0, 0.0);
  const double n1 = ContinuousN1Limit(altitude, tat, 0, 0, 0, 0);
  const NetThrustAtCondition thrustAt(*model, mach, tat, deltaT, thetaT, v);
  double thrust = thrustAt(n1);
  if (drag <= thrust)
    thrust = thrustAt.RisesWithN1() ? HalvedThrust(thrustAt, n1, thrust, drag) : SteppedThrust(thrustAt, n1, thrust, drag);
  return thrust * kFuelPerThrust / 1000.0;
}
