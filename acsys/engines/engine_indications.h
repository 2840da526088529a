// The simulator's engine values in the model's units, the model's own fuel flow,
// and the engine indications published in SystemsRecord for the EICAS.
#pragma once

#include "acsys/engines/services_state.h"
#include "acsys/engines/sim_readings.h"

struct AirDataRecord;
struct PerformanceModel;
struct SystemsRecord;

namespace acsys {

inline constexpr double kMinModelFuelFlow = 1321.0;  // lb/h
inline constexpr double kMaxModelFuelFlow = 34000.0;

// Degrees Celsius of a Rankine temperature as the simulator reports it.
double RankineToCelsius(double rankine);

// Fuel flow (lb/h) of one engine at an N1 from the thrust and fuel-flow tables.
double ModelFuelFlow(double n1, const AirDataRecord& air, const PerformanceModel& model);

// Refreshes the simulator values of both engines; the model's fuel flow replaces
// the simulator's for each engine whose N1 is above 0.
void EngineIndications(const SimReadings& r, const AirDataRecord& air,
                       const PerformanceModel& model, SimEngineValues out[kEngineCount]);

// Writes the indications of both engines into SystemsRecord.
void PublishIndications(const ServicesState& state, double inletTemperature,
                        SystemsRecord* systems);

}  // namespace acsys
