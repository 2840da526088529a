// Resets of the FMC's records (their defaults are the state's own,
// fmcore/state/record_defaults.h).
#pragma once

#include "fmcore/state/fmc_module_state.h"

// Back to the defaults after a long power loss: routes, procedure page lists and
// performance data cleared, LAST POS kept, the MENU page shown.
void ResetFmcDefaults(FmcModule& m);
// Everything cleared, as after the engines stopped or for a state file the module
// cannot read: also the navigation radios, the routes' records whole and LAST POS
// (the simulator's position, in degrees).
void ClearFmc(FmcModule& m, double simLatDeg, double simLonDeg);

// ClearRoute on the six routes: RTE 1, RTE 2, the SELECT DESIRED WAYPOINT
// candidates, the modification backup, the direct-to and the LEGS work routes.
void ClearAllRoutes(FmcModule& m);
