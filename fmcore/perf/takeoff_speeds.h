// Takeoff speeds: on the ground, with a route active and the weights, OAT,
// takeoff runway and flaps known, the reference V1, VR and V2 are computed once
// while none is set.
#pragma once

#include "fmcore/state/fmc_module_state.h"

// altitudeM: the simulator's altitude in metres.
void UpdateTakeoffSpeeds(FmcModule& m, double altitudeM);
