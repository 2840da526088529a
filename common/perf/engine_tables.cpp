#include "common/perf/engine_tables.h"

#include <cmath>

#include "common/acsys/performance_model.h"

namespace {

// Fraction of the way from a to b at x; 0 when the keys coincide.
double Fraction(double x, double a, double b) {
  const double span = b - a;
  if (span == 0.0 || !std::isfinite(span)) return 0.0;
  return (x - a) / span;
}

bool KeysAscending(const PerformanceTable& t, int rows) {
  for (int j = 2; j < rows; ++j)
    if (!(t.grid[j - 1][0] < t.grid[j][0])) return false;
  return true;
}

}  // namespace

N1MachColumn N1MachColumnOf(const PerformanceTable& t, double mach, double celsius, bool zeroMachIsFirstColumn) {
  N1MachColumn c;
  c.table = &t;
  c.rows = TableRows(t);
  const int cols = TableColumns(t);
  // Without a flight-model file the tables are empty: 0 keeps the callers finite.
  if (c.rows < 3 || cols < 3) return c;
  c.temperatureRoot = std::sqrt((celsius + 273.15) / 288.15);

  int i = cols - 1;
  for (int k = 2; k < cols; ++k) {
    if (t.grid[0][k] >= mach) {
      i = k;
      break;
    }
  }
  c.column = i;
  c.fraction = Fraction(mach, t.grid[0][i - 1], t.grid[0][i]);
  if (zeroMachIsFirstColumn && mach == 0.0) c.fraction = 0.0;
  c.valid = true;
  return c;
}

double N1MachColumnValue(const N1MachColumn& c, double n1) {
  if (!c.valid) return 0.0;
  const PerformanceTable& t = *c.table;
  const int i = c.column;
  const double h = c.fraction;
  const double e = n1 / c.temperatureRoot;
  auto along = [&](int r) { return t.grid[r][i - 1] + h * (t.grid[r][i] - t.grid[r][i - 1]); };

  const int last = c.rows - 1;
  if (!(e > 0.0) || e <= t.grid[1][0]) return along(1);
  if (e >= t.grid[last][0]) return along(last);
  auto between = [&](int j) {
    const double g = Fraction(e, t.grid[j - 1][0], t.grid[j][0]);
    const double lo = t.grid[j - 1][i - 1] + g * (t.grid[j][i - 1] - t.grid[j - 1][i - 1]);
    const double hi = t.grid[j - 1][i] + g * (t.grid[j][i] - t.grid[j - 1][i]);
    return lo + h * (hi - lo);
  };
  // The first bracket in key order: with ascending keys the only one.
  auto scan = [&]() {
    for (int j = 2; j <= last; ++j)
      if (t.grid[j - 1][0] < e && e <= t.grid[j][0]) {
        c.lastRow = j;
        return between(j);
      }
    // Row keys out of order: no bracket exists.
    return along(last);
  };
  if (c.lastRow == 0) return scan();
  if (c.rowsAscending < 0) c.rowsAscending = KeysAscending(t, c.rows) ? 1 : 0;
  if (c.rowsAscending == 1) {
    // Ascending keys hold exactly one bracket key[j - 1] < e <= key[j]: the
    // last one found when it still holds, else halve toward it (key[1] < e <
    // key[last] here).
    const int j = c.lastRow;
    if (j >= 2 && j <= last && t.grid[j - 1][0] < e && e <= t.grid[j][0]) return between(j);
    int below = 1, above = last;
    while (above - below > 1) {
      const int mid = (below + above) / 2;
      if (t.grid[mid][0] < e) below = mid;
      else above = mid;
    }
    c.lastRow = above;
    return between(above);
  }
  return scan();
}

int TableRows(const PerformanceTable& t) {
  if (t.rows <= 0) return 0;
  return t.rows > PerformanceTable::kMaxRows ? PerformanceTable::kMaxRows : t.rows;
}

int TableColumns(const PerformanceTable& t) {
  if (t.columns <= 0) return 0;
  return t.columns > PerformanceTable::kMaxColumns ? PerformanceTable::kMaxColumns : t.columns;
}

double ThrustFromTable(double n1, double mach, double celsius, const PerformanceModel* model) {
  if (model == nullptr) return 0.0;
  return N1MachColumnValue(ThrustColumn(mach, celsius, *model), n1);
}

double FuelFlowFromTable(double n1, double mach, double celsius, const PerformanceModel* model) {
  if (model == nullptr) return 0.0;
  return N1MachColumnValue(FuelFlowColumn(mach, celsius, *model), n1);
}

N1MachColumn ThrustColumn(double mach, double celsius, const PerformanceModel& model) {
  return N1MachColumnOf(model.thrustTable, mach, celsius, true);
}

N1MachColumn FuelFlowColumn(double mach, double celsius, const PerformanceModel& model) {
  return N1MachColumnOf(model.fuelFlowTable, mach, celsius, false);
}
