#include "fmcore/core/periodic_tasks.h"

// Built with the state file work.
void SaveFlightFmcState() {}
void LoadFlightFmcState() {}

// Built with the periodic FMC tasks work.
void ComputeWindAndTrack() {}
void UpdateRadioTuning() {}
void TrackTunedStations() {}
void UpdateNavRadioFromPanel() {}
void UpdateActivatedRoute(double, double) {}
void UpdateTakeoffSpeeds() {}
void UpdateWeightsAndFuel() {}
void UpdateLegsPageState() {}
void ReleasePageData() {}
void UpdateRouteOffsets() {}

// Built with the route editing work.
void RemoveTemporaryLegs(RouteRecord&) {}
void UpdateModState() {}
void ClearStaleDestinationRunways(RouteRecord&) {}

// Built with the guidance work.
void UpdateConditionalLegs(RouteRecord&, float) {}

// Built with the alternate airports work.
int32_t RefreshAlternates(uint32_t) { return 0; }
