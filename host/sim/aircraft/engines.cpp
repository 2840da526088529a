/*
 * Advances an engine by moving N1 toward the speed its lever asks for, then deriving the other
 * readings from N1 and the air. StepEngine applies the spool lag and SettleEngine skips it, but
 * both end in FollowN1, so the outputs always match the new N1. The model supplies the lever,
 * thrust and ram-drag tables.
 */
#include "host/sim/aircraft/engines.h"

#include <algorithm>
#include <cmath>

namespace sim::aircraft {
namespace {

constexpr double kGravity = 32.2;  // as the engine tables' ram-drag term is written

// Values that follow from N1 and the air.
void FollowN1(const AircraftModel& model, const EngineAir& air, EngineState& e) {
  const double tatC = TotalTemperatureC(air.air, air.mach);
  // Stopping cuts thrust, fuel flow and N2 at once, while N1 still runs down through the lag in
  // StepEngine.
  if (!e.running) {
    e.n2 = 0.0;
    e.egtC = tatC;
    e.thrustLbf = 0.0;
    e.fuelFlowLbH = 0.0;
    return;
  }
  e.n2 = 60.0 + 0.4 * e.n1;
  e.egtC = tatC + 150.0 + 6.5 * e.n1;
  e.thrustLbf = NetThrustLbf(model, e.n1, air);
  // Net thrust can fall below zero when ram drag exceeds gross thrust; the floor holds fuel flow
  // at idle for net thrust under about 2285 lbf.
  e.fuelFlowLbH = std::max(kIdleFuelFlowLbH, kSpecificFuelConsumption * e.thrustLbf);
}

}  // namespace

double TotalTemperatureC(const AirState& air, double mach) {
  return (air.oatC + 273.15) * (1.0 + 0.2 * mach * mach) - 273.15;
}

double TotalPressureRatio(const AirState& air, double mach) {
  return air.delta * std::pow(1.0 + 0.2 * mach * mach, 3.5);
}

double NetThrustLbf(const AircraftModel& model, double n1, const EngineAir& air) {
  const double tatC = TotalTemperatureC(air.air, air.mach);
  const double deltaT = TotalPressureRatio(air.air, air.mach);
  const double thetaT = air.air.theta * (1.0 + 0.2 * air.mach * air.mach);
  const double gross = model.ThrustFraction(n1, air.mach, tatC) * model.StaticThrustLbf() * deltaT;
  const double ram = model.RamDragFactor(n1, air.mach, tatC) * (air.trueAirspeedFps / kGravity) *
                     model.InletAreaSqFt() * deltaT / std::sqrt(thetaT);
  return gross - ram;
}

double LeverTargetN1(const AircraftModel& model, double lever, const EngineAir& air) {
  const double percent = std::clamp(lever, 0.0, 1.0) * 100.0;
  return model.N1ForLever(percent, air.mach, TotalTemperatureC(air.air, air.mach), air.altitudeFt);
}

void StepEngine(const AircraftModel& model, const EngineAir& air, double dtSec, EngineState& e) {
  const double target = e.running ? LeverTargetN1(model, e.lever, air) : 0.0;
  // The exact solution of the lag for a constant target: a 0.25 s step closes about 63% of the
  // gap, and a long step cannot overshoot.
  e.n1 += (target - e.n1) * (1.0 - std::exp(-dtSec / kSpoolTimeConstantSec));
  FollowN1(model, air, e);
}

void SettleEngine(const AircraftModel& model, const EngineAir& air, EngineState& e) {
  e.n1 = e.running ? LeverTargetN1(model, e.lever, air) : 0.0;
  FollowN1(model, air, e);
}

}  // namespace sim::aircraft
