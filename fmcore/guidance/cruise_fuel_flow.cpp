// Level-flight fuel flow: the N1 whose net thrust balances the drag.
#include <cmath>

#include "common/acsys/performance_model.h"
#include "common/perf/n1_limits.h"
#include "common/perf/speed_conversions.h"
#include "fmcore/guidance/level_thrust_search.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_predictions.h"

double CruiseFuelFlow(double tas, double altitude, double weight, const PerformanceModel* model) {
  return CruiseFuelFlow(tas, altitude, weight, model, nullptr);
}

// Weight is in thousands of lb and the result in thousands of lb per hour; without a model it is
// 0.
double CruiseFuelFlow(double tas, double altitude, double weight, const PerformanceModel* model,
                      LevelThrustHint* hint) {
  if (model == nullptr) return 0.0;
  const Atmosphere air = AtmosphereAt(altitude);
  const double mach = TasToMach(tas, air.theta);
  // Ratio of total to static temperature, 1.128 at Mach 0.8; its 3.5th power below is the matching
  // pressure ratio.
  const double k = 1.0 + mach * mach / 5.0;
  const double tat = k * air.theta * 288.15 - 273.15;
  const double deltaT = std::pow(k, 3.5) * air.delta;
  const double thetaT = k * air.theta;
  const double v = tas * kFtPerSecPerKt;
  const double drag = DragAt(*model, air, mach, v, weight * 1000.0, 0.0);
  const double n1 = ContinuousN1Limit(altitude, tat, 0, 0, 0, 0);
  const NetThrustAtCondition thrustAt(*model, mach, tat, deltaT, thetaT, v);
  double thrust = thrustAt(n1);
  // The search runs only when the thrust at the continuous limit covers the drag. Otherwise the
  // aircraft cannot hold the speed level, and the flow at the limit is returned.
  if (drag <= thrust) thrust = LevelThrust(thrustAt, n1, thrust, drag, hint);
  return thrust * kFuelPerThrust / 1000.0;
}
