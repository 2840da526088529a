#include "common/perf/throttle_lever_model.h"

#include <algorithm>
#include <cmath>

#include "common/acsys/performance_model.h"
#include "common/perf/engine_tables.h"
#include "common/perf/speed_conversions.h"

namespace {

// Last row the forward lookups use: lever rows 1-9, thrust rows 1-14.
constexpr int kLastLeverRow = 9;
constexpr int kLastThrustRow = 14;

struct ColumnPair {
  double first;   // column 1
  double second;  // column 2
};

// Columns 1 and 2 of a table at key x (column 0): row 1 at or below 0, linear between
// the rows that bracket x, the last row above the highest key. Keys that never
// bracket x (out of order, or no rows) give 0.
ColumnPair LookupByKey(const PerformanceTable& t, double x, int lastRowAllowed) {
  const auto& g = t.grid;
  if (!(x > 0.0)) return {g[1][1], g[1][2]};
  const int last = std::min(lastRowAllowed, TableRows(t) - 1);
  for (int r = 2; r <= last; ++r) {
    if (g[r - 1][0] < x && x <= g[r][0]) {
      const double f = (x - g[r - 1][0]) / (g[r][0] - g[r - 1][0]);
      return {g[r - 1][1] + f * (g[r][1] - g[r - 1][1]), g[r - 1][2] + f * (g[r][2] - g[r - 1][2])};
    }
  }
  // Above the highest key the callers expect a value within the table's range.
  if (last >= 1 && x > g[last][0]) return {g[last][1], g[last][2]};
  return {0.0, 0.0};
}

}  // namespace

double LeverPressureTerm(double altitudeFt) {
  return (1.0 / PressureRatio(altitudeFt) - 1.0) / 21.75;
}

double N1ForThrottlePosition(double leverPercent, double mach, double celsius, double altitudeFt,
                             double* correctedN1, double* correctedThrust,
                             const PerformanceModel* model) {
  double n1 = 0.0;
  double thrust = 0.0;
  double result = 0.0;
  if (model != nullptr) {
    double k = LeverPressureTerm(altitudeFt);
    if (!(k > 0.0)) k = 0.0;

    const ColumnPair atLever = LookupByKey(model->leverToThrustTable, leverPercent / 100.0, kLastLeverRow);
    thrust = atLever.first + k * (atLever.second - atLever.first);

    const ColumnPair atThrust = LookupByKey(model->thrustToN1Table, thrust, kLastThrustRow);
    const double machKey = model->thrustToN1Table.grid[0][2];
    if (!(mach > 0.0)) {
      n1 = atThrust.first;
    } else if (mach >= machKey) {
      n1 = atThrust.second;
    } else {
      n1 = atThrust.first + (atThrust.second - atThrust.first) * mach / machKey;
    }
    result = n1 * std::sqrt(TemperatureRatio(celsius));
  }
  if (correctedN1 != nullptr) *correctedN1 = n1;
  if (correctedThrust != nullptr) *correctedThrust = thrust;
  return result;
}
