// A small thrust/fuel-flow table: corrected N1 keys 40, 60, 80, 100, 120 against Mach
// keys 0, 0.4, 0.8, with values that make the lookups easy to check by hand.
#pragma once

#include <cstring>

#include "common/acsys/performance_model.h"

inline void FillSmallN1MachTable(PerformanceTable& t, double scale) {
  const double n1Keys[] = {40, 60, 80, 100, 120};
  const double machKeys[] = {0.0, 0.4, 0.8};
  t.rows = 6;
  t.columns = 4;
  for (int c = 0; c < 3; ++c) t.grid[0][c + 1] = machKeys[c];
  for (int r = 0; r < 5; ++r) {
    t.grid[r + 1][0] = n1Keys[r];
    // Rises with N1, falls with Mach: value = scale x (N1 / 100) x (1 - Mach / 2).
    for (int c = 0; c < 3; ++c) t.grid[r + 1][c + 1] = scale * n1Keys[r] / 100.0 * (1.0 - machKeys[c] / 2.0);
  }
}

inline PerformanceModel SmallThrustModel() {
  PerformanceModel m;
  std::memset(&m, 0, sizeof m);
  m.staticThrust = 60000.0;
  FillSmallN1MachTable(m.thrustTable, 1.0);
  FillSmallN1MachTable(m.fuelFlowTable, 10.0);
  return m;
}
