/*
 * Copies the active data once per modification, so that later changes add to earlier ones.
 */
#include "fmcore/perf/perf_modification.h"

#include "common/fmc/fmc_state_enums.h"

PerfRecord& StartPerfModification(FmcStateRecord& fmc, const PerfRecord& act, PerfRecord& mod) {
  if (!fmc.perfModPending) {
    fmc.perfModPending = 1;
    fmc.pendingExec = EXEC_PERF_MOD;
    mod = act;
  }
  return mod;
}
