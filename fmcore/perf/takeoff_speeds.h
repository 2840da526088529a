// Takeoff speeds: on the ground, with a route active and the weights, OAT,
// takeoff runway and flaps known, the reference V1, VR and V2 are computed once
// while none is set.
#pragma once

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"

// altitudeM: the simulator's altitude in metres.
void UpdateTakeoffSpeeds(PerfRecord& p, const FmcStateRecord& state, double altitudeM);
