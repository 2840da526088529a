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

namespace {

// The column's value at a row's key, and between the keys of rows j - 1 and j
// at the corrected N1 e.
double AlongRow(const N1MachColumn& c, int r) {
  const PerformanceTable& t = *c.table;
  const int i = c.column;
  return t.grid[r][i - 1] + c.fraction * (t.grid[r][i] - t.grid[r][i - 1]);
}

double BetweenRows(const N1MachColumn& c, int j, double e) {
  const PerformanceTable& t = *c.table;
  const int i = c.column;
  const double g = Fraction(e, t.grid[j - 1][0], t.grid[j][0]);
  const double lo = t.grid[j - 1][i - 1] + g * (t.grid[j][i - 1] - t.grid[j - 1][i - 1]);
  const double hi = t.grid[j - 1][i] + g * (t.grid[j][i] - t.grid[j - 1][i]);
  return lo + c.fraction * (hi - lo);
}

// Ascending keys hold exactly one bracket key[j - 1] < e <= key[j] (key[1] <
// e < key[last]): the last one found when it still holds, else halve toward it.
int AscendingBracket(const N1MachColumn& c, double e) {
  const PerformanceTable& t = *c.table;
  const int last = c.rows - 1;
  const int j = c.lastRow;
  if (j >= 2 && j <= last && t.grid[j - 1][0] < e && e <= t.grid[j][0]) return j;
  int below = 1, above = last;
  while (above - below > 1) {
    const int mid = (below + above) / 2;
    if (t.grid[mid][0] < e) below = mid;
    else above = mid;
  }
  c.lastRow = above;
  return above;
}

}  // namespace

double N1MachColumnValue(const N1MachColumn& c, double n1) {
  if (!c.valid) return 0.0;
  const PerformanceTable& t = *c.table;
  const double e = n1 / c.temperatureRoot;
  const int last = c.rows - 1;
  if (!(e > 0.0) || e <= t.grid[1][0]) return AlongRow(c, 1);
  if (e >= t.grid[last][0]) return AlongRow(c, last);
  // The first bracket in key order: with ascending keys the only one.
  auto scan = [&]() {
    for (int j = 2; j <= last; ++j)
      if (t.grid[j - 1][0] < e && e <= t.grid[j][0]) {
        c.lastRow = j;
        return BetweenRows(c, j, e);
      }
    // Row keys out of order: no bracket exists.
    return AlongRow(c, last);
  };
  if (c.lastRow == 0) return scan();
  if (c.rowsAscending < 0) c.rowsAscending = KeysAscending(t, c.rows) ? 1 : 0;
  if (c.rowsAscending == 1) return BetweenRows(c, AscendingBracket(c, e), e);
  return scan();
}

void N1MachColumnPairValues(const N1MachColumn& a, const N1MachColumn& b, double n1, double& va, double& vb) {
  const PerformanceTable& t = *a.table;
  const double e = n1 / a.temperatureRoot;
  const int last = a.rows - 1;
  int row = 0;
  if (!(e > 0.0) || e <= t.grid[1][0]) row = 1;
  else if (e >= t.grid[last][0]) row = last;
  if (row != 0) {
    va = AlongRow(a, row);
    vb = AlongRow(b, row);
    return;
  }
  const int j = AscendingBracket(a, e);
  va = BetweenRows(a, j, e);
  vb = BetweenRows(b, j, e);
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
