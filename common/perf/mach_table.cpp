/*
 * Interpolates linearly in a table of evenly spaced Mach entries and adds a base value.
 */
#include "common/perf/mach_table.h"

#include "common/acsys/performance_model.h"

double MachTableCoefficient(const uint16_t* table, double mach, double base) {
  for (int i = 1; i < kMachTableEntries; ++i) {
    const double b = 0.2 * i;
    if (b >= mach) {
      const double hi = table[i];
      const double lo = table[i - 1];
      // Works back from the upper entry: Mach 0.5 stops at i = 3 and gives the midpoint of
      // table[2] and table[3].
      return (hi - (hi - lo) * (b - mach) / 0.2) / 2048.0 + base;
    }
  }
  return base;
}

double DragCoefficient(double mach, const PerformanceModel* model) {
  if (model == nullptr) return 0.0;
  return MachTableCoefficient(model->machDragTable, mach, model->cdZeroLift);
}
