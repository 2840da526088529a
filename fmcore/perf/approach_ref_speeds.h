// The APPROACH REF record brought up to date while the page is shown: the
// runway of interest, the FMC gross weight unless the pilot's holds, and the
// three VREFs whenever they are due afresh.
#pragma once

#include "fmcore/state/fmc_module_state.h"

// altitudeM: the simulator's altitude in metres (token 73).
void UpdateApproachRef(FmcModule& m, double altitudeM);
