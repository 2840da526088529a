// Lever and thrust tables keyed to the fixed keys of the inverse lever function:
// lever rows 1-8 at 0, 1/7, ..., 1; thrust rows 1-13 at 0, 10, ..., 60, 65, 70, ..., 110;
// the Mach key of column 2 is 0.8.
#pragma once

#include <cstring>

#include "common/acsys/performance_model.h"

inline PerformanceModel KeyedLeverModel() {
  PerformanceModel m;
  std::memset(&m, 0, sizeof m);
  const double thrustRows[13][3] = {
      {0, 20, 24},  {10, 40, 45}, {20, 52, 57}, {30, 61, 66},   {40, 68, 73},
      {50, 74, 79}, {60, 80, 85}, {65, 83, 88}, {70, 86, 91},   {80, 91.5, 96.5},
      {90, 96.5, 101.5}, {100, 101, 106}, {110, 105, 110}};
  m.thrustToN1Table.rows = 14;
  m.thrustToN1Table.columns = 3;
  m.thrustToN1Table.grid[0][2] = 0.8;
  for (int r = 0; r < 13; ++r)
    for (int c = 0; c < 3; ++c) m.thrustToN1Table.grid[r + 1][c] = thrustRows[r][c];

  const double leverRows[8][3] = {{0.0, 0, 0},        {0.142857, 12, 10}, {0.285714, 25, 21},
                                  {0.428571, 38, 32}, {0.571428, 52, 44}, {0.714285, 66, 56},
                                  {0.857142, 82, 70}, {1.0, 100, 86}};
  m.leverToThrustTable.rows = 9;
  m.leverToThrustTable.columns = 3;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 3; ++c) m.leverToThrustTable.grid[r + 1][c] = leverRows[r][c];
  return m;
}
