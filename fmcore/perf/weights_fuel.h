// The weights and fuel task of the main tick and the per-tick update that keeps
// fuel on board and gross weight current. Weights are in thousand lb.
#pragma once

#include "common/fmc/perf_record.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/fmc_records_fuel.h"

// The weights task: the takeoff runway word, the OAT, fuel and gross weight,
// engine starts and shutdowns, re-taking the tanks after a refuel and the FUEL
// DISAGREE check. Runs each main tick while the systems module is ready, with
// the outside air temperature the tick read (deg C).
void UpdateWeightsAndFuel(FmcModule& m, double outsideAirTempC);

// Tank fuel in thousand lb.
double TankFuel(const FuelInputs& inputs);
// Each 100 ms: fuel from the tanks, or integrated from fuel flow while an engine
// runs, and gross weight = ZFW + fuel once a weight was entered. clockHours is the
// simulator clock.
void UpdateFuelAndGrossWeight(const FuelInputs& inputs, FuelBurnState& burn, PerfRecord& perf, double clockHours);
