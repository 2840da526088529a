// The stand-in's engines: one model for every engine. The lever sets a target N1
// through the type's lever model; N1 follows it with a first-order spool lag; the
// net thrust, fuel flow, N2 and EGT follow from N1 and the air.
#pragma once

#include "host/sim/aircraft/aircraft_model.h"
#include "host/sim/aircraft/atmosphere.h"

namespace sim::aircraft {

// Short: the simulator's raw engine; the gauges smooth what they show (README).
inline constexpr double kSpoolTimeConstantSec = 0.25;
inline constexpr double kSpecificFuelConsumption = 0.578;  // lb/h per lbf of net thrust
inline constexpr double kIdleFuelFlowLbH = 1321.0;         // floor of a running engine
inline constexpr double kRankineOffset = 459.6;            // as the gauges convert back

struct EngineState {
  bool running = false;
  double lever = 0.0;  // 0..1, the lever token's value
  double n1 = 0.0;     // percent
  double n2 = 0.0;     // percent
  double egtC = 15.0;
  double thrustLbf = 0.0;  // net
  double fuelFlowLbH = 0.0;
};

// The air the engines see this step.
struct EngineAir {
  AirState air;
  double altitudeFt = 0.0;
  double mach = 0.0;
  double trueAirspeedFps = 0.0;
};

double TotalTemperatureC(const AirState& air, double mach);
double TotalPressureRatio(const AirState& air, double mach);

// Net thrust of one engine at an N1: table thrust x static thrust x total pressure
// ratio, less the ram drag of the inlet.
double NetThrustLbf(const AircraftModel& model, double n1, const EngineAir& air);
// N1 the lever asks for in this air.
double LeverTargetN1(const AircraftModel& model, double lever, const EngineAir& air);

// One step of dt seconds.
void StepEngine(const AircraftModel& model, const EngineAir& air, double dtSec, EngineState& engine);
// Places the engine at its lever's N1 at once (a start in flight), with the values
// that follow from it.
void SettleEngine(const AircraftModel& model, const EngineAir& air, EngineState& engine);

}  // namespace sim::aircraft
