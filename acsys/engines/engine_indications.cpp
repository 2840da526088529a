/*
 * Converts the simulator's engine readings to the model's units and publishes the indications.
 * EngineIndications fills the values that the start model follows, computing fuel flow from the
 * tables for a turning engine; it needs the static air data first. PublishIndications later
 * combines the start model's filtered values with some direct simulator values and applies a
 * per-side scale.
 */
#include "acsys/engines/engine_indications.h"

#include <algorithm>
#include <cmath>

#include "acsys/engines/air_data.h"
#include "acsys/perf/aero_coefficients.h"
#include "common/acsys/air_data_record.h"
#include "common/acsys/performance_model.h"
#include "common/perf/engine_tables.h"
#include "common/systems/systems_record.h"

namespace acsys {
namespace {

// Fuel flow is computed as if at least at this Mach, even when standing still.
constexpr double kMinFuelFlowMach = 0.1;

// The right engine's indications differ a little from the left's, as real ones do.
struct SideScale {
  double n, egt, fuelFlow, oilPressure, auxiliary, oilTemperatureOffset, n2Base;
};
constexpr SideScale kSideScale[kEngineCount] = {
    {1.0, 1.0, 1.0, 1.0, 1.0, 0.0, 20.0},
    {1.001, 1.01, 1.005, 0.97, 1.1, 0.5, 18.0},
};

}  // namespace

// 491.6 Rankine gives 0 and 671.6 gives 100.
double RankineToCelsius(double rankine) { return (rankine - 459.6 - 32.0) * 5.0 / 9.0; }

// Net thrust, which is table thrust less the ram term, times a scalar from the performance model.
// The limits mean it never returns less than 1321, whatever the N1.
double ModelFuelFlow(double n1, const AirDataRecord& air, const PerformanceModel& m) {
  const double mach = std::max(air.mach, kMinFuelFlowMach);
  const double t2 = air.inletTemperature;
  const double thrust = ThrustFromTable(n1, mach, t2, &m) * m.staticThrust * air.totalPressureRatio;
  const double ram = TasFromMach(mach, air.temperatureRatio) * kKnotsToFeetPerSecond / kGravity *
                     m.inletArea * FuelFlowFromTable(n1, mach, t2, &m) * air.totalPressureRatio /
                     std::sqrt(air.totalTemperatureRatio);
  double flow = (thrust - ram) * m.fuelFlowScalar;
  // Must come before the clamp, which would pass NaN through.
  if (!std::isfinite(flow)) flow = kMinModelFuelFlow;
  return std::clamp(flow, kMinModelFuelFlow, kMaxModelFuelFlow);
}

void EngineIndications(const SimReadings& r, const AirDataRecord& air,
                       const PerformanceModel& model, SimEngineValues out[kEngineCount]) {
  for (int i = 0; i < kEngineCount; ++i) {
    const SimEngineTokens& t = r.engine[i];
    SimEngineValues& v = out[i];
    v.n1 = t.n1;
    v.n2 = t.n2;
    v.egt = RankineToCelsius(t.egtRankine);
    v.oilTemperature = RankineToCelsius(t.oilTemperatureRankine);
    v.oilValue = t.oilRaw / 288.0;
    v.auxiliary = t.auxiliaryRaw / 2.6;
    v.leverPercent = t.lever * 100.0;
    v.thrust = t.thrust;
    v.combustion = t.combustion;
    v.fuelCutCondition = t.fuelCutCondition;
    v.switchToken = t.switchToken;
    // With N1 at 0 the simulator's figure stays, as the model's lower limit would show flow on a
    // stopped engine.
    v.fuelFlow = t.n1 > 0.0 ? ModelFuelFlow(t.n1, air, model) : t.fuelFlow;
  }
}

void PublishIndications(const ServicesState& state, double inletTemperature,
                        SystemsRecord* systems) {
  for (int i = 0; i < kEngineCount; ++i) {
    // Index 0 of the models is the APU; the simulator values have no such slot.
    const EngineModel& e = state.engines[i + 1];
    const SimEngineValues& sim = state.sim[i];
    const SideScale& k = kSideScale[i];
    systems->engineN1[i] = static_cast<float>(e.modelN1 * k.n);
    systems->engineN2[i] = static_cast<float>(e.modelN2 * k.n);
    systems->engineEgt[i] = static_cast<float>(e.modelEgt * k.egt);
    // Still in thousands of pounds per hour, unlike the simulator values.
    systems->engineFuelFlow[i] = static_cast<float>(e.modelFuelFlow * k.fuelFlow);
    systems->engineOilPressure[i] = static_cast<float>(e.modelOilPressure * k.oilPressure);
    // Not filtered by the start model: the simulator's value with the inlet temperature added.
    systems->engineOilTemperature[i] =
        static_cast<float>(sim.oilTemperature + inletTemperature + k.oilTemperatureOffset);
    // Falls as N2 rises: at 90 it is 14 on the left and 12 on the right.
    systems->engineN2Complement[i] = static_cast<float>(k.n2Base - e.modelN2 / 15.0);
    systems->engineAuxiliary[i] = static_cast<float>(sim.auxiliary * k.auxiliary);
    systems->throttleReference[i] = static_cast<float>(sim.leverPercent);
    systems->engineStartPhase[i] = e.startPhase;
    systems->engineThrust[i] = static_cast<float>(sim.thrust);
    systems->engineZeroWords[i] = 0.0f;
  }
}

}  // namespace acsys
