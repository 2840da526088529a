// Work of other parts of the FMC that the main tick runs at fixed places in its
// order. Each is built with its own work; until then its body is empty.
#pragma once

#include <cstdint>

struct RouteRecord;

// Flight state file (save and load requests of the systems module).
void SaveFlightFmcState();
void LoadFlightFmcState();

// Periodic FMC tasks.
void ComputeWindAndTrack();
void UpdateRadioTuning();
void TrackTunedStations();
void UpdateNavRadioFromPanel();
void UpdateActivatedRoute(double fmcLat, double fmcLon);
void UpdateTakeoffSpeeds();
void UpdateWeightsAndFuel();
void UpdateLegsPageState();
void ReleasePageData();
void UpdateRouteOffsets();

// Route editing: the modification watch.
void UpdateModState();

// Guidance: the flight-dependent end points of procedure legs. The altitude and
// true airspeed it needs are the guidance tick's and the wind task's own.
void UpdateConditionalLegs(RouteRecord& route, float trueHeading);

// Alternate airports: the refresh scheduling; 1 when an immediate refresh ran.
int32_t RefreshAlternates(uint32_t nowMs);
