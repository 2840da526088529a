/*
 * Interpolates an N1 limit by altitude and temperature, then adds the increments that the bleed
 * and anti-ice flags call for. Positions outside the grid are held at its edge.
 */
#include "common/perf/n1_limit_scheme.h"

namespace {

// Where a position falls: one index, or two neighbours and a fraction.
struct Bracket {
  int low;
  int high;
  double fraction;
};

Bracket Locate(double position, int count) {
  const int last = count - 1;
  if (!(position >= 0.0)) return {0, 0, 0.0};  // also NaN
  // The last index has no neighbour above it, so both indices stay on it. Position 2.25 of 5 gives
  // 2, 3 and 0.25.
  if (position >= last) return {last, last, 0.0};
  const int low = static_cast<int>(position);
  return {low, low + 1, position - low};
}

}  // namespace

double N1LimitFromTable(const N1LimitTable& t, double altitudeFt, double celsius,
                        const N1LimitFlags& flags) {
  const int stride = t.columns + 3;
  auto cell = [&](int r, int c) { return t.cells[r * stride + c]; };

  // Rows run downwards from the top altitude, so an altitude above the top gives a negative
  // position and uses row 0.
  const Bracket row = Locate((t.topAltitudeFt - altitudeFt) / t.altitudeStepFt, t.rows);
  const Bracket col = Locate((celsius - t.firstTemperatureC) / 10.0, t.columns);

  auto alongRow = [&](int r) {
    return cell(r, col.low) + col.fraction * (cell(r, col.high) - cell(r, col.low));
  };
  const double first = alongRow(row.low);
  const double second = alongRow(row.high);
  // A cell below 1 is blank: no limit there.
  double limit = cell(row.low, col.high) < 1.0 ? 0.0 : first + row.fraction * (second - first);

  // The increments come from row.low alone and are not interpolated between altitudes.
  const double engineAntiIce = cell(row.low, t.columns);
  const double wingAntiIce = cell(row.low, t.columns + 1);
  const double bleedsOff = cell(row.low, t.columns + 2);
  if (flags.secondBleed == 0) limit += t.bleedShare * bleedsOff;
  if (flags.firstBleed == 0) limit += t.bleedShare * bleedsOff;
  if (flags.wingAntiIce != 0) limit += wingAntiIce;
  if (flags.engineAntiIce != 0) limit += engineAntiIce;
  return limit;
}
