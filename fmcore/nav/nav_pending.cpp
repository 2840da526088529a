// Empty bodies of nav's functions that are declared but not built yet; each does
// nothing until its own file replaces it here.
#include "fmcore/nav/nav_radio_tuning.h"
#include "fmcore/nav/wind_and_track.h"

void UpdateRadioTuning() {}
void TrackTunedStations() {}
void UpdateNavRadioFromPanel() {}
void ComputeWindAndTrack() {}
