#include "fmcore/guidance/vnav_path_speed.h"

#include <algorithm>

#include "common/perf/speed_conversions.h"
#include "fmcore/guidance/speed_schedules.h"

namespace {

bool IsMach(double speed) { return speed > 0.0 && speed <= 1.0; }

}  // namespace

double PathSpeedAtAltitude(const FmcModule& m, double pathSpeed, double altitudeFt) {
  if (!IsMach(pathSpeed)) return pathSpeed;
  const double schedule = DescentTargetSpeed(m, altitudeFt);
  if (IsMach(schedule)) return pathSpeed;
  return std::min(schedule, MachToCas(pathSpeed, PressureRatio(altitudeFt)));
}
