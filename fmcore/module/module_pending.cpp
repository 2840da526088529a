#include "fmcore/module/flight_state_file.h"

// Built with the state file work.
void SaveFlightFmcState() {}
void LoadFlightFmcState() {}

// Built with the periodic FMC tasks work. The weights task and the modification
// watch live with the PERF INIT entries and the modification cycle (fmcore/route/),
// the LEGS page state task in legs_page_state.cpp.
void ComputeWindAndTrack() {}
void UpdateRadioTuning() {}
void TrackTunedStations() {}
void UpdateNavRadioFromPanel() {}
void UpdateActivatedRoute(double, double) {}
void UpdateTakeoffSpeeds() {}
void ReleasePageData() {}
void UpdateRouteOffsets() {}

// Built with the guidance work.
void UpdateConditionalLegs(RouteRecord&, float) {}

// Built with the alternate airports work.
int32_t RefreshAlternates(uint32_t) { return 0; }
