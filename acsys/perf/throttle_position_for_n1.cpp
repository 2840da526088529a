#include "acsys/perf/throttle_position_for_n1.h"

#include <algorithm>
#include <cmath>

#include "common/acsys/performance_model.h"
#include "common/perf/engine_tables.h"
#include "common/perf/speed_conversions.h"
#include "common/perf/throttle_lever_model.h"

namespace {

// Fixed keys of the two work tables; their values are refilled at every call.
constexpr int kThrustPairs = 14;
constexpr double kThrustKeys[kThrustPairs] = {0, 0, 10, 20, 30, 40, 50, 60, 65, 70, 80, 90, 100, 110};
constexpr int kLeverPairs = 9;
constexpr double kLeverKeys[kLeverPairs] = {0,        0,        0.142857, 0.285714, 0.428571,
                                            0.571428, 0.714285, 0.857142, 1.0};

// Blend of columns 1 and 2 of a table row.
double RowBlend(const PerformanceTable& t, int r, double w) {
  return t.grid[r][1] + w * (t.grid[r][2] - t.grid[r][1]);
}

// Key of value x on the pairs 1..last: the given end keys outside the values, linear
// between the fixed keys of the pairs that bracket x. Tables shorter than the work
// tables end at their last row.
double InverseLookup(const double* keys, const double* values, int last, double x,
                     double lowKey, double highKey) {
  if (last < 1 || x <= values[1]) return lowKey;
  if (x >= values[last]) return highKey;
  for (int r = 2; r <= last; ++r) {
    if (x <= values[r]) {
      const double span = values[r] - values[r - 1];
      if (!(span > 0.0)) return keys[r];
      return keys[r - 1] + (x - values[r - 1]) * (keys[r] - keys[r - 1]) / span;
    }
  }
  return 0.0;  // only reached with NaN values
}

}  // namespace

double ThrottlePositionForN1(double n1, double mach, double celsius, double altitudeFt,
                             const PerformanceModel* model) {
  if (model == nullptr) return 0.0;
  const PerformanceTable& thrustToN1 = model->thrustToN1Table;
  const PerformanceTable& leverToThrust = model->leverToThrustTable;

  const double e = n1 / std::sqrt(TemperatureRatio(celsius));
  // Mach share of column 2; with no Mach key the forward function takes column 2
  // for any positive Mach, and so does this one (no division by zero).
  const double machKey = thrustToN1.grid[0][2];
  double h;
  if (machKey != 0.0) {
    h = mach / machKey;
  } else {
    h = mach > 0.0 ? 1.0 : 0.0;
  }

  double thrustValues[kThrustPairs] = {};
  const int thrustRows = std::min(TableRows(thrustToN1), kThrustPairs);
  for (int r = 0; r < thrustRows; ++r) thrustValues[r] = RowBlend(thrustToN1, r, h);
  const double thrust =
      InverseLookup(kThrustKeys, thrustValues, thrustRows - 1, e, thrustToN1.grid[1][0],
                    thrustToN1.grid[std::max(TableRows(thrustToN1) - 1, 0)][0]);

  // The pressure term as it comes: below sea level it is slightly negative.
  const double k = LeverPressureTerm(altitudeFt);
  double leverValues[kLeverPairs] = {};
  const int leverRows = std::min(TableRows(leverToThrust), kLeverPairs);
  for (int r = 0; r < leverRows; ++r) leverValues[r] = RowBlend(leverToThrust, r, k);
  const int lastLever = std::max(leverRows - 1, 0);
  const double lever = InverseLookup(kLeverKeys, leverValues, lastLever, thrust,
                                     leverToThrust.grid[1][0], leverToThrust.grid[lastLever][0]);

  return lever * 100.0;
}
