#include <cmath>

#include "acsys/frame/panel_helpers.h"
#include "acsys/perf/aero_coefficients.h"
#include "acsys/thrust/autothrottle_steps.h"
#include "common/acsys/air_data_record.h"
#include "common/acsys/performance_model.h"
#include "common/perf/engine_tables.h"
#include "common/perf/mach_table.h"
#include "common/perf/speed_conversions.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"

namespace acsys {
namespace {

constexpr double kGoAroundHandleRange = 16384.0;
constexpr double kKnotsToFps = 1.6878056;
constexpr double kGravityFps2 = 32.2;
constexpr double kClimbFeetPerMinute = 2000.0;
constexpr double kBisectionStop = 0.1;

// Net thrust of all engines at an N1: the table's thrust less the inlet's ram drag.
double NetThrust(double n1, double mach, double t2, double tasFps, double totalPressureRatio,
                 double totalTemperatureRatio, const PerformanceModel& m) {
  const double gross = ThrustFromTable(n1, mach, t2, &m) * m.staticThrust * totalPressureRatio;
  const double ram = FuelFlowFromTable(n1, mach, t2, &m) * m.inletArea * (tasFps / kGravityFps2) *
                     totalPressureRatio / std::sqrt(totalTemperatureRatio);
  return m.engineCount * (gross - ram);
}

}  // namespace

double GoAroundClimbN1(const ThrustContext& c, bool* found) {
  *found = false;
  const ThrustState& s = *c.state;
  const ThrustInputs& in = s.inputs;
  const AirDataRecord& air = *c.airData;
  const PerformanceModel& m = *c.model;
  const ThrustLeverRange& range = *c.leverRange;

  // The pressure ratio itself (the air data carries its inverse).
  const double delta = in.ambientPressure / 16384.0;
  const double theta = air.temperatureRatio;
  const double weightLb = air.grossWeight * 1000.0;
  const double mach = CasToMach(std::max(in.airspeed, s.targetSpeed), delta);
  const double ram = 1.0 + mach * mach / 5.0;
  const double density = 2116.2166 * delta / ((in.outsideAirTemperature + 273.15) * 3089.81);
  const double totalPressureRatio = std::pow(ram, 3.5) * delta;
  const double totalTemperatureRatio = ram * theta;
  const double tasFps = TasFromMach(mach, theta) * kKnotsToFps;
  // No speed (or no air): no climb thrust to solve for.
  if (!(mach > 0.0) || !(tasFps > 0.0) || !(delta > 0.0)) return kGoAroundFallbackN1;
  if (!(range.minN1 >= 20.0 && range.minN1 <= 50.0 && range.maxN1 >= 60.0 && range.maxN1 <= 120.0)) {
    return kGoAroundFallbackN1;
  }

  const double gear = ReadSimToken(simtoken::kGearHandle);
  const double flap = ReadSimToken(simtoken::kFlapHandle);
  const double spoiler = ReadSimToken(simtoken::kSpoilerHandle);
  const double alpha = ReadSimToken(simtoken::kAngleOfAttack);
  double induced = 0;
  LiftCoefficient(&induced, alpha, mach, spoiler, flap, &m);
  const double cd = DragCoefficient(mach, &m) + induced + m.cdGear * gear / kGoAroundHandleRange +
                    m.cdFlaps * m.flapLimit * flap / kGoAroundHandleRange +
                    m.cdSpoilers * m.spoilerLimit * spoiler / kGoAroundHandleRange;
  const double drag = tasFps * tasFps * cd * density * 0.5 * m.wingArea;
  // Share of the thrust that goes into the climb at constant calibrated airspeed.
  const double energyShare = 1.0 + (std::pow(ram, 3.5) - 1.0) / std::pow(ram, 2.5) - 0.1331841 * mach * mach;
  const double required = energyShare * weightLb * kClimbFeetPerMinute / tasFps / 60.0 + drag;
  if (!std::isfinite(required)) return kGoAroundFallbackN1;

  double lo = range.minN1;
  double hi = range.maxN1;
  double n1 = lo + (hi - lo) * 0.5;
  for (;;) {
    const double net = NetThrust(n1, mach, in.inletTemperature, tasFps, totalPressureRatio,
                                 totalTemperatureRatio, m);
    if (net < required) {
      lo = n1;
    } else {
      hi = n1;
    }
    const double next = lo + (hi - lo) * 0.5;
    const bool moved = std::fabs(next - n1) > kBisectionStop;
    n1 = next;
    if (!moved) break;
  }
  *found = true;
  return n1;
}

}  // namespace acsys
