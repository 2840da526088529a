// The PERF INIT entries (weights, fuel, reserves, cost index, step size, cruise
// altitude). Weights are held in thousand lb; in kilogram mode entries are in
// thousand kg and converted before their range tests. The per-tick update that
// keeps fuel on board and gross weight current is the weights task (weights_fuel.h).
#pragma once

#include <cstdint>

#include "common/fmc/perf_record.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/state/fmc_records_fuel.h"

// PerfRecord.fuelSource
enum FuelSource : int32_t {
  FUEL_CALC = 1,
  FUEL_SENSED = 2,
  FUEL_MANUAL = 3,
};
inline constexpr int32_t STEP_SIZE_ICAO = 1;
inline constexpr double KG_PER_LB = 0.45359237;

// A weight typed on a performance page, in thousand lb (typed in thousand kg in
// kilogram mode, weightInKg as FuelInputs.weightInKg): false unless it has the
// decimal form and lies within lowest..highest thousand lb.
bool WeightEntryInRange(const EntryScratchpad& sp, int32_t weightInKg, double lowest, double highest, double& lb);
// 1 to 4 digits.
bool IsCostIndexEntry(const char* text);
// "0", or 1000, 2000, ... 9000 written with four digits.
bool IsStepSizeEntry(const char* text);

// PERF INIT 1L, 3L, 4L, 2L, 2R, 5R. weightInKg is FuelInputs.weightInKg.
EntryResult EnterPerfGrossWeight(const EntryScratchpad& sp, PerfRecord& perf, int32_t weightInKg);
EntryResult EnterPerfZfw(const EntryScratchpad& sp, PerfRecord& perf, int32_t weightInKg);
EntryResult EnterPerfReserves(const EntryScratchpad& sp, PerfRecord& perf, int32_t weightInKg);
EntryResult EnterPerfFuel(const EntryScratchpad& sp, PerfRecord& perf, FuelBurnState& burn, int32_t weightInKg);
EntryResult EnterPerfCostIndex(const EntryScratchpad& sp, PerfRecord& perf);
EntryResult EnterPerfStepSize(const EntryScratchpad& sp, PerfRecord& perf);
// A step size entry (PERF INIT, VNAV CRZ): nothing typed copies the field down,
// DELETE gives ICAO; a well-formed entry is refused where `taken` is false (on
// PERF INIT, in the air).
EntryResult EnterStepSize(const EntryScratchpad& sp, PerfRecord& perf, bool taken);
// PERF INIT 1R (pageId 3) writes perfAct; on the VNAV page (18) the entry goes to
// perfMod, starting a performance modification in fmc when none is pending.
EntryResult EnterCruiseAltitude(PerfRecord& perfAct, PerfRecord& perfMod, FmcStateRecord& fmc, const EntryScratchpad& sp,
                                int32_t pageId);

