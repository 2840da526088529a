#include "acsys/perf/aero_coefficients.h"

#include <cmath>

#include "common/acsys/performance_model.h"
#include "common/geo/pi_constants.h"
#include "common/perf/mach_table.h"
#include "common/perf/point_list_lookup.h"
#include "common/perf/speed_conversions.h"

namespace {

constexpr double kAeroHandleRange = 16384.0;

// Induced drag coefficient of a lift coefficient; 0 while the model has no wing.
double InducedDrag(double lift, const PerformanceModel& m) {
  const double den = m.aspectRatio * geo::kPiTo9Places * m.oswaldEfficiency;
  if (den == 0.0 || !std::isfinite(den)) return 0.0;
  return lift * lift / den;
}

double FlapLift(double flapHandle, const PerformanceModel& m) {
  return m.clFlaps * m.flapLimit * flapHandle / kAeroHandleRange;
}

double SpoilerLift(double spoilerHandle, const PerformanceModel& m) {
  return m.clSpoilers * m.spoilerLimit * spoilerHandle / kAeroHandleRange;
}

// Lift factor of the Mach table: 1 at or below its first Mach (and without a table).
double LiftMachFactor(double mach, const PerformanceModel& m) {
  const PerformancePointList& list = m.liftMachTable;
  if (PointListCount(list) == 0 || !(mach > list.points[0].x)) return 1.0;
  return PointListValue(list, mach, 1.0);
}

void Store(double* out, double v) {
  if (out != nullptr) *out = v;
}

}  // namespace

double LiftCoefficient(double* inducedDrag, double alpha, double mach, double spoilerHandle,
                       double flapHandle, const PerformanceModel* model) {
  if (model == nullptr) {
    Store(inducedDrag, 0.0);
    return 0.0;
  }
  const PerformanceModel& m = *model;
  const double withFlaps = PointListValue(m.liftCurveTable, alpha, 0.0) + FlapLift(flapHandle, m);
  Store(inducedDrag, InducedDrag(withFlaps, m));
  return (withFlaps + SpoilerLift(spoilerHandle, m)) * LiftMachFactor(mach, m);
}

double AngleOfAttackForLift(double* inducedDrag, double lift, double mach, double spoilerHandle,
                            double flapHandle, const PerformanceModel* model) {
  if (model == nullptr) {
    Store(inducedDrag, 0.0);
    return 0.0;
  }
  const PerformanceModel& m = *model;
  double factor = mach > 0.0 ? LiftMachFactor(mach, m) : 1.0;
  // A zero factor would divide by zero: no Mach effect then.
  if (factor == 0.0 || !std::isfinite(factor)) factor = 1.0;
  const double c = lift / factor;
  Store(inducedDrag, InducedDrag(c, m));
  const double base = c - SpoilerLift(spoilerHandle, m) - FlapLift(flapHandle, m);

  const int n = PointListCount(m.liftCurveTable);
  if (n == 0) return 0.0;
  const PerformancePoint* p = m.liftCurveTable.points;

  // The search runs from the last point below 0 up to the curve's peak.
  int firstNonNegative = n;
  for (int i = 0; i < n; ++i) {
    if (p[i].x >= 0.0) {
      firstNonNegative = i;
      break;
    }
  }
  const int low = firstNonNegative > 0 ? firstNonNegative - 1 : 0;
  int peak = firstNonNegative < n ? firstNonNegative : n - 1;
  while (peak + 1 < n && !(p[peak + 1].y < p[peak].y)) ++peak;

  if (base < p[low].y) return p[low].x;
  if (base > p[peak].y) return p[peak].x;
  for (int i = low; i < peak; ++i) {
    const double a = p[i].y;
    const double b = p[i + 1].y;
    if ((a <= base && base <= b) || (b <= base && base <= a)) {
      if (a == b) return p[i].x;
      return p[i].x + (base - a) * (p[i + 1].x - p[i].x) / (b - a);
    }
  }
  return p[peak].x;
}

double SecondMachCoefficient(double mach, const PerformanceModel* model) {
  if (model == nullptr) return 0.0;
  return MachTableCoefficient(model->machMomentTable, mach, model->cdZeroLift);
}

double MomentCoefficient(double alpha, double mach, double spoilerHandle, double flapHandle,
                         double gearHandle, const PerformanceModel* model) {
  if (model == nullptr) return 0.0;
  const PerformanceModel& m = *model;
  return SecondMachCoefficient(mach, model) +
         (m.cmSpoilers * spoilerHandle + m.cmFlaps * flapHandle + m.cmGear * gearHandle) /
             kAeroHandleRange +
         PointListValue(m.momentAlphaTable, alpha, 0.0);
}

double ScaleByPressureTable(double value, double dynamicPressure, const PerformanceModel* model) {
  if (model == nullptr) return 0.0;
  const double factor = PointListValue(model->pressureTable, dynamicPressure, 0.0);
  // No factor (empty table or a zero entry): 0 rather than an infinite result.
  if (factor == 0.0 || !std::isfinite(factor)) return 0.0;
  return value / factor;
}

double TasFromMach(double mach, double theta) {
  return std::sqrt(theta) * mach * kSeaLevelSpeedOfSoundKt;
}
