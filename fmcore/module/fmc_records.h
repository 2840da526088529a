// Resets of the FMC's records (their defaults are the state's own,
// fmcore/state/record_defaults.h).
#pragma once

// Back to the defaults after a long power loss: routes, procedure page lists and
// performance data cleared, LAST POS kept, the MENU page shown.
void ResetFmcDefaults();
// Everything cleared, as after the engines stopped or for a state file the module
// cannot read: also the navigation radios, the routes' records whole and LAST POS
// (taken from the simulator's position).
void ClearFmc();

// ClearRoute on the six routes: RTE 1, RTE 2, the SELECT DESIRED WAYPOINT
// candidates, the modification backup, the direct-to and the LEGS work routes.
void ClearAllRoutes();
