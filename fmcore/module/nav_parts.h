// The parts of the module the navigation tasks of the tick take.
#pragma once

#include "fmcore/nav/fmc_position.h"
#include "fmcore/nav/tuning_sources.h"
#include "fmcore/state/fmc_module_state.h"

TuningSources TuningSourcesOf(const FmcModule& m);
// The position task's records, with the module's scratchpad for its messages.
FmcPositionParts FmcPositionPartsOf(FmcModule& m);
