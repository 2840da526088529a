// Defaults and resets of the FMC's records.
#pragma once

struct FmcStateRecord;
struct PerfRecord;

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

// The documented defaults of a zeroed record.
void SetFmcStateDefaults(FmcStateRecord& state);
void SetPerfDefaults(PerfRecord& perf);
// Points FmcStateRecord.navRadio and .holdPath at the module's own records (after
// every load and reset, since stored images carry stale pointer words).
void PointFmcStateAtModuleRecords();
