// The performance modification: PERF INIT, VNAV and their entries change a
// copy of the active performance data that EXEC makes active.
#pragma once

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"

// The one way into a performance modification: on the first change perfAct is
// copied into perfMod and EXEC waits for it; returns perfMod.
PerfRecord& StartPerfModification(FmcStateRecord& fmc, const PerfRecord& act, PerfRecord& mod);
