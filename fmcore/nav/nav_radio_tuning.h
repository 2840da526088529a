// The navigation radios as the main tick keeps them each tick, in this order.
#pragma once

#include <cstdint>

#include "fmcore/state/fmc_module_state.h"

// Tuned idents, the tuning states from the autoflight record and the arrival
// ILS auto-tune.
void UpdateRadioTuning(FmcModule& m);
// Auto-tuned VOR frequencies, courses and idents from the nearby stations.
void TrackTunedStations(FmcModule& m);
// ADF (from the simulator's ADF frequency value and its extension) and manually
// tuned VOR frequencies and courses from the radio panel.
void UpdateNavRadioFromPanel(FmcModule& m, uint32_t adfFrequencyBcd, uint32_t adfExtension);
